/*
 * Gives scene objects a datablock and a place in a process list. A datablock arrives from script,
 * through the dataBlock field or setDataBlock, or from the network in unpackUpdate, and each path
 * ends in storeDataBlock, which keeps the pointer and its delete notification in step.
 * onNewDataBlock may refuse it: before registration a refusal makes onAdd fail, afterwards the
 * previous datablock returns. On the server an accepted change raises DataBlockMask, and
 * packUpdate then sends the datablock's id to the ghosts.
 */
#include "engine/game/gameBase.h"

#include "engine/console/console.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/bitStream.h"
#include "engine/core/stringFunctions.h"
#include "engine/game/connectionMoves.h"
#include "engine/game/processList.h"
#include "engine/sim/simBase.h"

IMPLEMENT_CO_DATABLOCK(GameBaseData);
IMPLEMENT_DATABLOCK_PTR_TYPE(TypeGameBaseDataPtr, GameBaseData);

void GameBaseData::initPersistFields()
{
   Parent::initPersistFields();
   addField("category", TypeCaseString, Offset(category, GameBaseData));
}

//------------------------------------------------------------------------------------------

IMPLEMENT_CO_NETOBJECT(GameBase);

namespace {

// Null for "" and "0"; otherwise the datablock of that name or id when it is a GameBaseData.
bool resolveDataBlock(const char* text, GameBaseData*& out)
{
   // The return value tells "no datablock wanted" from "not found": empty text and "0" give true
   // with a null result, while an unknown name or an object of another class gives false and an
   // error.
   out = nullptr;
   if (!text || !*text || !dStrcmp(text, "0"))
      return true;
   SimObject* obj = Sim::findObject(text);
   out = (obj && obj->isDataBlock()) ? dynamic_cast<GameBaseData*>(obj) : nullptr;
   if (!out) {
      Con::errorf("Object '%s' is not a member of the 'GameBaseData' data block class", text);
      return false;
   }
   return true;
}

} // namespace

GameBase::GameBase()
{
   // The bit is added to the mask the parents have set, so their type bits survive.
   setTypeMask(getType() | GameBaseObjectType);
}

GameBase::~GameBase()
{
   // An object freed without its removal (a failed add) may still be listed.
   removeFromProcessList();
}

bool GameBase::setDataBlockField(ConsoleObject* obj, const char* data)
{
   GameBase* self = static_cast<GameBase*>(obj);
   GameBaseData* dptr = nullptr;
   if (resolveDataBlock(data, dptr))
      self->setDataBlock(dptr);
   // False comes back even after a successful change, because setDataBlock has already stored the
   // pointer along with its notification. It is no sign of failure.
   return false;
}

void GameBase::consoleInit()
{
   installConnectionMoves();
}

void GameBase::initPersistFields()
{
   Parent::initPersistFields();
   addProtectedField("dataBlock", TypeGameBaseDataPtr, Offset(mDataBlock, GameBase), &setDataBlockField);
}

bool GameBase::onAdd()
{
   // Set by unpackUpdate, which runs before a ghost is added. Testing it ahead of the parent's
   // onAdd means there is nothing to undo here.
   if (mDataBlockRefused) {
      Con::errorf("%s: the datablock of its first update was refused.", getClassName());
      return false;
   }
   if (!Parent::onAdd())
      return false;
   if (isServerObject() && mDataBlock && !onNewDataBlock(mDataBlock)) {
      // Undo the parents' part of the add: a failed add leaves nothing behind.
      Parent::onRemove();
      return false;
   }
   (isServerObject() ? gServerProcessList : gClientProcessList).addObject(this);
   return true;
}

void GameBase::onRemove()
{
   // Leaves in the reverse order of onAdd, so the list lets go of the object before the parents
   // take it down.
   removeFromProcessList();
   Parent::onRemove();
}

void GameBase::onDeleteNotify(SimObject* obj)
{
   if (obj == mDataBlock)
      mDataBlock = nullptr;
   Parent::onDeleteNotify(obj);
}

void GameBase::storeDataBlock(GameBaseData* dptr)
{
   // Setting the same pointer again does nothing, which keeps one deleteNotify to one clearNotify.
   // This matters because setDataBlock stores the pointer and the base onNewDataBlock then stores
   // it again.
   if (dptr == mDataBlock)
      return;
   if (mDataBlock)
      clearNotify(mDataBlock);
   mDataBlock = dptr;
   if (mDataBlock)
      deleteNotify(mDataBlock);
}

bool GameBase::setDataBlock(GameBaseData* dptr)
{
   if (!isProperlyAdded()) {
      storeDataBlock(dptr);
      return true;
   }
   if (dptr == mDataBlock)
      return true;
   // Kept for a refusal. Going from A to B, B is stored first so that onNewDataBlock sees it as
   // current; if that returns false, A is put back, no mask bit is set and the ghosts hear
   // nothing. onNewDataBlock is not run again for A.
   GameBaseData* const old = mDataBlock;
   storeDataBlock(dptr);
   // Clearing skips onNewDataBlock, which is never given null, and so cannot be refused.
   if (!dptr) {
      setMaskBits(DataBlockMask);
      return true;
   }
   if (!onNewDataBlock(dptr)) {
      // Refused: the object goes on with the datablock it had, which its ghosts can load.
      storeDataBlock(old);
      return false;
   }
   if (isServerObject())
      setMaskBits(DataBlockMask);
   return true;
}

bool GameBase::onNewDataBlock(GameBaseData* dptr)
{
   storeDataBlock(dptr);
   return dptr != nullptr;
}

void GameBase::callDataBlockScript(const char* method)
{
   if (mDataBlock)
      Con::executef(mDataBlock, method, getIdString());
}

void GameBase::scriptOnAdd()
{
   callDataBlockScript("onAdd");
}

void GameBase::scriptOnRemove()
{
   callDataBlockScript("onRemove");
}

void GameBase::scriptOnNewDataBlock()
{
   callDataBlockScript("onNewDataBlock");
}

// Reached from both onRemove and the destructor; an object that is on no list is left alone.
void GameBase::removeFromProcessList()
{
   if (mProcessList)
      mProcessList->removeObject(this);
}

// These three do nothing by default, so a plain GameBase can sit on a process list without
// overriding them.
void GameBase::processTick(const Move*) {}

void GameBase::interpolateTick(F32) {}

void GameBase::advanceTime(F32) {}

U32 GameBase::packUpdate(NetConnection* conn, U32 mask, BitStream* stream)
{
   const U32 retained = Parent::packUpdate(conn, mask, stream);
   // An unchanged datablock costs one false flag. A changed one sends true, then a second flag
   // that is false for null; otherwise the id follows as an offset from DataBlockObjectIdFirst, so
   // the id First + 5 travels as 5. unpackUpdate must read in this same order.
   if (stream->writeFlag(mask & DataBlockMask)) {
      if (stream->writeFlag(mDataBlock != nullptr))
         stream->writeInt(S32(mDataBlock->getId() - Sim::DataBlockObjectIdFirst),
                          Sim::DataBlockObjectIdBitSize);
   }
   return retained;
}

void GameBase::unpackUpdate(NetConnection* conn, BitStream* stream)
{
   Parent::unpackUpdate(conn, stream);
   if (!stream->readFlag())
      return;
   GameBaseData* dptr = nullptr;
   if (stream->readFlag()) {
      const SimObjectId id =
         SimObjectId(stream->readInt(Sim::DataBlockObjectIdBitSize)) + Sim::DataBlockObjectIdFirst;
      SimObject* obj = Sim::findObject(id);
      dptr = (obj && obj->isDataBlock()) ? dynamic_cast<GameBaseData*>(obj) : nullptr;
      // The id has already been read in full, so returning here leaves the stream at the right
      // place for whatever follows. A registered ghost keeps its present datablock; an
      // unregistered one is marked so that its onAdd fails.
      if (!dptr) {
         Con::errorf("%s: update names datablock %u, which is not a GameBaseData.", getClassName(), id);
         if (!isProperlyAdded())
            mDataBlockRefused = true;
         return;
      }
   }
   if (isProperlyAdded()) {
      if (!setDataBlock(dptr))
         Con::errorf("%s %u: the new datablock was refused.", getClassName(), getId());
      return;
   }
   // The first update: onNewDataBlock runs now, before the ghost's onAdd.
   storeDataBlock(dptr);
   if (dptr && !onNewDataBlock(dptr))
      mDataBlockRefused = true;
}

//------------------------------------------------------------------------------------------

ConsoleMethod(GameBase, getDataBlock, S32, 2, 2, "obj.getDataBlock() gives the datablock's id, or 0.")
{
   GameBaseData* dptr = object->getDataBlock();
   return dptr ? S32(dptr->getId()) : 0;
}

ConsoleMethod(GameBase, setDataBlock, bool, 3, 3,
              "obj.setDataBlock(datablock) sets it; false when it is refused.")
{
   GameBaseData* dptr = nullptr;
   // Null is turned down here, so this method cannot clear a datablock; assigning "" or 0 to the
   // dataBlock field can.
   if (!resolveDataBlock(argv[2], dptr) || !dptr)
      return false;
   return object->setDataBlock(dptr);
}
