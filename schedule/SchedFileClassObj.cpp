/*
 * Turns the host's request to import a schedule settings file into calls on the schedule engine.
 * The constructor hands type id and extension to the base class, and GetClassId and ImportFile ask
 * for them again, so this class keeps no copy. ImportFile checks the path, then either passes the
 * file to the engine to open or loads it into the engine's own entries.
 */
#include "schedule/SchedFileClassObj.h"

#include "platform/com/ComPtr.h"
#include "platform/win32/WideChar.h"
#include "schedule/KymoSchedGlobal.h"
#include "schedule/SchedulePaths.h"

namespace KymoRecurra {

SchedFileClassObj::SchedFileClassObj(LONG typeId, const VYR::String& extension, const VYR::String& typeName)
    : ImportFileBase(typeId, extension, typeName, kFlags, 0)
{
}

LONG SchedFileClassObj::GetClassId()
{
    LONG typeId = 0;
    GetTypeId(&typeId);
    return typeId;
}

const GUID* SchedFileClassObj::GetCLSID()
{
    return &SchedFileClassObjCLSID;
}

HRESULT SchedFileClassObj::GetName(BSTR* name)
{
    if (name == nullptr)
        return E_POINTER;
    // The caller's old string is freed first, so *name must be null or a valid BSTR on entry, not
    // uninitialized.
    SysFreeString(*name);
    *name = SysAllocString(u"class KymoRecurra::SchedFileClassObj");
    return S_OK;
}

HRESULT SchedFileClassObj::IsClass(const GUID* classId)
{
    return classId != nullptr && (classId == &SchedFileClassObjCLSID || IsEqualGUID(*classId, SchedFileClassObjCLSID))
               ? S_OK
               : S_FALSE;
}

HRESULT SchedFileClassObj::ImportFile(LPCWSTR path, LONG /*value1*/, LONG /*value2*/, LONG flags)
{
    try {
        VYR::String extensionText;
        ComPtr<IVYRString> extension;
        GetExtension(extension.Out());
        extensionText.CopyFrom(extension.Get());
        const std::u16string suffix = u"." + std::u16string(extensionText.View());
        const std::u16string_view file = path != nullptr ? std::u16string_view(path) : std::u16string_view();
        // A null path counts as empty and ends here too. The check also keeps the unsigned
        // subtraction below from wrapping: with ".vyrsched" a path needs at least 10 characters.
        if (file.size() <= suffix.size())
            return E_FAIL;
        if (LowerCase(file.substr(file.size() - suffix.size())) != LowerCase(suffix))
            return S_OK;

        KymoSchedGlobal& engine = SchedGlobal();
        const VYR::String schedulePath(std::u16string(file).c_str());
        if ((flags & kImportFileOpenedByUser) != 0) {
            engine.OpenScheduleFile(nullptr, schedulePath, nullptr);
        } else if (engine.mDocManager != nullptr) {
            LONG open = 0;
            // A failed count is taken as no open data file, so one is created.
            if (FAILED(engine.mDocManager->GetDocumentCount(&open)))
                open = 0;
            if (open == 0) {
                ComPtr<IUnknown> created;
                if (FAILED(engine.mDocManager->NewDocument(0, created.Out())) || !created)
                    return S_OK;
            }
            if (engine.LoadScheduleFile(schedulePath, &engine.mHwType, &engine.mEntries))
                engine.OpenSettingsDialog();
        }
        return S_OK;
    } catch (...) {
        // No C++ exception may cross the COM boundary into the host.
        return E_FAIL;
    }
}

} // namespace KymoRecurra
