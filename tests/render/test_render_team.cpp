// The render team: each call of a round once, the first on the calling
// thread and the others on threads of the team, a team that grows and
// shrinks with the rounds, one caller at a time, a team of its own for a
// child of a fork, and a refusal when the system will not start a thread.
#include "render/render_team.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <set>
#include <thread>

namespace {

// What the calls of one round did.
struct Round {
    std::atomic<int> calls[MaxTeamHelpers + 1];
    std::thread::id on[MaxTeamHelpers + 1];
};

void Record(void* context, int index) {
    Round* r = static_cast<Round*>(context);
    r->on[index] = std::this_thread::get_id();
    r->calls[index]++;
}

// Runs a round of helpers and checks every call of it.
void ExpectRound(int helpers) {
    static Round r;
    for (auto& c : r.calls)
        c = 0;
    ASSERT_TRUE(RunOnTeam(helpers, Record, &r));
    std::set<std::thread::id> threads;
    for (int k = 0; k <= MaxTeamHelpers; k++) {
        EXPECT_EQ(r.calls[k].load(), k <= helpers ? 1 : 0) << k << " of " << helpers;
        if (k <= helpers)
            threads.insert(r.on[k]);
    }
    EXPECT_EQ(r.on[0], std::this_thread::get_id());
    EXPECT_EQ(threads.size(), static_cast<size_t>(helpers + 1)); // a thread for each call
}

TEST(RenderTeam, EachCallOfARoundRunsOnceOnAThreadOfItsOwn) {
    for (int helpers : {0, 2, 7, 3, 7, 1})
        ExpectRound(helpers);
}

void TryAnotherCaller(void* context, int index) {
    if (index != 0)
        return;
    // The team is this round's: a caller on another thread is refused.
    std::thread other([context] { *static_cast<bool*>(context) = RunOnTeam(1, Record, nullptr); });
    other.join();
}

TEST(RenderTeam, OneCallerAtATime) {
    bool othersRound = true;
    ASSERT_TRUE(RunOnTeam(2, TryAnotherCaller, &othersRound));
    EXPECT_FALSE(othersRound);
    ExpectRound(2); // and free again after the round
}

TEST(RenderTeam, RefusesHelpersOutOfRange) {
    EXPECT_FALSE(RunOnTeam(-1, Record, nullptr));
    EXPECT_FALSE(RunOnTeam(MaxTeamHelpers + 1, Record, nullptr));
}

TEST(RenderTeam, AChildOfAForkHasATeamOfItsOwn) {
    ExpectRound(4); // the parent's team has its threads
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ExpectRound(4);
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ExpectRound(4); // and the parent's is still whole
}

// Bytes of address space the process has mapped.
long MappedBytes() {
    long pages = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr || std::fscanf(f, "%ld", &pages) != 1)
        pages = 0;
    if (f != nullptr)
        std::fclose(f);
    return pages * sysconf(_SC_PAGESIZE);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool AddressSanitizer = true;
#else
constexpr bool AddressSanitizer = false;
#endif
#else
constexpr bool AddressSanitizer = false;
#endif

TEST(RenderTeam, NoThreadToStartRunsNothingAndLeavesTheTeamFree) {
    if (AddressSanitizer)
        GTEST_SKIP() << "the sanitizer's allocator fails before the thread would";
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) { // a fresh team, in a process with no room for a thread's stack
        rlimit before{};
        getrlimit(RLIMIT_AS, &before);
        rlimit tight = before;
        tight.rlim_cur = static_cast<rlim_t>(MappedBytes()) + (1 << 20);
        setrlimit(RLIMIT_AS, &tight);
        // A thread may start on a stack that a thread of the parent left
        // (the C library keeps a few), but never on all the team could ask.
        static Round r;
        bool ran = RunOnTeam(MaxTeamHelpers, Record, &r);
        setrlimit(RLIMIT_AS, &before);
        EXPECT_FALSE(ran);
        for (auto& c : r.calls)
            EXPECT_EQ(c.load(), 0);
        ExpectRound(4); // the team is free, and starts its threads once it can
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

} // namespace
