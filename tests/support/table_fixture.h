#pragma once

#include <string>
#include <string_view>

#include "cards.h"

namespace tamlo::test {

// A card written as rank and suit: "6S" the six of spades, "TC" the ten of clubs, "AH" the ace of
// hearts.
inline Card C(std::string_view text)
{
    constexpr std::string_view kRanks = "23456789TJQKA";
    constexpr std::string_view kSuits = "CSDH";
    return Card{static_cast<std::uint8_t>(kSuits.find(text[1])), static_cast<std::uint8_t>(kRanks.find(text[0])),
                1};
}

// Fills pile from slot 0 with the cards of a space-separated list ("" empties it) and recounts.
inline void Fill(CardTable& table, int pile, std::string_view cards)
{
    table.grid[pile] = {};
    table.marks[pile] = {};
    int slot = 0;
    while (!cards.empty()) {
        const auto end = cards.find(' ');
        table.grid[pile][slot++] = C(cards.substr(0, end));
        cards = end == std::string_view::npos ? std::string_view{} : cards.substr(end + 1);
    }
    table.Recount();
}

inline std::string Text(Card card)
{
    if (!card.present)
        return "--";
    return std::string{"23456789TJQKA"[card.rank], "CSDH"[card.suit]};
}

// The present cards of a pile in slot order, gaps shown as "--" up to the last present card.
inline std::string Read(const CardTable& table, int pile)
{
    int last = -1;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (table.IsPresent(pile, slot))
            last = slot;
    std::string text;
    for (int slot = 0; slot <= last; ++slot) {
        if (!text.empty())
            text += ' ';
        text += Text(table.grid[pile][slot]);
    }
    return text;
}

}  // namespace tamlo::test
