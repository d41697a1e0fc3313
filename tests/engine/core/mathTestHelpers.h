/*
 * Lets EXPECT_TRUE report which values were off, by returning an assertion result with a message
 * instead of a bare bool. The tolerance is absolute and applies to each component on its own, so
 * it suits values around 1; near 1000, neighbouring floats are already further apart than the
 * default.
 */
#pragma once
// Approximate comparisons shared by the math tests.

#include <gtest/gtest.h>

#include "engine/core/mMatrix.h"
#include "engine/core/mPoint.h"

inline constexpr F32 kMathTol = 1e-5f;

inline ::testing::AssertionResult pointNear(const Point3F& actual, const Point3F& expected,
                                            F32 tol = kMathTol)
{
   // Success needs all three comparisons to hold. A NaN makes them false and so ends in the
   // failure below.
   if (mFabs(actual.x - expected.x) <= tol && mFabs(actual.y - expected.y) <= tol &&
       mFabs(actual.z - expected.z) <= tol)
      return ::testing::AssertionSuccess();
   return ::testing::AssertionFailure()
          << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not near (" << expected.x
          << ", " << expected.y << ", " << expected.z << ")";
}

inline ::testing::AssertionResult matrixNear(const MatrixF& actual, const MatrixF& expected,
                                             F32 tol = kMathTol)
{
   // The test is written as !(difference <= tol) so that a NaN element fails; difference > tol
   // would be false for NaN and let it through. The first element that differs ends the search.
   for (S32 r = 0; r < 4; r++)
      for (S32 c = 0; c < 4; c++)
         if (!(mFabs(actual(r, c) - expected(r, c)) <= tol))
            return ::testing::AssertionFailure() << "element (" << r << ", " << c << ") is " << actual(r, c)
                                                 << ", expected " << expected(r, c);
   return ::testing::AssertionSuccess();
}

// Rows given as in a written matrix; the rest of the 4x4 is the identity.
inline MatrixF matrixFromRows3(const Point3F& r0, const Point3F& r1, const Point3F& r2)
{
   MatrixF m(true);
   m.setRow(0, r0);
   m.setRow(1, r1);
   m.setRow(2, r2);
   return m;
}
