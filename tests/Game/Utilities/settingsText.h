#pragma once
// Settings blocks for tests, parsed from text or read from the sample content.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "src/xmlDocument.h"
#include "src/xmlNode.h"
#include "tests/src/srcTestSupport.h"

namespace hwtest {

// The top element of a settings text; a text that does not read cleanly fails the test.
inline std::unique_ptr<KVG::XMLNode> ParseSettings(const std::string& text)
{
   RecordingHandler handler;
   KVG::XMLDocument document;
   KVG::StuffFilePtr stream = KVG::OpenMemory(text.data(), S32(text.size()));
   document.Load("test.xml", stream.get(), &handler);
   EXPECT_TRUE(handler.alerts.empty()) << (handler.alerts.empty() ? "" : handler.alerts[0]);
   return std::unique_ptr<KVG::XMLNode>(document.TakeTopNode());
}

// A settings file of the sample game folder.
inline std::unique_ptr<KVG::XMLNode> ParseContentFile(const std::string& relative)
{
   std::ifstream in(std::string(HW_SOURCE_DIR) + "/content/" + relative, std::ios::binary);
   EXPECT_TRUE(in.good()) << relative;
   std::ostringstream text;
   text << in.rdbuf();
   return ParseSettings(text.str());
}

} // namespace hwtest
