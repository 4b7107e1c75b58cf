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
    // The static's WM_SETTEXT is an invalidation and this store. The invalidation was done as
    // the line became stale, and its update waits since; done again inside the paint that the
    // text is made for, it would only call for one more pass of the painting loop.
    DefWindowProcW(GetHandle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(line.c_str()));
    mShowsLine = true;
}

} // namespace KymoRecurra
