/*
 * Reads NMEA 0183 into one GpsFix. Feed passes bytes through the line assembler. Each whole line
 * is cut from its "$", typed by its identifier, checked against its checksum, split into fields
 * and handed to the GGA, GLL or RMC handler. The handlers write into the fix field by field and
 * stop where a sentence ends early. Positions go through NmeaAngle, which checks latitude and
 * longitude completely before TakePosition writes the display text, the APRS text and the signed
 * degrees together.
 */
#include "gps/nmeaparser.h"

#include <algorithm>

#include "aprs/coordinates.h"
#include "aprs/decimaltext.h"

namespace vuzeve {

namespace {

// Sentences we take, by the characters after the talker.
enum class SentenceType { kOther, kGga, kGll, kRmc };

// Longest run of minute decimals we read; more would be noise, not precision.
constexpr size_t kMaxMinuteDecimals = 12;
// The upper bounds passed to ReadLeadingFraction for speed, course and altitude, each with 0 as
// the lower bound.
constexpr double kSpeedLimit = 100000.0;
constexpr double kCourseLimit = 100000.0;
constexpr double kAltitudeLimit = 1.0e7;

// A hex digit of either case; -1 for anything else, which CheckNmeaChecksum counts as bad.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// Decided by the 4th to 6th characters, so any talker will do; the identifier must be six
// characters long ("$GPGGA,").
SentenceType TypeOf(std::string_view sentence) {
    // Index 6 must be the comma after a five-letter identifier. GGA and GLL are matched on
    // positions 4–5 and RMC on 3–5, so "$GNGGA," gives kGga and "$GPRMC," gives kRmc.
    if (sentence.size() < 7 || sentence[6] != ',') {
        return SentenceType::kOther;
    }
    if (sentence[4] == 'G' && sentence[5] == 'A') {
        return SentenceType::kGga;
    }
    if (sentence[4] == 'L' && sentence[5] == 'L') {
        return SentenceType::kGll;
    }
    if (sentence[3] == 'R' && sentence[4] == 'M' && sentence[5] == 'C') {
        return SentenceType::kRmc;
    }
    return SentenceType::kOther;
}

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), IsDecimalDigit);
}

// "hhmmss…" as "hh:mm:ss" (or the date "ddmmyy" as "dd mm yy"); false for anything shorter
// or not digits.
bool FormatSixDigits(std::string_view field, char separator, std::string& out) {
    // Only the first six characters are used, so "123519.00" gives "12:35:19". Nothing is written
    // on failure, so the previous text stays.
    if (field.size() < 6 || !AllDigits(field.substr(0, 6))) {
        return false;
    }
    out.assign(field.substr(0, 2));
    out += separator;
    out.append(field.substr(2, 2));
    out += separator;
    out.append(field.substr(4, 2));
    return true;
}

// Keeps at most size - 1 characters, as in a C buffer of `size` bytes with its terminator.
void Assign(std::string& text, std::string_view value, size_t size) {
    text.assign(value.substr(0, std::min(value.size(), size - 1)));
}

// A latitude ("ddmm.mmmm", 2 degree digits) or longitude ("dddmm.mmmm", 3) with its
// hemisphere field, checked whole before anything is written.
struct NmeaAngle {
    // A view into the sentence; Display and Aprs must run while the line it came from is still
    // alive, as TakePosition does.
    std::string_view field;
    char hemisphere = 0;
    size_t degreeDigits = 0;
    double value = 0.0;

    bool Parse(std::string_view text, std::string_view hemisphereField, size_t digits,
               char positive, char negative, int maxDegrees) {
        // The hemisphere must be exactly one of the two letters, so an empty hemisphere rejects
        // the angle.
        if (hemisphereField.size() != 1 ||
            (hemisphereField[0] != positive && hemisphereField[0] != negative)) {
            return false;
        }
        // whole is the degree digits plus two minute digits. For "4807.038" with 2 degree digits,
        // whole is 4 and ".038" follows.
        const size_t whole = digits + 2;
        if (text.size() < whole || !AllDigits(text.substr(0, whole))) {
            return false;
        }
        std::string_view decimals;
        if (text.size() > whole) {
            if (text[whole] != '.') {
                return false;
            }
            decimals = text.substr(whole + 1);
            if (decimals.size() > kMaxMinuteDecimals || !AllDigits(decimals)) {
                return false;
            }
        }
        int degrees = 0;
        for (size_t i = 0; i < digits; ++i) {
            degrees = degrees * 10 + (text[i] - '0');
        }
        const int minutes = (text[digits] - '0') * 10 + (text[digits + 1] - '0');
        double fraction = 0.0;
        double scale = 0.1;
        // ".038" adds 0×0.1 + 3×0.01 + 8×0.001 = 0.038.
        for (const char c : decimals) {
            fraction += (c - '0') * scale;
            scale *= 0.1;
        }
        if (minutes >= 60) {
            return false;
        }
        // "4807.038" gives 48 + 7.038/60 ≈ 48.1173 degrees.
        const double magnitude = degrees + (minutes + fraction) / 60.0;
        // The limit itself is allowed, so 90° latitude and 180° longitude pass.
        if (magnitude > maxDegrees) {
            return false;
        }
        // The members are written only after every check has passed, so a failed Parse leaves the
        // angle as it was.
        field = text;
        hemisphere = hemisphereField[0];
        degreeDigits = digits;
        value = hemisphereField[0] == negative ? -magnitude : magnitude;
        return true;
    }

    // 40° 38.1234' N: degrees, degree sign, blank, the minutes as sent, apostrophe, blank,
    // hemisphere.
    void Display(std::string& out) const {
        // "4807.038" with N gives 48, the degree sign, then " 07.038' N".
        out.assign(field.substr(0, degreeDigits));
        out += kDegreeSign;
        out += ' ';
        out.append(field.substr(degreeDigits));
        out += "' ";
        out += hemisphere;
    }

    // ddmm.hhN: the minutes cut to hundredths, however many decimals the receiver sends.
    void Aprs(std::string& out) const {
        const size_t whole = degreeDigits + 2;
        out.assign(field.substr(0, whole));
        out += '.';
        // Copies the two characters after the '.', padding with '0' where the field ends:
        // "4807.038" gives "4807.03N" and "4807" gives "4807.00N".
        for (size_t i = whole + 1; i < whole + 3; ++i) {
            out += i < field.size() ? field[i] : '0';
        }
        out += hemisphere;
    }
};

}  // namespace

// Every comma starts a new field, so a trailing comma adds an empty last field. Fields past
// kMaxFields are dropped, and "$GPGLL,4916.45,N" gives three fields.
NmeaFields::NmeaFields(std::string_view body) {
    size_t start = 0;
    while (m_count < kMaxFields) {
        const size_t comma = body.find(',', start);
        if (comma == std::string_view::npos) {
            m_fields[m_count++] = body.substr(start);
            break;
        }
        m_fields[m_count++] = body.substr(start, comma - start);
        start = comma + 1;
    }
}

NmeaChecksum CheckNmeaChecksum(std::string_view sentence) {
    const size_t star = sentence.find('*');
    if (star == std::string_view::npos) {
        return NmeaChecksum::kAbsent;
    }
    // Two characters must follow the '*'; anything after them is not checked.
    if (star + 2 >= sentence.size()) {
        return NmeaChecksum::kBad;
    }
    const int high = HexValue(sentence[star + 1]);
    const int low = HexValue(sentence[star + 2]);
    if (high < 0 || low < 0) {
        return NmeaChecksum::kBad;
    }
    unsigned sum = 0;
    // XOR of every byte after the '$' up to, not including, the '*'.
    for (size_t i = 1; i < star; ++i) {
        sum ^= static_cast<unsigned char>(sentence[i]);
    }
    return sum == static_cast<unsigned>(high * 16 + low) ? NmeaChecksum::kGood : NmeaChecksum::kBad;
}

int NmeaParser::Feed(std::string_view bytes) {
    int taken = 0;
    // The assembler calls back once for each whole line; only the lines HandleLine accepts are
    // counted.
    m_lines.Feed(bytes, [&](std::string_view line) {
        if (HandleLine(line)) {
            ++taken;
        }
    });
    return taken;
}

bool NmeaParser::HandleLine(std::string_view line) {
    // Noise before the '$' is skipped.
    const size_t dollar = line.find('$');
    if (dollar == std::string_view::npos) {
        return false;
    }
    const std::string_view sentence = line.substr(dollar);
    const SentenceType type = TypeOf(sentence);
    // kAbsent is let through, so sentences without a checksum are accepted.
    if (type == SentenceType::kOther || CheckNmeaChecksum(sentence) == NmeaChecksum::kBad) {
        return false;
    }
    // Without a '*', find gives npos and the whole sentence becomes the body.
    const NmeaFields fields(sentence.substr(0, sentence.find('*')));
    switch (type) {
        case SentenceType::kGga:
            HandleGga(fields);
            break;
        case SentenceType::kGll:
            HandleGll(fields);
            break;
        case SentenceType::kRmc:
            HandleRmc(fields);
            break;
        case SentenceType::kOther:
            break;
    }
    return true;
}

void NmeaParser::Reset() {
    // Clears the fix and drops any unfinished line.
    m_fix = GpsFix();
    m_lines.Reset();
}

bool NmeaParser::TakePosition(const NmeaFields& fields, size_t first) {
    NmeaAngle latitude;
    NmeaAngle longitude;
    // Both angles are checked before anything is written, so a bad longitude leaves the earlier
    // latitude and longitude in place.
    if (!latitude.Parse(fields[first], fields[first + 1], 2, 'N', 'S', 90) ||
        !longitude.Parse(fields[first + 2], fields[first + 3], 3, 'E', 'W', 180)) {
        return false;
    }
    latitude.Display(m_fix.latitudeText);
    longitude.Display(m_fix.longitudeText);
    latitude.Aprs(m_fix.aprsLatitude);
    longitude.Aprs(m_fix.aprsLongitude);
    m_fix.latitude = latitude.value;
    m_fix.longitude = longitude.value;
    m_fix.hasPosition = true;
    return true;
}

// $xxGGA,time,lat,N,lon,E,quality,satellites,hdop,altitude,M,…
void NmeaParser::HandleGga(const NmeaFields& fields) {
    if (!fields.Has(1)) {
        return;
    }
    // The time is taken whatever the quality, so it keeps running without a fix.
    FormatSixDigits(fields[1], ':', m_fix.timeText);
    if (!fields.Has(6)) {
        return;
    }
    const std::string_view quality = fields[6];
    // A quality that is not a single digit from 0 to 3 leaves qualityText and fixValid as they
    // were.
    if (quality.size() == 1) {
        switch (quality[0]) {
            case '0':
                m_fix.qualityText = "Invalid";
                m_fix.fixValid = 0;
                break;
            case '1':
                m_fix.qualityText = "SPS Valid";
                m_fix.fixValid = 1;
                break;
            case '2':
                m_fix.qualityText = "Differential Valid";
                m_fix.fixValid = 1;
                break;
            case '3':
                m_fix.qualityText = "PPS Valid";
                m_fix.fixValid = 1;
                break;
            default:
                break;
        }
        // Quality 0 marks the fix invalid but takes no position and leaves the last one and
        // hasPosition unchanged.
        if (quality[0] >= '1' && quality[0] <= '3') {
            TakePosition(fields, 2);
        }
    }
    if (!fields.Has(7)) {
        return;
    }
    m_fix.satellites = ReadLeadingInt(fields[7]);
    if (!fields.Has(9)) {
        return;  // the dilution of precision (8) and the altitude (9) come together
    }
    m_fix.altitude = ReadLeadingFraction(fields[9], 0, kAltitudeLimit);
}

// $xxGLL,lat,N,lon,E[,time,status[,mode]]: receivers of old send neither status nor mode.
void NmeaParser::HandleGll(const NmeaFields& fields) {
    if (!fields.Has(4)) {
        return;
    }
    // Missing fields read as empty, so old receivers without status or mode pass; status "V" or
    // mode "N" skips the position.
    if (fields[6] == "V" || fields[7] == "N") {
        return;
    }
    TakePosition(fields, 1);
}

// $xxRMC,time,status,lat,N,lon,E,speed,course,date,variation,E[,mode[,navstatus]]
void NmeaParser::HandleRmc(const NmeaFields& fields) {
    if (!fields.Has(1)) {
        return;
    }
    FormatSixDigits(fields[1], ':', m_fix.timeText);
    if (!fields.Has(6)) {
        return;
    }
    // Status must be "A"; a mode of "N" in field 12 vetoes the position, and a missing mode reads
    // as empty and passes.
    if (fields[2] == "A" && fields[12] != "N") {
        TakePosition(fields, 3);
    }
    if (!fields.Has(7)) {
        return;
    }
    m_fix.speed = ReadLeadingFraction(fields[7], 0, kSpeedLimit);
    if (!fields.Has(8)) {
        return;
    }
    m_fix.course = ReadLeadingFraction(fields[8], 0, kCourseLimit);
    if (!fields.Has(9)) {
        return;
    }
    // "ddmmyy" becomes "dd mm yy".
    FormatSixDigits(fields[9], ' ', m_fix.dateText);
    if (!fields.Has(11)) {
        return;
    }
    // Both fields empty clears an earlier variation instead of keeping it.
    if (fields[10].empty() && fields[11].empty()) {
        m_fix.magneticVariationText.clear();
        return;
    }
    // Value and direction are joined by a blank, "003.1" and "W" giving "003.1 W", then cut to fit
    // kTextSize.
    std::string variation(fields[10].substr(0, GpsFix::kTextSize));
    variation += ' ';
    variation.append(fields[11].substr(0, GpsFix::kTextSize));
    Assign(m_fix.magneticVariationText, variation, GpsFix::kTextSize);
}

}  // namespace vuzeve
