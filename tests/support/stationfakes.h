/*
 * Test doubles for the station database and decoder interfaces: each override turns a callback
 * into an entry of a public vector, which a test reads afterwards. The frame sinks copy the string
 * views into owned strings, so the records outlive the caller's buffers.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "aprs/dxframesink.h"
#include "aprs/messageframesink.h"
#include "aprs/stationlistener.h"

namespace vuzeve::test {

// Records the station database's notifications as "added 3", "removed 5", "cleared", ...
class RecordingStationListener : public StationListener {
public:
    void OnStationAdded(int32_t id) override { Record("added", id); }
    void OnStationUpdated(int32_t id) override { Record("updated", id); }
    // The onRemoved hook runs before the event is recorded, so from inside the hook `events` does
    // not yet hold this removal.
    void OnStationRemoved(int32_t id) override {
        if (onRemoved) {
            onRemoved(id);
        }
        Record("removed", id);
    }
    void OnStationsCleared() override { events.push_back("cleared"); }
    void OnStationMovedToTop(int32_t id) override { Record("top", id); }

    std::vector<std::string> events;
    std::function<void(int32_t)> onRemoved;

private:
    void Record(const char* what, int32_t id) {
        events.push_back(std::string(what) + " " + std::to_string(id));
    }
};

// Records the message and DX frames the decoder hands on.
class RecordingFrameSinks : public MessageFrameSink, public DxFrameSink {
public:
    struct Frame {
        std::string info;
        std::string source;
        std::string header;
    };
    void OnMessageFrame(std::string_view info, std::string_view source,
                        std::string_view header) override {
        messages.push_back({std::string(info), std::string(source), std::string(header)});
    }
    void OnDxFrame(std::string_view info, std::string_view source) override {
        // DX frames carry no header, so that field of the record stays empty.
        spots.push_back({std::string(info), std::string(source), {}});
    }

    std::vector<Frame> messages;
    std::vector<Frame> spots;
};

}  // namespace vuzeve::test
