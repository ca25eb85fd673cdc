#pragma once

#include <string>
#include <vector>

#include "fortune_rules.h"
#include "game_module.h"

namespace tamlo {

// One step of a fortune as the move log tells it: a text, numbers and lists of card codes (a list
// of rows when `rowLength` is set), in that order.
struct FortuneEvent {
    struct Number {
        const char* key;
        int value;
    };
    struct List {
        const char* key;
        std::vector<int> values;
        int rowLength = 0;
    };
    FortuneEvent(const char* name, std::vector<Number> values, std::vector<List> cardLists = {},
                 const char* key = nullptr, std::string words = {})
        : ev(name), numbers(std::move(values)), lists(std::move(cardLists)), textKey(key), text(std::move(words))
    {
    }
    const char* ev = "";
    std::vector<Number> numbers;
    std::vector<List> lists;
    const char* textKey = nullptr;
    std::string text;
};

// Hears what a fortune does, for the move log.
class FortuneObserver {
public:
    virtual ~FortuneObserver() = default;
    virtual void Heard(const FortuneEvent& event) = 0;
};

// The six fortunes (92 … 97): the deal, a press on the table at each step, the verdict.
// Nothing is won or lost and no statistics change.
class FortuneModule : public GameModule {
public:
    TableLayout Layout(const LayoutInput& input) const override;
    GameControlSet Controls(const Session& session) const override;
    ControlPlacement PlaceControls(const Session& session, const ControlContext& context) const override;

    void Deal(Session& session) override;
    void PlayDeal(Session& session) override;
    void Compose(const Session& session, TableScene& scene) const override;
    int HitTest(const Session& session, int x, int y, PointerTarget& target) const override;
    void PointerUp(Session& session, int button) override;
    GameStatusFacts StatusFacts(const Session&) const override { return {}; }
    int Seats(const Session&) const override { return 1; }

    void SaveState(const Session& session, SnapshotBytes& bytes) const override;
    bool CheckState(const Session& session, const SnapshotBytes& bytes) const override;
    void LoadState(Session& session, const SnapshotBytes& bytes) override;
    void Restored(Session& session) override;

    // A press on the table: slot `slot` of pile `pile`, or pile −1 for the cloth.
    void Press(Session& session, int pile, int slot);
    // The cards of the table the player can press at this step (for the simulator and the tests).
    std::vector<int> PressablePiles(const Session& session) const;

    FortuneState state;
    FortuneObserver* observer = nullptr;

private:
    void PressPiramidka(Session& session, int pile, int slot);
    void PressDuzhina(Session& session);
    void PressChaturanga(Session& session, int pile, int slot);
    void PressNewFriend(Session& session);
    void PressMarriage(Session& session, int pile, int slot);
    void PressDestiny(Session& session);
    void LayPairs(Session& session, int pile, int slot);
    void DrawForHeart(Session& session, int pile);
    void PassesOfNewFriend(Session& session);
    void Tell(Session& session, int entry, int verdict);
    void Heard(FortuneEvent event) const;
};

}  // namespace tamlo
