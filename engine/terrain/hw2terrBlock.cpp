/*
 * Adds the game's side of the terrain block through one static extension object: its editable
 * fields, its part of the network setup, the border ring, the map size and the placing of cliffs
 * and water. An edited border field goes through a validator that rebuilds the affected part and
 * sets SetupMask. The setup is written by packSetup and read by unpackSetup, which compares old
 * and new values to redo only what changed. The map size is held both in the block and in its
 * file: attaching a file copies it to the block, and ApplyMapSize writes it to both.
 */
#include "engine/terrain/hw2terrBlock.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <vector>

#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/console/consoleTypes.h"
#include "engine/console/typeValidators.h"
#include "engine/core/bitStream.h"
#include "engine/core/random.h"
#include "engine/core/stringFunctions.h"
#include "engine/game/missionArea.h"
#include "engine/game/tsCliff.h"
#include "engine/game/water.h"
#include "engine/sim/simBase.h"
#include "engine/sim/simDatablock.h"
#include "engine/sim/simGroup.h"
#include "engine/terrain/hw2terrcommon.h"
#include "engine/terrain/terrainBlock.h"
#include "engine/terrain/zone.h"

namespace hw2terr {

namespace {

constexpr F32 kTwoPi = 6.28318530717958647692f;

// One class for the four border fields: the ring, the datablock or the rotations follow.
class BorderValidator : public TypeValidator
{
public:
   // Says which part of the border an edit affects; one validator object exists for each kind.
   enum Kind
   {
      Ring,
      Datablock,
      Rotation,
   };
   explicit BorderValidator(Kind k) : kind(k) {}
   void validateType(SimObject* object, void* typePtr) override
   {
      TerrainBlock* block = dynamic_cast<TerrainBlock*>(object);
      if (!block)
         return;
      // The ring validator serves both radius and spacing, so the field's address tells which was
      // edited. A spacing of zero becomes 1 at once, even before the block is added, because
      // BuildBorderRing divides by it.
      if (kind == Ring && typePtr == &block->mBorderDiff && block->mBorderDiff == 0.0f)
         block->mBorderDiff = 1.0f;
      // A block still being set up needs no rebuild here: onAddEnd does all three steps.
      if (!block->isProperlyAdded())
         return;
      switch (kind) {
      case Ring: BuildBorderRing(block); break;
      case Datablock: FindBorderDatablock(block); break;
      case Rotation: SetBorderRotations(block); break;
      }
      block->setMaskBits(TerrainBlock::SetupMask);
   }

private:
   Kind kind;
};

BorderValidator gRingValidator(BorderValidator::Ring);
BorderValidator gDatablockValidator(BorderValidator::Datablock);
BorderValidator gRotationValidator(BorderValidator::Rotation);

// Registers the fields of one DebugGrid embedded in the block; grid is its offset there, to which
// each member's own offset is added. The second name inside offsetof is the struct's member, not
// the parameter spelled the same. The group is left open for the caller to end, which lets the
// footprint grid add one more field.
void addDebugGrid(const char* group, const char* colour, const char* visible, const char* distance,
                  std::size_t grid)
{
   ConsoleObject::addGroup(group);
   ConsoleObject::addField(colour, TypeColorF, grid + offsetof(TerrainBlock::DebugGrid, colour));
   ConsoleObject::addField(visible, TypeBool, grid + offsetof(TerrainBlock::DebugGrid, visible));
   ConsoleObject::addField(distance, TypeF32, grid + offsetof(TerrainBlock::DebugGrid, maxDistance));
}

// unpackGrid must read these values in the same order and with the same types, or everything after
// them in the stream is misread.
void packGrid(BitStream* s, const TerrainBlock::DebugGrid& g)
{
   s->write(g.colour.r);
   s->write(g.colour.g);
   s->write(g.colour.b);
   s->write(g.colour.a);
   s->writeFlag(g.visible);
   s->write(g.maxDistance);
}

void unpackGrid(BitStream* s, TerrainBlock::DebugGrid& g)
{
   s->read(&g.colour.r);
   s->read(&g.colour.g);
   s->read(&g.colour.b);
   s->read(&g.colour.a);
   g.visible = s->readFlag();
   s->read(&g.maxDistance);
}

class GameTerrain : public TerrainBlockExtension
{
public:
   // Constructing the static object below is what installs the extension.
   GameTerrain() { TerrainBlock::setExtension(this); }

   void initPersistFields() override
   {
      // The game places the block itself.
      ConsoleObject::removeField("position");
      ConsoleObject::addGroup("Map");
      ConsoleObject::addField("mapSizeX", TypeS32, Offset(mMapSizeX, TerrainBlock));
      ConsoleObject::addField("mapSizeY", TypeS32, Offset(mMapSizeY, TerrainBlock));
      ConsoleObject::addField("portraitRadius", TypeF32, Offset(mPortraitRadius, TerrainBlock));
      ConsoleObject::endGroup("Map");
      ConsoleObject::addGroup("Border");
      ConsoleObject::addFieldV("borderRadius", TypeF32, Offset(mBorderRadius, TerrainBlock), &gRingValidator);
      ConsoleObject::addFieldV("borderDiff", TypeF32, Offset(mBorderDiff, TerrainBlock), &gRingValidator);
      ConsoleObject::addFieldV("borderDatablock", TypeString, Offset(mBorderDatablock, TerrainBlock),
                               &gDatablockValidator);
      ConsoleObject::addFieldV("borderRandomRotate", TypeBool, Offset(mBorderRandomRotate, TerrainBlock),
                               &gRotationValidator);
      ConsoleObject::endGroup("Border");
      addDebugGrid("Big Grid", "BigGridcolor", "BigVisible", "BigMaxRenderDistance",
                   Offset(mBigGrid, TerrainBlock));
      ConsoleObject::endGroup("Big Grid");
      addDebugGrid("Terrain Grid", "TerrGridcolor", "TerrVisible  ", "TerrMaxRenderDistance",
                   Offset(mTerrGrid, TerrainBlock));
      ConsoleObject::endGroup("Terrain Grid");
      addDebugGrid("Object Grid", "ObjGridcolor", "ObjVisible  ", "ObjMaxRenderDistance",
                   Offset(mObjGrid, TerrainBlock));
      ConsoleObject::endGroup("Object Grid");
      addDebugGrid("Footprint Grid", "FootGridcolor", "FootVisible  ", "FootMaxRenderDistance",
                   Offset(mFootGrid, TerrainBlock));
      ConsoleObject::addField("FootRender", TypeBool, Offset(mFootRender, TerrainBlock));
      ConsoleObject::endGroup("Footprint Grid");
      ConsoleObject::addGroup("Misc");
      ConsoleObject::addField("waterDepth", TypeF32, Offset(mWaterDepth, TerrainBlock));
      ConsoleObject::addField("cliffSkin", TypeString, Offset(mCliffSkin, TerrainBlock));
      ConsoleObject::endGroup("Misc");
   }

   void onAddBegin(TerrainBlock* block) override { PlaceTerrainOrigin(block); }
   // A client tells its player what keeps it out of the mission.
   bool reportLoadFailure(TerrainBlock* block, TerrainBlock::LoadFailure failure, const char*) override
   {
      // False tells the caller that the failure was not reported here, which is the case for a
      // server block.
      if (!block->isClientObject())
         return false;
      if (failure == TerrainBlock::CheckMismatch)
         Con::errorf("Your terrain file doesn't match the version that is running on the server.");
      else
         Con::errorf("You are missing a file needed to play this mission: %s", block->getTerrainFileName());
      return true;
   }
   void onFileAttached(TerrainBlock* block) override { AttachTerrainFile(block); }
   void onAddEnd(TerrainBlock* block) override
   {
      // The rotations come last, since SetBorderRotations works on the entries that
      // BuildBorderRing has made and spaces them by their number.
      FindBorderDatablock(block);
      BuildBorderRing(block);
      SetBorderRotations(block);
   }

   // The order here is the wire format, and unpackSetup mirrors it line by line. A new field has
   // to go in at the same place in both. The engine's own part closes the block.
   void packSetup(TerrainBlock* b, BitStream* s) override
   {
      s->write(b->mMapSizeX);
      s->write(b->mMapSizeY);
      s->write(b->mPortraitRadius);
      s->write(b->mWaterDepth);
      s->write(b->mBorderRadius);
      s->write(b->mBorderDiff);
      s->writeFlag(b->mBorderRandomRotate);
      // The name may be null, so an empty string is sent in its place.
      s->writeString(b->mBorderDatablock ? b->mBorderDatablock : "");
      packGrid(s, b->mTerrGrid);
      packGrid(s, b->mObjGrid);
      packGrid(s, b->mFootGrid);
      s->writeFlag(b->mFootRender);
      packGrid(s, b->mBigGrid);
      b->packEngineSetup(s);
   }

   void unpackSetup(TerrainBlock* b, BitStream* s) override
   {
      // Read into locals, so that the block keeps its old map size for the comparison at the end.
      // They start from the current values.
      S32 mapX = b->mMapSizeX, mapY = b->mMapSizeY;
      s->read(&mapX);
      s->read(&mapY);
      s->read(&b->mPortraitRadius);
      s->read(&b->mWaterDepth);
      // Saved before the reads overwrite them, to tell below whether the ring or the rotations
      // need redoing.
      const F32 oldRadius = b->mBorderRadius, oldDiff = b->mBorderDiff;
      const bool oldRotate = b->mBorderRandomRotate;
      s->read(&b->mBorderRadius);
      s->read(&b->mBorderDiff);
      b->mBorderRandomRotate = s->readFlag();
      char name[256];
      s->readString(name);
      // The string table's copy is stored because the local buffer is gone when this returns.
      b->mBorderDatablock = StringTable->insert(name);
      unpackGrid(s, b->mTerrGrid);
      unpackGrid(s, b->mObjGrid);
      unpackGrid(s, b->mFootGrid);
      b->mFootRender = s->readFlag();
      unpackGrid(s, b->mBigGrid);
      // Has to be taken before the engine part is read, which can change the square size.
      const S32 oldSquare = b->getSquareSize();
      b->unpackEngineSetup(s);

      // A block not yet added just takes the values; the border is built in onAddEnd.
      if (!b->isProperlyAdded()) {
         b->mMapSizeX = mapX;
         b->mMapSizeY = mapY;
         return;
      }
      FindBorderDatablock(b);
      if (oldRadius != b->mBorderRadius || oldDiff != b->mBorderDiff)
         BuildBorderRing(b);
      if (oldRotate != b->mBorderRandomRotate)
         SetBorderRotations(b);
      // The square size counts too, because the mission area is measured in world units: the same
      // map on larger squares covers more ground.
      if (mapX != b->mMapSizeX || mapY != b->mMapSizeY || oldSquare != b->getSquareSize())
         ApplyMapSize(b, mapX, mapY);
   }
};

GameTerrain gGameTerrain;

// A map size the grids can hold.
S32 ClampMapSize(S32 v)
{
   // Clamps to 1..BlockSize, so zero and negative sizes become 1 and are harmless to the unsigned
   // conversion in ApplyMapSize.
   return v < 1 ? 1 : (v > S32(TerrainFile::BlockSize) ? S32(TerrainFile::BlockSize) : v);
}

Point2F MapCentre(const TerrainBlock* block)
{
   const Point3F origin = block->getPosition();
   const F32 sq = block->getSquareSizeF();
   // Half the map's extent from its low corner: with the origin at -1024, squares of 8 and a map
   // 256 wide, the centre is at 0.
   return Point2F(origin.x + sq * F32(block->mMapSizeX) / 2.0f, origin.y + sq * F32(block->mMapSizeY) / 2.0f);
}

F32 WorldHeight(const TerrainBlock* block, F32 x, F32 y)
{
   // Stays 0 if getWorldHeight writes no height.
   F32 h = 0.0f;
   block->getWorldHeight(Point2F(x, y), &h);
   return h;
}

// The group by that name, made under "MissionGroup" when missing.
SimGroup* FindOrMakeGroup(const char* name)
{
   if (SimGroup* group = Sim::findObject<SimGroup>(name))
      return group;
   // The new group is deleted if it can't be registered, and the caller gets null. Without a
   // "MissionGroup" it is still returned, registered but filed nowhere.
   SimGroup* group = new SimGroup;
   if (!group->registerObject(name)) {
      delete group;
      return nullptr;
   }
   if (SimGroup* mission = Sim::findObject<SimGroup>("MissionGroup"))
      mission->addObject(group);
   return group;
}

// Deletes the members of a group that lie outside the mission area.
void DeleteOutsideMissionArea(const char* groupName)
{
   SimGroup* group = Sim::findObject<SimGroup>(groupName);
   if (!group)
      return;
   // Collected first and deleted afterwards: a deleted object leaves the group by itself, which
   // would upset the loop over the group's list. Members that are not scene objects are never
   // picked.
   std::vector<SimObject*> doomed;
   for (SimObject* obj : *group)
      if (SceneObject* scene = dynamic_cast<SceneObject*>(obj); scene && !scene->isInMissionArea())
         doomed.push_back(obj);
   for (SimObject* obj : doomed)
      obj->deleteObject();
}

} // namespace

//------------------------------------------------------------------------------------------
// Origin, file and map size

void PlaceTerrainOrigin(TerrainBlock* block)
{
   // The low corner lies 128 squares below zero on both axes, so a terrain 256 squares wide is
   // centred on the world origin. Squares of 8 give -1024.
   const F32 corner = -128.0f * F32(block->getSquareSize());
   block->setPosition(Point3F(corner, corner, 0.0f));
}

void AttachTerrainFile(TerrainBlock* block)
{
   TerrainFile* file = block->getFile();
   if (!file)
      return;
   TSWater::setSquareSize(block->getSquareSizeF());
   block->mMapSizeX = file->mapSizeX;
   block->mMapSizeY = file->mapSizeY;
   // Only the server's block sizes and resets the grids; a client's block stops at copying the map
   // size.
   if (block->isServerObject()) {
      ResizeGrids(U32(file->mapSizeX), U32(file->mapSizeY));
      ResetAllGrids();
   }
}

// Without a file nothing changes, not even the block's own size. Otherwise the clamped size goes
// to the block, its file, the mission area and the grids, in that order.
void ApplyMapSize(TerrainBlock* block, S32 mapSizeX, S32 mapSizeY)
{
   TerrainFile* file = block->getFile();
   if (!file)
      return;
   mapSizeX = ClampMapSize(mapSizeX);
   mapSizeY = ClampMapSize(mapSizeY);
   block->mMapSizeX = mapSizeX;
   block->mMapSizeY = mapSizeY;
   file->mapSizeX = mapSizeX;
   file->mapSizeY = mapSizeY;
   // The playable area is the map.
   if (MissionArea* area = MissionArea::getServerObject()) {
      const Point3F origin = block->getPosition();
      const S32 sq = block->getSquareSize();
      area->setArea(RectI(S32(origin.x), S32(origin.y), sq * mapSizeX, sq * mapSizeY));
   }
   ResizeGrids(U32(mapSizeX), U32(mapSizeY));
   // These follow the change of mission area, so that objects are tested against the new bounds
   // and not the old.
   DeleteOutsideMissionArea("WaterGroup");
   DeleteOutsideMissionArea("CliffGroup");
   block->setMaskBits(TerrainBlock::SetupMask);
}

// Accepts a null block and one without a file, and does nothing for either.
void RebuildGridMap(TerrainBlock* block)
{
   TerrainFile* file = block ? block->getFile() : nullptr;
   if (!file)
      return;
   file->buildGridMap();
   GetZoneList(file)->FillSquares(*file);
}

//------------------------------------------------------------------------------------------
// The border ring

void BuildBorderRing(TerrainBlock* block)
{
   if (!block->getFile())
      return;
   // Guards the division below for a block whose spacing did not pass through the validator.
   if (block->mBorderDiff == 0.0f)
      block->mBorderDiff = 1.0f;
   // Circumference over spacing, rounded to the nearest whole number: radius 100 and spacing 10
   // give 62.8 + 0.5, cut to 63 pieces. Radius 0 gives none.
   const F32 pieces = block->mBorderRadius / block->mBorderDiff * kTwoPi + 0.5f;
   // The negated test also catches NaN, and the upper bound keeps the conversion to S32 in range.
   // A refused value leaves the existing ring as it was.
   if (!(pieces >= 0.0f) || pieces > 1.0e6f)
      return;
   const S32 n = S32(pieces);
   if (n == S32(block->mBorder.size()))
      return;
   // The ring is trimmed or extended at its end, so the entries that remain keep their rotation.
   while (S32(block->mBorder.size()) > n)
      block->mBorder.pop_back();
   while (S32(block->mBorder.size()) < n) {
      TerrainBlock::BorderEntry entry;
      // Without random rotation a new entry keeps its default until SetBorderRotations runs.
      if (block->mBorderRandomRotate)
         entry.rotation = gRandGen.randF(0.0f, 360.0f);
      block->mBorder.push_back(entry);
   }
   const Point2F centre = MapCentre(block);
   for (S32 i = 0; i < n; i++) {
      TerrainBlock::BorderEntry& e = block->mBorder[i];
      // Equal steps around the circle, starting on the +x side: four pieces stand at 0, 90, 180
      // and 270 degrees. Each then takes the terrain's height at its own spot.
      const F32 angle = F32(i) * kTwoPi / F32(n);
      e.x = block->mBorderRadius * std::cos(angle) + centre.x;
      e.y = block->mBorderRadius * std::sin(angle) + centre.y;
      e.z = WorldHeight(block, e.x, e.y);
   }
}

void SetBorderRotations(TerrainBlock* block)
{
   const S32 n = S32(block->mBorder.size());
   if (n == 0)
      return;
   // Even rotations start at one step and not at zero: four pieces get 90, 180, 270 and 360. In
   // the random case each call draws new values for the whole ring.
   const F32 step = 360.0f / F32(n);
   for (S32 i = 0; i < n; i++)
      block->mBorder[i].rotation =
         block->mBorderRandomRotate ? gRandGen.randF(0.0f, 360.0f) : step * F32(i + 1);
}

void FindBorderDatablock(TerrainBlock* block)
{
   // A null or empty name, or one that finds no datablock, leaves the id at 0. An id is kept
   // rather than a pointer, so nothing dangles if the datablock goes away.
   const char* name = block->mBorderDatablock ? block->mBorderDatablock : "";
   SimDataBlock* data = *name ? Sim::findObject<SimDataBlock>(name) : nullptr;
   block->mBorderDataId = data ? data->getId() : 0;
}

//------------------------------------------------------------------------------------------
// Cliffs and water

const char* CliffPieceShape(S32 piece)
{
   // Valid pieces are 0 to 79; others get an empty name. Pieces 4 to 7 and 18 to 21 have two
   // shapes picked at random, so repeated calls for one of them can differ.
   if (piece < 0 || piece > 79)
      return "";
   struct Range
   {
      // The highest piece of the range, inclusive. The table has to stay in ascending order, as
      // the first entry not below the piece wins: piece 5 passes 3 and stops at 7.
      S32 last;
      const char* shape;
      const char* other; // the second of two shapes picked at random
   };
   static const Range kRanges[] = {
      {3, "cliffCorner.dts", nullptr},
      {7, "cliffEdge1.dts", "cliffEdge2.dts"},
      {11, "cliffReverseCorner.dts", nullptr},
      {13, "cliffDoubleCorner.dts", nullptr},
      {17, "tallCorner.dts", nullptr},
      {21, "tallEdge1.dts", "tallEdge2.dts"},
      {25, "tallReverseCorner.dts", nullptr},
      {27, "tallDoubleCorner.dts", nullptr},
      {31, "stepLeftEdge.dts", nullptr},
      {35, "stepRightEdge.dts", nullptr},
      {39, "stepReverseCorner.dts", nullptr},
      {43, "stepCorner.dts", nullptr},
      {47, "stepDoubleCorner.dts", nullptr},
      {51, "stepFrontEdge.dts", nullptr},
      {55, "stepBackEdge.dts", nullptr},
      {59, "stepReverseCornerStair.dts", nullptr},
      {63, "stepReverseCornerStairM.dts", nullptr},
   };
   for (const Range& r : kRanges)
      if (piece <= r.last)
         return r.other && (dRand() & 1) ? r.other : r.shape;
   // Pieces 64 to 79 are the ramps, four to each rotation, with the four shapes in a different
   // order each time. The default covers 67, 69, 72 and 78.
   switch (piece) {
   case 64:
   case 70:
   case 75:
   case 77: return "rampBottomLeft.dts";
   case 65:
   case 68:
   case 74:
   case 79: return "rampBottomRight.dts";
   case 66:
   case 71:
   case 73:
   case 76: return "rampTopLeft.dts";
   default: return "rampTopRight.dts";
   }
}

F32 CliffPieceRotation(S32 piece)
{
   // Ramps share one angle per group of four; the first group, 64 to 67, falls through to the test
   // for pieces above 63 and gets 0.
   if (piece >= 68 && piece <= 71)
      return 90.0f;
   if (piece >= 72 && piece <= 75)
      return 180.0f;
   if (piece >= 76 && piece <= 79)
      return 270.0f;
   if (piece < 0 || piece > 63 || piece == 12 || piece == 26)
      return 0.0f;
   // The double corners turn only once; the rest of 0..63 turn with their place in the four.
   if (piece == 13 || piece == 27)
      return 90.0f;
   // The first piece of each set of four. The double-corner pairs 12, 13 and 26, 27 are left out,
   // which is why the starts shift from 8 to 14 and from 22 to 28. Piece 6 belongs to the set at 4
   // and turns 2 * 90 = 180 degrees.
   static const S32 kFirstOfFour[] = {0, 4, 8, 14, 18, 22, 28, 32, 36, 40, 44, 48, 52, 56, 60};
   for (const S32 first : kFirstOfFour)
      if (piece >= first && piece < first + 4)
         return 90.0f * F32(piece - first);
   return 0.0f;
}

// Picks the grid corner whose terrain height the piece stands on. For square (10, 20), piece 6
// gives (10, 21), piece 7 gives (11, 21) and piece 8 gives (11, 20); a piece in none of the lists,
// such as 0, keeps (10, 20). No piece is in two lists, so the order of the tests does not matter.
void CliffPieceHeightCorner(S32 piece, S32 x, S32 y, S32* cornerX, S32* cornerY)
{
   static const S32 kUp[] = {2, 3, 6, 10, 13, 16, 17, 20, 24, 27, 38, 45, 50, 53, 58, 61, 71, 72};
   static const S32 kUpRight[] = {7, 11, 12, 21, 25, 26, 30, 32, 39, 46, 51, 54, 59, 62, 73, 75, 78, 79};
   static const S32 kRight[] = {8, 22, 28, 31, 33, 36, 41, 43, 47, 48, 55, 56, 63, 67, 76};
   auto in = [piece](const S32* list, size_t n) {
      for (size_t i = 0; i < n; i++)
         if (list[i] == piece)
            return true;
      return false;
   };
   *cornerX = x;
   *cornerY = y;
   if (in(kUp, std::size(kUp)))
      *cornerY = y + 1;
   else if (in(kUpRight, std::size(kUpRight))) {
      *cornerX = x + 1;
      *cornerY = y + 1;
   } else if (in(kRight, std::size(kRight)))
      *cornerX = x + 1;
}

namespace {

// Registers a made object under its name and files it in its group; deletes it on failure.
SceneObject* RegisterInGroup(SceneObject* obj, const char* name, const char* groupName, const char* failure)
{
   // An empty name is passed as null, registering the object without one. On failure the object is
   // deleted here, so the caller must not use its pointer again but take the result.
   if (!obj->registerObject(name && *name ? name : nullptr)) {
      Con::errorf("%s", failure);
      delete obj;
      return nullptr;
   }
   // If the group can be neither found nor made, the object stays registered and is still
   // returned, just not filed.
   if (SimGroup* group = FindOrMakeGroup(groupName))
      group->addObject(obj);
   return obj;
}

} // namespace

SceneObject* AddTSCliff(TerrainBlock* block, S32 x, S32 y, S32 piece, const char* name)
{
   // The range matches that of CliffPieceShape, so the path below is not built from its empty
   // result.
   if (!block || piece < 0 || piece > 79)
      return nullptr;
   const char* skin = block->mCliffSkin ? block->mCliffSkin : "";
   char shape[512];
   // Model path, then skin and shape joined by an underscore: a skin named rock and piece 0 end in
   // "/rock_cliffCorner.dts".
   std::snprintf(shape, sizeof(shape), "%s/%s_%s", TSCliff::getModelPath(), skin, CliffPieceShape(piece));

   Point3F corner;
   block->gridToWorld(Point2I(x, y), &corner);
   const F32 half = block->getSquareSizeF() * 0.5f;
   // Two grid points make up the position: x and y come from the square's own corner, moved half a
   // square to its middle, while z comes from the corner chosen for the piece.
   S32 hx = x, hy = y;
   CliffPieceHeightCorner(piece, x, y, &hx, &hy);
   Point3F heightPoint;
   block->gridToWorld(Point2I(hx, hy), &heightPoint);

   TSCliff* cliff = new TSCliff;
   char text[160];
   // The fields are set as text by name, and all of them before the cliff is registered.
   cliff->setDataField(StringTable->insert("shapeName"), nullptr, shape);
   std::snprintf(text, sizeof(text), "%f %f %f", corner.x + half, corner.y + half, heightPoint.z);
   cliff->setDataField(StringTable->insert("position"), nullptr, text);
   // Scale 1 belongs to squares of 4 units; squares of 8 give a scale of 2 on all three axes.
   const F32 scale = block->getSquareSizeF() * 0.25f;
   std::snprintf(text, sizeof(text), "%f %f %f", scale, scale, scale);
   cliff->setDataField(StringTable->insert("scale"), nullptr, text);
   // Written as axis and angle: a turn about the vertical, in degrees.
   std::snprintf(text, sizeof(text), "0 0 1 %f", CliffPieceRotation(piece));
   cliff->setDataField(StringTable->insert("rotation"), nullptr, text);
   return RegisterInGroup(cliff, name, "CliffGroup", "addTSCliff: could not register addTSCliff");
}

SceneObject* AddWater(TerrainBlock* block, S32 x, S32 y, F32 height, S32 kind, const char* name, bool mark)
{
   if (!block)
      return nullptr;
   // Kind 1 is shallow water, and every other value makes deep water.
   TSWater* water =
      kind == 1 ? static_cast<TSWater*>(new TSShallowWater) : static_cast<TSWater*>(new TSDeepWater);
   water->mark = mark;
   TSWater::setSquareSize(block->getSquareSizeF());
   Point3F corner;
   block->gridToWorld(Point2I(x, y), &corner);
   // Unlike a cliff, water is placed at the square's corner and not its middle. Its height does
   // not follow the terrain: a water depth of 10 and a height of 2 put it at 12.
   water->setPosition(Point3F(corner.x, corner.y, block->mWaterDepth + height));
   return RegisterInGroup(water, name, "WaterGroup", "addWater: could not register TSWater");
}

} // namespace hw2terr

//------------------------------------------------------------------------------------------
// Console

ConsoleMethod(TerrainBlock, getBorderPieceCount, S32, 2, 2, "() The number of pieces of the border ring.")
{
   return S32(object->mBorder.size());
}

ConsoleMethod(TerrainBlock, showAllZones, void, 3, 3, "(show) Shows or hides every zone of the terrain.")
{
   // Without a terrain file there is no zone list to ask, and the call does nothing.
   if (TerrainFile* file = object->getFile())
      hw2terr::GetZoneList(file)->ShowAll(dAtob(argv[2]));
}
