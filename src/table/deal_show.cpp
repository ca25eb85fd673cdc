#include "deal_show.h"

#include <algorithm>

#include "catalogue.h"
#include "live_settings.h"
#include "seats.h"
#include "session.h"
#include "table_view.h"

namespace tamlo {

namespace {

constexpr int kCardWidth = 71;
constexpr int kStyleCount = 10;
constexpr int kZigzagStyle = 9;  // two players only

CardPicture SidewaysBack(const Session& session)
{
    return CardPicture{static_cast<std::int16_t>(session.settings.CardBackPicture()), true};
}

// The choreographies of a deal. Every card is flown or grown onto the window as a back; the
// composed picture under them (session.dealView) is what a moving card uncovers.
class DealAnimation {
public:
    DealAnimation(Session& session, const DealShowInput& input, int style)
        : session_(session), input_(input), view_(*session.view), players_(input.players), style_(style),
          back_(BackPicture(session)), sideways_(SidewaysBack(session)), width_(session.layout.ClientWidth),
          height_(session.layout.ClientHeight)
    {
        // The top row (every other seat at a larger table) is served before the bottom row.
        for (int player = 1; player < players_; ++player)
            rows_[rowCount_++] = player;
        rows_[rowCount_++] = 0;
        stock_ = SlotPoint(session, DurakStock, 1);
    }

    void Run()
    {
        switch (style_) {
        case 0:
        case 1:
        case 2: FromTheStock(); break;
        case 3: Sweep(); break;
        case 4: RowsFromTheirEnds(); break;
        case 5: DropAndRise(); break;
        case 6: Grow(); break;
        case 7:
        case 8: FromOnePoint(); break;
        default: Zigzag(); break;
        }
        ShowStock();
    }

private:
    int Count(int pile) const { return session_.table.pileCount[pile]; }
    FramePoint At(int pile, int slot) const { return SlotPoint(session_, pile, slot); }
    bool IsSeat(int pile) const { return players_ > 2 && pile > 0; }

    void Compose(DealView view, bool present)
    {
        session_.dealView = view;
        view_.RedrawTable(present);
    }
    void Fly(CardPicture picture, FramePoint from, FramePoint to)
    {
        view_.FlyCard(-1, picture, from.x, from.y, to.x, to.y, RestoreFrom::Table);
    }

    // Styles 0 … 2: the stock comes in first and deals every card out of itself.
    void FromTheStock()
    {
        Compose(DealView::Background, true);
        FramePoint from{width_ + 10, stock_.y};
        if (style_ == 1)
            from = {stock_.x, -kCardWidth};
        else if (style_ == 2)
            from = {stock_.x, height_ - kCardWidth};
        Fly(sideways_, from, stock_);
        Compose(DealView::StockOnly, false);
        if (style_ == 0) {
            for (int slot = 0; slot < kSlotCount; ++slot)
                for (int row = 0; row < rowCount_; ++row)
                    if (slot < Count(rows_[row]))
                        OutOfTheStock(rows_[row], slot);
        } else {
            for (int row = 0; row < rowCount_; ++row)
                for (int slot = 0; slot < Count(rows_[row]); ++slot)
                    OutOfTheStock(rows_[row], slot);
        }
        if (Count(DurakStock) == 0)
            Compose(DealView::HandsAsBacks, true);  // the stock's place is empty again
    }
    void OutOfTheStock(int pile, int slot)
    {
        const FramePoint to = At(pile, slot);
        if (IsSeat(pile)) {
            Fly(back_, stock_, to);
            return;
        }
        const FramePoint column{to.x, stock_.y};
        Fly(back_, stock_, column);
        Fly(back_, column, to);
    }

    // Style 3: the rows lie hidden under the background; one back uncovers them as it passes.
    void Sweep()
    {
        Compose(DealView::Background, true);
        Compose(DealView::HandsAsBacks, false);
        FramePoint from{-kCardWidth, At(0, 0).y};
        if (players_ == 2) {
            const FramePoint first = At(1, 0);
            Fly(back_, FramePoint{width_, first.y}, first);
            from = first;
        } else {
            for (int row = 0; row + 1 < rowCount_; ++row) {
                const FramePoint seat = At(rows_[row], std::max(Count(rows_[row]) - 1, 0));
                Fly(back_, FramePoint{width_ + 10, seat.y}, seat);
            }
        }
        const FramePoint first = At(0, 0);
        Fly(back_, from, first);
        Fly(back_, first, At(0, std::max(Count(0) - 1, 0)));
    }

    // Style 4: a back flies to the far end of each row, and the row is laid back along it.
    void RowsFromTheirEnds()
    {
        Compose(DealView::Background, true);
        Compose(DealView::HandsAsBacks, false);
        for (int row = 0; row < rowCount_; ++row) {
            const int pile = rows_[row];
            const int last = Count(pile) - 1;
            if (last < 0)
                continue;
            const FramePoint end = At(pile, last);
            Fly(back_, FramePoint{width_ + 10, end.y}, end);
            if (IsSeat(pile))
                continue;
            for (int slot = last - 1; slot >= 0; --slot) {
                view_.Pause(30);
                Fly(back_, At(pile, slot + 1), At(pile, slot));
            }
        }
    }

    // Style 5: the top cards drop in from above the window, the bottom ones rise from below it.
    void DropAndRise()
    {
        Compose(DealView::Background, true);
        for (int row = 0; row < rowCount_; ++row) {
            const int pile = rows_[row];
            for (int slot = 0; slot < Count(pile); ++slot) {
                const FramePoint to = At(pile, slot);
                Fly(back_, FramePoint{to.x, pile == 0 ? height_ + 10 : -100}, to);
            }
        }
    }

    // Style 6: every card grows in place; the seats of a larger table get theirs from above.
    void Grow()
    {
        Compose(DealView::Background, true);
        for (int row = 0; row < rowCount_; ++row) {
            const int pile = rows_[row];
            for (int slot = 0; slot < Count(pile); ++slot) {
                const FramePoint to = At(pile, slot);
                if (IsSeat(pile))
                    Fly(back_, FramePoint{to.x, -100}, to);
                else
                    view_.GrowCard(back_, to.x, to.y);
            }
        }
    }

    // Styles 7 and 8: every card from one point below the window; style 8 at a two-player table
    // from above it, the bottom row first.
    void FromOnePoint()
    {
        Compose(DealView::Background, true);
        const bool fromAbove = style_ == 8 && players_ == 2;
        const FramePoint from{width_ / 2 - kCardWidth / 2, fromAbove ? -200 : height_ + 100};
        for (int i = 0; i < rowCount_; ++i) {
            const int pile = fromAbove ? rows_[rowCount_ - 1 - i] : rows_[i];
            for (int slot = 0; slot < Count(pile); ++slot)
                Fly(back_, from, At(pile, slot));
        }
    }

    // Style 9: one card zigzags between the rows, leaving a back at every slot it touches.
    void Zigzag()
    {
        Compose(DealView::Background, true);
        Compose(DealView::HandsAsBacks, false);
        const int columns = std::max(Count(0), Count(1));
        FramePoint from{At(1, 0).x, height_ + 100};
        for (int slot = 0; slot < columns; ++slot) {
            for (const int pile : {1, 0}) {
                if (slot >= Count(pile))
                    continue;
                const FramePoint to = At(pile, slot);
                Fly(back_, from, to);
                from = to;
            }
        }
    }

    // The stock joins the dealt hands; its open card is uncovered by moving the stock's cover off it.
    void ShowStock()
    {
        Compose(DealView::HandsAsBacks, false);
        const int game = session_.gameNumber;
        if (Count(DurakStock) == 0)
            return;
        if (input_.openCardFromBelow) {
            const FramePoint open = At(DurakStock, 0);
            Fly(back_, FramePoint{open.x, height_ + 10}, open);
            return;
        }
        if (!GameHas(game, GameFlag::StockShownAtDeal))
            return;
        if (style_ >= 3 && style_ != 5 && style_ != 6) {
            FramePoint from = At(0, std::max(Count(0) - 1, 0));
            if (style_ == 7)
                from = {width_ / 2, height_ + 100};
            else if (style_ == 8)
                from = {width_ / 2, -200};
            Fly(sideways_, from, stock_);
        }
        if (!input_.openCardShown)
            return;
        Fly(sideways_, At(DurakStock, 0), stock_);
        if (input_.secondOpenCard && Count(DurakStock) > 1)
            Fly(sideways_, At(DurakStock, 1), stock_);
    }

    Session& session_;
    const DealShowInput& input_;
    TableView& view_;
    int players_;
    int style_;
    CardPicture back_;
    CardPicture sideways_;
    int width_;
    int height_;
    std::array<int, kMaxPlayers> rows_{};
    int rowCount_ = 0;
    FramePoint stock_{};
};

// After the deal: the human's hand turned face up (or hand 1, when the game shows the other hand),
// all at once and card by card in turn from one deal to the next; closed cards always card by
// card, and left closed.
void TurnDealtHand(Session& session, const DealShowInput& input, int style)
{
    const int players = input.players;
    const int pile = input.opponentHandTurned ? 1 : 0;
    if (pile == 1 && players > 2)
        return;
    TableView& view = *session.view;
    const bool cardByCard = input.closedCardsStayClosed || style % 2 == 1;
    if (!cardByCard) {
        view.TurnHand(pile, true);
        return;
    }
    const CardTable& table = session.table;
    for (int slot = 0; slot < table.pileCount[pile]; ++slot) {
        if (input.closedCardsStayClosed && table.marks[pile][slot] != 0)
            continue;
        const FramePoint at = SlotPoint(session, pile, slot);
        view.TurnCard(BackPicture(session), FacePicture(session, table.grid[pile][slot]), at.x, at.y,
                      VisibleWidth(session, pile, slot, players));
    }
}

}  // namespace

CardPicture BackPicture(const Session& session)
{
    return CardPicture{static_cast<std::int16_t>(session.settings.Get(CardBackImage))};
}
CardPicture FacePicture(const Session& session, Card card)
{
    return CardPicture{static_cast<std::int16_t>(FaceImage(CardCode(card), session.settings.Get(DeckFaceSet)))};
}

FramePoint SlotPoint(const Session& session, int pile, int slot)
{
    if (pile == DurakDefence) {
        const TableLayout& at = session.layout;
        const int step = TableStepFor(at, session.table.pileCount[DurakAttack]);
        return {at.TableX + 3 + slot * step, at.MiddleY + 48};
    }
    return {session.layout.SlotX[pile][slot], session.layout.SlotY[pile][slot]};
}

int VisibleWidth(const Session& session, int pile, int slot, int players)
{
    const int count = session.table.pileCount[pile];
    if ((pile != 0 && players > 2) || slot >= count - 1)
        return kCardWidth;
    return std::min(kCardWidth, RowX(session.layout, count, 1) - RowX(session.layout, count, 0));
}

int ShowDeal(Session& session, const DealShowInput& input)
{
    TableView& view = *session.view;
    session.dealView = DealView::Position;
    if (session.netRole == NetNone)
        view.ProcessPendingEvents();
    session.Relayout();
    if (!session.settings.Flag(CardAnimation)) {
        view.RedrawTable(true);
        return input.style;
    }
    const int game = session.gameNumber;
    const bool dealtLikeDurak = GameHas(game, GameFlag::DealsLikeDurak);
    int style = input.style;
    if (style >= kStyleCount || (style == kZigzagStyle && input.players > 2))
        style = 0;
    if (dealtLikeDurak) {
        DealAnimation(session, input, style).Run();
        if (session.settings.Flag(TurnCardsWhileDealing))
            TurnDealtHand(session, input, style);
    }
    session.dealView = DealView::Position;
    view.RedrawTable(true);
    return style + 1;
}

}  // namespace tamlo
