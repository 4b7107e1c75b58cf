// What the schedule tests' fakes of host objects are made of: placeholder slots, plain
// reference counting, a bare object, texts handed in and out, and a count of the objects that
// fakes make per call and that delete themselves with their last reference.
#pragma once

#include "base/String.h"
#include "platform/com/Unknown.h"

#include <string>

// clang-format off
#define SCHEDULE_FAKE_SLOT(n) HRESULT STDMETHODCALLTYPE Reserved##n() override { return E_NOTIMPL; }
#define SCHEDULE_FAKE_COUNTING                                                                                         \
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }                            \
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }
#define SCHEDULE_FAKE_NO_INTERFACES                                                                                    \
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override                                          \
    {                                                                                                                  \
        *object = nullptr;                                                                                             \
        return E_NOINTERFACE;                                                                                          \
    }
// clang-format on

namespace ScheduleFakes {

// A new string with one reference, for the caller.
inline IVYRString* NewString(const std::u16string& text)
{
    VYR::String copy(text.c_str());
    IVYRString* rep = copy.Interface();
    rep->AddRef();
    return rep;
}

// The text of a string handed in; "(null)" for none, so that a missing text shows.
inline std::u16string TextOf(IVYRString* string)
{
    if (string == nullptr)
        return u"(null)";
    VYR::String text;
    text.CopyFrom(string);
    return std::u16string(text.View());
}

// The objects made per call that are still alive.
inline int& LiveObjects()
{
    static int live = 0;
    return live;
}

// An object with no interface of its own: a recording unit, a part found by class.
class FakeObject final : public IUnknown {
public:
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid != IID_IUnknown)
            return E_NOINTERFACE;
        *object = this;
        AddRef();
        return S_OK;
    }
    SCHEDULE_FAKE_COUNTING
};

} // namespace ScheduleFakes
