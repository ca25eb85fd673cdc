#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "fortune_module.h"

namespace tamlo {
struct Session;
class NullTableView;
}  // namespace tamlo

namespace tamlo::sim {

// Whether tamlo-sim tells game G as a fortune.
bool IsFortuneGame(int game);

// tamlo-sim deal and play for a fortune.
int FortuneDealCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int FortunePlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Tells the dealt fortune with presses drawn from the game stream, as a person would press, up to
// its first verdict. Names for "Новый знакомый" are typed into `view`.
void TellFortune(Session& session, FortuneModule& fortune, NullTableView& view);

// The move log of a fortune, one JSON object a line.
class FortuneLog final : public FortuneObserver {
public:
    explicit FortuneLog(std::ostream& out) : out_(out) {}
    void Dealt(const Session& session);
    void Heard(const FortuneEvent& event) override;
    void Ended();

private:
    std::ostream& out_;
};

}  // namespace tamlo::sim
