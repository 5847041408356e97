#include "aprs/mice.h"

#include <cmath>

#include "aprs/coordinates.h"
#include "aprs/decimaltext.h"
#include "aprs/positionfield.h"

namespace vuzeve {
namespace {

// One destination character: a latitude digit (or blank) and its flags.
struct DestinationCharacter {
    char digit = ' ';
    int messageBit = 0;
    bool custom = false;
    bool flag = false;  // North (4th), longitude offset 100 (5th), West (6th)
};

// The character at `place` (0..5) of a Mic-E destination, or nothing when it is outside the
// set of that place: "A".."K" carry a message bit and belong to the first three places only.
std::optional<DestinationCharacter> MapDestination(char c, size_t place) {
    if (c >= '0' && c <= '9') {
        return DestinationCharacter{c, 0, false, false};
    }
    if (c == 'L') {
        return DestinationCharacter{' ', 0, false, false};
    }
    if (c >= 'P' && c <= 'Y') {
        return DestinationCharacter{static_cast<char>(c - 'P' + '0'), 1, false, true};
    }
    if (c == 'Z') {
        return DestinationCharacter{' ', 1, false, true};
    }
    if (place < 3 && c >= 'A' && c <= 'J') {
        return DestinationCharacter{static_cast<char>(c - 'A' + '0'), 1, true, false};
    }
    if (place < 3 && c == 'K') {
        return DestinationCharacter{' ', 1, true, false};
    }
    return std::nullopt;
}

int Code(std::string_view info, size_t i) {
    return static_cast<unsigned char>(info[i]) - 28;
}

// Bytes 1..6 of the information field within what a Mic-E encoder sends: longitude degrees
// 38..127, minutes 38..97, hundredths 28..127, speed 28..127, speed and course 28..125,
// course 28..127. Anything else was garbled on the way.
bool InCodeRange(std::string_view info) {
    constexpr unsigned char kLow[6] = {38, 38, 28, 28, 28, 28};
    constexpr unsigned char kHigh[6] = {127, 97, 127, 127, 125, 127};
    for (size_t i = 0; i < 6; ++i) {
        const auto byte = static_cast<unsigned char>(info[i + 1]);
        if (byte < kLow[i] || byte > kHigh[i]) {
            return false;
        }
    }
    return true;
}

bool IsBase91(char c) {
    return c >= '!' && c <= '{';
}

// "xxx}" in base 91: metres above a datum 10 km below sea level.
std::optional<int> AltitudeAt(std::string_view info, size_t at) {
    if (info.size() < at + 4 || info[at + 3] != '}' || !IsBase91(info[at]) ||
        !IsBase91(info[at + 1]) || !IsBase91(info[at + 2])) {
        return std::nullopt;
    }
    const int meters =
        ((info[at] - '!') * 91 + (info[at + 1] - '!')) * 91 + (info[at + 2] - '!') - 10000;
    return static_cast<int>(std::lround(meters / 0.3048));
}

std::string CommentOf(std::string_view info) {
    if (info.size() <= 9) {
        return {};
    }
    const auto from = [&](size_t start) {
        return start < info.size() ? std::string(info.substr(start)) : std::string();
    };
    const char kind = info[9];
    if (kind == '\x1d' || kind == ',') {
        return from(15);  // binary or hex telemetry in front of the text
    }
    if (kind == '\'') {
        return info.size() > 12 ? from(13) : std::string();
    }
    return info.size() > 10 ? from(9) : std::string();
}

bool AllDigits(std::string_view text, std::initializer_list<size_t> places) {
    for (size_t i : places) {
        if (i >= text.size() || !IsDecimalDigit(text[i])) {
            return false;
        }
    }
    return true;
}

char Flagged(char digit, bool flag) {
    return flag ? static_cast<char>(digit + 0x20) : digit;
}

}  // namespace

std::optional<MicEReport> DecodeMicE(std::string_view info, std::string_view destination) {
    if (destination.size() < 6 || info.size() < 9 || !InCodeRange(info)) {
        return std::nullopt;
    }
    std::array<DestinationCharacter, 6> d;
    for (size_t i = 0; i < 6; ++i) {
        const auto mapped = MapDestination(destination[i], i);
        if (!mapped) {
            return std::nullopt;
        }
        d[i] = *mapped;
    }
    MicEReport report;
    for (size_t i = 0; i < 3; ++i) {
        report.messageBits[i] = d[i].messageBit;
        report.customMessageBits[i] = d[i].custom;
    }
    report.latitudeText = {d[0].digit, d[1].digit, d[2].digit, d[3].digit,
                           '.',        d[4].digit, d[5].digit, d[3].flag ? 'N' : 'S'};
    report.longitudeOffset = d[4].flag ? 100 : 0;
    const char eastWest = d[5].flag ? 'W' : 'E';

    int degrees = Code(info, 1) + report.longitudeOffset;
    if (degrees >= 180 && degrees <= 189) {
        degrees -= 80;
    } else if (degrees >= 190 && degrees <= 199) {
        degrees -= 190;
    }
    int minutes = Code(info, 2);
    if (minutes >= 60) {
        minutes -= 60;
    }
    const int hundredths = Code(info, 3);
    if (degrees > 179 || minutes > 59 || hundredths > 99 ||
        !IsValidLatitudeText(report.latitudeText)) {
        return std::nullopt;
    }
    // "%.3d%.2d.%.2d%c": every part is in range here. The latitude's ambiguity holds for the
    // longitude: its last places are left open the same way.
    report.longitudeText = {static_cast<char>('0' + degrees / 100),
                            static_cast<char>('0' + degrees / 10 % 10),
                            static_cast<char>('0' + degrees % 10),
                            static_cast<char>('0' + minutes / 10),
                            static_cast<char>('0' + minutes % 10),
                            '.',
                            static_cast<char>('0' + hundredths / 10),
                            static_cast<char>('0' + hundredths % 10),
                            eastWest};
    BlankAmbiguousPlaces(LatitudeAmbiguity(report.latitudeText), report.longitudeText.data() + 3);

    const int sp = Code(info, 4);
    const int dc = Code(info, 5);
    const int se = Code(info, 6);
    report.speed = sp * 10 + dc / 10;
    if (report.speed >= 800) {
        report.speed -= 800;
    }
    report.course = (dc % 10) * 100 + se;
    if (report.course >= 400) {
        report.course -= 400;
    }
    // The bytes' ranges allow courses up to 599; beyond 360 there is none.
    if (report.course > 360) {
        report.course = 0;
    }
    report.symbolCode = info[7];
    report.symbolTable = info[8];
    report.comment = CommentOf(info);
    report.altitudeFeet = AltitudeAt(info, 9);
    if (!report.altitudeFeet) {
        report.altitudeFeet = AltitudeAt(info, 10);  // behind a radio's type character
    }

    // Quantised like an uncompressed position (ambiguity blanks read as 0 digits).
    const std::string_view latitude = report.latitudeText;
    const std::string_view longitude = report.longitudeText;
    report.latitude =
        ReceivedAngle(GroupNumber(latitude.substr(0, 2)), GroupNumber(latitude.substr(2, 2)),
                      GroupNumber(latitude.substr(5, 2)), latitude[7] == 'S');
    report.longitude = ReceivedAngle(degrees, GroupNumber(longitude.substr(3, 2)),
                                     GroupNumber(longitude.substr(6, 2)), eastWest == 'W');
    return report;
}

bool EncodeMicE(std::string_view latitudeText, std::string_view longitudeText, int course,
                int speed, std::string& destination, std::string& info) {
    if (latitudeText.size() < 8 || longitudeText.size() < 9 ||
        !AllDigits(latitudeText, {0, 1, 2, 3, 5, 6}) ||
        !AllDigits(longitudeText, {0, 1, 2, 3, 4, 6, 7}) ||
        !IsValidLatitudeText(latitudeText.substr(0, 8)) ||
        !IsValidLongitudeText(longitudeText.substr(0, 9)) || course < 0 || course > 360 ||
        speed < 0 || speed > 799) {
        return false;
    }
    const auto number = [](std::string_view text, size_t pos, size_t count) {
        int value = 0;
        for (size_t i = pos; i < pos + count; ++i) {
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const int degrees = number(longitudeText, 0, 3);
    const int minutes = number(longitudeText, 3, 2);
    const int hundredths = number(longitudeText, 6, 2);
    if (degrees > 179) {
        return false;  // 180 has no Mic-E code
    }
    const bool north = latitudeText[7] == 'N';
    const bool offset = degrees < 10 || degrees >= 100;
    const bool west = longitudeText[8] == 'W';

    std::string dest(6, ' ');
    dest[0] = Flagged(latitudeText[0], true);
    dest[1] = Flagged(latitudeText[1], true);
    dest[2] = latitudeText[2];
    dest[3] = Flagged(latitudeText[3], north);
    dest[4] = Flagged(latitudeText[5], offset);
    dest[5] = Flagged(latitudeText[6], west);

    int degreeByte = 0;
    if (degrees <= 9) {
        degreeByte = degrees + 118;
    } else if (degrees <= 99) {
        degreeByte = degrees + 28;
    } else if (degrees <= 109) {
        degreeByte = degrees + 8;
    } else {
        degreeByte = degrees - 72;
    }
    std::string body(7, '\0');
    body[0] = '`';
    body[1] = static_cast<char>(degreeByte);
    body[2] = static_cast<char>(minutes <= 9 ? minutes + 88 : minutes + 28);
    body[3] = static_cast<char>(hundredths + 28);
    body[4] = static_cast<char>(speed / 10 + 28);
    // Four above the plain code; the decoder's "400 or more" rule takes it off again.
    body[5] = static_cast<char>((speed % 10) * 10 + 32 + course / 100);
    body[6] = static_cast<char>(course % 100 + 28);

    destination = std::move(dest);
    info = std::move(body);
    return true;
}

}  // namespace vuzeve
