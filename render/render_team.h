// The threads that help a render, kept from one render to the next: a
// thread costs tens of microseconds to start and more to end, and the
// memory a new one touches costs a fault per page, which on a render of a
// few milliseconds is a good part of the time.
#pragma once

// Runs task(context, k) for k = 1 .. helpers on as many threads of the
// team, and task(context, 0) on the calling thread, and returns once every
// call has returned. The team grows to the helpers asked for, at most
// MaxTeamHelpers, and its threads sleep between renders; one caller at a
// time has it. Returns false, having run nothing, if another caller has it
// (a render on another thread), helpers is out of range or the system
// would not start a thread the team needs.
bool RunOnTeam(int helpers, void (*task)(void* context, int index), void* context);

constexpr int MaxTeamHelpers = 255;
