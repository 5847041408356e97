#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "views/dxspot.h"

namespace vuzeve {

// The one reader and writer of "Data/DxCluster.dat": a 32-bit version (1), then 186-byte
// spot records back to back, no count.
//
// Record: heard by[10], DX station[20], spotter[10], frequency[20], comment[32], 68 unused
// bytes, spot time[6], 4 unused bytes, time received (eight 16-bit fields, UTC). Texts end
// at their first zero; unused bytes are written as zeros.
class DxClusterFile {
public:
    static constexpr int32_t kVersion = 1;
    static constexpr size_t kHeaderSize = 4;
    static constexpr size_t kRecordSize = 186;

    // Never fails: a short file or one of another version gives no spots, a partial last
    // record is dropped. Texts are cut to what their fields can hold when written back.
    static std::vector<DxSpot> Parse(std::span<const uint8_t> bytes);
    static std::vector<uint8_t> Serialize(const std::vector<DxSpot>& spots);

    static DxSpot ParseRecord(std::span<const uint8_t, kRecordSize> bytes);
    static void SerializeRecord(const DxSpot& spot, std::vector<uint8_t>& out);
};

}  // namespace vuzeve
