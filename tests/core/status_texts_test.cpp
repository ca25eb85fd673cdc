/*
 * Tests the texts built for the window and its status bar, using the language files shipped under
 * resources so that expectations read as the player sees them. It covers the title, the comment
 * line and the speaking style and entry behind it, the opponent panel, the run clock, panel
 * widths, animated faces and keyboard shortcuts. The fixture matches the statistics fixture but
 * loads a full language table and names the first player. KindTexts loads every language and
 * checks that each Durak kind's status texts are non-empty, and that any button a text says to
 * press exists among that language's captions.
 */
#include "status_texts.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "catalogue.h"
#include "clock.h"
#include "language.h"
#include "random.h"
#include "session.h"
#include "shortcuts.h"
#include "startup.h"
#include "table_view.h"
#include "temp_folder.h"

namespace tamlo {
namespace {

// The shipped Russian texts, so that the tests read what the player reads.
class WindowTexts : public ::testing::Test {
protected:
    WindowTexts() : store(folder.path()), session(clock, view, store)
    {
        RepairReport report;
        EXPECT_EQ(LoadRememberedState(session, report), StoreStatus::Ok);
        // Three parent_path steps lead from this file to the folder above tests, where resources
        // lies.
        const std::filesystem::path resources =
            std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "resources";
        LoadLanguage(resources, LanguageRussian, language);
        // The titles below show the name without its padding.
        session.players.names[0] = "Вася      ";  // names are stored padded to their field
    }

    testing::TempFolder folder;
    FixedClock clock{1700000000};
    NullTableView view;
    SettingsStore store;
    Session session;
    LanguageTable language;
};

TEST_F(WindowTexts, TitleNamesGameVariantPlayerAndRank)
{
    struct Case {
        int game, variant;
        double iq;
        int netRole;
        const char* title;
    };
    // The ranks follow IQ as IqRankEntry does, with 129.99 still Любитель. A network role adds
    // "[сеть]" after the game's name.
    const Case cases[] = {
        {0, 1, 100.0, NetNone, "Обычный дурак, подкидной — Вася, ранг: Любитель"},
        {3, 3, 190.0, NetNone, "Армянский дурак, переводной 2 — Вася, ранг: Гений"},
        {15, 1, 24.9, NetNone, "Трешка дурак — Вася, ранг: Дурачок"},
        {24, 5, 150.0, NetNone, "Чешский дурак, Фараон — Вася, ранг: Гроссмейстер"},
        {89, 2, 70.0, NetNone, "Паук, 4 масти — Вася, ранг: Новичок"},
        {90, 0, 0.0, NetNone, "Память, 36 карт — Вася, ранг: Дурачок"},
        {61, 0, 999.0, NetNone, "Косынка — Вася, ранг: Гений"},
        {28, 0, 129.99, NetServer, "Покер [сеть] — Вася, ранг: Любитель"},
    };
    for (const Case& c : cases) {
        session.gameNumber = c.game;
        session.gameVariant = c.variant;
        session.players.iq[0] = c.iq;
        session.netRole = c.netRole;
        EXPECT_EQ(WindowTitle(session, language, true), c.title) << c.game << "/" << c.variant;
    }
    // When the third argument is false, the title is empty.
    EXPECT_EQ(WindowTitle(session, language, false), "");
}

TEST_F(WindowTexts, CommentLineByCodeStyleAndWidth)
{
    CommentLineInput line;
    line.code = 3;
    line.style = StyleChild;
    // The same code 3 is worded by style, and longWording picks the longer form.
    EXPECT_EQ(CommentLineText(language, line), "Я отбился! Ещё подкинешь?");
    line.longWording = true;
    EXPECT_EQ(CommentLineText(language, line), "Я отбился, ура! Подкидывай ещё или жми «Бито».");
    line.style = StyleProfessional;
    EXPECT_EQ(CommentLineText(language, line), "Покрыто. Можете подкинуть ещё или нажать «Бито».");

    // The partner's name speaks the waiting message; Poker's bets carry the amount.
    line = {};
    line.code = kStatusWaitingForPeer;
    line.network = true;
    line.partnerName = "Петя";
    EXPECT_EQ(CommentLineText(language, line), "Петя ходит. Подождите...");
    line.code = 18;
    line.secondSeatPoints = 4;
    EXPECT_EQ(CommentLineText(language, line), "Поднимаю:  4");
    line.code = kStatusChat;
    line.chatLine = "привет";
    EXPECT_EQ(CommentLineText(language, line), "привет");
    line.code = kStatusNone;
    EXPECT_EQ(CommentLineText(language, line), "");
}

TEST(CommentLine, TheSpeakerAndTheEntryOfEachWording)
{
    // The plain styles word codes 0 … 8; the professional everything else.
    EXPECT_EQ(SpeakingStyle(0, false, 8, StyleAggressor), StyleAggressor);
    EXPECT_EQ(SpeakingStyle(24, false, 0, StyleSucker), StyleSucker);
    // Game 25 and above, a network game, or a code above 8 all make the professional style speak;
    // game 24 with code 0 keeps the plain style.
    for (const auto& [game, network, code] : {std::tuple{25, false, 0}, {0, true, 0}, {0, false, 9}, {10, false, 42}})
        EXPECT_EQ(SpeakingStyle(game, network, code, StyleChild), StyleProfessional) << game << " " << code;

    struct Case {
        int code, style;
        bool longWording;
        int entry;
    };
    // From 41 to 130 the plain styles take 18 entries each, nine short wordings and then nine long
    // ones, so child short 0 is 41 and child long 8 is 58. The professional style uses 131 + code
    // for short wordings and 185 + code for long ones, so code 42 long is 227.
    const Case cases[] = {
        {0, StyleChild, false, 41},        {8, StyleChild, true, 58},          {0, StyleSucker, false, 59},
        {8, StyleCardSharp, true, 130},    {0, StyleProfessional, false, 131}, {21, StyleProfessional, false, 152},
        {0, StyleProfessional, true, 185}, {21, StyleProfessional, true, 206}, {42, StyleProfessional, true, 227},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatusTextEntry(c.code, c.style, c.longWording), c.entry) << c.code << " " << c.style;
}

// The Move-button captions that a comment line asks the player to press: «…» in Russian, „…“ in
// German, the word after "press" in English.
std::vector<std::string> PressedCaptions(int languageNumber, const std::string& text)
{
    std::vector<std::string> captions;
    // Collects the text between each opening mark and the next closing mark; an opening mark with
    // no closing mark adds nothing.
    const auto between = [&](const std::string& open, const std::string& close) {
        for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
            const std::size_t start = at + open.size();
            const std::size_t end = text.find(close, start);
            if (end != std::string::npos)
                captions.push_back(text.substr(start, end - start));
        }
    };
    if (languageNumber == LanguageRussian) {
        between("«", "»");
    } else if (languageNumber == LanguageGerman) {
        between("„", "“");
    } else {
        // English names a button by the run of letters, digits and underscores after "Press " or
        // "press "; if no such character follows, nothing is added.
        for (const std::string press : {"Press ", "press "}) {
            for (std::size_t at = text.find(press); at != std::string::npos; at = text.find(press, at + 1)) {
                std::size_t end = at + press.size();
                while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
                    ++end;
                if (end > at + press.size())
                    captions.push_back(text.substr(at + press.size(), end - at - press.size()));
            }
        }
    }
    return captions;
}

TEST(KindTexts, EveryKindReadsInEveryLanguage)
{
    // The status pairs (message, Move-button mode; −1 leaves the caption) and the other entries
    // each kind shows. Every kind of the common rules shows the pairs of the common turn flow.
    struct Pair {
        int code, mode;
    };
    // Each pair is a status code and the Move-button mode shown with it. Code 0 appears with both
    // mode 0 and mode 2.
    const std::vector<Pair> common = {
        {0, 0}, {1, 1}, {2, 5}, {3, 2}, {4, 5}, {5, 2}, {6, 2}, {7, 2}, {0, 2}, {8, -1}, {kStatusWaitingForPeer, 6}};
    struct Kind {
        int kind;
        std::vector<Pair> pairs;
        std::vector<int> entries;
    };
    const Kind kinds[] = {
        {10, {{42, -1}}, {1300, 1301}},                 // the challenge; defending face down
        {19, {}, {1300, 1301}},                         // choosing cards and exchanging them
        {24, {{0, 3}, {11, 4}, {12, 3}}, {1302, 532}},  // draw, pass, ordering a suit; the match goes on
    };
    const std::filesystem::path resources =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "resources";
    for (int languageNumber = 0; languageNumber < kLanguageCount; ++languageNumber) {
        LanguageTable language;
        LoadLanguage(resources, languageNumber, language);
        std::set<std::string> buttonCaptions;
        // Modes 0 to 10 are the language entries holding the Move-button captions.
        for (int mode = 0; mode <= 10; ++mode) buttonCaptions.insert(language.Text(mode));

        for (int kind = 0; kind < kDurakKinds; ++kind) {
            // Czech leaves out the common turn flow and shows only its own pairs.
            std::vector<Pair> pairs = kind == kDurakCzech ? std::vector<Pair>{} : common;
            // Every kind needs its name entry, 239 + kind, and entry 345. Every catalogue game of
            // the kind except Three adds a variant entry at 346 + variant, shifted by 4 for Czech.
            std::vector<int> entries = {239 + kind, 345};
            for (int entry = kFirstGameEntry; entry <= kLastGameEntry; ++entry)
                if (CataloguePair(entry).game == kind && kind != kDurakThree)
                    entries.push_back(346 + CataloguePair(entry).variant + (kind == kDurakCzech ? 4 : 0));
            for (const Kind& k : kinds) {
                if (k.kind != kind)
                    continue;
                pairs.insert(pairs.end(), k.pairs.begin(), k.pairs.end());
                entries.insert(entries.end(), k.entries.begin(), k.entries.end());
            }
            for (const int entry : entries)
                EXPECT_FALSE(language.Text(entry).empty())
                    << "language " << languageNumber << " kind " << kind << " entry " << entry;
            for (const Pair& pair : pairs) {
                if (pair.mode >= 0) {
                    EXPECT_FALSE(language.Text(pair.mode).empty())
                        << "language " << languageNumber << " mode " << pair.mode;
                }
                for (int style = 0; style < kComputerStyleCount; ++style)
                    for (const bool longWording : {false, true}) {
                        CommentLineInput line;
                        line.code = pair.code;
                        // The style is the one SpeakingStyle picks for this kind and code, so
                        // professional texts are checked where they are spoken.
                        line.style = SpeakingStyle(kind, false, pair.code, style);
                        line.longWording = longWording;
                        const std::string text = CommentLineText(language, line);
                        EXPECT_FALSE(text.empty()) << "language " << languageNumber << " kind " << kind << " code "
                                                   << pair.code << " style " << style;
                        for (const std::string& caption : PressedCaptions(languageNumber, text))
                            EXPECT_TRUE(buttonCaptions.contains(caption))
                                << "language " << languageNumber << ": \"" << text << "\" names no button";
                    }
            }
        }
    }
}

TEST_F(WindowTexts, OpponentPanelNamesStyleLevelOrTheTable)
{
    session.gameNumber = 0;
    session.settings.Set(DurakStyleFirst, StyleProfessional);
    session.settings.Set(DurakLevelFirst, 3);
    // Level 3 under the professional style reads "(супер)", and the card sharp shows no level.
    EXPECT_EQ(OpponentPanelText(session, language, 2, -1), "Противник: Профи (супер)");
    session.settings.Set(DurakStyleFirst, StyleCardSharp);
    EXPECT_EQ(OpponentPanelText(session, language, 2, -1), "Противник: Катала");

    // When all five seats share a style, that style is named; one different seat seated at the
    // table turns the name into "разные".
    for (int seat = 0; seat < 5; ++seat) session.settings.Set(DurakStyleFirst + seat, StyleSucker);
    EXPECT_EQ(OpponentPanelText(session, language, 4, -1), "Противники: Лохи");
    session.settings.Set(DurakStyleFirst + 2, StyleAggressor);  // the fourth seat
    EXPECT_EQ(OpponentPanelText(session, language, 4, -1), "Противники: разные");
    EXPECT_EQ(OpponentPanelText(session, language, 3, -1), "Противники: Лохи");  // it sits at no table of three

    // Poker takes its level from setting 111. For game 43 the last argument picks the text named,
    // and game 61 shows nothing.
    session.gameNumber = 28;
    session.settings.Set(111, 0);
    EXPECT_EQ(OpponentPanelText(session, language, 2, -1), "Противник: Профи (низкий)");
    session.gameNumber = 43;
    EXPECT_EQ(OpponentPanelText(session, language, 2, 3), "Не брать червей");
    EXPECT_EQ(OpponentPanelText(session, language, 2, 15), "Хваленка");
    session.gameNumber = 61;
    EXPECT_EQ(OpponentPanelText(session, language, 2, -1), "");
}

TEST(StatusBar, ClockCountsTheRunAcrossMidnight)
{
    struct Case {
        int start, now;
        const char* shown;
    };
    // The elapsed time is now minus start, plus a day when now is earlier. 9 - 86390 + 86400 = 19
    // seconds, and 86399 to 0 is one second.
    const Case cases[] = {
        {86390, 9, "00:00:19"},  // 9 s to 23:59:59, one more, 9 after midnight
        {3600, 3725, "00:02:05"}, {45000, 45000, "00:00:00"}, {0, 86399, "23:59:59"}, {86399, 0, "00:00:01"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunClockText(c.start, c.now), c.shown) << c.start << " " << c.now;
}

TEST(StatusBar, PanelWidthsLeaveTheRestToTheOpponent)
{
    // IQ, statistics and clock get fixed widths, and the opponent takes what remains after the
    // statistics, the IQ and 69 more. A total too small for them gives 0.
    const StatusPanelWidths widths = StatusPanelWidthsFor(900, 304);
    EXPECT_EQ(widths.iq, 46);
    EXPECT_EQ(widths.statistics, 304);
    EXPECT_EQ(widths.clock, 61);
    EXPECT_EQ(widths.opponent, 900 - 304 - 46 - 69);
    EXPECT_EQ(StatusPanelWidthsFor(300, 304).opponent, 0);
}

TEST(StatusBar, AnimatedFacesStayOnTheirSide)
{
    CosmeticRandom random;
    std::set<int> happy, sad;
    for (int tick = 0; tick < 200; ++tick) {
        const FacePair faces = TickFaces({FaceHappy, FaceSad}, true, random);
        happy.insert(faces.left);
        sad.insert(faces.right);
    }
    // Over 200 ticks, the happy side cycles through faces 0 to 5 and the sad side through 6 to 10.
    // Even faces stay even, and a false flag leaves the faces as given.
    EXPECT_EQ(happy, (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(sad, (std::set<int>{6, 7, 8, 9, 10}));
    const FacePair even = TickFaces({FaceEven, FaceEven}, true, random);
    EXPECT_EQ(even.left + even.right, 2 * FaceEven);
    const FacePair still = TickFaces({FaceSad, FaceHappy}, false, random);
    EXPECT_EQ(still.left, FaceSad);
    EXPECT_EQ(still.right, FaceHappy);
}

TEST(Shortcuts, KeySelectionWrapsRoundTheHand)
{
    struct Case {
        int selection, count, left, right;
    };
    // With no selection (-1) both keys pick card 0, and so does a selection past the hand, such as
    // 9 of 6. From either end the selection wraps, and an empty hand gives -1.
    const Case cases[] = {
        {-1, 6, 0, 0}, {0, 6, 5, 1}, {3, 6, 2, 4}, {5, 6, 4, 0}, {9, 6, 0, 0}, {0, 1, 0, 0}, {-1, 0, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SelectLeft(c.selection, c.count), c.left) << c.selection << "/" << c.count;
        EXPECT_EQ(SelectRight(c.selection, c.count), c.right) << c.selection << "/" << c.count;
    }
}

TEST(Shortcuts, TogglesHotKeysAndTheLanguageKey)
{
    EXPECT_EQ(ToggledSetting(ShortcutKey::PlusEquals), SortBySuits);
    EXPECT_EQ(ToggledSetting(ShortcutKey::Minus), CardOrderSide);
    EXPECT_EQ(ToggledSetting(ShortcutKey::Left), -1);
    EXPECT_EQ(ToggledValue(SortBySuits, 1), 0);
    EXPECT_EQ(ToggledValue(CardOrderSide, 0), 1);
    EXPECT_EQ(ToggledValue(InterfaceLanguage, LanguageRussian), LanguageEnglish);
    EXPECT_EQ(ToggledValue(InterfaceLanguage, LanguageEnglish), LanguageRussian);
    EXPECT_EQ(ToggledValue(InterfaceLanguage, LanguageGerman), LanguageRussian);

    struct Case {
        int index;
        HotKeyModifier modifier;
        char letter;
    };
    // Indices 0 to 25 are Alt with A to Z, 26 to 51 Control and 52 to 77 Shift, so 30 is Control
    // with the fifth letter, E.
    const Case cases[] = {{0, HotKeyModifier::Alt, 'A'},
                          {25, HotKeyModifier::Alt, 'Z'},
                          {30, HotKeyModifier::Control, 'E'},
                          {52, HotKeyModifier::Shift, 'A'},
                          {77, HotKeyModifier::Shift, 'Z'}};
    for (const Case& c : cases) {
        EXPECT_EQ(RestoreHotKeyFor(c.index).modifier, c.modifier) << c.index;
        EXPECT_EQ(RestoreHotKeyFor(c.index).letter, c.letter) << c.index;
    }
}

TEST(Shortcuts, PointerGoesOntoTheChosenCardsVisibleStrip)
{
    LayoutInput input;
    const TableLayout layout = StartLayout(MeasureTable(input));
    for (const int count : {3, 12}) {
        const int step = layout.RowStep[count];
        for (int slot = 0; slot < count; ++slot) {
            const ClientPoint point = SelectedCardPoint(layout, count, slot);
            const int left = RowX(layout, count, slot);
            // A card shows its full 71 pixels when it is the last of the row or the step is over
            // 70; otherwise only its step is visible, and the point must fall inside that strip
            // and the row's 96-pixel height.
            const int visible = slot == count - 1 || step > 70 ? 71 : step;
            EXPECT_GT(point.x, left) << count << " " << slot;
            EXPECT_LT(point.x, left + visible) << count << " " << slot;
            EXPECT_GT(point.y, layout.BottomRowY);
            EXPECT_LT(point.y, layout.BottomRowY + 96);
        }
    }
}

}  // namespace
}  // namespace tamlo
