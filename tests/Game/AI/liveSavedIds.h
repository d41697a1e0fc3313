#pragma once
// A saved game in which the saved ids of the objects a test lists stand for those objects.

#include <vector>

#include "Game/World/Object/go_gameobj.h"
#include "Game/World/ObjectSystem/os_isavedgame.h"

namespace aiTest {

class LiveSavedIds : public KVG::ISavedGame
{
public:
   SimObject* FindGameObject(S32 savedId) override
   {
      for (KVG::KVGameObj* object : objects)
         if (object && savedId > 0 && object->GetSaveID() == savedId)
            return object;
      return nullptr;
   }
   std::vector<KVG::KVGameObj*> objects;
};

} // namespace aiTest
