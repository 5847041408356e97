#include "map/worldfile.h"

#include <charconv>
#include <cmath>

#include "base/binaryio.h"

namespace vuzeve {

namespace {

// A decimal number after optional blanks and sign; what follows it is ignored.
std::optional<double> ReadDecimal(std::string_view line) {
    size_t pos = 0;
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) {
        ++pos;
    }
    if (pos < line.size() && line[pos] == '+') {
        ++pos;
    }
    double value = 0.0;
    const char* begin = line.data() + pos;
    const char* end = line.data() + line.size();
    // from_chars accepts a leading minus but not a plus, which is why the plus is skipped above.
    // Text after the number is not checked.
    const auto [next, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    if (ec != std::errc() || next == begin || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<WorldFile> WorldFile::Parse(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<WorldFile> {
        if (error) {
            *error = std::move(why);
        }
        return std::nullopt;
    };
    double values[6] = {};
    size_t start = 0;
    for (int i = 0; i < 6; ++i) {
        const std::string prefix = "line " + std::to_string(i + 1) + ": ";
        if (start >= text.size()) {
            return fail(prefix + "missing");
        }
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string line;
        for (char c : text.substr(start, end - start)) {
            if (c != '\r') {
                line.push_back(c);
            }
        }
        // This moves past the newline. After a last line without a newline, start becomes
        // text.size()+1, and the next pass reports the line as missing.
        start = end + 1;
        if (line.size() > kMaxLine) {
            return fail(prefix + "longer than " + std::to_string(kMaxLine) + " characters");
        }
        const auto value = ReadDecimal(line);
        if (!value) {
            return fail(prefix + "not a number");
        }
        values[i] = *value;
    }
    WorldFile file;
    file.lonStep = values[0];
    file.latStep = values[3];
    file.lonOrigin = values[4];
    file.latOrigin = values[5];
    // For example, steps of 0.0005 and -0.0005 pass, while a zero column step or a positive row
    // step fails.
    if (!(file.lonStep > 0.0) || !(file.latStep < 0.0)) {
        return fail("not a north-up picture (column step must be positive, row step negative)");
    }
    return file;
}

std::optional<WorldFile> WorldFile::Read(const std::filesystem::path& path, std::string* error) {
    const auto bytes = ReadWholeFile(path, kMaxReadBytes);
    if (!bytes) {
        if (error) {
            *error = "cannot read " + path.string() + " (missing, unreadable or too big)";
        }
        return std::nullopt;
    }
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                 error);
}

}  // namespace vuzeve
