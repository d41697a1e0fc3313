#pragma once
// IComponent: what every component is. A component is a separate engine object that gives one
// kind of behaviour to the game object it is attached to (its owner, by object id). Components
// are kept by the object manager: only it attaches and detaches them, and only its scheduler
// updates them.

#include "Game/World/ObjectSystem/os_componentids.h"
#include "engine/core/types.h"
#include "engine/sim/simObject.h"

struct Move;
class NetObject;

namespace KVG {

class FileStream;
class KVMsg;

class IComponent
{
public:
   // Result of HandleMessage.
   enum MessageResult : S32
   {
      MsgHandled = 0,
      MsgNotHandled = 2,
   };

   IComponent();
   virtual ~IComponent();
   IComponent(const IComponent&) = delete;
   IComponent& operator=(const IComponent&) = delete;

   // dt in seconds. The scheduler passes no move; camera objects pass theirs.
   virtual void Update(F32 dt, const Move* move) = 0;
   virtual S32 GetComponentID() const = 0;
   // MsgHandled or MsgNotHandled; by default a component handles nothing.
   virtual S32 HandleMessage(KVMsg* message);
   // Object manager only: stores the owner, marks attached, then OnAttach.
   virtual void Attach(SimObjectId ownerId);
   // Object manager only: owner 0, not attached.
   virtual void Detach();
   virtual void OnAttach();
   virtual bool IsNetComponent() const;
   virtual bool IsDataComponent() const;
   // Nothing saved and nothing read by default.
   virtual bool SaveToFile(FileStream& stream);
   virtual bool LoadFromFile(FileStream& stream);

   bool IsAttached() const { return attached; }
   SimObjectId GetOwner() const { return owner; }

   // High-resolution counter ticks of the last scheduler update (construction time at first).
   S64 GetTimestamp() const { return timestamp; }
   void SetTimestamp(S64 ticks) { timestamp = ticks; }

   // The engine object behind the component (both bases are net objects).
   NetObject* GetNetObject();
   const NetObject* GetNetObject() const;
   // A data or net component that is not a client ghost.
   bool IsServerComponent() const;

private:
   bool attached = false;
   SimObjectId owner = 0;
   S64 timestamp = 0;
};

// The component behind an engine object, or null when it is none.
IComponent* ComponentFromObject(SimObject* object);

} // namespace KVG
