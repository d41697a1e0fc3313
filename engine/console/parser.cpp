/*
 * Turns script text into a Program tree by recursive descent over a token list that is scanned in
 * full beforehand. parse() runs the scanner, then a Parser whose run() reads declarations and
 * statements until the End token. Statement rules call expression(), which goes down through
 * assignment, conditional, the binary levels, unary and postfix to primary. The rules share one
 * token position, a nesting count, the loop and switch depths and the slot table of the body being
 * read. Errors use no exceptions: the first fail() sets a flag that the rules test on their way
 * out, and the partial tree is dropped.
 */
#include "engine/console/parser.h"

#include <cstring>

#include "engine/console/scanner.h"
#include "engine/core/stringFunctions.h"

namespace Script {

namespace {

// Deep enough for any real script, shallow enough that recursion cannot exhaust the stack.
constexpr S32 kMaxNesting = 200;

// Gives names that differ only in case one spelling, so %Count and %count end up as the same
// local.
std::string lowered(const std::string& text)
{
   std::string out(text);
   for (char& c : out)
      c = dTolower(c);
   return out;
}

StringTableEntry intern(const std::string& text)
{
   return StringTable->insert(text.c_str());
}
// Call names keep their spelling for argv[0] and messages; lookups ignore case anyway.
StringTableEntry spelled(const std::string& text)
{
   return StringTable->insert(text.c_str(), true);
}

// One parser serves one parse: position, depths and the failure flag are never reset.
class Parser
{
public:
   explicit Parser(std::vector<Token>&& tokens) : mTokens(std::move(tokens)) {}

   // Statements read before an error stay in program, so the caller must discard it when this
   // returns false. A null statement without a failure is just a lone semicolon.
   bool run(Program& program)
   {
      mSlots = &program.locals;
      while (!failed() && cur().type != Tok::End) {
         StmtPtr stmt = topLevel();
         if (stmt)
            program.statements.push_back(std::move(stmt));
      }
      return !failed();
   }

   const ParseError& error() const { return mError; }

private:
   // ------------------------------------------------------------ token access
   const Token& cur() const { return mTokens[mPos]; }
   // Looking past the end yields the last token, so callers need no range check.
   const Token& ahead(U32 n) const
   {
      const std::size_t i = mPos + n;
      return i < mTokens.size() ? mTokens[i] : mTokens.back();
   }
   bool at(Tok t) const { return cur().type == t; }
   void advance()
   {
      // Stops on the last token, so cur() stays in range however often a rule advances. This needs
      // a list that is not empty, and the loops that read to the end need End as its last token.
      if (mPos + 1 < mTokens.size())
         ++mPos;
   }
   bool accept(Tok t)
   {
      if (!at(t))
         return false;
      advance();
      return true;
   }
   bool failed() const { return mFailed; }

   // The first error wins; everything after it unwinds.
   void fail(const char* what)
   {
      if (mFailed)
         return;
      mFailed = true;
      mError.line = cur().line;
      mError.offset = cur().offset;
      mError.length = cur().length;
      mError.what = what;
   }
   // Consumes the token or records an error at the token found in its place. A false result means
   // the parser has failed, so callers may simply return.
   bool expect(Tok t)
   {
      if (accept(t))
         return true;
      std::string what = "expected ";
      what += tokenName(t);
      fail(what.c_str());
      return false;
   }

   // Counts one level of recursion for as long as it lives. It cannot stop the rule that creates
   // it, so that rule must test failed() straight afterwards, before it recurses further.
   struct Nest
   {
      explicit Nest(Parser& p) : parser(p)
      {
         // A parenthesis costs two levels, one in expression() and one in unary(). A top-level
         // expression statement uses 1 + 2 levels itself, so 98 nested parentheses reach 199 and
         // pass, while a 99th reaches 201 and fails.
         if (++parser.mDepth > kMaxNesting)
            parser.fail("nested too deeply");
      }
      // Matches the increment even when the limit was hit, since the constructor counts before it
      // compares.
      ~Nest() { --parser.mDepth; }
      Parser& parser;
   };

   // ------------------------------------------------------------ statements
   StmtPtr topLevel()
   {
      if (at(Tok::KwFunction))
         return functionDecl();
      if (at(Tok::KwPackage))
         return packageDecl();
      return statement();
   }

   std::unique_ptr<FunctionDecl> functionDecl()
   {
      auto fn = std::make_unique<FunctionDecl>(cur().line);
      advance(); // function
      if (!at(Tok::Ident)) {
         fail("expected a function name");
         return nullptr;
      }
      const std::string& full = cur().text;
      // Splits at the last separator, so A::B::f is function f in namespace A::B.
      const std::size_t split = full.rfind("::");
      if (split == std::string::npos) {
         fn->name = intern(full);
      } else {
         fn->nameSpace = intern(full.substr(0, split));
         fn->name = intern(full.substr(split + 2));
      }
      advance();
      if (!expect(Tok::LParen))
         return nullptr;
      if (!at(Tok::RParen)) {
         do {
            if (!at(Tok::Local)) {
               fail("expected a parameter");
               return nullptr;
            }
            fn->params.push_back(lowered(cur().text));
            // Parameters ask for their slots before the body is read, so they come ahead of the
            // body's other locals, in declaration order.
            fn->locals.slotOf(fn->params.back());
            advance();
         } while (accept(Tok::Comma));
      }
      if (!expect(Tok::RParen) || !expect(Tok::LBrace))
         return nullptr;
      const S32 outerLoops = mLoopDepth, outerSwitches = mSwitchDepth;
      // A break or continue in the body may bind only to a loop or switch of that same body.
      mLoopDepth = mSwitchDepth = 0;
      SlotTable* const outerSlots = mSlots;
      mSlots = &fn->locals;
      // Restores the outer table on every way out, early error returns included. Otherwise mSlots
      // would be left pointing into a FunctionDecl that has been destroyed.
      struct RestoreSlots
      {
         Parser& parser;
         SlotTable* outer;
         ~RestoreSlots() { parser.mSlots = outer; }
      } restoreSlots{*this, outerSlots};
      while (!failed() && !at(Tok::RBrace)) {
         if (at(Tok::End)) {
            fail("missing '}'");
            return nullptr;
         }
         // Null for a lone semicolon, which leaves no node in the body.
         StmtPtr s = statement();
         if (s)
            fn->body.push_back(std::move(s));
      }
      mLoopDepth = outerLoops;
      mSwitchDepth = outerSwitches;
      expect(Tok::RBrace);
      return failed() ? nullptr : std::move(fn);
   }

   StmtPtr packageDecl()
   {
      auto pkg = std::make_unique<PackageDecl>(cur().line);
      advance(); // package
      if (!at(Tok::Ident)) {
         fail("expected a package name");
         return nullptr;
      }
      pkg->name = intern(cur().text);
      advance();
      if (!expect(Tok::LBrace))
         return nullptr;
      // End needs no test of its own here: it is not a function, so an unclosed package fails on
      // the first check inside the loop.
      while (!failed() && !at(Tok::RBrace)) {
         if (!at(Tok::KwFunction)) {
            fail("a package holds only functions");
            return nullptr;
         }
         std::unique_ptr<FunctionDecl> fn = functionDecl();
         if (fn)
            pkg->functions.push_back(std::move(fn));
      }
      expect(Tok::RBrace);
      // The semicolon after the closing brace is optional.
      accept(Tok::Semicolon);
      return failed() ? nullptr : std::move(pkg);
   }

   // Returns null both for an empty statement and after an error; only failed() tells them apart.
   // A loop or if can therefore have a null body, as in "while (%x);".
   StmtPtr statement()
   {
      Nest nest(*this);
      if (failed())
         return nullptr;
      // Taken before any token is consumed, so the node carries the line its statement starts on.
      const S32 line = cur().line;
      switch (cur().type) {
      case Tok::Semicolon: advance(); return nullptr;
      case Tok::LBrace: {
         advance();
         auto block = std::make_unique<BlockStmt>(line);
         statementsUntilBrace(block->body);
         expect(Tok::RBrace);
         return block;
      }
      case Tok::KwIf: return ifStatement();
      case Tok::KwWhile: {
         advance();
         auto loop = std::make_unique<LoopStmt>(StmtKind::While, line);
         if (!expect(Tok::LParen))
            return nullptr;
         loop->test = expression();
         if (!expect(Tok::RParen))
            return nullptr;
         loop->body = loopBody();
         return loop;
      }
      case Tok::KwDo: {
         advance();
         auto loop = std::make_unique<LoopStmt>(StmtKind::DoWhile, line);
         loop->body = loopBody();
         if (!expect(Tok::KwWhile) || !expect(Tok::LParen))
            return nullptr;
         loop->test = expression();
         if (!expect(Tok::RParen))
            return nullptr;
         expect(Tok::Semicolon);
         return loop;
      }
      case Tok::KwFor: return forStatement();
      case Tok::KwSwitch:
      case Tok::KwSwitchStr: return switchStatement();
      case Tok::KwBreak:
      case Tok::KwContinue: {
         const StmtKind kind = at(Tok::KwBreak) ? StmtKind::Break : StmtKind::Continue;
         // break also ends a switch; continue belongs to a loop.
         if (mLoopDepth == 0 && (kind == StmtKind::Continue || mSwitchDepth == 0)) {
            fail(kind == StmtKind::Break ? "break outside a loop or switch" : "continue outside a loop");
            return nullptr;
         }
         advance();
         expect(Tok::Semicolon);
         return std::make_unique<Stmt>(kind, line);
      }
      case Tok::KwReturn: {
         advance();
         auto ret = std::make_unique<ReturnStmt>(line);
         // A bare return leaves value null.
         if (!at(Tok::Semicolon))
            ret->value = expression();
         expect(Tok::Semicolon);
         return ret;
      }
      // The only place a datablock is accepted: primary() knows new but not datablock, so a
      // datablock declaration cannot be part of an expression.
      case Tok::KwDatablock: {
         ExprPtr decl = objectExpr();
         expect(Tok::Semicolon);
         return std::make_unique<ExprStmt>(line, std::move(decl));
      }
      case Tok::KwFunction: fail("functions are declared at the top level only"); return nullptr;
      case Tok::KwPackage: fail("packages are declared at the top level only"); return nullptr;
      default: {
         ExprPtr e = expression();
         if (failed())
            return nullptr;
         expect(Tok::Semicolon);
         return std::make_unique<ExprStmt>(line, std::move(e));
      }
      }
   }

   // Raises the depth for the body alone. Every loop form must read its body through here, or
   // break and continue inside it would be refused.
   StmtPtr loopBody()
   {
      ++mLoopDepth;
      StmtPtr body = statement();
      --mLoopDepth;
      return body;
   }

   // Leaves the closing brace for the caller to consume. The End test is needed because End would
   // otherwise reach the expression rules and give a less helpful error.
   void statementsUntilBrace(StmtList& out)
   {
      while (!failed() && !at(Tok::RBrace)) {
         if (at(Tok::End)) {
            fail("missing '}'");
            return;
         }
         StmtPtr s = statement();
         if (s)
            out.push_back(std::move(s));
      }
   }

   // An else-if chain is a list, not nesting: it is read in a loop, however long it is.
   StmtPtr ifStatement()
   {
      std::unique_ptr<IfStmt> head;
      IfStmt* tail = nullptr;
      for (;;) {
         auto stmt = std::make_unique<IfStmt>(cur().line);
         advance(); // if
         if (!expect(Tok::LParen))
            return nullptr;
         stmt->test = expression();
         if (!expect(Tok::RParen))
            return nullptr;
         // Reads a nested if together with its else, so in "if (a) if (b) x; else y;" the else
         // belongs to b.
         stmt->whenTrue = statement();
         // The move below empties stmt, so the address is kept to hang the next link on.
         IfStmt* const link = stmt.get();
         if (tail)
            tail->whenFalse = std::move(stmt);
         else
            head = std::move(stmt);
         // For "if (a) x; else if (b) y; else z;" head is the node for a, its whenFalse is the
         // node for b, and that node's whenFalse is z.
         tail = link;
         if (failed() || !accept(Tok::KwElse))
            break;
         if (!at(Tok::KwIf)) {
            tail->whenFalse = statement();
            break;
         }
      }
      return head;
   }

   StmtPtr forStatement()
   {
      auto loop = std::make_unique<LoopStmt>(StmtKind::For, cur().line);
      advance();
      if (!expect(Tok::LParen))
         return nullptr;
      // Each of the three parts may be missing and then stays null; "for (;;)" leaves init, test
      // and step all null.
      if (!at(Tok::Semicolon))
         loop->init = expression();
      if (!expect(Tok::Semicolon))
         return nullptr;
      if (!at(Tok::Semicolon))
         loop->test = expression();
      if (!expect(Tok::Semicolon))
         return nullptr;
      if (!at(Tok::RParen))
         loop->step = expression();
      if (!expect(Tok::RParen))
         return nullptr;
      loop->body = loopBody();
      return loop;
   }

   StmtPtr switchStatement()
   {
      auto sw = std::make_unique<SwitchStmt>(cur().line);
      // Read before advance(), while the keyword is still the current token.
      sw->isString = at(Tok::KwSwitchStr);
      advance();
      if (!expect(Tok::LParen))
         return nullptr;
      sw->subject = expression();
      if (!expect(Tok::RParen) || !expect(Tok::LBrace))
         return nullptr;
      ++mSwitchDepth;
      while (!failed() && !at(Tok::RBrace)) {
         StmtList* body = nullptr;
         if (accept(Tok::KwCase)) {
            sw->cases.emplace_back();
            // The reference, and body below, point into sw->cases. They hold until the next
            // emplace_back, which comes only after this case's body is complete; a nested switch
            // fills its own list.
            SwitchCase& c = sw->cases.back();
            // Several values can share one body: "case 1 or 2:" makes one case with two values.
            // Writing "case 1: case 2:" instead makes two cases, the first with an empty body.
            do {
               c.values.push_back(expression());
            } while (!failed() && accept(Tok::KwOr));
            body = &c.body;
         } else if (accept(Tok::KwDefault)) {
            if (sw->hasDefault) {
               fail("a second default");
               return nullptr;
            }
            sw->hasDefault = true;
            body = &sw->defaultBody;
         } else {
            fail("expected case or default");
            return nullptr;
         }
         if (!expect(Tok::Colon))
            return nullptr;
         // A case's body ends at the next case: there is no fall-through.
         while (!failed() && !at(Tok::KwCase) && !at(Tok::KwDefault) && !at(Tok::RBrace)) {
            if (at(Tok::End)) {
               fail("missing '}'");
               return nullptr;
            }
            StmtPtr s = statement();
            if (s)
               body->push_back(std::move(s));
         }
      }
      // The early returns above skip this, but each of them follows a failure, after which no
      // further statement is read.
      --mSwitchDepth;
      expect(Tok::RBrace);
      return failed() ? nullptr : std::move(sw);
   }

   // ------------------------------------------------------------ expressions
   ExprPtr expression()
   {
      Nest nest(*this);
      if (failed())
         return nullptr;
      return assignment();
   }

   // Parentheses leave no node behind, so "(%a) = 1" passes here as well, while a call or a sum
   // does not.
   static bool isAssignable(const ExprPtr& e)
   {
      return e && (e->kind == ExprKind::Variable || e->kind == ExprKind::Field);
   }

   // Reads a whole conditional first and only then looks for an assignment operator. In "1 + %a =
   // 2" the left side is thus the sum, which is refused.
   ExprPtr assignment()
   {
      ExprPtr left = conditional();
      if (failed())
         return nullptr;
      const Tok t = cur().type;
      // Has meaning only when compound is true; a plain assignment leaves it at this start value.
      BinaryOp op = BinaryOp::Add;
      bool compound = true;
      switch (t) {
      case Tok::Assign: compound = false; break;
      case Tok::PlusAssign: op = BinaryOp::Add; break;
      case Tok::MinusAssign: op = BinaryOp::Sub; break;
      case Tok::StarAssign: op = BinaryOp::Mul; break;
      case Tok::SlashAssign: op = BinaryOp::Div; break;
      case Tok::PercentAssign: op = BinaryOp::Mod; break;
      case Tok::AndAssign: op = BinaryOp::BitAnd; break;
      case Tok::OrAssign: op = BinaryOp::BitOr; break;
      case Tok::XorAssign: op = BinaryOp::BitXor; break;
      case Tok::ShlAssign: op = BinaryOp::Shl; break;
      case Tok::ShrAssign: op = BinaryOp::Shr; break;
      default: return left;
      }
      if (!isAssignable(left)) {
         fail("only a variable or a field can be assigned");
         return nullptr;
      }
      const S32 line = cur().line;
      advance();
      // Recursing here makes "%a = %b = 3" assign 3 to %b first in the tree, with that assignment
      // as the value for %a.
      ExprPtr value = expression(); // right-associative
      if (failed())
         return nullptr;
      auto assign = std::make_unique<AssignExpr>(line, std::move(left), std::move(value));
      assign->compound = compound;
      assign->op = op;
      return assign;
   }

   ExprPtr conditional()
   {
      ExprPtr test = binary(0);
      if (failed() || !at(Tok::Question))
         return test;
      const S32 line = cur().line;
      advance();
      // The middle part is enclosed by ? and :, so it can be a full expression, assignments
      // included.
      ExprPtr a = expression();
      if (!expect(Tok::Colon))
         return nullptr;
      // The last part recurses without passing through expression(), so a long chain of
      // conditionals has to be counted here.
      Nest nest(*this);
      // Groups to the right: "a ? 1 : b ? 2 : 3" is "a ? 1 : (b ? 2 : 3)". An assignment is not
      // taken in, so "a ? b : c = d" fails, its left side being the whole conditional.
      ExprPtr b = failed() ? nullptr : conditional();
      if (failed())
         return nullptr;
      return std::make_unique<ConditionalExpr>(line, std::move(test), std::move(a), std::move(b));
   }

   // Binary levels from the loosest: || && | ^ & equality relational join shift additive
   // multiplicative. Joins sit below the arithmetic ("1+2 @ 3" is "33").
   static constexpr S32 kLevels = 11;

   // Sets op only when it returns true. The number of levels handled here must agree with kLevels,
   // since binary() goes on to unary() at that level.
   static bool binaryOpAt(S32 level, Tok t, BinaryOp& op)
   {
      switch (level) {
      // The bit operators at levels 2 to 4 bind looser than comparisons, as in C: "%a & 1 == 1" is
      // "%a & (1 == 1)".
      case 0:
         if (t == Tok::OrOr) {
            op = BinaryOp::Or;
            return true;
         }
         return false;
      case 1:
         if (t == Tok::AndAnd) {
            op = BinaryOp::And;
            return true;
         }
         return false;
      case 2:
         if (t == Tok::BitOr) {
            op = BinaryOp::BitOr;
            return true;
         }
         return false;
      case 3:
         if (t == Tok::BitXor) {
            op = BinaryOp::BitXor;
            return true;
         }
         return false;
      case 4:
         if (t == Tok::BitAnd) {
            op = BinaryOp::BitAnd;
            return true;
         }
         return false;
      case 5:
         switch (t) {
         case Tok::Equal: op = BinaryOp::NumEqual; return true;
         case Tok::NotEqual: op = BinaryOp::NumNotEqual; return true;
         case Tok::StrEqual: op = BinaryOp::StrEqual; return true;
         case Tok::StrNotEqual: op = BinaryOp::StrNotEqual; return true;
         default: return false;
         }
      case 6:
         switch (t) {
         case Tok::Less: op = BinaryOp::Less; return true;
         case Tok::Greater: op = BinaryOp::Greater; return true;
         case Tok::LessEqual: op = BinaryOp::LessEqual; return true;
         case Tok::GreaterEqual: op = BinaryOp::GreaterEqual; return true;
         default: return false;
         }
      // Comparisons sit at looser levels, so joins on either side of one are made before the sides
      // are compared.
      case 7:
         switch (t) {
         case Tok::At: op = BinaryOp::Concat; return true;
         case Tok::KwSpc: op = BinaryOp::ConcatSpace; return true;
         case Tok::KwTab: op = BinaryOp::ConcatTab; return true;
         case Tok::KwNl: op = BinaryOp::ConcatNewline; return true;
         default: return false;
         }
      case 8:
         if (t == Tok::Shl) {
            op = BinaryOp::Shl;
            return true;
         }
         if (t == Tok::Shr) {
            op = BinaryOp::Shr;
            return true;
         }
         return false;
      case 9:
         if (t == Tok::Plus) {
            op = BinaryOp::Add;
            return true;
         }
         if (t == Tok::Minus) {
            op = BinaryOp::Sub;
            return true;
         }
         return false;
      case 10:
         if (t == Tok::Star) {
            op = BinaryOp::Mul;
            return true;
         }
         if (t == Tok::Slash) {
            op = BinaryOp::Div;
            return true;
         }
         if (t == Tok::Percent) {
            op = BinaryOp::Mod;
            return true;
         }
         return false;
      default: return false;
      }
   }

   // Reads one precedence level: operands come from the next tighter level, and operators of this
   // level are gathered in a loop. For "1 + 2 * 3", level 9 reads 1, sees the plus, and its right
   // operand from level 10 is already 2 * 3.
   ExprPtr binary(S32 level)
   {
      if (level >= kLevels)
         return unary();
      ExprPtr left = binary(level + 1);
      BinaryOp op;
      while (!failed() && binaryOpAt(level, cur().type, op)) {
         const S32 line = cur().line;
         advance();
         ExprPtr right = binary(level + 1);
         if (failed())
            return nullptr;
         // The tree so far becomes the left operand, which groups to the left: "10 - 4 - 3" is (10
         // - 4) - 3, giving 3 and not 9.
         left = std::make_unique<BinaryExpr>(line, op, std::move(left), std::move(right));
      }
      return failed() ? nullptr : std::move(left);
   }

   ExprPtr unary()
   {
      // Prefix operators recurse straight into unary(), so a long run of them must be counted
      // here.
      Nest nest(*this);
      if (failed())
         return nullptr;
      const S32 line = cur().line;
      switch (cur().type) {
      case Tok::Minus: {
         advance();
         ExprPtr operand = unary();
         if (failed())
            return nullptr;
         // A minus before a number is folded into the constant, so "-5" is one node and "- -5" is
         // 5 again. A string constant keeps its Negate node.
         if (operand->kind == ExprKind::Constant) {
            ConstantExpr& c = static_cast<ConstantExpr&>(*operand);
            if (c.isNumber) {
               c.negate();
               return operand;
            }
         }
         return std::make_unique<UnaryExpr>(line, UnaryOp::Negate, std::move(operand));
      }
      case Tok::Not:
      case Tok::BitNot: {
         const UnaryOp op = at(Tok::Not) ? UnaryOp::Not : UnaryOp::BitNot;
         advance();
         ExprPtr operand = unary();
         if (failed())
            return nullptr;
         return std::make_unique<UnaryExpr>(line, op, std::move(operand));
      }
      case Tok::PlusPlus:
      case Tok::MinusMinus: {
         const bool inc = at(Tok::PlusPlus);
         advance();
         ExprPtr target = unary();
         if (failed())
            return nullptr;
         if (!isAssignable(target)) {
            fail("only a variable or a field can be incremented");
            return nullptr;
         }
         // The last argument marks the prefix form; postfix() passes false.
         return std::make_unique<IncDecExpr>(line, std::move(target), inc, true);
      }
      default: return postfix();
      }
   }

   // After '.', and for fields in object blocks, keywords serve as names too.
   bool atMemberName() const { return at(Tok::Ident) || isKeyword(cur().type); }

   // Wraps the expression read so far in one node per suffix, from left to right: "a.b.c()" is a
   // call of c on the field b of a.
   ExprPtr postfix()
   {
      ExprPtr e = primary();
      while (!failed()) {
         const S32 line = cur().line;
         if (at(Tok::Dot)) {
            advance();
            if (!atMemberName()) {
               fail("expected a field or method name");
               return nullptr;
            }
            const std::string name = cur().text;
            advance();
            if (at(Tok::LParen)) {
               // The name alone does not tell a field from a method; the parenthesis after it
               // does.
               auto call = std::make_unique<MethodCallExpr>(line, std::move(e), spelled(name));
               arguments(call->args);
               e = std::move(call);
            } else {
               auto field = std::make_unique<FieldExpr>(line, std::move(e), intern(name));
               if (at(Tok::LBracket))
                  indexList(field->index);
               e = std::move(field);
            }
         } else if (at(Tok::PlusPlus) || at(Tok::MinusMinus)) {
            // The result of ++ is not assignable itself, so a second ++ ends up here too, and a
            // statement then reports the missing semicolon at it.
            if (!isAssignable(e))
               return e; // let the caller report what follows
            const bool inc = at(Tok::PlusPlus);
            advance();
            e = std::make_unique<IncDecExpr>(line, std::move(e), inc, false);
         } else {
            break;
         }
      }
      return failed() ? nullptr : std::move(e);
   }

   void arguments(ExprList& out)
   {
      expect(Tok::LParen);
      if (!failed() && !at(Tok::RParen)) {
         // After a comma another argument is required, so "f(1,)" is an error while "f()" is not.
         do {
            ExprPtr arg = expression();
            if (failed())
               return;
            out.push_back(std::move(arg));
         } while (accept(Tok::Comma));
      }
      expect(Tok::RParen);
   }

   void indexList(ExprList& out)
   {
      expect(Tok::LBracket);
      // At least one index is needed: empty brackets fail in primary() on the closing bracket.
      do {
         ExprPtr e = expression();
         if (failed())
            return;
         out.push_back(std::move(e));
      } while (accept(Tok::Comma));
      expect(Tok::RBracket);
   }

   ExprPtr primary()
   {
      // Still names the starting token after advance(), because only mPos moves.
      const Token& t = cur();
      const S32 line = t.line;
      switch (t.type) {
      case Tok::Number: {
         auto c = std::make_unique<ConstantExpr>(line, t.number);
         advance();
         return c;
      }
      case Tok::String: {
         auto c = std::make_unique<ConstantExpr>(line, t.text);
         advance();
         return c;
      }
      case Tok::KwTrue:
      case Tok::KwFalse: {
         // The two keywords leave no trace in the tree: they become the numbers 1 and 0.
         auto c = std::make_unique<ConstantExpr>(line, F64(t.type == Tok::KwTrue ? 1 : 0));
         advance();
         return c;
      }
      case Tok::Local:
      case Tok::Global: {
         const bool global = t.type == Tok::Global;
         // A global keeps its written spelling in name and has the lowered form in key; a local
         // has just the lowered name, which its slot is looked up by.
         auto v = std::make_unique<VariableExpr>(line, global, global ? t.text : lowered(t.text));
         if (global)
            v->key = lowered(v->name);
         advance();
         // Only a plain local gets a slot. One with an index keeps its index expressions instead,
         // and its slot stays at the default.
         if (at(Tok::LBracket))
            indexList(v->index);
         else if (!global && mSlots)
            v->slot = mSlots->slotOf(v->name);
         return v;
      }
      case Tok::Ident: {
         // One token of lookahead separates a call from a bare word.
         if (ahead(1).type == Tok::LParen)
            return call();
         // A bare word is its own text: object and class names, `Name.method()`.
         auto c = std::make_unique<ConstantExpr>(line, t.text);
         advance();
         return c;
      }
      // Grouping shows only in the shape of the tree; no node is made for the parentheses.
      case Tok::LParen: {
         advance();
         ExprPtr e = expression();
         expect(Tok::RParen);
         return failed() ? nullptr : std::move(e);
      }
      case Tok::KwNew: return objectExpr();
      default: fail("unexpected token"); return nullptr;
      }
   }

   ExprPtr call()
   {
      auto c = std::make_unique<CallExpr>(cur().line);
      const std::string& full = cur().text;
      // "A::B::f(1)" calls f in namespace A::B, split at the last separator as in functionDecl().
      const std::size_t split = full.rfind("::");
      if (split == std::string::npos) {
         c->function = spelled(full);
      } else {
         const std::string ns = full.substr(0, split);
         c->function = spelled(full.substr(split + 2));
         // Parent is matched in any case and only as the whole qualifier. "Parent::onAdd(%x)" sets
         // isParent and leaves nameSpace unset, whereas "A::Parent::f()" is an ordinary namespace.
         if (dStricmp(ns.c_str(), "Parent") == 0)
            c->isParent = true;
         else
            c->nameSpace = spelled(ns);
      }
      advance();
      arguments(c->args);
      return failed() ? nullptr : std::move(c);
   }

   // new Class(Name) { ... } and datablock Class(Name : Copy) { ... }
   std::unique_ptr<ObjectExpr> objectExpr()
   {
      // Child objects recurse here directly, without statement() or expression() in between, so
      // they are counted on their own.
      Nest nest(*this);
      if (failed())
         return nullptr;
      auto obj = std::make_unique<ObjectExpr>(cur().line);
      // Must be read before advance(); both callers arrive with new or datablock as the current
      // token.
      obj->isDatablock = at(Tok::KwDatablock);
      advance();
      if (at(Tok::Ident)) {
         obj->className = std::make_unique<ConstantExpr>(cur().line, cur().text);
         advance();
      } else if (!obj->isDatablock && at(Tok::LParen)) {
         advance();
         obj->className = expression();
         if (!expect(Tok::RParen))
            return nullptr;
      } else {
         fail("expected a class name");
         return nullptr;
      }
      // These parentheses are required even without a name, as in "new Foo()", which leaves
      // objectName null.
      if (!expect(Tok::LParen))
         return nullptr;
      if (obj->isDatablock) {
         if (!at(Tok::Ident)) {
            fail("expected a datablock name");
            return nullptr;
         }
         obj->objectName = std::make_unique<ConstantExpr>(cur().line, cur().text);
         advance();
         if (accept(Tok::Colon)) {
            if (!at(Tok::Ident)) {
               fail("expected the datablock to copy");
               return nullptr;
            }
            // The source is kept by name only; whether such a datablock exists is not checked
            // while parsing.
            obj->copySource = intern(cur().text);
            advance();
         }
      } else if (!at(Tok::RParen)) {
         obj->objectName = expression();
      }
      if (!expect(Tok::RParen))
         return nullptr;
      if (accept(Tok::LBrace)) {
         while (!failed() && !at(Tok::RBrace)) {
            // Must be tested before atMemberName(), which also accepts new. A following = or [
            // means a field called new, as in "new = 1;"; anything else starts a child object.
            if (at(Tok::KwNew) && ahead(1).type != Tok::Assign && ahead(1).type != Tok::LBracket) {
               if (obj->isDatablock) {
                  fail("a datablock holds only fields");
                  return nullptr;
               }
               std::unique_ptr<ObjectExpr> child = objectExpr();
               if (!expect(Tok::Semicolon))
                  return nullptr;
               // Children and fields go into separate lists, so each keeps its own order but the
               // way they were interleaved is lost.
               obj->children.push_back(std::move(child));
            } else if (atMemberName()) {
               fieldAssign(obj->fields);
            } else {
               fail(at(Tok::End) ? "missing '}'" : "expected a field assignment");
               return nullptr;
            }
         }
         expect(Tok::RBrace);
      }
      return failed() ? nullptr : std::move(obj);
   }

   // Appends only a complete assignment. A field assigned twice is stored twice, in source order.
   void fieldAssign(std::vector<FieldAssign>& out)
   {
      FieldAssign f;
      f.line = cur().line;
      f.field = intern(cur().text);
      advance();
      if (at(Tok::LBracket))
         indexList(f.index);
      if (!expect(Tok::Assign))
         return;
      f.value = expression();
      if (!expect(Tok::Semicolon))
         return;
      out.push_back(std::move(f));
   }

   // Not changed after construction, which is why rules may hold references to tokens across
   // advance().
   std::vector<Token> mTokens;
   std::size_t mPos = 0;
   S32 mDepth = 0;
   SlotTable* mSlots = nullptr; // the locals of the body being read
   S32 mLoopDepth = 0;
   S32 mSwitchDepth = 0;
   bool mFailed = false;
   ParseError mError;
};

} // namespace

// Returns the tree, or null with error filled in; on success error is left untouched.
std::shared_ptr<Program> parse(const char* source, U32 length, const char* fileName, ParseError& error)
{
   ScanResult scanned = scan(source, length);
   if (!scanned.ok) {
      error.line = scanned.errorLine;
      error.offset = scanned.errorOffset;
      // The scanner gives a position but no extent, so the error marks a point rather than a
      // token.
      error.length = 0;
      error.what = "unreadable text";
      return nullptr;
   }
   auto program = std::make_shared<Program>();
   program->fileName = fileName ? fileName : "";
   Parser parser(std::move(scanned.tokens));
   // The parser keeps a pointer to program->locals while it runs, so the program is created before
   // it and outlives it.
   if (!parser.run(*program)) {
      error = parser.error();
      return nullptr;
   }
   return program;
}

} // namespace Script
