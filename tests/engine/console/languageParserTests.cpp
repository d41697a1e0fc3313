// The scanner and parser on their own: what is accepted, where errors are reported, and the
// shapes the evaluator relies on.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/console/parser.h"
#include "engine/console/scanner.h"

using namespace Script;

namespace {

// Returns null when the text has a syntax error and leaves the place and the reason in err. The
// length is measured with strlen, so a text with an embedded zero would be cut there.
std::shared_ptr<Program> parseText(const char* text, ParseError& err)
{
   return parse(text, U32(std::strlen(text)), "test.cs", err);
}

std::vector<Token> tokensOf(const char* text)
{
   ScanResult r = scan(text, U32(std::strlen(text)));
   // EXPECT is used because ASSERT returns without a value and does not compile in a function that
   // returns one. The tokens come back even after a failed scan, so callers assert the count
   // before they index.
   EXPECT_TRUE(r.ok) << text;
   return r.tokens;
}

} // namespace

TEST(LanguageScanner, NamesVariablesAndNumbers)
{
   const std::vector<Token> t = tokensOf("Foo::bar $Pref::Net::port %x 0x1F 1.5e2 .25 4099.getName");
   // Six single tokens, three from "4099.getName" (number, dot, name) and the closing End make
   // ten. The sigils $ and % are not part of the token text; the token type carries them.
   ASSERT_EQ(t.size(), 10u);
   EXPECT_EQ(t[0].type, Tok::Ident);
   EXPECT_EQ(t[0].text, "Foo::bar");
   EXPECT_EQ(t[1].type, Tok::Global);
   EXPECT_EQ(t[1].text, "Pref::Net::port");
   EXPECT_EQ(t[2].type, Tok::Local);
   EXPECT_EQ(t[2].text, "x");
   EXPECT_EQ(t[3].number, 31.0);
   EXPECT_EQ(t[4].number, 150.0);
   EXPECT_EQ(t[5].number, 0.25);
   // An id followed by a method call is not a fraction.
   EXPECT_EQ(t[6].type, Tok::Number);
   EXPECT_EQ(t[6].number, 4099.0);
   EXPECT_EQ(t[7].type, Tok::Dot);
   EXPECT_EQ(t[8].text, "getName");
   EXPECT_EQ(t[9].type, Tok::End);
}

TEST(LanguageScanner, OperatorsTakeTheLongestSpelling)
{
   // A % followed by a blank is the operator, while a % followed by a name is a local variable.
   // "<<=" must come out as one token, not as "<<" and "=".
   const std::vector<Token> t = tokensOf("!$= $= <<= >>= << <= ++ += % %= switch$ SPC");
   const Tok expected[] = {Tok::StrNotEqual, Tok::StrEqual,      Tok::ShlAssign,   Tok::ShrAssign,
                           Tok::Shl,         Tok::LessEqual,     Tok::PlusPlus,    Tok::PlusAssign,
                           Tok::Percent,     Tok::PercentAssign, Tok::KwSwitchStr, Tok::KwSpc,
                           Tok::End};
   ASSERT_EQ(t.size(), std::size(expected));
   for (std::size_t i = 0; i < t.size(); ++i)
      EXPECT_EQ(t[i].type, expected[i]) << i;
}

TEST(LanguageScanner, StringEscapesAndLines)
{
   const std::vector<Token> t =
      tokensOf("// comment\n\"a\\tb\\n\\\"q\\\" \\\\ \\x41\\c1\" /* two\nlines */ 'tag'");
   ASSERT_EQ(t.size(), 3u);
   EXPECT_EQ(t[0].type, Tok::String);
   // \x41 becomes the letter A and \c1 becomes the byte 2.
   EXPECT_EQ(t[0].text, std::string("a\tb\n\"q\" \\ A\x02"));
   EXPECT_EQ(t[0].line, 2);
   // Single quotes give the same token type as double quotes.
   EXPECT_EQ(t[1].type, Tok::String);
   EXPECT_EQ(t[1].text, "tag");
   EXPECT_EQ(t[1].line, 3);
}

struct BadScript
{
   const char* text;
   // Counted from 1, the line the parser must blame.
   S32 line;
};

class LanguageSyntaxErrors : public ::testing::TestWithParam<BadScript>
{};

TEST_P(LanguageSyntaxErrors, ReportTheLine)
{
   ParseError err;
   EXPECT_EQ(parseText(GetParam().text, err), nullptr);
   EXPECT_EQ(err.line, GetParam().line) << GetParam().text << " : " << err.what;
}

INSTANTIATE_TEST_SUITE_P(
   Table, LanguageSyntaxErrors,
   ::testing::Values(BadScript{"echo(1)\necho(2);", 2}, // missing ';' seen at the next token
                     BadScript{"%a = 1;\n%b = ;", 2}, BadScript{"\n\n\"never closed", 3},
                     BadScript{"%a = 1;\n/* open comment\n\n", 2}, BadScript{"function f( { }", 1},
                     BadScript{"function f() {\n  echo(1);\n", 3}, BadScript{"1 = 2;", 1},
                     BadScript{"%x = 12abc;", 1}, BadScript{"if (1) {\n function g() {}\n}", 2},
                     BadScript{"switch (1) { echo(1); }", 1},
                     BadScript{"new ScriptObject() { field = 1 };", 1},
                     BadScript{"datablock Foo(A) { new ScriptObject(); };", 1},
                     BadScript{"package P { %a = 1; };", 1}, BadScript{"%a = \"\\x4\";", 1},
                     BadScript{"%a = 1 # 2;", 1}));

TEST(LanguageParser, DeepNestingIsASyntaxErrorNotACrash)
{
   std::string text = "%a = ";
   for (int i = 0; i < 100000; ++i)
      text += '(';
   text += "1;";
   ParseError err;
   EXPECT_EQ(parse(text.c_str(), U32(text.size()), "deep.cs", err), nullptr);
   EXPECT_EQ(err.line, 1);
}

TEST(LanguageParser, FunctionsSplitTheirNamespace)
{
   ParseError err;
   // The split is at the last "::", so everything before it, "Foo::Bar", is the namespace.
   auto p = parseText("function Foo::Bar::baz(%This, %B) { return %b; }\nfunction plain() {}", err);
   ASSERT_NE(p, nullptr) << err.what;
   ASSERT_EQ(p->statements.size(), 2u);
   // The cast is unchecked and relies on the statements keeping their source order, function
   // declarations included.
   const auto& f = static_cast<const FunctionDecl&>(*p->statements[0]);
   EXPECT_STREQ(f.nameSpace, "Foo::Bar");
   EXPECT_STREQ(f.name, "baz");
   ASSERT_EQ(f.params.size(), 2u);
   EXPECT_EQ(f.params[0], "this"); // locals ignore case
   const auto& g = static_cast<const FunctionDecl&>(*p->statements[1]);
   // A function without a namespace has a null pointer here, not an empty string.
   EXPECT_EQ(g.nameSpace, nullptr);
   EXPECT_EQ(g.line, 2);
}

TEST(LanguageParser, ObjectBlocksKeepFieldsAndChildrenInOrder)
{
   ParseError err;
   // The keywords class and datablock must be accepted as field names inside the block.
   auto p = parseText("new SimGroup(G) { class = \"A\"; datablock = 2; f[1, 2] = 3;"
                      " new ScriptObject() { x = 1; }; new SimSet(%n); };",
                      err);
   ASSERT_NE(p, nullptr) << err.what;
   const auto& stmt = static_cast<const ExprStmt&>(*p->statements[0]);
   ASSERT_EQ(stmt.expr->kind, ExprKind::Object);
   const auto& obj = static_cast<const ObjectExpr&>(*stmt.expr);
   ASSERT_EQ(obj.fields.size(), 3u);
   EXPECT_STREQ(obj.fields[0].field, "class");
   EXPECT_STREQ(obj.fields[1].field, "datablock");
   EXPECT_EQ(obj.fields[2].index.size(), 2u);
   ASSERT_EQ(obj.children.size(), 2u);
   EXPECT_EQ(obj.children[0]->fields.size(), 1u);
   // The object name is kept as an expression, so a variable such as %n can supply it at run time.
   EXPECT_EQ(obj.children[1]->objectName->kind, ExprKind::Variable);
}

TEST(LanguageParser, SwitchCasesWithOrAndDefault)
{
   ParseError err;
   // The default stands between two cases on purpose of order: it goes to defaultBody and is not
   // counted in cases, so "case 4" is cases[1]. The values joined by "or" share one case with one
   // body.
   auto p =
      parseText("switch$ (%a) { case \"x\" or \"y\": echo(1); echo(2); default: echo(3); case 4: }", err);
   ASSERT_NE(p, nullptr) << err.what;
   const auto& sw = static_cast<const SwitchStmt&>(*p->statements[0]);
   EXPECT_TRUE(sw.isString);
   ASSERT_EQ(sw.cases.size(), 2u);
   EXPECT_EQ(sw.cases[0].values.size(), 2u);
   EXPECT_EQ(sw.cases[0].body.size(), 2u);
   EXPECT_TRUE(sw.hasDefault);
   EXPECT_EQ(sw.defaultBody.size(), 1u);
   EXPECT_TRUE(sw.cases[1].body.empty());
}

TEST(LanguageParser, ParentCallsAndStaticCalls)
{
   ParseError err;
   auto p = parseText("Parent::onAdd(%this); Ns::f(1, 2);", err);
   ASSERT_NE(p, nullptr) << err.what;
   const auto& a = static_cast<const CallExpr&>(*static_cast<const ExprStmt&>(*p->statements[0]).expr);
   // Parent is not stored as a namespace name: the call carries a flag and its nameSpace stays
   // null.
   EXPECT_TRUE(a.isParent);
   EXPECT_EQ(a.nameSpace, nullptr);
   const auto& b = static_cast<const CallExpr&>(*static_cast<const ExprStmt&>(*p->statements[1]).expr);
   EXPECT_FALSE(b.isParent);
   EXPECT_STREQ(b.nameSpace, "Ns");
   EXPECT_EQ(b.args.size(), 2u);
}
