/*
 * Reads and writes the DX spot file as a version word followed by fixed-size records. Parse checks
 * the version, then cuts the rest into whole records for ParseRecord. Serialize writes the version
 * and appends each record with SerializeRecord. Both sides walk the fields in the same order and
 * with the same widths, so a parsed spot written back takes the same 186 bytes.
 */
#include "views/dxclusterfile.h"

#include <string>

#include "base/binaryio.h"

namespace vuzeve {

namespace {

// The fields and gaps add up to 10 + 20 + 10 + 20 + 32 + 68 + 6 + 4 = 170 bytes. The 16-byte time
// then completes the 186-byte record.
constexpr size_t kHeardByField = 10;
constexpr size_t kDxStationField = 20;
constexpr size_t kSpotterField = 10;
constexpr size_t kFrequencyField = 20;
constexpr size_t kCommentField = 32;
constexpr size_t kUnusedAfterComment = 68;
constexpr size_t kSpotTimeField = 6;
constexpr size_t kUnusedAfterTime = 4;

// A field's text without its zero; a field filled to the brim loses its last byte so that
// it still fits when written back.
std::string GetFieldText(ByteReader& reader, size_t size) {
    std::string text = reader.GetText(size);
    // In a 10-byte field at most 9 characters are kept. Ten bytes with no zero are cut to 9,
    // leaving room for the zero that ends the field.
    if (text.size() > size - 1) {
        text.resize(size - 1);
    }
    return text;
}

}  // namespace

DxSpot DxClusterFile::ParseRecord(std::span<const uint8_t, kRecordSize> bytes) {
    ByteReader reader(bytes);
    DxSpot spot;
    spot.heardBy = GetFieldText(reader, kHeardByField);
    spot.dxStation = GetFieldText(reader, kDxStationField);
    spot.spotter = GetFieldText(reader, kSpotterField);
    spot.frequency = GetFieldText(reader, kFrequencyField);
    spot.comment = GetFieldText(reader, kCommentField);
    reader.Skip(kUnusedAfterComment);
    spot.spotTime = GetFieldText(reader, kSpotTimeField);
    reader.Skip(kUnusedAfterTime);
    spot.timeReceived = reader.GetTime();
    return spot;
}

void DxClusterFile::SerializeRecord(const DxSpot& spot, std::vector<uint8_t>& out) {
    ByteWriter writer(out);
    writer.PutText(spot.heardBy, kHeardByField);
    writer.PutText(spot.dxStation, kDxStationField);
    writer.PutText(spot.spotter, kSpotterField);
    writer.PutText(spot.frequency, kFrequencyField);
    writer.PutText(spot.comment, kCommentField);
    writer.PutZeros(kUnusedAfterComment);
    writer.PutText(spot.spotTime, kSpotTimeField);
    writer.PutZeros(kUnusedAfterTime);
    writer.PutTime(spot.timeReceived);
}

std::vector<DxSpot> DxClusterFile::Parse(std::span<const uint8_t> bytes) {
    std::vector<DxSpot> spots;
    ByteReader reader(bytes);
    const int32_t version = reader.GetI32();
    // A wrong version gives an empty list, not an error.
    if (!reader.Ok() || version != kVersion) {
        return spots;
    }
    size_t offset = kHeaderSize;
    // Only whole records are read. For example, 4 + 2 × 186 + 100 = 476 bytes give 2 spots, and
    // the last 100 bytes are ignored.
    spots.reserve((bytes.size() - offset) / kRecordSize);
    while (bytes.size() - offset >= kRecordSize) {
        spots.push_back(
            ParseRecord(std::span<const uint8_t, kRecordSize>(bytes.data() + offset, kRecordSize)));
        offset += kRecordSize;
    }
    return spots;
}

// The version is followed directly by the records; no count is written, and Parse infers it from
// the length.
std::vector<uint8_t> DxClusterFile::Serialize(const std::vector<DxSpot>& spots) {
    std::vector<uint8_t> out;
    out.reserve(kHeaderSize + kRecordSize * spots.size());
    ByteWriter writer(out);
    writer.PutI32(kVersion);
    for (const DxSpot& spot : spots) {
        SerializeRecord(spot, out);
    }
    return out;
}

}  // namespace vuzeve
