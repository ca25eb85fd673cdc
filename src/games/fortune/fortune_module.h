#pragma once

#include "game_module.h"

namespace tamlo {

// The fortunes (92 … 97). Until their rules are written the table is only laid out and the
// question edits shown; every other question keeps the default answer.
class FortuneModule : public GameModule {
public:
    TableLayout Layout(const LayoutInput& input) const override;
    GameControlSet Controls(const Session& session) const override;
    ControlPlacement PlaceControls(const Session& session, const ControlContext& context) const override;
};

}  // namespace tamlo
