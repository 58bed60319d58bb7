#pragma once

#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"
#include "platform/core/math/Vector4.h"

namespace Engine {

/// A 4x4 float matrix acting on column vectors (M * v), stored column-major: (row r, col c) is m[c * 4 + r],
/// the layout OpenGL uploads directly. A default-constructed matrix is the identity.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0,
                   0, 0, 1, 0, 0, 0, 0, 1};  ///< entries, column-major, any finite value

    /// Rows and columns 0..3; other indices wrap into that range rather than leave the array.
    float& operator()(int row, int col) { return m[(col & 3) * 4 + (row & 3)]; }
    float operator()(int row, int col) const { return m[(col & 3) * 4 + (row & 3)]; }

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 Zero();

    /// Scales first, then rotates, then translates.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& offset);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);

    /// Projection from camera space (+z forward) to OpenGL clip space: points in front get w = z > 0, and
    /// z / w runs from -1 at `nearPlane` to 1 at `farPlane`. Field of view is vertical, in degrees, (0, 180);
    /// `aspect` is width / height. Settings outside those ranges give the identity: callers check them.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    /// Orthographic projection of a camera-space box to OpenGL clip space (w = 1); identity for an empty box.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);
    /// View matrix, world to camera space, for a camera at `eye` facing `target` (camera +z) with +y as near
    /// `up` as it can be.
    static Matrix4x4 LookAt(const Vector3& eye, const Vector3& target, const Vector3& up);

    /// The general inverse; the zero matrix when this one is singular.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    float Determinant() const;

    /// Transforms a point with the full matrix and divides by the resulting w (when it is not 0).
    Vector3 MultiplyPoint(const Vector3& point) const;
    /// Transforms a point by the upper 3x4 part only: right for affine matrices, and cheaper.
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    /// Transforms a direction: rotation and scale, no translation.
    Vector3 MultiplyVector(const Vector3& direction) const;

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(const Vector4& v) const;

    /// Column 0..3 (3 is the translation); other indices wrap into that range.
    Vector4 GetColumn(int i) const {
        const int c = (i & 3) * 4;
        return {m[c], m[c + 1], m[c + 2], m[c + 3]};
    }
    Vector4 GetRow(int i) const {
        const int r = i & 3;
        return {m[r], m[4 + r], m[8 + r], m[12 + r]};
    }
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
};

}  // namespace Engine
