/*
 * Turns a card code into its spoken name: the code is split into suit and rank, each used as an
 * index into that language's word table. The languages differ only in the tables and the word
 * order, which CardName chooses per language.
 */
#include "card_names.h"

#include <array>

#include "cards.h"

namespace tamlo {

namespace {

// Ranks from the two to the ace; suits clubs, spades, diamonds, hearts. Russian names the suit
// in the genitive after the rank, German before it.
constexpr std::array<const char*, kRankCount> kRussianRanks = {
    "двойка", "тройка", "четвёрка", "пятёрка", "шестёрка", "семёрка", "восьмёрка",
    "девятка", "десятка", "валет",  "дама",    "король",  "туз"};
constexpr std::array<const char*, kSuitCount> kRussianSuits = {"треф", "пик", "бубен", "червей"};
constexpr std::array<const char*, kRankCount> kEnglishRanks = {"two",  "three", "four",  "five", "six",
                                                               "seven", "eight", "nine", "ten",  "jack",
                                                               "queen", "king",  "ace"};
constexpr std::array<const char*, kSuitCount> kEnglishSuits = {"clubs", "spades", "diamonds", "hearts"};
constexpr std::array<const char*, kRankCount> kGermanRanks = {"Zwei",   "Drei", "Vier", "Fünf", "Sechs",
                                                              "Sieben", "Acht", "Neun", "Zehn", "Bube",
                                                              "Dame",   "König", "Ass"};
constexpr std::array<const char*, kSuitCount> kGermanSuits = {"Kreuz", "Pik", "Karo", "Herz"};

}  // namespace

QString CardName(int cardCode, int language)
{
    // Codes outside 0 … kDeckSize − 1 give an empty name.
    if (cardCode < 0 || cardCode >= kDeckSize)
        return {};
    // Code 23 gives suit 1 and rank 10: "дама пик", "queen of spades", "Pik Dame".
    const int suit = cardCode / kRankCount;
    const int rank = cardCode % kRankCount;
    // Any language other than 1 or 2 is named in Russian.
    switch (language) {
        case 1:
            return QString::fromUtf8(kEnglishRanks[rank]) + QStringLiteral(" of ") + QString::fromUtf8(kEnglishSuits[suit]);
        case 2: return QString::fromUtf8(kGermanSuits[suit]) + QLatin1Char(' ') + QString::fromUtf8(kGermanRanks[rank]);
        default: return QString::fromUtf8(kRussianRanks[rank]) + QLatin1Char(' ') + QString::fromUtf8(kRussianSuits[suit]);
    }
}

}  // namespace tamlo
