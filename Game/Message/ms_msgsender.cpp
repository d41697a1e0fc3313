/*
 * Both script methods cut off the two leading console arguments and share Raise, which has the
 * router's builder make the message and then posts or sends it.
 */
#include "Game/Message/ms_msgsender.h"

#include "Game/Message/ms_msg.h"
#include "Game/Message/ms_msgbuilder.h"
#include "Game/Message/ms_msgsys.h"
#include "engine/console/consoleFunctions.h"
#include "engine/core/stringFunctions.h"

namespace KVG {

bool MsgSender::Raise(S32 argc, const char* const* argv, bool send)
{
   if (argc < 2)
      return false;
   KVMsgRouter& router = KVMsgRouter::Get();
   const MsgBuilder* builder = router.GetMsgBuilder();
   if (!builder)
      return false;
   KVMsg* message = builder->BuildFromArgs(dAtoi(argv[0]), argc - 2, argv + 2);
   if (!message)
      return false;
   // The router may already have deleted a sent message when SendMsg returns, so it is not touched
   // after this.
   if (send)
      router.SendMsg(message, dAtoi(argv[1]));
   else
      router.PostMsg(message, dAtoi(argv[1]));
   return true;
}

IMPLEMENT_CONOBJECT(MsgSender);

} // namespace KVG

using KVG::MsgSender;

// The limits include the two arguments cut off below: 9 leaves type, route and five more.
ConsoleMethod(MsgSender, postMsg, void, 4, 9,
              "MsgSender.postMsg(type, route, ...) builds a message of the type from up to five "
              "arguments and delivers it on the route in the next world tick.")
{
   MsgSender::Raise(argc - 2, argv + 2, false);
}

ConsoleMethod(MsgSender, sendMsg, void, 4, 9,
              "MsgSender.sendMsg(type, route, ...) builds a message of the type from up to five "
              "arguments and delivers it on the route at once.")
{
   MsgSender::Raise(argc - 2, argv + 2, true);
}
