// The host's progress windows as the sub-pane tests meet them: the factory notes each window it
// opens, and each window what it was shown, as lines such as "text 12 %", "button Stop",
// "percent 12". A window's SetPercent answers `stopPressed`.
#pragma once

#include "schedule/FakeComBasics.h"

#include "host/api/IKymoProgressFactory.h"

#include <memory>
#include <string>
#include <vector>

namespace ScheduleFakes {

class FakeProgress final : public IKymoProgress {
public:
    std::u16string title;
    std::vector<std::u16string> shown;
    bool stopPressed = false;
    LONG references = 0;

    // The texts shown, without the button's and the percentages.
    std::vector<std::u16string> Texts() const
    {
        std::vector<std::u16string> texts;
        for (const std::u16string& line : shown) {
            if (line.starts_with(u"text "))
                texts.push_back(line.substr(5));
        }
        return texts;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return AnswerFaces(iid, object, this, {{IID_IKymoProgress, this}});
    }
    SCHEDULE_FAKE_COUNTING
    LONG STDMETHODCALLTYPE SetPercent(LONG percent) override
    {
        const std::string digits = std::to_string(percent);
        shown.push_back(u"percent " + std::u16string(digits.begin(), digits.end()));
        return stopPressed ? 1 : 0;
    }
    HRESULT STDMETHODCALLTYPE SetText(IVYRString* text) override
    {
        shown.push_back(u"text " + TextOf(text));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetButtonText(LONG, IVYRString* text) override
    {
        shown.push_back(u"button " + TextOf(text));
        return S_OK;
    }
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(6)
};

class FakeProgressFactory final : public IKymoProgressFactory {
public:
    std::vector<std::unique_ptr<FakeProgress>> windows;
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return AnswerFaces(iid, object, this, {{IID_IKymoProgressFactory, this}});
    }
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE CreateProgress(LONG, IVYRString* title, IVYRString* text, IVYRString* buttonText, LONG,
                                             IKymoProgress** progress) override
    {
        FakeProgress& window = *windows.emplace_back(std::make_unique<FakeProgress>());
        window.title = TextOf(title);
        window.shown.push_back(u"opened " + TextOf(text) + u"|" + TextOf(buttonText));
        window.AddRef();
        *progress = &window;
        return S_OK;
    }
    // clang-format off
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(6) SCHEDULE_FAKE_SLOT(7)
    // clang-format on
};

} // namespace ScheduleFakes
