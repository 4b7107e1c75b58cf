// OWL's check box. A check box without the automatic style is toggled by its object when it is
// clicked; the parent hears the click after that.
#pragma once

#include "platform/owl/Button.h"

namespace owl {

class TCheckBox : public TButton {
public:
    TCheckBox(TWindow* parent, int id, LPCWSTR title, int x, int y, int width, int height, TModule* module = nullptr);
    TCheckBox(TWindow* parent, int resourceId, TModule* module = nullptr);

    void Check() { SetCheck(BST_CHECKED); }
    void Uncheck() { SetCheck(BST_UNCHECKED); }
    void Toggle();
    UINT GetCheck() const;
    void SetCheck(UINT state);
    bool IsChecked() const { return GetCheck() == BST_CHECKED; }

protected:
    void BNClicked();

    DECLARE_RESPONSE_TABLE(TCheckBox);
};

} // namespace owl
