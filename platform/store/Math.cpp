// The longer bodies of Math.h: rotations, matrix inverse, smoothing and HTML colours. Rotation maths runs
// in double so that decompositions near the poles and slerps between near-equal rotations keep float
// accuracy in their results.
#include "platform/store/Math.h"

#include <cctype>

namespace engine {

namespace {

// Methods widen their float inputs to double, do the sensitive work there and narrow once on
// return, so rounding does not build up between steps. Normalised is the shared gate: it turns a
// zero quaternion into identity, which lets the slerp, Euler and axis code assume unit length. The
// other layers build on each other: LookRotation on FromBasis and FromToRotation, RotateTowards on
// Angle and SlerpUnclamped, both matrix queries on InvertMatrix. No state is kept between calls,
// except the velocity that SmoothDamp callers hold and pass back in.
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

struct QuaternionD {
    double x, y, z, w;
};

QuaternionD ToDouble(Quaternion q) { return {q.x, q.y, q.z, q.w}; }

// Narrowing does not renormalise, so a unit input stays unit only to float precision.
Quaternion ToFloat(const QuaternionD& q) {
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z), static_cast<float>(q.w)};
}

double Norm(const QuaternionD& q) { return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w); }

// Unit quaternion, or identity when q is (numerically) zero.
QuaternionD Normalised(const QuaternionD& q) {
    const double norm = Norm(q);
    // Dividing by a norm this small would give infinities or NaN, so identity stands in.
    if (norm < 1e-12) return {0, 0, 0, 1};
    return {q.x / norm, q.y / norm, q.z / norm, q.w / norm};
}

// Degrees wrapped into [0, 360) as a float: a value just below 360 that rounds up to 360.0f becomes 0,
// and -0 becomes 0.
float WrapDegrees(double degrees) {
    // fmod keeps the sign of its first argument, so -90 stays -90 here and the next line lifts it
    // to 270.
    degrees = std::fmod(degrees, 360.0);
    if (degrees < 0) degrees += 360.0;
    float result = static_cast<float>(degrees);
    if (result >= 360.0f || result == 0.0f) result = 0.0f;
    return result;
}

// Rotation whose matrix has the given orthonormal columns (the images of Right, Up and Forward).
QuaternionD FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    // mRC is row R, column C: each basis vector fills one column.
    const double m00 = right.x, m10 = right.y, m20 = right.z;
    const double m01 = up.x, m11 = up.y, m21 = up.z;
    const double m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const double trace = m00 + m11 + m22;
    QuaternionD q;
    // Divide by the largest of the four candidates for stability.
    if (trace > 0) {
        // For a unit quaternion trace + 1 equals 4w², so s is 4w and the off-diagonal differences
        // divided by s give x, y and z. Identity: trace 3, s = 4, w = 1.
        const double s = std::sqrt(trace + 1.0) * 2.0;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        q = {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        // Half a turn about Y has diagonal (-1, 1, -1) and trace -1, so it lands here: s = 4, y =
        // 1 and w = 0. Dividing by 4w, as the first branch does, would divide by zero.
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        q = {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
    }
    // The columns come from float vectors and are only nearly orthonormal; this removes the
    // leftover length error.
    return Normalised(q);
}

// Vector form of Mathf::SmoothDamp. V must supply ClampMagnitude, Dot and Zero. The speed limit
// and the overshoot test act on the whole vector rather than per axis, so limiting speed does not
// bend the direction.
template <class V>
V SmoothDampVector(V current, V target, V& currentVelocity, float smoothTime, float maxSpeed, float deltaTime) {
    // Written as a negation so that a NaN deltaTime also returns here, with the velocity left as
    // it was.
    if (!(deltaTime > 0)) return current;
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Cheap, accurate approximation of exp(-x) for the x a frame produces.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // target is moved below when the speed limit applies, so the real one is kept for the
    // overshoot test.
    const V originalTarget = target;
    // Limiting the distance to maxSpeed * smoothTime limits the speed: a farther target is
    // replaced by a nearer one in the same direction.
    const V change = V::ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    const V temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    V output = target + (change + temp) * decay;
    // Never overshoot the original target.
    if (V::Dot(originalTarget - current, output - originalTarget) > 0) {
        // Clearing the velocity along with the snap stops the next call from carrying on past the
        // target.
        output = originalTarget;
        currentVelocity = V::Zero();
    }
    return output;
}

}  // namespace

// --- Mathf -------------------------------------------------------------------------------------------------

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    if (!(deltaTime > 0)) return current;
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // With maxSpeed 2 and smoothTime 1, a gap of -10 becomes -2, so from 0 the spring aims at 2
    // for this step.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    // temp must be computed from the old velocity before this line overwrites it; output then uses
    // temp, not the new velocity.
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when output has passed the target on the side away from current. Starting from above,
    // landing exactly on the target counts as well.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    return SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    return SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

// --- Quaternion --------------------------------------------------------------------------------------------

Quaternion Quaternion::Euler(float x, float y, float z) {
    // qY * qX * qZ, expanded.
    const double hx = x * kDegToRad * 0.5, hy = y * kDegToRad * 0.5, hz = z * kDegToRad * 0.5;
    // Half angles, because a quaternion stores the sine and cosine of half the turn. Euler(0, 90,
    // 0) has sy = cy = 0.7071 and gives (0, 0.7071, 0, 0.7071).
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    return ToFloat({cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
                    cy * cx * cz + sy * sx * sz});
}

Vector3 Quaternion::EulerAngles() const {
    // The matrix formulas below hold only for unit quaternions. A zero quaternion becomes identity
    // and reads as (0, 0, 0).
    const QuaternionD q = Normalised(ToDouble(*this));
    // The rotation matrix elements the decomposition needs. With R = Ry * Rx * Rz:
    //   m12 = -sin(x), m10 = cos(x) sin(z), m11 = cos(x) cos(z), m02 = sin(y) cos(x), m22 = cos(y) cos(x).
    const double m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    const double m02 = 2 * (q.x * q.z + q.w * q.y);
    const double m10 = 2 * (q.x * q.y + q.w * q.z);
    const double m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    const double m12 = 2 * (q.y * q.z - q.w * q.x);
    const double m20 = 2 * (q.x * q.z - q.w * q.y);
    const double m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    // hypot is never negative, which confines x to [-90, 90]. For Euler(180, 0, 0), m11 = -1 gives
    // cosX = 1 and x = 0, while m22 = -1 and m11 = -1 turn y and z into 180. atan2 also stays
    // accurate near the poles, where asin would not.
    const double cosX = std::hypot(m10, m11);
    const double ex = std::atan2(-m12, cosX);
    double ey, ez;
    // Near a pole all four arguments of these atan2 calls shrink towards zero together and their
    // ratios become rounding noise.
    if (cosX > 1e-6) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: only y - z (or y + z) is defined. Put it all in y.
        ey = std::atan2(-m20, m00);
        ez = 0;
    }
    return {WrapDegrees(ex * kRadToDeg), WrapDegrees(ey * kRadToDeg), WrapDegrees(ez * kRadToDeg)};
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    const double length = std::sqrt(double(axis.x) * axis.x + double(axis.y) * axis.y + double(axis.z) * axis.z);
    if (length < 1e-12) return Identity();
    const double half = angle * kDegToRad * 0.5;
    // Dividing by length here normalises the axis as part of the scaling: 90 degrees about (0, 2,
    // 0) gives s = 0.3536 and y = 0.7071.
    const double s = std::sin(half) / length;
    return ToFloat({axis.x * s, axis.y * s, axis.z * s, std::cos(half)});
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    QuaternionD q = Normalised(ToDouble(*this));
    const double sinHalf = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    // sinHalf is not negative, so atan2 lies in [0, 180] degrees and doubling reaches 360. A
    // negative w gives an angle above 180 instead of a flipped axis.
    angle = static_cast<float>(2.0 * std::atan2(sinHalf, q.w) * kRadToDeg);
    // No axis can be recovered from so short a vector part. This also covers w = -1, where the
    // line above computed 360, hence the reset to 0.
    if (sinHalf < 1e-9) {
        axis = Vector3::Right();
        angle = 0.0f;
        return;
    }
    axis = Vector3(static_cast<float>(q.x / sinHalf), static_cast<float>(q.y / sinHalf),
                   static_cast<float>(q.z / sinHalf));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const double fromLength = std::sqrt(double(from.x) * from.x + double(from.y) * from.y + double(from.z) * from.z);
    const double toLength = std::sqrt(double(to.x) * to.x + double(to.y) * to.y + double(to.z) * to.z);
    if (fromLength < 1e-12 || toLength < 1e-12) return Identity();
    // Unit directions in double, so only the directions of the inputs matter, not their lengths.
    const double ax = from.x / fromLength, ay = from.y / fromLength, az = from.z / fromLength;
    const double bx = to.x / toLength, by = to.y / toLength, bz = to.z / toLength;
    const double dot = ax * bx + ay * by + az * bz;
    // Here both the cross product and 1 + dot vanish, so the general formula would have no axis
    // left to normalise.
    if (dot < -1.0 + 1e-12) {
        // Opposite directions: half a turn about any axis perpendicular to from.
        Vector3 axis = Vector3::Cross(Vector3::Right(), from);
        // from lies almost along X, so its cross with Right is too short to trust. The threshold
        // scales with from, so its length does not matter. For from = (1, 0, 0), Cross(Up, from)
        // gives (0, 0, -1).
        if (axis.SqrMagnitude() < 1e-6f * from.SqrMagnitude()) axis = Vector3::Cross(Vector3::Up(), from);
        return AngleAxis(180.0f, axis);
    }
    // (a x b, 1 + a.b) normalised is the rotation by the angle between a and b about a x b.
    return ToFloat(Normalised({ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx, 1.0 + dot}));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    // Exact comparison works because Normalized returns exactly Zero for vectors that are too
    // short.
    if (f == Vector3::Zero()) return Identity();
    // The operand order matters: Cross(Up, Forward) is Right in these axes, and swapping them
    // would mirror the basis.
    const Vector3 right = Vector3::Cross(up, f).Normalized();
    if (right == Vector3::Zero()) return FromToRotation(Vector3::Forward(), f);
    // The up passed in need not be perpendicular to f. Cross(f, right) rebuilds one that is, as
    // FromBasis requires.
    return ToFloat(FromBasis(right, Vector3::Cross(f, right), f));
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float sqrNorm = Dot(q, q);
    if (sqrNorm == 0.0f) return Identity();
    // Dividing by the squared norm makes this the true inverse for non-unit input too: (0, 0, 0,
    // 2) gives (0, 0, 0, 0.5).
    return {-q.x / sqrNorm, -q.y / sqrNorm, -q.z / sqrNorm, q.w / sqrNorm};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The angle of conj(a) * b, from atan2 rather than acos(dot) so that small angles stay accurate.
    const QuaternionD p = ToDouble(a), q = ToDouble(b);
    const double w = p.w * q.w + p.x * q.x + p.y * q.y + p.z * q.z;
    const double x = p.w * q.x - p.x * q.w - p.y * q.z + p.z * q.y;
    const double y = p.w * q.y + p.x * q.z - p.y * q.w - p.z * q.x;
    const double z = p.w * q.z - p.x * q.y + p.y * q.x - p.z * q.w;
    const double sinHalf = std::sqrt(x * x + y * y + z * z);
    // fabs(w) treats q and -q as the same rotation and keeps the result within 180. Both atan2
    // arguments scale with the input lengths, so the inputs need not be unit.
    return static_cast<float>(2.0 * std::atan2(sinHalf, std::fabs(w)) * kRadToDeg);
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    const QuaternionD p = Normalised(ToDouble(a));
    QuaternionD q = Normalised(ToDouble(b));
    double dot = p.x * q.x + p.y * q.y + p.z * q.z + p.w * q.w;
    if (dot < 0) {  // take the shorter arc
        // Negating q keeps the same rotation but brings it to p's side, so theta below is at most
        // 90 degrees.
        q = {-q.x, -q.y, -q.z, -q.w};
        dot = -dot;
    }
    double wp, wq;
    // Also keeps a dot that rounding pushed above 1 away from acos, which would return NaN.
    if (dot > 0.9999995) {
        // Nearly the same rotation: sin(theta) is too small to divide by; linear is exact enough here.
        wp = 1.0 - t;
        wq = t;
    } else {
        const double theta = std::acos(dot);
        const double sinTheta = std::sin(theta);
        // Halfway through a 90 degree turn theta is 45 degrees and both weights are 0.3827 /
        // 0.7071 = 0.541. From identity that gives w = 0.541 * 1.7071 = 0.924, the cosine of 22.5
        // degrees.
        wp = std::sin((1.0 - t) * theta) / sinTheta;
        wq = std::sin(t * theta) / sinTheta;
    }
    return ToFloat(Normalised({p.x * wp + q.x * wq, p.y * wp + q.y * wq, p.z * wp + q.z * wq, p.w * wp + q.w * wq}));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    const QuaternionD p = ToDouble(a);
    QuaternionD q = ToDouble(b);
    // Without the flip, blending q with a nearly equal -q would pass close to zero and lose the
    // rotation.
    if (p.x * q.x + p.y * q.y + p.z * q.z + p.w * q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
    const double s = 1.0 - t;
    return ToFloat(Normalised({p.x * s + q.x * t, p.y * s + q.y * t, p.z * s + q.z * t, p.w * s + q.w * t}));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // The zero test must precede the division below. to is returned as given, not normalised.
    if (angle == 0.0f || maxDegreesDelta >= angle) return to;
    // The step as a fraction of the whole turn: 30 of 90 degrees is t = 1/3. A negative
    // maxDegreesDelta gives a negative t and turns away from to.
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

Quaternion Quaternion::Normalize(Quaternion q) { return ToFloat(Normalised(ToDouble(q))); }

// --- Matrix4x4 ---------------------------------------------------------------------------------------------

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    const Vector3 right = q * Vector3::Right();
    const Vector3 up = q * Vector3::Up();
    const Vector3 forward = q * Vector3::Forward();
    return {Vector4(right, 0), Vector4(up, 0), Vector4(forward, 0), Vector4(0, 0, 0, 1)};
}

// Builds the product directly instead of multiplying three matrices: scaling a rotated axis equals
// scaling before rotating. With 90 degrees about Y and scale.x = 2, the first column is (0, 0, -2,
// 0). The final 0 keeps directions free of translation; the 1 marks the position column.
Matrix4x4 Matrix4x4::TRS(Vector3 translation, Quaternion rotation, Vector3 scale) {
    const Vector3 right = rotation * Vector3::Right() * scale.x;
    const Vector3 up = rotation * Vector3::Up() * scale.y;
    const Vector3 forward = rotation * Vector3::Forward() * scale.z;
    return {Vector4(right, 0), Vector4(up, 0), Vector4(forward, 0), Vector4(translation, 1)};
}

namespace {

// Inverse by the adjugate, with the 2x2 minors of the top two rows (s) and the bottom two rows (c) shared
// between the cofactors. Returns false when the matrix is singular relative to the size of its rows.
bool InvertMatrix(const Matrix4x4& matrix, Matrix4x4& inverse, double& determinant) {
    double a[4][4];
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) a[row][column] = matrix(row, column);

    const double s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    const double s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
    const double s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
    const double s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
    const double s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
    const double s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
    const double c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
    const double c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
    const double c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
    const double c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
    const double c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
    const double c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];
    // Laplace expansion over row pairs: each top minor times the complementary bottom minor, with
    // alternating signs.
    determinant = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;

    // Hadamard's bound |det| <= product of row lengths gives the scale to judge "zero" against.
    double bound = 1.0;
    for (const auto& row : a) bound *= std::sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2] + row[3] * row[3]);
    // Relative, so a uniformly tiny scale still inverts: 0.001 on each axis gives determinant 1e-9
    // against a bound of 1e-9. A zero row makes both sides 0 and fails, and the negated form
    // rejects NaN as well.
    if (!(std::fabs(determinant) > 1e-12 * bound)) return false;

    // The adjugate, already transposed: b[row][column] is the cofactor of a[column][row].
    const double b[4][4] = {
        {a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3, -a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3,
         a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3, -a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3},
        {-a[1][0] * c5 + a[1][2] * c2 - a[1][3] * c1, a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1,
         -a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1, a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1},
        {a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0, -a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0,
         a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0, -a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0},
        {-a[1][0] * c3 + a[1][1] * c1 - a[1][2] * c0, a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0,
         -a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0, a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0},
    };
    const double inverseDeterminant = 1.0 / determinant;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            inverse(row, column) = static_cast<float>(b[row][column] * inverseDeterminant);
    return true;
}

}  // namespace

// The success flag is ignored because determinant is filled in even for a singular matrix.
float Matrix4x4::Determinant() const {
    Matrix4x4 unused;
    double determinant = 0;
    InvertMatrix(*this, unused, determinant);
    return static_cast<float>(determinant);
}

Matrix4x4 Matrix4x4::Inverse() const {
    Matrix4x4 inverse;
    double determinant = 0;
    if (!InvertMatrix(*this, inverse, determinant)) return Zero();
    return inverse;
}

// --- ColorUtility ------------------------------------------------------------------------------------------

namespace {

// name is stored in lower case and views a string literal, so it stays valid for the whole run.
struct NamedColor {
    std::string_view name;
    Color32 color;
};

// Searched in order. Some colours appear under two names, such as cyan and aqua. These values
// differ from the Color constants of the same name: green here is half intensity (lime is the full
// one), and yellow is pure.
constexpr NamedColor kNamedColors[] = {
    {"red", {0xFF, 0x00, 0x00, 0xFF}},       {"cyan", {0x00, 0xFF, 0xFF, 0xFF}},
    {"blue", {0x00, 0x00, 0xFF, 0xFF}},      {"darkblue", {0x00, 0x00, 0xA0, 0xFF}},
    {"lightblue", {0xAD, 0xD8, 0xE6, 0xFF}}, {"purple", {0x80, 0x00, 0x80, 0xFF}},
    {"yellow", {0xFF, 0xFF, 0x00, 0xFF}},    {"lime", {0x00, 0xFF, 0x00, 0xFF}},
    {"fuchsia", {0xFF, 0x00, 0xFF, 0xFF}},   {"white", {0xFF, 0xFF, 0xFF, 0xFF}},
    {"silver", {0xC0, 0xC0, 0xC0, 0xFF}},    {"grey", {0x80, 0x80, 0x80, 0xFF}},
    {"gray", {0x80, 0x80, 0x80, 0xFF}},      {"black", {0x00, 0x00, 0x00, 0xFF}},
    {"orange", {0xFF, 0xA5, 0x00, 0xFF}},    {"brown", {0xA5, 0x2A, 0x2A, 0xFF}},
    {"maroon", {0x80, 0x00, 0x00, 0xFF}},    {"green", {0x00, 0x80, 0x00, 0xFF}},
    {"olive", {0x80, 0x80, 0x00, 0xFF}},     {"navy", {0x00, 0x00, 0x80, 0xFF}},
    {"teal", {0x00, 0x80, 0x80, 0xFF}},      {"aqua", {0x00, 0xFF, 0xFF, 0xFF}},
    {"magenta", {0xFF, 0x00, 0xFF, 0xFF}},
};

// The value 0 to 15, or -1 for any other character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
    // Must come first: the next line reads text[0].
    if (text.empty()) return false;
    if (text[0] != '#') {
        for (const NamedColor& named : kNamedColors) {
            if (EqualsIgnoringCase(text, named.name)) {
                color = named.color;
                return true;
            }
        }
        return false;
    }
    const std::string_view hex = text.substr(1);
    // This check also bounds the writes into digits, which has room for eight.
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
    int digits[8];
    for (std::size_t i = 0; i < hex.size(); ++i) {
        digits[i] = HexDigit(hex[i]);
        // Every digit is checked before color is assigned, so a bad one at the end still leaves
        // the caller's value alone.
        if (digits[i] < 0) return false;
    }
    // The alpha entry stays 0xFF when the text has only three channels.
    std::uint8_t channels[4] = {0, 0, 0, 0xFF};
    const bool shortForm = hex.size() <= 4;
    const std::size_t count = shortForm ? hex.size() : hex.size() / 2;
    // A short digit is doubled, and n * 17 does that: 8 becomes 0x88 = 136. "#F80" gives 255, 136,
    // 0 and opaque alpha; the long pair "80" gives 8 * 16 + 0 = 128.
    for (std::size_t i = 0; i < count; ++i)
        channels[i] = static_cast<std::uint8_t>(shortForm ? digits[i] * 17 : digits[2 * i] * 16 + digits[2 * i + 1]);
    color = Color32(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

// Color32 limits each channel to a byte, so each prints as exactly two digits. (1, 0.5, 0) gives
// "FF8000", as 127.5 rounds to the even 128. Alpha is dropped.
std::string ColorUtility::ToHtmlStringRGB(Color color) {
    const Color32 c(color);
    return fmt::format("{:02X}{:02X}{:02X}", unsigned{c.r}, unsigned{c.g}, unsigned{c.b});
}

// TryParseHtmlString accepts this text only once the caller puts '#' in front.
std::string ColorUtility::ToHtmlStringRGBA(Color color) {
    const Color32 c(color);
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", unsigned{c.r}, unsigned{c.g}, unsigned{c.b}, unsigned{c.a});
}

}  // namespace engine
