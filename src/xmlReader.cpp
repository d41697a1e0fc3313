#include "src/xmlReader.h"

namespace KVG {

XMLReaderBase::XMLReaderBase(ErrorHandler* handler, const String& path)
   : line(0), handler(handler), prefix(path + "\n"), abandoned(false)
{
}

void XMLReaderBase::AlertExpecting(char c, const char* what) const
{
   Alert(String(what) + " expecting " + c + ", line " + line);
}

void XMLReaderBase::Alert(const String& message) const
{
   if (handler && !abandoned)
      handler->alert((prefix + message).CStr());
}

} // namespace KVG
