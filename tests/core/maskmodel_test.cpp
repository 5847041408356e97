/*
 * Checks a masked text model. A mask string is parsed into elements, each either a bracketed
 * character set that a position must match or a literal that shows itself. The model then filters
 * text, keystrokes and pastes against those elements. EditLine stands in for an insert-mode edit
 * control: it applies each key or paste to its own line first, then passes the whole line, the
 * caret and the key kind to OnTextChanged, and takes back the model's text and caret. A refusal
 * can name the refusing element for a balloon. Last come the latitude and longitude masks of
 * MaskedPosition and their text-to-value conversions.
 */
#include "widgets/maskmodel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "aprs/maskedposition.h"

namespace vuzeve {
namespace {

// Four elements: a hemisphere set, a literal blank, and two digit sets.
constexpr const char* kShortMask = "[NS] [0-9][0-9]";

// Sets as "[...]", literals as themselves.
std::vector<std::string> Elements(const MaskModel& model) {
    std::vector<std::string> out;
    for (size_t i = 0; i < model.Size(); ++i) {
        const MaskElement& e = model.Element(i);
        out.push_back(e.IsSet() ? "[" + e.text + "]" : e.text);
    }
    return out;
}

struct ParseCase {
    const char* name;
    const char* mask;
    std::vector<std::string> elements;
};

class MaskParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(MaskParseTest, Elements) {
    MaskModel model;
    // Text set before the mask must not survive SetMask, because each new mask starts the model
    // empty.
    model.SetText("x");
    model.SetMask(GetParam().mask);
    EXPECT_EQ(Elements(model), GetParam().elements);
    EXPECT_EQ(model.Text(), "");
}

// A dash between two members adds the range between them, so a-c-e chains into a to e. A range
// with no start, like -9, adds nothing, not even its end, and a descending z-a keeps only z. A
// stray closing bracket outside a set is dropped, an opening bracket inside a set is an ordinary
// member, and an unclosed set runs to the mask's end.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaskParseTest,
    ::testing::Values(
        ParseCase{"SetsAndLiterals", kShortMask, {"[NS]", " ", "[0123456789]", "[0123456789]"}},
        ParseCase{"RangeAfterMembers", "[A-CX]", {"[ABCX]"}},
        ParseCase{"ChainedRanges", "[a-c-e]", {"[abcde]"}},
        ParseCase{"RangeOpeningTheSetAddsNothing", "[-9a]", {"[a]"}},
        ParseCase{"DashBeforeCloseIsDropped", "[a-]", {"[a]"}},
        ParseCase{"DescendingRangeAddsNothing", "[z-a]", {"[z]"}},
        ParseCase{"HighBytes", "[\xAE-\xB0]", {"[\xAE\xAF\xB0]"}},
        ParseCase{"OpenBracketInsideASet", "[[a]", {"[[a]"}},
        ParseCase{"CloseOutsideASetIsNoLiteral", "a]b", {"a", "b"}},
        ParseCase{"UnclosedSetRunsToTheEnd", "x[ab", {"x", "[ab]"}},
        ParseCase{"EmptySet", "[]", {"[]"}}, ParseCase{"EmptyMask", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MaskModel, LongMasksAreCutToTheTextLimit) {
    MaskModel model;
    // Every character here is a literal, so each makes one element and the ten past the limit are
    // dropped.
    model.SetMask(std::string(MaskModel::kMaxText + 10, 'x'));
    EXPECT_EQ(model.Size(), MaskModel::kMaxText);
}

struct SetTextCase {
    const char* name;
    const char* mask;
    std::string text;
    std::string shown;
};

class MaskSetTextTest : public ::testing::TestWithParam<SetTextCase> {};

TEST_P(MaskSetTextTest, FillsPositionByPosition) {
    MaskModel model;
    model.SetMask(GetParam().mask);
    // SetText returns how many characters it accepted, which equals the length of the text kept.
    // It stops at the first character a set refuses.
    EXPECT_EQ(model.SetText(GetParam().text), GetParam().shown.size());
    EXPECT_EQ(model.Text(), GetParam().shown);
}

// A literal position takes any character and shows its own, so the -, * and ! typed become the
// mask's literals. Likewise the 0 in W0151 lands on the longitude mask's blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaskSetTextTest,
    ::testing::Values(SetTextCase{"Template", kShortMask, "N 00", "N 00"},
                      SetTextCase{"StopsAtAForeignCharacter", kShortMask, "N 4x", "N 4"},
                      SetTextCase{"FirstCharacterForeign", kShortMask, "X 40", ""},
                      SetTextCase{"LiteralsTakeTheirOwnCharacter", MaskedPosition::kLatitudeMask,
                                  "N-40*30.00!",
                                  "N 40\xB0"
                                  "30.00'"},
                      SetTextCase{"MaskedStyleFillsTheField", MaskedPosition::kLongitudeMask,
                                  "W0151\xB0"
                                  "12.00'",
                                  "W 151\xB0"
                                  "12.00'"},
                      SetTextCase{"TextPastTheMaskIgnored", kShortMask, "S 12345", "S 12"},
                      SetTextCase{"Empty", kShortMask, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A single-line edit as the widget behaves before the model answers: insert mode, a
// selection replaced by what is typed or pasted.
class EditLine {
public:
    // The caret starts after the accepted prefix of the initial text, with no selection.
    EditLine(const char* mask, const char* text) {
        model.SetMask(mask);
        caret = model.SetText(text);
        anchor = caret;
        line = model.Text();
    }

    void Place(size_t position) { caret = anchor = position; }
    void Select(size_t from, size_t to) {
        anchor = from;
        caret = to;
    }
    void Type(char c) { Insert(std::string(1, c), MaskKey::Other); }
    void Paste(const std::string& text) { Insert(text, MaskKey::Other); }
    // Without a selection this removes the character before the caret, as the widget would; the
    // model then decides what the line really becomes.
    void Backspace() {
        if (!RemoveSelection() && caret > 0) {
            line.erase(--caret, 1);
        }
        Changed(MaskKey::Backspace);
    }
    void Delete() {
        if (!RemoveSelection() && caret < line.size()) {
            line.erase(caret, 1);
        }
        Changed(MaskKey::Delete);
    }
    void Cut() {
        RemoveSelection();
        Changed(MaskKey::Other);
    }
    // '\b' is Backspace, '\x7f' Delete; everything else is typed.
    void Keys(const std::string& keys) {
        for (const char c : keys) {
            if (c == '\b') {
                Backspace();
            } else if (c == '\x7f') {
                Delete();
            } else {
                Type(c);
            }
        }
    }

    MaskModel model;
    std::string line;
    size_t caret = 0;
    size_t anchor = 0;
    MaskEditResult last;
    bool refusedOnce = false;
    std::optional<size_t> balloon;

private:
    // Erases the range between anchor and caret in either order, collapses both to its start, and
    // reports whether anything was removed.
    bool RemoveSelection() {
        const size_t from = std::min(anchor, caret);
        const size_t to = std::max(anchor, caret);
        line.erase(from, to - from);
        caret = anchor = from;
        return to > from;
    }
    void Insert(const std::string& text, MaskKey key) {
        RemoveSelection();
        line.insert(caret, text);
        caret += text.size();
        anchor = caret;
        Changed(key);
    }
    // The model sees the widget's edited line and caret, and its answer replaces both. A refusal
    // is remembered for the whole key sequence, but only the latest balloon index is kept. The
    // asserts check after every step that the text still matches the mask and the caret stays
    // within it.
    void Changed(MaskKey key) {
        if (line == model.Text()) {
            return;  // the widget reports no change
        }
        last = model.OnTextChanged(line, caret, key);
        refusedOnce = refusedOnce || last.refused;
        if (last.balloonElement) {
            balloon = last.balloonElement;
        }
        line = model.Text();
        caret = anchor = last.caret;
        ASSERT_TRUE(model.Matches(line)) << line;
        ASSERT_LE(caret, line.size());
    }
};

struct KeyCase {
    const char* name;
    const char* mask;
    const char* text;
    size_t caret;
    std::string keys;
    std::string shown;
    size_t caretAfter;
    std::optional<size_t> balloon;
};

class MaskKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MaskKeyTest, TextCaretAndRefusal) {
    const KeyCase& c = GetParam();
    EditLine edit(c.mask, c.text);
    edit.Place(c.caret);
    edit.Keys(c.keys);
    EXPECT_EQ(edit.line, c.shown);
    EXPECT_EQ(edit.caret, c.caretAfter);
    EXPECT_EQ(edit.balloon, c.balloon);
    // In this table every refusal happens at a set element, so a refusal and a balloon always go
    // together.
    EXPECT_EQ(edit.refusedOnce, c.balloon.has_value());
}

constexpr const char* kLat = MaskedPosition::kLatitudeMask;
constexpr const char* kLatEmpty = MaskedPosition::kLatitudeTemplate;

// Typing S at 0 on N 00 replaces the hemisphere, and the caret skips the blank to 2. Backspace
// turns a set position back into the prompt _ but only moves past a literal. From caret 3 it
// clears index 2 and leaves the caret before the blank, at 1. In RefusedInTheMinutes the 4 fills
// index 5, and the x is refused at index 6, which the balloon names.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaskKeyTest,
    ::testing::Values(
        KeyCase{"HemisphereJumpsTheBlank", kShortMask, "N 00", 0, "S", "S 00", 2, {}},
        KeyCase{"DigitRefusedOnTheHemisphere", kShortMask, "N 00", 0, "7", "N 00", 0, 0},
        KeyCase{"LowerCaseRefused", kShortMask, "N 00", 0, "s", "N 00", 0, 0},
        KeyCase{"BackspacePutsThePromptBack", kShortMask, "N 00", 4, "\b", "N 0_", 3, {}},
        KeyCase{"BackspaceOverTheBlankKeepsIt", kShortMask, "N 00", 2, "\b", "N 00", 1, {}},
        KeyCase{"BackspaceAfterALiteralStopsBeforeIt", kShortMask, "N 00", 3, "\b", "N _0", 1, {}},
        KeyCase{"BackspaceToTheStart", kShortMask, "N 00", 1, "\b\b", "_ 00", 0, {}},
        KeyCase{"DeleteClearsAndJumpsTheBlank", kShortMask, "N 00", 0, "\x7f", "_ 00", 2, {}},
        KeyCase{"DeleteOfTheLastPlace", kShortMask, "N 00", 3, "\x7f", "N 0_", 4, {}},
        KeyCase{"BackspaceThenRetype", kShortMask, "N 12", 4, "\b9", "N 19", 4, {}},
        KeyCase{"TwoBackspacesLeaveTheCaretBeforeTheBlank",
                kShortMask,
                "N 12",
                4,
                "\b\b",
                "N __",
                1,
                {}},
        KeyCase{"ShortTextGrows", kShortMask, "N 4x", 3, "5", "N 45", 4, {}},
        KeyCase{"TypingRunsOverTheLiterals",
                kLat,
                kLatEmpty,
                0,
                "S3352",
                "S 33\xB0"
                "52.00'",
                8,
                {}},
        KeyCase{"TypedOnALiteralKeepsIt", kLat, kLatEmpty, 4, "5", kLatEmpty, 5, {}},
        KeyCase{"RefusedInTheMinutes", kLat, kLatEmpty, 5, "4x",
                "N 00\xB0"
                "40.00'",
                6, 6},
        KeyCase{"LiteralsOnlyTakeNothing", "ab", "ab", 0, "x", "ab", 2, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Typing past the final position is refused, but no element is to blame, so no balloon index is
// given.
TEST(MaskModel, PastTheLastPlaceIsRefusedWithoutABalloon) {
    EditLine edit("[0-9]", "5");
    edit.Place(1);
    edit.Type('6');
    EXPECT_TRUE(edit.last.refused);
    EXPECT_FALSE(edit.last.balloonElement.has_value());
}

TEST(MaskModel, RefusalTextNamesTheSet) {
    MaskModel model;
    model.SetMask(kShortMask);
    EXPECT_EQ(model.RefusalText(0), "You can Only Type [NS] here.");
    EXPECT_EQ(model.RefusalText(2), "You can Only Type [0123456789] here.");
    // An index past the last element names an empty set.
    EXPECT_EQ(model.RefusalText(9), "You can Only Type [] here.");
}

// Paste and typing over a selection.
struct PasteCase {
    const char* name;
    const char* text;
    size_t from;
    size_t to;
    std::string pasted;  // empty: cut the selection
    std::string shown;
    size_t caretAfter;
    std::optional<size_t> balloon;
};

class MaskPasteTest : public ::testing::TestWithParam<PasteCase> {};

TEST_P(MaskPasteTest, EachCharacterInTurn) {
    const PasteCase& c = GetParam();
    EditLine edit(kLat, c.text);
    edit.Select(c.from, c.to);
    if (c.pasted.empty()) {
        edit.Cut();
    } else {
        edit.Paste(c.pasted);
    }
    EXPECT_EQ(edit.line, c.shown);
    EXPECT_EQ(edit.caret, c.caretAfter);
    EXPECT_EQ(edit.balloon, c.balloon);
}

constexpr const char* kLatFilled =
    "N 40\xB0"
    "30.00'";

// Pasted text is fed through the mask one character at a time from the selection's start. In
// StopsAtTheFirstRefused the 33 fills the degrees, the x is refused at index 5 and nothing after
// it is placed. In PastTheEndIsDropped the 1 fills index 9, the 2 lands on the closing literal and
// the 3 has no place left. Cutting puts prompts back at set positions and the mask's literals back
// in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaskPasteTest,
    ::testing::Values(
        PasteCase{"WholeTextOverAll",
                  kLatFilled,
                  0,
                  11,
                  "S 33\xB0"
                  "52.10'",
                  "S 33\xB0"
                  "52.10'",
                  11,
                  {}},
        PasteCase{"DigitsRunOverTheLiterals",
                  kLatEmpty,
                  2,
                  2,
                  "3352",
                  "N 33\xB0"
                  "52.00'",
                  8,
                  {}},
        PasteCase{"StopsAtTheFirstRefused", kLatEmpty, 2, 2, "33x52",
                  "N 33\xB0"
                  "00.00'",
                  5, 5},
        PasteCase{"FirstRefusedChangesNothing", kLatFilled, 0, 11, "x", kLatFilled, 0, 0},
        PasteCase{"TypedOverASelectionClearsIt",
                  kLatFilled,
                  2,
                  4,
                  "7",
                  "N 7_\xB0"
                  "30.00'",
                  3,
                  {}},
        PasteCase{"CutPutsPromptsAndLiteralsBack", kLatFilled, 4, 10, "", "N 40\xB0__.__'", 4, {}},
        PasteCase{"PastTheEndIsDropped",
                  kLatEmpty,
                  9,
                  9,
                  "123",
                  "N 00\xB0"
                  "00.01'",
                  11,
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MaskModel, AChangeThatIsNoEditAtTheCaretKeepsTheText) {
    MaskModel model;
    model.SetMask(kShortMask);
    model.SetText("N 12");
    // zz at caret 1 cannot come from an edit of N 12 at that caret, so the text is kept, the caret
    // is taken as given and nothing is refused.
    const MaskEditResult result = model.OnTextChanged("zz", 1, MaskKey::Other);
    EXPECT_EQ(model.Text(), "N 12");
    EXPECT_EQ(result.caret, 1u);
    EXPECT_FALSE(result.refused);
    // A caret past the window text is held to it.
    model.OnTextChanged("N 1", 99, MaskKey::Backspace);
    // With the caret held to 3, the shorter line reads as the last digit backspaced, and the
    // prompt replaces it.
    EXPECT_EQ(model.Text(), "N 1_");
}

struct PositionCase {
    const char* name;
    double latitude;
    double longitude;
    std::string latitudeText;
    std::string longitudeText;
};

class MaskedPositionTest : public ::testing::TestWithParam<PositionCase> {};

// The field texts of a value, and the value read back from what the field shows.
TEST_P(MaskedPositionTest, TextAndBack) {
    const PositionCase& c = GetParam();
    MaskModel latitude;
    latitude.SetMask(MaskedPosition::kLatitudeMask);
    latitude.SetText(MaskedPosition::LatitudeText(c.latitude));
    EXPECT_EQ(latitude.Text(), c.latitudeText);
    MaskModel longitude;
    longitude.SetMask(MaskedPosition::kLongitudeMask);
    longitude.SetText(MaskedPosition::LongitudeText(c.longitude));
    EXPECT_EQ(longitude.Text(), c.longitudeText);
    // The field holds hundredths of a minute.
    constexpr double kHalfHundredth = 0.005 / 60.0;
    EXPECT_NEAR(MaskedPosition::LatitudeValue(latitude.Text()), c.latitude, kHalfHundredth);
    EXPECT_NEAR(MaskedPosition::LongitudeValue(longitude.Text()), c.longitude, kHalfHundredth);
}

// Worked example: 22.97 degrees is 22 degrees and 0.97 × 60 = 58.2 minutes. 52.1205 gives 0.1205 ×
// 60 = 7.23 minutes, zero-padded here to 07.23, unlike the unpadded minutes of the list text.
INSTANTIATE_TEST_SUITE_P(Cases, MaskedPositionTest,
                         ::testing::Values(PositionCase{"NorthEast", 40.5, 22.97,
                                                        "N 40\xB0"
                                                        "30.00'",
                                                        "E 022\xB0"
                                                        "58.20'"},
                                           PositionCase{"SouthWest", -33.8, -151.2,
                                                        "S 33\xB0"
                                                        "48.00'",
                                                        "W 151\xB0"
                                                        "12.00'"},
                                           PositionCase{"Zero", 0.0, 0.0,
                                                        "N 00\xB0"
                                                        "00.00'",
                                                        "E 000\xB0"
                                                        "00.00'"},
                                           PositionCase{"Hundredths", 52.1205, 9.360333,
                                                        "N 52\xB0"
                                                        "07.23'",
                                                        "E 009\xB0"
                                                        "21.62'"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MaskedPosition, PartlyFilledFieldsReadWhatIsThere) {
    // Prompt characters end a number early, so the degrees read as 4 and the minutes as 3, and S
    // makes the value negative.
    EXPECT_NEAR(MaskedPosition::LatitudeValue("S 4_\xB0"
                                              "3_.__'"),
                -(4 + 3.0 / 60), 1e-12);
    EXPECT_NEAR(MaskedPosition::LongitudeValue("W 01_\xB0"
                                               "__.__'"),
                -1.0, 1e-12);
    // Empty or too-short texts read as zero, and N 12 reads its degrees with no minutes part.
    EXPECT_EQ(MaskedPosition::LatitudeValue(""), 0.0);
    EXPECT_EQ(MaskedPosition::LongitudeValue("E 0"), 0.0);
    EXPECT_NEAR(MaskedPosition::LatitudeValue("N 12"), 12.0, 1e-12);
}

}  // namespace
}  // namespace vuzeve
