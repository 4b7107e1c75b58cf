// The speech balloon that explains something beside the point the user looks at: a bold title
// with an icon, a content text wrapped at half the work area's width, an optional link line and
// close button, and a stem whose tip sits on the anchor. A pop-up that never takes the
// activation; it captures the mouse while open and closes on the events its options select.
// A press beside it that it has no use for (no close-on-click option, no address to open) is
// not its own: it lets the mouse go so that the press reaches the window under the mouse, and
// goes on watching the mouse on a timer to close as its options say.
//
//   using namespace WTL::BalloonOption;
//   auto* balloon = new WTL::CBalloonHelp;
//   balloon->SetStockIcon(SIID_WARNING);
//   balloon->Create(owner, u"Title", u"Content", &anchor, kDeleteThisOnClose | kCloseButton | kCloseOnMouseMove);
//
// With BalloonOption::kDeleteThisOnClose the object deletes itself after its window is gone;
// otherwise its owner deletes it, at the latest after CloseBalloon.
#pragma once

#include "base/String.h"
#include "controls/BalloonOptions.h"
#include "controls/BalloonPlacement.h"
#include "platform/atl/WindowImpl.h"
#include "platform/comctl/ImageList.h"
#include "platform/comctl/StockIcons.h"
#include "platform/gdi/OleColour.h"

#include <boost/function.hpp>

#include <memory>

namespace WTL {

class ThemeDataHolder;

class CBalloonHelp : public ATL::CWindowImpl<CBalloonHelp> {
public:
    // No double clicks: two quick clicks on the close button are two clicks.
    DECLARE_WND_CLASS_EX(nullptr, CS_HREDRAW | CS_VREDRAW, 0)

    CBalloonHelp();
    ~CBalloonHelp() override;

    BEGIN_MSG_MAP(CBalloonHelp)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    MESSAGE_HANDLER(WM_PAINT, OnPaint)
    MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
    MESSAGE_HANDLER(WM_NCCALCSIZE, OnNcCalcSize)
    MESSAGE_HANDLER(WM_NCPAINT, OnNcPaint)
    MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
    MESSAGE_HANDLER(WM_CAPTURECHANGED, OnCaptureChanged)
    MESSAGE_HANDLER(WM_SYSCOLORCHANGE, OnThemeChanged)
    MESSAGE_HANDLER(WM_THEMECHANGED, OnThemeChanged)
    MESSAGE_HANDLER(WM_ACTIVATEAPP, OnActivateApp)
    MESSAGE_HANDLER(WM_MOUSEACTIVATE, OnMouseActivate)
    MESSAGE_HANDLER(WM_TIMER, OnTimer)
    MESSAGE_HANDLER(WM_LBUTTONDOWN, OnLeftButtonDown)
    MESSAGE_HANDLER(WM_LBUTTONUP, OnLeftButtonUp)
    MESSAGE_HANDLER(WM_RBUTTONDOWN, OnOtherButtonDown)
    MESSAGE_HANDLER(WM_MBUTTONDOWN, OnOtherButtonDown)
    MESSAGE_HANDLER(WM_PRINT, OnPrint)
    END_MSG_MAP()

    void OnFinalMessage(HWND window) override;

    // Shows the balloon (or, when its window exists already, only retitles it). `content`,
    // `anchor` and `address` may be null; a null anchor keeps the anchor set before. False when
    // the window cannot be made; nothing shows then.
    virtual bool Create(HWND parent, LPCWSTR title, LPCWSTR content, const POINT* anchor = nullptr,
                        DWORD options = BalloonOption::kCloseButton | BalloonOption::kInnerShadow,
                        LPCWSTR address = nullptr, int autoCloseMs = 0, DWORD layout = BalloonLayout::kStandard);
    // The client area that title and content need.
    virtual SIZE CalcClientSize();
    // Whether the mouse at this screen point keeps the balloon open.
    virtual bool IsMouseInTolerance(POINT screen);

    // The stem points at the centre of the window's rectangle.
    void SetAnchorWindow(HWND window);
    // The shell's stock icon, drawn at 16 pixels (scaled by DPI) on the background colour. When
    // it cannot be had the balloon shows no icon.
    void SetStockIcon(SHSTOCKICONID id);
    // A system icon by name, such as IDI_WARNING.
    void SetIconResource(LPCWSTR name);
    // The bitmap is copied; pixels of `maskColour` are transparent.
    void SetIconBitmap(HBITMAP bitmap, COLORREF maskColour);
    // Lays the balloon out and moves it; nothing without a window.
    void UpdatePosition();
    // Fades out unless told not to, then closes; nothing without a window.
    void CloseBalloon();

    DWORD mOptions = BalloonOption::kCloseButton | BalloonOption::kInnerShadow;
    int mMouseTolerance = 3;
    OLE_COLOR mForeground;
    OLE_COLOR mBackground;
    // Both null until Create, which takes the default GUI font and a bold copy of it. The
    // balloon deletes the fonts it holds.
    HFONT mTitleFont = nullptr;
    HFONT mContentFont = nullptr;
    VYR::String mLinkText;
    POINT mAnchorPoint{};
    POINT mAnchorOffset{};
    HWND mAnchorWindow = nullptr;
    HIMAGELIST mIconList = nullptr;
    boost::function<void()> mOnLinkClick;
    // Screen coordinates; the balloon's own rectangle when left empty until the first layout.
    RECT mKeepOpenRect{};
    int mMinWidth = 0;

private:
    LRESULT OnDestroy(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnPaint(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnEraseBackground(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnNcCalcSize(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnNcPaint(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnMouseMove(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnCaptureChanged(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnThemeChanged(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnActivateApp(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnMouseActivate(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnTimer(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnLeftButtonDown(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnLeftButtonUp(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnOtherButtonDown(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnPrint(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);

    // The mouse check at a client point: close when the mouse left, light the close button,
    // choose the cursor. False when it closed the balloon.
    bool CheckMouse(POINT client);
    // Hands a press beside the balloon, held through the capture, to the window under the
    // mouse; false when the press is the balloon's.
    bool PassPressOn(UINT message, WPARAM keys, POINT client);
    RECT CloseButtonRect();
    // Redraws the close button in the state now, over the client background.
    void RedrawCloseButton();

    // Drawing (BalloonHelpDrawing.cpp).
    bool ThemedText() const;
    bool ThemedFrame() const;
    SIZE CloseButtonSize();
    // Measures, and with `draw` paints, the title line within `rect` (client coordinates).
    SIZE LayoutTitle(HDC dc, RECT rect, bool draw);
    // Measures, and with `draw` paints, content and link from `top` on.
    SIZE LayoutContent(HDC dc, int top, bool draw);
    void DrawCloseButton(HDC dc, const RECT& rect);
    void DrawClient(HDC dc);
    void DrawFrame(HDC dc);
    void FillClientBackground(HDC dc, const RECT& rect);
    // The client area in window coordinates.
    RECT ClientRectInWindow() const;
    void UpdateRegion(const BalloonPlacement& placement);
    HRGN MakeThemedRegion(const BalloonPlacement& placement);
    HRGN MakeClassicRegion(const BalloonPlacement& placement) const;
    COLORREF ForegroundColour() const;
    COLORREF BackgroundColour() const;
    // Draws the icon at 32 x 32 on the background colour and keeps it shrunk to 16 pixels at
    // 96 dpi.
    void RenderIcon(HICON icon);

    int mMargin;
    int mStemHeight;
    int mFadeTimeMs = 200;
    int mAutoCloseMs = 0;
    VYR::String mContent;
    VYR::String mAddress;
    RECT mWorkArea{};
    POINT mCursorAtCreate{};
    // Frame-control state bits of the close button as drawn (DFCS_HOT, DFCS_PUSHED, DFCS_FLAT),
    // and whether the left button went down on it and is still down.
    UINT mCloseButtonState = 0;
    bool mCloseButtonPressed = false;
    // The last layout: which way the stem points, its points, the body.
    BalloonPlacement mPlacement{};
    HRGN mRegion = nullptr;
    DWORD mLayout = BalloonLayout::kStandard;
    RECT mLinkRect{};
    std::unique_ptr<ThemeDataHolder> mTooltipTheme;
    std::unique_ptr<ThemeDataHolder> mTextStyleTheme;
    // The themed stem and body, kept from the layout for the frame.
    struct ThemedStem {
        RECT stem;
        RECT body;
        BalloonQuadrant quadrant;
    };
    std::unique_ptr<ThemedStem> mThemedStem;
    SIZE mCloseButtonSize{14, 14};
};

} // namespace WTL
