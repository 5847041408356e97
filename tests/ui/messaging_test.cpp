// The message view against the engine simulator over loopback: what is typed goes out as an
// engine frame, comes back as the engine's report of the transmission, and acknowledgements
// travel both ways.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "app/mainframe.h"
#include "app/vuzevedoc.h"
#include "documentfixture.h"
#include "enginesimprocess.h"
#include "messaging/messagelistmodel.h"
#include "messaging/messagestore.h"
#include "messaging/msgtextctrl.h"
#include "messaging/msgview.h"
#include "widgets/csortlistctrl.h"

namespace vuzeve {
namespace {

using test::DocumentFixture;

// The document connected to the simulator, whose two ports' names sort the other way round.
class MessagingOverEngineTest : public ::testing::Test {
protected:
    MessagingOverEngineTest() {
        EXPECT_TRUE(f.doc.IsConnected());
        EXPECT_TRUE(WaitFor([&] { return View().PortBox()->count() == 2; }));
    }

    MsgView& View() { return *f.doc.GetMsgView(); }
    CSortListCtrl& List() { return *View().List(); }

    // Frames the program handed the engine for transmission.
    QList<QJsonObject> Sent() const {
        QList<QJsonObject> frames = sim.ReceivedOfKind(QStringLiteral("M"));
        frames += sim.ReceivedOfKind(QStringLiteral("V"));
        return frames;
    }
    static QString Text(const QJsonObject& frame, const char* key) {
        return frame.value(QLatin1String(key)).toString();
    }

    EngineSimProcess sim{{QStringLiteral("--ports"), QStringLiteral("2;Zulu;Alpha;")}};
    DocumentFixture f{
        sim.Port(), [] { return false; },
        [](MemoryProfile& profile) { profile.WriteText("SETTINGS", "MYCALL", "DL5TST"); }};
};

TEST_F(MessagingOverEngineTest, TypedMessageGoesOutComesBackRedAndIsAcknowledged) {
    QTest::keyClicks(View().AddresseeEdit(), QStringLiteral("addr"));
    View().PortBox()->setCurrentIndex(View().PortBox()->findText(QStringLiteral("Alpha")));
    View().PathBox()->setEditText(QStringLiteral("WIDE1-1"));
    QTest::keyClicks(View().TextEdit(), QStringLiteral("Hello from the test"));
    QTest::keyClick(View().TextEdit(), Qt::Key_Return);
    EXPECT_TRUE(View().TextEdit()->text().isEmpty());

    // Out to the engine: addressee padded to 9, "{" and five digits, to "QEL", on the
    // port named "Alpha" (second in the engine's table), with the path.
    ASSERT_TRUE(WaitFor([&] { return Sent().size() == 1; }));
    const QJsonObject frame = Sent().first();
    EXPECT_EQ(Text(frame, "kind"), QStringLiteral("V"));
    EXPECT_EQ(Text(frame, "from"), QStringLiteral("DL5TST"));
    EXPECT_EQ(Text(frame, "to"), QStringLiteral("QEL"));
    EXPECT_EQ(frame.value(QStringLiteral("port")).toInt(), 1);
    EXPECT_TRUE(
        Text(frame, "data").endsWith(QStringLiteral(":ADDR     :Hello from the test{00001")))
        << Text(frame, "data").toStdString();
    EXPECT_TRUE(f.frame.TxLampOn());

    // The engine reports the transmission: the record appears, own and unacknowledged.
    ASSERT_TRUE(WaitFor([&] { return List().ItemCount() == 1; }));
    EXPECT_EQ(List().ItemText(0, 0), QStringLiteral("DL5TST"));
    EXPECT_EQ(List().ItemText(0, 1), QStringLiteral("ADDR"));
    EXPECT_EQ(List().ItemText(0, 3), QStringLiteral("1"));
    EXPECT_EQ(List().ItemText(0, 5), QStringLiteral("1:Direct"));  // received records: port 0
    const QModelIndex row = List().model()->index(0, 0);
    EXPECT_EQ(row.data(Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(View().Store().PendingCount(), 1U);

    // The addressee's acknowledgement stops the retries and clears the red.
    sim.Command(QStringLiteral("inject ADDR>APRS::DL5TST   :ack00001"));
    ASSERT_TRUE(WaitFor([&] { return View().Store().PendingCount() == 0; }));
    EXPECT_FALSE(List().model()->index(0, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(List().ItemCount(), 1);
}

// The state column of an own message: pending with its count of transmissions, acked when
// the answer comes, "no answer" after the tenth transmission. Nothing is chosen in the form
// but the addressee and the text: the radio port box starts on the engine's first port.
TEST_F(MessagingOverEngineTest, StateOfASentMessagePendingAckedOrGivenUp) {
    const auto send = [&](const QString& to, const QString& text) {
        View().AddresseeEdit()->setText(to);
        View().TextEdit()->setText(text);
        QTest::keyClick(View().TextEdit(), Qt::Key_Return);
    };
    const auto state = [&](const QString& sequence) {
        for (int row = 0; row < List().ItemCount(); ++row) {
            if (List().ItemText(row, MessageListModel::kSequence) == sequence) {
                return List().ItemText(row, MessageListModel::kState);
            }
        }
        return QStringLiteral("not listed");
    };

    send(QStringLiteral("ADDR"), QStringLiteral("answer me"));
    EXPECT_TRUE(f.information.isEmpty());
    ASSERT_TRUE(WaitFor([&] { return state(QStringLiteral("1")) == u"pending 1/10"; }));
    EXPECT_EQ(Sent().first().value(QStringLiteral("port")).toInt(), 0);
    sim.Command(QStringLiteral("inject ADDR>APRS::DL5TST   :ack00001"));
    ASSERT_TRUE(WaitFor([&] { return state(QStringLiteral("1")) == u"acked"; }));

    View().Store().SetRetryPeriod(20);
    send(QStringLiteral("SILENT"), QStringLiteral("anyone?"));
    ASSERT_TRUE(WaitFor([&] { return state(QStringLiteral("2")) == u"no answer"; }));
    const QList<QJsonObject> sent = Sent();
    const auto transmissions = std::count_if(sent.begin(), sent.end(), [](const QJsonObject& f) {
        return Text(f, "data").endsWith(QStringLiteral(":SILENT   :anyone?{00002"));
    });
    EXPECT_EQ(transmissions, 10);
    EXPECT_EQ(View().Store().PendingCount(), 0U);
    EXPECT_EQ(state(QStringLiteral("1")), QStringLiteral("acked"));
}

TEST_F(MessagingOverEngineTest, MessageToTheOwnCallIsAcknowledgedOnTheAir) {
    f.frame.SetTxLamp(false);
    sim.Command(QStringLiteral("inject SENDER>APRS,WIDE1-1::DL5TST   :are you there{12"));
    ASSERT_TRUE(WaitFor([&] { return !Sent().isEmpty(); }));
    const QJsonObject ack = Sent().first();
    EXPECT_EQ(Text(ack, "kind"), QStringLiteral("M"));  // no digipeaters
    EXPECT_EQ(Text(ack, "from"), QStringLiteral("DL5TST"));
    EXPECT_EQ(Text(ack, "to"), QStringLiteral("SENDER"));
    EXPECT_EQ(ack.value(QStringLiteral("port")).toInt(), 0);
    EXPECT_TRUE(Text(ack, "data").endsWith(QStringLiteral(":SENDER   :ack12")))
        << Text(ack, "data").toStdString();
    EXPECT_TRUE(f.frame.TxLampOn());

    ASSERT_EQ(List().ItemCount(), 1);
    EXPECT_EQ(List().ItemText(0, 2), QStringLiteral("are you there"));
    EXPECT_TRUE(View().IsFlashing());

    // The engine reports our acknowledgement back; it lists nothing and answers nothing.
    QTest::qWait(300);
    EXPECT_EQ(List().ItemCount(), 1);
    EXPECT_EQ(Sent().size(), 1);
}

// The simulator plays correspondents (the demo's): a numbered message to one of them is
// acknowledged by it on the air, with the number as sent; others stay unanswered.
TEST(MessagingCorrespondentTest, PlayedStationAcknowledgesWhatIsSentToIt) {
    EngineSimProcess sim{{QStringLiteral("--answer"), QStringLiteral("dl1abc, OE3ABC"),
                          QStringLiteral("--answer-after"), QStringLiteral("100")}};
    DocumentFixture f{
        sim.Port(), [] { return false; },
        [](MemoryProfile& profile) { profile.WriteText("SETTINGS", "MYCALL", "DEMO-7"); }};
    MsgView& view = *f.doc.GetMsgView();
    ASSERT_TRUE(WaitFor([&] { return view.PortBox()->count() == 2; }));
    const auto send = [&](const QString& to, const QString& text) {
        view.AddresseeEdit()->setText(to);
        view.TextEdit()->setText(text);
        QTest::keyClick(view.TextEdit(), Qt::Key_Return);
    };
    const auto state = [&](const QString& to) {
        CSortListCtrl& list = *view.List();
        for (int row = 0; row < list.ItemCount(); ++row) {
            if (list.ItemText(row, 1) == to) {
                return list.ItemText(row, MessageListModel::kState);
            }
        }
        return QStringLiteral("not listed");
    };

    send(QStringLiteral("NOBODY"), QStringLiteral("first"));
    send(QStringLiteral("DL1ABC"), QStringLiteral("yes, QRV tonight"));
    ASSERT_TRUE(WaitFor([&] { return state(QStringLiteral("DL1ABC")) == u"acked"; }));
    EXPECT_EQ(state(QStringLiteral("NOBODY")), QStringLiteral("pending 1/10"));
    EXPECT_EQ(view.Store().PendingCount(), 1U);
}

}  // namespace
}  // namespace vuzeve
