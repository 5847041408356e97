/*
 * Keeps the operator's own objects as uniquely owned heap objects, so a pointer returned by New
 * stays valid until Delete or Clear destroys that object. Load appends records from the data file
 * and marks the list loaded; only after that does Save rewrite the file, with a version header
 * followed by fixed-size records streamed in chunks. Tick counts each object down and calls
 * Transmit. Transmit builds the text with ReportOf, which converts the local stamp to UTC, and
 * hands the transmitter one frame per radio port.
 */
#include "aprs/objectlist.h"

#include <algorithm>
#include <fstream>

#include "base/binaryio.h"

namespace vuzeve {

namespace {

// Records per read or write: about 1 MB at a time.
constexpr size_t kRecordsPerChunk = 144;

// A stamp that is no calendar date is sent as it is rather than shifted by the zone.
bool IsCalendarDate(const SystemTime& t) {
    // The day is not checked against the length of its month, so 31 February still counts as a
    // calendar date and is converted.
    return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 && t.hour < 24 &&
           t.minute < 60 && t.second < 60;
}

}  // namespace

ObjectList::ObjectList(Profile& profile, Clock& clock, Transmitter& transmitter,
                       const RadioPortTable& ports, std::filesystem::path dataFolder)
    : m_profile(profile),
      m_clock(clock),
      m_transmitter(transmitter),
      m_ports(ports),
      m_dataFolder(std::move(dataFolder)) {}

MyObject* ObjectList::New() {
    auto object = std::make_unique<MyObject>();
    object->timeStamp = m_clock.LocalNow();
    m_objects.push_back(std::move(object));
    return m_objects.back().get();
}

bool ObjectList::Delete(MyObject* object) {
    const auto at = std::find_if(m_objects.begin(), m_objects.end(),
                                 [object](const auto& owned) { return owned.get() == object; });
    if (at == m_objects.end()) {
        return false;
    }
    m_objects.erase(at);
    return true;
}

void ObjectList::Clear() {
    m_objects.clear();
}

bool ObjectList::Contains(const MyObject* object) const {
    return std::any_of(m_objects.begin(), m_objects.end(),
                       [object](const auto& owned) { return owned.get() == object; });
}

bool ObjectList::Save(std::string* error) {
    // Before Load the list holds nothing from disk, so writing now would replace the file with an
    // empty one.
    if (!m_loaded) {
        return true;
    }
    // Both variables live across calls of the chunk callback, so the header goes into the first
    // chunk only. For 300 objects the chunks hold 144, 144 and 12 records, and the callback
    // returns true, true, false.
    bool headerDone = false;
    size_t next = 0;
    return WriteFileAtomicallyInChunks(
        ObjectsFile(),
        [&](std::vector<uint8_t>& chunk) {
            // Four bytes for the header plus one full chunk of records.
            chunk.reserve(4 + kRecordsPerChunk * kRecordSize);
            ByteWriter out(chunk);
            if (!headerDone) {
                out.PutI32(kFileVersion);
                headerDone = true;
            }
            for (size_t n = 0; next < m_objects.size() && n < kRecordsPerChunk; ++n, ++next) {
                const MyObject& object = *m_objects[next];
                // The field order (station record, stamp, interval) must match what Load reads
                // back.
                object.Write(out);
                out.PutTime(object.timeStamp);
                out.PutI32(object.interval);
            }
            return next < m_objects.size();
        },
        error);
}

size_t ObjectList::Load() {
    // This is set before any early return, so a missing or foreign file still lets Save write
    // later.
    m_loaded = true;
    std::ifstream file(ObjectsFile(), std::ios::binary);
    if (!file) {
        return 0;
    }
    uint8_t head[4];
    if (!file.read(reinterpret_cast<char*>(head), sizeof head)) {
        return 0;
    }
    ByteReader headReader(head);
    if (headReader.GetI32() != kFileVersion) {
        return 0;
    }
    size_t added = 0;
    // Whole records a chunk at a time: a chunk never ends inside a record but at the file's end.
    std::vector<uint8_t> chunk(kRecordsPerChunk * kRecordSize);
    // A short read sets the stream's fail state and ends the loop, but the bytes it did get
    // (gcount) are still parsed below.
    while (file) {
        file.read(reinterpret_cast<char*>(chunk.data()),
                  static_cast<std::streamsize>(chunk.size()));
        ByteReader in(std::span<const uint8_t>(chunk.data(), static_cast<size_t>(file.gcount())));
        // A record cut short by the end of the file is dropped whole.
        while (in.Remaining() >= kRecordSize) {
            auto object = std::make_unique<MyObject>();
            object->Read(in);
            object->timeStamp = in.GetTime();
            object->interval = in.GetI32();
            // A loaded object first sends after a full interval of ticks.
            object->countdown = object->interval;
            m_objects.push_back(std::move(object));
            ++added;
        }
    }
    return added;
}

void ObjectList::Tick() {
    for (const auto& owned : m_objects) {
        MyObject& object = *owned;
        // An interval of 0 or below turns periodic sending off.
        if (object.interval <= 0) {
            continue;
        }
        // A countdown never set (0 or below) sends at this tick.
        if (--object.countdown <= 0) {
            object.countdown = object.interval;
            Transmit(object);
        }
    }
}

std::string ObjectList::ReportOf(const MyObject& object) const {
    const SystemTime& local = object.timeStamp;
    return object.Report(IsCalendarDate(local) ? m_clock.LocalToUtc(local) : local);
}

int ObjectList::Transmit(const MyObject& object) {
    if (!m_transmitter.IsConnected()) {
        return 0;
    }
    const std::string report = ReportOf(object);
    // An empty report from the object means nothing is sent.
    if (report.empty()) {
        return 0;
    }
    const std::string source = m_profile.ReadText("SETTINGS", "MYCALL", "NOCALL");
    std::string via = m_profile.ReadText("SETTINGS", "VIAPATH", "0");
    // A VIAPATH starting with '0', such as the default "0", means no path, so frames go out with
    // an empty via.
    if (via.starts_with('0')) {
        via.clear();
    }
    int sent = 0;
    // The result equals the port count; with no ports it is 0.
    for (int port = 0; port < m_ports.Count(); ++port) {
        m_transmitter.SendPacketUn(report, source, MyObject::kDestination, via, port);
        ++sent;
    }
    return sent;
}

}  // namespace vuzeve
