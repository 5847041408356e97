/*
 * Drives TxPosition with settings held in a MemoryProfile and a fake transmitter that records each
 * frame. The tests check the position report text and the source, destination, via path and port
 * of every frame, and the reason given when an oversized setting is refused. The last tests step
 * BeaconCountdown once per simulated minute and record which ticks say a beacon is due.
 */
#include "app/positionbeacon.h"

#include <gtest/gtest.h>

#include "app/beaconcountdown.h"
#include "base/memoryprofile.h"
#include "support/fakes.h"

namespace vuzeve {
namespace {

class PositionBeaconTest : public ::testing::Test {
protected:
    // With no transmit port list no frame would go out, so every test starts with port 0 alone.
    PositionBeaconTest() { profile.WriteText("SETTINGS", "RADIOPORTSTX", "0,"); }

    MemoryProfile profile;
    test::FakeTransmitter tx;
};

TEST_F(PositionBeaconTest, DefaultsGiveTheHouseSymbol) {
    const BeaconResult result = TxPosition(profile, tx);
    EXPECT_FALSE(result.Refused());
    EXPECT_EQ(result.sent, 1);
    ASSERT_EQ(tx.sent.size(), 1u);
    // With no settings written, symbol index 12 in table 0 gives '/' and '-', and the default
    // comment follows the symbol code.
    EXPECT_EQ(tx.sent[0].data, "=4035.90N/02258.20E-Vuzeve");
    EXPECT_EQ(tx.sent[0].source, "NOCALL");
    EXPECT_EQ(tx.sent[0].destination, "DAR001");
    EXPECT_EQ(tx.sent[0].via, "");
    EXPECT_EQ(tx.sent[0].port, 0);
}

TEST_F(PositionBeaconTest, InformationFieldFromSettings) {
    profile.WriteText("SETTINGS", "MYCALL", "DL1ABC-9");
    profile.WriteText("SETTINGS", "POSLATITUDE", "5130.00S");
    profile.WriteText("SETTINGS", "POSLONGITUDE", "00012.34W");
    // An empty comment leaves the report ending at the symbol code.
    profile.WriteText("SETTINGS", "POSTEXT", "");
    // The symbol character is '!' plus the index, so 0 gives '!', 93 gives '~' and 12 gives '-';
    // table 0 gives '/' and any other table a backslash.
    const struct {
        int table;
        int symbol;
        const char* info;
    } cases[] = {
        {1, 0, "=5130.00S\\00012.34W!"},
        {0, 93, "=5130.00S/00012.34W~"},
        {7, 12, "=5130.00S\\00012.34W-"},  // any table but 0 is the alternate one
    };
    for (const auto& c : cases) {
        tx.sent.clear();
        profile.WriteInt("SETTINGS", "POSICONTABLE", c.table);
        profile.WriteInt("SETTINGS", "POSICON", c.symbol);
        TxPosition(profile, tx);
        ASSERT_EQ(tx.sent.size(), 1u);
        EXPECT_EQ(tx.sent[0].data, c.info);
        EXPECT_EQ(tx.sent[0].source, "DL1ABC-9");
    }
}

TEST_F(PositionBeaconTest, ViaPath) {
    // A path that starts with '0' is turned off whatever follows it, and an empty one sends no
    // path; anything else goes out as written.
    const struct {
        const char* setting;
        const char* via;
    } cases[] = {
        {"0", ""}, {"0WIDE1-1", ""},       {"0,WIDE2-2", ""},
        {"", ""},  {"WIDE1-1", "WIDE1-1"}, {"WIDE1-1,WIDE2-1", "WIDE1-1,WIDE2-1"},
    };
    for (const auto& c : cases) {
        tx.sent.clear();
        profile.WriteText("SETTINGS", "VIAPATH", c.setting);
        TxPosition(profile, tx);
        ASSERT_EQ(tx.sent.size(), 1u) << c.setting;
        EXPECT_EQ(tx.sent[0].via, c.via) << c.setting;
    }
}

TEST_F(PositionBeaconTest, OneFramePerListedPortInOrder) {
    // The list is split at commas and empty pieces are skipped; a piece that is not a number is
    // read as port 0. Each port gets the same frame in the listed order, and result.sent counts
    // them.
    const struct {
        const char* setting;
        std::vector<int> ports;
    } cases[] = {
        {"1,0,", {1, 0}}, {"2", {2}}, {"", {}}, {",,3,", {3}}, {"x,", {0}}, {"4,5,6,", {4, 5, 6}},
    };
    for (const auto& c : cases) {
        tx.sent.clear();
        profile.WriteText("SETTINGS", "RADIOPORTSTX", c.setting);
        const BeaconResult result = TxPosition(profile, tx);
        std::vector<int> ports;
        for (const auto& s : tx.sent) {
            ports.push_back(s.port);
            EXPECT_EQ(s.data, tx.sent[0].data);
        }
        EXPECT_EQ(ports, c.ports) << c.setting;
        EXPECT_EQ(result.sent, static_cast<int>(c.ports.size())) << c.setting;
        EXPECT_FALSE(result.Refused()) << c.setting;
    }
}

TEST_F(PositionBeaconTest, NothingWithoutConnection) {
    // A transmitter that is not connected gets no frame, and this is not counted as a refusal.
    tx.connected = false;
    const BeaconResult result = TxPosition(profile, tx);
    EXPECT_EQ(result.sent, 0);
    EXPECT_FALSE(result.Refused());
    EXPECT_TRUE(tx.sent.empty());
}

TEST_F(PositionBeaconTest, UnsafeSettingsAreRefusedWithAReason) {
    // Each case uses a fresh profile so only one setting is over its limit, and the error must
    // name that setting or, for a symbol, the bad number. The sizes are one past what is accepted:
    // 16 call characters, 200 of path, 100 of port list, a 400-character report, and symbols
    // outside 0 to 93.
    const struct {
        const char* name;
        const char* key;
        std::string text;  // empty: write `number` instead
        int number;
        const char* reason;
    } cases[] = {
        {"LongCall", "MYCALL", std::string(16, 'C'), 0, "MYCALL"},
        {"LongViaPath", "VIAPATH", std::string(200, 'V'), 0, "via path"},
        {"LongPortList", "RADIOPORTSTX", std::string(50, '0') + std::string(50, ','), 0, "ports"},
        {"LongReport", "POSTEXT", std::string(380, 'c'), 0, "position report"},
        {"SymbolTooHigh", "POSICON", "", 94, "symbol 94"},
        {"SymbolNegative", "POSICON", "", -1, "symbol -1"},
    };
    for (const auto& c : cases) {
        MemoryProfile p;
        p.WriteText("SETTINGS", "RADIOPORTSTX", "0,");
        if (c.text.empty()) {
            p.WriteInt("SETTINGS", c.key, c.number);
        } else {
            p.WriteText("SETTINGS", c.key, c.text);
        }
        tx.sent.clear();
        const BeaconResult result = TxPosition(p, tx);
        EXPECT_TRUE(tx.sent.empty()) << c.name;
        EXPECT_EQ(result.sent, 0) << c.name;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.name << ": " << result.error;
    }
}

// Each setting sits exactly at its largest accepted size: 15 call characters, 199 of path, 99 of
// port list and a 399-character report.
TEST_F(PositionBeaconTest, LimitsThemselvesAreAccepted) {
    profile.WriteText("SETTINGS", "MYCALL", std::string(15, 'C'));
    profile.WriteText("SETTINGS", "VIAPATH", std::string(199, 'V'));
    // 20 characters before the comment, 379 of comment: 399 in all.
    profile.WriteText("SETTINGS", "POSTEXT", std::string(379, 'c'));
    // "1," followed by 97 commas is 99 characters; the empty pieces add no ports, so one frame
    // goes out, on port 1.
    profile.WriteText("SETTINGS", "RADIOPORTSTX", "1," + std::string(97, ','));
    const BeaconResult result = TxPosition(profile, tx);
    EXPECT_FALSE(result.Refused()) << result.error;
    ASSERT_EQ(tx.sent.size(), 1u);
    EXPECT_EQ(tx.sent[0].data.size(), 399u);

    // A path that is not used is not measured.
    profile.WriteText("SETTINGS", "VIAPATH", "0" + std::string(300, 'V'));
    EXPECT_FALSE(TxPosition(profile, tx).Refused());
}

// With POSEVERY 3 the first tick is due, then every third tick after it: 1, 4, 7 and 10.
TEST(BeaconCountdown, FirstAfterOneTickThenEveryPosEvery) {
    MemoryProfile profile;
    profile.WriteInt("SETTINGS", "POSEVERY", 3);
    BeaconCountdown countdown;
    std::vector<int> due;
    for (int minute = 1; minute <= 10; ++minute) {
        if (countdown.Tick(profile)) {
            due.push_back(minute);
        }
    }
    EXPECT_EQ(due, (std::vector<int>{1, 4, 7, 10}));
}

// Without POSEVERY the period is 30, so ticks 1, 31 and 61 are due.
TEST(BeaconCountdown, DefaultPeriodIsThirtyMinutes) {
    MemoryProfile profile;
    BeaconCountdown countdown;
    std::vector<int> due;
    for (int minute = 1; minute <= 61; ++minute) {
        if (countdown.Tick(profile)) {
            due.push_back(minute);
        }
    }
    EXPECT_EQ(due, (std::vector<int>{1, 31, 61}));
}

TEST(BeaconCountdown, PosEveryZeroStopsBeaconingForTheRun) {
    MemoryProfile profile;
    profile.WriteInt("SETTINGS", "POSEVERY", 0);
    BeaconCountdown countdown;
    EXPECT_FALSE(countdown.Tick(profile));
    // Turning it on again later does not bring the countdown back to 1.
    profile.WriteInt("SETTINGS", "POSEVERY", 2);
    for (int minute = 2; minute <= 100; ++minute) {
        EXPECT_FALSE(countdown.Tick(profile)) << minute;
    }
    // Once POSEVERY 0 has been read the countdown is negative, and after a hundred more ticks it
    // still is, which is why the later value of 2 never makes a tick due.
    EXPECT_LT(countdown.Value(), 0);
}

}  // namespace
}  // namespace vuzeve
