// The handling of a combo box whose entries have check boxes and whose text part takes a typed
// list of entry numbers (the bit-set text: "1,3-5", or the host's word for all). Typing
// restarts a 2-second wait; when it runs out, the list drops down or the focus leaves, the
// text is applied: each numbered entry is checked when its number is in the set, the parent
// hears WM_COMMAND with kTextApplied, and the box shows its summary again.
//
// The class is the handlers only: a derived control keeps the items, says which entry is
// numbered 1, checks an entry and writes the summary that WM_GETTEXT answers.
#pragma once

#include "controls/OwnerDrawnListLook.h"
#include "platform/owl/ComboBox.h"

#include <memory>
#include <string>

namespace VYRControls {

class TCheckComboBox : public owl::TComboBox {
public:
    // The notification code of the WM_COMMAND that tells the parent the text was applied.
    static constexpr WORD kTextApplied = 0x300;
    // Read of the text part, at most.
    static constexpr int kMaxTextLength = 300;
    static constexpr UINT kApplyTimer = 1;
    static constexpr UINT kApplyDelayMs = 2000;

    TCheckComboBox(owl::TWindow* parent, int resourceId, owl::TModule* module = nullptr);

    bool IsTextEdited() const noexcept { return mTextEdited; }
    // Applies the typed text at once.
    void ApplyText();
    // The look its rows are drawn in; null until the window exists.
    const OwnerDrawnListLook* Look() const noexcept { return mLook.get(); }

protected:
    // The control's own item-state operation.
    virtual void SetItemChecked(int index, bool checked) = 0;
    // The index of the entry numbered 1; the entries after it count on.
    virtual int FirstNumberedItem() const { return 0; }
    // What the box shows and WM_GETTEXT answers.
    virtual std::u16string SummaryText() const = 0;

    void SetupWindow() override;

    void EvEditChange();
    void EvDropDown();
    void EvKillFocus();
    void EvTimer(UINT id);
    LRESULT EvGetText(WPARAM, LPARAM);
    LRESULT EvGetTextLength(WPARAM, LPARAM);
    LRESULT EvThemeChanged(WPARAM, LPARAM);

    DECLARE_RESPONSE_TABLE(TCheckComboBox);

private:
    // Applies the text now when the wait runs.
    void ApplyIfWaiting();
    std::u16string TypedText();

    std::unique_ptr<OwnerDrawnListLook> mLook;
    bool mTextEdited = false;
    bool mWaiting = false;
    bool mReadingTypedText = false;
};

} // namespace VYRControls
