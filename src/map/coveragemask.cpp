/*
 * A bitmap with one bit per pixel, stored as rows of 64-bit words. Every query first clips its
 * rectangle with Clip into mask coordinates, then works word by word using the edge masks from
 * Bits, so a wide rectangle costs one operation per 64 pixels. Reset must come before any query,
 * and again after Release.
 */
#include "map/coveragemask.h"

#include <algorithm>
#include <bit>

namespace vuzeve {

namespace {

// The bits from `first` to `last` (0..63) of one word.
uint64_t Bits(int first, int last) {
    // The case of 63 is special because shifting a 64-bit value by 64 is undefined. For example,
    // first 3 and last 5 give 0b111111 & ~0b111 = 0b111000.
    const uint64_t upTo = last >= 63 ? ~uint64_t{0} : (uint64_t{1} << (last + 1)) - 1;
    return upTo & ~((uint64_t{1} << first) - 1);
}

}  // namespace

void CoverageMask::Reset(int left, int top, int width, int height) {
    m_left = left;
    m_top = top;
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    // The row width in words is rounded up, so a width of 100 takes 2 words; the spare high bits
    // of the last word stay zero.
    m_words = (m_width + 63) / 64;
    m_bits.assign(static_cast<size_t>(m_words) * static_cast<size_t>(m_height), 0);
}

bool CoverageMask::Clip(int& left, int& top, int& right, int& bottom) const {
    // Widened first: the map's rectangles may lie far out.
    const int64_t l = std::max<int64_t>(int64_t{left} - m_left, 0);
    // For example, with an area at left 10 and width 100, a rectangle from 5 to 20 becomes 0..10
    // in mask coordinates. An area of zero size makes r or b equal to -1, so nothing passes.
    const int64_t t = std::max<int64_t>(int64_t{top} - m_top, 0);
    const int64_t r = std::min<int64_t>(int64_t{right} - m_left, int64_t{m_width} - 1);
    const int64_t b = std::min<int64_t>(int64_t{bottom} - m_top, int64_t{m_height} - 1);
    if (l > r || t > b) {
        return false;
    }
    left = static_cast<int>(l);
    top = static_cast<int>(t);
    right = static_cast<int>(r);
    bottom = static_cast<int>(b);
    return true;
}

template <typename Test>
bool CoverageMask::EveryWord(int left, int top, int right, int bottom, Test test) const {
    if (!Clip(left, top, right, bottom)) {
        // Nothing of the rectangle lies in the area, so the test is vacuously true for both
        // IsCovered and IsClear.
        return true;
    }
    const int firstWord = left / 64;
    const int lastWord = right / 64;
    for (int y = top; y <= bottom; ++y) {
        // Rows are m_words apart; only the first and last words of a row get partial masks, and
        // the words between use all 64 bits.
        const uint64_t* row = &m_bits[static_cast<size_t>(y) * static_cast<size_t>(m_words)];
        for (int word = firstWord; word <= lastWord; ++word) {
            if (!test(row[word], Bits(word == firstWord ? left % 64 : 0,
                                      word == lastWord ? right % 64 : 63))) {
                return false;
            }
        }
    }
    return true;
}

bool CoverageMask::IsCovered(int left, int top, int right, int bottom) const {
    return EveryWord(left, top, right, bottom,
                     [](uint64_t word, uint64_t wanted) { return (word & wanted) == wanted; });
}

bool CoverageMask::UncoveredBounds(int& left, int& top, int& right, int& bottom) const {
    int l = left;
    int t = top;
    int r = right;
    int b = bottom;
    if (!Clip(l, t, r, b)) {
        return false;
    }
    const int firstWord = l / 64;
    const int lastWord = r / 64;
    // minX starts past the right edge and maxX before the left, so the first open bit in any row
    // sets both.
    int minX = r + 1;
    int maxX = -1;
    int minY = -1;
    int maxY = -1;
    for (int y = t; y <= b; ++y) {
        const uint64_t* row = &m_bits[static_cast<size_t>(y) * static_cast<size_t>(m_words)];
        bool any = false;
        for (int word = firstWord; word <= lastWord; ++word) {
            const uint64_t open =
                ~row[word] & Bits(word == firstWord ? l % 64 : 0, word == lastWord ? r % 64 : 63);
            if (open == 0) {
                continue;
            }
            any = true;
            // countr_zero gives the lowest open bit, and 63 minus countl_zero gives the highest,
            // both within this word.
            minX = std::min(minX, word * 64 + std::countr_zero(open));
            maxX = std::max(maxX, word * 64 + 63 - std::countl_zero(open));
        }
        if (any) {
            if (minY < 0) {
                minY = y;
            }
            maxY = y;
        }
    }
    if (minY < 0) {
        return false;
    }
    // The bounds go back from mask coordinates to the caller's coordinates, which are written only
    // when some pixel is open.
    left = minX + m_left;
    right = maxX + m_left;
    top = minY + m_top;
    bottom = maxY + m_top;
    return true;
}

bool CoverageMask::IsClear(int left, int top, int right, int bottom) const {
    return EveryWord(left, top, right, bottom,
                     [](uint64_t word, uint64_t wanted) { return (word & wanted) == 0; });
}

void CoverageMask::Release() {
    // Swapping with an empty vector frees the storage, which clear() would keep.
    std::vector<uint64_t>().swap(m_bits);
    m_width = 0;
    m_height = 0;
    m_words = 0;
}

void CoverageMask::Cover(int left, int top, int right, int bottom) {
    if (!Clip(left, top, right, bottom)) {
        return;
    }
    const int firstWord = left / 64;
    const int lastWord = right / 64;
    for (int y = top; y <= bottom; ++y) {
        uint64_t* row = &m_bits[static_cast<size_t>(y) * static_cast<size_t>(m_words)];
        for (int word = firstWord; word <= lastWord; ++word) {
            row[word] |=
                Bits(word == firstWord ? left % 64 : 0, word == lastWord ? right % 64 : 63);
        }
    }
}

}  // namespace vuzeve
