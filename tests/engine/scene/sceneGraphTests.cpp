// Scene graphs: gathering render images by frustum, type mask and visible distance, the
// query-box hook, the drawing order of sort types, and the globals' life cycle.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/console/console.h"
#include "engine/scene/sceneContainer.h"
#include "engine/scene/sceneGraph.h"
#include "engine/scene/sceneRenderImage.h"

namespace {

// Two separate single bits, so a mask can take one kind and leave the other: ~kPortrait still
// matches kProp.
constexpr U32 kProp = 0x20000;
constexpr U32 kPortrait = 0x1000000;

// One log for every marker. It lives as long as the process, so SetUp clears it, and a test that
// renders twice clears it in between.
std::vector<std::string>& drawLog()
{
   static std::vector<std::string> log;
   return log;
}

// A client-side box that inserts one image of its sort type and logs when it is drawn.
class Marker : public SceneObject
{
public:
   Marker(const char* label, const Point3F& pos, U32 type, U32 sortType = SceneRenderImage::Normal)
      : mLabel(label), mSort(sortType)
   {
      // Comes before addToScene, because the side decides which container the object joins.
      setClientOnly();
      setTypeMask(type);
      // A plain assignment that updates nothing else, so it is made before setPosition places the
      // object and its world box.
      mObjBox = Box3F(-1, -1, -1, 1, 1, 1);
      setPosition(pos);
      addToScene();
   }
   // Runs when a render has picked this object. The new image is handed over to the state and not
   // deleted here; renderObject is called later, once the images are in drawing order.
   bool prepRenderImage(SceneState* state, U32) override
   {
      prepCount++;
      SceneRenderImage* image = new SceneRenderImage;
      image->obj = this;
      image->sortType = mSort;
      image->isTranslucent = mSort == SceneRenderImage::Translucent;
      state->insertRenderImage(image);
      lastGameData = state->gameData;
      return true;
   }
   void renderObject(SceneState*, SceneRenderImage*) override { drawLog().push_back(mLabel); }

   std::string mLabel;
   U32 mSort;
   // Counts the renders that asked for an image, so a test can tell an object that was never asked
   // from one that was merely not drawn.
   U32 prepCount = 0;
   void* lastGameData = nullptr;
};

// Looking along +y from the origin, 90 degrees wide and high.
SceneCamera forwardCamera(F32 farPlane = 1000.0f)
{
   SceneCamera cam;
   // Sides of 1 at a near distance of 1 give 45 degrees each way. At y = 50 the view therefore
   // reaches from x = -50 to 50.
   cam.left = -1.0f;
   cam.right = 1.0f;
   cam.bottom = -1.0f;
   cam.top = 1.0f;
   cam.nearPlane = 1.0f;
   cam.farPlane = farPlane;
   return cam;
}

class SceneGraphTest : public ::testing::Test
{
protected:
   void SetUp() override
   {
      drawLog().clear();
      SceneGraph::createGlobals();
   }
   // The markers go first, while the graphs still exist. The hook and the preference belong to no
   // single graph and would otherwise carry over into the next test.
   void TearDown() override
   {
      markers.clear();
      SceneGraph::setQueryBoxHook(nullptr);
      SceneGraph::destroyGlobals();
      Con::setVariable("$pref::visibleDistanceMod", "");
   }
   // The fixture owns the marker. The returned pointer stays good until TearDown, even when the
   // vector grows, since only the unique_ptrs move.
   Marker* add(const char* label, const Point3F& pos, U32 type = kProp, U32 sort = SceneRenderImage::Normal)
   {
      markers.push_back(std::make_unique<Marker>(label, pos, type, sort));
      return markers.back().get();
   }
   std::vector<std::unique_ptr<Marker>> markers;
};

} // namespace

TEST_F(SceneGraphTest, GlobalsAreMadeOnceAndCleared)
{
   SceneGraph* client = gClientSceneGraph;
   ASSERT_NE(client, nullptr);
   ASSERT_NE(gServerSceneGraph, nullptr);
   EXPECT_TRUE(client->isClient());
   EXPECT_FALSE(gServerSceneGraph->isClient());
   EXPECT_NE(client->getSceneRoot(), nullptr);
   EXPECT_EQ(client->getContainer(), &gClientContainer);
   // A second call keeps the existing graphs instead of replacing them, so pointers already taken
   // stay valid.
   SceneGraph::createGlobals();
   EXPECT_EQ(gClientSceneGraph, client);
   SceneGraph::destroyGlobals();
   EXPECT_EQ(gClientSceneGraph, nullptr);
   EXPECT_EQ(gServerSceneGraph, nullptr);
   // Destroying when both globals are already null must do nothing.
   SceneGraph::destroyGlobals();
   SceneGraph::createGlobals();
}

TEST_F(SceneGraphTest, OnlyObjectsInTheFrustumOfTheMaskAreDrawn)
{
   Marker* ahead = add("ahead", Point3F(0, 50, 0));
   add("behind", Point3F(0, -50, 0));
   // Out of view to the side: x = 200 at a depth of 50, where the view ends at x = 50.
   add("aside", Point3F(200, 50, 0));
   add("portrait", Point3F(0, 60, 0), kPortrait);
   Marker* hidden = add("hidden", Point3F(0, 70, 0));
   hidden->setHidden(true);
   // Switching collision off must not hide an object: this one is drawn, while the hidden one is
   // not.
   Marker* noCollision = add("no collision", Point3F(0, 80, 0));
   noCollision->disableCollision();

   int token = 0;
   gClientSceneGraph->renderScene(forwardCamera(), ~kPortrait, &token);
   EXPECT_EQ(drawLog(), (std::vector<std::string>{"ahead", "no collision"}));
   EXPECT_EQ(ahead->lastGameData, &token);
   EXPECT_EQ(gClientSceneGraph->getLastImageCount(), 2u);

   drawLog().clear();
   gClientSceneGraph->renderScene(forwardCamera(), kPortrait);
   EXPECT_EQ(drawLog(), (std::vector<std::string>{"portrait"}));
   // Still 1 after two renders: the mask drops an object before it is asked for an image, not
   // afterwards.
   EXPECT_EQ(ahead->prepCount, 1u);
}

TEST_F(SceneGraphTest, SortTypesDrawInOrderAndTranslucentBackToFront)
{
   // Added out of drawing order on purpose. Only translucent images are sorted by distance, 90
   // before 20; "house" at 30 stays ahead of the nearer "tree" at 10 because it was added first.
   add("near glass", Point3F(0, 20, 0), kProp, SceneRenderImage::Translucent);
   add("house", Point3F(0, 30, 0));
   add("far glass", Point3F(0, 90, 0), kProp, SceneRenderImage::Translucent);
   add("ground", Point3F(0, 40, 0), kProp, SceneRenderImage::Terrain);
   add("tree", Point3F(0, 10, 0));
   add("sky", Point3F(0, 50, 0), kProp, SceneRenderImage::Sky);
   gClientSceneGraph->renderScene(forwardCamera(), kProp);
   EXPECT_EQ(drawLog(),
             (std::vector<std::string>{"sky", "ground", "house", "tree", "far glass", "near glass"}));
}

TEST_F(SceneGraphTest, VisibleDistanceCapsTheSearch)
{
   add("near", Point3F(0, 100, 0));
   add("far", Point3F(0, 400, 0));
   SceneGraph::Environment env;
   // Shorter than the camera's far plane of 1000, so this is the limit that counts: 100 is found,
   // 400 is not.
   env.visibleDistance = 200.0f;
   gClientSceneGraph->setEnvironment(env);
   EXPECT_FLOAT_EQ(gClientSceneGraph->getVisibleDistance(), 200.0f);
   gClientSceneGraph->renderScene(forwardCamera(), kProp);
   EXPECT_EQ(drawLog(), (std::vector<std::string>{"near"}));

   // The preference multiplies the environment's distance: 200 * 2.5 = 500, which now takes in the
   // marker at 400.
   Con::setVariable("$pref::visibleDistanceMod", "2.5");
   EXPECT_FLOAT_EQ(gClientSceneGraph->getVisibleDistance(), 500.0f);
   drawLog().clear();
   gClientSceneGraph->renderScene(forwardCamera(), kProp);
   EXPECT_EQ(drawLog().size(), 2u);

   // A factor of zero is ignored rather than making everything invisible, so the plain 200 is
   // back.
   Con::setVariable("$pref::visibleDistanceMod", "0");
   EXPECT_FLOAT_EQ(gClientSceneGraph->getVisibleDistance(), 200.0f);
}

TEST_F(SceneGraphTest, QueryBoxHookShrinksWhatIsSearched)
{
   add("left", Point3F(-20, 50, 0));
   add("right", Point3F(20, 50, 0));
   // The hook edits the search box in place. Both markers are inside the frustum, but "left" spans
   // x from -21 to -19 and falls outside a box that starts at 0.
   SceneGraph::setQueryBoxHook([](SceneState*, Box3F* box) { box->minExtents.x = 0.0f; });
   gClientSceneGraph->renderScene(forwardCamera(), kProp);
   EXPECT_EQ(drawLog(), (std::vector<std::string>{"right"}));
}

TEST_F(SceneGraphTest, FrustumFollowsTheCameraTransform)
{
   add("east", Point3F(50, 0, 0));
   add("north", Point3F(0, 50, 0));
   SceneCamera cam = forwardCamera();
   // The camera's forward axis (column 1) turned onto +x.
   cam.transform = MatrixF::makeRotationZ(-M_HALFPI_F);
   SceneState state(gClientSceneGraph, cam, 1);
   // The same boxes as the markers below, tested directly on the state first, so a wrong frustum
   // can be told from a wrong search.
   EXPECT_TRUE(state.isBoxVisible(Box3F(49, -1, -1, 51, 1, 1)));
   EXPECT_FALSE(state.isBoxVisible(Box3F(-1, 49, -1, 1, 51, 1)));
   gClientSceneGraph->renderScene(cam, kProp);
   EXPECT_EQ(drawLog(), (std::vector<std::string>{"east"}));
}
