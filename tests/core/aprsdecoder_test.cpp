#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>

#include "aprs/mice.h"
#include "aprs/stationdatabase.h"
#include "aprs/trackfile.h"
#include "base/memoryprofile.h"
#include "support/fakes.h"
#include "support/stationfakes.h"

namespace vuzeve {
namespace {

// "4903.50N" is 49° 3.50′, and 0.50′ is 30″: 49 + 0.05 + 0.008333 = 49.058333°. "07201.75W" is 72°
// 1′ 45″, negative for west: −72.029167°.
constexpr double kLat4903 = 49 + 3 / 60.0 + 30 / 3600.0;
constexpr double kLon07201 = -(72 + 1 / 60.0 + 45 / 3600.0);

std::string Frame(std::string_view source, std::string_view info,
                  std::string_view via = "WIDE1-1,DIGI1*,WIDE2-1",
                  std::string_view destination = "APRS") {
    // Builds the two-line monitor text: a header "1:Fm SRC To DEST [Via PATH] <UI pid=F0 Len=20
    // >[12:00:00]", then the information field, each line ended by CR. An empty via leaves out "
    // Via ", which makes a frame heard directly.
    std::string text = "1:Fm " + std::string(source) + " To " + std::string(destination);
    if (!via.empty()) {
        text += " Via " + std::string(via);
    }
    text += " <UI pid=F0 Len=20 >[12:00:00]\r" + std::string(info) + "\r";
    return text;
}

class DecoderTest : public ::testing::Test {
protected:
    // dir, profile and clock are declared before db, so they are built before the initializer
    // hands them to it; the listener and sinks are attached in the body so each test can read what
    // the database reported.
    DecoderTest() : clock({2026, 1, 0, 4, 12, 0, 0, 0}), db(profile, clock, dir.Path()) {
        db.AddListener(&listener);
        db.SetMessageSink(&sinks);
        db.SetDxSink(&sinks);
    }

    // Compares the kinds as text so a failure prints readable names, followed by the frame text.
    Station* Process(const std::string& text, FrameKind expected) {
        FrameKind kind = FrameKind::kIgnored;
        Station* station = db.Process(text, &kind);
        EXPECT_EQ(FrameKindText(kind), std::string(FrameKindText(expected))) << text;
        return station;
    }

    test::TempDir dir;
    MemoryProfile profile;
    ManualClock clock;
    StationDatabase db;
    test::RecordingStationListener listener;
    test::RecordingFrameSinks sinks;
};

// One position frame and what it must decode to; for a kind other than kPosition only name, info
// and kind are used.
struct PositionCase {
    const char* name;
    const char* info;
    FrameKind kind;
    double latitude;
    double longitude;
    char table;
    char code;
    int type;
    const char* beacon;
    int course;
    double speed;
    int altitude;
};

class PositionFrameTest : public DecoderTest, public ::testing::WithParamInterface<PositionCase> {};

// Frames that are not accepted as positions must leave the database empty and tell no listener.
TEST_P(PositionFrameTest, Decodes) {
    const PositionCase& c = GetParam();
    Station* station = Process(Frame("N0CALL-9", c.info), c.kind);
    if (c.kind != FrameKind::kPosition) {
        EXPECT_EQ(station, nullptr);
        EXPECT_EQ(db.Count(), 0u);
        EXPECT_TRUE(listener.events.empty());
        return;
    }
    // ASSERT stops the test here, because every check below dereferences the station.
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->Call(), "N0CALL-9");
    // Compressed positions resolve to a few millionths of a degree.
    EXPECT_NEAR(station->latitude, c.latitude, 1e-5);
    EXPECT_NEAR(station->longitude, c.longitude, 1e-5);
    EXPECT_EQ(station->symbolTable, c.table);
    EXPECT_EQ(station->symbolCode, c.code);
    EXPECT_EQ(station->type, c.type);
    EXPECT_EQ(station->beacon, c.beacon);
    EXPECT_EQ(station->course, c.course);
    EXPECT_NEAR(station->speed, c.speed, 0.05);
    EXPECT_EQ(station->altitude, c.altitude);
    // The first frame of a call makes a new record, with isNew 1 and firstHeard set to the clock's
    // time.
    EXPECT_EQ(station->isNew, 1);
    EXPECT_EQ(station->firstHeard, clock.LocalNow());
    EXPECT_EQ(listener.events, (std::vector<std::string>{"added 1"}));
}

// Covers the timestamp forms ('z', '/', 'h' and another indicator), the alternate table,
// course/speed/altitude in the comment, compressed positions, weather whose wind must not become a
// course, and garbled or cut-short frames that must be rejected.
INSTANTIATE_TEST_SUITE_P(
    Cases, PositionFrameTest,
    ::testing::Values(
        PositionCase{"Plain", "=4903.50N/07201.75W-Test", FrameKind::kPosition, kLat4903, kLon07201,
                     '/', '-', kFixed, "Test", 0, 0, 0},
        PositionCase{"Zulu", "@092345z4903.50N/07201.75W>", FrameKind::kPosition, kLat4903,
                     kLon07201, '/', '>', kMobile, "", 0, 0, 0},
        PositionCase{"Slash", "@092345/4903.50N/07201.75W>", FrameKind::kPosition, kLat4903,
                     kLon07201, '/', '>', kMobile, "", 0, 0, 0},
        PositionCase{"NoMessaging", "/092345z4903.50N/07201.75W>", FrameKind::kPosition, kLat4903,
                     kLon07201, '/', '>', kMobile, "", 0, 0, 0},
        PositionCase{"Hms", "@234517h4903.50N/07201.75W>", FrameKind::kPosition, kLat4903,
                     kLon07201, '/', '>', kMobile, "", 0, 0, 0},
        PositionCase{"OtherIndicator", "@0923450x4903.50N/07201.75W>", FrameKind::kPosition,
                     kLat4903, kLon07201, '/', '>', kMobile, "", 0, 0, 0},
        PositionCase{"Alternate", "!4903.50N\\07201.75W#", FrameKind::kPosition, kLat4903,
                     kLon07201, '\\', '#', kDigi, "", 0, 0, 0},
        PositionCase{"CourseSpeedAltitude", "!4903.50N/07201.75W>088/036/A=001234 moving",
                     FrameKind::kPosition, kLat4903, kLon07201, '/', '>', kMobile,
                     "088/036/A=001234 moving", 88, 36, 1234},
        PositionCase{"Compressed", "=/5L!!<*e7>7P[", FrameKind::kPosition, 49.5, -72.75, '/', '>',
                     kMobile, "", 88, 36.2, 0},
        PositionCase{"CompressedTimestamped", "@092345z/5L!!<*e7>7P[rolling", FrameKind::kPosition,
                     49.5, -72.75, '/', '>', kMobile, "rolling", 88, 36.2, 0},
        PositionCase{"WeatherWindIsNoCourse", "!4903.50N/07201.75W_220/004g005t077",
                     FrameKind::kPosition, kLat4903, kLon07201, '/', '_', kWeather,
                     "220/004g005t077", 0, 0, 0},
        PositionCase{"GarbledDigits", "!49X3.50N/07201.75W-", FrameKind::kRejected, 0, 0, 0, 0, 0,
                     "", 0, 0, 0},
        PositionCase{"GarbledHemisphere", "!4903.50Q/07201.75W-", FrameKind::kRejected, 0, 0, 0, 0,
                     0, "", 0, 0, 0},
        PositionCase{"TooShort", "!4903.50N/0720", FrameKind::kRejected, 0, 0, 0, 0, 0, "", 0, 0,
                     0},
        PositionCase{"TypeOnly", "!", FrameKind::kRejected, 0, 0, 0, 0, 0, "", 0, 0, 0},
        PositionCase{"ShortTimestamp", "@0923", FrameKind::kRejected, 0, 0, 0, 0, 0, "", 0, 0, 0},
        PositionCase{"TimestampWithoutPosition", "@092345z", FrameKind::kRejected, 0, 0, 0, 0, 0,
                     "", 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Frames other decoders reject as garbled, and their well-formed neighbours: the examples of
// the protocol reference and our own cases. A garbled frame moves no station, stores nothing
// and tells no listener.
struct GarbledCase {
    const char* name;
    const char* destination;
    std::string info;
    FrameKind kind;
    // Left at 0 for rejected rows, where the position is not checked.
    double latitude = 0;
    double longitude = 0;
};

// A minute and a second as fractions of a degree.
constexpr double kMinute = 1 / 60.0;
constexpr double kSecond = 1 / 3600.0;
// Checked to 1e-6, tighter than the rounded −72.75 that PositionCase accepts at 1e-5; the two
// differ by about 0.0000039°.
constexpr double kCompressedLongitude = -72.750003938;  // "<*e7" to base-91 precision

class GarbledFrameTest : public DecoderTest, public ::testing::WithParamInterface<GarbledCase> {};

TEST_P(GarbledFrameTest, RejectedOrDecoded) {
    const GarbledCase& c = GetParam();
    // A known station at 0/0 with one heard path, so a rejected frame can be shown to change
    // nothing: its position, its path count of 1 and the listener's silence all hold.
    Station* known = Process(Frame("N0CALL-9", "!0000.00N/00000.00E-"), FrameKind::kPosition);
    ASSERT_NE(known, nullptr);
    listener.events.clear();
    // The destination varies by case because Mic-E rows carry part of their data there; the via is
    // shortened to two hops.
    Station* station = Process(Frame("N0CALL-9", c.info, "WIDE1-1,DIGI1*", c.destination), c.kind);
    if (c.kind == FrameKind::kRejected) {
        EXPECT_EQ(station, nullptr);
        EXPECT_EQ(db.Count(), 1u);
        EXPECT_EQ(known->latitude, 0.0);
        EXPECT_EQ(known->longitude, 0.0);
        EXPECT_EQ(known->heardPaths.Count(), 1);
        EXPECT_TRUE(listener.events.empty());
        return;
    }
    ASSERT_NE(station, nullptr);
    EXPECT_NEAR(station->latitude, c.latitude, 1e-6);
    EXPECT_NEAR(station->longitude, c.longitude, 1e-6);
}

// Rows run from the reference's examples, through position ambiguity, the byte ranges of
// compressed positions and the allowed symbol tables, to Mic-E destinations and information bytes,
// each garbled form next to an accepted neighbour.
INSTANTIATE_TEST_SUITE_P(
    Table, GarbledFrameTest,
    ::testing::Values(
        // The reference's examples.
        GarbledCase{"ReferencePosition", "APRS", "!4903.50N/07201.75W-", FrameKind::kPosition,
                    kLat4903, kLon07201},
        GarbledCase{"ReferenceAmbiguity", "APRS", "!4903.  N/07201.75W-", FrameKind::kPosition,
                    49 + 3 * kMinute, -(72 + 1 * kMinute)},
        GarbledCase{"ReferenceCompressed", "APRS", "=/5L!!<*e7>7P[", FrameKind::kPosition, 49.5,
                    kCompressedLongitude},
        GarbledCase{"ReferenceMicE", "S32U6T", "`(_fn\"Oj/", FrameKind::kMicE,
                    33 + 25 * kMinute + 38 * kSecond, -(12 + 7 * kMinute + 44 * kSecond)},
        GarbledCase{"ReferenceMicEAmbiguity", "T4SQZZ", "`(_fn\"Oj/", FrameKind::kMicE,
                    44 + 31 * kMinute, -(112 + 7 * kMinute)},
        GarbledCase{"ReferenceObject", "APRS", ";LEADER   *092345z4903.50N/07201.75W>",
                    FrameKind::kObject, kLat4903, kLon07201},
        // Ambiguity: a blank is a 0 digit, and the latitude's holds for the longitude.
        GarbledCase{"AmbiguousTensOfMinutes", "APRS", "!492 .  N/07201.75W-", FrameKind::kPosition,
                    49 + 20 * kMinute, -72.0},
        GarbledCase{"AmbiguityInTheLongitudeOnly", "APRS", "!4903.50N/0720 .  W-",
                    FrameKind::kPosition, kLat4903, -72.0},
        // Compressed: latitude and longitude in '!'..'{', course/speed in '!'..'|'.
        GarbledCase{"CompressedLatitudeBlank", "APRS", "=/5L! <*e7>7P[", FrameKind::kRejected},
        GarbledCase{"CompressedLongitudeTilde", "APRS", "=/5L!!<~e7>7P[", FrameKind::kRejected},
        GarbledCase{"CompressedCourseAbove", "APRS", "=/5L!!<*e7>}P[", FrameKind::kRejected},
        GarbledCase{"CompressedSpeedDelete", "APRS", "=/5L!!<*e7>7\x7f[", FrameKind::kRejected},
        GarbledCase{"CompressedSpeedControl", "APRS", "@092345z/5L!!<*e7>7\x05[",
                    FrameKind::kRejected},
        GarbledCase{"CompressedWithoutCourse", "APRS", "=/5L!!<*e7> \x01\x02", FrameKind::kPosition,
                    49.5, kCompressedLongitude},
        // Uncompressed symbol table: '/', '\\', an overlay digit or capital.
        GarbledCase{"OverlayDigit", "APRS", "!4903.50N307201.75W#", FrameKind::kPosition, kLat4903,
                    kLon07201},
        GarbledCase{"OverlayCapital", "APRS", "!4903.50NS07201.75W#", FrameKind::kPosition,
                    kLat4903, kLon07201},
        GarbledCase{"TableLowerCase", "APRS", "!4903.50Nx07201.75W-", FrameKind::kRejected},
        GarbledCase{"TablePunctuation", "APRS", "=4903.50N!07201.75W-", FrameKind::kRejected},
        GarbledCase{"TimestampedTableTilde", "APRS", "@092345z4903.50N~07201.75W>",
                    FrameKind::kRejected},
        GarbledCase{"ObjectTableBlank", "APRS", ";LEADER   *092345z4903.50N 07201.75W>",
                    FrameKind::kRejected},
        // Mic-E: the destination's letters by place, the information bytes by range.
        GarbledCase{"MicECustomLetterInNorthPlace", "S32C6T", "`(_fn\"Oj/", FrameKind::kRejected},
        GarbledCase{"MicECustomLetterInWestPlace", "S32U6A", "`(_fn\"Oj/", FrameKind::kRejected},
        GarbledCase{"MicEDestinationPunctuation", "S3#U6T", "`(_fn\"Oj/", FrameKind::kRejected},
        GarbledCase{"MicEShortInformation", "S32U6T", "`(_fn\"O", FrameKind::kRejected},
        GarbledCase{"MicEMinutesAbove", "S32U6T",
                    "`(\x7f"
                    "fn\"Oj/",
                    FrameKind::kRejected},
        GarbledCase{"MicEDegreesBelow", "S32U6T", "`\x1f_fn\"Oj/", FrameKind::kRejected},
        GarbledCase{"MicESpeedBelow", "S32U6T", "`(_f\x1b\"Oj/", FrameKind::kRejected},
        GarbledCase{"MicECourseAbove", "S32U6T", "`(_fn~Oj/", FrameKind::kRejected},
        GarbledCase{"RelayedMicEGarbled", "APRS", "}SRC>S32U6A,TCPIP,GATE*:`(_fn\"Oj/",
                    FrameKind::kRejected}),
    [](const auto& info) { return std::string(info.param.name); });

// A second frame 90 s later updates the same record: fields it does not carry (course, speed,
// altitude) keep their values, the type follows the new symbol, and the first latitude moves to
// previousLatitude.
TEST_F(DecoderTest, SecondFrameUpdatesAndKeepsWhatItDoesNotCarry) {
    Station* first =
        Process(Frame("N0CALL", "!4903.50N/07201.75W>088/036/A=001234"), FrameKind::kPosition);
    ASSERT_NE(first, nullptr);
    clock.AdvanceSeconds(90);
    Station* second =
        Process(Frame("N0CALL", "=4903.60N/07201.75W-PHG5132 home"), FrameKind::kPosition);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->isNew, 0);
    EXPECT_EQ(second->firstHeard, (SystemTime{2026, 1, 0, 4, 12, 0, 0, 0}));
    EXPECT_EQ(second->lastHeard, clock.LocalNow());
    EXPECT_EQ(second->course, 88);
    EXPECT_EQ(second->speed, 36.0);
    EXPECT_EQ(second->altitude, 1234);
    EXPECT_EQ(second->type, kFixed);
    EXPECT_NEAR(second->previousLatitude, kLat4903, 1e-9);
    // The range is copied from the station itself, so only power, height, gain and direction are
    // checked.
    EXPECT_EQ(second->phg, (PhgInfo{25, 20, 3, 90, second->phg.range}));
    EXPECT_EQ(second->beacon, "PHG5132 home");
    EXPECT_EQ(listener.events, (std::vector<std::string>{"added 1", "updated 1"}));
    // A garbled position leaves the station as it was.
    EXPECT_EQ(Process(Frame("N0CALL", "=49O3.60N/07201.75W-lost"), FrameKind::kRejected), nullptr);
    EXPECT_EQ(second->beacon, "PHG5132 home");
    EXPECT_EQ(listener.events.size(), 2u);
}

// Weather values come from the comment; the wind field must not be taken as a course, so course
// stays 0.
TEST_F(DecoderTest, WeatherReportFillsTheWeatherRecord) {
    Station* station =
        Process(Frame("WX1", "@092345z4903.50N/07201.75W_220/004g005t077r001p002P003h50b09900"),
                FrameKind::kPosition);
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->type, kWeather);
    EXPECT_EQ(station->weather.windDirection, 220);
    EXPECT_EQ(station->weather.gust, 5);
    EXPECT_EQ(station->weather.temperature, 77);
    EXPECT_EQ(station->weather.barometer, 9900);
    EXPECT_EQ(station->course, 0);

    // Compressed: the wind is in the course/speed bytes (88 degrees, 36.2 knots = 42 mph).
    Station* compressed = Process(Frame("WX2", "=/5L!!<*e7_7P[g005t077r000p000P000h50b09900wRSW"),
                                  FrameKind::kPosition);
    // The compressed course/speed bytes become wind direction and speed, and course again stays 0.
    ASSERT_NE(compressed, nullptr);
    EXPECT_EQ(compressed->type, kWeather);
    EXPECT_EQ(compressed->weather.windDirection, 88);
    EXPECT_EQ(compressed->weather.windSpeed, 42);
    EXPECT_EQ(compressed->weather.temperature, 77);
    EXPECT_EQ(compressed->weather.humidity, 50);
    EXPECT_EQ(compressed->course, 0);
}

// The starred digipeater is where the frame was heard, and the stored path has the star removed. A
// repeated path adds nothing, while a frame with no via adds a second entry, "Direct".
TEST_F(DecoderTest, HeardPathsOfTheFrames) {
    Station* station = Process(Frame("N0CALL", "!4903.50N/07201.75W-"), FrameKind::kPosition);
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->heardPaths.HeardVia(0), "DIGI1");
    EXPECT_EQ(station->heardPaths.Path(0), "WIDE1-1,DIGI1,WIDE2-1");
    Process(Frame("N0CALL", "!4903.50N/07201.75W-"), FrameKind::kPosition);
    Process(Frame("N0CALL", "!4903.50N/07201.75W-", ""), FrameKind::kPosition);
    EXPECT_EQ(station->heardPaths.Count(), 2);
    EXPECT_EQ(station->heardPaths.HeardVia(1), "Direct");
}

TEST_F(DecoderTest, MicEFrameDecodesAndLeavesATrack) {
    std::string destination;
    std::string info;
    // EncodeMicE fills the destination and information field; ">/" appended after it supplies the
    // symbol code and table, followed by the comment.
    ASSERT_TRUE(EncodeMicE("3325.64N", "07201.75W", 88, 36, destination, info));
    info += ">/Mic-E comment";
    Station* station = Process(Frame("N0CALL-9", info, "WIDE1-1", destination), FrameKind::kMicE);
    ASSERT_NE(station, nullptr);
    EXPECT_NEAR(station->latitude, 33 + 25 / 60.0 + 38 / 3600.0, 1e-9);
    EXPECT_NEAR(station->longitude, kLon07201, 1e-9);
    EXPECT_EQ(station->course, 88);
    EXPECT_EQ(station->speed, 36.0);
    EXPECT_EQ(station->symbolCode, '>');
    EXPECT_EQ(station->type, kMobile);
    EXPECT_EQ(station->beacon, "Mic-E comment");
    // The stored header keeps a trailing blank after the via path.
    EXPECT_EQ(station->heardPaths.Header(0), "1:Fm N0CALL-9 To " + destination + " Via WIDE1-1 ");

    // The same position again adds no second track point, so the track holds one.
    Process(Frame("N0CALL-9", info, "WIDE1-1", destination), FrameKind::kMicE);
    const auto track = ReadTrack(TrackFilePath(dir.Path(), "N0CALL-9"));
    ASSERT_EQ(track.size(), 1u);  // parked: one point
    EXPECT_EQ(track[0].course, 88);

    // A cut-short information field, and a Mic-E information field under a non-Mic-E destination,
    // are both rejected.
    EXPECT_EQ(Process(Frame("N0CALL-9", "`(_f", "", destination), FrameKind::kRejected), nullptr);
    EXPECT_EQ(Process(Frame("N0CALL-9", info, "", "APRS"), FrameKind::kRejected), nullptr);
}

// The call of a relayed inner frame may contain path parts: the station keeps its call as
// received, but its track file sits directly in the data folder, and no file appears at the path
// the call would climb to.
TEST_F(DecoderTest, TrackNamesFromReceivedCallsStayInTheDataFolder) {
    std::string destination;
    std::string info;
    ASSERT_TRUE(EncodeMicE("3325.64N", "07201.75W", 88, 36, destination, info));
    info += ">/";
    const std::string relayed = "}../../evil>" + destination + ",TCPIP,GATE*:" + info;
    Station* station = Process(Frame("GATE", relayed), FrameKind::kMicE);
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->Call(), "../../evil");
    EXPECT_TRUE(std::filesystem::exists(TrackFilePath(dir.Path(), "../../evil")));
    EXPECT_EQ(TrackFilePath(dir.Path(), "../../evil").parent_path(),
              std::filesystem::path(dir.Path()));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.Path()) / "../../evil.pos"));
}

// An object is identified by its name and its owner, so the same object line from two senders
// makes two records. The name keeps its blank padding to nine characters.
TEST_F(DecoderTest, ObjectsFromTwoOwnersAreTwoStations) {
    const std::string info = ";LEADER   *092345z4903.50N/07201.75W>";
    Station* first = Process(Frame("N0CALL", info), FrameKind::kObject);
    Station* second = Process(Frame("N1CALL", info), FrameKind::kObject);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Call(), "LEADER   ");
    EXPECT_EQ(first->Owner(), "N0CALL");
    EXPECT_EQ(second->Owner(), "N1CALL");
    EXPECT_EQ(first->type, kObject);
    EXPECT_EQ(first->symbolCode, '>');
    EXPECT_EQ(first->beacon, "");

    // Killed, and with a compressed position: the same record, updated.
    Station* killed =
        Process(Frame("N0CALL", ";LEADER   _092345z/5L!!<*e7>7P[gone"), FrameKind::kObject);
    EXPECT_EQ(killed, first);
    EXPECT_EQ(killed->isNew, 0);
    EXPECT_NEAR(killed->latitude, 49.5, 1e-6);
    EXPECT_EQ(killed->course, 88);
    EXPECT_EQ(db.Count(), 2u);

    // A garbled position, a cut-short timestamp and a too-short object line are all rejected, and
    // the count stays 2.
    EXPECT_EQ(
        Process(Frame("N0CALL", ";LEADER   *092345z49O3.50N/07201.75W>"), FrameKind::kRejected),
        nullptr);
    EXPECT_EQ(Process(Frame("N0CALL", ";LEADER   *0923"), FrameKind::kRejected), nullptr);
    EXPECT_EQ(Process(Frame("N0CALL", ";SHORT"), FrameKind::kRejected), nullptr);
    EXPECT_EQ(db.Count(), 2u);
}

// An object may carry the name of a station: each keeps its own record, in memory and in
// Stations.dat, and the object's expiry leaves the station's track alone.
TEST_F(DecoderTest, ObjectsAndStationsOfOneNameStayApart) {
    // A station and an object with the same name stay separate records. Mic-E and status frames
    // from that call go to the station, and the object is found only by its name together with its
    // owner.
    Station* station =
        Process(Frame("N0CALL-10", "!3348.00S/15112.00E-home"), FrameKind::kPosition);
    Station* object =
        Process(Frame("N1CALL", ";N0CALL-10*092345z4903.50N/07201.75W>"), FrameKind::kObject);
    ASSERT_NE(station, nullptr);
    ASSERT_NE(object, nullptr);
    EXPECT_NE(station, object);
    EXPECT_EQ(object->Call(), station->Call());

    std::string destination;
    std::string info;
    ASSERT_TRUE(EncodeMicE("3348.50S", "15112.00E", 90, 10, destination, info));
    EXPECT_EQ(Process(Frame("N0CALL-10", info + ">/", "", destination), FrameKind::kMicE), station);
    EXPECT_EQ(Process(Frame("N0CALL-10", ">at home"), FrameKind::kStatus), nullptr);
    EXPECT_EQ(Process(Frame("N1CALL", ";N0CALL-10*092345z4903.60N/07201.75W>"), FrameKind::kObject),
              object);
    EXPECT_EQ(db.Count(), 2u);
    EXPECT_EQ(station->type, kMobile);
    EXPECT_NEAR(station->latitude, -(33 + 48.5 / 60), 1e-9);
    EXPECT_EQ(station->status, "at home");
    EXPECT_EQ(object->type, kObject);
    EXPECT_NEAR(object->latitude, 49 + 3 / 60.0 + 36 / 3600.0, 1e-9);
    EXPECT_EQ(object->status, "");
    EXPECT_EQ(db.FindByCall("N0CALL-10"), station);
    EXPECT_EQ(db.FindObject("N0CALL-10", "N1CALL"), object);

    // Saved and loaded, the two stay apart.
    ASSERT_TRUE(db.Save());
    // A second database over the same profile and folder reads back both records with their types.
    StationDatabase loaded(profile, clock, dir.Path());
    ASSERT_EQ(loaded.Load(), 2u);
    ASSERT_NE(loaded.FindByCall("N0CALL-10"), nullptr);
    EXPECT_EQ(loaded.FindByCall("N0CALL-10")->type, kMobile);
    ASSERT_NE(loaded.FindObject("N0CALL-10", "N1CALL"), nullptr);
    EXPECT_EQ(loaded.FindObject("N0CALL-10", "N1CALL")->type, kObject);

    // The object expires first; the station's track file stays.
    const auto track = TrackFilePath(dir.Path(), "N0CALL-10");
    ASSERT_TRUE(std::filesystem::exists(track));
    // After 170 minutes, status and Mic-E frames refresh only the station. After 11 more minutes
    // the object was last heard 181 minutes ago and the station 11 minutes ago, and Expire removes
    // just the one record.
    clock.AdvanceSeconds(170 * 60);
    Process(Frame("N0CALL-10", ">still here"), FrameKind::kStatus);
    Process(Frame("N0CALL-10", info + ">/", "", destination), FrameKind::kMicE);
    clock.AdvanceSeconds(11 * 60);
    EXPECT_EQ(db.Expire(), 1u);
    EXPECT_EQ(db.FindObject("N0CALL-10", "N1CALL"), nullptr);
    EXPECT_EQ(db.FindByCall("N0CALL-10"), station);
    EXPECT_TRUE(std::filesystem::exists(track));
}

// A status from an unknown call creates nothing. For a known station it sets the status and tells
// listeners, but neither lastHeard nor isNew changes.
TEST_F(DecoderTest, StatusOnlyForKnownStations) {
    EXPECT_EQ(Process(Frame("N0CALL", ">Net tonight"), FrameKind::kStatus), nullptr);
    EXPECT_EQ(db.Count(), 0u);
    Station* station = Process(Frame("N0CALL", "!4903.50N/07201.75W-"), FrameKind::kPosition);
    clock.AdvanceSeconds(60);
    EXPECT_EQ(Process(Frame("N0CALL", ">Net tonight"), FrameKind::kStatus), nullptr);
    EXPECT_EQ(station->status, "Net tonight");
    EXPECT_EQ(station->isNew, 1);
    EXPECT_EQ(station->lastHeard, (SystemTime{2026, 1, 0, 4, 12, 0, 0, 0}));
    EXPECT_EQ(listener.events, (std::vector<std::string>{"added 1", "updated 1"}));
}

struct RelayedCase {
    const char* name;
    const char* info;
    FrameKind kind;
};

class RelayedFrameTest : public DecoderTest, public ::testing::WithParamInterface<RelayedCase> {};

// A '}' frame is decoded as its inner frame: the inner source becomes the call, no heard path is
// recorded for it, and the gate itself gets no record.
TEST_P(RelayedFrameTest, DecodesTheInnerFrameWithoutHeardPath) {
    Station* station = Process(Frame("GATE", GetParam().info), GetParam().kind);
    if (GetParam().kind != FrameKind::kPosition) {
        EXPECT_EQ(station, nullptr);
        EXPECT_EQ(db.Count(), 0u);
        return;
    }
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->Call(), "SRC");
    EXPECT_NEAR(station->latitude, kLat4903, 1e-9);
    EXPECT_EQ(station->heardPaths.Header(0), "");
    EXPECT_EQ(db.FindByCall("GATE"), nullptr);
}

// An inner frame needs a source, a non-empty path and an information part; inner messages and
// nested relays are ignored rather than rejected.
INSTANTIATE_TEST_SUITE_P(
    Cases, RelayedFrameTest,
    ::testing::Values(
        RelayedCase{"WithPath", "}SRC>DEST,TCPIP,GATE*:!4903.50N/07201.75W-", FrameKind::kPosition},
        RelayedCase{"Timestamped", "}SRC>DEST,TCPIP:/092345z4903.50N/07201.75W>",
                    FrameKind::kPosition},
        RelayedCase{"WithoutPath", "}SRC>DEST:!4903.50N/07201.75W-", FrameKind::kRejected},
        RelayedCase{"EmptyPath", "}SRC>DEST,:!4903.50N/07201.75W-", FrameKind::kRejected},
        RelayedCase{"NoSource", "}>DEST,TCPIP:!4903.50N/07201.75W-", FrameKind::kRejected},
        RelayedCase{"NoInformation", "}SRC>DEST,TCPIP:", FrameKind::kRejected},
        RelayedCase{"NoColon", "}SRC>DEST,TCPIP", FrameKind::kRejected},
        RelayedCase{"Garbled", "}SRC>DEST,TCPIP:!49O3.50N/07201.75W-", FrameKind::kRejected},
        RelayedCase{"InnerMessage", "}SRC>DEST,TCPIP::N0CALL   :hi", FrameKind::kIgnored},
        RelayedCase{"Nested", "}SRC>DEST,TCPIP:}X>Y,Z:!4903.50N/07201.75W-", FrameKind::kIgnored}),
    [](const auto& info) { return std::string(info.param.name); });

struct OtherCase {
    const char* name;
    const char* text;
    FrameKind kind;
};

class OtherFrameTest : public DecoderTest, public ::testing::WithParamInterface<OtherCase> {};

// Messages, DX spots and the ignored kinds must make no record and no event.
TEST_P(OtherFrameTest, ReturnsNoStation) {
    EXPECT_EQ(Process(GetParam().text, GetParam().kind), nullptr);
    EXPECT_EQ(db.Count(), 0u);
    EXPECT_TRUE(listener.events.empty());
}

// Text without a second line, or with a header too short or blank, is rejected; an empty or
// unhandled information field is only ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, OtherFrameTest,
    ::testing::Values(
        OtherCase{"Message", "1:Fm A To APRS <UI pid=F0 Len=20 >\r:N0CALL   :hello{1\r",
                  FrameKind::kMessage},
        OtherCase{"Dx", "1:Fm A To APRS <UI >\rDX de N0CALL: 14025.0 K1ABC\r", FrameKind::kDx},
        OtherCase{"DOnly", "1:Fm A To APRS <UI >\rD\r", FrameKind::kIgnored},
        OtherCase{"Telemetry", "1:Fm A To APRS <UI >\rT#005,199,000\r", FrameKind::kIgnored},
        OtherCase{"RawGps", "1:Fm A To APRS <UI >\r$GPRMC,1\r", FrameKind::kIgnored},
        OtherCase{"PositionlessWeather", "1:Fm A To APRS <UI >\r_10090556c220s004\r",
                  FrameKind::kIgnored},
        OtherCase{"EmptyInformation", "1:Fm A To APRS <UI >\r\r", FrameKind::kIgnored},
        OtherCase{"NoSecondLine", "1:Fm A To APRS <UI >", FrameKind::kRejected},
        OtherCase{"ThreeWords", "1:Fm A To\r!4903.50N/07201.75W-\r", FrameKind::kRejected},
        OtherCase{"BlankHeader", "   \r!4903.50N/07201.75W-\r", FrameKind::kRejected},
        OtherCase{"Empty", "", FrameKind::kRejected}),
    [](const auto& info) { return std::string(info.param.name); });

// The sinks get the information field, the source and the header line without its CR; with null
// sinks a message is dropped.
TEST_F(DecoderTest, MessagesAndSpotsReachTheirSinks) {
    Process("1:Fm N0CALL To APRS Via WIDE1-1 <UI pid=F0 Len=20 >\r:N1CALL   :hello{1\r",
            FrameKind::kMessage);
    Process("1:Fm N0CALL To APRS <UI >\rDX de N0CALL: 14025.0 K1ABC\r", FrameKind::kDx);
    ASSERT_EQ(sinks.messages.size(), 1u);
    EXPECT_EQ(sinks.messages[0].info, ":N1CALL   :hello{1");
    EXPECT_EQ(sinks.messages[0].source, "N0CALL");
    EXPECT_EQ(sinks.messages[0].header, "1:Fm N0CALL To APRS Via WIDE1-1 <UI pid=F0 Len=20 >");
    ASSERT_EQ(sinks.spots.size(), 1u);
    EXPECT_EQ(sinks.spots[0].info, "DX de N0CALL: 14025.0 K1ABC");

    db.SetMessageSink(nullptr);
    db.SetDxSink(nullptr);
    Process("1:Fm N0CALL To APRS <UI >\r:N1CALL   :dropped\r", FrameKind::kMessage);
    EXPECT_EQ(sinks.messages.size(), 1u);
}

struct TextFormCase {
    const char* name;
    const char* text;
};

class MonitorTextFormTest : public DecoderTest,
                            public ::testing::WithParamInterface<TextFormCase> {};

// The engine, the gateway and the GPS view write the two lines slightly differently.
TEST_P(MonitorTextFormTest, FindsSourceAndInformation) {
    Station* station = Process(GetParam().text, FrameKind::kPosition);
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->Call(), "N0CALL");
    EXPECT_EQ(station->beacon, "x");
}

// Leading blanks, LF or CRLF endings, a missing final line end, a header without the UI part and
// doubled blanks must all give the same source and beacon. When more lines follow, only the first
// line after the header is read.
INSTANTIATE_TEST_SUITE_P(
    Cases, MonitorTextFormTest,
    ::testing::Values(
        TextFormCase{"Engine",
                     " 1:Fm N0CALL To APRS Via A* <UI pid=F0 Len=21 >[1:2:3]\r"
                     "!4903.50N/07201.75W-x\r"},
        TextFormCase{"GpsView",
                     " 0:Fm N0CALL To APRS <UI pid=F0 Len=10 >[x]\n"
                     "!4903.50N/07201.75W-x\n"},
        TextFormCase{"Crlf", "1:Fm N0CALL To APRS <UI >\r\n!4903.50N/07201.75W-x\r\n"},
        TextFormCase{"NoLineEnd", "1:Fm N0CALL To APRS <UI >\r!4903.50N/07201.75W-x"},
        TextFormCase{"HeaderEndsAfterDestination",
                     "1:Fm N0CALL To APRS\r!4903.50N/07201.75W-x\r"
                     "!0000.00N/00000.00W-wrong\r"},
        TextFormCase{"DoubleBlanks", "1:Fm  N0CALL  To  APRS <UI >\r!4903.50N/07201.75W-x\r"}),
    [](const auto& info) { return std::string(info.param.name); });

// Long fields are cut: 30 source characters to a 19-character call, and the beacon, stored header
// and status to 299 characters each.
TEST_F(DecoderTest, OverlongFieldsAreCut) {
    const std::string source(30, 'S');
    const std::string comment(1000, 'c');
    Station* station =
        Process(Frame(source, "!4903.50N/07201.75W-" + comment, std::string(500, 'V')),
                FrameKind::kPosition);
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->Call(), std::string(19, 'S'));
    EXPECT_EQ(station->beacon.size(), 299u);
    EXPECT_EQ(station->heardPaths.Header(0).size(), 299u);
    // The same long source finds the same record again.
    EXPECT_EQ(Process(Frame(source, "!4903.50N/07201.75W-"), FrameKind::kPosition), station);
    EXPECT_EQ(Process(Frame(source, ">" + comment), FrameKind::kStatus), nullptr);
    EXPECT_EQ(station->status.size(), 299u);
}

}  // namespace
}  // namespace vuzeve
