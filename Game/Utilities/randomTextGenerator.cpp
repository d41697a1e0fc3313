/*
 * Cuts a template into literal and reference parts when it is added, and builds a text later by
 * joining the parts and expanding references recursively. The hashtable holds raw pointers to
 * lists of entries, which this class owns and frees in Clear. Within one GetText call the budget
 * is shared by the whole recursion, while depth is counted along each branch.
 */
#include "Game/Utilities/randomTextGenerator.h"

#include "engine/core/memory.h"
#include "engine/core/random.h"
#include "src/list.h"
#include "src/xmlNode.h"
#include "src/xmlSettings.h"

namespace KVG {

namespace {

// The process's generator, before the engine starts and until the process ends.
RandomTextGenerator gRandomTextGenerator;

} // namespace

RTGEntry::RTGEntry(const String& text)
{
   S32 cut = text.Find('[');
   if (cut < 0) {
      parts.push_back(text);
      return;
   }
   // With cut at 0 the loop would first store an empty part, so a leading reference starts at its
   // closing bracket instead.
   if (text.StartsWith("[")) {
      cut = text.Find(']');
      if (cut < 0)
         return;
   }
   String rest = text;
   // Each pass stores the text before cut. The opening bracket stays as the mark IsReference looks
   // for, and the closing one is dropped: "Hello [name]!" becomes "Hello ", "[name" and "!".
   for (;;) {
      parts.push_back(rest.Substring(0, cut));
      if (rest.CStr()[cut] == ']') {
         rest = rest.Substring(cut + 1);
         cut = rest.Find('[');
      } else {
         rest = rest.Substring(cut);
         cut = rest.Find(']');
      }
      if (cut < 0) {
         if (!rest.IsEmpty())
            parts.push_back(rest);
         return;
      }
   }
}

RandomTextGenerator::RandomTextGenerator() : table(Hashtable::kDefaultCapacity) {}

RandomTextGenerator::~RandomTextGenerator()
{
   Clear();
}

void RandomTextGenerator::AddTemplate(const String& key, const String& text)
{
   List* templates = static_cast<List*>(table.FindByString(key));
   if (!templates) {
      templates = hwNew List;
      table.InsertByString(key, templates);
   }
   templates->Add(hwNew RTGEntry(text));
}

void RandomTextGenerator::LoadFromSettings()
{
   const XMLSettings* const settings = XMLSettings::GetInstance();
   if (!settings)
      return;
   const XMLNode* const block = settings->GetNode("rtg");
   XMLNodeIterator it(block);
   while (it.HasNext()) {
      const XMLNode* const child = it.Next();
      AddTemplate(child->GetName(), child->GetValueString());
   }
}

S32 RandomTextGenerator::GetTemplateCount(const String& key) const
{
   const List* const templates = static_cast<const List*>(table.FindByString(key));
   return templates ? templates->GetCount() : 0;
}

void RandomTextGenerator::Clear()
{
   while (table.GetCount() > 0) {
      const S32 last = table.GetCount() - 1;
      List* const templates = static_cast<List*>(table.GetAt(last));
      // The key goes before its list is deleted, so the table never holds a pointer to a freed
      // list.
      table.RemoveKey(table.GetKeyAt(last));
      ListIterator it(templates);
      while (it.HasNext())
         delete static_cast<RTGEntry*>(it.Next());
      delete templates;
   }
}

String RandomTextGenerator::GetText(const String& expression, Fallback fallback) const
{
   S32 budget = kMaxReferences;
   return Expand(expression, fallback, 0, budget);
}

String RandomTextGenerator::Expand(const String& expression, Fallback fallback, S32 depth, S32& budget) const
{
   if (expression.IsEmpty())
      return String();
   if (depth > kMaxDepth || budget <= 0)
      return kErrorText;
   // Depth alone would let a template that names its own key twice grow to tens of thousands of
   // expansions; the shared budget ends that at 1024.
   --budget;

   String key = expression;
   if (expression.Find('|') >= 0) {
      std::vector<String> choices;
      String rest = expression;
      for (S32 bar = rest.Find('|'); bar >= 0; bar = rest.Find('|')) {
         choices.push_back(rest.Substring(0, bar));
         rest = rest.Substring(bar + 1);
      }
      choices.push_back(rest);
      // The text after the last bar is a choice too. For "a|b|c" there are three, and a draw of 7
      // gives 7 % 3 = 1, which is "b".
      key = choices[std::size_t(dRand()) % choices.size()];
   }

   const List* const templates = static_cast<const List*>(table.FindByString(key));
   // The fallback receives the single key drawn, not the whole expression with its bars.
   if (!templates)
      return fallback ? fallback(key) : String(kErrorText);
   const RTGEntry* const entry = static_cast<const RTGEntry*>(templates->GetRandom());
   if (!entry)
      return kErrorText;

   String text;
   for (S32 i = 0; i < entry->GetPartCount(); ++i) {
      const String& part = entry->GetPart(i);
      text += RTGEntry::IsReference(part) ? Expand(part.Substring(1), fallback, depth + 1, budget) : part;
   }
   return text;
}

} // namespace KVG
