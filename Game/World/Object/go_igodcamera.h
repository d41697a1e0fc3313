#pragma once
// What the game object lists ask of the god camera (the camera component of the camera object
// "GameCamera"). Until the player view exists an empty stand-in answers that no object has a
// god camera; the player view installs itself when it is built.

#include "Game/Utilities/service.h"
#include "engine/core/mPoint.h"
#include "engine/core/types.h"

class SimObject;

namespace KVG {

class IGodCamera
{
public:
   virtual ~IGodCamera() = default;
   // The camera component's position.
   virtual Point3F GetCameraPosition() const = 0;
   // The ground-plane extents of the rays through the play view's four screen corners;
   // false when no play view exists.
   virtual bool GetViewGroundCorners(F32& x1, F32& y1, F32& x2, F32& y2) const = 0;
};

class ICameraServices : public Service<ICameraServices>
{
public:
   virtual ~ICameraServices() = default;
   // The camera component that the object manager holds for a camera object, when that
   // component is a god camera; else null.
   virtual IGodCamera* GetGodCamera(SimObject* cameraObject) = 0;
};

template <> ICameraServices& Service<ICameraServices>::StandIn();

} // namespace KVG
