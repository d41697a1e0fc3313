// The wire format of a message: the immediate flag first, then the class's payload; write
// produces the bits of pack; a short stream reads as empty fields with the error flag set.

#include <cstring>

#include "tests/Game/Message/msgTestSupport.h"

using namespace msgTest;

namespace {

class MsgWireTest : public RouterTest
{};

std::vector<U8> bytesOf(const BitStream& stream)
{
   return std::vector<U8>(stream.getBuffer(), stream.getBuffer() + stream.getByteSize());
}

TEST_F(MsgWireTest, BaseWritesOnlyTheImmediateFlag)
{
   for (bool immediate : {false, true}) {
      SCOPED_TRACE(immediate);
      KVG::KVMsg* message = new LocalMsg(KVG::MSG_XPBUY);
      if (immediate)
         message->SetImmediate();
      BitStream packed;
      message->KVG::KVMsg::pack(nullptr, &packed);
      EXPECT_EQ(packed.getBitPosition(), 1u);
      EXPECT_EQ(packed.getBuffer()[0] & 1u, immediate ? 1u : 0u);

      BitStream in(packed.getBuffer(), packed.getByteSize());
      LocalMsg* arrived = new LocalMsg(KVG::MSG_XPBUY);
      arrived->KVG::KVMsg::unpack(nullptr, &in);
      EXPECT_EQ(arrived->IsImmediate(), immediate);
      // The type is not on the wire: the receiving class's constructor set it.
      EXPECT_EQ(arrived->GetMsgType(), KVG::MSG_XPBUY);
      delete message;
      delete arrived;
   }
}

// Flag, int32 and object reference after the immediate flag, bit for bit; recording gives
// the same bytes as sending.
TEST_F(MsgWireTest, PayloadRoundTripIsBitExact)
{
   struct Case
   {
      bool immediate;
      bool flag;
      S32 value;
   };
   const Case cases[] = {
      {false, false, 0}, {true, true, -1}, {true, false, 0x7FFFFFFF}, {false, true, S32(0x80000000)}};
   for (const Case& c : cases) {
      SCOPED_TRACE(c.value);
      ToClientMsg message;
      if (c.immediate)
         message.SetImmediate();
      message.flag = c.flag;
      message.value = c.value;

      BitStream packed, written;
      message.pack(nullptr, &packed);
      message.write(nullptr, &written);
      EXPECT_EQ(packed.getBitPosition(), 1u + 1u + 32u + 32u);
      EXPECT_EQ(bytesOf(packed), bytesOf(written));

      // The expected bits: immediate, flag, value, then -1 for the missing object.
      BitStream expected;
      expected.writeFlag(c.immediate);
      expected.writeFlag(c.flag);
      expected.writeInt(c.value, 32);
      expected.writeInt(-1, 32);
      EXPECT_EQ(bytesOf(packed), bytesOf(expected));

      BitStream in(packed.getBuffer(), packed.getByteSize());
      ToClientMsg arrived;
      arrived.unpack(nullptr, &in);
      EXPECT_FALSE(in.hasError());
      EXPECT_EQ(arrived.IsImmediate(), c.immediate);
      EXPECT_EQ(arrived.flag, c.flag);
      EXPECT_EQ(arrived.value, c.value);
      EXPECT_EQ(arrived.object, 0u);
      BitStream repacked;
      arrived.pack(nullptr, &repacked);
      EXPECT_EQ(bytesOf(repacked), bytesOf(packed));
   }
   EXPECT_EQ(CountedMsg::deletions, 8u);
}

// A stream that ends early: no crash, empty fields, and the error flag that makes the
// connection refuse the event.
TEST_F(MsgWireTest, ShortStreamLeavesFieldsEmptyAndFlagsTheError)
{
   // 66 bits are written; keep fewer whole bytes.
   for (U32 keptBytes : {0u, 2u, 5u, 8u}) {
      SCOPED_TRACE(keptBytes);
      ToClientMsg full;
      full.SetImmediate();
      full.flag = true;
      full.value = 99;
      BitStream packed;
      full.pack(nullptr, &packed);
      std::vector<U8> bytes = bytesOf(packed);
      bytes.resize(keptBytes);
      BitStream in(bytes.data(), U32(bytes.size()));
      ToClientMsg arrived;
      arrived.unpack(nullptr, &in);
      EXPECT_TRUE(in.hasError());
      if (keptBytes == 0) {
         EXPECT_FALSE(arrived.IsImmediate());
         EXPECT_FALSE(arrived.flag);
      }
   }
}

} // namespace
