#include "game_modules.h"

#include "game_registry.h"

namespace tamlo {

void InstallGameModules(Session& session, GameModules& modules)
{
    for (int game = 0; game < kGameNumberLimit; ++game) {
        switch (kGames[game].module) {
            case ModuleId::Durak: session.games[game] = &modules.durak; break;
            case ModuleId::Czech: session.games[game] = &modules.czech; break;
            case ModuleId::Cards: session.games[game] = &modules.cards; break;
            case ModuleId::Patience:
            case ModuleId::Fortune:
            case ModuleId::None: break;
        }
    }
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
