// Game messages: building the router publishes the message types and routes as script
// constants; the object system publishes the component ids. Native code raises the messages;
// scripts compare the numbers they receive with these constants.

kvgBuildMessageRouter();
echo("Messages: types run from" SPC $MSG_COMBAT_START SPC "to" SPC $MSG_COUNT - 1 SPC "($MSG_COUNT =" SPC $MSG_COUNT @ "), none is" SPC $MSG_INVALID);
echo("Messages: a building hears destroy" SPC $MSG_KVGOBJDESTROY SPC "and quit" SPC $MSG_KVGOBJQUIT @ "; a command request is" SPC $MSG_CMDREQUEST SPC "and its answer" SPC $MSG_CMDRESPONSE);
echo("Messages: routes local" SPC $MRT_LOCAL SPC "and network" SPC $MRT_NETWORK);

if (isFunction("kvgBuildObjectSystem"))
{
   kvgBuildObjectSystem();
   echo("Components:" SPC $NUM_COMPONENT_IDS SPC "kinds - building" SPC $CID_BUILDING @ ", target building" SPC $CID_TARGETBUILDING @ ", character" SPC $CID_CHARACTER @ ", prop" SPC $CID_PROP @ "; an unknown name gives" SPC $CID_INVALID);
}

// Scripts raise messages through the "MsgSender" object that building the router made: the
// type, the route, then the message's own arguments. A request that builds nothing (a wrong
// argument count, an id that names no list, a type that scripts cannot raise) is dropped
// without a word.
echo("Messages: scripts raise messages through" SPC MsgSender.getName() @ ", a" SPC MsgSender.getClassName());
MsgSender.postMsg($MSG_TIMERFIRE, $MRT_LOCAL, "HarvestBell");
MsgSender.sendMsg($MSG_XPBUY, $MRT_NETWORK, "Granary");
MsgSender.postMsg($MSG_KVGOBJSELECT, $MRT_LOCAL, 999999);
MsgSender.postMsg($MSG_KVGOBJTEAMCHANGE, $MRT_LOCAL, 1, 2);
