#pragma once
// Rotations and 4x4 transforms.
//
// MatrixF is stored row-major (element (r, c) is m[r * 4 + c]) and works on column vectors:
// mulP(p) = M * (p, 1), so column 3 holds the position and columns 0, 1, 2 are the images of
// the x, y and z axes. A * B applies B first.
//
// Two rotation conventions live side by side, and must not be swapped:
// - Camera: set(EulerF(pitch, roll, yaw)) = Rz(yaw) * Rx(pitch) * Ry(roll), each factor
//   turning clockwise about its axis. Yaw-only rows are (cos y, sin y, 0), (-sin y, cos y, 0),
//   (0, 0, 1); pitch-only rows are (1, 0, 0), (0, cos p, sin p), (0, -sin p, cos p). The forward
//   axis (column 1) is (sin y cos p, cos y cos p, -sin p): yaw 0 looks along +y and a positive
//   pitch looks down. Roll is applied first, about the forward axis.
// - Game objects: makeRotationZ(a) turns counter-clockwise about z (right-hand rule), rows
//   (cos a, -sin a, 0), (sin a, cos a, 0), (0, 0, 1). AngAxisF and QuatF follow the same
//   right-hand rule.

#include "engine/core/mMath.h"
#include "engine/core/mPoint.h"
#include "engine/core/types.h"

class MatrixF;
class QuatF;

// Angles in radians: x is pitch, y roll, z yaw (camera convention, see above).
class EulerF : public Point3F
{
public:
   constexpr EulerF() = default;
   constexpr EulerF(F32 pitch, F32 roll, F32 yaw) : Point3F(pitch, roll, yaw) {}
   constexpr explicit EulerF(const Point3F& p) : Point3F(p) {}
};

// A right-handed rotation of angle radians about axis. The axis need not be unit length;
// a zero axis means no rotation.
class AngAxisF
{
public:
   Point3F axis = Point3F(0.0f, 0.0f, 1.0f);
   F32 angle = 0.0f;

   constexpr AngAxisF() = default;
   constexpr AngAxisF(const Point3F& in_axis, F32 in_angle) : axis(in_axis), angle(in_angle) {}
   explicit AngAxisF(const MatrixF& mat) { set(mat); }
   explicit AngAxisF(const QuatF& q) { set(q); }

   void set(const Point3F& in_axis, F32 in_angle)
   {
      axis = in_axis;
      angle = in_angle;
   }
   // From the rotation part (scale is ignored). The result has a unit axis and an angle in
   // [0, pi]; no rotation gives axis (0, 0, 1), angle 0.
   void set(const MatrixF& mat);
   void set(const QuatF& q);
   // Writes the rotation into mat, with no translation.
   void setMatrix(MatrixF* mat) const;
};

// Rotation quaternion (x, y, z) = axis * sin(angle / 2), w = cos(angle / 2).
class QuatF
{
public:
   F32 x = 0.0f;
   F32 y = 0.0f;
   F32 z = 0.0f;
   F32 w = 1.0f;

   constexpr QuatF() = default;
   constexpr QuatF(F32 in_x, F32 in_y, F32 in_z, F32 in_w) : x(in_x), y(in_y), z(in_z), w(in_w) {}
   explicit QuatF(const MatrixF& mat) { set(mat); }
   explicit QuatF(const AngAxisF& aa) { set(aa); }

   void set(F32 in_x, F32 in_y, F32 in_z, F32 in_w)
   {
      x = in_x;
      y = in_y;
      z = in_z;
      w = in_w;
   }
   // From the rotation part (scale is ignored); the result is unit length with w >= 0.
   void set(const MatrixF& mat);
   void set(const AngAxisF& aa);
   // Writes the rotation into mat, with no translation. The quaternion need not be unit length.
   void setMatrix(MatrixF* mat) const;

   // Unit length; a zero quaternion becomes the identity rather than NaN.
   void normalize();
   bool isIdentity() const { return x == 0.0f && y == 0.0f && z == 0.0f && w == 1.0f; }
   // The opposite rotation of a unit quaternion.
   QuatF inverse() const { return QuatF(-x, -y, -z, w); }
   // a * b rotates by b first, then by a, as the matrices do.
   QuatF operator*(const QuatF& b) const
   {
      return QuatF(w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
                   w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z);
   }
   constexpr bool operator==(const QuatF& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
   constexpr bool operator!=(const QuatF& o) const { return !(*this == o); }
};

inline F32 mDot(const QuatF& a, const QuatF& b)
{
   return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

//------------------------------------------------------------------------------

class MatrixF
{
public:
   F32 m[16] = {};

   // The zero matrix; MatrixF(true) is the identity.
   constexpr MatrixF() = default;
   constexpr explicit MatrixF(bool makeIdentity)
   {
      if (makeIdentity)
         m[0] = m[5] = m[10] = m[15] = 1.0f;
   }
   explicit MatrixF(const EulerF& e) { set(e); }
   MatrixF(const EulerF& e, const Point3F& pos) { set(e, pos); }

   F32& operator()(S32 row, S32 col) { return m[row * 4 + col]; }
   F32 operator()(S32 row, S32 col) const { return m[row * 4 + col]; }
   F32* data() { return m; }
   const F32* data() const { return m; }

   MatrixF& identity()
   {
      *this = MatrixF(true);
      return *this;
   }
   bool isIdentity() const { return *this == MatrixF(true); }
   // Bottom row (0, 0, 0, 1): no projection.
   bool isAffine() const { return m[12] == 0.0f && m[13] == 0.0f && m[14] == 0.0f && m[15] == 1.0f; }

   // Each set() replaces the whole matrix; without a position the translation is zero.
   MatrixF& set(const EulerF& e);
   MatrixF& set(const EulerF& e, const Point3F& pos)
   {
      set(e);
      setPosition(pos);
      return *this;
   }
   MatrixF& set(const AngAxisF& aa)
   {
      aa.setMatrix(this);
      return *this;
   }
   MatrixF& set(const QuatF& q)
   {
      q.setMatrix(this);
      return *this;
   }
   // Game-object rotation about z, counter-clockwise; no translation.
   static MatrixF makeRotationZ(F32 angle);
   MatrixF& setRotationZ(F32 angle)
   {
      *this = makeRotationZ(angle);
      return *this;
   }
   // Camera-convention angles of the rotation part, which must be orthonormal: pitch in
   // [-pi/2, pi/2]; when looking straight up or down, roll is 0 and yaw takes the whole turn.
   EulerF toEuler() const;

   // this = a * b; either may be this matrix.
   MatrixF& mul(const MatrixF& a, const MatrixF& b);
   // this = this * b
   MatrixF& mul(const MatrixF& b) { return mul(*this, b); }
   MatrixF operator*(const MatrixF& b) const
   {
      MatrixF r;
      r.mul(*this, b);
      return r;
   }
   MatrixF& operator*=(const MatrixF& b) { return mul(*this, b); }

   // p = M * (p, 1), without a projective divide.
   void mulP(const Point3F& in, Point3F* out) const
   {
      const Point3F p = in; // out may alias in
      out->x = m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3];
      out->y = m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7];
      out->z = m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11];
   }
   void mulP(Point3F& p) const { mulP(p, &p); }
   // v = M * (v, 0): the rotation (and scale) part only.
   void mulV(const Point3F& in, Point3F* out) const
   {
      const Point3F v = in;
      out->x = m[0] * v.x + m[1] * v.y + m[2] * v.z;
      out->y = m[4] * v.x + m[5] * v.y + m[6] * v.z;
      out->z = m[8] * v.x + m[9] * v.y + m[10] * v.z;
   }
   void mulV(Point3F& v) const { mulV(v, &v); }
   // Full 4x4 product with a homogeneous point.
   void mul(Point4F& p) const
   {
      const Point4F v = p;
      p.x = m[0] * v.x + m[1] * v.y + m[2] * v.z + m[3] * v.w;
      p.y = m[4] * v.x + m[5] * v.y + m[6] * v.z + m[7] * v.w;
      p.z = m[8] * v.x + m[9] * v.y + m[10] * v.z + m[11] * v.w;
      p.w = m[12] * v.x + m[13] * v.y + m[14] * v.z + m[15] * v.w;
   }

   F32 determinant() const;
   // General inverse. A singular matrix is left unchanged and the answer is false.
   bool inverse();
   // Inverse of an affine matrix (any invertible rotation, scale and shear plus a translation);
   // the bottom row is taken as (0, 0, 0, 1). A singular matrix is left unchanged, answer false.
   bool affineInverse();
   MatrixF& transpose();

   // Columns and rows 0..3. The Point3F forms read or write the first three elements only.
   void getColumn(S32 col, Point3F* out) const { out->set(m[col], m[4 + col], m[8 + col]); }
   void getColumn(S32 col, Point4F* out) const { out->set(m[col], m[4 + col], m[8 + col], m[12 + col]); }
   Point3F getColumn3F(S32 col) const { return Point3F(m[col], m[4 + col], m[8 + col]); }
   void setColumn(S32 col, const Point3F& v)
   {
      m[col] = v.x;
      m[4 + col] = v.y;
      m[8 + col] = v.z;
   }
   void setColumn(S32 col, const Point4F& v)
   {
      m[col] = v.x;
      m[4 + col] = v.y;
      m[8 + col] = v.z;
      m[12 + col] = v.w;
   }
   void getRow(S32 row, Point3F* out) const { out->set(m[row * 4], m[row * 4 + 1], m[row * 4 + 2]); }
   void getRow(S32 row, Point4F* out) const
   {
      out->set(m[row * 4], m[row * 4 + 1], m[row * 4 + 2], m[row * 4 + 3]);
   }
   void setRow(S32 row, const Point3F& v)
   {
      m[row * 4] = v.x;
      m[row * 4 + 1] = v.y;
      m[row * 4 + 2] = v.z;
   }
   void setRow(S32 row, const Point4F& v)
   {
      m[row * 4] = v.x;
      m[row * 4 + 1] = v.y;
      m[row * 4 + 2] = v.z;
      m[row * 4 + 3] = v.w;
   }
   Point3F getPosition() const { return getColumn3F(3); }
   void setPosition(const Point3F& pos) { setColumn(3, pos); }

   // this = this * diag(s, 1): scales the object-space axes, the position stays.
   MatrixF& scale(const Point3F& s);
   // Lengths of columns 0, 1 and 2.
   Point3F getScale() const
   {
      return Point3F(getColumn3F(0).len(), getColumn3F(1).len(), getColumn3F(2).len());
   }
   // Makes the rotation part orthonormal, keeping the direction of column 1 (forward) and
   // then the plane of columns 1 and 2; scale is removed, the position stays.
   MatrixF& normalize();

   bool operator==(const MatrixF& o) const
   {
      for (S32 i = 0; i < 16; i++)
         if (m[i] != o.m[i])
            return false;
      return true;
   }
   bool operator!=(const MatrixF& o) const { return !(*this == o); }
};
