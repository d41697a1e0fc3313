/*
 * Saves and loads one queue entry as two texts followed by its parameters, and fills an action
 * definition from XML. Load reads in exactly the order Save writes.
 */
#include "Game/Components/com_ccmpaiaction.h"

#include "src/kvFileStream.h"
#include "src/xmlNode.h"

namespace KVG {

bool CCmpAI_Action::Save(FileStream& stream) const
{
   // A complete write counts the closing NUL, hence the + 1. The later calls stand before "&& ok"
   // so that they run even after a failure.
   bool ok = stream.WriteString(machineName) == machineName.GetLength() + 1;
   ok = stream.WriteString(actionName) == actionName.GetLength() + 1 && ok;
   return params.Save(stream) && ok;
}

bool CCmpAI_Action::Load(FileStream& stream)
{
   // Two texts of at least their NUL each, then the 13-byte parameters.
   if (stream.BytesLeft() < 15)
      return false;
   const String machine = stream.ReadString();
   const String action = stream.ReadString();
   AIParams loaded;
   if (!loaded.Load(stream))
      return false;
   // Members change only once the whole record has been read, which keeps a failed load from
   // leaving a half-filled action.
   machineName = machine;
   actionName = action;
   params = loaded;
   return true;
}

void AIActionDef::LoadFromXML(const XMLNode* node)
{
   if (!node)
      return;
   name = node->GetName();
   if (const XMLNode* const key = node->FindChild("priority"))
      priority = key->GetInt();
   const struct
   {
      const char* key;
      bool* flag;
   } flags[] = {{"reacts", &reacts},   {"pushfront", &pushfront},       {"retained", &retained},
                {"neutral", &neutral}, {"toolDisabled", &toolDisabled}, {"displace", &displace}};
   for (const auto& entry : flags)
      if (const XMLNode* const key = node->FindChild(entry.key))
         *entry.flag = key->GetBool();
}

} // namespace KVG
