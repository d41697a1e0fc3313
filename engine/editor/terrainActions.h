#pragma once
// The terrain editor's actions: the engine's seventeen, then the game's zone, cliff, ramp and
// water tools, in the order of the editor's action list. The pool actions that the water
// tools drive are not in the list.

#include <memory>
#include <vector>

#include "engine/editor/terrainEditor.h"

void addEngineActions(TerrainEditor* editor, std::vector<std::unique_ptr<TerrainAction>>& actions);
void addGameActions(TerrainEditor* editor, std::vector<std::unique_ptr<TerrainAction>>& actions);

// Visits the 3 x 3 grid points around pos (itself included) that lie within 0..maxX, 0..maxY.
template <typename F> void forEachAround(const Point2I& pos, S32 radius, S32 maxX, S32 maxY, F&& visit)
{
   for (S32 dy = -radius; dy <= radius; dy++) {
      for (S32 dx = -radius; dx <= radius; dx++) {
         const Point2I n(pos.x + dx, pos.y + dy);
         if (n.x >= 0 && n.y >= 0 && n.x <= maxX && n.y <= maxY)
            visit(n);
      }
   }
}

inline U16 cliffLevel(U16 word)
{
   return word & 0xF;
}

inline U16 rampMark(U16 word)
{
   return (word >> 4) & 0xF;
}

// True when a cliff shape stands on one of the four squares that share the point.
bool touchesCliffShape(const Point2I& pos);

class ModifyCliffLevel : public TerrainAction
{
public:
   explicit ModifyCliffLevel(TerrainEditor* editor) : TerrainAction(editor) {}
   virtual void finishCliffEdit(Selection* sel, const Gui3DMouseEvent& event, bool selChanged, Type type);
   virtual void filterSelection(Selection* sel) = 0;
   virtual void rebuildCliffShapes(const Point2I& pos);
   virtual void removeRampAt(const Point2I& pos);
   virtual void removeRamps(Selection* sel);
   virtual void computeBase(Selection* sel);
   virtual void snapPlateau(Selection* sel);
   virtual bool isAffected(U16 word) const = 0;

   U16 level = 0;
   F32 baseHeight = 0.0f;

protected:
   // Begin: the selection's base, moved one level by delta within 0..14.
   void beginEdit(Selection* sel, S32 delta);
   // Every point the action affects gets the target level on the base plane.
   void setAffectedPoints(Selection* sel);
};

class RaiseCliffAction : public ModifyCliffLevel
{
public:
   explicit RaiseCliffAction(TerrainEditor* editor) : ModifyCliffLevel(editor) {}
   const char* getName() override { return "raiseCliff"; }
   void process(Selection* sel, const Gui3DMouseEvent& event, bool selChanged, Type type) override;
   void filterSelection(Selection* sel) override;
   bool isAffected(U16 word) const override { return word < level; }
};

class LowerCliffAction : public ModifyCliffLevel
{
public:
   explicit LowerCliffAction(TerrainEditor* editor) : ModifyCliffLevel(editor) {}
   const char* getName() override { return "lowerCliff"; }
   void process(Selection* sel, const Gui3DMouseEvent& event, bool selChanged, Type type) override;
   void filterSelection(Selection* sel) override;
   bool isAffected(U16 word) const override { return level < word; }
};

// Index of the cliff shape for a corner pattern; 80 (no shape) for patterns without one.
S32 cliffShapeForPattern(U32 pattern);
