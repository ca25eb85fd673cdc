/*
 * Renders one table offscreen to a PNG for tamlo-sim render. It parses the options and makes sure
 * a Qt GUI application exists, on the offscreen platform unless another is chosen. It builds a
 * Session with a fixed clock at the seed second and a settings store under the temp folder,
 * installs the game modules and deals the chosen game. If the deal leaves every pile slot empty,
 * LayOutDeck places the cards itself so the picture still shows a table. With --told a fortune
 * game first reaches its verdict; then the current game composes a scene that TablePainter draws
 * at the asked size.
 */
#include "sim_render.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "card_art.h"
#include "cards.h"
#include "catalogue.h"
#include "clock.h"
#include "game_modules.h"
#include "session.h"
#include "settings_store.h"
#include "sim_fortune.h"
#include "table_painter.h"
#include "table_scene.h"
#include "table_view.h"

namespace tamlo::sim {

namespace {

constexpr const char* kUsage =
    "usage: tamlo-sim render --game G [--variant V] [--players N] [--seed S] [--width W --height H]\n"
    "                        [--told] --out shot.png\n"
    "  render   deals game G (variant V, N players at a Durak table) as the clock second S would,\n"
    "           composes the table at a client area of W x H pixels (default 619 x 416) and\n"
    "           writes it as a PNG\n";

// The options are held as long long so ParseInt can check ranges before they are narrowed to int;
// a game of −1 means --game was not given.
struct RenderOptions {
    long long game = -1;
    long long variant = 0;
    long long players = 2;
    long long seed = 1;
    long long width = kDefaultClientWidth;
    long long height = kDefaultClientHeight;
    std::string out;
    bool told = false;  // a fortune: the table after the simulator's presses, the verdict given
};

// Accepts only a whole decimal string. from_chars must consume every character, so leading spaces,
// a plus sign or trailing text fail, and the value must then lie in [low, high]. For example "7x"
// fails on ptr != end, and "8" fails --variant's range of 0 to 7.
bool ParseInt(const std::string& text, long long low, long long high, long long& value)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && value >= low && value <= high;
}

bool Parse(const std::vector<std::string>& args, RenderOptions& options, std::ostream& err)
{
    // Flags come in pairs, so i steps by two. --told has no value, so it steps back one first and
    // its net step is one.
    for (std::size_t i = 1; i < args.size(); i += 2) {
        const std::string& flag = args[i];
        if (flag == "--told") {
            options.told = true;
            --i;
            continue;
        }
        if (i + 1 >= args.size()) {
            err << "tamlo-sim: " << flag << " needs a value\n" << kUsage;
            return false;
        }
        const std::string& text = args[i + 1];
        bool ok = false;
        if (flag == "--game")
            ok = ParseInt(text, 0, kGameNumberLimit - 1, options.game) && IsKnownGame(static_cast<int>(options.game));
        else if (flag == "--variant")
            ok = ParseInt(text, 0, 7, options.variant);
        else if (flag == "--players")
            ok = ParseInt(text, 2, 6, options.players);
        else if (flag == "--seed")
            ok = ParseInt(text, 0, 0xFFFFFFFFll, options.seed);
        else if (flag == "--width")
            ok = ParseInt(text, 1, kMaxClientSide, options.width);
        else if (flag == "--height")
            ok = ParseInt(text, 1, kMaxClientSide, options.height);
        else if (flag == "--out")
            ok = !(options.out = text).empty();
        else {
            err << "tamlo-sim: unknown option " << flag << "\n" << kUsage;
            return false;
        }
        if (!ok) {
            err << "tamlo-sim: bad value for " << flag << ": " << text << "\n";
            return false;
        }
    }
    // --game and --out have no defaults; every other field has one.
    if (options.game < 0 || options.out.empty()) {
        err << "tamlo-sim: render needs --game and --out\n" << kUsage;
        return false;
    }
    return true;
}

// Until a game deals for itself, the picture still shows its table: a Durak table gets its
// hands, a bout on the table and the stock under its trump card; any other game gets the deck
// dealt round the piles its layout places, one card a pile in turn.
void LayOutDeck(Session& session, GameModules& modules)
{
    CardTable& table = session.table;
    const int game = session.gameNumber;
    const int deckSize = DeckSizeFor(game, session.gameVariant, session.settings.Get(DurakDeckSize),
                                     session.settings.Get(OchkoDeckSize));
    // Strips whole ranks from the bottom, four cards to a rank, until deckSize cards are left. For
    // example, if kDeckSize were 52 and deckSize 36, (52 − 36) / 4 = 4 ranks would go.
    StripRanksBelow(table.deck, (kDeckSize - deckSize) / 4);
    if (IsDurak(game)) {
        DurakModule& durak = modules.durak;
        durak.rules = DurakRulesFrom(game, session.gameVariant, false, session.settings);
        // The seat count comes from the rules built from the settings, not from the --players
        // value directly.
        const int players = durak.rules.players;
        constexpr int kAttacks = 3, kDefences = 2;
        // A hand holds at most six cards. It holds fewer when the deck could not also fill three
        // attack slots and two defence slots and leave at least one card for the stock. For
        // example, 36 cards at six seats give (36 − 3 − 2 − 1) / 6 = 5 cards a hand.
        const int hand = std::min(6, (CountPresent(table.deck) - kAttacks - kDefences - 1) / players);
        for (int p = 0; p < players; ++p)
            for (int slot = 0; slot < hand; ++slot) table.DealToSlot(p, slot);
        for (int slot = 0; slot < kAttacks; ++slot) table.DealToSlot(DurakAttack, slot);
        for (int slot = 0; slot < kDefences; ++slot) table.DealToSlot(DurakDefence, slot);
        // Every card still left goes to the stock slot by slot, so stock slot 0 is the first card
        // placed there.
        for (int slot = 0; CountPresent(table.deck) > 0; ++slot) table.DealToSlot(DurakStock, slot);
        // Czech takes the trump from the last attack card and the other kinds take it from stock
        // slot 0; the no-trump kind puts kNoSuit in every trump entry.
        const int trump = game == KindCzech ? table.SuitAt(DurakAttack, kAttacks - 1) : table.SuitAt(DurakStock, 0);
        durak.state.trumps.fill(game == KindNoTrump ? kNoSuit : trump);
        // With more than two seats, seat 1 moves first and seat 2 defends; with two, seat 0 moves
        // first and seat 1 defends.
        durak.state.firstMover = players > 2 ? 1 : 0;
        durak.state.defender = players > 2 ? 2 : 1;
    } else {
        std::array<int, kPileCount> piles{};
        int placed = 0;
        // A pile counts only if its first slot has a nonzero position in the layout; if no pile
        // does, pile 0 takes every card.
        for (int pile = 0; pile < kPileCount; ++pile)
            if (session.layout.SlotX[pile][0] != 0 || session.layout.SlotY[pile][0] != 0)
                piles[placed++] = pile;
        if (placed == 0)
            piles[placed++] = 0;
        std::array<int, kPileCount> filled{};
        // Cards go round the counted piles one at a time. When a pile's slots are full, its turn
        // draws the top card without placing it, so each pass removes one card from the deck.
        for (int card = 0; CountPresent(table.deck) > 0; ++card) {
            const int pile = piles[card % placed];
            if (filled[pile] < kSlotCount)
                table.DealToSlot(pile, filled[pile]++);
            else
                DrawTopCard(table.deck);
        }
    }
    table.Recount();
}

// True when no slot of any pile holds a card, which means the game's own Deal placed nothing.
bool GridIsEmpty(const CardTable& table)
{
    for (int pile = 0; pile < kPileCount; ++pile)
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (table.IsPresent(pile, slot))
                return false;
    return true;
}

}  // namespace

int RenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    RenderOptions options;
    if (!Parse(args, options, err))
        return 2;

    // The offscreen platform lets the render run without a display. argc and argv are static
    // because a Qt application must keep them valid for as long as it lives.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QGuiApplication> application;
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "tamlo-sim";
        static char* argv[] = {name, nullptr};
        application = std::make_unique<QGuiApplication>(argc, argv);
    }

    FixedClock clock(options.seed);
    NullTableView view;
    // Nothing is read from or written to the settings file: the defaults serve.
    SettingsStore store(std::filesystem::temp_directory_path() / "tamlo-sim-render");
    auto session = std::make_unique<Session>(clock, view, store);
    // The setting stores the seat count minus two, so the default of 2 players sets 0.
    session->settings.Set(DurakPlayersMinusTwo, static_cast<int>(options.players) - 2);
    session->gameNumber = static_cast<int>(options.game);
    session->gameVariant = static_cast<int>(options.variant);
    session->clientWidth = static_cast<int>(options.width);
    session->clientHeight = static_cast<int>(options.height);
    auto modules = std::make_unique<GameModules>();
    InstallGameModules(*session, *modules);

    CardTable& table = session->table;
    table.ClearForNewGame();
    // The deck is shuffled with the session's own shuffle and random state, which follow the
    // clock, so the same seed gives the same table.
    ShuffleDeck(table.deck, session->Shuffle(), session->random);
    // The layout is built before dealing, since LayOutDeck reads slot positions from it, and built
    // once more after the cards are placed.
    session->Relayout();
    if (GameModule* game = session->CurrentGame())
        game->Deal(*session);
    table.Recount();
    if (GridIsEmpty(table))
        LayOutDeck(*session, *modules);
    session->Relayout();
    // Only a fortune game is told; for any other game --told does nothing.
    if (options.told && IsFortuneGame(session->gameNumber))
        TellFortune(*session, modules->fortune, view);

    auto scene = std::make_unique<TableScene>();
    // A game number with no module is composed by a plain GameModule, so a picture is still drawn.
    if (const GameModule* game = session->CurrentGame())
        game->Compose(*session, *scene);
    else
        GameModule().Compose(*session, *scene);

    const CardArt art;
    const TablePainter painter(art);
    const QImage shot = RenderTable(painter, *scene, session->settings.Get(BackgroundPicture),
                                    QSize(static_cast<int>(options.width), static_cast<int>(options.height)));
    if (!shot.save(QString::fromStdString(options.out), "PNG")) {
        err << "tamlo-sim: cannot write " << options.out << "\n";
        return 1;
    }
    // Reports how many pictures the scene holds, alongside the path and the size.
    out << options.out << ": game " << options.game << ", " << options.width << " x " << options.height << ", "
        << scene->count << " pictures\n";
    return 0;
}

}  // namespace tamlo::sim
