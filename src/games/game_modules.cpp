#include "game_modules.h"

namespace tamlo {

void InstallGameModules(Session& session, GameModules& modules)
{
    for (int game = 0; game < kGameNumberLimit; ++game) {
        switch (kGames[game].module) {
            case ModuleId::Durak: session.games[game] = &modules.durak; break;
            case ModuleId::Cards: session.games[game] = &modules.cards; break;
            case ModuleId::Patience:
            case ModuleId::Fortune:
            case ModuleId::None: break;
        }
    }
}

}  // namespace tamlo
