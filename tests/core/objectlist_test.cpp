/*
 * Checks how MyObject turns one object into an information field (name, UTC stamp, position and
 * symbol) and how ObjectList turns entered local times into UTC, counts down per-minute intervals,
 * sends one frame per radio port and saves and loads its object file. The ObjectListTest fixture
 * joins a list to an in-memory profile, a manual clock two hours ahead of UTC, a fake transmitter
 * and a two-port table, with its file in a temporary folder. The file tests compare bytes with the
 * golden file, so AddGoldenObjects must keep the same values as that file.
 */
#include "aprs/objectlist.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/binaryio.h"
#include "base/memoryprofile.h"
#include "support/fakes.h"

namespace vuzeve {
namespace {

// The two objects of tests/data/myobjects_golden.dat (see make_myobjects_golden.py beside it).
void AddGoldenObjects(ObjectList& list) {
    // Objects are added in file order: the load test expects CAR at index 0 and LEADERSHIP at
    // index 1.
    MyObject* car = list.New();
    car->SetName("CAR");
    car->SetPosition(40.5983, 22.97);
    car->SetSymbolIndex(29);
    // The fourth to sixth fields are day, hour and minute, which is all the report stamp uses; the
    // full value still goes to the file, as the load test shows.
    car->timeStamp = {2026, 1, 5, 9, 14, 5, 0, 0};
    car->interval = 10;

    MyObject* leader = list.New();
    leader->SetName("LEADERSHIP");
    leader->SetBeacon("Meeting point");
    leader->SetPosition(-33.8, -151.25);
    leader->SetSymbolIndex(94);  // the alternate table's first row
    // Seconds and milliseconds are set so the file round trip is checked on every field; with the
    // fixture's +2 h clock this 1 Feb 00:30 local is sent as 312230z, on the last day of January.
    leader->timeStamp = {2026, 2, 0, 1, 0, 30, 15, 250};
    // An interval of 0 means the object is never sent on a tick (see the tick cases).
    leader->interval = 0;
}

// One row of the report table: inputs for a bare MyObject and the exact field it must produce.
struct ReportCase {
    const char* name;
    const char* objectName;
    double latitude;
    double longitude;
    int symbolIndex;
    SystemTime utc;
    const char* report;
};

class ObjectReportTest : public ::testing::TestWithParam<ReportCase> {};

// Report is called on the object alone, with the time passed in already as UTC, so no clock or
// list is involved.
TEST_P(ObjectReportTest, FormatsTheInformationField) {
    const ReportCase& c = GetParam();
    MyObject object;
    object.SetName(c.objectName);
    object.SetPosition(c.latitude, c.longitude);
    object.SetSymbolIndex(c.symbolIndex);
    // A beacon is set so that every case also shows it never appears in the field.
    object.SetBeacon("the comment is not sent");
    EXPECT_EQ(object.Report(c.utc), c.report);
}

// Worked numbers: 40.5983° is 40° and 0.5983×60 = 35.898′, written 4035.90N; 22.97° becomes
// 02258.20E with three degree digits; -33.8 and -151.25 give 3348.00S and 15115.00W. Names are
// padded with blanks or cut to nine characters. The expected strings put indices 0 to 93 on the
// '/' table and 94 to 187 on the '\' table, each row stepping its character up from '!', so 29
// gives '>' and 93 gives '~'. The stamp 030007z shows seconds are dropped, not rounded.
INSTANTIATE_TEST_SUITE_P(Cases, ObjectReportTest,
                         ::testing::Values(ReportCase{"ShortNamePadded",
                                                      "CAR",
                                                      40.5983,
                                                      22.97,
                                                      29,
                                                      {2026, 1, 5, 9, 14, 5, 0, 0},
                                                      ";CAR      *091405z4035.90N/02258.20E>"},
                                           ReportCase{"LongNameCut",
                                                      "LEADERSHIP",
                                                      40.5983,
                                                      22.97,
                                                      29,
                                                      {2026, 1, 5, 9, 14, 5, 0, 0},
                                                      ";LEADERSHI*091405z4035.90N/02258.20E>"},
                                           ReportCase{"NineCharacters",
                                                      "ABCDEFGHI",
                                                      40.5983,
                                                      22.97,
                                                      29,
                                                      {2026, 1, 5, 9, 14, 5, 0, 0},
                                                      ";ABCDEFGHI*091405z4035.90N/02258.20E>"},
                                           ReportCase{"BlanksInName",
                                                      "MY CAR",
                                                      40.5983,
                                                      22.97,
                                                      29,
                                                      {2026, 1, 5, 9, 14, 5, 0, 0},
                                                      ";MY CAR   *091405z4035.90N/02258.20E>"},
                                           ReportCase{"AlternateFirstRow",
                                                      "SOS",
                                                      40.5983,
                                                      22.97,
                                                      94,
                                                      {2026, 1, 5, 9, 14, 5, 0, 0},
                                                      ";SOS      *091405z4035.90N\\02258.20E!"},
                                           ReportCase{"PrimaryLastRow",
                                                      "X",
                                                      40.5983,
                                                      22.97,
                                                      93,
                                                      {2026, 1, 5, 9, 14, 5, 0, 0},
                                                      ";X        *091405z4035.90N/02258.20E~"},
                                           ReportCase{"AlternateLastRow",
                                                      "X",
                                                      40.5983,
                                                      22.97,
                                                      187,
                                                      {2026, 1, 5, 9, 14, 5, 0, 0},
                                                      ";X        *091405z4035.90N\\02258.20E~"},
                                           ReportCase{"SouthWestAndSingleDigits",
                                                      "BOAT",
                                                      -33.8,
                                                      -151.25,
                                                      59,
                                                      {2026, 12, 4, 3, 0, 7, 59, 0},
                                                      ";BOAT     *030007z3348.00S/15115.00W\\"}),
                         [](const auto& info) { return std::string(info.param.name); });

// symbolCode is written directly to rows the setter would not give; for each such row Report
// yields an empty string and SymbolIndex reports -1.
TEST(ObjectReportTest, SymbolRowOutsideTheTableGivesNoReport) {
    MyObject object;
    object.SetName("BAD");
    for (int row : {-1, 94, 200}) {
        object.symbolCode = row;
        EXPECT_EQ(object.Report({2026, 1, 5, 9, 14, 5, 0, 0}), "") << row;
        EXPECT_EQ(object.SymbolIndex(), -1) << row;
    }
}

// An object list over a fake transmitter, with a two-port engine and a clock two hours
// ahead of UTC.
class ObjectListTest : public ::testing::Test {
protected:
    // Every frame's source is taken from MYCALL; the port string gives a count followed by that
    // many names ending in ';'.
    ObjectListTest() {
        profile.WriteText("SETTINGS", "MYCALL", "DL1ABC-7");
        ports.Parse("2;Port1;Port2;");
    }

    std::vector<uint8_t> FileBytes() const { return test::ReadTestFile(list.ObjectsFile()); }

    test::TempDir data;
    MemoryProfile profile;
    // The clock shows 9th 14:05 local and is 7200 s ahead of UTC, so fixture reports carry
    // 091205z.
    ManualClock clock{{2026, 1, 5, 9, 14, 5, 0, 0}, 2 * 3600};
    test::FakeTransmitter transmitter;
    RadioPortTable ports;
    ObjectList list{profile, clock, transmitter, ports, data.Path()};
};

// The offset is local time minus UTC in seconds; the stamp is the day-hour-minute part of the
// report.
struct UtcCase {
    const char* name;
    int64_t offsetSeconds;
    SystemTime local;
    const char* stamp;
};

class ObjectTimeStampTest : public ::testing::TestWithParam<UtcCase> {};

TEST_P(ObjectTimeStampTest, EnteredLocalTimeIsSentAsUtc) {
    const UtcCase& c = GetParam();
    MemoryProfile profile;
    ManualClock clock(c.local, c.offsetSeconds);
    test::FakeTransmitter transmitter;
    RadioPortTable ports;
    // The path is never read because this test neither loads nor saves.
    ObjectList list(profile, clock, transmitter, ports, "unused");
    MyObject* object = list.New();
    object->SetName("CAR");
    object->SetPosition(40.5983, 22.97);
    object->timeStamp = c.local;
    // The stamp starts at offset 11: one ';', nine name characters and '*'.
    EXPECT_EQ(list.ReportOf(*object).substr(11, 7), c.stamp);
    // The entered time stays as entered.
    EXPECT_EQ(object->timeStamp, c.local);
}

// Traces: 14:05 less 2 h is 12:05; 01:05 less 2 h falls back to 23:05 on the 8th; 1 March 00:30
// less 3 h is 28 Feb 21:30 in 2026; 31 Dec 22:00 plus 5 h is 1st 03:00; 14:05 less 5 h 30 min is
// 08:35.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectTimeStampTest,
    ::testing::Values(
        UtcCase{"Utc", 0, {2026, 1, 5, 9, 14, 5, 0, 0}, "091405z"},
        UtcCase{"EastOfGreenwich", 2 * 3600, {2026, 1, 5, 9, 14, 5, 0, 0}, "091205z"},
        UtcCase{"BackOverMidnight", 2 * 3600, {2026, 1, 5, 9, 1, 5, 0, 0}, "082305z"},
        UtcCase{"BackIntoLastMonth", 3 * 3600, {2026, 3, 0, 1, 0, 30, 0, 0}, "282130z"},
        UtcCase{"WestOverMidnight", -5 * 3600, {2026, 12, 4, 31, 22, 0, 0, 0}, "010300z"},
        UtcCase{"HalfHourZone", 5 * 3600 + 1800, {2026, 1, 5, 9, 14, 5, 0, 0}, "090835z"}),
    [](const auto& info) { return std::string(info.param.name); });

// New gives each object the clock's local time, the object type and the '/' table.
TEST_F(ObjectListTest, NewObjectsAreStampedWithTheLocalTimeAndCanBeDeleted) {
    MyObject* first = list.New();
    MyObject* second = list.New();
    EXPECT_EQ(first->timeStamp, clock.LocalNow());
    EXPECT_EQ(first->type, kObject);
    EXPECT_EQ(first->symbolTable, '/');
    ASSERT_EQ(list.Count(), 2u);

    // Delete returns false for an object the list does not hold, including one it has already
    // deleted, and later objects move down to fill the gap.
    MyObject stranger;
    EXPECT_FALSE(list.Delete(&stranger));
    EXPECT_TRUE(list.Delete(first));
    EXPECT_FALSE(list.Delete(first));
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_EQ(list.At(0), second);
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
}

// Which of `ticks` one-minute ticks (1-based) transmitted the object.
std::vector<int> TicksThatSent(ObjectList& list, test::FakeTransmitter& transmitter, int ticks) {
    // A tick counts once however many frames it adds, so with two ports each sending tick adds two
    // frames but one entry.
    std::vector<int> sentAt;
    for (int tick = 1; tick <= ticks; ++tick) {
        const size_t before = transmitter.sent.size();
        list.Tick();
        if (transmitter.sent.size() != before) {
            sentAt.push_back(tick);
        }
    }
    return sentAt;
}

struct TickCase {
    const char* name;
    int32_t interval;
    int32_t countdown;
    std::vector<int> sentAt;
};

// Uses the full fixture, so sends go through the two-port table and the connected fake
// transmitter.
class ObjectTickTest : public ObjectListTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(ObjectTickTest, TransmitsAtTheInterval) {
    const TickCase& c = GetParam();
    MyObject* object = list.New();
    object->SetName("CAR");
    object->interval = c.interval;
    object->countdown = c.countdown;
    EXPECT_EQ(TicksThatSent(list, transmitter, 31), c.sentAt);
}

// Traces over 31 ticks: countdown 10 with interval 10 sends on ticks 10, 20 and 30; countdown 0
// sends on the first tick and then every 15; an interval of 0 or below never sends, whatever the
// countdown.
INSTANTIATE_TEST_SUITE_P(Cases, ObjectTickTest,
                         ::testing::Values(TickCase{"EveryTenMinutes", 10, 10, {10, 20, 30}},
                                           TickCase{"EveryMinute", 1, 1,
                                                    [] {
                                                        // Builds the expected list 1 to 31: an interval of 1
                                                        // sends on every tick.
                                                        std::vector<int> all;
                                                        for (int i = 1; i <= 31; ++i) {
                                                            all.push_back(i);
                                                        }
                                                        return all;
                                                    }()},
                                           TickCase{"IntervalZeroNever", 0, 0, {}},
                                           TickCase{"NegativeIntervalNever", -5, 3, {}},
                                           TickCase{
                                               "CountdownNeverSetSendsAtOnce", 15, 0, {1, 16, 31}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Transmit returns the number of ports it sent on, and frames arrive in port order with the via
// path taken unchanged from VIAPATH.
TEST_F(ObjectListTest, TransmitSendsOneReportOnEveryEnginePort) {
    profile.WriteText("SETTINGS", "VIAPATH", "WIDE1-1,WIDE2-1");
    AddGoldenObjects(list);
    EXPECT_EQ(list.Transmit(*list.At(0)), 2);
    ASSERT_EQ(transmitter.sent.size(), 2u);
    for (int port = 0; port < 2; ++port) {
        const auto& frame = transmitter.sent[static_cast<size_t>(port)];
        EXPECT_EQ(frame.port, port);
        EXPECT_EQ(frame.source, "DL1ABC-7");
        EXPECT_EQ(frame.destination, "DAR001");
        EXPECT_EQ(frame.via, "WIDE1-1,WIDE2-1");
        // Entered 14:05 local, two hours ahead of UTC.
        EXPECT_EQ(frame.data, ";CAR      *091205z4035.90N/02258.20E>");
    }
}

// Both "0" and "0WIDE" send no via path, while "RELAY" goes out as it stands; the report itself
// does not depend on the path.
TEST_F(ObjectListTest, TransmitAddressing) {
    AddGoldenObjects(list);
    struct Case {
        const char* via;
        const char* sentVia;
    };
    for (const Case& c : {Case{"0", ""}, Case{"0WIDE", ""}, Case{"RELAY", "RELAY"}}) {
        profile.WriteText("SETTINGS", "VIAPATH", c.via);
        transmitter.sent.clear();
        list.Transmit(*list.At(1));
        ASSERT_EQ(transmitter.sent.size(), 2u) << c.via;
        EXPECT_EQ(transmitter.sent[0].via, c.sentVia) << c.via;
        EXPECT_EQ(transmitter.sent[0].data, ";LEADERSHI*312230z3348.00S\\15115.00W!");
    }
}

// While the transmitter is disconnected, ticks neither send nor change the countdown, which is
// still 2 after two ticks.
TEST_F(ObjectListTest, NothingIsSentWithoutConnectionOrPortsAndTheCountdownRunsOn) {
    MyObject* object = list.New();
    object->SetName("CAR");
    object->interval = 2;
    object->countdown = 2;
    transmitter.connected = false;
    list.Tick();
    list.Tick();
    EXPECT_TRUE(transmitter.sent.empty());
    EXPECT_EQ(object->countdown, 2);
    transmitter.connected = true;
    ports.Clear();
    list.Tick();
    list.Tick();
    EXPECT_TRUE(transmitter.sent.empty());
    // Row 94 gives an empty report, so even with one port Transmit sends nothing and returns 0.
    object->symbolCode = 94;
    ports.Parse("1;Port1;");
    EXPECT_EQ(list.Transmit(*object), 0);
}

TEST_F(ObjectListTest, SaveWritesTheGoldenFileByteForByte) {
    // Load comes first because a Save before any Load leaves the file as it is (see the later
    // test).
    list.Load();
    AddGoldenObjects(list);
    ASSERT_TRUE(list.Save());
    EXPECT_EQ(FileBytes(), test::ReadTestFile("myobjects_golden.dat"));
    // Save writes a temporary file beside the target and leaves none behind on success.
    EXPECT_FALSE(std::filesystem::exists(list.ObjectsFile().string() + ".tmp"));
}

TEST_F(ObjectListTest, LoadReadsTheGoldenFileBack) {
    ASSERT_TRUE(
        WriteFileAtomically(list.ObjectsFile(), test::ReadTestFile("myobjects_golden.dat")));
    ASSERT_EQ(list.Load(), 2u);
    const MyObject& car = *list.At(0);
    EXPECT_EQ(car.Name(), "CAR");
    EXPECT_EQ(car.SymbolIndex(), 29);
    EXPECT_EQ(car.timeStamp, (SystemTime{2026, 1, 5, 9, 14, 5, 0, 0}));
    EXPECT_EQ(car.interval, 10);
    // Load gives each object a countdown equal to its interval, so a loaded object first sends a
    // full interval later.
    EXPECT_EQ(car.countdown, 10);
    const MyObject& leader = *list.At(1);
    EXPECT_EQ(leader.Name(), "LEADERSHIP");
    EXPECT_EQ(leader.beacon, "Meeting point");
    EXPECT_EQ(leader.SymbolIndex(), 94);
    EXPECT_EQ(leader.latitude, -33.8);
    EXPECT_EQ(leader.longitude, -151.25);
    EXPECT_EQ(leader.timeStamp, (SystemTime{2026, 2, 0, 1, 0, 30, 15, 250}));
    // Saved again, the file is the same.
    ASSERT_TRUE(list.Save());
    EXPECT_EQ(FileBytes(), test::ReadTestFile("myobjects_golden.dat"));
}

// The header is four bytes and each object takes kRecordSize bytes, so a cut anywhere in the
// second record still loads the first. A changed first byte or a file with no whole record loads
// nothing.
TEST_F(ObjectListTest, DamagedFilesLoadWhatIsWhole) {
    const std::vector<uint8_t> golden = test::ReadTestFile("myobjects_golden.dat");
    std::vector<uint8_t> wrongHeader = golden;
    wrongHeader[0] = 122;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        size_t loaded;
    };
    const std::vector<Case> cases = {
        {"Empty", {}, 0},
        {"ShortHeader", {121, 0}, 0},
        {"HeaderOnly", {121, 0, 0, 0}, 0},
        {"WrongHeader", wrongHeader, 0},
        {"SecondRecordCutInItsTimeStamp", {golden.begin(), golden.end() - 10}, 1},
        {"SecondRecordCutInItsStationRecord",
         {golden.begin(), golden.begin() + 4 + ObjectList::kRecordSize + 100},
         1},
        {"Whole", golden, 2},
    };
    for (const Case& c : cases) {
        // A fresh list per case keeps objects from earlier cases out of the counts.
        ObjectList fresh(profile, clock, transmitter, ports, data.Path());
        ASSERT_TRUE(WriteFileAtomically(fresh.ObjectsFile(), c.bytes));
        EXPECT_EQ(fresh.Load(), c.loaded) << c.name;
        EXPECT_EQ(fresh.Count(), c.loaded) << c.name;
    }
}

// Save before Load succeeds without touching the file; once loaded, an emptied list saves only the
// four-byte header.
TEST_F(ObjectListTest, SaveBeforeLoadLeavesTheFileAndAnEmptyListWritesTheHeader) {
    const std::vector<uint8_t> golden = test::ReadTestFile("myobjects_golden.dat");
    ASSERT_TRUE(WriteFileAtomically(list.ObjectsFile(), golden));
    ASSERT_TRUE(list.Save());
    EXPECT_EQ(FileBytes(), golden);

    list.Load();
    list.Clear();
    ASSERT_TRUE(list.Save());
    EXPECT_EQ(FileBytes(), (std::vector<uint8_t>{121, 0, 0, 0}));

    // Loading when there is no file still allows saving.
    std::filesystem::remove(list.ObjectsFile());
    // With no file, Load returns 0 but still allows Save, which then writes the header and one
    // record.
    ObjectList fresh(profile, clock, transmitter, ports, data.Path());
    EXPECT_EQ(fresh.Load(), 0u);
    fresh.New()->SetName("NEW");
    ASSERT_TRUE(fresh.Save());
    EXPECT_EQ(FileBytes().size(), 4 + ObjectList::kRecordSize);
}

TEST_F(ObjectListTest, FailedSaveKeepsTheOldFile) {
    const std::vector<uint8_t> golden = test::ReadTestFile("myobjects_golden.dat");
    ASSERT_TRUE(WriteFileAtomically(list.ObjectsFile(), golden));
    list.Load();
    list.Clear();
    // The temporary file cannot be created where a folder of its name stands.
    std::filesystem::create_directory(list.ObjectsFile().string() + ".tmp");
    std::string error;
    // Save reports the failure both in its result and in the error text, and the golden file stays
    // as it was.
    EXPECT_FALSE(list.Save(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(FileBytes(), golden);
}

}  // namespace
}  // namespace vuzeve
