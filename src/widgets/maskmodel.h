#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vuzeve {

// One position of a mask: a fixed literal character, or a set of accepted characters.
struct MaskElement {
    enum class Kind { Literal = 0, Set = 1 };
    Kind kind = Kind::Literal;
    // The literal character, or every character the position accepts, in mask order.
    std::string text;

    bool IsSet() const { return kind == Kind::Set; }
    bool Accepts(char c) const {
        return kind == Kind::Literal || text.find(c) != std::string::npos;
    }
};

// What the last key press was; it decides where the caret goes after a deletion.
enum class MaskKey { Other, Backspace, Delete };

// What the edit widget does after a change of its text.
struct MaskEditResult {
    // The caret position, 0..Text().size().
    size_t caret = 0;
    // A character was refused (beep). `balloonElement` names its position when there is one
    // to explain; a character typed past the last position has none.
    bool refused = false;
    std::optional<size_t> balloonElement;
};

// The model behind the masked position entry: a fixed sequence of positions, each accepting
// a character from its set or holding a literal, edited in overwrite mode. Texts are bytes
// (Latin-1, so the degree sign is the single byte 0xB0). Invariant: Text() never holds more
// characters than there are positions, and every character of it is the literal of its
// position, a character of its set, or the prompt character.
class MaskModel {
public:
    static constexpr char kDefaultPrompt = '_';
    // The widget keeps at most this many characters of text; longer masks are cut.
    static constexpr size_t kMaxText = 1499;
    static constexpr const char* kRefusalFormat = "You can Only Type [%s] here.";
    static constexpr const char* kRefusalTitle = "Unacceptable Character";

    // Parses "[set]" groups (with "a-z" ranges) and literal characters, one element each;
    // clears the text. A "]" outside a set is not a literal; an unclosed set runs to the end.
    void SetMask(std::string_view mask);
    // Fills the text from `text` position by position: a set position takes the character
    // when its set holds it and stops otherwise; a literal position takes its own literal.
    // Characters past the last position are ignored. Returns the caret (the end).
    size_t SetText(std::string_view text);

    // The widget's text changed from Text() to `windowText`, leaving the caret at `caret`
    // (the selection start); `key` is the last key pressed. Brings Text() back in line with
    // the mask and tells where the caret goes. The widget then shows Text() again.
    //  - Removed characters (Backspace, Delete, cut) are put back as the prompt character on
    //    set positions and as the literal on literal positions.
    //  - One typed character overwrites the position before the caret when that position
    //    accepts it (a literal position takes its own literal); else it is refused.
    //  - Several characters at once (paste, or typing over a selection) first clear the
    //    replaced positions, then go in one by one as typed characters, each at the caret the
    //    previous one left; a pasted character equal to a literal it meets is that literal.
    //    The first refused character ends the insertion and the rest is dropped; when the very
    //    first one is refused, nothing changes.
    MaskEditResult OnTextChanged(std::string_view windowText, size_t caret, MaskKey key);

    const std::string& Text() const { return m_text; }
    size_t Size() const { return m_elements.size(); }
    const MaskElement& Element(size_t index) const { return m_elements[index]; }
    char Prompt() const { return m_prompt; }
    void SetPrompt(char prompt) { m_prompt = prompt; }

    // "You can Only Type [set] here." for the element at `index`.
    std::string RefusalText(size_t index) const;
    // True when `text` could be the model's text: the invariant above.
    bool Matches(std::string_view text) const;

private:
    // Puts the prompt or the literal back at `position` (which must be inside the text).
    void Restore(size_t position);
    // The first set position at or after `position`, or the end.
    size_t SkipLiterals(size_t position) const;
    // The caret after a Backspace that left it at `position`.
    size_t BackOverLiterals(size_t position) const;
    size_t ClampCaret(size_t caret) const;
    // Stores `c` at `position` by the typed-character rule; false when refused.
    bool Store(size_t position, char c);

    std::vector<MaskElement> m_elements;
    std::string m_text;
    char m_prompt = kDefaultPrompt;
};

}  // namespace vuzeve
