// The terrain editor's console methods: the engine's brush, action and undo methods, and the
// game's zone, detail probability and tile set methods.

#include <cctype>
#include <cstdio>

#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/editor/terrainEditor.h"
#include "engine/sim/simBase.h"
#include "engine/terrain/terrainBlock.h"
#include "engine/terrain/zone.h"

namespace {

// Copies the text into the console's return buffer, since a method that returns a string from a
// local array would hand back memory that is gone once it returns. The size includes the
// terminator: "12 7" has four characters and asks for five bytes.
char* returnBuffer(const char* text)
{
   const size_t n = dStrlen(text) + 1;
   char* buffer = Con::getReturnBuffer(U32(n));
   dStrcpy(buffer, text, n);
   return buffer;
}

// The parameter at is an index into argv, where the first script argument is argv[2]. When the
// call has no argument there, the active zone is used instead. The result is null when there is no
// zone list, no zone with that id or no active zone, so callers must test it.
TerrainZone* zoneByArgument(TerrainEditor* editor, S32 argc, const char** argv, S32 at)
{
   TerrainZoneList* list = editor->getZoneList();
   if (!list)
      return nullptr;
   return argc > at ? list->FindById(dAtoi(argv[at])) : editor->getActiveZone();
}

// Turns a script's index into a pointer to the shared static entry, so a write through it changes
// the set itself. Both ends are checked, because a negative or too large number from a script
// would otherwise index outside the array.
TileSet* tileSet(S32 index)
{
   return index >= 0 && index < S32(TerrainEditor::TileSetCount) ? &TerrainEditor::smTileSets[index]
                                                                 : nullptr;
}

} // namespace

ConsoleMethod(TerrainEditor, attachTerrain, void, 2, 3, "([terrain]) attaches the editor to a terrain block.")
{
   // Without an argument the terrain is looked up rather than named. If neither way finds one, the
   // method returns before the editor's present attachment is touched.
   TerrainBlock* block = argc > 2 ? Sim::findObject<TerrainBlock>(argv[2]) : TerrainBlock::findTerrain(true);
   if (!block) {
      Con::errorf("TerrainEditor::attachTerrain: no terrain block");
      return;
   }
   object->attachTerrain(block);
}

ConsoleMethod(TerrainEditor, setBrushType, void, 3, 3, "(box|ellipse|selection)")
{
   object->setBrushType(argv[2]);
}

ConsoleMethod(TerrainEditor, setBrushSize, void, 4, 4, "(w, h)")
{
   object->setBrushSize(dAtoi(argv[2]), dAtoi(argv[3]));
}

ConsoleMethod(TerrainEditor, getBrushPos, const char*, 2, 2, "() the brush's grid position \"x y\".")
{
   // Two 32-bit numbers take at most 11 characters each, so with the space and the terminator 24
   // bytes are enough.
   char text[32];
   std::snprintf(text, sizeof(text), "%d %d", object->getBrush().mPos.x, object->getBrush().mPos.y);
   return returnBuffer(text);
}

ConsoleMethod(TerrainEditor, setBrushPos, void, 3, 4, "(\"x y\") or (x, y): the brush's grid position.")
{
   // argc also counts the method name and the object, so 4 means separate x and y and 3 means one
   // string. Starting at zero gives a value to a coordinate that sscanf doesn't read: "5" gives
   // (5, 0).
   Point2I pos(0, 0);
   if (argc == 4)
      pos = Point2I(dAtoi(argv[2]), dAtoi(argv[3]));
   else
      std::sscanf(argv[2], "%d %d", &pos.x, &pos.y);
   object->setBrushPos(pos);
}

ConsoleMethod(TerrainEditor, setAction, void, 3, 3, "(name)")
{
   if (!object->setAction(argv[2]))
      Con::errorf("TerrainEditor::setAction: no action named %s", argv[2]);
}

ConsoleMethod(TerrainEditor, getActionName, const char*, 3, 3, "(index)")
{
   return object->getActionName(U32(dAtoi(argv[2])));
}

ConsoleMethod(TerrainEditor, getNumActions, S32, 2, 2, "()")
{
   return S32(object->getNumActions());
}

ConsoleMethod(TerrainEditor, getCurrentAction, const char*, 2, 2, "()")
{
   return object->getCurrentAction() ? object->getCurrentAction()->getName() : "";
}

ConsoleMethod(TerrainEditor, resetSelWeights, void, 3, 3, "(clear)")
{
   object->resetSelWeights(dAtob(argv[2]));
}

ConsoleMethod(TerrainEditor, undo, void, 2, 2, "()")
{
   object->undo();
}

ConsoleMethod(TerrainEditor, redo, void, 2, 2, "()")
{
   object->redo();
}

ConsoleMethod(TerrainEditor, clearSelection, void, 2, 2, "()")
{
   object->clearSelection();
}

ConsoleMethod(TerrainEditor, processAction, void, 2, 3, "([action]) runs the action on the brush.")
{
   // The action stays null when the name is omitted or empty, and that null is passed on. A name
   // that isn't found ends the call instead, so a misspelt name can't run as if none had been
   // given.
   TerrainAction* action = nullptr;
   if (argc == 3 && argv[2][0]) {
      action = object->lookupAction(argv[2]);
      if (!action) {
         Con::errorf("TerrainEditor::processAction: no action named %s", argv[2]);
         return;
      }
   }
   object->processAction(action);
}

ConsoleMethod(TerrainEditor, beginAction, void, 2, 2, "() a click at the brush: the current action begins.")
{
   object->beginAction();
}

ConsoleMethod(TerrainEditor, endAction, void, 2, 2, "() the click is released: the current action ends.")
{
   object->endAction();
}

ConsoleMethod(TerrainEditor, getNumTextures, S32, 2, 2, "()")
{
   TerrainFile* file = object->getFile();
   // Counts the slots that have a name, which need not be adjacent. With names in slots 0 and 3
   // the count is 2, though getTextureName still finds the second one at index 3. Without a file
   // the loop doesn't start and the count is 0.
   S32 count = 0;
   for (U32 i = 0; file && i < TerrainFile::MaterialCount; i++)
      count += file->materialNames[i].empty() ? 0 : 1;
   return count;
}

ConsoleMethod(TerrainEditor, getTextureName, const char*, 3, 3, "(index)")
{
   TerrainFile* file = object->getFile();
   const S32 index = dAtoi(argv[2]);
   if (!file || index < 0 || index >= S32(TerrainFile::MaterialCount))
      return "";
   return returnBuffer(file->materialNames[index].c_str());
}

//--- zones

ConsoleMethod(TerrainEditor, newZone, S32, 2, 3, "([name]) creates a visible zone; its id.")
{
   TerrainZoneList* list = object->getZoneList();
   if (!list)
      return -1;
   // A null result is reported to the script as -1, the same value as for a missing zone list.
   TerrainZone* zone = argc > 2 ? list->CreateZone(argv[2]) : list->CreateZone();
   if (!zone)
      return -1;
   zone->visible = 1;
   return zone->id;
}

// The first character decides the lookup: "rock" is sought by name, "7" by id. Text that starts
// with a digit, a sign or nothing goes through dAtoi, so a zone whose name starts with a digit has
// to be chosen by its id.
ConsoleMethod(TerrainEditor, setActiveZone, void, 3, 3, "(id or name)")
{
   Con::printf("c setActiveZone(%s)", argv[2]);
   TerrainZoneList* list = object->getZoneList();
   TerrainZone* zone = nullptr;
   // The cast matters because isalpha is undefined for negative values, which a plain char may
   // hold for non-ASCII text.
   if (std::isalpha(U8(argv[2][0]))) {
      Con::printf("dIsAlpha was true. setActiveZone((char*)dAtoi(argv[2]))");
      zone = list ? list->FindByName(argv[2]) : nullptr;
   } else {
      Con::printf("dIsAlpha was false. setActiveZone((S32)argv[2])");
      zone = list ? list->FindById(dAtoi(argv[2])) : nullptr;
      if (!zone)
         Con::errorf("Not such zone. Please select an existing zone");
   }
   // A failed lookup leaves no zone active rather than keeping the previous one.
   if (zone)
      object->setActiveZoneId(zone->id);
   else
      object->clearActiveZone();
}

ConsoleMethod(TerrainEditor, getActiveZone, S32, 2, 2, "()")
{
   TerrainZone* zone = object->getActiveZone();
   return zone ? zone->id : -1;
}

ConsoleMethod(TerrainEditor, deleteActiveZone, void, 2, 2, "()")
{
   TerrainZone* zone = object->getActiveZone();
   if (!zone)
      return;
   // The id is read before the zone is removed, and the pointer isn't used afterwards. Clearing
   // the active zone then keeps the editor from referring to an id that has left the list.
   object->getZoneList()->RemoveZone(zone->id);
   object->clearActiveZone();
}

ConsoleMethod(TerrainEditor, getZoneNum, S32, 2, 2, "()")
{
   return object->getZoneList() ? S32(object->getZoneList()->zones.size()) : 0;
}

ConsoleMethod(TerrainEditor, getZoneName, const char*, 3, 3, "(index)")
{
   TerrainZoneList* list = object->getZoneList();
   // The index is a position in the list, from 0 to getZoneNum() - 1, and not a zone id. An index
   // outside that range gives the text "-1".
   const S32 index = dAtoi(argv[2]);
   if (!list || index < 0 || index >= S32(list->zones.size()))
      return "-1";
   return returnBuffer(list->zones[U32(index)].name.c_str());
}

ConsoleMethod(TerrainEditor, getZoneId, S32, 3, 3, "(index)")
{
   // Maps a list position to the id that setActiveZone and the visibility methods take, so a
   // script can walk the zones by index.
   TerrainZoneList* list = object->getZoneList();
   const S32 index = dAtoi(argv[2]);
   if (!list || index < 0 || index >= S32(list->zones.size()))
      return -1;
   return list->zones[U32(index)].id;
}

ConsoleMethod(TerrainEditor, getZoneVisible, bool, 2, 3, "([id])")
{
   TerrainZone* zone = zoneByArgument(object, argc, argv, 2);
   return zone && zone->visible;
}

ConsoleMethod(TerrainEditor, setZoneVisible, void, 3, 4, "(visible [, id])")
{
   // The optional id is at index 3 here, since the visible flag takes index 2. Without it the
   // active zone changes.
   if (TerrainZone* zone = zoneByArgument(object, argc, argv, 3))
      zone->visible = dAtob(argv[2]) ? 1 : 0;
}

ConsoleMethod(TerrainEditor, hideAllZones, void, 2, 2, "()")
{
   if (object->getZoneList())
      object->getZoneList()->ShowAll(false);
}

ConsoleMethod(TerrainEditor, showAllZones, void, 2, 2, "()")
{
   if (object->getZoneList())
      object->getZoneList()->ShowAll(true);
}

//--- detail probabilities and tile sets

ConsoleMethod(TerrainEditor, setDetailProbabilities, void, 8, 8, "(group, p0, p1, p2, p3, p4)")
{
   // The values start at argv[3], after the group. The fixed argument count of 8 covers the
   // method, the object, the group and five values, so it must change together with
   // DetailProbabilities.
   S32 values[TerrainFile::DetailProbabilities];
   for (U32 i = 0; i < TerrainFile::DetailProbabilities; i++)
      values[i] = dAtoi(argv[3 + i]);
   object->setDetailProbabilities(U8(dAtoi(argv[2])), values);
}

ConsoleMethod(TerrainEditor, setTileSet, void, 6, 6, "(name, prop, weight, index)")
{
   if (TileSet* set = tileSet(dAtoi(argv[5]))) {
      // Keeps at most the first 255 characters of the name.
      set->name.assign(argv[2], std::min<size_t>(dStrlen(argv[2]), 255));
      set->prop = dAtoi(argv[3]);
      set->weight = F32(dAtof(argv[4]));
   }
}

ConsoleMethod(TerrainEditor, getTSName, const char*, 3, 3, "(index)")
{
   TileSet* set = tileSet(dAtoi(argv[2]));
   // An unnamed set and an index out of range give the same answer.
   return set && !set->name.empty() ? returnBuffer(set->name.c_str()) : "-1";
}

ConsoleMethod(TerrainEditor, getTSWeight, F32, 3, 3, "(index)")
{
   TileSet* set = tileSet(dAtoi(argv[2]));
   // An index out of range reads as 0, which a script can't tell from a set whose weight is 0.
   return set ? set->weight : 0.0f;
}

ConsoleMethod(TerrainEditor, getTSProp, S32, 3, 3, "(index)")
{
   TileSet* set = tileSet(dAtoi(argv[2]));
   return set ? set->prop : 0;
}

ConsoleMethod(TerrainEditor, setTSWeight, void, 4, 4, "(index, value) stores the value as the set's prop.")
{
   if (TileSet* set = tileSet(dAtoi(argv[2])))
      set->prop = dAtoi(argv[3]);
}

ConsoleMethod(TerrainEditor, setFootprintVisibility, void, 3, 3, "(visible) has no effect.")
{
   (void)dAtob(argv[2]);
}
