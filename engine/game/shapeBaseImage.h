#pragma once
// ShapeBaseImageData: a shape mounted on another shape (a tool in a settler's hand). It sits
// at the carrier's mount node "mount<mountPoint>", moved by offset.

#include <memory>

#include "engine/game/gameBase.h"
#include "engine/ts/tsShape.h"

class ShapeBaseImageData : public GameBaseData
{
public:
   typedef GameBaseData Parent;

   ShapeBaseImageData() = default;
   DECLARE_CONOBJECT(ShapeBaseImageData);
   static void initPersistFields();

   // Loads the shape (an empty name is refused: an image is its shape).
   bool preload(bool server, char errorBuffer[256]) override;
   void packData(BitStream* stream) override;
   void unpackData(BitStream* stream) override;

   const std::shared_ptr<TSShape>& getShape() const { return mShape; }

   StringTableEntry shapeFile = nullptr;
   S32 mountPoint = 0; // 0..7
   Point3F offset;     // from the mount node, in its space

private:
   std::shared_ptr<TSShape> mShape;
};

DefineConsoleType(TypeShapeBaseImageDataPtr)
