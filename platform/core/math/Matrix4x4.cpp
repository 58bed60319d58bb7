/*
 * Builds, combines, inverts and applies 4x4 float transforms on column vectors. The factories
 * start from the identity a default-constructed matrix holds, or from Zero, and overwrite just the
 * entries that differ. TRS and LookAt get their 3x3 part from Rotate, and Determinant and Inverse
 * share one set of 2x2 minors. Bad input is reported through the returned value: the projections
 * give the identity, Inverse gives the zero matrix.
 */
#include "platform/core/math/Matrix4x4.h"

namespace Engine {
namespace {

// The 2x2 minors of the top two rows (s) and bottom two rows (c) build every cofactor (Laplace expansion).
struct Minors {
    // Indices 0 to 5 stand for the column pairs 01, 02, 03, 12, 13, 23, in both rows of fields.
    float s0, s1, s2, s3, s4, s5;
    float c0, c1, c2, c3, c4, c5;
};

Minors MinorsOf(const Matrix4x4& a) {
    Minors n{};
    n.s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    n.s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    n.s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    n.s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    n.s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    n.s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    n.c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    n.c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    n.c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    n.c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    n.c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    n.c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    return n;
}

// Each s is paired with the c over the two remaining columns, so the indices add up to 5. For a
// diagonal of 2, 3, 4, 5 only s0 = 6 and c5 = 20 are nonzero, giving 120.
float DeterminantOf(const Minors& n) {
    return n.s0 * n.c5 - n.s1 * n.c4 + n.s2 * n.c3 + n.s3 * n.c2 - n.s4 * n.c1 + n.s5 * n.c0;
}

}  // namespace

Matrix4x4 Matrix4x4::Zero() {
    Matrix4x4 r;
    // Needed because a new matrix has ones on its diagonal.
    for (float& e : r.m) {
        e = 0.0f;
    }
    return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 r = Rotate(rotation);
    // Scaling columns, not rows, applies the scale before the rotation, giving Translate * Rotate
    // * Scale without two full products. With 90 degrees about y and scale.x = 2, (1, 0, 0) lands
    // on (0, 0, -2) before the translation.
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= scale.x;
        r(row, 1) *= scale.y;
        r(row, 2) *= scale.z;
    }
    r(0, 3) = position.x;
    r(1, 3) = position.y;
    r(2, 3) = position.z;
    return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& offset) {
    Matrix4x4 r;
    r(0, 3) = offset.x;
    r(1, 3) = offset.y;
    r(2, 3) = offset.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) {
    // The terms below give a pure rotation only for unit length. A zero quaternion becomes the
    // identity here.
    const Quaternion q = rotation.Normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    r(0, 0) = 1.0f - 2.0f * (yy + zz);
    r(0, 1) = 2.0f * (xy - wz);
    r(0, 2) = 2.0f * (xz + wy);
    r(1, 0) = 2.0f * (xy + wz);
    r(1, 1) = 1.0f - 2.0f * (xx + zz);
    r(1, 2) = 2.0f * (yz - wx);
    r(2, 0) = 2.0f * (xz - wy);
    r(2, 1) = 2.0f * (yz + wx);
    r(2, 2) = 1.0f - 2.0f * (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
    Matrix4x4 r;
    r(0, 0) = scale.x;
    r(1, 1) = scale.y;
    r(2, 2) = scale.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    // Stated as a negated conjunction so that a NaN argument, which fails every comparison, also
    // takes this exit.
    if (!(fovYDegrees > 0.0f && fovYDegrees < 180.0f && aspect > 0.0f && nearPlane > 0.0f &&
          farPlane > nearPlane)) {
        return Identity();
    }
    // Cotangent of the half angle: 90 degrees gives 1, and an aspect of 2 then halves the x scale
    // to 0.5.
    const float focal = 1.0f / Mathf::Tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    const float depth = farPlane - nearPlane;
    // Starting from the identity would leave a 1 in (3, 3) and make w equal z + 1.
    Matrix4x4 r = Zero();
    r(0, 0) = focal / aspect;
    r(1, 1) = focal;
    // The right-handed OpenGL form with the z column negated, since our camera looks down +z.
    r(2, 2) = (farPlane + nearPlane) / depth;
    // With near 1 and far 3 the z row is 2z - 3, so after division by w = z, depth 1 gives -1 and
    // depth 3 gives 1.
    r(2, 3) = -2.0f * farPlane * nearPlane / depth;
    r(3, 2) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float nearPlane,
                           float farPlane) {
    const float width = right - left;
    const float height = top - bottom;
    const float depth = farPlane - nearPlane;
    // Only an exactly zero extent is rejected; swapped bounds pass and mirror that axis.
    if (width == 0.0f || height == 0.0f || depth == 0.0f) {
        return Identity();
    }
    Matrix4x4 r;
    // Each axis is mapped linearly onto -1 to 1: left 0 and right 4 give 0.5x - 1.
    r(0, 0) = 2.0f / width;
    r(1, 1) = 2.0f / height;
    r(2, 2) = 2.0f / depth;
    r(0, 3) = -(right + left) / width;
    r(1, 3) = -(top + bottom) / height;
    r(2, 3) = -(farPlane + nearPlane) / depth;
    return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& eye, const Vector3& target, const Vector3& up) {
    // The camera's own transform is a pure rotation plus translation, so its inverse is the transpose
    // of the rotation and the eye moved back through it.
    const Matrix4x4 rotation = Rotate(Quaternion::LookRotation(target - eye, up));
    Matrix4x4 view;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            view(row, col) = rotation(col, row);
        }
    }
    // Requires the 3x3 part to be filled already. For an eye at (0, 0, -5) facing the origin, t.z
    // is -5, so the origin ends up at z = 5, in front of the camera.
    const Vector3 t = view.MultiplyVector(eye);
    view(0, 3) = -t.x;
    view(1, 3) = -t.y;
    view(2, 3) = -t.z;
    return view;
}

float Matrix4x4::Determinant() const {
    return DeterminantOf(MinorsOf(*this));
}

Matrix4x4 Matrix4x4::Inverse() const {
    const Matrix4x4& a = *this;
    const Minors n = MinorsOf(a);
    const float det = DeterminantOf(n);
    // The negated test also catches NaN. Below the smallest normal float the reciprocal could
    // overflow, and an infinite determinant would make k zero.
    if (!(Mathf::Abs(det) >= std::numeric_limits<float>::min()) || std::isinf(det)) {
        return Zero();
    }
    const float k = 1.0f / det;
    Matrix4x4 r;
    // These are the cofactors transposed: result column j leaves out source row j. Columns 0 and 1
    // therefore use the c minors with row 1 or 0, columns 2 and 3 the s minors with row 3 or 2.
    r(0, 0) = (a(1, 1) * n.c5 - a(1, 2) * n.c4 + a(1, 3) * n.c3) * k;
    r(0, 1) = (-a(0, 1) * n.c5 + a(0, 2) * n.c4 - a(0, 3) * n.c3) * k;
    r(0, 2) = (a(3, 1) * n.s5 - a(3, 2) * n.s4 + a(3, 3) * n.s3) * k;
    r(0, 3) = (-a(2, 1) * n.s5 + a(2, 2) * n.s4 - a(2, 3) * n.s3) * k;
    r(1, 0) = (-a(1, 0) * n.c5 + a(1, 2) * n.c2 - a(1, 3) * n.c1) * k;
    r(1, 1) = (a(0, 0) * n.c5 - a(0, 2) * n.c2 + a(0, 3) * n.c1) * k;
    r(1, 2) = (-a(3, 0) * n.s5 + a(3, 2) * n.s2 - a(3, 3) * n.s1) * k;
    r(1, 3) = (a(2, 0) * n.s5 - a(2, 2) * n.s2 + a(2, 3) * n.s1) * k;
    r(2, 0) = (a(1, 0) * n.c4 - a(1, 1) * n.c2 + a(1, 3) * n.c0) * k;
    r(2, 1) = (-a(0, 0) * n.c4 + a(0, 1) * n.c2 - a(0, 3) * n.c0) * k;
    r(2, 2) = (a(3, 0) * n.s4 - a(3, 1) * n.s2 + a(3, 3) * n.s0) * k;
    r(2, 3) = (-a(2, 0) * n.s4 + a(2, 1) * n.s2 - a(2, 3) * n.s0) * k;
    r(3, 0) = (-a(1, 0) * n.c3 + a(1, 1) * n.c1 - a(1, 2) * n.c0) * k;
    r(3, 1) = (a(0, 0) * n.c3 - a(0, 1) * n.c1 + a(0, 2) * n.c0) * k;
    r(3, 2) = (-a(3, 0) * n.s3 + a(3, 1) * n.s1 - a(3, 2) * n.s0) * k;
    r(3, 3) = (a(2, 0) * n.s3 - a(2, 1) * n.s1 + a(2, 2) * n.s0) * k;
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            r(row, col) = (*this)(col, row);
        }
    }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const {
    const Vector4 p = *this * Vector4(point, 1.0f);
    // When w is 0 the undivided x, y, z are returned, avoiding infinities from the division.
    return p.w != 0.0f ? p.ToVector3() / p.w : p.ToVector3();
}

// Row 3 is never read, so w is taken as 1; a Perspective matrix needs MultiplyPoint instead.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& point) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * point.x + a(0, 1) * point.y + a(0, 2) * point.z + a(0, 3),
            a(1, 0) * point.x + a(1, 1) * point.y + a(1, 2) * point.z + a(1, 3),
            a(2, 0) * point.x + a(2, 1) * point.y + a(2, 2) * point.z + a(2, 3)};
}

// Column 3 is skipped, which lets LookAt call this before its translation is set.
Vector3 Matrix4x4::MultiplyVector(const Vector3& direction) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * direction.x + a(0, 1) * direction.y + a(0, 2) * direction.z,
            a(1, 0) * direction.x + a(1, 1) * direction.y + a(1, 2) * direction.z,
            a(2, 0) * direction.x + a(2, 1) * direction.y + a(2, 2) * direction.z};
}

// The right operand acts first: (A * B) * v equals A * (B * v). Sums go into a separate matrix
// because later entries still read both operands, which may be the same object.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += (*this)(row, k) * o(k, col);
            }
            r(row, col) = sum;
        }
    }
    return r;
}

// v.w weights the translation column: 1 applies it in full, 0 leaves it out.
Vector4 Matrix4x4::operator*(const Vector4& v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

}  // namespace Engine
