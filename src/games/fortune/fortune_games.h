#pragma once

#include <array>

namespace tamlo {

// The fortunes by number.
constexpr int kPiramidka = 92;
constexpr int kDuzhina = 93;
constexpr int kChaturanga = 94;
constexpr int kNewFriend = 95;
constexpr int kMarriage = 96;
constexpr int kDestiny = 97;

// The pile that keeps a copy of every card laid out, for the assistant window.
constexpr int kRecordPile = 11;

// Piramidka: the heap, the five wish cards, the pyramid of seven rows; the row boundaries.
constexpr int kPyramidHeap = 0;
constexpr int kWishPile = 1;
constexpr int kPyramidPile = 2;
constexpr int kWishCards = 5;
constexpr int kPyramidCards = 28;
constexpr std::array<int, 7> kPyramidRowEnds{1, 3, 6, 10, 15, 21, 28};

// Duzhina: four rows of nine; the pair counts that end each verdict's band.
constexpr int kDozenPile = 1;
constexpr int kDozenColumns = 9;
constexpr int kDozenCards = 36;
constexpr std::array<int, 6> kDozenBands{3, 6, 9, 12, 15, 18};
constexpr int kDozenVerdictFromLastBand = 5;

// Chaturanga: nine piles of four, the new stock of the second part.
constexpr int kFirstSquare = 1;
constexpr int kLastSquare = 9;
constexpr int kCardsPerSquare = 4;
constexpr int kChaturangaStock = 10;
constexpr int kTakenAway = 12;  // the pairs taken and the stock's cards turned in vain (not drawn)
constexpr int kCameOut = 1;       // the stage, and the text, of a fortune that came out
constexpr int kDidNotComeOut = 2;  // the stage of the hearts; the text when the stock ran out
constexpr int kFirstCardStage = 3;  // rank + 9 × suit − 1 of the six of clubs

// "Новый знакомый": the deck, the piles of the name, the gathered deck and where a pass lays.
constexpr int kFriendDeck = 1;
constexpr int kFirstNamePile = 2;
constexpr int kMostNamePiles = 17;  // the grid's places, piles 2 … 18
constexpr int kGathered = 9;
constexpr int kPassFirst = 7;
constexpr int kPassSecond = 11;
constexpr int kPassThird = 10;
constexpr int kPassLast = 8;
constexpr int kShortestName = 2;
constexpr int kNameMissingMessage = 14;

// "Брачное гадание": the four cards to choose from (copies), the pack, the row of twenty and its
// five stacks of four.
constexpr int kAskers = 0;
constexpr int kMarriagePack = 1;
constexpr int kMarriageRow = 2;
constexpr int kMarriageStacks = 3;
constexpr int kMarriageRowCards = 20;
constexpr int kMarriageStackCards = 4;
constexpr std::array<int, 4> kAskerCodes{2 * 13 + 10, 2 * 13 + 11, 3 * 13 + 10, 3 * 13 + 11};

// "Ближайшая судьба": thirteen cards, and the counts that earn a summary line.
constexpr int kDestinyPile = 1;
constexpr int kDestinyCards = 13;
constexpr int kManyOfASuit = 4;
constexpr int kManyOfARank = 3;

// The ranks of the short decks.
constexpr int kSix = 4;
constexpr int kSeven = 5;
constexpr int kJack = 9;
constexpr int kQueen = 10;
constexpr int kKing = 11;
constexpr int kAce = 12;

// The language entries of the fortunes' texts: each group's text i is its base + i.
constexpr int kPiramidkaTexts = 1037;    // 8: 0 the card did not come up, 1 … 7 by row
constexpr int kDuzhinaTexts = 1045;      // 8
constexpr int kMarriageTexts = 1053;     // 6: 0 at once, 1 … 5 by row
constexpr int kNewFriendTexts = 1059;    // 9: six … ace
constexpr int kNoAcquaintance = 1068;
constexpr int kCameOutText = 1069;
constexpr int kDidNotComeOutText = 1070;
constexpr int kDestinyTitles = 1071;     // 13
constexpr int kChaturangaTexts = 1223;   // 36: stage 3 … 38
constexpr int kMeaningTexts = 1308;      // 22: suits 0 … 3, six … jack 4 … 9, queens, kings, aces by suit
constexpr int kSummaryTexts = 1330;      // 8: a suit 0 … 3, jacks … aces 4 … 7

// The fortunes' prompts are comment-line codes (spoken in the words of "Профи").
enum FortunePrompt : int {
    PromptWish = 43,        // Piramidka: think of a wish and choose a card
    PromptPressDeck = 44,   // Duzhina, "Ближайшая судьба": press the deck
    PromptLaySquares = 45,  // Chaturanga: press to lay the nine piles
    PromptPairs = 46,       // Chaturanga: take pairs of one rank off the tops
    PromptHearts = 47,      // Chaturanga: press a heart
    PromptName = 48,        // "Новый знакомый": type a name, then press the table
    PromptGoOn = 49,        // "Новый знакомый": press on to deal again
    PromptAsker = 50,       // "Брачное гадание": choose a queen or a king
    PromptPickCard = 51,    // "Брачное гадание": press any card of the row
    PromptDone = 52,        // the fortune is told: a new deal tells another
};

}  // namespace tamlo
