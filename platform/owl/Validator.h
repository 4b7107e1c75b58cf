// OWL's validator: the object an edit asks whether its text is acceptable. IsValidInput judges
// a text while it is typed (a text rejected there is put back as it was), IsValid the whole
// text when it is complete, Error tells the user, Transfer moves the value between the text and
// a dialog's transfer buffer, Adjust steps the value (for up-down controls). The base accepts
// everything, tells nothing and transfers nothing. The edit it is set on owns it.
//
// Virtual operations in this order: 0 destructor, 1 Error, 2 IsValidInput, 3 IsValid,
// 4 Transfer, 5 Adjust.
#pragma once

#include "platform/win32/WinTypes.h"

#include <string>

namespace owl {

class TWindow;

enum TValidatorOptions : WORD {
    voFill = 0x0001,     // fill in literal characters while typing
    voTransfer = 0x0002, // the validator transfers the value, not the edit
    voOnAppend = 0x0004, // check typed input only when it is appended
    voReserved = 0x00F8,
};

enum class TTransferDirection { tdGetData, tdSetData, tdSizeData };

class TValidator {
public:
    TValidator() = default;
    virtual ~TValidator() = default;
    TValidator(const TValidator&) = delete;
    TValidator& operator=(const TValidator&) = delete;

    // `owner` may be null: the message then has no owner window.
    virtual void Error(TWindow* owner);
    virtual bool IsValidInput(LPWSTR input, bool suppressFill);
    virtual bool IsValid(LPCWSTR input);
    // Answers the size of the value moved, 0 when the validator moves none. The text must have
    // room for the value's text (32 characters serve every number).
    virtual UINT Transfer(LPWSTR text, void* buffer, TTransferDirection direction);
    // Steps the value in `text` by `amount`; answers how far it went. `begin` and `end` are
    // the selection, kept inside the text.
    virtual int Adjust(std::u16string& text, UINT& begin, UINT& end, int amount);

    // IsValid, and Error when it fails.
    bool Valid(LPCWSTR input, TWindow* owner = nullptr);

    bool HasOption(WORD option) const noexcept { return (mOptions & option) != 0; }
    void SetOption(WORD option) noexcept { mOptions |= option; }
    void UnsetOption(WORD option) noexcept { mOptions &= static_cast<WORD>(~option); }
    WORD GetOptions() const noexcept { return mOptions; }

protected:
    // The validators' own message: an error box owned by `owner`'s window, or by none.
    static void ShowMessage(TWindow* owner, const std::u16string& text);

    WORD mOptions = 0;
};

} // namespace owl
