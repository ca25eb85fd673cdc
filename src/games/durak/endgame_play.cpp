/*
 * Connects the live two-player table to the exact-ending solver. EndgameServes and
 * ComputerOnePlaysExactly decide whether the solver may be asked at all. EndgameRulesOf and
 * EndgamePositionOf turn the rules and the table into its inputs, and SlotOfCard maps a card code
 * back to a hand slot. No state is kept between calls.
 */
#include "endgame_play.h"

#include "live_settings.h"
#include "players.h"

namespace tamlo {

namespace {

constexpr int kExactLevel = 3;  // "Супер": the level the exact ending builds on
constexpr int kProfessional = 5;

}  // namespace

bool EndgameServes(const CardTable& table, const DurakRules& rules, const LiveSettings& settings)
{
    // The solver's position holds only the two hands and the table rows, so any card left in the
    // stock makes the check fail here.
    if (rules.kind != KindSimple || rules.players != 2 || rules.network || table.pileCount[DurakStock] != 0)
        return false;
    // The bound StashSlot(2, 0) makes the loop cover every stash slot of seats 0 and 1, and one
    // present card is enough to refuse.
    for (int slot = StashSlot(0, 0); slot < StashSlot(2, 0); ++slot)
        if (table.IsPresent(DurakStashes, slot))
            return false;
    return !settings.Flag(DurakTravel) && !settings.Flag(DurakBeatenReturn) && !settings.Flag(DurakNaOtboi) &&
           !settings.Flag(DurakPartialDiscard);
}

bool ComputerOnePlaysExactly(const ComputerSeats& seats, const LiveSettings& settings)
{
    return settings.Flag(DurakExactEndgame) && seats.style[1] == kProfessional && seats.level[1] == kExactLevel;
}

EndgameRules EndgameRulesOf(const DurakRules& rules, const LiveSettings& settings)
{
    EndgameRules out;
    out.variant = rules.variant;
    // With throwing in past six, the row may grow to half the deck, so a 36-card deck gives 18;
    // otherwise the fixed bout limit applies.
    out.tableLimit = rules.throwInPastSix ? rules.deckSize / 2 : kBoutLimit;
    out.noDraws = settings.Flag(DurakWithoutDraws);
    return out;
}

EndgamePosition EndgamePositionOf(const CardTable& table, const DurakState& state, bool gaveUp)
{
    EndgamePosition p;
    for (int seat = 0; seat < 2; ++seat)
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (table.IsPresent(seat, slot))
                p.hands[seat] |= CardBit(table.CardCodeAt(seat, slot));
    p.trump = state.trumps[1];
    // A firstMover of 0 gives seat 0, and any other value gives seat 1.
    p.attacker = state.firstMover == 0 ? 0 : 1;
    // Cards beyond kEndgameRowMost are not copied into the row.
    for (int slot = 0; slot < kSlotCount && p.attackCount < kEndgameRowMost; ++slot)
        if (table.IsPresent(DurakAttack, slot))
            p.attack[p.attackCount++] = static_cast<std::int8_t>(table.CardCodeAt(DurakAttack, slot));
    for (int slot = 0; slot < kSlotCount && p.defenceCount < kEndgameRowMost; ++slot)
        if (table.IsPresent(DurakDefence, slot))
            p.defence[p.defenceCount++] = static_cast<std::int8_t>(table.CardCodeAt(DurakDefence, slot));
    // A take is kept only while some attack card is still uncovered, because the solver rejects a
    // take with every card covered.
    p.gaveUp = gaveUp && p.attackCount > p.defenceCount;
    return p;
}

int SlotOfCard(const CardTable& table, int player, int code)
{
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (table.IsPresent(player, slot) && table.CardCodeAt(player, slot) == code)
            return slot;
    return -1;
}

}  // namespace tamlo
