/*
 * Turns the file stream's byte counts and state into the success flags of SaveStream; on a failed
 * stream the number and bool reads leave the caller's value alone.
 */
#include "src/fileSaveStream.h"

#include "engine/core/stringFunctions.h"

namespace KVG {

bool FileSaveStream::writeString(const char* text)
{
   const String value(text ? text : "");
   // The count includes the ending NUL: "abc" must give 4, a null text 1.
   return stream.WriteString(value) == value.GetLength() + 1;
}

bool FileSaveStream::readBool(bool& value)
{
   if (!stream.IsOK())
      return false;
   value = stream.ReadBool();
   return true;
}

bool FileSaveStream::readInt(S32& value)
{
   if (!stream.IsOK())
      return false;
   value = stream.ReadInt();
   return true;
}

bool FileSaveStream::readFloat(F32& value)
{
   if (!stream.IsOK())
      return false;
   value = stream.ReadFloat();
   return true;
}

bool FileSaveStream::readString(char* buffer, U32 size)
{
   if (!buffer || size == 0)
      return false;
   // Leaves an empty string when the stream has failed.
   buffer[0] = 0;
   if (!stream.IsOK())
      return false;
   const String value = stream.ReadString();
   dStrcpy(buffer, value.CStr(), size);
   return true;
}

} // namespace KVG
