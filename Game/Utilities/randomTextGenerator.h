#pragma once
// Varied texts such as settlers' names, made from the templates of the settings block "rtg".
// Every child of the block is one template: its name is the key, its text the template, and
// several children of one name give that key several templates. Asking for a key picks one of
// its templates at random and expands it. In a template, "[key]" is replaced by a text of that
// key and "[a|b|c]" by a text of one of the keys, chosen at random. Brackets do not nest.
//
// Nothing throws: whatever cannot be made reads "RTG ERROR: Cannot Create Text" in its place.
// The random choices use the engine's 15-bit generator (dRand), so a seed repeats them.

#include <vector>

#include "Game/Utilities/singleton.h"
#include "engine/core/types.h"
#include "src/hashtable.h"
#include "src/kvString.h"

namespace KVG {

// One template cut into parts: a part that begins with "[" refers to the key expression after
// the bracket, any other part is literal text.
class RTGEntry
{
public:
   explicit RTGEntry(const String& text);

   S32 GetPartCount() const { return S32(parts.size()); }
   const String& GetPart(S32 index) const { return parts[std::size_t(index)]; }
   static bool IsReference(const String& part) { return part.StartsWith("["); }

private:
   std::vector<String> parts;
};

class RandomTextGenerator : public Singleton<RandomTextGenerator>
{
public:
   // The text of a key that has no templates, for callers that make such texts elsewhere.
   typedef String (*Fallback)(const String& key);

   static constexpr const char* kErrorText = "RTG ERROR: Cannot Create Text";
   // A template may refer to its own key, directly or through others; references deeper than
   // this, or beyond this many in one text, read as the error text instead of expanding.
   static constexpr S32 kMaxDepth = 16;
   static constexpr S32 kMaxReferences = 1024;

   RandomTextGenerator();
   ~RandomTextGenerator();

   // Appends the templates of the settings block "rtg" to those already held; a missing
   // block is alerted by the settings lookup and nothing is added.
   void LoadFromSettings();
   // Appends one template to the key's list.
   void AddTemplate(const String& key, const String& text);

   // The expanded text of a key expression: "" for an empty one; with "|", one of the keys
   // chosen by dRand() modulo their number; then one template of the key drawn at random.
   String GetText(const String& expression, Fallback fallback = nullptr) const;

   // Frees every list and template; the table is empty afterwards.
   void Clear();

   S32 GetKeyCount() const { return table.GetCount(); }
   S32 GetTemplateCount(const String& key) const;

private:
   String Expand(const String& expression, Fallback fallback, S32 depth, S32& budget) const;

   Hashtable table; // HashString of the key -> List of RTGEntry
};

} // namespace KVG
