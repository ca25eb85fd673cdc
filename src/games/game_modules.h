#pragma once

#include "card_deal.h"
#include "czech.h"
#include "durak_module.h"

namespace tamlo {

struct Session;

// Every game module of the program, owned together by whoever owns the session.
struct GameModules {
    DurakModule durak;
    CzechModule czech{durak};
    CardGameModule cards{durak};
};

// Registers in the session's table of games the module each game's row names.
void InstallGameModules(Session& session, GameModules& modules);

}  // namespace tamlo
