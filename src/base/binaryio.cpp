/*
 * Writes and reads fixed-layout little-endian records and moves whole files to and from disk.
 * ByteWriter appends fields to a vector the caller owns. ByteReader walks a span with a cursor;
 * once any read runs short, every later read returns zero or empty and Ok() stays false, so a
 * caller can read a whole record and check Ok() once. The file helpers write into a sibling ".tmp"
 * file and rename it over the target, and read a file whole under a size limit.
 */
#include "base/binaryio.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <system_error>

namespace vuzeve {

// Low byte first: 0x1234 is stored as 34 12.
void ByteWriter::PutU16(uint16_t v) {
    m_out.push_back(static_cast<uint8_t>(v));
    m_out.push_back(static_cast<uint8_t>(v >> 8));
}

void ByteWriter::PutU32(uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        m_out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}

// The double's bit pattern is stored unchanged in eight little-endian bytes, so GetF64 returns
// exactly the same bits.
void ByteWriter::PutF64(double v) {
    const auto bits = std::bit_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i) {
        m_out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    }
}

// Examples: "ABCDE" with size 4 writes A B C 0, and "" with size 3 writes three zeros. Size 0
// writes nothing, not even a terminator.
void ByteWriter::PutText(std::string_view text, size_t size) {
    if (size == 0) {
        return;
    }
    const size_t n = std::min(text.size(), size - 1);
    m_out.insert(m_out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
    m_out.insert(m_out.end(), size - n, 0);
}

// Sixteen bytes: eight 16-bit fields, in the same order GetTime reads them back.
void ByteWriter::PutTime(const SystemTime& t) {
    PutU16(t.year);
    PutU16(t.month);
    PutU16(t.dayOfWeek);
    PutU16(t.day);
    PutU16(t.hour);
    PutU16(t.minute);
    PutU16(t.second);
    PutU16(t.milliseconds);
}

// A short read moves the cursor to the end and leaves m_ok false, so every later Take fails too,
// even one for zero bytes.
bool ByteReader::Take(size_t count, const uint8_t** at) {
    if (!m_ok || Remaining() < count) {
        m_ok = false;
        m_pos = m_bytes.size();
        return false;
    }
    *at = m_bytes.data() + m_pos;
    m_pos += count;
    return true;
}

uint8_t ByteReader::GetU8() {
    const uint8_t* p = nullptr;
    return Take(1, &p) ? p[0] : 0;
}

uint16_t ByteReader::GetU16() {
    const uint8_t* p = nullptr;
    if (!Take(2, &p)) {
        return 0;
    }
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t ByteReader::GetU32() {
    const uint8_t* p = nullptr;
    if (!Take(4, &p)) {
        return 0;
    }
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

double ByteReader::GetF64() {
    const uint8_t* p = nullptr;
    if (!Take(8, &p)) {
        return 0.0;
    }
    uint64_t bits = 0;
    // Folding from the highest byte down leaves p[0] as the lowest byte, matching PutF64.
    for (int i = 7; i >= 0; --i) {
        bits = (bits << 8) | p[i];
    }
    return std::bit_cast<double>(bits);
}

std::string ByteReader::GetText(size_t size) {
    const uint8_t* p = nullptr;
    if (!Take(size, &p)) {
        return {};
    }
    // The whole field is consumed wherever the text ends, so the next field starts `size` bytes
    // on. A field with no zero yields all `size` bytes.
    const void* zero = std::memchr(p, 0, size);
    const size_t n = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - p) : size;
    return std::string(reinterpret_cast<const char*>(p), n);
}

SystemTime ByteReader::GetTime() {
    SystemTime t;
    t.year = GetU16();
    t.month = GetU16();
    t.dayOfWeek = GetU16();
    t.day = GetU16();
    t.hour = GetU16();
    t.minute = GetU16();
    t.second = GetU16();
    t.milliseconds = GetU16();
    return t;
}

void ByteReader::Skip(size_t count) {
    const uint8_t* p = nullptr;
    Take(count, &p);
}

// The producer fills the single chunk and returns false, so the loop writes it exactly once.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         std::string* error) {
    return WriteFileAtomicallyInChunks(
        path,
        [bytes](std::vector<uint8_t>& chunk) {
            chunk.assign(bytes.begin(), bytes.end());
            return false;
        },
        error);
}

bool WriteFileAtomicallyInChunks(const std::filesystem::path& path,
                                 const std::function<bool(std::vector<uint8_t>& chunk)>& produce,
                                 std::string* error) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            if (error) {
                *error = "cannot create " + temp.string();
            }
            return false;
        }
        std::vector<uint8_t> chunk;
        bool more = true;
        // The chunk from the final call, the one returning false, is still written. A failed write
        // ends the loop, and the check after the flush reports it.
        while (more && out) {
            chunk.clear();
            more = produce(chunk);
            out.write(reinterpret_cast<const char*>(chunk.data()),
                      static_cast<std::streamsize>(chunk.size()));
        }
        out.flush();
        if (!out) {
            if (error) {
                *error = "cannot write " + temp.string();
            }
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    // On failure the old target is left as it was and the temporary file is deleted.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        if (error) {
            *error = "cannot replace " + path.string() + ": " + ec.message();
        }
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return false;
    }
    return true;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::filesystem::path& path,
                                                  size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // The size comes from seeking to the end, so an oversized file is refused before any buffer is
    // allocated.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<uint64_t>(size) > maxBytes) {
        return std::nullopt;
    }
    in.seekg(0, std::ios::beg);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    // A file that shrinks between measuring and reading yields fewer bytes and so no result.
    if (in.gcount() != size) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace vuzeve
