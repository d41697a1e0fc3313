// Link objects: the chain's datablock, its pieces, resizing, layout, the waterway fit, the
// path regions on the land grid, and the chain links on the wire.

#include "Game/World/Object/go_linkobject.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Game/AI/Pathing/AI_IPathing.h"
#include "Game/Utilities/guard.h"
#include "Game/World/Object/go_placementservices.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/console/console.h"
#include "engine/console/typeValidators.h"
#include "engine/core/bitStream.h"
#include "engine/core/stringFunctions.h"
#include "engine/net/gameConnection.h"
#include "engine/scene/objectTypes.h"
#include "engine/sim/simBase.h"
#include "engine/terrain/hw2terrcommon.h"
#include "engine/terrain/hw2terrext.h"

namespace KVG {

namespace {

constexpr const char* kFile = "Game/World/Object/go_linkobject";
// The state a building must be in for a loaded chain to take its place on the grids.
constexpr S32 kProductionState = 2;

// Hands "<datablock> <x> <y>" to the datablock's middle (0) or end (1) link.
class LinkValidator final : public TypeValidator
{
public:
   explicit LinkValidator(S32 kind) : mKind(kind) {}
   void validateType(SimObject* object, void* typePtr) override
   {
      if (KVLinkObjData* data = dynamic_cast<KVLinkObjData*>(object))
         data->SetLink(mKind, *static_cast<StringTableEntry*>(typePtr));
   }

private:
   S32 mKind;
};

LinkValidator gMiddleLinkValidator(0);
LinkValidator gEndLinkValidator(1);

Point2F Turned(const MatrixF& m, const Point2F& offset)
{
   Point3F v(offset.x, offset.y, 0.0f);
   m.mulV(v);
   return Point2F(v.x, v.y);
}

} // namespace

//------------------------------------------------------------------------------------------
// The datablock

IMPLEMENT_CO_DATABLOCK(KVLinkObjData);

void KVLinkObjData::initPersistFields()
{
   Parent::initPersistFields();
   addGroup("KVLinkObject", "Link object fields");
   addFieldV("middleLink", TypeString, Offset(middleLinkText, KVLinkObjData), &gMiddleLinkValidator,
             "The middle pieces' datablock and offset: \"datablock xOffset yOffset\"");
   addFieldV("endLink", TypeString, Offset(endLinkText, KVLinkObjData), &gEndLinkValidator,
             "The end piece's datablock and offset: \"datablock xOffset yOffset\"");
   addField("startLink", TypePoint3F, Offset(startLink, KVLinkObjData),
            "This sets the starting link object offset (xOffset, yOffset)");
   addField(
      "minLinkCount", TypeS32, Offset(minLinkCount, KVLinkObjData),
      "Used to set the minimum number of pieces required to make a bridge (this is the default bridge size)");
   addField(
      "maxLinkCount", TypeS32, Offset(maxLinkCount, KVLinkObjData),
      "Used to set the maximum number of pieces that can be used to make a bridge (no bridges will exceed "
      "this length)");
   endGroup("KVLinkObject");
}

// Text such as "plank 4 0.5" gives the datablock plank and the offset (4, 0.5); numbers left out
// stay 0. The width of 255 leaves room for the terminator in name. Null or blank text keeps the
// old link, while an unknown name stores a null datablock, and AcceptsCount then refuses the
// lengths that need it.
void KVLinkObjData::SetLink(S32 kind, const char* text)
{
   char name[256] = {};
   float x = 0.0f;
   float y = 0.0f;
   if (!text || std::sscanf(text, "%255s %g %g", name, &x, &y) < 1)
      return;
   KVGameObjData* data = Sim::findObject<KVGameObjData>(name);
   if (kind == 0) {
      middleData = data;
      middleOffset.set(x, y);
   } else {
      endData = data;
      endOffset.set(x, y);
   }
}

//------------------------------------------------------------------------------------------
// The pieces

IMPLEMENT_CO_NETOBJECT(KVLinkObj);

// True between StartMissionLoad and one of the two stop calls. While it is true, onAdd puts a head
// in loadQueue instead of building its chain.
bool KVLinkObj::missionLoading = false;
std::vector<std::pair<SimObjectId, S32>> KVLinkObj::loadQueue;

KVLinkObj::KVLinkObj()
{
   setTypeMask(getType() | WalkingObjectType);
}

KVLinkObj::~KVLinkObj() = default;

void KVLinkObj::initPersistFields()
{
   Parent::initPersistFields();
   addGroup("KVLinkObject", "Link object fields");
   addField("linkStart", TypeBool, Offset(linkStart, KVLinkObj));
   addField("linkStartDirection", TypeS32, Offset(linkStartDirection, KVLinkObj));
   addField("loadLength", TypeS32, Offset(loadLength, KVLinkObj),
            "This is used to save out and load the length of a bridge.");
   addField(
      "adjustAngle", TypeF32, Offset(adjustAngle, KVLinkObj),
      "This should not be altered in script (it is used to reset bridge positions when loaded from mission "
      "files)");
   addField("updateRegion", TypePoint2I, Offset(updateRegion, KVLinkObj), 2);
   addField("clearRegion", TypeBool, Offset(clearRegion, KVLinkObj));
   addField("initialClear", TypeBool, Offset(initialClear, KVLinkObj));
   endGroup("KVLinkObject");
}

KVLinkObjData* KVLinkObj::GetLinkData() const
{
   return dynamic_cast<KVLinkObjData*>(getDataBlock());
}

bool KVLinkObj::onAdd()
{
   linkStartDirection = 0;
   if (!Parent::onAdd())
      return false;
   // Only a server head with a link datablock goes on to build a chain. The followers that
   // CreatePiece registers also pass through here and must not start chains of their own.
   if (isGhost() || !isChainHead || !GetLinkData())
      return true;
   const S32 length = loadLength > 0 ? loadLength : GetLinkData()->minLinkCount;
   if (!missionLoading) {
      SetLinkCount(length);
      return true;
   }
   // The id is queued, not the pointer, so a head deleted before the load ends is simply not found
   // later.
   loadQueue.push_back(std::make_pair(getId(), length));
   if (loadLength > 0 && !linkStart)
      GetFootprint().Rotate(-adjustAngle);
   savedAngle = adjustAngle;
   // The head is turned back by adjustAngle during the load, and StopGameLoad turns it forward
   // again by savedAngle. The position is taken out and put back so that only the orientation
   // changes.
   MatrixF turned = getTransform();
   const Point3F at = turned.getPosition();
   turned.setPosition(Point3F());
   turned.mul(MatrixF::makeRotationZ(-adjustAngle));
   turned.setPosition(at);
   Parent::setTransform(turned);
   return true;
}

void KVLinkObj::onRemove()
{
   // Neighbours must never point at a piece that is gone.
   if (previous && previous->next == this)
      previous->next = nullptr;
   if (next && next->previous == this)
      next->previous = nullptr;
   previous = nullptr;
   next = nullptr;
   Parent::onRemove();
}

bool KVLinkObj::IsAlive() const
{
   return isProperlyAdded() && !isRemoved();
}

KVLinkObj* KVLinkObj::GetFirstLink()
{
   KVLinkObj* piece = this;
   while (piece->previous)
      piece = piece->previous;
   return piece;
}

KVLinkObj* KVLinkObj::GetLastLink()
{
   KVLinkObj* piece = this;
   while (piece->next)
      piece = piece->next;
   return piece;
}

S32 KVLinkObj::GetLinkCount()
{
   return GetFirstLink()->linkCount;
}

// The pieces are copied into a list, so a caller can unlink or delete them while going through it.
// The cap of 100000 ends the walk even if the links ever formed a ring.
std::vector<KVLinkObj*> KVLinkObj::Followers() const
{
   std::vector<KVLinkObj*> pieces;
   for (KVLinkObj* piece = next; piece && pieces.size() < 100000; piece = piece->next)
      pieces.push_back(piece);
   return pieces;
}

// Both limits are inclusive. Two pieces are the head and an end, so the middle datablock matters
// only from three pieces on.
bool KVLinkObj::AcceptsCount(S32 n) const
{
   const KVLinkObjData* data = GetLinkData();
   if (!data || n < data->minLinkCount || n > data->maxLinkCount)
      return false;
   if ((n >= 3 && !data->GetMiddleData()) || (n >= 2 && !data->GetEndData()))
      return false;
   return true;
}

// Makes one follower with this piece's team, placement state, target and portrait setting. It
// comes back unlinked: SetLinkCount links it and LayOut places it. On a client it is marked
// clientBuilt, so that unpackUpdate can later swap it for the server's piece. When registration
// fails, the object is deleted and null comes back.
KVLinkObj* KVLinkObj::CreatePiece(KVGameObjData* data)
{
   KVLinkObj* piece = new KVLinkObj;
   piece->isChainHead = false;
   piece->teamNumber = teamNumber;
   piece->placementValid = placementValid;
   MatrixF at(true);
   at.setPosition(getPosition());
   piece->setTransform(at);
   piece->setDataBlock(data);
   if (isGhost()) {
      piece->setGhostFlagFromFactory();
      piece->clientBuilt = true;
   } else
      piece->pieceRole = 2;
   if (!piece->registerObject()) {
      delete piece;
      return nullptr;
   }
   piece->SetTargetObject(GetTargetObject());
   piece->SetPortraitRender(GetPortraitRender());
   piece->Parent::SetHeading(adjustAngle);
   return piece;
}

// Changes the length by adding or dropping middle pieces just before the end piece, which is kept
// if there is one. On the server each piece then sends its links again; on a client the new length
// goes to the script's updateServerLength. False means the count was refused, and true also covers
// a length that is already set.
bool KVLinkObj::SetLinkCount(S32 n)
{
   if (isGhost() && linkCount == 0)
      return false;
   // The bit is set before the checks, so even a refused or unchanged count makes the head send
   // its present length to the clients again.
   if (!isGhost())
      setMaskBits(ChainMask);
   if (!AcceptsCount(n))
      return false;
   if (n == linkCount)
      return true;
   KVLinkObjData* data = GetLinkData();
   linkCount = loadLength = n;

   const std::vector<KVLinkObj*> pieces = ChainFromHere();
   KVLinkObj* end = pieces.size() > 1 ? pieces.back() : nullptr;

   if (S32(pieces.size()) > n) {
      // The end piece follows the (n - 1)-th piece; the pieces between go.
      KVLinkObj* last = pieces[size_t(n - 2)];
      // Five pieces cut to 3 keep pieces[1] as the last before the end, drop pieces[2] and
      // pieces[3], and join pieces[4], the end, to pieces[1].
      std::vector<KVLinkObj*> dropped(pieces.begin() + (n - 1), pieces.end() - 1);
      last->next = end;
      end->previous = last;
      for (KVLinkObj* piece : dropped) {
         piece->previous = piece->next = nullptr;
         // A ghost of a server piece is only hidden, since its life is the server's to end; pieces
         // the client made itself are deleted at once.
         if (isGhost() && !piece->clientBuilt)
            piece->setHidden(true);
         else
            piece->deleteObject();
      }
   } else {
      // Middle pieces grow the chain to n - 1 pieces; the end piece comes last.
      KVLinkObj* last = end ? end->previous.getObject() : this;
      if (end) {
         last->next = nullptr;
         end->previous = nullptr;
      }
      // From a bare head with n = 4, count runs from 1 to 3 and makes two middle pieces; the end
      // piece made below is the fourth. An end that already exists is left out of the count.
      for (S32 count = S32(pieces.size()) - (end ? 1 : 0); count < n - 1; count++) {
         KVLinkObj* piece = CreatePiece(data->GetMiddleData());
         if (!piece)
            break;
         last->next = piece;
         piece->previous = last;
         last = piece;
      }
      if (!end)
         end = CreatePiece(data->GetEndData());
      if (end) {
         last->next = end;
         end->previous = last;
      }
   }
   if (isGhost())
      Con::executef(this, "updateServerLength", n);
   else
      // Any piece may have a new neighbour: every one sends its links again.
      for (KVLinkObj* piece : ChainFromHere())
         piece->setMaskBits(ChainMask);
   LayOut();
   return true;
}

// Offsets add up from piece to piece, each turned by the head's transform. With startLink (4, 0),
// middleOffset (2, 0) and endOffset (3, 0), the three followers of an unturned head at x = 10
// stand at 14, 16 and 19. In a chain of two, the end piece is also the first follower and takes
// startLink. For a piece that is not the head nothing happens.
void KVLinkObj::LayOut()
{
   const KVLinkObjData* data = GetLinkData();
   if (!data || !isChainHead)
      return;
   const MatrixF& m = getTransform();
   Point3F at = getPosition();
   bool first = true;
   for (KVLinkObj* piece = next; piece; piece = piece->next) {
      Point2F offset = data->middleOffset;
      if (first)
         offset.set(data->startLink.x, data->startLink.y);
      else if (!piece->next)
         offset = data->endOffset;
      first = false;
      const Point2F turned = Turned(m, offset);
      at.x += turned.x;
      at.y += turned.y;
      piece->Parent::setPosition(at);
   }
}

Point2F KVLinkObj::GetCenterOffset()
{
   KVLinkObj* head = GetFirstLink();
   const KVLinkObjData* data = head->GetLinkData();
   if (!data || data->layout == 0)
      return Point2F(0.0f, 0.0f);
   const Point2F start(data->startLink.x, data->startLink.y);
   Point2F sum;
   if (data->layout == 2) {
      sum = start;
      for (KVLinkObj* piece = head->next; piece; piece = piece->next)
         sum += piece->next ? data->middleOffset : data->endOffset;
   } else {
      const S32 count = head->linkCount;
      // Half the pieces are stepped over, the first step by startLink, and an odd count adds half
      // a middle offset. Five pieces with startLink (4, 0) and middleOffset (2, 0) give x = 4 + 2
      // + 1 = 7.
      for (S32 i = 0; i < count / 2; i++)
         sum += i == 0 ? start : data->middleOffset;
      if (count % 2 == 1)
         sum += data->middleOffset * 0.5f;
   }
   return Turned(head->getTransform(), sum);
}

// Gathers the rectangles given to any piece into one bounding rectangle on the head. While
// clearRegion is set, the next rectangle replaces the old region instead of joining it.
void KVLinkObj::AddUpdateRegion(const RectI& rect)
{
   KVLinkObj* head = GetFirstLink();
   if (head->clearRegion) {
      head->updateRegion = rect;
      head->clearRegion = false;
      return;
   }
   RectI& region = head->updateRegion;
   // Corners are merged and then turned back into an extent: point (2, 2) with extent (3, 3)
   // joined with point (4, 1) and extent (5, 2) gives point (2, 1) and extent (7, 4).
   const S32 x0 = std::min(region.point.x, rect.point.x);
   const S32 y0 = std::min(region.point.y, rect.point.y);
   const S32 x1 = std::max(region.point.x + region.extent.x, rect.point.x + rect.extent.x);
   const S32 y1 = std::max(region.point.y + region.extent.y, rect.point.y + rect.extent.y);
   region = RectI(x0, y0, x1 - x0, y1 - y0);
}

void KVLinkObj::SetChainPlacementValid(bool valid)
{
   KVLinkObj* head = GetFirstLink();
   head->placementValid = valid;
   for (KVLinkObj* piece : head->Followers())
      piece->placementValid = valid;
}

void KVLinkObj::SetChainDoorFlag(bool flag)
{
   SetDoorBlocked(flag);
   if (isChainHead)
      for (KVLinkObj* piece : Followers())
         piece->SetDoorBlocked(flag);
}

// Deletes the chain only once the links of every piece have gone out, which packUpdate notes in
// linksSent. Until then it calls the head's script method RemoveAllClientNodes and returns without
// deleting the pieces itself.
void KVLinkObj::DeleteChain()
{
   KVLinkObj* head = GetFirstLink();
   const std::vector<KVLinkObj*> pieces = head->ChainFromHere();
   for (const KVLinkObj* piece : pieces)
      if (!piece->linksSent) {
         Con::executef(head, "RemoveAllClientNodes");
         return;
      }
   for (KVLinkObj* piece : pieces)
      if (piece->IsAlive())
         piece->deleteObject();
}

//------------------------------------------------------------------------------------------
// Forwarding: the head's changes reach every piece

void KVLinkObj::setPosition(const Point3F& pos)
{
   Parent::setPosition(pos);
   LayOut();
}

void KVLinkObj::setSkinName(const char* skin)
{
   Parent::setSkinName(skin);
   // Followers get the Parent version, which changes one piece without starting another round of
   // forwarding.
   if (isChainHead)
      for (KVLinkObj* piece : Followers())
         piece->Parent::setSkinName(skin);
}

void KVLinkObj::SetTargetObject(SimObjectId id)
{
   Parent::SetTargetObject(id);
   if (isChainHead)
      for (KVLinkObj* piece : Followers())
         piece->Parent::SetTargetObject(id);
}

void KVLinkObj::SetHighlight(F32 value)
{
   Parent::SetHighlight(value);
   if (isChainHead)
      for (KVLinkObj* piece : Followers())
         piece->Parent::SetHighlight(value);
}

void KVLinkObj::SetHeading(F32 angle)
{
   Parent::SetHeading(angle);
   if (!isChainHead)
      return;
   for (KVLinkObj* piece : Followers())
      piece->Parent::SetHeading(angle);
   // The offsets are turned by the head's transform, so the layout has to come after the new
   // heading is set.
   LayOut();
}

void KVLinkObj::SetPlaceFootprint(bool place)
{
   Parent::SetPlaceFootprint(place);
   if (isChainHead)
      for (KVLinkObj* piece : Followers())
         piece->Parent::SetPlaceFootprint(place);
}

S32 KVLinkObj::MergeCellPlacementCode(S32 value, S32 other, S32& result)
{
   // Marks: 1 road, 2 open, 3 refused (as the game object's placement check writes them).
   const S32 r = hw2terr::CellKindOf(value);
   if (r == hw2terr::CellUnchecked)
      return Parent::MergeCellPlacementCode(value, other, result);
   // The mark only rises: a closed cell counts as open (2) for a link piece and other checked
   // cells as road (1), while a mark already at 3 stays. An invalid placement forces 3 whatever
   // the cell is.
   result = std::max(result, r == hw2terr::CellClosed ? 2 : 1);
   if (!placementValid)
      result = 3;
   return r;
}

bool KVLinkObj::CanDemolish()
{
   return isChainHead && hw2terr::FootprintAvoidsReservedCells(this);
}

//------------------------------------------------------------------------------------------
// Loads

void KVLinkObj::StartMissionLoad()
{
   missionLoading = true;
}

void KVLinkObj::StopMissionLoad()
{
   missionLoading = false;
   // The flag is off and the queue is empty before the first chain grows, so a head added
   // meanwhile builds at once. The clear gives the moved-from vector a known empty state.
   const std::vector<std::pair<SimObjectId, S32>> queue = std::move(loadQueue);
   loadQueue.clear();
   for (const auto& [id, length] : queue)
      if (KVLinkObj* head = Sim::findObject<KVLinkObj>(id))
         head->SetLinkCount(length);
}

// Unlike StopMissionLoad, this sets no length: it turns each queued head that is a building
// forward again by savedAngle and works with the followers already linked to it.
void KVLinkObj::StopGameLoad()
{
   missionLoading = false;
   const std::vector<std::pair<SimObjectId, S32>> queue = std::move(loadQueue);
   loadQueue.clear();
   ObjectMan* manager = ObjectMan::GetInstance();
   for (const auto& entry : queue) {
      KVLinkObj* head = Sim::findObject<KVLinkObj>(entry.first);
      if (!head || !manager || !manager->IsBuilding(head->getId()))
         continue;
      MatrixF turned = head->getTransform();
      const Point3F at = turned.getPosition();
      turned.setPosition(Point3F());
      turned.mul(MatrixF::makeRotationZ(head->savedAngle));
      turned.setPosition(at);
      head->Parent::setTransform(turned);
      if (!head->linkStart)
         head->GetFootprint().Rotate(head->savedAngle);
      // The layout needs the head's restored transform, and the pieces must stand in their places
      // before they are put on the grids.
      head->LayOut();
      if (IPlacementServices::Get().GetBuildingState(head) == kProductionState) {
         hw2terr::PlaceObjectOnGrids(head, false);
         for (KVLinkObj* piece : head->Followers())
            hw2terr::PlaceObjectOnGrids(piece, false);
      }
      RunGuarded("KVG::KVLinkObj::StopGameLoad", kFile, [&] { head->PlacePathRegion(); });
   }
}

//------------------------------------------------------------------------------------------
// Client pieces and the server's length

bool KVLinkObj::HasServerGhost() const
{
   return isGhost() && !clientBuilt;
}

std::vector<KVLinkObj*> KVLinkObj::ChainFromHere()
{
   std::vector<KVLinkObj*> pieces{this};
   for (KVLinkObj* piece : Followers())
      pieces.push_back(piece);
   return pieces;
}

// Starts at this piece, not at the head. Called on a client-built piece, it unlinks every piece
// from here on; otherwise the server's ghosts are passed over. Only client-built pieces are
// deleted, and only after the unlinking is finished.
void KVLinkObj::RemoveAllClientNodes()
{
   const bool all = clientBuilt;
   std::vector<KVLinkObj*> doomed;
   for (KVLinkObj* piece : ChainFromHere()) {
      if (!all && piece->HasServerGhost())
         continue;
      if (piece->previous && piece->previous->next == piece)
         piece->previous->next = nullptr;
      if (piece->next && piece->next->previous == piece)
         piece->next->previous = nullptr;
      piece->previous = piece->next = nullptr;
      if (piece->clientBuilt)
         doomed.push_back(piece);
   }
   for (KVLinkObj* piece : doomed)
      if (piece->IsAlive())
         piece->deleteObject();
}

void KVLinkObj::RemoveAllServerNodes()
{
   // The list is taken first, because onRemove clears a piece's next link and a walk along the
   // chain would end there.
   for (KVLinkObj* piece : ChainFromHere())
      if (piece->IsAlive())
         piece->deleteObject();
}

void KVLinkObj::UpdateServerLength(S32 n)
{
   // A refused length is stopped here, before SetLinkCount would mark the head for sending.
   if (isGhost() || !isChainHead || !AcceptsCount(n))
      return;
   SetLinkCount(n);
}

//------------------------------------------------------------------------------------------
// Network

U32 KVLinkObj::packUpdate(NetConnection* conn, U32 mask, BitStream* stream)
{
   U32 retained = Parent::packUpdate(conn, mask, stream);
   if (!stream->writeFlag((mask & ChainMask) != 0))
      return retained;
   const S32 prevIndex = previous ? conn->getGhostIndex(previous) : -1;
   const S32 nextIndex = next ? conn->getGhostIndex(next) : -1;
   KVLinkObj* head = GetFirstLink();
   const S32 headIndex = conn->getGhostIndex(head);
   // The record names pieces by ghost index, so it can go out only when the head and both
   // neighbours have one on this connection. Otherwise a false flag is sent and ChainMask stays
   // set, so a later update tries again.
   const bool ready = (!previous || prevIndex >= 0) && (!next || nextIndex >= 0) && headIndex >= 0;
   if (!stream->writeFlag(ready))
      return retained | ChainMask;
   stream->writeInt(pieceRole, 2);
   if (stream->writeFlag(isChainHead)) {
      stream->write(linkCount);
      stream->write(adjustAngle);
   }
   // Counts the steps back to the head: 0 for the head, 2 for the third piece. unpackUpdate walks
   // the client's chain by this number.
   S32 position = 0;
   for (const KVLinkObj* piece = this; piece->previous; piece = piece->previous)
      position++;
   stream->write(headIndex);
   stream->write(position);
   stream->write(prevIndex);
   stream->write(nextIndex);
   linksSent = true;
   return retained;
}

void KVLinkObj::unpackUpdate(NetConnection* conn, BitStream* stream)
{
   Parent::unpackUpdate(conn, stream);
   // When the first flag is false, packUpdate wrote no second one, so the short circuit keeps
   // reading and writing in step.
   if (!stream->readFlag() || !stream->readFlag())
      return;
   const S32 role = S32(stream->readInt(2));
   isChainHead = stream->readFlag();
   if (isChainHead) {
      stream->read(&linkCount);
      stream->read(&adjustAngle);
   }
   S32 headIndex = -1, position = 0, prevIndex = -1, nextIndex = -1;
   stream->read(&headIndex);
   stream->read(&position);
   stream->read(&prevIndex);
   stream->read(&nextIndex);
   auto resolve = [&](S32 index) {
      return index >= 0 ? dynamic_cast<KVLinkObj*>(conn->resolveGhost(index)) : nullptr;
   };

   KVLinkObj* head = isChainHead ? this : resolve(headIndex);
   KVLinkObj* own = nullptr;
   // The client may have lengthened the chain before the server's pieces arrived. Role 2 is what
   // CreatePiece gives a server follower; the client-built piece found the same number of steps
   // from the head gives way to it.
   if (role == 2 && head && head != this) {
      KVLinkObj* piece = head;
      for (S32 i = 0; i < position && piece; i++)
         piece = piece->next;
      if (piece && piece != this && piece->clientBuilt)
         own = piece;
   }
   if (own) {
      // The server's piece takes the place of the one the client made itself.
      previous = own->previous;
      next = own->next;
      if (previous)
         previous->next = this;
      if (next)
         next->previous = this;
      own->previous = own->next = nullptr;
      placementValid = own->placementValid;
      SetDoorBlocked(own->IsDoorBlocked());
      Parent::SetTargetObject(own->GetTargetObject());
      own->deleteObject();
   }
   // The links the server sent hold whatever the client had.
   previous = resolve(prevIndex);
   next = resolve(nextIndex);
   if (previous)
      previous->next = this;
   if (next)
      next->previous = this;
   // From here on HasServerGhost is true for this piece, so shortening the chain on the client
   // hides it instead of deleting it.
   clientBuilt = false;
   if (head && head->isChainHead && head->IsAlive())
      for (KVLinkObj* piece : head->Followers())
         piece->Parent::SetTargetObject(head->GetTargetObject());
}

} // namespace KVG
