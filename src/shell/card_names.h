#pragma once

#include <QString>

namespace tamlo {

// The name of a card (suit × 13 + rank) as the interface language says it: "дама пик",
// "queen of spades", "Pik Dame". Language 0 Russian, 1 English, 2 German; an unknown code
// gives an empty name.
QString CardName(int cardCode, int language);

}  // namespace tamlo
