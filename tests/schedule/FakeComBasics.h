// What the schedule tests' fakes of host objects are made of: placeholder slots, plain
// reference counting, the table of interfaces an object answers, objects made per call that
// delete themselves with their last reference (and are counted while they live), a bare
// object, texts handed in and out, and the clock's time in seconds.
#pragma once

#include "base/String.h"
#include "platform/com/Unknown.h"
#include "platform/win32/Clock.h"

#include <initializer_list>
#include <string>

// clang-format off
#define SCHEDULE_FAKE_SLOT(n) HRESULT STDMETHODCALLTYPE Reserved##n() override { return E_NOTIMPL; }
#define SCHEDULE_FAKE_SLOTS_3_TO_9                                                                                     \
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(6) SCHEDULE_FAKE_SLOT(7)      \
    SCHEDULE_FAKE_SLOT(8) SCHEDULE_FAKE_SLOT(9)
// Slots t0 to t9.
#define SCHEDULE_FAKE_SLOT_DECADE(t)                                                                                   \
    SCHEDULE_FAKE_SLOT(t##0) SCHEDULE_FAKE_SLOT(t##1) SCHEDULE_FAKE_SLOT(t##2) SCHEDULE_FAKE_SLOT(t##3)                \
    SCHEDULE_FAKE_SLOT(t##4) SCHEDULE_FAKE_SLOT(t##5) SCHEDULE_FAKE_SLOT(t##6) SCHEDULE_FAKE_SLOT(t##7)                \
    SCHEDULE_FAKE_SLOT(t##8) SCHEDULE_FAKE_SLOT(t##9)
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

// One interface an object answers: its id and the pointer handed out for it, while offered.
struct Face {
    const IID& iid;
    IUnknown* pointer;
    bool offered = true;
};

// A QueryInterface: the object's identity for IUnknown (when it has one), else the first face
// offered under the id asked; with a reference.
inline HRESULT AnswerFaces(REFIID iid, void** object, IUnknown* identity, std::initializer_list<Face> faces)
{
    *object = nullptr;
    IUnknown* answer = identity != nullptr && iid == IID_IUnknown ? identity : nullptr;
    for (auto face = faces.begin(); answer == nullptr && face != faces.end(); ++face)
        answer = face->offered && face->iid == iid ? face->pointer : nullptr;
    if (answer == nullptr)
        return E_NOINTERFACE;
    answer->AddRef();
    *object = answer;
    return S_OK;
}

// The objects made per call that are still alive.
inline int& LiveObjects()
{
    static int live = 0;
    return live;
}

// An object made per call: it starts with its maker's reference and deletes itself with the
// last one; nothing else deletes it.
template <class Interface> class MadePerCall : public Interface {
public:
    MadePerCall() { ++LiveObjects(); }
    MadePerCall(const MadePerCall&) = delete;
    MadePerCall& operator=(const MadePerCall&) = delete;

    LONG references = 1;

    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = --references;
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

protected:
    virtual ~MadePerCall() { --LiveObjects(); }
};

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

// UTC seconds on the process's clock, virtual or real.
inline double NowSeconds()
{
    return static_cast<double>(PlatformClock::NowUtc()) / 1e6;
}

// An object with no interface of its own: a recording unit, a part found by class.
class FakeObject final : public IUnknown {
public:
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return AnswerFaces(iid, object, this, {});
    }
    SCHEDULE_FAKE_COUNTING
};

} // namespace ScheduleFakes
