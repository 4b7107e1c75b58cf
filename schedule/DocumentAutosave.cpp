// Autosave after a block of a running schedule: the free-space check, and the files that may
// not be saved behind the user's back.
#include "schedule/Document.h"

#include "base/OFormatStringStream.h"
#include "base/StringOut.h"
#include "host/api/HostIds.h"
#include "host/api/IKymoDocumentContainer.h"
#include "host/api/IKymoDocumentFile.h"
#include "host/api/IKymoDocumentSecurity.h"
#include "host/api/IKymoSecurityState.h"
#include "host/api/IKymoSignedState.h"
#include "hostclient/HOXMessageSender.h"
#include "hostclient/LoadResourceString.h"
#include "hostclient/MessageBoxParent.h"
#include "hostclient/MessageId.h"
#include "hostclient/ModuleInstance.h"
#include "platform/com/ComPtr.h"
#include "platform/win32/MessageBox.h"
#include "schedule/KymoSchedGlobal.h"

#include <limits>

namespace KymoRecurra {

namespace {

constexpr UINT kNoDiskSpaceText = 111;
constexpr UINT kNoDiskSpaceCaption = 110;

// The class number goes in the high word, so a number of 5 would give 0x00050000. It is widened to
// DWORD first so that the shift is done in unsigned 32 bits.
DWORD GlpPartClassId()
{
    return DWORD{MessageClassNumber<GUID_HostGlpPart>()} << 16;
}

// 2 x channels x bytes per channel, in whole MiB: room for one more block written twice.
LONGLONG NeededMegabytes(LONG channels, LONGLONG bytesPerChannel)
{
    // LONG times a 64-bit 2 cannot overflow, so only the multiplication by the bytes needs the
    // check. On overflow the result saturates by sign, so a huge need stays huge instead of
    // wrapping to a small one. The division drops the fraction: 8 channels of 4,000,000 bytes make
    // 64,000,000 bytes, which gives 61.
    LONGLONG product = 0;
    if (__builtin_mul_overflow(LONGLONG{2} * channels, bytesPerChannel, &product))
        return (channels < 0) != (bytesPerChannel < 0) ? std::numeric_limits<LONGLONG>::min()
                                                       : std::numeric_limits<LONGLONG>::max();
    return product / 1048576;
}
} // namespace

// Measures the space first, then lets CanAutosave() look at the file, and sends the save message
// only if mAutosave is still set after both. Without a data document the need stays 0.
void Document::Autosave(KymoSchedGlobal& engine)
{
    LONGLONG need = 0;
    if (mDataDocumentIface != nullptr)
        need = NeededMegabytes(mDataDocumentIface->GetChannelCount(), mDataDocumentIface->GetBlockBytes(0));
    // Reads INT_MAX while autosave is off, so once the branch below has cleared the flag, later
    // blocks do not repeat the warning for an ordinary need.
    const std::int32_t freeMegabytes = GetFreeDiskSpaceMB();
    if (freeMegabytes < need) {
        // Comes before the message box, which runs its own message loop: whatever is dispatched
        // while it is open already finds autosave off.
        DisableAutosave();
        // The value measured: asked again now, with autosave off, it would read INT_MAX.
        VYR::String format;
        VYR::String caption;
        LoadResourceString(format, GetModuleInstance(), kNoDiskSpaceText, true);
        LoadResourceString(caption, GetModuleInstance(), kNoDiskSpaceCaption, true);
        VYR::OFormatStringStream text(format);
        text << freeMegabytes;
        MessageBoxW(GetMessageBoxParent(), text.c_str(), caption.c_str(), MB_ICONEXCLAMATION);
    }
    // Called for its side effect: for a signed or GLP file it clears the flag on SchedGlobal(),
    // which the next test sees when engine is that same object.
    CanAutosave();
    if (!engine.mAutosave)
        return;
    SendMessage(MessageRecord{kMsgSaveDataFile, 0});
    engine.mSavedSinceRecording = true;
}

// True means no objection was found, not that autosave is on: it is also the answer when the flag
// is already clear. A file without the GLP part passes before its path or signature is looked at.
// An empty path is refused but leaves the flag set, so a later call can still succeed; a signed
// file clears it.
bool Document::CanAutosave()
{
    KymoSchedGlobal& engine = SchedGlobal();
    if (!engine.mAutosave)
        return true;
    ComPtr<IKymoDocumentContainer> container =
        QueryAs<IKymoDocumentContainer>(mHostDocument, IID_IKymoDocumentContainer);
    if (!container)
        return true;
    ComPtr<IUnknown> glpPart;
    container->FindPart(GlpPartClassId(), 0, glpPart.Out());
    if (!glpPart)
        return true;
    if (ComPtr<IKymoDocumentFile> file = QueryAs<IKymoDocumentFile>(mHostDocument, IID_IKymoDocumentFile)) {
        VYR::String path;
        file->GetPath(VYR::RepOut(path));
        if (path.IsEmpty())
            return false;
    }
    if (IsSignedOrGlp()) {
        DisableAutosave();
        return false;
    }
    return true;
}

bool Document::IsSignedOrGlp()
{
    ComPtr<IKymoDocumentSecurity> first = QueryAs<IKymoDocumentSecurity>(mHostDocument, IID_IKymoDocumentSecurity);
    if (!first)
        return false;
    ComPtr<IUnknown> state;
    first->GetSecurityState(state.Out());
    ComPtr<IKymoSecurityState> second = QueryAs<IKymoSecurityState>(state.Get(), IID_IKymoSecurityState);
    ComPtr<IKymoSignedState> third = QueryAs<IKymoSignedState>(second.Get(), IID_IKymoSignedState);
    // Nothing is called on the third interface; that the object answers for it at all is the sign.
    return static_cast<bool>(third);
}

void Document::DisableAutosave()
{
    // The flag belongs to the engine, not to this document, and GetFreeDiskSpaceMB() and
    // CanAutosave() read it too.
    SchedGlobal().mAutosave = false;
}

} // namespace KymoRecurra
