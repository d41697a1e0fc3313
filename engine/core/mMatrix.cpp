/*
 * Carries out the matrix, axis-angle and quaternion operations and the conversions between them. A
 * matrix becomes an axis and angle by way of QuatF, which first strips the scale from its columns.
 * Functions that build a rotation start from the identity, so any old translation and bottom row
 * are lost. Determinants and inverses are worked in F64 and stored as F32. A failed inverse leaves
 * the matrix untouched.
 */
#include "engine/core/mMatrix.h"

#include <cmath>

namespace {
// Any unit vector perpendicular to v (v unit length).
Point3F anyPerpendicular(const Point3F& v)
{
   // The helper axis must not be nearly parallel to v, or the cross product would vanish. When
   // |v.x| is at least 0.9, |v.y| is at most about 0.44, so the y axis is far enough away.
   const Point3F other = mFabs(v.x) < 0.9f ? Point3F(1.0f, 0.0f, 0.0f) : Point3F(0.0f, 1.0f, 0.0f);
   Point3F p = mCross(v, other);
   p.normalize();
   return p;
}

// 3x3 minor of a row-major 4x4, rows r0 < r1 < r2 and columns c0 < c1 < c2.
F64 minor3(const F32* m, S32 r0, S32 r1, S32 r2, S32 c0, S32 c1, S32 c2)
{
   auto e = [m](S32 r, S32 c) { return (F64)m[r * 4 + c]; };
   return e(r0, c0) * (e(r1, c1) * e(r2, c2) - e(r1, c2) * e(r2, c1)) -
          e(r0, c1) * (e(r1, c0) * e(r2, c2) - e(r1, c2) * e(r2, c0)) +
          e(r0, c2) * (e(r1, c0) * e(r2, c1) - e(r1, c1) * e(r2, c0));
}

// Cofactor (r, c) of a 4x4: the signed minor without row r and column c.
F64 cofactor4(const F32* m, S32 r, S32 c)
{
   // Collect the three remaining indices in ascending order, as minor3 needs: r = 1 gives rows 0,
   // 2, 3.
   S32 rows[3], cols[3];
   for (S32 i = 0, k = 0; i < 4; i++)
      if (i != r)
         rows[k++] = i;
   for (S32 i = 0, k = 0; i < 4; i++)
      if (i != c)
         cols[k++] = i;
   const F64 mnr = minor3(m, rows[0], rows[1], rows[2], cols[0], cols[1], cols[2]);
   return ((r + c) & 1) ? -mnr : mnr;
}
} // namespace

//------------------------------------------------------------------------------
// MatrixF

MatrixF& MatrixF::set(const EulerF& e)
{
   const F32 sp = mSin(e.x), cp = mCos(e.x);
   const F32 sr = mSin(e.y), cr = mCos(e.y);
   const F32 sy = mSin(e.z), cy = mCos(e.z);

   // Rz(yaw) * Rx(pitch) * Ry(roll), written out.
   *this = MatrixF(true);
   m[0] = cy * cr + sy * sp * sr;
   m[1] = sy * cp;
   m[2] = sy * sp * cr - cy * sr;
   m[4] = cy * sp * sr - sy * cr;
   m[5] = cy * cp;
   m[6] = sy * sr + cy * sp * cr;
   m[8] = cp * sr;
   m[9] = -sp;
   m[10] = cp * cr;
   return *this;
}

EulerF MatrixF::toEuler() const
{
   // set() stores -sin(pitch) in m[9]; m[8] and m[10] hold cos(pitch) times the sine and cosine of
   // roll, so their length is cos(pitch). The clamp keeps rounding just past 1 from making asin
   // return NaN.
   const F32 pitch = mAsin(mClamp(-m[9], -1.0f, 1.0f));
   const F32 cosPitch = mSqrt(m[8] * m[8] + m[10] * m[10]);
   // As cosPitch nears 0, the four elements used here vanish and their angles become noise. With
   // roll taken as 0, m[4] is -sin(yaw) and m[0] is cos(yaw), which still give the yaw.
   if (cosPitch > 1e-6f)
      return EulerF(pitch, mAtan(m[8], m[10]), mAtan(m[1], m[5]));
   // Looking straight up or down: roll and yaw turn about the same axis.
   return EulerF(pitch, 0.0f, mAtan(-m[4], m[0]));
}

MatrixF MatrixF::makeRotationZ(F32 angle)
{
   const F32 s = mSin(angle), c = mCos(angle);
   MatrixF r(true);
   r.m[0] = c;
   r.m[1] = -s;
   r.m[4] = s;
   r.m[5] = c;
   return r;
}

MatrixF& MatrixF::mul(const MatrixF& a, const MatrixF& b)
{
   // Build the product aside, because writing into m directly would spoil later elements when a or
   // b is this matrix.
   F32 r[16];
   for (S32 i = 0; i < 4; i++)
      for (S32 j = 0; j < 4; j++)
         r[i * 4 + j] = a.m[i * 4] * b.m[j] + a.m[i * 4 + 1] * b.m[4 + j] + a.m[i * 4 + 2] * b.m[8 + j] +
                        a.m[i * 4 + 3] * b.m[12 + j];
   for (S32 i = 0; i < 16; i++)
      m[i] = r[i];
   return *this;
}

F32 MatrixF::determinant() const
{
   // Expand along the top row; cofactor4 already carries the alternating signs.
   F64 det = 0.0;
   for (S32 c = 0; c < 4; c++)
      det += m[c] * cofactor4(m, 0, c);
   return (F32)det;
}

bool MatrixF::inverse()
{
   // Every cofactor must be ready before m is written, since the result overwrites its own source.
   F64 cof[16];
   for (S32 r = 0; r < 4; r++)
      for (S32 c = 0; c < 4; c++)
         cof[r * 4 + c] = cofactor4(m, r, c);
   F64 det = 0.0;
   for (S32 c = 0; c < 4; c++)
      det += m[c] * cof[c];
   // Only an exactly zero or non-finite determinant is refused; a nearly singular matrix is still
   // inverted.
   if (det == 0.0 || !std::isfinite(det))
      return false;
   // inverse = adjugate / det, the adjugate being the transposed cofactor matrix.
   const F64 inv = 1.0 / det;
   for (S32 r = 0; r < 4; r++)
      for (S32 c = 0; c < 4; c++)
         m[r * 4 + c] = (F32)(cof[c * 4 + r] * inv);
   return true;
}

bool MatrixF::affineInverse()
{
   const F64 a = m[0], b = m[1], c = m[2];
   const F64 d = m[4], e = m[5], f = m[6];
   const F64 g = m[8], h = m[9], k = m[10];
   // These first-row cofactors serve twice: they give the determinant and, once divided by it, the
   // first column of the inverse.
   const F64 c00 = e * k - f * h, c01 = f * g - d * k, c02 = d * h - e * g;
   const F64 det = a * c00 + b * c01 + c * c02;
   if (det == 0.0 || !std::isfinite(det))
      return false;
   const F64 s = 1.0 / det;
   const F64 r[9] = {c00 * s, (c * h - b * k) * s, (b * f - c * e) * s,
                     c01 * s, (a * k - c * g) * s, (c * d - a * f) * s,
                     c02 * s, (b * g - a * h) * s, (a * e - b * d) * s};
   const F64 tx = m[3], ty = m[7], tz = m[11];
   for (S32 i = 0; i < 3; i++) {
      m[i * 4] = (F32)r[i * 3];
      m[i * 4 + 1] = (F32)r[i * 3 + 1];
      m[i * 4 + 2] = (F32)r[i * 3 + 2];
      // Since p' = A p + t gives p = A⁻¹ p' - A⁻¹ t, the new translation is the old one through
      // the inverse, negated. A scale of 2 with x translation 6 gives -3.
      m[i * 4 + 3] = (F32)(-(r[i * 3] * tx + r[i * 3 + 1] * ty + r[i * 3 + 2] * tz));
   }
   m[12] = m[13] = m[14] = 0.0f;
   m[15] = 1.0f;
   return true;
}

MatrixF& MatrixF::transpose()
{
   // Starting at c = r + 1 swaps each pair once; a full range would swap everything back.
   for (S32 r = 0; r < 4; r++)
      for (S32 c = r + 1; c < 4; c++) {
         const F32 t = m[r * 4 + c];
         m[r * 4 + c] = m[c * 4 + r];
         m[c * 4 + r] = t;
      }
   return *this;
}

MatrixF& MatrixF::scale(const Point3F& s)
{
   for (S32 r = 0; r < 4; r++) {
      m[r * 4] *= s.x;
      m[r * 4 + 1] *= s.y;
      m[r * 4 + 2] *= s.z;
   }
   return *this;
}

MatrixF& MatrixF::normalize()
{
   Point3F forward = getColumn3F(1);
   Point3F up = getColumn3F(2);
   forward.normalize();
   if (forward.isZero()) {
      // No forward axis: rebuild it from the other two, or give up on the rotation.
      forward = mCross(up, getColumn3F(0));
      forward.normalize();
      if (forward.isZero())
         forward.set(0.0f, 1.0f, 0.0f);
   }
   // Forward x up gives right, as y x z = x. The old right axis is ignored here, so a mirrored
   // matrix comes out right-handed.
   Point3F right = mCross(forward, up);
   right.normalize();
   if (right.isZero()) {
      // Up is missing or along forward: fall back on the old right axis.
      const Point3F oldRight = getColumn3F(0);
      // Removing the part along forward leaves a vector perpendicular to it.
      right = oldRight - forward * mDot(oldRight, forward);
      right.normalize();
      if (right.isZero())
         right = anyPerpendicular(forward);
   }
   // Right and forward are perpendicular unit vectors, so this needs no normalizing.
   up = mCross(right, forward);
   setColumn(0, right);
   setColumn(1, forward);
   setColumn(2, up);
   return *this;
}

//------------------------------------------------------------------------------
// AngAxisF

void AngAxisF::set(const MatrixF& mat)
{
   set(QuatF(mat));
}

void AngAxisF::set(const QuatF& in)
{
   QuatF q = in;
   q.normalize();
   // q and -q are the same rotation; choosing w >= 0 keeps the angle within [0, pi].
   if (q.w < 0.0f)
      q.set(-q.x, -q.y, -q.z, -q.w);
   const F32 s = mSqrt(q.x * q.x + q.y * q.y + q.z * q.z);
   // With almost no turn the axis direction is just rounding noise, so use the default axis.
   if (s < 1e-7f) {
      axis.set(0.0f, 0.0f, 1.0f);
      angle = 0.0f;
      return;
   }
   axis.set(q.x / s, q.y / s, q.z / s);
   // s and w are the sine and cosine of half the angle. A quarter turn has both near 0.707, so
   // atan gives pi/4, doubled to pi/2.
   angle = 2.0f * mAtan(s, q.w);
}

void AngAxisF::setMatrix(MatrixF* mat) const
{
   Point3F n = axis;
   n.normalize();
   const F32 s = mSin(angle), c = mCos(angle), t = 1.0f - c;
   *mat = MatrixF(true);
   // The identity is already written, so a zero axis leaves no rotation.
   if (n.isZero())
      return;
   F32* m = mat->m;
   // A quarter turn about z has c = 0, s = 1, t = 1, so m[0] = 0, m[1] = -1, m[4] = 1 and m[10] =
   // 1.
   m[0] = t * n.x * n.x + c;
   m[1] = t * n.x * n.y - s * n.z;
   m[2] = t * n.x * n.z + s * n.y;
   m[4] = t * n.x * n.y + s * n.z;
   m[5] = t * n.y * n.y + c;
   m[6] = t * n.y * n.z - s * n.x;
   m[8] = t * n.x * n.z - s * n.y;
   m[9] = t * n.y * n.z + s * n.x;
   m[10] = t * n.z * n.z + c;
}

//------------------------------------------------------------------------------
// QuatF

void QuatF::set(const MatrixF& mat)
{
   // Work on the rotation part with the scale taken out of each column.
   Point3F col[3] = {mat.getColumn3F(0), mat.getColumn3F(1), mat.getColumn3F(2)};
   for (Point3F& c : col)
      c.normalize();
   const F32 m00 = col[0].x, m10 = col[0].y, m20 = col[0].z;
   const F32 m01 = col[1].x, m11 = col[1].y, m21 = col[1].z;
   const F32 m02 = col[2].x, m12 = col[2].y, m22 = col[2].z;

   // Take the root of the largest of the four squares, for precision.
   const F32 trace = m00 + m11 + m22;
   // A half turn about z has trace -1 and w = 0, so dividing by 4w would fail. It reaches the last
   // branch instead, where s = 4 and z = 1.
   if (trace > 0.0f) {
      const F32 s = mSqrt(trace + 1.0f) * 2.0f; // 4w
      set((m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s);
   } else if (m00 > m11 && m00 > m22) {
      const F32 s = mSqrt(getMax(1.0f + m00 - m11 - m22, 0.0f)) * 2.0f; // 4x
      set(0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s);
   } else if (m11 > m22) {
      const F32 s = mSqrt(getMax(1.0f + m11 - m00 - m22, 0.0f)) * 2.0f; // 4y
      set((m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s);
   } else {
      const F32 s = mSqrt(getMax(1.0f + m22 - m00 - m11, 0.0f)) * 2.0f; // 4z
      set((m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s);
   }
   if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || !std::isfinite(w))
      set(0.0f, 0.0f, 0.0f, 1.0f); // NaN in the matrix
   normalize();
   if (w < 0.0f)
      set(-x, -y, -z, -w);
}

void QuatF::set(const AngAxisF& aa)
{
   Point3F n = aa.axis;
   n.normalize();
   if (n.isZero()) {
      set(0.0f, 0.0f, 0.0f, 1.0f);
      return;
   }
   const F32 half = aa.angle * 0.5f;
   const F32 s = mSin(half);
   set(n.x * s, n.y * s, n.z * s, mCos(half));
}

void QuatF::normalize()
{
   // Summing in F64 keeps the squares of large F32 components from overflowing. The negated test
   // below also catches NaN.
   const F64 sq = (F64)x * x + (F64)y * y + (F64)z * z + (F64)w * w;
   if (!(sq > 0.0) || !std::isfinite(sq)) {
      set(0.0f, 0.0f, 0.0f, 1.0f);
      return;
   }
   const F64 s = 1.0 / std::sqrt(sq);
   set((F32)(x * s), (F32)(y * s), (F32)(z * s), (F32)(w * s));
}

void QuatF::setMatrix(MatrixF* mat) const
{
   // The formulas below hold only for unit length, so normalize a copy and leave this quaternion
   // alone.
   QuatF q = *this;
   q.normalize();
   const F32 xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
   const F32 xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
   const F32 wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
   *mat = MatrixF(true);
   F32* m = mat->m;
   m[0] = 1.0f - 2.0f * (yy + zz);
   m[1] = 2.0f * (xy - wz);
   m[2] = 2.0f * (xz + wy);
   m[4] = 2.0f * (xy + wz);
   m[5] = 1.0f - 2.0f * (xx + zz);
   m[6] = 2.0f * (yz - wx);
   m[8] = 2.0f * (xz - wy);
   m[9] = 2.0f * (yz + wx);
   m[10] = 1.0f - 2.0f * (xx + yy);
}
