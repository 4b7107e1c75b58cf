/*
 * Applies text typed into a combo box with check boxes to its entries. An edit starts a timer and
 * sets a waiting flag; the timer, the opening list and the loss of focus each clear that flag
 * before applying, so the others then find nothing waiting. Text queries get the summary, except
 * while the control reads its own typed text.
 */
#include "controls/TCheckComboBox.h"

#include "base/Bitset.h"
#include "platform/win32/Window.h"

#include <algorithm>

namespace VYRControls {

// clang-format off
DEFINE_RESPONSE_TABLE1(TCheckComboBox, owl::TComboBox)
    EV_NOTIFY_AT_CHILD(CBN_EDITCHANGE, EvEditChange),
    EV_NOTIFY_AT_CHILD(CBN_DROPDOWN, EvDropDown),
    EV_NOTIFY_AT_CHILD(CBN_KILLFOCUS, EvKillFocus),
    EV_MESSAGE(WM_GETTEXT, EvGetText),
    EV_MESSAGE(WM_GETTEXTLENGTH, EvGetTextLength),
    EV_MESSAGE(WM_THEMECHANGED, EvThemeChanged),
    EV_MESSAGE(WM_SYSCOLORCHANGE, EvThemeChanged),
    EV_WM_TIMER,
END_RESPONSE_TABLE;
// clang-format on

TCheckComboBox::TCheckComboBox(owl::TWindow* parent, int resourceId, owl::TModule* module)
    : TComboBox(parent, resourceId, 0, module)
{
}

void TCheckComboBox::SetupWindow()
{
    TComboBox::SetupWindow();
    mLook = std::make_unique<OwnerDrawnListLook>(GetHandle());
}

LRESULT TCheckComboBox::EvThemeChanged(WPARAM, LPARAM)
{
    if (mLook != nullptr)
        mLook->ThemeChanged();
    return DefaultProcessing();
}

void TCheckComboBox::EvEditChange()
{
    KillTimer(kApplyTimer);
    SetTimer(kApplyTimer, kApplyDelayMs);
    mWaiting = true;
    mTextEdited = true;
    DefaultProcessing();
}

void TCheckComboBox::EvDropDown()
{
    ApplyIfWaiting();
    DefaultProcessing();
}

void TCheckComboBox::EvKillFocus()
{
    ApplyIfWaiting();
    DefaultProcessing();
}

void TCheckComboBox::EvTimer(UINT id)
{
    if (id != kApplyTimer) {
        DefaultProcessing();
        return;
    }
    // A Windows timer repeats until it is killed. The flag is cleared first because applying sends
    // the parent a message, which may lead back here.
    KillTimer(kApplyTimer);
    mWaiting = false;
    ApplyText();
}

void TCheckComboBox::ApplyIfWaiting()
{
    if (!mWaiting)
        return;
    KillTimer(kApplyTimer);
    mWaiting = false;
    ApplyText();
}

std::u16string TCheckComboBox::TypedText()
{
    // The text part's own text, not the summary this object answers.
    std::u16string text(kMaxTextLength + 1, u'\0');
    // The message comes back to EvGetText, where this flag selects the default handling. The size
    // of 301 includes the terminator, and the clamp turns a negative result into an empty text.
    mReadingTypedText = true;
    const auto length = static_cast<int>(
        SendMessage(WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data())));
    mReadingTypedText = false;
    text.resize(static_cast<std::size_t>(std::clamp(length, 0, kMaxTextLength)));
    return text;
}

void TCheckComboBox::ApplyText()
{
    // The numbers part with the user's list separator; the host's word for all checks every
    // entry.
    const VYR::Bitset set = VYR::Bitset::FromText(VYR::String(TypedText().c_str()));
    const int first = std::max(0, FirstNumberedItem());
    // The entry at first tests bit 0: with first 2, index 4 tests bit 2. Entries before first keep
    // their checks.
    const int count = GetCount();
    for (int index = first; index < count; ++index)
        SetItemChecked(index, set.Test(static_cast<ULONG>(index - first)));
    // Cleared before the parent is told: the send is synchronous, so its handler already finds the
    // new checks and the text unedited.
    mTextEdited = false;
    Invalidate();
    if (HWND parent = GetParentH())
        ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetId()), kTextApplied),
                       reinterpret_cast<LPARAM>(GetHandle()));
}

LRESULT TCheckComboBox::EvGetText(WPARAM size, LPARAM buffer)
{
    if (mReadingTypedText)
        return DefaultProcessing();
    auto* out = reinterpret_cast<LPWSTR>(buffer);
    if (out == nullptr || size == 0)
        return 0;
    const std::u16string summary = SummaryText();
    // The size counts the terminator: with room for 5 and a summary of 8, 4 characters are copied
    // and out[4] gets the zero.
    const std::size_t copied = std::min<std::size_t>(summary.size(), static_cast<std::size_t>(size) - 1);
    std::copy_n(summary.begin(), copied, out);
    out[copied] = 0;
    return static_cast<LRESULT>(copied);
}

LRESULT TCheckComboBox::EvGetTextLength(WPARAM, LPARAM)
{
    if (mReadingTypedText)
        return DefaultProcessing();
    return static_cast<LRESULT>(SummaryText().size());
}

} // namespace VYRControls
