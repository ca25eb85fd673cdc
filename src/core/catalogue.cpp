/*
 * Holds the constant tables that describe the program's menu and tie its game entries to (variant,
 * game) pairs, along with the lookups that read them. kMenuEntries gives each of the 225 entries
 * an item name, a default Russian caption, an optional shortcut and a hidden flag. kGameCatalogue
 * covers entries 35 … 221 by position, where game −1 marks a submenu header rather than something
 * playable. kMenuLayout lists rows in display order as (entry, parent). FindCatalogueEntry turns a
 * pair back into an entry number, FindMenuEntry turns an item name into one, and DeckSizeFor
 * chooses a deck size from the game's row and the two settings passed in.
 */
#include "catalogue.h"

#include <cstring>
#include <iterator>

namespace tamlo {

// The 225 menu entries: item name, Russian caption (the default of language entry 538 + i),
// shortcut, hidden.
const std::array<MenuEntryInfo, kMenuEntryCount> kMenuEntries = {{
    {"MMGame", "Игра", nullptr, false},  // 0
    {"MMDurak", "Дурак", nullptr, false},  // 1
    {"MMSolitaires", "Пасьянсы 1", nullptr, false},  // 2
    {"MMSolitaires2", "Пасьянсы 2", nullptr, false},  // 3
    {"MMOtherGame", "Другие игры", nullptr, false},  // 4
    {"MMFortune", "Гадания", nullptr, false},  // 5
    {"MMLibrary", "Библиотека", nullptr, true},  // 6
    {"MMNetwork", "Сеть", nullptr, false},  // 7
    {"MMHelp", "Справка", nullptr, false},  // 8
    {"MNewGame", "Новая", "F2", false},  // 9
    {"MRestartGame", "Переиграть", "Ctrl+F2", false},  // 10
    {"MUndo", "Отменить ход", "Ctrl+Z", false},  // 11
    {"MLoadGame", "Открыть...", "Ctrl+O", false},  // 12
    {"MSaveGame", "Сохранить...", "Ctrl+S", false},  // 13
    {"MPomoshnik", "Помощник", "F7", false},  // 14
    {"MMRezerv", "Резерв", nullptr, true},  // 15
    {"MMRezerv", "Резерв", nullptr, true},  // 16
    {"MMRezerv", "Резерв", nullptr, true},  // 17
    {"MMRezerv", "Резерв", nullptr, true},  // 18
    {"MMRezerv", "Резерв", nullptr, true},  // 19
    {"MMRezerv", "Резерв", nullptr, true},  // 20
    {"MMRezerv", "Резерв", nullptr, true},  // 21
    {"MMRezerv", "Резерв", nullptr, true},  // 22
    {"MMRezerv", "Резерв", nullptr, true},  // 23
    {"MMRezerv", "Резерв", nullptr, true},  // 24
    {"MProperties", "Параметры", "F5", false},  // 25
    {"MTabName", "Игроки", "F6", false},  // 26
    {"MLanguage", "Язык...", nullptr, false},  // 27
    {"Russian", "Русский", nullptr, false},  // 28
    {"English", "Английский", nullptr, false},  // 29
    {"German", "Немецкий", nullptr, false},  // 30
    {"MMRezerv", "Резерв", nullptr, true},  // 31
    {"MMRezerv", "Резерв", nullptr, true},  // 32
    {"MMRezerv", "Резерв", nullptr, true},  // 33
    {"MExit", "Выход", "Alt+F4", false},  // 34
    {"MMSimple", "Обычный", nullptr, false},  // 35
    {"MMSimple_s", "Простой", nullptr, false},  // 36
    {"MMThrowUp_s", "Подкидной", nullptr, false},  // 37
    {"MMTransfer_s", "Переводной", nullptr, false},  // 38
    {"MMTransferTwo_s", "Переводной 2", nullptr, false},  // 39
    {"MMJapan", "Японский", nullptr, false},  // 40
    {"MMSimple_j", "Простой", nullptr, false},  // 41
    {"MMThrowUp_j", "Подкидной", nullptr, false},  // 42
    {"MMTransfer_j", "Переводной", nullptr, false},  // 43
    {"MMTransferTwo_j", "Переводной 2", nullptr, false},  // 44
    {"MMReverse", "Оборотный", nullptr, false},  // 45
    {"MMSimple_r", "Простой", nullptr, false},  // 46
    {"MMThrowUp_r", "Подкидной", nullptr, false},  // 47
    {"MMTransfer_r", "Переводной", nullptr, false},  // 48
    {"MMTransferTwo_r", "Переводной 2", nullptr, false},  // 49
    {"MMArmenian", "Армянский", nullptr, false},  // 50
    {"MMSimple_a", "Простой", nullptr, false},  // 51
    {"MMThrowUp_a", "Подкиной", nullptr, false},  // 52
    {"MMTransfer_a", "Переводной", nullptr, false},  // 53
    {"MMTransferTwo_a", "Переводной 2", nullptr, false},  // 54
    {"MMBeaten", "Отбойный", nullptr, false},  // 55
    {"MMSimple_b", "Простой", nullptr, false},  // 56
    {"MMThrowUp_b", "Подкидной", nullptr, false},  // 57
    {"MMTransfer_b", "Переводной", nullptr, false},  // 58
    {"MMTransferTwo_b", "Переводной 2", nullptr, false},  // 59
    {"MMCircular", "Круговой", nullptr, false},  // 60
    {"MMSimple_c", "Простой", nullptr, false},  // 61
    {"MMThrowUp_c", "Подкидной", nullptr, false},  // 62
    {"MMTransfer_c", "Переводной", nullptr, false},  // 63
    {"MMTransferTwo_c", "Переводной 2", nullptr, false},  // 64
    {"MMMagadan", "Магаданский", nullptr, false},  // 65
    {"MMSimple_m", "Простой", nullptr, false},  // 66
    {"MMThrowUp_m", "Подкидной", nullptr, false},  // 67
    {"MMTransfer_m", "Переводной", nullptr, false},  // 68
    {"MMTransferTwo_m", "Переводной 2", nullptr, false},  // 69
    {"MMTrump", "Козырной", nullptr, false},  // 70
    {"MMSimple_t", "Простой", nullptr, false},  // 71
    {"MMThrowUp_t", "Подкидной", nullptr, false},  // 72
    {"MMTransfer_t", "Переводной", nullptr, false},  // 73
    {"MMTransferTwo_t", "Переводной 2", nullptr, false},  // 74
    {"MMTwoTrump", "Двухкозырный", nullptr, false},  // 75
    {"MMSimple_tw", "Простой", nullptr, false},  // 76
    {"MMThrowUp_tw", "Подкидной", nullptr, false},  // 77
    {"MMTransfer_tw", "Переводной", nullptr, false},  // 78
    {"MMTransferTwo_tw", "Переводной 2", nullptr, false},  // 79
    {"MMInvisible", "Невидимый", nullptr, false},  // 80
    {"MMSimple_i", "Простой", nullptr, false},  // 81
    {"MMThrowUp_i", "Подкидной", nullptr, false},  // 82
    {"MMTransfer_i", "Переводной", nullptr, false},  // 83
    {"MMTransferTwo_i", "Переводной 2", nullptr, false},  // 84
    {"MMBelieve", "Верю не верю", nullptr, false},  // 85
    {"MMSimple_bl", "Простой", nullptr, false},  // 86
    {"MMThrowUp_bl", "Подкидной", nullptr, false},  // 87
    {"MMTransfer_bl", "Переводной", nullptr, false},  // 88
    {"MMTransferTwo_bl", "Переводной 2", nullptr, false},  // 89
    {"MMAlbanian", "Албанский", nullptr, false},  // 90
    {"MMSimple_al", "Простой", nullptr, false},  // 91
    {"MMThrowUp_al", "Подкидной", nullptr, false},  // 92
    {"MMTransfer_al", "Переводной", nullptr, false},  // 93
    {"MMTransferTwo_al", "Переводной 2", nullptr, false},  // 94
    {"MMRoyal", "Королевский", nullptr, false},  // 95
    {"MMSimple_rl", "Простой", nullptr, false},  // 96
    {"MMThrowUp_rl", "Подкидной", nullptr, false},  // 97
    {"MMTransfer_rl", "Переводной", nullptr, false},  // 98
    {"MMTransferTwo_rl", "Переводной 2", nullptr, false},  // 99
    {"MMTedious", "Занудный", nullptr, false},  // 100
    {"MMSimple_ted", "Простой", nullptr, false},  // 101
    {"MMThrowUp_ted", "Подкидной", nullptr, false},  // 102
    {"MMTransfer_ted", "Переводной", nullptr, false},  // 103
    {"MMTransferTwo_ted", "Переводной 2", nullptr, false},  // 104
    {"MMBig", "Большой", nullptr, false},  // 105
    {"MMSimple_big", "Простой", nullptr, false},  // 106
    {"MMThrowUp_big", "Подкидной", nullptr, false},  // 107
    {"MMTransfer_big", "Переводной", nullptr, false},  // 108
    {"MMTransferTwo_big", "Переводной 2", nullptr, false},  // 109
    {"MMThree", "Трешка", nullptr, false},  // 110
    {"MMPoint", "Очковый", nullptr, false},  // 111
    {"MMSimple_point", "Простой", nullptr, false},  // 112
    {"MMThrowUp_point", "Подкидной", nullptr, false},  // 113
    {"MMTransfer_point", "Переводной", nullptr, false},  // 114
    {"MMTransferTwo_point", "Переводной 2", nullptr, false},  // 115
    {"MMWithoutTrump", "Бескозырный", nullptr, false},  // 116
    {"MMSimple_wt", "Простой", nullptr, false},  // 117
    {"MMThrowUp_wt", "Подкидной", nullptr, false},  // 118
    {"MMTransfer_wt", "Переводной", nullptr, false},  // 119
    {"MMTransferTwo_wt", "Переводной 2", nullptr, false},  // 120
    {"MMWithSigns", "Погонный", nullptr, false},  // 121
    {"MMSimple_wsigns", "Простой", nullptr, false},  // 122
    {"MMThrowUp_wsigns", "Подкидной", nullptr, false},  // 123
    {"MMTransfer_wsigns", "Переводной", nullptr, false},  // 124
    {"MMTransferTwo_wsigns", "Переводной 2", nullptr, false},  // 125
    {"MMPokerfool", "Покерный", nullptr, false},  // 126
    {"MMSimple_pokerf", "Простой", nullptr, false},  // 127
    {"MMThrowUp_pokerf", "Подкидной", nullptr, false},  // 128
    {"MMTransfer_pokerf", "Переводной", nullptr, false},  // 129
    {"MMTransferTwo_pokerf", "Переводной 2", nullptr, false},  // 130
    {"MMEmpty", "Пустой", nullptr, false},  // 131
    {"MMSimple_empty", "Простой", nullptr, false},  // 132
    {"MMThrowUp_empty", "Подкидной", nullptr, false},  // 133
    {"MMTransfer_empty", "Переводной", nullptr, false},  // 134
    {"MMTransferTwo_empty", "Переводной 2", nullptr, false},  // 135
    {"MMChukcha", "Чукотский", nullptr, false},  // 136
    {"MMSimple_ch", "Простой", nullptr, false},  // 137
    {"MMThrowUp_ch", "Подкидной", nullptr, false},  // 138
    {"MMTransfer_ch", "Переводной", nullptr, false},  // 139
    {"MMTransferTwo_ch", "Переводной 2", nullptr, false},  // 140
    {"MMPiled", "Наваленный", nullptr, false},  // 141
    {"MMSimple_p", "Простой", nullptr, false},  // 142
    {"MMThrowUp_p", "Подкидной", nullptr, false},  // 143
    {"MMTransfer_p", "Переводной", nullptr, false},  // 144
    {"MMTransferTwo_p", "Переводной 2", nullptr, false},  // 145
    {"MMRoad", "Дорожный", nullptr, false},  // 146
    {"MMThrowUp_road", "Подкидной", nullptr, false},  // 147
    {"MMTransfer_road", "Переводной", nullptr, false},  // 148
    {"MMCzech", "Чешский", nullptr, false},  // 149
    {"MM_Simple", "Простой", nullptr, false},  // 150
    {"MM1Version", "1 вариант", nullptr, false},  // 151
    {"MM2Version", "2 вариант", nullptr, false},  // 152
    {"MM3Version", "3 вариант", nullptr, false},  // 153
    {"MMEnglish", "Английский", nullptr, false},  // 154
    {"MMPharaoh", "Фараон", nullptr, false},  // 155
    {"MMPentagon", "Пентагон", nullptr, false},  // 156
    {"MMKrokodil", "Крокодил", nullptr, false},  // 157
    {"MMEights", "Восьмерки", nullptr, false},  // 158
    {"MMNine", "Девятка", nullptr, false},  // 159
    {"MMOchko", "Очко", nullptr, false},  // 160
    {"MMPoker", "Покер", nullptr, false},  // 161
    {"MMDomino", "Домино", nullptr, false},  // 162
    {"MMTerts", "Терц", nullptr, false},  // 163
    {"MMDeberts", "Деберц", nullptr, false},  // 164
    {"MMBezik", "Безик", nullptr, false},  // 165
    {"MM1000", "1000", nullptr, false},  // 166
    {"MMPoliniak", "Полиньяк", nullptr, false},  // 167
    {"MMBura", "Бура", nullptr, false},  // 168
    {"MMBurkozel", "Буркозел", nullptr, false},  // 169
    {"MMLoto", "Лото", nullptr, false},  // 170
    {"MM31", "31", nullptr, false},  // 171
    {"MMDrunkard", "Пьяница", nullptr, false},  // 172
    {"MMPass", "Пропущенка", nullptr, false},  // 173
    {"MMDonkey", "Осел", nullptr, false},  // 174
    {"MMHearts", "Червы", nullptr, false},  // 175
    {"MMKing", "Кинг", nullptr, false},  // 176
    {"MMTousAtouts", "Тузату", nullptr, false},  // 177
    {"MMBelka", "Белка", nullptr, false},  // 178
    {"MMPreferans", "Преферанс", nullptr, true},  // 179
    {"MMScarf", "Косынка", nullptr, false},  // 180
    {"MMTapeWarm", "Солитер", nullptr, false},  // 181
    {"MMKerchief", "Платок", nullptr, false},  // 182
    {"MMPairs", "Пары", nullptr, false},  // 183
    {"MMBard", "Баян", nullptr, false},  // 184
    {"MMPiramida", "Пирамида", nullptr, false},  // 185
    {"MMPrisoner", "Узник", nullptr, false},  // 186
    {"MMTwoByTwo", "Дважды два", nullptr, false},  // 187
    {"MMOldFriend", "Старый друг", nullptr, false},  // 188
    {"MMClock", "Часы", nullptr, false},  // 189
    {"MMJoker", "Джокер", nullptr, false},  // 190
    {"MMPaganini", "Паганини", nullptr, false},  // 191
    {"MMKoko", "Коко", nullptr, false},  // 192
    {"MMCross", "Перекресток", nullptr, false},  // 193
    {"MMWell", "Колодец", nullptr, false},  // 194
    {"MMStreet", "Улица", nullptr, false},  // 195
    {"MMFirTrees", "Елочки", nullptr, false},  // 196
    {"MMMonteCarlo", "Монте-Карло", nullptr, false},  // 197
    {"MMDesire", "Желание", nullptr, false},  // 198
    {"MMKarlton", "Карлтон", nullptr, false},  // 199
    {"MMKings", "Короли", nullptr, false},  // 200
    {"MMTroika", "Тройка", nullptr, false},  // 201
    {"MMBase", "Основание", nullptr, false},  // 202
    {"MMSecret", "Секрет", nullptr, false},  // 203
    {"MMParade", "Парад", nullptr, false},  // 204
    {"MMStreets", "Улицы", nullptr, false},  // 205
    {"MMAlternate", "Чередование", nullptr, false},  // 206
    {"MMSix", "Шестерки", nullptr, false},  // 207
    {"MMSpider", "Паук", nullptr, false},  // 208
    {"MMSpider1Suit", "1 масть", nullptr, false},  // 209
    {"MMSpider2Suit", "2 масти", nullptr, false},  // 210
    {"MMSpider4Suit", "4 масти", nullptr, false},  // 211
    {"MMMemory", "Память", nullptr, false},  // 212
    {"MMMemory36", "36 карт", nullptr, false},  // 213
    {"MMMemory52", "52 карт", nullptr, false},  // 214
    {"MMSapper", "Сапер", nullptr, false},  // 215
    {"MMPiramidka", "Пирамидка", nullptr, false},  // 216
    {"MMDuzina", "Дюжина", nullptr, false},  // 217
    {"MMChatarunga", "Чатуранга", nullptr, false},  // 218
    {"MMNewFriend", "Новый знакомый", nullptr, true},  // 219
    {"MMMarriageCartomancies", "Брачное гадание", nullptr, false},  // 220
    {"MMDestiny", "Ближайшая судьба", nullptr, false},  // 221
    {"MHelp", "Справка", "F1", false},  // 222
    {"MAbout", "О программе", nullptr, false},  // 223
    {"MMOnline", "Онлайн", nullptr, false},  // 224
}};

// (variant, game) of menu entries 35 … 221; game −1 marks a submenu header.
const std::array<GamePair, kCatalogueSize> kGameCatalogue = {{
    {0, -1},  // 35 MMSimple
    {0, 0},  // 36 MMSimple_s
    {1, 0},  // 37 MMThrowUp_s
    {2, 0},  // 38 MMTransfer_s
    {3, 0},  // 39 MMTransferTwo_s
    {0, -1},  // 40 MMJapan
    {0, 1},  // 41 MMSimple_j
    {1, 1},  // 42 MMThrowUp_j
    {2, 1},  // 43 MMTransfer_j
    {3, 1},  // 44 MMTransferTwo_j
    {0, -1},  // 45 MMReverse
    {0, 2},  // 46 MMSimple_r
    {1, 2},  // 47 MMThrowUp_r
    {2, 2},  // 48 MMTransfer_r
    {3, 2},  // 49 MMTransferTwo_r
    {0, -1},  // 50 MMArmenian
    {0, 3},  // 51 MMSimple_a
    {1, 3},  // 52 MMThrowUp_a
    {2, 3},  // 53 MMTransfer_a
    {3, 3},  // 54 MMTransferTwo_a
    {0, -1},  // 55 MMBeaten
    {0, 4},  // 56 MMSimple_b
    {1, 4},  // 57 MMThrowUp_b
    {2, 4},  // 58 MMTransfer_b
    {3, 4},  // 59 MMTransferTwo_b
    {0, -1},  // 60 MMCircular
    {0, 5},  // 61 MMSimple_c
    {1, 5},  // 62 MMThrowUp_c
    {2, 5},  // 63 MMTransfer_c
    {3, 5},  // 64 MMTransferTwo_c
    {0, -1},  // 65 MMMagadan
    {0, 6},  // 66 MMSimple_m
    {1, 6},  // 67 MMThrowUp_m
    {2, 6},  // 68 MMTransfer_m
    {3, 6},  // 69 MMTransferTwo_m
    {0, -1},  // 70 MMTrump
    {0, 7},  // 71 MMSimple_t
    {1, 7},  // 72 MMThrowUp_t
    {2, 7},  // 73 MMTransfer_t
    {3, 7},  // 74 MMTransferTwo_t
    {0, -1},  // 75 MMTwoTrump
    {0, 8},  // 76 MMSimple_tw
    {1, 8},  // 77 MMThrowUp_tw
    {2, 8},  // 78 MMTransfer_tw
    {3, 8},  // 79 MMTransferTwo_tw
    {0, -1},  // 80 MMInvisible
    {0, 9},  // 81 MMSimple_i
    {1, 9},  // 82 MMThrowUp_i
    {2, 9},  // 83 MMTransfer_i
    {3, 9},  // 84 MMTransferTwo_i
    {0, -1},  // 85 MMBelieve
    {0, 10},  // 86 MMSimple_bl
    {1, 10},  // 87 MMThrowUp_bl
    {2, 10},  // 88 MMTransfer_bl
    {3, 10},  // 89 MMTransferTwo_bl
    {0, -1},  // 90 MMAlbanian
    {0, 11},  // 91 MMSimple_al
    {1, 11},  // 92 MMThrowUp_al
    {2, 11},  // 93 MMTransfer_al
    {3, 11},  // 94 MMTransferTwo_al
    {0, -1},  // 95 MMRoyal
    {0, 12},  // 96 MMSimple_rl
    {1, 12},  // 97 MMThrowUp_rl
    {2, 12},  // 98 MMTransfer_rl
    {3, 12},  // 99 MMTransferTwo_rl
    {0, -1},  // 100 MMTedious
    {0, 13},  // 101 MMSimple_ted
    {1, 13},  // 102 MMThrowUp_ted
    {2, 13},  // 103 MMTransfer_ted
    {3, 13},  // 104 MMTransferTwo_ted
    {0, -1},  // 105 MMBig
    {0, 14},  // 106 MMSimple_big
    {1, 14},  // 107 MMThrowUp_big
    {2, 14},  // 108 MMTransfer_big
    {3, 14},  // 109 MMTransferTwo_big
    {1, 15},  // 110 MMThree
    {0, -1},  // 111 MMPoint
    {0, 16},  // 112 MMSimple_point
    {1, 16},  // 113 MMThrowUp_point
    {2, 16},  // 114 MMTransfer_point
    {3, 16},  // 115 MMTransferTwo_point
    {0, -1},  // 116 MMWithoutTrump
    {0, 17},  // 117 MMSimple_wt
    {1, 17},  // 118 MMThrowUp_wt
    {2, 17},  // 119 MMTransfer_wt
    {3, 17},  // 120 MMTransferTwo_wt
    {0, -1},  // 121 MMWithSigns
    {0, 18},  // 122 MMSimple_wsigns
    {1, 18},  // 123 MMThrowUp_wsigns
    {2, 18},  // 124 MMTransfer_wsigns
    {3, 18},  // 125 MMTransferTwo_wsigns
    {0, -1},  // 126 MMPokerfool
    {0, 19},  // 127 MMSimple_pokerf
    {1, 19},  // 128 MMThrowUp_pokerf
    {2, 19},  // 129 MMTransfer_pokerf
    {3, 19},  // 130 MMTransferTwo_pokerf
    {0, -1},  // 131 MMEmpty
    {0, 20},  // 132 MMSimple_empty
    {1, 20},  // 133 MMThrowUp_empty
    {2, 20},  // 134 MMTransfer_empty
    {3, 20},  // 135 MMTransferTwo_empty
    {0, -1},  // 136 MMChukcha
    {0, 21},  // 137 MMSimple_ch
    {1, 21},  // 138 MMThrowUp_ch
    {2, 21},  // 139 MMTransfer_ch
    {3, 21},  // 140 MMTransferTwo_ch
    {0, -1},  // 141 MMPiled
    {0, 22},  // 142 MMSimple_p
    {1, 22},  // 143 MMThrowUp_p
    {2, 22},  // 144 MMTransfer_p
    {3, 22},  // 145 MMTransferTwo_p
    {0, -1},  // 146 MMRoad
    {1, 23},  // 147 MMThrowUp_road
    {2, 23},  // 148 MMTransfer_road
    {0, -1},  // 149 MMCzech
    {0, 24},  // 150 MM_Simple
    {1, 24},  // 151 MM1Version
    {2, 24},  // 152 MM2Version
    {3, 24},  // 153 MM3Version
    {4, 24},  // 154 MMEnglish
    {5, 24},  // 155 MMPharaoh
    {6, 24},  // 156 MMPentagon
    {7, 24},  // 157 MMKrokodil
    {0, 25},  // 158 MMEights
    {0, 26},  // 159 MMNine
    {0, 27},  // 160 MMOchko
    {0, 28},  // 161 MMPoker
    {0, 29},  // 162 MMDomino
    {0, 30},  // 163 MMTerts
    {0, 31},  // 164 MMDeberts
    {0, 32},  // 165 MMBezik
    {0, 33},  // 166 MM1000
    {0, 34},  // 167 MMPoliniak
    {0, 35},  // 168 MMBura
    {0, 36},  // 169 MMBurkozel
    {0, 37},  // 170 MMLoto
    {0, 38},  // 171 MM31
    {0, 39},  // 172 MMDrunkard
    {0, 40},  // 173 MMPass
    {0, 41},  // 174 MMDonkey
    {0, 42},  // 175 MMHearts
    {0, 43},  // 176 MMKing
    {0, 44},  // 177 MMTousAtouts
    {0, 45},  // 178 MMBelka
    {0, 46},  // 179 MMPreferans
    {0, 61},  // 180 MMScarf
    {0, 62},  // 181 MMTapeWarm
    {0, 63},  // 182 MMKerchief
    {0, 64},  // 183 MMPairs
    {0, 65},  // 184 MMBard
    {0, 66},  // 185 MMPiramida
    {0, 67},  // 186 MMPrisoner
    {0, 68},  // 187 MMTwoByTwo
    {0, 69},  // 188 MMOldFriend
    {0, 70},  // 189 MMClock
    {0, 71},  // 190 MMJoker
    {0, 72},  // 191 MMPaganini
    {0, 73},  // 192 MMKoko
    {0, 74},  // 193 MMCross
    {0, 75},  // 194 MMWell
    {0, 76},  // 195 MMStreet
    {0, 77},  // 196 MMFirTrees
    {0, 78},  // 197 MMMonteCarlo
    {0, 79},  // 198 MMDesire
    {0, 80},  // 199 MMKarlton
    {0, 81},  // 200 MMKings
    {0, 82},  // 201 MMTroika
    {0, 83},  // 202 MMBase
    {0, 84},  // 203 MMSecret
    {0, 85},  // 204 MMParade
    {0, 86},  // 205 MMStreets
    {0, 87},  // 206 MMAlternate
    {0, 88},  // 207 MMSix
    {0, -1},  // 208 MMSpider
    {0, 89},  // 209 MMSpider1Suit
    {1, 89},  // 210 MMSpider2Suit
    {2, 89},  // 211 MMSpider4Suit
    {0, -1},  // 212 MMMemory
    {0, 90},  // 213 MMMemory36
    {1, 90},  // 214 MMMemory52
    {0, 91},  // 215 MMSapper
    {0, 92},  // 216 MMPiramidka
    {0, 93},  // 217 MMDuzina
    {0, 94},  // 218 MMChatarunga
    {0, 95},  // 219 MMNewFriend
    {0, 96},  // 220 MMMarriageCartomancies
    {0, 97},  // 221 MMDestiny
}};

// The menu as the user sees it, in display order: (entry, parent entry); parent −1 is the menu
// bar, entry −1 a separator.
const MenuLayoutRow kMenuLayout[] = {
    {0, -1},  // MMGame
    {9, 0},  // MNewGame
    {10, 0},  // MRestartGame
    {11, 0},  // MUndo
    {12, 0},  // MLoadGame
    {13, 0},  // MSaveGame
    {-1, 0},  // separator
    {14, 0},  // MPomoshnik
    {26, 0},  // MTabName
    {25, 0},  // MProperties
    {27, 0},  // MLanguage
    {28, 27},  // Russian
    {29, 27},  // English
    {30, 27},  // German
    {-1, 0},  // separator
    {34, 0},  // MExit
    {1, -1},  // MMDurak
    {90, 1},  // MMAlbanian
    {91, 90},  // MMSimple_al
    {92, 90},  // MMThrowUp_al
    {93, 90},  // MMTransfer_al
    {94, 90},  // MMTransferTwo_al
    {50, 1},  // MMArmenian
    {51, 50},  // MMSimple_a
    {52, 50},  // MMThrowUp_a
    {53, 50},  // MMTransfer_a
    {54, 50},  // MMTransferTwo_a
    {116, 1},  // MMWithoutTrump
    {117, 116},  // MMSimple_wt
    {118, 116},  // MMThrowUp_wt
    {119, 116},  // MMTransfer_wt
    {120, 116},  // MMTransferTwo_wt
    {105, 1},  // MMBig
    {106, 105},  // MMSimple_big
    {107, 105},  // MMThrowUp_big
    {108, 105},  // MMTransfer_big
    {109, 105},  // MMTransferTwo_big
    {85, 1},  // MMBelieve
    {86, 85},  // MMSimple_bl
    {87, 85},  // MMThrowUp_bl
    {88, 85},  // MMTransfer_bl
    {89, 85},  // MMTransferTwo_bl
    {75, 1},  // MMTwoTrump
    {76, 75},  // MMSimple_tw
    {77, 75},  // MMThrowUp_tw
    {78, 75},  // MMTransfer_tw
    {79, 75},  // MMTransferTwo_tw
    {146, 1},  // MMRoad
    {147, 146},  // MMThrowUp_road
    {148, 146},  // MMTransfer_road
    {100, 1},  // MMTedious
    {101, 100},  // MMSimple_ted
    {102, 100},  // MMThrowUp_ted
    {103, 100},  // MMTransfer_ted
    {104, 100},  // MMTransferTwo_ted
    {70, 1},  // MMTrump
    {71, 70},  // MMSimple_t
    {72, 70},  // MMThrowUp_t
    {73, 70},  // MMTransfer_t
    {74, 70},  // MMTransferTwo_t
    {95, 1},  // MMRoyal
    {96, 95},  // MMSimple_rl
    {97, 95},  // MMThrowUp_rl
    {98, 95},  // MMTransfer_rl
    {99, 95},  // MMTransferTwo_rl
    {60, 1},  // MMCircular
    {61, 60},  // MMSimple_c
    {62, 60},  // MMThrowUp_c
    {63, 60},  // MMTransfer_c
    {64, 60},  // MMTransferTwo_c
    {65, 1},  // MMMagadan
    {66, 65},  // MMSimple_m
    {67, 65},  // MMThrowUp_m
    {68, 65},  // MMTransfer_m
    {69, 65},  // MMTransferTwo_m
    {141, 1},  // MMPiled
    {142, 141},  // MMSimple_p
    {143, 141},  // MMThrowUp_p
    {144, 141},  // MMTransfer_p
    {145, 141},  // MMTransferTwo_p
    {80, 1},  // MMInvisible
    {81, 80},  // MMSimple_i
    {82, 80},  // MMThrowUp_i
    {83, 80},  // MMTransfer_i
    {84, 80},  // MMTransferTwo_i
    {45, 1},  // MMReverse
    {46, 45},  // MMSimple_r
    {47, 45},  // MMThrowUp_r
    {48, 45},  // MMTransfer_r
    {49, 45},  // MMTransferTwo_r
    {35, 1},  // MMSimple
    {36, 35},  // MMSimple_s
    {37, 35},  // MMThrowUp_s
    {38, 35},  // MMTransfer_s
    {39, 35},  // MMTransferTwo_s
    {55, 1},  // MMBeaten
    {56, 55},  // MMSimple_b
    {57, 55},  // MMThrowUp_b
    {58, 55},  // MMTransfer_b
    {59, 55},  // MMTransferTwo_b
    {111, 1},  // MMPoint
    {112, 111},  // MMSimple_point
    {113, 111},  // MMThrowUp_point
    {114, 111},  // MMTransfer_point
    {115, 111},  // MMTransferTwo_point
    {121, 1},  // MMWithSigns
    {122, 121},  // MMSimple_wsigns
    {123, 121},  // MMThrowUp_wsigns
    {124, 121},  // MMTransfer_wsigns
    {125, 121},  // MMTransferTwo_wsigns
    {126, 1},  // MMPokerfool
    {127, 126},  // MMSimple_pokerf
    {128, 126},  // MMThrowUp_pokerf
    {129, 126},  // MMTransfer_pokerf
    {130, 126},  // MMTransferTwo_pokerf
    {131, 1},  // MMEmpty
    {132, 131},  // MMSimple_empty
    {133, 131},  // MMThrowUp_empty
    {134, 131},  // MMTransfer_empty
    {135, 131},  // MMTransferTwo_empty
    {110, 1},  // MMThree
    {149, 1},  // MMCzech
    {150, 149},  // MM_Simple
    {151, 149},  // MM1Version
    {152, 149},  // MM2Version
    {153, 149},  // MM3Version
    {154, 149},  // MMEnglish
    {155, 149},  // MMPharaoh
    {156, 149},  // MMPentagon
    {157, 149},  // MMKrokodil
    {136, 1},  // MMChukcha
    {137, 136},  // MMSimple_ch
    {138, 136},  // MMThrowUp_ch
    {139, 136},  // MMTransfer_ch
    {140, 136},  // MMTransferTwo_ch
    {40, 1},  // MMJapan
    {41, 40},  // MMSimple_j
    {42, 40},  // MMThrowUp_j
    {43, 40},  // MMTransfer_j
    {44, 40},  // MMTransferTwo_j
    {2, -1},  // MMSolitaires
    {184, 2},  // MMBard
    {187, 2},  // MMTwoByTwo
    {190, 2},  // MMJoker
    {196, 2},  // MMFirTrees
    {198, 2},  // MMDesire
    {199, 2},  // MMKarlton
    {192, 2},  // MMKoko
    {194, 2},  // MMWell
    {200, 2},  // MMKings
    {180, 2},  // MMScarf
    {197, 2},  // MMMonteCarlo
    {202, 2},  // MMBase
    {191, 2},  // MMPaganini
    {212, 2},  // MMMemory
    {213, 212},  // MMMemory36
    {214, 212},  // MMMemory52
    {204, 2},  // MMParade
    {3, -1},  // MMSolitaires2
    {183, 3},  // MMPairs
    {208, 3},  // MMSpider
    {209, 208},  // MMSpider1Suit
    {210, 208},  // MMSpider2Suit
    {211, 208},  // MMSpider4Suit
    {185, 3},  // MMPiramida
    {193, 3},  // MMCross
    {182, 3},  // MMKerchief
    {203, 3},  // MMSecret
    {181, 3},  // MMTapeWarm
    {188, 3},  // MMOldFriend
    {201, 3},  // MMTroika
    {186, 3},  // MMPrisoner
    {195, 3},  // MMStreet
    {205, 3},  // MMStreets
    {189, 3},  // MMClock
    {206, 3},  // MMAlternate
    {207, 3},  // MMSix
    {4, -1},  // MMOtherGame
    {165, 4},  // MMBezik
    {178, 4},  // MMBelka
    {168, 4},  // MMBura
    {169, 4},  // MMBurkozel
    {158, 4},  // MMEights
    {164, 4},  // MMDeberts
    {159, 4},  // MMNine
    {162, 4},  // MMDomino
    {176, 4},  // MMKing
    {170, 4},  // MMLoto
    {174, 4},  // MMDonkey
    {160, 4},  // MMOchko
    {161, 4},  // MMPoker
    {167, 4},  // MMPoliniak
    {173, 4},  // MMPass
    {172, 4},  // MMDrunkard
    {215, 4},  // MMSapper
    {163, 4},  // MMTerts
    {171, 4},  // MM31
    {177, 4},  // MMTousAtouts
    {166, 4},  // MM1000
    {175, 4},  // MMHearts
    {15, 4},  // MMRezerv
    {179, 4},  // MMPreferans
    {5, -1},  // MMFortune
    {221, 5},  // MMDestiny
    {220, 5},  // MMMarriageCartomancies
    {217, 5},  // MMDuzina
    {219, 5},  // MMNewFriend
    {216, 5},  // MMPiramidka
    {218, 5},  // MMChatarunga
    {7, -1},  // MMNetwork
    {224, -1},  // MMOnline
    {8, -1},  // MMHelp
    {222, 8},  // MHelp
    {223, 8},  // MAbout
    {6, 8},  // MMLibrary
};
// The count comes from the array itself, so adding or removing a layout row needs no second edit.
// In every row, the parent appears on an earlier row. For example, Language (27) comes before
// Russian, English and German, and MMAlbanian (90) comes before its four variants 91 … 94. The
// layout also places entries that kMenuEntries marks hidden, such as 6, 15, 179 and 219.
const int kMenuLayoutSize = static_cast<int>(std::size(kMenuLayout));

// Maps a (variant, game) pair back to its menu entry by scanning kGameCatalogue in order, with
// catalogue position i standing for entry kFirstGameEntry + i. The table starts at entry 35, so
// the pair (1, 3) is found at position 17 and gives entry 52, MMThrowUp_a. Likewise (4, 24) is at
// position 119 and gives entry 154, MMEnglish.
int FindCatalogueEntry(int variant, int game)
{
    // The scan stops at the first match. Every header row is (0, −1), so asking for that pair
    // always returns entry 35, MMSimple, whichever submenu was meant. Headers cannot be told apart
    // through this lookup.
    for (int i = 0; i < kCatalogueSize; ++i)
        if (kGameCatalogue[i].variant == variant && kGameCatalogue[i].game == game)
            return kFirstGameEntry + i;
    // Returns −1 when no row holds the pair. One example is (0, 23), because MMRoad has rows only
    // for variants 1 and 2. Another is any game from 47 to 60, since none of those numbers has a
    // row. Callers must check for −1 before using the result as an entry index.
    return -1;
}

// Finds an entry by its exact item name. The comparison is a full strcmp, so "MMSimple" matches
// entry 35 and never MMSimple_s at 36. When a name repeats, the first entry wins: "MMRezerv"
// appears at 15 … 24 and 31 … 33, and the lookup always answers 15.
int FindMenuEntry(const char* itemName)
{
    // Every entry is searched, including those marked hidden, and each comparison reads the
    // argument. The argument must therefore point to a NUL-terminated string.
    for (int i = 0; i < kMenuEntryCount; ++i)
        if (std::strcmp(kMenuEntries[i].itemName, itemName) == 0)
            return i;
    // Returns −1 for a name that no entry carries. This includes a caption such as "Игра":
    // captions are a separate field and are never compared here.
    return -1;
}

// Returns the number of cards the game is dealt from. The Durak and Ochko sizes are returned
// exactly as passed, with no range check here, and the variant matters only for games whose size
// depends on it. The result is 0 when the game's row names no deck source.
int DeckSizeFor(int game, int variant, int durakDeckSize, int ochkoDeckSize)
{
    // The game's row holds a deck column whose from field says where the size comes from. For a
    // fixed size, the cards field holds that size.
    const DeckColumn& deck = GameRowFor(game).deck;
    switch (deck.from) {
        // The size is fixed by the game itself and stored in its row, independent of any setting
        // or variant.
        case DeckFrom::Fixed: return deck.cards;
        // The size is taken from the caller's Durak deck-size setting.
        case DeckFrom::DurakSetting: return durakDeckSize;
        // The size is taken from the caller's Ochko deck-size setting.
        case DeckFrom::OchkoSetting: return ochkoDeckSize;
        // Variant 1 uses 52 cards and any other variant uses 36. This matches the Memory catalogue
        // rows: entry 213 (variant 0) is captioned "36 карт" and entry 214 (variant 1) "52 карт".
        // So DeckSizeFor(90, 1, …) is 52 and DeckSizeFor(90, 0, …) is 36.
        case DeckFrom::MemoryVariant: return variant == 1 ? 52 : 36;
        // A game with no deck leaves the switch here instead of returning a size.
        case DeckFrom::None: break;
    }
    // The fallback for DeckFrom::None, and for any from value the switch does not list, is 0.
    // Callers can treat zero as "this game deals no deck."
    return 0;
}

}  // namespace tamlo
