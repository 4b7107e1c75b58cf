// The engine's list of data files as the settings panes see it. Handed out as a plain pointer
// to the engine: QueryInterface does not answer it.
#pragma once

#include "host/api/IVYRString.h"
#include "platform/com/Unknown.h"
#include "platform/win32/WinTypes.h"

inline constexpr IID IID_ISchedGlobalSettings = {
    0xFE5AA4EC, 0x5EAC, 0x4400, {0xA2, 0x29, 0x9D, 0xA3, 0xC9, 0xF3, 0xC9, 0x30}};

struct ISchedGlobalSettings : IUnknown {
    // Every caller passes 0 as the reserved argument. Documents are the host's data-file objects.
    // The selected rows that have a data file.
    virtual HRESULT STDMETHODCALLTYPE GetFileCount(LONG reserved, LONG* count) = 0; // 3
    // The run values as tab-separated text and the row's path; E_FAIL for a document not listed.
    // Both out strings carry one reference for the caller.
    virtual HRESULT STDMETHODCALLTYPE GetSettingsText(LONG reserved, IUnknown* document, IVYRString** text,
                                                      IVYRString** fileName) = 0;            // 4
    virtual HRESULT STDMETHODCALLTYPE AddDocument(LONG reserved, IUnknown* document) = 0;    // 5
    virtual HRESULT STDMETHODCALLTYPE RemoveDocument(LONG reserved, IUnknown* document) = 0; // 6

protected:
    ~ISchedGlobalSettings() = default;
};
