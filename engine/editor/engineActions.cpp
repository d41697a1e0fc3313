// The engine's own terrain actions: selecting, painting material, and the height tools.

#include <algorithm>

#include "engine/editor/terrainActions.h"
#include "engine/sim/simBase.h"

namespace {

class SelectAction : public TerrainAction
{
public:
   SelectAction(TerrainEditor* editor, const char* name) : TerrainAction(editor), mName(name) {}
   const char* getName() override { return mName; }
   void process(Selection* sel, const Gui3DMouseEvent&, bool selChanged, Type type) override
   {
      if (type == End || !selChanged)
         return;
      Selection& current = mTerrainEditor->getCurrentSel();
      for (U32 i = 0; i < sel->size(); i++) {
         if (!current.update((*sel)[i]))
            current.add((*sel)[i]);
      }
   }

private:
   const char* mName;
};

class PaintMaterialAction : public TerrainAction
{
public:
   using TerrainAction::TerrainAction;
   const char* getName() override { return "paintMaterial"; }
   void process(Selection* sel, const Gui3DMouseEvent&, bool selChanged, Type type) override
   {
      if (type == End || !selChanged)
         return;
      const S32 slot = std::clamp(mTerrainEditor->getPaintMaterial(), 0, S32(TerrainFile::MaterialCount) - 1);
      for (U32 i = 0; i < sel->size(); i++) {
         GridInfo& info = (*sel)[i];
         const F32 w = std::clamp(info.weight, 0.0f, 1.0f);
         for (U32 m = 0; m < TerrainFile::MaterialCount; m++) {
            const F32 target = S32(m) == slot ? 255.0f : 0.0f;
            info.materialAlpha[m] =
               U8(F32(info.materialAlpha[m]) + (target - F32(info.materialAlpha[m])) * w);
         }
         info.material.index = U8(slot);
         info.materialGroup = U8(slot);
         info.materialChanged = true;
         info.detailSet = mTerrainEditor->pickDetailTileSet(U32(slot));
         mTerrainEditor->setGridInfo(info);
      }
      mTerrainEditor->materialUpdateComplete();
   }
};

// A tool that rewrites each selected point's record; guarded ones leave points next to
// cliff shapes alone.
class PointAction : public TerrainAction
{
public:
   PointAction(TerrainEditor* editor, const char* name, bool guarded)
      : TerrainAction(editor), mName(name), mGuarded(guarded)
   {
   }
   const char* getName() override { return mName; }
   void process(Selection* sel, const Gui3DMouseEvent&, bool selChanged, Type type) override
   {
      if (type == End || !selChanged)
         return;
      if (type == Begin || type == Process) {
         for (U32 i = 0; i < sel->size(); i++)
            (*sel)[i].startHeight = (*sel)[i].height;
      }
      // The press only marks where the drag starts; each tick of the held mouse applies.
      if (type == Begin)
         return;
      prepare(*sel);
      for (U32 i = 0; i < sel->size(); i++) {
         GridInfo& info = (*sel)[i];
         if (mGuarded && touchesCliffShape(info.gridPos))
            continue;
         change(info);
         info.height = std::clamp(info.height, 0.0f, 2047.0f);
         mTerrainEditor->setGridInfo(info);
      }
      mTerrainEditor->gridUpdateComplete();
   }

protected:
   virtual void prepare(const Selection&) {}
   virtual void change(GridInfo& info) = 0;

   const char* mName;
   bool mGuarded;
};

template <typename F> class LambdaAction : public PointAction
{
public:
   LambdaAction(TerrainEditor* editor, const char* name, bool guarded, F f)
      : PointAction(editor, name, guarded), mChange(f)
   {
   }

protected:
   void change(GridInfo& info) override { mChange(mTerrainEditor, info); }

private:
   F mChange;
};

template <typename F>
std::unique_ptr<TerrainAction> makeAction(TerrainEditor* editor, const char* name, bool guarded, F f)
{
   return std::make_unique<LambdaAction<F>>(editor, name, guarded, f);
}

// Moves the current selection (not the brush) by the adjusting height.
class AdjustHeightAction : public PointAction
{
public:
   AdjustHeightAction(TerrainEditor* editor) : PointAction(editor, "adjustHeight", true) {}
   bool useMouseBrush() override { return false; }

protected:
   void change(GridInfo& info) override
   {
      info.height = info.startHeight + mTerrainEditor->getAdjustHeight();
   }
};

class FlattenHeightAction : public PointAction
{
public:
   FlattenHeightAction(TerrainEditor* editor) : PointAction(editor, "flattenHeight", true) {}

protected:
   void prepare(const Selection& sel) override
   {
      F32 sum = 0.0f;
      for (U32 i = 0; i < sel.size(); i++)
         sum += sel[i].height;
      mAverage = sel.size() ? sum / F32(sel.size()) : 0.0f;
   }
   void change(GridInfo& info) override { info.height += (mAverage - info.height) * info.weight; }

   F32 mAverage = 0.0f;
};

class SmoothHeightAction : public PointAction
{
public:
   SmoothHeightAction(TerrainEditor* editor) : PointAction(editor, "smoothHeight", true) {}

protected:
   void change(GridInfo& info) override
   {
      F32 sum = 0.0f;
      S32 count = 0;
      forEachAround(info.gridPos, 1, 255, 255, [&](const Point2I& n) {
         GridInfo other;
         if (n != info.gridPos && mTerrainEditor->getGridInfo(n, other)) {
            sum += other.height;
            count++;
         }
      });
      if (count)
         info.height += (sum / F32(count) - info.height) * mTerrainEditor->mSmoothFactor * info.weight;
   }
};

} // namespace

void addEngineActions(TerrainEditor* editor, std::vector<std::unique_ptr<TerrainAction>>& actions)
{
   actions.push_back(std::make_unique<SelectAction>(editor, "select"));
   actions.push_back(std::make_unique<SelectAction>(editor, "softSelect"));
   actions.push_back(std::make_unique<SelectAction>(editor, "outlineSelect"));
   actions.push_back(std::make_unique<PaintMaterialAction>(editor));
   actions.push_back(makeAction(editor, "raiseHeight", true, [](TerrainEditor* e, GridInfo& info) {
      info.height += e->mAdjustHeightVal * info.weight;
   }));
   actions.push_back(makeAction(editor, "lowerHeight", true, [](TerrainEditor* e, GridInfo& info) {
      info.height -= e->mAdjustHeightVal * info.weight;
   }));
   actions.push_back(makeAction(editor, "setHeight", false, [](TerrainEditor* e, GridInfo& info) {
      info.height += (e->mSetHeightVal - info.height) * info.weight;
   }));
   actions.push_back(makeAction(editor, "setEmpty", false, [](TerrainEditor*, GridInfo& info) {
      info.material.flags |= TerrainFile::EmptyFlag;
   }));
   actions.push_back(makeAction(editor, "clearEmpty", false, [](TerrainEditor*, GridInfo& info) {
      info.material.flags &= U8(~TerrainFile::EmptyFlag);
   }));
   actions.push_back(makeAction(editor, "scaleHeight", false, [](TerrainEditor* e, GridInfo& info) {
      info.height *= 1.0f + (e->mScaleVal - 1.0f) * info.weight;
   }));
   actions.push_back(makeAction(editor, "brushAdjustHeight", true, [](TerrainEditor* e, GridInfo& info) {
      info.height = info.startHeight + e->getAdjustHeight() * info.weight;
   }));
   actions.push_back(std::make_unique<AdjustHeightAction>(editor));
   actions.push_back(std::make_unique<FlattenHeightAction>(editor));
   actions.push_back(std::make_unique<SmoothHeightAction>(editor));
   actions.push_back(makeAction(editor, "setMaterialGroup", false, [](TerrainEditor* e, GridInfo& info) {
      info.materialGroup = U8(e->mMaterialGroup & 7);
   }));
   actions.push_back(makeAction(editor, "setModified", false, [](TerrainEditor*, GridInfo& info) {
      info.material.flags |= TerrainFile::ModifiedFlag;
   }));
   actions.push_back(makeAction(editor, "clearModified", false, [](TerrainEditor*, GridInfo& info) {
      info.material.flags &= U8(~TerrainFile::ModifiedFlag);
   }));
}

bool touchesCliffShape(const Point2I& pos)
{
   for (S32 dy = -1; dy <= 0; dy++) {
      for (S32 dx = -1; dx <= 0; dx++) {
         if (Sim::findObject(cliffObjectName(pos.x + dx, pos.y + dy).c_str()))
            return true;
      }
   }
   return false;
}
