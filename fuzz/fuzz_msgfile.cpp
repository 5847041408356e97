// "Data/msg.dat" from arbitrary bytes: the reader, a write-back that reads the same, and the
// store's Load.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "base/manualtimerservice.h"
#include "base/memoryprofile.h"
#include "base/transmitter.h"
#include "messaging/messagestore.h"
#include "messaging/msgfile.h"

namespace {

// Reports itself disconnected and discards every packet.
class NullTransmitter : public vuzeve::Transmitter {
public:
    bool IsConnected() const override { return false; }
    void SendPacketUn(std::string_view, std::string_view, std::string_view, std::string_view,
                      int) override {}
};

// Built once per process; the process id in the folder name keeps concurrent fuzzing processes
// apart.
const std::filesystem::path& ScratchFile() {
    static const std::filesystem::path path = [] {
        auto dir = std::filesystem::temp_directory_path() /
                   ("vuzeve-fuzz-msgfile-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        return dir / "msg.dat";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const vuzeve::MsgFile::Contents contents = vuzeve::MsgFile::Parse(bytes);
    // The count of whole records after the header; a size of header plus two and a half records
    // gives 2, and shorter input gives 0.
    const size_t whole = size < vuzeve::MsgFile::kHeaderSize
                             ? 0
                             : (size - vuzeve::MsgFile::kHeaderSize) / vuzeve::MsgFile::kRecordSize;
    // Parse may keep fewer records than fit but never more, and records without a last sequence
    // trap.
    if (contents.records.size() > whole || (!contents.lastSequence && !contents.records.empty())) {
        __builtin_trap();
    }
    // Serialising what was read and parsing it again must give the same sequence and records.
    if (contents.lastSequence) {
        const std::vector<uint8_t> written =
            vuzeve::MsgFile::Serialize(*contents.lastSequence, contents.records);
        const vuzeve::MsgFile::Contents again = vuzeve::MsgFile::Parse(written);
        if (again.lastSequence != contents.lastSequence || again.records != contents.records) {
            __builtin_trap();
        }
    }

    {
        // The stream is closed at the end of this block, so the file is complete before the store
        // opens it.
        std::ofstream out(ScratchFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    vuzeve::MemoryProfile profile;
    vuzeve::ManualClock clock;
    vuzeve::ManualTimerService timers;
    NullTransmitter transmitter;
    vuzeve::MessageStore store(profile, clock, transmitter, timers, ScratchFile());
    // The store loads from the same file, so it cannot hold more records than Parse accepted.
    if (store.Count() > contents.records.size()) {
        __builtin_trap();
    }
    // Each loaded record is looked up by its own source, addressee and sequence.
    for (size_t i = 0; i < store.Count(); ++i) {
        (void)store.Find(store.At(i)->source, store.At(i)->addressee, store.At(i)->sequence);
    }
    return 0;
}
