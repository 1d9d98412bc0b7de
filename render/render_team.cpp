// The team of render threads: started as renders ask for more of them and
// never ended, each asleep (after a short spin) until its next round. A
// child of a fork has none of its parent's threads, so it makes a team of
// its own.
#include "render/render_team.h"

#include "render/wait_point.h"

#include <unistd.h>

#include <atomic>
#include <system_error>
#include <thread>

namespace {
// A thread of the team and the last round it was given.
struct Helper {
    std::atomic<long long> round{0};
    WaitPoint given;
};

struct Team {
    pid_t process;                   // the process whose threads these are
    std::atomic<bool> busy{false};   // a caller has the team
    Helper* helpers[MaxTeamHelpers]; // their threads hold them as long as they run: forever
    int count = 0;
    long long round = 0;
    void (*task)(void* context, int index) = nullptr; // of the round
    void* context = nullptr;
    std::atomic<int> running{0}; // helpers whose call of the round has not returned
    WaitPoint finished;
};
} // namespace

// A helper's life: the call of each round it is given.
static void Serve(Team* team, Helper* helper, int index) {
    for (long long seen = 0;;) {
        helper->given.Wait([&] { return helper->round.load() != seen; });
        seen = helper->round.load();
        team->task(team->context, index);
        if (team->running.fetch_sub(1) == 1)
            team->finished.Notify();
    }
}

// The team of this process. The team of a parent before a fork is left as
// it is: its threads are not in the child.
static Team* ThisProcessTeam() {
    static std::atomic<Team*> current{nullptr};
    pid_t process = getpid();
    Team* team = current.load();
    while (team == nullptr || team->process != process) {
        Team* made = new Team;
        made->process = process;
        if (current.compare_exchange_strong(team, made))
            return made;
        delete made; // another thread made it first, and team is now that one
    }
    return team;
}

bool RunOnTeam(int helpers, void (*task)(void* context, int index), void* context) {
    if (helpers < 0 || helpers > MaxTeamHelpers)
        return false;
    Team* team = ThisProcessTeam();
    if (team->busy.exchange(true))
        return false;
    for (; team->count < helpers; team->count++) {
        Helper* helper = new Helper;
        try {
            std::thread(Serve, team, helper, team->count + 1).detach();
        } catch (const std::system_error&) { // the system has no thread to give
            delete helper;
            team->busy.store(false);
            return false;
        }
        team->helpers[team->count] = helper;
    }
    team->task = task;
    team->context = context;
    team->running.store(helpers);
    team->round++;
    for (int k = 0; k < helpers; k++) {
        team->helpers[k]->round.store(team->round);
        team->helpers[k]->given.Notify();
    }
    task(context, 0);
    team->finished.Wait([&] { return team->running.load() == 0; });
    team->busy.store(false);
    return true;
}
