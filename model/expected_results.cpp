// The expected-results analysis: one row per entry from the channel
// schedule, the bits each Mode S entry sends as the writer sends them, the
// receiver's reading of them, the overlaps of air times and the verdicts.
#include "model/expected_results.h"

#include "model/cpr.h"
#include "model/entry_table.h"
#include "model/enum_tables.h"
#include "model/hex_string.h"
#include "model/mode_s.h"

#include <cmath>
#include <cstring>

const char* ExpectedVerdictName(int verdict) {
    switch (verdict) {
    case Clear:
        return "clear";
    case Overlapped:
        return "overlapped";
    case Corrupt:
        return "corrupt";
    default:
        return "";
    }
}

// Steps of the playback file's time grid in a time or an air time (us).
static int64_t Steps(double us) {
    return static_cast<int64_t>(std::floor(us / DelayUnit + 0.5));
}

// Addresses, each in a slot of a fixed open-addressing table.
constexpr uint32_t AddressSlots = 65536; // a power of two above MaxEntries
namespace {
struct AddressTable {
    uint32_t key[AddressSlots]; // address + 1; 0 marks a free slot
};
} // namespace

// The slot of address in the table, or the free slot it would take. A
// table holds at most one address per row, so a free slot is always found.
static uint32_t FindAddress(const AddressTable* table, uint32_t address) {
    uint32_t i = (address * 2654435761u) & (AddressSlots - 1);
    while (table->key[i] != 0 && table->key[i] != address + 1)
        i = (i + 1) & (AddressSlots - 1);
    return i;
}

// The slot of address, taken for it when it was not there.
static uint32_t AddressSlot(AddressTable* table, uint32_t address) {
    uint32_t i = FindAddress(table, address);
    table->key[i] = address + 1;
    return i;
}

// The addresses announced with right parity in the scenario: a receiver
// that has seen them accepts an address/parity reply that recovers one.
static AddressTable Announced;

namespace {
// The latest airborne position of each address in each CPR format.
struct PositionSeen {
    bool seen;
    int64_t begin; // air start, 0.025 us steps
    CprFields fields;
};
} // namespace
static AddressTable Positioned;
static PositionSeen LastPosition[AddressSlots][2]; // [slot][format]

static void FillSent(ExpectedRow* row, const Entry* e) {
    ModeSBlock block;
    if (!ModeSBlockOf(e, &block))
        return;
    ModeSDigitsSent(block.data, block.invertedBits, *block.calcChecksum, block.bits, row->sent);
    NormalizeHexString(row->sent, block.digits); // as a reader of the file takes the digits
    row->preamble = *block.preamble & 0xF;
    if (block.droppedBits != nullptr)
        for (int i = 0; i < BitListSize; i++)
            if (block.droppedBits[i] >= 1 && block.droppedBits[i] <= block.bits)
                row->dropped[row->droppedCount++] = block.droppedBits[i];
    ReadModeSReply(row->sent, block.bits, &row->reading);
}

static void FillRow(ExpectedRow* row, const ScheduleLine* line, int channel, int64_t base) {
    const ScheduledChannel* s = &line->channel[channel];
    const Entry* e = s->entry;
    *row = {};
    row->reading.squitter.cprFormat = -1; // as for a reply that is no position
    row->entry = s->record;
    row->line = line->number;
    row->channel = channel;
    row->begin = base + Steps(line->triggerTime) + s->patternDelay;
    row->finish = row->begin + Steps(EntryDuration(e));
    row->start = static_cast<double>(row->begin) * DelayUnit;
    row->end = static_cast<double>(row->finish) * DelayUnit;
    row->type = e->type;
    row->level = e->amplitude.value;
    if (e->type == Atcrbs)
        row->code = e->atcrbsCode & 0xFFF;
    if (e->type == Pulse)
        row->width = static_cast<double>(row->finish - row->begin) * DelayUnit;
    FillSent(row, e);
}

static bool ScheduleRows(ExpectedResults* r, int chassis, bool tableTimes) {
    ScheduleRun run;
    if (!BeginSchedule(&run, chassis, false))
        return false;
    int64_t base = tableTimes ? Steps(run.t0) : 0;
    ScheduleLine line;
    ScheduleStep step;
    while ((step = NextScheduleLine(&run, &line)) == LineReady)
        for (int i = 0; i < line.channels; i++)
            if (line.channel[i].entry != nullptr)
                FillRow(&r->rows[line.channel[i].record - 1], &line, i, base);
    r->fault = run.fault;
    r->faultRecord = run.faultRecord;
    return step == ScheduleDone;
}

// Address/parity replies check out when they recover an announced address
// and have their format's length.
static void CheckAddressParity(ExpectedResults* r) {
    std::memset(&Announced, 0, sizeof Announced);
    for (int i = 0; i < r->count; i++) {
        const ModeSReading* m = &r->rows[i].reading;
        if (IsModeS(r->rows[i].type) && m->addressSource == AddressAnnounced && m->parityRight)
            AddressSlot(&Announced, m->address);
    }
    for (int i = 0; i < r->count; i++) {
        ExpectedRow* row = &r->rows[i];
        ModeSReading* m = &row->reading;
        if (IsModeS(row->type) && m->addressSource == AddressFromParity)
            m->parityRight = Announced.key[FindAddress(&Announced, m->address)] != 0 &&
                             ModeSFormatBits(m->df) == (row->type == ModeS112 ? 112 : 56);
    }
}

// Each airborne position with right parity in air order, decoded with the
// latest one of the other format from the same address.
static void DecodePositions(ExpectedResults* r) {
    std::memset(&Positioned, 0, sizeof Positioned);
    std::memset(LastPosition, 0, sizeof LastPosition);
    const int64_t window = Steps(GlobalDecodeWindow);
    for (int i = 0; i < r->count; i++) {
        ExpectedRow* row = &r->rows[i];
        const ModeSReading* m = &row->reading;
        int format = m->squitter.cprFormat;
        if (!IsModeS(row->type) || format < 0 || !m->parityRight)
            continue;
        PositionSeen* last = LastPosition[AddressSlot(&Positioned, m->address)];
        CprFields fields = {static_cast<uint32_t>(m->squitter.cprLatitude),
                            static_cast<uint32_t>(m->squitter.cprLongitude)};
        const PositionSeen* other = &last[1 - format];
        if (other->seen && row->begin - other->begin < window) {
            CprFields even = format == 0 ? fields : other->fields;
            CprFields odd = format == 1 ? fields : other->fields;
            row->positionDecoded =
                CprDecodeAirborne(even, odd, format, &row->latitude, &row->longitude);
        }
        last[format] = {true, row->begin, fields};
    }
}

static void AddOverlap(ExpectedRow* row, const ExpectedRow* other) {
    if (row->overlapCount < MaxNamedOverlaps)
        row->overlaps[row->overlapCount] = other->entry;
    double margin = other->level - row->level;
    if (row->overlapCount == 0 || margin > row->overlapMargin)
        row->overlapMargin = margin;
    row->overlapCount++;
}

// The rows are in air order, so the entries that overlap row i from later
// are the ones right after it that begin before it ends.
static void FindOverlaps(ExpectedResults* r) {
    for (int i = 0; i < r->count; i++) {
        ExpectedRow* a = &r->rows[i];
        for (int j = i + 1; j < r->count && r->rows[j].begin < a->finish; j++) {
            AddOverlap(a, &r->rows[j]);
            AddOverlap(&r->rows[j], a);
        }
    }
}

static int VerdictOf(const ExpectedRow* row) {
    if (row->type == Pulse)
        return NotReply;
    if (IsModeS(row->type) &&
        (!row->reading.parityRight || row->droppedCount > 0 || row->preamble != 15))
        return Corrupt;
    return row->overlapCount > 0 ? Overlapped : Clear;
}

bool AnalyseExpected(ExpectedResults* r, int chassis, bool tableTimes) {
    r->count = 0;
    std::memset(r->verdicts, 0, sizeof r->verdicts);
    r->fault = NoBreak;
    r->faultRecord = 0;
    if (Korvane.EntryCount == 0)
        return chassis >= 1 && ChannelsPerChassis * chassis <= MaxScheduleChannels;
    if (!ScheduleRows(r, chassis, tableTimes))
        return false;
    r->count = Korvane.EntryCount;
    CheckAddressParity(r);
    DecodePositions(r);
    FindOverlaps(r);
    for (int i = 0; i < r->count; i++) {
        r->rows[i].verdict = VerdictOf(&r->rows[i]);
        r->verdicts[r->rows[i].verdict]++;
    }
    return true;
}
