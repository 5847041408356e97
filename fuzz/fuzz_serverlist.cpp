// The server file "RERAzado.txt" as anyone may have edited it: every usable entry, its host,
// port and filter, and the log-in line made from it. Nothing that reaches the wire may carry
// a line end or a control character, and every port must be one a socket can use.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gateway/gatewayserver.h"

namespace {

bool Printable(std::string_view text) {
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vuzeve;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto entries = ParseServerList(text);
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string& entry = entries[i];
        if (entry.empty() || entry.size() > kMaxServerLine || entry.front() == ';' ||
            entry.find_first_of("\r\n") != std::string::npos) {
            std::abort();
        }
        const int found = FindServerEntry(entries, entry);
        if (found < 0 || static_cast<size_t>(found) > i) {
            std::abort();
        }
        const auto server = ParseServerEntry(entry);
        if (!server) {
            continue;
        }
        if (server->host.empty() || !Printable(server->host) || server->port < 1 ||
            server->port > 65535 || (server->filter && !Printable(*server->filter))) {
            std::abort();
        }
        const std::string login =
            GatewayLoginLine(server->host, "2026.104", EffectiveFilter(*server, 40.6, 22.97));
        if (login.size() < 2 || login.compare(login.size() - 2, 2, "\r\n") != 0) {
            std::abort();
        }
        const std::string_view body(login.data(), login.size() - 2);
        if (!Printable(body) || body.rfind("user ", 0) != 0) {
            std::abort();
        }
    }
    return 0;
}
