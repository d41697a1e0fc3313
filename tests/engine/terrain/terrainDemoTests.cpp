// The sample map as a script author sees it: the terrain demonstration run by the built
// program over the mission's version 8 terrain.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/programRun.h"

TEST(TerrainDemo, TheSampleMapShowsItsZonesBorderCliffsWaterAndFog)
{
   const std::string script = hwtest::writeTempScript("exec(\"demo/settings.cs\");\n"
                                                      "exec(\"demo/world.cs\");\n"
                                                      "exec(\"demo/terrain.cs\");\n"
                                                      "quit();\n");
   const hwtest::ProgramRun run = hwtest::runGame(script);
   std::remove(script.c_str());
   EXPECT_EQ(run.status, 0) << run.out;
   for (const char* line : {
           "Terrain: the map is 120 x 120 squares of 4 m from -272.000 -272.000 outwards",
           "Terrain: the border ring has 138 pieces of DefaultBorder on a radius of 220",
           "Terrain: the shelf stands on 4 cliff pieces; the pool has 9 water squares",
           "Terrain: settler Ada at cell 129 135 stands in Village",
           "Terrain: south of the village, cell 128 90 lies in Riverside",
           "Fog: the layer has 57600 vertices, one per object cell",
           "Fog: the inn reveals 44 cells fully around itself",
        })
      EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
   // The sample terrain is current: no notice to save it again.
   EXPECT_EQ(run.out.find("RESAVE"), std::string::npos) << run.out;
   EXPECT_EQ(run.out.find("rror"), std::string::npos) << run.out;
}
