// A lock for state that is held a few instructions at a time but taken many times for each
// message or clock reading: it spins briefly and then yields, rather than sleeping in the
// kernel, and taking and leaving it costs one atomic exchange and one store.
#pragma once

#include <atomic>
#include <thread>

class SpinLock {
public:
    SpinLock() = default;
    SpinLock(const SpinLock&) = delete;
    SpinLock& operator=(const SpinLock&) = delete;

    void lock() noexcept
    {
        while (mHeld.exchange(true, std::memory_order_acquire)) {
            for (int spins = 0; mHeld.load(std::memory_order_relaxed); ++spins) {
                if (spins >= kSpins) {
                    std::this_thread::yield();
                    spins = 0;
                }
            }
        }
    }
    void unlock() noexcept { mHeld.store(false, std::memory_order_release); }

private:
    static constexpr int kSpins = 100;
    std::atomic<bool> mHeld{false};
};
