#pragma once

#include <memory>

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

}  // namespace tamlo
