#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <array>
#include <map>
#include <memory>

class QSvgRenderer;

#include "cards.h"

namespace tamlo {

enum class TurnRole { Attacker, Defender };
enum class ArrowDirection { Up, Down, Left, Right };

// Every picture the table draws: the card faces of the seven deck designs, the 21 backs (upright
// and sideways), the 21 table backgrounds, the jokers, the closed-card marks, the trump-suit
// icons and the attacker/defender arrows.
//
// Faces come from the SVG decks of gnome-cards-data when they are installed; our own painter
// stands in for a missing or unreadable deck, so the table always has cards. Nothing is drawn
// before it is asked for, and nothing is drawn twice: a design's deck file is read on the first
// request for any of its faces, and each face is rendered on its own first request (a face takes
// 5 … 40 ms from the SVG, so a whole deck at once would hold the window for most of a second)
// and kept for the life of the object.
//
// The pictures are drawn for one ratio of screen pixels to table pixels at a time (`UseScale`:
// the table's scale times the screen's device pixel ratio, in sixteenths). At a larger ratio each picture is rendered anew at that size from the SVG or our own drawing,
// never enlarged from a smaller one; it has the scale's times more pixels and that device pixel
// ratio, so a painter on a buffer of the same ratio places it in table pixels. The pictures of
// 100 % and of the scale in use are kept; a change of scale drops the others. The background
// tiles are the same at every scale: the cloth is laid in screen pixels.
//
// An index or number out of range gives a null image, which draws as nothing.
class CardArt {
public:
    static constexpr int kCardWidth = 71;
    static constexpr int kCardHeight = 96;
    static constexpr int kDesignCount = 7;
    static constexpr int kBackCount = 21;
    static constexpr int kBackgroundCount = 21;
    static constexpr int kMarkKindCount = 3;  // 0 the plain overlay, 1 with a red cross, 2 with lime rings
    static constexpr int kTrumpIconSize = 30;
    static constexpr int kNoTrump = kSuitCount;  // the fifth trump icon
    static constexpr int kArrowSize = 14;

    // The card image list: faces, backs, the closed-card overlay, one joker per design.
    static constexpr int kBackBase = kDeckSize * kDesignCount;          // 364
    static constexpr int kClosedOverlayIndex = kBackBase + kBackCount;  // 385
    static constexpr int kJokerBase = kClosedOverlayIndex + 1;          // 386
    static constexpr int kImageCount = kJokerBase + kDesignCount;       // 393

    // The installed gnome-cards-data folder, found through the XDG data folders.
    static QString DefaultDeckFolder();

    explicit CardArt(QString deckFolder = DefaultDeckFolder());
    ~CardArt();
    CardArt(const CardArt&) = delete;
    CardArt& operator=(const CardArt&) = delete;

    // index: suit × 13 + rank + 52 × design for faces, kBackBase + back, kClosedOverlayIndex,
    // kJokerBase + design.
    const QImage& Image(int index) const;
    const QImage& Face(int design, int suit, int rank) const;
    const QImage& Joker(int design) const;
    const QImage& Back(int back) const;
    const QImage& SidewaysBack(int back) const;   // 96 × 71, for the stock
    const QImage& Background(int picture) const;  // a tile, repeated from the top-left corner
    const QImage& CardMark(int kind) const;       // 71 × 96, mostly transparent
    const QImage& TrumpIcon(int suit) const;      // 30 × 30; kNoTrump for the no-trump picture
    const QImage& TurnArrow(TurnRole role, ArrowDirection direction) const;  // 14 × 14

    void UseScale(double ratio) const;
    double ScaleRatio() const { return Factor(); }

    // Light pictures take the near-black caption colour, dark ones the light one.
    static bool BackgroundIsLight(int picture);

    // A picture as the image list draws a selected item: tinted with the highlight colour.
    static QImage SelectedStyle(const QImage& picture, const QColor& highlight);

    // The deck file a design is drawn from, or empty when none is installed.
    QString DeckFile(int design) const;
    bool IsDesignRendered(int design) const { return IsDesign(design) && designs_[design].rendered; }
    // SVG files parsed so far; start-up with the default settings parses none.
    int DeckFilesRead() const { return deckFilesRead_; }

private:
    struct Design {
        bool rendered = false;  // the deck file has been read (or found missing)
        std::unique_ptr<QSvgRenderer> svg;  // null without a readable deck
    };
    // The pictures of one scale.
    struct Pictures {
        std::array<std::array<QImage, kDeckSize>, kDesignCount> faces;
        std::array<QImage, kDesignCount> jokers;
        std::array<QImage, kBackCount> backs;
        std::array<QImage, kBackCount> sidewaysBacks;
        std::array<QImage, kMarkKindCount> marks;
        std::array<QImage, kSuitCount + 1> trumpIcons;
        std::array<QImage, 8> arrows;
    };

    static bool IsDesign(int design) { return design >= 0 && design < kDesignCount; }
    void OpenDesign(int design) const;
    // A face, the joker or the back of an open design from its deck; null when the deck lacks it.
    QImage RenderFromDeck(int design, const QString& element) const;
    double Factor() const { return sixteenths_ / 16.0; }
    QImage RenderDeckBack(int design) const;

    QString deckFolder_;
    mutable int deckFilesRead_ = 0;
    mutable std::array<Design, kDesignCount> designs_;
    mutable std::array<QImage, kBackgroundCount> backgrounds_;
    mutable std::map<int, Pictures> scales_;  // by ratio in sixteenths
    mutable int sixteenths_ = 16;
    mutable Pictures* shown_ = &scales_[16];
};

}  // namespace tamlo
