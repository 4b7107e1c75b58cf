/*
 * Builds a fixed warning dialog from its template, with two child controls bound by id. Both
 * constructors create the child objects through MakeControls, and SetupWindow fills them in once
 * their windows exist.
 */
#include "controls/DialogSettingsWarningDlg.h"

#include "hostclient/WindowPlacement.h"
#include "platform/gdi/Icons.h"
#include "platform/win32/BitmapResources.h"
#include "platform/win32/Window.h"

namespace VYRControls {

namespace {

constexpr LPCWSTR kTemplate = u"INVALIDSETTINGSDLG";
constexpr LPCWSTR kCaption = u"Kymorex";

} // namespace

DialogSettingsWarningDlg::DialogSettingsWarningDlg(owl::TWindow* parent)
    : VYR::DialogBase(parent, owl::TResId(kTemplate))
{
    MakeControls();
}

DialogSettingsWarningDlg::DialogSettingsWarningDlg(HWND parent) : VYR::DialogBase(parent, owl::TResId(kTemplate))
{
    MakeControls();
}

void DialogSettingsWarningDlg::MakeControls()
{
    mIcon = new owl::TStatic(this, kIconStatic);
    mMark = new BitmapWindow(this, kMarkWindow, BitmapWindow::kSizeToBitmap,
                             LoadBitmapW(GetInstance(), MAKEINTRESOURCEW(kMarkBitmap)));
    SetCaption(kCaption);
}

DialogSettingsWarningDlg::~DialogSettingsWarningDlg()
{
    // The children are deleted here, while the dialog they were given as parent is still whole.
    delete mMark;
    delete mIcon;
}

void DialogSettingsWarningDlg::SetupWindow()
{
    // The base must run first, because the icon message below needs the static's window.
    VYR::DialogBase::SetupWindow();
    // The template has no caption of its own.
    SetCaption(kCaption);
    // An icon loaded with a null instance is shared by the system, so it is not destroyed here.
    mIcon->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_HAND)), 0);
    WindowPlacement placement;
    PlaceWindow(placement, GetHandle());
}

} // namespace VYRControls
