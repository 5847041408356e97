/*
 * Runs a table of gateway text lines through two functions. ConvertGatewayLine returns a monitor
 * text or nothing, and AppendGatewayText writes the same text behind whatever a buffer already
 * holds; both must agree on whether a line is accepted. For an accepted line the test rebuilds the
 * expected header from the source, the destination, the fixed MYGATE via, the information length
 * and the time numbers. It then checks that the returned GatewayText gives back both the text and
 * its parsed parts from the buffer. A rejected line must leave the buffer untouched.
 */
#include "gateway/gatewayline.h"

#include <gtest/gtest.h>

#include <string>

namespace vuzeve {
namespace {

// 24 characters of information, enough to be accepted; the ShortInformation row shows a
// 9-character one dropped.
const std::string kInfo = "!4903.50N/07201.75W-Test";

struct LineCase {
    const char* name;
    std::string line;
    bool converted;
    const char* source = "";
    const char* destination = "";
};

class GatewayLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(GatewayLineTest, ConvertedOrDropped) {
    const LineCase& c = GetParam();
    // The three numbers reappear as [1:2:3] at the end of the expected header.
    const std::optional<std::string> text = ConvertGatewayLine(c.line, 1, 2, 3);
    // The batched form appends behind what the buffer holds, or leaves it as it was.
    const std::string earlier = "GT:Fm EARLIER To APRS <UI>\r>status\r";
    std::string buffer = earlier;
    const std::optional<GatewayText> made = AppendGatewayText(buffer, c.line, 1, 2, 3);
    ASSERT_EQ(text.has_value(), c.converted) << c.line;
    ASSERT_EQ(made.has_value(), c.converted) << c.line;
    if (!text) {
        EXPECT_EQ(buffer, earlier);
        return;
    }
    // Everything after the first colon is the information part, and its length goes into Len= of
    // the header.
    const std::string info = c.line.substr(c.line.find(':') + 1);
    const std::string header = "GT:Fm " + std::string(c.source) + " To " + c.destination +
                               " Via MYGATE <UI pid=F0 Len=" + std::to_string(info.size()) +
                               " >[1:2:3]";
    EXPECT_EQ(*text, header + "\r" + info + "\r");
    EXPECT_EQ(buffer, earlier + *text);
    // GatewayText is read back through the buffer it was appended to, and yields only the part
    // behind the earlier content.
    EXPECT_EQ(made->Text(buffer), *text);
    const MonitorFrame frame = made->Frame(buffer);
    EXPECT_EQ(frame.header, header);
    EXPECT_EQ(frame.source, c.source);
    EXPECT_EQ(frame.destination, c.destination);
    EXPECT_EQ(frame.info, info);
}

// Source and destination are calls (1 to 9 letters, digits and "-", a numeric SSID 0 to 15);
// path elements are never empty and hold no blanks or control characters.
INSTANTIATE_TEST_SUITE_P(
    Table, GatewayLineTest,
    ::testing::Values(
        LineCase{"Plain", "N0CALL>APRS,TCPIP*,qAC,T2TEST:" + kInfo, true, "N0CALL", "APRS"},
        LineCase{"NoPath", "N0CALL>APRS:" + kInfo, true, "N0CALL", "APRS"},
        LineCase{"SsidFifteen", "N0CALL-15>APRS-0:" + kInfo, true, "N0CALL-15", "APRS-0"},
        LineCase{"SsidThatIsAName", "N0CALL-WX>APRS:" + kInfo, true, "N0CALL-WX", "APRS"},
        LineCase{"NineCharacters", "ABCDEF-12>S32U6T-1,WIDE1-1,qAR,GATE:" + kInfo, true,
                 "ABCDEF-12", "S32U6T-1"},
        LineCase{"LowerCaseLetters", "n0call>apdr15,TCPIP*,qAC,T2X:" + kInfo, true, "n0call",
                 "apdr15"},
        LineCase{"PathElementsArePrintable", "N0CALL>APRS,WIDE1-1*,qAR,GATE.NET-1:" + kInfo, true,
                 "N0CALL", "APRS"},
        LineCase{"SourceSsidSixteen", "N0CALL-16>APRS:" + kInfo, false},
        LineCase{"SourceSsidHuge", "N0CALL-99999>APRS:" + kInfo, false},
        LineCase{"SourceTenCharacters", "ABCDEFG-10>APRS:" + kInfo, false},
        LineCase{"SourceSlash", "N0CALL/P>APRS:" + kInfo, false},
        LineCase{"SourceBlank", "N0 CALL>APRS:" + kInfo, false},
        LineCase{"SourceControl",
                 "N0\x7f"
                 "CALL>APRS:" +
                     kInfo,
                 false},
        LineCase{"SourceLatin1",
                 "N\xd8"
                 "CALL>APRS:" +
                     kInfo,
                 false},
        LineCase{"DestinationTenCharacters", "N0CALL>APRSAPRSAP:" + kInfo, false},
        LineCase{"DestinationSsidSixteen", "N0CALL>APRS-16:" + kInfo, false},
        LineCase{"DestinationStar", "N0CALL>APRS*,qAC:" + kInfo, false},
        LineCase{"PathBlank", "N0CALL>APRS,WIDE1 1,qAC:" + kInfo, false},
        LineCase{"PathControl", "N0CALL>APRS,WIDE1-1\x01,qAC:" + kInfo, false},
        LineCase{"PathEmptyElement", "N0CALL>APRS,,qAC:" + kInfo, false},
        LineCase{"PathTrailingComma", "N0CALL>APRS,qAC,:" + kInfo, false},
        LineCase{"PathOnlyComma", "N0CALL>APRS,:" + kInfo, false},
        LineCase{"ShortInformation", "N0CALL>APRS:>12345678", false},
        LineCase{"Comment", "# aprsc 2.1.4", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vuzeve
