#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "clock.h"
#include "game_modules.h"
#include "net_core.h"
#include "session.h"
#include "sim_play.h"
#include "table_view.h"

namespace {

using namespace tamlo;

// Keeps the last frame written, for the other side to take.
struct LastFrame final : NetTransport {
    void Write(const NetFrame& frame) override { last = frame; }
    void Close() override {}
    NetFrame last{};
};

struct Side {
    explicit Side(int role)
        : store(std::filesystem::temp_directory_path() / "tamlo-bench-unused"),
          session(clock, view, store),
          core(session, link, role, role == NetServer ? "Host" : "Guest")
    {
        InstallGameModules(session, modules);
        session.settings.Set(CardAnimation, 0);
    }
    FixedClock clock{1700000000};
    NullTableView view;
    SettingsStore store;
    Session session;
    GameModules modules;
    LastFrame link;
    NetCore core;
};

// A server and a client with a deal between them, and the first action of the side to move
// written but not yet taken.
struct Match {
    Match()
    {
        server.core.Connected();
        server.core.Pump(0);
        Hand(server, client);
        Hand(client, server);  // the acknowledgement
        Side& mover = server.modules.durak.flow.statusMode != 6 ? server : client;
        sim::PlaySeatZero(mover.session, mover.modules.durak);
        mover.core.Pump(0);
        receiver = &mover == &server ? &client : &server;
        action = mover.link.last;
        sender = &mover;
    }
    static void Hand(Side& from, Side& to)
    {
        to.core.BytesArrived(from.link.last.data(), kFrameSize);
        to.core.Pump(0);
    }
    Side server{NetServer};
    Side client{NetClient};
    Side* sender = nullptr;
    Side* receiver = nullptr;
    NetFrame action{};
};

// Building a frame from the table: the card tables walk every slot of piles 0 … 12.
void BM_NetFrameEncode(benchmark::State& state)
{
    const auto match = std::make_unique<Match>();
    for (auto _ : state) {
        NetFrame frame = match->sender->core.FrameOf(0, 12);
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(BM_NetFrameEncode);

// A frame taken to a validated message with every check an action must pass: its bytes, the
// deal in play, the deck, and the move by the rules of the partner's seat.
void BM_NetFrameDecode(benchmark::State& state)
{
    const auto match = std::make_unique<Match>();
    NetMessage message;
    if (match->receiver->core.CheckFrame(match->action, message) != FrameFault::Ok)
        state.SkipWithError("the action frame does not pass its checks");
    for (auto _ : state) {
        const FrameFault fault = match->receiver->core.CheckFrame(match->action, message);
        benchmark::DoNotOptimize(fault);
        benchmark::DoNotOptimize(message);
    }
}
BENCHMARK(BM_NetFrameDecode);

}  // namespace
