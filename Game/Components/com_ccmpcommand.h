#pragma once
// CCmpCommand (component 8, "Command") and its datablock CCmpCommandData, whose "addCommand"
// and "pushCommand" fields declare the button slots. Slots travel to clients as datablock ids;
// the client's preload turns them back into command datablocks.

#include "Game/Components/com_icmpcommand.h"

namespace KVG {

class ObjectMan;

class CCmpCommandData : public ICmpCommandData
{
public:
   typedef ICmpCommandData Parent;
   CCmpCommandData() = default;
   DECLARE_CONOBJECT(CCmpCommandData);
   static void initPersistFields();

   const char* GetComponentName() const override { return "Command"; }

   // "name [button index [tool disabled]]": a new slot with that command.
   void AddCommand(const char* text);
   // "name": appended to the last slot; nothing without one.
   void PushCommand(const char* text);

   // A position in the slot's list drawn by the commands' chances; 0 for a slot that is not
   // a list or whose chances add up to 1 or less.
   S32 GetRandomCommand(S32 slot) const;
   // The rule behind it for a draw r in [1, sum].
   S32 PickByChance(S32 slot, F32 draw) const;

   bool preload(bool server, char errorBuffer[256]) override;
   void packData(BitStream* stream) override;
   void unpackData(BitStream* stream) override;

private:
   StringTableEntry scratch = nullptr;
   // Received datablock ids per slot, until the client's preload resolves them.
   std::vector<std::vector<S32>> receivedIds;
   bool unpacked = false;
};

class CCmpCommand : public ICmpCommand
{
public:
   typedef ICmpCommand Parent;
   CCmpCommand() = default;
   DECLARE_CONOBJECT(CCmpCommand);

   S32 GetComponentID() const override;
   // On a client ghost only, while its owner is the only selected object and on the player's
   // team: the script "onUpdate" with the elapsed time.
   void Update(F32 dt, const Move* move) override;
   bool onAdd() override;
   void onRemove() override;
   bool onNewDataBlock(GameBaseData* dptr) override;

   // "useList" as a string.
   bool SaveToFile(FileStream& stream) override;
   // Reads "useList"; a non-empty one is handed to the script "LoadUseList".
   bool LoadFromFile(FileStream& stream) override;

   static IComponent* CreateMe(IDataComponentData* data);
   static S32 DestroyMe(IComponent* component);
   static void RegisterComponent(ObjectMan& manager);
};

} // namespace KVG
