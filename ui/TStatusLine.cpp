#include "ui/TStatusLine.h"

#include "platform/win32/Window.h"
#include "platform/win32/WindowPaint.h"

namespace KymoRecurra {

TStatusLine::TStatusLine(owl::TWindow* parent, int resourceId, SchedStatusText& lines, bool firstLine)
    : owl::TStatic(parent, resourceId), mLines(&lines), mFirstLine(firstLine)
{
}

void TStatusLine::MarkStale()
{
    if (mLines == nullptr || GetHandle() == nullptr)
        return;
    mStale = true;
    // What the static's WM_SETTEXT invalidates, now rather than when the text is made.
    InvalidateRect(GetHandle(), nullptr, TRUE);
}

LRESULT TStatusLine::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETTEXT) {
        // Anybody else's text wins over a line not yet made.
        mStale = false;
        mShowsLine = false;
    } else if (mStale) {
        ShowLine();
    }
    return owl::TStatic::WindowProc(message, wParam, lParam);
}

void TStatusLine::ShowLine()
{
    mStale = false;
    if (mFirstLine)
        mLines->MakeFirstLine();
    else
        mLines->MakeSecondLine();
    const VYR::String& line = mFirstLine ? mLines->FirstLine() : mLines->SecondLine();
    // Stored as the default window procedure stores it: the control waits for its paint since it
    // became stale, and inside that paint, before its BeginPaint, an invalidation would only
    // call for another pass of the painting loop.
    DefWindowProcW(GetHandle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(line.c_str()));
    mShowsLine = true;
}

} // namespace KymoRecurra
