// The masked entry: a random mask, then random edits as the edit widget makes them (typed
// keys, Backspace, Delete, pastes over selections, text set by the owner, and arbitrary
// window texts). The model's text must always fit the mask and the caret stay inside it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "widgets/maskmodel.h"

namespace {

class Input {
public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool Empty() const { return m_pos >= m_size; }
    uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    std::string_view Bytes(size_t count) {
        count = std::min(count, m_size - m_pos);
        const std::string_view out(reinterpret_cast<const char*>(m_data + m_pos), count);
        m_pos += count;
        return out;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

void Check(const vuzeve::MaskModel& model, const vuzeve::MaskEditResult& result) {
    if (!model.Matches(model.Text()) || result.caret > model.Text().size() ||
        (result.balloonElement && *result.balloonElement >= model.Size()) ||
        (result.balloonElement && !result.refused)) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using vuzeve::MaskKey;
    Input in(data, size);
    vuzeve::MaskModel model;
    model.SetMask(in.Bytes(in.Byte() % 64));
    if (in.Byte() & 1) {
        model.SetPrompt(static_cast<char>(in.Byte()));
    }
    std::string line = model.Text();
    size_t caret = 0;
    size_t anchor = 0;

    while (!in.Empty()) {
        const uint8_t op = in.Byte();
        const size_t from = std::min({anchor, caret, line.size()});
        const size_t to = std::min(std::max(anchor, caret), line.size());
        MaskKey key = MaskKey::Other;
        switch (op % 8) {
            case 0:  // a typed character over the selection
                line.replace(from, to - from, 1, static_cast<char>(in.Byte()));
                caret = from + 1;
                break;
            case 1:  // Backspace
                key = MaskKey::Backspace;
                if (to > from) {
                    line.erase(from, to - from);
                    caret = from;
                } else if (from > 0) {
                    line.erase(from - 1, 1);
                    caret = from - 1;
                }
                break;
            case 2:  // Delete
                key = MaskKey::Delete;
                line.erase(from, to > from ? to - from : 1);
                caret = from;
                break;
            case 3: {  // paste over the selection
                const std::string_view pasted = in.Bytes(in.Byte() % 32);
                line.replace(from, to - from, pasted);
                caret = from + pasted.size();
                break;
            }
            case 4:  // the caret moves
                caret = anchor = in.Byte() % (line.size() + 1);
                continue;
            case 5:  // a selection
                anchor = in.Byte() % (line.size() + 1);
                caret = in.Byte() % (line.size() + 1);
                continue;
            case 6: {  // the owner fills the field
                const size_t end = model.SetText(in.Bytes(in.Byte() % 32));
                if (!model.Matches(model.Text()) || end != model.Text().size()) {
                    std::abort();
                }
                line = model.Text();
                caret = anchor = end;
                continue;
            }
            default: {  // any other change of the window text
                line = std::string(in.Bytes(in.Byte() % 32));
                caret = in.Byte();
                key = static_cast<MaskKey>(in.Byte() % 3);
                break;
            }
        }
        const vuzeve::MaskEditResult result = model.OnTextChanged(line, caret, key);
        Check(model, result);
        line = model.Text();
        caret = anchor = result.caret;
    }
    return 0;
}
