// The modal message about invalid settings that a dialog shows when the user tries to close it
// with invalid values: the invalid settings are marked with a small bitmap, which it shows
// beside the system's error icon. It only informs; it closes with OK.
#pragma once

#include "controls/BitmapWindow.h"
#include "controls/DialogBase.h"
#include "platform/owl/Static.h"

namespace VYRControls {

class DialogSettingsWarningDlg : public VYR::DialogBase {
public:
    static constexpr int kIconStatic = 1001;
    static constexpr int kMarkWindow = 1002;
    static constexpr UINT kMarkBitmap = 201;

    explicit DialogSettingsWarningDlg(owl::TWindow* parent);
    // For a parent window without an OWL object.
    explicit DialogSettingsWarningDlg(HWND parent);
    ~DialogSettingsWarningDlg() override;

    BitmapWindow& Mark() noexcept { return *mMark; }

protected:
    // The error icon, then the message centred on its monitor's work area.
    void SetupWindow() override;

private:
    void MakeControls();

    owl::TStatic* mIcon = nullptr; // children of the dialog
    BitmapWindow* mMark = nullptr;
};

} // namespace VYRControls
