/*
 * Pins the conventions and edge cases of the math types: rotation order, matrix layout, clip
 * space, angle ranges, rounding and shapes. Most tests walk a table of cases and compare through
 * tolerance helpers that explain a mismatch, while exact comparisons are kept for results that
 * must land on a value precisely. Many cases feed in degenerate input, such as zero vectors,
 * opposite directions or a singular matrix, and expect a defined fallback instead of NaN.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/core/math/Math.h"

namespace Engine {
namespace {

std::string Describe(const Vector3& v) {
    std::ostringstream text;
    text << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return text.str();
}

testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    // Any NaN component makes this comparison false, so it is reported as a failure.
    if ((actual - expected).Magnitude() <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << Describe(actual) << " is not within " << tolerance << " of " << Describe(expected);
}

// q and -q are one rotation; compare what they do to two independent axes.
testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                      float tolerance = 1e-4f) {
    // Two axes are needed because one alone would miss a spin around itself: a roll leaves the
    // forward axis where it is.
    testing::AssertionResult forward =
        Near(actual * Vector3::Forward(), expected * Vector3::Forward(), tolerance);
    if (!forward) {
        return forward << " (forward axis)";
    }
    testing::AssertionResult up = Near(actual * Vector3::Up(), expected * Vector3::Up(), tolerance);
    if (!up) {
        return up << " (up axis)";
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult NearMatrix(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance) {
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            // Written as a negated "within tolerance" so that a NaN entry fails; a plain "greater
            // than" test would let it through.
            if (!(Mathf::Abs(actual(row, col) - expected(row, col)) <= tolerance)) {
                return testing::AssertionFailure() << "entry (" << row << ", " << col << ") is "
                                                   << actual(row, col) << ", expected " << expected(row, col);
            }
        }
    }
    return testing::AssertionSuccess();
}

// --- Quaternions
// --------------------------------------------------------------------------------------------

TEST(MathQuaternion, EulerAndAngleAxisFollowTheAxisConventions) {
    struct Case {
        const char* name;
        Quaternion rotation;
        Vector3 input;
        Vector3 expected;
    };
    // The combined cases fix the order roll, pitch, yaw. For Euler(0, 90, 90), roll first takes up
    // to left and yaw then takes left to forward; in the opposite order, yaw would leave up alone
    // and the result would be left.
    const Case cases[] = {
        {"yaw 90 turns forward to right", Quaternion::Euler(0, 90, 0), Vector3::Forward(), Vector3::Right()},
        {"pitch 90 turns forward to down", Quaternion::Euler(90, 0, 0), Vector3::Forward(), Vector3::Down()},
        {"roll 90 turns up to left", Quaternion::Euler(0, 0, 90), Vector3::Up(), Vector3::Left()},
        {"roll applies before yaw", Quaternion::Euler(0, 90, 90), Vector3::Up(), Vector3::Forward()},
        {"pitch applies before yaw", Quaternion::Euler(90, 90, 0), Vector3::Right(), Vector3::Back()},
        {"roll applies before pitch", Quaternion::Euler(90, 0, 90), Vector3::Up(), Vector3::Left()},
        {"vector overload", Quaternion::Euler(Vector3(0, 180, 0)), Vector3::Right(), Vector3::Left()},
        {"angle-axis about up", Quaternion::AngleAxis(90, Vector3::Up()), Vector3::Forward(),
         Vector3::Right()},
        {"angle-axis with a long axis", Quaternion::AngleAxis(-90, Vector3(3, 0, 0)), Vector3::Forward(),
         Vector3::Up()},
        {"angle-axis about a zero axis", Quaternion::AngleAxis(90, Vector3::Zero()), Vector3::Forward(),
         Vector3::Forward()},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(c.rotation * c.input, c.expected)) << c.name;
    }
}

TEST(MathQuaternion, EulerAnglesInvertsEuler) {
    // Inside pitch (-90, 90) the angles come back as given, wrapped to [0, 360).
    const Vector3 principal[] = {{0, 0, 0},    {30, 45, 60},   {10, 200, 350}, {300, 15, 100},
                                 {80, 270, 5}, {0, 359.5f, 0}, {345, 0, 180}};
    for (const Vector3& v : principal) {
        const Vector3 back = Quaternion::Euler(v).EulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            // Compared as an angle difference, because an input of 0 may come back as a value just
            // under 360, which is nearly the same angle but far away as a number.
            EXPECT_NEAR(Mathf::DeltaAngle(back[axis], v[axis]), 0.0f, 1e-3f)
                << Describe(v) << " axis " << axis;
            EXPECT_GE(back[axis], 0.0f);
            EXPECT_LT(back[axis], 360.0f);
        }
    }
    // Elsewhere, and at gimbal lock, other angles may come back, but they must be the same rotation.
    const Vector3 other[] = {{90, 30, 40}, {270, 10, 20},   {-90, 0, 0},
                             {120, 0, 0},  {-30, -60, -90}, {89.99f, 10, 20}};
    for (const Vector3& v : other) {
        const Quaternion q = Quaternion::Euler(v);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(q.EulerAngles()), q)) << Describe(v);
    }
    // With the pitch at 90, yaw and roll turn about the same line and only their difference
    // counts. Here 30 - 40 = -10, which is given back as a yaw of 350 with the roll set to 0.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 30, 40).EulerAngles(), {90, 350, 0}, 1e-3f))
        << "gimbal lock: roll 0";
}

TEST(MathQuaternion, LookRotationFacesForwardAndKeepsUpUpright) {
    const Vector3 directions[] = {{1, 0, 0}, {0, 0, -1}, {1, 2, 3}, {-4, -1, 0.5f}};
    for (const Vector3& d : directions) {
        const Quaternion q = Quaternion::LookRotation(d);
        const Vector3 up = q * Vector3::Up();
        EXPECT_TRUE(Near(q * Vector3::Forward(), d.Normalized())) << Describe(d);
        // The cross product is the level sideways direction. An up axis at right angles to it has
        // no roll, and the next check rules out the upside-down answer that would also pass this
        // one.
        EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(Vector3::Up(), d)), 0.0f, 1e-5f)
            << "rolled: " << Describe(d);
        EXPECT_GT(up.y, 0.0f) << "upside down: " << Describe(d);
    }
    // The second argument replaces world up as the hint for the up axis.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::Forward(), Vector3::Right()) * Vector3::Up(),
                     Vector3::Right()));

    // Looking along up has no upright answer; it must still face the right way with a valid rotation.
    for (const Vector3& d : {Vector3(0, 1, 0), Vector3(0, -5, 0)}) {
        const Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(Near(q * Vector3::Forward(), d.Normalized())) << Describe(d);
        // The roll is free here, so only the unit length is checked besides the direction.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
}

TEST(MathQuaternion, FromToRotationTurnsFromOntoTo) {
    const struct {
        Vector3 from;
        Vector3 to;
    } cases[] = {{{0, 0, 1}, {1, 1, 0}},
                 {{2, 0, 0}, {0, 0, -3}},
                 {{0, 0, 1}, {0, 0, -1}},
                 {{1, 0, 0}, {-1, 0, 0}},
                 {{0, 1, 0}, {0, -1, 0}}};
    // The last three pairs are exact opposites. Their cross product is zero and gives no axis to
    // turn about, so the function must pick a perpendicular one itself. Lengths differ in some
    // cases, hence the normalizing before the comparison.
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(Quaternion::FromToRotation(c.from, c.to) * c.from.Normalized(), c.to.Normalized()))
            << Describe(c.from) << " to " << Describe(c.to);
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
}

TEST(MathQuaternion, SlerpTakesTheShortArcAndRotateTowardsStopsAtTheTarget) {
    const Quaternion start = Quaternion::Identity();
    const Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
    // The same rotation as yaw90 with every sign turned round. Blending towards it without
    // correcting the sign would go the long way and reach a yaw of -135 at the halfway point
    // instead of 45.
    const Quaternion flipped(-yaw90.x, -yaw90.y, -yaw90.z, -yaw90.w);

    EXPECT_TRUE(SameRotation(Quaternion::Slerp(start, flipped, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(start, flipped, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(start, yaw90, 3.0f), yaw90)) << "t is clamped";
    EXPECT_NEAR(Quaternion::Angle(start, flipped), 90.0f, 1e-3f);
    // The cosine of so small a half angle rounds to exactly 1 in a float, so a plain arccosine
    // would give 0 and miss the tolerance.
    EXPECT_NEAR(Quaternion::Angle(start, Quaternion::Euler(0.01f, 0, 0)), 0.01f, 1e-4f);

    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(start, yaw90, 30), Quaternion::Euler(0, 30, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(start, yaw90, 200), yaw90));

    float angle = 0;
    Vector3 axis;
    // 270 degrees about up comes back as the shorter equivalent, 90 degrees about down.
    Quaternion::AngleAxis(270, Vector3::Up()).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 90.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3::Down()));
}

// --- Matrices
// -----------------------------------------------------------------------------------------------

TEST(MathMatrix, TrsAgreesWithQuaternionRotation) {
    const Vector3 position(3, -2, 7);
    const Quaternion rotation = Quaternion::Euler(20, -35, 110);
    const Vector3 scale(2, 0.5f, 1.5f);
    const Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);

    for (const Vector3& p : {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0.3f, -4, 2)}) {
        // Spells out the order the matrix must follow: scale first, then rotate, then move.
        const Vector3 expected = position + rotation * Vector3::Scale(scale, p);
        EXPECT_TRUE(Near(trs.MultiplyPoint3x4(p), expected)) << Describe(p);
        EXPECT_TRUE(Near(trs.MultiplyPoint(p), expected)) << Describe(p);
        // A direction takes the scale and rotation but not the translation.
        EXPECT_TRUE(Near(trs.MultiplyVector(p), expected - position)) << Describe(p);
    }
    const Matrix4x4 composed =
        Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale);
    EXPECT_TRUE(NearMatrix(composed, trs, 1e-5f));
    EXPECT_TRUE(Near(trs.GetPosition(), position));
    // Index 12 holding the x translation means that the entries are stored column by column.
    EXPECT_FLOAT_EQ(trs.m[12], position.x) << "translation lives in the last column";
}

TEST(MathMatrix, InverseUndoesTheMatrix) {
    const Matrix4x4 trs = Matrix4x4::TRS({3, -2, 7}, Quaternion::Euler(20, -35, 110), {2, 0.5f, 1.5f});
    // Includes a perspective row, so an inverse that only handles scale, rotation and translation
    // would fail on it.
    const Matrix4x4 viewProjection = Matrix4x4::Perspective(60, 1.5f, 0.3f, 500) *
                                     Matrix4x4::LookAt({1, 2, -10}, {0, 0, 0}, Vector3::Up());
    for (const Matrix4x4& m : {trs, viewProjection}) {
        EXPECT_TRUE(NearMatrix(m * m.Inverse(), Matrix4x4::Identity(), 1e-4f));
        EXPECT_TRUE(NearMatrix(m.Inverse() * m, Matrix4x4::Identity(), 1e-4f));
        const Vector3 p(0.5f, -1.5f, 4);
        // The point lies about 14 units in front of the camera, so the divide by w in
        // MultiplyPoint is well defined in both directions.
        EXPECT_TRUE(Near(m.Inverse().MultiplyPoint(m.MultiplyPoint(p)), p, 1e-3f));
    }
    // A scale of 0 on y flattens space and cannot be undone. The result must be exactly the zero
    // matrix, hence the tolerance of 0.
    EXPECT_TRUE(NearMatrix(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::Zero(), 0.0f)) << "singular";
}

TEST(MathMatrix, LookAtMovesTheWorldIntoCameraSpace) {
    const Vector3 eye(1, 2, -10);
    const Vector3 target(4, -1, 3);
    const Matrix4x4 view = Matrix4x4::LookAt(eye, target, Vector3::Up());
    // The camera looks along positive z, so the target ends up straight ahead at its full
    // distance.
    EXPECT_TRUE(Near(view.MultiplyPoint3x4(target), {0, 0, Vector3::Distance(eye, target)}));
    const Matrix4x4 camera = Matrix4x4::TRS(eye, Quaternion::LookRotation(target - eye), Vector3::One());
    // The view matrix must undo the placement of a camera standing at the eye and turned to the
    // target.
    EXPECT_TRUE(NearMatrix(view * camera, Matrix4x4::Identity(), 1e-5f));

    const Matrix4x4 straight = Matrix4x4::LookAt({0, 0, 0}, {0, 0, 5}, Vector3::Up());
    EXPECT_TRUE(Near(straight.MultiplyPoint3x4({1, 0, 0}), {1, 0, 0})) << "world right stays camera right";
}

TEST(MathMatrix, PerspectiveGivesPositiveWInFrontAndNegativeBehind) {
    const Matrix4x4 projection = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 100);

    const Vector4 front = projection * Vector4(0.5f, -0.4f, 5, 1);
    // A point inside the view has a positive w that exceeds the size of its x, y and z.
    EXPECT_GT(front.w, 0.0f);
    EXPECT_LT(Mathf::Abs(front.x), front.w);
    EXPECT_LT(Mathf::Abs(front.y), front.w);
    EXPECT_LT(Mathf::Abs(front.z), front.w);

    // The sign of w is what tells a point behind the camera from one in front; after the divide,
    // the two could look alike.
    EXPECT_LT((projection * Vector4(0, 0, -5, 1)).w, 0.0f);

    // Depth runs from -1 at the near plane to 1 at the far plane.
    EXPECT_NEAR(projection.MultiplyPoint({0, 0, 0.3f}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(projection.MultiplyPoint({0, 0, 100}).z, 1.0f, 1e-4f);
    // Half of the 60 degree vertical view is 30 degrees, so at depth 5 the top edge is at tan(30)
    // * 5, about 2.89.
    const float halfHeight = Mathf::Tan(30 * Mathf::Deg2Rad) * 5;
    EXPECT_NEAR(projection.MultiplyPoint({0, halfHeight, 5}).y, 1.0f, 1e-4f) << "top edge of the view";

    EXPECT_TRUE(NearMatrix(Matrix4x4::Perspective(60, 1.5f, 0, 100), Matrix4x4::Identity(), 0.0f))
        << "a zero near plane falls back to identity";
}

// --- Scalars
// ------------------------------------------------------------------------------------------------

TEST(MathMathf, SmoothDampReachesTheTargetWithoutOvershoot) {
    const float dt = 1.0f / 60.0f;
    const struct {
        float from, to, velocity, maxSpeed;
    } cases[] = {{0, 10, 0, Mathf::Infinity},
                 {10, -3, 0, Mathf::Infinity},
                 {0, 10, 100, Mathf::Infinity},
                 {0, 10, 0, 8}};
    for (const auto& c : cases) {
        float value = c.from;
        float velocity = c.velocity;
        // Multiplying by the sign lets one check serve both directions: past the target is
        // positive whether the value climbs from 0 to 10 or falls from 10 to -3.
        const float direction = Mathf::Sign(c.to - c.from);
        for (int step = 0; step < 200; ++step) {
            const float previous = value;
            // The velocity is updated by each call and must be carried to the next one. 200 steps
            // cover about 3.3 s, over ten times the smoothing time of 0.3 s.
            value = Mathf::SmoothDamp(value, c.to, velocity, 0.3f, c.maxSpeed, dt);
            ASSERT_LE((value - c.to) * direction, 0.0f) << "overshot at step " << step << " from " << c.from;
            // A speed limit of 8 allows about 0.133 per step, with 1% to spare for rounding. With
            // an infinite limit, this check always holds.
            ASSERT_LE(Mathf::Abs(value - previous), c.maxSpeed * dt * 1.01f) << "too fast at step " << step;
        }
        EXPECT_NEAR(value, c.to, 1e-3f) << "from " << c.from;
    }

    // The angle form goes the short way, up through 360.
    float angle = 350;
    float velocity = 0;
    for (int step = 0; step < 200; ++step) {
        const float previous = angle;
        angle = Mathf::SmoothDampAngle(angle, 10, velocity, 0.3f, Mathf::Infinity, dt);
        // The angle climbs from 350 towards 370 and is not wrapped at 360; a wrap would show up
        // here as a drop. The final check therefore compares by angle difference.
        ASSERT_GE(angle, previous);
    }
    EXPECT_NEAR(Mathf::DeltaAngle(angle, 10), 0.0f, 1e-3f);
}

TEST(MathVector3, SmoothDampReachesTheTargetWithoutOvershoot) {
    const Vector3 target(3, -4, 12);
    Vector3 value;
    Vector3 velocity = target.Normalized() * 200;  // fast enough that an unchecked spring flies past
    for (int step = 0; step < 200; ++step) {
        value = Vector3::SmoothDamp(value, target, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        // The dot product turns positive once the value crosses the plane through the target that
        // faces the starting direction.
        ASSERT_LE(Vector3::Dot(value - target, target), 1e-4f) << "past the target at step " << step;
    }
    EXPECT_TRUE(Near(value, target, 1e-3f));
}

TEST(MathMathf, MoveTowardsNeverOvershoots) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 1, 5), 1);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 1, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(1, -2, 0.5f), 0.5f);
    // The short way from 350 to 10 is 20 degrees up, so a step of 5 gives 355, and a step of 50
    // lands on the target as it was given, 10 and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 50), 10);

    // The full distance is 5, so a step of 2 covers two fifths of (3, 4, 0).
    EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 2), {1.2f, 1.6f, 0}));
    // When the limit exceeds what is left, the target itself must come back, with no rounding
    // error from scaling a direction.
    EXPECT_TRUE(Vector3::ExactlyEqual(Vector3::MoveTowards({1, 1, 1}, {3, 4, 0}, 10), {3, 4, 0}));
    EXPECT_TRUE(Vector2::ExactlyEqual(Vector2::MoveTowards({1, 1}, {1, 3}, 2.5f), {1, 3}));
    EXPECT_EQ(Vector2::MoveTowards({1, 1}, {1, 3}, 0.5f), Vector2(1, 1.5f));
}

TEST(MathMathf, DeltaAngleWrapsIntoTheHalfOpenRange) {
    // The range leaves out -180 and includes 180, so a half turn reads as 180 whichever way it is
    // asked for. From 0 to 190 is shorter backwards, hence -170.
    const struct {
        float current, target, expected;
    } cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180},  {0, -180, 180},
                 {0, 540, 180},  {720, 0, 0},   {0, 190, -170}, {-190, 0, -170}};
    for (const auto& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f)
            << c.current << " to " << c.target;
    }
}

TEST(MathMathf, RoundingHalvesGoToEven) {
    // Halves go to the even neighbour: 1.5 and 2.5 both give 2. Other values go to the nearest
    // integer.
    const struct {
        float value;
        int expected;
    } cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2}, {-0.5f, 0},
                 {-1.5f, -2}, {-2.5f, -2}, {2.6f, 3}, {-2.4f, -2}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
    }
    // Floor goes down even below zero, where a plain cast to int would give 0.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    // Converting a float outside the range of int is undefined in C++, so the value must be
    // limited before the conversion.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX) << "saturates instead of overflowing";
}

// --- Vectors
// ------------------------------------------------------------------------------------------------

TEST(MathVector3, SignedAngleAboutUpFollowsYaw) {
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90.0f, 1e-4f);
    for (const float yaw : {-170.0f, -45.0f, 30.0f, 120.0f}) {
        const Vector3 turned = Quaternion::Euler(0, yaw, 0) * Vector3::Forward();
        // Tripling the vector shows that its length has no influence on the angle.
        EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), turned * 3, Vector3::Up()), yaw, 1e-3f) << yaw;
    }
    // A zero vector has no direction, so the angle is defined as 0.
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3(-1, -1, -1)), 0.0f);

    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f, 1e-4f) << "counter-clockwise";
    EXPECT_EQ(Vector2::SignedAngle(Vector2::Zero(), Vector2(-1, -1)), 0.0f);
}

TEST(MathVector3, RotateTowardsTurnsAndResizesByTheLimits) {
    // The limits are an angle in radians and a change in length. A quarter of PI is half of the 90
    // degree turn, and the length goes from 2 to 2 + 1 = 3.
    const Vector3 halfway =
        Vector3::RotateTowards(Vector3::Forward() * 2, Vector3::Right() * 4, Mathf::PI / 4, 1);
    EXPECT_TRUE(Near(halfway, Vector3(1, 0, 1).Normalized() * 3));
    EXPECT_TRUE(
        Near(Vector3::RotateTowards(Vector3::Forward() * 2, Vector3::Right() * 4, 10, 10), {4, 0, 0}));

    // Opposite vectors do not define a plane to turn in, so any perpendicular result is accepted,
    // provided that the length stays 1.
    const Vector3 fromOpposite =
        Vector3::RotateTowards(Vector3::Forward(), Vector3::Back(), Mathf::PI / 2, 0);
    EXPECT_NEAR(Vector3::Dot(fromOpposite, Vector3::Forward()), 0.0f, 1e-5f);
    EXPECT_NEAR(fromOpposite.Magnitude(), 1.0f, 1e-5f);
}

TEST(MathVector3, NormalizedOfATinyVectorIsZero) {
    EXPECT_TRUE(Vector3::ExactlyEqual(Vector3(1e-6f, 0, 0).Normalized(), Vector3::Zero()));
    // The length here is 5e-6, still treated as zero, while 1e-4 below is long enough to
    // normalize.
    EXPECT_TRUE(Vector3::ExactlyEqual(Vector3(0, 3e-6f, 4e-6f).Normalized(), Vector3::Zero()));
    EXPECT_TRUE(Near(Vector3(1e-4f, 0, 0).Normalized(), Vector3::Right(), 1e-6f));
    Vector3 v(0, -7, 0);
    v.Normalize();
    EXPECT_TRUE(Vector3::ExactlyEqual(v, Vector3::Down()));
    EXPECT_TRUE(Vector2::ExactlyEqual(Vector2(0, 1e-6f).Normalized(), Vector2::Zero()));
}

// --- Shapes
// -------------------------------------------------------------------------------------------------

TEST(MathBounds, ClosestPointClampsOntoTheBox) {
    Bounds box({1, 2, 3}, {2, 4, 6});  // spans (0, 0, 0) to (2, 4, 6)
    EXPECT_TRUE(Near(box.ClosestPoint({1, 1, 1}), {1, 1, 1})) << "inside stays put";
    // Each axis is clamped separately: x from 5 to 2, y from -1 to 0, and z already fits. The
    // squared distance checked below is 3 * 3 + 1 * 1 = 10.
    EXPECT_TRUE(Near(box.ClosestPoint({5, -1, 3}), {2, 0, 3}));
    EXPECT_TRUE(Near(box.ClosestPoint({-3, 9, 10}), {0, 4, 6}));
    EXPECT_FLOAT_EQ(box.SqrDistance({5, -1, 3}), 10);
    EXPECT_FLOAT_EQ(box.SqrDistance({1, 1, 1}), 0);

    // Only the sides that the point lies beyond move: the x minimum to -1 and the y maximum to 5.
    box.Encapsulate(Vector3(-1, 5, 3));
    EXPECT_TRUE(Near(box.Min(), {-1, 0, 0}));
    EXPECT_TRUE(Near(box.Max(), {2, 5, 6}));
    // This box starts at x = 2, exactly where the grown one ends; the next starts at x = 3 and
    // leaves a gap.
    EXPECT_TRUE(box.Intersects(Bounds({3, 0, 0}, {2, 2, 2}))) << "touching faces count";
    EXPECT_FALSE(box.Intersects(Bounds({4, 0, 0}, {2, 2, 2})));
}

TEST(MathPlane, RaycastHitsOnlyInFront) {
    // The normal is given with length 5. The distances below come out in plain units only if it is
    // normalized.
    const Plane floor(Vector3::Up() * 5, {0, 2, 0});
    float enter = 0;

    ASSERT_TRUE(floor.Raycast(Ray({0, 10, 0}, Vector3::Down() * 3), enter));
    EXPECT_NEAR(enter, 8.0f, 1e-4f) << "distance along the normalized direction";
    // Rising from 0 to the plane at y = 2 along the diagonal takes a distance of about 2.83, which
    // leads to (2, 2, 0).
    ASSERT_TRUE(floor.Raycast(Ray({0, 0, 0}, {1, 1, 0}), enter));
    EXPECT_TRUE(Near(Ray({0, 0, 0}, {1, 1, 0}).GetPoint(enter), {2, 2, 0}));

    EXPECT_FALSE(floor.Raycast(Ray({0, 10, 0}, Vector3::Up()), enter)) << "plane behind the origin";
    // A miss behind the origin still reports its distance, as a negative number.
    EXPECT_LT(enter, 0.0f);
    EXPECT_FALSE(floor.Raycast(Ray({0, 10, 0}, Vector3::Right()), enter)) << "parallel";

    // Distances are signed: positive on the side the normal points to and negative on the other.
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({7, 5, 1}), 3);
    EXPECT_FLOAT_EQ(floor.GetDistanceToPoint({0, 0, 0}), -2);
}

}  // namespace
}  // namespace Engine
