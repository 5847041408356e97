#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vuzeve {

// The last 20 distinct paths a station was heard by, kept in a ring. Only the monitor header
// of each entry is held; its digipeater path and the digipeater that repeated it are derived
// from the header when asked for, so a station heard by one path costs one short text.
class HeardPathHistory {
public:
    static constexpr int32_t kEntries = 20;
    static constexpr size_t kHeaderField = 300;   // bytes on disk: 299 characters
    static constexpr size_t kPathField = 400;     // 399 characters
    static constexpr size_t kHeardViaField = 20;  // 19 characters

    // Records the path of one frame's monitor header line. Returns false when nothing was
    // stored: no header, or a path already known (compared from its "Via" on).
    bool Record(std::string_view header);

    // Entry i (0..19): the header cut at its first "<"; empty for unused or out-of-range slots.
    std::string_view Header(int32_t i) const;
    // The digipeater list of entry i, joined with ",", its first "*" removed.
    std::string Path(int32_t i) const;
    // The digipeater that last repeated entry i's frame, or "Direct"; empty for unused slots.
    std::string HeardVia(int32_t i) const;

    // The slot the next new path goes to (0 after loading, as the count is not stored).
    int32_t Count() const { return m_count; }

    // Sets entry i's header as loaded from a file; leaves the count alone.
    void Load(int32_t i, std::string_view header);
    void Clear();

    // The header text a monitor header line is stored as: cut at its first "<", at most 299
    // characters.
    static std::string_view CutHeader(std::string_view header);
    // What two headers are compared by: the text from the first "Via" on, or all of it.
    static std::string_view KeyOf(std::string_view cutHeader);
    // The path of a cut header: the words after "Via" (5th word) cut at blanks and commas,
    // joined with ",", before its first "*" is removed.
    static std::string RawPathOf(std::string_view cutHeader);
    // "Direct", or the first comma-separated item of `rawPath` that ends in "*", without it.
    static std::string HeardViaOf(std::string_view rawPath);

private:
    void SetHeader(int32_t i, std::string_view header);

    // Grows only up to the highest slot used; missing slots are empty.
    std::vector<std::string> m_headers;
    int32_t m_count = 0;
    // Hash of the key last recorded or found (0: none); that key is always among the entries.
    uint64_t m_lastKeyHash = 0;
};

}  // namespace vuzeve
