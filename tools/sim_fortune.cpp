/*
 * Deals and plays the fortune-telling games headless, driving each one with simulated pointer
 * presses. Parse reads the shared game options, and for play also --games, --log and --json. Both
 * commands build a SimTable and start the game. FortunePlayCommand then runs K fortunes; for each
 * it moves the fixed clock to seed + k, starts the game and calls TellFortune. TellFortune picks
 * presses per game from the session's random stream until the module reports the fortune told, a
 * press limit is reached or a game-specific early stop applies. Verdicts are tallied and printed
 * with the rate, and FortuneLog can write the deal, each event and each end as JSON lines.
 */
#include "sim_fortune.h"

#include <array>
#include <chrono>
#include <fstream>
#include <map>
#include <ostream>
#include <string_view>

#include "game_start.h"
#include "session.h"
#include "sim_args.h"
#include "sim_patience.h"
#include "table_view.h"

namespace tamlo::sim {

namespace {

// The upper bound accepted for --games.
constexpr long long kMostGames = 1000000000ll;
constexpr int kPressesOffThePiles = 10;  // one press in this many misses the hearts
// Caps the presses per fortune, so a telling that never reaches its verdict still ends.
constexpr int kMostPresses = 1000;

// The names typed for "Новый знакомый"; the one-letter names are refused.
constexpr std::array<std::string_view, 8> kNames{"Иван", "Я", "Ольга", " Ал ", "Ё", "Maximilian", "Анна-Мария",
                                                  "Z"};

// Writes count codes starting at index from as one JSON array; the caller keeps from + count
// within codes.
void WriteCodes(std::ostream& out, const std::vector<int>& codes, int from, int count)
{
    out << "[";
    for (int k = 0; k < count; ++k) out << (k ? "," : "") << codes[from + k];
    out << "]";
}

void WriteText(std::ostream& out, std::string_view text)
{
    out << "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out << '\\' << c;
        else if (static_cast<unsigned char>(c) < 0x20)
            out << "\\u00" << "0123456789abcdef"[(c >> 4) & 0xF] << "0123456789abcdef"[c & 0xF];
        else
            out << c;
    }
    out << "\"";
}

// A press where a person would put the pointer: inside the card's corner that no later card covers.
void PressCard(Session& session, FortuneModule& fortune, int pile, int slot)
{
    constexpr int kInside = 5;
    // Pile −1 aims at (−5, −5), above and left of the origin, for a press meant to hit no card.
    // Any other press lands 5 pixels inside the slot's top-left corner.
    const int x = pile < 0 ? -kInside : session.layout.SlotX[pile][slot] + kInside;
    const int y = pile < 0 ? -kInside : session.layout.SlotY[pile][slot] + kInside;
    // A press is a hit test at the point, which records the target in session.pointer, followed by
    // a pointer release.
    fortune.HitTest(session, x, y, session.pointer);
    fortune.PointerUp(session, 0);
}

void PressTop(Session& session, FortuneModule& fortune, int pile)
{
    // On an empty pile, slot 0 is pressed instead of −1.
    PressCard(session, fortune, pile, std::max(0, session.table.pileCount[pile] - 1));
}

// Chaturanga: a random pair of piles whose tops are of one rank, or false.
bool PickPair(Session& session, std::array<int, 2>& pair)
{
    const CardTable& table = session.table;
    std::vector<std::array<int, 2>> pairs;
    // Every pair of non-empty squares with equal top ranks is collected, with a < b. One is then
    // drawn uniformly from the session's stream, so the choice follows the seed.
    for (int a = kFirstSquare; a <= kLastSquare; ++a)
        for (int b = a + 1; b <= kLastSquare; ++b)
            if (table.pileCount[a] > 0 && table.pileCount[b] > 0 &&
                table.grid[a][table.pileCount[a] - 1].rank == table.grid[b][table.pileCount[b] - 1].rank)
                pairs.push_back({a, b});
    if (pairs.empty())
        return false;
    pair = pairs[session.random.RandomBelow(static_cast<int>(pairs.size()))];
    return true;
}

struct FortuneOptions {
    GameOptions game;
    long long games = 1;
    std::string log;
    bool json = false;
};

bool Parse(const std::vector<std::string>& args, bool play, FortuneOptions& options, std::ostream& err)
{
    // The index does not advance evenly: --json uses one argument and every other flag uses two.
    for (std::size_t i = 1; i < args.size();) {
        const std::string& flag = args[i];
        if (play && flag == "--json") {
            options.json = true;
            ++i;
            continue;
        }
        if (play && (flag == "--games" || flag == "--log")) {
            const std::string* text = FlagValue(args, i, err);
            if (!text)
                return false;
            // --games must be 1 … kMostGames. --log accepts any non-empty path; the assignment
            // inside the condition both stores it and tests it.
            const bool ok = flag == "--games" ? ParseInt(*text, 1, kMostGames, options.games)
                                              : !(options.log = *text).empty();
            if (!ok)
                return RefuseValue(flag, *text, err);
            i += 2;
            continue;
        }
        // Anything else must be a shared game option, and an unknown flag ends the parse with one
        // reason line.
        if (!TakeGameOption(args, i, options.game, err))
            return false;
        i += 2;
    }
    // The game must be a fortune; the check reports errors under the command name the user typed.
    return GameOptionsHold(options.game, play ? "play" : "deal", IsFortuneGame, err);
}

void WritePiles(const CardTable& table, std::ostream& out)
{
    out << "{";
    bool first = true;
    // Unlike PrintPosition, cards are taken from slot 0 up to pileCount with no presence test.
    for (int pile = 0; pile < kPileCount; ++pile) {
        if (table.pileCount[pile] == 0)
            continue;
        out << (first ? "" : ",") << "\"" << pile << "\":[";
        first = false;
        for (int slot = 0; slot < table.pileCount[pile]; ++slot) out << (slot ? "," : "") << table.CardCodeAt(pile, slot);
        out << "]";
    }
    out << "}";
}

}  // namespace

bool IsFortuneGame(int game)
{
    // Fortune games are the contiguous numbers from kPiramidka to kDestiny inclusive.
    return game >= kPiramidka && game <= kDestiny;
}

void FortuneLog::Dealt(const Session& session)
{
    out_ << "{\"ev\":\"deal\",\"game\":" << session.gameNumber << ",\"piles\":";
    WritePiles(session.table, out_);
    out_ << "}\n";
}

void FortuneLog::Heard(const FortuneEvent& event)
{
    // Each event becomes one JSON line: its name, then an optional escaped text under textKey,
    // then its numbers, then its lists.
    out_ << "{\"ev\":\"" << event.ev << "\"";
    if (event.textKey) {
        out_ << ",\"" << event.textKey << "\":";
        WriteText(out_, event.text);
    }
    for (const FortuneEvent::Number& number : event.numbers) out_ << ",\"" << number.key << "\":" << number.value;
    for (const FortuneEvent::List& list : event.lists) {
        out_ << ",\"" << list.key << "\":";
        const int count = static_cast<int>(list.values.size());
        // A list without a positive row length prints as a flat array. Otherwise it is split into
        // rows, so six values with rowLength 3 give two arrays of three.
        if (list.rowLength <= 0) {
            WriteCodes(out_, list.values, 0, count);
            continue;
        }
        out_ << "[";
        for (int from = 0; from < count; from += list.rowLength) {
            out_ << (from ? "," : "");
            WriteCodes(out_, list.values, from, list.rowLength);
        }
        out_ << "]";
    }
    out_ << "}\n";
}

void FortuneLog::Ended()
{
    out_ << "{\"ev\":\"end\"}\n";
}

void TellFortune(Session& session, FortuneModule& fortune, NullTableView& view)
{
    GameRandom& random = session.random;
    const int game = session.gameNumber;
    // Each turn of the loop is one step and counts once against kMostPresses, even a Chaturanga
    // pair step that presses twice.
    for (int presses = 0; !fortune.state.told && presses < kMostPresses; ++presses) {
        switch (game) {
            case kPiramidka: PressCard(session, fortune, kWishPile, random.RandomBelow(kWishCards)); break;
            case kChaturanga: {
                std::array<int, 2> pair{};
                // Until the cards are laid, the top of pile 0 is pressed.
                if (!fortune.state.laid) {
                    PressTop(session, fortune, 0);
                } else if (fortune.state.stage == 0 && PickPair(session, pair)) {
                    PressTop(session, fortune, pair[0]);
                    PressTop(session, fortune, pair[1]);
                } else if (random.RandomBelow(kPressesOffThePiles) == 0) {
                    PressCard(session, fortune, -1, -1);
                } else {
                    PressTop(session, fortune, kFirstSquare + random.RandomBelow(kLastSquare - kFirstSquare + 1));
                }
                break;
            }
            case kNewFriend:
                if (fortune.state.stage == 0)
                    view.fortuneName = std::string(kNames[random.RandomBelow(static_cast<int>(kNames.size()))]);
                PressTop(session, fortune, fortune.state.stage == 0 ? 0 : kGathered);
                // Past the first verdict the later stages only lay cards.
                if (fortune.state.stage > 1)
                    return;
                break;
            case kMarriage:
                // Stage 0 presses a random card of the asker stack; every later stage presses a
                // random card of the row.
                if (fortune.state.stage == 0)
                    PressCard(session, fortune, kAskers, random.RandomBelow(kMarriageStackCards));
                else
                    PressCard(session, fortune, kMarriageRow, random.RandomBelow(kMarriageRowCards));
                break;
            // Every other fortune simply presses the top of pile 0 each step.
            default: PressTop(session, fortune, 0); break;
        }
    }
}

int FortuneDealCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    FortuneOptions options;
    if (!Parse(args, false, options, err))
        return 2;
    // The seed is the fixed clock's second, so the dealt piles repeat for the same seed.
    SimTable t(options.game.seed, UnusedFolder());
    ApplyGameOptions(options.game, *t.session);
    StartGame(*t.session);
    out << "{\"game\":" << t.session->gameNumber << ",\"variant\":" << t.session->gameVariant
        << ",\"seed\":" << options.game.seed << ",\"piles\":";
    WritePiles(t.session->table, out);
    out << "}\n";
    return 0;
}

int FortunePlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    FortuneOptions options;
    if (!Parse(args, true, options, err))
        return 2;
    SimTable t(options.game.seed, UnusedFolder());
    t.store.SetCurrentPlayer(-1);
    Session& session = *t.session;
    ApplyGameOptions(options.game, session);
    FortuneModule& fortune = t.modules->fortune;
    std::ofstream logFile;
    std::unique_ptr<FortuneLog> log;
    // A log file that cannot be written exits 1, unlike the parse errors' 2.
    if (!OpenLogFile(options.log, logFile, err))
        return 1;
    if (!options.log.empty()) {
        log = std::make_unique<FortuneLog>(logFile);
        // The module is given a raw pointer only when logging. It is cleared after the loop while
        // log still lives.
        fortune.observer = log.get();
    }
    std::map<int, long long> verdicts;
    const auto started = std::chrono::steady_clock::now();
    for (long long k = 0; k < options.games; ++k) {
        // Fortune k is dealt at clock second seed + k, so each fortune gets its own deal and the
        // whole run repeats for the same seed.
        t.clock.SetSeconds(options.game.seed + k);
        StartGame(session);
        if (log)
            log->Dealt(session);
        TellFortune(session, fortune, t.view);
        if (log)
            log->Ended();
        // The verdict is tallied however TellFortune ended: told, the press limit, or the early
        // return.
        ++verdicts[fortune.state.verdict];
    }
    fortune.observer = nullptr;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Zero elapsed time gives a rate of 0 instead of a division by zero.
    const double perSecond = seconds > 0 ? static_cast<double>(options.games) / seconds : 0;
    if (options.json) {
        // The JSON has the shape of the play results, with variant 0, players 1 and one seat whose
        // wins, losses and draws are all zero. The verdict counts follow, keyed by verdict in the
        // ascending order of std::map.
        out << "{\"game\":" << session.gameNumber << ",\"variant\":0,\"players\":1,\"games\":" << options.games
            << ",\"seats\":[{\"wins\":0,\"losses\":0,\"draws\":0}],\"games_per_second\":" << perSecond
            << ",\"verdicts\":{";
        bool first = true;
        for (const auto& [verdict, count] : verdicts) {
            out << (first ? "" : ",") << "\"" << verdict << "\":" << count;
            first = false;
        }
        out << "}}\n";
    } else {
        out << "game " << session.gameNumber << ", " << options.games << " fortunes\nverdicts:";
        // The text form lists each verdict with its count, as in "3×12", in ascending verdict
        // order.
        for (const auto& [verdict, count] : verdicts) out << " " << verdict << "×" << count;
        out << "\nfortunes per second: " << perSecond << "\n";
    }
    return 0;
}

}  // namespace tamlo::sim
