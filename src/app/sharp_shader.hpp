// The fragment shader of the sharp pixel-art material, in GLSL 330 for the renderer's custom
// materials. Header-only, so that the renderer's own tests and benchmark can draw with it too.
#pragma once

namespace brenlow_3_1::look {

// Kept as a string in the program so that no shader file has to travel with it. The texture is
// sampled with its linear sampler; the sharpness comes from where it is sampled: inside a source
// pixel always at its centre, and across the one screen pixel that holds the border a linear
// slide to the neighbour.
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

}  // namespace brenlow_3_1::look
