// MessageStore::Receive on arbitrary lines: "info\nsource\nheader", repeated; a line
// starting with "!" sends a message instead, "#" lets time pass.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/clock.h"
#include "base/manualtimerservice.h"
#include "base/memoryprofile.h"
#include "base/transmitter.h"
#include "messaging/messagestore.h"

namespace {

// A message number as it may be acknowledged: 1 to 5 letters or digits.
bool IsMessageNumber(std::string_view text) {
    // Length is checked before any character, so "ABC12" can pass while "ABC123" fails on length
    // alone.
    if (text.empty() || text.size() > 5) {
        return false;
    }
    for (const char c : text) {
        // Only ASCII digits and letters count; a space, a hyphen or any byte above 0x7F gives
        // false.
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
            return false;
        }
    }
    return true;
}

// Reports itself connected and checks every packet handed to it instead of sending it.
class NullTransmitter : public vuzeve::Transmitter {
public:
    bool IsConnected() const override { return true; }
    void SendPacketUn(std::string_view data, std::string_view, std::string_view, std::string_view,
                      int) override {
        if (data.size() > 400) {
            __builtin_trap();
        }
        // An acknowledgement repeats a message number (00000 for a message without one).
        if (data.size() > 13 && data.substr(10, 4) == ":ack" && !IsMessageNumber(data.substr(14))) {
            __builtin_trap();
        }
    }
};

// With no '\n' left, the whole remainder is the line and rest becomes empty, which ends the loop
// in the entry point; an empty rest yields an empty line.
std::string_view NextLine(std::string_view& rest) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return line;
}

// Traps when any record's fields exceed their limits or a non-empty number is not 1 to 5 letters
// or digits.
void Check(const vuzeve::MessageStore& store) {
    for (const vuzeve::MessageRecord& r : store.Records()) {
        if (r.source.size() > vuzeve::MessageRecord::kMaxCall ||
            r.addressee.size() > vuzeve::MessageRecord::kMaxCall ||
            r.text.size() > vuzeve::MessageRecord::kMaxText ||
            r.node.size() > vuzeve::MessageRecord::kMaxNode ||
            r.heardPaths.size() > vuzeve::MessageRecord::kMaxHeardPaths ||
            (!r.number.empty() && !IsMessageNumber(r.number.View()))) {
            __builtin_trap();
        }
        for (const std::string& path : r.heardPaths) {
            if (path.size() > vuzeve::MessageRecord::kMaxPath) {
                __builtin_trap();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vuzeve::MemoryProfile profile;
    profile.WriteText("SETTINGS", "MYCALL", "N0CALL");
    profile.WriteInt("MSGS", "MAXTIME", 60);
    vuzeve::ManualClock clock;
    vuzeve::ManualTimerService timers;
    NullTransmitter transmitter;
    vuzeve::MessageStore store(profile, clock, transmitter, timers, {});

    // A "!" line and the line after it go to Send, with the last argument taken from the line's
    // length modulo 4; any other line takes the next two lines as source and header for Receive.
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const std::string_view info = NextLine(rest);
        if (info.starts_with('!')) {
            store.Send(info.substr(1), info, NextLine(rest), static_cast<int>(info.size() % 4));
            continue;
        }
        if (info.starts_with('#')) {
            // A "#" line of n characters advances the clock by 7n seconds and the timers by 3000n
            // ms, so "###" gives 21 s and 9000 ms before Expire runs.
            clock.AdvanceSeconds(static_cast<int64_t>(info.size()) * 7);
            timers.AdvanceMilliseconds(static_cast<int64_t>(info.size()) * 3000);
            store.Expire();
            continue;
        }
        const std::string_view source = NextLine(rest);
        const std::string_view header = NextLine(rest);
        // Any index Receive returns must name a record.
        if (const auto index = store.Receive(info, source, header)) {
            if (store.At(*index) == nullptr) {
                __builtin_trap();
            }
        }
        Check(store);
    }
    // 200 s after the last input, nothing may still be pending and no timer may still run.
    timers.AdvanceMilliseconds(200000);
    if (store.PendingCount() != 0 || timers.ActiveCount() != 0) {
        __builtin_trap();
    }
    return 0;
}
