/*
 * Checks DecodeMicE and EncodeMicE against fixed frames and against each other. DecodeMicE takes
 * an information field and a destination. It returns an empty optional when anything is short, out
 * of range or in the wrong place. Otherwise it returns a MicEReport with position texts and
 * values, message bits, speed, course, symbol and comment. Most tests start from kExampleInfo and
 * change one thing: the destination letters, one information byte or a comment suffix. EncodeMicE
 * fills a destination and a seven-byte information field, and the round-trip test hands that
 * output, with a symbol pair appended, back to the decoder.
 */
#include "aprs/mice.h"

#include <gtest/gtest.h>

namespace vuzeve {
namespace {

// Fractions of a degree, so that expected decimal positions can be written as degrees, minutes and
// whole seconds.
constexpr double kMinute = 1.0 / 60.0;
constexpr double kSecond = 1.0 / 3600.0;

// The reference's worked example: longitude 12 (or 112) degrees 7.74', speed 20 kn, course
// 251, jeep symbol of the primary table.
const std::string kExampleInfo = "`(_fn\"Oj/";

TEST(DecodeMicE, ReferenceExample) {
    const std::optional<MicEReport> r = DecodeMicE(kExampleInfo, "S32U6T");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->latitudeText, "3325.64N");
    EXPECT_EQ(r->longitudeOffset, 0);
    // The degrees 012 get no offset here; the same information bytes give 112 when only the fifth
    // destination place changes, as the second decode below shows.
    EXPECT_EQ(r->longitudeText, "01207.74W");
    // Message bits are read from the first three destination places; only the letter in the first
    // place sets one here, while the digits '3' and '2' give 0.
    EXPECT_EQ(r->messageBits, (std::array<int, 3>{1, 0, 0}));
    EXPECT_EQ(r->customMessageBits, (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(r->speed, 20);
    EXPECT_EQ(r->course, 251);
    // The symbol code and table are the last two bytes of kExampleInfo; with nothing after them,
    // the comment stays empty and no altitude is found.
    EXPECT_EQ(r->symbolCode, 'j');
    EXPECT_EQ(r->symbolTable, '/');
    EXPECT_EQ(r->comment, "");
    EXPECT_EQ(r->altitudeFeet, std::nullopt);
    // Quantised like an uncompressed position: .64 of a minute is 38 s.
    EXPECT_NEAR(r->latitude, 33 + 25 * kMinute + 38 * kSecond, 1e-12);
    // .74 of a minute is 44.4 s, cut to 44 just as the latitude's 38.4 s is cut to 38; the value
    // is negative because the longitude is West.
    EXPECT_NEAR(r->longitude, -(12 + 7 * kMinute + 44 * kSecond), 1e-12);

    // The fifth character flagged: longitude offset 100.
    const std::optional<MicEReport> offset = DecodeMicE(kExampleInfo, "S32UVT-9");
    ASSERT_TRUE(offset);
    // A destination with a "-9" suffix is still decoded from its first six characters; the changed
    // fifth place adds 100 to the longitude degrees and leaves the latitude as it was.
    EXPECT_EQ(offset->longitudeOffset, 100);
    EXPECT_EQ(offset->longitudeText, "11207.74W");
    EXPECT_EQ(offset->latitudeText, "3325.64N");
}

// Decodes a frame as heard, with comment text after the symbol pair.
TEST(DecodeMicE, CapturedFrame) {
    // N2PYI-3>T2RY4Q in data/traffic/aprs-is-sample.txt; its symbol table byte looks lost.
    const std::optional<MicEReport> r = DecodeMicE("`h3\\l &/\"7Q}", "T2RY4Q");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->latitudeText, "4229.41N");
    EXPECT_EQ(r->longitudeText, "07623.64W");
    EXPECT_EQ(r->messageBits, (std::array<int, 3>{1, 0, 1}));
    EXPECT_EQ(r->speed, 0);
    // A speed of 0 with a course of 10: a stationary report can still carry a course.
    EXPECT_EQ(r->course, 10);
    EXPECT_EQ(r->symbolCode, '/');
    EXPECT_EQ(r->symbolTable, '"');
    // The comment is everything after the symbol pair; "7Q}" has only two characters before the
    // '}', so no altitude is read, unlike the three-character form in the comment suite below.
    EXPECT_EQ(r->comment, "7Q}");
    EXPECT_EQ(r->altitudeFeet, std::nullopt);
}

// One destination and what it must give when paired with kExampleInfo; the longitude digits stay
// 12 07.74 in every row unless ambiguity blanks them.
struct DestinationCase {
    const char* name;
    const char* destination;
    const char* latitudeText;
    int offset;
    const char* longitudeText;
    std::array<int, 3> bits;
};

class MicEDestinationTest : public ::testing::TestWithParam<DestinationCase> {};

TEST_P(MicEDestinationTest, Maps) {
    const DestinationCase& c = GetParam();
    const std::optional<MicEReport> r = DecodeMicE(kExampleInfo, c.destination);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->latitudeText, c.latitudeText);
    EXPECT_EQ(r->longitudeOffset, c.offset);
    EXPECT_EQ(r->longitudeText, c.longitudeText);
    EXPECT_EQ(r->messageBits, c.bits);
}

// Six digits give South, East, no offset and no message bits. Letters in the first three places
// set message bits and still give latitude digits. 'Z', 'L' and 'K' each blank a digit but differ
// in hemisphere and offset. The latitude's blanks are copied into the same longitude minute
// places, as "44KZZZ" shows with four blanks on each side.
INSTANTIATE_TEST_SUITE_P(
    Cases, MicEDestinationTest,
    ::testing::Values(
        DestinationCase{"DigitsSouthEast", "332564", "3325.64S", 0, "01207.74E", {0, 0, 0}},
        DestinationCase{"CustomBits", "F2D564", "5235.64S", 0, "01207.74E", {1, 0, 1}},
        // Ambiguity: 'Z' blank North/+100/West, 'L' blank South/+0/East. The longitude's
        // last places are left open like the latitude's (the reference's own example).
        DestinationCase{"AmbiguousZ", "T4SQZZ", "4431.  N", 100, "11207.  W", {1, 0, 1}},
        DestinationCase{"AmbiguousL", "T4SQLL", "4431.  N", 0, "01207.  E", {1, 0, 1}},
        DestinationCase{"AmbiguousK", "44KZZZ", "44  .  N", 100, "112  .  W", {0, 0, 1}},
        DestinationCase{
            "CustomLettersInMessagePlaces", "EAD261", "4032.61S", 0, "01207.74E", {1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each call differs from a decodable input in one respect and must give an empty optional: a
// five-character destination, an information field cut before its symbol table byte, empty inputs,
// an impossible latitude, a blank in the wrong place, and single bytes out of range.
TEST(DecodeMicE, ImpossibleOrShortInputGivesNothing) {
    EXPECT_FALSE(DecodeMicE(kExampleInfo, "S32U6"));
    // kExampleInfo without its last byte: the decoder needs the symbol table byte as well.
    EXPECT_FALSE(DecodeMicE("`(_fn\"Oj", "S32U6T"));
    EXPECT_FALSE(DecodeMicE("", ""));
    EXPECT_FALSE(DecodeMicE(kExampleInfo, "YY25U6"));  // latitude 99
    EXPECT_FALSE(DecodeMicE(kExampleInfo, "S3LU6T"));  // blank before a digit
    EXPECT_FALSE(DecodeMicE(kExampleInfo, "K4SQ55"));  // blank degrees
    std::string info = kExampleInfo;
    info[1] = '\x10';  // degrees below the code range
    EXPECT_FALSE(DecodeMicE(info, "S32U6T"));
    // The copy is restored before each change, so only one byte differs from the example at a
    // time.
    info = kExampleInfo;
    info[2] = '\xC8';  // minutes 112
    EXPECT_FALSE(DecodeMicE(info, "S32U6T"));
    info = kExampleInfo;
    info[3] = '\xFF';  // hundredths 227
    EXPECT_FALSE(DecodeMicE(info, "S32U6T"));
}

// Frames garbled on the way: a destination character outside the set of its place, or an
// information byte outside what an encoder sends. Each row changes the reference example in
// one place.
struct GarbledCase {
    const char* name;
    const char* destination;
    size_t byte;  // 0: the information field as it is
    // The value written at index byte, used only when byte is above 0.
    unsigned char value;
    // Whether DecodeMicE must return a value; the report's contents are not checked in this suite.
    bool decodes;
};

class MicEGarbledTest : public ::testing::TestWithParam<GarbledCase> {};

TEST_P(MicEGarbledTest, RejectedOrDecoded) {
    const GarbledCase& c = GetParam();
    std::string info = kExampleInfo;
    // Index 0 is never rewritten, so a byte of 0 marks a row that changes only the destination.
    if (c.byte > 0) {
        info[c.byte] = static_cast<char>(c.value);
    }
    EXPECT_EQ(DecodeMicE(info, c.destination).has_value(), c.decodes);
}

// The rows sit just inside or just outside the limits named above each group, so a byte check that
// is off by one fails a named row.
INSTANTIATE_TEST_SUITE_P(
    Cases, MicEGarbledTest,
    ::testing::Values(GarbledCase{"Reference", "S32U6T", 0, 0, true},
                      // 'A'..'K' only in the first three places.
                      GarbledCase{"CustomLetterInNorthPlace", "S32A6T", 0, 0, false},
                      GarbledCase{"CustomLetterInOffsetPlace", "S32UAT", 0, 0, false},
                      GarbledCase{"CustomLetterInWestPlace", "S32U6J", 0, 0, false},
                      GarbledCase{"KInWestPlace", "S32U6K", 0, 0, false},
                      GarbledCase{"LetterBetweenLAndP", "S3NU6T", 0, 0, false},
                      GarbledCase{"Punctuation", "S32U!!", 0, 0, false},
                      GarbledCase{"LowerCase", "s32U6T", 0, 0, false},
                      GarbledCase{"BlankInDestination", "S32 6T", 0, 0, false},
                      // Longitude degrees 38..127.
                      GarbledCase{"DegreesLowest", "S32U6T", 1, 38, true},
                      GarbledCase{"DegreesHighest", "S32U6T", 1, 127, true},
                      GarbledCase{"DegreesBelow", "S32U6T", 1, 37, false},
                      GarbledCase{"DegreesAbove", "S32U6T", 1, 128, false},
                      // Minutes 38..97.
                      GarbledCase{"MinutesLowest", "S32U6T", 2, 38, true},
                      GarbledCase{"MinutesHighest", "S32U6T", 2, 97, true},
                      GarbledCase{"MinutesBelow", "S32U6T", 2, 37, false},
                      GarbledCase{"MinutesAbove", "S32U6T", 2, 98, false},
                      // Hundredths 28..127.
                      GarbledCase{"HundredthsBelow", "S32U6T", 3, 27, false},
                      GarbledCase{"HundredthsAbove", "S32U6T", 3, 128, false},
                      // Speed 28..127, speed and course 28..125, course 28..127.
                      GarbledCase{"SpeedLowest", "S32U6T", 4, 28, true},
                      GarbledCase{"SpeedBelow", "S32U6T", 4, 5, false},
                      GarbledCase{"SpeedAbove", "S32U6T", 4, 128, false},
                      GarbledCase{"SpeedCourseHighest", "S32U6T", 5, 125, true},
                      GarbledCase{"SpeedCourseBelow", "S32U6T", 5, 27, false},
                      GarbledCase{"SpeedCourseAbove", "S32U6T", 5, 126, false},
                      GarbledCase{"CourseHighest", "S32U6T", 6, 127, true},
                      GarbledCase{"CourseBelow", "S32U6T", 6, 27, false},
                      GarbledCase{"CourseAbove", "S32U6T", 6, 255, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Blank digits count as 0, so the decimal values are the smallest that the text's open places
// allow.
TEST(DecodeMicE, AmbiguityReadsTheLowerCornerOfTheBox) {
    // The reference's example: "T4SQZZ" with "(_f" is 44 31' N and 112 7' W, the longitude's
    // hundredths left open like the latitude's.
    const std::optional<MicEReport> r = DecodeMicE(kExampleInfo, "T4SQZZ");
    ASSERT_TRUE(r);
    // The blanked hundredths add no seconds, giving exactly 44 degrees 31 minutes.
    EXPECT_NEAR(r->latitude, 44 + 31 * kMinute, 1e-12);
    EXPECT_NEAR(r->longitude, -(112 + 7 * kMinute), 1e-12);
    // A blank in the units of the minutes stands for 0: "1 " is 10 minutes.
    const std::optional<MicEReport> tens = DecodeMicE(kExampleInfo, "T41ZZZ");
    ASSERT_TRUE(tens);
    EXPECT_EQ(tens->latitudeText, "441 .  N");
    EXPECT_NEAR(tens->latitude, 44 + 10 * kMinute, 1e-12);
    // Three blanks reach the longitude's minute units as well, so 07 becomes "0 ", which reads as
    // 0 minutes and leaves exactly 112 degrees West.
    EXPECT_NEAR(tens->longitude, -(112 + 0 * kMinute), 1e-12);
}

// Byte 5 carries the course hundreds and byte 6 the rest; 3 and 99 make 399, which the decoder
// reports as course 0, while the speed keeps its 20.
TEST(DecodeMicE, CourseBeyond360IsNoCourse) {
    std::string info = kExampleInfo;
    info[5] = static_cast<char>(28 + 3);  // hundreds 3
    info[6] = static_cast<char>(28 + 99);
    const std::optional<MicEReport> r = DecodeMicE(info, "S32U6T");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->course, 0);
    EXPECT_EQ(r->speed, 20);
}

struct CommentCase {
    const char* name;
    std::string suffix;
    std::string comment;
    std::optional<int> altitude;
};

class MicECommentTest : public ::testing::TestWithParam<CommentCase> {};

TEST_P(MicECommentTest, Comment) {
    const CommentCase& c = GetParam();
    // The suffix follows the symbol pair, so all of it is comment material.
    const std::optional<MicEReport> r = DecodeMicE(kExampleInfo + c.suffix, "S32U6T");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->comment, c.comment);
    EXPECT_EQ(r->altitudeFeet, c.altitude);
}

// A lone character is dropped. Telemetry after ',' or 0x1d takes five characters, and after a
// quote it takes two; a shorter run drops the whole suffix. An altitude is read but left in the
// comment, also after a leading ']'. The lowest digits give an altitude below zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, MicECommentTest,
    ::testing::Values(CommentCase{"None", "", "", {}},
                      CommentCase{"SingleCharacterDropped", "X", "", {}},
                      CommentCase{"Text", "Hello", "Hello", {}},
                      CommentCase{"HexTelemetryComma", ",12345rest", "rest", {}},
                      CommentCase{"BinaryTelemetry",
                                  "\x1d"
                                  "12345x",
                                  "x",
                                  {}},
                      CommentCase{"ShortTelemetry", ",12", "", {}},
                      CommentCase{"TwoChannelTelemetry", "'abctext", "text", {}},
                      CommentCase{"TwoChannelTelemetryCut", "'ab", "", {}},
                      // 200 ft = 61 m = 10061 m above the datum: "4T} in base 91.
                      CommentCase{"Altitude", "\"4T}", "\"4T}", 200},
                      CommentCase{"AltitudeAfterRadioType", "]\"4T}Home", "]\"4T}Home", 200},
                      CommentCase{"BelowDatum", "!!!}", "!!!}", -32808}),
    [](const auto& info) { return std::string(info.param.name); });

// The destination differs from the decoder example "S32U6T" only in its second place, because the
// encoder sets other message bits; the information field stops before the symbol pair, which the
// caller appends.
TEST(EncodeMicE, ReferenceValues) {
    std::string destination;
    std::string info;
    ASSERT_TRUE(EncodeMicE("3325.64N", "01207.74W", 251, 20, destination, info));
    EXPECT_EQ(destination, "SS2U6T");  // message bits 1-1-0
    EXPECT_EQ(info, std::string("`(_f\x1e\"O"));
}

// A bad hemisphere, out-of-range degrees, speed or course, blanks, a missing hemisphere and a
// short longitude are each refused, and on refusal neither output string is touched.
TEST(EncodeMicE, RefusesWhatCannotBeSent) {
    std::string destination = "keep";
    std::string info = "keep";
    struct Bad {
        const char* latitude;
        const char* longitude;
        int course;
        int speed;
    };
    for (const Bad& b : {Bad{"4903.50X", "07201.75W", 0, 0}, Bad{"4903.50N", "18000.00E", 0, 0},
                         Bad{"4903.50N", "07201.75W", 0, 800}, Bad{"4903.50N", "07201.75W", 0, -1},
                         Bad{"4903.50N", "07201.75W", -1, 0}, Bad{"4903.50N", "07201.75W", 361, 0},
                         Bad{"49 3.50N", "07201.75W", 0, 0}, Bad{"4903.  N", "07201.75W", 0, 0},
                         Bad{"4903.50", "07201.75W", 0, 0}, Bad{"4903.50N", "0720.75W", 0, 0},
                         Bad{"9100.00N", "07201.75W", 0, 0}}) {
        EXPECT_FALSE(EncodeMicE(b.latitude, b.longitude, b.course, b.speed, destination, info))
            << b.latitude << " " << b.longitude << " " << b.course << " " << b.speed;
    }
    EXPECT_EQ(destination, "keep");
    EXPECT_EQ(info, "keep");
}

// The positions cover every hemisphere pair and the longitude degrees around 10, 100 and 110 that
// the row comments name; speeds go up to 799 and courses up to 360.
TEST(EncodeMicE, RoundTripsThroughTheDecoder) {
    const std::pair<const char*, const char*> positions[] = {
        {"4903.50N", "07201.75W"},  // north-west
        {"3348.00S", "15112.00E"},  // south-east
        {"0000.00N", "00000.00E"},  // north-east, degrees 0
        {"8959.99S", "17959.99W"},  // south-west, the last encodable degree
        {"5130.00N", "00905.10E"},  // 0..9: offset, high code
        {"1000.00S", "01000.00W"},  // 10
        {"4500.00N", "09959.99E"},  // 99
        {"4500.00N", "10000.00W"},  // 100: offset, low code
        {"4500.00S", "10959.99E"},  // 109
        {"4500.00N", "11000.01W"},  // 110
    };
    for (const auto& [latitude, longitude] : positions) {
        for (int speed : {0, 5, 99, 799}) {
            // 360 is in the list: the encoder accepts it and the decoder gives it back, so only
            // courses above 360 become 0, as the earlier test shows.
            for (int course : {0, 90, 359, 360}) {
                std::string destination;
                std::string info;
                ASSERT_TRUE(EncodeMicE(latitude, longitude, course, speed, destination, info));
                ASSERT_EQ(destination.size(), 6u);
                ASSERT_EQ(info.size(), 7u);
                // Two bytes for symbol code and table are appended, because the decoder refuses a
                // field without them.
                const std::optional<MicEReport> r = DecodeMicE(info + ">/", destination);
                ASSERT_TRUE(r) << latitude << longitude;
                EXPECT_EQ(r->latitudeText, latitude);
                EXPECT_EQ(r->longitudeText, longitude);
                EXPECT_EQ(r->speed, speed) << latitude << longitude << course;
                EXPECT_EQ(r->course, course) << latitude << longitude << speed;
                EXPECT_EQ(r->messageBits, (std::array<int, 3>{1, 1, 0}));
                EXPECT_EQ(r->symbolCode, '>');
            }
        }
    }
}

}  // namespace
}  // namespace vuzeve
