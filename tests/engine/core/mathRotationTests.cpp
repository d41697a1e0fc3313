/*
 * Checks that the ways to express a rotation agree: z rotations, camera Euler angles, an axis with
 * an angle, and quaternions. Most checks turn one form into a matrix and compare that, because
 * different angles or quaternions can describe the same rotation. Camera yaw turns in the opposite
 * sense to makeRotationZ, so the two must not be mixed without a change of sign.
 */
#include <gtest/gtest.h>

#include "engine/core/mMatrix.h"
#include "tests/engine/core/mathTestHelpers.h"

namespace {
// Heading in degrees read back from a transform, the way game code does it.
F32 headingByAtan(const MatrixF& m)
{
   // The first column is where the x axis ends up, (cos, sin), so the angle comes from its y and
   // x. The arctangent covers -180 to 180, and adding 360 to negative results moves -90 to 270.
   F32 deg = mRadToDeg(mAtan(m(1, 0), m(0, 0)));
   if (deg < 0.0f)
      deg += 360.0f;
   return deg;
}

F32 headingByAcos(const MatrixF& m)
{
   // Rounding can push an element slightly past 1, where the arccosine would be NaN, hence the
   // clamp. The arccosine only covers half a turn, so the sign of the sine picks the other half:
   // for -90 it gives pi / 2, which becomes 3 pi / 2, or 270 degrees.
   F32 a = mAcos(mClamp(m(0, 0), -1.0f, 1.0f));
   if (mAsin(mClamp(m(1, 0), -1.0f, 1.0f)) < 0.0f)
      a = 6.2831855f - a;
   return a * 180.0f * 0.3183098861837907f;
}

TEST(MathRotation, RotationZReadsBackAsAHeading)
{
   const struct
   {
      F32 turn;
      F32 heading;
   } cases[] = {
      {0, 0}, {30, 30}, {90, 90}, {-90, 270}, {180, 180}, {-45, 315}, {200, 200}, {-170, 190},
   };
   for (const auto& c : cases) {
      const MatrixF m = MatrixF::makeRotationZ(mDegToRad(c.turn));
      EXPECT_NEAR(headingByAtan(m), c.heading, 1e-3f) << c.turn;
      // The tolerance is wider than for the arctangent, because the arccosine loses precision
      // where the cosine is close to 1 or -1.
      EXPECT_NEAR(headingByAcos(m), c.heading, 1e-2f) << c.turn;
   }
}

TEST(MathRotation, RotationZTurnsCounterClockwise)
{
   const F32 a = 0.6f;
   const MatrixF expected =
      matrixFromRows3(Point3F(mCos(a), -mSin(a), 0), Point3F(mSin(a), mCos(a), 0), Point3F(0, 0, 1));
   EXPECT_TRUE(matrixNear(MatrixF::makeRotationZ(a), expected));

   // A quarter turn has to carry +x to +y, which fixes the sense of rotation independently of the
   // matrix written out above.
   Point3F p(1, 0, 0);
   MatrixF::makeRotationZ(M_HALFPI_F).mulV(p);
   EXPECT_TRUE(pointNear(p, Point3F(0, 1, 0)));

   MatrixF m;
   m.setRotationZ(a);
   EXPECT_EQ(m, MatrixF::makeRotationZ(a));
}

// The expected view direction for a pitch p and a yaw y in radians. Yaw 0 gives +y and a yaw of 90
// degrees gives +x, so yaw runs clockwise seen from above; a pitch of 90 degrees gives (0, 0, -1).
Point3F cameraForward(F32 p, F32 y)
{
   return Point3F(mSin(y) * mCos(p), mCos(y) * mCos(p), -mSin(p));
}

TEST(MathRotation, CameraEulerForwardAxis)
{
   const struct
   {
      F32 pitchDeg, yawDeg;
   } cases[] = {
      {0, 0}, {0, 90}, {30, 0}, {-30, 0}, {45, 135}, {60, -120}, {-80, 300}, {89, 10}, {90, 45},
   };
   for (const auto& c : cases) {
      const F32 p = mDegToRad(c.pitchDeg), y = mDegToRad(c.yawDeg);
      const MatrixF m(EulerF(p, 0, y));
      // Column 1 of the matrix is the forward axis. At a pitch of 90 degrees cos(p) is almost 0,
      // so the axis points straight down whatever the yaw.
      EXPECT_TRUE(pointNear(m.getColumn3F(1), cameraForward(p, y))) << c.pitchDeg << " " << c.yawDeg;
      EXPECT_EQ(m.getPosition(), Point3F(0, 0, 0));
      EXPECT_TRUE(m.isAffine());
   }

   // Yaw 0 looks along +y; a positive pitch looks down.
   EXPECT_TRUE(pointNear(MatrixF(EulerF(0, 0, 0)).getColumn3F(1), Point3F(0, 1, 0)));
   EXPECT_LT(MatrixF(EulerF(0.5f, 0, 0)).getColumn3F(1).z, 0.0f);
   // Roll turns about the forward axis and leaves it where it is.
   EXPECT_TRUE(pointNear(MatrixF(EulerF(0.3f, 0.8f, 1.1f)).getColumn3F(1), cameraForward(0.3f, 1.1f)));
}

TEST(MathRotation, CameraEulerIsYawTimesPitch)
{
   const F32 p = 0.7f, y = -2.2f;
   const MatrixF yawOnly =
      matrixFromRows3(Point3F(mCos(y), mSin(y), 0), Point3F(-mSin(y), mCos(y), 0), Point3F(0, 0, 1));
   const MatrixF pitchOnly =
      matrixFromRows3(Point3F(1, 0, 0), Point3F(0, mCos(p), mSin(p)), Point3F(0, -mSin(p), mCos(p)));
   EXPECT_TRUE(matrixNear(MatrixF(EulerF(0, 0, y)), yawOnly));
   EXPECT_TRUE(matrixNear(MatrixF(EulerF(p, 0, 0)), pitchOnly));
   // The order matters: pitch is applied to a vector first, then yaw. Column 1 of the product is
   // then yaw applied to (0, cos p, -sin p), the same direction that cameraForward gives.
   EXPECT_TRUE(matrixNear(MatrixF(EulerF(p, 0, y)), yawOnly * pitchOnly));

   // The two conventions are opposite senses of turning about z.
   EXPECT_TRUE(matrixNear(MatrixF(EulerF(0, 0, y)), MatrixF::makeRotationZ(-y)));

   const MatrixF placed(EulerF(p, 0, y), Point3F(1, 2, 3));
   EXPECT_EQ(placed.getPosition(), Point3F(1, 2, 3));
}

TEST(MathRotation, EulerReadBackFromAMatrix)
{
   const EulerF cases[] = {
      EulerF(0, 0, 0),           EulerF(0.5f, 0, 1.0f),    EulerF(-1.2f, 0, -3.0f),
      EulerF(0.3f, -0.6f, 2.5f), EulerF(1.5f, 0.2f, 0.1f),
   };
   for (const EulerF& e : cases) {
      const EulerF back = MatrixF(e).toEuler();
      EXPECT_TRUE(matrixNear(MatrixF(back), MatrixF(e))) << e.x << " " << e.y << " " << e.z;
      // Pitch can be compared directly because each case stays within a quarter turn either way;
      // 1.5 is just under pi / 2. Yaw and roll are covered by the matrix comparison.
      EXPECT_NEAR(back.x, e.x, 1e-4f);
   }
   // Straight down: yaw and roll cannot be told apart, but the matrix must come back.
   const EulerF down(M_HALFPI_F, 0.0f, 0.7f);
   const EulerF back = MatrixF(down).toEuler();
   EXPECT_FALSE(mIsNaN(back.x) || mIsNaN(back.y) || mIsNaN(back.z));
   EXPECT_TRUE(matrixNear(MatrixF(back), MatrixF(down), 1e-3f));
}

TEST(MathRotation, AngleAxisAboutZMatchesRotationZ)
{
   for (const F32 deg : {-270.0f, -90.0f, -10.0f, 0.0f, 45.0f, 90.0f, 179.0f}) {
      MatrixF m;
      m.set(AngAxisF(Point3F(0, 0, 1), mDegToRad(deg)));
      EXPECT_TRUE(matrixNear(m, MatrixF::makeRotationZ(mDegToRad(deg)))) << deg;
   }
   // The axis need not be unit length.
   MatrixF scaledAxis;
   scaledAxis.set(AngAxisF(Point3F(0, 0, 5), 1.0f));
   EXPECT_TRUE(matrixNear(scaledAxis, MatrixF::makeRotationZ(1.0f)));
   // A zero axis is no rotation.
   MatrixF none;
   none.set(AngAxisF(Point3F(0, 0, 0), 1.0f));
   EXPECT_TRUE(none.isIdentity());
}

TEST(MathRotation, AngleAxisIsRightHandedAboutEveryAxis)
{
   // Each row is a quarter turn about the axis that carries in to out. The cross product check
   // below verifies the table itself: for perpendicular unit vectors, in x out must be the axis.
   const struct
   {
      Point3F axis, in, out;
   } cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
   };
   for (const auto& c : cases) {
      MatrixF m;
      AngAxisF(c.axis, M_HALFPI_F).setMatrix(&m);
      Point3F v = c.in;
      m.mulV(v);
      EXPECT_TRUE(pointNear(v, c.out)) << c.axis.x << c.axis.y << c.axis.z;
      EXPECT_TRUE(pointNear(mCross(c.in, c.out), c.axis));
   }
}

TEST(MathRotation, AngleAxisFromAMatrix)
{
   Point3F axis(1, -2, 0.5f);
   axis.normalize();
   // The angles stay under pi. At exactly half a turn an axis and its opposite give the same
   // matrix, so the axis could come back with either sign.
   for (const F32 angle : {0.1f, 1.0f, 2.5f, 3.1f}) {
      MatrixF m;
      AngAxisF(axis, angle).setMatrix(&m);
      m.setPosition(Point3F(4, 5, 6)); // ignored
      const AngAxisF back(m);
      EXPECT_NEAR(back.angle, angle, 1e-3f);
      EXPECT_TRUE(pointNear(back.axis, axis, 1e-3f));
   }
   // A negative angle comes back as a positive one about the opposite axis.
   MatrixF m;
   AngAxisF(Point3F(0, 0, 1), -0.5f).setMatrix(&m);
   const AngAxisF back(m);
   EXPECT_NEAR(back.angle, 0.5f, 1e-5f);
   EXPECT_TRUE(pointNear(back.axis, Point3F(0, 0, -1)));

   // Without any rotation no axis can be worked out, so the z axis is given by convention and the
   // angle is exactly 0.
   const AngAxisF none{MatrixF(true)};
   EXPECT_EQ(none.angle, 0.0f);
   EXPECT_EQ(none.axis, Point3F(0, 0, 1));
}

TEST(MathRotation, QuaternionMatrixRoundTrip)
{
   // Half turns about each axis exercise every branch of the matrix-to-quaternion conversion.
   const EulerF cases[] = {
      EulerF(0, 0, 0),      EulerF(0.2f, 0.1f, 0.3f), EulerF(-1.0f, 2.0f, -2.5f), EulerF(M_PI_F, 0, 0),
      EulerF(0, M_PI_F, 0), EulerF(0, 0, M_PI_F),     EulerF(3.0f, 0, 3.1f),      EulerF(1.5f, -3.0f, 0.5f),
   };
   for (const EulerF& e : cases) {
      const MatrixF m(e);
      const QuatF q(m);
      EXPECT_NEAR(mDot(q, q), 1.0f, 1e-5f);
      // q and -q are the same rotation; the conversion from a matrix settles on the one with w not
      // negative.
      EXPECT_GE(q.w, 0.0f);
      MatrixF back;
      q.setMatrix(&back);
      EXPECT_TRUE(matrixNear(back, m, 1e-4f)) << e.x << " " << e.y << " " << e.z;

      // Scale and position do not disturb the rotation.
      MatrixF scaled(e, Point3F(9, 8, 7));
      scaled.scale(Point3F(2, 0.5f, 3));
      const QuatF qs(scaled);
      // The absolute value accepts either sign. In a half turn w is close to 0, so small rounding
      // differences may decide which of q and -q comes out.
      EXPECT_NEAR(mFabs(mDot(qs, q)), 1.0f, 1e-4f);
   }
}

TEST(MathRotation, QuaternionsFollowTheMatrices)
{
   // This axis is about 0.707 long, so the conversions to a quaternion and to a matrix must both
   // allow for its length.
   const Point3F axis(0.3f, 0.4f, -0.5f);
   const QuatF qa(AngAxisF(axis, 0.8f));
   MatrixF ma;
   AngAxisF(axis, 0.8f).setMatrix(&ma);
   MatrixF fromQuat;
   qa.setMatrix(&fromQuat);
   EXPECT_TRUE(matrixNear(fromQuat, ma));

   const QuatF qz(AngAxisF(Point3F(0, 0, 1), 1.3f));
   MatrixF product;
   (qa * qz).setMatrix(&product);
   // Quaternion products follow the order of matrix products: qa * qz stands for ma times the z
   // rotation. A swapped order would fail, as the two axes differ.
   EXPECT_TRUE(matrixNear(product, ma * MatrixF::makeRotationZ(1.3f)));

   MatrixF undone;
   (qa * qa.inverse()).setMatrix(&undone);
   EXPECT_TRUE(matrixNear(undone, MatrixF(true)));

   MatrixF viaSet;
   viaSet.set(qa);
   EXPECT_EQ(viaSet, fromQuat);

   const AngAxisF back(qa);
   EXPECT_NEAR(back.angle, 0.8f, 1e-5f);
}

TEST(MathRotation, ZeroQuaternionNormalizesToIdentity)
{
   QuatF q(0, 0, 0, 0);
   q.normalize();
   EXPECT_TRUE(q.isIdentity());
   MatrixF m;
   // setMatrix has to cope with a zero quaternion on its own, without a call to normalize first.
   QuatF(0, 0, 0, 0).setMatrix(&m);
   EXPECT_TRUE(m.isIdentity());
   QuatF twice(0, 0, 0, 2);
   twice.normalize();
   EXPECT_TRUE(twice.isIdentity());
}
} // namespace
