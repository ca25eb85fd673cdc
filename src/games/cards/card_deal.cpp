#include "card_deal.h"

#include <algorithm>

#include "deal_show.h"
#include "game_table.h"
#include "hand_row.h"
#include "live_settings.h"
#include "random.h"
#include "sorting.h"
#include "table_shapes.h"
#include "table_scene.h"
#include "table_view.h"

namespace tamlo {

namespace {

using enum FirstPlayer;

enum GamePile : int {
    StockPile = 8,
    DominoStarter = 9,    // Domino: one card apart, copied onto the end of its line
    DominoLine = 11,
    WidowPile = 6,        // 1000: the three closed cards
    LotoSecondDeck = 10,  // Loto: a second deck of its own
    LotoSpare = 11,       // Loto: twelve cards beside the hands
    ThirtyOneLow = 2,     // 31: the twos to sixes
};

constexpr int kDefaultOchkoDeck = 36;
constexpr int kWidowCards = 3;
constexpr int kBezikSecondDeckSlot = 16;  // the second deck fills stock slots 16 … 47
constexpr int kBezikSwapped = 4;          // hand 0's first four cards change places with it
constexpr int kLotoSpareCards = 12;
constexpr int kFirstSpareSlot = 2;        // Bura and Burkozel exchange hand cards from stock slot 2 up
// "Раздавать карты без комбинаций" of Bura and Burkozel.
constexpr int kBuraNoCombinations = 133;
constexpr int kBurkozelNoCombinations = 134;
// "Играть без козырей" of Bura and Burkozel: no open card under their stock.
constexpr int kBuraWithoutTrumps = 135;
constexpr int kBurkozelWithoutTrumps = 136;

}  // namespace

const std::array<CardGameDeal, kLastDealtCardGame - kFirstCardGame + 1> kCardGameDeals = {{
    // deck hands size stock sorted trump  first
    {36, 2, 18, 0, true, false, LowerFirstCard},    // 25 Eights
    {36, 2, 18, 0, true, false, NineOfDiamonds},    // 26 Nine
    {0, 2, 2, -1, false, false, Kept},              // 27 Ochko: dealt by its own module
    {52, 2, 5, 42, false, false, Kept},             // 28 Poker
    {52, 2, 7, 37, false, false, Random},           // 29 Domino: and one card apart
    {32, 2, 9, 14, false, true, ZeroIfUndecided},   // 30 Terts
    {32, 2, 6, 20, false, true, ZeroIfUndecided},   // 31 Deberts
    {32, 2, 8, 16, false, true, ZeroIfUndecided},   // 32 Bezik: and a second deck
    {24, 3, 7, 0, false, false, Kept},              // 33 1000: and three closed cards
    {52, 2, 17, 18, false, true, ZeroIfUndecided},  // 34 Polinyak
    {36, 2, 3, 30, false, true, Kept},              // 35 Bura
    {36, 2, 4, 28, false, true, Kept},              // 36 Burkozel
    {36, 2, 12, 0, false, false, Kept},             // 37 Loto: and twelve spare, and a second deck
    {52, 0, 0, 0, false, false, Kept},              // 38 31: the twos to sixes put aside
    {36, 2, 18, 0, false, false, LowerLastCard},    // 39 Drunkard
    {36, 2, 18, 0, false, false, LowerLastCard},    // 40 Pass
    {36, 2, 18, 0, true, false, Kept},              // 41 Donkey
    {52, 4, 13, 0, false, false, Kept},             // 42 Hearts
    {32, 4, 8, 0, false, false, ZeroIfUndecided},   // 43 King
    {52, 4, 13, 0, false, false, Kept},             // 44 Tuzatu: hearts are trump
    {32, 4, 8, 0, false, false, ZeroIfUndecided},   // 45 Belka
}};

namespace {

int DeckOf(const CardGameDeal& deal, const LiveSettings& settings)
{
    if (deal.deck != 0)
        return deal.deck;
    const int deck = settings.Get(OchkoDeckSize);
    return deck >= 20 && deck <= kDeckSize && deck % 4 == 0 ? deck : kDefaultOchkoDeck;
}

int RanksOutOfPlay(int deck) { return (kDeckSize - deck) / 4; }

void DealPile(CardTable& table, int pile, int from, int count)
{
    for (int slot = from; slot < from + count; ++slot)
        table.DealToSlot(pile, slot);
}

// Bura and Burkozel without combinations: each hand position from 1 on takes the first stock card
// from slot 2 up whose rank and suit differ from every earlier position's.
void DealWithoutCombinations(CardTable& table, int handSize, int stock)
{
    for (int hand = 0; hand < 2; ++hand) {
        for (int position = 1; position < handSize; ++position) {
            for (int slot = kFirstSpareSlot; slot < stock; ++slot) {
                const Card candidate = table.grid[StockPile][slot];
                bool differs = true;
                for (int earlier = 0; earlier < position && differs; ++earlier)
                    differs = candidate.rank != table.RankAt(hand, earlier) &&
                              candidate.suit != table.SuitAt(hand, earlier);
                if (differs) {
                    table.SwapSlots(hand, position, StockPile, slot);
                    break;
                }
            }
        }
    }
}

// 31: the twos to sixes leave the deck for pile 2 in deck order.
void PutLowRanksAside(CardTable& table)
{
    int next = 0;
    for (Card& card : table.deck) {
        if (card.present && card.rank <= Six) {
            table.grid[ThirtyOneLow][next++] = card;
            card.present = 0;
        }
    }
}

int HolderOf(const CardTable& table, int suit, int rank)
{
    for (int hand = 0; hand < 2; ++hand)
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (table.IsPresent(hand, slot) && table.SuitAt(hand, slot) == suit && table.RankAt(hand, slot) == rank)
                return hand;
    return 0;
}

}  // namespace

void CardGameModule::Deal(Session& session)
{
    keeper_.StopCheck();
    const int game = session.gameNumber;
    if (game < kFirstCardGame || game > kLastDealtCardGame)
        return;
    const CardGameDeal& deal = kCardGameDeals[game - kFirstCardGame];
    CardTable& table = session.table;
    keeper_.NewFrameGame();
    TableSeats& state = keeper_.FrameSeats();

    const int deck = DeckOf(deal, session.settings);
    StripRanksBelow(table.deck, RanksOutOfPlay(deck));
    if (game == GameThirtyOne)
        PutLowRanksAside(table);
    for (int hand = 0; hand < deal.hands; ++hand)
        DealPile(table, hand, 0, deal.handSize);
    const int stock = deal.stock >= 0 ? deal.stock : deck - deal.hands * deal.handSize;
    DealPile(table, StockPile, 0, stock);

    switch (game) {
    case GameDomino:
        table.DealToSlot(DominoStarter, 0);
        table.grid[DominoLine][0] = table.grid[DominoStarter][0];
        break;
    case GameBezik:
        ShuffleDeck(table.deck, session.Shuffle(), session.random);
        StripRanksBelow(table.deck, RanksOutOfPlay(deck));
        DealPile(table, StockPile, kBezikSecondDeckSlot, deck);
        for (int slot = 0; slot < kBezikSwapped; ++slot)
            table.SwapSlots(0, slot, StockPile, kBezikSecondDeckSlot + slot);
        break;
    case GameThousand:
        DealPile(table, WidowPile, 0, kWidowCards);
        for (int slot = 0; slot < kWidowCards; ++slot)
            table.marks[WidowPile][slot] = 1;
        break;
    case GameBura:
    case GameBurkozel:
        if (session.settings.Flag(game == GameBura ? kBuraNoCombinations : kBurkozelNoCombinations))
            DealWithoutCombinations(table, deal.handSize, stock);
        break;
    case GameLoto:
        DealPile(table, LotoSpare, 0, kLotoSpareCards);
        ShuffleDeck(table.deck, session.Shuffle(), session.random);
        StripRanksBelow(table.deck, RanksOutOfPlay(deck));
        DealPile(table, LotoSecondDeck, 0, deck);
        break;
    case GameTousAtouts: state.trumps.fill(Hearts); break;
    default: break;
    }
    if (deal.trumpFromStock)
        state.trumps.fill(table.SuitAt(StockPile, 0));
    if (deal.sorted)
        SortAllHands(table, HandOrder{game, state.trumps, false, HandOrderSettingsFrom(session.settings)});
    table.Recount();

    switch (deal.first) {
    case Kept: break;
    case ZeroIfUndecided:
        if (state.firstMover == kUndecided)
            state.firstMover = 0;
        break;
    case LowerFirstCard: state.firstMover = table.RankAt(0, 0) < table.RankAt(1, 0) ? 1 : 0; break;
    case LowerLastCard:
        state.firstMover =
            table.RankAt(0, table.pileCount[0] - 1) < table.RankAt(1, table.pileCount[1] - 1) ? 1 : 0;
        break;
    case NineOfDiamonds: state.firstMover = HolderOf(table, Diamonds, Nine); break;
    case Random: state.firstMover = session.random.RandomBelow(2); break;
    }
    if (game == GameNine)
        ++nineDeals;
}

void CardGameModule::PlayDeal(Session& session)
{
    int& style = keeper_.FrameDealStyle();
    DealShowInput input{2, style};
    const int game = session.gameNumber;
    if (game == GameBura || game == GameBurkozel)
        input.openCardShown = !session.settings.Flag(game == GameBura ? kBuraWithoutTrumps : kBurkozelWithoutTrumps);
    style = ShowDeal(session, input);
}

TableLayout CardGameModule::Layout(const LayoutInput& input) const
{
    return LayoutSharedShape(input);
}

// Until each game draws its own table: the Durak frame's deal view, over every card face up.
void CardGameModule::Compose(const Session& session, TableScene& scene) const
{
    switch (session.dealView) {
    case DealView::Background: return;
    case DealView::StockOnly:
        scene.AddCard(CardPicture{static_cast<std::int16_t>(session.settings.CardBackPicture()), true},
                      session.layout.SlotX[StockPile][1], session.layout.SlotY[StockPile][1]);
        return;
    case DealView::Position: GameModule::Compose(session, scene); return;
    case DealView::HandsAsBacks: break;
    }
    const CardPicture back{static_cast<std::int16_t>(session.settings.Get(CardBackImage))};
    const int design = session.settings.Get(DeckFaceSet);
    for (int pile = 0; pile < kPileCount; ++pile) {
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (!session.table.IsPresent(pile, slot))
                continue;
            const int face = FaceImage(session.table.CardCodeAt(pile, slot), design);
            const CardPicture picture = pile < kMaxPlayers ? back : CardPicture{static_cast<std::int16_t>(face)};
            scene.AddCard(picture, session.layout.SlotX[pile][slot], session.layout.SlotY[pile][slot]);
        }
    }
}

// The games on the Durak table are played from the hand row; 31 ("31") shares it too, so that
// its cards can be picked at all.
int CardGameModule::HitTest(const Session& session, int x, int y, PointerTarget& target) const
{
    const int game = session.gameNumber;
    const bool handRow = (game >= 25 && game <= 32) || (game >= 34 && game <= 36) || game == 38;
    if (!handRow)
        return GameModule::HitTest(session, x, y, target);
    HandRowHitTest(session, x, y, target);
    return target.hoverSlot;
}

void CardGameModule::Resort(Session& session)
{
    if (GameRowFor(session.gameNumber).hand.Has(HandTrait::Resorted))
        SortAllHands(session.table, HandOrder{session.gameNumber, keeper_.FrameSeats().trumps, false,
                                              HandOrderSettingsFrom(session.settings)});
}

GameStatusFacts CardGameModule::StatusFacts(const Session& session) const
{
    GameStatusFacts facts;
    facts.stockPile = DurakStock;
    if (GameHas(session.gameNumber, GameFlag::StockCount))
        facts.stockCount = session.table.pileCount[DurakStock];
    return facts;
}

int CardGameModule::Seats(const Session&) const
{
    return keeper_.FramePlayers();
}

}  // namespace tamlo
