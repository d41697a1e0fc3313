#pragma once
// SimDataBlock: shared, script-declared data. Ids come from 3..4098; a registered datablock
// is a member of the DataBlockGroup. Every field assignment is recorded, so that
// `datablock C(N : P)` can replay P's assignments in order before N's own, and adder fields
// inherit.

#include <string>

#include "engine/sim/simObject.h"

class BitStream;

class SimDataBlock : public SimObject
{
public:
   typedef SimObject Parent;

   SimDataBlock() = default;
   DECLARE_CONOBJECT(SimDataBlock);

   bool isDataBlock() const override { return true; }
   bool onAdd() override;
   void onRemove() override;

   // The server form runs at declaration; a false answer carries a message in errorBuffer.
   virtual bool preload(bool server, char errorBuffer[256]);
   // Each class writes after its parent.
   virtual void packData(BitStream* stream);
   virtual void unpackData(BitStream* stream);
   // A later `datablock` block with the same name and class updated this one in place.
   virtual void onRedeclared() {}

   struct Assignment
   {
      StringTableEntry field;
      std::string index; // "" when none
      std::string value;
   };
   const Vector<Assignment>& getAssignmentLog() const { return mAssignments; }
   // Applies the parent's recorded assignments to this datablock, in order (with setters and
   // validators); they become part of this datablock's log too.
   void replayAssignmentsFrom(const SimDataBlock* parent);
   void onFieldAssigned(StringTableEntry slotName, const char* array, const char* value) override;
   void onFieldNumberAssigned(StringTableEntry slotName, const char* array, F64 number) override;

   // Datablock ids taken so far (never reused).
   static U32 getIdsUsed();

private:
   Vector<Assignment> mAssignments;
};
