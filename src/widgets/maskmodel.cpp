/*
 * Keeps the masked entry's text in line with its mask. SetMask turns the mask into one element per
 * position, and SetText fills the text. After that, each change the widget reports goes through
 * OnTextChanged, which compares the widget's text with the kept one to find what was removed and
 * inserted. It restores the removed positions, stores new characters through Store and returns the
 * caret.
 */
#include "widgets/maskmodel.h"

#include <algorithm>

namespace vuzeve {

void MaskModel::SetMask(std::string_view mask) {
    m_elements.clear();
    m_text.clear();
    size_t i = 0;
    // The cap counts elements, not mask characters: "[0-9]" is five characters but one element.
    while (i < mask.size() && m_elements.size() < kMaxText) {
        const char c = mask[i++];
        if (c == ']') {
            continue;
        }
        if (c != '[') {
            m_elements.push_back({MaskElement::Kind::Literal, std::string(1, c)});
            continue;
        }
        MaskElement set{MaskElement::Kind::Set, {}};
        while (i < mask.size() && mask[i] != ']') {
            const char member = mask[i++];
            if (member != '-' || i >= mask.size() || mask[i] == ']') {
                // A "-" right before the "]" closes nothing; it is dropped.
                if (member != '-') {
                    set.text += member;
                }
                continue;
            }
            // For "[a-z]", 'a' is added first; then the "-" takes 'z' as the close and adds 'b'
            // through 'z'. A reversed range such as "z-a" adds nothing, because the loop starts
            // above the close.
            const auto last = set.text.empty() ? -1 : static_cast<unsigned char>(set.text.back());
            const auto close = static_cast<unsigned char>(mask[i++]);
            // A range opening the set has nothing to start from and adds nothing.
            if (last >= 0) {
                for (int code = last + 1; code <= close; ++code) {
                    set.text += static_cast<char>(code);
                }
            }
        }
        ++i;  // the "]"
        m_elements.push_back(std::move(set));
    }
}

size_t MaskModel::SetText(std::string_view text) {
    m_text.clear();
    // With mask "[0-9]:[0-9]", the text "1x5" gives "1:5", since the literal position takes ':'
    // whatever stands there. The text "a:5" stops at once and gives an empty text.
    for (size_t i = 0; i < text.size() && i < m_elements.size(); ++i) {
        const MaskElement& element = m_elements[i];
        if (!element.IsSet()) {
            m_text += element.text[0];
        } else if (element.text.find(text[i]) != std::string::npos) {
            m_text += text[i];
        } else {
            break;
        }
    }
    return m_text.size();
}

void MaskModel::Restore(size_t position) {
    const MaskElement& element = m_elements[position];
    m_text[position] = element.IsSet() ? m_prompt : element.text[0];
}

size_t MaskModel::SkipLiterals(size_t position) const {
    while (position < m_elements.size() && !m_elements[position].IsSet()) {
        ++position;
    }
    return position;
}

size_t MaskModel::BackOverLiterals(size_t position) const {
    position = std::min(position, m_elements.size());
    while (position > 0 && !m_elements[position - 1].IsSet()) {
        --position;
    }
    return position;
}

size_t MaskModel::ClampCaret(size_t caret) const {
    return std::min(caret, m_text.size());
}

bool MaskModel::Store(size_t position, char c) {
    const MaskElement& element = m_elements[position];
    if (!element.Accepts(c)) {
        return false;
    }
    // A literal position stores its own literal for any character, so Store is refused only on set
    // positions.
    const char stored = element.IsSet() ? c : element.text[0];
    if (position == m_text.size()) {
        m_text += stored;
    } else {
        m_text[position] = stored;
    }
    return true;
}

MaskEditResult MaskModel::OnTextChanged(std::string_view windowText, size_t caret, MaskKey key) {
    MaskEditResult result;
    const std::string_view old = m_text;
    const size_t n = old.size();
    caret = std::min(caret, windowText.size());
    if (windowText == old) {
        result.caret = ClampCaret(caret);
        return result;
    }
    // An edit at the caret leaves everything after the caret as it was at the end of the old
    // text. Anything else (several undo steps at once) is not an edit we can follow: the old
    // text stays.
    const size_t after = windowText.size() - caret;
    // Example: old text "4_" and '7' typed at caret 1. The widget shows "47_" with the caret at 2,
    // so after = 1, and the tail "_" matches the old tail; the edit is followed.
    if (after > n || windowText.substr(caret) != old.substr(n - after)) {
        result.caret = ClampCaret(caret);
        return result;
    }
    // start is the length of the common head, held to the caret and to the start of the kept tail.
    // In the example start is 1, which gives removed = 2 - 1 - 1 = 0 and inserted = "7".
    const size_t limit = std::min(caret, n - after);
    size_t start = 0;
    while (start < limit && windowText[start] == old[start]) {
        ++start;
    }
    const size_t removed = n - after - start;
    const std::string inserted(windowText.substr(start, caret - start));

    if (inserted.empty()) {
        // Backspace on "47" at caret 2 leaves "4" at caret 1, so start = 1 and removed = 1.
        // Position 1 goes back to the prompt, giving "4_".
        for (size_t i = start; i < start + removed; ++i) {
            Restore(i);
        }
        switch (key) {
            case MaskKey::Backspace:
                result.caret = BackOverLiterals(start);
                break;
            case MaskKey::Delete:
                result.caret = SkipLiterals(start + removed);
                break;
            case MaskKey::Other:
                result.caret = start;
                break;
        }
        result.caret = ClampCaret(result.caret);
        return result;
    }

    if (inserted.size() == 1 && removed == 0) {
        // One typed character overwrites the position before the caret.
        if (start >= m_elements.size()) {
            // A character typed past the last position has no set that could be shown, so no
            // balloon is named.
            result.refused = true;
            result.caret = ClampCaret(start);
        } else if (Store(start, inserted[0])) {
            // In the example '7' is stored at position 1, giving "47", and the caret moves past
            // any literals that follow.
            result.caret = ClampCaret(SkipLiterals(start + 1));
        } else {
            result.refused = true;
            result.balloonElement = start;
            result.caret = start;
        }
        return result;
    }

    const std::string before = m_text;
    for (size_t i = start; i < start + removed; ++i) {
        Restore(i);
    }
    size_t position = start;
    size_t taken = 0;
    while (taken < inserted.size()) {
        const char c = inserted[taken];
        if (position >= m_elements.size()) {
            result.refused = true;
            break;
        }
        const MaskElement& element = m_elements[position];
        if (!element.IsSet()) {
            // The pasted character is used up only when it equals the literal. So pasting "12"
            // into "[0-9]:[0-9]" gives "1:2", and pasting "1:2" gives the same.
            Store(position++, c);
            if (c == element.text[0]) {
                ++taken;
            }
            continue;
        }
        if (!Store(position, c)) {
            result.refused = true;
            result.balloonElement = position;
            break;
        }
        ++position;
        ++taken;
    }
    // Nothing went in, so the cleared positions are put back as well.
    if (taken == 0) {
        m_text = before;
        result.caret = start;
    } else {
        // After a refusal the caret stays at the refused position; otherwise it moves past
        // literals to the next set position.
        result.caret = result.refused ? position : SkipLiterals(position);
    }
    result.caret = ClampCaret(result.caret);
    return result;
}

std::string MaskModel::RefusalText(size_t index) const {
    const std::string& set = index < m_elements.size() ? m_elements[index].text : std::string();
    const std::string_view format = kRefusalFormat;
    const size_t at = format.find("%s");
    std::string text(format.substr(0, at));
    text += set;
    text += format.substr(at + 2);
    return text;
}

bool MaskModel::Matches(std::string_view text) const {
    if (text.size() > m_elements.size()) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const MaskElement& element = m_elements[i];
        const bool fits = element.IsSet() ? (text[i] == m_prompt || element.Accepts(text[i]))
                                          : text[i] == element.text[0];
        if (!fits) {
            return false;
        }
    }
    return true;
}

}  // namespace vuzeve
