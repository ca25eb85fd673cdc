#pragma once

#include <memory>
#include <vector>

#include "headless_table.h"
#include "net_core.h"
#include "sim_play.h"

namespace tamlo::testing {

// One end of an in-memory connection: what it writes waits in the other end's inbox until the
// test delivers it, in whatever pieces the test chooses.
class MemoryEnd final : public NetTransport {
public:
    void Write(const NetFrame& frame) override
    {
        if (!closed && peer)
            peer->inbox.insert(peer->inbox.end(), frame.begin(), frame.end());
    }
    void Close() override
    {
        closed = true;
        if (peer && !peer->closed && peer->core) {
            peer->closed = true;
            peer->core->ConnectionLost();
        }
    }

    MemoryEnd* peer = nullptr;
    NetCore* core = nullptr;
    std::vector<std::uint8_t> inbox;
    bool closed = false;
};

// What one side saw: every message it sent and every frame it took or dropped, with its own table
// right after a full-state frame.
struct FrameRecord : NetObserver {
    struct Taken {
        NetMessage message;
        bool hasPlaces = false;
        TablePlaces own{};
    };
    void Sent(const NetMessage& m) override { sent.push_back(m); }
    void Received(const NetMessage& m, const TablePlaces* places) override
    {
        taken.push_back(Taken{m, places != nullptr, places ? *places : TablePlaces{}});
    }
    void Dropped(int kind, FrameFault fault) override { drops.push_back({kind, fault}); }
    void NameArrived(std::string_view name) override { names.emplace_back(name); }
    void Chat(bool incoming, std::string_view text) override
    {
        if (incoming)
            chats.emplace_back(text);
    }

    std::vector<NetMessage> sent;
    std::vector<Taken> taken;
    std::vector<std::pair<int, FrameFault>> drops;
    std::vector<std::string> names;
    std::vector<std::string> chats;
};

// A side of a network game: a whole headless table with its core on one end of the pair.
struct NetSide {
    NetSide(int role, const char* name) : core(table.session, end, role, name)
    {
        table.session.settings.Set(CardAnimation, 0);
        end.core = &core;
        core.SetObserver(&record);
    }
    Session& S() { return table.session; }
    DurakModule& Durak() { return table.modules.durak; }

    HeadlessTable table;
    MemoryEnd end;
    FrameRecord record;
    NetCore core;
};

// The server and the client joined, nothing delivered yet.
struct NetPair {
    NetPair() : server(NetServer, "Host"), client(NetClient, "Guest")
    {
        server.end.peer = &client.end;
        client.end.peer = &server.end;
    }

    // Hands the waiting bytes of one side to its core `chunk` bytes at a time (0: all at once)
    // and runs both queues. True when anything moved.
    bool Deliver(NetSide& to, std::size_t chunk = 0)
    {
        if (to.end.inbox.empty())
            return false;
        std::vector<std::uint8_t> bytes;
        bytes.swap(to.end.inbox);
        const std::size_t step = chunk == 0 ? bytes.size() : chunk;
        for (std::size_t at = 0; at < bytes.size(); at += step)
            to.core.BytesArrived(bytes.data() + at, std::min(step, bytes.size() - at));
        return true;
    }
    void Settle()
    {
        for (int round = 0; round < 64; ++round) {
            bool moved = false;
            for (NetSide* side : {&server, &client}) {
                moved = Deliver(*side) || moved;
                side->core.Pump(0);
                if (TakeNextDeal(side->S()) == NextDeal::NetworkDeal) {
                    side->core.RequestNextDeal();
                    moved = true;
                }
                side->core.Pump(0);
            }
            if (!moved && server.end.inbox.empty() && client.end.inbox.empty())
                return;
        }
    }
    void Connect()
    {
        client.core.Connected();
        server.core.Connected();
        Settle();
    }

    NetSide server;
    NetSide client;
};

}  // namespace tamlo::testing
