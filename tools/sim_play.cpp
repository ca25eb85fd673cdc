#include "sim_play.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>

#include "clock.h"
#include "data_folder.h"
#include "durak_module.h"
#include "endgame_play.h"
#include "game_modules.h"
#include "game_outcome.h"
#include "game_start.h"
#include "players.h"
#include "session.h"
#include "sim_args.h"
#include "sim_move_log.h"
#include "startup.h"
#include "table_view.h"

namespace tamlo::sim {

namespace {

constexpr const char* kUsage =
    "usage: tamlo-sim play --game G [--variant V] [--players N] [--games K] [--seed S]\n"
    "                      [--set NUM=VALUE ...] [--seat0-style T] [--seat0-level L]\n"
    "                      [--log FILE] [--json] [--record] [--verdicts]\n"
    "  play     plays K games (default 1) of Durak kind G (0 … 24) with the computer in every\n"
    "           seat, seat 0 included; game k is dealt with the clock at second S + k (default\n"
    "           S 0). Prints each seat's wins, losses and draws, the bouts per game and the games\n"
    "           per second; --json prints them as one JSON object. --log writes every move to\n"
    "           FILE, one JSON object a line. --record counts seat 0's results as the current\n"
    "           player's own in the settings file of the data folder (TAMLO_HOME), as the window\n"
    "           does, and plays with that player's settings under the options given.\n"
    "           Seat 0 plays with computer 1's style and level (settings 58 and 63) unless\n"
    "           --seat0-style T (0 … 5) or --seat0-level L (0 … 3) gives its own; it never\n"
    "           cheats, so style 4 plays there as style 5. In kind 24 (variants 0 … 7) each deal\n"
    "           counts as a game; seat 0 lays any card it may lay, draws when it has none (and\n"
    "           now and then instead, once the stock runs low), and orders mostly the suit it\n"
    "           holds most of (every choice drawn from the game stream).\n"
    "           --set 236=1 has computer 1 play the two-player ending of kind 0 exactly, but\n"
    "           only when computer 1 is \"Профи\" at level 3: with two players that takes\n"
    "           settings 58=5 and 63=3 as well (add --set 58=5 --set 63=3 unless the player's\n"
    "           settings hold them); otherwise 236 changes nothing. With 236=1, or with\n"
    "           --verdicts, the summary adds the games that\n"
    "           reached an empty stock (endgames) and those in which seat 1 got less than the\n"
    "           first verdict of the ending promised it (endings_thrown); --log adds a verdict\n"
    "           event at every bout start of the ending, valued for its attacker.\n";

constexpr long long kMostGames = 1000000000ll;
constexpr int kMostSharperPicks = 64;
// The computer players can pass cards that nobody will cover round a table of three or more for
// ever (a transfer game of two can too). After this many rounds of taken bouts seat 0 plays to
// break the round, as a person would: it leads a card its defender can cover or any card at all.
constexpr int kStallRounds = 2;
// Kind 24: below this stock seat 0 draws instead of laying a card one time in kCzechRoundBreak.
constexpr int kCzechRoundStock = 4;
constexpr int kCzechRoundBreak = 8;

constexpr int Swapped(int player)
{
    return player == 0 ? 1 : player == 1 ? 0 : player;
}

// The table as computer 1 would see it if it sat in seat 0: hands 0 and 1, their marks and their
// trumps exchanged. What the human saw seat 1 take means nothing from the other side, so that
// record is left out.
struct SeatZeroView {
    CardTable table;
    DurakState state;
    ComputerSeats seats;
    HandOrder order;
};

void BuildView(const Session& session, const DurakModule& durak, SeatZeroStyle own, SeatZeroView& view)
{
    const CardTable& real = session.table;
    view.table = real;
    CardTable& table = view.table;
    // Whole rows copied across, which is cheaper than swapping them card by card.
    table.grid[0] = real.grid[1];
    table.grid[1] = real.grid[0];
    table.marks[0] = real.marks[1];
    table.marks[1] = real.marks[0];
    std::swap(table.pileCount[0], table.pileCount[1]);
    table.grid[DurakTakenByOne] = {};
    table.pileCount[DurakTakenByOne] = 0;

    view.state = durak.state;
    view.state.firstMover = Swapped(durak.state.firstMover);
    view.state.defender = Swapped(durak.state.defender);
    view.state.trumps.fill(durak.state.trumps[0]);
    view.state.trumps[0] = durak.state.trumps[1];

    // Seat 0 plays as computer 1 is set to play, or with the style and level it was given, but
    // never cheats: a theft from the view's copy of the table would not reach the real one.
    view.seats = ComputerSeatsFrom(session.settings);
    if (own.style >= 0)
        view.seats.style[1] = own.style;
    if (own.level >= 0)
        view.seats.level[1] = own.level;
    if (view.seats.style[1] == StyleCardSharp)
        view.seats.style[1] = StyleProfessional;
    // Seat 0's cards take a computer's order, its weakest last. Seat 1's hand keeps the order it
    // has, which the choices read as the human's.
    view.order = HandOrder{durak.rules.kind, view.state.trumps, false, HandOrderSettingsFrom(session.settings)};
    SortHand(table, 1, view.order);
}

PlayerContext ContextOf(Session& session, const DurakModule& durak, SeatZeroView& view)
{
    return PlayerContext{view.table,
                         durak.rules,
                         view.state,
                         view.seats,
                         session.random,
                         *session.clock,
                         durak.flow.gameStartMilliseconds,
                         false,  // seat 0 has no undo step: the professional's stock exchange stays off
                         &view.order,
                         nullptr};
}

// The slot of the human's hand that holds the card the view names; kStockHit for the stock.
int RealSlot(const Session& session, const SeatZeroView& view, int viewSlot)
{
    if (viewSlot == kTopOfStock)
        return kStockHit;
    if (viewSlot < 0 || viewSlot >= kSlotCount || !view.table.IsPresent(1, viewSlot))
        return -1;
    const Card card = view.table.grid[1][viewSlot];
    int found = -1;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Card held = session.table.grid[0][slot];
        if (!held.present || held.suit != card.suit || held.rank != card.rank)
            continue;
        if (session.table.marks[0][slot] == 0)
            return slot;
        if (found < 0)
            found = slot;
    }
    return found;
}

// Enough of the position to tell whether an action did anything.
struct Fingerprint {
    std::array<std::int32_t, kPileCount> counts{};
    std::int32_t attacker = 0;
    std::int32_t defender = 0;
    std::int32_t code = 0;
    std::int32_t mode = 0;
    bool batch = false;
    bool over = false;

    friend bool operator==(const Fingerprint&, const Fingerprint&) = default;
};

Fingerprint FingerprintOf(const Session& session, const DurakModule& durak)
{
    return Fingerprint{session.table.pileCount, durak.state.firstMover,   durak.state.defender, durak.flow.statusCode,
                       durak.flow.statusMode,   durak.state.batchPending, durak.flow.over};
}

class SeatZero {
public:
    SeatZero(Session& session, DurakModule& durak, bool stalled, SeatZeroStyle own)
        : session_(session),
          durak_(durak),
          table_(session.table),
          state_(durak.state),
          before_(FingerprintOf(session, durak)),
          stalled_(stalled),
          own_(own)
    {
    }

    bool Changed() const { return !(FingerprintOf(session_, durak_) == before_); }

    // The planned action; true when it was taken and changed the table.
    bool Plan()
    {
        BuildView(session_, durak_, own_, view_);
        SeatZeroView* const view = &view_;
        const PlayerContext context = ContextOf(session_, durak_, view_);
        const int attacks = table_.pileCount[DurakAttack];
        const int covers = table_.pileCount[DurakDefence];
        const int stock = table_.pileCount[DurakStock];
        const DurakRules& rules = durak_.rules;

        if (state_.batchPending)
            return Move();
        if (KindExtras())
            return true;
        if (!HumanActsAsAttacker(rules, state_)) {
            if (attacks <= covers)
                return Move();
            if (rules.variant >= VariantTransfer) {
                const int slot = RealSlot(session_, *view, TransferChoice(context, 1));
                state_.transferLock = false;
                if (slot >= 0 && slot < kSlotCount && MayTransfer(table_, rules, state_, table_.grid[0][slot]) &&
                    Card(slot))
                    return true;
                state_.transferLock = true;
            }
            const int slot = RealSlot(session_, *view, BeatChoice(context, DurakAttack, covers, 1));
            if (slot >= 0 && slot < kSlotCount && CheckHumanDefence(table_, rules, state_, slot) == DefenceMove::Beat &&
                Card(slot))
                return true;
            if (stalled_ && Card(WeakestBeat()))
                return true;
            return Move();
        }
        if (attacks == 0) {
            if (state_.firstMover != 0)
                return Move();
            if (stalled_ && session_.random.RandomBelow(2) == 0 && Card(BeatableLead()))
                return true;
            if (stalled_ && Card(RandomCard()))
                return true;
            const int kind = rules.kind;
            const bool endgame = rules.players == 2 && stock == 0 && kind != KindTedious && kind != KindRoad &&
                                 !(kind == 22 && table_.pileCount[0] > 6);
            const int choice = endgame ? EndgameAttack(context) : AttackChoice(context, 1);
            return Card(RealSlot(session_, *view, choice));
        }
        const bool opening = rules.kind == KindThree && state_.firstMover == 0 && stock > 0 && covers == 0;
        if (opening)
            return Card(RealSlot(session_, *view, AttackChoice(context, 1))) || Move();
        if (attacks == covers) {
            int choice = ThrowInChoice(context, 1);
            if (choice >= 0 && stock < 4) {
                const int late = EndgameThrowIn(context, 1);
                if (late >= 0)
                    choice = late;
            }
            return Card(RealSlot(session_, *view, choice)) || Move();
        }
        return Card(RealSlot(session_, *view, AddOnChoice(context, 1))) || Move();
    }

    // Anything the human can do: the Move button, then each card of his hand.
    bool AnyAction()
    {
        if (Move())
            return true;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            state_.transferLock = true;
            if (table_.IsPresent(0, slot) && Card(slot))
                return true;
        }
        return false;
    }

private:
    // Kinds 10 and 19 offer the human more than his cards and the Move button. Seat 0 uses those
    // now and then, through the same clicks and menu entries as a person, so that self-play goes
    // through them too: it doubts a face-down cover, defends face down (bluffing as often as
    // not), or exchanges cards with the stock.
    bool KindExtras()
    {
        const DurakRules& rules = durak_.rules;
        const int attacks = table_.pileCount[DurakAttack];
        const int last = table_.pileCount[DurakDefence] - 1;
        if (rules.kind == KindBelieve) {
            if (last >= 0 && attacks == last + 1 && state_.faceDown[last] && !state_.revealed[last] &&
                state_.firstMover != rules.players - 1 && Chance(2)) {
                PointerTarget& pointer = session_.pointer;
                pointer.Reset();
                pointer.hoverSlot = last;
                pointer.targetPile = DurakDefence;
                pointer.targetSlot = last;
                DurakClick(session_, durak_, 0);
                return Changed();
            }
            if (ChooseEnabled(session_, durak_) && attacks > last + 1 && Chance(3)) {
                ChooseClick(session_, durak_);
                return Card(RandomCard()) || Move();
            }
        }
        if (rules.kind == KindPoker && ChooseEnabled(session_, durak_) && Chance(3)) {
            ChooseClick(session_, durak_);
            const int picks = 1 + session_.random.RandomBelow(3);
            for (int pick = 0; pick < picks; ++pick) {
                session_.pointer.Reset();
                session_.pointer.hoverSlot = RandomCard();
                DurakClick(session_, durak_, 0);
            }
            ChangeClick(session_, durak_);
            return Changed();
        }
        return false;
    }
    // One time in n, drawn from the game's stream so that a run stays reproducible.
    bool Chance(int n) const { return session_.random.RandomBelow(n) == 0; }

    // The weakest card of the human's hand that covers the card to beat, or −1.
    int WeakestBeat() const
    {
        int best = -1;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (!table_.IsPresent(0, slot) ||
                CheckHumanDefence(table_, durak_.rules, state_, slot) != DefenceMove::Beat)
                continue;
            if (best < 0 || Weaker(table_.grid[0][slot], table_.grid[0][best]))
                best = slot;
        }
        return best;
    }
    // The weakest card of the human's hand that his defender could cover, or −1.
    int BeatableLead() const
    {
        const int defender = NextPlayerWithCards(table_, durak_.rules, 0);
        int best = -1;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (!table_.IsPresent(0, slot))
                continue;
            bool beatable = false;
            for (int answer = 0; answer < kSlotCount && !beatable; ++answer)
                beatable = table_.IsPresent(defender, answer) &&
                           Beats(durak_.rules, state_, defender, table_.grid[defender][answer], table_.grid[0][slot]);
            if (beatable && (best < 0 || Weaker(table_.grid[0][slot], table_.grid[0][best])))
                best = slot;
        }
        return best;
    }
    // Any card of the human's hand, drawn from the game's stream so that a run stays reproducible.
    int RandomCard() const
    {
        const int count = table_.pileCount[0];
        return count > 0 ? session_.random.RandomBelow(count) : -1;
    }
    bool Weaker(::tamlo::Card a, ::tamlo::Card b) const
    {
        const int trump = state_.trumps[0];
        if ((a.suit == trump) != (b.suit == trump))
            return b.suit == trump;
        return a.rank < b.rank;
    }

    bool Card(int slot)
    {
        if (slot < 0)
            return false;
        HumanCard(session_, durak_, slot);
        return Changed();
    }
    bool Move()
    {
        MoveButton(session_, durak_);
        return Changed();
    }

    Session& session_;
    DurakModule& durak_;
    CardTable& table_;
    DurakState& state_;
    Fingerprint before_;
    bool stalled_;
    SeatZeroStyle own_;
    SeatZeroView view_;
};

// Counts the results and bouts and passes every event on.
class Referee final : public DurakObserver {
public:
    Referee(const Session& session, DurakModule& durak, SelfPlayResult& result, DurakObserver* watcher,
            bool verdicts)
        : session_(session), durak_(durak), result_(result), watcher_(watcher), verdicts_(verdicts)
    {
    }

    void Dealt() override
    {
        takenInARow = 0;
        promised_.reset();
        if (watcher_)
            watcher_->Dealt();
    }
    void Attacked(int player, int card) override
    {
        if (verdicts_ && session_.table.pileCount[DurakAttack] == 1)
            BoutStart(player, card);
        if (watcher_)
            watcher_->Attacked(player, card);
    }
    void Transferred(int player, int card) override
    {
        if (watcher_)
            watcher_->Transferred(player, card);
    }
    void Covered(int player, int card, int over) override
    {
        if (watcher_)
            watcher_->Covered(player, card, over);
    }
    void Took(int player) override
    {
        ++result_.bouts;
        ++takenInARow;
        if (watcher_)
            watcher_->Took(player);
    }
    void Discarded() override
    {
        ++result_.bouts;
        takenInARow = 0;
        if (watcher_)
            watcher_->Discarded();
    }
    void Restocked() override
    {
        ++result_.bouts;
        takenInARow = 0;
        if (watcher_)
            watcher_->Restocked();
    }
    void Drew(int player, int card) override
    {
        if (watcher_)
            watcher_->Drew(player, card);
    }
    void Exchanged(int card, int drawn) override
    {
        if (watcher_)
            watcher_->Exchanged(card, drawn);
    }
    // Seat 0's result is the table's verdict. At two seats the other has the opposite one; at a
    // larger table a seat still holding cards lost and one without won, a draw being everybody's.
    void Ended(int result, int fool) override
    {
        const int players = durak_.rules.players;
        for (int seat = 0; seat < players && seat < kMaxPlayers; ++seat) {
            int own = result;
            if (seat > 0 && result != ResultDrawn) {
                if (players == 2)
                    own = result == ResultWon ? ResultLost : result == ResultLost ? ResultWon : result;
                else
                    own = session_.table.pileCount[seat] > 0 ? ResultLost : ResultWon;
            }
            SeatTally& tally = result_.seats[seat];
            if (own == ResultWon)
                ++tally.wins;
            else if (own == ResultLost)
                ++tally.losses;
            else if (own == ResultDrawn)
                ++tally.draws;
        }
        if (promised_ && players == 2) {
            const int got = result == ResultDrawn ? 0 : result == ResultLost ? 1 : -1;
            if (got < *promised_)
                ++result_.endingsThrown;
        }
        if (watcher_)
            watcher_->Ended(result, fool);
    }

    int takenInARow = 0;

private:
    // The bout just opened with `card`: the position before it, solved.
    void BoutStart(int attacker, int card)
    {
        if (!EndgameServes(session_.table, durak_.rules, session_.settings))
            return;
        EndgamePosition position = EndgamePositionOf(session_.table, durak_.state, false);
        position.attackCount = 0;
        position.attacker = attacker;
        position.hands[attacker] |= CardBit(card);
        const EndgameRules rules = EndgameRulesOf(durak_.rules, session_.settings);
        const bool first = !promised_;
        if (!first && !watcher_)
            return;
        const EndgameAnswer answer = durak_.Endgame().Solve(position, rules);
        if (first) {
            ++result_.endgames;
            promised_ = attacker == 1 ? answer.value : -answer.value;
        }
        if (watcher_)
            watcher_->Verdict(attacker, position.hands[0], position.hands[1], position.trump, answer.value);
    }

    const Session& session_;
    DurakModule& durak_;
    SelfPlayResult& result_;
    DurakObserver* watcher_;
    bool verdicts_;
    std::optional<int> promised_;  // seat 1's value at the first bout start of the ending
};

// After a loss against a card sharp the check deals the pack to seat 0, who picks his first
// cards until it is settled.
void SettleSharperCheck(Session& session, DurakModule& durak)
{
    for (int pick = 0; pick < kMostSharperPicks && durak.state.sharperCheckRunning; ++pick)
        if (SharperCheckPick(session, durak.rules, durak.state, 0) != SharperPick::Continue)
            break;
    durak.state.sharperCheckRunning = false;
}

struct PlayOptions {
    GameOptions game;
    long long games = 1;
    std::string log;
    bool json = false;
    bool record = false;
    bool verdicts = false;  // the exact ending's verdicts: in the log, and endgames in the summary
    SeatZeroStyle seatZero;
};

bool IsPlayedKind(int game) { return IsDurak(game); }

// Kind 24's seat 0: a suit when it owes an order, else a card it may lay, else the Move button
// (draw, then pass).
// Kind 24 plays through its own module, the one the session holds for it.
bool PlayCzechSeatZero(Session& session, DurakModule& durak)
{
    auto* czech = dynamic_cast<CzechModule*>(session.CurrentGame());
    if (!czech || durak.flow.over || durak.state.firstMover != 0)
        return false;
    if (CzechOrderDue(session, *czech)) {
        TrumpButtonClick(session, *czech, CzechSuggestedSuit(session, *czech));
        return true;
    }
    const int slot = CzechSuggestedCard(session, *czech);
    // With almost every card held, the few left can go round by force (a six makes the other
    // draw the seven that lets him answer, ...); a person would break the round by drawing.
    const bool breaksRound =
        session.table.pileCount[DurakStock] < kCzechRoundStock && session.random.RandomBelow(kCzechRoundBreak) == 0;
    if (slot >= 0 && !breaksRound)
        CzechHumanCard(session, *czech, slot);
    else
        CzechMoveButton(session, *czech);
    return true;
}

bool Parse(const std::vector<std::string>& args, PlayOptions& options, std::ostream& err)
{
    for (std::size_t i = 1; i < args.size();) {
        const std::string& flag = args[i];
        if (flag == "--verdicts") {
            options.verdicts = true;
            ++i;
            continue;
        }
        if (flag == "--json" || flag == "--record") {
            (flag == "--json" ? options.json : options.record) = true;
            ++i;
            continue;
        }
        if (flag == "--games" || flag == "--log" || flag == "--seat0-style" || flag == "--seat0-level") {
            if (i + 1 >= args.size()) {
                err << "tamlo-sim: " << flag << " needs a value\n" << kUsage;
                return false;
            }
            const std::string& text = args[i + 1];
            // Seat 0 takes the styles ("Дитя" … "Профи") and levels the computers' settings take.
            bool ok = false;
            long long value = 0;
            if (flag == "--games")
                ok = ParseInt(text, 1, kMostGames, options.games);
            else if (flag == "--log")
                ok = !(options.log = text).empty();
            else if (flag == "--seat0-style" &&
                     (ok = ParseInt(text, 0, kSettingsCatalogue[DurakStyleFirst].maximum, value)))
                options.seatZero.style = static_cast<int>(value);
            else if (flag == "--seat0-level" &&
                     (ok = ParseInt(text, 0, kSettingsCatalogue[DurakLevelFirst].maximum, value)))
                options.seatZero.level = static_cast<int>(value);
            if (!ok) {
                err << "tamlo-sim: bad value for " << flag << ": " << text << "\n";
                return false;
            }
            i += 2;
            continue;
        }
        const OptionRead read = ReadGameOption(args, i, options.game, err);
        if (read == OptionRead::Failed) {
            err << kUsage;
            return false;
        }
        if (read == OptionRead::NotMine) {
            err << "tamlo-sim: unknown option " << flag << "\n" << kUsage;
            return false;
        }
        i += 2;
    }
    if (!CheckGameOptions(options.game, "play", IsPlayedKind, err)) {
        err << kUsage;
        return false;
    }
    return true;
}

void PrintSummary(const PlayOptions& options, const Session& session, int players, const SelfPlayResult& result,
                  double seconds, std::ostream& out)
{
    const double games = static_cast<double>(result.games);
    const double boutsPerGame = result.games > 0 ? static_cast<double>(result.bouts) / games : 0.0;
    const double gamesPerSecond = seconds > 0.0 ? games / seconds : 0.0;
    if (options.json) {
        out << "{\"game\":" << session.gameNumber << ",\"variant\":" << session.gameVariant
            << ",\"players\":" << players << ",\"games\":" << result.games << ",\"seats\":[";
        for (int seat = 0; seat < players; ++seat) {
            const SeatTally& tally = result.seats[seat];
            out << (seat ? "," : "") << "{\"wins\":" << tally.wins << ",\"losses\":" << tally.losses
                << ",\"draws\":" << tally.draws << "}";
        }
        out << "],\"bouts_per_game\":" << boutsPerGame << ",\"games_per_second\":" << gamesPerSecond;
        if (options.verdicts)
            out << ",\"endgames\":" << result.endgames << ",\"endings_thrown\":" << result.endingsThrown;
        out << "}\n";
        return;
    }
    out << "game " << session.gameNumber << " variant " << session.gameVariant << ", " << players << " players, "
        << result.games << " games\n";
    for (int seat = 0; seat < players; ++seat) {
        const SeatTally& tally = result.seats[seat];
        out << "seat " << seat << ": " << tally.wins << " wins, " << tally.losses << " losses, " << tally.draws
            << " draws\n";
    }
    out << "bouts per game: " << boutsPerGame << "\n";
    out << "games per second: " << gamesPerSecond << "\n";
    if (options.verdicts)
        out << "endgames: " << result.endgames << ", endings thrown away by seat 1: " << result.endingsThrown << "\n";
}

}  // namespace

bool PlaySeatZero(Session& session, DurakModule& durak, bool stalled, SeatZeroStyle own)
{
    if (durak.rules.kind == KindCzech)
        return PlayCzechSeatZero(session, durak);
    SeatZero seat(session, durak, stalled, own);
    return seat.Plan() || seat.Changed() || seat.AnyAction();
}

SelfPlayResult PlayGames(Session& session, DurakModule& durak, FixedClock& clock, std::uint32_t seed,
                         std::int64_t games, DurakObserver* watcher, int mostActions, SeatZeroStyle own,
                         bool verdicts)
{
    SelfPlayResult result;
    Referee referee(session, durak, result, watcher, verdicts);
    DurakObserver* const previous = durak.flow.observer;
    durak.flow.observer = &referee;
    for (std::int64_t k = 0; k < games; ++k) {
        // The deal a game end asks for is made here, in this loop, rather than inside the end.
        TakeNextDeal(session);
        clock.SetSeconds(static_cast<std::int64_t>(seed) + k);
        StartGame(session);
        int actions = 0;
        while (!durak.flow.over) {
            const bool stalled = referee.takenInARow >= kStallRounds * durak.rules.players;
            if (++actions > mostActions || !PlaySeatZero(session, durak, stalled, own)) {
                ++result.stuck;
                break;
            }
        }
        if (durak.state.sharperCheckRunning)
            SettleSharperCheck(session, durak);
        ++result.games;
    }
    TakeNextDeal(session);
    durak.flow.observer = previous;
    return result;
}

int PlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() == 2 && (args[1] == "--help" || args[1] == "-h")) {
        out << kUsage;
        return 0;
    }
    PlayOptions options;
    if (!Parse(args, options, err))
        return 2;

    FixedClock clock(options.game.seed);
    NullTableView view;
    // Without --record no player is signed in, so a game end writes nothing.
    const std::filesystem::path folder =
        options.record ? UserDataFolder() : UnusedFolder();
    SettingsStore store(folder);
    const auto session = std::make_unique<Session>(clock, view, store);
    if (options.record) {
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        RepairReport report;
        if (LoadRememberedState(*session, report) != StoreStatus::Ok) {
            err << "tamlo-sim: cannot read the settings file in " << folder.string() << "\n";
            return 1;
        }
    } else {
        store.SetCurrentPlayer(-1);
    }
    const auto modules = std::make_unique<GameModules>();
    InstallGameModules(*session, *modules);
    session->settings.Set(CardAnimation, 0);  // nothing is drawn; the flights need not be worked out
    ApplyGameOptions(options.game, *session);
    options.verdicts = options.verdicts || session->settings.Flag(DurakExactEndgame);

    std::ofstream logFile;
    std::unique_ptr<MoveLog> log;
    if (!OpenLogFile(options.log, logFile, err))
        return 1;
    if (!options.log.empty()) {
        log = std::make_unique<MoveLog>(*session, modules->durak, logFile);
        modules->czech.observer = log.get();
    }

    const auto started = std::chrono::steady_clock::now();
    const SelfPlayResult result =
        PlayGames(*session, modules->durak, clock, static_cast<std::uint32_t>(options.game.seed), options.games,
                  log.get(), kMostActions, options.seatZero, options.verdicts);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;

    PrintSummary(options, *session, modules->durak.rules.players, result, elapsed.count(), out);
    if (result.stuck > 0) {
        err << "tamlo-sim: " << result.stuck << " games stopped without an end\n";
        return 1;
    }
    return 0;
}

}  // namespace tamlo::sim
