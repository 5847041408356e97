#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/systemtime.h"

namespace vuzeve {

// One DX cluster spot heard on the air, as a DX cluster sends it inside an APRS frame:
// "DX de SPOTTER:  FREQUENCY  DXCALL  comment…  1234Z". Texts never exceed what their
// fields in "Data/DxCluster.dat" hold, so a spot survives a save and load unchanged.
struct DxSpot {
    // Longest texts, in characters (the file's fields hold one more byte for the zero).
    static constexpr size_t kMaxHeardBy = 9;
    static constexpr size_t kMaxDxStation = 19;
    static constexpr size_t kMaxSpotter = 9;
    static constexpr size_t kMaxFrequency = 19;
    static constexpr size_t kMaxComment = 31;
    static constexpr size_t kMaxSpotTime = 5;  // "hh:mm"

    // The fixed columns of a spot line: the comment, then the time "hhmm".
    static constexpr size_t kCommentOffset = 39;
    static constexpr size_t kTimeOffset = 70;

    std::string heardBy;    // source call of the frame that carried the spot
    std::string dxStation;  // the spotted call
    std::string spotter;    // the spot's author, in upper case
    std::string frequency;  // as the line gives it
    std::string comment;
    std::string spotTime;     // "hh:mm", or empty when the line is too short for it
    SystemTime timeReceived;  // UTC

    // Two spots are one when spotter, frequency, DX station and comment agree: the same
    // spot relayed by another station is not kept again.
    bool SameSpotAs(const DxSpot& other) const {
        return spotter == other.spotter && frequency == other.frequency &&
               dxStation == other.dxStation && comment == other.comment;
    }

    friend bool operator==(const DxSpot&, const DxSpot&) = default;
};

// Reads a spot from a frame's information field; nothing when the spotter, the frequency or
// the DX station is missing. Texts too long for their fields are cut; a field too short for
// the comment or the time gives them empty (the comment cut at the field's end), never
// bytes from beyond it. The time received is left for the caller.
std::optional<DxSpot> ParseDxSpot(std::string_view info, std::string_view source);

}  // namespace vuzeve
