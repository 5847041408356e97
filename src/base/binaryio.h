#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/systemtime.h"

namespace vuzeve {

// Little-endian field writer for our binary files. Texts go into fixed, zero-filled fields.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<uint8_t>& out) : m_out(out) {}

    void PutU8(uint8_t v) { m_out.push_back(v); }
    void PutU16(uint16_t v);
    void PutU32(uint32_t v);
    void PutI32(int32_t v) { PutU32(static_cast<uint32_t>(v)); }
    void PutF64(double v);
    // `size` bytes: the text cut to size - 1 characters, then zeros (always terminated).
    void PutText(std::string_view text, size_t size);
    void PutZeros(size_t count) { m_out.insert(m_out.end(), count, 0); }
    void PutTime(const SystemTime& t);
    void PutBytes(std::span<const uint8_t> bytes) {
        m_out.insert(m_out.end(), bytes.begin(), bytes.end());
    }

private:
    std::vector<uint8_t>& m_out;
};

// Little-endian field reader. Reading past the end yields zeros and clears Ok().
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    uint8_t GetU8();
    uint16_t GetU16();
    uint32_t GetU32();
    int32_t GetI32() { return static_cast<int32_t>(GetU32()); }
    double GetF64();
    // A fixed field of `size` bytes; the text ends at its first zero (or the field's end).
    std::string GetText(size_t size);
    SystemTime GetTime();
    void Skip(size_t count);

    bool Ok() const { return m_ok; }
    size_t Position() const { return m_pos; }
    size_t Remaining() const { return m_bytes.size() - m_pos; }

private:
    bool Take(size_t count, const uint8_t** at);

    std::span<const uint8_t> m_bytes;
    size_t m_pos = 0;
    bool m_ok = true;
};

// Writes a whole file so that it is either the old or the new content, never half of one:
// the bytes go to a temporary file beside it, which is then renamed over the target.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         std::string* error = nullptr);

// WriteFileAtomically for files too large to build in memory first: `produce` fills the
// (emptied) buffer it is given and returns false once it has added the last bytes.
bool WriteFileAtomicallyInChunks(const std::filesystem::path& path,
                                 const std::function<bool(std::vector<uint8_t>& chunk)>& produce,
                                 std::string* error = nullptr);

// The whole file, or nothing when it cannot be read. Files above `maxBytes` are refused.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::filesystem::path& path,
                                                  size_t maxBytes = size_t{1} << 30);

}  // namespace vuzeve
