// Composing the timeline picture: the layout of title, legend, lanes and
// axis, the walks over the channel schedule that measure and draw it, and
// the SVG text of each element, every text escaped.
#include "plot/timeline_svg.h"

#include "model/entry_table.h"
#include "model/enum_tables.h"
#include "model/list_text.h"
#include "model/schedule.h"
#include "model/timeline.h"
#include "model/variation.h"
#include "plot/svg_text.h"
#include "plot/time_axis.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Layout in px.
constexpr double LabelColumn = 130; // lane labels, left of the plot area
constexpr double RightMargin = 20;
constexpr double LaneTop = 80; // top of channel 0's lane
constexpr double LaneHeight = 26;
constexpr double BarHeight = 18;
constexpr double AxisGap = 10;     // between the last lane and the axis: the trigger strip
constexpr double TriggerTick = 6;  // a trigger line's tick, above the axis, below the grid lines
constexpr double LabelTick = 10;   // a labelled tick below the axis
constexpr double BottomRoom = 46;  // tick labels and the break's label
constexpr int LabelSpacing = 100;  // at least this far between labelled ticks
constexpr double SmallestTail = 2; // a busy tail is drawn at least this wide
constexpr double SmallestWindow = DelayUnit; // us; a narrower window is widened to this
// No letter or digit of a 12 px label is wider (0.6 em of the sans-serif
// font), so a label of n characters reaches at most n times this.
constexpr double LabelAdvance = 7.2;
constexpr double LabelGap = 4; // between a mark and its label, and from the picture's edge

namespace {
// A busy tail waits for the next bar on its channel, which it must not reach into.
struct Tail {
    bool waiting;
    const char* name; // class of its bar
    double x, y;      // px
    double width;     // px, as long as the busy time
};
} // namespace

namespace {
// The picture being written and what the measuring walk found.
struct Plot {
    FILE* out;
    int chassis;
    double from, to;     // the window, us
    double left, right;  // the plot area, px
    double scale;        // px per us
    double axisY;        // px
    int width, height;   // px
    double end;          // us: the last busy time scheduled
    ScheduleBreak fault; // why the schedule broke, NoBreak when it holds
    int faultRecord;     // the entry it broke at
    double faultTime;    // its start, us; NaN when it has none that can be drawn
    SvgText text;        // the element being built
    Tail tails[MaxScheduleChannels];
};
} // namespace

namespace {
enum Pass { Measure, DrawBars, DrawTriggers };
} // namespace

static double X(const Plot* p, double t) {
    return p->left + (t - p->from) * p->scale;
}

static double LaneY(int channel) {
    return LaneTop + channel * LaneHeight;
}

// A text element at (x, y) with attributes as given.
static void PutLabel(FILE* out, double x, double y, const char* attributes, const char* text) {
    SvgText t;
    BeginSvgText(&t);
    AddPiece(&t, "<text x=\"");
    AddFixed(&t, x, 1);
    AddPiece(&t, "\" y=\"");
    AddFixed(&t, y, 1);
    AddPiece(&t, "\"");
    AddPiece(&t, attributes);
    AddPiece(&t, ">");
    AddEscaped(&t, text);
    AddPiece(&t, "</text>\n");
    PutSvgText(&t, out);
}

// The summary header's pieces on one line.
static void ComposeTitle(char title[ListTextSize]) {
    ListPiece pieces[MaxHeaderPieces];
    int n = ComposeSummaryHeader(ComputeChassisNeeded(), pieces);
    title[0] = '\0';
    for (int i = 0; i < n; i++) {
        if (i > 0)
            std::strncat(title, ", ", ListTextSize - std::strlen(title) - 1);
        std::strncat(title, pieces[i].text, ListTextSize - std::strlen(title) - 1);
    }
}

static void ComposeBreak(char text[ListTextSize], const Plot* p) {
    int n = std::snprintf(text, ListTextSize,
                          "Does not fit %d chassis: the schedule breaks at entry %d, ", p->chassis,
                          p->faultRecord);
    char* why = text + n;
    size_t room = static_cast<size_t>(ListTextSize - n);
    if (p->fault == ZeroTriggerDelay)
        std::snprintf(why, room, "a line would need a zero trigger delay");
    else if (p->fault == TooManyLines)
        std::snprintf(why, room, "more than %d lines", MaxCountedLines);
    else
        std::snprintf(why, room, "its start time is out of range");
}

// The list view's text of an entry, escaped, pieces of a row two blanks apart.
static void AddEntryText(SvgText* t, const Entry* e, int record) {
    ListPiece pieces[MaxEntryPieces];
    int rows;
    int n = ComposeEntryLines(e, record, pieces, &rows);
    for (int row = 0; row < rows; row++) {
        const char* separator = row > 0 ? "\n" : "";
        for (int i = 0; i < n; i++) {
            if (pieces[i].row != row)
                continue;
            AddPiece(t, separator);
            AddEscaped(t, pieces[i].text);
            separator = "  ";
        }
    }
}

namespace {
// Where the playback file's time model puts a transmission, us.
struct Span {
    double start, end; // on the air
    double busy;       // the channel is free again after this, never before the end
};
} // namespace

static Span SpanOf(const ScheduleLine* line, const ScheduledChannel* s) {
    double start = line->triggerTime + s->patternDelay * DelayUnit;
    double end = start + EntryDuration(s->entry);
    return {start, end, std::fmax(BusyUntil(s->entry, start), end)};
}

static void MeasureLine(Plot* p, const ScheduleLine* line) {
    for (int c = 0; c < line->channels; c++)
        if (line->channel[c].entry != nullptr)
            p->end = std::fmax(p->end, SpanOf(line, &line->channel[c]).busy);
}

// x, y, width and height of a rect.
static void AddBox(SvgText* t, double x, double y, double width, double height) {
    AddPiece(t, "\" x=\"");
    AddFixed(t, x, 2);
    AddPiece(t, "\" y=\"");
    AddFixed(t, y, 0);
    AddPiece(t, "\" width=\"");
    AddFixed(t, width, 2);
    AddPiece(t, "\" height=\"");
    AddFixed(t, height, 0);
    AddPiece(t, "\"");
}

static void AddAttribute(SvgText* t, const char* name, int value) {
    AddPiece(t, name);
    AddFixed(t, value, 0);
    AddPiece(t, "\"");
}

// The channel's waiting tail, at least SmallestTail wide where the room
// before the next bar (at x px) allows.
static void PutTail(Plot* p, int channel, double x) {
    Tail* tail = &p->tails[channel];
    if (!tail->waiting)
        return;
    tail->waiting = false;
    SvgText* t = &p->text;
    AddPiece(t, "<rect class=\"");
    AddPiece(t, tail->name);
    AddPiece(t, " tail");
    double room = std::fmax(tail->width, std::fmin(SmallestTail, x - tail->x));
    AddBox(t, tail->x, tail->y, room, BarHeight);
    AddPiece(t, "/>\n");
    PutSvgText(t, p->out);
}

static void PutWaitingTails(Plot* p) {
    for (int c = 0; c < MaxScheduleChannels; c++)
        PutTail(p, c, INFINITY);
}

// A bar from the start to the end of the transmission, its busy tail after
// it; only when some of it lies in the window.
static void DrawBar(Plot* p, const ScheduleLine* line, int channel) {
    const ScheduledChannel* s = &line->channel[channel];
    const Entry* e = s->entry;
    Span span = SpanOf(line, s);
    if (span.start > p->to || span.busy < p->from)
        return;
    PutTail(p, channel, X(p, span.start));
    SvgText* t = &p->text;
    const char* name = TypeFacts(e->type).plotClass;
    double y = LaneY(channel) + (LaneHeight - BarHeight) / 2;
    double width = std::fmax((span.end - span.start) * p->scale, 1.0); // px
    // The tail follows the bar as drawn, which may be wider than its air time.
    p->tails[channel] = {true, name, X(p, span.start) + width, y,
                         (span.busy - span.start) * p->scale - width};
    AddPiece(t, "<rect class=\"");
    AddPiece(t, name);
    AddBox(t, X(p, span.start), y, width, BarHeight);
    AddAttribute(t, " data-entry=\"", s->record);
    AddAttribute(t, " data-line=\"", line->number);
    AddAttribute(t, " data-channel=\"", channel);
    AddPiece(t, "><title>");
    AddEntryText(t, e, s->record);
    AddPiece(t, "\nline ");
    AddFixed(t, line->number, 0);
    AddPiece(t, ", channel ");
    AddFixed(t, channel, 0);
    AddPiece(t, ", at ");
    AddFixed(t, span.start, 3);
    AddPiece(t, " us</title></rect>\n");
    PutSvgText(t, p->out);
}

// The trigger ticks make up one path; its text goes out in pieces.
static void DrawTrigger(Plot* p, const ScheduleLine* line) {
    if (!(line->triggerTime >= p->from && line->triggerTime <= p->to))
        return;
    SvgText* t = &p->text;
    AddPiece(t, "M");
    AddFixed(t, X(p, line->triggerTime), 2);
    AddPiece(t, " ");
    AddFixed(t, p->axisY - TriggerTick, 0);
    AddPiece(t, "v");
    AddFixed(t, TriggerTick, 0);
    if (t->length > SvgTextSize / 2)
        PutSvgText(t, p->out);
}

static void TakeLine(Plot* p, const ScheduleLine* line, Pass pass) {
    if (pass == Measure)
        MeasureLine(p, line);
    else if (pass == DrawTriggers)
        DrawTrigger(p, line);
    else
        for (int c = 0; c < line->channels; c++)
            if (line->channel[c].entry != nullptr)
                DrawBar(p, line, c);
}

// One walk over the schedule, the dry run's: every line it gives and, after
// a break, the line the break left open.
static void Walk(Plot* p, Pass pass) {
    ScheduleRun run;
    if (!BeginSchedule(&run, p->chassis, true))
        return;
    ScheduleLine line;
    ScheduleStep step;
    while ((step = NextScheduleLine(&run, &line)) == LineReady)
        TakeLine(p, &line, pass);
    if (step != ScheduleBroken)
        return;
    if (run.lineOpen)
        TakeLine(p, &run.current, pass);
    p->fault = run.fault;
    p->faultRecord = run.faultRecord;
    double at = Korvane.EntryTable[run.faultRecord - 1]->startTime - run.t0;
    p->faultTime = at >= 0.0 && at <= 2.0 * MaxTime ? at : NAN;
}

// The window and the layout, from the view and what the measuring walk found.
static void Frame(Plot* p, const TimelineView& view) {
    p->from = view.fromGiven ? view.from : 0.0;
    double end = std::isnan(p->faultTime) ? p->end : std::fmax(p->end, p->faultTime);
    p->to = view.toGiven ? view.to : end;
    if (!(p->to > p->from))
        p->to = p->from + 1.0; // an empty list, or a window after the end
    p->to = std::fmax(p->to, p->from + SmallestWindow);
    p->width = view.width;
    p->left = LabelColumn;
    p->right = view.width - RightMargin;
    p->scale = (p->right - p->left) / (p->to - p->from);
    p->axisY = LaneY(2 * p->chassis) + AxisGap;
    p->height = static_cast<int>(p->axisY + BottomRoom);
}

static void PutHead(const Plot* p, const char* title) {
    std::fprintf(p->out,
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
                 "viewBox=\"0 0 %d %d\" font-family=\"Liberation Sans, Arial, sans-serif\" "
                 "font-size=\"12\">\n<title>",
                 p->width, p->height, p->width, p->height);
    SvgText t;
    BeginSvgText(&t);
    AddEscaped(&t, title);
    PutSvgText(&t, p->out);
    std::fputs("</title>\n<style>\n", p->out);
    for (const TransmissionTypeFacts& s : TransmissionTypes)
        std::fprintf(p->out, ".%s{fill:%s}", s.plotClass, s.plotColour);
    std::fputs("\n.tail{fill-opacity:0.35}.lane{fill:#f2f2f2}.grid{stroke:#d8d8d8}"
               ".axis{stroke:#000;fill:none}.trig{stroke:#404040;stroke-width:0.6;fill:none}"
               ".fault{stroke:#d00000;stroke-width:2}.red{fill:#d00000}\n</style>\n",
               p->out);
    std::fprintf(p->out,
                 "<rect width=\"%d\" height=\"%d\" fill=\"#fff\"/>\n"
                 "<clipPath id=\"area\"><rect x=\"%.0f\" y=\"0\" width=\"%.0f\" "
                 "height=\"%d\"/></clipPath>\n",
                 p->width, p->height, p->left, p->right - p->left, p->height);
}

static void PutTitleAndLegend(const Plot* p, const char* title) {
    PutLabel(p->out, 8, 24, " font-size=\"15\" font-weight=\"bold\"", title);
    if (p->fault != NoBreak) {
        char text[ListTextSize];
        ComposeBreak(text, p);
        PutLabel(p->out, 8, 46, " class=\"red\" font-weight=\"bold\"", text);
    }
    double x = p->left;
    // NoType draws grey and has no legend entry.
    for (int i = NoType + 1; i < TransmissionTypeCount; i++, x += 110) {
        std::fprintf(p->out, "<rect class=\"%s\" x=\"%.0f\" y=\"58\" width=\"16\" height=\"10\"/>",
                     TransmissionTypes[i].plotClass, x);
        PutLabel(p->out, x + 22, 67, "", TransmissionTypes[i].name);
    }
    std::fprintf(p->out,
                 "<rect class=\"none tail\" x=\"%.0f\" y=\"58\" width=\"16\" "
                 "height=\"10\"/>",
                 x);
    PutLabel(p->out, x + 22, 67, "", "busy tail (lighter)");
    x += 140;
    std::fprintf(p->out, "<path class=\"trig\" d=\"M%.0f 57v%.0f\"/>", x + 8, TriggerTick * 2);
    PutLabel(p->out, x + 22, 67, "", "trigger line");
}

static void PutLanes(const Plot* p) {
    for (int c = 0; c < 2 * p->chassis; c++) {
        if (c % 4 == 0) // every other chassis shaded
            std::fprintf(p->out,
                         "<rect class=\"lane\" x=\"0\" y=\"%.0f\" width=\"%d\" height=\"%.0f\"/>\n",
                         LaneY(c), p->width, 2 * LaneHeight);
        char label[ListTextSize];
        std::snprintf(label, sizeof label, "Chassis %d Ch %d", c / 2 + 1, c);
        PutLabel(p->out, 8, LaneY(c) + 17, "", label);
    }
}

// Labelled round ticks with grid lines through the lanes, and the axis line.
// The grid lines end at the last lane, clear of the trigger ticks under it.
static void PutAxis(const Plot* p) {
    int most = std::max(2, static_cast<int>((p->right - p->left) / LabelSpacing));
    double step = TickStep(p->to - p->from, most);
    TickUnit unit = ChooseTickUnit(std::fmax(std::fabs(p->from), std::fabs(p->to)), step);
    double first = std::ceil(p->from / step);
    for (int i = 0; i <= most && (first + i) * step <= p->to; i++) {
        double value = (first + i) * step;
        double x = X(p, value);
        std::fprintf(p->out,
                     "<path class=\"grid\" d=\"M%.2f %.0fV%.0f\"/><path class=\"axis\" "
                     "d=\"M%.2f %.0fv%.0f\"/>",
                     x, LaneTop, p->axisY - AxisGap, x, p->axisY, LabelTick);
        char label[TickLabelSize];
        FormatTickLabel(label, value, unit);
        PutLabel(p->out, x, p->axisY + 24, " text-anchor=\"middle\"", label);
    }
    std::fprintf(p->out, "<path class=\"axis\" d=\"M%.0f %.0fH%.0f\"/>\n", p->left, p->axisY,
                 p->right);
    PutLabel(p->out, 8, p->axisY + 24, " font-size=\"11\"", "time from entry 1");
}

static void PutBreakMark(const Plot* p) {
    if (p->fault == NoBreak || !(p->faultTime >= p->from && p->faultTime <= p->to))
        return;
    double x = X(p, p->faultTime);
    std::fprintf(p->out, "<path class=\"fault\" d=\"M%.2f %.0fV%.0f\"/>\n", x, LaneTop,
                 p->axisY + LabelTick);
    char label[ListTextSize];
    int n = std::snprintf(label, sizeof label, "breaks at entry %d", p->faultRecord);
    // Right of the mark where it fits in the picture, else left of it: a
    // schedule that breaks is usually drawn up to its break.
    if (x + LabelGap + n * LabelAdvance <= p->width - LabelGap)
        PutLabel(p->out, x + LabelGap, p->axisY + 40, " class=\"red\"", label);
    else
        PutLabel(p->out, x - LabelGap, p->axisY + 40, " class=\"red\" text-anchor=\"end\"", label);
}

bool WriteTimelineSvg(FILE* stream, const TimelineView& view) {
    Plot p = {};
    p.out = stream;
    p.chassis = view.chassis;
    p.faultTime = NAN;
    Walk(&p, Measure);
    Frame(&p, view);
    char title[ListTextSize];
    ComposeTitle(title);
    PutHead(&p, title);
    PutTitleAndLegend(&p, title);
    PutLanes(&p);
    PutAxis(&p);
    std::fputs("<g clip-path=\"url(#area)\">\n", stream);
    Walk(&p, DrawBars);
    PutWaitingTails(&p);
    std::fputs("<path class=\"trig\" d=\"", stream);
    BeginSvgText(&p.text);
    Walk(&p, DrawTriggers);
    PutSvgText(&p.text, stream);
    std::fputs("\"/>\n</g>\n", stream);
    PutBreakMark(&p);
    std::fputs("</svg>\n", stream);
    return std::ferror(stream) == 0;
}
