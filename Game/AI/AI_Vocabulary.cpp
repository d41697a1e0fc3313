/*
 * Builds the AI's nodes, state machines, actions and component templates from a settings tree,
 * finds them by name and frees them again. Each entry is held by a unique_ptr until its table
 * accepts it; from then on the table's raw pointer is the owning one and DeleteAll ends it.
 * Machines look up their nodes through GetState, so nodes are loaded before machines and cleared
 * after them. Pathing grids are the exception: they live in the shared AIPathingGrids and not in a
 * table here. The loaders run inside WithContext, which is given the name of the loader for
 * errors.
 */
#include "Game/AI/AI_Vocabulary.h"

#include <memory>

#include "Game/AI/Pathing/AI_PathingGrids.h"
#include "Game/AI/State/AI_StateMachine.h"
#include "Game/AI/State/AI_StateMachineNode.h"
#include "Game/Components/com_ccmpai.h"
#include "Game/Components/com_ccmpaiaction.h"
#include "Game/Utilities/exception.h"
#include "Game/Utilities/guard.h"
#include "Game/Utilities/validate.h"
#include "engine/core/memory.h"
#include "src/xmlNode.h"

namespace KVG {

namespace {

const char* const kFile = __FILE__;

// The block's element, which must carry the expected name.
const XMLNode* RequireBlock(const XMLNode* node, const char* expected, const char* wrongText)
{
   // A block absent from the settings arrives here as a null from FindChild, so the pointer is
   // checked before its name is read.
   ValidatePointer(node);
   if (node->GetName() != expected)
      throw Exception::Create("KVG::AIMan::RequireBlock", kFile, __LINE__, wrongText, kWrongXMLKind);
   return node;
}

// The members are plain pointers that nothing here copies or frees; the loaders fill them with
// string literals, which last as long as the program.
struct BlockNames
{
   const char* element;   // the block's element name
   const char* wrongText; // the error for an element of another name
   const char* function;  // the loader, for the wrapped record
};

// Reads each child of the block with make (child -> {key, owned entry}) into the table; a key
// met before keeps its first entry and the new one is freed.
template <class Make>
void LoadEntries(const XMLNode* node, const BlockNames& names, Hashtable& table, Make make)
{
   WithContext(names.function, kFile, [&] {
      RequireBlock(node, names.element, names.wrongText);
      XMLNodeIterator it(node);
      while (it.HasNext()) {
         auto [key, made] = make(it.Next());
         // Ownership passes only when the table takes the entry. On a duplicate key made still
         // owns it and frees it at the end of this pass; releasing first would leak it. If make
         // throws, the entries already inserted stay in the table.
         if (table.InsertByString(key, made.get()))
            made.release();
      }
   });
}

// The table does not know what it holds, so T must be the type that was inserted; another would
// run the wrong destructor.
template <class T> void DeleteAll(Hashtable& table)
{
   while (table.GetCount() > 0) {
      // The last entry is taken each time, so three entries go in the order 2, 1, 0. The value is
      // fetched before its key is removed and deleted after, so the table never holds a freed
      // pointer.
      T* const value = static_cast<T*>(table.GetAt(table.GetCount() - 1));
      table.RemoveKey(table.GetKeyAt(table.GetCount() - 1));
      delete value;
   }
}

} // namespace

// Clear also empties the shared pathing grids, so the end of any vocabulary removes them for every
// user of AIPathingGrids::Shared().
AIVocabulary::~AIVocabulary()
{
   Clear();
}

void AIVocabulary::LoadFromXML(const XMLNode* node)
{
   static const char* const kFunction = "KVG::AIMan::LoadFromXML";
   // Both checks on the root come before anything is cleared, so a null or wrongly named root
   // leaves the present vocabulary as it was.
   if (!node)
      throw Exception::Create(kFunction, kFile, __LINE__,
                              "XML root supplied was NULL. AIMan is uninitialized.", kNotConfigured);
   if (node->GetName() != "ai_manager")
      throw Exception::Create(
         kFunction, kFile, __LINE__,
         (String("Unexpected XML block: ") + node->GetName() + ", Expected: " + "ai_manager").CStr(),
         kWrongXMLKind);
   WithContext(kFunction, kFile, [&] {
      // Actions and grids are not cleared here, so on a second load an action already known by
      // name keeps its old definition.
      ClearComponents();
      ClearStateMachines();
      ClearNodes();
      LoadStateNodes(node->FindChild("states"));
      LoadStateMachines(node->FindChild("state_machines"));
      LoadPathingGrids(node->FindChild("pathing_grids"));
      LoadActions(node->FindChild("actions"));
      LoadComponents(node->FindChild("components"));
      // Set last, so a first load that throws part of the way leaves IsLoaded() false.
      loaded = true;
   });
}

void AIVocabulary::LoadStateNodes(const XMLNode* node)
{
   WithContext("KVG::AIMan::LoadStateNodes", kFile, [&] {
      RequireBlock(node, "states", "Cannot load states. Invalid XML root was supplied.");
      XMLNodeIterator it(node);
      while (it.HasNext()) {
         const XMLNode* const child = it.Next();
         // The element's own name is the node's default name, which a non-empty "name" child
         // replaces below.
         std::unique_ptr<AIStateMachineNode> made(hwNew AIStateMachineNode(child->GetName()));
         // The first element of the name carries the settings, as a lookup by name finds it.
         const XMLNode* const entry = node->FindChild(child->GetName().CStr());
         // entry cannot be missing, since child itself is an element of that name. When two
         // elements share a name, both passes read the settings of the first, so the second node
         // gets the same key and is dropped.
         if (const XMLNode* const lookupName = entry->FindChild("name"))
            if (!lookupName->GetValueString().IsEmpty())
               made->SetName(lookupName->GetValueString());
         // An absent setting leaves whatever value the node was constructed with; only a present
         // one is applied.
         if (const XMLNode* const key = entry->FindChild("select_stopani"))
            made->SetSelectStopsAnimation(key->GetBool());
         if (const XMLNode* const key = entry->FindChild("select_endsm"))
            made->SetSelectEndsMachine(key->GetBool());
         // The key is taken after SetName, so a renamed node is found under its new name and not
         // under that of its element.
         if (nodes.InsertByString(made->GetName(), made.get()))
            made.release();
      }
   });
}

void AIVocabulary::LoadStateMachines(const XMLNode* node)
{
   LoadEntries(node,
               {"state_machines", "Cannot load state machines. Invalid XML root was supplied.",
                "KVG::AIMan::LoadStateMachines"},
               machines, [this](const XMLNode* child) {
                  // The machine gets a lookup bound to this vocabulary, so the nodes it finds are
                  // the ones owned here. An empty node name makes GetState throw, which ends the
                  // loading.
                  std::unique_ptr<AIStateMachine> made(hwNew AIStateMachine(
                     [this](const String& name) -> StateMachineNode* { return GetState(name); }));
                  made->LoadFromXML(child);
                  // The name is read only after loading has filled the machine. std::move is just
                  // a cast here and the pointer changes hands inside make_pair, so GetName is
                  // called on a live object whichever argument is evaluated first.
                  return std::make_pair(made->GetName(), std::move(made));
               });
}

void AIVocabulary::LoadPathingGrids(const XMLNode* node)
{
   WithContext("KVG::AIMan::LoadPathingGrids", kFile, [&] {
      RequireBlock(node, "pathing_grids",
                   "Cannot load pre-defined pathing grids. Invalid XML root was supplied.");
      AIPathingGrids::Shared().LoadFromXML(node);
   });
}

void AIVocabulary::LoadActions(const XMLNode* node)
{
   LoadEntries(node,
               {"actions", "Cannot load pre-defined AI Actions. Invalid XML root was supplied.",
                "KVG::AIMan::LoadActions"},
               actions, [](const XMLNode* child) {
                  std::unique_ptr<AIActionDef> made(hwNew AIActionDef);
                  made->LoadFromXML(child);
                  return std::make_pair(made->name, std::move(made));
               });
}

void AIVocabulary::LoadComponents(const XMLNode* node)
{
   LoadEntries(node,
               {"components", "Cannot load pre-defined AI components. Invalid XML root was supplied.",
                "KVG::AIMan::LoadComponents"},
               templates, [](const XMLNode* child) {
                  std::unique_ptr<CCmpAI> made(hwNew CCmpAI);
                  made->LoadFromXML(child);
                  return std::make_pair(made->GetDefinitionName(), std::move(made));
               });
}

void AIVocabulary::Clear()
{
   ClearStateMachines();
   ClearNodes();
   ClearComponents();
   ClearPathingGrids();
   ClearActions();
   loaded = false;
}

void AIVocabulary::ClearStateMachines()
{
   DeleteAll<AIStateMachine>(machines);
}

void AIVocabulary::ClearNodes()
{
   DeleteAll<AIStateMachineNode>(nodes);
}

void AIVocabulary::ClearPathingGrids()
{
   AIPathingGrids::Shared().Clear();
}

void AIVocabulary::ClearComponents()
{
   DeleteAll<CCmpAI>(templates);
}

void AIVocabulary::ClearActions()
{
   DeleteAll<AIActionDef>(actions);
}

AIStateMachineNode* AIVocabulary::GetState(const String& name)
{
   if (name.IsEmpty())
      throw Exception::Create("KVG::AIMan::GetState", kFile, __LINE__,
                              "Supplied AIStateMachineNode name is NULL.", kInvalidArgument);
   // The cast relies on LoadStateNodes being the only place that fills this table. The node stays
   // owned here, so the pointer is good only until ClearNodes, which LoadFromXML also calls.
   return static_cast<AIStateMachineNode*>(nodes.FindByString(name));
}

AIStateMachine* AIVocabulary::GetStateMachine(const String& name)
{
   // An empty name is an ordinary "none" here and in GetAction and gives null, while GetState and
   // GetComponent treat it as an error and throw.
   return name.IsEmpty() ? nullptr : static_cast<AIStateMachine*>(machines.FindByString(name));
}

CCmpAI* AIVocabulary::GetComponent(const String& name)
{
   if (name.IsEmpty())
      throw Exception::Create("KVG::AIMan::GetComponent", kFile, __LINE__,
                              "Supplied AIStateMachine name is NULL.", kInvalidArgument);
   // This is the stored template itself and not a copy, so a change made through the pointer shows
   // in every later lookup.
   return static_cast<CCmpAI*>(templates.FindByString(name));
}

const AIActionDef* AIVocabulary::GetAction(const String& name)
{
   return name.IsEmpty() ? nullptr : static_cast<const AIActionDef*>(actions.FindByString(name));
}

} // namespace KVG
