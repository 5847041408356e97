/*
 * Checks the fixed-size binary station record against a golden file in both directions, the
 * cutting of overlong texts to their fields, how the previous position is kept, track file names
 * and track files, and the summary text Describe builds. GoldenStations fills the two records the
 * golden file holds, a mobile station and a weather object. WriteAll writes them after a leading
 * value. The track tests work in a temporary folder and read each file back through ReadTrack.
 */
#include "aprs/station.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "aprs/trackfile.h"
#include "base/memoryprofile.h"
#include "support/fakes.h"

namespace vuzeve {
namespace {

// The two records of stations_golden.dat, built the way the program fills them.
std::vector<Station> GoldenStations() {
    // The second constructor argument is the owner, empty for a station and set for the object
    // below.
    Station station("N0CALL-9", "");
    station.SetBeacon("Test beacon");
    station.course = 123;
    station.firstHeard = {2026, 1, 0, 4, 10, 20, 30, 0};
    station.altitude = 456;
    station.symbolCode = '>';
    station.symbolTable = '/';
    station.lastHeard = {2026, 1, 0, 4, 11, 22, 33, 500};
    station.SetExtraText("extra");
    station.latitude = 49.0583333;
    station.longitude = -72.0291666;
    station.speed = 12.5;
    station.SetStatus("QRV on 145.500");
    station.type = kMobile;
    station.phg = {25, 20, 3, 90, 7.948};
    // Each heard path is kept only up to the '<' that starts the frame details, which is what
    // Header gives back after a read.
    station.RecordHeardPath("1:Fm N0CALL-9 To APRS Via WIDE1-1,DIGI1*,WIDE2-1 <UI pid=F0 Len=20 >");
    station.RecordHeardPath("GT:Fm N0CALL-9 To APRS Via MYGATE <UI pid=F0 Len=30 >[1:2:3]");

    // The object name keeps its trailing blanks, and they are stored and read back as part of the
    // call.
    Station object("LEADER   ", "N0CALL");
    object.firstHeard = {2026, 1, 0, 4, 9, 0, 0, 0};
    object.symbolCode = '_';
    object.symbolTable = '\\';
    object.lastHeard = {2026, 1, 0, 4, 9, 30, 0, 0};
    object.latitude = -33.8;
    object.longitude = 151.2;
    object.type = kObject;
    WeatherInfo& w = object.weather;
    w.windDirection = 220;
    w.windSpeed = 4;
    w.gust = 5;
    w.temperature = 77;
    w.barometer = 9900;
    w.humidity = 50;
    w.programName = "WinAPRS";
    w.rainHour = 0;
    w.rain24h = 0;
    w.rainMidnight = 0;
    w.dewPoint = 57.25;
    w.windChill = 77.0;
    w.heatIndex = 77;
    return {station, object};
}

std::vector<uint8_t> WriteAll(const std::vector<Station>& stations) {
    std::vector<uint8_t> bytes;
    ByteWriter out(bytes);
    // The golden file starts with the 32-bit value 122, so it is written before the records and
    // checked first when reading.
    out.PutI32(122);
    for (const Station& station : stations) {
        station.Write(out);
    }
    return bytes;
}

TEST(StationRecordTest, WritesTheGoldenFileByteForByte) {
    EXPECT_EQ(WriteAll(GoldenStations()), test::ReadTestFile("stations_golden.dat"));
}

TEST(StationRecordTest, ReadsTheGoldenFileBackToTheSameRecords) {
    const std::vector<uint8_t> golden = test::ReadTestFile("stations_golden.dat");
    ByteReader in(golden);
    ASSERT_EQ(in.GetI32(), 122);
    std::vector<Station> read(2);
    ASSERT_TRUE(read[0].Read(in));
    ASSERT_TRUE(read[1].Read(in));
    // After the two records no bytes are left, so a third Read fails.
    EXPECT_FALSE(Station().Read(in));
    // Writing what was read must give the golden bytes again, so every stored field survives the
    // round trip.
    EXPECT_EQ(WriteAll(read), golden);

    const Station& station = read[0];
    EXPECT_EQ(station.Call(), "N0CALL-9");
    EXPECT_EQ(station.Owner(), "");
    EXPECT_EQ(station.beacon, "Test beacon");
    EXPECT_EQ(station.status, "QRV on 145.500");
    EXPECT_EQ(station.lastHeard, (SystemTime{2026, 1, 0, 4, 11, 22, 33, 500}));
    EXPECT_EQ(station.phg, (PhgInfo{25, 20, 3, 90, 7.948}));
    // Header(1) is the second path, cut before its '<'.
    EXPECT_EQ(station.heardPaths.Header(1), "GT:Fm N0CALL-9 To APRS Via MYGATE ");
    // The count is not stored: the next new path goes to slot 0 again.
    EXPECT_EQ(station.heardPaths.Count(), 0);
    EXPECT_EQ(read[1].Owner(), "N0CALL");
    EXPECT_EQ(read[1].Call(), "LEADER   ");
    EXPECT_EQ(read[1].weather, GoldenStations()[1].weather);
}

TEST(StationRecordTest, ShortRecordIsNotRead) {
    std::vector<uint8_t> golden = test::ReadTestFile("stations_golden.dat");
    // One byte short of a whole record after the 4-byte header: Read refuses it and the station
    // keeps the call it had.
    golden.resize(4 + Station::kRecordSize - 1);
    ByteReader in(golden);
    in.Skip(4);
    Station station("KEEP", "");
    EXPECT_FALSE(station.Read(in));
    EXPECT_EQ(station.Call(), "KEEP");
}

TEST(StationRecordTest, OverlongTextsAreCutToTheirFields) {
    // Texts longer than their fields are cut when set, to 19 characters for call and owner and 299
    // for beacon, status and each heard path; the record still has exactly kRecordSize bytes and
    // reads back the same.
    Station station(std::string(40, 'C'), std::string(40, 'O'));
    station.SetBeacon(std::string(500, 'b'));
    station.SetStatus(std::string(500, 's'));
    station.RecordHeardPath("1:Fm A To B Via " + std::string(500, 'X'));
    EXPECT_EQ(station.Call().size(), 19u);
    EXPECT_EQ(station.Owner().size(), 19u);
    EXPECT_EQ(station.beacon.size(), 299u);
    EXPECT_EQ(station.status.size(), 299u);
    EXPECT_EQ(station.heardPaths.Header(0).size(), 299u);

    std::vector<uint8_t> bytes;
    ByteWriter out(bytes);
    station.Write(out);
    ASSERT_EQ(bytes.size(), Station::kRecordSize);
    ByteReader in(bytes);
    Station back;
    ASSERT_TRUE(back.Read(in));
    EXPECT_EQ(back.Call(), station.Call());
    EXPECT_EQ(back.beacon, station.beacon);
    EXPECT_EQ(back.heardPaths.Header(0), station.heardPaths.Header(0));
}

TEST(StationRecordTest, SetPositionKeepsThePreviousOneOnlyOnChange) {
    // Setting the same position again leaves the previous position at 0; only a real move copies
    // the old latitude and longitude across first.
    Station station;
    station.SetPosition(10.0, 20.0);
    station.SetPosition(10.0, 20.0);
    EXPECT_EQ(station.previousLatitude, 0.0);
    station.SetPosition(10.0, 21.0);
    EXPECT_EQ(station.previousLatitude, 10.0);
    EXPECT_EQ(station.previousLongitude, 20.0);
    EXPECT_EQ(station.longitude, 21.0);
}

struct TrackNameCase {
    const char* name;
    const char* call;
    const char* file;
};

class TrackFileNameTest : public ::testing::TestWithParam<TrackNameCase> {};

// Every character other than a letter, a digit or '-' becomes '_', byte by byte, and .pos is
// added, so no name can hold a folder separator or a dot; ../../../etc/x has nine such characters
// before etc, and an empty call gives "_.pos".
TEST_P(TrackFileNameTest, StaysInsideTheDataFolder) {
    EXPECT_EQ(TrackFileName(GetParam().call), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrackFileNameTest,
    ::testing::Values(TrackNameCase{"Plain", "N0CALL-9", "N0CALL-9.pos"},
                      TrackNameCase{"LowerCase", "dl1abc", "dl1abc.pos"},
                      TrackNameCase{"ParentFolders", "../../../etc/x", "_________etc_x.pos"},
                      TrackNameCase{"Absolute", "/tmp", "_tmp.pos"},
                      TrackNameCase{"BackslashAndDots", "..\\a", "___a.pos"},
                      TrackNameCase{"ObjectBlanks", "LEADER   ", "LEADER___.pos"},
                      TrackNameCase{"HighBytes", "\xC3\xA9", "__.pos"},
                      TrackNameCase{"Empty", "", "_.pos"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two points appended to a new file must match the golden track byte for byte, and the golden file
// must read back with its time, speed, course and weather.
TEST(TrackFileTest, WritesAndReadsTheGoldenRecords) {
    test::TempDir dir;
    const std::filesystem::path file = dir.File("N0CALL-9.pos");
    TrackPoint first;
    first.latitude = 49.0583333;
    first.longitude = -72.0291666;
    first.time = {2026, 1, 0, 4, 11, 22, 33, 500};
    first.course = 123;
    first.speed = 12.5;
    TrackPoint second;
    second.latitude = 49.1;
    second.longitude = -72.1;
    second.time = {2026, 1, 0, 4, 11, 25, 0, 0};
    second.course = 270;
    second.weather.windDirection = 220;
    second.weather.windSpeed = 4;
    second.weather.gust = 5;
    second.weather.temperature = 77;
    second.weather.rainHour = 0;
    second.weather.rain24h = 0;
    second.weather.rainMidnight = 0;
    second.weather.humidity = 50;
    second.weather.barometer = 9900;
    ASSERT_TRUE(AppendTrackPoint(file, first, true));
    ASSERT_TRUE(AppendTrackPoint(file, second, true));
    EXPECT_EQ(*ReadWholeFile(file), test::ReadTestFile("track_golden.pos"));

    const std::vector<TrackPoint> points = ReadTrack(test::TestDataPath("track_golden.pos"));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].time, first.time);
    EXPECT_EQ(points[0].speed, 12.5);
    EXPECT_EQ(points[1].course, 270);
    EXPECT_EQ(points[1].weather, second.weather);
}

// Appending first drops the cut-short tail after the last whole record, so the file ends up with
// exactly two records and the second point reads back.
TEST(TrackFileTest, CutShortRecordIsDroppedBeforeAppending) {
    test::TempDir dir;
    const std::filesystem::path file = dir.File("X.pos");
    TrackPoint point;
    point.latitude = 1.0;
    ASSERT_TRUE(AppendTrackPoint(file, point, true));
    {
        std::ofstream out(file, std::ios::binary | std::ios::app);
        out << "half a record";
    }
    point.latitude = 2.0;
    ASSERT_TRUE(AppendTrackPoint(file, point, true));
    EXPECT_EQ(std::filesystem::file_size(file), 2 * TrackPoint::kRecordSize);
    const auto points = ReadTrack(file);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].latitude, 2.0);
}

// Fixed stations add a point only when they move; weather stations one per report.
TEST(TrackFileTest, StationAppendsByType) {
    test::TempDir dir;
    struct Case {
        int type;
        size_t expected;
    };
    // Three appends at one position and then one after a move: fixed and mobile stations write
    // only the first point and the moved one, 2 in all, and a weather station writes all 4.
    for (const Case c : {Case{kFixed, 2}, Case{kMobile, 2}, Case{kWeather, 4}}) {
        Station station("T" + std::to_string(c.type), "");
        station.type = c.type;
        station.SetPosition(1.0, 2.0);
        ASSERT_TRUE(station.AppendTrackPoint(dir.Path()));
        ASSERT_TRUE(station.AppendTrackPoint(dir.Path()));
        ASSERT_TRUE(station.AppendTrackPoint(dir.Path()));
        station.SetPosition(1.5, 2.0);
        ASSERT_TRUE(station.AppendTrackPoint(dir.Path()));
        EXPECT_EQ(ReadTrack(TrackFilePath(dir.Path(), station.Call())).size(), c.expected)
            << "type " << c.type;
    }
}

// The station's position equals the point already in its existing track file, so the append adds
// nothing and the file keeps one point.
TEST(TrackFileTest, UnmovedStationChecksAnExistingFileFirst) {
    test::TempDir dir;
    TrackPoint point;
    point.latitude = 1.0;
    point.longitude = 2.0;
    ASSERT_TRUE(AppendTrackPoint(TrackFilePath(dir.Path(), "OLD"), point, true));
    Station station("OLD", "");  // e.g. loaded at start: its track file goes on
    station.SetPosition(1.0, 2.0);
    ASSERT_TRUE(station.AppendTrackPoint(dir.Path()));
    EXPECT_EQ(ReadTrack(TrackFilePath(dir.Path(), "OLD")).size(), 1u);
}

TEST(TrackFileTest, UnwritableFolderReportsFailure) {
    Station station("X", "");
    // A folder that does not exist makes the append report false, and reading a track from it
    // gives no points.
    EXPECT_FALSE(station.AppendTrackPoint("/nonexistent/folder"));
    EXPECT_TRUE(ReadTrack("/nonexistent/folder/X.pos").empty());
}

TEST(StationDescribeTest, SummaryFollowsTheUnitSettings) {
    Station station = GoldenStations()[0];
    station.latitude = 10.0;
    station.longitude = 20.0;
    MemoryProfile profile;
    std::string text;
    // With default units, 12.5 knots shows as 23.15 Km/H (times 1.852), the 7.948-mile PHG range
    // as 12.79 Km, the 20 feet of height as 6 meters, and one degree of longitude at 10 degrees of
    // latitude as 109.51 Km.
    station.Describe(text, 10.0, 21.0, profile);
    // rfind from position 0 only matches at the start, so the text must begin with the type name
    // and the latitude line.
    EXPECT_EQ(text.rfind("Car\r\nLatitude  : N10\xB0", 0), 0u) << text;
    EXPECT_NE(text.find("\r\nFirstHeard : 10:20:30\r\nLastHeard : 11:22:33"), std::string::npos);
    EXPECT_NE(text.find("\r\nSpeed : 23.15Km/H\r\nCourse : 123\xB0"), std::string::npos);
    EXPECT_NE(text.find("\r\nBeacon : Test beacon\r\nStatus : QRV on 145.500"), std::string::npos);
    EXPECT_NE(text.find("\r\nPower :25W\r\nHeight :6meters\r\nGain :3db\r\nRange :12.79Km"),
              std::string::npos);
    EXPECT_NE(text.find("\r\nDistance:109.51Km\r\nAzimuth :90\xB0"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n1:Fm N0CALL-9 To APRS Via WIDE1-1,DIGI1*,WIDE2-1 \r\nGT:Fm"),
              std::string::npos);

    // Distance format 6 leaves out the Distance line and the range value, and speed format 4 shows
    // the knots unchanged.
    profile.WriteInt("SETTINGS", "DISTANCE_FORMAT", 6);
    profile.WriteInt("SETTINGS", "SPEED_FORMAT", 4);
    text.clear();
    station.Describe(text, 10.0, 21.0, profile);
    EXPECT_EQ(text.find("Distance"), std::string::npos);
    EXPECT_NE(text.find("\r\nSpeed : 12.50Kn"), std::string::npos);
    EXPECT_NE(text.find("\r\nRange :\r\n"), std::string::npos);

    Station object = GoldenStations()[1];
    text.clear();
    // The object has no PHG, so no Power line, and its owner is shown before the latitude.
    object.Describe(text, 0, 0, profile);
    EXPECT_NE(text.find("\r\nOwner     :N0CALL\r\nLatitude  : "), std::string::npos);
    EXPECT_EQ(text.find("Power"), std::string::npos);
}

}  // namespace
}  // namespace vuzeve
