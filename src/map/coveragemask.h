#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vuzeve {

// Which pixels of an area are taken, one bit per pixel: the map's label layout marks the
// station icons and the labels placed so far, and looks for room for the next label.
// Rectangles are given by their edges, all included; parts outside the area are ignored.
class CoverageMask {
public:
    // Starts an empty mask over the rectangle from (left, top), `width` x `height` pixels.
    void Reset(int left, int top, int width, int height);
    // Whether every pixel of the rectangle that lies in the area is covered (an empty or
    // outside rectangle counts as covered: nothing of it can be seen).
    bool IsCovered(int left, int top, int right, int bottom) const;
    void Cover(int left, int top, int right, int bottom);
    // Whether no pixel of the rectangle that lies in the area is covered (parts outside the
    // area count as clear).
    bool IsClear(int left, int top, int right, int bottom) const;
    // Gives the memory back (after a very large area).
    void Release();
    size_t Bytes() const { return m_bits.size() * sizeof(uint64_t); }
    // Shrinks the rectangle to the smallest one around its pixels in the area that are not
    // covered; false (rectangle unchanged) when there are none.
    bool UncoveredBounds(int& left, int& top, int& right, int& bottom) const;

private:
    // The rectangle cut to the area, in mask coordinates; false when nothing is left.
    bool Clip(int& left, int& top, int& right, int& bottom) const;
    // Whether `test(word, wanted)` holds for every word the rectangle touches, `wanted` being
    // the rectangle's bits in it; an empty or outside rectangle passes.
    template <typename Test>
    bool EveryWord(int left, int top, int right, int bottom, Test test) const;

    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    int m_words = 0;  // 64-bit words per row
    std::vector<uint64_t> m_bits;
};

}  // namespace vuzeve
