/*
 * Runs six card fortunes on a shared Session, switching on `session.gameNumber` throughout. `Deal`
 * fills the piles and resets `state`, and `PlayDeal` resets the view. `Compose` draws the piles
 * the current stage needs. `HitTest` limits hits to `PressablePiles`, and `PointerUp` passes a
 * left press to `Press`, which sends it to one handler per game. Each handler moves cards with
 * `LayCard`, which shows them flying, and advances `state.stage`, `chosen` and `marked`. It
 * reports each step to the optional observer through `Heard` and usually ends in `Tell`, which
 * sets `state.told` so that `PressablePiles` offers nothing more.
 */
#include "fortune_module.h"

#include <algorithm>

#include "deal_show.h"
#include "live_settings.h"
#include "pile_press.h"
#include "session.h"
#include "sounds.h"
#include "table_view.h"

namespace tamlo {

namespace {

// How long `DrawForHeart` keeps the drawn stock card on view before judging the press.
constexpr int kShownMilliseconds = 1000;
// Ring count passed to `AddMark` for the card a verdict points at.
constexpr int kMarkRings = 2;

// Screen position of a slot, read from the layout's per-pile, per-slot tables.
Point PlaceOf(const Session& session, int pile, int slot)
{
    return {session.layout.SlotX[pile][slot], session.layout.SlotY[pile][slot]};
}

// Card codes of a pile from bottom (slot 0) to top, one per counted slot.
std::vector<int> CodesOf(const CardTable& table, int pile)
{
    std::vector<int> codes(table.pileCount[pile]);
    for (int slot = 0; slot < table.pileCount[pile]; ++slot) codes[slot] = table.CardCodeAt(pile, slot);
    return codes;
}

// First slot holding `code`, or -1 when the pile lacks it; `PyramidVerdict` turns that -1 into
// verdict 0.
int SlotOfCode(const CardTable& table, int pile, int code)
{
    for (int slot = 0; slot < table.pileCount[pile]; ++slot)
        if (table.CardCodeAt(pile, slot) == code)
            return slot;
    return -1;
}

bool Animated(const Session& session)
{
    return session.settings.Flag(CardAnimation);
}

// The top card of `from` goes onto `to` and is seen flying there from `start`, face up or as a
// back; `record` keeps a copy on the record pile.
void LayCard(Session& session, int from, int to, bool face, Point start, bool record)
{
    const Card card = PopCard(session.table, from);
    PushCard(session.table, to, card);
    // The same card then sits in both `to` and the record pile.
    if (record)
        PushCard(session.table, kRecordPile, card);
    // Read after the push, so this is the slot the card has just landed in.
    const int slot = session.table.pileCount[to] - 1;
    const CardFlight flight{EffectDeal, face ? FacePicture(session, card) : PackBack(session), start,
                            PlaceOf(session, to, slot)};
    ShowArrival(*session.view, session.table, to, slot, Animated(session), flight);
}

// Position of the top card; an empty pile gives slot 0's place, so the first card laid into an
// empty row still has a target.
Point TopOf(const Session& session, int pile)
{
    return PlaceOf(session, pile, std::max(0, session.table.pileCount[pile] - 1));
}

// Adds every present card of the pile, bottom first, so the top card is the last item added.
void AddPile(const Session& session, TableScene& scene, int pile, bool face)
{
    const CardTable& table = session.table;
    for (int slot = 0; slot < table.pileCount[pile]; ++slot) {
        if (!table.IsPresent(pile, slot))
            continue;
        const Point at = PlaceOf(session, pile, slot);
        scene.AddCard(face ? FacePicture(session, table.grid[pile][slot]) : PackBack(session), at.x, at.y);
    }
}

// Duzhina, Destiny and any other game open with the plain press-the-deck prompt.
int StatusPromptOf(int game)
{
    switch (game) {
        case kPiramidka: return PromptWish;
        case kChaturanga: return PromptLaySquares;
        case kNewFriend: return PromptName;
        case kMarriage: return PromptAsker;
        default: return PromptPressDeck;
    }
}

// A `rowLength` of 0 marks a flat list; a positive one tells the log to split the values into rows
// of that length.
FortuneEvent::List ListOf(const char* key, std::vector<int> values, int rowLength = 0)
{
    return FortuneEvent::List{key, std::move(values), rowLength};
}

}  // namespace

// Events are dropped when no observer is attached.
void FortuneModule::Heard(FortuneEvent event) const
{
    if (observer)
        observer->Heard(event);
}

void FortuneModule::Deal(Session& session)
{
    // Clears stage, marks and `told` from any earlier fortune before the new deal.
    state = FortuneState{};
    CardTable& table = session.table;
    switch (session.gameNumber) {
        case kPiramidka:
            // Only cards ranked `kSeven` and up go to the heap, and the top `kWishCards` of them
            // become the cards to wish on.
            DealDeckTo(table, kPyramidHeap, kSeven);
            for (int k = 0; k < kWishCards; ++k) PushCard(table, kWishPile, PopCard(table, kPyramidHeap));
            break;
        case kMarriage:
            // A lowest rank of 0 puts every present card in the pack.
            DealDeckTo(table, kMarriagePack, 0);
            // The four cards to choose from are shown as copies: the pack keeps them, so the
            // chosen card can come up.
            for (const int code : kAskerCodes) PushCard(table, kAskers, CardFromCode(code));
            break;
        // The other fortunes get every present card ranked `kSix` and up on pile 0.
        default: DealDeckTo(table, 0, kSix); break;
    }
}

void FortuneModule::PlayDeal(Session& session)
{
    TableView& view = *session.view;
    // The -1 and the empty reading leave no text or reading from an earlier fortune on screen
    // before the first prompt.
    view.ShowFortuneText(-1);
    view.ShowReading({});
    view.Redraw();
    view.ShowStatus(StatusPromptOf(session.gameNumber), -1);
}

void FortuneModule::Compose(const Session& session, TableScene& scene) const
{
    const int game = session.gameNumber;
    const CardTable& table = session.table;
    switch (game) {
        case kPiramidka:
            AddPile(session, scene, kPyramidHeap, false);
            AddPile(session, scene, kWishPile, true);
            AddPile(session, scene, kPyramidPile, true);
            // The marked card is drawn a second time over the laid cards, so the rings sit on an
            // uncovered face.
            if (state.marked >= 0) {
                const Point at = PlaceOf(session, kPyramidPile, state.marked);
                scene.AddCard(FacePicture(session, table.grid[kPyramidPile][state.marked]), at.x, at.y);
                scene.AddMark(at.x, at.y, kMarkRings);
            }
            return;
        case kChaturanga: {
            AddPile(session, scene, 0, false);
            AddPile(session, scene, kChaturangaStock, false);
            // While `DrawForHeart` pauses, the drawn card shows face up over the stock's top back.
            if (state.shown >= 0 && table.pileCount[kChaturangaStock] > 0) {
                const Point at = TopOf(session, kChaturangaStock);
                scene.AddCard(FacePicture(session, CardFromCode(state.shown)), at.x, at.y);
            }
            for (int pile = kFirstSquare; pile <= kLastSquare; ++pile) {
                AddPile(session, scene, pile, true);
                // Relies on `AddPile` adding the top card last, so the scene's last item is the
                // selected pile's top card.
                if (pile == state.selected && table.pileCount[pile] > 0) {
                    scene.items[scene.count - 1].kind = SceneItemKind::Tinted;
                }
            }
            return;
        }
        case kNewFriend:
            // Name piles stay face down; the pass piles turn face up once the name has been
            // accepted (stage not 0).
            for (int pile = 0; pile <= kFirstNamePile + kMostNamePiles - 1; ++pile) {
                const bool open = state.stage != 0 &&
                                  (pile == kPassFirst || pile == kPassLast || pile == kPassThird || pile == kPassSecond);
                AddPile(session, scene, pile, open);
            }
            return;
        case kMarriage: {
            // Stage 0 shows the four cards to choose from, stages 2 and 4 the mixed stacks face
            // down, and the other stages the laid row face up.
            const bool stacks = state.stage == 2 || state.stage == 4;
            const int pile = state.stage == 0 ? kAskers : stacks ? kMarriageStacks : kMarriageRow;
            AddPile(session, scene, pile, !stacks);
            if (state.marked >= 0 && state.marked < table.pileCount[pile]) {
                const Point at = PlaceOf(session, pile, state.marked);
                // Drawn again over its neighbours, face up even among the backs.
                scene.AddCard(FacePicture(session, table.grid[pile][state.marked]), at.x, at.y);
                scene.AddMark(at.x, at.y, kMarkRings);
            }
            return;
        }
        default:
            AddPile(session, scene, 0, false);
            AddPile(session, scene, 1, true);
            return;
    }
}

std::vector<int> FortuneModule::PressablePiles(const Session& session) const
{
    // Once told, nothing can be pressed, so `HitTest` finds no target.
    if (state.told)
        return {};
    switch (session.gameNumber) {
        case kPiramidka: return {kWishPile};
        case kChaturanga:
            // Before the squares are laid, only the pack is live; afterwards only the square piles
            // are.
            if (!state.laid)
                return {0};
            return {kFirstSquare, 2, 3, 4, 5, 6, 7, 8, kLastSquare};
        case kMarriage: return {state.stage == 0 ? kAskers : kMarriageRow};
        case kNewFriend: return {state.stage == 0 ? 0 : kGathered};
        default: return {0};
    }
}

// Fills `target` with whatever laid card of a pressable pile lies under the point; the return
// value is -1 whatever is hit.
int FortuneModule::HitTest(const Session& session, int x, int y, PointerTarget& target) const
{
    target.Reset();
    target.x = x;
    target.y = y;
    const std::vector<int> piles = PressablePiles(session);
    HitLaidCard(session, x, y, piles, target);
    return -1;
}

void FortuneModule::PointerUp(Session& session, int button)
{
    // Only button 0 acts, and it uses the pile and slot the earlier hit test stored in
    // `session.pointer`.
    if (button == 0)
        Press(session, session.pointer.targetPile, session.pointer.targetSlot);
}

// Duzhina, New Friend and Destiny ignore which card was pressed; any press moves them on.
void FortuneModule::Press(Session& session, int pile, int slot)
{
    switch (session.gameNumber) {
        case kPiramidka: PressPiramidka(session, pile, slot); break;
        case kDuzhina: PressDuzhina(session); break;
        case kChaturanga: PressChaturanga(session, pile, slot); break;
        case kNewFriend: PressNewFriend(session); break;
        case kMarriage: PressMarriage(session, pile, slot); break;
        case kDestiny: PressDestiny(session); break;
        default: break;
    }
}

// Every fortune except Destiny ends here; `told` is what stops further presses in most handlers.
void FortuneModule::Tell(Session& session, int entry, int verdict)
{
    state.told = true;
    state.verdict = verdict;
    session.view->ShowStatus(-1, -1);
    session.view->ShowFortuneText(entry);
    session.view->Redraw();
}

void FortuneModule::PressPiramidka(Session& session, int pile, int slot)
{
    CardTable& table = session.table;
    // Only a card actually lying in the wish pile is accepted, and only once.
    if (state.told || pile != kWishPile || slot < 0 || slot >= table.pileCount[kWishPile])
        return;
    // The wished card's code is kept so it can be found again after the pack is mixed.
    state.chosen = table.CardCodeAt(kWishPile, slot);
    state.stage = 1;
    Heard({"wish", {{"card", state.chosen}}, {}});
    // Every wish card goes back into the heap; only the code chosen above remembers which one was
    // wished on.
    while (table.pileCount[kWishPile] > 0)
        LayCard(session, kWishPile, kPyramidHeap, true, TopOf(session, kWishPile), false);
    // The pack shuffled again; the pyramid is laid from its top.
    MixPile(table, kPyramidHeap, table.pileCount[kPyramidHeap], session.random);
    session.view->Redraw();
    // Each pyramid card is also copied to the record pile.
    for (int k = 0; k < kPyramidCards; ++k)
        LayCard(session, kPyramidHeap, kPyramidPile, true, TopOf(session, kPyramidHeap), true);
    Heard({"pyramid", {}, {ListOf("cards", CodesOf(table, kPyramidPile))}});
    // The slot the wished card landed in decides the verdict: `PyramidVerdict` gives the pyramid
    // row it lies in, or 0 when it was not dealt.
    const int found = SlotOfCode(table, kPyramidPile, state.chosen);
    const int verdict = PyramidVerdict(found);
    state.marked = found;
    // The win effect plays only when the wished card came up.
    if (found >= 0)
        session.view->PlayEffect(EffectWin, PhraseNone);
    Tell(session, kPiramidkaTexts + verdict, verdict);
    Heard({"verdict", {{"game", kPiramidka}, {"text", verdict}, {"marked", found}}, {}});
}

void FortuneModule::PressDuzhina(Session& session)
{
    CardTable& table = session.table;
    if (state.told)
        return;
    state.stage = 1;
    while (table.pileCount[0] > 0) LayCard(session, 0, kDozenPile, true, TopOf(session, 0), true);
    Heard({"lay", {}, {ListOf("cards", CodesOf(table, kDozenPile))}});
    // Scores the first `kDozenCards` laid cards as rows of `kDozenColumns`; the verdict indexes
    // the Duzhina texts.
    const int pairs = DozenPairs(std::span<const Card>(table.grid[kDozenPile].data(), kDozenCards));
    const int verdict = DozenVerdict(pairs);
    Tell(session, kDuzhinaTexts + verdict, verdict);
    Heard({"verdict", {{"game", kDuzhina}, {"text", verdict}, {"pairs", pairs}}, {}});
}

void FortuneModule::PressChaturanga(Session& session, int pile, int slot)
{
    CardTable& table = session.table;
    if (state.told) {
        // A press after a came-out verdict only shows its text again; other finished states ignore
        // presses.
        if (state.stage == kCameOut)
            session.view->ShowFortuneText(kCameOutText);
        return;
    }
    if (!state.laid) {
        // Pile 1 takes the first four cards from the pack's top, its bottom first, then pile 2, …
        for (int square = kFirstSquare; square <= kLastSquare; ++square)
            for (int k = 0; k < kCardsPerSquare; ++k) LayCard(session, 0, square, false, TopOf(session, 0), false);
        state.laid = true;
        FortuneEvent lay{"lay", {}, {}};
        std::vector<int> cards;
        for (int square = kFirstSquare; square <= kLastSquare; ++square) {
            const std::vector<int> codes = CodesOf(table, square);
            cards.insert(cards.end(), codes.begin(), codes.end());
        }
        // The nine squares go out as one flat list with a row length of `kCardsPerSquare`, so the
        // log can split it back into piles.
        lay.lists.push_back(ListOf("piles", std::move(cards), kCardsPerSquare));
        Heard(std::move(lay));
        session.view->Redraw();
        session.view->ShowStatus(PromptPairs, -1);
        // If no two tops share a rank straight after laying, the stuck path runs at once; -1, -1
        // means no card was pressed.
        if (SquaresStuck(table))
            LayPairs(session, -1, -1);
        return;
    }
    // Stage 0 is pairing; any other stage (the did-not-come-out one) draws from the stock.
    if (state.stage == 0)
        LayPairs(session, pile, slot);
    else
        DrawForHeart(session, pile);
}

// Pairing takes two presses, each on a square's top card: the first selects a pile, and the second
// either takes a matching pair or just clears the selection.
void FortuneModule::LayPairs(Session& session, int pile, int slot)
{
    CardTable& table = session.table;
    // Only the top card of a square pile counts; (-1, -1) and lower cards give `top` false.
    const bool top = pile >= kFirstSquare && pile <= kLastSquare && slot >= 0 && slot == table.pileCount[pile] - 1;
    if (top && state.selected < 0) {
        state.selected = pile;
        session.view->Redraw();
        return;
    }
    const int selected = state.selected;
    // The selection is cleared on every second press, match or not, so a wrong press starts over.
    state.selected = -1;
    // A pair needs two different piles whose top cards have the same rank.
    if (top && selected != pile && table.grid[pile][slot].rank == table.grid[selected][table.pileCount[selected] - 1].rank) {
        // The undo point is taken before either card moves, so undo brings back both.
        TakeUndoPoint(session);
        const Card first = PopCard(table, selected);
        const Card second = PopCard(table, pile);
        PushCard(table, kTakenAway, first);
        PushCard(table, kTakenAway, second);
        Heard({"pair", {}, {ListOf("cards", {CardCode(first), CardCode(second)})}});
        session.view->PlayEffect(EffectTake, PhraseNone);
    }
    session.view->Redraw();
    bool empty = true;
    // With every square empty the fortune came out; this is checked before the stuck test, which
    // is false for empty squares anyway.
    for (int square = kFirstSquare; square <= kLastSquare; ++square) empty = empty && table.pileCount[square] == 0;
    if (empty) {
        state.stage = kCameOut;
        Tell(session, kCameOutText, kCameOut);
        Heard({"verdict", {{"game", kChaturanga}, {"text", kCameOut}}, {}});
        return;
    }
    // While some pair can still be made, play continues.
    if (!SquaresStuck(table))
        return;
    // It did not come out: a new pack; its nine hearts one a pile by rank, the rest the stock.
    for (int pile = kFirstSquare; pile <= kTakenAway; ++pile)
        while (table.pileCount[pile] > 0) PopCard(table, pile);
    // The new pack is built from codes, keeping every card ranked `kSix` and up, independent of
    // `table.deck`.
    for (int code = 0; code < kDeckSize; ++code)
        if (CardFromCode(code).rank >= kSix)
            PushCard(table, kChaturangaStock, CardFromCode(code));
    MixPile(table, kChaturangaStock, table.pileCount[kChaturangaStock], session.random);
    // Copied before the stock is emptied, because `PopCard` blanks each slot it takes.
    const Pile pack = table.grid[kChaturangaStock];
    const int count = table.pileCount[kChaturangaStock];
    while (table.pileCount[kChaturangaStock] > 0) PopCard(table, kChaturangaStock);
    for (int k = 0; k < count; ++k)
        PushCard(table, pack[k].suit == 3 ? pack[k].rank - 3 : kChaturangaStock, pack[k]);
    // A stage that is no longer 0 sends later presses to `DrawForHeart`.
    state.stage = kDidNotComeOut;
    Heard({"stuck", {}, {ListOf("stock", CodesOf(table, kChaturangaStock))}});
    session.view->Redraw();
    session.view->ShowStatus(PromptHearts, -1);
}

void FortuneModule::DrawForHeart(Session& session, int pile)
{
    CardTable& table = session.table;
    if (table.pileCount[kChaturangaStock] == 0)
        return;
    // The stock's top card is only looked at here; it leaves the stock only on a miss.
    const Card card = table.grid[kChaturangaStock][table.pileCount[kChaturangaStock] - 1];
    state.shown = CardCode(card);
    session.view->Redraw();
    session.view->Pause(kShownMilliseconds);
    // The press counts only when it lands on a square that still has a card; any other press, even
    // on the cloth, still costs the drawn card.
    const bool onHeart = pile >= kFirstSquare && pile <= kLastSquare && table.pileCount[pile] > 0;
    const int heart = onHeart ? table.CardCodeAt(pile, table.pileCount[pile] - 1) : -1;
    Heard({"draw", {{"card", state.shown}, {"pressed", heart}}, {}});
    if (onHeart && CardFromCode(heart).rank == card.rank) {
        session.view->PlayEffect(EffectTake, PhraseNone);
        // The drawn card's stage picks the text: `CardStage` counts from rank and suit, offset by
        // `kFirstCardStage`.
        state.stage = CardStage(card);
        Tell(session, kChaturangaTexts + state.stage - kFirstCardStage, state.stage);
        Heard({"verdict", {{"game", kChaturanga}, {"text", state.stage}}, {}});
        return;
    }
    // On a miss, the drawn card is discarded and hidden again.
    PushCard(table, kTakenAway, PopCard(table, kChaturangaStock));
    state.shown = -1;
    session.view->Redraw();
    if (table.pileCount[kChaturangaStock] == 0) {
        // The stock ran out without a match: the fortune did not come out.
        Tell(session, kDidNotComeOutText, kDidNotComeOut);
        Heard({"verdict", {{"game", kChaturanga}, {"text", kDidNotComeOut}}, {}});
    }
}

void FortuneModule::PressNewFriend(Session& session)
{
    CardTable& table = session.table;
    if (state.stage != 0) {
        PassesOfNewFriend(session);
        return;
    }
    // A name shorter than `kShortestName` letters is refused with a message, and the stage stays 0
    // so the next press asks again.
    const std::string name = session.view->FortuneName();
    const int letters = NameLetters(name);
    if (letters < kShortestName) {
        Heard({"refused", {}, {}, "name", name});
        session.view->ShowMessage(kNameMissingMessage);
        return;
    }
    Heard({"name", {{"n", letters}}, {}, "name", name});
    // The letter count, capped at `kMostNamePiles`, is how many piles the cards are dealt into
    // before being gathered.
    GatherByName(table, std::min(letters, kMostNamePiles));
    Heard({"gather", {}, {ListOf("cards", CodesOf(table, kGathered))}});
    state.stage = 1;
    session.view->Redraw();
    session.view->ShowStatus(PromptGoOn, -1);
}

void FortuneModule::PassesOfNewFriend(Session& session)
{
    CardTable& table = session.table;
    // Stages 1 to 3 deal in pairs; from stage 4 on, in threes.
    const bool threes = state.stage >= 4;
    const int perPass = threes ? 3 : 2;
    if (table.pileCount[kGathered] < perPass)
        return;
    const std::array<int, 3> targets = threes ? std::array<int, 3>{kPassFirst, kPassThird, kPassLast}
                                              : std::array<int, 3>{kPassFirst, kPassSecond, -1};
    // Stage s makes up to 2·s passes (stage 1 two, stage 2 four, stage 4 eight) and stops early
    // when fewer than one pass's worth of cards remain.
    for (int pass = 0; pass < 2 * state.stage && table.pileCount[kGathered] >= perPass; ++pass) {
        std::vector<int> cards;
        for (int k = 0; k < perPass; ++k) {
            cards.push_back(table.CardCodeAt(kGathered, table.pileCount[kGathered] - 1));
            LayCard(session, kGathered, targets[k], true, TopOf(session, kGathered), false);
        }
        Heard({"pass", {}, {ListOf("cards", std::move(cards))}});
        // Only stage 1 judges: after each pass the new tops of the first and second pass piles are
        // compared.
        if (state.stage != 1)
            continue;
        const Card first = table.grid[kPassFirst][table.pileCount[kPassFirst] - 1];
        const Card second = table.grid[kPassSecond][table.pileCount[kPassSecond] - 1];
        if (first.rank == second.rank) {
            // The shared rank, counted from `kSix`, is the verdict.
            const int verdict = first.rank - kSix;
            state.stage = 2;
            Tell(session, kNewFriendTexts + verdict, verdict);
            Heard({"verdict", {{"game", kNewFriend}, {"text", verdict}}, {}});
            return;
        }
    }
    // At stage 1, running out of cards without a match means no acquaintance, told with verdict
    // -1.
    if (state.stage == 1 && table.pileCount[kGathered] < perPass) {
        Tell(session, kNoAcquaintance, -1);
        Heard({"verdict", {{"game", kNewFriend}, {"text", -1}}, {}});
        return;
    }
    // Otherwise the next press deals more passes; the stage stops growing at 4.
    state.stage = std::min(state.stage + 1, 4);
    session.view->Redraw();
}

void FortuneModule::PressMarriage(Session& session, int pile, int slot)
{
    CardTable& table = session.table;
    if (state.told)
        return;
    // Row cards fly in from the table's right edge at the row's height; while the row is empty,
    // `TopOf` gives slot 0's height.
    const Point fromRight{session.layout.OuterWidth, TopOf(session, kMarriageRow).y};
    if (state.stage == 0) {
        if (pile != kAskers || slot < 0 || slot >= table.pileCount[kAskers])
            return;
        state.chosen = table.CardCodeAt(kAskers, slot);
        Heard({"choose", {{"card", state.chosen}}, {}});
        state.stage = 1;
        // After the choice the pack is mixed; it still holds the chosen card, because the choices
        // were copies.
        MixPile(table, kMarriagePack, table.pileCount[kMarriagePack], session.random);
        // The pack's first twenty cards are laid from its bottom.
        std::reverse(table.grid[kMarriagePack].begin(), table.grid[kMarriagePack].begin() + table.pileCount[kMarriagePack]);
        for (int k = 0; k < kMarriageRowCards; ++k) LayCard(session, kMarriagePack, kMarriageRow, true, fromRight, false);
        std::reverse(table.grid[kMarriagePack].begin(), table.grid[kMarriagePack].begin() + table.pileCount[kMarriagePack]);
        Heard({"first", {}, {ListOf("cards", CodesOf(table, kMarriageRow))}});
        const int found = SlotOfCode(table, kMarriageRow, state.chosen);
        // If the chosen card is among the row, it is marked and told at once with text 0.
        if (found >= 0) {
            state.stage = 3;
            state.marked = found;
            session.view->PlayEffect(EffectWin, PhraseNone);
            Tell(session, kMarriageTexts, 0);
            Heard({"verdict", {{"game", kMarriage}, {"text", 0}}, {}});
            return;
        }
        session.view->Redraw();
        session.view->ShowStatus(PromptPickCard, -1);
        return;
    }
    if (pile != kMarriageRow || slot < 0 || slot >= table.pileCount[kMarriageRow])
        return;
    Heard({"press", {{"card", table.CardCodeAt(kMarriageRow, slot)}}, {}});
    // The chosen card takes the pressed card's place; the pressed card goes back to the pack.
    const int inPack = SlotOfCode(table, kMarriagePack, state.chosen);
    table.SwapSlots(kMarriagePack, inPack, kMarriageRow, slot);
    session.view->Redraw();
    MovePileWhole(table, kMarriageRow, kMarriageStacks);
    int at = slot;
    // A random walk of swaps: each swap moves the card at `at`, which starts as the chosen card,
    // to a random slot, and `at` follows it. After the loop, `at` is that card's final slot.
    for (int k = 0; k < kMarriageRowCards; ++k) {
        const int other = session.random.RandomBelow(kMarriageRowCards);
        table.SwapSlots(kMarriageStacks, at, kMarriageStacks, other);
        at = other;
    }
    Heard({"mix", {}, {ListOf("cards", CodesOf(table, kMarriageStacks))}});
    // Stage 2 makes the redraw show the stacks face down before the verdict moves to stage 4.
    state.stage = 2;
    session.view->Redraw();
    // The chosen card's final slot decides which stack row, counted from 1, is told.
    const int row = MarriageRow(at);
    state.marked = at;
    state.stage = 4;
    session.view->PlayEffect(EffectWin, PhraseNone);
    Tell(session, kMarriageTexts + row, row);
    Heard({"verdict", {{"game", kMarriage}, {"text", row}}, {}});
}

void FortuneModule::PressDestiny(Session& session)
{
    CardTable& table = session.table;
    if (state.told)
        return;
    // Lays `kDestinyCards` from pile 0, each also copied to the record pile.
    for (int k = 0; k < kDestinyCards; ++k) LayCard(session, 0, kDestinyPile, true, TopOf(session, 0), true);
    state.stage = 1;
    Heard({"lay", {}, {ListOf("cards", CodesOf(table, kDestinyPile))}});
    const DestinyReading reading =
        ReadDestiny(std::span<const Card>(table.grid[kDestinyPile].data(), kDestinyCards));
    // Room for a title and a meaning line per card plus two spacers and two summaries, the most
    // lines `n` can reach.
    std::array<ReadingLine, 2 * kDestinyCards + 4> lines{};
    int n = 0;
    for (int k = 0; k < kDestinyCards; ++k) {
        // Each card gets a title line, then a line combining its meaning text and its suit text.
        lines[n++] = ReadingLine{kDestinyTitles + k, -1, true};
        lines[n++] = ReadingLine{kMeaningTexts + reading.meanings[k], kMeaningTexts + reading.suits[k], false};
    }
    // A default `ReadingLine` is an empty spacer; each summary line appears only when
    // `ReadDestiny` found one.
    lines[n++] = ReadingLine{};
    if (reading.suitSummary >= 0)
        lines[n++] = ReadingLine{kSummaryTexts + reading.suitSummary};
    lines[n++] = ReadingLine{};
    if (reading.rankSummary >= 0)
        lines[n++] = ReadingLine{kSummaryTexts + reading.rankSummary};
    // Destiny sets `told` here itself because it shows a reading rather than one fortune text; the
    // stored verdict is the rank summary, which can be -1.
    state.told = true;
    state.verdict = reading.rankSummary;
    session.view->ShowStatus(-1, -1);
    session.view->ShowReading(std::span<const ReadingLine>(lines.data(), n));
    session.view->Redraw();
    Heard({"verdict",
           {{"game", kDestiny}},
           {ListOf("meanings", {reading.meanings.begin(), reading.meanings.end()}),
            ListOf("suits", {reading.suits.begin(), reading.suits.end()}),
            ListOf("summary", {reading.suitSummary, reading.rankSummary})}});
}

}  // namespace tamlo
