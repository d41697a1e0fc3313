/*
 * Registers datablocks into the DataBlockGroup and keeps a text log of the fields assigned to
 * each. A number is formatted first and logged through the same path as text, so
 * replayAssignmentsFrom has one form to feed back through setDataField, in the order recorded. The
 * base class has nothing to preload or pack.
 */
#include "engine/sim/simDatablock.h"

#include "engine/console/console.h"
#include "engine/sim/simBase.h"

IMPLEMENT_CO_DATABLOCK(SimDataBlock);

bool SimDataBlock::onAdd()
{
   if (!Parent::onAdd())
      return false;
   // The group is null before Sim::init makes it and after shutdown; the datablock then stays
   // registered without this group.
   if (SimGroup* group = Sim::getDataBlockGroup())
      group->addObject(this);
   return true;
}

void SimDataBlock::onRemove()
{
   Parent::onRemove();
}

bool SimDataBlock::preload(bool, char errorBuffer[256])
{
   if (errorBuffer)
      errorBuffer[0] = 0;
   return true;
}

void SimDataBlock::packData(BitStream*) {}

void SimDataBlock::unpackData(BitStream*) {}

void SimDataBlock::onFieldAssigned(StringTableEntry slotName, const char* array, const char* value)
{
   Assignment a;
   a.field = slotName;
   a.index = array ? array : "";
   a.value = value ? value : "";
   mAssignments.push_back(a);
}

void SimDataBlock::onFieldNumberAssigned(StringTableEntry slotName, const char* array, F64 number)
{
   char text[Con::NumberBufferSize];
   Con::formatNumber(number, text);
   onFieldAssigned(slotName, array, text);
}

void SimDataBlock::replayAssignmentsFrom(const SimDataBlock* parent)
{
   if (!parent || parent == this)
      return;
   // A copy: the parent may be this block's own ancestor chain, and setDataField appends.
   const Vector<Assignment> log = parent->mAssignments;
   // An empty index goes back to null, undoing what onFieldAssigned did.
   for (const Assignment& a : log)
      setDataField(a.field, a.index.empty() ? nullptr : a.index.c_str(), a.value.c_str());
}

U32 SimDataBlock::getIdsUsed()
{
   U32 used = 0;
   for (SimObjectId id = Sim::DataBlockObjectIdFirst; id <= Sim::DataBlockObjectIdLast; id++)
      if (Sim::findObject(id))
         used++;
   return used;
}
