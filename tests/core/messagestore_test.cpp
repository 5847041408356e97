/*
 * Exercises MessageStore, which sends addressed message lines, retransmits them on timers until
 * they are acknowledged, parses received lines into records, acknowledges and de-duplicates them,
 * expires old records and keeps everything in a data file. The fixture builds one store from a
 * profile, a manual clock, a manual timer service and a recording transmitter, all pointing at a
 * data file in a temporary folder. Retries are driven by advancing the timer service, and record
 * ages by advancing the clock, so the two are moved separately. A restart is modelled by resetting
 * the pointer, which saves, and constructing a new store, which reads the file back.
 */
#include "messaging/messagestore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>

#include "base/manualtimerservice.h"
#include "base/memoryprofile.h"
#include "engine/monitortext.h"
#include "messaging/msgfile.h"
#include "support/fakes.h"

namespace vuzeve {
namespace {

// Records when each frame went out on the timers' time line.
class TimedTransmitter : public test::FakeTransmitter {
public:
    // Holds only a reference, so the timer service must outlive the transmitter; the fixture
    // declares it before `tx` for that reason.
    explicit TimedTransmitter(const ManualTimerService& timers) : m_timers(timers) {}
    void SendPacketUn(std::string_view data, std::string_view source, std::string_view destination,
                      std::string_view via, int port) override {
        // The base records the frame, and the time is then taken from the timer service rather
        // than the clock, because retransmissions are scheduled on timers.
        test::FakeTransmitter::SendPacketUn(data, source, destination, via, port);
        times.push_back(m_timers.Now());
    }
    // One entry per call, in milliseconds on the timer service's time line, in call order.
    std::vector<int64_t> times;

private:
    const ManualTimerService& m_timers;
};

// Writes what the store tells its listeners, with the record count at that moment.
class RecordingListener : public MessageStoreListener {
public:
    // The store reference is read at every event, so "about to" events show the count before a
    // change and completed events show it after.
    explicit RecordingListener(const MessageStore& store) : m_store(store) {}

    // Single-index events repeat the index as both ends, so that every entry has the same "what
    // first-last of count" form.
    void OnMessageAboutToBeAppended(size_t i) override { Add("aboutToAppend", i, i); }
    void OnMessageAppended(size_t i) override { Add("appended", i, i); }
    void OnMessageChanged(size_t i) override { Add("changed", i, i); }
    void OnMessagesAboutToBeRemoved(size_t f, size_t l) override { Add("aboutToRemove", f, l); }
    void OnMessagesRemoved(size_t f, size_t l) override { Add("removed", f, l); }
    void OnStoreAboutToBeReset() override { Add("aboutToReset", 0, 0); }
    void OnStoreReset() override { Add("reset", 0, 0); }

    std::vector<std::string> events;

private:
    // Removing records 2 to 3 of 5, for example, yields "aboutToRemove 2-3 of 5" and then "removed
    // 2-3 of 3".
    void Add(const char* what, size_t first, size_t last) {
        events.push_back(std::string(what) + " " + std::to_string(first) + "-" +
                         std::to_string(last) + " of " + std::to_string(m_store.Count()));
    }
    const MessageStore& m_store;
};

// The clock's fixed start; a record received before the clock is advanced has this as its
// timeFirstHeard.
constexpr SystemTime kStart{2026, 1, 0, 4, 12, 0, 0, 0};

class MessageStoreTest : public ::testing::Test {
protected:
    // MYCALL is written before the store exists; it becomes the source of outgoing frames and the
    // call that received messages must match to be acknowledged.
    MessageStoreTest() : clock(kStart), tx(timers) {
        profile.WriteText("SETTINGS", "MYCALL", "N0CALL");
        // Without the Data folder a save fails, as SaveIntoMissingFolderReportsFailure shows.
        std::filesystem::create_directories(DataFile().parent_path());
        // Built last, once the profile and the folder are ready; construction reads the data file
        // if one is present.
        store = MakeStore();
    }

    std::filesystem::path DataFile() const { return dir.Path() + "/Data/msg.dat"; }
    // Also used after `store.reset()` to model a restart against the same file, profile, clock and
    // timers.
    std::unique_ptr<MessageStore> MakeStore() {
        return std::make_unique<MessageStore>(profile, clock, tx, timers, DataFile());
    }
    // Overwrites the whole file; the tests then call Load or MakeStore so the store actually reads
    // it.
    void WriteDataFile(const std::vector<uint8_t>& bytes) const {
        std::ofstream(DataFile(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    // The monitor header line of a frame from `source`, repeated along `path`.
    static std::string Header(std::string_view source, std::string_view path) {
        // Only the header line before the first carriage return is kept, because Receive takes the
        // header apart from the info field. If there is no carriage return, find gives npos and
        // the whole text is kept.
        const std::string text = FormatEngineMonitorText(0, source, "APRS", path, "x", 12, 0, 0);
        return text.substr(0, text.find('\r'));
    }
    std::optional<size_t> Hear(std::string_view info, std::string_view source,
                               std::string_view path = "") {
        // Receive returns the index of a newly stored record, or nothing when the line is not
        // stored: it is not a message, is a copy of one already stored, or is an acknowledgement.
        return store->Receive(info, source, Header(source, path));
    }
    // Counts every recorded transmission whose data matches exactly, including retries and
    // repeated acknowledgements.
    size_t SentWith(std::string_view data) const {
        return static_cast<size_t>(std::count_if(tx.sent.begin(), tx.sent.end(),
                                                 [&](const auto& s) { return s.data == data; }));
    }

    test::TempDir dir;
    MemoryProfile profile;
    ManualClock clock;
    ManualTimerService timers;
    TimedTransmitter tx;
    // Members are destroyed in reverse order, so the store goes first and saves while the folder,
    // profile, clock and timers still exist.
    std::unique_ptr<MessageStore> store;
};

// ---- Sending ----

struct OutgoingCase {
    // Used by the instantiation's name generator as the test-name suffix.
    const char* name;
    std::string addressee;
    std::string text;
    std::string line;
};

class OutgoingLineTest : public MessageStoreTest,
                         public ::testing::WithParamInterface<OutgoingCase> {};

TEST_P(OutgoingLineTest, LineAndAddressing) {
    // Send takes the addressee, the text, the via path and the port. The test checks that via and
    // port pass through unchanged, that the source comes from MYCALL, and that the destination is
    // the fixed "QEL".
    store->Send(GetParam().addressee, GetParam().text, "WIDE1-1,WIDE2-1", 2);
    ASSERT_EQ(tx.sent.size(), 1u);
    EXPECT_EQ(tx.sent[0].data, GetParam().line);
    EXPECT_EQ(tx.sent[0].source, "N0CALL");
    EXPECT_EQ(tx.sent[0].destination, "QEL");
    EXPECT_EQ(tx.sent[0].via, "WIDE1-1,WIDE2-1");
    EXPECT_EQ(tx.sent[0].port, 2);
}

// The addressee is padded or cut to nine characters between colons, and the sequence follows '{'
// as five digits. For the long text, the 11-character prefix ":ABC      :" plus 182 x's plus the 6
// characters "{00001" comes to exactly 199.
INSTANTIATE_TEST_SUITE_P(
    Lines, OutgoingLineTest,
    ::testing::Values(OutgoingCase{"ShortAddresseePadded", "ABC", "hi", ":ABC      :hi{00001"},
                      OutgoingCase{"LongAddresseeCut", "ABCDEFGHIJKL", "hi", ":ABCDEFGHI:hi{00001"},
                      OutgoingCase{"NineCharacters", "DL1ABC-15", "hi", ":DL1ABC-15:hi{00001"},
                      OutgoingCase{"EmptyText", "ABC", "", ":ABC      :{00001"},
                      // The line never exceeds 199 characters, whatever the caller passes.
                      OutgoingCase{"LongTextCut", "ABC", std::string(250, 'x'),
                                   ":ABC      :" + std::string(182, 'x') + "{00001"}),
    [](const auto& info) { return std::string(info.param.name); });

// After the first two sends, the store reloads a file with counter 99998. The next send takes
// 99999, and the one after wraps to 1, still written as five digits.
TEST_F(MessageStoreTest, SequenceStartsAtOneAndWrapsAfter99999) {
    EXPECT_EQ(store->Send("ABC", "a", "", 0), 1);
    EXPECT_EQ(store->Send("ABC", "b", "", 0), 2);

    // Serialize takes the counter and the records; here there are none, so Load leaves an empty
    // store whose counter is the stored value.
    WriteDataFile(MsgFile::Serialize(99998, {}));
    store->Load();
    EXPECT_EQ(store->Send("ABC", "c", "", 0), 99999);
    EXPECT_EQ(store->Send("ABC", "d", "", 0), 1);
    EXPECT_EQ(tx.sent.back().data, ":ABC      :d{00001");
}

TEST_F(MessageStoreTest, SequenceSurvivesRestart) {
    store->Send("ABC", "a", "", 0);
    store->Send("ABC", "b", "", 0);
    store.reset();  // saves
    store = MakeStore();
    // LastSequence reports the last number used, read back from the file the destroyed store
    // saved.
    EXPECT_EQ(store->LastSequence(), 2);
    EXPECT_EQ(store->Send("ABC", "c", "", 0), 3);
}

TEST_F(MessageStoreTest, DamagedCounterRestartsAtOne) {
    // Each stored value leads to 1 on the next send: 99999 by the ordinary wrap, and the others
    // because they fall outside 0 to 99999, including the largest int32, which cannot be increased
    // in int32.
    for (int32_t stored : {-5, 99999, 100000, std::numeric_limits<int32_t>::max()}) {
        WriteDataFile(MsgFile::Serialize(stored, {}));
        store->Load();
        EXPECT_EQ(store->Send("ABC", "x", "", 0), 1) << stored;
    }
}

// The first transmission goes out at once inside Send, and retries follow every 10000 ms: ten in
// all, the last at 90000. After that the message is no longer pending and no timer is left.
TEST_F(MessageStoreTest, UnacknowledgedMessageGoesOutTenTimesTenSecondsApart) {
    store->Send("DL1ABC", "anyone there?", "", 0);
    timers.AdvanceMilliseconds(300000);
    const std::vector<int64_t> expected{0,     10000, 20000, 30000, 40000,
                                        50000, 60000, 70000, 80000, 90000};
    EXPECT_EQ(tx.times, expected);
    EXPECT_EQ(SentWith(":DL1ABC   :anyone there?{00001"), 10u);
    EXPECT_EQ(store->PendingCount(), 0u);
    EXPECT_EQ(timers.ActiveCount(), 0u);
}

// While disconnected, the slots at 0, 10000, 20000 and 30000 pass without a transmission but still
// use up attempts. Reconnecting at 35000 lets only the six slots from 40000 to 90000 go out.
TEST_F(MessageStoreTest, WithoutConnectionTransmissionsAreSkippedOnSchedule) {
    tx.connected = false;
    store->Send("DL1ABC", "hi", "", 0);
    EXPECT_TRUE(tx.sent.empty());
    timers.AdvanceMilliseconds(35000);
    EXPECT_TRUE(tx.sent.empty());
    EXPECT_EQ(store->PendingCount(), 1u);

    tx.connected = true;
    timers.AdvanceMilliseconds(100000);
    const std::vector<int64_t> expected{40000, 50000, 60000, 70000, 80000, 90000};
    EXPECT_EQ(tx.times, expected);

    // No acknowledgement goes out either, though the message is stored.
    tx.connected = false;
    tx.sent.clear();
    // The received message is stored (an index comes back) even though the acknowledgement cannot
    // be sent.
    EXPECT_TRUE(Hear(":N0CALL   :hello{5", "DL1ABC").has_value());
    EXPECT_TRUE(tx.sent.empty());
}

// ---- Receiving ----

struct ReceivedCase {
    // `stored` says whether Receive keeps the line. `sequence` is the decimal value of the number,
    // or 0 when there is none.
    const char* name;
    std::string info;
    bool stored;
    std::string addressee;
    std::string text;
    int32_t sequence;
};

class ReceivedFieldsTest : public MessageStoreTest,
                           public ::testing::WithParamInterface<ReceivedCase> {};

TEST_P(ReceivedFieldsTest, Fields) {
    // The starred digipeater in the path becomes the record's node without the star; a first copy
    // has no heard paths.
    const std::optional<size_t> index = Hear(GetParam().info, "DL1ABC", "DIGI1*");
    ASSERT_EQ(index.has_value(), GetParam().stored);
    if (!index) {
        EXPECT_EQ(store->Count(), 0u);
        return;
    }
    const MessageRecord& r = *store->At(*index);
    EXPECT_EQ(r.source, "DL1ABC");
    EXPECT_EQ(r.addressee, GetParam().addressee);
    EXPECT_EQ(r.text, GetParam().text);
    EXPECT_EQ(r.sequence, GetParam().sequence);
    EXPECT_EQ(r.port, 0);
    EXPECT_EQ(r.node, "DIGI1");
    EXPECT_TRUE(r.heardPaths.empty());
    // The source is not MYCALL, so the record is marked as from another station.
    EXPECT_EQ(r.ownMarker, MessageRecord::kOtherStation);
    EXPECT_FALSE(r.acknowledged);
    EXPECT_EQ(r.timeFirstHeard, kStart);
}

// Limits traced by the cases: an addressee of 20 characters is cut to 14, and text of 150 is cut
// to 99. In NumberBeyondWorkArea the info is 5 + 300 = 305 characters, so the "{9" lies past the
// 299-character work area and the sequence stays 0. Only a lowercase "ack" prefix marks an
// acknowledgement, so "ACK00012" is stored as text. Lines without an addressee or text are not
// stored.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReceivedFieldsTest,
    ::testing::Values(
        ReceivedCase{"PaddedAddressee", ":ABC      :hello{12", true, "ABC", "hello", 12},
        ReceivedCase{"WithoutNumber", ":ABC      :hello", true, "ABC", "hello", 0},
        ReceivedCase{"UpperCaseAckIsAMessage", ":ABC      :ACK00012", true, "ABC", "ACK00012", 0},
        ReceivedCase{"NumberEndsAtBlank", ":ABC:hi{34 more", true, "ABC", "hi", 34},
        ReceivedCase{"LineEndsAtCrLf", ":ABC      :hello\r\n", true, "ABC", "hello", 0},
        ReceivedCase{"AddresseeEndsAtBlank", ":AB CD:x", true, "AB", "x", 0},
        // Only a blank among the first ten characters ends the addressee.
        ReceivedCase{"BlankAfterTenthKept", ":ABCDEFGHIJK L:x", true, "ABCDEFGHIJK L", "x", 0},
        ReceivedCase{"LongAddresseeCut", ":" + std::string(20, 'A') + ":x", true,
                     std::string(14, 'A'), "x", 0},
        ReceivedCase{"LongTextCut", ":ABC:" + std::string(150, 't') + "{9", true, "ABC",
                     std::string(99, 't'), 9},
        // The work area holds 299 characters: a number beyond it is not seen.
        ReceivedCase{"NumberBeyondWorkArea", ":ABC:" + std::string(300, 't') + "{9", true, "ABC",
                     std::string(99, 't'), 0},
        ReceivedCase{"NoAddressee", ":", false, "", "", 0},
        ReceivedCase{"OnlyColons", ":::", false, "", "", 0},
        ReceivedCase{"NoText", ":ABC      :", false, "", "", 0},
        ReceivedCase{"OnlyBraces", ":ABC:{{{", false, "", "", 0},
        ReceivedCase{"NotAMessage", "!4903.50N/07201.75W-", false, "", "", 0},
        ReceivedCase{"Empty", "", false, "", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// An acknowledgement goes out only when the padded addressee equals MYCALL exactly: case and SSID
// must match. MYCALL is changed after the store was built, and this takes effect on receiving.
TEST_F(MessageStoreTest, AcknowledgementsOnlyForTheExactOwnCall) {
    profile.WriteText("SETTINGS", "MYCALL", "N0CALL-1");
    const struct {
        const char* addressee;
        bool acknowledged;
    } cases[] = {{"N0CALL-1", true},
                 {"n0call-1", false},
                 {"N0CALL", false},
                 {"N0CALL-10", false},
                 {"N0CALL-2", false}};
    // Each case gets a new number, so every line is a new message that Receive stores and returns
    // an index for, rather than a copy.
    int32_t number = 0;
    for (const auto& c : cases) {
        tx.sent.clear();
        std::string info = ":" + std::string(c.addressee);
        // Pads the addressee field to nine characters after the leading colon, as senders do.
        info.resize(10, ' ');
        info += ":hello{" + std::to_string(++number);
        ASSERT_TRUE(Hear(info, "DL1ABC", "DIGI1*").has_value()) << c.addressee;
        ASSERT_EQ(tx.sent.size(), c.acknowledged ? 1u : 0u) << c.addressee;
        if (c.acknowledged) {
            // To the sender's call, no digipeaters, on the record's port.
            EXPECT_EQ(tx.sent[0].data, ":DL1ABC   :ack" + std::to_string(number));
            EXPECT_EQ(tx.sent[0].source, "N0CALL-1");
            EXPECT_EQ(tx.sent[0].destination, "DL1ABC");
            EXPECT_EQ(tx.sent[0].via, "");
            EXPECT_EQ(tx.sent[0].port, 0);
        }
    }

    // A message without a number is acknowledged with 00000.
    tx.sent.clear();
    Hear(":N0CALL-1 :no number", "DL1ABC");
    ASSERT_EQ(tx.sent.size(), 1u);
    // With no number, the acknowledgement carries the five digits 00000.
    EXPECT_EQ(tx.sent[0].data, ":DL1ABC   :ack00000");
}

// The sender compares the acknowledged number as text: it goes back exactly as it came (1 to
// 5 letters or digits), and the record keeps it; the file keeps the decimal value.
struct NumberCase {
    // `number` is the text kept in the record; `sequence` is its decimal value, or 0 when it is
    // not all digits; `ack` is the expected reply.
    const char* name;
    std::string suffix;
    const char* number;
    int32_t sequence;
    const char* ack;
};

class MessageNumberTest : public MessageStoreTest,
                          public ::testing::WithParamInterface<NumberCase> {};

TEST_P(MessageNumberTest, AcknowledgedAsReceived) {
    const NumberCase& c = GetParam();
    const std::optional<size_t> index = Hear(":N0CALL   :hello" + c.suffix, "DL1ABC");
    ASSERT_TRUE(index.has_value());
    EXPECT_EQ(store->At(*index)->number.View(), c.number);
    EXPECT_EQ(store->At(*index)->sequence, c.sequence);
    ASSERT_EQ(tx.sent.size(), 1u);
    EXPECT_EQ(tx.sent[0].data, std::string(":DL1ABC   :") + c.ack);
}

// The number ends at a blank or at '}', and six characters are too many to count as a number, so
// such lines are acknowledged with 00000.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageNumberTest,
    ::testing::Values(NumberCase{"LeadingZero", "{01", "01", 1, "ack01"},
                      NumberCase{"OneDigit", "{7", "7", 7, "ack7"},
                      NumberCase{"FiveDigits", "{00012", "00012", 12, "ack00012"},
                      NumberCase{"Letters", "{AB3", "AB3", 0, "ackAB3"},
                      NumberCase{"LowerCase", "{abcde", "abcde", 0, "ackabcde"},
                      NumberCase{"ReplyAckForm", "{MM}AA", "MM", 0, "ackMM"},
                      NumberCase{"EndsAtBlank", "{42 rest", "42", 42, "ack42"},
                      NumberCase{"SixIsNoNumber", "{123456", "", 0, "ack00000"},
                      NumberCase{"None", "", "", 0, "ack00000"}),
    [](const auto& info) { return std::string(info.param.name); });

// Copies are matched on the number text, so AB and CD are different messages, and each copy of AB
// is acknowledged again. Numbers with the same decimal value, 01 and 1, are one message. After a
// restart only the value is known, and 01 still matches.
TEST_F(MessageStoreTest, NumbersOfLettersTellMessagesApart) {
    ASSERT_EQ(Hear(":N0CALL   :hi{AB", "DL1ABC"), 0u);
    ASSERT_EQ(Hear(":N0CALL   :hi{CD", "DL1ABC"), 1u);
    EXPECT_FALSE(Hear(":N0CALL   :hi{AB", "DL1ABC", "DIGI1*").has_value());
    EXPECT_EQ(store->At(0)->heardPaths, std::vector<std::string>{"DIGI1"});
    EXPECT_EQ(SentWith(":DL1ABC   :ackAB"), 2u);
    EXPECT_EQ(SentWith(":DL1ABC   :ackCD"), 1u);
    // One decimal value is one message, and a record read back knows only the value.
    ASSERT_EQ(Hear(":N0CALL   :hi{01", "DL1ABC"), 2u);
    EXPECT_FALSE(Hear(":N0CALL   :hi{1", "DL1ABC").has_value());
    store.reset();
    store = MakeStore();
    EXPECT_FALSE(Hear(":N0CALL   :hi{01", "DL1ABC").has_value());
    EXPECT_EQ(store->Count(), 3u);
}

// Eleven repeated copies arrive, but only nine heard paths are kept (D1 to D9), each without its
// star. The node stays that of the first copy. Every copy is acknowledged, twelve in all, yet only
// the nine copies that added a path report a change.
TEST_F(MessageStoreTest, RepeatedCopiesAddHeardPathsAndAreAcknowledgedAgain) {
    RecordingListener listener(*store);
    store->AddListener(&listener);
    ASSERT_EQ(Hear(":N0CALL   :hi{7", "DL1ABC", "D0*"), 0u);
    for (int i = 1; i <= 11; ++i) {
        const std::string path = "WIDE1-1,D" + std::to_string(i) + "*";
        EXPECT_FALSE(Hear(":N0CALL   :hi{7", "DL1ABC", path).has_value());
    }
    ASSERT_EQ(store->Count(), 1u);
    const MessageRecord& r = *store->At(0);
    EXPECT_EQ(r.node, "D0");
    ASSERT_EQ(r.heardPaths.size(), 9u);
    EXPECT_EQ(r.heardPaths.front(), "WIDE1-1,D1");
    EXPECT_EQ(r.heardPaths.back(), "WIDE1-1,D9");
    EXPECT_EQ(SentWith(":DL1ABC   :ack7"), 12u);
    EXPECT_EQ(std::count(listener.events.begin(), listener.events.end(), "changed 0-0 of 1"), 9);

    // A different number, source or addressee is a new message.
    Hear(":N0CALL   :hi{8", "DL1ABC");
    Hear(":N0CALL   :hi{7", "DL2XYZ");
    Hear(":N0CALL-1 :hi{7", "DL1ABC");
    EXPECT_EQ(store->Count(), 4u);
    store->RemoveListener(&listener);
}

// Messages without a number differ by their text: a second one is not a copy of the first.
TEST_F(MessageStoreTest, MessagesWithoutNumberAreToldApartByText) {
    // Without a number, the same text from the same source counts as a copy and adds a path, while
    // a different text is a new record.
    ASSERT_EQ(Hear(":N0CALL   :hello", "DL1ABC"), 0u);
    EXPECT_FALSE(Hear(":N0CALL   :hello", "DL1ABC", "DIGI1*").has_value());
    ASSERT_EQ(Hear(":N0CALL   :how are you", "DL1ABC"), 1u);
    EXPECT_EQ(store->At(0)->heardPaths, std::vector<std::string>{"DIGI1"});
    EXPECT_TRUE(store->At(1)->heardPaths.empty());
    // Numbered copies are recognised by their number alone.
    ASSERT_EQ(Hear(":N0CALL   :one{4", "DL1ABC"), 2u);
    // With a number, only the number decides, so a different text with number 4 is a copy.
    EXPECT_FALSE(Hear(":N0CALL   :one, garbled{4", "DL1ABC").has_value());
}

// ---- Acknowledgements received ----

TEST_F(MessageStoreTest, AcknowledgementStopsExactlyOnePendingWhateverTheAddressee) {
    // Pending numbers 1, 2 and 3. The acknowledgement for 2 comes from an unrelated station to an
    // unrelated addressee and still stops it. Acknowledgements are never stored, and one for a
    // number with nothing pending has no effect.
    store->Send("DL1ABC", "one", "", 0);
    store->Send("DL1ABC", "two", "", 0);
    store->Send("DL2XYZ", "three", "", 0);
    EXPECT_FALSE(Hear(":SOMEONE  :ack00002", "XX9XX").has_value());
    EXPECT_FALSE(Hear(":N0CALL   :ack00077", "DL1ABC").has_value());  // nothing pending
    EXPECT_EQ(store->Count(), 0u);
    EXPECT_EQ(store->PendingCount(), 2u);

    // The number 2 message went out only once before its acknowledgement; the other two ran
    // through all ten attempts.
    timers.AdvanceMilliseconds(300000);
    EXPECT_EQ(SentWith(":DL1ABC   :one{00001"), 10u);
    EXPECT_EQ(SentWith(":DL1ABC   :two{00002"), 1u);
    EXPECT_EQ(SentWith(":DL2XYZ   :three{00003"), 10u);
}

TEST_F(MessageStoreTest, OneAcknowledgementForTwoPendingWithOneNumber) {
    // A reload of an older counter makes the number come round again while the first waits.
    store->Save();
    store->Send("DL1ABC", "first", "", 0);
    store->Load();
    store->Send("DL1ABC", "second", "", 0);
    ASSERT_EQ(store->PendingCount(), 2u);

    // One acknowledgement stops a single pending message: the first, which went out once, while
    // the second still goes out all ten times.
    Hear(":N0CALL   :ack00001", "DL1ABC");
    EXPECT_EQ(store->PendingCount(), 1u);
    timers.AdvanceMilliseconds(300000);
    EXPECT_EQ(SentWith(":DL1ABC   :first{00001"), 1u);
    EXPECT_EQ(SentWith(":DL1ABC   :second{00001"), 10u);
}

TEST_F(MessageStoreTest, OwnMessageHeardBackUntilAcknowledged) {
    RecordingListener listener(*store);
    store->AddListener(&listener);
    store->Send("DL1ABC", "see you", "WIDE1-1", 1);
    const std::string line = tx.sent.back().data;

    // The engine reports our own transmission; then a digipeater repeats it.
    ASSERT_EQ(Hear(line, "N0CALL", "WIDE1-1"), 0u);
    timers.AdvanceMilliseconds(10000);
    EXPECT_FALSE(Hear(line, "N0CALL", "DIGI1*").has_value());
    const MessageRecord& r = *store->At(0);
    EXPECT_TRUE(r.IsOwn());
    // IsOwnUnacknowledged takes the source, the addressee and the sequence, and matches the stored
    // own record.
    EXPECT_TRUE(store->IsOwnUnacknowledged("N0CALL", "DL1ABC", 1));
    EXPECT_EQ(r.heardPaths, std::vector<std::string>{"DIGI1"});
    EXPECT_EQ(r.node, "Direct");

    const size_t sentBefore = tx.sent.size();
    // The acknowledgement marks the own record and stops further retries, so nothing more is sent
    // after 100000 ms.
    EXPECT_FALSE(Hear(":N0CALL   :ack00001", "DL1ABC").has_value());
    EXPECT_TRUE(store->At(0)->acknowledged);
    EXPECT_FALSE(store->IsOwnUnacknowledged("N0CALL", "DL1ABC", 1));
    timers.AdvanceMilliseconds(100000);
    EXPECT_EQ(tx.sent.size(), sentBefore);

    // Changed by the retransmission, the repeated copy and the acknowledgement.
    const std::vector<std::string> expected{"aboutToAppend 0-0 of 0", "appended 0-0 of 1",
                                            "changed 0-0 of 1", "changed 0-0 of 1",
                                            "changed 0-0 of 1"};
    EXPECT_EQ(listener.events, expected);
    store->RemoveListener(&listener);
}

// An own message is pending with its count of transmissions, then acknowledged or given up
// after the tenth; every step is a change of its record. A restart forgets the retries.
TEST_F(MessageStoreTest, StatesOfOwnMessages) {
    using Kind = OwnMessageState::Kind;
    store->Send("DL1ABC", "one", "", 0);
    const std::string first = tx.sent.back().data;
    store->Send("DL2XYZ", "two", "", 0);
    const std::string second = tx.sent.back().data;
    ASSERT_EQ(Hear(first, "N0CALL"), 0u);
    ASSERT_EQ(Hear(second, "N0CALL"), 1u);
    ASSERT_EQ(Hear(":N0CALL   :not mine{3", "DL1ABC"), 2u);
    RecordingListener listener(*store);
    store->AddListener(&listener);
    // The lambda captures the fixture by reference, so after the restart below it reads the new
    // store.
    const auto state = [&](size_t index) { return store->StateOf(*store->At(index)); };

    // Send has already transmitted once, so the count is 1. A received record gives the default
    // state.
    EXPECT_EQ(state(0), (OwnMessageState{Kind::Pending, 1}));
    EXPECT_EQ(state(2), OwnMessageState{});
    timers.AdvanceMilliseconds(30000);
    // Transmissions at 0, 10000, 20000 and 30000 give a count of 4 for both own messages.
    EXPECT_EQ(state(0), (OwnMessageState{Kind::Pending, 4}));
    EXPECT_EQ(state(1), (OwnMessageState{Kind::Pending, 4}));
    Hear(":N0CALL   :ack00002", "DL2XYZ");
    EXPECT_EQ(state(1), (OwnMessageState{Kind::Acknowledged, 0}));
    timers.AdvanceMilliseconds(50000);
    EXPECT_EQ(state(0), (OwnMessageState{Kind::Pending, 9}));
    listener.events.clear();
    // The tenth transmission at 90000 turns the state to NoAnswer, and this shows as a single
    // change of the record.
    timers.AdvanceMilliseconds(10000);
    EXPECT_EQ(SentWith(first), 10u);
    EXPECT_EQ(state(0), (OwnMessageState{Kind::NoAnswer, 0}));
    EXPECT_EQ(listener.events, std::vector<std::string>{"changed 0-0 of 3"});
    store->RemoveListener(&listener);

    // Message "three" is still pending when the store is saved, but a new store does not resume
    // its retries and reports it as NoAnswer.
    store->Send("DL1ABC", "three", "", 0);
    ASSERT_EQ(Hear(tx.sent.back().data, "N0CALL"), 3u);
    store.reset();  // saves
    store = MakeStore();
    ASSERT_EQ(store->Count(), 4u);
    EXPECT_EQ(state(1).kind, Kind::Acknowledged);
    EXPECT_EQ(state(3).kind, Kind::NoAnswer);
    EXPECT_EQ(state(2).kind, Kind::NotOwn);
}

// The engine reports our own acknowledgements too: heard back, they are handled like any
// received acknowledgement.
TEST_F(MessageStoreTest, OwnAcknowledgementHeardBackStopsAPendingWithThatNumber) {
    // Number 1 is pending toward DL2XYZ. Our own acknowledgement of DL1ABC's message 1, heard back
    // with MYCALL as source, stops it, because acknowledgements are matched on the number alone.
    store->Send("DL2XYZ", "pending", "", 0);
    Hear(":N0CALL   :question{1", "DL1ABC");
    const std::string ack = tx.sent.back().data;
    ASSERT_EQ(ack, ":DL1ABC   :ack1");
    Hear(ack, "N0CALL");
    EXPECT_EQ(store->PendingCount(), 0u);
}

// ---- Expiry ----

TEST_F(MessageStoreTest, ExpiresStrictlyAfterMaxTime) {
    // MAXTIME is given in seconds; when it is absent, 72000 applies.
    const struct {
        bool set;
        int32_t maxTime;
    } cases[] = {{true, 100}, {false, 72000}};
    for (const auto& c : cases) {
        if (c.set) {
            profile.WriteInt("MSGS", "MAXTIME", c.maxTime);
        } else {
            profile.Remove("MSGS", "MAXTIME");
        }
        // "old" is heard at t=0 and "new" at t=10. At t=maxTime "old" is exactly maxTime old and
        // stays. One second later it is removed. Ten seconds after that, "new" is maxTime+1 old
        // and goes too. Expire returns how many records it removed.
        Hear(":ABC:old", "DL1ABC");
        clock.AdvanceSeconds(10);
        Hear(":ABC:new", "DL1ABC");
        clock.AdvanceSeconds(c.maxTime - 10);
        EXPECT_EQ(store->Expire(), 0u) << c.maxTime;
        clock.AdvanceSeconds(1);
        EXPECT_EQ(store->Expire(), 1u) << c.maxTime;
        ASSERT_EQ(store->Count(), 1u);
        EXPECT_EQ(store->At(0)->text, "new");
        clock.AdvanceSeconds(10);
        EXPECT_EQ(store->Expire(), 1u) << c.maxTime;
        EXPECT_EQ(store->Count(), 0u);
    }
}

TEST_F(MessageStoreTest, ExpiryAnnouncesEachRunBeforeRemovingIt) {
    // Records are loaded from a file so that their ages can be set directly. The "old" ones are
    // 600 s older than the start.
    std::vector<MessageRecord> records(5);
    const char* texts[] = {"old0", "new1", "old2", "old3", "new4"};
    for (size_t i = 0; i < records.size(); ++i) {
        records[i].source = "DL1ABC";
        records[i].text = texts[i];
        // Distinct sequences keep the five records apart.
        records[i].sequence = static_cast<int32_t>(i);
        records[i].timeFirstHeard =
            FromEpochSeconds(ToEpochSeconds(kStart) - (texts[i][0] == 'o' ? 600 : 0));
    }
    profile.WriteInt("MSGS", "MAXTIME", 700);
    WriteDataFile(MsgFile::Serialize(0, records));
    store->Load();
    ASSERT_EQ(store->Count(), 5u);

    RecordingListener listener(*store);
    store->AddListener(&listener);
    // After 200 s the old records are 800 s old, past the 700 s limit, and the new ones are 200 s
    // old. Expire removes the contiguous runs from the end first, 2-3 and then 0, announcing each
    // before removing it. At returns null past the end.
    clock.AdvanceSeconds(200);
    EXPECT_EQ(store->Expire(), 3u);
    const std::vector<std::string> expected{"aboutToRemove 2-3 of 5", "removed 2-3 of 3",
                                            "aboutToRemove 0-0 of 3", "removed 0-0 of 2"};
    EXPECT_EQ(listener.events, expected);
    ASSERT_EQ(store->Count(), 2u);
    EXPECT_EQ(store->At(0)->text, "new1");
    EXPECT_EQ(store->At(1)->text, "new4");
    EXPECT_EQ(store->At(2), nullptr);
    store->RemoveListener(&listener);
}

// ---- The file ----

TEST_F(MessageStoreTest, GoldenFileLoadsAndSavesUnchanged) {
    const std::vector<uint8_t> golden = test::ReadTestFile("msg_golden.dat");
    WriteDataFile(golden);
    RecordingListener listener(*store);
    store->AddListener(&listener);
    // A load is announced as a reset, not as appends: the count is 0 before and 2 after.
    store->Load();
    EXPECT_EQ(listener.events,
              (std::vector<std::string>{"aboutToReset 0-0 of 0", "reset 0-0 of 2"}));
    store->RemoveListener(&listener);

    ASSERT_EQ(store->Count(), 2u);
    EXPECT_EQ(store->LastSequence(), 42);
    // Find takes the source, the addressee and the sequence. The source must match with its case.
    EXPECT_NE(store->Find("DL1ABC", "N0CALL", 12), nullptr);
    EXPECT_EQ(store->Find("dl1abc", "N0CALL", 12), nullptr);
    EXPECT_FALSE(store->IsOwnUnacknowledged("N0CALL", "DL1ABC", 99999));  // acknowledged

    // The file is removed first, so matching bytes prove that Save wrote it again in the same
    // format.
    std::filesystem::remove(DataFile());
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(test::ReadTestFile(DataFile().string()), golden);
}

TEST_F(MessageStoreTest, LoadingDropsExpiredRecords) {
    WriteDataFile(test::ReadTestFile("msg_golden.dat"));
    clock.AdvanceSeconds(72000 - 45);  // the younger record is now exactly MAXTIME old
    // Load measures ages against the current clock and drops records more than MAXTIME old. The
    // record exactly MAXTIME old is kept.
    store->Load();
    ASSERT_EQ(store->Count(), 1u);
    EXPECT_EQ(store->At(0)->text, "Reply");
}

TEST_F(MessageStoreTest, Version4FileGivesAnEmptyStore) {
    std::vector<uint8_t> bytes = test::ReadTestFile("msg_golden.dat");
    // With the first byte set to 4, the file is not read. The store starts empty with counter 0,
    // so the next number is 1.
    bytes[0] = 4;
    WriteDataFile(bytes);
    store = MakeStore();
    EXPECT_EQ(store->Count(), 0u);
    EXPECT_EQ(store->LastSequence(), 0);
    EXPECT_EQ(store->Send("ABC", "x", "", 0), 1);
}

TEST_F(MessageStoreTest, ReceivedMessagesSurviveRestart) {
    Hear(":N0CALL   :hello{3", "DL1ABC", "WIDE1-1,DIGI1*");
    Hear(":N0CALL   :hello{3", "DL1ABC", "DIGI2*");
    const MessageRecord before = *store->At(0);
    store.reset();
    store = MakeStore();
    ASSERT_EQ(store->Count(), 1u);
    // Comparing the whole record shows that source, node, heard paths, sequence and time all
    // survive the save and the reload.
    EXPECT_EQ(*store->At(0), before);
}

TEST_F(MessageStoreTest, SaveIntoMissingFolderReportsFailure) {
    // Its folder was never created, so saving has nowhere to write.
    MessageStore elsewhere(profile, clock, tx, timers, dir.Path() + "/missing/msg.dat");
    std::string error;
    // Save reports failure through its result and puts a description in the optional error string.
    EXPECT_FALSE(elsewhere.Save(&error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace vuzeve
