#pragma once
// Link objects: a game object built as a chain of pieces (a start piece, middle pieces and an
// end piece, each its own game object), such as a bridge or a road. The first piece, the
// chain head, carries the chain's settings and drives the others: moving, turning,
// retargeting or reskinning the head does the same to every piece, and the head alone sets
// the number of pieces. A bridge can size itself across a waterway. Placing or removing a
// chain marks or clears its path regions on the land pathing grid.
//
// Network: ChainMask (1 << 29) carries a piece's links. While the player drags a bridge the
// client builds pieces of its own; the server's pieces replace them when their ghosts arrive.

#include <utility>
#include <vector>

#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjdata.h"
#include "Game/World/ObjectSystem/os_ilinkchain.h"
#include "engine/core/mPoint.h"
#include "engine/core/mRect.h"
#include "engine/sim/simObjectPtr.h"

namespace KVG {

class KVLinkObjData : public KVGameObjData
{
public:
   typedef KVGameObjData Parent;
   DECLARE_CONOBJECT(KVLinkObjData);
   static void initPersistFields();

   // "<datablock> <x offset> <y offset>"; kind 0 the middle piece, 1 the end piece.
   void SetLink(S32 kind, const char* text);

   KVGameObjData* GetMiddleData() const { return middleData; }
   KVGameObjData* GetEndData() const { return endData; }

   Point3F startLink; // x and y: offset of the piece after the head
   Point2F middleOffset;
   Point2F endOffset;
   S32 minLinkCount = 2;
   S32 maxLinkCount = 0;
   // How the centre offset is summed: 0 none, 2 over every piece, else over the first half.
   S32 layout = 1;
   StringTableEntry middleLinkText = nullptr;
   StringTableEntry endLinkText = nullptr;

private:
   KVGameObjData* middleData = nullptr;
   KVGameObjData* endData = nullptr;
};

class KVLinkObj : public KVGameObj, public ILinkChainMember
{
public:
   typedef KVGameObj Parent;
   static constexpr U32 ChainMask = 1u << 29;

   KVLinkObj();
   ~KVLinkObj() override;
   DECLARE_CONOBJECT(KVLinkObj);
   static void initPersistFields();

   bool onAdd() override;
   void onRemove() override;
   U32 packUpdate(NetConnection* conn, U32 mask, BitStream* stream) override;
   void unpackUpdate(NetConnection* conn, BitStream* stream) override;
   void setPosition(const Point3F& pos) override;
   void setSkinName(const char* name) override;

   void SetTargetObject(SimObjectId id) override;
   void SetHighlight(F32 value) override;
   void SetHeading(F32 angle) override;
   void SetPlaceFootprint(bool place) override;
   bool IsLinkObj() const override { return true; }
   S32 MergeCellPlacementCode(S32 value, S32 other, S32& result) override;

   //--- the chain
   KVLinkObj* GetFirstLink();
   KVLinkObj* GetLastLink();
   KVLinkObj* GetPrevious() const { return previous; }
   KVLinkObj* GetNext() const { return next; }
   bool IsChainHead() const override { return isChainHead; }
   S32 GetLinkCount();
   KVLinkObjData* GetLinkData() const;
   // Resizes the chain (on the head); false for a count outside the datablock's bounds or
   // a chain whose datablocks are missing.
   bool SetLinkCount(S32 n);
   // The head's offset to the middle of the chain, turned with the head.
   Point2F GetCenterOffset();
   // On the head: the rectangle replaces the update region once cleared, else grows it.
   void AddUpdateRegion(const RectI& rect);
   void SetChainPlacementValid(bool valid);
   bool IsPlacementValid() const { return placementValid; }
   void SetChainDoorFlag(bool flag);
   // Deletes every piece once the server has sent them all; otherwise asks the script to
   // take the client's pieces down.
   void DeleteChain();
   // Sizes a bridge across the water from the point; false (and the shortest chain) when it
   // does not fit.
   bool AdjustLengthToWaterway(const Point3F& point);
   void PlacePathRegion();
   void RemovePathRegion();
   // Whether the chain's footprint, extended along its pieces, holds no reserved cell.
   bool CanDemolish();

   F32 GetAdjustAngle() const { return adjustAngle; }
   const RectI& GetUpdateRegion() const { return updateRegion; }
   bool GetClearRegion() const { return clearRegion; }
   bool IsClientBuilt() const { return clientBuilt; }
   bool AreLinksSent() const { return linksSent; }

   //--- mission and game loads: heads added meanwhile wait for the end of the load
   static void StartMissionLoad();
   static void StopMissionLoad();
   static void StopGameLoad();
   static bool IsMissionLoading() { return missionLoading; }

   //--- console helpers
   // From this piece on: pieces without a server ghost are unlinked, the client's own deleted.
   void RemoveAllClientNodes();
   // From this piece on: every added piece is deleted.
   void RemoveAllServerNodes();
   // The server's head follows the client's length (within the datablock's bounds).
   void UpdateServerLength(S32 n);

   // Script fields.
   bool linkStart = false;
   S32 linkStartDirection = 0;
   S32 loadLength = 0;
   F32 adjustAngle = 0.0f;
   bool clearRegion = true;
   bool initialClear = false;

private:
   // Every following piece, head first excluded.
   std::vector<KVLinkObj*> Followers() const;
   // A new registered middle or end piece after `after`.
   KVLinkObj* CreatePiece(KVGameObjData* data);
   void LayOut();
   bool HasServerGhost() const;
   bool IsAlive() const;
   // The bank cell where the walk from `from` along `step` leaves the water; false when it
   // leaves the grid or meets an object in the way.
   bool FindBank(const Point2I& from, const Point2I& step, Point2I& bank) const;
   // Labels the chain's update region anew and joins (or parts) the banks at its ends.
   void RebuildPathRegion(bool join);
   // This piece and every one after it.
   std::vector<KVLinkObj*> ChainFromHere();
   bool IsDryBank(const Point2I& bank, const Point2I& step, S32 halfWidth, F32 height) const;
   // Fits the chain's datablock bounds.
   bool AcceptsCount(S32 n) const;

   bool isChainHead = true;
   bool linksSent = false;
   bool placementValid = true;
   bool clientBuilt = false;
   // Read null once the neighbour is gone, whichever way the links were last set.
   SimObjectPtr<KVLinkObj> previous;
   SimObjectPtr<KVLinkObj> next;
   S32 linkCount = 0;
   S32 pieceRole = 0;
   S32 piecePosition = 0;
   F32 savedAngle = 0.0f;
   RectI updateRegion;

   static bool missionLoading;
   static std::vector<std::pair<SimObjectId, S32>> loadQueue;
};

} // namespace KVG
