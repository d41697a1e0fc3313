// A game object's record in a saved game: the server's simulation state, or the task dialogs
// a client ghost shows. Object references are written as saveIDs.

#include <cmath>

#include "Game/World/Object/go_gameobj.h"
#include "Game/World/Object/go_gameobjdata.h"
#include "Game/World/Object/go_gameobjlist.h"
#include "Game/World/Object/go_gameobjservices.h"
#include "Game/World/Object/go_objectdatabase.h"
#include "Game/World/ObjectSystem/os_component.h"
#include "Game/World/ObjectSystem/os_componentids.h"
#include "Game/World/ObjectSystem/os_isavedgame.h"
#include "Game/World/ObjectSystem/os_objectman.h"
#include "engine/console/console.h"
#include "engine/core/saveStream.h"
#include "engine/sim/simBase.h"
#include "src/fileSaveStream.h"
#include "src/list.h"

namespace KVG {

namespace {

// The smallest on-file sizes of one element: an occupant pair, an effect record (two empty
// strings), a task dialog (one byte at least).
constexpr S32 kOccupantBytes = 8;
// Two strings of at least one byte each, three floats and an int of 4 bytes each make 2 + 16 = 18.
// LoadServerRecord gives this to countFits before it loops on a count read from the file.
constexpr S32 kEffectBytes = 2 + 4 * 4;
constexpr S32 kDialogBytes = 1;
constexpr U32 kNameBytes = 256;

SimObject* componentObject(IComponent* c)
{
   return c ? c->GetNetObject() : nullptr;
}

} // namespace

bool KVGameObj::SaveToCurrentGame()
{
   FileStream* file = ISavedGame::Get().GetWriteStream();
   if (!file)
      return false;
   FileSaveStream stream(*file);
   return SaveToFile(stream);
}

bool KVGameObj::LoadFromCurrentGame()
{
   FileStream* file = ISavedGame::Get().GetReadStream();
   if (!file)
      return false;
   FileSaveStream stream(*file);
   return LoadFromFile(stream);
}

// The parent's part comes first, then a marker, the client or server record, and a closing marker.
// LoadFromFile reads in exactly this order, so a value added on one side needs the same place on
// the other.
bool KVGameObj::SaveToFile(SaveStream& stream)
{
   if (!Parent::SaveToFile(stream) || !stream.writeMarker())
      return false;
   if (!(isGhost() ? SaveClientRecord(stream) : SaveServerRecord(stream)))
      return false;
   return stream.writeMarker() && stream.isOK();
}

bool KVGameObj::SaveClientRecord(SaveStream& stream)
{
   if (!taskDialogs)
      return false;
   bool ok = stream.writeInt(taskDialogs->GetCount());
   IGameObjServices& services = IGameObjServices::Get();
   for (S32 i = 0; ok && i < taskDialogs->GetCount(); i++)
      ok = services.SaveTaskDialog(static_cast<SimObject*>(taskDialogs->Get(i)), stream);
   return ok && stream.writeFloat(footprintRotation);
}

bool KVGameObj::SaveServerRecord(SaveStream& stream)
{
   MarkDirty(HealthMask);
   bool ok = stream.writeBool(isHealing) && stream.writeInt(damageSetting);
   ok = ok && stream.writeInt(S32(hotSpotOccupants.size()));
   for (const auto& occupant : hotSpotOccupants) {
      // The pair holds a run-time object id, so the saveID is written, which LoadServerRecord
      // turns back through FindGameObject. An occupant that is gone is written as -1, which keeps
      // the count above right.
      const KVGameObj* other = GameObjectFromId(occupant.second);
      ok = ok && stream.writeInt(occupant.first) && stream.writeInt(other ? other->GetSaveID() : -1);
   }
   ok = ok && stream.writeFloat(destination.x) && stream.writeFloat(destination.y) &&
        stream.writeFloat(velocity.x) && stream.writeFloat(velocity.y) && stream.writeFloat(speed);
   // The AI component is stored through its owner: id to component, component to owner, owner to
   // saveID. A missing step gives -1, which loads as no AI.
   const SimObject* ai = aiComponentId ? Sim::findObject(SimObjectId(aiComponentId)) : nullptr;
   const IComponent* aiComponent = dynamic_cast<const IComponent*>(ai);
   const KVGameObj* aiOwner = aiComponent ? GameObjectFromId(aiComponent->GetOwner()) : nullptr;
   ok = ok && stream.writeInt(aiOwner ? aiOwner->GetSaveID() : -1);
   ok = ok && stream.writeBool(removeHat);
   ok = ok && stream.writeInt(S32(effects.size()));
   for (const EffectRecord& record : effects) {
      const afxEffectronData* data = record.dataBlock.getObject();
      ok = ok && stream.writeString(data && data->getName() ? data->getName() : "") &&
           stream.writeFloat(record.offset.x) && stream.writeFloat(record.offset.y) &&
           stream.writeFloat(record.offset.z) && stream.writeString(record.name ? record.name : "") &&
           stream.writeInt(record.minDetail);
   }
   return ok;
}

// Nothing is rolled back on failure: the records set their fields as they read, so false can leave
// the object partly loaded.
bool KVGameObj::LoadFromFile(SaveStream& stream)
{
   if (!Parent::LoadFromFile(stream) || !stream.checkMarker())
      return false;
   if (!(isGhost() ? LoadClientRecord(stream) : LoadServerRecord(stream)))
      return false;
   return stream.checkMarker();
}

bool KVGameObj::LoadClientRecord(SaveStream& stream)
{
   if (!taskDialogs)
      return false;
   while (taskDialogs->GetCount() > 0) {
      SimObject* first = static_cast<SimObject*>(taskDialogs->Get(0));
      Con::executef("popTaskDlg", S32(first ? first->getId() : 0), S32(getId()));
      // A script that leaves the dialog in place must not stall the load.
      if (taskDialogs->GetCount() > 0 && taskDialogs->Get(0) == first)
         taskDialogs->Remove(first);
   }
   S32 count = 0;
   // The count is checked against the smallest size of a dialog, so that one too large for the
   // file is refused before the loop.
   if (!stream.readInt(count) || !stream.countFits(count, kDialogBytes))
      return false;
   IGameObjServices& services = IGameObjServices::Get();
   for (S32 i = 0; i < count; i++) {
      SimObject* dialog = services.LoadTaskDialog(stream);
      if (!dialog)
         return false;
      Con::executef("pushTaskDlg", S32(dialog->getId()), S32(getId()));
   }
   F32 rotation = 0.0f;
   // A NaN or infinite angle would stay for good, because the rotation below is added to what is
   // already there.
   if (!stream.readFloat(rotation) || !std::isfinite(rotation))
      return false;
   // The saved angle is a further turn, not a new value: with footprintRotation at 0.5 and 1.5 in
   // the file, the total becomes 2.0.
   footprint.Rotate(rotation);
   footprintRotation += rotation;
   return true;
}

bool KVGameObj::LoadServerRecord(SaveStream& stream)
{
   bool healing = false;
   S32 damage = 0;
   if (!stream.readBool(healing) || !stream.readInt(damage))
      return false;
   isHealing = healing;
   damageSetting = damage;

   ObjectMan* manager = ObjectMan::GetInstance();
   // A character that was healing, or a hero at zero health, leaves the load at full health with
   // isHealing off and its root animation playing. Without an object manager or a character
   // component the step is passed over.
   if (IComponent* character = manager ? manager->QueryInterface(getId(), CID_CHARACTER) : nullptr) {
      if (isHealing || (health == 0.0f && IGameObjServices::Get().IsHeroCharacter(character))) {
         isHealing = false;
         health = GetMaxHealth();
         Con::executef(this, "PlayThread", "0", "root");
         MarkDirty(HealthMask);
      }
   }

   S32 occupants = 0;
   if (!stream.readInt(occupants) || !stream.countFits(occupants, kOccupantBytes))
      return false;
   ISavedGame& saved = ISavedGame::Get();
   hotSpotOccupants.clear();
   for (S32 i = 0; i < occupants; i++) {
      S32 index = 0, savedId = -1;
      if (!stream.readInt(index) || !stream.readInt(savedId))
         return false;
      const SimObject* occupant = saved.FindGameObject(savedId);
      hotSpotOccupants.push_back({index, occupant ? occupant->getId() : 0});
   }

   Point2F to;
   F32 ignored = 0.0f, moveSpeed = 0.0f;
   if (!stream.readFloat(to.x) || !stream.readFloat(to.y) || !stream.readFloat(ignored) ||
       !stream.readFloat(ignored) || !stream.readFloat(moveSpeed))
      return false;
   // NaN fails every comparison, so the test for a negative speed alone would let it through to
   // MoveToDestination.
   if (std::isnan(moveSpeed) || moveSpeed < 0.0f)
      moveSpeed = 0.0f;
   S32 aiOwner = -1;
   if (!stream.readInt(aiOwner))
      return false;
   const SimObject* ai = aiOwner == -1 ? nullptr : componentObject(saved.FindComponent(CID_AI, aiOwner));
   const S32 aiId = ai ? S32(ai->getId()) : 0;
   const Point3F here = getPosition();
   // The object walks on only if a target coordinate differs from its position and is not 0, so 0
   // counts as no target on that axis. At (5, 5), a target of (5, 9) starts a move, while (0, 0)
   // and (5, 0) lead to the stop below.
   if ((to.x != here.x && to.x != 0.0f) || (to.y != here.y && to.y != 0.0f))
      MoveToDestination(to, moveSpeed, aiId);
   else {
      speed = 0.0f;
      velocity.set(0.0f, 0.0f);
      MarkDirty(MoveMask);
   }

   if (!stream.readBool(removeHat))
      return false;

   S32 count = 0;
   if (!stream.readInt(count) || !stream.countFits(count, kEffectBytes))
      return false;
   for (S32 i = 0; i < count; i++) {
      char dataName[kNameBytes];
      char effectName[kNameBytes];
      Point3F offset;
      S32 minDetail = 0;
      if (!stream.readString(dataName, kNameBytes) || !stream.readFloat(offset.x) ||
          !stream.readFloat(offset.y) || !stream.readFloat(offset.z) ||
          !stream.readString(effectName, kNameBytes) || !stream.readInt(minDetail))
         return false;
      // An effect whose datablock is not found is skipped only after its whole record has been
      // read, so the next record still starts at the right place.
      afxEffectronData* data = dynamic_cast<afxEffectronData*>(Sim::findObject(dataName));
      if (!data)
         continue;
      afxEffectron* effect = nullptr;
      // With detailLevel 1 and minDetail 2 nothing is started, yet AddEffect is still called, with
      // a null effect. A start that is tried and fails drops the effect instead.
      if (detailLevel >= minDetail) {
         effect = StartEffectObject(data, offset);
         if (!effect)
            continue;
      }
      AddEffect(effect, data, offset, minDetail, effectName);
   }
   return true;
}

} // namespace KVG
