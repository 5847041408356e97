/*
 * Checks how the server list and its entries are parsed, how a stored choice is found, and what
 * log-in line and filter a gateway server gets. ParseServerList splits a file's text into entry
 * strings, and ParseServerEntry turns one entry into a host, a port and an optional filter.
 * EffectiveFilter then decides which filter a parsed server uses. Tables set inputs beside
 * expected outputs, and each failing row is reported by its name or entry.
 */
#include "gateway/gatewayserver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vuzeve {
namespace {

TEST(GatewayServer, EntriesOfTheServerFile) {
    // 1500 characters is over kMaxServerLine, so the entry comes back cut to that length.
    const std::string longLine(1500, 'h');
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {"file order, CR dropped",
         "first.example:14580\r\nsecond.example:10152\r\n",
         {"first.example:14580", "second.example:10152"}},
        {"comments and empty lines skipped", "; servers\n\n  \nhost:23\n;host:24\n", {"host:23"}},
        {"blanks around an entry go", "  host:14580;r/1/2/3 \t\n", {"host:14580;r/1/2/3"}},
        {"last line without its end", "a:1\nb:2", {"a:1", "b:2"}},
        {"a comment after blanks is a comment", "   ; not a server\n", {}},
        {"long lines are cut", longLine + "\n", {std::string(kMaxServerLine, 'h')}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseServerList(c.text), c.entries) << c.name;
    }
}

TEST(GatewayServer, HostPortAndFilterOfAnEntry) {
    using F = std::optional<std::string>;
    struct Case {
        const char* entry;
        std::optional<GatewayServer> server;
    };
    const Case cases[] = {
        {"rotate.aprs2.net:14580", GatewayServer{"rotate.aprs2.net", 14580, std::nullopt}},
        {"host:14580;r/40.6/22.9/200", GatewayServer{"host", 14580, F("r/40.6/22.9/200")}},
        {"host:14580;", GatewayServer{"host", 14580, F("")}},
        {"host:14580; b/DL* ", GatewayServer{"host", 14580, F("b/DL*")}},
        // The port rules: missing or 0 is 23; the number ends at ";" or ":".
        {"host", GatewayServer{"host", 23, std::nullopt}},
        {"host:", GatewayServer{"host", 23, std::nullopt}},
        {"host:0", GatewayServer{"host", 23, std::nullopt}},
        {"host:abc", GatewayServer{"host", 23, std::nullopt}},
        {"host:10152:full feed", GatewayServer{"host", 10152, std::nullopt}},
        {"host:14580x", GatewayServer{"host", 14580, std::nullopt}},
        {"host;r/1/2/3", GatewayServer{"host", 23, F("r/1/2/3")}},
        {"127.0.0.1:65535", GatewayServer{"127.0.0.1", 65535, std::nullopt}},
        // Unusable: no host, or a port no socket has.
        {":14580", std::nullopt},
        {"   :14580", std::nullopt},
        {"", std::nullopt},
        {"host:65536", std::nullopt},
        {"host:99999999999999999999", std::nullopt},
        {"host:-5", std::nullopt},
    };
    // Comparing whole optional values checks host, port and filter together, and checks that
    // unusable entries give nothing.
    for (const Case& c : cases) {
        EXPECT_EQ(ParseServerEntry(c.entry), c.server) << c.entry;
    }
}

TEST(GatewayServer, StoredChoiceFindsTheFirstEntryItBegins) {
    const std::vector<std::string> entries = {"alpha.example:14580", "Beta.example:10152",
                                              "beta.example:14580"};
    struct Case {
        const char* stored;
        int index;
    };
    const Case cases[] = {
        {"beta.example", 1},        // letter case ignored, the first that matches
        {"BETA.EXAMPLE:14580", 2},  // the whole entry
        {"alpha.example:14580;r/1/2/3", -1},
        {"gamma", -1},
        {"", 0},
    };
    // A stored value matches an entry that begins with it, ignoring case, so "beta.example" picks
    // index 1 before 2, and a value longer than every entry matches none. An empty value picks the
    // first entry, but with no entries the result is -1.
    for (const Case& c : cases) {
        EXPECT_EQ(FindServerEntry(entries, c.stored), c.index) << c.stored;
    }
    EXPECT_EQ(FindServerEntry({}, ""), -1);
}

TEST(GatewayServer, LogInLine) {
    struct Case {
        const char* name;
        std::string call;
        std::string filter;
        std::string line;
    };
    const Case cases[] = {
        {"without filter", "SV2XYZ-7", "", "user SV2XYZ-7 pass -1 vers Vuzeve 2026.104\r\n"},
        {"with filter", "SV2XYZ", "r/40.60/22.97/200",
         "user SV2XYZ pass -1 vers Vuzeve 2026.104 filter r/40.60/22.97/200\r\n"},
        {"call in capitals, one word", " sv2xyz-7 x", "",
         "user SV2XYZ-7 pass -1 vers Vuzeve 2026.104\r\n"},
        {"no call", "", "", "user NOCALL pass -1 vers Vuzeve 2026.104\r\n"},
        {"control characters never reach the wire", "N0\rCALL", "r/1/2/3\r\nuser X",
         "user N0CALL pass -1 vers Vuzeve 2026.104 filter r/1/2/3user X\r\n"},
    };
    // The call is upper-cased and cut to its first word after leading blanks, and an empty call
    // becomes NOCALL. The filter part appears only when a filter is given. CR and LF are removed
    // from call and filter, so the line keeps a single ending.
    for (const Case& c : cases) {
        EXPECT_EQ(GatewayLoginLine(c.call, "2026.104", c.filter), c.line) << c.name;
    }
}

TEST(GatewayServer, RangeFilterAroundTheOwnPosition) {
    // Coordinates are printed with two decimals and the range defaults to 200: 40.598333 becomes
    // 40.60.
    EXPECT_EQ(RangeFilter(40.598333, 22.97), "r/40.60/22.97/200");
    EXPECT_EQ(RangeFilter(-33.9, -70.65, 50), "r/-33.90/-70.65/50");
    // Out-of-range coordinates are clamped to 90 and 180 of either sign.
    EXPECT_EQ(RangeFilter(95.0, -200.0), "r/90.00/-180.00/200");
    // An entry's own filter wins, an empty one asks for none, none gets the range.
    const GatewayServer plain{"h", 14580, std::nullopt};
    const GatewayServer own{"h", 14580, std::string("b/SV2XYZ")};
    const GatewayServer none{"h", 10152, std::string()};
    EXPECT_EQ(EffectiveFilter(plain, 40.6, 22.97), "r/40.60/22.97/200");
    EXPECT_EQ(EffectiveFilter(own, 40.6, 22.97), "b/SV2XYZ");
    EXPECT_EQ(EffectiveFilter(none, 40.6, 22.97), "");
}

TEST(GatewayServer, DefaultFileOffersTheDefaultEntryOnly) {
    // The default file parses back to exactly kDefaultServerEntry, which has no filter of its own,
    // so EffectiveFilter gives it the range filter.
    EXPECT_EQ(ParseServerList(DefaultServerFileText()),
              std::vector<std::string>{kDefaultServerEntry});
    const auto server = ParseServerEntry(kDefaultServerEntry);
    ASSERT_TRUE(server);
    EXPECT_EQ(server->port, 14580);
    EXPECT_FALSE(server->filter);
}

}  // namespace
}  // namespace vuzeve
