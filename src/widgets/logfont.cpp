/*
 * Reads and writes the 60-byte font description field by field through the byte reader and writer.
 * Both functions list the fields in the same order, so a field added or moved in one must be
 * matched in the other, or stored fonts read back shifted.
 */
#include "widgets/logfont.h"

#include "base/binaryio.h"

namespace vuzeve {

std::optional<LogFont> LogFont::Parse(std::span<const uint8_t> bytes) {
    // Five 32-bit words, eight single bytes and the 32-byte name make 60, so a shorter value is
    // refused before any read.
    if (bytes.size() < kSize) {
        return std::nullopt;
    }
    ByteReader in(bytes);
    LogFont font;
    font.height = in.GetI32();
    font.width = in.GetI32();
    font.escapement = in.GetI32();
    font.orientation = in.GetI32();
    font.weight = in.GetI32();
    font.italic = in.GetU8();
    font.underline = in.GetU8();
    font.strikeOut = in.GetU8();
    font.charSet = in.GetU8();
    font.outPrecision = in.GetU8();
    font.clipPrecision = in.GetU8();
    font.quality = in.GetU8();
    font.pitchAndFamily = in.GetU8();
    font.faceName = in.GetText(kFaceNameSize);
    return font;
}

std::vector<uint8_t> LogFont::Serialise() const {
    std::vector<uint8_t> bytes;
    bytes.reserve(kSize);
    ByteWriter out(bytes);
    out.PutI32(height);
    out.PutI32(width);
    out.PutI32(escapement);
    out.PutI32(orientation);
    out.PutI32(weight);
    out.PutU8(italic);
    out.PutU8(underline);
    out.PutU8(strikeOut);
    out.PutU8(charSet);
    out.PutU8(outPrecision);
    out.PutU8(clipPrecision);
    out.PutU8(quality);
    out.PutU8(pitchAndFamily);
    out.PutText(faceName, kFaceNameSize);
    return bytes;
}

}  // namespace vuzeve
