#include "game_modules.h"

namespace tamlo {

void InstallGameModules(Session& session, GameModules& modules)
{
    for (int game = 0; game < kDurakKinds; ++game)
        session.games[game] = &modules.durak;
    for (int game = kFirstCardGame; game <= kLastDealtCardGame; ++game)
        session.games[game] = &modules.cards;
}

}  // namespace tamlo
