#pragma once

#include <array>
#include <optional>

namespace vuzeve {

// The compass gauge's needle: from the dial's centre, 35 pixels long, in the direction the
// wind comes from, clockwise from north.
struct DirectionNeedle {
    static constexpr int kCentreX = 47;
    static constexpr int kCentreY = 64;
    static constexpr int kLength = 35;
    static constexpr double kHeadWidth = 8.0;
    static constexpr double kHeadShare = 0.2;  // of the length
    static constexpr double kShaftWidth = 3.0;
    // Where the hub picture goes, and its size.
    static constexpr int kHubX = 41;
    static constexpr int kHubY = 58;
    static constexpr int kHubSize = 12;
    // The gauge's own size: the dial around the centre.
    static constexpr int kWidth = 95;
    static constexpr int kHeight = 129;

    struct Point {
        double x = 0.0;
        double y = 0.0;
        friend bool operator==(const Point&, const Point&) = default;
    };

    int endX = kCentreX;
    int endY = kCentreY;
    // The filled arrow, clockwise: shaft foot, head base, tip, head base, shaft foot.
    std::array<Point, 7> outline{};
};

// The needle for `degrees`, or nothing for a direction of -1 (none) or any other negative
// value. Directions from 360 on turn round again (360 points north).
std::optional<DirectionNeedle> NeedleFor(int degrees);

}  // namespace vuzeve
