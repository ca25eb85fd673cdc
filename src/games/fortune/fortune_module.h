#pragma once

#include "game_module.h"

namespace tamlo {

// The fortunes (92 … 97). Until their rules are written the table is only laid out; every other
// question keeps the default answer.
class FortuneModule : public GameModule {
public:
    TableLayout Layout(const LayoutInput& input) const override;
};

}  // namespace tamlo
