/*
 * Builds a position report from the profile's station settings and sends it once per listed
 * transmit port. Build checks the call sign, the via path, the symbol and then the report length,
 * keeping only the first failure as the error text. A refused beacon is returned with an empty
 * info field. TxPosition sends nothing when Build refused or the transmitter is not connected.
 * Otherwise it splits the RADIOPORTSTX list and sends one packet per nonempty piece, counting them
 * in the result.
 */
#include "app/positionbeacon.h"

#include <string_view>

#include "aprs/decimaltext.h"

namespace vuzeve {

namespace {

constexpr int kSymbolCount = 94;
// A symbol number is turned into a character by offset from '!'. The default symbol 12 becomes
// '!'+12, which is '-'.
constexpr char kFirstSymbolCode = '!';

std::string TooLong(std::string_view what, size_t limit) {
    return "Position beacon not sent: " + std::string(what) + " is longer than " +
           std::to_string(limit) + " characters";
}

}  // namespace

PositionBeacon PositionBeacon::Build(const Profile& profile, std::string* error) {
    PositionBeacon beacon;
    std::string reason;

    beacon.source = profile.ReadText("SETTINGS", "MYCALL", "NOCALL");
    if (beacon.source.size() > kMaxCall) {
        reason = TooLong("the call sign (MYCALL)", kMaxCall);
    }

    const std::string via = profile.ReadText("SETTINGS", "VIAPATH", "0");
    // A via path starting with '0', such as the default "0", means no path, and beacon.via stays
    // empty.
    if (!via.starts_with('0')) {
        beacon.via = via;
        // Each later check runs only while reason is empty, so the first problem found is the one
        // reported.
        if (reason.empty() && via.size() > kMaxVia) {
            reason = TooLong("the via path", kMaxVia);
        }
    }

    const int32_t table = profile.ReadInt("SETTINGS", "POSICONTABLE", 0);
    const int32_t symbol = profile.ReadInt("SETTINGS", "POSICON", 12);
    if (reason.empty() && (symbol < 0 || symbol >= kSymbolCount)) {
        reason = "Position beacon not sent: symbol " + std::to_string(symbol) +
                 " is outside the table (0-93)";
    }

    if (reason.empty()) {
        // The info field is '=' followed by the latitude, the table character ('/' for table 0,
        // '\\' otherwise), the longitude, the symbol character and the comment. The defaults give
        // "=4035.90N/02258.20E-Vuzeve".
        beacon.info = "=";
        beacon.info += profile.ReadText("SETTINGS", "POSLATITUDE", "4035.90N");
        beacon.info += table == 0 ? '/' : '\\';
        beacon.info += profile.ReadText("SETTINGS", "POSLONGITUDE", "02258.20E");
        beacon.info += static_cast<char>(kFirstSymbolCode + symbol);
        beacon.info += profile.ReadText("SETTINGS", "POSTEXT", "Vuzeve");
        // The limit applies to the whole field, including the leading '='.
        if (beacon.info.size() > kMaxInfo) {
            reason = TooLong("the position report", kMaxInfo);
        }
    }

    // Clearing the field means a refused beacon has nothing to send, even when the caller passed
    // no error pointer.
    if (!reason.empty()) {
        beacon.info.clear();
    }
    if (error) {
        *error = std::move(reason);
    }
    return beacon;
}

BeaconResult TxPosition(const Profile& profile, Transmitter& transmitter) {
    BeaconResult result;
    const PositionBeacon beacon = PositionBeacon::Build(profile, &result.error);
    // A transmitter that is not connected returns with no error and no packets sent.
    if (result.Refused() || !transmitter.IsConnected()) {
        return result;
    }

    const std::string ports = profile.ReadText("SETTINGS", "RADIOPORTSTX", "");
    // An overlong port list refuses the whole beacon before any packet goes out.
    if (ports.size() > PositionBeacon::kMaxPortList) {
        result.error = TooLong("the list of transmit ports", PositionBeacon::kMaxPortList);
        return result;
    }
    // Each port number is followed by ","; empty pieces are skipped, other text is port 0.
    size_t pos = 0;
    // For example, "1,,3" sends on port 1, skips the empty piece and then sends on port 3. A
    // trailing comma moves pos past the end, and the loop stops.
    while (pos < ports.size()) {
        size_t end = ports.find(',', pos);
        if (end == std::string::npos) {
            end = ports.size();
        }
        if (end > pos) {
            const int port = ReadLeadingInt(std::string_view(ports).substr(pos, end - pos));
            transmitter.SendPacketUn(beacon.info, beacon.source, PositionBeacon::kDestination,
                                     beacon.via, port);
            ++result.sent;
        }
        pos = end + 1;
    }
    return result;
}

}  // namespace vuzeve
