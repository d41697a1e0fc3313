// The 3D view: its render keeps the view, and project/unproject map through it.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>

#include "engine/gui/guiTSControl.h"
#include "tests/engine/gui/guiTestSupport.h"

namespace {

// A view with a camera that the test can place. Answering the camera query with true is what lets
// a frame draw the world and keep the view; the plain control in the last test has no such answer.
class FixedCameraCtrl : public GuiTSCtrl
{
public:
   MatrixF camera = MatrixF(true);
   bool rendered = false;
   bool processCameraQuery(CameraQuery* query) override
   {
      query->cameraMatrix = camera;
      query->nearPlane = 1.0f;
      query->farPlane = 100.0f;
      // A quarter turn in radians. At this angle the view reaches as far to each side as it is
      // deep: 1 to the left and right at distance 1.
      query->fov = 1.5707964f;
      return true;
   }
   void renderWorld(const RectI&) override
   {
      rendered = true;
      glColor3f(1, 1, 0);
      // A box straight ahead of the camera (which looks along +y from (0, -10, 0)).
      dglSolidCube(Point3F(2, 2, 2), Point3F(0, 0, 0));
   }
};

class TSControlTest : public guiTest::CanvasTest
{};

TEST_F(TSControlTest, UnprojectDepthsLieOnOneRayAndProjectInverts)
{
   auto* view = make<FixedCameraCtrl>("View", RectI(0, 0, Size, Size), content);
   // Ten units behind the origin and looking along +y, the camera has the origin straight ahead.
   // It must be placed before the frame is drawn, because project and unproject use the view kept
   // by that render.
   view->camera.setPosition(Point3F(0, -10, 0));
   EXPECT_FALSE(view->hasSavedView());
   frame();
   ASSERT_TRUE(view->rendered);
   ASSERT_TRUE(view->hasSavedView());
   EXPECT_EQ(pixel(32, 32), ColorI(255, 255, 0)) << "the world was drawn";
   // The box covers only the middle of the view, so a pixel near the corner must keep the
   // background.
   EXPECT_EQ(pixel(2, 2), ColorI(0, 0, 0));

   const Point3F eye(0, -10, 0);
   Point3F nearPoint, farPoint, behind;
   // The centre is at 32, so 16 is halfway out to the left and the top. With the quarter-turn view
   // and the near plane 1 ahead, the point lies at about x = -0.5 and z = 0.5.
   ASSERT_TRUE(view->unproject(Point3F(16, 16, 0), &nearPoint));
   ASSERT_TRUE(view->unproject(Point3F(16, 16, 1), &farPoint));
   // Depth changes with the inverse of distance, so -1 is not behind the eye: with planes at 1 and
   // 100 it falls about half a unit ahead.
   ASSERT_TRUE(view->unproject(Point3F(16, 16, -1), &behind));
   // Depth 0 is on the near plane (1 ahead), 1 on the far plane (100 ahead).
   EXPECT_NEAR(nearPoint.y - eye.y, 1.0f, 1e-3f);
   // Near the far plane a tiny error in depth moves the point a long way, hence the wider
   // tolerance here.
   EXPECT_NEAR(farPoint.y - eye.y, 100.0f, 0.05f);
   EXPECT_LT(nearPoint.x, 0.0f) << "left of the centre";
   EXPECT_GT(nearPoint.z, 0.0f) << "above the centre";
   // All three on the line through the eye.
   auto direction = [&](const Point3F& p) {
      Point3F d(p.x - eye.x, p.y - eye.y, p.z - eye.z);
      const F32 len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
      return Point3F(d.x / len, d.y / len, d.z / len);
   };
   const Point3F dn = direction(nearPoint), df = direction(farPoint), db = direction(behind);
   EXPECT_NEAR(dn.x, df.x, 1e-3f);
   EXPECT_NEAR(dn.z, df.z, 1e-3f);
   // An absolute product of 1 means the directions are parallel but leaves the sign open; the two
   // checks after it settle on which side of the eye the point lies.
   EXPECT_NEAR(std::fabs(dn.x * db.x + dn.y * db.y + dn.z * db.z), 1.0f, 1e-3f) << "-1 is on the same line";
   EXPECT_GT(behind.y - eye.y, 0.0f) << "in front of the eye";
   EXPECT_LT(behind.y - eye.y, 1.0f) << "on the eye's side of the near plane";

   Point3F screen;
   // The far point came from (16, 16, 1), so projecting it has to give those numbers back.
   ASSERT_TRUE(view->project(farPoint, &screen));
   EXPECT_NEAR(screen.x, 16.0f, 0.01f);
   EXPECT_NEAR(screen.y, 16.0f, 0.01f);
   EXPECT_NEAR(screen.z, 1.0f, 1e-4f);
   // The origin lies on the camera's axis and must land in the centre of the view.
   ASSERT_TRUE(view->project(Point3F(0, 0, 0), &screen));
   EXPECT_NEAR(screen.x, 32.0f, 0.01f);
   EXPECT_NEAR(screen.y, 32.0f, 0.01f);
}

TEST_F(TSControlTest, WithoutACameraNothingIsSaved)
{
   auto* view = make<GuiTSCtrl>("Plain", RectI(0, 0, Size, Size), content);
   // Even after a drawn frame there is no view to map through, so both calls must report failure
   // and `out` is not looked at.
   frame();
   Point3F out;
   EXPECT_FALSE(view->unproject(Point3F(1, 1, 0), &out));
   EXPECT_FALSE(view->project(Point3F(0, 0, 0), &out));
}

} // namespace
