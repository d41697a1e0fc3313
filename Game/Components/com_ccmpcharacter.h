#pragma once
// CCmpCharacter (component 5, "Character"): a settler. It keeps the links to the buildings the
// settler works, lives and hides in, the prop it collects from, its hunger and its state bits.
// Its datablock says what kind of settler it is. Script methods run on the component, named
// "CharacterServer" on the server and "CharacterClient" on clients.

#include "Game/Components/com_icmpcharacter.h"
#include "Game/World/ObjectSystem/os_componentids.h"
#include "engine/console/console.h"
#include "src/kvString.h"

namespace KVG {

class ObjectMan;

class CCmpCharacterData : public IDataComponentData
{
public:
   typedef IDataComponentData Parent;

   enum Flags : U32
   {
      FlagCanDrink = 1,
      FlagCanReformDrunk = 2,
      FlagCanWork = 4,
      FlagIsHero = 8,
      FlagCanQuickJob = 16,
   };

   CCmpCharacterData();
   DECLARE_CONOBJECT(CCmpCharacterData);
   static void initPersistFields();
   void packData(BitStream* stream) override;
   void unpackData(BitStream* stream) override;
   const char* GetComponentName() const override { return "Character"; }

   bool HasFlag(U32 bit) const { return (flags & bit) != 0; }

   S32 gender = 0; // 0 both, 1 male, 2 female
   F32 drunkHappiness = 0.0f;
   F32 joblessHappiness = 0.0f;
   F32 homelessHappiness = 0.0f;
   U32 flags = 0;
   // The texts behind the flag fields; each reads "1" or "0" once set.
   StringTableEntry flagText[5] = {};
};

class CCmpCharacter : public ICmpCharacter
{
public:
   typedef ICmpCharacter Parent;

   enum CharacterMasks : U32
   {
      HomeMask = 0x40,
      WorkMask = 0x80,
      CoverMask = 0x100,
      CollectingMask = 0x200,
      StateMask = 0x400,
      HungerMask = 0x800,
   };

   CCmpCharacter() = default;
   DECLARE_CONOBJECT(CCmpCharacter);
   static void consoleInit();

   //--- engine side
   bool onAdd() override;
   void onRemove() override;
   bool onNewDataBlock(GameBaseData* dptr) override;
   U32 packUpdate(NetConnection* conn, U32 mask, BitStream* stream) override;
   void unpackUpdate(NetConnection* conn, BitStream* stream) override;

   //--- component side
   // The first update runs "onInitialize"; later ones with dt > 0 the collecting check and "onUpdate".
   void Update(F32 dt, const Move* move) override;
   S32 GetComponentID() const override { return CID_CHARACTER; }
   bool SaveToFile(FileStream& stream) override;
   // False for a record shorter than its fixed size; nothing is stored then.
   bool LoadFromFile(FileStream& stream) override;

   //--- links
   void SetWork(SimObjectId building) override;
   void SetHome(SimObjectId building) override;
   void SetCover(SimObjectId building) override;
   void LeaveWork() override;
   void LeaveHome() override;
   void LeaveCover() override;
   KVGameObj* GetWork() const override;
   KVGameObj* GetHome() const override;
   KVGameObj* GetCover() const override;
   SimObjectId GetWorkId() const override;
   SimObjectId GetHomeId() const override;
   SimObjectId GetCoverId() const override;
   bool HasWork() const { return GetWork() != nullptr; }
   bool HasHome() const { return GetHome() != nullptr; }
   bool HasCover() const { return GetCover() != nullptr; }

   //--- state bits
   bool InState(U32 bits) const override { return (characterState & bits) != 0; }
   void SetStateBits(U32 bits);
   void ClearStateBits(U32 bits);
   U32 GetStateBits() const { return characterState; }

   //--- hunger and collecting
   void SetHunger(F32 value);
   F32 GetHunger() const { return hunger; }
   bool IsHungry() const { return hunger != 0.0f; }
   void StartCollecting(SimObjectId prop);
   void StopCollecting();
   // Runs the collecting check; the prop's id.
   SimObjectId GetCollectionProp();
   bool IsCollecting() const { return collecting; }

   CCmpCharacterData* GetCharacterData() const;
   // False without datablock.
   bool HasDataFlag(U32 bit) const;
   // The owner has no combat component.
   bool IsShelterable() const;
   // The "%d %d" argument of the update scripts: owner id and component id.
   String ScriptIds() const;

   static IComponent* CreateMe(IDataComponentData* data);
   static S32 DestroyMe(IComponent* component);
   // Interface 3 for component 5 and the type "Character".
   static void RegisterComponent(ObjectMan& manager);

private:
   template <typename... Args> void CallScript(const char* method, const Args&... args)
   {
      Con::executef(this, method, args...);
   }
   void SetLink(SimObjectId& link, SimObjectId id, U32 bit);
   void CheckCollecting();
   void PackLink(NetConnection* conn, BitStream* stream, SimObjectId& link, U32 bit, U32& retained);
   // The received link; true when it was sent.
   bool UnpackLink(NetConnection* conn, BitStream* stream, SimObjectId& link);

   SimObjectId home = 0;
   SimObjectId work = 0;
   SimObjectId cover = 0;
   SimObjectId collectionProp = 0;
   F32 hunger = 0.0f;
   U32 characterState = 0;
   bool collecting = false;
   bool initializePending = true;
};

} // namespace KVG
