#pragma once
// GameBase: a scene object with a datablock, ticked by its side's process list. GameBaseData:
// the datablock class every game-base datablock derives from.
//
// The datablock may be set before registration (onAdd then runs onNewDataBlock on a server
// object) or afterwards (setDataBlock runs onNewDataBlock at once). Either way the datablock
// travels to the ghost under DataBlockMask; the ghost's onNewDataBlock runs at its first update
// (before its onAdd) and at every later change. A refused datablock fails the add.

#include "engine/console/consoleTypes.h"
#include "engine/scene/sceneObject.h"
#include "engine/sim/simDatablock.h"

class ProcessList;
struct Move;

class GameBaseData : public SimDataBlock
{
public:
   typedef SimDataBlock Parent;

   GameBaseData() = default;
   DECLARE_CONOBJECT(GameBaseData);
   static void initPersistFields();

   // The editor's grouping of the datablock; no other use.
   StringTableEntry category = nullptr;
};

DefineConsoleType(TypeGameBaseDataPtr)

   class GameBase : public SceneObject
{
public:
   typedef SceneObject Parent;

   enum GameBaseMasks : U32
   {
      DataBlockMask = 0x40000000,
   };

   GameBase();
   ~GameBase() override;
   DECLARE_CONOBJECT(GameBase);
   static void initPersistFields();
   // The process lists take their control objects' moves from the game connections.
   static void consoleInit();

   // A server object's datablock given before registration goes through onNewDataBlock here;
   // a ghost's went through it at its first update. Then the object joins its side's process
   // list. Fails when the datablock is refused.
   bool onAdd() override;
   // Leaves the process list.
   void onRemove() override;
   // The datablock going away clears the pointer.
   void onDeleteNotify(SimObject* obj) override;

   U32 packUpdate(NetConnection* conn, U32 mask, BitStream* stream) override;
   void unpackUpdate(NetConnection* conn, BitStream* stream) override;

   //--- datablock
   // Before registration it is only stored. On a registered object onNewDataBlock runs at once;
   // false when it refuses (the datablock stays set, as the class left it). Null clears it.
   bool setDataBlock(GameBaseData* dptr);
   GameBaseData* getDataBlock() const { return mDataBlock; }
   // The datablock changed to dptr (never null). False refuses it.
   virtual bool onNewDataBlock(GameBaseData* dptr);

   // The datablock's script methods "onAdd", "onRemove" and "onNewDataBlock", called with the
   // object's id. Classes call them at the end of their own steps. Nothing without a datablock.
   void scriptOnAdd();
   void scriptOnRemove();
   void scriptOnNewDataBlock();

   //--- process list
   ProcessList* getProcessList() const { return mProcessList; }
   bool isOnProcessList() const { return mProcessList != nullptr; }
   // Leaves the list for good: the object is not ticked or advanced any more.
   void removeFromProcessList();

   // Every fixed 32 ms tick on either side; the move is null when the object has none.
   virtual void processTick(const Move* move);
   // Client side, once per frame after the ticks: the fraction of a tick since the last one.
   virtual void interpolateTick(F32 delta);
   // Client side, once per frame with the elapsed seconds; not called while the game-base
   // advance is paused (Game::isAdvancePaused).
   virtual void advanceTime(F32 dt);

   //--- for ProcessList
   void setProcessListInternal(ProcessList* list) { mProcessList = list; }

protected:
   GameBaseData* mDataBlock = nullptr;

private:
   // Sets the pointer, watching the datablock for its deletion.
   void storeDataBlock(GameBaseData* dptr);
   void callDataBlockScript(const char* method);
   static bool setDataBlockField(ConsoleObject* obj, const char* data);

   ProcessList* mProcessList = nullptr;
   bool mDataBlockRefused = false; // a ghost's first update carried a refused datablock
};
