#pragma once

#include <cstdint>
#include <string>

#include "base/timerservice.h"

namespace vuzeve {

// An outgoing message waiting for its acknowledgement; held in memory only, so a restart
// forgets it and its retries.
struct PendingMessage {
    static constexpr int kRetransmissions = 9;  // after the first transmission
    static constexpr int kRetryPeriodMs = 10000;

    std::string info;       // the information field as transmitted
    std::string via;        // digipeater path as the operator typed it
    std::string source;     // the own call at the time of sending
    std::string addressee;  // as it stands in the line, without blanks
    int32_t port = 0;
    int32_t sequence = 0;
    int remaining = kRetransmissions;
    TimerService::TimerId timer = 0;
};

}  // namespace vuzeve
