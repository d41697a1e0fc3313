#pragma once
// The engine's view of the save stream: engine objects write their part of a saved game
// through SaveStream, and this adapter carries it onto a KVG::FileStream.

#include "engine/core/saveStream.h"
#include "src/kvFileStream.h"

namespace KVG {

class FileSaveStream : public SaveStream
{
public:
   explicit FileSaveStream(FileStream& stream) : stream(stream) {}

   bool writeBool(bool value) override { return stream.WriteBool(value) == 1; }
   bool writeInt(S32 value) override { return stream.WriteInt(value) == 4; }
   bool writeFloat(F32 value) override { return stream.WriteFloat(value) == 4; }
   bool writeString(const char* text) override;

   bool readBool(bool& value) override;
   bool readInt(S32& value) override;
   bool readFloat(F32& value) override;
   bool readString(char* buffer, U32 size) override;

   bool writeMarker() override { return stream.WriteMarker() == 4; }
   bool checkMarker() override { return stream.CheckMarker(); }
   bool countFits(S32 count, S32 elementSize) const override { return stream.CountFits(count, elementSize); }

   bool isOK() const override { return stream.IsOK(); }

private:
   FileStream& stream;
};

} // namespace KVG
