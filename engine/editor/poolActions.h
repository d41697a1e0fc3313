#pragma once
// Pools and water: the three water tools of the action list and the pool actions they drive,
// which dig cliff levels down under painted water and raise them back when it is deleted.

#include "engine/editor/terrainActions.h"

class DigPoolAction : public LowerCliffAction
{
public:
   explicit DigPoolAction(TerrainEditor* editor, S32 depth = 1) : LowerCliffAction(editor), mDepth(depth) {}
   const char* getName() override { return "digPool"; }
   void process(Selection* sel, const Gui3DMouseEvent& event, bool selChanged, Type type) override;
   void filterSelection(Selection* sel) override;

private:
   S32 mDepth;
   bool mDigNothing = false; // the target level would be below 0
};

class DigDeepPoolAction : public DigPoolAction
{
public:
   explicit DigDeepPoolAction(TerrainEditor* editor) : DigPoolAction(editor, 2) {}
   const char* getName() override { return "digDeepPool"; }
};

class FillPoolAction : public RaiseCliffAction
{
public:
   explicit FillPoolAction(TerrainEditor* editor) : RaiseCliffAction(editor) {}
   const char* getName() override { return "fillPool"; }
   void process(Selection* sel, const Gui3DMouseEvent& event, bool selChanged, Type type) override;
   void filterSelection(Selection*) override {}
};

// Shallow (kind 1) or deep (kind 2) water painted over dug ground during one drag.
class PaintWaterAction : public TerrainAction
{
public:
   PaintWaterAction(TerrainEditor* editor, S32 kind) : TerrainAction(editor), mKind(kind) {}
   void process(Selection* sel, const Gui3DMouseEvent& event, bool selChanged, Type type) override;

private:
   void paintPoint(const Point2I& p, F32 height);
   S32 mKind;
};

class PaintShallowWater : public PaintWaterAction
{
public:
   explicit PaintShallowWater(TerrainEditor* editor) : PaintWaterAction(editor, 1) {}
   const char* getName() override { return "paintShallowWater"; }
};

class PaintDeepWater : public PaintWaterAction
{
public:
   explicit PaintDeepWater(TerrainEditor* editor) : PaintWaterAction(editor, 2) {}
   const char* getName() override { return "paintDeepWater"; }
};

// Drops the dig actions of unfinished water drags (their editor is going away).
void endWaterDrags();

class DeleteWater : public TerrainAction
{
public:
   using TerrainAction::TerrainAction;
   const char* getName() override { return "deleteWater"; }
   void process(Selection* sel, const Gui3DMouseEvent& event, bool selChanged, Type type) override;
};
