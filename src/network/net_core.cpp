#include "net_core.h"

#include <algorithm>

#include "catalogue.h"
#include "game_start.h"
#include "game_table.h"
#include "settings_catalogue.h"
#include "table_view.h"

namespace tamlo {

namespace {

constexpr int kNameSoundPause = 500;  // after the name's sound, before anything else goes on
constexpr int kPlainDurak = 0;        // a game that cannot travel is replaced by this one
constexpr int kPlainDurakVariant = 1;

// The rule settings whose values the client reads the other way round: what the server does for
// itself ("Игроку", "Всегда за игроком") the client must do for its partner.
int ClientValue(int setting, int value)
{
    if (setting == DurakChangeTrump && (value == 1 || value == 2))
        return 3 - value;
    if (setting == DurakFirstMove && (value == 2 || value == 3))
        return 5 - value;
    return value;
}

// The first of two equal cards goes into table A (lowest pile, then slot), the second into
// table B.
void ListPlaces(const CardTable& table, CardPlaces& first, CardPlaces& second)
{
    first = {};
    second = {};
    for (int pile = 0; pile < kFramePiles; ++pile) {
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (!table.IsPresent(pile, slot))
                continue;
            const int code = table.CardCodeAt(pile, slot);
            if (code < 0 || code >= kDeckSize)
                continue;
            CardPlace& place = first[code].pile == kOffPiles ? first[code] : second[code];
            place = CardPlace{static_cast<std::uint8_t>(pile), static_cast<std::uint8_t>(slot)};
        }
    }
}

}  // namespace

NetCore::NetCore(Session& session, NetTransport& transport, int role, std::string_view ownName)
    : session_(session), transport_(transport), role_(role)
{
    std::array<char, kMostTextBytes> name{};
    const int length = std::min(CleanText(ownName, name), kMostNameChars);
    (role == NetServer ? serverName_ : clientName_).assign(name.data(), static_cast<std::size_t>(length));
    session_.netRole = role;
    session_.partner = this;
    session_.dealExchanged = false;
    session_.dealAcknowledged = true;
}

NetCore::~NetCore()
{
    if (session_.partner == this)
        session_.partner = nullptr;
    RestoreOwnRules();
}

NetFrame NetCore::RefusalFrame()
{
    NetMessage refusal;
    refusal.kind = NetRefused;
    return EncodeFrame(refusal);
}

// ---------------------------------------------------------------------------------------------
// The queue: every write waits its turn, every frame taken waits before it is applied.

void NetCore::Enqueue(Step::What what, const NetFrame& frame, int wait)
{
    queue_.push_back(Step{what, frame, wait});
}

bool NetCore::Pump(std::int64_t nowMs)
{
    while (!queue_.empty() && Open()) {
        if (headSince_ < 0)
            headSince_ = nowMs;
        const Step& head = queue_.front();
        if (nowMs - headSince_ < head.wait)
            return true;
        const Step step = head;
        queue_.pop_front();
        headSince_ = -1;
        Run(step);
        // A game that has ended is seen to before the next frame: it may be the next deal.
        if (session_.nextDeal != NextDeal::None)
            return true;
    }
    if (!Open())
        queue_.clear();
    return !queue_.empty();
}

void NetCore::Run(const Step& step)
{
    switch (step.what) {
        case Step::What::Write: Write(step.frame); break;
        case Step::What::Apply: Apply(step.frame); break;
        case Step::What::Pause: break;
    }
}

// A message is built (and reported) at once and written when its wait is over.
void NetCore::Post(const NetMessage& message)
{
    if (observer_)
        observer_->Sent(message);
    Enqueue(Step::What::Write, EncodeFrame(message), pace_);
}

void NetCore::Write(const NetFrame& frame)
{
    transport_.Write(frame);
}

// ---------------------------------------------------------------------------------------------
// Sending

void NetCore::Connected()
{
    if (role_ == NetServer)
        SendDeal(NetNewGame);
    else
        SendText(NetName, clientName_);
}

NetMessage NetCore::FullState(int kind, int argument) const
{
    NetMessage m;
    m.kind = kind;
    m.argument = argument & 0xFF;
    m.game = session_.gameNumber;
    m.variant = session_.gameVariant;
    if (role_ == NetServer)
        for (int i = 0; i < kRuleCount; ++i)
            m.rules[i] = static_cast<std::uint8_t>(session_.settings.Get(kRuleBytes[i].setting));
    PartnerFacts facts;
    facts.kind = kind;
    facts.argument = argument;
    session_.Game().FillFrameFacts(session_, facts);
    m.phase = facts.phase;
    m.receiverLeads = !facts.ownInitiative;
    m.severalCards = facts.severalCards;
    m.transferLock = facts.transferLock;
    m.trumps = facts.trumps;
    m.points = facts.points;
    m.values = facts.values;
    ListPlaces(session_.table, m.tableA, m.tableB);
    return m;
}

void NetCore::Send(int argument, int kind)
{
    if (!Open() || kind < 0)
        return;
    Post(FullState(kind, argument));
}

void NetCore::GameEnding()
{
    if (applying_ && !ending_) {
        ownPlaces_ = OwnPlaces();
        ending_ = true;
    }
}

void NetCore::SendText(int kind, std::string_view text)
{
    if (!Open())
        return;
    NetMessage m;
    m.kind = kind;
    m.textLength = CleanText(text, m.text);
    if (observer_ && kind == NetChat)
        observer_->Chat(false, m.Text());
    Post(m);
    if (kind == NetName && session_.settings.Get(NetworkMessageSound) != 0)
        Enqueue(Step::What::Pause, {}, pace_ > 0 ? kNameSoundPause : 0);
}

void NetCore::SendChat(std::string_view text)
{
    if (session_.dealExchanged)
        SendText(NetChat, text);
}

void NetCore::SendDeal(int kind)
{
    if (role_ != NetServer)
        return;
    // Only a game that travels is dealt, and only at a table of two.
    if (!GameTravels(session_.gameNumber, session_.gameVariant)) {
        session_.gameNumber = kPlainDurak;
        session_.gameVariant = kPlainDurakVariant;
    }
    session_.settings.Set(DurakPlayersMinusTwo, 0);
    session_.dealExchanged = true;
    session_.dealAcknowledged = false;
    if (kind != NetRestart)
        StartGame(session_);
    GameModule& game = session_.Game();
    game.SettleNetworkDeal(session_);
    Post(FullState(kind, kNoArgument));
    game.PlayDeal(session_);
}

void NetCore::SendPosition(int kind)
{
    if (role_ != NetServer)
        return;
    Post(FullState(kind, kNoArgument));
}

void NetCore::RequestNextDeal()
{
    if (role_ == NetServer) {
        SendDeal(NetNextDeal);
        return;
    }
    if (role_ != NetClient)
        return;
    CardTable& table = session_.table;
    for (int pile = 0; pile < kFramePiles; ++pile) {
        table.grid[pile] = {};
        table.marks[pile] = {};
        table.pileCount[pile] = 0;
    }
    session_.view->RedrawTable(true);
    if (dealPending_) {
        dealPending_ = false;
        RebuildDeal();
    }
}

// ---------------------------------------------------------------------------------------------
// Receiving

void NetCore::BytesArrived(const std::uint8_t* bytes, std::size_t count)
{
    if (!Open())
        return;
    incoming_.Append(bytes, count);
    NetFrame frame;
    while (incoming_.Take(frame)) Enqueue(Step::What::Apply, frame, pace_);
}

bool NetCore::GameTravels(int game, int variant) const
{
    if (game < 0 || game >= kGameNumberLimit || !GameHas(game, GameFlag::Network))
        return false;
    if (FindCatalogueEntry(variant, game) < 0)
        return false;
    const GameModule* module = session_.games[game];
    return module && module->PartnerKindKnown(game, 0);
}

// What a full-state frame must agree with besides its own bytes: a game that travels, the cards
// of its deck, and for an action the deal in play, the kind and the rules.
FrameFault NetCore::CheckInPlay(const NetMessage& m) const
{
    if (!GameTravels(m.game, m.variant))
        return FrameFault::Game;
    const bool action = m.kind >= 0;
    if (action && (!session_.dealExchanged || m.game != session_.gameNumber || m.variant != session_.gameVariant))
        return FrameFault::NotInPlay;
    const GameModule& game = *session_.games[m.game];
    // The deck a deal comes with is the server's (byte 7); an action's is the deal's in play.
    const int deckSize =
        game.FrameDeckSize(m.game, role_ == NetClient ? m.rules[0] : session_.settings.Get(DurakDeckSize), FactsOf(m));
    int placed = 0;
    for (int code = 0; code < kDeckSize; ++code) {
        const int copies = (m.tableA[code].pile != kOffPiles) + (m.tableB[code].pile != kOffPiles);
        if (copies > game.CopiesInDeck(m.game, m.variant, deckSize, code))
            return FrameFault::Deck;
        placed += copies;
    }
    if (IsDealKind(m.kind) && placed != game.CardsOnPiles(m.game, m.variant, deckSize))
        return FrameFault::Deck;
    if (!action)
        return FrameFault::Ok;
    if (!game.PartnerKindKnown(m.game, m.kind))
        return FrameFault::Kind;
    if (!session_.dealAcknowledged || !game.PartnerActionLawful(session_, FactsOf(m)))
        return FrameFault::Turn;
    return FrameFault::Ok;
}

PartnerFacts NetCore::FactsOf(const NetMessage& m) const
{
    PartnerFacts facts;
    facts.kind = m.kind;
    facts.argument = m.argument;
    facts.phase = m.phase;
    facts.ownInitiative = m.receiverLeads;
    facts.severalCards = m.severalCards;
    facts.transferLock = m.transferLock;
    facts.trumps = {m.trumps[1], m.trumps[0]};
    facts.points = {m.points[1], m.points[0]};
    facts.values = {m.values[1], m.values[0], m.values[2], m.values[3]};
    facts.loadedPosition = m.kind == NetGameLoaded;
    for (int code = 0; code < kDeckSize; ++code) facts.piles[code] = MirrorPlace(m.tableA[code]).pile;
    return facts;
}

FrameFault NetCore::CheckFrame(const NetFrame& frame, NetMessage& m) const
{
    const FrameFault fault = DecodeFrame(frame, role_ == NetClient, m);
    return fault == FrameFault::Ok && IsFullState(m.kind) ? CheckInPlay(m) : fault;
}

void NetCore::Apply(const NetFrame& frame)
{
    NetMessage m;
    const FrameFault fault = CheckFrame(frame, m);
    if (fault != FrameFault::Ok) {
        if (observer_)
            observer_->Dropped(m.kind, fault);
        return;
    }
    switch (m.kind) {
        case NetDealAcknowledged: session_.dealAcknowledged = true; break;
        case NetRefused:
            if (observer_)
                observer_->Received(m, nullptr);
            Close(CloseReason::Refused);
            return;
        case NetName:
            (role_ == NetServer ? clientName_ : serverName_).assign(m.Text());
            partnerNamed_ = true;
            if (observer_)
                observer_->NameArrived(m.Text());
            session_.view->RefreshTitleAndStatus();
            if (session_.settings.Get(NetworkMessageSound) != 0 && pace_ > 0)
                queue_.push_front(Step{Step::What::Pause, {}, kNameSoundPause});
            break;
        case NetChat:
            if (observer_)
                observer_->Chat(true, m.Text());
            break;
        default: break;
    }
    if (!IsFullState(m.kind)) {
        if (observer_ && m.kind != NetRefused)
            observer_->Received(m, nullptr);
        return;
    }

    if (role_ == NetClient && m.kind < 0)
        AdoptServerRules(m);
    session_.settings.Set(DurakPlayersMinusTwo, 0);
    if (IsDealKind(m.kind)) {
        lastDeal_ = frame;
        session_.dealExchanged = true;
        if (session_.endDialogOpen) {
            dealPending_ = true;  // rebuilt when the last game's end has been seen (RequestNextDeal)
            if (observer_)
                observer_->Received(m, nullptr);
            return;
        }
        RebuildDeal();
    } else if (m.kind == NetGameLoaded) {
        session_.dealExchanged = true;
        ShowLoadedPosition(m);
    } else {
        ApplyAction(m);
        return;
    }
    if (observer_) {
        const TablePlaces own = OwnPlaces();
        observer_->Received(m, &own);
    }
}

// The server's rules hold for the connection, in the live settings only. The client's
// own values come back when the connection ends, and the settings file never sees the server's.
void NetCore::AdoptServerRules(const NetMessage& m)
{
    LiveSettings& settings = session_.settings;
    if (!rulesAdopted_) {
        for (int i = 0; i < kRuleCount; ++i) ownRules_[i] = settings.Get(kRuleBytes[i].setting);
        ownPlayers_ = settings.Get(DurakPlayersMinusTwo);
        rulesAdopted_ = true;
    }
    for (int i = 0; i < kRuleCount; ++i)
        settings.Set(kRuleBytes[i].setting, ClientValue(kRuleBytes[i].setting, m.rules[i]));
}

void NetCore::RestoreOwnRules()
{
    if (!rulesAdopted_)
        return;
    for (int i = 0; i < kRuleCount; ++i) session_.settings.Set(kRuleBytes[i].setting, ownRules_[i]);
    session_.settings.Set(DurakPlayersMinusTwo, ownPlayers_);
    rulesAdopted_ = false;
}

// Every card of the two tables on its place as this side sees it, piles 0 … 12 cleared first.
void NetCore::PlaceCards(const NetMessage& m)
{
    CardTable& table = session_.table;
    for (int pile = 0; pile < kFramePiles; ++pile) {
        table.grid[pile] = {};
        table.marks[pile] = {};
    }
    for (const CardPlaces* places : {&m.tableA, &m.tableB}) {
        for (int code = 0; code < kDeckSize; ++code) {
            if ((*places)[code].pile == kOffPiles)
                continue;
            const CardPlace at = MirrorPlace((*places)[code]);
            table.grid[at.pile][at.slot] = CardFromCode(code);
        }
    }
    table.Recount();
}

// The client lays out the last deal received and shows it, then acknowledges it.
void NetCore::RebuildDeal()
{
    NetMessage m;
    if (DecodeFrame(lastDeal_, true, m) != FrameFault::Ok)
        return;
    session_.gameNumber = m.game;
    session_.gameVariant = m.variant;
    session_.dealAcknowledged = true;
    session_.endDialogOpen = false;
    StartRebuiltDeal(session_);
    PlaceCards(m);
    GameModule& game = session_.Game();
    game.RebuildDeal(session_, FactsOf(m));
    FinishRebuiltDeal(session_);
    NetMessage acknowledgement;
    acknowledgement.kind = NetDealAcknowledged;
    Post(acknowledgement);
}

// Kind −4: the server's loaded game, as it stands; the client waits for the server's move.
void NetCore::ShowLoadedPosition(const NetMessage& m)
{
    session_.gameNumber = m.game;
    session_.gameVariant = m.variant;
    StartRebuiltDeal(session_);
    PlaceCards(m);
    session_.Game().RebuildDeal(session_, FactsOf(m));
    FinishRebuiltDeal(session_);
}

void NetCore::ApplyAction(const NetMessage& m)
{
    applying_ = true;
    ending_ = false;
    session_.Game().ApplyPartnerAction(session_, FactsOf(m));
    applying_ = false;
    if (observer_) {
        const TablePlaces own = ending_ ? ownPlaces_ : OwnPlaces();
        observer_->Received(m, &own);
    }
    ending_ = false;
}

TablePlaces NetCore::OwnPlaces() const
{
    TablePlaces places;
    ListPlaces(session_.table, places.a, places.b);
    return places;
}

// ---------------------------------------------------------------------------------------------
// The end of the connection

void NetCore::Close(CloseReason reason)
{
    if (!Open())
        return;
    const bool gameOn = session_.dealExchanged && !session_.endDialogOpen;
    endedInGame_ = gameOn;
    role_ = NetNone;
    session_.netRole = NetNone;
    session_.dealExchanged = false;
    session_.dealAcknowledged = true;
    session_.partner = nullptr;
    queue_.clear();
    incoming_.Clear();
    RestoreOwnRules();
    transport_.Close();
    if (observer_)
        observer_->Closed(reason);
    if (gameOn && reason != CloseReason::Local && !seatToOwner_)
        session_.Game().PartnerGone(session_);
    session_.view->RefreshTitleAndStatus();
}

void NetCore::ConnectionLost()
{
    // What arrived before the connection ended is the partner's last word: it is applied without
    // its wait, up to the end of a game. Nothing can be written any more.
    while (!queue_.empty() && Open() && session_.nextDeal == NextDeal::None) {
        const Step step = queue_.front();
        queue_.pop_front();
        if (step.what == Step::What::Apply)
            Apply(step.frame);
    }
    Close(CloseReason::Partner);
}

void NetCore::Disconnect()
{
    Close(CloseReason::Local);
}

}  // namespace tamlo
