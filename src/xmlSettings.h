#pragma once
// The settings database: the top element of every loaded settings file under one root, with
// "_extends" inheritance between blocks, reached by slash paths such as
// "application/exceptionhandler". Made by the application object; one instance at a time is
// the global one.

#include "engine/core/types.h"
#include "src/errorHandler.h"
#include "src/kvString.h"
#include "src/xmlNode.h"

namespace KVG {

class GameApp;

class XMLSettings
{
public:
   // Deeper chains of blocks and children are not resolved (one alert, and resolution stops).
   static constexpr S32 kMaxResolveDepth = 1024;

   // app may be null: files then cannot be loaded, only added.
   XMLSettings(ErrorHandler* handler, GameApp* app);
   ~XMLSettings();
   XMLSettings(const XMLSettings&) = delete;
   XMLSettings& operator=(const XMLSettings&) = delete;

   static XMLSettings* GetInstance();

   // Asks the application object for the parsed file (keyed when key is not empty) and files
   // its top element under the root; false when there is no such file.
   bool LoadFile(const String& path, const String& key);
   // Files a top element under the root, taking ownership.
   void AddTopElement(XMLNode* top);

   // Resolves "_extends" below node: a child "_extends" names a block by its path from the
   // root, whose children are appended to the node after its own. Run once on the root after
   // the last file is in. False when a named block is missing (it is alerted).
   bool ResolveExtends(XMLNode* node);

   XMLNode* FindNode(const String& path) const { return root.FindNode(path); }
   XMLNode* GetNode(const String& path) const { return root.GetNode(path); }
   XMLNode* GetRoot() { return &root; }
   const XMLNode* GetRoot() const { return &root; }

private:
   bool Resolve(XMLNode* node, S32 depth);
   void Borrow(XMLNode* node, const XMLNode* target) const;

   XMLNode root;
   ErrorHandler* handler;
   GameApp* app;
};

} // namespace KVG
