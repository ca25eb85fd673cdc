#pragma once

#include <array>
#include <cstdint>

namespace tamlo {

// Picture numbers of the card image list: faces at suit × 13 + rank + 52 × design, the 21 backs
// from 364, the closed-card overlay at 385, one joker per design from 386.
constexpr int kFaceImages = 52 * 7;
constexpr int kBackImageBase = 364;
constexpr int kClosedOverlayImage = 385;
constexpr int kJokerImageBase = 386;

constexpr int FaceImage(int cardCode, int design) { return cardCode + 52 * design; }

// One card as the table shows it: a picture of the image list, or (sideways) a back from the
// list of sideways backs, 0 … 20.
struct CardPicture {
    std::int16_t image = -1;  // −1: nothing
    bool sideways = false;
};

enum class SceneItemKind : std::uint8_t {
    Card,       // picture at (x, y); detail kChosenCard: outlined as chosen
    CardMark,   // closed-card overlay: detail 0 plain, 1 red cross, 2 lime rings
    Tinted,     // a card in the image list's selected style; detail as for Card
    TrumpIcon,  // 30 × 30 suit picture: detail 0 … 3 the suit, 4 no trump
    Arrow,      // 14 × 14: detail 0 attacker, 1 defender; image = direction 0 up, 1 down, 2 left, 3 right
};

// The detail of a Card or Tinted item that is the card chosen with the arrow keys: it stands a
// few pixels above its row, outlined in the highlight colour.
constexpr std::uint8_t kChosenCard = 1;
constexpr int kChosenCardLift = 8;

struct SceneItem {
    std::int16_t x = 0;
    std::int16_t y = 0;
    CardPicture picture;
    SceneItemKind kind = SceneItemKind::Card;
    std::uint8_t detail = 0;
};

// What one composition of the table draws, in order, over the background. Fixed capacity: a
// table never shows more than a few hundred pictures.
struct TableScene {
    static constexpr int kCapacity = 1024;

    std::array<SceneItem, kCapacity> items{};
    int count = 0;

    void Clear() { count = 0; }
    void Add(const SceneItem& item)
    {
        if (count < kCapacity)
            items[count++] = item;
    }
    void AddCard(CardPicture picture, int x, int y)
    {
        Add(SceneItem{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), picture, SceneItemKind::Card, 0});
    }
    void AddMark(int x, int y, int kind)
    {
        Add(SceneItem{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), {}, SceneItemKind::CardMark,
                      static_cast<std::uint8_t>(kind)});
    }
    void AddTrumpIcon(int suit, int x, int y)
    {
        Add(SceneItem{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), {}, SceneItemKind::TrumpIcon,
                      static_cast<std::uint8_t>(suit)});
    }
};

}  // namespace tamlo
