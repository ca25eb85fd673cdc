#include "game_modules.h"

#include "game_registry.h"

namespace tamlo {

void InstallGameModules(Session& session, GameModules& modules)
{
    for (int game = 0; game < kDurakKinds; ++game)
        session.games[game] = &modules.durak;
    for (int game = kFirstCardGame; game <= kLastDealtCardGame; ++game)
        session.games[game] = &modules.cards;
}

}  // namespace tamlo

namespace tamlo {

GameRegistry::GameRegistry() : modules_(std::make_unique<GameModules>()) {}

GameRegistry::~GameRegistry() = default;

void GameRegistry::Install(Session& session)
{
    InstallGameModules(session, *modules_);
}

}  // namespace tamlo
