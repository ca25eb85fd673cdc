#pragma once

#include "rules.h"
#include "session.h"

namespace tamlo {

// The Durak kinds 0 … 24 as the table sees them: the state of the game in play and the rules it
// was dealt with. One object serves every kind.
class DurakModule : public GameModule {
public:
    void Deal(Session& session) override;
    void PlayDeal(Session& session) override;
    void Compose(const Session& session, TableScene& scene) const override;

    DurakState state;
    DurakRules rules;
    int dealStyle = 0;  // the animation of the next deal, 0 … 9, for the whole run
};

}  // namespace tamlo
