#pragma once

#include <string_view>

namespace vuzeve {

// Takes the DX cluster spots (information fields starting with "DX") the decoder hands on.
class DxFrameSink {
public:
    virtual ~DxFrameSink() = default;
    virtual void OnDxFrame(std::string_view info, std::string_view source) = 0;
};

}  // namespace vuzeve
