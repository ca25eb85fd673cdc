/*
 * Runs the twenty-one game on the shared card table. Deal strips the low ranks and fills the two
 * hands and the stock, PlayDeal shows the deal and may judge it at once, and the panel's three
 * buttons then lead from the human's takes through the computer's turn to opening the cards, where
 * JudgeEnd names the result. Every step that changes a hand recounts state.totals, and the phase,
 * together with state.waiting in network play, decides which buttons and which partner actions are
 * accepted. A snapshot keeps only the phase and the deck; the totals are counted again from the
 * hands. Network actions travel as kinds with no card, the client waits while the server's player
 * takes first, and only the server opens.
 */
#include <algorithm>
#include <array>

#include "card_mover.h"
#include "clock.h"
#include "deal_show.h"
#include "frame.h"
#include "game_outcome.h"
#include "game_snapshot.h"
#include "live_settings.h"
#include "ochko.h"
#include "session.h"
#include "sounds.h"
#include "sorting.h"
#include "table_shapes.h"
#include "table_view.h"

namespace tamlo {

namespace {

// Pause between one card and the next in OchkoComputerPlay's loop.
constexpr int kComputerCardMillis = 400;  // between the computer's cards
constexpr int kStatusNone = -1;
constexpr int kStatusPeerAwaited = 13;
constexpr int kModeWaiting = 6;
// Ochko actions carry their meaning in the kind alone, so this card value goes with every Send.
constexpr int kNoCard = 255;  // the argument of every Ochko action

using Field = SnapshotField<OchkoModule>;
using namespace snapshot;

// The phase and the deck; the totals are counted from the hands again (docs/snapshot.md).
constexpr std::array kOchkoFields{
    Field{"Ochko: phase", kPhase, 1, 1, OchkoOpened, OchkoComputerPlayed,
          [](const OchkoModule& m, int) { return m.state.phase; },
          [](OchkoModule& m, int, int v) { m.state.phase = v; }},
    Field{"Ochko: deck size", PerGame(0, 0, 0), 1, 1, 20, kDeckSize,
          [](const OchkoModule& m, int) { return m.state.rules.deck; },
          [](OchkoModule& m, int, int v) { m.state.rules.deck = v; }},
};

// Each stripped rank removes four cards from the full deck, so a deck 16 cards short of kDeckSize
// drops its 4 lowest ranks. Deal, CardsFitDeck and CopiesInDeck all use this count, so they agree
// on which cards exist.
int RanksOutOfPlay(int deck)
{
    return (kDeckSize - deck) / 4;
}

// Hand order with no trumps, used after the deal, after every card taken and after the exchange,
// so both hands keep one settled order.
HandOrder OrderOf(const Session& session)
{
    return HandOrder{session.gameNumber, kNoTrumps, false, HandOrderSettingsFrom(session.settings)};
}

// The client judges the hands as the server sees them, so that both sides name one winner even
// where the rules favour the second seat (two aces in both hands).
int VerdictOf(const Session& session, const OchkoState& state)
{
    if (!state.network || session.netRole != NetClient)
        return OchkoVerdict(session.table, state.rules, state.totals);
    // The client's own hand is pile 0, but the server holds it as pile 1. A copy with the piles
    // and totals swapped is judged instead, and won and lost are then turned back. ResultNone and
    // ResultNotOver pass through unchanged.
    CardTable seen = session.table;
    std::swap(seen.grid[0], seen.grid[1]);
    std::swap(seen.pileCount[0], seen.pileCount[1]);
    const int result = OchkoVerdict(seen, state.rules, {state.totals[1], state.totals[0]});
    return result == ResultWon ? ResultLost : result == ResultLost ? ResultWon : result;
}

bool Animated(const Session& session)
{
    return session.settings.Flag(CardAnimation);
}

// A card the hands or the stock hold: below the deck's lowest rank, or twice, refuses a snapshot.
bool CardsFitDeck(const SnapshotBytes& bytes, int deck)
{
    // Counts each suit and rank combination across all piles of the record, so a second copy of
    // any card is caught.
    std::array<int, kDeckSize> seen{};
    const int lowest = RanksOutOfPlay(deck);
    for (int pile = 0; pile < kPileCount; ++pile) {
        int held = 0;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            // Each slot is stored as three bytes: suit, rank and a presence flag, as LoadState
            // reads them too.
            const int at = kGrid + (pile * kSlotCount + slot) * 3;
            if (bytes[at + 2] == 0)
                continue;
            ++held;
            const int suit = bytes[at];
            const int rank = bytes[at + 1];
            // A card of a stripped rank, or one already seen, makes the record unusable.
            if (rank < lowest || ++seen[suit * kRankCount + rank] > 1)
                return false;
        }
        // Only the two hands are limited, to two dealt cards plus five taken; the stock may hold
        // any number.
        if (pile < 2 && held > kOchkoMostHeld)
            return false;
    }
    return true;
}

}  // namespace

// Totals always come from the hands, never from a running sum, so they stay right after undo, load
// or exchange.
void OchkoModule::Recount(Session& session)
{
    state.totals = OchkoTotals(session.table, state.rules);
}

void OchkoModule::Deal(Session& session)
{
    CardTable& table = session.table;
    state.rules = OchkoRulesFrom(session.settings);
    // The low ranks leave the deck before any card is dealt, so a short deck never deals them.
    StripRanksBelow(table.deck, RanksOutOfPlay(state.rules.deck));
    // Each hand gets slots 0 and 1.
    for (int hand = 0; hand < 2; ++hand)
        for (int slot = 0; slot < 2; ++slot)
            table.DealToSlot(hand, slot);
    // The rest of the deck goes to the stock: deck minus four cards, for example 32 cards from a
    // deck of 36.
    for (int slot = 0; slot < state.rules.deck - 4; ++slot)
        table.DealToSlot(kOchkoStock, slot);
    SortHand(table, 0, OrderOf(session));
    SortHand(table, 1, OrderOf(session));
    table.Recount();
    state.phase = OchkoHumanTakes;
    // Zeroed here; PlayDeal counts the totals once the deal has been shown.
    state.totals = {};
    state.gameStartMilliseconds = session.clock->Milliseconds();
    state.network = session.netRole != NetNone;
    state.waiting = false;
    state.partnerPassed = false;
}

// Nothing is sent once PartnerGone has cleared state.network, or when there is no partner.
void OchkoModule::Send(Session& session, int kind) const
{
    if (state.network && session.partner)
        session.partner->Send(kNoCard, kind);
}

// While waiting, ButtonEnabled refuses every button, and PartnerActionLawful accepts the partner's
// actions.
void OchkoModule::WaitForPartner(Session& session)
{
    state.waiting = true;
    session.view->ShowStatus(kStatusPeerAwaited, kModeWaiting);
}

void OchkoModule::PlayDeal(Session& session)
{
    // Two players; the returned style is kept so the next deal shows a different animation.
    DealShowInput input{2, dealStyle_};
    // No card is turned face up at the deal in this game.
    input.openCardShown = false;
    dealStyle_ = ShowDeal(session, input);
    Recount(session);
    session.view->ShowStatus(kStatusNone, -1);
    session.view->Redraw();
    if (observer)
        observer->Dealt();
    // Only a deal that JudgedAtDeal flags is judged. With onlyOnResult set, an undecided verdict
    // leaves the phase untouched and play goes on.
    if (JudgedAtDeal(session.table, state.rules, state.totals) && JudgeEnd(session, true))
        return;
    // The client waits while the server's player takes first.
    if (state.network && session.netRole == NetClient)
        WaitForPartner(session);
}

TableLayout OchkoModule::Layout(const LayoutInput& input) const
{
    return LayoutSharedShape(input);
}

// The frame with the computer's hand in the top row, as backs until the cards are open, the stock
// as backs, and no table.
void OchkoModule::Compose(const Session& session, TableScene& scene) const
{
    // The background view draws no cards; the stock-only view draws a single back at stock slot 1.
    if (session.dealView == DealView::Background)
        return;
    if (session.dealView == DealView::StockOnly) {
        const FramePoint at = SlotPoint(session, kOchkoStock, 1);
        scene.AddCard(CardPicture{static_cast<std::int16_t>(session.settings.CardBackPicture()), true}, at.x, at.y);
        return;
    }
    FrameInput in;
    in.table = &session.table;
    in.layout = &session.layout;
    in.game = session.gameNumber;
    in.players = 2;
    in.netRole = session.netRole;
    in.design = session.settings.Get(DeckFaceSet);
    in.back = session.settings.CardBackPicture();
    in.endDisplayOn = session.endDisplayOn;
    in.options.opponentInRow = true;
    // The computer's cards show their faces only after the cards are opened, and only in the
    // position view.
    in.options.opponentsFaceUp = state.phase == OchkoOpened && session.dealView == DealView::Position;
    in.options.ownHandHidden = session.dealView == DealView::HandsAsBacks;
    in.options.tableShown = false;
    in.options.trumpShown = false;
    in.options.firstStockBack = 0;
    ComposeFrame(in, scene);
}

GamePanelState OchkoModule::Panel(const Session& session) const
{
    GamePanelState panel;
    panel.active = true;
    // Both totals are handed to the panel, but the computer's stays hidden until the cards are
    // open.
    panel.points = state.totals;
    panel.secondHidden = state.phase != OchkoOpened;
    panel.ownButtons = 0;
    // Bit n stands for the button with tag n; with Take and Pass enabled the mask is 3.
    for (int tag = OchkoTakeButton; tag <= OchkoOpenButton; ++tag)
        if (ButtonEnabled(session, tag))
            panel.ownButtons |= 1 << tag;
    return panel;
}

void OchkoModule::PanelButton(Session& session, int button)
{
    // Panel buttons numbered from kOwnPanelButton map onto tags 0, 1 and 2.
    if (button >= kOwnPanelButton)
        BitBtnOchkoClick(session, button - kOwnPanelButton);
}

GameControlSet OchkoModule::Controls(const Session& session) const
{
    GameControlSet controls = GameModule::Controls(session);
    // Once the cards are open the Ochko panel is hidden; until then its buttons are added to the
    // controls.
    if (state.phase == OchkoOpened)
        controls.shown &= static_cast<std::uint16_t>(~ShowPanelOchko);
    else
        controls.extras |= ExtraOchkoButtons;
    return controls;
}

GameStatusFacts OchkoModule::StatusFacts(const Session& session) const
{
    GameStatusFacts facts;
    facts.stockPile = kOchkoStock;
    facts.stockCount = session.table.pileCount[kOchkoStock];
    return facts;
}

bool OchkoModule::ButtonEnabled(const Session& session, int tag) const
{
    // While this side waits for its partner, no button takes a press.
    if (state.waiting)
        return false;
    switch (tag) {
    case OchkoTakeButton:
        // The human holds at most limit + 2 cards, the two dealt plus the limit. With limit 3,
        // Take works while he holds 4 or fewer and the stock is not empty.
        return state.phase == OchkoHumanTakes && session.table.pileCount[kOchkoStock] > 0 &&
               session.table.pileCount[0] < state.rules.limit + 2;
    case OchkoPassButton: return state.phase == OchkoHumanTakes || state.phase == OchkoHumanAtLimit;
    case OchkoOpenButton:
        // Only the server opens a network game.
        return state.phase == OchkoComputerPlayed && !(state.network && session.netRole == NetClient);
    default: return false;
    }
}

void OchkoModule::TakeCard(Session& session, int player, int slot)
{
    CardTable& table = session.table;
    const Card card = table.grid[kOchkoStock][slot];
    // The card goes to the hand's next free slot, equal to its current count.
    const int target = table.pileCount[player];
    const FramePoint from = SlotPoint(session, kOchkoStock, slot);
    MoveCard(table, player, target, kOchkoStock, slot);
    // Closes the gap left in the stock, so its count stays equal to its top slot plus one.
    table.CompactPile(kOchkoStock);
    // Layout is redone before the destination point is read, since the hand has grown by one card.
    session.Relayout();
    const FramePoint to = SlotPoint(session, player, target);
    // The human sees the card's face; the computer's card travels as a back.
    const CardPicture picture = player == 0 ? FacePicture(session, card) : BackPicture(session);
    ShowArrival(*session.view, table, player, target, Animated(session),
                {player == 0 ? EffectTake : EffectComputerCard, picture, {from.x, from.y}, {to.x, to.y}});
    // The card first arrives at the end of the hand and is then sorted into place, so it can move
    // after the animation.
    SortHand(table, player, OrderOf(session));
    Recount(session);
    if (observer)
        observer->Took(player, CardCode(card), slot);
    session.view->Redraw();
}

void OchkoModule::BitBtnOchkoClick(Session& session, int tag)
{
    CardTable& table = session.table;
    switch (tag) {
    case OchkoTakeButton: {
        // Take is ignored in every phase except HumanTakes.
        if (state.phase != OchkoHumanTakes)
            return;
        // A press refused at the limit moves the phase to HumanAtLimit. When only the stock is
        // empty, nothing changes.
        if (!ButtonEnabled(session, tag)) {
            // At the limit, or with the stock gone, the button only gives way.
            if (table.pileCount[0] >= state.rules.limit + 2)
                state.phase = OchkoHumanAtLimit;
            return;
        }
        // The snapshot is saved before the card moves, so undo returns to the hand without it.
        if (session.snapshotsKept)
            SaveSnapshot(session, SourceUndo);
        session.undoStepExists = true;
        // The human always draws the stock's top slot; the partner's takes in ApplyPartnerAction
        // do the same.
        TakeCard(session, 0, table.pileCount[kOchkoStock] - 1);
        session.view->ShowStatus(kStatusNone, -1);
        // The phase is set from the hand's size after the card: the hand that reaches limit + 2
        // goes to HumanAtLimit.
        state.phase = table.pileCount[0] >= state.rules.limit + 2 ? OchkoHumanAtLimit : OchkoHumanTakes;
        Send(session, OchkoSendTake);
        return;
    }
    case OchkoPassButton:
        if (!ButtonEnabled(session, tag))
            return;
        if (session.snapshotsKept)
            SaveSnapshot(session, SourceUndo);
        session.undoStepExists = true;
        if (observer)
            observer->Passed();
        // In network play the computer does not move. This side ends its turn, cannot undo it, and
        // waits for the partner's cards and pass.
        if (state.network) {
            // The partner takes its cards on its own table; then the server opens.
            state.phase = OchkoComputerPlayed;
            session.undoStepExists = false;
            Send(session, OchkoSendPass);
            WaitForPartner(session);
            return;
        }
        // undoStepExists is still true when OchkoComputerPlay hands it to GameLongEnough, and it
        // is cleared only afterwards.
        OchkoComputerPlay(session);
        state.phase = OchkoComputerPlayed;
        // The computer's cards are not taken back.
        session.undoStepExists = false;
        return;
    case OchkoOpenButton:
        if (!ButtonEnabled(session, tag))
            return;
        if (observer)
            observer->Opened();
        // The open action is sent before judging, so the partner opens and judges the same hands.
        Send(session, OchkoSendOpen);
        // With onlyOnResult false the cards open even when the verdict is undecided.
        JudgeEnd(session, false);
        return;
    default: return;
    }
}

void OchkoModule::OchkoComputerPlay(Session& session)
{
    CardTable& table = session.table;
    // longEnough comes from the undo flag and the time since the deal or the load.
    const bool longEnough =
        GameLongEnough(session.undoStepExists, state.gameStartMilliseconds, session.clock->Milliseconds());
    // cheatCounter lives in the module rather than in state, so it carries from game to game and
    // is never saved.
    const OchkoPlan plan = OchkoDecide(table, state.rules, session.random, longEnough, cheatCounter);
    if (observer)
        observer->Planned(plan);
    // An exchange replaces the computer's whole turn: its two cards swap with two stock aces and
    // it takes nothing more.
    if (plan.exchange) {
        std::array<int, 2> gave{};
        std::array<int, 2> took{};
        // The codes are read before each swap, so gave holds the computer's old cards and took the
        // stock's aces.
        for (int i = 0; i < 2; ++i) {
            gave[i] = table.CardCodeAt(1, i);
            took[i] = table.CardCodeAt(kOchkoStock, plan.aceSlots[i]);
            table.SwapSlots(1, i, kOchkoStock, plan.aceSlots[i]);
        }
        SortHand(table, 1, OrderOf(session));
        Recount(session);
        if (observer)
            observer->Exchanged(gave, took, plan.aceSlots);
        session.view->Redraw();
        return;
    }
    // Every card is tested before it is drawn. The stop test sees the totals that TakeCard
    // recounted after the previous card, and the draws stop once the stock has shrunk to plan.slot
    // or below.
    for (int taken = 0; taken < plan.cards; ++taken) {
        // A seat taken over from a network partner may already hold cards of its own.
        if (table.pileCount[1] >= state.rules.limit + 2)
            break;
        if (OchkoComputerStops(state.totals) || plan.slot >= table.pileCount[kOchkoStock])
            break;
        session.view->Pause(kComputerCardMillis);
        TakeCard(session, 1, plan.slot);
    }
}

bool OchkoModule::JudgeEnd(Session& session, bool onlyOnResult)
{
    // The hands are recounted first, so the verdict never rests on stale totals.
    Recount(session);
    const int result = VerdictOf(session, state);
    // With onlyOnResult, an undecided verdict changes nothing. Without it, the cards are opened
    // but no result is recorded and false is returned.
    if (result == ResultNotOver) {
        if (!onlyOnResult)
            state.phase = OchkoOpened;
        return false;
    }
    state.phase = OchkoOpened;
    // Clearing waiting keeps the ended game from accepting partner actions.
    state.waiting = false;
    if (state.network && session.partner)
        session.partner->GameEnding();
    // With no winner only the tie effect plays, and no outcome is recorded.
    if (result == ResultNone)
        session.view->PlayEffect(EffectTie, -1);  // no winner: nothing counts
    else
        RecordOutcome(session, result);
    if (observer)
        observer->Ended(result, state.totals);
    session.view->CloseGameControls();
    session.view->ShowStatus(kStatusNone, -1);
    session.view->Redraw();
    return EndWithCode(session, EndCodeOf(result));
}

void OchkoModule::SaveState(const Session&, SnapshotBytes& bytes) const
{
    // Only the phase and the deck are written; LoadState rebuilds the totals from the record's
    // hands.
    WriteFields<OchkoModule>(kOchkoFields, *this, bytes);
}

bool OchkoModule::CheckState(const Session&, const SnapshotBytes& bytes) const
{
    if (!FieldsInRange<OchkoModule>(kOchkoFields, bytes))
        return false;
    // FieldsInRange has already kept the deck within 20 … kDeckSize; only multiples of four remove
    // whole ranks.
    const int deck = ReadSnapshotInt(bytes, PerGame(0, 0, 0), 1);
    return deck % 4 == 0 && CardsFitDeck(bytes, deck);
}

void OchkoModule::LoadState(Session& session, const SnapshotBytes& bytes)
{
    const int deck = ReadSnapshotInt(bytes, PerGame(0, 0, 0), 1);
    // The other rules come from the current settings; only the deck comes from the record.
    state.rules = OchkoRulesFrom(session.settings);
    ReadFields<OchkoModule>(kOchkoFields, *this, bytes);
    state.rules.deck = deck;
    // The clock restarts at load, so the computer's longEnough test counts from here.
    state.gameStartMilliseconds = session.clock->Milliseconds();
    // The grid is restored after this part: the totals come from the record's hands.
    CardTable hands;
    for (int pile = 0; pile < 2; ++pile)
        for (int slot = 0; slot < kSlotCount; ++slot) {
            const int at = kGrid + (pile * kSlotCount + slot) * 3;
            hands.grid[pile][slot] = Card{bytes[at], bytes[at + 1], bytes[at + 2]};
        }
    state.totals = OchkoTotals(hands, state.rules);
}

void OchkoModule::Restored(Session& session)
{
    // The totals are counted again on the restored table, which replaces the ones built from the
    // record in LoadState.
    Recount(session);
    session.view->ShowStatus(kStatusNone, -1);
    session.view->Redraw();
}

}  // namespace tamlo

namespace tamlo {

// The network questions.

bool OchkoModule::PartnerKindKnown(int game, int kind) const
{
    return game == kOchkoGame && kind >= OchkoSendTake && kind <= OchkoSendOpen;
}

// Every frame carries the server's deck in the neutral value 2.
int OchkoModule::FrameDeckSize(int game, int ruleDeck, const PartnerFacts& facts) const
{
    // For Ochko the server's deck in value 2 overrides the locally configured deck.
    return game == kOchkoGame ? facts.values[2] : ruleDeck;
}

int OchkoModule::CopiesInDeck(int game, int, int deckSize, int code) const
{
    // A deck size that OchkoDeckFrom would replace counts as no deck, and so does a code outside
    // the full deck.
    if (game != kOchkoGame || OchkoDeckFrom(deckSize) != deckSize || code < 0 || code >= kDeckSize)
        return 0;
    // code % kRankCount is the rank. A rank at or above the stripped ones exists once, all others
    // never.
    return code % kRankCount >= RanksOutOfPlay(deckSize) ? 1 : 0;
}

int OchkoModule::CardsOnPiles(int game, int, int deckSize) const
{
    // Every card of the deck lies in a hand or in the stock.
    return game == kOchkoGame && OchkoDeckFrom(deckSize) == deckSize ? deckSize : 0;
}

void OchkoModule::FillFrameFacts(const Session&, PartnerFacts& facts) const
{
    // This side has the move exactly while it is not waiting.
    facts.ownInitiative = !state.waiting;
    facts.phase = state.phase;
    facts.values[2] = static_cast<std::int16_t>(state.rules.deck);
    facts.values[3] = static_cast<std::int16_t>(OchkoPackedRules(state.rules));
}

// The client plays by the server's deck, limit, ace and judging options; its own level and
// settings stay as they are.
void OchkoModule::RebuildDeal(Session& session, const PartnerFacts& facts)
{
    // Everything from the last game is dropped before the server's rules are applied.
    state = OchkoState{};
    state.rules = OchkoRulesFrom(session.settings);
    // When the server's values do not unpack, the local rules stay and the deck is taken as the
    // stock plus the four dealt cards.
    if (!OchkoUnpackRules(facts.values[2], facts.values[3], state.rules))
        state.rules.deck = session.table.pileCount[kOchkoStock] + 4;
    state.network = true;
    state.gameStartMilliseconds = session.clock->Milliseconds();
    // Pile counts are rebuilt from the received grid before sorting.
    session.table.Recount();
    SortHand(session.table, 0, OrderOf(session));
    SortHand(session.table, 1, OrderOf(session));
    // A loaded position skips the deal show and the deal-time judgement; the client waits at once.
    if (facts.loadedPosition) {
        // A game the server loaded goes on from its deal: the server's player takes first.
        Recount(session);
        session.view->RedrawTable(true);
        WaitForPartner(session);
        return;
    }
    PlayDeal(session);
}

// The partner acts only while this side waits for its turn: a card while it holds fewer than
// N + 2 and the stock has one, or its pass; the cards are opened only by the server, after both
// have passed.
bool OchkoModule::PartnerActionLawful(const Session& session, const PartnerFacts& facts) const
{
    const CardTable& table = session.table;
    // The partner may act only while this side waits, in network play and before the cards are
    // opened.
    if (!state.network || !state.waiting || state.phase == OchkoOpened)
        return false;
    switch (facts.kind) {
    case OchkoSendTake:
        // The partner's hand is pile 1, held to the same limit + 2 as the human's, and it needs a
        // stock card to draw.
        return !state.partnerPassed && table.pileCount[1] < state.rules.limit + 2 && table.pileCount[kOchkoStock] > 0;
    case OchkoSendPass: return !state.partnerPassed;
    case OchkoSendOpen:
        // Only the client accepts an open, after its partner has passed and it has itself passed.
        return session.netRole == NetClient && state.partnerPassed && state.phase == OchkoComputerPlayed;
    default: return false;
    }
}

void OchkoModule::ApplyPartnerAction(Session& session, const PartnerFacts& facts)
{
    if (!PartnerActionLawful(session, facts))
        return;
    switch (facts.kind) {
    // The partner's card comes from the stock's top slot, as the human's does.
    case OchkoSendTake: TakeCard(session, 1, session.table.pileCount[kOchkoStock] - 1); return;
    case OchkoSendPass:
        // On the server "Открыть карты" is next; on the client its own turn begins.
        state.partnerPassed = true;
        state.waiting = false;
        // On the server this side has already passed, so the phase stays and Open becomes enabled.
        // On the client its own turn begins, already at the limit if its hand is full.
        if (state.phase != OchkoComputerPlayed)
            state.phase = session.table.pileCount[0] >= state.rules.limit + 2 ? OchkoHumanAtLimit : OchkoHumanTakes;
        session.view->ShowStatus(kStatusNone, -1);
        session.view->Redraw();
        return;
    case OchkoSendOpen:
        if (observer)
            observer->Opened();
        JudgeEnd(session, false);
        return;
    default: return;
    }
}

// The connection broke: the computer takes the partner's seat and its turn if it was due.
void OchkoModule::PartnerGone(Session& session)
{
    // Read before it is cleared: only a side that was waiting owes the partner's move.
    const bool wasWaiting = state.waiting;
    state.network = false;
    state.waiting = false;
    // Opened, or this side's own turn: nothing is due, only a redraw.
    if (state.phase == OchkoOpened || !wasWaiting) {
        session.view->Redraw();
        return;
    }
    // This side passed and the partner had not: the computer plays seat 1 with the cards it
    // already holds, and the loop's limit check covers them.
    if (state.phase == OchkoComputerPlayed && !state.partnerPassed)
        OchkoComputerPlay(session);
    // This side was waiting for its turn, such as the client at the deal, so its turn now begins.
    if (state.phase != OchkoComputerPlayed)
        state.phase = session.table.pileCount[0] >= state.rules.limit + 2 ? OchkoHumanAtLimit : OchkoHumanTakes;
    session.view->ShowStatus(kStatusNone, -1);
    session.view->Redraw();
}

}  // namespace tamlo
