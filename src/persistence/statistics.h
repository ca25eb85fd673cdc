#pragma once

#include "settings_store.h"

namespace tamlo {

class LiveSettings;

enum Outcome : int { OutcomeWin = 0, OutcomeLoss = 1, OutcomeDraw = 2, OutcomeNone = -1 };

// IQ increment per game number 0 … 95; 0 for any other number.
double IqStep(int gameNumber);

// Moves the current player's IQ by the outcome of a game of (gameNumber, variant), kept within
// 0 … 999. Returns true when the IQ changed (the caller writes the header).
bool UpdateIq(PlayerDirectory& players, int currentPlayer, int gameNumber, int variant, int outcome,
              const LiveSettings& settings);

// Whether giving up a game of this number costs a loss: with exact counting, for every game that
// keeps statistics (not Spider, Memory or a fortune).
bool AbandonCostsLoss(int gameNumber, const LiveSettings& settings);

}  // namespace tamlo
