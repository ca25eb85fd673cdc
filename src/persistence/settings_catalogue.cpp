#include "settings_catalogue.h"

namespace tamlo {

// Default and maximum of every numbered setting. A stored value below 0 or above its maximum is a
// mistake that the repair puts back to the default. Flags load as yes/no.
const std::array<SettingInfo, kSettingCount> kSettingsCatalogue = {{
    //  default  maximum  flag
    {   720,   1000, false},  //   0 settings version of the record
    {     0,     10, false},  //   1 Durak: who moves first
    {     1,      1, true },  //   2 card movement animation on
    {     0,     20, false},  //   3 table background picture
    {   371,    384, false},  //   4 card back image index (364 + picture)
    {     0,      3, false},  //   5 Durak: exchange of a 2..10 trump at the deal
    {     0,      1, true },  //   6 network chat in status bar (0) or comment line (1)
    {     0,      3, false},  //   7 Durak: cards held back
    {     0,  10000, false},  //   8 main window left
    {     0,  10000, false},  //   9 main window top
    {   635,  10000, false},  //  10 main window width
    {   475,  10000, false},  //  11 main window height
    {     1,      1, false},  //  12 keep the window size
    {     0,   5000, false},  //  13 keep the window position
    {     0,      1, false},  //  14 main window was maximised
    {    17,     18, false},  //  15 colour theme (17 the desktop's own)
    {     0,      1, false},  //  16 Durak: trump exchange at the end
    {     0,      1, true },  //  17 Durak: travel pass
    {     1,      1, true },  //  18 show statistics and IQ
    {     0,      1, true },  //  19 statistics as percentages
    {     0,      1, true },  //  20 statistics per game
    {     0,      1, true },  //  21 statistics counted exactly
    {     0,      9, false},  //  22 current player (kept in every record)
    {     0,      1, true },  //  23 Durak: circular card exchange
    {     0,      1, true },  //  24 Durak: game without draws
    {     0,     22, false},  //  25 settings dialog: last page
    {     1,      1, true },  //  26 save the game on exit
    {     0,      1, true },  //  27 show the stock count
    {     0,      1, true },  //  28 Durak: who gets the last stock cards
    {     0,      2, false},  //  29 interface language (0 Russian, 1 English, 2 German)
    {     0,      3, false},  //  30 sound effects
    {     0,      1, false},  //  31 voice
    {     0,      1, false},  //  32 voice sex
    {     0,      3, false},  //  33 network message sound
    {     0,     77, false},  //  34 restore hot key
    {     1,      1, true },  //  35 show the status bar
    {     0,      1, true },  //  36 Durak: no transfer in the first round
    {     1,      1, true },  //  37 deal at start-up
    {     0,      1, true },  //  38 Durak: throw in more than 6
    {     1,      6, false},  //  39 deck design
    {     0,      3, false},  //  40 shuffle: cards per swap - 1
    {   600,  10000, false},  //  41 shuffle passes
    {     0,      1, true },  //  42 animated smiley
    {   100,    300, false},  //  43 animation speed
    {     0,     97, false},  //  44 last game number
    {     1,      7, false},  //  45 last game variant
    {     0,      4, false},  //  46 Durak: players - 2
    {     0,      1, true },  //  47 network: after a break start anew
    {     0,      1, true },  //  48 turn cards over while dealing
    {     0,      1, true },  //  49 Durak: later games under the fool
    {     0,      1, true },  //  50 Durak: game with refusal
    {     1,      3, false},  //  51 what Escape does
    {     0,      1, true },  //  52 Durak: beaten cards return
    {     0,      1, true },  //  53 Durak: Shustry
    {     0,      0, false},  //  54 unused
    {     0,      1, true },  //  55 Durak: Na otboi
    {     0,      1, true },  //  56 Durak: partial discard
    {     0,      5, false},  //  57 players table sort column
    {     5,      5, false},  //  58 Durak: computer style, 2 players
    {     5,      5, false},  //  59 Durak: computer style, 3 players
    {     5,      5, false},  //  60 Durak: computer style, 4 players
    {     5,      5, false},  //  61 Durak: computer style, 5 players
    {     5,      5, false},  //  62 Durak: computer style, 6 players
    {     2,      3, false},  //  63 Durak: computer level, 2 players
    {     2,      3, false},  //  64 Durak: computer level, 3 players
    {     2,      3, false},  //  65 Durak: computer level, 4 players
    {     2,      3, false},  //  66 Durak: computer level, 5 players
    {     2,      3, false},  //  67 Durak: computer level, 6 players
    {     0,      2, false},  //  68 Durak: card sharp check, 2 players
    {     0,      2, false},  //  69 Durak: card sharp check, 3 players
    {     0,      2, false},  //  70 Durak: card sharp check, 4 players
    {     0,      2, false},  //  71 Durak: card sharp check, 5 players
    {     0,      2, false},  //  72 Durak: card sharp check, 6 players
    {     1,      1, false},  //  73 1000: barrel climb compulsory
    {     0,      2, true },  //  74 first start done
    {    36,     52, false},  //  75 Durak: deck size
    {     0,      1, true },  //  76 assistant window open
    {     0,      1, false},  //  77 assistant option 1
    {     1,      1, false},  //  78 assistant option 2
    {     1,      1, false},  //  79 assistant option 3
    {     1,      1, false},  //  80 assistant option 4
    {     1,      1, false},  //  81 assistant option 5
    {     1,      1, false},  //  82 assistant option 6
    {     1,      1, false},  //  83 assistant option 7
    {     1,      1, false},  //  84 assistant option 8
    {     0,      1, false},  //  85 assistant option 9
    {     3,      7, false},  //  86 assistant colour: trump
    {     0,      7, false},  //  87 assistant colour: player
    {     4,      7, false},  //  88 assistant colour: discarded
    {     0,      1, false},  //  89 reserved
    {     1,      1, true },  //  90 King: deal type 1 in play
    {     1,      1, true },  //  91 King: deal type 2 in play
    {     1,      1, true },  //  92 King: deal type 3 in play
    {     1,      1, true },  //  93 King: deal type 4 in play
    {     1,      1, true },  //  94 King: deal type 5 in play
    {     1,      1, true },  //  95 King: deal type 6 in play
    {     1,      1, true },  //  96 King: deal type 7 in play
    {     1,      1, true },  //  97 King: deal type 8 in play
    {     1,      1, true },  //  98 King: deal type 9 in play
    {     1,      1, true },  //  99 King: deal type 10 in play
    {     1,      1, true },  // 100 King: deal type 11 in play
    {     1,      1, true },  // 101 King: deal type 12 in play
    {     1,      1, true },  // 102 King: deal type 13 in play
    {     1,      1, true },  // 103 King: deal type 14 in play
    {     0,      1, true },  // 104 King: deal type 15 in play
    {     0,      1, true },  // 105 King: deal type 16 in play
    {     0,      1, true },  // 106 King: deal type 17 in play
    {     0,      1, true },  // 107 King: deal type 18 in play
    {     0,      1, false},  // 108 Poker: joker wild
    {     2,      4, false},  // 109 Poker: cards to change
    {     0,      1, false},  // 110 Poker: joker wins ties
    {     2,      3, false},  // 111 Poker: level
    {  1000,  30000, false},  // 112 Poker: starting money
    {     5,   1000, false},  // 113 Poker: starting stake
    {     5,   1000, false},  // 114 Poker: stake step
    {     2,     20, false},  // 115 Poker: stake multiple 1
    {     3,     20, false},  // 116 Poker: stake multiple 2
    {     4,     20, false},  // 117 Poker: stake multiple 3
    {     5,     20, false},  // 118 Poker: stake multiple 4
    {    10,     20, false},  // 119 Poker: stake multiple 5
    {    20,     20, false},  // 120 Poker: stake multiple 6
    {     0,      0, false},  // 121 unused
    {     0,      0, false},  // 122 unused
    {     0,      1, true },  // 123 Bura: game
    {     0,      1, true },  // 124 Burkozel: game
    {     0,      1, true },  // 125 Bura: end
    {     0,      1, true },  // 126 Burkozel: end
    {     0,      1, true },  // 127 Bura: by ranks
    {     0,      1, true },  // 128 Burkozel: by ranks
    {     0,      1, false},  // 129 Bura: announce
    {     0,      1, false},  // 130 Burkozel: announce
    {     1,      2, false},  // 131 Bura: combinations
    {     1,      2, false},  // 132 Burkozel: combinations
    {     0,      1, true },  // 133 Bura: deal without combinations
    {     0,      1, true },  // 134 Burkozel: deal without combinations
    {     0,      1, true },  // 135 Bura: without trumps
    {     0,      1, true },  // 136 Burkozel: without trumps
    {     0,      1, false},  // 137 Bura: cards of Moskva
    {     0,      2, false},  // 138 Burkozel: cards of Moskva
    {     0,      5, false},  // 139 Bura: combination order
    {     0,      5, false},  // 140 Burkozel: combination order
    {     1,      1, true },  // 141 Bura: higher combination wins
    {     1,      1, true },  // 142 Burkozel: higher combination wins
    {     2,      3, false},  // 143 Bura: level
    {     2,      3, false},  // 144 Burkozel: level
    {     0,      1, true },  // 145 Bura: with bust
    {     2,      3, false},  // 146 King: level
    {     1,      1, false},  // 147 King: discarding the King
    {     2,      2, false},  // 148 King: what counts as boys
    {     0,      3, false},  // 149 Hearts: card delay
    {     0,      3, false},  // 150 King: card delay
    {     0,      3, false},  // 151 Tuzatu: card delay
    {     0,      3, false},  // 152 Belka: card delay
    {     0,      1, false},  // 153 Tuzatu: discard rule
    {     2,      3, false},  // 154 Tuzatu: level
    {     1,      1, true },  // 155 Kosynka: deal the stock by three
    {     2,      4, false},  // 156 Ochko: extra cards
    {     2,      3, false},  // 157 Ochko: level
    {     1,      1, false},  // 158 Ochko: ace value
    {     0,      1, false},  // 159 Ochko: two aces win
    {     0,      1, false},  // 160 Ochko: play with bust
    {     1,      1, false},  // 161 Hearts: dynamo
    {     1,      1, false},  // 162 Hearts: queen of spades value
    {     2,      3, false},  // 163 Hearts: level
    {     3,      4, false},  // 164 Durak: most trumps in a dealt hand
    {     0,      4, false},  // 165 Saper: where the queen of spades lies
    {     2,      3, false},  // 166 Belka: level
    {     0,      1, false},  // 167 Belka: ace discard
    {     0,      1, false},  // 168 Belka: point counting
    {     1,      1, true },  // 169 online menu item shown
    {     0,      3, false},  // 170 suit order position 0
    {     1,      3, false},  // 171 suit order position 1
    {     2,      3, false},  // 172 suit order position 2
    {     3,      3, false},  // 173 suit order position 3
    {    36,     52, false},  // 174 Ochko: deck size
    {     3,      3, false},  // 175 1000: level
    {     0,      1, false},  // 176 1000: reshuffle 1
    {     1,     17, false},  // 177 1000: reshuffle 1 value
    {     0,      1, false},  // 178 1000: reshuffle 2
    {     1,     30, false},  // 179 1000: reshuffle 2 value
    {     1,      1, false},  // 180 1000: reshuffle 3
    {     1,      1, false},  // 181 1000: reshuffle 4
    {     1,      1, false},  // 182 1000: reshuffle 5
    {     0,      1, false},  // 183 1000: reshuffle 6
    {     0,      1, false},  // 184 1000: penalty 1
    {     0,     13, false},  // 185 1000: penalty 1 value
    {     0,      1, false},  // 186 1000: penalty 2
    {     1,      1, false},  // 187 1000: penalty 3
    {     0,      1, false},  // 188 1000: penalty 4
    {     1,      1, false},  // 189 1000: penalty 5
    {     0,      1, false},  // 190 1000: restriction 1
    {     0,      1, false},  // 191 1000: restriction 2
    {     0,      1, false},  // 192 1000: restriction 3
    {     0,      1, false},  // 193 1000: restriction 4
    {     1,      1, false},  // 194 1000: restriction 5
    {     0,      1, false},  // 195 1000: restriction 6
    {     1,      1, false},  // 196 1000: marriage panel shown
    {     0,      3, false},  // 197 1000: card delay
    {     0,      1, false},  // 198 1000: trump rule 1
    {     0,      1, false},  // 199 1000: trump rule 2
    {     0,      1, false},  // 200 1000: trump rule 3
    {     0,      1, false},  // 201 1000: trump rule 4
    {     0,      1, false},  // 202 1000: hidden and golden round 1
    {     0,      1, false},  // 203 1000: hidden and golden round 2
    {     0,      1, false},  // 204 1000: hidden and golden round 3
    {     0,      1, false},  // 205 1000: hidden and golden round 4
    {     0,      1, false},  // 206 1000: hidden and golden round 5
    {     0,      1, false},  // 207 1000: distribution 1
    {     0,      1, false},  // 208 1000: distribution 2
    {     0,      1, false},  // 209 1000: distribution 3
    {     0,      1, false},  // 210 1000: distribution 4
    {     0,      1, false},  // 211 1000: distribution 5
    {     0,      1, false},  // 212 1000: distribution 6
    {     1,      1, false},  // 213 1000: score cells coloured
    {     0,      1, false},  // 214 card order left or right
    {     1,      1, false},  // 215 sort by suits
    {     1,      2, false},  // 216 sort order
    {     1,      1, false},  // 217 sort with trump
    {     0,      1, true },  // 218 the pointer follows the keys' choice
    {     0,      1, false},  // 219 table scale: 0 auto, 1 100 %
    {     0,      0, false},  // 220 unused
    {     2,      3, false},  // 221 Deberts: play
    {     3,      3, false},  // 222 Deberts: level
    {     1,      1, false},  // 223 Deberts: redeal
    {     1,      1, false},  // 224 Deberts: compulsory
    {     1,      1, false},  // 225 Deberts: freza
    {     1,      1, false},  // 226 Deberts: terts
    {     1,      1, false},  // 227 Deberts: poltinnik
    {     1,      1, false},  // 228 Deberts: bela
    {     0,      1, false},  // 229 Deberts: sotnya
    {     0,      1, false},  // 230 Deberts: deberts
    {     1,      1, false},  // 231 Deberts: without tricks
    {     0,      1, false},  // 232 Deberts: three baida
    {     1,      1, false},  // 233 Deberts: seven of trumps
    {     1,      1, false},  // 234 Deberts: redeal at two points
    {     1,      1, false},  // 235 Deberts: 250 points
    {     0,      1,  true},  // 236 Durak: computer 1 plays the endgame exactly
    {     1,      1,  true},  // 237 Durak: verdict and hint at the end
    {     0,      0, false},  // 238 unused
    {     0,      0, false},  // 239 unused
}};

}  // namespace tamlo
