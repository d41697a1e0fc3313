#pragma once
// What the world tick and the shutdown ask of the object database. Until the object database exists an
// empty stand-in answers; the manager installs itself when it is built.

#include "Game/Utilities/service.h"
#include "engine/core/types.h"

namespace KVG {

class IObjectDatabase : public Service<IObjectDatabase>
{
public:
   virtual ~IObjectDatabase() = default;
   // Runs the move step of every listed game object.
   virtual void Update(F32 seconds) = 0;
   // Rebuilds the cells reserved under the client's characters.
   virtual void PostUpdate() = 0;
   // Deletes the kind lists and lets go of the selected group.
   virtual void Clear() = 0;
   // Sorts a game object into the lists of its side by its components; true when it went into a
   // building, character or prop list it was not in yet. The object manager asks it after every
   // component attachment.
   virtual bool FileObject(U32 objectId)
   {
      (void)objectId;
      return false;
   }
   // Whether a client character that placement must keep clear of stands on the footprint cell.
   virtual bool IsCellReserved(S32 x, S32 y) const
   {
      (void)x;
      (void)y;
      return false;
   }
   // Takes the object out of every kind list; false when it is not a game object.
   virtual bool UnfileObject(U32 objectId)
   {
      (void)objectId;
      return false;
   }
};

template <> IObjectDatabase& Service<IObjectDatabase>::StandIn();

} // namespace KVG
