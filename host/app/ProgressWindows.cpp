/*
 * Stands in for progress windows without drawing any: a script decides when the user's Stop press
 * happens. ProgressWindows is the factory, and each ProgressWindow it creates asks ModalScript
 * once, in its constructor, for the percentage at which Stop is pressed. SetPercent compares the
 * progress with that number and reports the press to its caller and to the timeline.
 */
#include "host/app/ProgressWindows.h"

#include "host/app/Timeline.h"
#include "host/framework/Guarded.h"
#include "host/framework/HostString.h"
#include "platform/win32/ModalScript.h"
#include "platform/win32/WideChar.h"

namespace Kymorex {

namespace {

// A null string or one that cannot be read becomes empty text, so a bad caption does not make the
// call fail.
std::u16string TextOf(IVYRString* text)
{
    std::u16string words;
    if (text != nullptr && !Hox::HostString::TextOf(text, words))
        words.clear();
    return words;
}

// Starts with one reference, the creator's, and deletes itself with the last one. The timeline is
// a plain pointer that may be null; it is not owned and must outlive the window.
class ProgressWindow final : public IKymoProgress {
public:
    ProgressWindow(Timeline* timeline, std::u16string title, std::u16string text, std::u16string buttonText)
        : mTimeline(timeline), mTitle(std::move(title)), mText(std::move(text)), mButtonText(std::move(buttonText))
    {
        ModalScript::Moment moment;
        moment.kind = ModalScript::kProgressKind;
        moment.caption = mTitle;
        moment.text = mText;
        // The script sees the title and text as they are now; a later SetText does not ask it
        // again.
        mStopAt = ModalScript::AnswerProgress(std::move(moment));
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IKymoProgress) {
            *object = static_cast<IKymoProgress*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++mReferences; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --mReferences;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
    // Non-zero once the user has pressed Stop; the press comes when the window shows the
    // percentage the script named, and it stays pressed.
    LONG STDMETHODCALLTYPE SetPercent(LONG percent) override
    {
        mPercent = percent;
        // The percentage may jump past the mark. With mStopAt 40, 39 answers 0, then 55 answers 1
        // and is the number logged, and a later 10 still answers 1. A negative mStopAt means that
        // Stop is never pressed. The mStopped test keeps the timeline to one entry for each
        // window.
        if (!mStopped && mStopAt >= 0 && percent >= mStopAt) {
            mStopped = true;
            if (mTimeline != nullptr)
                mTimeline->Add("progress " + QuotedText(mTitle) + " stopped at " + std::to_string(percent) + " %");
        }
        return mStopped ? 1 : 0;
    }
    HRESULT STDMETHODCALLTYPE SetText(IVYRString* text) override
    {
        return Hox::Guarded([&] {
            mText = TextOf(text);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetButtonText(LONG /*reserved*/, IVYRString* text) override
    {
        return Hox::Guarded([&] {
            mButtonText = TextOf(text);
            return S_OK;
        });
    }

private:
    ~ProgressWindow() = default;

    std::atomic<ULONG> mReferences{1};
    Timeline* mTimeline;
    std::u16string mTitle;
    std::u16string mText;
    std::u16string mButtonText;
    int mStopAt = -1; // from the script: the percentage at which Stop is pressed
    LONG mPercent = 0;
    bool mStopped = false;
};

} // namespace

ProgressWindows* ProgressWindows::Create(Timeline* timeline)
{
    return new ProgressWindows(timeline);
}

HRESULT ProgressWindows::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IKymoProgressFactory) {
        *object = static_cast<IKymoProgressFactory*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG ProgressWindows::AddRef()
{
    return ++mReferences;
}

ULONG ProgressWindows::Release()
{
    const ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT ProgressWindows::CreateProgress(LONG /*reserved1*/, IVYRString* title, IVYRString* text,
                                        IVYRString* buttonText, LONG /*reserved2*/, IKymoProgress** progress)
{
    if (progress == nullptr)
        return E_POINTER;
    *progress = nullptr;
    // Copying the texts and making the window can throw; `progress` is then still null. On success
    // the caller owns the window's first reference.
    return Hox::Guarded([&] {
        *progress = new ProgressWindow(mTimeline, TextOf(title), TextOf(text), TextOf(buttonText));
        return S_OK;
    });
}

} // namespace Kymorex
