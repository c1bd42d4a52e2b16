// A pixel-art fragment shader for the renderer's custom-material tests and the frame benchmark:
// every source pixel a solid block, blended only across the one screen pixel on the border
// between two source pixels, using the screen-space derivatives.
#pragma once

namespace qz::testkit {

inline constexpr const char* kSharpShader = R"(#version 330 core
in vec2 uv;
uniform vec4 tint;
uniform sampler2D pixels;
out vec4 colour;
void main() {
    vec2 size = vec2(textureSize(pixels, 0));
    vec2 texel = uv * size;
    vec2 step = max(vec2(abs(dFdx(texel.x)), abs(dFdy(texel.y))), vec2(0.00001));
    vec2 scale = max(1.0 / step, vec2(1.0));
    vec2 region = 0.5 - 0.5 / scale;
    vec2 from_centre = fract(texel) - 0.5;
    vec2 slide = (from_centre - clamp(from_centre, -region, region)) * scale + 0.5;
    colour = texture(pixels, (floor(texel) + slide) / size) * tint;
}
)";

}  // namespace qz::testkit
