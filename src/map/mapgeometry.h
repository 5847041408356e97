#pragma once

namespace vuzeve {

// A position in decimal degrees, North and East positive.
struct GeoPoint {
    double latitude = 0.0;
    double longitude = 0.0;

    friend bool operator==(const GeoPoint&, const GeoPoint&) = default;
};

// A point on the displayed map picture, in pixels from its top-left corner.
struct PixelPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// A size in pixels (of a picture, of a window's client area).
struct PixelSize {
    int width = 0;
    int height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// A rectangle of pixels by its edges, all included (an empty one has right < left or bottom <
// top).
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    bool IsEmpty() const { return right < left || bottom < top; }
    bool Intersects(const PixelRect& other) const {
        return !IsEmpty() && !other.IsEmpty() && left <= other.right && other.left <= right &&
               top <= other.bottom && other.top <= bottom;
    }
    bool Contains(const PixelRect& other) const {
        return !other.IsEmpty() && left <= other.left && other.right <= right && top <= other.top &&
               other.bottom <= bottom;
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace vuzeve
