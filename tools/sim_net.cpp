/*
 * Runs tamlo-sim net: two copies play Durak kinds, shedding games or Ochko over TCP, one listening
 * and one connecting. NetCommand parses NetOptions, makes a QCoreApplication if none exists and
 * hands over to NetPlayer::Run. Run builds a session and game modules, connects NetLog,
 * OchkoNetWatch and MoveLog as observers, opens the transport and runs the Qt loop, with a 1 ms
 * timer driving Tick. Tick pumps NetCore, reports finished deals, plays this side's move when
 * MyMove allows and leaves through Finish with the exit code. NetLog both writes the frame log and
 * holds the per-game counters that each game's result line reads.
 */
#include "sim_net.h"

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

#include "clock.h"
#include "durak_module.h"
#include "game_modules.h"
#include "game_outcome.h"
#include "net_core.h"
#include "session.h"
#include "sim_args.h"
#include "sim_move_log.h"
#include "sim_ochko.h"
#include "sim_play.h"
#include "sim_shedding.h"
#include "table_view.h"
#include "tcp_transport.h"
#include "text_codec.h"

namespace tamlo::sim {

namespace {

constexpr const char* kUsage =
    "usage: tamlo-sim net (--listen [ADDR:]PORT | --connect HOST:PORT) [--name NAME] [--game G]\n"
    "                     [--variant V] [--games K] [--seed S] [--set NUM=VALUE ...]\n"
    "                     [--seat0-style T] [--seat0-level L] [--pace MS] [--timeout SEC]\n"
    "                     [--chat TEXT] [--log FILE]\n"
    "  net      plays Durak against another copy over TCP, the computer choosing this side's\n"
    "           moves through the person's turn flow. The server (--listen, 127.0.0.1 unless\n"
    "           ADDR is given) deals game G (default 0: a Durak kind 0 … 24, or 25 \"Восьмерки\",\n"
    "           26 \"Девятка\", 27 \"Очко\", 29 \"Домино\") variant V (default 1; 0 for 25 … 29),\n"
    "           deal k at clock second S + k; the client (--connect) plays what the server deals. After K\n"
    "           finished games (default 1) it closes and exits 0; exit 1 when the partner goes\n"
    "           first, 2 on bad arguments, 3 when nobody connects or no frame comes for\n"
    "           SEC seconds (default 30) while the partner is to move. Prints one JSON line a\n"
    "           game; --log writes every frame and move, one JSON object a line.\n";

constexpr long long kMostGames = 1000000000ll;
// Largest --pace, in milliseconds.
constexpr long long kMostPace = 10000;
// Largest --timeout: 86400 seconds, one day.
constexpr long long kMostTimeout = 86400;
constexpr int kDefaultTimeout = 30;
constexpr int kDefaultVariant = 1;
constexpr int kTickMs = 1;
constexpr int kRetryMs = 100;  // the client tries again while the server is not listening yet
// Tick treats kStallRounds * 2 = 4 takes in a row as a stall and tells PlaySeatZero so.
constexpr int kStallRounds = 2;
// Piles writes this many entries for each pile array.
constexpr int kDeckTableCards = 52;

struct NetOptions {
    GameOptions game;
    bool server = false;
    std::string host = "127.0.0.1";
    // Stays −1 until --listen or --connect gives a port.
    long long port = -1;
    std::string name = "Sim";
    long long games = 1;
    long long pace = 0;
    long long timeout = kDefaultTimeout;
    std::string chat;
    std::string log;
    SeatZeroStyle seatZero;
};

// Splits at the last colon, so "example:5000" gives host "example" and port 5000. A bare "5000"
// keeps the existing host and is allowed only when no host is needed (--listen). An empty host, as
// in ":5000", is refused. The port must be 1 to 65535.
bool SplitAddress(const std::string& text, bool hostNeeded, std::string& host, long long& port)
{
    const std::size_t colon = text.rfind(':');
    std::string portText = text;
    if (colon != std::string::npos) {
        host = text.substr(0, colon);
        portText = text.substr(colon + 1);
        if (host.empty())
            return false;
    } else if (hostNeeded) {
        return false;
    }
    return ParseInt(portText, 1, 65535, port);
}

// Durak's kinds, the shedding games and Ochko travel.
bool NetGame(int game)
{
    return IsDurak(game) || IsSheddingPlay(game) || IsOchkoGame(game);
}

// These games default to variant 0 instead of kDefaultVariant.
bool OwnVariant(int game)
{
    return IsSheddingPlay(game) || IsOchkoGame(game);
}

// Every flag here takes a value, so the scan steps by two; a flag in the last position is refused.
// Exactly one of --listen and --connect must be given.
bool Parse(const std::vector<std::string>& args, NetOptions& options, std::ostream& err)
{
    bool roleGiven = false;
    for (std::size_t i = 1; i < args.size(); i += 2) {
        const std::string& flag = args[i];
        if (i + 1 >= args.size()) {
            err << "tamlo-sim: " << flag << " needs a value\n";
            return false;
        }
        const std::string& text = args[i + 1];
        bool ok = true;
        long long value = 0;
        if (flag == "--listen" || flag == "--connect") {
            if (roleGiven) {
                err << "tamlo-sim: net takes one of --listen and --connect\n";
                return false;
            }
            roleGiven = true;
            options.server = flag == "--listen";
            ok = SplitAddress(text, !options.server, options.host, options.port);
        } else if (flag == "--name") {
            ok = !text.empty();
            options.name = text;
        } else if (flag == "--games") {
            ok = ParseInt(text, 1, kMostGames, options.games);
        } else if (flag == "--pace") {
            ok = ParseInt(text, 0, kMostPace, options.pace);
        } else if (flag == "--timeout") {
            ok = ParseInt(text, 1, kMostTimeout, options.timeout);
        } else if (flag == "--chat") {
            ok = !text.empty();
            options.chat = text;
        } else if (flag == "--log") {
            ok = !text.empty();
            options.log = text;
        } else if (flag == "--seat0-style") {
            // The limit comes from the catalogue entry for the first Durak style setting.
            ok = ParseInt(text, 0, kSettingsCatalogue[DurakStyleFirst].maximum, value);
            options.seatZero.style = static_cast<int>(value);
        } else if (flag == "--seat0-level") {
            ok = ParseInt(text, 0, kSettingsCatalogue[DurakLevelFirst].maximum, value);
            options.seatZero.level = static_cast<int>(value);
        } else {
            // Any other flag goes to ReadGameOption with its messages discarded, so the errors
            // printed here use this command's wording. --players is refused even when
            // ReadGameOption takes it.
            std::ostringstream quiet;
            const OptionRead read = ReadGameOption(args, i, options.game, quiet);
            if (read == OptionRead::NotMine || flag == "--players") {
                err << "tamlo-sim: unknown option " << flag << "\n";
                return false;
            }
            if (read == OptionRead::Failed) {
                err << "tamlo-sim: bad value for " << flag << ": " << text << "\n";
                return false;
            }
        }
        if (!ok) {
            err << "tamlo-sim: bad value for " << flag << ": " << text << "\n";
            return false;
        }
    }
    if (!roleGiven) {
        err << "tamlo-sim: net needs --listen or --connect\n";
        return false;
    }
    // An unset game defaults to 0, and an unset variant to 0 or 1 depending on the game.
    if (options.game.game < 0)
        options.game.game = 0;
    if (options.game.variant < 0)
        options.game.variant = OwnVariant(static_cast<int>(options.game.game)) ? 0 : kDefaultVariant;
    std::ostringstream quiet;
    // The checker's message is captured, its trailing newlines removed, and it is written once
    // with a single newline.
    if (!CheckGameOptions(options.game, "net", NetGame, quiet)) {
        std::string reason = quiet.str();
        while (!reason.empty() && reason.back() == '\n') reason.pop_back();
        err << reason << "\n";
        return false;
    }
    return true;
}

// A JSON string of text that travels in Windows-1251.
std::string Quoted(std::string_view cp1251)
{
    const std::string text = Cp1251ToUtf8(cp1251);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            quoted += ' ';
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

void Piles(std::ostream& out, const char* name, const CardPlaces& places)
{
    out << ",\"" << name << "\":[";
    // int{} prints the pile as a number even if its type is a character type.
    for (int code = 0; code < kDeckTableCards; ++code) out << (code ? "," : "") << int{places[code].pile};
    out << "]";
}

// The frames, names and chat lines of the connection as the log writes them, and what the JSON
// line of each game counts.
class NetLog final : public NetObserver, public DurakObserver {
public:
    // A null log stream turns off writing, but the counters still update.
    NetLog(std::ostream* log, MoveLog* moves) : log_(log), moves_(moves) {}

    void Event(const std::string& line)
    {
        if (log_)
            *log_ << line << "\n";
    }

    void Sent(const NetMessage& m) override
    {
        // Frames with a negative kind are logged but not counted as actions.
        if (m.kind >= 0)
            ++actions;
        if (!log_)
            return;
        *log_ << "{\"ev\":\"send\",\"kind\":" << m.kind << ",\"arg\":" << m.argument;
        FullState(m, m.tableA, &m.tableB);
        *log_ << "}\n";
    }
    void Received(const NetMessage& m, const TablePlaces* own) override
    {
        if (m.kind >= 0)
            ++actions;
        // Set on received and dropped frames but not on sent ones, so only the partner's traffic
        // resets the stall timer in Tick.
        lastFrame = true;
        if (!log_)
            return;
        *log_ << "{\"ev\":\"recv\",\"kind\":" << m.kind << ",\"arg\":" << m.argument;
        if (own)
            FullState(m, own->a, &own->b);
        *log_ << "}\n";
    }
    void Dropped(int kind, FrameFault fault) override
    {
        lastFrame = true;
        if (log_)
            *log_ << "{\"ev\":\"drop\",\"kind\":" << kind << ",\"reason\":\"" << FrameFaultName(fault) << "\"}\n";
    }
    void NameArrived(std::string_view name) override
    {
        partner = std::string(name);
        if (log_)
            *log_ << "{\"ev\":\"name\",\"name\":" << Quoted(name) << "}\n";
    }
    void Chat(bool incoming, std::string_view text) override
    {
        if (log_)
            *log_ << "{\"ev\":\"chat\",\"dir\":\"" << (incoming ? "in" : "out") << "\",\"text\":" << Quoted(text)
                  << "}\n";
    }
    void Closed(CloseReason reason) override
    {
        closed = reason;
        // The recorded reason lets Tick tell a closed connection apart from one still opening.
        const char* text = reason == CloseReason::Refused ? "refused"
                           : reason == CloseReason::Local ? "local"
                                                          : "partner";
        if (log_)
            *log_ << "{\"ev\":\"closed\",\"reason\":\"" << text << "\"}\n";
    }

    // The turn flow's events go to the move log; the end of a game is counted here.
    void Dealt() override
    {
        // takenInARow counts takes since the last deal, discard or restock.
        takenInARow = 0;
        if (moves_)
            moves_->Dealt();
    }
    void Attacked(int player, int card) override { Forward(&DurakObserver::Attacked, player, card); }
    void Transferred(int player, int card) override { Forward(&DurakObserver::Transferred, player, card); }
    void Covered(int player, int card, int over) override
    {
        if (moves_)
            moves_->Covered(player, card, over);
    }
    void Took(int player) override
    {
        ++takenInARow;
        if (moves_)
            moves_->Took(player);
    }
    void Discarded() override
    {
        takenInARow = 0;
        if (moves_)
            moves_->Discarded();
    }
    void Restocked() override
    {
        takenInARow = 0;
        if (moves_)
            moves_->Restocked();
    }
    void Drew(int player, int card) override { Forward(&DurakObserver::Drew, player, card); }
    void Exchanged(int card, int drawn) override { Forward(&DurakObserver::Exchanged, card, drawn); }
    void Ended(int result, int fool) override
    {
        // Kept for GameOver's result line, which resets it.
        ended = result;
        if (moves_)
            moves_->Ended(result, fool);
    }

    int actions = 0;
    int ended = ResultNone;
    int takenInARow = 0;
    bool lastFrame = false;  // a frame came since the flag was last cleared
    std::optional<std::string> partner;
    std::optional<CloseReason> closed;

private:
    // Passes an event with two int arguments to the move log through a member pointer.
    void Forward(void (DurakObserver::*event)(int, int), int a, int b)
    {
        if (moves_)
            (moves_->*event)(a, b);
    }
    void FullState(const NetMessage& m, const CardPlaces& places, const CardPlaces* second)
    {
        // Only full-state frames carry piles; the second pile set is written only for KindBig.
        if (!IsFullState(m.kind))
            return;
        *log_ << ",\"game\":" << m.game << ",\"variant\":" << m.variant;
        Piles(*log_, "piles", places);
        if (second && m.game == KindBig)
            Piles(*log_, "piles2", *second);
    }

    std::ostream* log_;
    MoveLog* moves_;
};

// Ochko's events: the move log hears them, the game's end is counted, and seat 0's target is
// drawn at each deal.
class OchkoNetWatch final : public OchkoObserver {
public:
    OchkoNetWatch(Session& session, NetLog& log, OchkoObserver* moves) : session_(session), log_(log), moves_(moves)
    {
    }
    void Dealt() override
    {
        // The target is drawn again at every deal.
        target = OchkoTarget(session_);
        if (moves_)
            moves_->Dealt();
    }
    void Took(int player, int card, int slot) override
    {
        if (moves_)
            moves_->Took(player, card, slot);
    }
    void Passed() override
    {
        if (moves_)
            moves_->Passed();
    }
    void Opened() override
    {
        if (moves_)
            moves_->Opened();
    }
    void Ended(int result, const std::array<std::int32_t, 2>& totals) override
    {
        // Writes into NetLog's ended field, so GameOver reads one field for both Ochko and Durak.
        log_.ended = result;
        if (moves_)
            moves_->Ended(result, totals);
    }

    int target = 0;

private:
    Session& session_;
    NetLog& log_;
    OchkoObserver* moves_;
};

// Milliseconds on the steady clock, used only for differences.
std::int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// One side of the match: the session, the core and the loop that plays it.
class NetPlayer {
public:
    // The fixed clock starts at the seed second, and the settings store uses UnusedFolder.
    NetPlayer(const NetOptions& options, std::ostream& out, std::ostream& err)
        : options_(options),
          out_(out),
          err_(err),
          clock_(options.game.seed),
          store_(UnusedFolder())
    {
    }

    // Order matters: modules are installed before options are applied, and the random source is
    // reseeded from the fixed clock. The log file is opened before the loggers are built, since
    // they keep references to it. Returns 2 if the log file cannot be opened, 1 if listening
    // fails, and otherwise the code Finish passes to the Qt loop.
    int Run()
    {
        session_ = std::make_unique<Session>(clock_, view_, store_);
        store_.SetCurrentPlayer(-1);
        modules_ = std::make_unique<GameModules>();
        InstallGameModules(*session_, *modules_);
        session_->settings.Set(CardAnimation, 0);
        ApplyGameOptions(options_.game, *session_);
        session_->random.ReseedFromClock();

        std::unique_ptr<MoveLog> moves;
        std::unique_ptr<OchkoLog> ochkoMoves;
        if (!OpenLogFile(options_.log, logFile_, err_))
            return 2;
        if (!options_.log.empty()) {
            moves = std::make_unique<MoveLog>(*session_, modules_->durak, logFile_);
            // Kind 24 events go straight to MoveLog, while Durak flow events pass through NetLog
            // so it can count them.
            modules_->czech.observer = moves.get();
            ochkoMoves = std::make_unique<OchkoLog>(*session_, modules_->ochko, logFile_);
        }
        log_ = std::make_unique<NetLog>(logFile_.is_open() ? &logFile_ : nullptr, moves.get());
        ochko_ = std::make_unique<OchkoNetWatch>(*session_, *log_, ochkoMoves.get());
        modules_->ochko.observer = ochko_.get();
        modules_->durak.flow.observer = log_.get();

        // Names travel in Windows-1251.
        const std::string ownName = Utf8ToCp1251(options_.name);
        core_ = std::make_unique<NetCore>(*session_, transport_, options_.server ? NetServer : NetClient, ownName);
        core_->SetObserver(log_.get());
        core_->SetPace(static_cast<int>(options_.pace));
        // The transport and the core refer to each other, so both must be set before any
        // connection.
        transport_.SetCore(core_.get());
        transport_.OnConnected([this](const std::string& peer) {
            connected_ = true;
            lastProgress_ = NowMs();
            log_->Event(std::string("{\"ev\":\"connected\",\"role\":\"") + (options_.server ? "server" : "client") +
                        "\",\"peer\":\"" + peer + "\"}");
        });
        transport_.OnRefused(
            [this](const std::string& peer) { log_->Event("{\"ev\":\"refused\",\"peer\":\"" + peer + "\"}"); });
        // A failed connect is retried after kRetryMs; if nobody ever connects, Tick's timeout ends
        // the run with 3.
        transport_.OnFailed([this] { QTimer::singleShot(kRetryMs, [this] { Connect(); }); });

        if (options_.server) {
            std::string error;
            if (!transport_.Listen(options_.host, static_cast<int>(options_.port), error)) {
                err_ << "tamlo-sim: cannot listen on " << options_.host << ":" << options_.port << ": " << error
                     << "\n";
                return 1;
            }
        } else {
            Connect();
        }
        started_ = NowMs();
        lastProgress_ = started_;
        // The timer lives on Run's stack, which lasts as long as the event loop does.
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [this] { Tick(); });
        tick.start(kTickMs);
        return QCoreApplication::exec();
    }

private:
    void Connect() { transport_.Connect(options_.host, static_cast<int>(options_.port)); }

    // Only the first call counts, so later calls cannot change the exit code.
    void Finish(int code)
    {
        if (finished_)
            return;
        finished_ = true;
        if (core_->Open())
            core_->Disconnect();
        logFile_.flush();
        QCoreApplication::exit(code);
    }

    DurakModule& Durak() { return modules_->durak; }

    // This side may move only when the core is open and idle and the deal has been exchanged and
    // acknowledged. Ochko also needs the hand not to be opened and not to be waiting; every other
    // game is judged by the Durak flow's state.
    bool MyMove()
    {
        const DurakModule& durak = modules_->durak;
        const bool ready = core_->Open() && core_->Idle() && session_->dealExchanged && session_->dealAcknowledged;
        if (IsOchkoGame(session_->gameNumber)) {
            const OchkoState& ochko = modules_->ochko.state;
            return ready && ochko.phase != OchkoOpened && !ochko.waiting;
        }
        return ready && !durak.flow.over && durak.flow.statusMode != kModeWaitingForPartner && !durak.state.sharperCheckRunning;
    }

    // Pumps the core first, so incoming frames are applied before anything is decided. Then it
    // reports a finished deal, checks whether the match is done or closed, moves if it may, and
    // otherwise checks the timeout.
    void Tick()
    {
        if (finished_)
            return;
        const std::int64_t now = NowMs();
        core_->Pump(now);
        if (log_->lastFrame) {
            log_->lastFrame = false;
            lastProgress_ = now;
        }
        // NextDeal::NetworkDeal marks a game that ended on this table.
        if (TakeNextDeal(*session_) == NextDeal::NetworkDeal)
            GameOver();
        if (finished_)
            return;
        // After the last game, the run waits until the core is idle or closed before exiting 0, so
        // pending frames still go out.
        if (gamesDone_ >= options_.games) {
            if (core_->Idle() || !core_->Open())
                Finish(0);
            return;
        }
        // A closed connection exits 1 once a close reason is recorded; until then it returns
        // before the timeout check.
        if (!core_->Open()) {
            if (log_->closed)
                Finish(1);
            return;
        }
        if (MyMove()) {
            lastProgress_ = now;
            // The chat line is sent once, on this side's first move.
            if (!options_.chat.empty() && !chatSent_) {
                chatSent_ = true;
                core_->SendChat(Utf8ToCp1251(options_.chat));
            }
            const bool stalled = log_->takenInARow >= kStallRounds * 2;
            if (IsOchkoGame(session_->gameNumber))
                PressOchkoButton(*session_, modules_->ochko, ochko_->target);
            else if (IsSheddingPlay(session_->gameNumber))
                PlaySheddingSeatZero(*session_, modules_->shedding);
            else
                PlaySeatZero(*session_, Durak(), stalled, options_.seatZero);
            return;
        }
        // The timeout counts only while this side cannot move; --timeout 30 allows 30000 ms
        // without progress.
        if (now - lastProgress_ > options_.timeout * 1000) {
            err_ << "tamlo-sim: " << (connected_ ? "no frame from the partner" : "nobody connected") << " for "
                 << options_.timeout << " s\n";
            Finish(3);
        }
    }

    // A game of the match has ended on this table.
    void GameOver()
    {
        out_ << "{\"game\":" << session_->gameNumber << ",\"variant\":" << session_->gameVariant
             << ",\"index\":" << gamesDone_ << ",\"role\":\"" << (options_.server ? "server" : "client")
             << "\",\"result\":" << log_->ended << ",\"actions\":" << log_->actions
             << ",\"partner\":" << (log_->partner ? Quoted(*log_->partner) : std::string("null")) << "}" << std::endl;
        ++gamesDone_;
        log_->ended = ResultNone;
        log_->actions = 0;
        if (gamesDone_ >= options_.games || !core_->Open())
            return;
        // The next deal uses clock second seed + games done: with seed 7, the second game is dealt
        // at second 8. Only the client reseeds its random source here.
        clock_.SetSeconds(options_.game.seed + gamesDone_);
        if (!options_.server)
            session_->random.ReseedFromClock();
        core_->RequestNextDeal();
    }

    static constexpr int kModeWaitingForPartner = 6;

    const NetOptions& options_;
    std::ostream& out_;
    std::ostream& err_;
    FixedClock clock_;
    NullTableView view_;
    SettingsStore store_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<GameModules> modules_;
    std::ofstream logFile_;
    std::unique_ptr<NetLog> log_;
    std::unique_ptr<OchkoNetWatch> ochko_;
    TcpTransport transport_;
    std::unique_ptr<NetCore> core_;
    bool connected_ = false;
    bool chatSent_ = false;
    bool finished_ = false;
    long long gamesDone_ = 0;
    std::int64_t started_ = 0;
    std::int64_t lastProgress_ = 0;
};

}  // namespace

// --help is recognised only as the sole argument.
int NetCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() == 2 && (args[1] == "--help" || args[1] == "-h")) {
        out << kUsage;
        return 0;
    }
    NetOptions options;
    if (!Parse(args, options, err))
        return 2;
    std::unique_ptr<QCoreApplication> application;
    // A QCoreApplication is made only if none exists. Its argc and argv are static because Qt
    // needs them to stay valid while the application lives.
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "tamlo-sim";
        static char* argv[] = {name, nullptr};
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    NetPlayer player(options, out, err);
    return player.Run();
}

}  // namespace tamlo::sim
