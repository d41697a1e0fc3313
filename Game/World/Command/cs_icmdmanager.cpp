// The command manager's interface has no empty stand-in: the process's command manager
// answers (cs_cmdmanager.cpp).

#include "Game/World/Command/cs_icmdmanager.h"
