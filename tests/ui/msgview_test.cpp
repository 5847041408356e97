#include "messaging/msgview.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <filesystem>

#include "base/binaryio.h"
#include "documentfixture.h"
#include "engine/monitortext.h"
#include "enginesimprocess.h"
#include "messaging/messagelistmodel.h"
#include "messaging/messagestore.h"
#include "messaging/msgfile.h"
#include "messaging/msgtextctrl.h"
#include "widgets/columnwidths.h"
#include "widgets/csortlistctrl.h"

namespace vuzeve {
namespace {

using test::DocumentFixture;

constexpr const char* kOwnCall = "N0CALL";

// The document without an engine (nothing goes on the air), the own call N0CALL, two radio
// ports whose names sort the other way round, and the message list under a model checker.
class MsgViewTest : public ::testing::Test {
protected:
    MsgViewTest() {
        f.profile.WriteText("SETTINGS", "MYCALL", kOwnCall);
        f.doc.OnPortInfo("2;Zulu port;Alpha port;");
    }

    MsgView& View() { return *f.doc.GetMsgView(); }
    MessageListModel& Model() { return View().Model(); }
    CSortListCtrl& List() { return *View().List(); }

    // A frame heard on the air, through the document like every monitored frame.
    void Hear(const std::string& source, const std::string& info, const std::string& path = "") {
        const std::string text = FormatEngineMonitorText(0, source, "APRS", path, info, 12, 0, 0);
        f.doc.OnMonitoredFrame(text, 0, 0);
    }

    // The list's rows as "From>To:Msg".
    QStringList Rows() {
        QStringList rows;
        for (int row = 0; row < List().ItemCount(); ++row) {
            rows << List().ItemText(row, 0) + u'>' + List().ItemText(row, 1) + u':' +
                        List().ItemText(row, 2);
        }
        return rows;
    }

    int RowOf(const QString& from, const QString& sequence) {
        for (int row = 0; row < List().ItemCount(); ++row) {
            if (List().ItemText(row, 0) == from && List().ItemText(row, 3) == sequence) {
                return row;
            }
        }
        return -1;
    }

    QVariant Role(int row, int role) { return List().model()->index(row, 2).data(role); }

    void SelectPort(const QString& name) {
        View().PortBox()->setCurrentIndex(View().PortBox()->findText(name));
    }

    DocumentFixture f;
    QAbstractItemModelTester tester{&View().Model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(MsgViewTest, FormColumnsAndPorts) {
    ASSERT_EQ(List().ColumnCount(), 7);
    const QStringList titles = {QStringLiteral("From"), QStringLiteral("To"),
                                QStringLiteral("Msg"),  QStringLiteral("Sequence"),
                                QStringLiteral("Time"), QStringLiteral("Port/Node"),
                                QStringLiteral("State")};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(List().model()->headerData(i, Qt::Horizontal).toString(), titles[i]);
    }
    EXPECT_EQ(List().columnWidth(2), 400);
    EXPECT_EQ(View().FilterBox()->currentText(), QStringLiteral("All"));

    // Sorted by name, each entry carrying its place in the engine's table; without transmit
    // ports in the settings the engine's first port is chosen.
    QComboBox* ports = View().PortBox();
    ASSERT_EQ(ports->count(), 2);
    EXPECT_EQ(ports->itemText(0), QStringLiteral("Alpha port"));
    EXPECT_EQ(ports->itemData(0).toInt(), 1);
    EXPECT_EQ(ports->itemText(1), QStringLiteral("Zulu port"));
    EXPECT_EQ(ports->currentText(), QStringLiteral("Zulu port"));

    // New port information replaces the entries and keeps the chosen port.
    SelectPort(QStringLiteral("Alpha port"));
    f.doc.OnPortInfo("3;Zulu port;Alpha port;Mike port;");
    EXPECT_EQ(ports->count(), 3);
    EXPECT_EQ(ports->currentText(), QStringLiteral("Alpha port"));
}

// The radio port box starts on the first transmit port, so the first message can go out.
TEST(MsgView, PortBoxStartsOnTheFirstTransmitPort) {
    const struct {
        const char* transmitPorts;  // "RADIOPORTSTX"; null: not stored
        int chosen;                 // the port chosen in the box
    } cases[] = {
        {nullptr, 0}, {"", 0}, {"2,", 2}, {"1,2,", 1}, {"7,2,", 2}, {"7,", 0},
    };
    for (const auto& c : cases) {
        DocumentFixture f(
            std::nullopt, [] { return false; },
            [&](MemoryProfile& profile) {
                if (c.transmitPorts != nullptr) {
                    profile.WriteText("SETTINGS", "RADIOPORTSTX", c.transmitPorts);
                }
            });
        QComboBox* box = f.doc.GetMsgView()->PortBox();
        EXPECT_EQ(box->currentIndex(), -1);  // no ports yet
        f.doc.OnPortInfo("3;Zulu;Alpha;Mike;");
        EXPECT_EQ(box->currentData().toInt(), c.chosen)
            << (c.transmitPorts != nullptr ? c.transmitPorts : "not stored");
    }
}

// Widths saved before the state column existed are kept for the columns they name.
TEST(MsgView, ColumnWidthsOfTheEarlierSixColumnsAreKept) {
    test::TempDir data;
    MemoryProfile profile;
    profile.WriteBinary("ListCtrls", "1081", SerialiseColumnWidths({81, 82, 333, 44, 85, 46}));
    ManualClock clock;
    CVuzeveDoc doc(profile, clock, data.Path());
    MsgView view(doc);
    const std::vector<int> expected = {81, 82, 333, 44, 85, 46, 80};
    for (int column = 0; column < 7; ++column) {
        EXPECT_EQ(view.List()->columnWidth(column), expected[static_cast<size_t>(column)])
            << column;
    }
}

TEST_F(MsgViewTest, RowTextsOfAReceivedMessage) {
    Hear("DL1ABC", ":N0CALL   :Hello{42", "DB0AAA*,WIDE2-1");
    ASSERT_EQ(List().ItemCount(), 1);
    const QStringList expected = {QStringLiteral("DL1ABC"),
                                  QStringLiteral("N0CALL"),
                                  QStringLiteral("Hello"),
                                  QStringLiteral("42"),
                                  QStringLiteral("12:00"),
                                  QStringLiteral("1:DB0AAA"),
                                  QString()};
    for (int column = 0; column < 7; ++column) {
        EXPECT_EQ(List().ItemText(0, column), expected[column]) << column;
    }
}

TEST_F(MsgViewTest, FiltersAllMineAndBulletins) {
    Hear("DL1ABC", ":N0CALL   :for me{1");
    Hear(kOwnCall, ":DL1ABC   :from me{2");
    Hear("DB0XYZ", ":BLN1     :net tonight");
    Hear("BLNSRC", ":ALL      :from a bulletin source");
    Hear("OE3AAA", ":OE3BBB   :not ours{3");
    Hear("OE3AAA", ":n0call   :other case{4");
    Hear("OE3AAA", ":XBLN     :not a bulletin");

    const QStringList all = Rows();
    EXPECT_EQ(all.size(), 7);

    struct Case {
        const char* filter;
        QStringList rows;
    };
    const Case cases[] = {
        {"Mine", {QStringLiteral("DL1ABC>N0CALL:for me"), QStringLiteral("N0CALL>DL1ABC:from me")}},
        {"Bulletins",
         {QStringLiteral("DB0XYZ>BLN1:net tonight"),
          QStringLiteral("BLNSRC>ALL:from a bulletin source")}},
        {"All", all},
    };
    for (const Case& c : cases) {
        View().SelectFilter(QString::fromLatin1(c.filter));
        EXPECT_EQ(View().FilterBox()->currentText(), QString::fromLatin1(c.filter));
        EXPECT_EQ(Rows(), c.rows) << c.filter;
    }

    // A new record is listed whatever the filter, until the list is filled again.
    View().SelectFilter(QStringLiteral("Mine"));
    Hear("DB0XYZ", ":BLN2     :another bulletin");
    EXPECT_EQ(Rows().size(), 3);
    EXPECT_EQ(Rows().last(), QStringLiteral("DB0XYZ>BLN2:another bulletin"));
    View().SelectFilter(QStringLiteral("All"));
    View().SelectFilter(QStringLiteral("Mine"));
    EXPECT_EQ(Rows().size(), 2);
}

TEST_F(MsgViewTest, OwnMessageIsRedUntilAcknowledged) {
    const QColor own(0x00, 0x80, 0x80);  // the default 0x808000 as the settings store it
    SelectPort(QStringLiteral("Alpha port"));
    View().AddresseeEdit()->setText(QStringLiteral("DL1ABC"));
    View().TextEdit()->setText(QStringLiteral("Hi"));
    View().SendMessage();
    EXPECT_TRUE(View().TextEdit()->text().isEmpty());
    EXPECT_EQ(View().Store().PendingCount(), 1U);
    EXPECT_EQ(List().ItemCount(), 0);  // listed only when heard back

    Hear("DL1ABC", ":OE3XYZ   :to someone else{7");
    Hear(kOwnCall, ":DL1ABC   :Hi{00001", "WIDE1-1");
    Hear("OE3XYZ", ":N0CALL   :to me{9");
    List().SortByColumn(0);  // the colours follow the record, not the row's position

    const int mine = RowOf(QStringLiteral("N0CALL"), QStringLiteral("1"));
    const int toMe = RowOf(QStringLiteral("OE3XYZ"), QStringLiteral("9"));
    const int other = RowOf(QStringLiteral("DL1ABC"), QStringLiteral("7"));
    ASSERT_GE(mine, 0);
    EXPECT_EQ(Role(mine, Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    // On red the text is black: the own colour (teal) would hardly show.
    EXPECT_EQ(Role(mine, Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 0));
    EXPECT_EQ(List().ItemText(mine, MessageListModel::kState), QStringLiteral("pending 1/10"));
    EXPECT_EQ(List().ItemText(toMe, MessageListModel::kState), QString());
    EXPECT_EQ(Role(toMe, Qt::ForegroundRole).value<QColor>(), own);
    EXPECT_FALSE(Role(toMe, Qt::BackgroundRole).isValid());
    EXPECT_FALSE(Role(other, Qt::ForegroundRole).isValid());
    EXPECT_FALSE(Role(other, Qt::BackgroundRole).isValid());

    // An acknowledgement from the addressee stops the retries and clears the red.
    QSignalSpy changed(List().model(), &QAbstractItemModel::dataChanged);
    Hear("DL1ABC", ":N0CALL   :ack00001");
    EXPECT_EQ(View().Store().PendingCount(), 0U);
    EXPECT_FALSE(changed.isEmpty());
    const int row = RowOf(QStringLiteral("N0CALL"), QStringLiteral("1"));
    EXPECT_FALSE(Role(row, Qt::BackgroundRole).isValid());
    EXPECT_EQ(Role(row, Qt::ForegroundRole).value<QColor>(), own);
    EXPECT_EQ(List().ItemText(row, MessageListModel::kState), QStringLiteral("acked"));
    EXPECT_EQ(List().ItemCount(), 3);  // an acknowledgement is not listed
}

TEST_F(MsgViewTest, SendingRefusedWithoutPortOrAddressee) {
    View().PortBox()->setCurrentIndex(-1);  // as before the engine told its ports
    View().AddresseeEdit()->setText(QStringLiteral("DL1ABC"));
    View().TextEdit()->setText(QStringLiteral("Hi"));
    QTest::keyClick(View().TextEdit(), Qt::Key_Return);
    EXPECT_EQ(f.information, QStringList{QStringLiteral("Select a RadioPort!")});
    // An error box: caption "Error", the stop icon.
    ASSERT_EQ(f.boxes.size(), 1);
    EXPECT_EQ(f.boxes[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(f.boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(View().Store().PendingCount(), 0U);
    EXPECT_EQ(View().TextEdit()->text(), QStringLiteral("Hi"));  // kept for another try

    SelectPort(QStringLiteral("Zulu port"));
    View().AddresseeEdit()->clear();
    QTest::keyClick(View().TextEdit(), Qt::Key_Return);
    EXPECT_EQ(f.information.size(), 2);
    EXPECT_EQ(View().Store().PendingCount(), 0U);

    // An empty text would come back as a message made of its own number: not sent.
    View().AddresseeEdit()->setText(QStringLiteral("DL1ABC"));
    View().TextEdit()->clear();
    QTest::keyClick(View().TextEdit(), Qt::Key_Return);
    EXPECT_EQ(View().Store().PendingCount(), 0U);
    EXPECT_EQ(f.information.size(), 2);
}

TEST_F(MsgViewTest, TypingRules) {
    struct Case {
        const char* name;
        QWidget* (*widget)(MsgView&);
        QString typed;
        QString expected;
    };
    auto addressee = [](MsgView& v) -> QWidget* { return v.AddresseeEdit(); };
    auto text = [](MsgView& v) -> QWidget* { return v.TextEdit(); };
    auto path = [](MsgView& v) -> QWidget* { return v.PathBox()->lineEdit(); };
    const QString text67(67, u'x');
    const Case cases[] = {
        {"addressee raised to upper case", addressee, QStringLiteral("dl1abc-9"),
         QStringLiteral("DL1ABC-9")},
        {"addressee at most 9", addressee, QStringLiteral("ABCDEFGHIJ"),
         QStringLiteral("ABCDEFGHI")},
        {"addressee without blanks or colons", addressee, QStringLiteral("A B:C"),
         QStringLiteral("ABC")},
        {"text of 68 stops at 67", text, text67 + u'y', text67},
        {"text without the three reserved characters", text, QStringLiteral("a{b|c~d}"),
         QStringLiteral("abcd}")},
        {"path raised to upper case", path, QStringLiteral("wide1-1,wide2-2"),
         QStringLiteral("WIDE1-1,WIDE2-2")},
    };
    for (const Case& c : cases) {
        auto* edit = qobject_cast<QLineEdit*>(c.widget(View()));
        ASSERT_NE(edit, nullptr) << c.name;
        edit->clear();
        QTest::keyClicks(edit, c.typed);
        EXPECT_EQ(edit->text(), c.expected) << c.name;
    }
}

TEST_F(MsgViewTest, DoubleClickPreparesAReply) {
    // Two more copies of the same message add their paths; the reply offers them.
    Hear("DL1ABC", ":N0CALL   :Hello{5");
    Hear("DL1ABC", ":N0CALL   :Hello{5", "DB0AAA*,WIDE2-1");
    Hear("DL1ABC", ":N0CALL   :Hello{5", "DB0BBB*");
    ASSERT_EQ(List().ItemCount(), 1);
    View().PathBox()->addItem(QStringLiteral("OLD"));

    f.doc.ActivateView(f.doc.IndexOfView(&View()));
    f.frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.frame));
    const QRect cell = List().visualRect(List().model()->index(0, 2));
    // The view pairs the double-click with the press before it, as a real mouse sends.
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(List().viewport(), Qt::LeftButton, {}, cell.center());

    QComboBox* paths = View().PathBox();
    ASSERT_EQ(paths->count(), 2);
    EXPECT_EQ(paths->currentText(), QStringLiteral("DB0AAA,WIDE2-1"));
    EXPECT_EQ(paths->itemText(1), QStringLiteral("DB0BBB"));
    EXPECT_EQ(View().PortBox()->currentData().toInt(), 0);  // received messages: port 0
    EXPECT_EQ(View().AddresseeEdit()->text(), QStringLiteral("DL1ABC"));
    EXPECT_EQ(View().TextEdit()->text(), QString::fromLatin1(MsgView::kReplyPrompt));
    EXPECT_EQ(View().TextEdit()->selectedText(), View().TextEdit()->text());
    EXPECT_TRUE(View().TextEdit()->hasFocus());
}

TEST_F(MsgViewTest, MessageToTheOwnCallFlashesWithoutBlocking) {
    f.doc.ActivateView(0);
    QTabBar* tabs = f.frame.TabBar();
    const int msgTab = f.doc.IndexOfView(&View());

    Hear("DL1ABC", ":N0CALL-1 :not quite me{1");
    EXPECT_FALSE(View().IsFlashing());

    Hear("DL1ABC", ":N0CALL   :wake up{2");
    // Back at once, with the flashing still to come.
    EXPECT_TRUE(View().IsFlashing());
    EXPECT_EQ(tabs->tabTextColor(msgTab), QColor(255, 0, 0));
    // Frames keep coming in meanwhile.
    Hear("OE3XYZ", ":DL1ABC   :meanwhile{3");
    EXPECT_EQ(List().ItemCount(), 3);

    EXPECT_TRUE(WaitFor([&] { return !View().IsFlashing(); }, 10000));
    EXPECT_FALSE(tabs->tabTextColor(msgTab).isValid());
}

// A message to the own call heard while another tab is shown is pointed out: the tab
// counts it and the status bar names the sender, until the tab is looked at.
TEST_F(MsgViewTest, UnreadMessagesAreCountedOnTheTab) {
    const int msgTab = f.doc.IndexOfView(&View());
    f.doc.ActivateView(0);
    struct Step {
        const char* source;
        const char* info;  // empty: look at the Msg tab
        const char* tab;   // the Msg tab's title afterwards
    };
    const Step steps[] = {
        {"DL1ABC", ":N0CALL   :first{1", "Msg (1)"},
        {"DL1ABC", ":N0CALL   :first{1", "Msg (1)"},  // a repeated copy is no new message
        {"OE3XYZ", ":DL1ABC   :not for me{2", "Msg (1)"},
        {"DB0XYZ", ":BLN1     :a bulletin", "Msg (1)"},
        {"F4ABC", ":N0CALL   :second{3", "Msg (2)"},
        {"", "", "Msg"},
        // Heard while the tab is shown: read at once.
        {"F4ABC", ":N0CALL   :third{4", "Msg"},
    };
    for (const Step& step : steps) {
        if (*step.info == '\0') {
            f.doc.ActivateView(msgTab);
            EXPECT_EQ(View().UnreadCount(), 0);
        } else {
            Hear(step.source, step.info);
        }
        EXPECT_EQ(f.frame.TabText(msgTab), QString::fromLatin1(step.tab)) << step.info;
    }
    f.doc.ActivateView(0);
    f.frame.statusBar()->clearMessage();
    Hear("G4XYZ", ":N0CALL   :fourth{5");
    EXPECT_EQ(f.frame.TabText(msgTab), QStringLiteral("Msg (1)"));
    EXPECT_EQ(f.frame.statusBar()->currentMessage(),
              QStringLiteral("New message from G4XYZ - see the Msg tab"));
}

TEST_F(MsgViewTest, ExpiryAfterANewRecordRemovesOldRows) {
    f.profile.WriteInt("MSGS", "MAXTIME", 3600);
    Hear("DL1ABC", ":N0CALL   :first{1");
    Hear("DL1ABC", ":N0CALL   :second{2");
    f.clock.AdvanceSeconds(1800);
    Hear("DL1ABC", ":N0CALL   :third{3");
    f.clock.AdvanceSeconds(2000);
    View().SelectFilter(QStringLiteral("Mine"));
    Hear("DB0XYZ", ":BLN1     :fourth");
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("DL1ABC>N0CALL:third"),
                                   QStringLiteral("DB0XYZ>BLN1:fourth")}));
    EXPECT_EQ(View().Store().Count(), 2U);
}

TEST_F(MsgViewTest, CleanUpSavesTheMessages) {
    Hear("DL1ABC", ":N0CALL   :keep me{1");
    const std::filesystem::path file = std::filesystem::path(f.data.Path()) / "msg.dat";
    EXPECT_FALSE(std::filesystem::exists(file));
    f.doc.DeleteContents();
    const auto bytes = ReadWholeFile(file);
    ASSERT_TRUE(bytes);
    const MsgFile::Contents contents = MsgFile::Parse(*bytes);
    ASSERT_EQ(contents.records.size(), 1U);
    EXPECT_EQ(contents.records[0].text, "keep me");
}

// The view alone, as it lives and dies with the frame: it loads and saves "msg.dat".
TEST(MsgView, SavesWhenDestroyedAndLoadsWhenCreated) {
    test::TempDir data;
    MemoryProfile profile;
    ManualClock clock;
    CVuzeveDoc doc(profile, clock, data.Path());
    {
        MsgView view(doc);
        view.OnMessageFrame(":NOCALL   :stored{7", "DL1ABC", " 1:Fm DL1ABC To APRS <UI>");
        view.List()->setColumnWidth(2, 123);
    }
    MsgView again(doc);
    ASSERT_EQ(again.Store().Count(), 1U);
    EXPECT_EQ(again.List()->ItemCount(), 1);
    EXPECT_EQ(again.List()->ItemText(0, 2), QStringLiteral("stored"));
    EXPECT_EQ(again.List()->columnWidth(2), 123);
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(data.Path()) / "msg.dat"));
}

}  // namespace
}  // namespace vuzeve
