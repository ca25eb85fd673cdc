/*
 * Maps each game's row to one of the modules held in GameModules and installs them in a session by
 * game number. A second, static set of modules answers layout requests that come without a
 * session. GameRegistry owns a heap-allocated GameModules, so the pointers installed in a session
 * stay valid while the registry lives.
 */
#include "game_modules.h"

#include "game_registry.h"

namespace tamlo {

namespace {

// ModuleId::None falls through to the shared-shape module, and so does any value the switch does
// not list.
GameModule& ModuleFor(GameModules& modules, ModuleId id)
{
    switch (id) {
        case ModuleId::Durak: return modules.durak;
        case ModuleId::Czech: return modules.czech;
        case ModuleId::Cards: return modules.cards;
        case ModuleId::Shedding: return modules.shedding;
        case ModuleId::Patience: return modules.patience;
        case ModuleId::Fortune: return modules.fortune;
        case ModuleId::Ochko: return modules.ochko;
        case ModuleId::Memory: return modules.memory;
        case ModuleId::None: break;
    }
    return modules.shared;
}

}  // namespace

void InstallGameModules(Session& session, GameModules& modules)
{
    // Stores pointers into `modules`, which must outlive the session's use of them.
    for (int game = 0; game < kGameNumberLimit; ++game)
        session.games[game] = &ModuleFor(modules, kGames[game].module);
}

TableLayout LayoutTable(const LayoutInput& input)
{
    // Built on first call and separate from any registry's modules. This is enough because a
    // layout depends only on its input.
    static GameModules modules;  // a layout reads its input alone
    return ModuleFor(modules, GameRowFor(input.game).module).Layout(input);
}

}  // namespace tamlo

namespace tamlo {

// GameModules is only forward-declared in the header, so the constructor and destructor are
// defined here, where its type is complete for std::unique_ptr.
GameRegistry::GameRegistry() : modules_(std::make_unique<GameModules>()) {}

GameRegistry::~GameRegistry() = default;

void GameRegistry::Install(Session& session)
{
    InstallGameModules(session, *modules_);
}

}  // namespace tamlo
