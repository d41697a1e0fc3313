// StaticShape: its datablock class, its type bits and its script callbacks.

#include <gtest/gtest.h>

#include "engine/game/staticShape.h"
#include "engine/sim/simBase.h"
#include "tests/engine/game/shapeTestSupport.h"

using namespace shapeTest;

namespace {
class StaticShapeTest : public ShapeTest
{};
} // namespace

TEST_F(StaticShapeTest, OnlyStaticShapeDataIsTaken)
{
   // Both datablocks load the same shape file, so only their class can explain why one object is
   // accepted and the other refused.
   run("datablock StaticShapeData(HouseData) { shapeFile = \"HOUSE\"; };"
       "datablock ShapeBaseData(PlainData) { shapeFile = \"HOUSE\"; };"
       "new StaticShape(Good) { dataBlock = HouseData; };"
       "new StaticShape(Bad) { dataBlock = PlainData; };");
   StaticShape* good = Sim::findObject<StaticShape>("Good");
   ASSERT_NE(good, nullptr);
   // All three low type bits must be set; others are ignored.
   EXPECT_EQ(good->getType() & 0x7u, 0x7u);
   EXPECT_EQ(Sim::findObject("Bad"), nullptr);
   EXPECT_TRUE(printed("StaticShape: datablock PlainData is not a StaticShapeData"));
}

TEST_F(StaticShapeTest, TheDataBlockHearsAddAndRemove)
{
   // The callbacks are defined before the object is created, otherwise onAdd would have nothing to
   // call.
   run("datablock StaticShapeData(HouseData) { shapeFile = \"HOUSE\"; };"
       "function HouseData::onAdd(%db, %obj) { $log = $log @ \"add \" @ %obj.getName() @ \";\"; }"
       "function HouseData::onRemove(%db, %obj) { $log = $log @ \"remove;\"; }"
       "%s = new StaticShape(Shed) { dataBlock = HouseData; };"
       "%s.delete();");
   // One log for both callbacks checks their order and that each ran once. "Shed" in it shows that
   // the object already has its name when onAdd runs.
   EXPECT_STREQ(Con::getVariable("$log"), "add Shed;remove;");
}
