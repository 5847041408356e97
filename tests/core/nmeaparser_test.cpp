/*
 * Tests NmeaParser, which turns NMEA 0183 sentences into one GpsFix that persists from sentence to
 * sentence. It also tests NmeaFields, which cuts a sentence at commas, and NmeaLineAssembler,
 * which rebuilds lines from reads that end anywhere. Feed takes raw bytes and returns how many
 * sentences it took, and HandleLine takes one line and reports whether it was taken. Captured logs
 * fix the final state, while short built sentences check validity, quality, empty fields,
 * checksums and text limits.
 */
#include "gps/nmeaparser.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/fakes.h"
#include "support/nmeasentence.h"

namespace vuzeve {
namespace {

// Reads a capture from the nmea data folder as raw bytes, line ends and all.
std::string Capture(const std::string& name) {
    const std::vector<uint8_t> bytes = test::ReadTestFile(test::RepoDataPath("nmea/" + name));
    return {bytes.begin(), bytes.end()};
}

// `body` ("$GPGLL,…") with its checksum and a line end.
using test::NmeaSentence;

// Replaces each '@' with byte 0xB0, the single-byte degree sign that the fix texts hold.
std::string Degrees(const char* text) {
    std::string out = text;
    for (char& c : out) {
        if (c == '@') {
            c = '\xB0';
        }
    }
    return out;
}

// What the fix must hold after a whole capture has been fed.
struct FinalFix {
    const char* capture;
    const char* latitudeText;  // '@' stands for the degree sign
    const char* longitudeText;
    // The APRS texts keep two decimals of minutes, cut; for example, 46.81633 gives 46.81.
    const char* aprsLatitude;
    const char* aprsLongitude;
    const char* timeText;
    const char* dateText;
    const char* qualityText;
    // Empty when the capture sends no magnetic variation.
    const char* variation;
    int satellites;
    double altitude;
    double speed;
    double course;
};

// The fix after each whole capture, read off its last sentences.
const FinalFix kFinalFixes[] = {
    // u-blox, moving car, five decimals, mixed CR LF / LF.
    {"bt451.log", "55@ 46.81633' N", "023@ 34.70079' E", "5546.81N", "02334.70E", "14:33:08",
     "09 12 09", "SPS Valid", "", 9, 127.1, 32.273, 221.54},
    // u-blox, stationary, west longitude, empty course.
    {"gr601-w.log", "40@ 02.10504' N", "075@ 31.20524' W", "4002.10N", "07531.20W", "14:33:00",
     "24 10 13", "SPS Valid", "", 7, 183.3, 0.188, 0.0},
    // GN talker, NMEA 4.1 RMC with the navigation status field, four decimals.
    {"nl2008u.log", "48@ 13.2480' N", "008@ 25.3129' E", "4813.24N", "00825.31E", "09:34:53",
     "10 10 15", "SPS Valid", "", 12, 723.7, 0.0, 281.08},
    // SiRF: three decimals, magnetic variation, proprietary sentences in between.
    {"tn204.log", "33@ 48.608' N", "118@ 21.124' W", "3348.60N", "11821.12W", "23:01:55",
     "26 10 02", "SPS Valid", "013.8 E", 2, 49.0, 0.0, 209.4},
};

// SCOPED_TRACE puts the capture name on every failure from these checks.
void ExpectFix(const GpsFix& fix, const FinalFix& want) {
    SCOPED_TRACE(want.capture);
    EXPECT_TRUE(fix.hasPosition);
    EXPECT_EQ(fix.fixValid, 1);
    EXPECT_EQ(fix.latitudeText, Degrees(want.latitudeText));
    EXPECT_EQ(fix.longitudeText, Degrees(want.longitudeText));
    EXPECT_EQ(fix.aprsLatitude, want.aprsLatitude);
    EXPECT_EQ(fix.aprsLongitude, want.aprsLongitude);
    EXPECT_EQ(fix.timeText, want.timeText);
    EXPECT_EQ(fix.dateText, want.dateText);
    EXPECT_EQ(fix.qualityText, want.qualityText);
    EXPECT_EQ(fix.magneticVariationText, want.variation);
    EXPECT_EQ(fix.satellites, want.satellites);
    EXPECT_DOUBLE_EQ(fix.altitude, want.altitude);
    EXPECT_DOUBLE_EQ(fix.speed, want.speed);
    EXPECT_DOUBLE_EQ(fix.course, want.course);
}

TEST(NmeaParser, CapturesGiveTheFixOfTheirLastSentences) {
    for (const FinalFix& want : kFinalFixes) {
        NmeaParser parser;
        // Feed returns how many sentences it took; any positive count is accepted here.
        EXPECT_GT(parser.Feed(Capture(want.capture)), 0);
        ExpectFix(parser.Fix(), want);
    }
}

TEST(NmeaParser, CapturesReadInRandomPiecesGiveTheSameFix) {
    // A serial read ends anywhere, also inside a sentence or between CR and LF.
    std::mt19937 random(7);
    for (const FinalFix& want : kFinalFixes) {
        const std::string capture = Capture(want.capture);
        NmeaParser whole;
        const int wholeCount = whole.Feed(capture);
        // Five differently cut rounds per capture, the same on every run because the generator has
        // a constant seed.
        for (int round = 0; round < 5; ++round) {
            NmeaParser pieces;
            int count = 0;
            size_t pos = 0;
            while (pos < capture.size()) {
                // Pieces of 1 to 90 bytes, so cuts fall inside sentences and between CR and LF.
                const size_t length = std::uniform_int_distribution<size_t>(1, 90)(random);
                count += pieces.Feed(std::string_view(capture).substr(pos, length));
                pos += length;
            }
            // Equal counts mean that no sentence was lost or taken twice at a cut.
            EXPECT_EQ(count, wholeCount) << want.capture;
            ExpectFix(pieces.Fix(), want);
        }
    }
}

TEST(NmeaParser, ReceiversWithoutGllStillGiveTheirPosition) {
    // Many receivers send only GGA and RMC: the position must come from those.
    for (const FinalFix& want : kFinalFixes) {
        std::istringstream in(Capture(want.capture));
        std::string withoutGll;
        for (std::string line; std::getline(in, line);) {
            // Drops the GLL lines of any talker and keeps the rest with LF ends.
            if (line.find("GLL,") == std::string::npos) {
                withoutGll += line + '\n';
            }
        }
        NmeaParser parser;
        parser.Feed(withoutGll);
        EXPECT_TRUE(parser.Fix().hasPosition) << want.capture;
        EXPECT_EQ(parser.Fix().aprsLatitude, want.aprsLatitude) << want.capture;
        EXPECT_EQ(parser.Fix().aprsLongitude, want.aprsLongitude) << want.capture;
    }
}

// Feeds lines one by one up to the first line carrying the first valid latitude, then checks that
// nothing before it set a position.
TEST(NmeaParser, NoPositionBeforeTheFirstValidFix) {
    // The moving-car capture starts indoors: RMC V, GGA quality 0, GLL V, then a fix.
    std::istringstream in(Capture("bt451.log"));
    NmeaParser parser;
    int lines = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.find("5547.82107") != std::string::npos) {
            break;  // the first valid position
        }
        parser.HandleLine(line);
        ++lines;
    }
    // Guards the capture itself: more than 30 lines must come before the fix for the check to mean
    // anything.
    ASSERT_GT(lines, 30);
    EXPECT_FALSE(parser.Fix().hasPosition);
    EXPECT_EQ(parser.Fix().aprsLatitude, "");
    EXPECT_EQ(parser.Fix().fixValid, 0);
    EXPECT_EQ(parser.Fix().qualityText, "Invalid");

    // A valid GLL alone now gives a position: 47.82107 minutes become "5547.82N" and 55 + 47.82107
    // / 60 degrees.
    parser.HandleLine("$GPGLL,5547.82107,N,02334.14132,E,152504.50,A,A*67");
    EXPECT_TRUE(parser.Fix().hasPosition);
    EXPECT_EQ(parser.Fix().aprsLatitude, "5547.82N");
    EXPECT_EQ(parser.Fix().aprsLongitude, "02334.14E");
    EXPECT_NEAR(parser.Fix().latitude, 55 + 47.82107 / 60, 1e-9);
    EXPECT_NEAR(parser.Fix().longitude, 23 + 34.14132 / 60, 1e-9);
}

// The display texts keep the minutes' decimals as sent, while the APRS texts always have two,
// padded with zeros or cut; "4500.5" gives "4500.50N" and "5959.99999" gives "5959.99N".
TEST(NmeaParser, PositionTexts) {
    const struct {
        const char* name;
        const char* sentence;  // without checksum
        const char* latitudeText;
        const char* longitudeText;
        const char* aprsLatitude;
        const char* aprsLongitude;
        double latitude;
        double longitude;
    } cases[] = {
        {"four decimals", "$GPGLL,4038.1234,N,02257.5678,E", "40@ 38.1234' N", "022@ 57.5678' E",
         "4038.12N", "02257.56E", 40 + 38.1234 / 60, 22 + 57.5678 / 60},
        {"three decimals", "$GPGLL,3348.605,S,11821.126,W,230149,A", "33@ 48.605' S",
         "118@ 21.126' W", "3348.60S", "11821.12W", -(33 + 48.605 / 60), -(118 + 21.126 / 60)},
        {"two decimals", "$GPRMC,120000,A,0100.50,N,00005.25,E,1.0,2.0,010120,,", "01@ 00.50' N",
         "000@ 05.25' E", "0100.50N", "00005.25E", 1 + 0.5 / 60, 5.25 / 60},
        {"one decimal", "$GPGGA,120000,4500.5,N,17959.9,W,1,05,1.0,10.0,M", "45@ 00.5' N",
         "179@ 59.9' W", "4500.50N", "17959.90W", 45 + 0.5 / 60, -(179 + 59.9 / 60)},
        {"no decimals", "$GNGLL,4500,N,00000,E,120000.00,A,A", "45@ 00' N", "000@ 00' E",
         "4500.00N", "00000.00E", 45.0, 0.0},
        {"the minutes are cut, not rounded", "$GPGLL,5959.99999,N,17959.99999,E", "59@ 59.99999' N",
         "179@ 59.99999' E", "5959.99N", "17959.99E", 59 + 59.99999 / 60, 179 + 59.99999 / 60},
    };
    for (const auto& c : cases) {
        NmeaParser parser;
        // NmeaSentence adds the checksum, so these bodies pass the checksum check and only their
        // fields are tested.
        EXPECT_TRUE(parser.HandleLine(NmeaSentence(c.sentence))) << c.name;
        const GpsFix& fix = parser.Fix();
        ASSERT_TRUE(fix.hasPosition) << c.name;
        EXPECT_EQ(fix.latitudeText, Degrees(c.latitudeText)) << c.name;
        EXPECT_EQ(fix.longitudeText, Degrees(c.longitudeText)) << c.name;
        EXPECT_EQ(fix.aprsLatitude, c.aprsLatitude) << c.name;
        EXPECT_EQ(fix.aprsLongitude, c.aprsLongitude) << c.name;
        EXPECT_NEAR(fix.latitude, c.latitude, 1e-9) << c.name;
        EXPECT_NEAR(fix.longitude, c.longitude, 1e-9) << c.name;
    }
}

// GLL needs status A or none, and a mode other than N. RMC needs status A and a mode other than N.
// GGA needs quality 1, 2 or 3. Minutes must stay below 60, the degrees within 90 and 180, the
// hemisphere letters must fit their axis, and both coordinates must be complete.
TEST(NmeaParser, OnlyValidSentencesGiveAPosition) {
    const struct {
        const char* name;
        const char* sentence;
        bool position;
    } cases[] = {
        {"GLL status A", "$GPGLL,4038.1234,N,02257.5678,E,120000,A,A", true},
        {"GLL of old, without status", "$GPGLL,4038.1234,N,02257.5678,E", true},
        {"GLL status V", "$GPGLL,4038.1234,N,02257.5678,E,120000,V,N", false},
        {"GLL mode not valid", "$GPGLL,4038.1234,N,02257.5678,E,120000,A,N", false},
        {"RMC status A", "$GPRMC,120000,A,4038.1234,N,02257.5678,E,0.0,0.0,010120,,", true},
        {"RMC status V", "$GPRMC,120000,V,4038.1234,N,02257.5678,E,0.0,0.0,010120,,", false},
        {"RMC mode not valid", "$GNRMC,120000,A,4038.1234,N,02257.5678,E,0,0,010120,,,N,V", false},
        {"GGA quality 1", "$GPGGA,120000,4038.1234,N,02257.5678,E,1,05,1.0,10,M", true},
        {"GGA quality 2", "$GPGGA,120000,4038.1234,N,02257.5678,E,2,05,1.0,10,M", true},
        {"GGA quality 3", "$GPGGA,120000,4038.1234,N,02257.5678,E,3,05,1.0,10,M", true},
        {"GGA quality 0", "$GPGGA,120000,4038.1234,N,02257.5678,E,0,05,1.0,10,M", false},
        {"GGA quality 6 (estimated)", "$GPGGA,120000,4038.1234,N,02257.5678,E,6,05,1.0,10", false},
        {"minutes 60", "$GPGLL,4060.0000,N,02257.5678,E", false},
        {"latitude beyond 90", "$GPGLL,9100.0000,N,02257.5678,E", false},
        {"longitude beyond 180", "$GPGLL,4038.1234,N,18000.0001,E", false},
        {"hemisphere not N or S", "$GPGLL,4038.1234,E,02257.5678,E", false},
        {"hemisphere missing", "$GPGLL,4038.1234,,02257.5678,E", false},
        {"letters in the minutes", "$GPGLL,4038.12x4,N,02257.5678,E", false},
        {"degree digit missing", "$GPGLL,438.1234,N,02257.5678,E", false},
        {"empty position", "$GPGLL,,,,,120000,A,A", false},
        {"longitude cut off", "$GPGLL,4038.1234,N,02257.5678", false},
    };
    for (const auto& c : cases) {
        NmeaParser parser;
        parser.HandleLine(NmeaSentence(c.sentence));
        EXPECT_EQ(parser.Fix().hasPosition, c.position) << c.name;
    }
}

// One parser serves all the rows, so qualities other than 0 to 3 leave the text and the flag from
// the row before, which was "3".
TEST(NmeaParser, QualityAndFixFlag) {
    const struct {
        const char* quality;
        const char* text;
        int fixValid;
    } cases[] = {
        {"0", "Invalid", 0},
        {"1", "SPS Valid", 1},
        {"2", "Differential Valid", 1},
        {"3", "PPS Valid", 1},
        // Anything else leaves what the last known quality said.
        {"6", "PPS Valid", 1},
        {"", "PPS Valid", 1},
        {"12", "PPS Valid", 1},
    };
    NmeaParser parser;
    for (const auto& c : cases) {
        // The position fields are empty, so each row sets only the time, the satellites and the
        // altitude.
        parser.HandleLine(
            NmeaSentence(std::string("$GPGGA,101010,,,,,") + c.quality + ",04,2.0,1.5"));
        EXPECT_EQ(parser.Fix().qualityText, c.text) << c.quality;
        EXPECT_EQ(parser.Fix().fixValid, c.fixValid) << c.quality;
        EXPECT_EQ(parser.Fix().timeText, "10:10:10");
        EXPECT_EQ(parser.Fix().satellites, 4);
        EXPECT_DOUBLE_EQ(parser.Fix().altitude, 1.5);
    }
}

// The fix carries over between sentences, and each step shows which fields a later sentence
// overwrites and which it leaves.
TEST(NmeaParser, EmptyAndMissingFields) {
    NmeaParser parser;
    parser.HandleLine(
        NmeaSentence("$GPRMC,230148,A,3348.605,N,11821.126,W,5.5,209.4,261002,013.8,E"));
    parser.HandleLine(
        NmeaSentence("$GPGGA,230149,3348.605,N,11821.126,W,1,05,1.7,49.4,M,-32.4,M,,"));
    // An empty field is empty, not the next one: no course, and the date still read.
    parser.HandleLine(NmeaSentence("$GPRMC,230150,A,3348.605,N,11821.126,W,0.016,,241013,,"));
    // The course field is empty, so the course becomes 0 rather than keeping the earlier 209.4.
    EXPECT_DOUBLE_EQ(parser.Fix().course, 0.0);
    EXPECT_DOUBLE_EQ(parser.Fix().speed, 0.016);
    EXPECT_EQ(parser.Fix().dateText, "24 10 13");
    EXPECT_EQ(parser.Fix().magneticVariationText, "");

    // A sentence cut short sets what it reached and keeps the rest.
    parser.HandleLine(NmeaSentence("$GPGGA,230151,3348.606,N,11821.126,W,1,07"));
    EXPECT_EQ(parser.Fix().timeText, "23:01:51");
    EXPECT_EQ(parser.Fix().satellites, 7);
    // The altitude lies beyond where the cut GGA ends, so 49.4 from the earlier GGA stays.
    EXPECT_DOUBLE_EQ(parser.Fix().altitude, 49.4);
    EXPECT_EQ(parser.Fix().aprsLatitude, "3348.60N");
    parser.HandleLine(NmeaSentence("$GPRMC,230152,A,3348.607,N,11821.126,W,9.5"));
    EXPECT_DOUBLE_EQ(parser.Fix().speed, 9.5);
    // The course field is not reached either, so the course keeps its 0.0.
    EXPECT_DOUBLE_EQ(parser.Fix().course, 0.0);
    EXPECT_EQ(parser.Fix().dateText, "24 10 13");
    parser.HandleLine(NmeaSentence("$GPRMC,2301"));
    EXPECT_EQ(parser.Fix().timeText, "23:01:52");  // too short for a time
    parser.HandleLine(NmeaSentence("$GPRMC,230153,A,3348.607,N,11821.126,W,1,2,3,4.5,W"));
    EXPECT_EQ(parser.Fix().dateText, "24 10 13");  // "3" is no date
    // The variation text is the value, a blank, then the direction.
    EXPECT_EQ(parser.Fix().magneticVariationText, "4.5 W");
}

// A checksum, when present, must be two hex digits of either case that match the body. Noise
// before the '$' is skipped and any talker is taken, but only exact sentence names count: a longer
// identifier, RMB or a proprietary sentence is refused.
TEST(NmeaParser, ChecksumsAndSentenceNames) {
    const std::string good = "$GPGLL,3348.605,N,11821.126,W,230149,A*34";
    const struct {
        const char* name;
        std::string line;
        bool taken;
    } cases[] = {
        {"good checksum", good, true},
        {"lower-case checksum", "$GPGLL,4002.10513,N,07531.20562,W,143252.00,A,A*7b", true},
        {"no checksum", "$GPGLL,3348.605,N,11821.126,W,230149,A", true},
        {"wrong checksum", "$GPGLL,3348.605,N,11821.126,W,230149,A*35", false},
        {"one character changed", "$GPGLL,3348.606,N,11821.126,W,230149,A*34", false},
        {"half a checksum", "$GPGLL,3348.605,N,11821.126,W,230149,A*3", false},
        {"checksum not hex", "$GPGLL,3348.605,N,11821.126,W,230149,A*G4", false},
        {"noise before the sentence", "\x01\xff" + good, true},
        {"any talker", NmeaSentence("$GLGLL,3348.605,N,11821.126,W,230149,A"), true},
        {"proprietary sentence", "$PGRMZ,162,f,3*1E", false},
        {"RMB is not RMC", "$GPRMB,A,,,,,,,,,,,,V*71", false},
        {"identifier too long", NmeaSentence("$GPGLLX,3348.605,N,11821.126,W"), false},
        {"no dollar", "GPGLL,3348.605,N,11821.126,W,230149,A", false},
        {"gpsd's JSON", "{\"class\":\"VERSION\",\"release\":\"3.22\"}", false},
    };
    for (const auto& c : cases) {
        NmeaParser parser;
        EXPECT_EQ(parser.HandleLine(c.line), c.taken) << c.name;
        // Each line taken here is a valid GLL, so taking a line and getting a position go
        // together.
        EXPECT_EQ(parser.Fix().hasPosition, c.taken) << c.name;
    }
}

// A 300-character variation is cut below kTextSize. A latitude with over 300 decimals is refused,
// so the earlier RMC latitude stays.
TEST(NmeaParser, LongFieldsStayWithinTheirTexts) {
    NmeaParser parser;
    const std::string longText(300, '7');
    parser.HandleLine(NmeaSentence("$GPRMC,123456,A,4038.1234,N,02257.5678,E,1,1,010203," +
                                   longText + "," + longText));
    EXPECT_LT(parser.Fix().magneticVariationText.size(), GpsFix::kTextSize);
    parser.HandleLine(NmeaSentence("$GPGLL,4038." + longText + ",N,02257.5678,E"));
    EXPECT_EQ(parser.Fix().aprsLatitude, "4038.12N");  // too many decimals: not a position
}

// The first field is the identifier, and empty fields are kept, including a last one after a
// trailing comma; an index past the end gives an empty field and Has false.
TEST(NmeaFields, CutAtCommasKeepingEmptyFields) {
    const struct {
        const char* body;
        std::vector<std::string> fields;
    } cases[] = {
        {"$GPGGA", {"$GPGGA"}},
        {"$GPGGA,", {"$GPGGA", ""}},
        {"$GPGLL,,N,,E", {"$GPGLL", "", "N", "", "E"}},
        {"$X,a,,b,", {"$X", "a", "", "b", ""}},
    };
    for (const auto& c : cases) {
        const NmeaFields fields(c.body);
        ASSERT_EQ(fields.Count(), c.fields.size()) << c.body;
        for (size_t i = 0; i < c.fields.size(); ++i) {
            EXPECT_EQ(fields[i], c.fields[i]) << c.body << " field " << i;
        }
        EXPECT_FALSE(fields.Has(c.fields.size()));
        EXPECT_EQ(fields[c.fields.size()], "");
    }
    // 100 commas would make 101 fields; Count stops at kMaxFields.
    const NmeaFields many(std::string(100, ','));
    EXPECT_EQ(many.Count(), NmeaFields::kMaxFields);
}

// CR, LF and CR LF each end a line. A read ending between CR and LF gives no extra empty line, an
// unended line is held for the next read, and empty lines are not passed on.
TEST(NmeaLineAssembler, LinesAcrossReadsAndLineEnds) {
    const struct {
        const char* name;
        std::vector<std::string> reads;
        std::vector<std::string> lines;
    } cases[] = {
        {"CR LF", {"$A\r\n$B\r\n"}, {"$A", "$B"}},
        {"LF only", {"$A\n$B\n"}, {"$A", "$B"}},
        {"CR only", {"$A\r$B\r"}, {"$A", "$B"}},
        {"split inside a line", {"$GPG", "GA,1", "\r\n"}, {"$GPGGA,1"}},
        {"split between CR and LF", {"$A\r", "\n$B\n"}, {"$A", "$B"}},
        {"unended line waits", {"$A\n$B"}, {"$A"}},
        {"empty lines skipped", {"\n\n\r\n$A\n"}, {"$A"}},
    };
    for (const auto& c : cases) {
        NmeaLineAssembler lines;
        std::vector<std::string> got;
        for (const std::string& read : c.reads) {
            lines.Feed(read, [&](std::string_view line) { got.emplace_back(line); });
        }
        EXPECT_EQ(got, c.lines) << c.name;
    }
}

TEST(NmeaLineAssembler, OverlongLinesAreDroppedAndTheBufferStaysSmall) {
    NmeaLineAssembler lines;
    std::vector<std::string> got;
    const auto collect = [&](std::string_view line) { got.emplace_back(line); };
    // A stream without line ends (the wrong baud rate gives that) never grows the buffer.
    for (int i = 0; i < 100; ++i) {
        lines.Feed(std::string(100, 'x'), collect);
        // Checked after every read: the held bytes never exceed kMaxLine.
        EXPECT_LE(lines.PendingBytes(), NmeaLineAssembler::kMaxLine);
    }
    // The rest of the overlong line, up to its LF, is dropped too, and the next line "$A" comes
    // through whole.
    lines.Feed("tail of the long line\n$A\n", collect);
    // A single line of kMaxLine + 1 bytes is dropped even though its end arrives in the same read.
    lines.Feed(std::string(NmeaLineAssembler::kMaxLine + 1, 'y') + "\n$B\n", collect);
    EXPECT_EQ(got, (std::vector<std::string>{"$A", "$B"}));
}

}  // namespace
}  // namespace vuzeve
