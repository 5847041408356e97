/*
 * Tests a station database that keeps stations in one ordered list. It looks them up by call, by
 * object name and owner, or by id, and tells registered listeners of each add, move, removal and
 * clear. It also drops stations that have not been heard for too long and saves and loads a binary
 * stations file in a temporary directory. Each test gets a fresh fixture whose database shares its
 * profile, manual clock and directory, with a recording listener already attached. Several tests
 * start from a golden stations file of two records, whole, cut short or with an altered first
 * byte.
 */
#include "aprs/stationdatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "aprs/trackfile.h"
#include "base/memoryprofile.h"
#include "support/fakes.h"
#include "support/stationfakes.h"

namespace vuzeve {
namespace {

class StationDatabaseTest : public ::testing::Test {
protected:
    // The directory, profile and clock are declared before db, so they exist when db's constructor
    // takes them. listener is declared after db but is only registered in the constructor body,
    // once every member is built.
    StationDatabaseTest() : clock({2026, 1, 0, 4, 12, 0, 0, 0}), db(profile, clock, dir.Path()) {
        db.AddListener(&listener);
    }

    std::filesystem::path StationsFile() const { return db.StationsFile(); }

    // cut bytes are taken off the file's end, so 0 copies the whole golden file and larger values
    // leave a truncated tail.
    void CopyGolden(size_t cut = 0) {
        std::vector<uint8_t> bytes = test::ReadTestFile("stations_golden.dat");
        bytes.resize(bytes.size() - cut);
        ASSERT_TRUE(WriteFileAtomically(StationsFile(), bytes));
    }

    // Calls in the database's iteration order, which these tests treat as the list order that
    // BringToTop and Load change.
    std::vector<std::string> Calls() const {
        std::vector<std::string> calls;
        for (const Station& station : db) {
            calls.push_back(station.Call());
        }
        return calls;
    }

    test::TempDir dir;
    MemoryProfile profile;
    ManualClock clock;
    StationDatabase db;
    test::RecordingStationListener listener;
};

TEST_F(StationDatabaseTest, FindsFollowListOrder) {
    Station* a = db.Create("A", "");
    Station* object1 = db.Create("OBJ", "OWNER1");
    Station* object2 = db.Create("OBJ", "OWNER2");
    Station* b = db.Create("B", "");
    EXPECT_EQ(db.Count(), 4u);
    // Ids count from 1 in creation order, so B, the fourth created, gets 4.
    EXPECT_EQ(a->Id(), 1);
    EXPECT_EQ(b->Id(), 4);
    EXPECT_EQ(db.FindByCall("A"), a);
    EXPECT_EQ(db.FindByCall("a"), nullptr);
    // Objects are found by name and owner, stations by call.
    EXPECT_EQ(db.FindByCall("OBJ"), nullptr);
    EXPECT_EQ(db.FindObject("OBJ", "OWNER1"), object1);
    EXPECT_EQ(db.FindObject("OBJ", "OWNER2"), object2);
    EXPECT_EQ(db.FindObject("A", ""), nullptr);
    EXPECT_EQ(db.FindObject("OBJ", "OWNER3"), nullptr);
    EXPECT_EQ(db.FindById(3), object2);
    EXPECT_EQ(db.FindById(99), nullptr);
    // Id 0 does not name a record: it finds the station at the list's end, which is the last one
    // created until BringToTop moves another there.
    EXPECT_EQ(db.FindById(0), b);

    // object1 moves to the list's end but keeps id 2, as the finds below show.
    db.BringToTop(object1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A", "OBJ", "B", "OBJ"}));
    EXPECT_EQ(db.FindById(0), object1);
    EXPECT_EQ(db.FindObject("OBJ", "OWNER1"), object1);
    EXPECT_EQ(db.FindById(2), object1);

    EXPECT_TRUE(db.Remove(object2));
    EXPECT_EQ(db.FindObject("OBJ", "OWNER2"), nullptr);
    EXPECT_EQ(db.FindObject("OBJ", "OWNER1"), object1);
    EXPECT_TRUE(db.Remove(a));
    EXPECT_EQ(db.First(), b);
    EXPECT_EQ(db.Next(b), object1);
    EXPECT_EQ(db.Next(object1), nullptr);

    // A station with a held call that the database does not own is refused, and the count stays 2.
    Station stranger("B", "");
    EXPECT_FALSE(db.Remove(&stranger));
    EXPECT_EQ(db.Count(), 2u);
    // Events carry ids; the refused removal adds none.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"added 1", "added 2", "added 3", "added 4",
                                                         "top 2", "removed 3", "removed 1"}));
    db.Clear();
    EXPECT_EQ(db.Count(), 0u);
    EXPECT_EQ(db.FindByCall("B"), nullptr);
    EXPECT_EQ(db.FindById(0), nullptr);
    EXPECT_EQ(listener.events.back(), "cleared");
    // Ids go on after a clear.
    EXPECT_EQ(db.Create("C", "")->Id(), 5);
}

// Removals from the middle of probe runs must leave every other record findable.
TEST_F(StationDatabaseTest, IndexesStayExactThroughManyRemovals) {
    std::vector<Station*> stations;
    std::map<std::pair<std::string, std::string>, int> left;
    // The call K<i mod 1000> repeats for i, i+1000 and i+2000, which share parity, so each of 1000
    // keys is created three times with one owner. left counts the copies of each key still held.
    for (int i = 0; i < 3000; ++i) {
        stations.push_back(db.Create("K" + std::to_string(i % 1000), i % 2 ? "O" : ""));
        ++left[{stations.back()->Call(), stations.back()->Owner()}];
    }
    // A fixed seed keeps the removal order the same on every run; every second shuffled station
    // goes, 1500 in all.
    std::mt19937 random(7);
    std::shuffle(stations.begin(), stations.end(), random);
    for (size_t i = 0; i < stations.size(); i += 2) {
        --left[{stations[i]->Call(), stations[i]->Owner()}];
        ASSERT_TRUE(db.Remove(stations[i]));
    }
    // Stations are found by call, objects by name and owner.
    const auto find = [&](const std::string& call, const std::string& owner) {
        return owner.empty() ? db.FindByCall(call) : db.FindObject(call, owner);
    };
    for (const auto& [key, count] : left) {
        EXPECT_EQ(find(key.first, key.second) != nullptr, count > 0) << key.first;
    }
    for (const Station& station : db) {
        const Station* first = find(station.Call(), station.Owner());
        ASSERT_NE(first, nullptr);
        // A lookup returns a copy whose id is no higher than any held copy of the same key, so the
        // earliest created copy still held.
        EXPECT_LE(first->Id(), station.Id());
        EXPECT_EQ(first->Owner(), station.Owner());
    }
    EXPECT_EQ(db.Count(), 1500u);
}

TEST_F(StationDatabaseTest, RecordInTheDatabaseIsNotOverwrittenByRead) {
    Station* station = db.Create("A", "");
    const std::vector<uint8_t> golden = test::ReadTestFile("stations_golden.dat");
    ByteReader in(golden);
    // Past the first 4 bytes the reader sits at the first golden record. Read must refuse a
    // station the database holds, so its call and its index entry stay as they were.
    in.Skip(4);
    EXPECT_FALSE(station->Read(in));
    EXPECT_EQ(station->Call(), "A");
    EXPECT_EQ(db.FindByCall("A"), station);
}

TEST_F(StationDatabaseTest, HitTestStepsThroughOverlappingStations) {
    db.Create("A", "");
    const Station* b = db.Create("B", "");
    const Station* c = db.Create("C", "");
    // Matches every station but A. HitTest searches from the list's start, so B comes before C,
    // and HitTestAfter carries on past the given station until the list ends.
    const auto atB = [](const Station& s) { return s.Call() != "A"; };
    EXPECT_EQ(db.HitTest(atB), b);
    EXPECT_EQ(db.HitTestAfter(b, atB), c);
    EXPECT_EQ(db.HitTestAfter(c, atB), nullptr);
    EXPECT_EQ(db.HitTest([](const Station&) { return false; }), nullptr);
}

TEST_F(StationDatabaseTest, RemovedStationCanBeReadWhileListenersAreTold) {
    Station* a = db.Create("A", "");
    a->SetBeacon("still here");
    std::string seen;
    // This runs inside Remove: the station must still be found by id, beacon intact, while
    // listeners are told, and it is gone only after Remove returns.
    listener.onRemoved = [&](int32_t id) {
        const Station* station = db.FindById(id);
        seen = station ? station->beacon : "gone";
    };
    ASSERT_TRUE(db.Remove(a));
    EXPECT_EQ(seen, "still here");
    EXPECT_EQ(db.FindById(1), nullptr);
}

TEST_F(StationDatabaseTest, ListenersMayUnregisterWhileBeingTold) {
    test::RecordingStationListener second;
    db.AddListener(&second);
    db.AddListener(&second);  // once only
    // listener was registered first, so it hears the removal first and unregisters second before
    // second is told. second therefore sees only the first add.
    listener.onRemoved = [&](int32_t) { db.RemoveListener(&second); };
    Station* a = db.Create("A", "");
    db.Remove(a);
    db.Create("B", "");
    EXPECT_EQ(second.events, (std::vector<std::string>{"added 1"}));
    EXPECT_EQ(listener.events.back(), "added 2");
}

TEST_F(StationDatabaseTest, ExpiresAfterTheLimitAndDeletesTheTrackFile) {
    Station* old = db.Create("OLD-1", "");
    // Only OLD-1 gets a track point, so only it has a track file for expiry to delete.
    old->lastHeard = clock.LocalNow();
    Station* fresh = db.Create("NEW", "");
    ASSERT_TRUE(old->AppendTrackPoint(dir.Path()));
    const auto track = TrackFilePath(dir.Path(), "OLD-1");
    ASSERT_TRUE(std::filesystem::exists(track));

    clock.AdvanceSeconds(60);
    fresh->lastHeard = clock.LocalNow();
    clock.AdvanceSeconds(179 * 60);  // OLD-1 is 180 minutes old
    // With no EXPIRETIME in the profile, a station 180 minutes unheard is kept; one second more
    // removes it together with its track file.
    db.Tick();
    EXPECT_EQ(db.Count(), 2u);
    clock.AdvanceSeconds(1);
    db.Tick();
    EXPECT_EQ(db.Count(), 1u);
    EXPECT_EQ(db.FindByCall("OLD-1"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(track));
    EXPECT_EQ(listener.events.back(), "removed 1");

    // Expire reads the 10-minute limit from the profile and drops NEW, which is 179 minutes and a
    // second old; it returns how many it removed.
    profile.WriteInt("SETTINGS", "EXPIRETIME", 10);
    EXPECT_EQ(db.Expire(), 1u);
    EXPECT_EQ(db.Count(), 0u);
}

TEST_F(StationDatabaseTest, SaveAndLoadKeepTheGoldenRecords) {
    CopyGolden();
    EXPECT_EQ(db.Load(), 2u);
    // Load keeps the file's record order and numbers the records 1 and 2 in it; the object's name
    // keeps its trailing blanks.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"N0CALL-9", "LEADER   "}));
    EXPECT_EQ(db.FindObject("LEADER   ", "N0CALL")->Id(), 2);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"added 1", "added 2"}));

    // The file is deleted first, so the byte comparison proves that Save wrote it anew; no .tmp
    // file may remain afterwards.
    std::filesystem::remove(StationsFile());
    ASSERT_TRUE(db.Save());
    EXPECT_EQ(*ReadWholeFile(StationsFile()), test::ReadTestFile("stations_golden.dat"));
    EXPECT_FALSE(std::filesystem::exists(StationsFile().string() + ".tmp"));
}

TEST_F(StationDatabaseTest, LoadAppendsAndExpiresStaleRecords) {
    CopyGolden();
    TrackPoint point;
    // A track file under the object's name shows that dropping the object during Load does not
    // touch it.
    ASSERT_TRUE(AppendTrackPoint(TrackFilePath(dir.Path(), "LEADER   "), point, true));
    db.Create("FIRST", "")->lastHeard = clock.LocalNow();
    // The object was last heard at 09:30, the station at 11:22.
    clock.SetLocal({2026, 1, 0, 4, 12, 31, 0, 0});
    // Load returns the records it kept. After the clock moves on, the golden object is past the
    // limit and dropped, while the station is appended after FIRST, which was already held.
    EXPECT_EQ(db.Load(), 1u);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"FIRST", "N0CALL-9"}));
    // Objects keep no track: a file of the object's name is a station's and stays.
    EXPECT_TRUE(std::filesystem::exists(TrackFilePath(dir.Path(), "LEADER   ")));
}

// One damaged variant of the golden file: header replaces the first byte unless it is 0.
struct BadFileCase {
    const char* name;
    size_t cut;       // bytes cut off the golden file's end
    int32_t header;   // 0: keep
    size_t expected;  // records loaded
};

class StationsFileLoadTest : public StationDatabaseTest,
                             public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(StationsFileLoadTest, LoadsWhatIsWhole) {
    const BadFileCase& c = GetParam();
    std::vector<uint8_t> bytes = test::ReadTestFile("stations_golden.dat");
    bytes.resize(bytes.size() - c.cut);
    if (c.header != 0) {
        bytes[0] = static_cast<uint8_t>(c.header);
    }
    ASSERT_TRUE(WriteFileAtomically(StationsFile(), bytes));
    EXPECT_EQ(db.Load(), c.expected);
    EXPECT_EQ(db.Count(), c.expected);
}

// Cuts count back from the end in 7212-byte steps. Cutting one byte spoils only the last record,
// and leaving 20 bytes of it still keeps the first. Cutting 2*7212 leaves only the header, and one
// byte more shortens that too. A replaced first byte rejects the whole file.
INSTANTIATE_TEST_SUITE_P(Cases, StationsFileLoadTest,
                         ::testing::Values(BadFileCase{"Whole", 0, 0, 2},
                                           BadFileCase{"LastRecordShort", 1, 0, 1},
                                           BadFileCase{"OnlyACallLeft", 7212 - 20, 0, 1},
                                           BadFileCase{"HeaderOnly", 2 * 7212, 0, 0},
                                           BadFileCase{"ShortHeader", 2 * 7212 + 1, 0, 0},
                                           BadFileCase{"WrongHeader", 0, 121, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A missing file is not an error: nothing loads and no listener hears anything.
TEST_F(StationDatabaseTest, MissingFileLoadsNothing) {
    EXPECT_EQ(db.Load(), 0u);
    EXPECT_TRUE(listener.events.empty());
}

// Save on an empty database reports success but leaves the existing file's bytes unchanged.
TEST_F(StationDatabaseTest, SavingAnEmptyDatabaseLeavesTheOldFile) {
    CopyGolden();
    ASSERT_TRUE(db.Save());
    EXPECT_EQ(*ReadWholeFile(StationsFile()), test::ReadTestFile("stations_golden.dat"));
}

TEST_F(StationDatabaseTest, FailedSaveLeavesTheOldFileAndSaysWhy) {
    CopyGolden();
    db.Create("A", "");
    // A directory at the path of Save's temporary file makes the save fail; Save returns false
    // with a message, and the old file stays unchanged.
    std::filesystem::create_directory(StationsFile().string() + ".tmp");
    std::string error;
    EXPECT_FALSE(db.Save(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(*ReadWholeFile(StationsFile()), test::ReadTestFile("stations_golden.dat"));
}

TEST_F(StationDatabaseTest, RoundTripOfManyRecordsKeepsOrderAndFields) {
    for (int i = 0; i < 500; ++i) {
        // Every third record is an object owned by OWN, so C297 is looked up as an object and C298
        // as a station.
        Station* s = db.Create("C" + std::to_string(i), i % 3 == 0 ? "OWN" : "");
        s->lastHeard = clock.LocalNow();
        s->course = i;
        s->RecordHeardPath("1:Fm C To D Via X" + std::to_string(i % 7) + "* <UI");
    }
    ASSERT_TRUE(db.Save());
    const auto saved = *ReadWholeFile(StationsFile());
    // The file holds a 4-byte header and then one fixed-size record per station.
    EXPECT_EQ(saved.size(), 4 + 500 * Station::kRecordSize);

    StationDatabase other(profile, clock, dir.Path());
    EXPECT_EQ(other.Load(), 500u);
    EXPECT_EQ(other.FindObject("C297", "OWN")->course, 297);
    // 298 mod 7 is 4, so C298's heard path names X4.
    EXPECT_EQ(other.FindByCall("C298")->heardPaths.HeardVia(0), "X4");
    // Saving the reloaded database must give the very same bytes, so no field is lost and no
    // record is reordered.
    std::filesystem::remove(StationsFile());
    ASSERT_TRUE(other.Save());
    EXPECT_EQ(*ReadWholeFile(StationsFile()), saved);
}

}  // namespace
}  // namespace vuzeve
