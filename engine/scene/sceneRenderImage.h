#pragma once
// SceneRenderImage: one thing an object asks to have drawn in this render. Objects insert
// them from prepRenderImage; the scene graph sorts them and hands each back to its object's
// renderObject.
//
// Sort types are drawn in ascending order. Sky and terrain come first; Normal images keep
// the order they were inserted in; Translucent images go back to front by the distance of
// their sort point from the camera (ties: smaller tieBreak first).

#include "engine/core/mPoint.h"
#include "engine/core/types.h"

class SceneObject;

class SceneRenderImage
{
public:
   enum SortType : U32
   {
      Sky = 0,
      Terrain = 1,
      Normal = 2,
      Point = 3, // kept free for point-sorted images
      Plane = 4,
      EndSort = 5, // drawn after every opaque image
      Translucent = 6,
   };

   virtual ~SceneRenderImage() = default;

   SceneObject* obj = nullptr;
   U32 sortType = Normal;
   bool isTranslucent = false;
   F32 tieBreak = 0.0f;
   // Where a translucent image sorts from; the object's world-box centre unless the object
   // sets it. The scene state fills sortDistance from it.
   bool useSortPoint = false;
   Point3F sortPoint;
   F32 sortDistance = 0.0f;
};
