// The class object through which the host opens schedule settings files (".vyrsched"): a
// file type of the module, type id (the Recurra class number << 16) | 2. Created and
// registered once by DllRegisterClassObjects; the framework owns it once registered.
#pragma once

#include "hostclient/HOXClassObject.h"
#include "hostclient/ImportFileBase.h"

namespace KymoRecurra {

inline constexpr GUID SchedFileClassObjCLSID = {
    0x2F8A51C4, 0x7B3E, 0x4D90, {0x8E, 0x21, 0x5A, 0xC7, 0x13, 0x9B, 0x64, 0xD2}};

class SchedFileClassObj final : public YMRImportFile::ImportFileBase, public HOXClassObject {
public:
    // The descriptor's part: extension string 231, type name string 232, flags 32, value 0.
    static constexpr LONG kFlags = 32;
    static constexpr LONG kTypeIndex = 2;

    SchedFileClassObj(LONG typeId, const VYR::String& extension, const VYR::String& typeName);

    // IHOXClassObject
    LONG STDMETHODCALLTYPE GetClassId() override;                    // 3
    const GUID* STDMETHODCALLTYPE GetCLSID() override;               // 4
    HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override;          // 5
    HRESULT STDMETHODCALLTYPE IsClass(const GUID* classId) override; // 6

    // IKymoFileImportClass: a path that does not end in the extension is none of ours (S_OK);
    // one no longer than the extension is E_FAIL. With kImportFileOpenedByUser the engine opens
    // it as the user's file; otherwise a data file is made when none is open, the schedule
    // loaded and the settings dialog shown.
    HRESULT STDMETHODCALLTYPE ImportFile(LPCWSTR path, LONG value1, LONG value2, LONG flags) override; // 3

    // HOXClassObject
    IHOXClassObject* GetClassObject() override { return this; }

private:
    ~SchedFileClassObj() override = default;
};

} // namespace KymoRecurra
