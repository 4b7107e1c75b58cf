// What a data file holds, apart from the objects that serve it: its channels, the blocks it
// recorded, its comments and the streams that modules keep in it. A store saves and loads
// exactly this.
#pragma once

#include "platform/win32/Clock.h"

#include <map>
#include <string>
#include <vector>

namespace Kymorex {

struct ChannelSetting {
    double interval = 0.001; // seconds between two samples
    bool on = true;

    bool operator==(const ChannelSetting&) const = default;
};

struct RecordedBlock {
    PlatformClock::Microseconds startUtc = 0;
    LONG startOffset = 0;        // local minus UTC at the start, seconds
    double requestedSeconds = 0; // what RecordFor asked for
    double seconds = 0;          // what was recorded
    bool stoppedEarly = false;
    std::vector<double> intervals; // of each channel while it recorded
    // The samples of each channel, when the block kept any; empty otherwise.
    std::vector<std::vector<float>> samples;

    bool operator==(const RecordedBlock&) const = default;
};

struct DataComment {
    LONG flags = 0;
    LONG channel = -1; // -1: every channel
    LONGLONG position = 0;
    std::u16string text;
    LONG kind = 0;
    PlatformClock::Microseconds addedUtc = 0;

    bool operator==(const DataComment&) const = default;
};

struct DataFileContent {
    // A new data file has four channels sampled at 1 kHz.
    std::vector<ChannelSetting> channels = std::vector<ChannelSetting>(4);
    std::vector<RecordedBlock> blocks;
    std::vector<DataComment> comments;
    bool glp = false;        // kept under good-laboratory-practice rules
    bool signedFile = false; // signed: its records may no longer change
    // The modules' streams by the name the data file gave them.
    std::map<std::u16string, std::vector<BYTE>> streams;

    bool operator==(const DataFileContent&) const = default;
};

} // namespace Kymorex
