// The message store under a full day of traffic: receiving into a long list (each copy is
// looked up among all records) and reading and writing msg.dat.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/clock.h"
#include "base/manualtimerservice.h"
#include "base/memoryprofile.h"
#include "base/transmitter.h"
#include "messaging/messagestore.h"
#include "messaging/msgfile.h"

namespace {

using namespace vuzeve;

// Always reports a connection and only counts SendPacketUn calls instead of sending anything.
class CountingTransmitter : public Transmitter {
public:
    bool IsConnected() const override { return true; }
    void SendPacketUn(std::string_view, std::string_view, std::string_view, std::string_view,
                      int) override {
        ++sent;
    }
    int sent = 0;
};

const char* kHeader =
    " 1:Fm DL1ABC To APRS Via WIDE1-1,DIGI1*,WIDE2-1 <UI pid=F0 Len=40 >[12:00:00]";

// Sixteen addressees, a text unique to i and an id after '{' running from 1 to 99999: Info(17) is
// ":N0CALL-1 :message number 17{18".
std::string Info(int i) {
    return ":N0CALL-" + std::to_string(i % 16) + " :message number " + std::to_string(i) + "{" +
           std::to_string(i % 99999 + 1);
}

// A copy of the newest message arriving when `n` are stored: found only at the end.
void BM_ReceiveRepeatedCopy(benchmark::State& state) {
    MemoryProfile profile;
    ManualClock clock;
    ManualTimerService timers;
    CountingTransmitter tx;
    MessageStore store(profile, clock, tx, timers, {});
    const int n = static_cast<int>(state.range(0));
    // Filling happens before timing; every stored message has a distinct text.
    for (int i = 0; i < n; ++i) {
        store.Receive(Info(i), "DL1ABC", kHeader);
    }
    // Info is deterministic, so this repeats the newest stored message exactly.
    const std::string last = Info(n - 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.Receive(last, "DL1ABC", kHeader));
    }
    state.SetItemsProcessed(state.iterations());
}
// Sizes of 100 and 10000 show how the lookup cost grows with the length of the list.
BENCHMARK(BM_ReceiveRepeatedCopy)->Arg(100)->Arg(10000);

// New messages appended one after another (the list grows as it does over a day).
void BM_ReceiveNewMessages(benchmark::State& state) {
    MemoryProfile profile;
    ManualClock clock;
    ManualTimerService timers;
    CountingTransmitter tx;
    std::vector<std::string> infos;
    for (int i = 0; i < 10000; ++i) {
        infos.push_back(Info(i));
    }
    for (auto _ : state) {
        // Built inside the timed loop, so every iteration starts from an empty store and grows it
        // to 10000 messages; construction and destruction are timed too.
        MessageStore store(profile, clock, tx, timers, {});
        for (const std::string& info : infos) {
            store.Receive(info, "DL1ABC", kHeader);
        }
        benchmark::DoNotOptimize(store.Count());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(infos.size()));
}
BENCHMARK(BM_ReceiveNewMessages)->Unit(benchmark::kMillisecond);

// Records differ only in text and sequence; every other field is the same in all of them.
std::vector<MessageRecord> Records(int n) {
    std::vector<MessageRecord> records;
    for (int i = 0; i < n; ++i) {
        MessageRecord r;
        r.source = "DL1ABC";
        r.addressee = "N0CALL";
        r.text = "message number " + std::to_string(i);
        r.heardPaths = {"WIDE1-1,DIGI1", "WIDE2-1"};
        r.sequence = i;
        r.node = "DIGI1";
        records.push_back(r);
    }
    return records;
}

void BM_MsgFileWrite(benchmark::State& state) {
    const std::vector<MessageRecord> records = Records(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(MsgFile::Serialize(1, records));
    }
    // Bytes are counted as kRecordSize per record, so whatever Serialize adds beyond the records
    // is left out of the rate.
    state.SetBytesProcessed(state.iterations() * state.range(0) *
                            static_cast<int64_t>(MsgFile::kRecordSize));
}
BENCHMARK(BM_MsgFileWrite)->Arg(1000);

void BM_MsgFileRead(benchmark::State& state) {
    // Serialized once before timing, with the same first argument as the write benchmark; the rate
    // below uses the real byte count.
    const std::vector<uint8_t> bytes =
        MsgFile::Serialize(1, Records(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(MsgFile::Parse(bytes));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_MsgFileRead)->Arg(1000);

}  // namespace
