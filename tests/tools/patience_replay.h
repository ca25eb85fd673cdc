/*
 * Replays a patience log line by line on its own table. A deal line rebuilds the table from its
 * grid and resets the state and the undo history. Move, flip, stock and redeal lines are checked
 * for lawfulness and then applied through the engine. An undo line restores the last saved table,
 * and an end line compares every slot with the logged grid and counts the game. Lines must come in
 * log order, and a failed assertion returns early from Line, so the caller stops feeding lines
 * once a fatal failure is reported.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "patience_engine.h"

namespace tamlo {

// Reads the log back and plays it on a table of its own, which must end as the log's end says.
class Replay {
public:
    explicit Replay(const PatienceRules& rules) : rules_(rules) {}
    void Line(const std::string& line)
    {
        const std::string ev = Text(line, "ev");
        if (ev == "deal") {
            table_ = CardTable{};
            ReadGrid(line, table_);
            state_ = PatienceState{};
            // Rules with a fixed stock press count use it. Otherwise the count comes from the
            // deal's "deal_by" field, and Number gives -1 if that field is absent.
            state_.perPress = rules_.stock.perPress > 0 ? rules_.stock.perPress : Number(line, "deal_by");
            // Each game's history starts empty, so an undo never reaches back past its deal.
            history_.clear();
        } else if (ev == "undo") {
            ASSERT_FALSE(history_.empty());
            table_ = history_.back();
            history_.pop_back();
        } else if (ev == "move" || (ev == "flip" && Text(line, "by").empty()) || ev == "stock" || ev == "redeal") {
            // A card the game turns by itself (a flip with "by") follows from the action before it.
            if (ev != "stock" || rules_.stock.undoPoint)
                history_.push_back(table_);
            // The table is saved before the move so that an undo restores it as it was. Stock and
            // redeal keep this default stock move, and only move and flip lines overwrite it with
            // fields from the line.
            PatienceMove move{MoveKind::Stock, rules_.stock.pile, -1, rules_.stock.waste};
            if (ev == "move")
                move = {MoveKind::Cards, static_cast<std::int8_t>(Number(line, "from")),
                        static_cast<std::int8_t>(Number(line, "slot")), static_cast<std::int8_t>(Number(line, "to"))};
            else if (ev == "flip")
                move = {MoveKind::Flip, static_cast<std::int8_t>(Number(line, "pile")),
                        static_cast<std::int8_t>(Number(line, "slot")), -1};
            // Lawfulness is checked before the move is applied, so a bad logged action fails on
            // its own line.
            ASSERT_TRUE(IsLawful(table_, Rules(), move)) << line;
            ApplyMove(table_, state_, Rules(), move);
        } else if (ev == "end") {
            CardTable logged;
            ReadGrid(line, logged);
            for (int pile = 0; pile < kPileCount; ++pile)
                for (int slot = 0; slot < kSlotCount; ++slot) {
                    // Only which slots hold cards and which cards they hold are compared. The
                    // face-up marks are not.
                    ASSERT_EQ(table_.IsPresent(pile, slot), logged.IsPresent(pile, slot)) << pile << "/" << slot;
                    if (logged.IsPresent(pile, slot)) {
                        ASSERT_EQ(table_.CardCodeAt(pile, slot), logged.CardCodeAt(pile, slot));
                    }
                }
            ++ends;
        }
    }
    int ends = 0;

private:
    const PatienceRules& Rules() const { return rules_; }
    static std::string Text(const std::string& line, const std::string& key)
    {
        // Only string values match, because the pattern needs a quote after the colon. The value
        // starts key.size()+4 past the match; for "by":"x" that is at+6, just past the opening
        // quote of x.
        const std::size_t at = line.find("\"" + key + "\":\"");
        if (at == std::string::npos)
            return {};
        const std::size_t from = at + key.size() + 4;
        return line.substr(from, line.find('"', from) - from);
    }
    static int Number(const std::string& line, const std::string& key)
    {
        const std::size_t at = line.find("\"" + key + "\":");
        // std::stoi reads the leading integer and stops at the comma or brace, so "from":12, gives
        // 12. An absent key gives -1.
        return at == std::string::npos ? -1 : std::stoi(line.substr(at + key.size() + 3));
    }
    // "grid":{"P":[[code,up] or null, …], …}
    static void ReadGrid(const std::string& line, CardTable& table)
    {
        // The +8 steps past "grid":{ to the first pile key. The line must contain a grid.
        std::size_t at = line.find("\"grid\":{") + 8;
        while (line[at] == '"') {
            const int pile = std::stoi(line.substr(at + 1));
            at = line.find('[', at) + 1;
            // A null still advances slot through the loop's increment, so the cards after it keep
            // their positions.
            for (int slot = 0; line[at] != ']'; ++slot) {
                if (line[at] == ',')
                    ++at;
                if (line.compare(at, 4, "null") == 0) {
                    at += 4;
                    continue;
                }
                // at+1 skips the pair's '['. The number after the comma becomes the slot's mark.
                const int code = std::stoi(line.substr(at + 1));
                at = line.find(',', at) + 1;
                const int up = std::stoi(line.substr(at));
                at = line.find(']', at) + 1;
                table.grid[pile][slot] = CardFromCode(code);
                table.marks[pile][slot] = static_cast<std::uint8_t>(up);
            }
            // Steps past the pile's closing bracket and an optional comma. The loop ends at the
            // object's closing brace, which is not a quote.
            ++at;
            if (line[at] == ',')
                ++at;
        }
        // Pile counts are rebuilt from the filled slots rather than read from the log.
        table.Recount();
    }

    const PatienceRules& rules_;
    CardTable table_;
    PatienceState state_;
    // Tables saved before each undoable action, newest at the back, and cleared at each deal.
    std::vector<CardTable> history_;
};

}  // namespace tamlo
