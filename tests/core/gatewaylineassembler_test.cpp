/*
 * Checks that GatewayLineAssembler turns received pieces of text into whole lines. FeedPieces
 * hands each piece to Feed with a callback that collects finished lines, so a test sees exactly
 * what was reported, in order. The cases cover every line ending, empty lines, lines left open,
 * and lines longer than kMaxLine, which are cut to that length. A real capture split at random
 * sizes must yield the same lines as one read whole.
 */
#include "gateway/gatewaylineassembler.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/fakes.h"

namespace vuzeve {
namespace {

std::vector<std::string> FeedPieces(GatewayLineAssembler& assembler,
                                    const std::vector<std::string>& pieces) {
    std::vector<std::string> lines;
    for (const std::string& piece : pieces) {
        assembler.Feed(piece, [&](std::string_view line) { lines.emplace_back(line); });
    }
    return lines;
}

TEST(GatewayLineAssembler, LinesFromReceives) {
    // 2345 characters past the limit: only the first kMaxLine are reported and the rest up to the
    // line end is dropped, so "next" still comes out intact.
    const std::string overlong(GatewayLineAssembler::kMaxLine + 2345, 'x');
    const std::string cut(GatewayLineAssembler::kMaxLine, 'x');
    struct Case {
        const char* name;
        std::vector<std::string> receives;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one line, CR LF", {"A>B:hello\r\n"}, {"A>B:hello"}},
        {"split inside the line", {"A>B:he", "llo\r\n"}, {"A>B:hello"}},
        {"split between CR and LF", {"A>B:one\r", "\nA>B:two\r\n"}, {"A>B:one", "A>B:two"}},
        {"one byte at a time", {"A", ">", "B", ":", "x", "\r", "\n"}, {"A>B:x"}},
        {"LF only and CR only end lines too", {"a\nb\rc\r\n"}, {"a", "b", "c"}},
        {"empty lines are never reported", {"\r\n\r\n\n\r", "a\r\n\r\n"}, {"a"}},
        {"a line without its end waits", {"A>B:open"}, {}},
        {"several lines in one receive", {"x\r\ny\r\nz"}, {"x", "y"}},
        {"overlong line in one receive is cut", {overlong + "\r\nnext\r\n"}, {cut, "next"}},
        {"overlong line over receives is cut",
         {overlong.substr(0, 7000), overlong.substr(7000), "\r\nnext\r\n"},
         {cut, "next"}},
        {"exactly the longest line", {cut + "\r\n"}, {cut}},
    };
    // A fresh assembler for each case, so an unfinished line such as "z" never joins the next
    // case's text.
    for (const Case& c : cases) {
        GatewayLineAssembler assembler;
        EXPECT_EQ(FeedPieces(assembler, c.receives), c.lines) << c.name;
    }
}

TEST(GatewayLineAssembler, ResetForgetsThePartLine) {
    GatewayLineAssembler assembler;
    auto lines = FeedPieces(assembler, {"A>B:half of a li"});
    // 16 is the length of "A>B:half of a li", all of it held until its line end arrives.
    EXPECT_EQ(assembler.Pending(), 16u);
    assembler.Reset();
    // After Reset the held text is gone, so "ne" is reported as a line of its own.
    lines = FeedPieces(assembler, {"ne\r\nC>D:whole\r\n"});
    EXPECT_EQ(lines, (std::vector<std::string>{"ne", "C>D:whole"}));
}

// The real capture, as a server sends it, cut into receives of random sizes: the same lines
// come out as when it arrives in one piece.
TEST(GatewayLineAssembler, RandomReceiveSplitsOfARealCapture) {
    std::ifstream in(test::RepoDataPath("traffic/aprs-is-sample.txt"), std::ios::binary);
    std::string stream;
    std::vector<std::string> expected;
    std::string line;
    // Builds the expected lines as the assembler should report them: CR removed, empty lines
    // skipped, each cut to kMaxLine. Every line gets a CR LF ending in the stream.
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            expected.push_back(line.substr(0, GatewayLineAssembler::kMaxLine));
        }
        stream += line + "\r\n";
    }
    // Guards against a missing or empty capture file letting the test pass on nothing.
    ASSERT_GT(expected.size(), 1000u);
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        std::vector<std::string> pieces;
        for (size_t at = 0; at < stream.size();) {
            // Pieces of 1 to 600 bytes; the last is shorter when substr reaches the end.
            const size_t size = 1 + random() % 600;
            pieces.push_back(stream.substr(at, size));
            at += size;
        }
        GatewayLineAssembler assembler;
        EXPECT_EQ(FeedPieces(assembler, pieces), expected) << round;
    }
}

}  // namespace
}  // namespace vuzeve
