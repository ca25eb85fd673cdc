/*
 * Describes the settings dialog as data and keeps the values its controls show. Each page owns a
 * half-open run of items, and the runs follow one another from item 0 to item 218, so an item's
 * page field must match the run it falls in. SettingsDialogModel starts every item at its
 * catalogue default, reads a page from the live settings the first time LoadPage opens it, and
 * keeps user edits through SetValue and the preset helpers. WriteList then hands the caller
 * (setting, value) pairs, and Applied clears the defaults box and the changed mark. Free functions
 * turn stored numbers and edit text into values within each item's low and high bounds.
 */
#include "settings_dialog.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "live_settings.h"
#include "settings_catalogue.h"

namespace tamlo {

// The help page of each settings page: the games whose page is written have their own, the
// others open the index.
const std::array<SettingsPageInfo, kSettingsPageCount> kSettingsPages = {{
    {"TabSheetCards", TextPageCards, "index.html", 0, 15},
    {"TabSheetBackground", TextPageBackground, "index.html", 15, 16},
    {"TabSheetSuit", TextPageBack, "index.html", 16, 17},
    {"TabSheetSound", TextPageSound, "index.html", 17, 21},
    {"TabSheetStatistica", TextPageStatistics, "index.html", 21, 25},
    {"TabSheetNetwork", TextPageNetwork, "index.html", 25, 27},
    {"TabSheetCommon", TextPageCommon, "index.html", 27, 38},
    {"TabSheetAssistant", TextPageAssistant, "index.html", 38, 50},
    {"TabSheetDurak", TextPageDurak, "durak.html", 50, 87},
    {"TabSheetBelka", TextPageBelka, "index.html", 87, 91},
    {"TabSheetBura", TextPageBura, "index.html", 91, 103},
    {"TabSheetBurkozel", TextPageBurkozel, "index.html", 103, 114},
    {"TabSheetDeberts", TextPageDeberts, "index.html", 114, 129},
    {"TabSheetKing", TextPageKing, "index.html", 129, 151},
    {"TabSheetKosynka", TextPageKosynka, "index.html", 151, 152},
    {"TabSheetOchko", TextPageOchko, "ochko.html", 152, 158},
    {"TabSheetPoker", TextPagePoker, "index.html", 158, 171},
    {"TabSheetSaper", TextPageSaper, "index.html", 171, 172},
    {"TabSheetTuzatu", TextPageTuzatu, "index.html", 172, 175},
    {"TabSheet1000", TextPage1000, "index.html", 175, 214},
    {"TabSheetHearts", TextPageHearts, "index.html", 214, 218},
}};

namespace {
using Ctl = ItemControl;
}  // namespace

// Item → page, control, setting, caption and choice list entries, and the values the control
// can show. Items 49 … 63 are the Durak computers for 2 … 6 players (style, level, card sharp
// check), shown five at a time by the same three groups.
const std::array<DialogItem, kDialogItemCount> kDialogItems = {{
    // page  control  name  setting  caption  choices  low  high
    { 0, Ctl::Radio, "RadioGroupDeck", 39, 869, 870, 0, 6},  // 0
    { 0, Ctl::Radio, "RadioGroupTrumpLeftOrRight", 214, 871, 872, 0, 1},  // 1
    { 0, Ctl::Check, "CheckBoxSuit", 215, 873, -1, 0, 1},  // 2
    { 0, Ctl::Radio, "RadioGroupTrumpSuitOrOld", 216, 874, 875, 0, 2},  // 3
    { 0, Ctl::Check, "CheckBoxTrumpView", 217, 876, -1, 0, 1},  // 4
    { 0, Ctl::SuitOrder, "ImageSuitOrder0", 170, -1, -1, 0, 3},  // 5
    { 0, Ctl::SuitOrder, "ImageSuitOrder1", 171, -1, -1, 0, 3},  // 6
    { 0, Ctl::SuitOrder, "ImageSuitOrder2", 172, -1, -1, 0, 3},  // 7
    { 0, Ctl::SuitOrder, "ImageSuitOrder3", 173, -1, -1, 0, 3},  // 8
    { 0, Ctl::Track, "TrackBarAnimationSpeed", 43, -1, -1, 0, 300},  // 9
    { 0, Ctl::Check, "CheckBoxAnimation", 2, 877, -1, 0, 1},  // 10
    { 0, Ctl::Check, "CheckBoxTurnCards", 48, 878, -1, 0, 1},  // 11
    { 0, Ctl::Check, "CheckBoxShowCountPack", 27, 879, -1, 0, 1},  // 12
    { 0, Ctl::ShuffleMode, "RadioButtonShuffle", 40, -1, -1, 0, 3},  // 13
    { 0, Ctl::Edit, "EditShuffle", 41, -1, -1, 1, 10000},  // 14
    { 1, Ctl::Background, "ImageBackground", 3, -1, -1, 0, 20},  // 15
    { 2, Ctl::CardBack, "ImageBack", 4, -1, -1, 364, 384},  // 16
    { 3, Ctl::Radio, "RadioGroupEffect", 30, 880, 881, 0, 3},  // 17
    { 3, Ctl::Radio, "RadioGroupVoice", 31, 882, 883, 0, 1},  // 18
    { 3, Ctl::Radio, "RadioGroupSex", 32, 884, 885, 0, 1},  // 19
    { 3, Ctl::Radio, "RadioGroupSoundMessage", 33, 886, 887, 0, 3},  // 20
    { 4, Ctl::Check, "CheckBoxStatistica", 18, 888, -1, 0, 1},  // 21
    { 4, Ctl::Radio, "RadioGroupStatistica", 19, 889, 890, 0, 1},  // 22
    { 4, Ctl::Radio, "RadioGroupSeparate", 20, 891, 892, 0, 1},  // 23
    { 4, Ctl::Radio, "RadioGroupCountVid", 21, 893, 894, 0, 1},  // 24
    { 5, Ctl::Radio, "RadioGroupChat", 6, 895, 896, 0, 1},  // 25
    { 5, Ctl::Radio, "RadioGroupDisconnectGame", 47, 897, 898, 0, 1},  // 26
    { 6, Ctl::Check, "CheckBoxSizeWindowGame", 12, 899, -1, 0, 1},  // 27
    { 6, Ctl::Check, "CheckBoxPositionWindowGame", 13, 900, -1, 0, 1},  // 28
    { 6, Ctl::Radio, "RadioGroupMinimize", 51, 901, 902, 0, 3},  // 29
    { 6, Ctl::Check, "CheckBoxSaveGame", 26, 903, -1, 0, 1},  // 30
    { 6, Ctl::Check, "CheckBoxAvtoDistribution", 37, 904, -1, 0, 1},  // 31
    { 6, Ctl::Check, "CheckBoxStatusBar", 35, 905, -1, 0, 1},  // 32
    { 6, Ctl::Combo, "ComboBoxHotKey", 34, -1, -1, 0, 77},  // 33
    { 6, Ctl::Theme, "RadioGroupColorTheme", 15, 906, -1, 0, 17},  // 34
    { 6, Ctl::Check, "CheckBoxOnMoney", 169, 907, -1, 0, 1},  // 35
    { 6, Ctl::Check, "CheckBoxSmailik", 42, 908, -1, 0, 1},  // 36
    { 6, Ctl::Radio, "RadioGroupTableScale", 219, 1338, 1339, 0, 1},  // 37
    { 7, Ctl::Radio, "RadioGroup1", 77, 909, 872, 0, 1},  // 38
    { 7, Ctl::Radio, "RadioGroup2", 78, 910, 911, 0, 1},  // 39
    { 7, Ctl::Radio, "RadioGroup3", 79, 912, 911, 0, 1},  // 40
    { 7, Ctl::Radio, "RadioGroup4", 80, 913, 911, 0, 1},  // 41
    { 7, Ctl::Radio, "RadioGroup5", 81, 914, 911, 0, 1},  // 42
    { 7, Ctl::Radio, "RadioGroup6", 82, 915, 911, 0, 1},  // 43
    { 7, Ctl::Radio, "RadioGroup7", 83, 916, 911, 0, 1},  // 44
    { 7, Ctl::Radio, "RadioGroup8", 84, 917, 911, 0, 1},  // 45
    { 7, Ctl::Radio, "RadioGroup9", 85, 918, 911, 0, 1},  // 46
    { 7, Ctl::Colour, "ImageColorTrump", 86, 919, -1, 0, 7},  // 47
    { 7, Ctl::Colour, "ImageColorPlayer", 87, 920, -1, 0, 7},  // 48
    { 7, Ctl::Colour, "ImageColorOtboi", 88, 921, -1, 0, 7},  // 49
    { 8, Ctl::Radio, "RadioGroupStyleGame", 58, 922, 923, 0, 5},  // 50
    { 8, Ctl::Radio, "RadioGroupStyleGame", 59, 922, 923, 0, 5},  // 51
    { 8, Ctl::Radio, "RadioGroupStyleGame", 60, 922, 923, 0, 5},  // 52
    { 8, Ctl::Radio, "RadioGroupStyleGame", 61, 922, 923, 0, 5},  // 53
    { 8, Ctl::Radio, "RadioGroupStyleGame", 62, 922, 923, 0, 5},  // 54
    { 8, Ctl::Radio, "RadioGroupLevel", 63, 924, 925, 0, 4},  // 55
    { 8, Ctl::Radio, "RadioGroupLevel", 64, 924, 925, 0, 3},  // 56
    { 8, Ctl::Radio, "RadioGroupLevel", 65, 924, 925, 0, 3},  // 57
    { 8, Ctl::Radio, "RadioGroupLevel", 66, 924, 925, 0, 3},  // 58
    { 8, Ctl::Radio, "RadioGroupLevel", 67, 924, 925, 0, 3},  // 59
    { 8, Ctl::Radio, "RadioGroupLevelSharper", 68, 926, 927, 0, 2},  // 60
    { 8, Ctl::Radio, "RadioGroupLevelSharper", 69, 926, 927, 0, 2},  // 61
    { 8, Ctl::Radio, "RadioGroupLevelSharper", 70, 926, 927, 0, 2},  // 62
    { 8, Ctl::Radio, "RadioGroupLevelSharper", 71, 926, 927, 0, 2},  // 63
    { 8, Ctl::Radio, "RadioGroupLevelSharper", 72, 926, 927, 0, 2},  // 64
    { 8, Ctl::Deck, "RadioButtonPack", 75, -1, -1, 20, 52},  // 65
    { 8, Ctl::Radio, "RadioGroupPlayers", 46, 928, 863, 0, 4},  // 66
    { 8, Ctl::Radio, "RadioGroupFirstMove", 1, 929, 930, 0, 3},  // 67
    { 8, Ctl::Pair, "RadioButtonFirstMove", 49, -1, 931, 0, 1},  // 68
    { 8, Ctl::Same, "RadioButtonFirstMove", 49, -1, -1, 0, 1},  // 69
    { 8, Ctl::Radio, "RadioGroupLastCards", 28, 932, 933, 0, 1},  // 70
    { 8, Ctl::Check, "CheckBoxChastOtboi", 56, 934, -1, 0, 1},  // 71
    { 8, Ctl::Radio, "RadioGroupChangeTrump", 5, 935, 936, 0, 3},  // 72
    { 8, Ctl::Radio, "RadioGroupDurakTrumpsCardsMax", 164, 937, 938, 0, 4},  // 73
    { 8, Ctl::Radio, "RadioGroupCircular", 23, 939, 940, 0, 1},  // 74
    { 8, Ctl::Radio, "RadioGroupZanachka", 7, 941, 942, 0, 3},  // 75
    { 8, Ctl::Check, "CheckBoxTravel", 17, 943, -1, 0, 1},  // 76
    { 8, Ctl::Check, "CheckBoxShustry", 53, 944, -1, 0, 1},  // 77
    { 8, Ctl::Check, "CheckBoxNaOtboi", 55, 945, -1, 0, 1},  // 78
    { 8, Ctl::Check, "CheckBoxWithRefusal", 50, 946, -1, 0, 1},  // 79
    { 8, Ctl::Check, "CheckBoxLastCardGame", 24, 1088, -1, 0, 1},  // 80
    { 8, Ctl::Check, "CheckBoxReturnBeatCards", 52, 1089, -1, 0, 1},  // 81
    { 8, Ctl::Check, "CheckBoxFirstDiscardTransfer", 36, 1090, -1, 0, 1},  // 82
    { 8, Ctl::Check, "CheckBoxThrowUpMore6Cards", 38, 1091, -1, 0, 1},  // 83
    { 8, Ctl::Check, "CheckBoxTrumpChangeEnd", 16, 1092, -1, 0, 1},  // 84
    { 8, Ctl::Check, "CheckBoxEndgameHints", 237, 1346, -1, 0, 1},  // 85
    { 8, Ctl::Follows, "RadioGroupLevelExact", 236, -1, -1, 0, 1},  // 86
    { 9, Ctl::Radio, "RadioGroupBelkaPodschetOchkov", 168, 1093, 1094, 0, 1},  // 87
    { 9, Ctl::Radio, "RadioGroupBelkaTuz", 167, 1095, 911, 0, 1},  // 88
    { 9, Ctl::Radio, "RadioGroupBelkaZaderzhka", 152, 1096, 1097, 0, 3},  // 89
    { 9, Ctl::Radio, "RadioGroupBelkaLevel", 166, 924, 925, 0, 3},  // 90
    {10, Ctl::Radio, "RadioGroupBuraGame", 123, 1098, 1099, 0, 1},  // 91
    {10, Ctl::Radio, "RadioGroupBuraEnd", 125, 1100, 1101, 0, 1},  // 92
    {10, Ctl::Radio, "RadioGroupBuraRang", 127, 1106, 911, 0, 1},  // 93
    {10, Ctl::Radio, "RadioGroupBuraObiyavlatKombinasy", 129, 1107, 1108, 0, 1},  // 94
    {10, Ctl::Radio, "RadioGroupBuraCombinations", 131, 1109, 1110, 0, 2},  // 95
    {10, Ctl::Radio, "RadioGroupBuraNewSdacha", 133, 1111, 911, 0, 1},  // 96
    {10, Ctl::Radio, "RadioGroupBuraWithoutTrump", 135, 1112, 911, 0, 1},  // 97
    {10, Ctl::Radio, "RadioGroupBuraKartyMoskvy", 137, 1113, 1114, 0, 1},  // 98
    {10, Ctl::Radio, "RadioGroupBuraStarshinstvoKombinasy", 139, 1115, 1116, 0, 5},  // 99
    {10, Ctl::Radio, "RadioGroupBuraPobedaStarsheiKombinasy", 141, 1117, 911, 0, 1},  // 100
    {10, Ctl::Radio, "RadioGroupBuraLevel", 143, 924, 925, 0, 3},  // 101
    {10, Ctl::Radio, "RadioGroupBuraPerebor", 145, 1118, 1119, 0, 1},  // 102
    {11, Ctl::Radio, "RadioGroupBurkozelGame", 124, 1098, 1099, 0, 1},  // 103
    {11, Ctl::Radio, "RadioGroupBurkozelEnd", 126, 1100, 1120, 0, 1},  // 104
    {11, Ctl::Radio, "RadioGroupBurkozelRang", 128, 1106, 911, 0, 1},  // 105
    {11, Ctl::Radio, "RadioGroupBurkozelObiyavlatKombinasy", 130, 1107, 1108, 0, 1},  // 106
    {11, Ctl::Radio, "RadioGroupBurkozelCombinations", 132, 1109, 1110, 0, 2},  // 107
    {11, Ctl::Radio, "RadioGroupBurkozelNewSdacha", 134, 1111, 911, 0, 1},  // 108
    {11, Ctl::Radio, "RadioGroupBurkozelWithoutTrump", 136, 1112, 911, 0, 1},  // 109
    {11, Ctl::Radio, "RadioGroupBurkozelKartyMoskvy", 138, 1113, 1121, 0, 2},  // 110
    {11, Ctl::Radio, "RadioGroupBurkozelStarshinstvoKombinasy", 140, 1115, 1116, 0, 5},  // 111
    {11, Ctl::Radio, "RadioGroupBurkozelPobedaStarsheiKombinasy", 142, 1117, 911, 0, 1},  // 112
    {11, Ctl::Radio, "RadioGroupBurkozelLevel", 144, 924, 925, 0, 3},  // 113
    {12, Ctl::Radio, "RadioGroupDebertsPlay", 221, 1122, 1123, 0, 3},  // 114
    {12, Ctl::Radio, "RadioGroupDebertsLevel", 222, 924, 925, 0, 3},  // 115
    {12, Ctl::Radio, "RadioGroupDebertsPeresdacha", 223, 1124, 911, 0, 1},  // 116
    {12, Ctl::Radio, "RadioGroupDebertsObyaz", 224, 1125, 911, 0, 1},  // 117
    {12, Ctl::Radio, "RadioGroupDebertsFreza", 225, 1126, 911, 0, 1},  // 118
    {12, Ctl::Radio, "RadioGroupDebertsTerts", 226, 1127, 911, 0, 1},  // 119
    {12, Ctl::Radio, "RadioGroupDebertsPoltinnik", 227, 1128, 911, 0, 1},  // 120
    {12, Ctl::Radio, "RadioGroupDebertsBela", 228, 1129, 911, 0, 1},  // 121
    {12, Ctl::Radio, "RadioGroupDebertsSotnya", 229, 1130, 911, 0, 1},  // 122
    {12, Ctl::Radio, "RadioGroupDebertsDeberts", 230, 824, 911, 0, 1},  // 123
    {12, Ctl::Radio, "RadioGroupDebertsBezVzyatok", 231, 1131, 911, 0, 1},  // 124
    {12, Ctl::Radio, "RadioGroupDeberts3Baida", 232, 1132, 911, 0, 1},  // 125
    {12, Ctl::Radio, "RadioGroupDeberts7Kozyr", 233, 1133, 911, 0, 1},  // 126
    {12, Ctl::Radio, "RadioGroupDebertsPeresdacha2ochka", 234, 1134, 911, 0, 1},  // 127
    {12, Ctl::Radio, "RadioGroupDeberts250ochkov", 235, 1135, 1136, 0, 1},  // 128
    {13, Ctl::Check, "CheckBoxKing1", 90, 1137, -1, 0, 1},  // 129
    {13, Ctl::Check, "CheckBoxKing2", 91, 1138, -1, 0, 1},  // 130
    {13, Ctl::Check, "CheckBoxKing3", 92, 1139, -1, 0, 1},  // 131
    {13, Ctl::Check, "CheckBoxKing4", 93, 1140, -1, 0, 1},  // 132
    {13, Ctl::Check, "CheckBoxKing5", 94, 1141, -1, 0, 1},  // 133
    {13, Ctl::Check, "CheckBoxKing6", 95, 1142, -1, 0, 1},  // 134
    {13, Ctl::Check, "CheckBoxKing7", 96, 1143, -1, 0, 1},  // 135
    {13, Ctl::Check, "CheckBoxKing8", 97, 1144, -1, 0, 1},  // 136
    {13, Ctl::Check, "CheckBoxKing9", 98, 1145, -1, 0, 1},  // 137
    {13, Ctl::Check, "CheckBoxKing10", 99, 1146, -1, 0, 1},  // 138
    {13, Ctl::Check, "CheckBoxKing11", 100, 1147, -1, 0, 1},  // 139
    {13, Ctl::Check, "CheckBoxKing12", 101, 1148, -1, 0, 1},  // 140
    {13, Ctl::Check, "CheckBoxKing13", 102, 1149, -1, 0, 1},  // 141
    {13, Ctl::Check, "CheckBoxKing14", 103, 1150, -1, 0, 1},  // 142
    {13, Ctl::Check, "CheckBoxKing15", 104, 1151, -1, 0, 1},  // 143
    {13, Ctl::Check, "CheckBoxKing16", 105, 1151, -1, 0, 1},  // 144
    {13, Ctl::Check, "CheckBoxKing17", 106, 1151, -1, 0, 1},  // 145
    {13, Ctl::Check, "CheckBoxKing18", 107, 1151, -1, 0, 1},  // 146
    {13, Ctl::Radio, "RadioGroupKingLevel", 146, 924, 925, 0, 3},  // 147
    {13, Ctl::Radio, "RadioGroupKingSkidyvat", 147, 1152, 1153, 0, 1},  // 148
    {13, Ctl::Radio, "RadioGroupKingBoys", 148, 1154, 1155, 0, 2},  // 149
    {13, Ctl::Radio, "RadioGroupKingZaderzhka", 150, 1096, 1097, 0, 3},  // 150
    {14, Ctl::Radio, "RadioGroupKosynkaSdavatKarty", 155, 1156, 1157, 0, 1},  // 151
    {15, Ctl::Radio, "RadioGroupOchkoDobirat", 156, 1158, 1159, 0, 4},  // 152
    {15, Ctl::Radio, "RadioGroupOchkoLevel", 157, 924, 925, 0, 3},  // 153
    {15, Ctl::Radio, "RadioGroupOchkoTuzPoints", 158, 1160, 1161, 0, 1},  // 154
    {15, Ctl::Radio, "RadioGroupOchko2TuzaPobeda", 159, 1162, 911, 0, 1},  // 155
    {15, Ctl::Radio, "RadioGroupOchkoPerebor", 160, 1163, 911, 0, 1},  // 156
    {15, Ctl::Deck, "RadioButtonPackOchko", 174, -1, -1, 20, 52},  // 157
    {16, Ctl::Radio, "RadioGroupPokerJokerZamenyaet", 108, 1164, 911, 0, 1},  // 158
    {16, Ctl::Radio, "RadioGroupPokerChangeCards", 109, 1165, 1159, 0, 4},  // 159
    {16, Ctl::Radio, "RadioGroupPokerJokerPobeda", 110, 1166, 911, 0, 1},  // 160
    {16, Ctl::Radio, "RadioGroupPokerLevel", 111, 924, 925, 0, 3},  // 161
    {16, Ctl::Edit, "EditPokerNachSumma", 112, 1167, -1, 100, 30000},  // 162
    {16, Ctl::Edit, "EditPokerNachVel", 113, 1168, -1, 1, 1000},  // 163
    {16, Ctl::Edit, "EditPokerShag", 114, 1169, -1, 1, 1000},  // 164
    {16, Ctl::Edit, "EditPokerKratnost1", 115, -1, -1, 1, 20},  // 165
    {16, Ctl::Edit, "EditPokerKratnost2", 116, -1, -1, 1, 20},  // 166
    {16, Ctl::Edit, "EditPokerKratnost3", 117, -1, -1, 1, 20},  // 167
    {16, Ctl::Edit, "EditPokerKratnost4", 118, -1, -1, 1, 20},  // 168
    {16, Ctl::Edit, "EditPokerKratnost5", 119, -1, -1, 1, 20},  // 169
    {16, Ctl::Edit, "EditPokerKratnost6", 120, -1, -1, 1, 20},  // 170
    {17, Ctl::Radio, "RadioGroupSaperDamaLezhit", 165, 1170, 1171, 0, 4},  // 171
    {18, Ctl::Radio, "RadioGroupTuzatuSbrosKart", 153, 1172, 1173, 0, 1},  // 172
    {18, Ctl::Radio, "RadioGroupTuzatuLevel", 154, 924, 925, 0, 3},  // 173
    {18, Ctl::Radio, "RadioGroupTuzatuZaderzhka", 151, 1096, 1097, 0, 3},  // 174
    {19, Ctl::Radio, "RadioGroup1000Level", 175, 924, 925, 0, 3},  // 175
    {19, Ctl::Check, "CheckBox1000Reshuffle1", 176, 1174, -1, 0, 1},  // 176
    {19, Ctl::Combo, "ComboBoxReshuffle1", 177, -1, 1175, 0, 16},  // 177
    {19, Ctl::Check, "CheckBox1000Reshuffle2", 178, 1176, -1, 0, 1},  // 178
    {19, Ctl::Combo, "ComboBoxReshuffle2", 179, -1, 1177, 0, 30},  // 179
    {19, Ctl::Check, "CheckBox1000Reshuffle3", 180, 1178, -1, 0, 1},  // 180
    {19, Ctl::Check, "CheckBox1000Reshuffle4", 181, 1179, -1, 0, 1},  // 181
    {19, Ctl::Check, "CheckBox1000Reshuffle5", 182, 1180, -1, 0, 1},  // 182
    {19, Ctl::Check, "CheckBox1000Reshuffle6", 183, 1181, -1, 0, 1},  // 183
    {19, Ctl::Check, "CheckBox1000Penalties1", 184, 1182, -1, 0, 1},  // 184
    {19, Ctl::Combo, "ComboBoxPenalties1", 185, -1, 1183, 0, 12},  // 185
    {19, Ctl::Check, "CheckBox1000Penalties2", 186, 1184, -1, 0, 1},  // 186
    {19, Ctl::Check, "CheckBox1000Penalties3", 187, 1195, -1, 0, 1},  // 187
    {19, Ctl::Check, "CheckBox1000Penalties4", 188, 1196, -1, 0, 1},  // 188
    {19, Ctl::Check, "CheckBox1000Penalties5", 189, 1197, -1, 0, 1},  // 189
    {19, Ctl::Check, "CheckBox1000Restrictions1", 190, 1198, -1, 0, 1},  // 190
    {19, Ctl::Check, "CheckBox1000Restrictions2", 191, 1199, -1, 0, 1},  // 191
    {19, Ctl::Check, "CheckBox1000Restrictions3", 192, 1200, -1, 0, 1},  // 192
    {19, Ctl::Check, "CheckBox1000Restrictions4", 193, 1201, -1, 0, 1},  // 193
    {19, Ctl::Check, "CheckBox1000Restrictions5", 194, 1202, -1, 0, 1},  // 194
    {19, Ctl::Check, "CheckBox1000Restrictions6", 195, 1203, -1, 0, 1},  // 195
    {19, Ctl::Carried, "Panel1000Marriage", 196, -1, -1, 0, 1},  // 196
    {19, Ctl::Radio, "RadioGroup1000Zaderzhka", 197, 1096, 1097, 0, 3},  // 197
    {19, Ctl::Check, "CheckBox1000Trumps1", 198, 1204, -1, 0, 1},  // 198
    {19, Ctl::Check, "CheckBox1000Trumps2", 199, 1205, -1, 0, 1},  // 199
    {19, Ctl::Check, "CheckBox1000Trumps3", 200, 1206, -1, 0, 1},  // 200
    {19, Ctl::Check, "CheckBox1000Trumps4", 201, 1207, -1, 0, 1},  // 201
    {19, Ctl::Check, "CheckBox1000HiddenGolden1", 202, 1208, -1, 0, 1},  // 202
    {19, Ctl::Check, "CheckBox1000HiddenGolden2", 203, 1209, -1, 0, 1},  // 203
    {19, Ctl::Check, "CheckBox1000HiddenGolden3", 204, 1210, -1, 0, 1},  // 204
    {19, Ctl::Check, "CheckBox1000HiddenGolden4", 205, 1211, -1, 0, 1},  // 205
    {19, Ctl::Check, "CheckBox1000HiddenGolden5", 206, 1212, -1, 0, 1},  // 206
    {19, Ctl::Check, "CheckBox1000Distribution1", 207, 1213, -1, 0, 1},  // 207
    {19, Ctl::Check, "CheckBox1000Distribution2", 208, 1214, -1, 0, 1},  // 208
    {19, Ctl::Check, "CheckBox1000Distribution3", 209, 1215, -1, 0, 1},  // 209
    {19, Ctl::Check, "CheckBox1000Distribution4", 210, 1216, -1, 0, 1},  // 210
    {19, Ctl::Check, "CheckBox1000Distribution5", 211, 1217, -1, 0, 1},  // 211
    {19, Ctl::Check, "CheckBox1000Distribution6", 212, 1218, -1, 0, 1},  // 212
    {19, Ctl::Check, "CheckBox1000VlezatNaBochku", 73, 1219, -1, 0, 1},  // 213
    {20, Ctl::Radio, "RadioGroupHeartsDinamo", 161, 1220, 911, 0, 1},  // 214
    {20, Ctl::Radio, "RadioGroupHeartsDama", 162, 1221, 1222, 0, 1},  // 215
    {20, Ctl::Radio, "RadioGroupHeartsLevel", 163, 924, 925, 0, 3},  // 216
    {20, Ctl::Radio, "RadioGroupHeartsZaderzhka", 149, 1096, 1097, 0, 3},  // 217
}};

// The catalogue default of the item's setting, before any clamping; item must lie in 0 …
// kDialogItemCount − 1, since both tables are indexed directly.
int DialogDefault(int item)
{
    return kSettingsCatalogue[kDialogItems[item].setting].defaultValue;
}

// Turns a stored number into what the item's control shows: a check box shows 1 for any nonzero
// value, other controls clamp to the row's low … high, and a deck control is then snapped through
// DeckCards.
int ShownValue(int item, int stored)
{
    const DialogItem& row = kDialogItems[item];
    // Any nonzero stored number shows as ticked, so 5 gives 1 and −1 gives 1.
    if (row.control == ItemControl::Check)
        return stored != 0 ? 1 : 0;
    // Clamping comes first, so a deck value outside 20 … 52 snaps to the nearest end step.
    const int value = std::clamp(stored, static_cast<int>(row.low), static_cast<int>(row.high));
    // (value − 18) / 4 picks the step of four above 20 nearest to value, half-way rounding up: 20
    // gives 0, 21 gives 0, 22 gives 1, 36 gives 4 and 52 gives 8.
    if (row.control == ItemControl::Deck)
        return DeckCards((value - 20 + 2) / 4);
    return value;
}

namespace {

// The leading number of a text, if it has one: digits after an optional minus sign, the rest
// ignored as an edit's keyboard filter would.
bool LeadingNumber(std::string_view text, long long& number)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // Leading spaces are gone, so from_chars starts at an optional minus sign; it skips nothing
    // itself and stops at the first non-digit, so "12ab" reads 12.
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, number);
    // A digit run too long for long long still counts as a number: −1 or 1000000 lies outside
    // every edit row's bounds (lowest low 1, highest high 30000), so EditValue's clamp turns it
    // into low or high.
    if (error == std::errc::result_out_of_range) {
        number = text.front() == '-' ? -1 : 1000000;
        return true;
    }
    // Empty text, a lone minus sign or a leading letter yields no number.
    return error == std::errc() && next != text.data();
}

}  // namespace

// Value of an edit item's typed text: no leading number gives low, anything else is clamped; for
// EditShuffle (1 … 10000) "250x" gives 250, "0" gives 1 and an empty text gives 1.
int EditValue(int item, std::string_view text)
{
    const DialogItem& row = kDialogItems[item];
    long long number = row.low;
    if (!LeadingNumber(text, number))
        return row.low;
    return static_cast<int>(std::clamp<long long>(number, row.low, row.high));
}

// Accepts a pasted text only when, after trailing spaces and line ends are cut, it is wholly an
// optional minus sign and digits; otherwise −1 tells the caller to refuse it. "42" followed by a
// line end gives 42, while " 42" and "4 2" give −1, because from_chars does not skip a leading
// space.
int PastedEditValue(int item, std::string_view text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.remove_suffix(1);
    long long number = 0;
    const auto [next, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Out of range is let through, since every digit was consumed; EditValue then maps it to low
    // or high.
    if (text.empty() || (error != std::errc() && error != std::errc::result_out_of_range) ||
        next != text.data() + text.size())
        return -1;
    // Going through EditValue gives pasted text the same clamp as typed text.
    return EditValue(item, text);
}

// Linear search for the first row with that control name, or −1; names shared by several rows
// resolve to the lowest, so "RadioGroupStyleGame" gives 50 and "RadioButtonFirstMove" gives 68.
int ItemNamed(std::string_view name)
{
    for (int item = 0; item < kDialogItemCount; ++item)
        if (name == kDialogItems[item].name)
            return item;
    return -1;
}

// Index of the page whose tab sheet name matches exactly, or −1.
int PageNamed(std::string_view name)
{
    for (int page = 0; page < kSettingsPageCount; ++page)
        if (name == kSettingsPages[page].tabSheet)
            return page;
    return -1;
}

// Starts every item at its shown catalogue default, so a page never loaded still holds in-range
// values; only the address of live is kept, so it must outlive the model.
SettingsDialogModel::SettingsDialogModel(const LiveSettings& live) : live_(&live)
{
    for (int item = 0; item < kDialogItemCount; ++item) values_[item] = ShownValue(item, DialogDefault(item));
}

// Reads a page's items from the live settings once; later calls for the same page, and page
// numbers out of range, do nothing, so edits made on a page survive switching away and back.
void SettingsDialogModel::LoadPage(int page)
{
    if (page < 0 || page >= kSettingsPageCount || loaded_[page])
        return;
    const SettingsPageInfo& info = kSettingsPages[page];
    for (int item = info.firstItem; item < info.endItem; ++item)
        values_[item] = ShownValue(item, live_->Get(kDialogItems[item].setting));
    // Marking the page loaded also makes WriteList write its items.
    loaded_[page] = true;
    if (page == PageDurak) {
        // Opening the Durak page shows the first set of computers again.
        durakCount_ = 0;
        // A stored first level of kExactLevel − 1 together with a nonzero ItemExactEnding is shown
        // as the single extra level kExactLevel; WriteList splits it back into the two settings.
        if (values_[ItemExactEnding] != 0 && values_[ItemDurakLevelFirst] == kExactLevel - 1)
            values_[ItemDurakLevelFirst] = kExactLevel;
    }
}

// Stores a user choice after the same clamping and snapping as a stored value, so no input leaves
// the row's bounds.
void SettingsDialogModel::SetValue(int item, int value)
{
    values_[item] = ShownValue(item, value);
    // The table's only Pair row, 68, is followed by its Same row 69 on setting 49; copying keeps
    // both controls and both written pairs equal.
    if (kDialogItems[item].control == ItemControl::Pair)
        values_[item + 1] = values_[item];
    // A smaller player count could leave the computer on show beyond what DurakCountEnabled
    // allows, so the display returns to count 0.
    if (item == ItemDurakPlayers)
        durakCount_ = 0;
    // changed_ stays set until Applied.
    changed_ = true;
}

// Whether an item's control is enabled, judged from the shown value of the item it depends on;
// items matching no rule are always enabled.
bool SettingsDialogModel::Enabled(int item) const
{
    const auto is = [this](int other, int value) { return values_[other] == value; };
    switch (item) {
        case ItemAnimationSpeed: return is(ItemAnimation, 1);
        case ItemVoice:
        // Both voice choices need the effects group at 2 or above.
        case ItemVoiceSex: return values_[ItemEffects] >= 2;
        case ItemHotKey: return is(ItemMinimize, kMinimizeHidden);
        case ItemAssistantVertical: return is(ItemAssistantSticks, 1);
        case ItemUnderFool:
        case ItemUnderFool + 1: return is(ItemFirstMove, 0);
        case ItemBuraOrder:
        case ItemBuraHigherWins: return is(ItemBuraCombinations, 2);
        case ItemBuraBust: return is(ItemBuraEnd, 0);
        case ItemBurkozelOrder:
        case ItemBurkozelHigherWins: return is(ItemBurkozelCombinations, 2);
        case ItemPokerJokerWins: return is(ItemPokerJokerWild, 1);
        case ItemReshuffle1Value: return is(ItemReshuffle1, 1);
        case ItemReshuffle2Value: return is(ItemReshuffle2, 1);
        case ItemPenalty1Value: return is(ItemPenalty1, 1);
        default: break;
    }
    // Each Durak level item follows the style item at the same offset, so the third level item is
    // enabled only when the third style item shows kFirstStyleWithLevel; the card-sharp items
    // below follow the same pattern with kStyleWithSharperCheck.
    if (item >= ItemDurakLevelFirst && item < ItemDurakLevelFirst + kDurakCounts)
        return is(item - ItemDurakLevelFirst + ItemDurakStyleFirst, kFirstStyleWithLevel);
    if (item >= ItemDurakSharperFirst && item < ItemDurakSharperFirst + kDurakCounts)
        return is(item - ItemDurakSharperFirst + ItemDurakStyleFirst, kStyleWithSharperCheck);
    return true;
}

// Switches which computer's style, level and card-sharp controls are on show; a count
// DurakCountEnabled refuses is ignored and the current one stays.
void SettingsDialogModel::ShowDurakCount(int count)
{
    if (DurakCountEnabled(count))
        durakCount_ = count;
}

// Counts run from 0 to the shown players value, inclusive: with players at 2, counts 0, 1 and 2
// are enabled and 3 is not.
bool SettingsDialogModel::DurakCountEnabled(int count) const
{
    return count >= 0 && count <= values_[ItemDurakPlayers];
}

// Swaps suit order entries t and t + 1 of the four, so t must be 0, 1 or 2; any other t changes
// nothing and leaves changed_ as it was. With t = 2 the third and fourth suits trade places.
void SettingsDialogModel::SwapSuits(int t)
{
    if (t < 0 || t >= 3)
        return;
    std::swap(values_[ItemSuitOrderFirst + t], values_[ItemSuitOrderFirst + t + 1]);
    changed_ = true;
}

// Sets the King deal boxes from a preset: tag 0 ticks every item before ItemKingPraiseFirst and
// clears those from it on; any other tag ticks the items before ItemKingFirst + 6, clears any
// later item below ItemKingPraiseFirst and ticks every item from ItemKingPraiseFirst on.
void SettingsDialogModel::KingPreset(int tag)
{
    const int plainEnd = tag == 0 ? ItemKingPraiseFirst : ItemKingFirst + 6;
    for (int item = ItemKingFirst; item < ItemKingEnd; ++item) {
        const bool praise = item >= ItemKingPraiseFirst;
        values_[item] = praise ? (tag == 0 ? 0 : 1) : (item < plainEnd ? 1 : 0);
    }
    changed_ = true;
}

// Applies a defaults box: each page it covers (all pages, or only openPage) shows its catalogue
// defaults and counts as loaded, so WriteList writes it even if the user never opened it.
void SettingsDialogModel::TickDefaults(DefaultsBox box, int openPage)
{
    // While the box stays set, WriteList writes a covered page's defaults, not its shown values,
    // so edits made on it afterwards are not written.
    defaults_ = box;
    defaultsPage_ = openPage;
    for (int page = 0; page < kSettingsPageCount; ++page) {
        // Pages outside the box keep their values and their load state.
        if (!Covered(page))
            continue;
        const SettingsPageInfo& info = kSettingsPages[page];
        for (int item = info.firstItem; item < info.endItem; ++item)
            values_[item] = ShownValue(item, DialogDefault(item));
        loaded_[page] = true;
        if (page == PageDurak)
            durakCount_ = 0;
    }
    changed_ = true;
}

// After this, Covered is false for every page.
void SettingsDialogModel::ClearDefaults()
{
    defaults_ = DefaultsBox::None;
    defaultsPage_ = -1;
}

// AllPages covers every page, OpenPage only the page TickDefaults recorded, and None no page.
bool SettingsDialogModel::Covered(int page) const
{
    return defaults_ == DefaultsBox::AllPages || (defaults_ == DefaultsBox::OpenPage && page == defaultsPage_);
}

// Builds the (setting, value) pairs to store, only for pages that were loaded or covered, in page
// and item order; settings of untouched pages are left out. The King rule above changes values_
// itself, so the ticked first deal also shows in the dialog afterwards.
std::vector<std::pair<int, int>> SettingsDialogModel::WriteList()
{
    // A King match needs at least one deal type: with none ticked the first is.
    if (loaded_[PageKing] && std::none_of(values_.begin() + ItemKingFirst, values_.begin() + ItemKingEnd,
                                          [](int value) { return value != 0; }))
        values_[ItemKingFirst] = 1;
    std::vector<std::pair<int, int>> pairs;
    // At most one pair per item, so reserving the item count avoids regrowth.
    pairs.reserve(kDialogItemCount);
    for (int page = 0; page < kSettingsPageCount; ++page) {
        if (!loaded_[page])
            continue;
        const SettingsPageInfo& info = kSettingsPages[page];
        for (int item = info.firstItem; item < info.endItem; ++item) {
            const int setting = kDialogItems[item].setting;
            // A covered page writes the raw catalogue default, not the shown value.
            int value = Covered(page) ? DialogDefault(item) : values_[item];
            // Carried rows are written back with their live value, even under a defaults box, so
            // the dialog never changes them.
            if (kDialogItems[item].control == ItemControl::Carried)
                value = live_->Get(setting);
            // Shown level kExactLevel is stored as kExactLevel − 1, with the Follows row carrying
            // the flag, undoing LoadPage's merge.
            if (item == ItemDurakLevelFirst && value == kExactLevel)
                value = kExactLevel - 1;
            // The Follows row ignores its own value: it writes 1 only when the page is not covered
            // and the first level shows kExactLevel, otherwise 0.
            if (kDialogItems[item].control == ItemControl::Follows)
                value = !Covered(page) && values_[ItemDurakLevelFirst] == kExactLevel ? 1 : 0;
            // Rows sharing a setting, such as 68 and 69, each add their own pair.
            pairs.emplace_back(setting, value);
        }
    }
    return pairs;
}

// Forgets the defaults box, so later WriteList calls write shown values, and clears the changed
// mark set by edits.
void SettingsDialogModel::Applied()
{
    ClearDefaults();
    changed_ = false;
}

}  // namespace tamlo
