#pragma once

#include <array>
#include <cstdint>

#include "cards.h"

namespace tamlo {

class LiveSettings;
struct GameRow;
struct Session;

// The assistant window's cells: k = 52 × copy + 13 × suit + rank.
constexpr int kAssistantCells = 104;
constexpr int kAssistantWidthOneDeck = 191;
constexpr int kAssistantWidthTwoDecks = 370;
constexpr int kAssistantCellPitch = 42;  // vertical, between cells of a column
constexpr int kAssistantColumnPitch = 43;
constexpr int kAssistantOffScreen = 1000;

enum AssistantClass : std::uint8_t { ClassTrump = 0, ClassPlayer = 1, ClassDiscard = 2, ClassPlain = 3 };

struct AssistantCell {
    bool shown = false;
    std::uint8_t colour = ClassPlain;
    std::int16_t left = kAssistantOffScreen;
    std::int16_t top = 0;
};

// Settings 79, 82, 83 and 84.
struct AssistantOptions {
    bool markTrumps = true;
    bool markPlayer = true;
    bool groupVertically = false;
    bool removeDiscards = false;
};
AssistantOptions AssistantOptionsFrom(const LiveSettings& settings);

struct AssistantCells {
    std::array<AssistantCell, kAssistantCells> cells{};
    int copies = 1;
    int ranks = 0;  // cells per suit column: the cards in play ÷ 4
};

// What the window needs of the game in play to colour its cells.
struct AssistantInput {
    const CardTable* table = nullptr;
    int cardsInPlay = 0;
    std::array<std::int32_t, kMaxPlayers> trumps{-1, -1, -1, -1, -1, -1};
};

// Colours and places every cell for the position (steps 1 … 6 of the window's refresh).
void RefreshCells(const GameRow& row, const AssistantInput& input, const AssistantOptions& options,
                  AssistantCells& out);
// The same for the session's game in play.
void RefreshCells(const Session& session, AssistantCells& out);

// The number after "Карт в игре: ": the cards present on the piles the game counts.
int AssistantCardCount(const GameRow& row, const CardTable& table);

// The window's client width and the height of its cell area (the status bar comes below).
int AssistantClientWidth(const GameRow& row);
int AssistantCellAreaHeight(const GameRow& row, int cardsInPlay);

// Colours as 0xRRGGBB: the nine choices of settings 86 … 88, a cell of a class, a rank label.
constexpr int kAssistantColourChoices = 9;
extern const std::array<std::uint32_t, kAssistantColourChoices> kAssistantColours;
std::uint32_t AssistantCellColour(int colourClass, const LiveSettings& settings);
std::uint32_t AssistantLabelColour(int suit, bool redCaptions);

}  // namespace tamlo
