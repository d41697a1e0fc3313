#pragma once
// Joins the game connections to the process lists: each tick of a side's list takes its
// control objects' moves from the connections, and the main loop steps the connections'
// packets. Installed once at console start-up.

void installConnectionMoves();
