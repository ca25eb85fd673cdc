#pragma once

#include "game_table.h"

namespace tamlo {

// The patience games this folder plays by number, and Kosynka's piles.
constexpr int kKosynka = 61;

constexpr int kKosynkaStock = 0;
constexpr int kKosynkaWaste = 1;
constexpr int kKosynkaFirstFoundation = 3;
constexpr int kKosynkaLastFoundation = 6;
constexpr int kKosynkaFirstColumn = 7;
constexpr int kKosynkaLastColumn = 13;

// Spider (kSpider, the game table's number): ten columns, the stock of five deals of ten, the
// completed runs' kings.
constexpr int kSpiderColumns = 10;
constexpr int kSpiderStock = 11;
constexpr int kSpiderCompleted = 12;

}  // namespace tamlo
