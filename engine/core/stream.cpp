/*
 * Stores short texts as one length byte followed by the characters, without a NUL; reading puts
 * the NUL back.
 */
#include "engine/core/stream.h"

#include <cstring>

bool Stream::readString(char buffer[256])
{
   U8 length = 0;
   if (!read(&length)) {
      buffer[0] = 0;
      return false;
   }
   const bool ok = read(length, buffer);
   // length is at most 255, so the NUL stays inside the 256 bytes even after a short read.
   buffer[length] = 0;
   return ok;
}

bool Stream::writeString(const char* text, S32 maxLength)
{
   if (!text)
      text = "";
   if (maxLength < 0 || maxLength > 255)
      maxLength = 255;
   U32 length = U32(std::strlen(text));
   if (length > U32(maxLength))
      length = U32(maxLength);
   return write(U8(length)) && write(length, text);
}
