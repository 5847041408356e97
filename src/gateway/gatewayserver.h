#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vuzeve {

// One entry of the server file "RERAzado.txt": "host:port", optionally followed by ";" and a
// server-side filter ("rotate.aprs2.net:14580;r/40.6/22.9/200").
struct GatewayServer {
    std::string host;
    int port = 23;
    // The text after ";": none when the entry has no ";", empty when nothing follows it.
    std::optional<std::string> filter;

    bool operator==(const GatewayServer&) const = default;
};

inline constexpr const char* kServerFileName = "RERAzado.txt";
// Offered when the server file is missing, and the entry of the file a new home folder gets.
inline constexpr const char* kDefaultServerEntry = "rotate.aprs2.net:14580";
// Radius of the range filter around the own position.
inline constexpr int kDefaultRangeKm = 200;
// Longer lines of the server file are cut.
inline constexpr size_t kMaxServerLine = 1000;

// The usable entries of the server file's text in file order: lines end at LF, CR is dropped,
// blanks around an entry are removed; empty lines and lines starting with ";" are skipped.
std::vector<std::string> ParseServerList(std::string_view text);

// Host and port of an entry: the host is the text before the first ":" (or ";"), the port the
// decimal number after the first ":" up to the next ";" or ":"; a missing or 0 port is 23.
// Nothing without a host or with a port beyond 65535 or below 0.
std::optional<GatewayServer> ParseServerEntry(std::string_view entry);

// The first entry that begins with `stored` (letter case ignored), or -1.
int FindServerEntry(const std::vector<std::string>& entries, std::string_view stored);

// "r/LAT/LON/KM" in decimal degrees, two decimals, whatever the locale.
std::string RangeFilter(double latitude, double longitude, int km = kDefaultRangeKm);

// The filter the log-in asks for: the entry's own, or the range filter around the own
// position when the entry has none. Empty means no filter.
std::string EffectiveFilter(const GatewayServer& server, double latitude, double longitude);

// The receive-only log-in line, CR LF included:
// "user CALL pass -1 vers Vuzeve VERSION[ filter FILTER]".
std::string GatewayLoginLine(std::string_view call, std::string_view version,
                             std::string_view filter);

// What a new home folder's server file holds: a few comment lines and the default entry.
std::string DefaultServerFileText();

}  // namespace vuzeve
