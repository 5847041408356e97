/*
 * Tests the DX cluster list as the document builds it. Spot lines arrive as monitored APRS frames
 * through the document, become rows of a sortable list, and are saved with the list's column
 * widths. The fixture class wraps a DocumentFixture and attaches two Fatal-mode Qt model testers,
 * one on the view's own model and one on the model the list shows, so every change a test makes is
 * also checked for model consistency. SpotLine builds spot text with fixed columns, Hear feeds it
 * in, and Rows reads back the first two columns in displayed order.
 */
#include "views/dxlistview.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <filesystem>

#include "base/binaryio.h"
#include "documentfixture.h"
#include "engine/monitortext.h"
#include "views/dxclusterfile.h"
#include "views/dxlistmodel.h"
#include "views/dxspotstore.h"
#include "widgets/columnwidths.h"
#include "widgets/csortlistctrl.h"

namespace vuzeve {
namespace {

using test::DocumentFixture;

// A spot line with the comment at column 39 and the time at column 70.
std::string SpotLine(std::string_view spotter, std::string_view frequency,
                     std::string_view dxStation, std::string_view comment,
                     std::string_view time = "1234") {
    // Trace for SpotLine("K1TTT", "7003.5", "VK2XYZ", "a"): the header is 27 characters, is padded
    // with 12 spaces to 39, then "a" is added and padded to 70, and "1234Z" ends the line at 75
    // characters.
    std::string line = "DX de " + std::string(spotter) + ": " + std::string(frequency) + "  " +
                       std::string(dxStation);
    // resize also truncates, so a header longer than 39 characters loses its tail instead of
    // pushing the comment out of its column.
    line.resize(39, ' ');
    line += comment;
    line.resize(70, ' ');
    return line + std::string(time) + "Z";
}

// The document without an engine, its DX list under a model checker.
class DxListViewTest : public ::testing::Test {
protected:
    DxListView& View() { return *f.doc.GetDxView(); }
    CSortListCtrl& List() { return *View().List(); }

    // A frame heard on the air, through the document like every monitored frame.
    void Hear(const std::string& source, const std::string& info) {
        // The source call given here becomes the Heard By column, as the second test's DB0XYZ-10
        // shows.
        const std::string text =
            FormatEngineMonitorText(0, source, "APRS", "WIDE2-1", info, 12, 0, 0);
        f.doc.OnMonitoredFrame(text, 0, 0);
    }

    // The list's rows as shown: "Station Frequency".
    QStringList Rows() {
        QStringList rows;
        // Reads through List(), whose model is the one under proxyTester, so the order is the
        // displayed, sorted one.
        for (int row = 0; row < List().ItemCount(); ++row) {
            rows << List().ItemText(row, 0) + u' ' + List().ItemText(row, 1);
        }
        return rows;
    }

    // Must be declared before the testers: members are built in declaration order, and the
    // testers' initialisers call View(), which needs the document already set up.
    DocumentFixture f;
    // Fatal mode stops the test at the first model inconsistency instead of only logging it.
    QAbstractItemModelTester tester{&View().Model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal};
    QAbstractItemModelTester proxyTester{List().model(),
                                         QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(DxListViewTest, ColumnsOfTheList) {
    // The DX list is the third view the document holds.
    EXPECT_EQ(f.doc.Views().indexOf(&View()), 2);
    ASSERT_EQ(List().ColumnCount(), 6);
    const QStringList titles = {QStringLiteral("Station"), QStringLiteral("Frequency"),
                                QStringLiteral("Info"),    QStringLiteral("GMT"),
                                QStringLiteral("Author"),  QStringLiteral("Heard By")};
    // Default pixel widths; the last test relies on column 2 falling back to 200.
    const int widths[] = {100, 100, 200, 80, 100, 100};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(List().model()->headerData(i, Qt::Horizontal).toString(), titles[i]);
        EXPECT_EQ(List().columnWidth(i), widths[i]) << i;
    }
}

TEST_F(DxListViewTest, SpotsHeardOnTheAirListNewestLast) {
    Hear("DB0XYZ-10",
         "DX de dl1abc:    14025.0  JA1ABC       CW 599 strong signal           1234Z");
    // A line with no comment or time still makes a row, with Info and GMT left empty.
    Hear("N0CALL-5", "DX de K1TTT: 7003.5 VK2XYZ/P");
    // The same spot relayed by another station is not listed again.
    Hear("DIGI2", "DX de DL1ABC:    14025.0  JA1ABC       CW 599 strong signal           1234Z");
    // Not a spot: nothing listed.
    Hear("DIGI2", "DX de DL1ABC");
    ASSERT_EQ(Rows(),
              (QStringList{QStringLiteral("JA1ABC 14025.0"), QStringLiteral("VK2XYZ/P 7003.5")}));
    // The spotter typed as "dl1abc" shows as DL1ABC, which is also why the relay from DL1ABC
    // counts as the same spot. The comment keeps its padding up to the time column, and 1234Z
    // shows as 12:34.
    const QStringList first = {QStringLiteral("JA1ABC"),
                               QStringLiteral("14025.0"),
                               QStringLiteral("CW 599 strong signal           "),
                               QStringLiteral("12:34"),
                               QStringLiteral("DL1ABC"),
                               QStringLiteral("DB0XYZ-10")};
    const QStringList second = {QStringLiteral("VK2XYZ/P"), QStringLiteral("7003.5"),  {}, {},
                                QStringLiteral("K1TTT"),    QStringLiteral("N0CALL-5")};
    for (int column = 0; column < 6; ++column) {
        EXPECT_EQ(List().ItemText(0, column), first[column]) << column;
        EXPECT_EQ(List().ItemText(1, column), second[column]) << column;
    }
}

// As numbers, 1830 < 3525.0 < 7003.5 < 14025.0 < 144300.0, whereas as text "144300.0" would come
// before "7003.5". "QRV?" is no number and sorts after all of them in ascending order.
TEST_F(DxListViewTest, FrequenciesSortAsNumbers) {
    Hear("N0CALL", SpotLine("K1TTT", "14025.0", "JA1ABC", "a"));
    Hear("N0CALL", SpotLine("K1TTT", "7003.5", "VK2XYZ", "b"));
    Hear("N0CALL", SpotLine("K1TTT", "144300.0", "OH2AAA", "c"));
    Hear("N0CALL", SpotLine("K1TTT", "QRV?", "ZL1ZZZ", "d"));
    Hear("N0CALL", SpotLine("K1TTT", "1830", "G3AAA", "e"));
    List().SortByColumn(DxListModel::kFrequency);
    EXPECT_EQ(Rows(),
              (QStringList{QStringLiteral("G3AAA 1830"), QStringLiteral("VK2XYZ 7003.5"),
                           QStringLiteral("JA1ABC 14025.0"), QStringLiteral("OH2AAA 144300.0"),
                           QStringLiteral("ZL1ZZZ QRV?")}));
    // Sorting the same column again flips it to descending, which moves QRV? to the top.
    List().SortByColumn(DxListModel::kFrequency);
    EXPECT_FALSE(List().SortAscending());
    EXPECT_EQ(Rows().constFirst(), QStringLiteral("ZL1ZZZ QRV?"));
    EXPECT_EQ(Rows().constLast(), QStringLiteral("G3AAA 1830"));

    // A new spot takes its sorted place.
    Hear("N0CALL", SpotLine("K1TTT", "3525.0", "EA8AAA", "f"));
    // In descending order the new spot lands between 7003.5 and 1830, at index 4 of the six rows.
    EXPECT_EQ(Rows()[4], QStringLiteral("EA8AAA 3525.0"));
}

TEST_F(DxListViewTest, OldSpotsLeaveTheListWhenTheNextOneArrives) {
    // A limit of 3600 seconds. Old spots are dropped when a new one arrives, not by a timer.
    f.profile.WriteInt("DXCKUSTER", "MAXTIME", 3600);
    Hear("N0CALL", SpotLine("K1TTT", "7003.5", "OLD", "a"));
    f.clock.AdvanceSeconds(1800);
    Hear("N0CALL", SpotLine("K1TTT", "7003.5", "MIDDLE", "b"));
    List().SortByColumn(DxListModel::kStation);
    // Trace: OLD arrived at 0 s, MIDDLE at 1800 s and NEW at 3601 s. At NEW's arrival OLD is 3601
    // s old, past the limit, while MIDDLE is 1801 s old and stays.
    f.clock.AdvanceSeconds(1801);
    Hear("N0CALL", SpotLine("K1TTT", "7003.5", "NEW", "c"));
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("MIDDLE 7003.5"), QStringLiteral("NEW 7003.5")}));
}

TEST_F(DxListViewTest, CleanUpSavesTheSpots) {
    Hear("N0CALL", SpotLine("K1TTT", "7003.5", "VK2XYZ", "keep me"));
    const std::filesystem::path file = std::filesystem::path(f.data.Path()) / "DxCluster.dat";
    // Clearing the document writes the spots to DxCluster.dat in the data folder, read back here
    // through DxClusterFile::Parse.
    f.doc.DeleteContents();
    const auto bytes = ReadWholeFile(file);
    ASSERT_TRUE(bytes);
    const std::vector<DxSpot> spots = DxClusterFile::Parse(*bytes);
    ASSERT_EQ(spots.size(), 1U);
    EXPECT_EQ(spots[0].dxStation, "VK2XYZ");
}

// The view alone, as it lives and dies with the frame: it loads and saves its spots and its
// column widths.
TEST(DxListView, SavesWhenDestroyedAndLoadsWhenCreated) {
    // Without the fixture there is no frame, so the test itself creates and destroys the view.
    test::TempDir data;
    MemoryProfile profile;
    ManualClock clock;
    CVuzeveDoc doc(profile, clock, data.Path());
    {
        // Scoped so the view's destructor runs, which is when spots and column widths are saved.
        DxListView view(doc);
        view.OnDxFrame(SpotLine("K1TTT", "7003.5", "VK2XYZ", "stored"), "N0CALL");
        view.List()->setColumnWidth(2, 123);
    }
    // The widths are a binary value in section ListCtrls, key 10002, holding one entry per column.
    EXPECT_EQ(ParseColumnWidths(*profile.ReadBinary("ListCtrls", "10002"), 6),
              (std::vector<int32_t>{100, 100, 123, 80, 100, 100}));
    DxListView again(doc);
    ASSERT_EQ(again.List()->ItemCount(), 1);
    EXPECT_EQ(again.List()->ItemText(0, 0), QStringLiteral("VK2XYZ"));
    EXPECT_EQ(again.List()->columnWidth(2), 123);

    // Widths stored for another number of columns are not used.
    profile.WriteBinary("ListCtrls", "10002", SerialiseColumnWidths({50, 50, 50}));
    // Three stored widths do not match the list's six columns, so they are ignored and column 2
    // returns to its default of 200, not 50.
    DxListView third(doc);
    EXPECT_EQ(third.List()->columnWidth(2), 200);
}

}  // namespace
}  // namespace vuzeve
