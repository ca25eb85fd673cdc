#pragma once

#include <memory>

#include "layout.h"

namespace tamlo {

struct GameModules;
struct Session;

// Every game module of the program, made once and registered in a session by game number. The
// window holds one of these and asks the current game through GameModule alone.
class GameRegistry {
public:
    GameRegistry();
    ~GameRegistry();
    GameRegistry(const GameRegistry&) = delete;
    GameRegistry& operator=(const GameRegistry&) = delete;

    void Install(Session& session);

private:
    std::unique_ptr<GameModules> modules_;
};

// The layout of input.game as its module lays it, for the tools and tests that want a table
// without a session.
TableLayout LayoutTable(const LayoutInput& input);

}  // namespace tamlo
