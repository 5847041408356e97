// vuzeve-decode: runs monitor texts (header line, information line) or, with --aprsis, APRS-IS
// server lines through a station database and prints one JSON object per frame.
//
//   vuzeve-decode [--aprsis] [--stats] [FILE]     (standard input without FILE)
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "aprs/dxframesink.h"
#include "aprs/lineend.h"
#include "aprs/messageframesink.h"
#include "aprs/stationdatabase.h"
#include "aprs/stationlistener.h"
#include "aprs/symboltable.h"
#include "base/clock.h"
#include "base/memoryprofile.h"
#include "gateway/gatewayline.h"

namespace {

using namespace vuzeve;

// Appends `text` as a JSON string: control bytes and bytes that are not part of a valid UTF-8
// sequence are written as \u00XX (read as Latin-1).
void AppendJsonString(std::string& out, std::string_view text) {
    static const char kHex[] = "0123456789abcdef";
    const auto escape = [&](unsigned char c) {
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 15];
    };
    out += '"';
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x20 || c == 0x7F) {
            escape(c);
            ++i;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else {
            // Length and lowest value of the sequence a lead byte starts.
            size_t length = 0;
            uint32_t value = 0;
            uint32_t minimum = 0;
            // Lead bytes 0x80–0xC1 and 0xF5–0xFF leave length at 0. A lone continuation byte, an
            // overlong two-byte lead or a lead past U+10FFFF is therefore escaped on its own.
            if (c >= 0xC2 && c <= 0xDF) {
                length = 2, value = c & 0x1F, minimum = 0x80;
            } else if (c >= 0xE0 && c <= 0xEF) {
                length = 3, value = c & 0x0F, minimum = 0x800;
            } else if (c >= 0xF0 && c <= 0xF4) {
                length = 4, value = c & 0x07, minimum = 0x10000;
            }
            // A sequence cut short by the end of the text is invalid, which also keeps text[i + k]
            // inside the view.
            bool valid = length > 0 && i + length <= text.size();
            for (size_t k = 1; valid && k < length; ++k) {
                const auto next = static_cast<unsigned char>(text[i + k]);
                valid = (next & 0xC0) == 0x80;
                value = (value << 6) | (next & 0x3F);
            }
            // This rejects overlong forms, values past U+10FFFF and UTF-16 surrogates. E0 80 80
            // decodes to 0, below 0x800. Only the lead byte is escaped, and each following byte is
            // judged again on its own.
            valid = valid && value >= minimum && value <= 0x10FFFF &&
                    !(value >= 0xD800 && value <= 0xDFFF);
            if (valid) {
                out.append(text.substr(i, length));
                i += length;
            } else {
                escape(c);
                ++i;
            }
        }
    }
    out += '"';
}

// Non-finite values become null because JSON has no NaN or infinity. decimals fixes the digits, so
// 1.5 with 6 decimals prints 1.500000.
void AppendNumber(std::string& out, double value, int decimals) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    out += text;
}

void AppendInt(std::string& out, long long value) {
    out += std::to_string(value);
}

void AppendSymbol(std::string& out, int32_t value) {
    const char c = value >= 0 && value < 256 ? static_cast<char>(value) : '?';
    AppendJsonString(out, std::string_view(&c, 1));
}

// The output begins with a comma, so the caller must already have written at least one member of
// the enclosing object.
void AppendStation(std::string& out, const Station& s) {
    out += ",\"station\":{\"id\":";
    AppendInt(out, s.Id());
    out += ",\"call\":";
    AppendJsonString(out, s.Call());
    out += ",\"owner\":";
    AppendJsonString(out, s.Owner());
    out += ",\"lat\":";
    AppendNumber(out, s.latitude, 6);
    out += ",\"lon\":";
    AppendNumber(out, s.longitude, 6);
    out += ",\"symbolTable\":";
    AppendSymbol(out, s.symbolTable);
    out += ",\"symbolCode\":";
    AppendSymbol(out, s.symbolCode);
    out += ",\"type\":";
    AppendJsonString(out, StationTypeText(s.type));
    out += ",\"course\":";
    AppendInt(out, s.course);
    out += ",\"speed\":";
    AppendNumber(out, s.speed, 2);
    out += ",\"altitude\":";
    AppendInt(out, s.altitude);
    out += ",\"new\":";
    out += s.isNew ? "true" : "false";
    out += ",\"beacon\":";
    AppendJsonString(out, s.beacon);
    out += ",\"status\":";
    AppendJsonString(out, s.status);
    out += ",\"heardVia\":";
    // Reports only the entry at index Count() - 1.
    AppendJsonString(out, s.heardPaths.HeardVia(s.heardPaths.Count() - 1));
    // The phg object is written only when power or height is positive. Otherwise the member is
    // absent, not zeroed.
    if (s.phg.power > 0 || s.phg.height > 0) {
        out += ",\"phg\":{\"power\":";
        AppendInt(out, s.phg.power);
        out += ",\"height\":";
        AppendInt(out, s.phg.height);
        out += ",\"gain\":";
        AppendInt(out, s.phg.gain);
        out += ",\"directivity\":";
        AppendInt(out, s.phg.directivity);
        out += ",\"range\":";
        AppendNumber(out, s.phg.range, 2);
        out += '}';
    }
    // Weather fields are written only for stations whose type is kWeather.
    if (s.type == kWeather) {
        const WeatherInfo& w = s.weather;
        out += ",\"weather\":{\"windDirection\":";
        AppendInt(out, w.windDirection);
        out += ",\"windSpeed\":";
        AppendInt(out, w.windSpeed);
        out += ",\"gust\":";
        AppendInt(out, w.gust);
        out += ",\"temperature\":";
        AppendInt(out, w.temperature);
        out += ",\"rainHour\":";
        AppendInt(out, w.rainHour);
        out += ",\"rain24h\":";
        AppendInt(out, w.rain24h);
        out += ",\"rainMidnight\":";
        AppendInt(out, w.rainMidnight);
        out += ",\"humidity\":";
        AppendInt(out, w.humidity);
        out += ",\"barometer\":";
        AppendInt(out, w.barometer);
        out += ",\"program\":";
        AppendJsonString(out, w.programName);
        out += '}';
    }
    out += '}';
}

// Remembers the last station a frame touched, and the frames handed on.
class Recorder : public StationListener, public MessageFrameSink, public DxFrameSink {
public:
    // Only additions and updates set touched; removals, clears and moves leave it. main zeroes it
    // before each frame, so after Process a nonzero value names the station that frame touched
    // last.
    void OnStationAdded(int32_t id) override { touched = id; }
    void OnStationUpdated(int32_t id) override { touched = id; }
    void OnStationRemoved(int32_t) override {}
    void OnStationsCleared() override {}
    void OnStationMovedToTop(int32_t) override {}
    // Message and DX frames fill the same two fields, and the third argument is dropped. The
    // fields hold whichever of the two handed on last.
    void OnMessageFrame(std::string_view info, std::string_view source, std::string_view) override {
        handedInfo.assign(info);
        handedSource.assign(source);
    }
    void OnDxFrame(std::string_view info, std::string_view source) override {
        handedInfo.assign(info);
        handedSource.assign(source);
    }

    int32_t touched = 0;
    std::string handedInfo;
    std::string handedSource;
};

// Server lines converted at a time.
constexpr size_t kBatchLines = 256;

// Cuts text into lines at CR LF, LF or CR, one at a time, as the gateway cuts what a receive
// brought (no list of every line: its pages would cost more than the cutting).
class LineCutter {
public:
    // Only a view is kept, so the text must outlive the cutter.
    explicit LineCutter(std::string_view text) : m_text(text) {}
    bool Done() const { return m_start >= m_text.size(); }
    // CR LF counts as one line end. "a\r\nb" gives "a", then "b", and "a\n\n" gives "a", then an
    // empty line.
    std::string_view Next() {
        const char* begin = m_text.data();
        const size_t end =
            static_cast<size_t>(FindLineEnd(begin + m_start, begin + m_text.size()) - begin);
        const std::string_view line = m_text.substr(m_start, end - m_start);
        // After the last line m_start can run one past the size, which is why Done compares with
        // >=.
        m_start = end + 1;
        if (end < m_text.size() && m_text[end] == '\r' && m_start < m_text.size() &&
            m_text[m_start] == '\n') {
            ++m_start;
        }
        return line;
    }

private:
    std::string_view m_text;
    size_t m_start = 0;
};

// Returns CPU time used by all threads of this process, in seconds. Unlike wall time, it does not
// grow while other programs hold the machine.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// fread returns 0 at both end of file and error, so ferror decides which one ended the loop.
bool ReadAll(std::FILE* in, std::string& out) {
    char buffer[65536];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        out.append(buffer, got);
    }
    return !std::ferror(in);
}

// Picks random names, up to 100 tries. create_directory returns false for a name that already
// exists, so a collision just tries again. An empty path after the last try is what main checks
// for.
std::filesystem::path MakeTempFolder() {
    std::random_device random;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("vuzeve-decode-" + std::to_string(random()));
        std::error_code ec;
        if (std::filesystem::create_directory(candidate, ec)) {
            return candidate;
        }
    }
    return {};
}

int Usage() {
    std::fprintf(stderr,
                 "usage: vuzeve-decode [--aprsis] [--stats] [FILE]\n"
                 "  reads monitor texts (header line, information line) or, with --aprsis,\n"
                 "  APRS-IS server lines, from FILE or standard input, and prints one JSON\n"
                 "  object per frame; --stats prints only counts and throughput.\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool aprsIs = false;
    bool statsOnly = false;
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--aprsis") {
            aprsIs = true;
        } else if (arg == "--stats") {
            statsOnly = true;
        } else if (arg == "--help" || arg == "-h" || (!arg.empty() && arg[0] == '-') || path) {
            return Usage();
        } else {
            path = argv[i];
        }
    }

    std::string input;
    // Binary mode hands CR bytes to the line cutter unchanged.
    std::FILE* in = path ? std::fopen(path, "rb") : stdin;
    if (!in) {
        std::fprintf(stderr, "vuzeve-decode: cannot open %s\n", path);
        return 1;
    }
    const bool readOk = ReadAll(in, input);
    if (path) {
        std::fclose(in);
    }
    if (!readOk) {
        std::fprintf(stderr, "vuzeve-decode: cannot read %s\n", path ? path : "standard input");
        return 1;
    }

    // The station database gets a fresh folder of its own, removed once the database's scope ends.
    const std::filesystem::path folder = MakeTempFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "vuzeve-decode: cannot create a temporary folder\n");
        return 1;
    }
    MemoryProfile profile;
    SystemClock clock;
    Recorder recorder;
    // There is one counter per FrameKind, indexed by the kind's numeric value, up to and including
    // kDx.
    std::array<size_t, static_cast<size_t>(FrameKind::kDx) + 1> counts{};
    size_t frames = 0;
    double seconds = 0;
    double cpuSeconds = 0;
    size_t stations = 0;
    {
        StationDatabase db(profile, clock, folder);
        db.AddListener(&recorder);
        db.SetMessageSink(&recorder);
        db.SetDxSink(&recorder);

        // The line splitting is part of the work measured, as the gateway splits the server's
        // stream.
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = CpuSeconds();
        LineCutter cutter(input);
        std::string text;
        std::string out;
        // Reads what the recorder caught during the current frame, so it must run after Process
        // and before the next forget().
        const auto report = [&](size_t lineNumber, FrameKind kind) {
            ++frames;
            ++counts[static_cast<size_t>(kind)];
            if (statsOnly) {
                return;
            }
            out.clear();
            out += "{\"line\":";
            AppendInt(out, static_cast<long long>(lineNumber));
            out += ",\"kind\":";
            AppendJsonString(out, FrameKindText(kind));
            if (kind == FrameKind::kMessage || kind == FrameKind::kDx) {
                out += ",\"source\":";
                AppendJsonString(out, recorder.handedSource);
                out += ",\"info\":";
                AppendJsonString(out, recorder.handedInfo);
            }
            // Zero means the frame added or updated no station. If FindById finds nothing, the
            // station member is left out.
            if (recorder.touched != 0) {
                if (const Station* station = db.FindById(recorder.touched)) {
                    AppendStation(out, *station);
                }
            }
            out += "}\n";
            std::fwrite(out.data(), 1, out.size(), stdout);
        };
        const auto forget = [&] {
            recorder.touched = 0;
            recorder.handedInfo.clear();
            recorder.handedSource.clear();
        };
        size_t lineNumber = 0;
        if (aprsIs) {
            // Server lines are converted a batch at a time, as the gateway converts what one
            // receive brought, and handed over with the lookups of the next frames under way.
            std::vector<std::string_view> lines;
            std::vector<std::optional<GatewayText>> batch;
            while (!cutter.Done()) {
                text.clear();
                lines.clear();
                batch.clear();
                while (lines.size() < kBatchLines && !cutter.Done()) {
                    lines.push_back(cutter.Next());
                    // Every converted line is appended to the shared text, and each optional
                    // locates its frame within it. Frame(text) is valid only while text stays
                    // unchanged, which is why text is cleared only when a new batch begins.
                    batch.push_back(AppendGatewayText(text, lines.back(), 12, 0, 0));
                }
                const auto sourceAt = [&](size_t at) {
                    // An empty source is returned past the end of the batch or for a line that did
                    // not convert. The look-ahead therefore gets nothing at the batch's tail.
                    return at < batch.size() && batch[at] ? batch[at]->Frame(text).source
                                                          : std::string_view();
                };
                for (size_t at = 0; at < batch.size(); ++at) {
                    FrameKind kind = FrameKind::kRejected;
                    forget();
                    // Hints the sources of the frames one and two look-ahead distances ahead. With
                    // a distance of 4, frame 10 names those of frames 14 and 18.
                    db.LookAhead(sourceAt(at + 2 * StationDatabase::kLookAhead),
                                 sourceAt(at + StationDatabase::kLookAhead));
                    if (const auto& made = batch[at]) {
                        db.Process(made->Frame(text), &kind);
                    } else if (lines[at].empty() || lines[at].front() == '#') {
                        kind = FrameKind::kIgnored;
                    }
                    report(++lineNumber, kind);
                }
            }
        } else {
            // Monitor texts come in pairs, a header line then an information line, each ended with
            // CR and processed as one text. A final lone header is processed by itself.
            while (!cutter.Done()) {
                FrameKind kind = FrameKind::kRejected;
                forget();
                text.assign(cutter.Next());
                text += '\r';
                const size_t first = ++lineNumber;
                if (!cutter.Done()) {
                    text.append(cutter.Next());
                    text += '\r';
                    ++lineNumber;
                }
                db.Process(text, &kind);
                report(first, kind);
            }
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpuSeconds = CpuSeconds() - cpuStart;
        stations = db.Count();
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);

    if (statsOnly) {
        // The kinds that occurred, by name.
        std::map<std::string_view, size_t> byName;
        for (size_t kind = 0; kind < counts.size(); ++kind) {
            if (counts[kind] > 0) {
                byName[FrameKindText(static_cast<FrameKind>(kind))] = counts[kind];
            }
        }
        // Counts only kinds that occurred, so a kind never seen is absent from the object rather
        // than 0.
        std::printf("{\"frames\":%zu,\"stations\":%zu", frames, stations);
        for (const auto& [kind, count] : byName) {
            std::printf(",\"%.*s\":%zu", static_cast<int>(kind.size()), kind.data(), count);
        }
        // CPU time beside the wall clock: the machine may be busy with other work.
        std::printf(
            ",\"seconds\":%.6f,\"framesPerSecond\":%.0f,\"cpuSeconds\":%.6f,"
            "\"framesPerCpuSecond\":%.0f}\n",
            seconds, seconds > 0 ? static_cast<double>(frames) / seconds : 0.0, cpuSeconds,
            cpuSeconds > 0 ? static_cast<double>(frames) / cpuSeconds : 0.0);
    }
    return 0;
}
