#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "gps/gpsfix.h"
#include "gps/nmealineassembler.h"

namespace vuzeve {

// The fields of one sentence, cut at ",": field 0 is the identifier ("$GPGGA"); the checksum
// is not a field. Empty fields are empty views; fields past kMaxFields are not kept.
class NmeaFields {
public:
    static constexpr size_t kMaxFields = 24;

    // `body` is the sentence from "$" up to, not including, "*".
    explicit NmeaFields(std::string_view body);

    size_t Count() const { return m_count; }
    bool Has(size_t index) const { return index < m_count; }
    // Empty for a field that is not there.
    std::string_view operator[](size_t index) const {
        return index < m_count ? m_fields[index] : std::string_view();
    }

private:
    std::array<std::string_view, kMaxFields> m_fields{};
    size_t m_count = 0;
};

// What the checksum of a sentence says.
enum class NmeaChecksum {
    kAbsent,  // no "*": older receivers send none
    kGood,
    kBad,  // present and wrong, or not two hex digits
};

// Checks the "*hh" of `sentence` (from "$" on): the XOR of the characters between "$" and "*".
NmeaChecksum CheckNmeaChecksum(std::string_view sentence);

// Reads NMEA 0183 from a receiver and keeps the latest fix. Of all sentences it takes GGA
// (time, quality, satellites, altitude, position), GLL (position) and RMC (time, position,
// speed, course, date, magnetic variation), whatever the talker ($GP, $GN, …). A position
// counts only from GLL and RMC with status A and from GGA with quality 1 to 3. A sentence with
// a wrong checksum is dropped; a sentence cut short sets what it reached and leaves the rest.
// Not thread-safe: one reader feeds it.
class NmeaParser {
public:
    // Takes in received bytes; returns the number of GGA, GLL and RMC sentences taken in.
    int Feed(std::string_view bytes);
    // One line; true when it was a GGA, GLL or RMC sentence taken in.
    bool HandleLine(std::string_view line);

    const GpsFix& Fix() const { return m_fix; }
    // Starts afresh: empty fix, no unfinished line.
    void Reset();
    // Forgets only the unfinished line (the stream was interrupted).
    void ResetStream() { m_lines.Reset(); }

private:
    void HandleGga(const NmeaFields& fields);
    void HandleGll(const NmeaFields& fields);
    void HandleRmc(const NmeaFields& fields);
    // Takes the position of lat/hemisphere/lon/hemisphere fields from `first` on when all four
    // are valid; false leaves the fix as it was.
    bool TakePosition(const NmeaFields& fields, size_t first);

    GpsFix m_fix;
    NmeaLineAssembler m_lines;
};

}  // namespace vuzeve
