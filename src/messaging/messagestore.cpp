#include "messaging/messagestore.h"

#include <algorithm>
#include <cstdio>

#include "aprs/decimaltext.h"
#include "aprs/heardpathhistory.h"
#include "base/binaryio.h"
#include "messaging/msgfile.h"

namespace vuzeve {

namespace {

// Received information fields are handled in a work area of this many characters.
constexpr size_t kMaxInfo = 299;
// Limits of an outgoing message: the line, the calls, the via path.
constexpr size_t kMaxOutgoingInfo = 199;
constexpr size_t kMaxOutgoingCall = 9;
constexpr size_t kAddresseeWidth = 9;
// A received addressee ends at a blank found among its first characters (field padding).
constexpr size_t kAddresseeBlankSearch = 10;

// A text as a record holds it: up to its first zero, at most `max` characters.
std::string FieldText(std::string_view text, size_t max) {
    const size_t zero = text.find('\0');
    if (zero != std::string_view::npos) {
        text = text.substr(0, zero);
    }
    return std::string(text.substr(0, max));
}

// Cuts a text into tokens the way the message line is read: each token ends at the first of
// the given delimiters, leading delimiters are skipped, and the next search begins behind the
// delimiter that ended the previous token.
class Tokenizer {
public:
    explicit Tokenizer(std::string_view text) : m_text(text) {}

    std::optional<std::string_view> Next(std::string_view delimiters) {
        const size_t start = m_text.find_first_not_of(delimiters, m_pos);
        if (start == std::string_view::npos) {
            m_pos = m_text.size();
            return std::nullopt;
        }
        size_t end = m_text.find_first_of(delimiters, start);
        if (end == std::string_view::npos) {
            end = m_text.size();
            m_pos = end;
        } else {
            m_pos = end + 1;
        }
        return m_text.substr(start, end - start);
    }

private:
    std::string_view m_text;
    size_t m_pos = 0;
};

// ":" + the addressee blank-padded or cut to nine characters + ":".
std::string AddresseeField(std::string_view addressee) {
    std::string field = ":";
    field += addressee.substr(0, kAddresseeWidth);
    field.resize(1 + kAddresseeWidth, ' ');
    field += ':';
    return field;
}

// A message number: 1 to 5 letters or digits, the leading ones of the text after "{" (a
// reply-ack "{MM}AA" gives "MM"); anything longer is not a number.
std::string_view NumberIn(std::string_view text) {
    size_t length = 0;
    const auto letterOrDigit = [](char c) {
        return IsDecimalDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    };
    while (length < text.size() && letterOrDigit(text[length])) {
        ++length;
    }
    return length >= 1 && length <= 5 ? text.substr(0, length) : std::string_view();
}

bool IsDecimal(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsDecimalDigit);
}

// Two records carry the same message number: the same text, or the same decimal value (a
// record read back from the file knows only the value). Equal values come with equal
// sequences, which rule out almost every record at the cost of one comparison.
bool SameNumber(const MessageRecord& a, const MessageRecord& b) {
    return a.sequence == b.sequence &&
           (a.number == b.number || (IsDecimal(a.number.View()) && IsDecimal(b.number.View())));
}

// The sequence number as five digits with leading zeros (wider or signed when it is out of
// the usual range).
std::string FiveDigits(int32_t number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%05d", static_cast<int>(number));
    return digits;
}

}  // namespace

MessageStore::MessageStore(Profile& profile, Clock& clock, Transmitter& transmitter,
                           TimerService& timers, std::filesystem::path msgFile)
    : m_profile(profile),
      m_clock(clock),
      m_transmitter(transmitter),
      m_timers(timers),
      m_msgFile(std::move(msgFile)) {
    Load();
}

MessageStore::~MessageStore() {
    for (const PendingMessage& pending : m_pending) {
        m_timers.KillTimer(pending.timer);
    }
    m_pending.clear();
    std::string error;
    if (!Save(&error)) {
        Trace("saving messages failed: " + error);
    }
}

std::string MessageStore::OwnCall() const {
    return m_profile.ReadText("SETTINGS", "MYCALL", "NOCALL");
}

void MessageStore::Trace(const std::string& line) const {
    if (m_debugLog) {
        m_debugLog(line);
    }
}

void MessageStore::AddListener(MessageStoreListener* listener) {
    if (listener &&
        std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) {
        m_listeners.push_back(listener);
    }
}

void MessageStore::RemoveListener(MessageStoreListener* listener) {
    std::erase(m_listeners, listener);
}

std::optional<size_t> MessageStore::Receive(std::string_view info, std::string_view source,
                                            std::string_view header) {
    const std::string ownCall = OwnCall();

    // The field is one line; anything past the work area is not looked at.
    info = info.substr(0, std::min(info.size(), kMaxInfo));
    const size_t lineEnd = info.find_first_of(std::string_view("\0\r\n", 3));
    if (lineEnd != std::string_view::npos) {
        info = info.substr(0, lineEnd);
    }
    if (info.empty() || info.front() != ':') {
        return std::nullopt;
    }

    Tokenizer tokens(info.substr(1));
    const std::optional<std::string_view> addressee = tokens.Next(":");
    if (!addressee) {
        return std::nullopt;
    }
    MessageRecord record;
    std::string_view to = *addressee;
    const size_t blank = to.substr(0, kAddresseeBlankSearch).find(' ');
    if (blank != std::string_view::npos) {
        to = to.substr(0, blank);
    }
    record.addressee = FieldText(to, MessageRecord::kMaxCall);

    const std::optional<std::string_view> text = tokens.Next("{");
    if (!text) {
        return std::nullopt;
    }
    if (text->starts_with("ack")) {
        const std::string_view number = text->substr(3);
        const int32_t sequence = ReadLeadingInt(number);
        Trace("token=" + std::string(number));
        Trace("CHECK 4us " + std::to_string(sequence));
        AcknowledgementReceived(sequence);
        return std::nullopt;
    }
    record.text = FieldText(*text, MessageRecord::kMaxText);
    if (const std::optional<std::string_view> token = tokens.Next(" \r\n")) {
        const std::string_view number = NumberIn(*token);
        record.number = number;
        record.sequence = IsDecimal(number) ? ReadLeadingInt(number) : 0;
    }

    record.source = FieldText(source, MessageRecord::kMaxCall);
    header = header.substr(0, header.find_first_of("\r\n"));
    std::string via = HeardPathHistory::RawPathOf(HeardPathHistory::CutHeader(header));
    record.node = FieldText(HeardPathHistory::HeardViaOf(via), MessageRecord::kMaxNode);
    if (const size_t star = via.find('*'); star != std::string::npos) {
        via.erase(star, 1);
    }
    via = FieldText(via, MessageRecord::kMaxPath);

    SendAcknowledgement(record, ownCall);

    if (record.source == ownCall) {
        record.ownMarker = MessageRecord::kOwnMessage;
        record.acknowledged = false;
    }

    if (const std::optional<size_t> existing = FindRepeat(record)) {
        MessageRecord& first = m_records[*existing];
        if (first.heardPaths.size() < MessageRecord::kMaxHeardPaths) {
            first.heardPaths.push_back(std::move(via));
            Notify([&](MessageStoreListener& l) { l.OnMessageChanged(*existing); });
        }
        return std::nullopt;
    }

    record.timeFirstHeard = m_clock.UtcNow();
    const size_t index = m_records.size();
    Notify([&](MessageStoreListener& l) { l.OnMessageAboutToBeAppended(index); });
    m_records.push_back(std::move(record));
    Notify([&](MessageStoreListener& l) { l.OnMessageAppended(index); });
    return index;
}

void MessageStore::SendAcknowledgement(const MessageRecord& record, const std::string& ownCall) {
    if (record.addressee != ownCall || !m_transmitter.IsConnected()) {
        return;
    }
    // The number exactly as received: the sender compares it as text. A message without one
    // is acknowledged with 00000.
    const std::string line =
        AddresseeField(record.source) + "ack" +
        (record.number.empty() ? FiveDigits(0) : std::string(record.number.View()));
    // To the sender's own call, without digipeaters, on the port it came in on.
    m_transmitter.SendPacketUn(line, ownCall, record.source, "", record.port);
}

void MessageStore::AcknowledgementReceived(int32_t sequence) {
    // The number alone identifies the message: the calls are not compared.
    const auto pending =
        std::find_if(m_pending.begin(), m_pending.end(),
                     [&](const PendingMessage& p) { return p.sequence == sequence; });
    if (pending == m_pending.end()) {
        return;
    }
    m_timers.KillTimer(pending->timer);
    if (const std::optional<size_t> index =
            FindIndex(pending->source, pending->addressee, pending->sequence)) {
        if (!m_records[*index].acknowledged) {
            m_records[*index].acknowledged = true;
            Notify([&](MessageStoreListener& l) { l.OnMessageChanged(*index); });
        }
    }
    m_pending.erase(pending);
}

int32_t MessageStore::Send(std::string_view addressee, std::string_view text, std::string_view via,
                           int port) {
    PendingMessage pending;
    pending.source = FieldText(OwnCall(), kMaxOutgoingCall);
    // Kept as it will read when the transmission is heard back, so the record is found.
    std::string_view to = addressee.substr(0, std::min(addressee.size(), kAddresseeWidth));
    to = to.substr(0, std::min(to.size(), to.find(' ')));
    pending.addressee = FieldText(to, kMaxOutgoingCall);

    // A counter read from a damaged file may stand anywhere: restart it at 1 then too.
    m_lastSequence = m_lastSequence >= kMaxSequence || m_lastSequence < 0 ? 1 : m_lastSequence + 1;
    pending.sequence = m_lastSequence;

    const std::string head = AddresseeField(addressee);
    const std::string tail = "{" + FiveDigits(pending.sequence);
    const size_t room = kMaxOutgoingInfo - head.size() - tail.size();
    pending.info = head + std::string(text.substr(0, std::min(text.size(), room))) + tail;
    pending.via = FieldText(via, MessageRecord::kMaxPath);
    pending.port = port;
    pending.remaining = PendingMessage::kRetransmissions;

    m_pending.push_back(std::move(pending));
    PendingMessage* entry = &m_pending.back();
    // The timer first: an acknowledgement could come back from inside the transmission.
    entry->timer = m_timers.StartTimer(m_retryPeriodMs, [this, entry] { OnRetryTimer(entry); });
    const int32_t sequence = entry->sequence;
    Transmit(*entry);
    return sequence;
}

void MessageStore::Transmit(const PendingMessage& pending) {
    // Without an engine the transmission is skipped; the retry schedule runs on.
    if (!m_transmitter.IsConnected()) {
        return;
    }
    const PendingMessage copy = pending;  // the send may re-enter and remove `pending`
    m_transmitter.SendPacketUn(copy.info, copy.source, kMessageDestination, copy.via, copy.port);
}

void MessageStore::OnRetryTimer(PendingMessage* pending) {
    Transmit(*pending);
    const auto it = std::find_if(m_pending.begin(), m_pending.end(),
                                 [&](const PendingMessage& p) { return &p == pending; });
    if (it == m_pending.end()) {
        return;  // acknowledged while it was being sent
    }
    --it->remaining;
    const PendingMessage done = *it;
    if (it->remaining <= 0) {
        m_timers.KillTimer(it->timer);
        m_pending.erase(it);
    }
    NotifyStateOf(done);  // one more transmission, or given up
}

void MessageStore::NotifyStateOf(const PendingMessage& pending) {
    if (const std::optional<size_t> index =
            FindIndex(pending.source, pending.addressee, pending.sequence)) {
        Notify([&](MessageStoreListener& l) { l.OnMessageChanged(*index); });
    }
}

OwnMessageState MessageStore::StateOf(const MessageRecord& record) const {
    using Kind = OwnMessageState::Kind;
    if (!record.IsOwn()) {
        return {};
    }
    if (record.acknowledged) {
        return {Kind::Acknowledged, 0};
    }
    // The pending message that would mark this record when acknowledged.
    for (const PendingMessage& p : m_pending) {
        if (p.sequence == record.sequence && p.source == record.source &&
            p.addressee == record.addressee) {
            return {Kind::Pending, OwnMessageState::kTransmissions - p.remaining};
        }
    }
    return {Kind::NoAnswer, 0};
}

std::optional<size_t> MessageStore::FindIndex(std::string_view source, std::string_view addressee,
                                              int32_t sequence) const {
    for (size_t i = 0; i < m_records.size(); ++i) {
        const MessageRecord& r = m_records[i];
        if (r.sequence == sequence && r.source == source && r.addressee == addressee) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<size_t> MessageStore::FindRepeat(const MessageRecord& copy) const {
    // Without a number only the text tells two messages apart; with one, the number does.
    // Runs for every message heard, over every record: the bounds are read once.
    const MessageRecord* const first = m_records.data();
    const MessageRecord* const last = first + m_records.size();
    const int32_t sequence = copy.sequence;
    for (const MessageRecord* r = first; r != last; ++r) {
        if (r->sequence != sequence) {
            continue;  // the one comparison almost every record fails
        }
        if (SameNumber(*r, copy) && r->source == copy.source && r->addressee == copy.addressee &&
            (!copy.number.empty() || r->text == copy.text)) {
            return static_cast<size_t>(r - first);
        }
    }
    return std::nullopt;
}

const MessageRecord* MessageStore::Find(std::string_view source, std::string_view addressee,
                                        int32_t sequence) const {
    const std::optional<size_t> index = FindIndex(source, addressee, sequence);
    return index ? &m_records[*index] : nullptr;
}

bool MessageStore::IsOwnUnacknowledged(std::string_view source, std::string_view addressee,
                                       int32_t sequence) const {
    const MessageRecord* record = Find(source, addressee, sequence);
    return record && record->IsOwnUnacknowledged();
}

const MessageRecord* MessageStore::At(size_t index) const {
    return index < m_records.size() ? &m_records[index] : nullptr;
}

size_t MessageStore::Expire() {
    return ExpireRecords(true);
}

size_t MessageStore::ExpireRecords(bool notify) {
    const int64_t maxTime = m_profile.ReadInt("MSGS", "MAXTIME", kDefaultMaxTime);
    const SystemTime now = m_clock.UtcNow();
    std::vector<bool> expired(m_records.size());
    size_t count = 0;
    for (size_t i = 0; i < m_records.size(); ++i) {
        expired[i] = SecondsBetween(m_records[i].timeFirstHeard, now) > maxTime;
        count += expired[i] ? 1 : 0;
    }
    if (count == 0) {
        return 0;
    }
    // Runs of expired records, from the back, so each range is valid when it is announced.
    size_t end = m_records.size();
    while (end > 0) {
        if (!expired[end - 1]) {
            --end;
            continue;
        }
        size_t first = end - 1;
        while (first > 0 && expired[first - 1]) {
            --first;
        }
        const size_t last = end - 1;
        if (notify) {
            Notify([&](MessageStoreListener& l) { l.OnMessagesAboutToBeRemoved(first, last); });
        }
        m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(first),
                        m_records.begin() + static_cast<std::ptrdiff_t>(end));
        if (notify) {
            Notify([&](MessageStoreListener& l) { l.OnMessagesRemoved(first, last); });
        }
        end = first;
    }
    return count;
}

bool MessageStore::Save(std::string* error) const {
    if (m_msgFile.empty()) {
        return true;
    }
    const std::vector<uint8_t> bytes = MsgFile::Serialize(m_lastSequence, m_records);
    return WriteFileAtomically(m_msgFile, bytes, error);
}

void MessageStore::Load() {
    if (m_msgFile.empty()) {
        return;
    }
    MsgFile::Contents contents;
    if (const std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(m_msgFile)) {
        contents = MsgFile::Parse(*bytes);
    }
    Notify([](MessageStoreListener& l) { l.OnStoreAboutToBeReset(); });
    m_records = std::move(contents.records);
    if (contents.lastSequence) {
        m_lastSequence = *contents.lastSequence;
    }
    ExpireRecords(false);
    Notify([](MessageStoreListener& l) { l.OnStoreReset(); });
}

}  // namespace vuzeve
