#pragma once

namespace tamlo {

// The patience games this folder plays by number, and Kosynka's piles.
constexpr int kKosynka = 61;

constexpr int kKosynkaStock = 0;
constexpr int kKosynkaWaste = 1;
constexpr int kKosynkaFirstFoundation = 3;
constexpr int kKosynkaLastFoundation = 6;
constexpr int kKosynkaFirstColumn = 7;
constexpr int kKosynkaLastColumn = 13;

}  // namespace tamlo
