#include "engine/console/evaluator.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <unordered_map>
#include <vector>

#include "engine/console/console.h"
#include "engine/console/consoleDictionary.h"
#include "engine/console/namespace.h"
#include "engine/console/packages.h"
#include "engine/core/memory.h"
#include "engine/core/stringFunctions.h"
#include "engine/sim/simBase.h"
#include "engine/sim/simDictionary.h"

// The walker's dispatch stays small (and its frame on the stack with it) when the cases with
// large frames of their own are not folded into it.
#define HW_OUT_OF_LINE [[gnu::noinline]]
// The operators' own arithmetic, a few instructions each, costs more to call than to do.
#define HW_ALWAYS_INLINE [[gnu::always_inline]] inline

namespace Script {

//------------------------------------------------------------------------------ values

F64 readNumber(const char* text)
{
   if (!text)
      return 0;
   const char* p = text;
   while (dIsspace(*p))
      ++p;
   const char* start = p;
   if (*p == '+' || *p == '-')
      ++p;
   const char* digits = p;
   while (dIsdigit(*p))
      ++p;
   bool any = p != digits;
   if (!any && *p != '.') {
      // The texts a non-finite number prints as read back as that number.
      // The word must stand alone: "info" is text.
      const bool negative = *start == '-';
      if (dIsalnum(p[0]) && dIsalnum(p[1]) && dIsalnum(p[2]) && !dIsalnum(p[3]) && p[3] != '_') {
         if (dStrnicmp(p, "inf", 3) == 0)
            return negative ? -HUGE_VAL : HUGE_VAL;
         if (dStrnicmp(p, "nan", 3) == 0)
            return std::nan("");
      }
      return 0;
   }
   if (*p == '.') {
      const char* frac = ++p;
      while (dIsdigit(*p))
         ++p;
      any = any || p != frac;
   }
   if (!any)
      return 0;
   if (*p == 'e' || *p == 'E') {
      const char* q = p + 1;
      if (*q == '+' || *q == '-')
         ++q;
      if (dIsdigit(*q)) {
         while (dIsdigit(*q))
            ++q;
         p = q;
      }
   }
   // strtod on exactly the validated prefix, so its own extensions (hex, inf) never apply.
   char local[64];
   const std::size_t n = std::size_t(p - start);
   if (n < sizeof(local)) {
      std::memcpy(local, start, n);
      local[n] = 0;
      return std::strtod(local, nullptr);
   }
   return std::strtod(std::string(start, n).c_str(), nullptr);
}

S32 toInt(F64 value)
{
   if (!(value > -9.2e18 && value < 9.2e18))
      return 0;
   return S32(U32(U64(S64(value))));
}

std::string Value::getText() const
{
   if (mKind != Number)
      return mText ? mText->text : std::string();
   char buf[Con::NumberBufferSize];
   Con::formatNumber(mNumber, buf);
   return buf;
}

std::string Value::takeText()
{
   if (mKind == Number || !mText || mText->refs > 1)
      return getText();
   std::string out = std::move(mText->text);
   release();
   return out;
}

bool Value::isTrue() const
{
   if (mKind == Number)
      return mNumber != 0;
   return getNumber() != 0 || dStricmp(textOrEmpty(), "true") == 0;
}

namespace {

//------------------------------------------------------------------------------ frames

enum class Flow
{
   Normal,
   Break,
   Continue,
   Return,
   EndFile, // the creation hook ended the file
};

// The slots of the frames running on one thread, taken and given back in call order from
// blocks that never move; a value given back is left empty, so taking needs no setting up,
// and a call allocates nothing once the blocks hold as many slots as calls nest.
class SlotStack
{
public:
   Value* take(std::size_t n)
   {
      if (mCurrent < mBlocks.size() && mBlocks[mCurrent].used + n <= mBlocks[mCurrent].size) {
         Block& b = mBlocks[mCurrent];
         Value* const slots = b.values.get() + b.used;
         b.used += n;
         return slots;
      }
      return takeFromNextBlock(n);
   }
   HW_OUT_OF_LINE Value* takeFromNextBlock(std::size_t n)
   {
      // The next block (made when missing, or too small for this frame).
      const std::size_t next =
         mCurrent < mBlocks.size() && mBlocks[mCurrent].used > 0 ? mCurrent + 1 : mCurrent;
      if (next == mBlocks.size() || mBlocks[next].size < n) {
         const std::size_t size = n > kBlockSize ? n : kBlockSize;
         Block fresh{std::make_unique<Value[]>(size), size, 0};
         if (next == mBlocks.size())
            mBlocks.push_back(std::move(fresh));
         else
            mBlocks[next] = std::move(fresh);
      }
      mCurrent = next;
      Block& b = mBlocks[mCurrent];
      b.used = n;
      return b.values.get();
   }
   // The last slots taken.
   void give(Value* slots, std::size_t n)
   {
      for (std::size_t i = 0; i < n; ++i)
         slots[i] = Value();
      Block& b = mBlocks[mCurrent];
      b.used -= n;
      if (b.used == 0 && mCurrent > 0)
         --mCurrent;
   }

private:
   static constexpr std::size_t kBlockSize = 1024;
   struct Block
   {
      std::unique_ptr<Value[]> values;
      std::size_t size;
      std::size_t used;
   };
   std::vector<Block> mBlocks;
   std::size_t mCurrent = 0;
};

thread_local SlotStack tSlots;

// An object found before something runs that may delete it: looked for again by id only when
// some object has left meanwhile. One that is not registered is followed by a safe pointer.
class HeldObject
{
public:
   void hold(SimObject* obj)
   {
      mObject = obj;
      if (obj && obj->isRegistered()) {
         mId = obj->getId();
         mRemovals = SimIdDictionary::getRemovals();
      } else {
         mGuard = obj;
      }
   }
   SimObject* get() const
   {
      if (!mObject)
         return nullptr;
      if (mId == 0)
         return mGuard.getObject();
      if (mRemovals == SimIdDictionary::getRemovals())
         return mObject;
      SimObject* const now = Sim::findObject(mId);
      return now == mObject ? now : nullptr;
   }

private:
   SimObject* mObject = nullptr;
   SimObjectId mId = 0;
   U32 mRemovals = 0;
   SimObjectPtr<SimObject> mGuard;
};

struct Frame
{
   Frame(const std::shared_ptr<const Program>& p, const SlotTable& table, Namespace::Entry* e, SimObject* obj,
         bool nc)
      : program(p), slotTable(table), slotCount(std::size_t(table.size())), slots(tSlots.take(slotCount)),
        entry(e), noCalls(nc)
   {
      thisObj.hold(obj);
   }
   ~Frame() { tSlots.give(slots, slotCount); }
   Frame(const Frame&) = delete;
   Frame& operator=(const Frame&) = delete;

   // A local named at run time (an indexed one, or one nextToken sets): the slot when the
   // body names it plainly too, else the frame's table of such names.
   Value& local(const std::string& name)
   {
      const S32 slot = slotTable.find(name);
      if (slot >= 0)
         return slots[std::size_t(slot)];
      if (!locals)
         locals = std::make_unique<std::unordered_map<std::string, Value>>();
      return (*locals)[name];
   }
   const Value* findLocal(const std::string& name) const
   {
      const S32 slot = slotTable.find(name);
      if (slot >= 0)
         return &slots[std::size_t(slot)];
      if (!locals)
         return nullptr;
      const auto it = locals->find(name);
      return it == locals->end() ? nullptr : &it->second;
   }

   const std::shared_ptr<const Program>& program;
   const SlotTable& slotTable;
   const std::size_t slotCount;
   Value* const slots;      // slotCount of them
   Namespace::Entry* entry; // the running definition (for Parent::), null at top level
   HeldObject thisObj;      // the object of a method call
   const bool noCalls;
   bool ending = false;                                            // set when the creation hook ends the file
   std::unique_ptr<std::unordered_map<std::string, Value>> locals; // made on first use
   Value returnValue;
};

thread_local Frame* tCurrentFrame = nullptr;
thread_local S32 tCallDepth = 0;
thread_local S32 tNoCallsRuns = 0;

// nextToken() and its kind set a local of the running script function.
void setLocalOfCurrentFrame(const char* name, const char* value)
{
   if (!tCurrentFrame) {
      Con::setVariable(name, value);
      return;
   }
   std::string key(name && name[0] == '%' ? name + 1 : (name ? name : ""));
   for (char& c : key)
      c = dTolower(c);
   tCurrentFrame->local(key) = Value(value);
}

class FrameScope
{
public:
   explicit FrameScope(Frame& frame) : mOuter(tCurrentFrame)
   {
      tCurrentFrame = &frame;
      if (!mOuter)
         Con::setLocalVariableSetter(&setLocalOfCurrentFrame);
   }
   ~FrameScope() { tCurrentFrame = mOuter; }
   FrameScope(const FrameScope&) = delete;
   FrameScope& operator=(const FrameScope&) = delete;

private:
   Frame* mOuter;
};

// Arguments for a console call: argv[0] is the name; the strings live as long as this.
struct ArgVector
{
   std::vector<std::string> texts;
   std::vector<const char*> argv;

   void finish()
   {
      argv.clear();
      argv.reserve(texts.size());
      for (const std::string& t : texts)
         argv.push_back(t.c_str());
   }
   S32 argc() const { return S32(argv.size()); }
};

// The values of a call's arguments; a few live on the stack.
class ArgValues
{
public:
   ArgValues() = default;
   ~ArgValues()
   {
      for (std::size_t i = 0; i < mCount && i < kInline; ++i)
         inlineAt(i)->~Value();
   }
   ArgValues(const ArgValues&) = delete;
   ArgValues& operator=(const ArgValues&) = delete;

   void push(Value v)
   {
      if (mCount < kInline) {
         new (inlineAt(mCount)) Value(std::move(v));
         ++mCount;
         return;
      }
      if (mMore.empty()) {
         mMore.reserve(kInline * 2);
         for (std::size_t i = 0; i < kInline; ++i)
            mMore.push_back(*inlineAt(i));
      }
      mMore.push_back(std::move(v));
      ++mCount;
   }
   Value* data() { return mCount <= kInline ? inlineAt(0) : mMore.data(); }
   S32 size() const { return S32(mCount); }
   bool empty() const { return mCount == 0; }
   Value& operator[](std::size_t i) { return data()[i]; }

private:
   static constexpr std::size_t kInline = 6;
   Value* inlineAt(std::size_t i) { return std::launder(reinterpret_cast<Value*>(mStorage)) + i; }
   // Made only as arguments are pushed: most calls have one or two.
   alignas(Value) unsigned char mStorage[kInline * sizeof(Value)];
   std::vector<Value> mMore;
   std::size_t mCount = 0;
};

std::string lowered(std::string text)
{
   for (char& c : text)
      c = dTolower(c);
   return text;
}

//------------------------------------------------------------------------------ the walker

class Interpreter
{
public:
   explicit Interpreter(Frame& frame) : mFrame(frame) {}

   Flow execList(const StmtList& list)
   {
      for (const StmtPtr& s : list) {
         const Flow flow = exec(*s);
         if (flow != Flow::Normal)
            return flow;
      }
      return Flow::Normal;
   }

private:
   // ------------------------------------------------------------ statements
   // Expression and return statements here, the rest out of line, so that this stays small.
   Flow exec(const Stmt& s)
   {
      if (s.kind == StmtKind::Expression) {
         discard(*static_cast<const ExprStmt&>(s).expr);
         return ending();
      }
      if (s.kind == StmtKind::Return) {
         const ReturnStmt& st = static_cast<const ReturnStmt&>(s);
         mFrame.returnValue = st.value ? eval(*st.value) : Value();
         if (mFrame.ending)
            return Flow::EndFile;
         return Flow::Return;
      }
      return execOther(s);
   }

   HW_OUT_OF_LINE Flow execIf(const IfStmt& first)
   {
      // An else-if chain is walked in a loop, like the list it is.
      const IfStmt* st = &first;
      for (;;) {
         const bool test = evalTest(*st->test);
         if (mFrame.ending)
            return Flow::EndFile;
         if (test)
            return st->whenTrue ? exec(*st->whenTrue) : Flow::Normal;
         if (!st->whenFalse)
            return Flow::Normal;
         if (st->whenFalse->kind != StmtKind::If)
            return exec(*st->whenFalse);
         st = static_cast<const IfStmt*>(st->whenFalse.get());
      }
   }

   HW_OUT_OF_LINE Flow execOther(const Stmt& s)
   {
      switch (s.kind) {
      case StmtKind::Expression:
      case StmtKind::Return: return exec(s);
      case StmtKind::Block: return execList(static_cast<const BlockStmt&>(s).body);
      case StmtKind::If: return execIf(static_cast<const IfStmt&>(s));
      case StmtKind::While:
      case StmtKind::DoWhile:
      case StmtKind::For: return execLoop(static_cast<const LoopStmt&>(s));
      case StmtKind::Switch: return execSwitch(static_cast<const SwitchStmt&>(s));
      case StmtKind::Break: return Flow::Break;
      case StmtKind::Continue: return Flow::Continue;
      case StmtKind::Function: define(static_cast<const FunctionDecl&>(s), nullptr); return Flow::Normal;
      case StmtKind::Package: {
         const PackageDecl& pkg = static_cast<const PackageDecl&>(s);
         for (const auto& fn : pkg.functions)
            define(*fn, pkg.name);
         return Flow::Normal;
      }
      }
      return Flow::Normal;
   }

   Flow ending() const { return mFrame.ending ? Flow::EndFile : Flow::Normal; }

   void define(const FunctionDecl& fn, StringTableEntry package)
   {
      Con::defineScriptFunction(fn.nameSpace, fn.name, hwNew ScriptFunctionBody(mFrame.program, &fn),
                                package);
   }

   bool loopTest(const LoopStmt& loop)
   {
      if (!loop.test)
         return true;
      return evalTest(*loop.test) && !mFrame.ending;
   }

   Flow execLoop(const LoopStmt& loop)
   {
      if (loop.init) {
         discard(*loop.init);
         if (mFrame.ending)
            return Flow::EndFile;
      }
      bool first = loop.kind == StmtKind::DoWhile;
      while (true) {
         if (!first && !loopTest(loop))
            break;
         first = false;
         const Flow flow = loop.body ? exec(*loop.body) : Flow::Normal;
         if (flow == Flow::Break)
            break;
         if (flow == Flow::Return || flow == Flow::EndFile)
            return flow;
         if (loop.step)
            discard(*loop.step);
         if (mFrame.ending)
            return Flow::EndFile;
      }
      return ending();
   }

   HW_OUT_OF_LINE Flow execSwitch(const SwitchStmt& sw)
   {
      const Value subject = eval(*sw.subject);
      const std::string text = sw.isString ? subject.getText() : std::string();
      const F64 number = sw.isString ? 0 : subject.getNumber();
      // Case values are tried in order, like a chain of if and else.
      const StmtList* body = nullptr;
      for (const SwitchCase& c : sw.cases) {
         for (const ExprPtr& v : c.values) {
            const Value value = eval(*v);
            if (mFrame.ending)
               return Flow::EndFile;
            const bool match = sw.isString ? dStricmp(value.getText().c_str(), text.c_str()) == 0
                                           : value.getNumber() == number;
            if (match) {
               body = &c.body;
               break;
            }
         }
         if (body)
            break;
      }
      if (!body && sw.hasDefault)
         body = &sw.defaultBody;
      if (!body)
         return Flow::Normal;
      const Flow flow = execList(*body);
      return flow == Flow::Break ? Flow::Normal : flow;
   }

   // ------------------------------------------------------------ expressions
   Value eval(const Expr& e)
   {
      switch (e.kind) {
      case ExprKind::Constant: return static_cast<const ConstantExpr&>(e).value;
      case ExprKind::Variable: {
         // A plain local here; anything else out of line, so that this stays small.
         const VariableExpr& v = static_cast<const VariableExpr&>(e);
         if (v.slot >= 0)
            return mFrame.slots[std::size_t(v.slot)];
         return readVariable(v);
      }
      case ExprKind::Field: return readField(static_cast<const FieldExpr&>(e));
      case ExprKind::Assign: return evalAssign(static_cast<const AssignExpr&>(e));
      case ExprKind::IncDec: return evalIncDec(static_cast<const IncDecExpr&>(e));
      case ExprKind::Unary: return evalUnary(static_cast<const UnaryExpr&>(e));
      case ExprKind::Binary: {
         const BinaryExpr& b = static_cast<const BinaryExpr&>(e);
         return isNumeric(b.op) ? Value(evalNumber(b)) : evalBinary(b);
      }
      case ExprKind::Conditional: return evalConditional(static_cast<const ConditionalExpr&>(e));
      case ExprKind::Call: return evalCall(static_cast<const CallExpr&>(e));
      case ExprKind::MethodCall: return evalMethodCall(static_cast<const MethodCallExpr&>(e));
      case ExprKind::Object:
         return evalObject(static_cast<const ObjectExpr&>(e), SimObjectPtr<SimObject>(), 0);
      }
      return Value();
   }

   HW_OUT_OF_LINE Value evalConditional(const ConditionalExpr& c)
   {
      return eval(*c.test).isTrue() ? eval(*c.whenTrue) : eval(*c.whenFalse);
   }

   // Appends a value's text without making a string of it first.
   static void appendText(std::string& out, const Value& v)
   {
      if (v.isNumber()) {
         char buf[Con::NumberBufferSize];
         Con::formatNumber(v.getNumber(), buf);
         out += buf;
      } else {
         out += v.getText();
      }
   }

   // "a" with [1, 2] is "a1_2".
   void appendIndex(std::string& out, const ExprList& index)
   {
      for (std::size_t i = 0; i < index.size(); ++i) {
         if (i)
            out += '_';
         const Value v = eval(*index[i]);
         if (v.isNumber())
            appendText(out, v);
         else
            out += v.getText();
      }
   }

   std::string indexText(const ExprList& index)
   {
      std::string out;
      appendIndex(out, index);
      return out;
   }

   // An indexed variable's name: the base (lower case for a local) and the index texts as
   // they are. Short names stay within the string's own buffer.
   std::string indexedName(const VariableExpr& v)
   {
      std::string name = v.name;
      appendIndex(name, v.index);
      return name;
   }

   static Value valueOf(const ConsoleDictionary::Variable* var)
   {
      if (!var)
         return Value();
      F64 number = 0;
      if (ConsoleDictionary::numberOf(*var, number))
         return Value(number);
      return Value(ConsoleDictionary::textOf(*var));
   }

   static Value readGlobal(std::string_view key) { return valueOf(gDictionary().findKey(key)); }

   static constexpr U32 kIndexCacheSize = 4096;

   // $name[%i] whose index is a plain local holding a small whole number found in the site's
   // cache: the variable, read without evaluating anything (so the caller may evaluate the
   // expression afresh when this gives null).
   const ConsoleDictionary::Variable* cachedElement(const VariableExpr& v) const
   {
      if (!v.isGlobal || v.index.size() != 1 || v.index[0]->kind != ExprKind::Variable)
         return nullptr;
      const S32 slot = static_cast<const VariableExpr&>(*v.index[0]).slot;
      if (slot < 0)
         return nullptr;
      const Value& index = mFrame.slots[std::size_t(slot)];
      if (!index.isNumber() || v.indexCacheRemovals != gDictionary().getRemovals())
         return nullptr;
      const F64 n = index.getNumber();
      if (!(n >= 0 && n < F64(v.indexCache.size())) || n != F64(U32(n)))
         return nullptr;
      return v.indexCache[std::size_t(n)];
   }

   // $name[i] with one index: through the site's cache when i is a small whole number.
   HW_OUT_OF_LINE Value readGlobalElement(const VariableExpr& v)
   {
      const Value index = eval(*v.index[0]);
      if (index.isNumber()) {
         const F64 n = index.getNumber();
         if (n >= 0 && n < F64(kIndexCacheSize) && n == F64(U32(n))) {
            const U32 i = U32(n);
            const ConsoleDictionary& dict = gDictionary();
            if (v.indexCacheRemovals != dict.getRemovals()) {
               v.indexCache.clear();
               v.indexCacheRemovals = dict.getRemovals();
            }
            if (i < v.indexCache.size() && v.indexCache[i])
               return valueOf(v.indexCache[i]);
            std::string key = v.key;
            appendText(key, index); // digits: no case to fold
            const ConsoleDictionary::Variable* var = dict.findKey(key);
            if (var) {
               if (i >= v.indexCache.size())
                  v.indexCache.resize(std::size_t(i) + 1, nullptr);
               v.indexCache[i] = var;
            }
            return valueOf(var);
         }
      }
      std::string key = v.key;
      appendText(key, index);
      for (std::size_t c = v.key.size(); c < key.size(); ++c)
         key[c] = dTolower(key[c]);
      return readGlobal(key);
   }

   const Value* findLocal(const std::string& loweredName) const { return mFrame.findLocal(loweredName); }

   HW_OUT_OF_LINE Value readVariable(const VariableExpr& v)
   {
      if (v.slot >= 0)
         return mFrame.slots[std::size_t(v.slot)];
      if (v.isGlobal && v.index.empty())
         return readGlobal(v.key);
      if (v.isGlobal && v.index.size() == 1)
         return readGlobalElement(v);
      const std::string key = v.index.empty() ? v.name : lowered(indexedName(v));
      if (v.isGlobal)
         return readGlobal(key);
      const Value* local = findLocal(key);
      return local ? *local : Value();
   }

   // `name` is the indexed name (indexedName), unused for a plain one.
   void writeVariable(const VariableExpr& v, const std::string& name, Value value)
   {
      if (v.slot >= 0) {
         mFrame.slots[std::size_t(v.slot)] = std::move(value);
      } else if (!v.isGlobal) {
         mFrame.local(v.index.empty() ? v.name : lowered(name)) = std::move(value);
      } else {
         const bool plain = v.index.empty();
         const std::string key = plain ? std::string() : lowered(name);
         const std::string& spelled = plain ? v.name : name;
         if (value.isNumber())
            gDictionary().setNumberKey(plain ? v.key : key, spelled.c_str(), value.getNumber());
         else
            gDictionary().setValueKey(plain ? v.key : key, spelled.c_str(), value.takeText().c_str());
      }
   }

   static Value fieldValue(const SimObject* obj, StringTableEntry field, const char* index)
   {
      F64 number = 0;
      if (obj->getDataFieldNumber(field, index, number))
         return Value(number);
      return Value(obj->getDataField(field, index));
   }


   // An id held as a number is looked up as one, without printing it; the site keeps what it
   // found by id.
   static SimObject* findObject(const Value& v, const ObjectCache* cache = nullptr)
   {
      if (cache && v.isNumber() && v.getNumber() == cache->id &&
          cache->removals == SimIdDictionary::getRemovals())
         return cache->object;
      return findObjectMissed(v, cache);
   }
   HW_OUT_OF_LINE static SimObject* findObjectMissed(const Value& v, const ObjectCache* cache)
   {
      if (v.isNumber()) {
         const F64 n = v.getNumber();
         if (n >= 0 && n <= F64(U32_MAX) && n == F64(U32(n)))
            if (SimObject* obj = Sim::findObject(SimObjectId(U32(n)))) {
               if (cache) {
                  cache->id = n;
                  cache->object = obj;
                  cache->removals = SimIdDictionary::getRemovals();
               }
               return obj;
            }
      }
      return Sim::findObject(v.getText().c_str());
   }

   // The object a plain local or other expression names, without copying a local's value.
   SimObject* objectOf(const Expr& e, const ObjectCache& cache)
   {
      if (e.kind == ExprKind::Variable) {
         const S32 slot = static_cast<const VariableExpr&>(e).slot;
         if (slot >= 0)
            return findObject(mFrame.slots[std::size_t(slot)], &cache);
      }
      return findObject(eval(e), &cache);
   }

   // A plain field's dynamic entry on obj, through the site's cache; null for a class field,
   // an unset one, or one whose writes must take the long way.
   static SimFieldDictionary::Entry* dynamicEntry(const FieldExpr& f, SimObject* obj)
   {
      if (f.entryObject == obj && f.entryObjectRemovals == SimIdDictionary::getRemovals() &&
          f.entryFieldRemovals == SimFieldDictionary::getRemovals())
         return f.entry;
      return dynamicEntryMissed(f, obj);
   }
   HW_OUT_OF_LINE static SimFieldDictionary::Entry* dynamicEntryMissed(const FieldExpr& f, SimObject* obj)
   {
      SimFieldDictionary::Entry* e = obj->findDynamicEntry(f.field);
      if (e) {
         f.entryObject = obj;
         f.entry = e;
         f.entryObjectRemovals = SimIdDictionary::getRemovals();
         f.entryFieldRemovals = SimFieldDictionary::getRemovals();
      }
      return e;
   }

   static Value entryValue(const SimFieldDictionary::Entry& e)
   {
      return e.hasNumber ? Value(e.number) : Value(e.text());
   }

   // A field's value; a plain field found by the site is read straight from its entry.
   static Value fieldOf(SimObject* obj, const FieldExpr& f, const char* index)
   {
      if (!index && obj->isRegistered())
         if (const SimFieldDictionary::Entry* e = dynamicEntry(f, obj))
            return entryValue(*e);
      return fieldValue(obj, f.field, index);
   }

   HW_OUT_OF_LINE Value readField(const FieldExpr& f)
   {
      if (f.index.empty()) {
         SimObject* obj = objectOf(*f.object, f.objectCache);
         return obj ? fieldOf(obj, f, nullptr) : Value();
      }
      return readIndexedField(f);
   }
   HW_OUT_OF_LINE Value readIndexedField(const FieldExpr& f)
   {
      const Value objText = eval(*f.object);
      const std::string index = indexText(f.index);
      SimObject* obj = findObject(objText, &f.objectCache);
      if (!obj)
         return Value();
      return fieldValue(obj, f.field, index.c_str());
   }

   // A resolved assignment target, so that compound forms evaluate its parts once.
   struct Target
   {
      const VariableExpr* var = nullptr;
      std::string name;  // variable name, or field array index
      HeldObject object; // fields
      const FieldExpr* field = nullptr;
   };

   Target resolve(const Expr& e)
   {
      Target t;
      if (e.kind == ExprKind::Variable) {
         t.var = static_cast<const VariableExpr*>(&e);
         if (!t.var->index.empty())
            t.name = indexedName(*t.var);
      } else {
         t.field = static_cast<const FieldExpr*>(&e);
         SimObject* obj = nullptr;
         if (t.field->index.empty()) {
            obj = objectOf(*t.field->object, t.field->objectCache);
         } else {
            const Value objText = eval(*t.field->object);
            t.name = indexText(t.field->index);
            obj = findObject(objText, &t.field->objectCache);
         }
         t.object.hold(obj);
      }
      return t;
   }

   Value readTarget(const Target& t)
   {
      if (t.var) {
         const VariableExpr& v = *t.var;
         if (v.slot >= 0)
            return mFrame.slots[std::size_t(v.slot)];
         const std::string key = v.index.empty() ? (v.isGlobal ? v.key : v.name) : lowered(t.name);
         if (v.isGlobal)
            return readGlobal(key);
         const Value* local = findLocal(key);
         return local ? *local : Value();
      }
      SimObject* obj = t.object.get();
      if (!obj)
         return Value();
      return fieldOf(obj, *t.field, t.field->index.empty() ? nullptr : t.name.c_str());
   }

   void writeTarget(const Target& t, Value v)
   {
      if (t.var) {
         writeVariable(*t.var, t.name, std::move(v));
         return;
      }
      SimObject* obj = t.object.get();
      if (!obj)
         return; // an assignment to a field of a missing object does nothing
      if (t.field->index.empty()) {
         writePlainField(obj, *t.field, v);
         return;
      }
      const char* index = t.name.c_str();
      if (v.isNumber())
         obj->setDataFieldNumber(t.field->field, index, v.getNumber());
      else
         obj->setDataField(t.field->field, index, v.getText().c_str());
   }

   // An expression whose value nobody reads: assignments move their value into the target and
   // a plain local's ++ or -- changes the slot alone.
   void discard(const Expr& e)
   {
      if (e.kind == ExprKind::Assign) {
         const AssignExpr& a = static_cast<const AssignExpr&>(e);
         if (a.compound && isNumeric(a.op))
            if (Value* slot = slotTarget(*a.target)) {
               const F64 right = evalNumber(*a.value); // the value first, then the target
               *slot = Value(numeric(a.op, slot->getNumber(), right));
               return;
            }
         evalAssign(a, false);
         return;
      }
      if (e.kind == ExprKind::MethodCall) {
         evalMethodCall(static_cast<const MethodCallExpr&>(e));
         return;
      }
      if (e.kind == ExprKind::IncDec) {
         const IncDecExpr& step = static_cast<const IncDecExpr&>(e);
         if (Value* slot = slotTarget(*step.target)) {
            const F64 old = slot->getNumber();
            *slot = Value(step.increment ? old + 1 : old - 1);
            return;
         }
      }
      eval(e);
   }

   // A plain local target: its slot, else null.
   Value* slotTarget(const Expr& target)
   {
      if (target.kind != ExprKind::Variable)
         return nullptr;
      const S32 slot = static_cast<const VariableExpr&>(target).slot;
      return slot >= 0 ? &mFrame.slots[std::size_t(slot)] : nullptr;
   }

   // With wantResult false (a statement of its own) the value moves into its target.
   HW_OUT_OF_LINE Value evalAssign(const AssignExpr& a, bool wantResult = true)
   {
      if (Value* slot = slotTarget(*a.target)) {
         if (a.compound && isNumeric(a.op)) {
            const F64 right = evalNumber(*a.value); // the value first, then the target
            *slot = Value(numeric(a.op, slot->getNumber(), right));
            return wantResult ? *slot : Value();
         }
      } else if (a.target->kind == ExprKind::Field &&
                 static_cast<const FieldExpr&>(*a.target).index.empty()) {
         return assignPlainField(static_cast<const FieldExpr&>(*a.target), a, wantResult);
      }
      return assignOther(a, wantResult);
   }

   // evalAssign's other forms, out of line so that the numeric one on a local stays small.
   HW_OUT_OF_LINE Value assignOther(const AssignExpr& a, bool wantResult)
   {
      if (Value* slot = slotTarget(*a.target)) {
         Value value = eval(*a.value);
         if (a.compound)
            value = arithmetic(a.op, *slot, value);
         if (!wantResult) {
            *slot = std::move(value);
            return Value();
         }
         *slot = value;
         return value;
      }
      const Target t = resolve(*a.target);
      Value value = eval(*a.value);
      if (a.compound)
         value = arithmetic(a.op, readTarget(t), value);
      if (!wantResult) {
         writeTarget(t, std::move(value));
         return Value();
      }
      writeTarget(t, value);
      return value;
   }

   // obj.field = value with no index: the object is found first and checked again after the
   // value is worked out (which may delete it); no target is built.
   HW_OUT_OF_LINE Value assignPlainField(const FieldExpr& f, const AssignExpr& a, bool wantResult)
   {
      SimObject* obj = objectOf(*f.object, f.objectCache);
      const SimObjectId id = obj ? obj->getId() : 0;
      const U32 removals = SimIdDictionary::getRemovals();
      Value value = eval(*a.value);
      if (obj && removals != SimIdDictionary::getRemovals() && Sim::findObject(id) != obj)
         obj = nullptr;
      if (a.compound)
         value = arithmetic(a.op, obj ? fieldOf(obj, f, nullptr) : Value(), value);
      if (obj)
         writePlainField(obj, f, value);
      return wantResult ? std::move(value) : Value();
   }

   static void writePlainField(SimObject* obj, const FieldExpr& f, const Value& v)
   {
      if (!v.isNumber()) {
         obj->setDataField(f.field, nullptr, v.getText().c_str());
         return;
      }
      if (SimFieldDictionary::Entry* e = dynamicEntry(f, obj))
         obj->setEntryNumber(*e, v.getNumber());
      else
         obj->setDataFieldNumber(f.field, nullptr, v.getNumber());
   }

   HW_OUT_OF_LINE Value evalIncDec(const IncDecExpr& e)
   {
      if (Value* slot = slotTarget(*e.target)) {
         const F64 old = slot->getNumber();
         const F64 now = e.increment ? old + 1 : old - 1;
         *slot = Value(now);
         return Value(e.prefix ? now : old);
      }
      const Target t = resolve(*e.target);
      const F64 old = readTarget(t).getNumber();
      const F64 now = e.increment ? old + 1 : old - 1;
      writeTarget(t, Value(now));
      return Value(e.prefix ? now : old);
   }

   HW_OUT_OF_LINE Value evalUnary(const UnaryExpr& u)
   {
      const Value v = eval(*u.operand);
      switch (u.op) {
      case UnaryOp::Negate: return Value(-v.getNumber());
      case UnaryOp::Not: return Value(F64(v.isTrue() ? 0 : 1));
      case UnaryOp::BitNot: return Value(F64(~toInt(v.getNumber())));
      }
      return Value();
   }

   static Value boolean(bool b) { return Value(F64(b ? 1 : 0)); }

   static Value joined(Value a, const char* glue, const Value& b)
   {
      std::string out = a.takeText();
      out += glue;
      appendText(out, b);
      return Value(std::move(out));
   }

   static const char* glueOf(BinaryOp op)
   {
      switch (op) {
      case BinaryOp::ConcatSpace: return " ";
      case BinaryOp::ConcatTab: return "\t";
      case BinaryOp::ConcatNewline: return "\n";
      default: return "";
      }
   }

   static bool isConcat(BinaryOp op)
   {
      return op == BinaryOp::Concat || op == BinaryOp::ConcatSpace || op == BinaryOp::ConcatTab ||
             op == BinaryOp::ConcatNewline;
   }

   // The operators on numbers: their operands' numbers are all they read.
   static bool isNumeric(BinaryOp op)
   {
      static_assert(U8(BinaryOp::Add) == 0 && U8(BinaryOp::NumNotEqual) == 15 && U8(BinaryOp::StrEqual) == 16,
                    "the numeric operators come first");
      return U8(op) <= U8(BinaryOp::NumNotEqual);
   }

   HW_ALWAYS_INLINE static F64 numeric(BinaryOp op, F64 a, F64 b)
   {
      switch (op) {
      case BinaryOp::Add: return a + b;
      case BinaryOp::Sub: return a - b;
      case BinaryOp::Mul: return a * b;
      case BinaryOp::Div: return a / b;
      case BinaryOp::Mod: {
         // Integer remainder; a zero divisor gives 0 rather than a crash.
         const S32 x = toInt(a), y = toInt(b);
         if (y == 0 || y == -1)
            return 0;
         return F64(x % y);
      }
      case BinaryOp::BitAnd: return F64(toInt(a) & toInt(b));
      case BinaryOp::BitOr: return F64(toInt(a) | toInt(b));
      case BinaryOp::BitXor: return F64(toInt(a) ^ toInt(b));
      case BinaryOp::Shl: return F64(S32(U32(toInt(a)) << (U32(toInt(b)) & 31u)));
      case BinaryOp::Shr: return F64(toInt(a) >> (U32(toInt(b)) & 31u));
      case BinaryOp::Less: return a < b ? 1 : 0;
      case BinaryOp::Greater: return a > b ? 1 : 0;
      case BinaryOp::LessEqual: return a <= b ? 1 : 0;
      case BinaryOp::GreaterEqual: return a >= b ? 1 : 0;
      case BinaryOp::NumEqual: return a == b ? 1 : 0;
      case BinaryOp::NumNotEqual: return a != b ? 1 : 0;
      default: return 0;
      }
   }

   // A constant's or plain local's number, read without a call; false for anything else.
   bool leafNumber(const Expr& e, F64& out) const
   {
      if (e.kind == ExprKind::Constant) {
         out = static_cast<const ConstantExpr&>(e).value.getNumber();
         return true;
      }
      if (e.kind == ExprKind::Variable) {
         const S32 slot = static_cast<const VariableExpr&>(e).slot;
         if (slot >= 0) {
            out = mFrame.slots[std::size_t(slot)].getNumber();
            return true;
         }
      }
      return false;
   }

   // The number an expression gives, without making values on the way where it can: numeric
   // operators over plain locals and constants work on numbers alone. Nested ones go only so
   // deep here; a longer chain goes on through evalBinary's loop, so the stack stays small.
   F64 evalNumber(const Expr& e, S32 depth = 0)
   {
      switch (e.kind) {
      case ExprKind::Constant: return static_cast<const ConstantExpr&>(e).value.getNumber();
      case ExprKind::Variable: {
         const VariableExpr& v = static_cast<const VariableExpr&>(e);
         if (v.slot >= 0)
            return mFrame.slots[std::size_t(v.slot)].getNumber();
         return globalNumber(v);
      }
      case ExprKind::Binary: {
         const BinaryExpr& b = static_cast<const BinaryExpr&>(e);
         if (!isNumeric(b.op) || depth >= 32)
            break;
         F64 left, right;
         if (!leafNumber(*b.left, left))
            left = evalNumber(*b.left, depth + 1);
         if (!leafNumber(*b.right, right))
            right = evalNumber(*b.right, depth + 1);
         return numeric(b.op, left, right);
      }
      case ExprKind::Call: return callNumber(static_cast<const CallExpr&>(e));
      default: break;
      }
      return otherNumber(e);
   }

   HW_OUT_OF_LINE F64 callNumber(const CallExpr& c) { return evalCall(c).getNumber(); }

   // A variable that is not a plain local: a cached array element read in place.
   HW_OUT_OF_LINE F64 globalNumber(const VariableExpr& v)
   {
      if (const ConsoleDictionary::Variable* var = cachedElement(v)) {
         F64 number = 0;
         return ConsoleDictionary::numberOf(*var, number) ? number
                                                          : readNumber(ConsoleDictionary::textOf(*var));
      }
      return readVariable(v).getNumber();
   }

   // evalNumber's rarer cases, out of line so that it stays small.
   HW_OUT_OF_LINE F64 otherNumber(const Expr& e)
   {
      switch (e.kind) {
      case ExprKind::Field: {
         // A plain field's number straight from its entry.
         const FieldExpr& f = static_cast<const FieldExpr&>(e);
         if (!f.index.empty())
            break;
         SimObject* obj = objectOf(*f.object, f.objectCache);
         if (!obj)
            return 0;
         if (obj->isRegistered())
            if (const SimFieldDictionary::Entry* entry = dynamicEntry(f, obj))
               return entry->hasNumber ? entry->number : readNumber(entry->text());
         return fieldValue(obj, f.field, nullptr).getNumber();
      }
      case ExprKind::Binary: return evalBinary(static_cast<const BinaryExpr&>(e)).getNumber();
      default: break;
      }
      return eval(e).getNumber();
   }

   // A test's truth: a numeric operator's number is true when not zero, like its value.
   bool evalTest(const Expr& e)
   {
      if (e.kind == ExprKind::Binary && isNumeric(static_cast<const BinaryExpr&>(e).op))
         return evalNumber(e) != 0;
      return eval(e).isTrue();
   }

   // The operators that need both operands evaluated.
   static Value arithmetic(BinaryOp op, const Value& a, const Value& b)
   {
      if (isNumeric(op))
         return Value(numeric(op, a.getNumber(), b.getNumber()));
      switch (op) {
      case BinaryOp::StrEqual: return boolean(dStricmp(a.getText().c_str(), b.getText().c_str()) == 0);
      case BinaryOp::StrNotEqual: return boolean(dStricmp(a.getText().c_str(), b.getText().c_str()) != 0);
      case BinaryOp::Concat:
      case BinaryOp::ConcatSpace:
      case BinaryOp::ConcatTab:
      case BinaryOp::ConcatNewline: return joined(a, glueOf(op), b);
      case BinaryOp::And: return boolean(a.isTrue() && b.isTrue());
      case BinaryOp::Or: return boolean(a.isTrue() || b.isTrue());
      default: return Value(); // numeric, above
      }
   }

   // Operators associate to the left, so a long chain (1 + 1 + ..., "a" @ "b" @ ...) is a tree
   // as deep as it is long: walk its left spine in a loop, not by recursion.
   HW_OUT_OF_LINE Value evalBinary(const BinaryExpr& top)
   {
      // Short chains (nearly all) keep their spine on the stack.
      constexpr std::size_t kInline = 16;
      const BinaryExpr* inlineSpine[kInline];
      std::vector<const BinaryExpr*> longSpine;
      std::size_t count = 0;
      const Expr* first = &top;
      while (first->kind == ExprKind::Binary) {
         const BinaryExpr* b = static_cast<const BinaryExpr*>(first);
         if (count < kInline) {
            inlineSpine[count] = b;
         } else {
            if (longSpine.empty())
               longSpine.assign(inlineSpine, inlineSpine + kInline);
            longSpine.push_back(b);
         }
         ++count;
         first = b->left.get();
      }
      const BinaryExpr* const* spine = count <= kInline ? inlineSpine : longSpine.data();
      Value value = eval(*first);
      for (std::size_t i = count; i-- > 0;) {
         const BinaryExpr& b = *spine[i];
         if (b.op == BinaryOp::And)
            value = boolean(value.isTrue() && eval(*b.right).isTrue());
         else if (b.op == BinaryOp::Or)
            value = boolean(value.isTrue() || eval(*b.right).isTrue());
         else if (isNumeric(b.op)) {
            const F64 left = value.getNumber();
            value = Value(numeric(b.op, left, evalNumber(*b.right)));
         } else {
            const Value right = eval(*b.right);
            if (isConcat(b.op))
               value = joined(std::move(value), glueOf(b.op), right);
            else
               value = arithmetic(b.op, value, right);
         }
      }
      return value;
   }

   // ------------------------------------------------------------ calls
   std::string where(S32 line) const
   {
      char buf[32];
      dSprintf(buf, sizeof(buf), " (%d)", line);
      return mFrame.program->fileName + buf;
   }

   void collectArgs(ArgVector& args, const char* name, const ExprList& exprs, const char* thisText)
   {
      args.texts.reserve(exprs.size() + 2);
      args.texts.emplace_back(name);
      if (thisText)
         args.texts.emplace_back(thisText);
      for (const ExprPtr& e : exprs)
         args.texts.push_back(eval(*e).getText());
      args.finish();
   }

   static Value result(const char* text) { return Value(text ? text : ""); }

   // The definition a call names, from the call site's cache while no definition changed.
   static Namespace::Entry* lookupCall(const CallExpr& c)
   {
      const U32 generation = Namespace::getGeneration();
      if (c.cachedGeneration == generation && generation != 0)
         return c.cachedEntry;
      return lookupCallMissed(c, generation);
   }
   HW_OUT_OF_LINE static Namespace::Entry* lookupCallMissed(const CallExpr& c, U32 generation)
   {
      Namespace::Entry* entry =
         c.nameSpace ? Con::lookupNamespaced(c.nameSpace, c.function) : Con::lookupFunction(c.function);
      c.cachedEntry = entry;
      c.cachedBody = scriptBodyOf(entry);
      c.cachedGeneration = generation;
      return entry;
   }

   static ScriptFunctionBody* scriptBodyOf(Namespace::Entry* entry)
   {
      return entry && entry->isScript() && entry->mFunction ? entry->mFunction->asLanguageBody() : nullptr;
   }

   void evalArgs(ArgValues& values, const ExprList& exprs)
   {
      for (const ExprPtr& e : exprs)
         values.push(operand(*e));
   }

   // A constant's or plain local's value without a call of eval, else eval's.
   Value operand(const Expr& e)
   {
      if (e.kind == ExprKind::Constant)
         return static_cast<const ConstantExpr&>(e).value;
      if (e.kind == ExprKind::Variable && static_cast<const VariableExpr&>(e).slot >= 0)
         return mFrame.slots[std::size_t(static_cast<const VariableExpr&>(e).slot)];
      return eval(e);
   }

   // A native gets its arguments as text: argv[0] the name, then each value's text.
   HW_OUT_OF_LINE static Value callNative(Namespace::Entry* entry, const char* name, ArgValues& values,
                                          SimObject* obj)
   {
      ArgVector args;
      args.texts.reserve(std::size_t(values.size()) + 1);
      args.texts.emplace_back(name);
      for (S32 i = 0; i < values.size(); ++i)
         args.texts.push_back(values[std::size_t(i)].takeText());
      args.finish();
      return result(entry->execute(args.argc(), args.argv.data(), obj));
   }

   HW_OUT_OF_LINE Value evalCall(const CallExpr& c)
   {
      if (mFrame.noCalls)
         return Value();
      if (c.isParent)
         return callParentOf(c);
      ArgValues values;
      evalArgs(values, c.args);
      Namespace::Entry* entry = lookupCall(c);
      if (ScriptFunctionBody* body = c.cachedBody)
         return body->invoke(entry, nullptr, values.data(), values.size());
      return callOther(c, entry, values);
   }

   HW_OUT_OF_LINE Value callParentOf(const CallExpr& c)
   {
      ArgVector args;
      collectArgs(args, c.function, c.args, nullptr);
      return result(Con::callParent(mFrame.entry, mFrame.thisObj.get(), args.argc(), args.argv.data()));
   }

   // A call of a native or of nothing, its arguments made.
   HW_OUT_OF_LINE Value callOther(const CallExpr& c, Namespace::Entry* entry, ArgValues& values)
   {
      if (!entry) {
         if (c.nameSpace)
            Con::warnf("%s::%s: Unknown command.", c.nameSpace, c.function);
         else
            Con::warnf("%s: Unknown command.", c.function);
         return Value();
      }
      // A native method called as Ns::m(%obj, ...) acts on the object its first argument names.
      SimObject* obj = nullptr;
      if (c.nameSpace && entry->isNative() && entry->mIsMethod) {
         const std::string first = values.empty() ? std::string() : values[0].getText();
         obj = values.empty() ? nullptr : Sim::findObject(first.c_str());
         if (!obj) {
            Con::errorf("%s: Unable to find object: '%s' attempting to call function '%s'",
                        where(c.line).c_str(), first.c_str(), c.function);
            return Value();
         }
      }
      return callNative(entry, c.function, values, obj);
   }

   static Namespace::Entry* lookupMethodCall(const MethodCallExpr& m, SimObject* obj)
   {
      const U32 generation = Namespace::getGeneration();
      if (m.cachedObject == obj && m.cachedStamp == obj->getChainStamp() &&
          m.cachedGeneration == generation && generation != 0)
         return m.cachedEntry;
      return lookupMethodCallMissed(m, obj, generation);
   }
   HW_OUT_OF_LINE static Namespace::Entry* lookupMethodCallMissed(const MethodCallExpr& m, SimObject* obj,
                                                                  U32 generation)
   {
      Namespace::Entry* entry = Con::lookupMethod(obj, m.method);
      m.cachedObject = obj;
      m.cachedStamp = obj->getChainStamp();
      m.cachedGeneration = generation;
      m.cachedEntry = entry;
      m.cachedBody = scriptBodyOf(entry);
      return entry;
   }

   HW_OUT_OF_LINE Value evalMethodCall(const MethodCallExpr& m)
   {
      if (mFrame.noCalls)
         return Value();
      ArgValues values;
      values.push(operand(*m.object));
      evalArgs(values, m.args);
      SimObject* obj = findObject(values[0], &m.objectCache);
      Namespace::Entry* entry = obj ? lookupMethodCall(m, obj) : nullptr;
      if (!entry)
         return methodNotFound(m, obj, values[0]);
      values[0] = Value(F64(obj->isRegistered() ? obj->getId() : 0));
      if (ScriptFunctionBody* body = m.cachedBody)
         return body->invoke(entry, obj, values.data(), values.size());
      return callNative(entry, m.method, values, obj);
   }

   HW_OUT_OF_LINE Value methodNotFound(const MethodCallExpr& m, SimObject* obj, const Value& object) const
   {
      if (!obj)
         Con::errorf("%s: Unable to find object: '%s' attempting to call function '%s'",
                     where(m.line).c_str(), object.getText().c_str(), m.method);
      else
         Con::warnf("%s::%s: Unknown command.", obj->getClassName(), m.method);
      return Value();
   }

   // ------------------------------------------------------------ objects
   // Deletes an object that never made it through its block.
   struct PendingObject
   {
      SimObject* obj = nullptr;
      ~PendingObject()
      {
         if (obj)
            obj->deleteObject();
      }
      SimObject* release()
      {
         SimObject* o = obj;
         obj = nullptr;
         return o;
      }
   };

   // The enclosing set, else $instantGroup when it names a group, else RootGroup. Objects made
   // from C++ join no group, so a mission's clean-up cannot delete them behind the game's back.
   static void placeInGroup(SimObject* obj, const SimObjectPtr<SimObject>& enclosing)
   {
      // The enclosing object may have gone while this block ran; then the rules go on as for
      // a top-level block.
      if (SimSet* set = dynamic_cast<SimSet*>(enclosing.getObject()))
         set->addObject(obj);
      if (obj->getGroup())
         return;
      SimGroup* group = Sim::findObject<SimGroup>(Con::getVariable("instantGroup"));
      if (!group)
         group = Sim::getRootGroup();
      if (group)
         group->addObject(obj);
   }

   // A block skipped by the hook is not evaluated at all, children included.
   HW_OUT_OF_LINE Value evalObject(const ObjectExpr& e, const SimObjectPtr<SimObject>& enclosing, S32 depth)
   {
      const std::string className = eval(*e.className).getText();
      const std::string objName = e.objectName ? eval(*e.objectName).getText() : std::string();
      if (mFrame.ending)
         return Value();
      const char* nameOrNone = objName.empty() ? "" : objName.c_str();

      bool isDatablock = e.isDatablock;
      if (mFrame.noCalls) {
         if (Con::CreationHook hook = Con::getCreationHook()) {
            const Con::CreateVerdict verdict = hook(className.c_str(), nameOrNone, isDatablock, depth);
            if (verdict == Con::SkipBlock)
               return Value(F64(0));
            if (verdict == Con::EndFile) {
               mFrame.ending = true;
               return Value();
            }
         }
      }

      // A datablock of that name and class is updated in place.
      SimObject* existing = nullptr;
      if (!objName.empty() && (isDatablock || classIsDatablock(className))) {
         SimDataBlock* found = findNamedDataBlock(objName);
         if (found) {
            if (dStricmp(found->getClassName(), className.c_str()) != 0) {
               Con::errorf("%s: Cannot re-declare data block %s with a different class.",
                           where(e.line).c_str(), objName.c_str());
               return Value(F64(0));
            }
            existing = found;
         }
      }

      PendingObject pending;
      SimObject* obj = existing;
      if (!obj) {
         ConsoleObject* created = ConsoleObject::create(className.c_str());
         obj = dynamic_cast<SimObject*>(created);
         if (!obj) {
            delete created;
            Con::errorf("%s: Unable to instantiate non-conobject class %s.", where(e.line).c_str(),
                        className.c_str());
            return Value(F64(0));
         }
         pending.obj = obj;
      }
      if (isDatablock && !obj->isDataBlock()) {
         Con::errorf("%s: %s is not a datablock class.", where(e.line).c_str(), className.c_str());
         return Value(F64(0));
      }
      // A datablock class given with `new` is a datablock all the same.
      isDatablock = obj->isDataBlock();
      SimObjectPtr<SimObject> guard(obj);

      if (e.copySource)
         copyDatablock(e, obj, objName);
      for (const FieldAssign& f : e.fields) {
         const Value v = eval(*f.value);
         const std::string index = indexText(f.index);
         if (mFrame.ending)
            return Value();
         if (!guard.getObject()) { // the block's own code deleted it
            pending.release();
            return Value(F64(0));
         }
         if (v.isNumber())
            obj->setDataFieldNumber(f.field, f.index.empty() ? nullptr : index.c_str(), v.getNumber());
         else
            obj->setDataField(f.field, f.index.empty() ? nullptr : index.c_str(), v.getText().c_str());
      }

      if (existing) {
         SimDataBlock* db = static_cast<SimDataBlock*>(obj);
         db->onRedeclared();
         char err[256] = "";
         if (!db->preload(true, err))
            Con::errorf("%s: preload failed: %s", objName.c_str(), err);
         return Value(F64(obj->getId()));
      }

      if (!objName.empty())
         obj->assignName(objName.c_str());
      const bool registered = obj->registerObject();
      if (mFrame.noCalls) {
         if (Con::CreatedObjectHook hook = Con::getCreatedObjectHook()) {
            const Con::CreateVerdict verdict = hook(obj, registered, depth);
            if (verdict != Con::CreateNormally) {
               pending.release(); // the hook decides the object's fate
               if (verdict == Con::EndFile) {
                  mFrame.ending = true;
                  return Value();
               }
               return Value(F64(0));
            }
         }
      }
      if (!registered && obj->deletedItselfWhileAdding())
         return Value(F64(0));
      if (!registered) {
         Con::errorf("%s: Register object failed for object %s of class %s.", where(e.line).c_str(),
                     objName.empty() ? "(unnamed)" : objName.c_str(), className.c_str());
         return Value(F64(0));
      }
      pending.release();

      if (isDatablock) {
         if (SimGroup* group = Sim::getDataBlockGroup())
            group->addObject(obj);
         char err[256] = "";
         if (!static_cast<SimDataBlock*>(obj)->preload(true, err)) {
            Con::errorf("%s: preload failed: %s", objName.empty() ? className.c_str() : objName.c_str(), err);
            obj->deleteObject();
            return Value(F64(0));
         }
      } else {
         placeInGroup(obj, enclosing);
      }

      const SimObjectId id = obj->getId();
      for (const auto& child : e.children) {
         if (!guard.getObject())
            break;
         evalObject(*child, guard, depth + 1);
         if (mFrame.ending)
            return Value();
      }
      return Value(F64(id));
   }

   // The latest datablock of that name: another object may have taken the name since.
   static SimDataBlock* findNamedDataBlock(const std::string& name)
   {
      Vector<SimObject*> named;
      Sim::findObjectsByName(name.c_str(), named);
      for (U32 i = named.size(); i-- > 0;)
         if (named[i]->isDataBlock())
            return static_cast<SimDataBlock*>(named[i]);
      return nullptr;
   }

   static bool classIsDatablock(const std::string& className)
   {
      const AbstractClassRep* rep = AbstractClassRep::findClassRep(className.c_str());
      return rep && rep->getNetClassType() == NetClassTypeDataBlock;
   }

   // The copied datablock's assignments first, in their order and through their validators, so
   // that adder fields (addCmpData, ...) inherit too.
   void copyDatablock(const ObjectExpr& e, SimObject* obj, const std::string& objName)
   {
      SimDataBlock* target = dynamic_cast<SimDataBlock*>(obj);
      SimDataBlock* source = Sim::findDataBlock(e.copySource);
      if (!target || !source) {
         Con::errorf("%s: Unable to find parent object %s for %s.", where(e.line).c_str(), e.copySource,
                     objName.c_str());
         return;
      }
      if (source == target)
         return; // redeclared as a copy of itself: nothing to copy
      target->replayAssignmentsFrom(source);
   }

   Frame& mFrame;
};

class CallDepth
{
public:
   CallDepth() { ++tCallDepth; }
   ~CallDepth() { --tCallDepth; }
   CallDepth(const CallDepth&) = delete;
   CallDepth& operator=(const CallDepth&) = delete;
};

} // namespace

//------------------------------------------------------------------------------ entry points

RunResult run(const std::shared_ptr<const Program>& program, bool noCalls)
{
   RunResult out;
   if (!program)
      return out;
   // eval and exec nest like calls: a script that evals or execs itself ends here too.
   if (tCallDepth >= kMaxCallDepth) {
      Con::errorf("%s: script calls nested deeper than %d; the call is not made.", program->fileName.c_str(),
                  kMaxCallDepth);
      return out;
   }
   {
      CallDepth depth;
      Frame frame(program, program->locals, nullptr, nullptr, noCalls);
      FrameScope scope(frame);
      if (noCalls)
         ++tNoCallsRuns;
      struct NoCallsScope
      {
         bool on;
         ~NoCallsScope()
         {
            if (on)
               --tNoCallsRuns;
         }
      } noCallsScope{noCalls};
      const Flow flow = Interpreter(frame).execList(program->statements);
      if (flow == Flow::Return)
         out.value = frame.returnValue.getText();
      out.endedByHook = flow == Flow::EndFile || frame.ending;
   }
   // Nothing of the language runs on this thread now, so no replaced body can be running.
   if (tCallDepth == 0)
      Packages::freeReplaced();
   return out;
}

bool isRunningNoCalls()
{
   return tNoCallsRuns > 0;
}

const char* ScriptFunctionBody::call(Namespace::Entry* self, SimObject* thisObj, S32 argc, const char** argv)
{
   std::vector<Value> values;
   values.reserve(mDecl->params.size());
   for (std::size_t i = 0; i < mDecl->params.size(); ++i) {
      const S32 a = S32(i) + 1;
      values.emplace_back(a < argc && argv[a] ? argv[a] : "");
   }
   const Value out = invoke(self, thisObj, values.data(), S32(values.size()));
   return Con::getReturnString(out.getText().c_str());
}

ScriptFunctionBody::ScriptFunctionBody(std::shared_ptr<const Program> program, const FunctionDecl* decl)
   : mProgram(std::move(program)), mDecl(decl)
{
   mParamSlots.reserve(decl->params.size());
   for (const std::string& param : decl->params)
      mParamSlots.push_back(decl->locals.find(param));
}

Value ScriptFunctionBody::invoke(Namespace::Entry* self, SimObject* thisObj, Value* args, S32 count)
{
   if (tCallDepth >= kMaxCallDepth)
      return refuseTooDeep();
   try {
      CallDepth depth;
      Frame frame(mProgram, mDecl->locals, self, thisObj, false);
      FrameScope scope(frame);
      // Parameters hold the first slots, in order; a repeated name keeps the last argument.
      for (std::size_t i = 0; i < mParamSlots.size(); ++i)
         frame.slots[std::size_t(mParamSlots[i])] = S32(i) < count ? std::move(args[i]) : Value();
      const Flow flow = Interpreter(frame).execList(mDecl->body);
      if (flow != Flow::Return)
         return Value();
      return std::move(frame.returnValue);
   } catch (...) {
      Con::reportException(mDecl->name ? mDecl->name : "", std::current_exception());
      return Value();
   }
}

Value ScriptFunctionBody::refuseTooDeep() const
{
   Con::errorf("%s: script calls nested deeper than %d; the call is not made.",
               mDecl->name ? mDecl->name : "", kMaxCallDepth);
   return Value();
}

} // namespace Script
