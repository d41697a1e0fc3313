#pragma once
// Finds a settings file's text encoding from its first bytes and reads the text after the
// byte-order mark: EF BB BF is 8-bit text (each byte one character, no multi-byte decoding),
// FF FE is 16-bit little-endian; without a mark a second byte 0 means 16-bit.

#include "engine/core/types.h"
#include "src/errorHandler.h"
#include "src/kvString.h"
#include "src/stuffFile.h"
#include "src/xmlText.h"

namespace KVG {

class XMLDecoder
{
public:
   enum Encoding
   {
      kEightBit = 1,
      kSixteenBit = 2,
   };

   XMLDecoder(StuffFile* stream, ErrorHandler* handler, const String& path);

   S32 GetEncoding() const { return encoding; }
   S32 GetHeaderLength() const { return headerLength; }

   // The characters after the mark, kept at the file's width (8-bit text one byte each, 16-bit
   // text one unit each, a last odd byte dropped). False without a stream.
   bool ReadText(XMLText& out) const;

private:
   S32 encoding;
   S32 headerLength;
   StuffFile* stream;
};

} // namespace KVG
