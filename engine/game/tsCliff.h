#pragma once
// TSCliff: one cliff face or ramp piece on one terrain square. A static shape that lives on
// the client side only, blocks the footprint cells of its square while it exists and is
// picked by its bounding box. The terrain block makes them (hw2terr::AddTSCliff).

#include "engine/game/tsStatic.h"

class TSCliff : public TSStatic
{
public:
   typedef TSStatic Parent;

   TSCliff();
   DECLARE_CONOBJECT(TSCliff);
   static void consoleInit();

   // The static shape's add, then the cliff's lighting and, when the shape loaded, its
   // footprint window blocked.
   bool onAdd() override;
   // Frees the window's cells that hold no object, then the static shape's removal.
   void onRemove() override;
   // The segment against the object box.
   bool castRay(const Point3F& start, const Point3F& end, RayInfo* info) override;
   // A hit on obj when the segment meets the box within 0..1 (picking by bounds).
   static bool castRayBox(SceneObject* obj, const Box3F& box, const Point3F& start, const Point3F& end,
                          RayInfo* info);

   // The folder of the cliff shapes (the script global "CliffModelPath").
   static const char* getModelPath();
};
