// The script interface of game objects and their datablocks, and the console functions that
// go with them, in the order the console registers them.

#include <cmath>
#include <cstdio>

#include "Game/Utilities/guard.h"
#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjdata.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "Game/World/Object/go_gameobjservices.h"
#include "Game/World/Object/go_objectdatabase.h"
#include "Game/World/ObjectSystem/os_componentids.h"
#include "Game/World/ObjectSystem/os_scheduler.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/mMath.h"
#include "engine/core/random.h"
#include "engine/core/stringFunctions.h"
#include "engine/scene/objectTypes.h"
#include "engine/scene/rayInfo.h"
#include "engine/scene/sceneContainer.h"
#include "engine/sim/simBase.h"
#include "engine/terrain/hw2terrcommon.h"
#include "engine/terrain/hw2terrext.h"
#include "src/list.h"

using KVG::KVGameObj;
using KVG::KVGameObjData;

namespace {

// Binds game objects and their datablocks to the script console through thin wrappers that turn
// text arguments into numbers or objects, call the C++ method or the IGameObjServices singleton,
// and hand back a value script can read. In methods argv[2] is the first real argument, because
// the method name and the object come before it; in functions it is argv[1]. The two counts in a
// declaration include those leading entries. Calls wrapped in Guarded or RunGuarded pass a label
// and this file name, and Guarded also takes a fallback result. The zone queries at the end share
// one walk over the server characters.
constexpr const char* kFile = "Game/World/Object/go_gameobj";

// A console string result is never null.
const char* OrEmpty(const char* text)
{
   return text ? text : "";
}

const char* FormatPoint(const Point3F& p)
{
   char* buffer = Con::getReturnBuffer(96);
   std::snprintf(buffer, 96, "%f %f %f", p.x, p.y, p.z);
   return buffer;
}

// The lookup takes a name as well as a numeric id. A missing object and an object of another class
// both come back as null, since dynamic_cast passes null through, so callers have one pointer to
// test.
KVGameObjData* GameObjDataFromId(const char* id)
{
   return dynamic_cast<KVGameObjData*>(Sim::findObject(id));
}

// The object database's server characters inside the zone, in list order.
template <typename Match> S32 FirstCharacterInZone(const char* zone, Match&& match)
{
   // The database may not exist yet, so it is tested before its list is asked for. No database, no
   // list and no match all end in 0, which script reads as false.
   const KVG::KVObjectDatabase* database = KVG::KVObjectDatabase::GetInstance();
   const KVG::KVGameObjList* characters =
      database ? database->GetList(KVG::KVObjectDatabase::ServerCharacters) : nullptr;
   if (!characters)
      return 0;
   for (S32 id : characters->GetIds()) {
      // An id that no longer leads to a game object gives null and is skipped. The zone test comes
      // before the caller's match, so the match sees only characters inside the zone, and the
      // first hit ends the walk.
      KVGameObj* character = KVG::GameObjectFromId(SimObjectId(id));
      if (character && character->IsInZone(zone) && match(*character))
         return id;
   }
   return 0;
}

} // namespace

namespace KVG {
// Whether the debug overlays of hot spots and doors are switched on (drawn with the placement
// overlay).
bool gRenderHotspots = false;
bool gRenderDoors = false;
} // namespace KVG

//------------------------------------------------------------------------------------------
// Datablock methods

ConsoleMethod(KVGameObjData, getMountCount, S32, 2, 2, "data.getMountCount() gives the number of mounts.")
{
   return object->GetMountCount();
}

ConsoleMethod(KVGameObjData, getMountPosition, S32, 3, 3, "data.getMountPosition(i) gives mount i's slot.")
{
   // The index goes to the datablock as it was parsed, with no range check at this level. Text
   // that is not a number parses as 0 and therefore asks for the first entry.
   return object->GetMountSlot(dAtoi(argv[2]));
}

ConsoleMethod(KVGameObjData, getMountObject, const char*, 3, 3,
              "data.getMountObject(i) gives the image datablock mounted by entry i.")
{
   // The getter may have no text to give, and the console needs a real string, so null becomes the
   // empty string here and in the other text getters.
   return OrEmpty(object->GetMountObject(dAtoi(argv[2])));
}

ConsoleMethod(KVGameObjData, getIdleAnimationCount, S32, 2, 2,
              "data.getIdleAnimationCount() gives the number of idle animations.")
{
   return object->GetIdleCount();
}

ConsoleMethod(KVGameObjData, getIdleAnimation, const char*, 3, 3,
              "data.getIdleAnimation(i) gives the tag of idle animation i.")
{
   return OrEmpty(object->GetIdleTag(dAtoi(argv[2])));
}

ConsoleMethod(KVGameObjData, getIdleAnimationTime, F32, 3, 3,
              "data.getIdleAnimationTime(i) gives the time of idle animation i.")
{
   return object->GetIdleTime(dAtoi(argv[2]));
}

ConsoleMethod(KVGameObjData, getIdleAnimationPropCount, S32, 3, 3,
              "data.getIdleAnimationPropCount(i) gives the number of props of idle animation i.")
{
   return object->GetIdlePropCount(dAtoi(argv[2]));
}

ConsoleMethod(KVGameObjData, getIdleAnimationProp, const char*, 4, 4,
              "data.getIdleAnimationProp(i, j) gives prop j of idle animation i.")
{
   return OrEmpty(object->GetIdleProp(dAtoi(argv[2]), dAtoi(argv[3])));
}

ConsoleMethod(KVGameObjData, getIdleAnimationMountPos, S32, 4, 4,
              "data.getIdleAnimationMountPos(i, j) gives the mount position of prop j of idle animation i.")
{
   // Both indices are parsed once because j is checked against the prop count of animation i
   // before the pair is used.
   const S32 i = dAtoi(argv[2]);
   const S32 j = dAtoi(argv[3]);
   // Valid props run from 0 to the count less one: with two props, j = 1 passes while j = 2 and j
   // = -1 give -1. An animation without props gives -1 for every j.
   if (j < 0 || j >= object->GetIdlePropCount(i))
      return -1;
   return object->GetIdleMountPosition(i, j);
}

//------------------------------------------------------------------------------------------
// Object methods and functions

ConsoleFunction(renderHotspots, void, 2, 2, "renderHotspots(flag) switches the hot-spot overlay.")
{
   KVG::gRenderHotspots = dAtob(argv[1]);
}

ConsoleFunction(renderDoors, void, 2, 2, "renderDoors(flag) switches the door overlay.")
{
   KVG::gRenderDoors = dAtob(argv[1]);
}

ConsoleMethod(KVGameObj, clearHighlight, void, 2, 2, "obj.clearHighlight() takes the highlight off.")
{
   // Zero is the value that means no highlight, so clearing is the same call as setting and takes
   // the same path through SetHighlight.
   object->SetHighlight(0.0f);
}

ConsoleMethod(KVGameObj, setHighlight, void, 3, 3, "obj.setHighlight(value) highlights the object.")
{
   object->SetHighlight(F32(dAtof(argv[2])));
}

ConsoleMethod(KVGameObj, playVocal, void, 3, 3, "obj.playVocal(list) plays a clip of the vocal list.")
{
   // PlayVocal answers with the clip it chose, but the script method is void and drops that
   // answer. A script that needs the clip name has to use getSound, which picks one without
   // playing it.
   KVG::RunGuarded("KVG::KVGameObj::playVocal", kFile, [&] { object->PlayVocal(argv[2]); });
}

ConsoleMethod(KVGameObj, playSFX, void, 3, 3, "obj.playSFX(list) plays a clip of the sound list.")
{
   KVG::RunGuarded("KVG::KVGameObj::playSFX", kFile, [&] { object->PlaySFX(argv[2]); });
}

ConsoleMethod(KVGameObj, isFullyHealed, bool, 2, 2,
              "obj.isFullyHealed() tells whether health is at its maximum.")
{
   // The test is health at or above the maximum, not equality. Without a game object datablock the
   // maximum is 0, so health of 0 counts as fully healed and as dead at the same time.
   return object->IsFullyHealed();
}

ConsoleMethod(KVGameObj, startHealing, void, 2, 2, "obj.startHealing() lets the object heal.")
{
   // Only the healing state is switched here; the health itself arrives with the fixed ticks. At a
   // healing rate of 10, one tick of 0.032 seconds is worth 0.32 health.
   object->SetHealing(true);
}

ConsoleMethod(KVGameObj, stopHealing, void, 2, 2, "obj.stopHealing() stops the healing.")
{
   object->SetHealing(false);
}

ConsoleMethod(KVGameObj, isDead, bool, 2, 2, "obj.isDead() tells whether health is gone.")
{
   return object->IsDead();
}

ConsoleMethod(KVGameObj, scaleUniform, void, 3, 3,
              "obj.scaleUniform(s) scales the object by s on every axis.")
{
   const F32 s = F32(dAtof(argv[2]));
   // The scale is set, not multiplied: calling this twice with 2 leaves the object at twice its
   // size, not four times. Text that is not a number parses as a scale of 0.
   object->setScale(Point3F(s, s, s));
}

ConsoleMethod(KVGameObj, rotateZ, void, 3, 3, "obj.rotateZ(degrees) turns the object and its footprint.")
{
   // The last factor is 1/180, so 90 degrees becomes about 1.5708 radians. The sum is done in
   // double and narrowed to F32 once at the end.
   const F32 radians = F32(dAtof(argv[2]) * 3.141592653589793 * 0.005555555555555556);
   KVG::RunGuarded("KVG::KVGameObj::rotateZ", kFile, [&] { object->SetHeading(radians); });
}

ConsoleMethod(KVGameObj, getZRotation, F32, 2, 2, "obj.getZRotation() gives the heading in degrees.")
{
   // The heading is read back from the first column of the transform, which holds the cosine of
   // the turn in m(0, 0) and the sine in m(1, 0). This holds for a pure turn about z; a tilt would
   // change both numbers.
   const MatrixF& m = object->getTransform();
   // Rounding can push a matrix entry slightly past 1, where acos and asin give NaN, hence the
   // clamps. acos alone covers only 0 to 180 degrees, so a negative sine selects the other half.
   // For a cosine of 0 and a sine of -1, acos gives 90 degrees and the result is 360 - 90 = 270.
   F32 a = std::acos(mClamp(m(0, 0), -1.0f, 1.0f));
   if (std::asin(mClamp(m(1, 0), -1.0f, 1.0f)) < 0.0f)
      a = 6.2831855f - a;
   return F32(a * 180.0 * 0.3183098861837907);
}

ConsoleMethod(KVGameObj, getTeam, S32, 2, 2, "obj.getTeam() gives the team number.")
{
   return object->GetTeam();
}

ConsoleMethod(KVGameObj, setTeam, void, 3, 3, "obj.setTeam(team) moves the object to the team.")
{
   const S32 team = dAtoi(argv[2]);
   // Script changes of team always pass true for notify, so the team change message goes out.
   KVG::RunGuarded("KVG::KVGameObj::setTeam", kFile, [&] { object->SetTeam(team, true); });
}

ConsoleMethod(KVGameObj, isServerObject, bool, 2, 2, "obj.isServerObject() tells whether it is not a ghost.")
{
   return object->isServerObject();
}

ConsoleMethod(KVGameObj, isClientObject, bool, 2, 2, "obj.isClientObject() tells whether it is a ghost.")
{
   return object->isClientObject();
}

ConsoleMethod(KVGameObj, getHeight, F32, 2, 2, "obj.getHeight() gives the height of the world box.")
{
   // The world box is aligned to the world axes and includes the scale, so the height changes with
   // scaling or tilting but not with a turn about z.
   const Box3F& box = object->getWorldBox();
   return box.maxExtents.z - box.minExtents.z;
}

ConsoleMethod(KVGameObj, isFading, bool, 2, 2, "obj.isFading() tells whether the object is fading.")
{
   // A fade that is under way but has reached the value 0 does not count as fading. isOpaque
   // treats 0 the same way, so the two answers agree there.
   return object->isFading() && object->getFadeVal() != 0.0f;
}

ConsoleMethod(KVGameObj, placeTexture, void, 3, 3,
              "obj.placeTexture(texture) paints the texture where the footprint binds it (roads).")
{
   const S32 texture = dAtoi(argv[2]);
   KVG::RunGuarded("KVG::KVGameObj::placeTexture", kFile,
                   [&] { hw2terr::PaintRoadUnderObject(object, texture); });
}

ConsoleMethod(KVGameObj, performAction, void, 3, 3,
              "obj.performAction(action) has the AI perform the action.")
{
   KVG::RunGuarded("KVG::KVGameObj::performAction", kFile,
                   [&] { KVG::IGameObjServices::Get().PerformAIAction(object, argv[2]); });
}

ConsoleMethod(KVGameObj, canPathTo, bool, 4, 4, "obj.canPathTo(x, y) tells whether the AI can walk there.")
{
   const F32 x = F32(dAtof(argv[2]));
   const F32 y = F32(dAtof(argv[3]));
   // A false answer can mean that there is no way to the point or that the search itself failed,
   // because false is also the fallback given to Guarded.
   return KVG::Guarded("KVG::KVGameObj::canPathTo", kFile, false,
                       [&] { return KVG::IGameObjServices::Get().CanAIPathTo(object, x, y); });
}

ConsoleMethod(KVGameObj, canSeeObj, bool, 3, 3,
              "obj.canSeeObj(id) tells whether the other object is in sight.")
{
   const KVGameObj* other = dynamic_cast<KVGameObj*>(Sim::findObject(argv[2]));
   if (!other)
      return false;
   // Sight is plain distance between the two positions, height included, against this object's own
   // range. Nothing standing between them matters, and asking the other object can give a
   // different answer when its range differs.
   const Point3F d = other->getPosition() - object->getPosition();
   return d.len() <= object->GetSightRange();
}

ConsoleMethod(KVGameObj, isOpaque, bool, 2, 2, "obj.isOpaque() tells whether the object is drawn solid.")
{
   // Two fade values count as solid: 0 in any state, and 1 once no fade is running. A value of 1
   // during a fade is not solid yet, and values in between, such as 0.5, never are.
   const F32 fade = object->getFadeVal();
   return fade == 0.0f || (!object->isFading() && fade == 1.0f);
}

ConsoleMethod(KVGameObj, isVisible, bool, 2, 2,
              "obj.isVisible() tells whether the game camera sees the object.")
{
   return KVG::Guarded("KVG::KVGameObj::isVisible", kFile, false,
                       [&] { return KVG::IGameObjServices::Get().IsSeenByGameCamera(object); });
}

ConsoleMethod(KVGameObj, generateName, void, 2, 2, "obj.generateName() gives the object a new random name.")
{
   KVG::RunGuarded("KVG::KVGameObj::generateName", kFile, [&] { object->GenerateName(); });
}

ConsoleMethod(KVGameObj, setPosition, void, 4, 5,
              "obj.setPosition(x, y[, z]) moves the object; without z it stands on the ground or a bridge.")
{
   // The count includes the method name and the object, so argc is 5 when z was given and 4 when
   // it was not. A given z is used as it is, even below the ground.
   Point3F at(F32(dAtof(argv[2])), F32(dAtof(argv[3])), 0.0f);
   if (argc == 5)
      at.z = F32(dAtof(argv[4]));
   else {
      // The terrain height is the starting answer, and the ray is centred on it. With ground at 50
      // the ray runs from 1050 down to -950, so it meets the topmost walkable object first.
      at.z = hw2terr::GetTerrainHeight(at.x, at.y);
      RayInfo hit;
      const Point3F top(at.x, at.y, at.z + 1000.0f);
      const Point3F bottom(at.x, at.y, at.z - 1000.0f);
      // The client container is searched whichever side the object itself is on. Only objects with
      // the walking type bit can replace the terrain height, so a building without it does not
      // lift the object.
      if (gClientContainer.castRay(top, bottom, WalkingObjectType, &hit))
         at.z = hit.point.z;
   }
   KVG::RunGuarded("KVG::KVGameObj::setPosition", kFile, [&] { object->setPosition(at); });
}

ConsoleMethod(KVGameObj, getType, const char*, 2, 2, "obj.getType() gives the name of the datablock.")
{
   const KVGameObjData* data = object->GetGameObjData();
   // An object without a datablock and a datablock without a name both give the empty string.
   return data ? OrEmpty(data->getName()) : "";
}

ConsoleMethod(KVGameObj, getSound, const char*, 3, 3, "obj.getSound(list) gives a random clip of the list.")
{
   const KVGameObjData* data = object->GetGameObjData();
   return data ? OrEmpty(data->GetRandomAudioClip(argv[2])) : "";
}

ConsoleFunction(isBuildingData, bool, 2, 2, "isBuildingData(id) tells whether the datablock makes buildings.")
{
   const KVGameObjData* data = GameObjDataFromId(argv[1]);
   // What a datablock makes is judged by the component data it holds, not by its class or name.
   // The building, character and prop tests are separate, so one datablock can pass more than one
   // of them.
   return data && data->HasComponentDataOf(KVG::IID_BUILDING);
}

ConsoleFunction(isCharacterData, bool, 2, 2,
                "isCharacterData(id) tells whether the datablock makes characters.")
{
   const KVGameObjData* data = GameObjDataFromId(argv[1]);
   return data && data->HasComponentDataOf(KVG::IID_CHARACTER);
}

ConsoleFunction(isPropData, bool, 2, 2, "isPropData(id) tells whether the datablock makes props.")
{
   const KVGameObjData* data = GameObjDataFromId(argv[1]);
   return data && data->HasComponentDataOf(KVG::IID_PROP);
}

ConsoleFunction(isCameraData, bool, 2, 2, "isCameraData(id) tells whether the object is a camera datablock.")
{
   // The object is looked up as a plain SimObject because it need not be a game object datablock;
   // the service decides what counts as a camera. The null test comes first, so the service is
   // asked only about objects that exist.
   SimObject* found = Sim::findObject(argv[1]);
   return found && KVG::IGameObjServices::Get().IsCameraDataBlock(found);
}

ConsoleMethod(KVGameObj, canDamage, bool, 2, 2, "obj.canDamage() tells whether the object takes damage.")
{
   return object->CanDamage();
}

ConsoleMethod(KVGameObj, numHotSpots, S32, 2, 2, "obj.numHotSpots() gives the number of hot spots.")
{
   const KVGameObjData* data = object->GetGameObjData();
   return data ? data->GetHotSpotCount() : 0;
}

ConsoleMethod(KVGameObj, numAvailableHotSpots, S32, 2, 2,
              "obj.numAvailableHotSpots() counts the free hot spots.")
{
   return object->CountAvailableHotSpots();
}

ConsoleMethod(KVGameObj, getAvailableHotSpot, S32, 2, 2,
              "obj.getAvailableHotSpot() gives a free hot spot, -1 when none.")
{
   // Asking does not reserve the spot; a script has to follow up with occupyHotSpot. Spot 0 is
   // valid and -1 counts as true in script, so the result must be compared with -1 and not used as
   // a condition.
   return object->GetAvailableHotSpot();
}

ConsoleMethod(KVGameObj, getObjectHotSpot, S32, 3, 3,
              "obj.getObjectHotSpot(id) gives the hot spot the object occupies.")
{
   return object->GetObjectHotSpot(SimObjectId(dAtoi(argv[2])));
}

ConsoleMethod(KVGameObj, occupyHotSpot, bool, 4, 4,
              "obj.occupyHotSpot(id, index) puts the object on the hot spot.")
{
   // Script passes the object first and the index second, while OccupyHotSpot takes them the other
   // way round. Both are plain integers, so the compiler would not notice a swap.
   return object->OccupyHotSpot(dAtoi(argv[3]), SimObjectId(dAtoi(argv[2])));
}

ConsoleMethod(KVGameObj, unoccupyHotSpot, void, 3, 3,
              "obj.unoccupyHotSpot(id) takes the object off its hot spots.")
{
   object->UnoccupyHotSpot(SimObjectId(dAtoi(argv[2])));
}

ConsoleMethod(KVGameObj, getHotSpotX, F32, 3, 3, "obj.getHotSpotX(i) gives the world x of hot spot i.")
{
   Point3F at;
   // The point is read only when GetHotSpotPosition succeeded. Since -1 is also a possible
   // coordinate, script cannot tell a failure from a spot that really lies there.
   return object->GetHotSpotPosition(dAtoi(argv[2]), at) ? at.x : -1.0f;
}

ConsoleMethod(KVGameObj, getHotSpotY, F32, 3, 3, "obj.getHotSpotY(i) gives the world y of hot spot i.")
{
   Point3F at;
   return object->GetHotSpotPosition(dAtoi(argv[2]), at) ? at.y : -1.0f;
}

ConsoleMethod(KVGameObj, getMaxHealth, F32, 2, 2, "obj.getMaxHealth() gives the maximum health.")
{
   return object->GetMaxHealth();
}

ConsoleMethod(KVGameObj, getAICmd, const char*, 2, 2, "obj.getAICmd() gives the datablock's AI command.")
{
   const KVGameObjData* data = object->GetGameObjData();
   return data ? OrEmpty(data->aicmd) : "";
}

ConsoleMethod(KVGameObj, setRotationZ, void, 3, 3,
              "obj.setRotationZ(radians) sets the object's turn; the footprint stays as it is.")
{
   // This takes radians while rotateZ takes degrees, so a quarter turn is 1.5708 here and 90
   // there.
   object->SetRotationZ(F32(dAtof(argv[2])));
}

ConsoleMethod(KVGameObj, getHotSpotAngle, F32, 3, 3,
              "obj.getHotSpotAngle(i) gives hot spot i's angle in radians.")
{
   return object->GetHotSpotAngle(dAtoi(argv[2]));
}

ConsoleMethod(KVGameObj, getAIName, const char*, 2, 2, "obj.getAIName() gives the name of the AI template.")
{
   // The cast gives the fallback the type const char* instead of nullptr_t, so that it fits the
   // result. A failed lookup and an object without a template both arrive as null and read the
   // same to script.
   const char* name = KVG::Guarded("KVG::KVGameObj::getAIName", kFile, static_cast<const char*>(nullptr),
                                   [&] { return KVG::IGameObjServices::Get().GetAITemplateName(object); });
   return name ? name : "Object has no AI";
}

ConsoleMethod(KVGameObj, getPortraitIdleTime, F32, 2, 2,
              "obj.getPortraitIdleTime() gives a random portrait idle time.")
{
   const KVGameObjData* data = object->GetGameObjData();
   // The value is drawn anew on each call, so a script that needs it twice should keep the first
   // answer.
   return data ? data->GetRandomPortraitIdleTime() : 0.0f;
}

ConsoleMethod(KVGameObj, getPortraitIdleAnimation, const char*, 2, 2,
              "obj.getPortraitIdleAnimation() gives a random portrait animation.")
{
   const KVGameObjData* data = object->GetGameObjData();
   return data ? OrEmpty(data->GetRandomPortraitAnimation()) : "";
}

ConsoleMethod(KVGameObj, setAI, void, 3, 3,
              "obj.setAI(name) gives the AI the named template at its next update.")
{
   KVG::RunGuarded("KVG::KVGameObj::setAI", kFile,
                   [&] { KVG::IGameObjServices::Get().QueueAIClone(object, argv[2]); });
}

ConsoleMethod(KVGameObj, numTaskDialog, S32, 2, 2, "obj.numTaskDialog() gives the number of task dialogs.")
{
   // Server objects have no dialog list, so a null list is an ordinary case and counts as zero
   // dialogs.
   const KVG::List* dialogs = object->GetTaskDialogs();
   return dialogs ? dialogs->GetCount() : 0;
}

ConsoleMethod(KVGameObj, getTaskDialog, S32, 3, 3, "obj.getTaskDialog(i) gives the id of task dialog i.")
{
   const KVG::List* dialogs = object->GetTaskDialogs();
   // The list stores untyped pointers, so the cast back is right only while everything added went
   // in as a SimObject pointer. pushTaskDialog keeps to that by passing its SimObject pointer
   // straight to Add.
   const SimObject* dialog = dialogs ? static_cast<const SimObject*>(dialogs->Get(dAtoi(argv[2]))) : nullptr;
   return dialog ? S32(dialog->getId()) : 0;
}

ConsoleMethod(KVGameObj, pushTaskDialog, void, 3, 3, "obj.pushTaskDialog(id) appends the task dialog.")
{
   KVG::List* dialogs = object->GetTaskDialogs();
   SimObject* dialog = Sim::findObject(argv[2]);
   // The call does nothing without a word when the object has no list, the id is unknown or the
   // object is not a task dialog. The type check comes last because it needs an existing object.
   if (dialogs && dialog && KVG::IGameObjServices::Get().IsTaskDialog(dialog))
      dialogs->Add(dialog);
}

ConsoleMethod(KVGameObj, popTaskDialog, void, 3, 3, "obj.popTaskDialog(i) removes task dialog i.")
{
   KVG::List* dialogs = object->GetTaskDialogs();
   // The list removes by pointer, so the index is first turned into the entry it names. An index
   // that yields no entry leaves the list alone.
   void* dialog = dialogs ? dialogs->Get(dAtoi(argv[2])) : nullptr;
   if (dialog)
      dialogs->Remove(dialog);
}

ConsoleMethod(KVGameObj, popTaskDialogObject, void, 3, 3,
              "obj.popTaskDialogObject(id) removes that task dialog.")
{
   KVG::List* dialogs = object->GetTaskDialogs();
   SimObject* dialog = Sim::findObject(argv[2]);
   if (dialogs && dialog)
      dialogs->Remove(dialog);
}

ConsoleMethod(KVGameObj, isLinkObj, bool, 2, 2, "obj.isLinkObj() tells whether the object is a link object.")
{
   return object->IsLinkObj();
}

ConsoleMethod(KVGameObj, transformPoint, const char*, 4, 5,
              "obj.transformPoint(x, y[, z]) gives the point in world space.")
{
   // A missing z counts as 0 in object space, so the result lies in the plane through the object's
   // origin, not on the terrain.
   Point3F p(F32(dAtof(argv[2])), F32(dAtof(argv[3])), argc == 5 ? F32(dAtof(argv[4])) : 0.0f);
   // mulP overwrites the point with its world position. Only turn and translation are applied, so
   // a scaled object's points are not stretched.
   object->getTransform().mulP(p);
   return FormatPoint(p);
}

ConsoleMethod(KVGameObj, saveToFile, bool, 2, 2,
              "obj.saveToFile() writes the object into the saved game being written.")
{
   // False covers a failed write as well as a call made while no saved game is being written, so
   // this belongs inside the save sequence.
   return KVG::Guarded("KVG::KVGameObj::saveToFile", kFile, false,
                       [&] { return object->SaveToCurrentGame(); });
}

ConsoleMethod(KVGameObj, loadFromFile, bool, 2, 2,
              "obj.loadFromFile() reads the object from the saved game being read.")
{
   return KVG::Guarded("KVG::KVGameObj::loadFromFile", kFile, false,
                       [&] { return object->LoadFromCurrentGame(); });
}

ConsoleMethod(KVGameObj, getSaveID, S32, 2, 2, "obj.getSaveID() gives the id the object is saved under.")
{
   // The id starts at -1, which therefore means that none has been assigned yet.
   return object->GetSaveID();
}

ConsoleMethod(KVGameObj, runningEffect, bool, 3, 3, "obj.runningEffect(name) tells whether the effect is on.")
{
   return object->FindEffect(argv[2]);
}

ConsoleMethod(KVGameObj, canGetToDoor, bool, 2, 2, "obj.canGetToDoor() tells whether the door is reachable.")
{
   // This reads a stored flag and runs no path search, so the answer is as recent as the last
   // update of that flag.
   return !object->IsDoorBlocked();
}

ConsoleMethod(KVGameObj, isOnRamp, bool, 2, 2, "obj.isOnRamp() tells whether the object stands on a ramp.")
{
   return object->IsOnRamp();
}

ConsoleMethod(KVGameObj, moveToDestination, void, 5, 5,
              "obj.moveToDestination(x, y, speed) walks the object there in a straight line.")
{
   const Point2F to(F32(dAtof(argv[2])), F32(dAtof(argv[3])));
   const F32 speed = F32(dAtof(argv[4]));
   KVG::RunGuarded("KVG::KVGameObj::moveToDestination", kFile,
                   [&] { object->MoveToDestination(to, speed, 0); });
}

ConsoleMethod(KVGameObj, isInZone, bool, 3, 3,
              "obj.isInZone(zone) tells whether the object stands in the zone.")
{
   return object->IsInZone(argv[2]);
}

ConsoleMethod(KVGameObj, clearDestination, void, 2, 2, "obj.clearDestination() stops the object's move.")
{
   object->ResetMovement();
}

ConsoleFunction(isTeamInZone, S32, 3, 3,
                "isTeamInZone(team, zone) gives a character of the team in the zone, 0 when none.")
{
   const S32 team = dAtoi(argv[1]);
   // The id of the first match in list order is returned, so with several team members in the zone
   // the others are not reported.
   return FirstCharacterInZone(argv[2], [&](const KVGameObj& c) { return c.IsOnTeam(team); });
}

ConsoleFunction(isTypeInZone, S32, 3, 3,
                "isTypeInZone(datablock, zone) gives a character of that datablock in the zone, 0 when none.")
{
   const KVGameObjData* wanted = dynamic_cast<KVGameObjData*>(Sim::findObject(argv[1]));
   // This test is needed for the right answer: a character without a datablock gives null, and
   // null compared with a null datablock would count as a match.
   if (!wanted)
      return 0;
   return FirstCharacterInZone(argv[2], [&](const KVGameObj& c) { return c.GetGameObjData() == wanted; });
}

ConsoleFunction(isNameInZone, S32, 3, 3,
                "isNameInZone(object, zone) gives the object's id when it is a character in the zone.")
{
   const KVGameObj* wanted = dynamic_cast<KVGameObj*>(Sim::findObject(argv[1]));
   if (!wanted)
      return 0;
   // Addresses are compared, so the result is the object's own id or 0. An object that is not in
   // the character list gives 0 even when it stands in the zone.
   return FirstCharacterInZone(argv[2], [&](const KVGameObj& c) { return &c == wanted; });
}

ConsoleFunction(updateRoadTexture, void, 1, 1,
                "updateRoadTexture() takes the road texture from $Texture::Road.")
{
   // The current texture is passed as the default, so an unset script variable leaves the setting
   // unchanged.
   KVGameObj::SetRoadTexture(Con::getIntVariable("$Texture::Road", KVGameObj::GetRoadTexture()));
}

ConsoleFunction(setDetailLevel, void, 2, 2, "setDetailLevel(level) sets the detail level (0 low .. 2 high).")
{
   // Out-of-range levels are pulled to the nearest end, so -1 becomes 0 and 7 becomes 2. Text that
   // is not a number parses as 0, the low level.
   const S32 level = mClamp(dAtoi(argv[1]), 0, 2);
   KVG::RunGuarded("setDetailLevel", kFile, [&] { KVGameObj::ChangeDetailLevel(level); });
}

ConsoleFunction(getDetailLevel, S32, 1, 1, "getDetailLevel() gives the detail level.")
{
   return KVGameObj::GetDetailLevel();
}

ConsoleFunction(kvgGetCharacterPlacement, const char*, 3, 3,
                "kvgGetCharacterPlacement(x, y) gives a free spot for a new character near the point.")
{
   Point2F at(F32(dAtof(argv[1])), F32(dAtof(argv[2])));
   at = KVGameObj::FindCharacterPlacement(at);
   char* buffer = Con::getReturnBuffer(64);
   // %g keeps six significant digits, so 1234.567 comes out as 1234.57; far from the origin the
   // spot handed to script is slightly rounded.
   std::snprintf(buffer, 64, "%g %g", at.x, at.y);
   return buffer;
}

ConsoleFunction(KVGEnableComponent, void, 2, 2,
                "KVGEnableComponent(id) lets the scheduler run that component type.")
{
   // The switch acts on the component type, not on one object, so it affects every object that
   // carries such a component.
   KVG::SetComponentTypeEnabled(dAtoi(argv[1]), true);
}

ConsoleFunction(KVGDisableComponent, void, 2, 2,
                "KVGDisableComponent(id) stops the scheduler running that component type.")
{
   KVG::SetComponentTypeEnabled(dAtoi(argv[1]), false);
}
