/*
 * MoveLog turns Durak and kind 24 (Czech) events into a move log, one JSON object a line. It keeps
 * references to the session and the Durak module, reading the table, trumps, attacker and defender
 * from them at each deal. Every handler writes one whole line. A private counter numbers the deals
 * from 0.
 */
#pragma once

#include <cstdint>

#include <ostream>

#include "czech.h"
#include "durak_module.h"
#include "session.h"

namespace tamlo::sim {

// The move log: one JSON object a line.
class MoveLog final : public DurakObserver, public CzechObserver {
public:
    // The session, module and stream are held by reference, so they must outlive the log.
    MoveLog(const Session& session, const DurakModule& durak, std::ostream& out)
        : session_(session), durak_(durak), out_(out)
    {
    }

    void Dealt() override
    {
        const CardTable& table = session_.table;
        const DurakState& state = durak_.state;
        const int players = durak_.rules.players;
        out_ << "{\"ev\":\"deal\",\"game\":" << session_.gameNumber << ",\"variant\":" << session_.gameVariant
             << ",\"players\":" << players << ",\"index\":" << deals_++ << ",\"trumps\":[";
        // Writes a trump for every one of kMaxPlayers seats, not only for the seats in play.
        for (int p = 0; p < kMaxPlayers; ++p) out_ << (p ? "," : "") << state.trumps[p];
        out_ << "],\"attacker\":" << state.firstMover << ",\"defender\":" << state.defender << ",\"hands\":[";
        for (int p = 0; p < players; ++p) {
            out_ << (p ? "," : "");
            // One card array per seat in play, followed by the stock pile.
            Cards(table, p);
        }
        out_ << "],\"stock\":";
        Cards(table, DurakStock);
        out_ << "}\n";
    }
    void Attacked(int player, int card) override { Card("attack", player, card); }
    void Transferred(int player, int card) override { Card("transfer", player, card); }
    void Covered(int player, int card, int over) override
    {
        out_ << "{\"ev\":\"beat\",\"p\":" << player << ",\"card\":" << card << ",\"over\":" << over << "}\n";
    }
    void Took(int player) override { out_ << "{\"ev\":\"take\",\"p\":" << player << "}\n"; }
    void Discarded() override { out_ << "{\"ev\":\"beaten\"}\n"; }
    void Restocked() override { out_ << "{\"ev\":\"restock\"}\n"; }
    void Drew(int player, int card) override { Card("draw", player, card); }
    void Exchanged(int card, int drawn) override
    {
        out_ << "{\"ev\":\"exchange\",\"card\":" << card << ",\"drawn\":" << drawn << "}\n";
    }
    // Each hand is a bit mask in which bit c means card code c is held; a mask of 0b101 is written
    // as [0,2]. Only two seats are written.
    void Verdict(int attacker, std::uint64_t hand0, std::uint64_t hand1, int trump, int value) override
    {
        out_ << "{\"ev\":\"verdict\",\"attacker\":" << attacker << ",\"hands\":[";
        const std::uint64_t hands[2] = {hand0, hand1};
        for (int seat = 0; seat < 2; ++seat) {
            out_ << (seat ? ",[" : "[");
            bool first = true;
            for (int code = 0; code < kDeckSize; ++code)
                if (hands[seat] >> code & 1u) {
                    out_ << (first ? "" : ",") << code;
                    first = false;
                }
            out_ << "]";
        }
        out_ << "],\"trump\":" << trump << ",\"value\":" << value << "}\n";
    }
    void Ended(int result, int fool) override
    {
        out_ << "{\"ev\":\"end\",\"result\":" << result << ",\"fool\":" << fool << "}\n";
    }
    // Kind 24's own events.
    void Ordered(int player, int suit) override
    {
        out_ << "{\"ev\":\"order\",\"p\":" << player << ",\"suit\":" << suit << "}\n";
    }
    void Passed(int player) override { out_ << "{\"ev\":\"pass\",\"p\":" << player << "}\n"; }
    void HeapTurnedOver(int cards) override { out_ << "{\"ev\":\"turnover\",\"cards\":" << cards << "}\n"; }
    void Penalised(int player, int points, int total) override
    {
        out_ << "{\"ev\":\"penalty\",\"p\":" << player << ",\"points\":" << points << ",\"total\":" << total
             << "}\n";
    }

private:
    void Card(const char* event, int player, int card)
    {
        out_ << "{\"ev\":\"" << event << "\",\"p\":" << player << ",\"card\":" << card << "}\n";
    }
    // Lists the card codes of the pile's present slots in slot order, skipping empty slots; an
    // empty pile is written as [].
    void Cards(const CardTable& table, int pile)
    {
        out_ << "[";
        bool first = true;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (!table.IsPresent(pile, slot))
                continue;
            out_ << (first ? "" : ",") << table.CardCodeAt(pile, slot);
            first = false;
        }
        out_ << "]";
    }

    const Session& session_;
    const DurakModule& durak_;
    std::ostream& out_;
    // Counts the deals this log has seen.
    int deals_ = 0;
};

}  // namespace tamlo::sim
