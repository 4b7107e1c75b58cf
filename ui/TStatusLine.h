// A static control that shows one of a panel's status lines, made only when somebody looks.
// While a schedule runs the panel says every second whether the line shows other content
// (Follow); the static then invalidates itself and, before it handles its next message, makes
// the line's text and sets it as its window text. So whoever sends it anything (a read of its
// text, a paint, a print) sees the line of the latest moment, and a line that changes every
// second is made once for each time it is seen rather than every second.
//
// A text set from elsewhere (WM_SETTEXT) wins over a line not yet made; the next Follow shows
// the line again.
#pragma once

#include "platform/owl/Static.h"
#include "ui/SchedStatusText.h"

namespace KymoRecurra {

class TStatusLine : public owl::TStatic {
public:
    // The first or the second line of `lines`, which the panel keeps beside the control.
    TStatusLine(owl::TWindow* parent, int resourceId, SchedStatusText& lines, bool firstLine);

    // After a Plan of the lines: `changed` says whether this line's content changed. The line
    // is made again when it changed or the control shows another text.
    void Follow(bool changed)
    {
        if ((changed || !mShowsLine) && !mStale)
            MarkStale();
    }
    // The lines go away before the control: nothing is made any more.
    void Detach() noexcept
    {
        mLines = nullptr;
        mStale = false;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void MarkStale();
    // Makes the line and stores it as the window text.
    void ShowLine();

    SchedStatusText* mLines;
    bool mFirstLine;
    // The line changed since it was set: it is made before the next message is handled. The
    // control was invalidated whole as it became stale, and nothing but its own paint, which
    // comes as a message, empties its update region again.
    bool mStale = false;
    // The window text is the line as it was made last.
    bool mShowsLine = false;
};

} // namespace KymoRecurra
