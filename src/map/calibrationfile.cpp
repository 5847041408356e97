/*
 * Reads and writes the calibration text. Parse takes at most three LF-ended lines from SplitLines,
 * checks the two corner lines and hands each to ParseCorner, which splits it at the comma and
 * reads each side with ParseCoordinate; the third line becomes the title. Format goes the other
 * way through AppendCoordinate, always in thousandths of a minute. Errors travel as text through
 * the optional error pointer, and each layer adds its own context, such as the line number.
 */
#include "map/calibrationfile.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "base/binaryio.h"

namespace vuzeve {

namespace {

// One side of a corner line: the signed degrees and whether the hemisphere letter made it a
// latitude.
struct Coordinate {
    double value = 0.0;
    bool isLatitude = false;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Reads blanks, then 1 to `maxDigits` digits; `digits` receives how many were read.
bool ReadNumber(std::string_view text, size_t& pos, size_t maxDigits, int& value, size_t& digits) {
    while (pos < text.size() && IsBlank(text[pos])) {
        ++pos;
    }
    value = 0;
    digits = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        // Too many digits fails rather than stopping, so "1234.00.00N" is refused as having no
        // degrees instead of being read as 123.
        if (++digits > maxDigits) {
            return false;
        }
        value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    return digits > 0;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

// "40.35.90N" or "022.58.205E": degrees, minutes, and the fraction of a minute in hundredths
// (two digits) or thousandths (three), directly followed by the hemisphere letter. The position
// keeps whole seconds only, truncated, as these files have always been read.
std::optional<Coordinate> ParseCoordinate(std::string_view text, std::string* error) {
    // The reason quotes at most 40 characters of the coordinate, so a long line cannot swell the
    // message.
    auto fail = [&](const char* why) -> std::optional<Coordinate> {
        if (error) {
            *error = std::string(why) + " in \"" + std::string(text.substr(0, 40)) + "\"";
        }
        return std::nullopt;
    };
    size_t pos = 0;
    int degrees = 0, minutes = 0, fraction = 0;
    size_t digits = 0;
    if (!ReadNumber(text, pos, 3, degrees, digits)) {
        return fail("no degrees");
    }
    if (!Expect(text, pos, '.') || !ReadNumber(text, pos, 2, minutes, digits)) {
        return fail("no minutes");
    }
    if (!Expect(text, pos, '.')) {
        return fail("no fraction of a minute (two or three digits)");
    }
    // `digits` now counts the fraction's digits, which decides below whether they are hundredths
    // or thousandths; one digit is refused.
    if (!ReadNumber(text, pos, 3, fraction, digits) || digits < 2) {
        return fail("no fraction of a minute (two or three digits)");
    }
    // The letter must follow the fraction directly: ReadNumber skips blanks only before a number,
    // not after it.
    if (pos >= text.size() || !IsLetter(text[pos])) {
        return fail("no hemisphere letter");
    }
    // Clearing bit 0x20 maps a lower-case ASCII letter to its upper case, so "n" reads as "N".
    const char letter = static_cast<char>(text[pos] & ~0x20);  // upper case
    if (minutes >= 60) {
        return fail("minutes out of range");
    }
    // Whole seconds, truncated: "90" hundredths gives 90*60/100 = 54 s, and "205" thousandths
    // gives 205*60/1000 = 12 s (12.3 cut down).
    const int seconds = digits == 3 ? fraction * 60 / 1000 : fraction * 60 / 100;
    Coordinate result;
    // Only N or S makes a latitude; any other letter is read as a longitude.
    result.isLatitude = letter == 'N' || letter == 'S';
    result.value = degrees + minutes / 60.0 + seconds / 3600.0;
    // The range is checked before the sign is applied, so exactly 90 or 180 passes and the same
    // limit holds in both hemispheres. For example, "40.35.90N" gives 40 + 35/60 + 54/3600 ≈
    // 40.6133.
    if (result.value > (result.isLatitude ? 90.0 : 180.0)) {
        return fail(result.isLatitude ? "latitude beyond 90 degrees"
                                      : "longitude beyond 180 degrees");
    }
    if (letter == 'S' || letter == 'W') {
        result.value = -result.value;
    }
    return result;
}

// Lines end at LF; a CR is dropped wherever it stands.
std::vector<std::string> SplitLines(std::string_view text, size_t maxLines) {
    std::vector<std::string> lines;
    std::string current;
    bool pending = false;
    for (char c : text) {
        // Checked before each character, so once `maxLines` lines are complete the rest of the
        // text is never scanned.
        if (lines.size() == maxLines) {
            return lines;
        }
        if (c == '\n') {
            lines.push_back(std::move(current));
            current.clear();
            pending = false;
        } else if (c != '\r') {
            current.push_back(c);
            pending = true;
        }
    }
    // A last line without LF still counts, but only if it holds something besides CR characters.
    if (pending && lines.size() < maxLines) {
        lines.push_back(std::move(current));
    }
    return lines;
}

// Cuts a text to at most `size` bytes without splitting a UTF-8 sequence.
std::string CutText(std::string text, size_t size) {
    if (text.size() <= size) {
        return text;
    }
    size_t end = size;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) until `end` sits on the start of a
    // sequence, and that whole sequence is dropped. `text[end]` is in range because the text is
    // longer than `size`.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    text.resize(end);
    return text;
}

void AppendCoordinate(std::string& out, double value, bool latitude) {
    // All three fields come from one rounded count of thousandths of a minute, so a rounding carry
    // moves into the minutes and degrees. For example, 22.97 gives 1378200, which is written as
    // "022.58.200E".
    const long long thousandths = std::llround(std::fabs(value) * 60000.0);
    // A value that rounds to zero gets N or E even if it was slightly negative, so no "S" or "W"
    // is written for zero.
    const char letter = latitude ? (value < 0 && thousandths != 0 ? 'S' : 'N')
                                 : (value < 0 && thousandths != 0 ? 'W' : 'E');
    char buffer[32];
    std::snprintf(buffer, sizeof buffer,
                  latitude ? "%02lld.%02lld.%03lld%c" : "%03lld.%02lld.%03lld%c",
                  thousandths / 60000, thousandths / 1000 % 60, thousandths % 1000, letter);
    out += buffer;
}

}  // namespace

std::optional<GeoPoint> CalibrationFile::ParseCorner(std::string_view line, std::string* error) {
    const size_t comma = line.find(',');
    if (comma == std::string_view::npos) {
        if (error) {
            *error = "a corner needs two coordinates separated by a comma";
        }
        return std::nullopt;
    }
    std::string_view second = line.substr(comma + 1);
    // The second coordinate ends at the next comma; anything after it on the line is ignored.
    second = second.substr(0, second.find(','));
    const auto a = ParseCoordinate(line.substr(0, comma), error);
    if (!a) {
        return std::nullopt;
    }
    const auto b = ParseCoordinate(second, error);
    if (!b) {
        return std::nullopt;
    }
    // Either order is accepted, but the two sides must be of different kinds; the result is always
    // put in (latitude, longitude) order.
    if (a->isLatitude == b->isLatitude) {
        if (error) {
            *error =
                a->isLatitude ? "two latitudes and no longitude" : "two longitudes and no latitude";
        }
        return std::nullopt;
    }
    return a->isLatitude ? GeoPoint{a->value, b->value} : GeoPoint{b->value, a->value};
}

std::optional<CalibrationFile> CalibrationFile::Parse(std::string_view text, std::string* error) {
    // At most three lines are kept, so anything after the title is never read.
    const auto lines = SplitLines(text, 3);
    CalibrationFile file;
    for (int i = 0; i < 2; ++i) {
        const std::string prefix = "line " + std::to_string(i + 1) + ": ";
        // An empty corner line counts as missing, in the same way as a file with fewer than two
        // lines.
        if (static_cast<size_t>(i) >= lines.size() || lines[i].empty()) {
            if (error) {
                *error = prefix + "missing corner";
            }
            return std::nullopt;
        }
        if (lines[i].size() > kMaxCornerLine) {
            if (error) {
                *error = prefix + "longer than " + std::to_string(kMaxCornerLine) + " characters";
            }
            return std::nullopt;
        }
        // ParseCorner writes into a local string so that the line prefix can be put in front
        // before the reason reaches the caller.
        std::string why;
        const auto corner = ParseCorner(lines[i], &why);
        if (!corner) {
            if (error) {
                *error = prefix + why;
            }
            return std::nullopt;
        }
        (i == 0 ? file.corner1 : file.corner2) = *corner;
    }
    if (lines.size() > 2) {
        // Only the title is cut, at a UTF-8 boundary; an over-long corner line above is refused
        // instead.
        file.title = CutText(lines[2], kMaxTitle);
    }
    return file;
}

std::optional<CalibrationFile> CalibrationFile::Read(const std::filesystem::path& path,
                                                     std::string* error) {
    // Any failure of ReadWholeFile, including a file over kMaxReadBytes, gives the same message.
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

std::string CalibrationFile::Format(GeoPoint corner1, GeoPoint corner2, std::string_view title) {
    std::string out;
    for (const GeoPoint& corner : {corner1, corner2}) {
        AppendCoordinate(out, corner.latitude, true);
        out += ',';
        AppendCoordinate(out, corner.longitude, false);
        out += '\n';
    }
    // The title is written as given and followed by an LF, just as the corners are.
    out += title;
    out += '\n';
    return out;
}

}  // namespace vuzeve
