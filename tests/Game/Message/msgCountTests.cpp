// Counts read from a packet are believed only when the packet can hold that many elements:
// a larger count fails the stream, so the connection drops the message.

#include <functional>

#include "Game/Message/ms_gameobjmsg.h"
#include "Game/Message/ms_taskmsgs.h"
#include "engine/core/bitStream.h"
#include "tests/Game/Message/msgTestSupport.h"

using namespace msgTest;
using namespace KVG;

namespace {

class MsgCountTest : public RouterTest
{};

// A payload: the immediate flag, then whatever the case writes.
template <typename Write> BitStream craft(Write write)
{
   BitStream stream;
   stream.writeFlag(false);
   write(stream);
   return BitStream(stream.getBuffer(), stream.getByteSize());
}

TEST_F(MsgCountTest, HugeCountsFailTheStreamAndReadNothing)
{
   struct Case
   {
      const char* name;
      std::function<void(BitStream&)> write;
      std::function<KVMsg*()> make;
   };
   const Case cases[] = {
      {"object list of 2^30", [](BitStream& s) { s.write(S32(1 << 30)); },
       [] { return new KVGameObjMoveMsg; }},
      {"negative object count", [](BitStream& s) { s.write(S32(-1)); }, [] { return new KVGameObjMoveMsg; }},
      {"zone names of 2^30",
       [](BitStream& s) {
          s.write(S32(0));
          s.writeFlag(true);
          s.write(S32(1 << 30));
       },
       [] { return new KVGameObjZoneMsg; }},
      {"dialog keys of 2^30",
       [](BitStream& s) {
          s.write(S32(0)); // no objects
          s.write(S32(0)); // stored id
          s.writeFlag(true);
          for (int i = 0; i < 4; i++)
             s.write(S32(0));
          s.write(S32(1 << 30));
       },
       [] { return new KVTaskDlgMsg; }},
   };
   for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      BitStream stream = craft(c.write);
      KVMsg* message = c.make();
      message->unpack(nullptr, &stream);
      EXPECT_TRUE(stream.hasError());
      const KVGameObjMsg* objects = dynamic_cast<KVGameObjMsg*>(message);
      EXPECT_EQ(objects->GetObjectCount(), 0u);
      delete message;
   }
}

// Counts that fit are read as they stand, at the edge too.
TEST_F(MsgCountTest, ACountThatFitsIsRead)
{
   BitStream stream = craft([](BitStream& s) {
      s.write(S32(2));
      s.write(S32(-1));
      s.write(S32(-1));
   });
   KVGameObjMoveMsg message;
   message.unpack(nullptr, &stream);
   EXPECT_FALSE(stream.hasError());
}

} // namespace

namespace msgTest {

// Claims a list of 2^30 objects and carries none, as a damaged packet would.
class HugeListMsg : public KVG::KVGameObjMoveMsg
{
public:
   typedef KVG::KVGameObjMoveMsg Parent;
   DECLARE_CONOBJECT(HugeListMsg);
   void pack(NetConnection*, BitStream* stream) override
   {
      stream->writeFlag(true);
      stream->write(S32(1 << 30));
   }
};
IMPLEMENT_CO_SERVEREVENT(HugeListMsg);

} // namespace msgTest

namespace {

class MsgCountNetworkTest : public NetworkRouterTest
{};

// The connection drops the message whose count was refused and delivers the next one.
TEST_F(MsgCountNetworkTest, AMessageWithARefusedCountIsDroppedAndTheNextArrives)
{
   RecordingHandler handler({MSG_KVGOBJMOVE, MSG_KVGOBJDESTROY});
   handler.RegisterForMsgs();
   router().SendMsg(new HugeListMsg, MRT_NETWORK);
   router().SendMsg(new KVGameObjDestroyMsg, MRT_NETWORK);
   networkStep();
   handler.ProcessQueue();
   ASSERT_EQ(handler.handled.size(), 1u);
   EXPECT_EQ(handler.handled[0].type, MSG_KVGOBJDESTROY);
   EXPECT_TRUE(printed("Invalid Packet."));
}

} // namespace
