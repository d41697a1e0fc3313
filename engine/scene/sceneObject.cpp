/*
 * Gives scene objects their transform, scale, bounds, container membership, script fields and
 * network state. Changes to the transform or scale end in resetWorldBox, which recomputes the
 * world box and has the container rebin the object, and they set the mask bits that packUpdate
 * reads. The receiving side feeds what it unpacks through setTransform, so its inverse and bounds
 * follow as well. A separate render transform can differ from the real one until the next
 * setTransform. The ray cast, selection and drawing methods here do nothing.
 */
#include "engine/scene/sceneObject.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/console/console.h"
#include "engine/console/consoleTypes.h"
#include "engine/core/bitStream.h"
#include "engine/core/stringFunctions.h"
#include "engine/scene/sceneContainer.h"

IMPLEMENT_CO_NETOBJECT(SceneObject);

//------------------------------------------------------------------------------
// Transform fields: a matrix seen as its position, or as its rotation "x y z degrees".

DefineConsoleType(TypeMatrixPosition) DefineConsoleType(TypeMatrixRotation)

   namespace
{

   // The numbers of argv joined as one list; answers how many were read.
   U32 readNumbers(S32 argc, const char** argv, F32* out, U32 max)
   {
      // Joining makes one argument "1 2 3" and three arguments "1", "2", "3" read alike.
      std::string joined;
      for (S32 i = 0; i < argc; i++) {
         if (i)
            joined += ' ';
         joined += argv[i] ? argv[i] : "";
      }
      U32 n = 0;
      const char* p = joined.c_str();
      // Stops at max, at the end of the text or at the first word that is no number: "1 2 x"
      // answers 2. Numbers beyond max are ignored.
      while (n < max) {
         while (*p == ' ' || *p == '\t' || *p == '\n')
            p++;
         if (!*p)
            break;
         char* end = nullptr;
         const F32 v = std::strtof(p, &end);
         // strtof leaves end at p when it could read nothing; without this test the loop would
         // never move on.
         if (end == p)
            break;
         out[n++] = v;
         p = end;
      }
      return n;
   }

   constexpr F32 kDegPerRad = 57.29577951308232f;

} // namespace

ConsoleType(TypeMatrixPosition, sizeof(MatrixF), "MatrixPosition") ConsoleGetType(TypeMatrixPosition)
{
   const Point3F p = ((const MatrixF*)dptr)->getPosition();
   char* buf = Con::getReturnBuffer(96);
   dSprintf(buf, 96, "%g %g %g", p.x, p.y, p.z);
   return buf;
}
ConsoleSetType(TypeMatrixPosition)
{
   F32 v[3] = {0, 0, 0};
   // Too few numbers leave the matrix as it was.
   if (readNumbers(argc, argv, v, 3) != 3) {
      Con::errorf("(TypeMatrixPosition) expects 3 numbers.");
      return;
   }
   ((MatrixF*)dptr)->setPosition(Point3F(v[0], v[1], v[2]));
}

ConsoleType(TypeMatrixRotation, sizeof(MatrixF), "MatrixRotation") ConsoleGetType(TypeMatrixRotation)
{
   const AngAxisF aa(*(const MatrixF*)dptr);
   char* buf = Con::getReturnBuffer(128);
   dSprintf(buf, 128, "%g %g %g %g", aa.axis.x, aa.axis.y, aa.axis.z, aa.angle * kDegPerRad);
   return buf;
}
ConsoleSetType(TypeMatrixRotation)
{
   F32 v[4] = {0, 0, 1, 0};
   if (readNumbers(argc, argv, v, 4) != 4) {
      Con::errorf("(TypeMatrixRotation) expects 4 numbers.");
      return;
   }
   MatrixF* m = (MatrixF*)dptr;
   // Kept aside and put back after the rotation is written, so turning an object does not move it.
   const Point3F pos = m->getPosition();
   // Scripts give degrees, the matrix code takes radians: 90 becomes 90 / 57.2958 = 1.5708.
   AngAxisF(Point3F(v[0], v[1], v[2]), v[3] / kDegPerRad).setMatrix(m);
   m->setPosition(pos);
}

//------------------------------------------------------------------------------

namespace {
// One provider for the whole process. While it is null, no object counts as inside the mission
// area.
SceneObject::MissionAreaProvider gMissionAreaProvider = nullptr;
}

SceneObject::SceneObject()
   : mObjToWorld(true), mWorldToObj(true), mRenderObjToWorld(true), mRenderWorldToObj(true),
     mObjScale(1.0f, 1.0f, 1.0f)
{
}

SceneObject::~SceneObject()
{
   // The container holds a plain pointer to this object, so it must let go before the memory does.
   // Does nothing when onRemove has already taken the object out.
   removeFromScene();
}

namespace {
// Transform fields go through setTransform/setScale so the inverse and world box follow.
template <S32* TypeId> bool setMatrixField(ConsoleObject* obj, const char* data)
{
   SceneObject* so = static_cast<SceneObject*>(obj);
   // Starts from the current transform, because each field type sets only its part: writing a
   // position keeps the rotation, and the reverse.
   MatrixF mat = so->getTransform();
   const char* argv[1] = {data};
   Con::setData(*TypeId, &mat, 0, 1, argv);
   so->setTransform(mat);
   return false;
}
bool setScaleField(ConsoleObject* obj, const char* data)
{
   SceneObject* so = static_cast<SceneObject*>(obj);
   Point3F scale = so->getScale();
   const char* argv[1] = {data};
   Con::setData(TypePoint3F, &scale, 0, 1, argv);
   so->setScale(scale);
   return false;
}
} // namespace

bool SceneObject::setShowMeshField(ConsoleObject* obj, const char* data)
{
   bool show = true;
   const char* argv[1] = {data};
   Con::setData(TypeBool, &show, 0, 1, argv);
   static_cast<SceneObject*>(obj)->setShowMesh(show);
   return false;
}

void SceneObject::initPersistFields()
{
   Parent::initPersistFields();
   addGroup("Transform");
   // Position and rotation both point at mObjToWorld; the console type decides which part of the
   // matrix is shown or set.
   addProtectedField("position", TypeMatrixPosition, Offset(mObjToWorld, SceneObject),
                     &setMatrixField<&TypeMatrixPosition>);
   addProtectedField("rotation", TypeMatrixRotation, Offset(mObjToWorld, SceneObject),
                     &setMatrixField<&TypeMatrixRotation>);
   addProtectedField("scale", TypePoint3F, Offset(mObjScale, SceneObject), &setScaleField);
   addProtectedField("showMesh", TypeBool, Offset(mShowMesh, SceneObject), &setShowMeshField);
   endGroup("Transform");
}

bool SceneObject::onAdd()
{
   if (!Parent::onAdd())
      return false;
   // Whatever set the matrix before registration, the inverse, render copies and bounds now agree
   // with it. The object does not enter a container here; that takes a call to addToScene.
   rebuildInverse();
   mRenderObjToWorld = mObjToWorld;
   mRenderWorldToObj = mWorldToObj;
   resetWorldBox();
   return true;
}

void SceneObject::onRemove()
{
   removeFromScene();
   Parent::onRemove();
}

//--- transform

void SceneObject::rebuildInverse()
{
   mWorldToObj = mObjToWorld;
   // A matrix that cannot be inverted, such as one with a zero axis, gets the identity rather than
   // a half-computed result.
   if (!mWorldToObj.affineInverse())
      mWorldToObj.identity();
}

void SceneObject::setTransform(const MatrixF& mat)
{
   mObjToWorld = mat;
   // The inverse comes before the render copies, which would otherwise take the old one. Because
   // those copies are overwritten here, a differing render transform has to be set after this
   // call.
   rebuildInverse();
   mRenderObjToWorld = mObjToWorld;
   mRenderWorldToObj = mWorldToObj;
   resetWorldBox();
   setMaskBits(TransformMask);
}

// Touches only the render pair: the bounds, the container's bins and the network mask stay with
// the real transform.
void SceneObject::setRenderTransform(const MatrixF& mat)
{
   mRenderObjToWorld = mat;
   mRenderWorldToObj = mat;
   if (!mRenderWorldToObj.affineInverse())
      mRenderWorldToObj.identity();
}

void SceneObject::setPosition(const Point3F& pos)
{
   MatrixF mat = mObjToWorld;
   mat.setPosition(pos);
   setTransform(mat);
}

Point3F SceneObject::getPosition() const
{
   return mObjToWorld.getPosition();
}

Point3F SceneObject::getRenderPosition() const
{
   return mRenderObjToWorld.getPosition();
}

void SceneObject::setScale(const Point3F& scale)
{
   // The matrices hold no scale, so the inverse stays valid and only the bounds change. Users such
   // as Container::castRay divide the scale out themselves.
   mObjScale = scale;
   resetWorldBox();
   setMaskBits(TransformMask);
}

//--- bounds

void SceneObject::resetWorldBox()
{
   // Starts inside out at the extremes, so the box ends up set by the corners alone.
   Box3F world(Point3F(F32_MAX, F32_MAX, F32_MAX), Point3F(-F32_MAX, -F32_MAX, -F32_MAX));
   for (U32 i = 0; i < 8; i++) {
      // The low three bits of i pick the side on x, y and z: 5 is binary 101, so max x, min y, max
      // z.
      Point3F corner((i & 1) ? mObjBox.maxExtents.x : mObjBox.minExtents.x,
                     (i & 2) ? mObjBox.maxExtents.y : mObjBox.minExtents.y,
                     (i & 4) ? mObjBox.maxExtents.z : mObjBox.minExtents.z);
      corner.x *= mObjScale.x;
      corner.y *= mObjScale.y;
      corner.z *= mObjScale.z;
      // Scale comes before the matrix because it acts along the object's own axes. All eight
      // corners are needed once there is a rotation: a cube from -1 to 1 turned 45 degrees about z
      // reaches 1.414 in x and y.
      mObjToWorld.mulP(corner);
      world.extend(corner);
   }
   mWorldBox = world;
   mWorldSphere.center = mWorldBox.getCenter();
   // Half the box's diagonal, so the sphere encloses the box: half sizes 3, 4 and 12 give 13.
   mWorldSphere.radius = (mWorldBox.maxExtents - mWorldSphere.center).len();
   mRenderWorldBox = mWorldBox;
   // Last, because the container reads the new world box while it rebins.
   notifyContainerMoved();
}

//--- scene membership

bool SceneObject::addToScene()
{
   if (mContainer)
      return false;
   (isServerObject() ? gServerContainer : gClientContainer).addObject(this);
   // mContainer is not assigned here; the container links itself to the object in addObject, and
   // clears the link again in removeObject.
   return mContainer != nullptr;
}

bool SceneObject::removeFromScene()
{
   if (!mContainer)
      return false;
   mContainer->removeObject(this);
   return true;
}

void SceneObject::notifyContainerMoved()
{
   if (mContainer)
      mContainer->checkBins(this);
}

//--- mission area

void SceneObject::setMissionAreaProvider(MissionAreaProvider provider)
{
   gMissionAreaProvider = provider;
}

SceneObject::MissionAreaProvider SceneObject::getMissionAreaProvider()
{
   return gMissionAreaProvider;
}

bool SceneObject::isInArea(const RectF& area) const
{
   constexpr F32 kSlack = 0.01f;
   const Point3F pos = getPosition();
   // Measures the scaled object box around the position and leaves rotation out. With scale -1, a
   // box from -1 to 2 gives minX = x + 1 and maxX = x - 2, which is why the two are sorted below.
   const F32 minX = pos.x + mObjBox.minExtents.x * mObjScale.x;
   const F32 maxX = pos.x + mObjBox.maxExtents.x * mObjScale.x;
   const F32 minY = pos.y + mObjBox.minExtents.y * mObjScale.y;
   const F32 maxY = pos.y + mObjBox.maxExtents.y * mObjScale.y;
   // A negative scale swaps the box's sides.
   const F32 loX = std::min(minX, maxX), hiX = std::max(minX, maxX);
   const F32 loY = std::min(minY, maxY), hiY = std::max(minY, maxY);
   // The slack forgives rounding at the border: for an area from 0 to 100, a side at 100.005 is
   // still inside and one at 100.02 is not.
   return loX >= area.point.x - kSlack && hiX <= area.point.x + area.extent.x + kSlack &&
          loY >= area.point.y - kSlack && hiY <= area.point.y + area.extent.y + kSlack;
}

bool SceneObject::isInMissionArea() const
{
   RectF area;
   if (!gMissionAreaProvider || !gMissionAreaProvider(&area))
      return false;
   return isInArea(area);
}

//--- tests and switches

bool SceneObject::castRay(const Point3F&, const Point3F&, RayInfo*)
{
   return false;
}

bool SceneObject::inSelectionVolume(const PlaneF[4], const Point3F[4], U32) const
{
   return false;
}

void SceneObject::setShowMesh(bool show)
{
   // Setting the same value again leaves the mask alone, so it causes no network update.
   if (mShowMesh == show)
      return;
   mShowMesh = show;
   setMaskBits(ShowMeshMask);
}

bool SceneObject::prepRenderImage(SceneState*, U32)
{
   return false;
}

void SceneObject::renderObject(SceneState*, SceneRenderImage*) {}

//--- network

U32 SceneObject::packUpdate(NetConnection* conn, U32 mask, BitStream* stream)
{
   const U32 retained = Parent::packUpdate(conn, mask, stream);
   // unpackUpdate must read in exactly this order: a flag, then transform and scale if it is set,
   // then the mesh flag and its value. A field added on one side only would shift everything after
   // it.
   if (stream->writeFlag(mask & TransformMask)) {
      stream->writeAffineTransform(mObjToWorld);
      stream->write(mObjScale.x);
      stream->write(mObjScale.y);
      stream->write(mObjScale.z);
   }
   // Two separate bits: the first says whether the value follows, the second is the value.
   if (stream->writeFlag(mask & ShowMeshMask))
      stream->writeFlag(mShowMesh);
   return retained;
}

void SceneObject::unpackUpdate(NetConnection* conn, BitStream* stream)
{
   Parent::unpackUpdate(conn, stream);
   if (stream->readFlag()) {
      MatrixF mat(true);
      stream->readAffineTransform(&mat);
      Point3F scale;
      stream->read(&scale.x);
      stream->read(&scale.y);
      stream->read(&scale.z);
      // Stored directly, ahead of setTransform, so the world box is computed once and with the new
      // scale as well as the new matrix.
      mObjScale = scale;
      setTransform(mat);
   }
   // Assigned without setShowMesh, so receiving the value does not mark it as changed here.
   if (stream->readFlag())
      mShowMesh = stream->readFlag();
}
