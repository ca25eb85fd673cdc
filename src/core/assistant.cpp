/*
 * Fills the assistant's grid, one cell per card of up to two decks, from the game's row, the table
 * and the options. RefreshCells first shows the top `ranks` rank indices in the plain class, then
 * marks discards, trumps and the human's hand, or only the fortune pile, and last gives every cell
 * its place. The marking steps test the classes set by the steps before them, so discards, trumps
 * and hand must run in that order. Placement depends on the marks only through whether a cell is
 * shown. The remaining functions size the window and map colour classes and suits to RGB values.
 */
#include "assistant.h"

#include <algorithm>

#include "game_table.h"
#include "live_settings.h"
#include "session.h"

namespace tamlo {

namespace {

constexpr int kHumanHand = 0;
constexpr int kDiscardPiles[] = {11, 12};
constexpr int kFortunePile = 11;
constexpr int kReservePile = 16;
constexpr int kFirstCellTop = 3;
constexpr int kLayoutSpan = 343;  // eight columns
constexpr int kOneDeckShift = 172;
constexpr int kMarkTrumps = 79;
constexpr int kMarkPlayer = 82;
constexpr int kGroupVertically = 83;
constexpr int kRemoveDiscards = 84;
constexpr int kFirstColourSetting = 86;
constexpr std::uint32_t kLabelColour = 0x151515;
constexpr std::uint32_t kRedLabelColour = 0xFF3E3E;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Each copy is a whole deck of kDeckSize cells, suit-major: copy 1, suit 2, rank 5 gives kDeckSize
// + 2 × kRankCount + 5.
constexpr int Cell(int copy, int suit, int rank)
{
    return kDeckSize * copy + kRankCount * suit + rank;
}

// Suit and rank are reduced modulo the suit and rank counts, so every stored value lands inside
// the one-deck cell grid.
template <typename Visit>
void ForEachPresent(const CardTable& table, int pile, Visit visit)
{
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (table.IsPresent(pile, slot))
            visit(table.SuitAt(pile, slot) % kSuitCount, table.RankAt(pile, slot) % kRankCount);
}

}  // namespace

// The palette the colour settings choose from, indexed by the stored choice.
const std::array<std::uint32_t, kAssistantColourChoices> kAssistantColours = {
    0xCADFF7, 0xD1D1DE, 0xD1D7BD, 0xFFC8C8, 0xCFCFC2, 0xD3D3D3, 0xE2CBB4, 0xFFFFAA, 0xFFFFFF,
};

AssistantOptions AssistantOptionsFrom(const LiveSettings& settings)
{
    return {settings.Flag(kMarkTrumps), settings.Flag(kMarkPlayer), settings.Flag(kGroupVertically),
            settings.Flag(kRemoveDiscards)};
}

void RefreshCells(const GameRow& row, const AssistantInput& input, const AssistantOptions& options,
                  AssistantCells& out)
{
    const AssistantColumn& column = row.assistant;
    const int copies = column.copies;
    // Only whole ranks count: 36 cards in play give 9 ranks, shown from rank index 4 up; the clamp
    // keeps a negative or oversized count within 0…kRankCount.
    const int ranks = std::clamp(input.cardsInPlay / kSuitCount, 0, kRankCount);
    const int lowest = kRankCount - ranks;
    out.copies = copies;
    out.ranks = ranks;
    auto& cells = out.cells;
    for (int k = 0; k < kAssistantCells; ++k) {
        cells[k].shown = k % kRankCount >= lowest;
        cells[k].colour = ClassPlain;
    }

    if (column.marks == AssistantMarks::DiscardTrumpsHand && input.table != nullptr) {
        const CardTable& table = *input.table;
        for (const int pile : kDiscardPiles) {
            ForEachPresent(table, pile, [&](int suit, int rank) {
                AssistantCell& first = cells[Cell(0, suit, rank)];
                AssistantCell& second = cells[Cell(1, suit, rank)];
                // Each discard removes or marks one copy, the first copy while it is still free
                // and otherwise the second, so two equal discards reach both copies.
                if (options.removeDiscards)
                    (first.shown ? first : second).shown = false;
                else
                    (first.colour != ClassDiscard ? first : second).colour = ClassDiscard;
            });
        }
        // Trump marking leaves discard-marked cells alone and touches only the ranks in play.
        if (options.markTrumps) {
            for (const int suit : input.trumps) {
                if (suit < 0 || suit >= kSuitCount)
                    continue;
                for (int copy = 0; copy < 2; ++copy)
                    for (int rank = lowest; rank < kRankCount; ++rank)
                        if (AssistantCell& cell = cells[Cell(copy, suit, rank)]; cell.colour != ClassDiscard)
                            cell.colour = ClassTrump;
            }
        }
        if (options.markPlayer) {
            ForEachPresent(table, kHumanHand, [&](int suit, int rank) {
                AssistantCell& first = cells[Cell(0, suit, rank)];
                // A hand card marks copy 0 unless the hand or a discard has already taken it (with
                // discards removed, a taken copy is a hidden one); then copy 1 is marked.
                const bool taken = first.colour == ClassPlayer ||
                                   (options.removeDiscards ? !first.shown : first.colour == ClassDiscard);
                (taken ? cells[Cell(1, suit, rank)] : first).colour = ClassPlayer;
            });
        }
    } else if (column.marks == AssistantMarks::PileEleven && input.table != nullptr) {
        ForEachPresent(*input.table, kFortunePile,
                       [&](int suit, int rank) { cells[Cell(0, suit, rank)].colour = ClassPlayer; });
    }

    const int width = AssistantClientWidth(row);
    // Centres the eight-column span in the client width; with one deck the start moves right by
    // half of kOneDeckShift, since the sum is halved.
    const int firstLeft = (width - kLayoutSpan + (copies == 1 ? kOneDeckShift : 0)) / 2;
    for (int copy = 0; copy < 2; ++copy) {
        for (int suit = 0; suit < kSuitCount; ++suit) {
            // With two decks the copies of a suit sit side by side, in columns 2·suit and 2·suit +
            // 1; with one deck each suit has one column and copy 1 goes to kAssistantOffScreen.
            const int index = copies == 1 ? suit : 2 * suit + copy;
            const int left = copy < copies ? firstLeft + kAssistantColumnPitch * index : kAssistantOffScreen;
            int place = 0;
            for (int rank = kRankCount - 1; rank >= 0; --rank) {
                AssistantCell& cell = cells[Cell(copy, suit, rank)];
                const int line = options.groupVertically ? place : kRankCount - 1 - rank;
                cell.left = static_cast<std::int16_t>(left);
                cell.top = static_cast<std::int16_t>(kFirstCellTop + kAssistantCellPitch * line);
                if (cell.shown)
                    ++place;
            }
        }
    }
}

void RefreshCells(const Session& session, AssistantCells& out)
{
    AssistantInput input;
    input.table = &session.table;
    input.cardsInPlay = session.cardsInPlay;
    // The trumps come from the game's seat rule; entries outside the suit range are skipped when
    // marking.
    input.trumps = session.Game().SeatTrumps(session);
    RefreshCells(GameRowFor(session.gameNumber), input, AssistantOptionsFrom(session.settings), out);
}

int AssistantCardCount(const GameRow& row, const CardTable& table)
{
    int count = 0;
    const auto countPile = [&](int pile) {
        for (int slot = 0; slot < kSlotCount; ++slot) count += table.IsPresent(pile, slot) ? 1 : 0;
    };
    // Piles from 0 up to countedPiles − 1 are counted, capped at kPileCount; the reserve pile is
    // added only when the row asks for it.
    for (int pile = 0; pile < std::min<int>(row.assistant.countedPiles, kPileCount); ++pile) countPile(pile);
    if (row.assistant.countsReserve)
        countPile(kReservePile);
    return count;
}

int AssistantClientWidth(const GameRow& row)
{
    return row.assistant.copies == 2 ? kAssistantWidthTwoDecks : kAssistantWidthOneDeck;
}

int AssistantCellAreaHeight(const GameRow& row, int cardsInPlay)
{
    // Four cards to a line, rounded down: 36 in play with no extra cards give 9 lines, so 9 ×
    // pitch + 5.
    return (cardsInPlay + row.assistant.extraCards) / kSuitCount * kAssistantCellPitch + 5;
}

std::uint32_t AssistantCellColour(int colourClass, const LiveSettings& settings)
{
    // Only the classes from ClassTrump to ClassDiscard have a colour setting; any class outside
    // that range is white.
    if (colourClass < ClassTrump || colourClass > ClassDiscard)
        return kWhite;
    // The colour settings follow kFirstColourSetting in class order, and a stored choice outside
    // the palette is clamped to its nearest end.
    const int choice = settings.Get(kFirstColourSetting + colourClass);
    return kAssistantColours[static_cast<std::size_t>(std::clamp(choice, 0, kAssistantColourChoices - 1))];
}

std::uint32_t AssistantLabelColour(int suit, bool redCaptions)
{
    // Red only when red captions are on and the suit is diamonds or hearts; every other case uses
    // the near-black label colour.
    return redCaptions && (suit == Diamonds || suit == Hearts) ? kRedLabelColour : kLabelColour;
}

}  // namespace tamlo
