#pragma once

#include <array>
#include <cstdint>

namespace tamlo {

constexpr int kSettingCount = 240;

// Numbers of the settings that code reads by name. The full table with defaults and maxima is
// kSettingsCatalogue.
enum Setting : int {
    SettingsVersion = 0,
    DurakFirstMove = 1,
    CardAnimation = 2,
    BackgroundPicture = 3,
    CardBackImage = 4,
    DurakChangeTrump = 5,
    ChatInComment = 6,
    DurakHeldBack = 7,
    WindowLeft = 8,
    WindowTop = 9,
    WindowWidth = 10,
    WindowHeight = 11,
    KeepWindowSize = 12,
    KeepWindowPosition = 13,
    WindowMaximised = 14,
    ColourTheme = 15,
    DurakTrumpChangeEnd = 16,
    DurakTravel = 17,
    ShowStatistics = 18,
    StatisticsAsPercent = 19,
    StatisticsPerGame = 20,
    StatisticsExact = 21,
    CurrentPlayerSetting = 22,
    DurakCircularExchange = 23,
    DurakWithoutDraws = 24,
    SettingsDialogPage = 25,
    SaveGameOnExit = 26,
    ShowStockCount = 27,
    DurakLastCards = 28,
    InterfaceLanguage = 29,
    SoundEffects = 30,
    Voice = 31,
    VoiceSex = 32,
    NetworkMessageSound = 33,
    RestoreHotKey = 34,
    ShowStatusBar = 35,
    DurakNoFirstTransfer = 36,
    AutoDeal = 37,
    DurakThrowInPastSix = 38,
    DeckFaceSet = 39,
    ShuffleBlock = 40,
    ShufflePasses = 41,
    AnimatedSmiley = 42,
    AnimationSpeed = 43,
    LastGameNumber = 44,
    LastGameVariant = 45,
    DurakPlayersMinusTwo = 46,
    NetworkRestartAfterBreak = 47,
    TurnCardsWhileDealing = 48,
    DurakUnderFool = 49,
    DurakWithRefusal = 50,
    EscapeMode = 51,
    DurakBeatenReturn = 52,
    DurakShustry = 53,
    DurakNaOtboi = 55,
    DurakPartialDiscard = 56,
    PlayersSortColumn = 57,
    DurakStyleFirst = 58,    // 58 … 62 for 2 … 6 players
    DurakLevelFirst = 63,    // 63 … 67
    DurakSharperFirst = 68,  // 68 … 72
    FirstStartDone = 74,
    DurakDeckSize = 75,
    AssistantOpen = 76,
    KosynkaDealByThree = 155,    // "Сдавать карты": 0 by one, 1 by three
    DurakTrumpsInHandMax = 164,  // "Козырных карт с раздачи не более"
    OnlineMenuShown = 169,
    SuitOrderFirst = 170,  // 170 … 173
    OchkoDeckSize = 174,
    CardOrderSide = 214,
    SortBySuits = 215,
    SortOrder = 216,
    SortWithTrump = 217,
    PointerFollowsKeysSetting = 218,  // the mouse pointer jumps onto the card chosen with the keys
    TableScaleSetting = 219,          // 0 the table grows with the window, 1 always at 100 %
    DurakExactEndgame = 236,  // computer 1 "Профи" at level 3 plays the empty-stock ending exactly
    DurakEndgameHints = 237,  // the ending's verdict in the status bar and the hint on H
};

struct SettingInfo {
    std::int16_t defaultValue;
    std::int16_t maximum;
    bool isFlag;  // loads as yes/no: nonzero is true, true stores as 1
};

extern const std::array<SettingInfo, kSettingCount> kSettingsCatalogue;

constexpr int kCardBackBase = 364;  // first back picture after the 7 × 52 faces
constexpr int kCurrentSettingsVersion = 720;

}  // namespace tamlo
