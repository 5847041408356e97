#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/programversion.h"

namespace vuzeve {

// major.minor is newer than ourMajor.ourMinor: a greater major number, or the same major and a
// greater minor. A smaller major never counts as newer, whatever its minor.
bool IsNewerVersion(int32_t major, int32_t minor, int32_t ourMajor, int32_t ourMinor);

// What the update server's "vuzeve.ver" announces: the newest version and its package. The
// file is lines of "key=value" in any order: "vermajor", "verminor", "path", "size" and,
// optionally, "sha256". Keys compare exactly; unknown keys are skipped.
struct UpdateDescriptor {
    static constexpr std::string_view kFileName = "vuzeve.ver";
    // The longest line the server may send (the name of a package included).
    static constexpr size_t kMaxLineLength = 260;
    // More than a descriptor can hold: the download stops there.
    static constexpr size_t kMaxFileSize = 16 * 1024;

    int32_t major = 0;
    int32_t minor = 0;
    // The package's file name: on the server (after the base address) and in "updates".
    std::string path;
    int32_t size = 0;  // bytes, at least 1
    // The package's SHA-256 in 64 lower-case hex digits; empty when the server gives none.
    std::string sha256;

    // Reads a descriptor. Nothing (and the reason in `error`) when a key is missing or given
    // twice, a value is not what it must be (decimal numbers, a plain file name, 64 hex
    // digits), a line is too long, or an empty line stands before the last line with text.
    static std::optional<UpdateDescriptor> Parse(std::string_view text,
                                                 std::string* error = nullptr);

    // True when this version is newer than `version`.
    bool IsNewerThan(const ProgramVersion& version) const {
        return IsNewerVersion(major, minor, version.major, version.minor);
    }
};

// A name that can only ever mean a file directly inside the folder it is written to: not
// empty, no "/" or "\", no "..", no control characters, at most 255 bytes.
bool IsSafePackageFileName(std::string_view name);

}  // namespace vuzeve
