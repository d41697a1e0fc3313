// The resource info display: entries, layout, the "OnStart" call, placement over its target
// through the play view, and drawing with icons missing from the table.

#include <gtest/gtest.h>

#include "Game/UI/HUD/ui_resourceinfo.h"
#include "engine/core/stringFunctions.h"
#include "engine/gui/guiTSControl.h"
#include "tests/engine/gui/guiTestSupport.h"

namespace {

using KVG::KVGuiTarget;
using KVG::KVResourceInfo;

constexpr S32 kTargetId = 777;

// Takes the place of the game's object lookup. Only kTargetId is found, so another id behaves like
// a target that is no game object.
bool FindStandIn(S32 id, KVGuiTarget::TargetInfo& info)
{
   if (id != kTargetId)
      return false;
   info.position.set(0.0f, 0.0f, 0.0f);
   info.boxHeight = 2.0f;
   return true;
}

// The play view: looks along +y at the origin from 10 units back.
class PlayView : public GuiTSCtrl
{
public:
   // An identity matrix looks along +y, so from y = -10 the target at the origin lies straight
   // ahead at distance 10, between the near plane at 1 and the far plane at 100.
   bool processCameraQuery(CameraQuery* query) override
   {
      query->cameraMatrix.identity();
      query->cameraMatrix.setPosition(Point3F(0, -10, 0));
      query->nearPlane = 1.0f;
      query->farPlane = 100.0f;
      return true;
   }
};

// The target finder and the icon table are static and outlive a test, so they are set up before
// any control is made and reset before the canvas goes. The frame drawn in SetUp is needed because
// placement projects through the matrices the view kept from its last drawing.
class ResourceInfoTest : public guiTest::CanvasTest
{
protected:
   void SetUp() override
   {
      CanvasTest::SetUp();
      KVGuiTarget::SetTargetFinder(&FindStandIn);
      KVResourceInfo::ClearIcons();
      view = make<PlayView>("PlayGui", RectI(0, 0, Size, Size), content);
      frame(); // the view keeps its matrices
      // Counts the layouts from script. Until the first call $starts is unset and reads as an
      // empty string, not as 0.
      Con::evaluate("function KVResourceInfo::OnStart(%this) { $starts++; }");
   }
   void TearDown() override
   {
      KVResourceInfo::ClearIcons();
      KVGuiTarget::SetTargetFinder(nullptr);
      CanvasTest::TearDown();
   }

   // The extra fields are pasted into the script block, so each needs its own semicolon. Returns
   // null if the control was refused; otherwise it is a child of the play view, which placement
   // depends on.
   KVResourceInfo* makeInfo(const char* fields = "")
   {
      Con::evaluatef("new KVResourceInfo(Info) { target = %d; extent = \"8 8\"; %s };", kTargetId, fields);
      auto* info = Sim::findObject<KVResourceInfo>("Info");
      if (info)
         view->addObject(info);
      return info;
   }

   PlayView* view = nullptr;
};

TEST_F(ResourceInfoTest, AddResourceDataAppendsSignedEntries)
{
   KVResourceInfo* info = makeInfo();
   ASSERT_NE(info, nullptr);
   // Assigning the field appends an entry instead of replacing a value. The text is an amount and
   // an icon index; the sign is split off, so -3 is kept as "-" and "3".
   Con::evaluate("Info.addResourceData = \"0 2\"; Info.addResourceData = \"5 -1\";"
                 "Info.addResourceData = \"-3 2\"; Info.addResourceData = \"4 0\";");
   const auto& entries = info->GetEntries();
   ASSERT_EQ(entries.size(), 2u) << "amount 0 and icon -1 add nothing";
   EXPECT_STREQ(entries[0].sign, "-");
   EXPECT_STREQ(entries[0].number, "3");
   EXPECT_EQ(entries[0].icon, 2);
   EXPECT_STREQ(entries[1].sign, "+");
   EXPECT_STREQ(entries[1].number, "4");
}

TEST_F(ResourceInfoTest, WithoutAGameObjectTargetTheControlIsNotAdded)
{
   // The finder knows no id 1, so registration fails and the name can't be found afterwards.
   Con::evaluate("new KVResourceInfo(Lost) { target = 1; };");
   EXPECT_EQ(Sim::findObject("Lost"), nullptr);
}

TEST_F(ResourceInfoTest, OnStartRunsAtEachLayoutAndNotWithoutEntries)
{
   // Without entries UpdatePlacement returns false before any layout. With one, the first call
   // lays the control out and runs OnStart, and later calls reuse that layout. InflateBounds is
   // called after a placement and before the next one.
   KVResourceInfo* info = makeInfo();
   ASSERT_NE(info, nullptr);
   EXPECT_FALSE(info->UpdatePlacement());
   EXPECT_STREQ(Con::getVariable("$starts"), "");

   Con::evaluate("Info.addResourceData = \"5 0\";");
   EXPECT_TRUE(info->UpdatePlacement());
   EXPECT_STREQ(Con::getVariable("$starts"), "1");
   EXPECT_GE(info->GetRowHeight(), 8) << "at least the icon height";
   info->InflateBounds();
   EXPECT_TRUE(info->UpdatePlacement());
   EXPECT_STREQ(Con::getVariable("$starts"), "1") << "laid out once";
   info->InflateBounds();

   // A new entry throws the old layout away: the row height falls to 0 and the extent to 8 by 8
   // until the next placement measures again, which is why OnStart runs a second time.
   Con::evaluate("Info.addResourceData = \"-2 1\";");
   EXPECT_EQ(info->GetRowHeight(), 0);
   EXPECT_EQ(info->getExtent(), Point2I(8, 8)) << "back to the icon size";
   EXPECT_TRUE(info->UpdatePlacement());
   EXPECT_STREQ(Con::getVariable("$starts"), "2");
}

TEST_F(ResourceInfoTest, PlacedOverItsTargetAndKeptInsideThePlayView)
{
   KVResourceInfo* info = makeInfo();
   ASSERT_NE(info, nullptr);
   Con::evaluate("Info.addResourceData = \"5 0\";");
   ASSERT_TRUE(info->UpdatePlacement());
   // The bounds are inflated back before the centre is measured. The tolerance of 2 covers the
   // integer halving and the rounding of the projected point.
   info->InflateBounds();
   // The target projects to the centre of the view.
   const Point2I centre(info->getPosition().x + info->getExtent().x / 2,
                        info->getPosition().y + info->getExtent().y / 2);
   EXPECT_NEAR(centre.x, Size / 2, 2);
   EXPECT_NEAR(centre.y, Size / 2, 2);

   // An offset of 1000 pixels pushes the control past the right edge. Its position is still
   // corrected, but the false result tells the caller not to show it.
   Con::evaluate("Info.screenOffset = \"1000 0\";");
   EXPECT_FALSE(info->UpdatePlacement()) << "moved back inside: not shown";
   EXPECT_LE(info->getPosition().x + info->getExtent().x, Size + 1) << "inside, once inflated back";
}

TEST_F(ResourceInfoTest, IconsFromTheTableAndEntriesWithoutOne)
{
   // An image that can't be loaded gives -1 and takes no place in the table, so the next icon
   // still gets index 0.
   EXPECT_STREQ(Con::evaluate("return addResourceInfoIcon(\"no/such/icon\", 1, 0, 0);"), "-1");
   EXPECT_EQ(KVResourceInfo::GetIconCount(), 0u);
   gfxTest::ScratchDir dir;
   GBitmap green(4, 4, GBitmap::RGB);
   for (U32 y = 0; y < 4; y++)
      for (U32 x = 0; x < 4; x++)
         green.setColor(x, y, ColorI(0, 255, 0));
   std::vector<U8> png;
   ASSERT_TRUE(green.writePNG(png));
   dir.write("gold.png", png);
   // Adding the same file twice makes two entries, with indexes 0 and 1; the table does not merge
   // duplicates.
   for (int i = 0; i < 2; i++)
      EXPECT_EQ(
         dAtoi(Con::evaluatef("return addResourceInfoIcon(\"%s\", 1, 1, 0);", dir.at("gold.png").c_str())),
         i);

   Con::evaluate("new GuiControlProfile(SmallProfile) { fontSize = 6; };");
   KVResourceInfo* info = makeInfo("profile = SmallProfile;");
   ASSERT_NE(info, nullptr);
   // Icon 7 is past the table's end: its text still draws, without an icon.
   Con::evaluate("Info.addResourceData = \"5 7\"; Info.addResourceData = \"2 1\";");
   frame();
   ASSERT_GT(info->GetRowHeight(), 0);
   GBitmap screen;
   ASSERT_TRUE(GFX::readScreen(screen));
   U32 lit = 0;
   for (U32 y = 0; y < U32(Size); y++)
      for (U32 x = 0; x < U32(Size); x++) {
         ColorI c;
         screen.getColor(x, y, c);
         // Counts strongly green pixels, with some slack for filtering and blending. More than 20
         // are needed, which is more than the 4 * 4 = 16 pixels of the bitmap itself.
         lit += c.g > 200 && c.r < 60 && c.b < 60;
      }
   EXPECT_GT(lit, 20u) << "icon 1 is drawn";
}

} // namespace
