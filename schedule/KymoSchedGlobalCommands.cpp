// The engine's host commands "Recurra..." and "Recurra Panel". Running a command only sends
// the engine's own message; the event table turns the message into the action, so every
// sender of these messages takes the same road.
#include "host/api/HostIds.h"
#include "host/api/IHOXCommandManager.h"
#include "host/api/ISubject.h"
#include "hostclient/FrameworkAccessors.h"
#include "hostclient/MessageClassRegistration.h"
#include "hostclient/MessageId.h"
#include "hostclient/MsgIdMessageClassObject.h"
#include "platform/com/ComPtr.h"
#include "schedule/KymoSchedGlobal.h"

#include <algorithm>
#include <string>

namespace KymoRecurra {

namespace {

constexpr WORD kSettingsCode = 0;
constexpr WORD kPanelCode = 1;
constexpr WORD kSpareCommandCode = 2;
constexpr DWORD kMenuCommandFlags = 0x12;
constexpr DWORD kSpareCommandFlags = 0x10;

const OLECHAR kCategory[] = u"KymoRecurra";

// The two actions as messages that the host can name, create and script.
VYR::MsgIdMessageClassObject<> gOpenSettingsDialogMessage(&KymoSchedGlobal::OpenSettingsDialogMessageId,
                                                          VYR::String(u"OpenRecurraSettingsDialog"),
                                                          VYR::String(kCategory),
                                                          VYR::String(u"Open Recurra Settings Dialog"));
VYR::MsgIdMessageClassObject<> gOpenPanelMessage(&KymoSchedGlobal::OpenPanelMessageId, VYR::String(u"OpenRecurraPanel"),
                                                 VYR::String(kCategory), VYR::String(u"Open Recurra Panel"));

DWORD EngineId(WORD code)
{
    return MakeMessageId(MessageClassNumber<KymoSchedGlobalGUID>(), code);
}

// "Setup|<index>^OUTPUTEXTS_0": the index-th item of the host's Setup menu.
VYR::String SetupMenuPath(int index)
{
    const std::u16string path = u"Setup|" + std::u16string(1, static_cast<char16_t>(u'0' + index)) + u"^OUTPUTEXTS_0";
    return VYR::String(path.c_str());
}

} // namespace

// Each its own cache: a failed ask is not kept, the next call asks again.
DWORD KymoSchedGlobal::SettingsCommandId()
{
    static const DWORD id = EngineId(kSettingsCode);
    return id;
}

DWORD KymoSchedGlobal::PanelCommandId()
{
    static const DWORD id = EngineId(kPanelCode);
    return id;
}

DWORD KymoSchedGlobal::OpenSettingsDialogMessageId()
{
    static const DWORD id = EngineId(kSettingsCode);
    return id;
}

DWORD KymoSchedGlobal::OpenPanelMessageId()
{
    static const DWORD id = EngineId(kPanelCode);
    return id;
}

void KymoSchedGlobal::CreateCommands()
{
    mCommands.RemoveAll();
    // The same two actions for host automation, which finds them by name.
    VYR::RegisterMessageClassObjects();
    IHOXCommandManager* manager = GetCommandManager();
    if (manager == nullptr)
        return;
    struct Command {
        DWORD id;
        VYR::String menuPath;
        VYR::String name;
        DWORD flags;
    };
    const Command commands[] = {
        {SettingsCommandId(), SetupMenuPath(0), VYR::String(u"Recurra..."), kMenuCommandFlags},
        {PanelCommandId(), SetupMenuPath(1), VYR::String(u"Recurra Panel"), kMenuCommandFlags},
        {EngineId(kSpareCommandCode), VYR::String(), VYR::String(), kSpareCommandFlags},
    };
    const VYR::String empty;
    for (const Command& command : commands) {
        ComPtr<IHOXCommand> created;
        const HRESULT hr =
            manager->CreateCommand(command.id, command.menuPath.Interface(), command.name.Interface(),
                                   empty.Interface(), 0, 0, empty.Interface(), empty.Interface(), empty.Interface(),
                                   command.flags, static_cast<IHOXCommandHandler*>(this), 0, 0, created.Out());
        if (created && SUCCEEDED(hr))
            mCommands.Add(created.Get());
    }
    if (ComPtr<ISubject> subject = QueryAs<ISubject>(manager, IID_ISubject))
        subject->QueryEvent(kEventCommandsChanged);
}

void KymoSchedGlobal::OnUpdateSettingsCommand(IHOXCommandState* state)
{
    if (mHostApp == nullptr)
        return;
    // A host that cannot say is taken as not busy.
    VARIANT_BOOL busy = VARIANT_FALSE;
    const bool hostBusy = SUCCEEDED(mHostApp->IsBusy(&busy)) && busy != VARIANT_FALSE;
    state->SetEnabled(!hostBusy && !mRunning ? -1 : 0);
}

void KymoSchedGlobal::OnSettingsCommand()
{
    SendMessage(MessageRecord{OpenSettingsDialogMessageId(), 0});
}

void KymoSchedGlobal::OnUpdatePanelCommand(IHOXCommandState* state)
{
    // Nothing to show before a recording time is set, nor without a data file.
    const bool anySelected =
        std::any_of(mFiles.begin(), mFiles.end(), [](const SchedFileSlot& row) { return row.mSelected; });
    state->SetEnabled(mRecordTime > 0.0 && anySelected ? -1 : 0);
}

void KymoSchedGlobal::OnPanelCommand()
{
    SendMessage(MessageRecord{OpenPanelMessageId(), 0});
}

LONG KymoSchedGlobal::OnOpenSettingsDialogMessage()
{
    OpenSettingsDialog();
    return 0;
}

LONG KymoSchedGlobal::OnOpenPanelMessage()
{
    if (mRecordTime > 0.0) {
        mShowPanel = true;
        if (!IsPanelOpen())
            ShowPanel(true);
    }
    return 0;
}

} // namespace KymoRecurra
