/*
 * Tests for CardArt, which hands out faces, backs, jokers, backgrounds, marks, icons and arrows,
 * drawn either from gzip-compressed SVG decks in a folder or by its own painter. A CardArt built
 * on an empty path is the painter's reference. Fixture decks written to a temp folder check that
 * each card is taken from its SVG element, and that a missing card or an unreadable file falls
 * back to the painter. Other tests check counts of distinct images, the flat image index, lazy
 * rendering per design counted through DeckFilesRead, and the sizes and colours of the overlays.
 */
#include "card_art.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTransform>
#include <algorithm>
#include <cstdint>
#include <set>

#include "temp_folder.h"

namespace tamlo {
namespace {

QByteArray Bytes(const QImage& image)
{
    // The raw pixel bytes serve as a key, so std::set counts the distinct images.
    return QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
}

// Not blank, not one flat colour, and a card's rounded corners at most.
bool LooksLikeACard(const QImage& image)
{
    if (image.size() != QSize(CardArt::kCardWidth, CardArt::kCardHeight))
        return false;
    int opaque = 0;
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Counts fully opaque pixels and collects every colour.
            opaque += qAlpha(pixel) == 255;
            colours.insert(pixel);
        }
    // For a 71 × 96 image, more than 6134 of its 6816 pixels must be opaque, and it needs at least
    // 8 colours, which rules out a plain filled rectangle.
    return opaque > image.width() * image.height() * 9 / 10 && colours.size() >= 8;
}

QString FolderOf(const testing::TempFolder& folder)
{
    return QString::fromStdString(folder.path().string());
}

void WriteFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    // A fatal assertion here returns only from this helper, so the calling test carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// A gzip file of stored deflate blocks: the decks are .svgz, and the test needs no compressor.
QByteArray Gzip(const QByteArray& data)
{
    auto little = [](QByteArray& out, std::uint32_t value, int bytes) {
        // Writes the value's low `bytes` bytes, least significant first, as gzip requires.
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
    };
    std::uint32_t crc = 0xffffffffu;
    for (const char c : data) {
        crc ^= static_cast<std::uint8_t>(c);
        // Bitwise CRC-32: the mask 0u - (crc & 1u) is all ones only when the low bit is set, so
        // the polynomial is XORed in only then.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    // The fixed ten-byte gzip member header; the data follows as stored blocks.
    QByteArray out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
    qsizetype at = 0;
    do {
        // A stored block holds at most 65535 bytes, the limit of its 16-bit length field. For
        // empty data the do-while still writes one empty final block.
        const auto length = static_cast<std::uint32_t>(std::min<qsizetype>(65535, data.size() - at));
        // The block header byte is 1 on the last block and 0 otherwise, with the stored block type
        // bits left at 0.
        out += static_cast<char>(at + length == data.size() ? 1 : 0);
        little(out, length, 2);
        // The length's one's complement, which the reader checks against the length.
        little(out, ~length & 0xffffu, 2);
        out += data.mid(at, length);
        at += length;
    } while (at < data.size());
    // The trailer holds the CRC, then the size modulo 2^32.
    little(out, ~crc, 4);
    little(out, static_cast<std::uint32_t>(data.size()), 4);
    return out;
}

// Each card of the fixture deck is a flat colour that names it.
QRgb FixtureColour(int suit, int rank)
{
    // Every suit and rank pair gets its own colour: suit 3 with rank 11 gives (190, 214, 77).
    return qRgb(10 + suit * 60, 5 + rank * 19, 77);
}
constexpr QRgb kFixtureBack = 0xff123456;

QByteArray FixtureDeck(const char* leftOut)
{
    const char* suits[] = {"club", "spade", "diamond", "heart"};
    // Ids are built as suit_rank, for example "club_2"; rank index 12 takes the id "1".
    const char* ranks[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "jack", "queen", "king", "1"};
    QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="1400" height="500">)";
    for (int suit = 0; suit < kSuitCount; ++suit)
        for (int rank = 0; rank < kRankCount; ++rank) {
            const QByteArray id = QByteArray(suits[suit]) + '_' + ranks[rank];
            // leftOut drops one element so that a deck can lack a card; "" drops none, because no
            // id is empty.
            if (id == leftOut)
                continue;
            // Each card is a 71 × 96 rectangle at x rank × 100 and y suit × 100; the back goes in
            // the row at 400.
            svg += "<rect id=\"" + id + "\" x=\"" + QByteArray::number(rank * 100) + "\" y=\"" +
                   QByteArray::number(suit * 100) + "\" width=\"71\" height=\"96\" fill=\"" +
                   QColor(FixtureColour(suit, rank)).name().toLatin1() + "\"/>";
        }
    svg += "<rect id=\"back\" x=\"0\" y=\"400\" width=\"71\" height=\"96\" fill=\"" +
           QColor(kFixtureBack).name().toLatin1() + "\"/></svg>";
    return Gzip(svg);
}

// Runs once for each design, 0 … kDesignCount - 1.
class InstalledDeck : public ::testing::TestWithParam<int> {};

TEST_P(InstalledDeck, GivesFiftyTwoDistinctCardsAndAJokerDrawnFromTheDeck)
{
    const int design = GetParam();
    CardArt art;
    if (art.DeckFile(design).isEmpty())
        GTEST_SKIP() << "no gnome-cards-data deck for design " << design;
    // An empty path gives the painter-only reference.
    const CardArt ownPainter{QString()};
    std::set<QByteArray> distinct;
    for (int suit = 0; suit < kSuitCount; ++suit)
        for (int rank = 0; rank < kRankCount; ++rank) {
            const QImage& face = art.Face(design, suit, rank);
            EXPECT_TRUE(LooksLikeACard(face)) << suit << ' ' << rank;
            // Differing from the painter's face shows that the card was taken from the deck.
            EXPECT_NE(face, ownPainter.Face(design, suit, rank)) << "not from the deck: " << suit << ' ' << rank;
            distinct.insert(Bytes(face));
        }
    EXPECT_EQ(distinct.size(), 52u);
    EXPECT_TRUE(LooksLikeACard(art.Joker(design)));
    EXPECT_NE(art.Joker(design), ownPainter.Joker(design));
    // All faces and the joker of one design come from a single read of the file.
    EXPECT_EQ(art.DeckFilesRead(), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryDesign, InstalledDeck, ::testing::Range(0, CardArt::kDesignCount));

TEST(CardArt, TheRussianDesignPrefersTheDeckWithCyrillicIndices)
{
    const QString folder = CardArt::DefaultDeckFolder();
    if (!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("Атласные.svgz"))))
        GTEST_SKIP() << "the Atlas deck is not installed";
    // Design 1 is the one expected to pick this file.
    EXPECT_TRUE(CardArt(folder).DeckFile(1).endsWith(QStringLiteral("/Атласные.svgz")));
}

TEST(CardArt, TakesEachCardFromItsElementAndPaintsWhatADeckLacks)
{
    testing::TempFolder folder;
    const QDir dir(FolderOf(folder));
    // anglo lacks the king of hearts, atlasnye is complete, and ornamental cannot be read as a
    // deck.
    WriteFile(dir.filePath("anglo.svgz"), FixtureDeck("heart_king"));
    WriteFile(dir.filePath("atlasnye.svgz"), FixtureDeck(""));  // the Russian design's second choice
    WriteFile(dir.filePath("ornamental.svgz"), "not a deck");
    const CardArt art(dir.path());
    const CardArt ownPainter{QString()};

    for (const int design : {0, 1})
        for (int suit = 0; suit < kSuitCount; ++suit)
            for (int rank = 0; rank < kRankCount; ++rank) {
                const QImage& face = art.Face(design, suit, rank);
                // The missing king falls back to the painter; every other card must show its
                // fixture colour at the centre, (35, 48).
                if (design == 0 && suit == Hearts && rank == King)
                    EXPECT_EQ(face, ownPainter.Face(design, suit, rank));
                else
                    EXPECT_EQ(face.pixel(35, 48), FixtureColour(suit, rank)) << design << ' ' << suit << ' ' << rank;
            }
    // Design 1's back comes from the fixture's back element; the fixture has no joker, so the
    // painter draws it.
    EXPECT_EQ(art.Back(1).pixel(35, 48), kFixtureBack);
    EXPECT_EQ(art.Joker(1), ownPainter.Joker(1));

    for (int suit = 0; suit < kSuitCount; ++suit)
        for (int rank = 0; rank < kRankCount; ++rank)
            EXPECT_EQ(art.Face(5, suit, rank), ownPainter.Face(5, suit, rank));
    EXPECT_EQ(art.Back(5), ownPainter.Back(5));
}

TEST(CardArt, OwnPainterDrawsEveryDesignWithoutTheDecks)
{
    testing::TempFolder empty;
    // Both an empty folder and a null path must leave the painter drawing everything.
    for (const QString& folder : {FolderOf(empty), QString()}) {
        const CardArt art(folder);
        for (int design = 0; design < CardArt::kDesignCount; ++design) {
            std::set<QByteArray> distinct;
            for (int suit = 0; suit < kSuitCount; ++suit)
                for (int rank = 0; rank < kRankCount; ++rank) {
                    EXPECT_TRUE(LooksLikeACard(art.Face(design, suit, rank))) << design << ' ' << suit << ' ' << rank;
                    distinct.insert(Bytes(art.Face(design, suit, rank)));
                }
            EXPECT_EQ(distinct.size(), 52u) << design;
            EXPECT_TRUE(LooksLikeACard(art.Joker(design)));
        }
        // Nothing was read from a deck file.
        EXPECT_EQ(art.DeckFilesRead(), 0);
    }
}

TEST(CardArt, TwentyOneDistinctBacksUprightAndSideways)
{
    testing::TempFolder empty;
    // The 21 backs must be the same count whether or not the default folder holds decks.
    for (const QString& folder : {CardArt::DefaultDeckFolder(), FolderOf(empty)}) {
        SCOPED_TRACE(folder.toStdString());
        const CardArt art(folder);
        std::set<QByteArray> upright, sideways;
        for (int back = 0; back < CardArt::kBackCount; ++back) {
            EXPECT_TRUE(LooksLikeACard(art.Back(back))) << back;
            // The sideways back is exactly the upright one rotated by 90 degrees.
            EXPECT_EQ(art.SidewaysBack(back), art.Back(back).transformed(QTransform().rotate(90))) << back;
            upright.insert(Bytes(art.Back(back)));
            sideways.insert(Bytes(art.SidewaysBack(back)));
        }
        EXPECT_EQ(upright.size(), 21u);
        EXPECT_EQ(sideways.size(), 21u);
        // Rotation swaps the sides: 96 wide and 71 high.
        EXPECT_EQ(art.SidewaysBack(7).size(), QSize(96, 71));
    }
}

TEST(CardArt, TwentyOneDistinctBackgroundsWhoseLightnessSuitsTheCaptionColour)
{
    const CardArt art{QString()};
    std::set<QByteArray> distinct;
    for (int picture = 0; picture < CardArt::kBackgroundCount; ++picture) {
        const QImage& tile = art.Background(picture);
        ASSERT_FALSE(tile.isNull()) << picture;
        double luminance = 0;
        for (int y = 0; y < tile.height(); ++y)
            for (int x = 0; x < tile.width(); ++x) luminance += qGray(tile.pixel(x, y));
        luminance /= tile.width() * tile.height();
        if (CardArt::BackgroundIsLight(picture))
            EXPECT_GT(luminance, 150) << picture;
        else
            EXPECT_LT(luminance, 110) << picture;
        distinct.insert(Bytes(tile));
    }
    EXPECT_EQ(distinct.size(), 21u);
    const QColor felt = art.Background(0).pixelColor(10, 10);
    // The green channel must lead red and blue by more than 40.
    EXPECT_GT(felt.green(), std::max(felt.red(), felt.blue()) + 40) << "the table is green by default";
}

TEST(CardArt, RendersADesignOnlyWhenItIsFirstAskedFor)
{
    const CardArt art;
    // The expected number of reads is 0 or 1, depending on whether a deck is installed for the
    // design.
    const int fileForDesign1 = art.DeckFile(1).isEmpty() ? 0 : 1;
    const int fileForBack0 = art.DeckFile(0).isEmpty() ? 0 : 1;

    // What the table needs at start-up with the default settings touches no deck.
    art.Back(7);
    art.SidewaysBack(7);
    art.Background(0);
    art.CardMark(1);
    art.TrumpIcon(Hearts);
    EXPECT_EQ(art.DeckFilesRead(), 0);

    // The address is kept to show later that the image is cached, not rendered again.
    const QImage* queen = &art.Face(1, Spades, Queen);
    // Index 52 is design 1's first face, by the layout the index test checks.
    art.Image(1 * 52 + 0);
    EXPECT_EQ(&art.Face(1, Spades, Queen), queen);
    EXPECT_EQ(art.DeckFilesRead(), fileForDesign1);
    art.Back(1);  // came with the design's faces
    EXPECT_EQ(art.DeckFilesRead(), fileForDesign1);

    art.Back(0);  // a deck's back alone leaves its faces unrendered
    EXPECT_EQ(art.DeckFilesRead(), fileForDesign1 + fileForBack0);
    // Reading back 0 did not render design 0's faces, so only design 1 counts as rendered.
    for (int design = 0; design < CardArt::kDesignCount; ++design)
        EXPECT_EQ(art.IsDesignRendered(design), design == 1) << design;
}

TEST(CardArt, ImageIndicesReachFacesBacksOverlayAndJokers)
{
    const CardArt art{QString()};
    struct Case {
        int index;
        const QImage* expected;
    };
    // The index runs design × 52 + suit × 13 + rank for designs 0 … 6 (0 … 363), then backs 364 …
    // 384, the mark at 385 and jokers 386 … 392.
    const Case cases[] = {
        {0, &art.Face(0, Clubs, Two)},
        {12, &art.Face(0, Clubs, Ace)},
        {13, &art.Face(0, Spades, Two)},
        {1 * 52 + 23, &art.Face(1, Spades, Queen)},
        {6 * 52 + 51, &art.Face(6, Hearts, Ace)},
        {364, &art.Back(0)},
        {371, &art.Back(7)},
        {384, &art.Back(20)},
        {385, &art.CardMark(0)},
        {386, &art.Joker(0)},
        {392, &art.Joker(6)},
    };
    for (const Case& c : cases) EXPECT_EQ(&art.Image(c.index), c.expected) << c.index;
    // Indices or arguments out of range yield a null image rather than failing.
    for (const QImage* none :
         {&art.Image(-1), &art.Image(CardArt::kImageCount), &art.Face(7, 0, 0), &art.Face(0, 4, 0), &art.Face(0, 0, 13),
          &art.Back(21), &art.Background(21), &art.CardMark(3), &art.TrumpIcon(5), &art.Joker(-1)})
        EXPECT_TRUE(none->isNull());
}

TEST(CardArt, MarksIconsAndArrows)
{
    const CardArt art{QString()};
    const QImage& veil = art.CardMark(0);
    // Mark 0 is a veil whose centre alpha lies between 1 and 159.
    EXPECT_GT(qAlpha(veil.pixel(35, 48)), 0);
    EXPECT_LT(qAlpha(veil.pixel(35, 48)), 160) << "a closed card must still show through";
    // Mark 1 is solid red at the centre; mark 2 is green at x 10 but matches the veil at the
    // centre.
    EXPECT_EQ(art.CardMark(1).pixel(35, 48), qRgb(255, 0, 0));
    EXPECT_EQ(art.CardMark(2).pixel(10, 48), qRgb(0, 255, 0));
    EXPECT_EQ(art.CardMark(2).pixel(35, 48), veil.pixel(35, 48));

    std::set<QByteArray> icons;
    // The four suits plus kNoTrump must give five distinct 30 × 30 icons.
    for (int suit = 0; suit <= CardArt::kNoTrump; ++suit) {
        EXPECT_EQ(art.TrumpIcon(suit).size(), QSize(30, 30));
        icons.insert(Bytes(art.TrumpIcon(suit)));
    }
    EXPECT_EQ(icons.size(), 5u);

    std::set<QByteArray> arrows;
    // Two roles times four directions give eight distinct 14 × 14 arrows.
    for (const TurnRole role : {TurnRole::Attacker, TurnRole::Defender})
        for (const ArrowDirection direction :
             {ArrowDirection::Up, ArrowDirection::Down, ArrowDirection::Left, ArrowDirection::Right}) {
            EXPECT_EQ(art.TurnArrow(role, direction).size(), QSize(14, 14));
            arrows.insert(Bytes(art.TurnArrow(role, direction)));
        }
    EXPECT_EQ(arrows.size(), 8u);

    const QImage selected = CardArt::SelectedStyle(art.Face(0, Hearts, Ten), QColor(0, 120, 215));
    // The selected style changes the face's centre but leaves the transparent corner pixel clear.
    EXPECT_EQ(qAlpha(selected.pixel(0, 0)), 0) << "the rounded corner stays clear";
    EXPECT_NE(selected.pixel(35, 48), art.Face(0, Hearts, Ten).pixel(35, 48));
}

}  // namespace
}  // namespace tamlo
