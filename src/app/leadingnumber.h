#pragma once

#include <cstdint>
#include <string_view>

namespace vuzeve {

// The decimal number at the start of a text, read the lenient way of C's atoi: leading
// white space skipped, an optional sign, then digits up to the first other character; 0 when
// there are no digits. Values beyond 32 bits saturate instead of overflowing.
int32_t LeadingDecimal(std::string_view text);

}  // namespace vuzeve
