#pragma once
// The script syntax tree. The parser builds it; the evaluator walks it. Nodes are plain data:
// each carries its kind and source line, and the evaluator switches on the kind.

#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/console/consoleDictionary.h"
#include "engine/console/namespace.h"
#include "engine/console/value.h"
#include "engine/core/stringTable.h"
#include "engine/core/types.h"
#include "engine/sim/simFieldDictionary.h"

class SimObject;

namespace Script {

class ScriptFunctionBody;

// The object a site last found by its id, good while no object has left the id dictionary
// since (SimIdDictionary::getRemovals).
struct ObjectCache
{
   mutable F64 id = std::numeric_limits<F64>::quiet_NaN(); // equal to no value
   mutable SimObject* object = nullptr;
   mutable U32 removals = 0;
};

// ---------------------------------------------------------------- expressions

enum class ExprKind : U8
{
   Constant, // a literal, a bare word, true/false
   Variable, // %local or $global, optionally indexed
   Field,    // object.field, optionally indexed
   Assign,   // target = value, target op= value
   IncDec,   // target++ / target-- (also prefix)
   Unary,
   Binary,
   Conditional, // test ? a : b
   Call,        // f(), Ns::f(), Parent::f()
   MethodCall,  // object.m()
   Object,      // new Class(Name) { ... } / datablock Class(Name : Copy) { ... }
};

// The operators on numbers come first, up to NumNotEqual: the evaluator tells them by that.
enum class BinaryOp : U8
{
   Add,
   Sub,
   Mul,
   Div,
   Mod,
   BitAnd,
   BitOr,
   BitXor,
   Shl,
   Shr,
   Less,
   Greater,
   LessEqual,
   GreaterEqual,
   NumEqual,
   NumNotEqual,
   StrEqual,
   StrNotEqual,
   And,
   Or,
   Concat,
   ConcatSpace,
   ConcatTab,
   ConcatNewline,
};

enum class UnaryOp : U8
{
   Negate,
   Not,
   BitNot,
};

struct Expr
{
   Expr(ExprKind k, S32 l) : kind(k), line(l) {}
   virtual ~Expr() = default;
   Expr(const Expr&) = delete;
   Expr& operator=(const Expr&) = delete;

   const ExprKind kind;
   const S32 line;
};

typedef std::unique_ptr<Expr> ExprPtr;
typedef std::vector<ExprPtr> ExprList;

struct ConstantExpr : Expr
{
   ConstantExpr(S32 l, std::string t)
      : Expr(ExprKind::Constant, l), text(std::move(t)), value(Value::preconverted(text))
   {
   }
   ConstantExpr(S32 l, F64 n) : Expr(ExprKind::Constant, l), isNumber(true), number(n), value(n) {}

   void negate()
   {
      number = -number;
      value = Value(number);
   }

   std::string text; // when not a number
   bool isNumber = false;
   F64 number = 0;
   Value value; // what running it gives, converted once
};

// The local variables of one function body (or of a file's top level), each given a slot in
// its frame when the text is parsed.
struct SlotTable
{
   std::vector<std::string> names; // by slot
   std::unordered_map<std::string, S32> slots;

   // The slot of a lower-case name, made on first use.
   S32 slotOf(const std::string& name)
   {
      const auto it = slots.find(name);
      if (it != slots.end())
         return it->second;
      const S32 slot = S32(names.size());
      names.push_back(name);
      slots.emplace(name, slot);
      return slot;
   }
   // -1 when the body never names it.
   S32 find(const std::string& name) const
   {
      const auto it = slots.find(name);
      return it == slots.end() ? -1 : it->second;
   }
   S32 size() const { return S32(names.size()); }
};

struct VariableExpr : Expr
{
   VariableExpr(S32 l, bool global, std::string n)
      : Expr(ExprKind::Variable, l), isGlobal(global), name(std::move(n))
   {
   }

   bool isGlobal;
   std::string name; // without the sigil, lower case for locals (names ignore case)
   std::string key;  // a global's name in lower case, as the globals are keyed
   ExprList index;   // $a[1, 2] is "a1_2"
   S32 slot = -1;    // a local without an index: its frame slot
   // A global read with one small whole-number index: the variable found for each index,
   // kept while no global is removed, so that the name is not built and hashed again.
   mutable std::vector<const ConsoleDictionary::Variable*> indexCache;
   mutable U32 indexCacheRemovals = 0;
};

struct FieldExpr : Expr
{
   FieldExpr(S32 l, ExprPtr obj, StringTableEntry f)
      : Expr(ExprKind::Field, l), object(std::move(obj)), field(f)
   {
   }

   ExprPtr object;
   StringTableEntry field;
   ExprList index; // obj.f[2] is field f, array index "2"
   ObjectCache objectCache;
   // A plain field's dynamic entry last found, for that object while no object and no field
   // has been removed since.
   mutable const SimObject* entryObject = nullptr;
   mutable SimFieldDictionary::Entry* entry = nullptr;
   mutable U32 entryObjectRemovals = 0;
   mutable U32 entryFieldRemovals = 0;
};

struct AssignExpr : Expr
{
   AssignExpr(S32 l, ExprPtr t, ExprPtr v)
      : Expr(ExprKind::Assign, l), target(std::move(t)), value(std::move(v))
   {
   }

   ExprPtr target; // a VariableExpr or a FieldExpr
   ExprPtr value;
   bool compound = false;
   BinaryOp op = BinaryOp::Add; // for compound forms
};

struct IncDecExpr : Expr
{
   IncDecExpr(S32 l, ExprPtr t, bool inc, bool pre)
      : Expr(ExprKind::IncDec, l), target(std::move(t)), increment(inc), prefix(pre)
   {
   }

   ExprPtr target;
   bool increment;
   bool prefix;
};

struct UnaryExpr : Expr
{
   UnaryExpr(S32 l, UnaryOp o, ExprPtr e) : Expr(ExprKind::Unary, l), op(o), operand(std::move(e)) {}

   UnaryOp op;
   ExprPtr operand;
};

struct BinaryExpr : Expr
{
   BinaryExpr(S32 l, BinaryOp o, ExprPtr a, ExprPtr b)
      : Expr(ExprKind::Binary, l), op(o), left(std::move(a)), right(std::move(b))
   {
   }
   // A long chain is as deep as it is long: free its left spine in a loop, not by recursion.
   ~BinaryExpr() override
   {
      ExprPtr next = std::move(left);
      while (next && next->kind == ExprKind::Binary) {
         ExprPtr inner = std::move(static_cast<BinaryExpr*>(next.get())->left);
         next = std::move(inner);
      }
   }

   BinaryOp op;
   ExprPtr left;
   ExprPtr right;
};

struct ConditionalExpr : Expr
{
   ConditionalExpr(S32 l, ExprPtr t, ExprPtr a, ExprPtr b)
      : Expr(ExprKind::Conditional, l), test(std::move(t)), whenTrue(std::move(a)), whenFalse(std::move(b))
   {
   }

   ExprPtr test;
   ExprPtr whenTrue;
   ExprPtr whenFalse;
};

struct CallExpr : Expr
{
   explicit CallExpr(S32 l) : Expr(ExprKind::Call, l) {}

   // As spelled in the script (interned case-sensitively); lookups ignore case.
   StringTableEntry nameSpace = nullptr; // null for a global function
   StringTableEntry function = nullptr;
   bool isParent = false; // Parent::f()
   ExprList args;
   // The definition last found for this call, valid while the namespaces' generation holds,
   // and its script body (null for a native; an entry's body never changes).
   mutable Namespace::Entry* cachedEntry = nullptr;
   mutable ScriptFunctionBody* cachedBody = nullptr;
   mutable U32 cachedGeneration = 0;
};

struct MethodCallExpr : Expr
{
   MethodCallExpr(S32 l, ExprPtr obj, StringTableEntry m)
      : Expr(ExprKind::MethodCall, l), object(std::move(obj)), method(m)
   {
   }

   ExprPtr object;
   StringTableEntry method; // as spelled, like CallExpr's names
   ExprList args;
   ObjectCache objectCache;
   // The definition last found, for that object in that state of its chain and of the
   // namespaces.
   mutable const SimObject* cachedObject = nullptr;
   mutable U32 cachedStamp = 0;
   mutable U32 cachedGeneration = 0;
   mutable Namespace::Entry* cachedEntry = nullptr;
   mutable ScriptFunctionBody* cachedBody = nullptr; // as CallExpr's
};

struct FieldAssign
{
   S32 line = 0;
   StringTableEntry field = nullptr;
   ExprList index;
   ExprPtr value;
};

struct ObjectExpr : Expr
{
   explicit ObjectExpr(S32 l) : Expr(ExprKind::Object, l) {}

   bool isDatablock = false;
   ExprPtr className;                     // a bare word gives a constant; `new (%c)()` any expression
   ExprPtr objectName;                    // null when omitted
   StringTableEntry copySource = nullptr; // datablock X(Name : Copy)
   std::vector<FieldAssign> fields;       // in script order
   std::vector<std::unique_ptr<ObjectExpr>> children;
};

// ---------------------------------------------------------------- statements

enum class StmtKind : U8
{
   Expression,
   Block,
   If,
   While,
   DoWhile,
   For,
   Switch,
   Break,
   Continue,
   Return,
   Function,
   Package,
};

struct Stmt
{
   Stmt(StmtKind k, S32 l) : kind(k), line(l) {}
   virtual ~Stmt() = default;
   Stmt(const Stmt&) = delete;
   Stmt& operator=(const Stmt&) = delete;

   const StmtKind kind;
   const S32 line;
};

typedef std::unique_ptr<Stmt> StmtPtr;
typedef std::vector<StmtPtr> StmtList;

struct ExprStmt : Stmt
{
   ExprStmt(S32 l, ExprPtr e) : Stmt(StmtKind::Expression, l), expr(std::move(e)) {}
   ExprPtr expr;
};

struct BlockStmt : Stmt
{
   explicit BlockStmt(S32 l) : Stmt(StmtKind::Block, l) {}
   StmtList body;
};

struct IfStmt : Stmt
{
   explicit IfStmt(S32 l) : Stmt(StmtKind::If, l) {}
   // An else-if chain is as deep as it is long: free it in a loop, not by recursion.
   ~IfStmt() override
   {
      StmtPtr next = std::move(whenFalse);
      while (next && next->kind == StmtKind::If) {
         StmtPtr inner = std::move(static_cast<IfStmt*>(next.get())->whenFalse);
         next = std::move(inner);
      }
   }
   ExprPtr test;
   StmtPtr whenTrue;
   StmtPtr whenFalse; // may be null
};

// while, do-while and for share one node; missing parts are null (a missing test is true).
struct LoopStmt : Stmt
{
   LoopStmt(StmtKind k, S32 l) : Stmt(k, l) {}
   ExprPtr init;
   ExprPtr test;
   ExprPtr step;
   StmtPtr body;
};

struct SwitchCase
{
   ExprList values; // case a or b:
   StmtList body;
};

struct SwitchStmt : Stmt
{
   explicit SwitchStmt(S32 l) : Stmt(StmtKind::Switch, l) {}
   bool isString = false; // switch$
   ExprPtr subject;
   std::vector<SwitchCase> cases;
   bool hasDefault = false;
   StmtList defaultBody;
};

struct ReturnStmt : Stmt
{
   explicit ReturnStmt(S32 l) : Stmt(StmtKind::Return, l) {}
   ExprPtr value; // may be null
};

struct FunctionDecl : Stmt
{
   explicit FunctionDecl(S32 l) : Stmt(StmtKind::Function, l) {}
   StringTableEntry nameSpace = nullptr; // null for a global function
   StringTableEntry name = nullptr;
   std::vector<std::string> params; // lower case, without '%'; slots 0.. in order
   StmtList body;
   SlotTable locals;
};

struct PackageDecl : Stmt
{
   explicit PackageDecl(S32 l) : Stmt(StmtKind::Package, l) {}
   StringTableEntry name = nullptr;
   std::vector<std::unique_ptr<FunctionDecl>> functions;
};

// A parsed file or text. Function bodies point into it, so it lives as long as any of them.
struct Program
{
   std::string fileName;
   StmtList statements;
   SlotTable locals; // of the top level
};

} // namespace Script
