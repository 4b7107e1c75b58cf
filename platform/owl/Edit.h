// OWL's edit control, with an optional validator that it owns. Typed characters go to the
// field and then to the validator's IsValidInput; a text rejected there is put back as it was,
// with a beep. When the field loses the focus to another control of its window while its text
// is not valid, it posts itself WM_CHILDINVALID, whose handling (EvChildInvalid) has the
// validator tell the user and gives the field the focus back with its text selected. CanClose
// of an enabled field with a validator asks the validator the same, telling the user.
// Making a field makes the keyboard's filter the one that asks the fields' PreProcessMsg.
#pragma once

#include "platform/owl/Static.h"
#include "platform/owl/Validator.h"
#include "platform/win32/KeyboardInput.h"

#include <memory>
#include <string>

namespace owl {

// What an edit posts itself when its validator refuses the text it was left with.
inline constexpr UINT WM_CHILDINVALID = 0x7FFE;

class TEdit : public TStatic {
public:
    // `textLimit` counts the terminating zero, as OWL's does: the user may type textLimit - 1
    // characters; 0 leaves the field's own limit.
    TEdit(TWindow* parent, int id, LPCWSTR text, int x, int y, int width, int height, UINT textLimit = 0,
          bool multiline = false, TModule* module = nullptr);
    TEdit(TWindow* parent, int resourceId, UINT textLimit = 0, TModule* module = nullptr);
    ~TEdit() override;

    using TStatic::GetText;
    // Copies at most size - 1 characters and a terminating zero; answers the count copied.
    int GetText(LPWSTR text, int size) const;
    int GetTextLen() const;
    void SetText(LPCWSTR text) { SetCaption(text); }
    void Clear() { SetCaption(u""); }

    void GetSelection(int& start, int& end) const;
    // -1 as the end selects to the end of the text.
    void SetSelection(int start, int end);
    // Replaces the selection.
    void Insert(LPCWSTR text);
    void DeleteSelection();
    void SetTextLimit(UINT limit);
    UINT GetTextLimit() const noexcept { return mTextLimit; }
    bool IsModified() const;
    void ClearModify();
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const;

    // Deletes the validator set before; null removes it.
    void SetValidator(TValidator* validator);
    TValidator* GetValidator() const noexcept { return mValidator.get(); }
    // Whether the validator accepts the text (true without one); with `reportError` it also
    // tells the user when it does not.
    bool IsValid(bool reportError = false);
    // The validator tells the user, and the field takes the focus with its text selected.
    void ValidatorError();

    bool CanClose() override;

    // Sees each keyboard message for the field before it is dispatched, as OWL's application
    // lets its windows do: true keeps it from the field, and a key down kept back types no
    // character. Nothing is kept here.
    virtual bool PreProcessMsg(MSG& message);

protected:
    LPCWSTR GetClassName() const override;
    void SetupWindow() override;

    LRESULT EvChar(WPARAM key, LPARAM data);
    LRESULT EvKillFocus(WPARAM gettingFocus, LPARAM);
    LRESULT EvChildInvalid(WPARAM, LPARAM);

    UINT mTextLimit = 0;
    bool mValidatorReFocus = false; // a WM_CHILDINVALID waits: no second one

private:
    std::unique_ptr<TValidator> mValidator;

    DECLARE_RESPONSE_TABLE(TEdit);
};

} // namespace owl
