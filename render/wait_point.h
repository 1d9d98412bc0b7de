// A place where threads wait for a condition another thread makes true.
// The waits of a threaded render are mostly a few microseconds, shorter
// than putting a thread to sleep and waking it again costs, so a waiter
// spins for a while first and only then sleeps; the thread that changes
// the condition makes the system call to wake it only when one sleeps.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class WaitPoint {
  public:
    // Returns once ready() is true. ready must read the condition with
    // sequentially consistent loads, and the thread that makes it true must
    // store with a sequentially consistent store and then call Notify.
    template <class Ready> void Wait(Ready ready) {
        if (Spin(ready))
            return;
        std::unique_lock<std::mutex> hold(lock);
        sleepers.fetch_add(1);
        changed.wait(hold, ready);
        sleepers.fetch_sub(1);
    }

    // Wakes the threads asleep in Wait, if any.
    void Notify() {
        // Either this load sees a sleeper that has just counted itself, or
        // that sleeper's ready() sees the condition stored before it.
        if (sleepers.load() == 0)
            return;
        { std::lock_guard<std::mutex> hold(lock); } // a sleeper counted is inside wait
        changed.notify_all();
    }

  private:
    // How long a waiter spins: a few times what a sleep and a wake-up cost.
    static constexpr std::chrono::microseconds SpinTime{50};
    // Polls between looks at the clock, each look also giving the processor
    // to any other thread ready to run on it (on a busy machine, perhaps
    // the one waited for).
    static constexpr int PollsPerLook = 64;

    template <class Ready> static bool Spin(Ready ready) {
        auto until = std::chrono::steady_clock::now() + SpinTime;
        do {
            for (int k = 0; k < PollsPerLook; k++) {
                if (ready())
                    return true;
                Relax();
            }
            std::this_thread::yield();
        } while (std::chrono::steady_clock::now() < until);
        return ready();
    }

    // Tells the processor that this is a spin, to let a sibling thread run.
    static void Relax() {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
        __builtin_ia32_pause();
#endif
    }

    std::mutex lock;
    std::condition_variable changed;
    std::atomic<int> sleepers{0};
};
