// window CAPTION click TEXT | window CAPTION shows TEXT | window CAPTION print | window CAPTION close
// | window CAPTION snapshot FILE.png | window CAPTION hover CONTROL | window CAPTION click-at CONTROL
// What a user does with a window on the screen: the first visible top-level window whose caption
// holds CAPTION; its button whose text (without the & marks) is TEXT is clicked; `shows` wants
// TEXT in the caption or in the text of one of its visible child windows; `close` closes it as
// the close box does; `snapshot` paints it and writes what it shows to a PNG file. `hover` and
// `click-at` use the mouse on a control named by id or text: the pointer goes to its centre and
// rests there for the hover time, or presses and releases the left button there.
#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioStep.h"
#include "platform/win32/WideChar.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowSnapshot.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Kymorex {

namespace {

constexpr char kUsage[] = "window CAPTION click TEXT | window CAPTION shows TEXT | window CAPTION print | "
                          "window CAPTION close | window CAPTION snapshot FILE.png | window CAPTION hover CONTROL | "
                          "window CAPTION click-at CONTROL";
constexpr char kMeaning[] =
    "In the first visible top-level window whose caption holds CAPTION: clicks the button whose\n"
    "text (without & marks) is TEXT; wants TEXT in its caption or a visible child's text; writes\n"
    "its caption and its visible children's texts; closes it as its close box does; paints it\n"
    "and its children and writes the picture to FILE.png (relative to the scenario's folder),\n"
    "saying where; moves the mouse pointer onto the centre of the control CONTROL (its id, or its\n"
    "text without & marks) and lets the hover time pass, so that tooltips and balloons show;\n"
    "moves the pointer there and clicks the left button. `click` presses a button as the keyboard\n"
    "does (BM_CLICK, whatever lies above it); `click-at` clicks the mouse's way, through hit\n"
    "testing, so the window on top at that point gets the press, and any control can be named.";
constexpr char kExample[] = "window Recurra click Start Schedule\n"
                            "window Recurra shows Next recording in\n"
                            "window Recurra print\n"
                            "window Recurra close\n"
                            "window Recurra snapshot panel.png\n"
                            "window Recurra hover 1001\n"
                            "window Recurra click-at Start Schedule";

// Gives an empty text both for a window without text and for a failed read; callers cannot tell
// the two apart.
std::u16string TextOf(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    if (length <= 0)
        return {};
    // The extra unit is for the terminating null that GetWindowTextW writes. The text is then cut
    // to the count actually copied, which leaves out the null and can be smaller than the length
    // asked for.
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

// A button's text as the user reads it.
std::u16string WithoutMnemonics(const std::u16string& text)
{
    std::u16string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The mark is skipped and the character after it is taken as it is, so "&Start" gives
        // "Start" and "Save && Exit" gives "Save & Exit". A single & at the very end has nothing
        // to mark and stays.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
}

std::vector<HWND> TopLevelWindows()
{
    std::vector<HWND> windows;
    // The lambda captures nothing, because it must convert to a plain function pointer; the vector
    // travels through the LPARAM instead. Returning TRUE keeps the enumeration going.
    EnumWindows(
        [](HWND window, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Direct children only, without their own children; FindControl goes deeper by calling this again
// for each visible child.
std::vector<HWND> Children(HWND parent)
{
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

// Matches any part of the caption, with case counting, and takes the first hit in enumeration
// order. It never returns null: without a match it throws, listing the captions of the visible
// windows it passed over.
HWND FindWindowByCaption(const std::string& caption)
{
    const std::u16string wanted = Utf8ToUtf16(caption);
    std::vector<std::string> seen;
    for (HWND window : TopLevelWindows()) {
        if (!IsWindowVisible(window))
            continue;
        const std::u16string text = TextOf(window);
        if (text.find(wanted) != std::u16string::npos)
            return window;
        seen.push_back("\"" + Utf16ToUtf8(text) + "\"");
    }
    std::string list;
    for (const std::string& text : seen)
        list += "\n  " + text;
    throw ScenarioError("no window's caption holds \"" + caption +
                        "\"; the windows:" + (list.empty() ? std::string(" none") : list));
}

// Holds only texts and the action, not a window handle. The window is looked up anew on each run,
// so it may be created after the scenario is parsed.
class WindowStep final : public ScenarioStep {
public:
    enum class Action { Click, Shows, Print, Close, Snapshot, Hover, ClickAt };

    WindowStep(std::string caption, Action action, std::string text)
        : mCaption(std::move(caption)), mAction(action), mText(std::move(text))
    {
    }

    void Run(ScenarioContext& context) override
    {
        HWND window = FindWindowByCaption(mCaption);
        switch (mAction) {
        case Action::Click:
            Click(window);
            break;
        case Action::Shows:
            Shows(window);
            break;
        case Action::Print:
            Print(context, window);
            break;
        case Action::Close:
            // SendMessageW returns only after the window has handled the message, so the next step
            // sees the result of the close request.
            SendMessageW(window, WM_CLOSE, 0, 0);
            break;
        case Action::Snapshot:
            Snapshot(context, window);
            break;
        case Action::Hover:
            Hover(context, window);
            break;
        case Action::ClickAt:
            ClickAt(context, window);
            break;
        }
    }

private:
    // Looks at direct children only and wants the whole text to be equal, unlike Shows, which
    // accepts a part. The first visible match decides: if it is disabled the step fails, even if a
    // later child has the same text.
    void Click(HWND window) const
    {
        const std::u16string wanted = Utf8ToUtf16(mText);
        for (HWND child : Children(window)) {
            if (IsWindowVisible(child) && WithoutMnemonics(TextOf(child)) == wanted) {
                if (!IsWindowEnabled(child))
                    throw ScenarioError("the button \"" + mText + "\" is disabled");
                SendMessageW(child, BM_CLICK, 0, 0);
                return;
            }
        }
        throw ScenarioError("the window \"" + Utf16ToUtf8(TextOf(window)) + "\" has no button \"" + mText + "\"");
    }

    // Texts are compared with their & marks in place, so "Start Schedule" is not found in a child
    // whose text is "Start &Schedule", though Click would match it.
    void Shows(HWND window) const
    {
        const std::u16string wanted = Utf8ToUtf16(mText);
        // The caption goes in first: it is searched like the children's texts, and the error
        // message below takes it back with front().
        std::vector<std::u16string> texts{TextOf(window)};
        for (HWND child : Children(window)) {
            if (IsWindowVisible(child))
                texts.push_back(TextOf(child));
        }
        std::string shown;
        for (const std::u16string& text : texts) {
            if (text.find(wanted) != std::u16string::npos)
                return;
            if (!text.empty())
                shown += "\n  \"" + Utf16ToUtf8(text) + "\"";
        }
        throw ScenarioError("the window \"" + Utf16ToUtf8(texts.front()) + "\" does not show \"" + mText +
                            "\"; it shows:" + (shown.empty() ? std::string(" nothing") : shown));
    }

    static void Print(ScenarioContext& context, HWND window)
    {
        context.Out() << "[" << Utf16ToUtf8(TextOf(window)) << "]\n";
        for (HWND child : Children(window)) {
            const std::u16string text = TextOf(child);
            if (IsWindowVisible(child) && !text.empty())
                context.Out() << "  " << Utf16ToUtf8(text) << (IsWindowEnabled(child) ? "" : " (disabled)") << "\n";
        }
        context.Out().flush();
    }

    // A visible descendant whose id is CONTROL (when it is a number) or whose text is.
    HWND FindControl(HWND window) const
    {
        const std::u16string wanted = Utf8ToUtf16(mText);
        const bool number = !mText.empty() && mText.find_first_not_of("0123456789") == std::string::npos;
        // At most nine digits are converted, so the largest value is 999999999 and std::stoi
        // cannot overflow an int. The value -1 turns the search by id off; longer numbers are
        // still compared as text.
        const int id = number && mText.size() < 10 ? std::stoi(mText) : -1;
        HWND byText = nullptr;
        std::vector<HWND> pending = Children(window);
        // Goes through the tree level by level, with the vector as its queue. Children are
        // appended during the loop, which may move the storage, so the loop uses an index and
        // copies the handle instead of keeping iterators or references.
        for (std::size_t i = 0; i < pending.size(); ++i) {
            HWND child = pending[i];
            // Skipping here also leaves out everything below a hidden control, since its children
            // are never queued.
            if (!IsWindowVisible(child))
                continue;
            // An id match ends the search at once, while a text match is only remembered. For
            // "1001", a control with that id therefore wins over one labelled "1001", even if the
            // label is met first.
            if (id >= 0 && GetDlgCtrlID(child) == id)
                return child;
            if (byText == nullptr && WithoutMnemonics(TextOf(child)) == wanted)
                byText = child;
            for (HWND grandchild : Children(child))
                pending.push_back(grandchild);
        }
        if (byText == nullptr)
            throw ScenarioError("the window \"" + Utf16ToUtf8(TextOf(window)) + "\" shows no control \"" + mText +
                                "\" (by id or text)");
        return byText;
    }

    // The result is in screen coordinates, as GetWindowRect gives them and WindowFromPoint expects
    // them. Half the width is added to the left edge and rounded down: edges 100 and 205 give 100
    // + 52 = 152.
    static POINT CentreOf(HWND control)
    {
        RECT rect{};
        GetWindowRect(control, &rect);
        return {rect.left + (rect.right - rect.left) / 2, rect.top + (rect.bottom - rect.top) / 2};
    }

    void Hover(ScenarioContext& context, HWND window) const
    {
        HWND control = FindControl(window);
        PlatformMouse::MoveTo(CentreOf(control));
        // The factor 1000 turns milliseconds into microseconds: a hover time of 400 ms would be
        // 400000. Waiting through the context rather than sleeping lets the scenario go on running
        // during the hover.
        context.RunUntil(PlatformClock::NowUtc() + PlatformClock::Microseconds{PlatformMouse::kHoverTimeMs} * 1000);
    }

    // Moves first, then checks what the pointer would hit, and presses only if that is the
    // control. A covered control thus fails the step instead of sending the click to another
    // window.
    void ClickAt(ScenarioContext& context, HWND window) const
    {
        HWND control = FindControl(window);
        if (!IsWindowEnabled(control))
            throw ScenarioError("the control \"" + mText + "\" is disabled");
        const POINT centre = CentreOf(control);
        PlatformMouse::MoveTo(centre);
        // Comes before the hit test, so that the test sees the windows as they are after the move
        // has had its effect.
        context.RunDue();
        HWND reached = WindowFromPoint(centre);
        // A descendant of the control counts as the control, since a composite control can be
        // covered by its own child windows.
        if (reached != control && !IsChild(control, reached))
            throw ScenarioError("the mouse at the centre of \"" + mText + "\" reaches \"" +
                                Utf16ToUtf8(TextOf(reached)) +
                                "\", not the control: it lets clicks through or lies under another window");
        PlatformMouse::Press(PlatformMouse::Button::Left);
        PlatformMouse::Release(PlatformMouse::Button::Left);
        context.RunDue();
    }

    void Snapshot(ScenarioContext& context, HWND window) const
    {
        // A relative name is resolved against the scenario's folder, not the current directory of
        // the process.
        const std::string path = context.PathInFolder(mText);
        std::string error;
        if (!PlatformWindows::WriteWindowPng(window, path, error))
            throw ScenarioError("no snapshot of the window \"" + Utf16ToUtf8(TextOf(window)) + "\": " + error);
        // With an error code, std::filesystem::absolute does not throw but returns an empty path
        // on failure. The message then falls back to the path that was written, so a good snapshot
        // does not fail over its report.
        std::error_code ignored;
        const std::filesystem::path shown = std::filesystem::absolute(path, ignored);
        context.Out() << "snapshot of \"" << Utf16ToUtf8(TextOf(window)) << "\" written to "
                      << (shown.empty() ? path : shown.string()) << "\n";
        context.Out().flush();
    }

    std::string mCaption;
    Action mAction;
    std::string mText;
};

// TextFrom(2) takes the rest of the line, so texts after the action need no quotes: "Recurra click
// Start Schedule" gives the caption "Recurra" and the text "Start Schedule". Actions without a
// text want exactly two arguments.
std::unique_ptr<ScenarioStep> Parse(const ScenarioLine& line)
{
    if (line.ArgumentCount() < 2)
        throw ScenarioError(std::string("usage: ") + kUsage);
    // The caption is one word or one quoted text.
    const std::string& caption = line.Argument(0);
    const std::string& action = line.Argument(1);
    if (action == "click" && line.ArgumentCount() >= 3)
        return std::make_unique<WindowStep>(caption, WindowStep::Action::Click, line.TextFrom(2));
    if (action == "shows" && line.ArgumentCount() >= 3)
        return std::make_unique<WindowStep>(caption, WindowStep::Action::Shows, line.TextFrom(2));
    if (action == "print" && line.ArgumentCount() == 2)
        return std::make_unique<WindowStep>(caption, WindowStep::Action::Print, std::string());
    if (action == "snapshot" && line.ArgumentCount() >= 3) {
        const std::string file = line.TextFrom(2);
        // Checked while parsing, before any window is touched. The comparison is exact:
        // "panel.PNG" is refused, and so is a bare ".png", which std::filesystem treats as a name
        // without an extension.
        if (std::filesystem::path(file).extension() != ".png")
            throw ScenarioError("a snapshot is written as a PNG file: name it FILE.png, not \"" + file + "\"");
        return std::make_unique<WindowStep>(caption, WindowStep::Action::Snapshot, file);
    }
    if (action == "hover" && line.ArgumentCount() >= 3)
        return std::make_unique<WindowStep>(caption, WindowStep::Action::Hover, line.TextFrom(2));
    if (action == "click-at" && line.ArgumentCount() >= 3)
        return std::make_unique<WindowStep>(caption, WindowStep::Action::ClickAt, line.TextFrom(2));
    if (action == "close" && line.ArgumentCount() == 2)
        return std::make_unique<WindowStep>(caption, WindowStep::Action::Close, std::string());
    // Also reached by a known action with the wrong number of arguments, such as "Recurra print
    // now" or "Recurra click".
    throw ScenarioError(std::string("usage: ") + kUsage);
}

const ScenarioCommandRegistration kRegistration("window", kUsage, Parse, kMeaning, kExample);

} // namespace

} // namespace Kymorex
