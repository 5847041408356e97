/*
 * Reads the update server's descriptor into an UpdateDescriptor one line at a time and checks each
 * known key's value with its own reader. Parse splits the text at "\n" and drops a trailing "\r".
 * It allows empty lines only at the end and gives each recognised "name=value" to Take. Take
 * dispatches on Key, whose order must match kKeys. A per-key flag catches duplicates and missing
 * required keys, and Fail records each rejection's reason. The file also holds the version
 * comparison and the check of a package file name.
 */
#include "update/updatedescriptor.h"

#include <array>
#include <limits>

namespace vuzeve {

namespace {

constexpr std::string_view kBlanks = " \t";

// Only spaces and tabs are blanks; for example "  12 \t" gives "12", and an all-blank text gives
// an empty view.
std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// A whole decimal number from `low` to the largest 32-bit value; digits only.
std::optional<int32_t> ReadNumber(std::string_view text, int32_t low) {
    // Ten digits fit int64 without overflow, and the largest int32 value has ten digits.
    // "2147483648" passes the length test but fails the range test. Signs, spaces and an empty
    // text fail.
    if (text.empty() || text.size() > 10) {
        return std::nullopt;
    }
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    if (value < low || value > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

std::optional<std::string> ReadSha256(std::string_view text) {
    // Upper-case digits are folded to lower case, so the stored form always compares against
    // QByteArray::toHex output.
    if (text.size() != 64) {
        return std::nullopt;
    }
    std::string hex(text);
    for (char& c : hex) {
        if (c >= 'A' && c <= 'F') {
            c = static_cast<char>(c - 'A' + 'a');
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return std::nullopt;
        }
    }
    return hex;
}

// Always returns false, so callers can return Fail(...) directly; `error` may be null.
bool Fail(std::string* error, std::string reason) {
    if (error) {
        *error = std::move(reason);
    }
    return false;
}

// The order must match kKeys. Parse treats every key before kSha256 as required, so an optional
// key must stay after the required ones.
enum Key { kMajor, kMinor, kPath, kSize, kSha256, kKeyCount };
constexpr std::array<std::string_view, kKeyCount> kKeys = {"vermajor", "verminor", "path", "size",
                                                           "sha256"};

bool Take(UpdateDescriptor& out, Key key, std::string_view value, std::string* error) {
    const std::string name(kKeys[key]);
    switch (key) {
        case kMajor:
        case kMinor: {
            // Versions may be 0; the size reader below needs at least 1.
            const auto number = ReadNumber(value, 0);
            if (!number) {
                return Fail(error, name + " is not a version number");
            }
            (key == kMajor ? out.major : out.minor) = *number;
            return true;
        }
        case kPath:
            if (!IsSafePackageFileName(value)) {
                return Fail(error, "path is not a plain file name");
            }
            out.path = value;
            return true;
        case kSize: {
            const auto number = ReadNumber(value, 1);
            if (!number) {
                return Fail(error, "size is not a number of bytes");
            }
            out.size = *number;
            return true;
        }
        case kSha256: {
            auto hex = ReadSha256(value);
            if (!hex) {
                return Fail(error, "sha256 is not 64 hex digits");
            }
            out.sha256 = std::move(*hex);
            return true;
        }
        // Parse never passes kKeyCount; this case keeps the switch exhaustive.
        case kKeyCount:
            break;
    }
    return false;
}

}  // namespace

std::optional<UpdateDescriptor> UpdateDescriptor::Parse(std::string_view text, std::string* error) {
    // Checked before splitting, so an oversized text, such as one collected by an aborted
    // download, gets this reason.
    if (text.size() > kMaxFileSize) {
        Fail(error, "the descriptor is too long");
        return std::nullopt;
    }
    UpdateDescriptor out;
    std::array<bool, kKeyCount> seen{};
    bool emptyLineSeen = false;
    size_t lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without "\n" is still read. A text ending in "\n" adds no empty line,
        // because the loop stops when nothing is left.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Empty lines may only close the file; one in the middle means a broken descriptor.
        if (line.empty()) {
            emptyLineSeen = true;
            continue;
        }
        if (emptyLineSeen) {
            Fail(error, "empty line before line " + std::to_string(lineNumber));
            return std::nullopt;
        }
        // The length is measured after the "\r" is removed.
        if (line.size() > kMaxLineLength) {
            Fail(error, "line " + std::to_string(lineNumber) + " is too long");
            return std::nullopt;
        }
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            // Lines without "=" are skipped like unknown keys.
            continue;
        }
        // The name is not trimmed, so "vermajor =3" is an unknown key and is skipped, while the
        // value is trimmed before Take.
        const std::string_view name = line.substr(0, equals);
        for (int key = 0; key < kKeyCount; ++key) {
            if (name != kKeys[key]) {
                continue;
            }
            if (seen[key]) {
                Fail(error, std::string(name) + " is given twice");
                return std::nullopt;
            }
            if (!Take(out, static_cast<Key>(key), Trim(line.substr(equals + 1)), error)) {
                return std::nullopt;
            }
            // A key counts as seen only when its value was accepted.
            seen[key] = true;
        }
    }
    // "vermajor", "verminor", "path" and "size" are required; "sha256" may be absent, and its
    // field then stays empty.
    for (int key = 0; key < kSha256; ++key) {
        if (!seen[key]) {
            Fail(error, std::string(kKeys[key]) + " is missing");
            return std::nullopt;
        }
    }
    return out;
}

bool IsNewerVersion(int32_t major, int32_t minor, int32_t ourMajor, int32_t ourMinor) {
    if (major != ourMajor) {
        // For example, 3.0 against 2.9 is newer, and 2.9 against 3.0 is not, whatever the minor
        // numbers.
        return major > ourMajor;
    }
    return minor > ourMinor;
}

bool IsSafePackageFileName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name == "." ||
        name.find("..") != std::string_view::npos) {
        return false;
    }
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes of 0x80 and above pass, so UTF-8 names are kept.
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) {
            return false;
        }
    }
    return true;
}

}  // namespace vuzeve
