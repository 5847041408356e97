/*
 * Tests the position beacon, which turns a GPS fix into a Mic-E frame and decides whether the
 * frame is due. The fixture writes a callsign and a transmit port list into an in-memory profile.
 * It feeds $GPRMC sentences through the NMEA parser and passes each fix first to BuildFrame, then
 * to OnFix. A manual clock sets the time, and a fake transmitter records each frame that is sent.
 * The cases cover the time and distance rules, distance units, a clock set back, fixes without a
 * position, frame bytes and their decoding, symbols, speed and course limits, port lists and the
 * monitor echo.
 */
#include "gps/gpsbeacon.h"

#include <gtest/gtest.h>

#include <string>

#include "aprs/mice.h"
#include "base/memoryprofile.h"
#include "gps/nmeaparser.h"
#include "support/fakes.h"
#include "support/nmeasentence.h"

namespace vuzeve {
namespace {

using test::NmeaSentence;

class GpsBeaconTest : public ::testing::Test {
protected:
    // DL1ABC-9 is the source call that the frame tests expect on every transmission. "0," leaves
    // port 0 as the only transmit port, so each due beacon adds exactly one entry to tx.sent
    // unless a test rewrites RADIOPORTSTX.
    GpsBeaconTest() {
        profile.WriteText("GPS", "CALL", "DL1ABC-9");
        profile.WriteText("GPS", "RADIOPORTSTX", "0,");
    }

    // The receiver reports a position (latitude minutes north of 40°, longitude east of 23°).
    const GpsFix& Report(const std::string& latitude, const std::string& longitude = "02300.000",
                         const std::string& speed = "0.0", const std::string& course = "0.0") {
        // Status A marks the sentence as a valid position. Latitude is ddmm.mmm, so "4001.200" is
        // 40° 1.2', which is 1.2 × 1.853 ≈ 2.22 km north of "4000.000".
        parser.HandleLine(NmeaSentence("$GPRMC,120000,A," + latitude + ",N," + longitude + ",E," +
                                       speed + "," + course + ",010126,,"));
        return parser.Fix();
    }

    // The beacon decision on the current fix, transmitting when due.
    GpsBeacon::Reason Step(const GpsFix& fix) {
        // A fix without a position yields no frame, and the beacon is then never asked, so nothing
        // can be sent.
        const auto frame = beacon.BuildFrame(fix);
        if (!frame) {
            return GpsBeacon::Reason::kNone;
        }
        // OnFix decides and transmits in one call; the returned reason tells whether it sent, and
        // why.
        return beacon.OnFix(fix, *frame);
    }

    MemoryProfile profile;
    ManualClock clock;
    test::FakeTransmitter tx;
    // Declared after profile, clock and tx, so those three are already constructed when the beacon
    // receives references to them.
    GpsBeacon beacon{profile, clock, tx};
    NmeaParser parser;
};

using Reason = GpsBeacon::Reason;

TEST_F(GpsBeaconTest, TimeAndDistanceRules) {
    struct Move {
        int seconds;           // since the previous step
        const char* latitude;  // minutes: one minute of latitude is 1.853 km
        Reason reason;
    };
    const struct {
        const char* name;
        int everyMinutes;
        int everyKm;
        std::vector<Move> steps;
    } cases[] = {
        {"stationary: the first fix, then more than 10 whole minutes later",
         10,
         2,
         {{0, "4000.000", Reason::kFirst},
          {600, "4000.000", Reason::kNone},   // 10 minutes: not more than 10
          {59, "4000.000", Reason::kNone},    // 10:59 is still 10 whole minutes
          {1, "4000.000", Reason::kTime},     // 11 minutes
          {60, "4000.000", Reason::kNone}}},  // counted from the last one sent
        {"moving: distance from the last position sent, not from the last fix",
         10,
         2,
         {{0, "4000.000", Reason::kFirst},
          {30, "4000.600", Reason::kNone},      // 1.1 km
          {30, "4001.000", Reason::kNone},      // 1.85 km
          {30, "4001.200", Reason::kDistance},  // 2.2 km
          {30, "4002.000", Reason::kNone},      // 1.5 km from 4001.20
          {30, "4002.300", Reason::kDistance}}},
        {"time rule off",
         0,
         2,
         {{0, "4000.000", Reason::kFirst},
          {3600, "4000.000", Reason::kNone},
          {36000, "4000.000", Reason::kNone},
          {1, "4001.200", Reason::kDistance}}},
        {"any movement with a distance of 0",
         0,
         0,
         {{0, "4000.000", Reason::kFirst},
          {1, "4000.000", Reason::kNone},
          {1, "4000.010", Reason::kDistance},
          {1, "4000.019", Reason::kNone}}},  // the same hundredth of a minute
    };
    // Every case starts from a beacon that has sent nothing, so its first step must report kFirst.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        profile.WriteInt("GPS", "TXEVERYTIME", c.everyMinutes);
        profile.WriteInt("GPS", "TXEVERYDISTANCE", c.everyKm);
        // Forget comes after the settings are written; the settings are read at decision time,
        // while Forget clears the last position and time sent.
        beacon.Forget();
        tx.sent.clear();
        size_t sent = 0;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            // Seconds accumulate between steps. The time rule counts whole minutes since the last
            // transmission: 600 s and 659 s are both 10 minutes and do not exceed 10, while 660 s
            // is 11 and sends.
            clock.AdvanceSeconds(c.steps[i].seconds);
            EXPECT_EQ(Step(Report(c.steps[i].latitude)), c.steps[i].reason) << "step " << i;
            // With one transmit port, each step whose reason is not kNone must add exactly one
            // frame.
            sent += c.steps[i].reason == Reason::kNone ? 0 : 1;
            EXPECT_EQ(tx.sent.size(), sent) << "step " << i;
        }
    }
}

// No interval settings are written, so the beacon's defaults apply. 4001.000 is 1.85 km away and
// stays silent, while 4001.100 (2.04 km) sends by distance. That transmission restarts the timer,
// so 11 minutes later the time rule fires.
TEST_F(GpsBeaconTest, DefaultsAreTenMinutesAndTwoKilometres) {
    EXPECT_EQ(Step(Report("4000.000")), Reason::kFirst);
    clock.AdvanceSeconds(10 * 60 + 59);
    EXPECT_EQ(Step(Report("4001.000")), Reason::kNone);
    EXPECT_EQ(Step(Report("4001.100")), Reason::kDistance);
    clock.AdvanceSeconds(11 * 60);
    EXPECT_EQ(Step(Report("4001.100")), Reason::kTime);
}

// The threshold 2 is read in the operator's unit: 1.2' is 2.22 km but only 1.38 miles, and 2.0' is
// 3.71 km, which is 2.30 miles. Formats 10 and 8 count miles, 7 and 6 count kilometres.
TEST_F(GpsBeaconTest, DistanceInMilesWhenTheOperatorCountsInMiles) {
    profile.WriteInt("GPS", "TXEVERYTIME", 0);
    const struct {
        int unit;  // DISTANCE_FORMAT
        const char* latitude;
        Reason reason;
    } cases[] = {
        {7, "4001.200", Reason::kDistance},   // 2.2 km
        {10, "4001.200", Reason::kNone},      // 1.4 miles
        {10, "4002.000", Reason::kDistance},  // 2.3 miles
        {8, "4002.000", Reason::kDistance},
        {6, "4001.200", Reason::kDistance},  // no distance unit of its own: km
    };
    for (const auto& c : cases) {
        profile.WriteInt("SETTINGS", "DISTANCE_FORMAT", c.unit);
        beacon.Forget();
        // Each case sends a fresh first beacon at 4000.000, so the second fix is measured from
        // there.
        EXPECT_EQ(Step(Report("4000.000")), Reason::kFirst);
        EXPECT_EQ(Step(Report(c.latitude)), c.reason) << c.unit << " " << c.latitude;
    }
}

// After the first beacon the local clock moves an hour back. A plain difference of local times
// would then be negative for the next hour, yet 11 minutes later the time rule must still fire.
TEST_F(GpsBeaconTest, AClockSetBackDoesNotHoldTheBeacon) {
    EXPECT_EQ(Step(Report("4000.000")), Reason::kFirst);
    // Summer time ends: the local clock goes back an hour.
    SystemTime local = clock.LocalNow();
    local.hour = static_cast<uint16_t>(local.hour - 1);
    clock.SetLocal(local);
    clock.AdvanceSeconds(11 * 60);
    EXPECT_EQ(Step(Report("4000.000")), Reason::kTime);
}

TEST_F(GpsBeaconTest, NothingBeforeAValidPosition) {
    // The receiver talks, but has no fix yet.
    parser.HandleLine(NmeaSentence("$GPRMC,,V,,,,,,,,,,N"));
    parser.HandleLine(NmeaSentence("$GPGGA,,,,,,0,00,99.99,,,,,,"));
    EXPECT_FALSE(beacon.BuildFrame(parser.Fix()));
    // Decide works on a fix alone, without a frame, and says kNone while no position is known.
    EXPECT_EQ(beacon.Decide(parser.Fix()), Reason::kNone);
    EXPECT_TRUE(tx.sent.empty());
}

// Speed and course use the Mic-E scheme. Byte 4 is 37 / 10 + 28 = 31. Byte 5 is (37 % 10) × 10 +
// 250 / 100 + 32 = 104. Byte 6 is 250 % 100 + 28 = 78. Longitude degrees 5 take the offset range
// for 0–9° as 5 + 118 = 123, and minutes 30 become 30 + 28 = 58.
TEST_F(GpsBeaconTest, FrameDecodesBackToTheFix) {
    profile.WriteText("GPS", "VIAPATH", "WIDE1-1,WIDE2-1");
    profile.WriteText("GPS", "RADIOPORTSTX", "0,1,");
    const GpsFix& fix = Report("4038.1234", "00530.0000", "37.9", "250.8");
    const auto frame = beacon.BuildFrame(fix);
    ASSERT_TRUE(frame);
    // Nine characters on the air, no terminating zero.
    ASSERT_EQ(frame->info.size(), 9u);
    EXPECT_EQ(frame->info[7], '>');  // symbol 29 of the primary table: a car
    EXPECT_EQ(frame->info[8], '/');
    // Speed 37 and course 250 in bytes 4 to 6; longitude 5° 30' East with the offset.
    EXPECT_EQ(frame->info.substr(4, 3), std::string({31, 104, 78}));
    EXPECT_EQ(static_cast<unsigned char>(frame->info[1]), 123);
    EXPECT_EQ(static_cast<unsigned char>(frame->info[2]), 58);

    // Latitude travels in the destination call, so decoding needs both fields; 38.1234' comes back
    // to hundredths of a minute as 4038.12.
    const auto decoded = DecodeMicE(frame->info, frame->destination);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->latitudeText, "4038.12N");
    EXPECT_EQ(decoded->longitudeText, "00530.00E");
    EXPECT_EQ(decoded->speed, 37);
    EXPECT_EQ(decoded->course, 250);

    // With ports "0,1," one identical copy goes out per port, in the listed order.
    EXPECT_EQ(beacon.OnFix(fix, *frame), Reason::kFirst);
    ASSERT_EQ(tx.sent.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(tx.sent[i].data, frame->info);
        EXPECT_EQ(tx.sent[i].destination, frame->destination);
        EXPECT_EQ(tx.sent[i].source, "DL1ABC-9");
        EXPECT_EQ(tx.sent[i].via, "WIDE1-1,WIDE2-1");
        EXPECT_EQ(tx.sent[i].port, static_cast<int>(i));
    }
    // The transmission time is stamped with the clock's local time.
    EXPECT_EQ(beacon.LastTransmission(), clock.LocalNow());
}

// The symbol character is '!' plus the index: 29 gives '>' and 93 gives '~'. Indices outside 0–93
// fall back to the car. Table 0 selects '/' and table 1 selects '\'.
TEST_F(GpsBeaconTest, SymbolFromTheSettings) {
    const struct {
        int table;
        int symbol;
        char code;
        char tableId;
    } cases[] = {
        {0, 29, '>', '/'}, {1, 29, '>', '\\'}, {0, 0, '!', '/'},
        {0, 93, '~', '/'}, {0, 94, '>', '/'},  // outside the table: the car
        {0, -1, '>', '/'},
    };
    const GpsFix& fix = Report("4038.1234");
    for (const auto& c : cases) {
        profile.WriteInt("GPS", "POSICONTABLE", c.table);
        profile.WriteInt("GPS", "POSICON", c.symbol);
        const auto frame = beacon.BuildFrame(fix);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->info[7], c.code) << c.symbol;
        EXPECT_EQ(frame->info[8], c.tableId) << c.table;
    }
}

// Speed is cut to whole knots (0.9 → 0, 12.5 → 12) and capped at 799. Course 359.9 becomes 359,
// while 360.0 and 720.5 both come out as 0.
TEST_F(GpsBeaconTest, CourseAndSpeedOutsideWhatMicECarries) {
    const struct {
        const char* speed;
        const char* course;
        int wantSpeed;
        int wantCourse;
    } cases[] = {
        {"0.9", "359.9", 0, 359},
        {"12.5", "360.0", 12, 0},
        {"1500.0", "720.5", 799, 0},
    };
    for (const auto& c : cases) {
        const auto frame = beacon.BuildFrame(Report("4038.1234", "02300.000", c.speed, c.course));
        ASSERT_TRUE(frame) << c.speed;
        const auto decoded = DecodeMicE(frame->info, frame->destination);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->speed, c.wantSpeed) << c.speed;
        EXPECT_EQ(decoded->course, c.wantCourse) << c.course;
    }
}

// The port list keeps its order ("2,0," sends on 2, then 0) and needs no trailing comma. Empty or
// blank entries send nothing, and a disconnected transmitter sends on no port.
TEST_F(GpsBeaconTest, PortsAndConnection) {
    const GpsFix& fix = Report("4038.1234");
    const auto frame = beacon.BuildFrame(fix);
    ASSERT_TRUE(frame);
    const struct {
        const char* ports;
        bool connected;
        std::vector<int> sentOn;
    } cases[] = {
        {"0,", true, {0}}, {"2,0,", true, {2, 0}}, {"1", true, {1}},
        {"", true, {}},    {",, ,", true, {}},     {"0,1,", false, {}},
    };
    for (const auto& c : cases) {
        profile.WriteText("GPS", "RADIOPORTSTX", c.ports);
        tx.connected = c.connected;
        tx.sent.clear();
        // Transmit is called directly, bypassing the time and distance decision.
        beacon.Transmit(fix, *frame);
        std::vector<int> ports;
        for (const auto& sent : tx.sent) {
            ports.push_back(sent.port);
        }
        EXPECT_EQ(ports, c.sentOn) << c.ports;
        // Sent or not, the beacon counts as done: the next one is due by the rules.
        EXPECT_EQ(beacon.Decide(fix), Reason::kNone) << c.ports;
    }
}

// The echo mimics a monitor line: port 0, the own call, the destination, UI with pid F0 and the
// frame length. The bracketed time comes from the GGA time field 143308.00, followed by the info
// bytes.
TEST_F(GpsBeaconTest, EchoIsAMonitorTextOfTheOwnCall) {
    parser.HandleLine(
        NmeaSentence("$GPGGA,143308.00,5546.81975,N,02334.70604,E,1,09,1.26,127.1,M"));
    const auto frame = beacon.BuildFrame(parser.Fix());
    ASSERT_TRUE(frame);
    EXPECT_EQ(beacon.EchoText(parser.Fix(), *frame), " 0:Fm DL1ABC-9 To " + frame->destination +
                                                         " <UI pid=F0 Len=9 >[14:33:08]\n" +
                                                         frame->info + "\n");
}

}  // namespace
}  // namespace vuzeve
