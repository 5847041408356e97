#pragma once

#include <string_view>

namespace vuzeve {

// What the engine connection hands to the document.
class EngineEvents {
public:
    virtual ~EngineEvents() = default;
    // The data of a port information reply ("count;name;name;…").
    virtual void OnPortInfo(std::string_view text) = 0;
    // One monitored frame as monitor text; `source` 0 for the engine and the GPS, 1 for the
    // internet gateway.
    virtual void OnMonitoredFrame(std::string_view text, int port, int source) = 0;
};

}  // namespace vuzeve
