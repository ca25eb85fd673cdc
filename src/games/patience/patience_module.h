#pragma once

#include "game_module.h"

namespace tamlo {

// Kosynka, the patience games, Spider, Memory and the mine-sweeper (61 … 91). Until their rules
// are written the table is only laid out; every other question keeps the default answer.
class PatienceModule : public GameModule {
public:
    TableLayout Layout(const LayoutInput& input) const override;
};

}  // namespace tamlo
