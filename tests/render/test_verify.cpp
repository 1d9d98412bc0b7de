// korvane-cli verify on renders of a scenario built with the engine: clean,
// under noise, through what a real capture goes through (an unknown lead,
// gain, carrier offset and a 2 MHz band limit, applied here to the samples),
// with replies cut out, and with a reply sent with other bits; and on the
// same captures it finds every clear reply that a real receiver finds.
#include "files/entry_file_save.h"
#include "model/mode_s.h"
#include "render/sample_format.h"
#include "tests/cli/cli_fixture.h"
#include "tests/model/table_fixture.h"
#include "tests/render/receiver_output.h"
#include "tests/support/csv_table.h"

#include <cctype>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using Row = CsvRow;
using Sample = std::complex<double>;

// Samples a second. Render is given no rate option by these tests, so this has to match the
// program's default; one sample lasts about 0.417 us.
constexpr double Rate = 2.4e6;
constexpr double Lead = 100.0;       // us: render's default
constexpr double WeakestLevel = -21; // dBm of the weakest reply

namespace {
// A test fills the table, saves it, renders the file to a capture and has verify compare the two.
// The steps share nothing but files in the scratch folder, so a test can change the table or the
// capture between them.
class Verify : public TableTest {
  protected:
    ScratchFolder scratch;

    std::string Path(const std::string& name) const { return scratch.path + "/" + name; }

    Entry* Add(int type, double start, double level) {
        Entry* e = AddEntry(type, start);
        e->amplitude.value = level;
        return e;
    }
    // DF17 and DF11 replies of eight addresses, ATCRBS codes and pulses,
    // 300 us apart at levels from -3 to -21 dBm.
    void BuildScenario() {
        // Twelve DF17 replies, six DF11, three ATCRBS and three pulses. Entry i is number i + 1 in
        // verify's report.
        for (int i = 0; i < 24; i++) {
            // Levels repeat every seven entries; i = 6, 13 and 20 get -3 - 18 = -21 dBm, which
            // WeakestLevel has to equal. All three are Mode S replies.
            double start = 200.0 + 300.0 * i, level = -3.0 - 3.0 * (i % 7);
            char address[7];
            std::snprintf(address, sizeof address, "%06X", 0x3C4A00 + 0x1357 * (i % 8));
            if (i % 4 == 0 || i % 4 == 1) {
                Entry* e = Add(ModeS112, start, level);
                // 2 + 6 + 2 + 12 + 6 digits make the 28 of a 112-bit reply. The six zeros hold the
                // place of the parity, which calcChecksum asks the engine to work out.
                std::snprintf(e->modeS112.data, sizeof e->modeS112.data, "8D%s%02X%012X000000",
                              address, 0x58 + i, 0x1234567 * (i + 1));
                e->modeS112.calcChecksum = 1;
            } else if (i % 4 == 2) {
                Entry* e = Add(ModeS56, start, level);
                std::snprintf(e->modeS56.data, sizeof e->modeS56.data, "5D%s000000", address);
                e->modeS56.calcChecksum = 1;
            } else if (i % 8 == 3) {
                // The mask keeps four octal digits: i = 11 gives 016264, sent as code 6264.
                Add(Atcrbs, start, level)->atcrbsCode = (01234 * i) & 07777;
            } else {
                // Widths of 1.4, 3.0 and 4.6 us, for i = 7, 15 and 23.
                Add(Pulse, start, level)->width.value = 0.2 * i;
            }
        }
        Save("scenario.fse");
    }
    void Save(const std::string& name) {
        // This writes the table as it stands now, so a later change to an entry leaves the saved
        // scenario alone.
        ASSERT_EQ(SaveTableAs(Path(name).c_str(), BinaryEntryFile), Saved);
    }
    void Render(const std::string& scenario, const std::string& capture,
                const std::string& options) {
        CliRun r = RunProgram(KORVANE_CLI,
                              "render " + options + " " + Quoted(Path(scenario)) + " " +
                                  Quoted(Path(capture)),
                              scratch.path);
        // A failed ASSERT returns from this helper only; the calling test runs on and then fails
        // on the capture as well.
        ASSERT_EQ(r.status, 0) << r.err;
    }
    // Runs verify of the capture against the scenario; *rows gets its report.
    CliRun RunVerify(const std::string& capture, const std::string& options, std::vector<Row>* rows,
                     const std::string& scenario = "scenario.fse") {
        // The exit status is left to the caller, since some tests expect 1. Every run writes the
        // same report.csv and replaces *rows, so whatever is needed from an earlier run has to be
        // copied first.
        CliRun r = RunProgram(KORVANE_CLI,
                              "verify " + options + " --report " + Quoted(Path("report.csv")) +
                                  " " + Quoted(Path(scenario)) + " " + Quoted(Path(capture)),
                              scratch.path);
        *rows = ReadCsvTable(ReadWholeFile(Path("report.csv")));
        return r;
    }
};
} // namespace

// The number after a summary line's words ("time offset", "level offset").
static double SummaryNumber(const std::string& out, const std::string& words) {
    size_t at = out.find(words + " ");
    EXPECT_NE(at, std::string::npos) << out;
    // NAN makes the caller's EXPECT_NEAR fail too, where stod on the wrong text could throw. stod
    // stops at the end of the number, so a unit after it does no harm.
    return at == std::string::npos ? NAN : std::stod(out.substr(at + words.size() + 1));
}

static int Count(const std::vector<Row>& rows, const char* column, const char* value) {
    int n = 0;
    for (const Row& r : rows)
        n += r.at(column) == value;
    return n;
}

// Every clear row found, nothing unexpected, exit status 0.
static void ExpectAllFound(const CliRun& r, const std::vector<Row>& rows) {
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    // The number of clear rows is taken from the report itself, so the bound below is needed: an
    // empty report would pass the loop. Rows that are not clear may be missed without failing.
    int clear = Count(rows, "verdict", "clear");
    EXPECT_GT(clear, 15);
    for (const Row& row : rows) {
        if (row.at("verdict") == "clear") {
            EXPECT_EQ(row.at("result"), "found") << "entry " << row.at("entry");
        }
    }
    EXPECT_EQ(Count(rows, "result", "unexpected"), 0);
    EXPECT_NE(r.out.find("found " + std::to_string(clear) + " of " + std::to_string(clear) +
                         " clear replies (100.0%)"),
              std::string::npos)
        << r.out;
}

TEST_F(Verify, FindsEveryReplyOfACleanRender) {
    BuildScenario();
    // Each format gets its own render of the same scenario, so the offsets and levels must come
    // out alike in 8 and 16 bits.
    for (const char* format : {"uc8", "sc8", "sc16"}) {
        std::string capture = std::string("capture.") + format;
        Render("scenario.fse", capture, std::string("--format ") + format);
        std::vector<Row> rows;
        CliRun r = RunVerify(capture, std::string("--format ") + format, &rows);
        SCOPED_TRACE(format);
        ExpectAllFound(r, rows);
        // The render puts its lead before time 0, so verify should find the scenario 100 us into
        // the capture, to about a twentieth of a sample.
        EXPECT_NEAR(SummaryNumber(r.out, "time offset"), Lead, 0.02);
        EXPECT_NEAR(SummaryNumber(r.out, "level offset"), 0.0, 0.1);
        for (const Row& row : rows) {
            if (row.at("result") == "found") {
                // The summary's level offset is one figure for the capture; this holds each reply
                // to its own level as well.
                EXPECT_LT(std::fabs(std::stod(row.at("level_error_db"))), 0.5) << row.at("entry");
            }
        }
    }
}

TEST_F(Verify, FindsEveryClearReplyUnderNoiseAt20dB) {
    BuildScenario();
    // Noise at -41 dBm leaves even the weakest replies 20 dB above it.
    Render("scenario.fse", "noisy.uc8", "--noise " + std::to_string(WeakestLevel - 20.0));
    std::vector<Row> rows;
    ExpectAllFound(RunVerify("noisy.uc8", "", &rows), rows);
}

// The samples of an sc16 capture.
static std::vector<Sample> ReadCapture(const std::string& path) {
    std::string bytes = ReadWholeFile(path);
    int count = static_cast<int>(bytes.size() / 4);
    std::vector<float> i(count), q(count);
    DecodeSamples(Sc16, reinterpret_cast<const unsigned char*>(bytes.data()), count, i.data(),
                  q.data());
    std::vector<Sample> s(count);
    for (int k = 0; k < count; k++)
        s[k] = Sample(i[k], q[k]);
    return s;
}

static void WriteCapture(const std::string& path, const std::vector<Sample>& s) {
    int count = static_cast<int>(s.size());
    // The encoder takes doubles where the decoder gives floats, so the components are split into
    // new arrays here.
    std::vector<double> i(count), q(count);
    for (int k = 0; k < count; k++) {
        i[k] = s[k].real();
        q[k] = s[k].imag();
    }
    std::string bytes(4 * s.size(), '\0');
    EncodeSamples(Sc16, i.data(), q.data(), count, HUGE_VAL,
                  reinterpret_cast<unsigned char*>(&bytes[0]));
    WriteWholeFile(path, bytes);
}

// What a receiver's capture adds: samples before the render, another gain,
// a carrier 50 kHz off, and a low-pass filter of 2 MHz (1 MHz either side;
// a windowed sinc of 31 taps).
static std::vector<Sample> AsReceived(const std::vector<Sample>& rendered, int lead, double gain) {
    // The cutoff is a fraction of the sample rate, 1 MHz / 2.4 MHz = 0.417, as the sinc below
    // needs it.
    const double pi = 3.141592653589793, offset = 50e3, cutoff = 1e6 / Rate;
    double taps[31], total = 0.0;
    for (int k = 0; k < 31; k++) {
        double x = k - 15;
        // The middle tap takes the limit of the sinc, 2 * cutoff, as the formula would divide 0 by
        // 0 there. The second factor is a Hamming window, falling from 1 in the middle to 0.08 at
        // both ends.
        taps[k] = (x == 0 ? 2 * cutoff : std::sin(2 * pi * cutoff * x) / (pi * x)) *
                  (0.54 - 0.46 * std::cos(2 * pi * k / 30));
        // Dividing by the sum of the taps gives the filter a gain of 1 at zero frequency, so a
        // steady level is changed by gain alone.
        total += taps[k];
    }
    std::vector<Sample> s(lead + rendered.size());
    for (size_t j = 0; j < s.size(); j++) {
        Sample sum = 0.0;
        for (int k = 0; k < 31; k++) {
            // The 15 centres the filter, so it adds no delay: output sample lead + m is centred on
            // rendered sample m. The index is signed because it starts below zero, and samples
            // outside the render count as silence.
            long n = static_cast<long>(j) - lead + 15 - k;
            if (n >= 0 && n < static_cast<long>(rendered.size()))
                sum += taps[k] / total * rendered[n];
        }
        // At 50 kHz the carrier turns 1/48 of a circle per sample, or about 18 degrees over a
        // microsecond.
        s[j] = gain * sum * std::polar(1.0, 2 * pi * offset * j / Rate);
    }
    return s;
}

TEST_F(Verify, FindsEveryReplyThroughLeadGainCarrierOffsetAndBandLimit) {
    BuildScenario();
    Render("scenario.fse", "capture.sc16", "--format sc16");
    // The generator's sequence is fixed by the C++ standard, so the fixed seed gives the same lead
    // on every run. It lies between 1000 and 50999 samples, about 0.4 to 21 ms.
    std::mt19937 g(20261218);
    int lead = 1000 + static_cast<int>(g() % 50000);
    WriteCapture(Path("received.sc16"), AsReceived(ReadCapture(Path("capture.sc16")), lead, 0.3));
    std::vector<Row> rows;
    CliRun r = RunVerify("received.sc16", "--format sc16", &rows);
    ExpectAllFound(r, rows);
    // The extra samples come before the render's own lead, so both add up. The tolerance is about
    // half a sample, wider than for the clean render.
    EXPECT_NEAR(SummaryNumber(r.out, "time offset"), Lead + lead / Rate * 1e6, 0.2);
    // The band limit takes some of each pulse.
    EXPECT_NEAR(SummaryNumber(r.out, "level offset"), 20 * std::log10(0.3), 1.5);
}

TEST_F(Verify, MissesExactlyTheRepliesCutOut) {
    BuildScenario();
    Render("scenario.fse", "capture.sc16", "--format sc16");
    std::vector<Row> rows;
    ASSERT_EQ(RunVerify("capture.sc16", "--format sc16", &rows).status, 0);
    std::vector<Sample> s = ReadCapture(Path("capture.sc16"));
    std::set<std::string> cut;
    // Every fourth row from the second on, until five are chosen. The entry numbers go into a set,
    // so the size check below also proves five different entries.
    for (size_t k = 1; k < rows.size() && cut.size() < 5; k += 4) {
        const Row& row = rows[k];
        ASSERT_EQ(row.at("verdict"), "clear");
        cut.insert(row.at("entry"));
        // The report counts from the scenario's time 0, the capture from its first sample, hence
        // the lead. One more microsecond on both sides clears the edges: a reply from 500 to 620
        // us loses samples 1437 to 1730, and its neighbours, 300 us apart, keep all of theirs.
        double from = (std::stod(row.at("start_us")) + Lead - 1.0) * Rate * 1e-6;
        double to = (std::stod(row.at("end_us")) + Lead + 1.0) * Rate * 1e-6;
        for (long j = static_cast<long>(from); j < to; j++)
            s[j] = 0.0;
    }
    ASSERT_EQ(cut.size(), 5u);
    WriteCapture(Path("cut.sc16"), s);
    CliRun r = RunVerify("cut.sc16", "--format sc16", &rows);
    // Missed replies alone are enough for status 1.
    EXPECT_EQ(r.status, 1);
    std::set<std::string> missed;
    for (const Row& row : rows) {
        if (row.at("result") == "missed")
            missed.insert(row.at("entry"));
        else
            EXPECT_EQ(row.at("result"), "found") << row.at("entry");
    }
    // Equal sets mean that each reply cut is missed and no other is.
    EXPECT_EQ(missed, cut);
    EXPECT_NE(r.out.find("differs 0, missed 5"), std::string::npos) << r.out;
}

// The bit numbers (from 1) where two hex strings of one length differ.
static std::string DifferingBits(const std::string& a, const std::string& b) {
    // Bit 1 is the highest bit of the first digit, hence the shift of 3 - n % 4. With 0 and 7 in
    // digit 12, counted from 0, the bits listed are 50, 51 and 52.
    std::string bits;
    for (size_t n = 0; n < 4 * a.size(); n++)
        if (((HexDigitValue(a[n / 4]) ^ HexDigitValue(b[n / 4])) >> (3 - n % 4)) & 1)
            bits += (bits.empty() ? "" : " ") + std::to_string(n + 1);
    return bits;
}

TEST_F(Verify, NamesTheBitsOfAReplySentWithOtherData) {
    BuildScenario();
    // Index 4 is entry 5 in the report, which counts from 1.
    Entry* e = Korvane.EntryTable[4];
    ASSERT_EQ(e->type, ModeS112);
    char sent[32], other[32];
    // The copy is taken before the change. Parity is applied to the copies only: the table keeps
    // its zeros, and the engine fills them in when rendering.
    std::strcpy(sent, e->modeS112.data);
    ApplyModeSParity(sent, 112);
    // Choosing between two digits makes sure that the data changes whatever was there.
    e->modeS112.data[12] = e->modeS112.data[12] == '7' ? '2' : '7'; // other data, right parity
    std::strcpy(other, e->modeS112.data);
    ApplyModeSParity(other, 112);
    // A second file, because RunVerify compares with scenario.fse by default, and that still holds
    // the old data.
    Save("other.fse");
    Render("other.fse", "other.uc8", "");
    std::vector<Row> rows;
    CliRun r = RunVerify("other.uc8", "", &rows);
    EXPECT_EQ(r.status, 1);
    for (const Row& row : rows) {
        if (row.at("entry") != "5") {
            EXPECT_NE(row.at("result"), "differs") << row.at("entry");
            continue;
        }
        EXPECT_EQ(row.at("result"), "differs");
        EXPECT_EQ(row.at("sent"), sent);
        EXPECT_EQ(row.at("received"), other);
        EXPECT_EQ(row.at("differing_bits"), DifferingBits(sent, other));
    }
    // The loop would pass if entry 5 had no row; this count proves that it was reported.
    EXPECT_NE(r.out.find("differs 1, missed 0"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("unexpected 0"), std::string::npos) << r.out;
}

// The report gives its hex in upper case, as the scenario has it, so it is lowered before it is
// looked up among the receiver's messages.
static std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(c));
    return s;
}

// Every clear reply dump1090-mutability prints, verify finds in the same
// capture: clean, under noise, and through lead, gain, carrier offset and
// band limit.
TEST_F(Verify, FindsEveryClearReplyTheReceiverFinds) {
    BuildScenario();
    Render("scenario.fse", "clean.uc8", "");
    Render("scenario.fse", "noisy.uc8", "--noise " + std::to_string(WeakestLevel - 20.0));
    Render("scenario.fse", "capture.sc16", "--format sc16");
    // The same distortion as in the test above, with a fixed lead of 4321 samples, about 1.8 ms.
    WriteCapture(Path("received.sc16"), AsReceived(ReadCapture(Path("capture.sc16")), 4321, 0.3));
    const struct {
        const char *capture, *receiverOptions;
    } captures[] = {{"clean.uc8", "--iformat UC8 --modeac"},
                    {"noisy.uc8", "--iformat UC8 --modeac"},
                    {"received.sc16", "--iformat SC16"}};
    for (const auto& [capture, options] : captures) {
        SCOPED_TRACE(capture);
        CliRun received = RunProgram(
            ReceiverProgram,
            "--ifile " + Quoted(Path(capture)) + " " + options + " --no-fix --mlat", scratch.path);
        ASSERT_EQ(received.status, 0) << received.err;
        // A set, as only whether a message was received matters, not how often or when.
        std::set<std::string> messages;
        for (const Decoded& d : ParseReceiverOutput(received.out))
            messages.insert(d.message);
        std::vector<Row> rows;
        // The exit status is not looked at: the test is about single rows, and only those that the
        // receiver decoded too.
        RunVerify(capture, "", &rows);
        // Counts the rows compared. Without a bound on it, a receiver that printed nothing would
        // let the test pass.
        int both = 0;
        for (const Row& row : rows)
            if (row.at("verdict") == "clear" && messages.count(Lower(row.at("sent"))) > 0) {
                both++;
                EXPECT_EQ(row.at("result"), "found") << row.at("entry");
            }
        EXPECT_GT(both, 10); // the receiver finds most of them
    }
}

// A capture that holds no reply's length, or not a whole number of samples,
// or a report onto the capture itself: a message, status 1, no report.
TEST_F(Verify, RefusesCapturesItCannotCheck) {
    BuildScenario();
    Render("scenario.fse", "capture.sc16", "--format sc16");
    std::string samples = ReadWholeFile(Path("capture.sc16"));
    // 100 samples last 41.7 us, less than the 64 us of a short Mode S reply. 4 * 5000 + 2 = 20002
    // bytes leave half a sample over. The last case is a good capture, refused only because the
    // report names the same file.
    struct Case {
        std::string bytes, report, message;
    } cases[] = {
        {samples.substr(0, 4 * 100), "report.csv", "the capture is too short: 100 samples"},
        {samples.substr(0, 4 * 5000 + 2), "report.csv",
         "20002 bytes are not a whole number of samples of 4 bytes"},
        {samples, "cut.sc16", "the output is the same file as the input"},
    };
    for (const Case& c : cases) {
        WriteWholeFile(Path("cut.sc16"), c.bytes);
        // A report left by an earlier case would defeat the check at the end of the loop that none
        // was written.
        std::remove(Path("report.csv").c_str());
        CliRun r = RunProgram(KORVANE_CLI,
                              "verify --report " + Quoted(Path(c.report)) + " " +
                                  Quoted(Path("scenario.fse")) + " " + Quoted(Path("cut.sc16")),
                              scratch.path);
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << c.message;
        // This matters most in the last case: opening the report for writing before comparing the
        // files would already have emptied the capture.
        EXPECT_EQ(ReadWholeFile(Path("cut.sc16")), c.bytes) << c.message;
        EXPECT_FALSE(std::ifstream(Path("report.csv")).good()) << c.message;
    }
}

// A report that cannot be written is named in the message, not the capture.
TEST_F(Verify, AReportOntoAFullDeviceNamesTheReport) {
    BuildScenario();
    Render("scenario.fse", "capture.uc8", "");
    // On Linux /dev/full opens normally but fails each write as if the disk were full, so the
    // error arises only once the report is being written.
    CliRun r = RunProgram(KORVANE_CLI,
                          "verify --report /dev/full " + Quoted(Path("scenario.fse")) + " " +
                              Quoted(Path("capture.uc8")),
                          scratch.path);
    EXPECT_EQ(r.status, 1);
    // The whole text is compared, so a second message or the capture's name in it would fail.
    EXPECT_EQ(r.err, "korvane-cli: /dev/full: File Write Error\n");
    EXPECT_EQ(r.out, "");
}
