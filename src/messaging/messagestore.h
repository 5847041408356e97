#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "base/profile.h"
#include "base/timerservice.h"
#include "base/transmitter.h"
#include "messaging/messagerecord.h"
#include "messaging/messagestorelistener.h"
#include "messaging/pendingmessage.h"

namespace vuzeve {

// Where an own message stands: still being sent (with the transmissions made so far, of
// kTransmissions), acknowledged, or given up without an answer.
struct OwnMessageState {
    enum class Kind { NotOwn, Pending, Acknowledged, NoAnswer };
    static constexpr int kTransmissions = PendingMessage::kRetransmissions + 1;

    Kind kind = Kind::NotOwn;
    int transmissions = 0;  // while pending

    friend bool operator==(const OwnMessageState&, const OwnMessageState&) = default;
};

// The APRS messages of the station: received messages and bulletins kept across runs in
// "Data/msg.dat", own messages sent with a number and retried until acknowledged, and the
// acknowledgements both ways. Everything runs on one thread (the UI thread).
class MessageStore {
public:
    static constexpr int32_t kMaxSequence = 99999;
    // The AX.25 destination of every outgoing message.
    static constexpr std::string_view kMessageDestination = "QEL";
    static constexpr int32_t kDefaultMaxTime = 72000;  // seconds

    // Loads `msgFile` at once; an empty path keeps the store in memory only.
    MessageStore(Profile& profile, Clock& clock, Transmitter& transmitter, TimerService& timers,
                 std::filesystem::path msgFile);
    // Saves the file and stops every retry.
    ~MessageStore();
    MessageStore(const MessageStore&) = delete;
    MessageStore& operator=(const MessageStore&) = delete;

    // A monitored frame whose information field `info` begins with ":", from `source`, with
    // its monitor header line. Returns the index of the new record, or nothing for a repeated
    // copy, an acknowledgement or a line that does not parse. The caller runs Expire after a
    // new record.
    std::optional<size_t> Receive(std::string_view info, std::string_view source,
                                  std::string_view header);
    // Transmits ":ADDRESSEE:text{nnnnn" to "QEL" at once and every 10 s until acknowledged,
    // 10 times in all. The record appears when the transmission is heard back. Returns the
    // sequence number used.
    int32_t Send(std::string_view addressee, std::string_view text, std::string_view via, int port);

    // The first record with exactly this source, addressee and number.
    const MessageRecord* Find(std::string_view source, std::string_view addressee,
                              int32_t sequence) const;
    std::optional<size_t> FindIndex(std::string_view source, std::string_view addressee,
                                    int32_t sequence) const;
    // For the view's colouring: the record shown in a row is own and still unacknowledged.
    bool IsOwnUnacknowledged(std::string_view source, std::string_view addressee,
                             int32_t sequence) const;
    // The state of an own record: pending while its retries run, then acknowledged or, once
    // they ran out (or were forgotten by a restart), no answer. Listeners hear a change of
    // the record at every transmission and when it is given up.
    OwnMessageState StateOf(const MessageRecord& record) const;

    // Removes records first heard more than "MAXTIME" seconds ago; returns how many.
    size_t Expire();

    size_t Count() const { return m_records.size(); }
    // Nothing when out of range.
    const MessageRecord* At(size_t index) const;
    const std::vector<MessageRecord>& Records() const { return m_records; }

    int32_t LastSequence() const { return m_lastSequence; }
    // The time between transmissions of an unacknowledged message, for messages sent from
    // now on (10 s on the air; tests shorten it).
    void SetRetryPeriod(int ms) { m_retryPeriodMs = ms; }
    size_t PendingCount() const { return m_pending.size(); }
    const std::filesystem::path& FilePath() const { return m_msgFile; }

    // Writes the file (temporary file, then rename). False with a reason on failure.
    bool Save(std::string* error = nullptr) const;
    // Replaces the records with the file's (and its sequence counter, when it has one), then
    // expires old ones. A missing, short or foreign file leaves the store empty. Pending
    // messages and their retries go on.
    void Load();

    void AddListener(MessageStoreListener* listener);
    void RemoveListener(MessageStoreListener* listener);
    // Debugger trace lines; never shown to the operator.
    void SetDebugLog(std::function<void(std::string_view)> log) { m_debugLog = std::move(log); }

private:
    std::string OwnCall() const;
    // An earlier copy of a received message, or nothing.
    std::optional<size_t> FindRepeat(const MessageRecord& copy) const;
    void AcknowledgementReceived(int32_t sequence);
    void SendAcknowledgement(const MessageRecord& record, const std::string& ownCall);
    void Transmit(const PendingMessage& pending);
    void OnRetryTimer(PendingMessage* pending);
    // The record of a pending message (heard back) changed state.
    void NotifyStateOf(const PendingMessage& pending);
    size_t ExpireRecords(bool notify);
    void Trace(const std::string& line) const;

    template <typename Call>
    void Notify(Call call) {
        for (MessageStoreListener* listener : m_listeners) {
            call(*listener);
        }
    }

    Profile& m_profile;
    Clock& m_clock;
    Transmitter& m_transmitter;
    TimerService& m_timers;
    std::filesystem::path m_msgFile;
    std::vector<MessageRecord> m_records;
    std::list<PendingMessage> m_pending;  // list: retry timers hold pointers into it
    int32_t m_lastSequence = 0;
    int m_retryPeriodMs = PendingMessage::kRetryPeriodMs;
    std::vector<MessageStoreListener*> m_listeners;
    std::function<void(std::string_view)> m_debugLog;
};

}  // namespace vuzeve
