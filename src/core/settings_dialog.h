#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace tamlo {

class LiveSettings;

// The settings dialog as data and rules: its pages, the items each page edits, what a control
// may show, which controls are enabled, the defaults and what OK writes. The window only shows
// the model and hands it the user's changes.

constexpr int kSettingsPageCount = 21;
constexpr int kSettingsNodeCount = 22;  // the pages and the games' parent node
constexpr int kGamesNode = 8;           // the parent of the game pages; it has no page
constexpr int kDialogItemCount = 218;

enum SettingsPage : int {
    PageCards,
    PageBackground,
    PageBack,
    PageSound,
    PageStatistics,
    PageNetwork,
    PageCommon,
    PageAssistant,
    PageDurak,
    PageBelka,
    PageBura,
    PageBurkozel,
    PageDeberts,
    PageKing,
    PageKosynka,
    PageOchko,
    PagePoker,
    PageSaper,
    PageTuzatu,
    Page1000,
    PageHearts,
};

// What shows an item on its page.
enum class ItemControl : std::uint8_t {
    Check,        // a check box: 0 or 1
    Radio,        // a group of radio buttons: the item index
    Combo,        // a drop-down list: the item index
    Edit,         // a number edit: low … high
    Track,        // a track bar: its position
    Theme,        // the colour theme group, its choices named by the window
    SuitOrder,    // one place of the suit order, changed by the swap buttons
    ShuffleMode,  // four radio buttons of their own
    Background,   // the background thumbnails
    CardBack,     // the card-back thumbnails: the back's picture index
    Colour,       // a row of eight colour swatches
    Deck,         // nine deck-size buttons: 20, 24, … 52 cards
    Pair,         // two radio buttons of their own
    Same,         // repeats the item before it
    Carried,      // no control: the current value is written back unchanged
    Follows,      // no control: written from the exact level of the first computer's level group
};

struct SettingsPageInfo {
    const char* tabSheet;  // object name of the page
    std::int16_t captionEntry;
    const char* helpPage;  // in Help/<language>/
    std::int16_t firstItem;
    std::int16_t endItem;  // one past the page's last item
};

struct DialogItem {
    std::int8_t page;
    ItemControl control;
    const char* name;  // object name of its control
    std::int16_t setting;
    std::int16_t captionEntry;  // group title or box text; −1 none
    std::int16_t choicesEntry;  // choices separated by '|'; −1 none
    std::int16_t low;           // the values the control can show
    std::int16_t high;
};

extern const std::array<SettingsPageInfo, kSettingsPageCount> kSettingsPages;
extern const std::array<DialogItem, kDialogItemCount> kDialogItems;

// Named items that the dialog's own rules read.
enum DialogItemNumber : int {
    ItemSuitOrderFirst = 5,
    ItemAnimationSpeed = 9,
    ItemAnimation = 10,
    ItemShufflePasses = 14,
    ItemBackground = 15,
    ItemCardBack = 16,
    ItemEffects = 17,
    ItemVoice = 18,
    ItemVoiceSex = 19,
    ItemMinimize = 29,
    ItemHotKey = 33,
    ItemColourTheme = 34,
    ItemOnlineMenu = 35,
    ItemTableScale = 37,
    ItemAssistantSticks = 41,
    ItemAssistantVertical = 42,
    ItemAssistantColourFirst = 47,
    ItemDurakStyleFirst = 50,
    ItemDurakLevelFirst = 55,
    ItemDurakSharperFirst = 60,
    ItemDurakDeck = 65,
    ItemDurakPlayers = 66,
    ItemFirstMove = 67,
    ItemUnderFool = 68,
    ItemEndgameHints = 85,
    ItemExactEnding = 86,
    ItemBuraEnd = 92,
    ItemBuraCombinations = 95,
    ItemBuraOrder = 99,
    ItemBuraHigherWins = 100,
    ItemBuraBust = 102,
    ItemBurkozelCombinations = 107,
    ItemBurkozelOrder = 111,
    ItemBurkozelHigherWins = 112,
    ItemKingFirst = 129,
    ItemKingPraiseFirst = 143,
    ItemKingEnd = 147,
    ItemOchkoDeck = 157,
    ItemPokerJokerWild = 158,
    ItemPokerJokerWins = 160,
    ItemReshuffle1 = 176,
    ItemReshuffle1Value = 177,
    ItemReshuffle2 = 178,
    ItemReshuffle2Value = 179,
    ItemPenalty1 = 184,
    ItemPenalty1Value = 185,
    ItemMarriagePanel = 196,
};

// Language entries of the dialog's texts that are not an item's caption.
enum SettingsText : int {
    TextPageCards = 811,
    TextPageBackground = 812,
    TextPageBack = 813,
    TextPageSound = 814,
    TextPageStatistics = 815,
    TextPageNetwork = 816,
    TextPageCommon = 817,
    TextPageAssistant = 818,
    TextPageGames = 819,
    TextPageDurak = 820,
    TextPageBelka = 821,
    TextPageBura = 822,
    TextPageBurkozel = 823,
    TextPageDeberts = 824,
    TextPageKing = 825,
    TextPageKosynka = 826,
    TextPageOchko = 827,
    TextPagePoker = 828,
    TextPageSaper = 829,
    TextPageTuzatu = 830,
    TextPage1000 = 831,
    TextPageHearts = 832,
    TextDialogCaption = 833,
    TextApply = 834,
    TextHelp = 835,
    TextDefaultOpenPage = 836,
    TextDefaultAllPages = 837,
    TextShuffleTitle = 838,
    TextShuffleModes = 839,
    TextShuffleCount = 840,
    TextSuitOrder = 841,
    TextSuitNames = 842,
    TextSwapSuits = 843,
    TextSpeed = 844,
    TextSlow = 845,
    TextFast = 846,
    TextDeckSample = 847,
    TextBackgroundN = 848,
    TextBackN = 849,
    TextResetTitle = 850,
    TextResetCurrent = 851,
    TextResetAll = 852,
    TextResetButton = 853,
    TextHotKey = 854,
    TextShortcuts = 855,
    TextMenuStart = 856,
    TextWorkTable = 857,
    TextSearchMistakes = 858,
    TextNoMistakes = 859,
    TextMistakesLogged = 860,
    TextColourNames = 861,
    TextComputerFor = 862,
    TextPlayerButtons = 863,
    TextDeckSize = 864,
    TextKingGames = 865,
    TextKingUsual = 866,
    TextKingPraise = 867,
    TextMultiples = 868,
    TextExactLevel = 1344,
};

// The level group of the first computer of two players has a fifth choice, "Точный": level 3
// (Супер) while the stock lasts and the exact ending after; it is stored as level 3 and the
// item that follows it.
constexpr int kExactLevel = 4;

constexpr int kDurakCounts = 5;  // the computer settings for 2 … 6 players
constexpr int kFirstStyleWithLevel = 5;
constexpr int kStyleWithSharperCheck = 4;
constexpr int kMinimizeHidden = 3;
constexpr int kDeckButtons = 9;

// Page p is tree node p up to 7 and p + 1 after; node 8 and nodes outside the tree show the
// Durak page and page 0.
constexpr int NodeOfPage(int page)
{
    return page <= 7 ? page : page + 1;
}
constexpr int PageOfNode(int node)
{
    if (node < 0 || node >= kSettingsNodeCount)
        return PageCards;
    if (node == kGamesNode)
        return PageDurak;
    return node < kGamesNode ? node : node - 1;
}

constexpr int DeckCards(int button)
{
    return 4 * (button + 5);
}
constexpr int DeckButton(int cards)
{
    return (cards - 20) / 4;
}

// What "По умолчанию" gives an item: the value a fresh settings file has.
int DialogDefault(int item);
// The value the item's control shows for a stored value: the nearest it can show.
int ShownValue(int item, int stored);
// A number edit's text as its value: empty, non-numeric or below the minimum gives the minimum,
// above the maximum the maximum.
int EditValue(int item, std::string_view text);
// A pasted text as the edit's value, or −1 when the text is no number (the paste is ignored).
int PastedEditValue(int item, std::string_view text);
// The item whose control carries this object name, or −1.
int ItemNamed(std::string_view name);
// The page whose tab sheet carries this object name, or −1.
int PageNamed(std::string_view name);

enum class DefaultsBox : std::uint8_t { None, OpenPage, AllPages };

class SettingsDialogModel {
public:
    explicit SettingsDialogModel(const LiveSettings& live);

    // Fills the page's items from the live settings, once.
    void LoadPage(int page);
    bool Loaded(int page) const { return loaded_[page]; }

    int Value(int item) const { return values_[item]; }
    // A change from a control; the value is brought into the control's range.
    void SetValue(int item, int value);
    bool Enabled(int item) const;
    bool Changed() const { return changed_; }

    // The Durak page: which player count's computer settings the three groups show (0 … 4 for
    // 2 … 6 players) and which counts may be chosen.
    int DurakShownCount() const { return durakCount_; }
    void ShowDurakCount(int count);
    bool DurakCountEnabled(int count) const;
    int DurakStyleItem() const { return ItemDurakStyleFirst + durakCount_; }
    int DurakLevelItem() const { return ItemDurakLevelFirst + durakCount_; }
    int DurakSharperItem() const { return ItemDurakSharperFirst + durakCount_; }

    // Swaps places t and t + 1 of the suit order.
    void SwapSuits(int t);
    // "Кинг обычный" (0) and "Кинг с хваленкой" (1).
    void KingPreset(int tag);

    // Ticking one default box clears the other; the covered pages show their defaults.
    void TickDefaults(DefaultsBox box, int openPage);
    void ClearDefaults();
    DefaultsBox Defaults() const { return defaults_; }
    bool Covered(int page) const;

    // What OK and Apply write, in page and item order: the items of every loaded page.
    std::vector<std::pair<int, int>> WriteList();
    // After a successful Apply: the default boxes are cleared and nothing is changed since.
    void Applied();

private:
    const LiveSettings* live_;
    std::array<int, kDialogItemCount> values_{};
    std::array<bool, kSettingsPageCount> loaded_{};
    DefaultsBox defaults_ = DefaultsBox::None;
    int defaultsPage_ = -1;
    int durakCount_ = 0;
    bool changed_ = false;
};

}  // namespace tamlo
