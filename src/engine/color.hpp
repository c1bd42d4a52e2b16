// Plain value types shared by the window, the renderer and the UI side: colours, points and
// rectangles in logical window units.
#pragma once

namespace engine {

// Colour components 0..1 in sRGB, straight (not premultiplied) alpha. Colours are blended as
// they stand, never converted to linear light.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    friend bool operator==(const Color&, const Color&) = default;
};

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(const Vec2&, const Vec2&) = default;
};

// An axis-aligned rectangle: top-left corner and size, y grows downwards.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
