// The link objects' console methods and functions.

#include <cstdio>

#include "Game/Utilities/guard.h"
#include "Game/World/Object/go_linkobject.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"

using KVG::KVGameObjData;
using KVG::KVLinkObj;

namespace {

constexpr const char* kFile = "Game/World/Object/go_linkobject";

S32 IdOf(const SimObject* object)
{
   // A null object becomes 0, so a missing neighbour reaches the script as an id it can test like
   // a boolean.
   return object ? S32(object->getId()) : 0;
}

KVLinkObj* LinkFromId(const char* text)
{
   // The lookup yields null both for an unknown id and for an object of another class, so each
   // caller tests the result before using it.
   return Sim::findObject<KVLinkObj>(text);
}

} // namespace

ConsoleMethod(KVLinkObj, getLinkCount, S32, 2, 2,
              "link.getLinkCount() gives the number of pieces of the chain.")
{
   return object->GetLinkCount();
}

ConsoleMethod(KVLinkObj, getFirstLinkObj, S32, 2, 2, "link.getFirstLinkObj() gives the chain head's id.")
{
   return IdOf(object->GetFirstLink());
}

ConsoleMethod(KVLinkObj, getLastLinkObj, S32, 2, 2, "link.getLastLinkObj() gives the last piece's id.")
{
   return IdOf(object->GetLastLink());
}

ConsoleMethod(KVLinkObj, getPrevLinkObj, S32, 2, 2,
              "link.getPrevLinkObj() gives the previous piece's id, 0 when none.")
{
   return IdOf(object->GetPrevious());
}

ConsoleMethod(KVLinkObj, getNextLinkObj, S32, 2, 2,
              "link.getNextLinkObj() gives the next piece's id, 0 when none.")
{
   return IdOf(object->GetNext());
}

ConsoleMethod(KVLinkObj, isFirstLinkObj, bool, 2, 2,
              "link.isFirstLinkObj() tells whether this piece is the head.")
{
   // This reads the piece's own flag, not its previous link: a piece whose predecessor has gone
   // does not become a head by that alone.
   return object->IsChainHead();
}

ConsoleMethod(KVLinkObj, isLastLinkObj, bool, 2, 2, "link.isLastLinkObj() tells whether no piece follows.")
{
   // The link reads null once the neighbour is gone, so a piece whose follower was deleted counts
   // as the last one.
   return object->GetNext() == nullptr;
}

// One extra argument is accepted but never read. The call may come from any piece, since the chain
// is taken down through its head.
ConsoleMethod(KVLinkObj, deleteObject, void, 2, 3, "link.deleteObject() deletes the whole chain.")
{
   KVG::RunGuarded("KVG::KVLinkObj::deleteObject", kFile, [&] { object->GetFirstLink()->DeleteChain(); });
}

ConsoleMethod(KVLinkObj, getAngle, F32, 2, 2, "link.getAngle() gives the adjust angle in degrees.")
{
   // The field holds radians and belongs to this piece, not looked up on the head; a stored pi/2
   // is reported as 90.
   return object->GetAdjustAngle() * 180.0f / M_PI_F;
}

ConsoleMethod(KVLinkObj, getCenterOffset, const char*, 2, 2,
              "link.getCenterOffset() gives \"x y\" from the head to the middle of the chain.")
{
   const Point2F offset = object->GetCenterOffset();
   // The text must outlive this call, so it goes into the console's return buffer and not a local
   // array. Two %g numbers of at most about a dozen characters each fit easily in 64 bytes.
   char* buffer = Con::getReturnBuffer(64);
   std::snprintf(buffer, 64, "%g %g", offset.x, offset.y);
   return buffer;
}

ConsoleMethod(KVLinkObj, adjustLengthToWaterway, void, 2, 2,
              "link.adjustLengthToWaterway() sizes the bridge across the water at the chain's middle.")
{
   // The search walks both ways from the point it is given and fails if that cell is dry, so it
   // starts at the chain's middle, not at the head, which may stand on a bank. A head at (100, 40)
   // with offset (0, 15) searches from (100, 55). The result is dropped here; a script sees a
   // failure through the chain's length and placement flag.
   KVG::RunGuarded("KVG::KVLinkObj::adjustLengthToWaterway", kFile, [&] {
      KVLinkObj* head = object->GetFirstLink();
      const Point2F offset = head->GetCenterOffset();
      const Point3F p = head->getPosition();
      head->AdjustLengthToWaterway(Point3F(p.x + offset.x, p.y + offset.y, p.z));
   });
}

ConsoleMethod(KVLinkObj, placePathRegion, void, 2, 2,
              "link.placePathRegion() opens the chain's path on the land grid.")
{
   KVG::RunGuarded("KVG::KVLinkObj::placePathRegion", kFile, [&] { object->PlacePathRegion(); });
}

ConsoleMethod(KVLinkObj, removePathRegion, void, 2, 2,
              "link.removePathRegion() closes the chain's path again.")
{
   KVG::RunGuarded("KVG::KVLinkObj::removePathRegion", kFile, [&] { object->RemovePathRegion(); });
}

ConsoleMethod(KVLinkObj, canDemolish, bool, 2, 2,
              "link.canDemolish() tells whether the head's chain covers no reserved cell.")
{
   // The answer starts as false, so demolition is refused unless CanDemolish gets as far as
   // returning a value.
   bool answer = false;
   KVG::RunGuarded("KVG::KVLinkObj::canDemolish", kFile, [&] { answer = object->CanDemolish(); });
   return answer;
}

ConsoleFunction(removeAllClientNodes, void, 2, 2,
                "removeAllClientNodes(id) takes down the client's own pieces from that piece on.")
{
   // An id that finds no link object makes the call do nothing, with no message to the script.
   if (KVLinkObj* link = LinkFromId(argv[1]))
      KVG::RunGuarded("removeAllClientNodes", kFile, [&] { link->RemoveAllClientNodes(); });
}

ConsoleFunction(removeAllServerNodes, void, 2, 2,
                "removeAllServerNodes(id) deletes every piece from that one on.")
{
   if (KVLinkObj* link = LinkFromId(argv[1]))
      KVG::RunGuarded("removeAllServerNodes", kFile, [&] { link->RemoveAllServerNodes(); });
}

ConsoleFunction(updateServerLength, void, 3, 3,
                "updateServerLength(id, n) rebuilds the server's chain to n pieces.")
{
   // Text without a leading number turns into 0 here; UpdateServerLength is what holds the count
   // to the datablock's bounds.
   if (KVLinkObj* link = LinkFromId(argv[1]))
      KVG::RunGuarded("updateServerLength", kFile, [&] { link->UpdateServerLength(dAtoi(argv[2])); });
}

ConsoleFunction(startMissionLoad, void, 1, 1,
                "startMissionLoad() holds back the chains of heads added from now on.")
{
   KVLinkObj::StartMissionLoad();
}

ConsoleFunction(stopMissionLoad, void, 1, 1, "stopMissionLoad() builds the chains held back during the load.")
{
   KVG::RunGuarded("stopMissionLoad", kFile, [&] { KVLinkObj::StopMissionLoad(); });
}

ConsoleFunction(stopGameLoad, void, 1, 1,
                "stopGameLoad() turns the loaded chains back and puts them on the grids.")
{
   KVG::RunGuarded("stopGameLoad", kFile, [&] { KVLinkObj::StopGameLoad(); });
}

ConsoleMethod(KVGameObjData, isLinkObjData, bool, 2, 2,
              "data.isLinkObjData() tells whether it is a link object's.")
{
   // The method sits on the base datablock class so that scripts can ask it of any game object
   // datablock; the cast also accepts classes derived from KVLinkObjData.
   return dynamic_cast<KVG::KVLinkObjData*>(object) != nullptr;
}
