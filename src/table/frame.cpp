/*
 * Builds the common table frame as scene items: ComposeFrame hands a FrameInput to FrameComposer,
 * which reads the grid, layout and options and adds held-back cards, other hands, the human's
 * hand, the table rows, the trump and the stock, in that order. Each step decides for itself
 * whether it has anything to add. AddTurnArrows marks the attacker and defender at tables of more
 * than two players and is called while the other seats are drawn as stacks.
 */
#include "frame.h"

#include <algorithm>

#include "catalogue.h"
#include "seats.h"
#include "session.h"

namespace tamlo {

namespace {

// The 14 × 14 turn arrows stand on the cloth beside the hand they point at: left of the human's
// row (right of it when the row fills the table), and left of a seat's stack, where at the narrowest table the neighbouring
// seat leaves at least the arrow's head in sight.
constexpr int kArrowSize = 14;
constexpr int kArrowGap = 1;
constexpr int kCardWidthForArrow = 71;
// Offsets that centre a 14-pixel arrow on a 71 × 96 card: (71 − 14) / 2 = 28 across and (96 − 14)
// / 2 = 41 down.
constexpr int kArrowToCardMiddleX = (71 - kArrowSize) / 2;
constexpr int kArrowToCardMiddleY = (96 - kArrowSize) / 2;
constexpr int kArrowLeft = 2;  // the arrow pictures' directions: 0 up, 1 down, 2 left, 3 right
constexpr int kArrowRight = 3;

// Pairs spread along the table stand this far apart, attack to defence, where there is room.
constexpr int kRoadShift = 36;

// Holds references to one input, its options, grid and layout for a single Compose; it only adds
// items to the scene and draws nothing itself.
class FrameComposer {
public:
    FrameComposer(const FrameInput& in, TableScene& scene)
        : in_(in), opt_(in.options), table_(*in.table), layout_(*in.layout), scene_(scene), game_(in.game)
    {
    }

    // The card sharp's check skips the stock, and the table rows are skipped when the options hide
    // them.
    void Compose()
    {
        HeldBackCards();
        OtherHands();
        HumanHand();
        if (opt_.tableShown)
            TableCards();
        Trump();
        if (!in_.sharperCheck)
            Stock();
    }

private:
    // Faces come from the deck design, backs are offset from kBackImageBase by the chosen back,
    // and the joker follows the design; none of these is sideways.
    CardPicture Face(int pile, int slot) const { return Picture(FaceImage(table_.CardCodeAt(pile, slot), in_.design)); }
    CardPicture Back() const { return Picture(kBackImageBase + in_.back); }
    CardPicture Joker() const { return Picture(kJokerImageBase + in_.design); }
    static CardPicture Picture(int image) { return CardPicture{static_cast<std::int16_t>(image), false}; }
    bool IsWildCard(int pile, int slot) const
    {
        // A wildCard below 0 means none, so no card is treated as wild.
        return in_.wildCard >= 0 && table_.CardCodeAt(pile, slot) == in_.wildCard;
    }
    bool Marked(int pile, int slot) const { return table_.marks[pile][slot] != 0; }
    // Clamped so every slot loop stays within 0 … kSlotCount − 1, even when a stored count is
    // negative or too large.
    int Count(int pile) const { return std::clamp(table_.pileCount[pile], 0, kSlotCount); }

    void HeldBackCards()
    {
        // Drawn only in games with seats and held-back cards, and only once those are dealt; each
        // present stash slot, up to three per possible player, shows a back.
        if (!GameHas(game_, GameFlag::SeatsAndHeldBack) || !in_.heldBack)
            return;
        for (int slot = 0; slot < 3 * kMaxPlayers; ++slot)
            if (table_.IsPresent(DurakStashes, slot))
                scene_.AddCard(Back(), layout_.SlotX[DurakStashes][slot], layout_.SlotY[DurakStashes][slot]);
    }

    // Hands 0 and 1 lie in centred rows, unless the game has placed their slots.
    int HandX(int pile, int count, int slot) const
    {
        // In a centred row a card's x depends on how many cards the row holds, so the same clamped
        // count must be passed for every slot.
        return opt_.handsAtSlots ? layout_.SlotX[pile][slot] : RowX(layout_, count, slot);
    }
    int HandY(int pile) const
    {
        if (opt_.handsAtSlots)
            return layout_.SlotY[pile][0];
        return pile == 0 ? layout_.BottomRowY : layout_.TopRowY;
    }

    void OtherHands()
    {
        // Hand 1 is drawn as a row with two players, when the game keeps it in the row, or in the
        // card sharp's check; otherwise the other seats are drawn as stacks with turn arrows.
        if (in_.players == 2 || opt_.opponentInRow || in_.sharperCheck) {
            // The end display always turns hand 1 face up, and only then is a wild card in it
            // drawn as the joker.
            const bool faces = opt_.opponentsFaceUp || in_.endDisplayOn;
            const int count = Count(1);
            for (int slot = 0; slot < count; ++slot) {
                // An absent card leaves a gap, while the others keep their places, because x comes
                // from the count and not from the cards present.
                if (!table_.IsPresent(1, slot))
                    continue;
                const int x = HandX(1, count, slot), y = HandY(1);
                CardPicture picture = faces ? Face(1, slot) : Back();
                if (faces && in_.endDisplayOn && IsWildCard(1, slot))
                    picture = Joker();
                scene_.AddCard(picture, x, y);
                if (opt_.closedCardsMarked && Marked(1, slot))
                    scene_.AddMark(x, y, 0);
            }
            return;
        }
        AddTurnArrows(scene_, layout_, in_.players, Count(0), in_.attacker, in_.defender);
        for (int seat = 1; seat < in_.players && seat < kMaxPlayers; ++seat) {
            const int count = Count(seat);
            for (int slot = 0; slot < count; ++slot) {
                if (!table_.IsPresent(seat, slot))
                    continue;
                const int x = layout_.SlotX[seat][slot], y = layout_.SlotY[seat][slot];
                scene_.AddCard(opt_.opponentsFaceUp ? Face(seat, slot) : Back(), x, y);
                // Only the top card of a seat's stack can carry the mark.
                if (opt_.closedCardsMarked && slot == count - 1 && Marked(seat, slot))
                    scene_.AddMark(x, y, 0);
            }
        }
    }

    void HumanHand()
    {
        // The card sharp's check always shows the human's faces, even when the game hides the own
        // hand.
        const bool hidden = opt_.ownHandHidden && !in_.sharperCheck;
        const bool markedAsBack = opt_.markedCardsAsBacks;
        const int count = Count(0);
        for (int slot = 0; slot < count; ++slot) {
            if (!table_.IsPresent(0, slot))
                continue;
            // The keyboard choice counts only in games played from the keyboard; the chosen card
            // is lifted by kChosenCardLift and tagged kChosenCard.
            const bool chosen = slot == in_.chosenSlot && GameHas(game_, GameFlag::KeyboardPlay);
            const int x = HandX(0, count, slot), y = HandY(0) - (chosen ? kChosenCardLift : 0);
            const std::uint8_t detail = chosen ? kChosenCard : 0;
            const bool marked = Marked(0, slot);
            // Example: not hidden, marked, markedAsBack set gives a back; the joker below still
            // replaces it, but never in a hidden hand.
            CardPicture picture = hidden || (marked && markedAsBack) ? Back() : Face(0, slot);
            if (!hidden && IsWildCard(0, slot))
                picture = Joker();
            scene_.Add(SceneItem{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), picture,
                                 opt_.markedCardsTinted && marked ? SceneItemKind::Tinted : SceneItemKind::Card,
                                 detail});
            if (opt_.closedCardsMarked && marked)
                scene_.AddMark(x, y, 0);
        }
    }

    void TableCards()
    {
        // Pairs along the table take precedence over the squared heap, and the card sharp's check
        // always uses the plain rows.
        if (!in_.sharperCheck && opt_.pairsAlongTable) {
            RoadTable();
            return;
        }
        if (!in_.sharperCheck && opt_.heapSquared) {
            HeapTable();
            return;
        }
        const int attacks = Count(DurakAttack);
        // Both rows share one step set by the attack count, so each defending card lies 3 pixels
        // right of its attack and 48 below it.
        const int step = TableStepFor(layout_, attacks);
        // With tableFromRowFour the rows start at the second card of a four-card row, less 13.
        const int left = opt_.tableFromRowFour ? layout_.RowStart[4] + layout_.RowStep[4] - 13 : layout_.TableX;
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (table_.IsPresent(DurakAttack, slot))
                scene_.AddCard(Face(DurakAttack, slot), left + slot * step, layout_.MiddleY);
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (table_.IsPresent(DurakDefence, slot))
                scene_.AddCard(Marked(DurakDefence, slot) ? Back() : Face(DurakDefence, slot), left + 3 + slot * step,
                               layout_.MiddleY + 48);
    }

    // Pair after pair along the table, each defending card well to the right of its attack.
    void RoadTable()
    {
        const int attacks = Count(DurakAttack);
        // When the pair step is over 70 the defence shifts a fixed 36; otherwise it shifts three
        // quarters of the step for one attack fewer, e.g. a step of 30 gives 3 × 30 / 4 = 22.
        const int pairStep = 2 * RoadStepFor(layout_, attacks);
        const int shift = pairStep > 70 ? kRoadShift : 3 * RoadStepFor(layout_, std::max(attacks - 1, 0)) / 4;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            const int x = layout_.TableX + slot * pairStep;
            if (table_.IsPresent(DurakAttack, slot))
                scene_.AddCard(Face(DurakAttack, slot), x, layout_.MiddleY);
            if (table_.IsPresent(DurakDefence, slot))
                scene_.AddCard(Marked(DurakDefence, slot) ? Back() : Face(DurakDefence, slot), x + shift,
                               layout_.MiddleY + 48);
        }
    }

    // The played cards as a squared heap, and the suit that was named.
    void HeapTable()
    {
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (table_.IsPresent(DurakAttack, slot))
                scene_.AddCard(Face(DurakAttack, slot), layout_.SlotX[DurakAttack][slot],
                               layout_.SlotY[DurakAttack][slot]);
        // A negative or too-large trumps[0] shows no named suit.
        if (in_.trumps[0] >= 0 && in_.trumps[0] < kSuitCount)
            scene_.AddTrumpIcon(in_.trumps[0], in_.namedSuitX, in_.namedSuitY);
    }

    bool ShowsTrump() const
    {
        return in_.signedIn && opt_.trumpShown;
    }

    // Nothing before the deal has chosen a trump.
    void TrumpPicture(int entry, int place)
    {
        // An entry outside 0 … kSuitCount − 1 draws nothing.
        const int suit = in_.trumps[entry];
        if (suit >= 0 && suit < kSuitCount)
            scene_.AddTrumpIcon(suit, layout_.TrumpIconX[place], layout_.TrumpIconY[place]);
    }

    void Trump()
    {
        if (!ShowsTrump())
            return;
        // The two trump entries swap by role: a client shows entry 0 at place 0 and entry 1 at
        // place 1, any other role the reverse.
        const bool client = in_.netRole == NetClient;
        // While the open card lies there it is drawn as a face, or as a back with the suit beside
        // it; once it is gone, the suit icon stands in its place.
        if (table_.IsPresent(DurakStock, 0)) {
            scene_.AddCard(opt_.openCardAsBack ? Back() : Face(DurakStock, 0), layout_.SlotX[DurakStock][0],
                           layout_.SlotY[DurakStock][0]);
            if (opt_.openCardAsBack)
                TrumpPicture(client ? 0 : 1, 0);
        } else {
            TrumpPicture(client ? 0 : 1, 0);
        }
        if (!opt_.secondTrumpShown)
            return;
        if (table_.IsPresent(DurakStock, 1))
            scene_.AddCard(Face(DurakStock, 1), layout_.SlotX[DurakStock][1], layout_.SlotY[DurakStock][1]);
        else
            TrumpPicture(client ? 1 : 0, 1);
    }

    void Stock()
    {
        // Slots below firstStockBack hold the open cards that Trump draws, so backs start above
        // them.
        const int first = opt_.firstStockBack;
        const bool sideways = GameHas(game_, GameFlag::SidewaysStock);
        // A sideways stock uses the back number itself with the sideways flag, not offset by
        // kBackImageBase as Back() is.
        const CardPicture back = sideways ? CardPicture{static_cast<std::int16_t>(in_.back), true} : Back();
        const int count = Count(DurakStock);
        for (int slot = first; slot < count; ++slot)
            if (table_.IsPresent(DurakStock, slot))
                scene_.AddCard(back, layout_.SlotX[DurakStock][slot], layout_.SlotY[DurakStock][slot]);
    }

    const FrameInput& in_;
    const FrameOptions& opt_;
    const CardTable& table_;
    const TableLayout& layout_;
    TableScene& scene_;
    const int game_;
};

// The direction travels as the picture number and the role (0 attacker, 1 defender) as the item's
// detail byte.
void AddArrow(TableScene& scene, int x, int y, int role, int direction)
{
    scene.Add(SceneItem{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                        CardPicture{static_cast<std::int16_t>(direction), false}, SceneItemKind::Arrow,
                        static_cast<std::uint8_t>(role)});
}

}  // namespace

void AddTurnArrows(TableScene& scene, const TableLayout& layout, int players, int humanCards, int attacker,
                   int defender)
{
    if (players <= 2)
        return;
    const std::array<int, 2> seats = {attacker, defender};
    for (int role = 0; role < 2; ++role) {
        const int player = seats[role];
        // Seat 0 is the human; −1 or any seat outside the table draws nothing.
        if (player == 0) {
            // Beside the hand, not over it, where the comment line runs: left of its first card,
            // or right of its last when the row starts at the table's edge.
            const int count = std::max(humanCards, 1);
            const int first = RowX(layout, count, 0);
            const int y = layout.BottomRowY + kArrowToCardMiddleY;
            // The arrow goes left of the first card when arrow and gap fit, i.e. first ≥ 15;
            // otherwise it goes right of the last card, pointing left.
            if (first >= kArrowSize + kArrowGap)
                AddArrow(scene, first - kArrowSize - kArrowGap, y, role, kArrowRight);
            else
                AddArrow(scene, RowX(layout, count, count - 1) + kCardWidthForArrow + kArrowGap, y, role, kArrowLeft);
        }
        else if (player > 0 && player < players && player < kMaxPlayers)
            AddArrow(scene, layout.SlotX[player][0] - kArrowSize - 1, layout.SlotY[player][0] + kArrowToCardMiddleY,
                     role, kArrowRight);
    }
}

void ComposeFrame(const FrameInput& input, TableScene& scene)
{
    // Without a grid or layout nothing is added and the scene is left as it was.
    if (input.table == nullptr || input.layout == nullptr)
        return;
    FrameComposer(input, scene).Compose();
}

}  // namespace tamlo
