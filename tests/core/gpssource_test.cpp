/*
 * Tests how two setting strings choose the GPS input: either a serial port with a baud rate, or a
 * gpsd server given by host and port. Describe turns the choice into a readable line.
 */
#include "gps/gpssource.h"

#include <gtest/gtest.h>

namespace vuzeve {
namespace {

// Only the listed rates pass unchanged; 1200, 0, negative values, 9601 and 230400 all fall back to
// 4800.
TEST(GpsSource, BaudRates) {
    const struct {
        int configured;
        int used;
    } cases[] = {
        {2400, 2400},     {4800, 4800},     {9600, 9600},     {14400, 14400},
        {19200, 19200},   {38400, 38400},   {56000, 56000},   {57600, 57600},
        {115200, 115200}, {128000, 128000}, {256000, 256000}, {1200, 4800},
        {0, 4800},        {-9600, 4800},    {9601, 4800},     {230400, 4800},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GpsBaudRate(c.configured), c.used) << c.configured;
    }
}

// The serial name "gpsd", in any case and with blanks trimmed, selects gpsd. Host and port may
// follow after colons, with IPv6 hosts in brackets. A missing host is localhost, and a missing,
// non-numeric or out-of-range port is 2947. Baud text is trimmed, and when it is not a number it
// gives 4800.
TEST(GpsSource, FromTheSettings) {
    const struct {
        const char* serial;
        const char* baud;
        bool gpsd;
        const char* portOrHost;
        int baudOrPort;
    } cases[] = {
        {"/dev/ttyUSB0", "9600", false, "/dev/ttyUSB0", 9600},
        {"COM1", "4800", false, "COM1", 4800},
        {"/dev/ttyACM0", "1200", false, "/dev/ttyACM0", 4800},
        {"/dev/ttyACM0", "fast", false, "/dev/ttyACM0", 4800},
        {"/dev/ttyACM0", " 19200 ", false, "/dev/ttyACM0", 19200},
        {"gpsd", "4800", true, "localhost", 2947},
        {"GPSD", "", true, "localhost", 2947},
        {" gpsd ", "", true, "localhost", 2947},
        {"gpsd:", "", true, "localhost", 2947},
        {"gpsd:car-pc", "", true, "car-pc", 2947},
        {"gpsd:car-pc:2948", "", true, "car-pc", 2948},
        {"gpsd:192.168.1.5:3000", "", true, "192.168.1.5", 3000},
        {"gpsd::2950", "", true, "localhost", 2950},
        {"gpsd:[::1]:2949", "", true, "::1", 2949},
        {"gpsd:[fe80::1]", "", true, "fe80::1", 2947},
        {"gpsd:car-pc:70000", "", true, "car-pc", 2947},
        {"gpsd:car-pc:x1", "", true, "car-pc", 2947},
        {"gpsdx", "4800", false, "gpsdx", 4800},  // a port that happens to be named so
    };
    for (const auto& c : cases) {
        const GpsSource source = GpsSource::FromSettings(c.serial, c.baud);
        EXPECT_EQ(source.gpsd, c.gpsd) << c.serial;
        if (c.gpsd) {
            EXPECT_EQ(source.host, c.portOrHost) << c.serial;
            EXPECT_EQ(source.port, c.baudOrPort) << c.serial;
        } else {
            EXPECT_EQ(source.portName, c.portOrHost) << c.serial;
            EXPECT_EQ(source.baud, c.baudOrPort) << c.serial;
        }
    }
}

TEST(GpsSource, Descriptions) {
    EXPECT_EQ(GpsSource::FromSettings("/dev/ttyUSB0", "9600").Describe(),
              "/dev/ttyUSB0 at 9600 baud");
    EXPECT_EQ(GpsSource::FromSettings("gpsd", "").Describe(), "gpsd at localhost:2947");
    // The IPv6 host is bracketed again so the colon before the port stays unambiguous.
    EXPECT_EQ(GpsSource::FromSettings("gpsd:[::1]:2949", "").Describe(), "gpsd at [::1]:2949");
}

}  // namespace
}  // namespace vuzeve
