// A recording unit's device with receiver pods on some inputs: it logs every register
// transfer, answers the line register with `status` (or, while a transmitter of `txStatus` is
// selected, with that one's), and fails or raises when told. A transfer with an input that has
// no pod fails.
#pragma once

#include "schedule/FakeComBasics.h"

#include "base/XVYR.h"
#include "hardware/PodRegisters.h"
#include "host/api/IKymoDeviceIO.h"

#include <map>

#include <set>
#include <vector>

namespace HardwareFakes {

struct Transfer {
    bool write;
    LONG input;
    BYTE registerNumber;
    std::vector<BYTE> bytes;
    bool operator==(const Transfer&) const = default;
};

class FakePodDevice final : public IKymoDeviceIO {
public:
    std::set<LONG> podInputs{0};
    BYTE status = 0;              // what register 1 reads
    std::map<int, BYTE> txStatus; // what it reads while that 0-based transmitter is selected
    int selected = -1;            // the transmitter the last select names; -1 none
    HRESULT readAnswer = S_OK;    // of every register read
    HRESULT writeAnswer = S_OK;   // of every register write
    bool readRaises = false;      // reads raise the module's exception
    bool writeRaises = false;
    LONG infoRaisesAt = -1; // the input whose GetInputInfo raises
    LONG infoFailsAt = -1;  // the input whose GetInputInfo fails
    int infoCalls = 0;
    std::vector<Transfer> log;
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return ScheduleFakes::AnswerFaces(iid, object, this, {{IID_IKymoDeviceIO, this}});
    }
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE GetInputInfo(LONG input, LONG, KymoInputInfo* info) override
    {
        ++infoCalls;
        if (input == infoRaisesAt)
            throw XVYR(E_FAIL);
        if (input == infoFailsAt)
            return E_FAIL;
        if (info->size != sizeof(KymoInputInfo))
            return E_INVALIDARG;
        info->deviceType = podInputs.count(input) != 0 ? kDeviceTypeTRPod : 3;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE WriteRegisters(LONG input, LONG, BYTE reg, WORD count, const BYTE* bytes) override
    {
        if (writeRaises)
            throw XVYR(E_FAIL);
        log.push_back({true, input, reg, std::vector<BYTE>(bytes, bytes + count)});
        if (reg == KymoRecurra::PodRegisters::kSelectRegister && count == 2) {
            selected = -1;
            for (int tx = 0; tx < KymoRecurra::PodRegisters::kTxCount; ++tx)
                if (KymoRecurra::PodRegisters::SelectBytes(tx) == std::array<BYTE, 2>{bytes[0], bytes[1]})
                    selected = tx;
        }
        return podInputs.count(input) != 0 ? writeAnswer : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE ReadRegisters(LONG input, LONG, BYTE reg, WORD count, BYTE* bytes) override
    {
        if (readRaises)
            throw XVYR(E_FAIL);
        const auto own = txStatus.find(selected);
        const BYTE answer = own != txStatus.end() ? own->second : status;
        log.push_back({false, input, reg, std::vector<BYTE>(count, answer)});
        if (podInputs.count(input) == 0)
            return E_INVALIDARG;
        if (readAnswer != S_OK)
            return readAnswer;
        for (WORD i = 0; i < count; ++i)
            bytes[i] = answer;
        return S_OK;
    }

    // The bytes of the writes, in order.
    std::vector<std::vector<BYTE>> Writes() const
    {
        std::vector<std::vector<BYTE>> writes;
        for (const Transfer& t : log)
            if (t.write)
                writes.push_back(t.bytes);
        return writes;
    }
};

} // namespace HardwareFakes
