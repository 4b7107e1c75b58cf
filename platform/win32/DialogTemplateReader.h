// Reads an extended dialog template (DLGTEMPLATEEX and its DLGITEMTEMPLATEEX items) into
// plain values for the dialog manager, never past the template's size. Not for use outside
// platform/win32.
#pragma once

#include "platform/win32/WinTypes.h"

#include <cstddef>
#include <string>
#include <vector>

namespace DialogTemplateReader {

struct Item {
    DWORD exStyle = 0;
    DWORD style = 0;
    RECT box{}; // dialog units: x, y, x + width, y + height
    DWORD id = 0;
    std::u16string className; // the predefined classes by name ("Button" for 0x80, ...)
    std::u16string text;      // empty for a text given by ordinal
    const BYTE* creationData = nullptr;
    WORD creationDataSize = 0;
};

struct Template {
    DWORD exStyle = 0;
    DWORD style = 0;
    RECT box{};
    std::u16string className; // empty for the dialog class
    std::u16string caption;
    bool hasFont = false;
    int pointSize = 0;
    int weight = 0;
    bool italic = false;
    BYTE charSet = 0;
    std::u16string face;
    std::vector<Item> items;
};

// False, with `error` saying what is wrong, for a template that is not of the extended layout,
// has a menu, or ends before its last item does.
bool Read(const void* data, std::size_t size, Template& out, std::u16string& error);

} // namespace DialogTemplateReader
