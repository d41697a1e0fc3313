#pragma once
// MsgSender: the script object "MsgSender" through which scripts raise game messages. Its
// methods build a message from their arguments and post or send it on a route:
//    MsgSender.postMsg($MSG_KVGOBJMOVE, $MRT_LOCAL, %a, %b);
// A request that builds nothing is dropped without a word.

#include "engine/sim/simObject.h"

namespace KVG {

class MsgSender : public SimObject
{
public:
   typedef SimObject Parent;
   DECLARE_CONOBJECT(MsgSender);

   // Builds with the router's builder from the argument texts (type, route, up to five
   // message arguments) and posts (send false) or sends the message. False when nothing was
   // built.
   static bool Raise(S32 argc, const char* const* argv, bool send);
};

} // namespace KVG
