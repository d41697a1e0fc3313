#pragma once
// A fresh console per test, with the output captured, and script bodies written in C++.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/console/console.h"
#include "engine/console/scriptFunction.h"
#include "engine/sim/simBase.h"

namespace registryTest {

struct Line
{
   Con::LogLevel level;
   std::string text;
};

inline std::vector<Line>& capturedLines()
{
   static std::vector<Line> lines;
   return lines;
}

inline void captureConsumer(Con::LogLevel level, const char* line)
{
   capturedLines().push_back({level, line});
}

// A "script" function whose body is C++: lets namespace and call tests run without the language.
class CppScript : public ScriptFunction
{
public:
   typedef std::function<std::string(Namespace::Entry*, SimObject*, S32, const char**)> Body;
   explicit CppScript(Body body) : mBody(std::move(body)) {}
   const char* call(Namespace::Entry* self, SimObject* thisObj, S32 argc, const char** argv) override
   {
      return Con::getReturnString(mBody(self, thisObj, argc, argv).c_str());
   }
   S32 getParamCount() const override { return 0; }

private:
   Body mBody;
};

inline void defineCpp(const char* ns, const char* fn, CppScript::Body body, const char* package = nullptr)
{
   Con::defineScriptFunction(ns, fn, new CppScript(std::move(body)), package);
}

class RegistryTest : public ::testing::Test
{
protected:
   void SetUp() override
   {
      Con::init();
      capturedLines().clear();
      Con::addConsumer(captureConsumer);
      exceptionHook = Con::getExceptionHook();
   }
   // A test may replace the exception hook; the next one gets the program's own back.
   void TearDown() override
   {
      Con::setExceptionHook(exceptionHook);
      Con::removeConsumer(captureConsumer);
      Con::shutdown();
   }

   static std::vector<Line>& lines() { return capturedLines(); }
   static bool printed(const std::string& text)
   {
      for (const Line& l : capturedLines())
         if (l.text == text)
            return true;
      return false;
   }
   static std::string allText()
   {
      std::string all;
      for (const Line& l : capturedLines())
         all += l.text + "\n";
      return all;
   }

private:
   Con::ExceptionHook exceptionHook = nullptr;
};

} // namespace registryTest
