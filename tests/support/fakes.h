#pragma once

#include <string>
#include <vector>

#include "base/transmitter.h"

namespace vuzeve::test {

// Records what would have gone out on the air.
class FakeTransmitter : public Transmitter {
public:
    struct Sent {
        std::string data;
        std::string source;
        std::string destination;
        std::string via;
        int port = 0;
    };

    bool IsConnected() const override { return connected; }
    void SendPacketUn(std::string_view data, std::string_view source, std::string_view destination,
                      std::string_view via, int port) override {
        sent.push_back({std::string(data), std::string(source), std::string(destination),
                        std::string(via), port});
    }

    bool connected = true;
    std::vector<Sent> sent;
};

// A fresh empty folder below the system's temporary folder, removed at destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// The bytes of a file in tests/data, or of a file anywhere when the path is absolute.
std::vector<uint8_t> ReadTestFile(const std::string& name);
std::string TestDataPath(const std::string& name);
// The repository's data folder (real traffic captures, NMEA logs).
std::string RepoDataPath(const std::string& name);

}  // namespace vuzeve::test
