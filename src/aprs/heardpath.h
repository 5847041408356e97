#pragma once

#include <string>
#include <string_view>

namespace vuzeve {

// The digipeater path of a monitored frame, taken from its monitor header line.
struct HeardPath {
    // The calls after "Via", joined with ",", with the first "*" taken out; empty when the
    // fifth word of the header is not "Via".
    std::string path;
    // The first call of the path that ends in "*" (without it): the digipeater that repeated
    // the frame to us; "Direct" when no call bears the mark.
    std::string heardVia;
};

// Reads the header up to its first "<" (and its end of line): words separated by blanks,
// the fifth being "Via" when a path follows; the calls after it may be separated by commas
// or blanks.
HeardPath ParseHeardPath(std::string_view header);

}  // namespace vuzeve
