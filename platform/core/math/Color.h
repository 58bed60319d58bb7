#pragma once

#include "platform/core/math/Mathf.h"

namespace Engine {

/// A linear RGBA colour. Channels are nominally 0..1; arithmetic may leave that range (for glow), and the
/// renderer clamps on output.
struct Color {
    float r = 0;  ///< red, 0..1
    float g = 0;  ///< green, 0..1
    float b = 0;  ///< blue, 0..1
    float a = 1;  ///< opacity, 0 (clear) .. 1 (opaque)

    Color() = default;
    Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

    static Color White() { return {1.0f, 1.0f, 1.0f}; }
    static Color Black() { return {0.0f, 0.0f, 0.0f}; }
    static Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static Color Red() { return {1.0f, 0.0f, 0.0f}; }
    static Color Green() { return {0.0f, 1.0f, 0.0f}; }
    static Color Blue() { return {0.0f, 0.0f, 1.0f}; }
    static Color Yellow() { return {1.0f, 1.0f, 0.0f}; }
    static Color Gray() { return {0.5f, 0.5f, 0.5f}; }
    static Color Cyan() { return {0.0f, 1.0f, 1.0f}; }
    static Color Magenta() { return {1.0f, 0.0f, 1.0f}; }

    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    /// Channel by channel, as a tint.
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    Color& operator+=(const Color& o) { return *this = *this + o; }
    Color& operator-=(const Color& o) { return *this = *this - o; }
    Color& operator*=(const Color& o) { return *this = *this * o; }
    Color& operator*=(float s) { return *this = *this * s; }

    /// Tolerant like the vectors: all four channels closer than 1e-5 together.
    bool operator==(const Color& o) const {
        const float dr = r - o.r, dg = g - o.g, db = b - o.b, da = a - o.a;
        return dr * dr + dg * dg + db * db + da * da < 1e-5f * 1e-5f;
    }
    bool operator!=(const Color& o) const { return !(*this == o); }

    static Color Lerp(const Color& from, const Color& to, float t) {
        return LerpUnclamped(from, to, Mathf::Clamp01(t));
    }
    static Color LerpUnclamped(const Color& from, const Color& to, float t) { return from + (to - from) * t; }
};

inline Color operator*(float s, const Color& c) {
    return c * s;
}

}  // namespace Engine
