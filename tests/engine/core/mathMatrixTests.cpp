/*
 * Pins down the conventions of MatrixF and checks its products, inverses and normalisation against
 * them. Elements are stored by row, points are columns, and the position sits in the fourth
 * column, so in a product the right factor acts first. Results are compared within a tolerance
 * where rotations or divisions are involved, and exactly where values are just stored or must be
 * left untouched.
 */
#include <gtest/gtest.h>

#include "engine/core/mMatrix.h"
#include "tests/engine/core/mathTestHelpers.h"

namespace {
// An identity matrix with only the position set, for building products whose order matters.
MatrixF translation(const Point3F& p)
{
   MatrixF m(true);
   m.setPosition(p);
   return m;
}

TEST(MathMatrix, ElementsAreRowMajorAndPointsAreColumns)
{
   MatrixF m(true);
   m(0, 3) = 5.0f; // row 0, column 3: the x of the position
   EXPECT_EQ(m.m[3], 5.0f);
   EXPECT_EQ(m.getPosition(), Point3F(5, 0, 0));

   // The point (1, 0, 0) gets x = 1 + 5 = 6 and y = 2 * 1 = 2. With rows and columns mixed up the
   // 2 would not reach y.
   m(1, 0) = 2.0f; // x feeds into y
   Point3F p(1, 0, 0);
   m.mulP(p);
   EXPECT_EQ(p, Point3F(6, 2, 0));

   EXPECT_TRUE(MatrixF(true).isIdentity());
   // A default matrix is all zeros, not the identity; pass true to get the identity.
   EXPECT_EQ(MatrixF(), MatrixF(false));
   EXPECT_FALSE(MatrixF().isIdentity());
   MatrixF reset = m;
   EXPECT_TRUE(reset.identity().isIdentity());
}

TEST(MathMatrix, MulPTranslatesButMulVDoesNot)
{
   // The quarter turn takes (1, 2, 3) to (-2, 1, 3), and the move then gives (8, 21, 33). mulV
   // stops after the turn.
   const MatrixF m = translation(Point3F(10, 20, 30)) * MatrixF::makeRotationZ(M_HALFPI_F);
   const Point3F in(1, 2, 3);

   Point3F p;
   m.mulP(in, &p);
   EXPECT_TRUE(pointNear(p, Point3F(8, 21, 33)));
   Point3F v;
   m.mulV(in, &v);
   EXPECT_TRUE(pointNear(v, Point3F(-2, 1, 3)));

   Point3F inPlace = in;
   m.mulP(inPlace);
   EXPECT_TRUE(pointNear(inPlace, p));
   inPlace = in;
   m.mulV(inPlace);
   EXPECT_TRUE(pointNear(inPlace, v));

   // The out argument may be the input itself.
   Point3F alias = in;
   // Every component of the result depends on the whole input, so the input must be read in full
   // before anything is written.
   m.mulP(alias, &alias);
   EXPECT_TRUE(pointNear(alias, p));

   // With w = 0 the position column is multiplied away, so the full product matches mulV.
   Point4F h(1, 2, 3, 0);
   m.mul(h);
   EXPECT_TRUE(pointNear(Point3F(h.x, h.y, h.z), v));
   EXPECT_EQ(h.w, 0.0f);
}

TEST(MathMatrix, ProductAppliesTheRightFactorFirst)
{
   const MatrixF rot = MatrixF::makeRotationZ(M_HALFPI_F);
   const MatrixF move = translation(Point3F(5, 0, 0));

   // Turning (1, 0, 0) gives (0, 1, 0) and moving gives (5, 1, 0). In the other order it first
   // becomes (6, 0, 0) and is then turned to (0, 6, 0).
   Point3F a(1, 0, 0);
   (move * rot).mulP(a); // turn, then move
   EXPECT_TRUE(pointNear(a, Point3F(5, 1, 0)));
   Point3F b(1, 0, 0);
   (rot * move).mulP(b); // move, then turn
   EXPECT_TRUE(pointNear(b, Point3F(0, 6, 0)));

   // Either operand may be the result.
   MatrixF x = move;
   // Writing into an operand while it is still being read would spoil later elements, so the left,
   // right and *= forms are each tried.
   x.mul(x, rot);
   EXPECT_TRUE(matrixNear(x, move * rot));
   MatrixF y = rot;
   y.mul(move, y);
   EXPECT_TRUE(matrixNear(y, move * rot));
   MatrixF z = move;
   z *= rot;
   EXPECT_TRUE(matrixNear(z, move * rot));
}

struct TransformCase
{
   EulerF rot;
   Point3F pos;
   Point3F scale;
};

TEST(MathMatrix, InverseRoundTrips)
{
   const TransformCase cases[] = {
      {EulerF(0, 0, 0), Point3F(0, 0, 0), Point3F(1, 1, 1)},
      {EulerF(0.3f, 0, 1.2f), Point3F(10, -20, 5), Point3F(1, 1, 1)},
      {EulerF(-1.1f, 0.4f, -2.9f), Point3F(-300, 800, 12), Point3F(2, 0.5f, 3)},
      {EulerF(1.5f, -0.7f, 3.1f), Point3F(0.1f, 0.2f, -0.3f), Point3F(0.01f, 4, 1)},
   };
   for (const TransformCase& c : cases) {
      MatrixF m(c.rot, c.pos);
      // Scaling each axis differently means the inverse is not simply the transposed rotation; a
      // shortcut for pure rotations would fail here.
      m.scale(c.scale);

      MatrixF inv = m;
      ASSERT_TRUE(inv.inverse());
      EXPECT_TRUE(matrixNear(m * inv, MatrixF(true), 1e-4f)) << c.pos.x;
      EXPECT_TRUE(matrixNear(inv * m, MatrixF(true), 1e-4f)) << c.pos.x;

      MatrixF aff = m;
      ASSERT_TRUE(aff.affineInverse());
      // The affine version must agree with the general inverse on these matrices.
      EXPECT_TRUE(matrixNear(aff, inv, 1e-4f)) << c.pos.x;
      EXPECT_TRUE(aff.isAffine());

      // A point taken there and back again.
      Point3F p(3, -4, 5);
      m.mulP(p);
      inv.mulP(p);
      EXPECT_TRUE(pointNear(p, Point3F(3, -4, 5), 1e-3f)) << c.pos.x;
   }
}

TEST(MathMatrix, InverseOfAProjection)
{
   MatrixF proj; // a perspective-like matrix: the bottom row is not (0, 0, 0, 1)
   proj.setRow(0, Point4F(1.5f, 0, 0, 0));
   proj.setRow(1, Point4F(0, 2, 0, 0));
   proj.setRow(2, Point4F(0, 0, -1.01f, -0.2f));
   proj.setRow(3, Point4F(0, 0, -1, 0));
   EXPECT_FALSE(proj.isAffine());
   MatrixF inv = proj;
   ASSERT_TRUE(inv.inverse());
   EXPECT_TRUE(matrixNear(proj * inv, MatrixF(true)));
}

TEST(MathMatrix, SingularMatricesAreLeftAlone)
{
   MatrixF flat(true);
   // A zero scale on y makes the second column zero, so the determinant is 0 and no inverse
   // exists. Both inverse calls must report that and leave the matrix as it was, position
   // included.
   flat.scale(Point3F(1, 0, 1));
   flat.setPosition(Point3F(1, 2, 3));
   MatrixF copy = flat;
   EXPECT_FALSE(copy.inverse());
   EXPECT_EQ(copy, flat);
   EXPECT_FALSE(copy.affineInverse());
   EXPECT_EQ(copy, flat);
   EXPECT_EQ(MatrixF().determinant(), 0.0f);
}

TEST(MathMatrix, TransposeRowsAndColumns)
{
   MatrixF m;
   // Each element holds its own index, so row r, column c is 4r + c: row 1 reads 4 to 7 and column
   // 1 reads 1, 5, 9, 13.
   for (S32 i = 0; i < 16; i++)
      m.m[i] = (F32)i;
   Point4F row, col;
   m.getRow(1, &row);
   EXPECT_EQ(row, Point4F(4, 5, 6, 7));
   m.getColumn(1, &col);
   EXPECT_EQ(col, Point4F(1, 5, 9, 13));
   Point3F col3;
   m.getColumn(2, &col3);
   EXPECT_EQ(col3, Point3F(2, 6, 10));

   MatrixF t = m;
   t.transpose();
   for (S32 r = 0; r < 4; r++)
      for (S32 c = 0; c < 4; c++)
         EXPECT_EQ(t(r, c), m(c, r));

   m.setColumn(0, Point3F(-1, -2, -3)); // the fourth element stays
   EXPECT_EQ(m(3, 0), 12.0f);
   EXPECT_EQ(m(2, 0), -3.0f);
   // The bottom row still held 12 to 15; isAffine needs it to be (0, 0, 0, 1).
   m.setRow(3, Point4F(0, 0, 0, 1));
   EXPECT_TRUE(m.isAffine());
   m.setPosition(Point3F(7, 8, 9));
   EXPECT_EQ(m.getPosition(), Point3F(7, 8, 9));
   EXPECT_EQ(m.getColumn3F(3), Point3F(7, 8, 9));
}

TEST(MathMatrix, ScaleActsInObjectSpace)
{
   MatrixF m = MatrixF::makeRotationZ(M_HALFPI_F);
   m.setPosition(Point3F(1, 1, 1));
   // Scaling applies before the rotation already in the matrix and does not touch the position, so
   // the order of these two calls does not change the result.
   m.scale(Point3F(2, 3, 4));
   EXPECT_TRUE(pointNear(m.getScale(), Point3F(2, 3, 4)));
   EXPECT_EQ(m.getPosition(), Point3F(1, 1, 1));
   Point3F p(1, 0, 0);
   m.mulP(p);
   EXPECT_TRUE(pointNear(p, Point3F(1, 3, 1))); // x scaled by 2, turned onto +y, moved
}

TEST(MathMatrix, NormalizeRestoresAnOrthonormalRotation)
{
   MatrixF m(EulerF(0.4f, 0, 1.0f), Point3F(3, 2, 1));
   // The second column is the reference axis: normalize keeps its direction and rebuilds the
   // others around it. The scaling below changes its length but not its direction.
   const Point3F forward = m.getColumn3F(1);
   m.scale(Point3F(2, 3, 0.5f));
   // Tilts the third column so that it is no longer perpendicular to the others; correcting
   // lengths alone would not repair that.
   m(0, 2) += 0.2f; // shear
   m.normalize();

   const Point3F x = m.getColumn3F(0), y = m.getColumn3F(1), z = m.getColumn3F(2);
   EXPECT_TRUE(pointNear(y, forward));
   EXPECT_NEAR(x.len(), 1.0f, kMathTol);
   EXPECT_NEAR(z.len(), 1.0f, kMathTol);
   EXPECT_NEAR(mDot(x, y), 0.0f, kMathTol);
   EXPECT_NEAR(mDot(x, z), 0.0f, kMathTol);
   EXPECT_TRUE(pointNear(mCross(x, y), z)); // still right-handed
   EXPECT_EQ(m.getPosition(), Point3F(3, 2, 1));
}

TEST(MathMatrix, NormalizeOfDegenerateRotationsStaysFinite)
{
   MatrixF upAlongForward(true);
   // The second and third columns are now the same, so their cross product is zero and cannot be
   // scaled to unit length. The zero matrix below has no direction at all. Both need substitute
   // axes instead of a division by zero.
   upAlongForward.setColumn(2, Point3F(0, 1, 0));
   MatrixF zero;
   zero.m[15] = 1.0f;
   // The loop variable is a copy because the elements of an initializer list are const and
   // normalize works in place.
   for (MatrixF m : {upAlongForward, zero}) {
      m.normalize();
      const Point3F x = m.getColumn3F(0), y = m.getColumn3F(1), z = m.getColumn3F(2);
      EXPECT_NEAR(x.len(), 1.0f, kMathTol);
      EXPECT_NEAR(y.len(), 1.0f, kMathTol);
      EXPECT_TRUE(pointNear(mCross(x, y), z));
   }
}
} // namespace
