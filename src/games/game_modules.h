#pragma once

#include "card_deal.h"
#include "czech.h"
#include "durak_module.h"
#include "fortune_module.h"
#include "memory_game.h"
#include "ochko.h"
#include "patience_module.h"
#include "shedding.h"
#include "table_shapes.h"

namespace tamlo {

struct Session;

// A game with no module of its own (1000 for three): its table in the shared shape its row
// names; every other question keeps the default answer.
class SharedShapeModule : public GameModule {
public:
    TableLayout Layout(const LayoutInput& input) const override { return LayoutSharedShape(input); }
};

// Every game module of the program, owned together by whoever owns the session.
struct GameModules {
    DurakModule durak;
    CzechModule czech{durak};
    CardGameModule cards{durak};
    SheddingModule shedding{durak, cards};
    PatienceModule patience;
    FortuneModule fortune;
    OchkoModule ochko;
    MemoryModule memory;
    SharedShapeModule shared;
};

// Registers in the session's table of games the module each game's row names.
void InstallGameModules(Session& session, GameModules& modules);

}  // namespace tamlo
