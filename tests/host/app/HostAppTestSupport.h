// Shared by the host application's tests: host strings, a fixture on the virtual clock with an
// empty event queue, and an observer that notes what it is told and when.
#pragma once

#include "host/api/IObserver.h"
#include "host/framework/HostString.h"
#include "platform/com/ComPtr.h"
#include "platform/win32/Clock.h"
#include "platform/win32/EventQueue.h"
#include "platform/win32/ModalScript.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

inline ComPtr<IVYRString> HostText(const std::u16string& text)
{
    return ComPtr<IVYRString>::Adopt(Hox::HostString::Create(text));
}

inline std::u16string TextOf(IVYRString* string)
{
    std::u16string text;
    if (string != nullptr)
        Hox::HostString::TextOf(string, text);
    return text;
}

// 2026-03-02 08:00 local time, one hour east of Greenwich.
inline constexpr LONG kTestOffset = 3600;
inline PlatformClock::Microseconds TestStart()
{
    return PlatformClock::FromCalendar(2026, 3, 2, 7, 0, 0);
}
inline constexpr PlatformClock::Microseconds kSecond = 1000000;

struct VirtualClockTest : ::testing::Test {
    void SetUp() override
    {
        EventQueue::Clear();
        ModalScript::Reset();
        PlatformClock::UseVirtual(TestStart(), kTestOffset);
    }
    void TearDown() override
    {
        EventQueue::Clear();
        PlatformClock::UseReal();
    }
    // Seconds since the start of the test on the virtual clock.
    static double Elapsed() { return static_cast<double>(PlatformClock::NowUtc() - TestStart()) / kSecond; }
};

// One notification as an observer saw it.
struct Seen {
    std::string observer;
    DWORD eventId;
    double atSeconds; // since TestStart
    std::uint64_t words[2];
};

// An observer that appends what it is told to a shared list. Not counted: tests own it.
class NotingObserver final : public IObserver {
public:
    NotingObserver(std::string name, std::vector<Seen>& seen) : mName(std::move(name)), mSeen(seen) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IUnknown || iid == IID_IObserver) {
            *object = static_cast<IObserver*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE Register(ISubject* subject) override { return subject->Attach(this); }
    HRESULT STDMETHODCALLTYPE Notify(IUnknown*, DWORD eventId, LONG, const void* data) override
    {
        Seen seen{mName, eventId, VirtualClockTest::Elapsed(), {0, 0}};
        // Records of this host are at least two 64-bit words or none.
        if (data != nullptr)
            std::memcpy(seen.words, data, sizeof(seen.words));
        mSeen.push_back(seen);
        return S_OK;
    }

private:
    std::string mName;
    std::vector<Seen>& mSeen;
};
