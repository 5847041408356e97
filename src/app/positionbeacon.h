#pragma once

#include <string>

#include "base/profile.h"
#include "base/transmitter.h"

namespace vuzeve {

// What a beacon attempt did: how many frames went out, or why none did.
struct BeaconResult {
    int sent = 0;
    // Empty unless the settings were refused; a sentence for the status bar.
    std::string error;

    bool Refused() const { return !error.empty(); }
};

// The own position report built from the settings: information field and addressing.
struct PositionBeacon {
    static constexpr const char* kDestination = "DAR001";
    // Longest settings the beacon accepts, in characters.
    static constexpr size_t kMaxCall = 15;
    static constexpr size_t kMaxVia = 199;
    static constexpr size_t kMaxPortList = 99;
    static constexpr size_t kMaxInfo = 399;

    std::string info;    // "=" latitude, table, longitude, symbol code, comment
    std::string source;  // "MYCALL"
    std::string via;     // empty when "VIAPATH" starts with "0"

    // The report from section "SETTINGS", or a refusal text in `error`.
    static PositionBeacon Build(const Profile& profile, std::string* error);
};

// Sends the own position beacon once on every port of "RADIOPORTSTX". Sends nothing without
// an engine connection or without ports; refuses over-long settings or a symbol outside the
// table, saying why.
BeaconResult TxPosition(const Profile& profile, Transmitter& transmitter);

}  // namespace vuzeve
