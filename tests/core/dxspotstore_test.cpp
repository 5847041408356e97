/*
 * Tests ParseDxSpot, which reads the fixed-column spot lines DX clusters send; DxSpotStore, which
 * keeps parsed spots in arrival order, drops duplicates and old spots, tells listeners of each
 * change, and loads and saves its data file; and DxClusterFile, the binary form of that file.
 * Store tests run against a temporary folder, an in-memory profile and a manual clock, so ages and
 * settings are set by hand. The store loads its file when built and saves it when destroyed, which
 * is why several tests reset the pointer around file work.
 */
#include "views/dxspotstore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "base/memoryprofile.h"
#include "support/fakes.h"
#include "views/dxclusterfile.h"

namespace vuzeve {
namespace {

// A spot line as DX clusters send it: comment at column 39, time at column 70.
constexpr std::string_view kFullLine =
    "DX de DL1ABC:    14025.0  JA1ABC       CW 599 strong signal           1234Z";

// A line with the fixed columns filled from the given pieces.
std::string SpotLine(std::string_view spotter, std::string_view frequency,
                     std::string_view dxStation, std::string_view comment,
                     std::string_view time = "1234") {
    // The pieces are joined with the separators a real line has. The line is then padded with
    // blanks to the comment and time columns, or cut if already longer, so the comment starts at
    // kCommentOffset and the time at kTimeOffset.
    std::string line = "DX de " + std::string(spotter) + ": " + std::string(frequency) + "  " +
                       std::string(dxStation);
    line.resize(DxSpot::kCommentOffset, ' ');
    line += comment;
    line.resize(DxSpot::kTimeOffset, ' ');
    line += std::string(time) + "Z";
    return line;
}

// ---- Reading a spot line ----

struct SpotCase {
    const char* name;
    std::string info;
    std::string source;
    bool parses;
    DxSpot expected;  // time received not compared
};

class ParseDxSpotTest : public ::testing::TestWithParam<SpotCase> {};

TEST_P(ParseDxSpotTest, Fields) {
    const SpotCase& c = GetParam();
    const std::optional<DxSpot> spot = ParseDxSpot(c.info, c.source);
    ASSERT_EQ(spot.has_value(), c.parses);
    if (!spot) {
        return;
    }
    EXPECT_EQ(spot->heardBy, c.expected.heardBy);
    EXPECT_EQ(spot->dxStation, c.expected.dxStation);
    EXPECT_EQ(spot->spotter, c.expected.spotter);
    EXPECT_EQ(spot->frequency, c.expected.frequency);
    EXPECT_EQ(spot->comment, c.expected.comment);
    EXPECT_EQ(spot->spotTime, c.expected.spotTime);
}

std::string WithZeroAt(std::string line, size_t at) {
    // std::string keeps its length across the NUL. The parser therefore still sees the bytes after
    // the zero, and ZeroEndsTheField expects the comment to end there anyway.
    line[at] = '\0';
    return line;
}

// LongTextsCutToTheirFields shows the limits: spotter and heardBy keep 9 characters, frequency and
// DX station keep 19. The comment is the 31 characters from column 39 to 70, taken even when the
// frequency runs past column 39, trailing blanks included. The time needs all four digits. A zero
// or a CR LF ends the field it falls in, and nothing after it is read. The spotter is upper-cased.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseDxSpotTest,
    ::testing::Values(
        SpotCase{"FullLine",
                 std::string(kFullLine),
                 "DB0XYZ-10",
                 true,
                 {"DB0XYZ-10",
                  "JA1ABC",
                  "DL1ABC",
                  "14025.0",
                  "CW 599 strong signal           ",
                  "12:34",
                  {}}},
        SpotCase{"LowerCaseSpotterRaised",
                 SpotLine("dl1abc-2", "14025.0", "JA1ABC", "up 2"),
                 "N0CALL",
                 true,
                 {"N0CALL",
                  "JA1ABC",
                  "DL1ABC-2",
                  "14025.0",
                  "up 2" + std::string(27, ' '),
                  "12:34",
                  {}}},
        SpotCase{"NoColonAfterSpotter", "DX de DL1ABC 14025.0 JA1ABC", "N0CALL", false, {}},
        SpotCase{"NoFrequency", "DX de DL1ABC:", "N0CALL", false, {}},
        SpotCase{"NoDxStation", "DX de DL1ABC:    14025.0   ", "N0CALL", false, {}},
        SpotCase{"OnlyPrefix", "DX de", "N0CALL", false, {}},
        SpotCase{"JustDX", "DX", "N0CALL", false, {}},
        SpotCase{"ShortLineHasNoCommentOrTime",
                 "DX de K1TTT: 7003.5 VK2XYZ/P",
                 "N0CALL-5",
                 true,
                 {"N0CALL-5", "VK2XYZ/P", "K1TTT", "7003.5", "", "", {}}},
        SpotCase{"CommentCutAtFieldEnd",
                 "DX de K1TTT:     7003.5  VK2XYZ/P      QRP",
                 "N0CALL-5",
                 true,
                 {"N0CALL-5", "VK2XYZ/P", "K1TTT", "7003.5", "QRP", "", {}}},
        SpotCase{"TimeNeedsAllFourDigits",
                 SpotLine("K1TTT", "7003.5", "VK2XYZ", "QRP").substr(0, 73),
                 "N0CALL",
                 true,
                 {"N0CALL", "VK2XYZ", "K1TTT", "7003.5", "QRP" + std::string(28, ' '), "", {}}},
        SpotCase{"ZeroEndsTheField",
                 WithZeroAt(SpotLine("K1TTT", "7003.5", "VK2XYZ", "QRP beyond"), 41),
                 "N0CALL",
                 true,
                 {"N0CALL", "VK2XYZ", "K1TTT", "7003.5", "QR", "", {}}},
        SpotCase{"LineEndEndsTheField",
                 "DX de K1TTT: 7003.5 VK2XYZ\r\n" + std::string(60, 'x'),
                 "N0CALL",
                 true,
                 {"N0CALL", "VK2XYZ", "K1TTT", "7003.5", "", "", {}}},
        SpotCase{"LongTextsCutToTheirFields",
                 "DX de ABCDEFGHIJKLM: 1234567890123456789012 ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                 "SOURCECALL-15",
                 true,
                 {"SOURCECAL",
                  "ABCDEFGHIJKLMNOPQRS",
                  "ABCDEFGHI",
                  "1234567890123456789",
                  "9012 ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                  "",
                  {}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The store ----

constexpr SystemTime kStart{2026, 1, 0, 4, 12, 0, 0, 0};

// Writes what the store tells its listeners, with the spot count at that moment.
class RecordingListener : public DxSpotStoreListener {
public:
    explicit RecordingListener(const DxSpotStore& store) : m_store(store) {}

    void OnSpotAboutToBeAppended(size_t i) override { Add("aboutToAppend", i, i); }
    void OnSpotAppended(size_t i) override { Add("appended", i, i); }
    void OnSpotsAboutToBeRemoved(size_t f, size_t l) override { Add("aboutToRemove", f, l); }
    void OnSpotsRemoved(size_t f, size_t l) override { Add("removed", f, l); }
    void OnSpotsAboutToBeReset() override { Add("aboutToReset", 0, 0); }
    void OnSpotsReset() override { Add("reset", 0, 0); }

    std::vector<std::string> events;

private:
    // Each event reads "name first-last of count", with Count() taken during the callback. The
    // text therefore shows whether the store calls before or after changing its list, e.g.
    // "aboutToAppend 4-4 of 4" then "appended 4-4 of 5".
    void Add(const char* what, size_t first, size_t last) {
        events.push_back(std::string(what) + " " + std::to_string(first) + "-" +
                         std::to_string(last) + " of " + std::to_string(m_store.Count()));
    }
    const DxSpotStore& m_store;
};

class DxSpotStoreTest : public ::testing::Test {
protected:
    DxSpotStoreTest() : clock(kStart, 3600) {
        // The Data folder is created first, because a save into a missing folder fails, as
        // AFailedSaveReportsWhy shows.
        std::filesystem::create_directories(DataFile().parent_path());
        store = MakeStore();
    }

    std::filesystem::path DataFile() const { return dir.Path() + "/Data/DxCluster.dat"; }
    std::unique_ptr<DxSpotStore> MakeStore() {
        return std::make_unique<DxSpotStore>(profile, clock, DataFile());
    }
    void WriteDataFile(const std::vector<uint8_t>& bytes) const {
        std::ofstream(DataFile(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::string> DxStations() const {
        std::vector<std::string> calls;
        for (const DxSpot& spot : store->Spots()) {
            calls.push_back(spot.dxStation);
        }
        return calls;
    }

    // Members are destroyed in reverse order, so store goes first and saves while the clock,
    // profile and folder still exist.
    test::TempDir dir;
    MemoryProfile profile;
    ManualClock clock;
    std::unique_ptr<DxSpotStore> store;
};

TEST_F(DxSpotStoreTest, NewSpotIsStampedInUtcAndAppendedLast) {
    // AddSpot returns the new spot's index, or nothing for a line that does not parse.
    ASSERT_EQ(store->AddSpot(SpotLine("K1TTT", "7003.5", "VK2XYZ", "QRP"), "N0CALL"), 0u);
    ASSERT_EQ(store->AddSpot(kFullLine, "DB0XYZ"), 1u);
    EXPECT_EQ(DxStations(), (std::vector<std::string>{"VK2XYZ", "JA1ABC"}));
    // The clock's local time is an hour ahead of UTC.
    EXPECT_EQ(store->At(1)->timeReceived, (SystemTime{2026, 1, 0, 4, 11, 0, 0, 0}));
    EXPECT_EQ(store->At(2), nullptr);
}

struct DuplicateCase {
    const char* name;
    std::string second;
    bool kept;
};

class DxDuplicateTest : public DxSpotStoreTest,
                        public ::testing::WithParamInterface<DuplicateCase> {};

TEST_P(DxDuplicateTest, SecondCopy) {
    // Per the cases below, a duplicate has the same upper-cased spotter, frequency, DX station and
    // comment; time and relay are ignored. The first copy, with its heardBy, is the one kept.
    ASSERT_TRUE(store->AddSpot(SpotLine("DL1ABC", "14025.0", "JA1ABC", "CW 599"), "DIGI1"));
    // Heard again through another station.
    const bool added = store->AddSpot(GetParam().second, "DIGI2").has_value();
    EXPECT_EQ(added, GetParam().kept);
    ASSERT_EQ(store->Count(), GetParam().kept ? 2u : 1u);
    EXPECT_EQ(store->At(0)->heardBy, "DIGI1");
}

INSTANTIATE_TEST_SUITE_P(
    Relays, DxDuplicateTest,
    ::testing::Values(
        DuplicateCase{"SameSpotOtherRelay", SpotLine("DL1ABC", "14025.0", "JA1ABC", "CW 599"),
                      false},
        DuplicateCase{"SpotterInLowerCase", SpotLine("dl1abc", "14025.0", "JA1ABC", "CW 599"),
                      false},
        // The time is not part of the comparison.
        DuplicateCase{"OtherTime", SpotLine("DL1ABC", "14025.0", "JA1ABC", "CW 599", "1240"),
                      false},
        DuplicateCase{"OtherComment", SpotLine("DL1ABC", "14025.0", "JA1ABC", "CW 579"), true},
        DuplicateCase{"OtherFrequency", SpotLine("DL1ABC", "14025.5", "JA1ABC", "CW 599"), true},
        DuplicateCase{"OtherSpotter", SpotLine("DL2XX", "14025.0", "JA1ABC", "CW 599"), true},
        DuplicateCase{"OtherDxStation", SpotLine("DL1ABC", "14025.0", "JA1ABD", "CW 599"), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DxSpotStoreTest, UnreadableLinesAreIgnored) {
    // A line cut before the colon and an empty line both give no index and leave the store empty.
    EXPECT_FALSE(store->AddSpot("DX de DL1ABC", "N0CALL"));
    EXPECT_FALSE(store->AddSpot("", "N0CALL"));
    EXPECT_EQ(store->Count(), 0u);
}

TEST_F(DxSpotStoreTest, SpotsOlderThanMaxTimeGoWhenTheNextSpotArrives) {
    RecordingListener listener(*store);
    store->AddListener(&listener);
    store->AddSpot(SpotLine("K1TTT", "7003.5", "OLD1", "a"), "N0CALL");
    store->AddSpot(SpotLine("K1TTT", "7003.5", "OLD2", "b"), "N0CALL");
    clock.AdvanceSeconds(600);
    store->AddSpot(SpotLine("K1TTT", "7003.5", "NEWER", "c"), "N0CALL");

    // Exactly four hours old stays.
    clock.AdvanceSeconds(14400 - 600);
    // OLD1 and OLD2 are now exactly 14400 seconds old and NEWER 13800; an age equal to the
    // four-hour limit keeps a spot.
    store->AddSpot(SpotLine("K1TTT", "7003.5", "AT4H", "d"), "N0CALL");
    EXPECT_EQ(DxStations(), (std::vector<std::string>{"OLD1", "OLD2", "NEWER", "AT4H"}));

    // One second more: the first two go, in one range, after the new spot was appended.
    clock.AdvanceSeconds(1);
    listener.events.clear();
    // One second later OLD1 and OLD2 are 14401 seconds old and NEWER 13801, so only the first two
    // go. The returned 4 is the slot LAST took when appended; removing the two earlier spots
    // afterwards moves it to index 2.
    ASSERT_EQ(store->AddSpot(SpotLine("K1TTT", "7003.5", "LAST", "e"), "N0CALL"), 4u);
    EXPECT_EQ(DxStations(), (std::vector<std::string>{"NEWER", "AT4H", "LAST"}));
    // The counts trace the order: 4 before the append, 5 after it and before removal, and 3 once
    // indexes 0 to 1 are removed in one call pair.
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"aboutToAppend 4-4 of 4", "appended 4-4 of 5",
                                        "aboutToRemove 0-1 of 5", "removed 0-1 of 3"}));
    store->RemoveListener(&listener);
}

TEST_F(DxSpotStoreTest, MaxTimeIsReadAtEveryPass) {
    store->AddSpot(SpotLine("K1TTT", "7003.5", "FIRST", "a"), "N0CALL");
    clock.AdvanceSeconds(61);
    EXPECT_EQ(store->Expire(), 0u);
    profile.WriteInt("DXCKUSTER", "MAXTIME", 60);
    // No new store is built, so the 60-second value reaches the existing store through the profile
    // alone, and the now 61-second-old spot goes.
    EXPECT_EQ(store->Expire(), 1u);
    EXPECT_EQ(store->Count(), 0u);
}

TEST_F(DxSpotStoreTest, SpotsLiveAcrossRunsAndExpireAtTheNextStart) {
    store->AddSpot(kFullLine, "DB0XYZ");
    clock.AdvanceSeconds(3600);
    store->AddSpot(SpotLine("K1TTT", "7003.5", "VK2XYZ", "QRP"), "N0CALL");
    const std::vector<DxSpot> before = store->Spots();
    store.reset();  // saves

    store = MakeStore();
    EXPECT_EQ(store->Spots(), before);

    // The first spot is now more than four hours old.
    store.reset();
    // The clock has advanced 3600 + 10801 = 14401 seconds since the first spot, one second past
    // four hours, and 10801 since VK2XYZ. The load at construction therefore expires only the
    // first spot.
    clock.AdvanceSeconds(14400 - 3600 + 1);
    store = MakeStore();
    EXPECT_EQ(DxStations(), (std::vector<std::string>{"VK2XYZ"}));
}

TEST_F(DxSpotStoreTest, SavingReplacesTheFileWholeThroughATemporaryFile) {
    // A 5000-byte filler file sits in place first; the size check below shows none of its tail
    // survives the save.
    WriteDataFile(std::vector<uint8_t>(5000, 0xAB));
    store->AddSpot(kFullLine, "DB0XYZ");
    ASSERT_TRUE(store->Save());
    const std::vector<uint8_t> bytes = test::ReadTestFile(DataFile().string());
    EXPECT_EQ(bytes.size(), DxClusterFile::kHeaderSize + DxClusterFile::kRecordSize);
    EXPECT_EQ(DxClusterFile::Parse(bytes), store->Spots());
    // Nothing but the file is left in the folder.
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(DataFile().parent_path())) {
        ++files;
    }
    EXPECT_EQ(files, 1u);
}

TEST_F(DxSpotStoreTest, AFailedSaveReportsWhy) {
    // The missing folder is never created, so Save returns false and writes a non-empty reason
    // into the given string.
    auto lost = std::make_unique<DxSpotStore>(profile, clock, dir.Path() + "/missing/Dx.dat");
    lost->AddSpot(kFullLine, "DB0XYZ");
    std::string error;
    EXPECT_FALSE(lost->Save(&error));
    EXPECT_FALSE(error.empty());
}

// ---- The file ----

std::vector<DxSpot> GoldenSpots() {
    // These must match dxcluster_golden.dat exactly; the 125 milliseconds in timeReceived show the
    // file keeps milliseconds.
    DxSpot full{"DB0XYZ-10",
                "JA1ABC",
                "DL1ABC",
                "14025.0",
                "CW 599 strong signal           ",
                "12:34",
                SystemTime{2026, 1, 0, 4, 12, 34, 50, 125}};
    DxSpot shortLine{"N0CALL-5",
                     "VK2XYZ/P",
                     "K1TTT",
                     "7003.5",
                     "QRP",
                     "",
                     SystemTime{2026, 1, 0, 4, 12, 40, 0, 0}};
    return {full, shortLine};
}

TEST(DxClusterFileTest, GoldenFileReadsAndWritesByteForByte) {
    const std::vector<uint8_t> golden = test::ReadTestFile("dxcluster_golden.dat");
    // The golden file holds a header and exactly two records. Any change to the record layout
    // fails here in both directions: Parse must give GoldenSpots and Serialize the same bytes.
    ASSERT_EQ(golden.size(), DxClusterFile::kHeaderSize + 2 * DxClusterFile::kRecordSize);
    EXPECT_EQ(DxClusterFile::Parse(golden), GoldenSpots());
    EXPECT_EQ(DxClusterFile::Serialize(GoldenSpots()), golden);
}

TEST(DxClusterFileTest, SpotsParsedFromTheAirSurviveTheFile) {
    std::vector<DxSpot> spots;
    for (const std::string& line :
         {std::string(kFullLine),
          "DX de ABCDEFGHIJKLM: 1234567890123456789012 ABCDEFGHIJKLMNOPQRSTUVWXYZ" +
              std::string(80, '!')}) {
        // The second line fills every field to its cut length and carries 80 more bytes past the
        // time column. timeReceived takes the largest hour, minute, second and millisecond values,
        // to check the file keeps them whole.
        spots.push_back(*ParseDxSpot(line, "SOURCECALL-15"));
        spots.back().timeReceived = SystemTime{2026, 12, 4, 31, 23, 59, 59, 999};
    }
    EXPECT_EQ(DxClusterFile::Parse(DxClusterFile::Serialize(spots)), spots);
}

struct FileCase {
    const char* name;
    std::vector<uint8_t> bytes;
    size_t spots;
};

std::vector<uint8_t> GoldenWith(size_t keep, int32_t version = DxClusterFile::kVersion) {
    std::vector<uint8_t> bytes = test::ReadTestFile("dxcluster_golden.dat");
    bytes.resize(keep);
    bytes[0] = static_cast<uint8_t>(version);
    return bytes;
}

class DxClusterFileCases : public DxSpotStoreTest,
                           public ::testing::WithParamInterface<FileCase> {};

TEST_P(DxClusterFileCases, Loading) {
    store.reset();  // it saves its own (empty) file as it goes
    WriteDataFile(GetParam().bytes);
    clock.SetLocal(SystemTime{2026, 1, 0, 4, 13, 0, 0, 0});  // the golden spots are fresh
    store = MakeStore();
    EXPECT_EQ(store->Count(), GetParam().spots);
}

// The literals treat the header as a 4-byte version word and each record as 186 bytes. One byte
// short drops only the last record, three bytes are too few for the version, and a version other
// than kVersion makes the whole file ignored.
INSTANTIATE_TEST_SUITE_P(
    Files, DxClusterFileCases,
    ::testing::Values(FileCase{"Whole", GoldenWith(4 + 2 * 186), 2},
                      FileCase{"PartialLastRecordDropped", GoldenWith(4 + 2 * 186 - 1), 1},
                      FileCase{"VersionOnly", GoldenWith(4), 0},
                      FileCase{"ShortVersionWord", GoldenWith(3), 0},
                      FileCase{"OtherVersionIgnoredWhole", GoldenWith(4 + 2 * 186, 2), 0},
                      FileCase{"Empty", {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DxSpotStoreTest, LoadingTellsListenersOfOneReset) {
    store->AddSpot(kFullLine, "DB0XYZ");
    ASSERT_TRUE(store->Save());
    RecordingListener listener(*store);
    store->AddListener(&listener);
    // Load rereads the file saved above and replaces the list with one reset pair, count 1 before
    // and after, and no append events per spot.
    store->Load();
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"aboutToReset 0-0 of 1", "reset 0-0 of 1"}));
    store->RemoveListener(&listener);
}

}  // namespace
}  // namespace vuzeve
