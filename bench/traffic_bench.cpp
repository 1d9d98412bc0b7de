// Benchmarks of the steps that make traffic: 36000 squitters of 100
// aircraft that fill the table, two turns of a 250 Hz radar with 100
// aircraft round it, and an aircraft along 100000 waypoints, each made into
// entries on an empty table.
#include "model/creation.h"
#include "model/entry_table.h"
#include "model/radar.h"
#include "model/random_source.h"
#include "model/traffic.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

// 100 aircraft in a ring 5 to 60 NM round the site at 52N 4E, on all tracks.
static std::vector<Aircraft> Ring() {
    std::vector<Aircraft> ring;
    for (int i = 0; i < 100; i++) {
        Aircraft a = {};
        a.addressGiven = true;
        a.address = 0x400000 + static_cast<uint32_t>(i);
        std::snprintf(a.callsign, sizeof a.callsign, "KV%d", i);
        a.categorySet = 'A';
        a.categoryDigit = 3;
        a.lat = 52.0 + (0.08 + 0.009 * i) * std::cos(i * 0.7);
        a.lon = 4.0 + (0.13 + 0.015 * i) * std::sin(i * 0.7);
        a.alt = 1000.0 + 400.0 * i;
        a.track = 3.6 * i;
        a.speed = 150.0 + 3.0 * i;
        a.verticalRate = 64.0 * (i % 7 - 3);
        a.squitters = AllSquitters;
        a.squawk = 01000 + i;
        a.modeS = i % 2 == 0;
        ring.push_back(a);
    }
    return ring;
}

// Makes the entries and creates them, on an empty table each time.
template <typename Make> static void Create(benchmark::State& state, Make make) {
    std::vector<Entry> entries;
    for (auto _ : state) {
        state.PauseTiming();
        InitialiseModel();
        SeedRandom(1);
        entries.clear();
        state.ResumeTiming();
        make(&entries);
        CreateEntries(entries.data(), static_cast<int>(entries.size()));
    }
    state.counters["entries"] = Korvane.EntryCount;
}

static void BM_TrafficStepFillsTheTable(benchmark::State& state) {
    Traffic t;
    t.startTime = 0.0;
    t.duration = 69000000.0; // 100 aircraft, 5.2 squitters a second each
    t.receiver = {52.0, 4.0, 0.0};
    t.level = {-10.0, 1.0};
    t.aircraft = Ring();
    Create(state, [&t](std::vector<Entry>* out) { MakeTrafficEntries(t, MaxEntries, out); });
}
BENCHMARK(BM_TrafficStepFillsTheTable)->Unit(benchmark::kMillisecond);

static void BM_RadarStepTwoTurnsOf100Aircraft(benchmark::State& state) {
    Radar r = {};
    r.duration = 9600000.0;
    r.site = {52.0, 4.0, 0.0};
    r.rotation = 4.8;
    r.beamwidth = 2.4;
    r.prf = 250.0;
    r.modes = {ModeA, ModeC, ModeA, ModeC, AllCall11, RollCall4, RollCall5};
    r.level = {-10.0, 1.0};
    r.aircraft = Ring();
    Create(state, [&r](std::vector<Entry>* out) { MakeRadarReplies(r, MaxEntries, out); });
}
BENCHMARK(BM_RadarStepTwoTurnsOf100Aircraft)->Unit(benchmark::kMillisecond);

// 10 minutes of one aircraft at 1000 kt over 100000 waypoints 1 m apart: it
// passes all of them, and each squitter finds its leg among them.
static void BM_TrafficStepAlong100000Waypoints(benchmark::State& state) {
    Traffic t;
    t.startTime = 0.0;
    t.duration = 600000000.0;
    t.receiver = {52.0, 4.0, 0.0};
    t.level = {-10.0, 1.0};
    Aircraft a = Ring()[0];
    a.speed = 1000.0;
    for (int i = 1; i <= 100000; i++)
        a.waypoints.push_back({a.lat + 1e-5 * i, a.lon, false, 0.0, false, 0.0});
    t.aircraft = {a};
    Create(state, [&t](std::vector<Entry>* out) { MakeTrafficEntries(t, MaxEntries, out); });
}
BENCHMARK(BM_TrafficStepAlong100000Waypoints)->Unit(benchmark::kMillisecond);
