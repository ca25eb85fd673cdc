#pragma once

#include <array>
#include <cstdint>

#include "layout.h"

namespace tamlo {

// The game controls that the visibility table switches.
enum GameControl : std::uint16_t {
    ShowKingTrump = 1 << 0,
    ShowLabelTrump = 1 << 1,
    ShowButtonMove = 1 << 2,
    ShowImageBank = 1 << 3,
    ShowPanelPoints = 1 << 4,
    ShowPanelTrump = 1 << 5,
    ShowPanelOchko = 1 << 6,
    ShowPanelPoker = 1 << 7,
    ShowPanelHKTB = 1 << 8,
    ShowTrumpDeberts = 1 << 9,
    ShowSecondScores = 1 << 10,  // LabelComp2 with LabelPlay2
    ShowPanel1000 = 1 << 11,
    ShowPanel1000Points = 1 << 12,
};

// What a game adds to the shared controls.
enum ControlExtra : std::uint16_t {
    ExtraMoveMenu = 1 << 0,        // the Move button's drop-down: "Выбрать" and "Менять"
    ExtraOchkoButtons = 1 << 1,    // PanelOchko's three buttons enabled
    ExtraPokerButtons = 1 << 2,    // PanelPoker's first four buttons enabled, the last two hidden
    ExtraDebertsButtons = 1 << 3,  // PanelTrumpDeberts' buttons enabled
    ExtraEditPiramidka = 1 << 4,   // the fortune's question edit
    ExtraEditNewFriend = 1 << 5,
    ExtraRichEditDestiny = 1 << 6,
};

// The cells of one row of the placement table, in their order.
enum PlacementCell : int {
    MoveLeft, MoveTop, MoveWidth, MoveHeight,
    TrumpLeft, TrumpTop,
    PointsLeft, PointsTop, PointsHeight,
    HKTBLeft, HKTBTop,
    KingTrumpLeft, KingTrumpTop,
    OchkoLeft, OchkoTop,
    PokerLeft, PokerTop,
    TrumpDebertsLeft, TrumpDebertsTop,
    FortuneEditLeft, FortuneEditTop,  // EditPiramidka and EditNewFriend
    DestinyLeft, DestinyTop,
    LabelPointsLeft,
    LabelCompLeft,  // LabelComp1 and LabelPlay1
    Panel1000Left, Panel1000Top,
    Label1000Points0Left, Label1000Points1Left, Label1000Points2Left,
    Label1000Points0Top, Label1000Points12Top,
    Panel1000PointsLeft,
    kPlacementCells
};

constexpr int kOutOfSight = -500;
constexpr int kPlacementRows = 17;
constexpr int kVisibilityRows = 16;

// What the placement depends on besides the layout.
struct ControlContext {
    int game = 0;
    int kingContractsEnabled = 0;      // King: contracts in play, 0 … 18
    int kingLateContractsEnabled = 0;  // King: of those, contracts 14 … 17
    bool hktbVisible = false;          // the score table of the four-handed games is shown
    int hktbWidth = 300;
    int phase1000 = 0;  // 1000: 2 once the deal is played
};

struct ControlPlacement {
    std::array<std::int32_t, kPlacementCells> cells{};
    std::int32_t hktbHeight = 260;
    // Beside the table: the 1000 marriage panel.
    std::int32_t marriageLeft = kOutOfSight;
    std::int32_t marriageTop = kOutOfSight;
};

// Row of the placement table for a game; −1 for the games without one (41, 46).
int PlacementRowFor(int game);
// Row of the visibility table for a game.
int VisibilityRowFor(int game);
// The controls a game shows (a mask of GameControl).
std::uint16_t VisibleControlsFor(int game);

ControlPlacement PlaceGameControls(const TableLayout& layout, const ControlContext& context);

}  // namespace tamlo
