/*
 * Checks the settings dialog's item table against the settings catalogue, and exercises
 * SettingsDialogModel. The model is built from a LiveSettings, loads pages with LoadPage, takes
 * edits through SetValue and its helpers, and reports what to store through WriteList. The table
 * tests check that the pages split the items in order without gaps, that each named item sits at
 * its expected index, and how stored, typed and pasted values are brought into a control's range.
 * The model tests depend on the order construct, LoadPage, edit, WriteList: a model with no loaded
 * page writes nothing, and each loaded page adds its items' setting-value pairs in item order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "live_settings.h"
#include "settings_catalogue.h"
#include "settings_dialog.h"

namespace tamlo {
namespace {

TEST(SettingsDialogTable, PagesCoverTheItemsInOrderAndEveryItemAgreesWithTheCatalogue)
{
    // next holds where the following page must begin. Each page must start where the one before it
    // ended, so pages neither overlap nor leave gaps. After the loop next must equal
    // kDialogItemCount, so the pages cover every item.
    int next = 0;
    for (int page = 0; page < kSettingsPageCount; ++page) {
        EXPECT_EQ(kSettingsPages[page].firstItem, next) << page;
        // A page whose firstItem equals its endItem would be empty, so the strict inequality
        // demands at least one item per page.
        EXPECT_LT(kSettingsPages[page].firstItem, kSettingsPages[page].endItem) << page;
        for (int item = kSettingsPages[page].firstItem; item < kSettingsPages[page].endItem; ++item)
            EXPECT_EQ(kDialogItems[item].page, page) << item;
        next = kSettingsPages[page].endItem;
    }
    EXPECT_EQ(next, kDialogItemCount);

    // Collects the setting of every non-repeated item, so that a second item editing the same
    // setting makes insert return false and fails the check.
    std::set<int> settings;
    for (int item = 0; item < kDialogItemCount; ++item) {
        const DialogItem& row = kDialogItems[item];
        ASSERT_GE(row.setting, 0);
        ASSERT_LT(row.setting, kSettingCount);
        const SettingInfo& info = kSettingsCatalogue[row.setting];
        // A catalogue maximum of 0 marks a setting the test treats as unused, so every item must
        // edit a setting with a positive maximum.
        EXPECT_GT(info.maximum, 0) << "item " << item << " edits an unused setting";
        // "Точный" is stored as level 3 and the item that follows it.
        EXPECT_LE(row.high, item == ItemDurakLevelFirst ? kExactLevel : info.maximum) << item;
        EXPECT_GE(row.low, 0) << item;
        // The dialog default must fit the stored range, and must also come back unchanged through
        // ShownValue, so the defaults box never puts up a value its control would move.
        EXPECT_LE(DialogDefault(item), info.maximum) << item;
        // What "По умолчанию" gives, the control can show.
        EXPECT_EQ(ShownValue(item, DialogDefault(item)), DialogDefault(item)) << item;
        // ItemControl::Same items, and the Durak style items from ItemDurakStyleFirst up to
        // ItemDurakDeck, may share a setting with another item, so they are left out of the
        // duplicate check. Every other item must own its setting.
        const bool repeated = row.control == ItemControl::Same || (item >= ItemDurakStyleFirst && item < ItemDurakDeck);
        if (!repeated) {
            EXPECT_TRUE(settings.insert(row.setting).second) << "item " << item << " repeats setting " << row.setting;
        }
    }
    // Item 69 repeats 68 on setting 49; item 196 carries the marriage panel through.
    EXPECT_EQ(kDialogItems[ItemUnderFool + 1].setting, kDialogItems[ItemUnderFool].setting);
    EXPECT_EQ(kDialogItems[ItemMarriagePanel].setting, 196);
    // Carried marks an item whose stored value passes through the dialog untouched; the defaults
    // test below expects it to keep its value where other items take DialogDefault.
    EXPECT_EQ(kDialogItems[ItemMarriagePanel].control, ItemControl::Carried);
}

TEST(SettingsDialogTable, SettledDifferencesAgainstTheCatalogue)
{
    // "По умолчанию" gives what a fresh file has, where the old dialog gave something else.
    const std::pair<int, int> freshDefaults[] = {{34, 17}, {36, 0}, {175, 3}, {187, 1}, {189, 1}, {212, 0}};
    // Each pair is an item and the value DialogDefault must give it; for example, item 34 must
    // default to 17.
    for (const auto& [item, value] : freshDefaults) EXPECT_EQ(DialogDefault(item), value) << item;
    EXPECT_EQ(DialogDefault(ItemCardBack), kCardBackBase + 7);

    // Stored values past what a control shows come up as its nearest choice.
    struct Shown {
        // item is the dialog item, stored the value held in its setting, and shown what ShownValue
        // must turn it into.
        int item;
        int stored;
        int shown;
    };
    // The cases follow three rules. A value past a list's last choice comes down to that choice:
    // 18 becomes 17 on item 34, and 17 becomes 16 for a 17-entry list. A deck size between two
    // buttons goes to the nearer button: 37 to 36, 39 to 40, and 0 up to 20. An edit box lifts a
    // value below its minimum to that minimum, so 0 becomes 100 on item 162.
    const Shown cases[] = {
        {ItemFirstMove, 10, 3},  // setting 1: four choices, maximum 10
        {28, 5000, 1},          // setting 13: a check box
        {34, 18, 17},           // setting 15: themes 0 … 17
        {ItemReshuffle1Value, 17, 16},  // setting 177: 17 list entries
        {ItemReshuffle2Value, 30, 30},  // setting 179: 31 entries "9" … "39"
        {ItemPenalty1Value, 13, 12},    // setting 185: 13 entries
        {ItemDurakDeck, 37, 36},  // deck sizes between the buttons
        {ItemDurakDeck, 39, 40},
        {ItemDurakDeck, 0, 20},
        {ItemOchkoDeck, 53, 52},
        {ItemShufflePasses, 0, 1},  // edits below their minimum
        {162, 0, 100},
        {165, 0, 1},
    };
    for (const Shown& c : cases) EXPECT_EQ(ShownValue(c.item, c.stored), c.shown) << c.item << " " << c.stored;

    // The tree's node 8 and nodes outside it.
    EXPECT_EQ(PageOfNode(kGamesNode), PageDurak);
    // Node 22 and node -1 lie outside the tree and fall back to PageCards.
    EXPECT_EQ(PageOfNode(22), PageCards);
    EXPECT_EQ(PageOfNode(-1), PageCards);
    EXPECT_EQ(PageOfNode(21), PageHearts);
    // PageOfNode must undo NodeOfPage for every page, so no two pages share a node.
    for (int page = 0; page < kSettingsPageCount; ++page) EXPECT_EQ(PageOfNode(NodeOfPage(page)), page);
}

TEST(SettingsDialogTable, NumberEditsClampTypedAndPastedText)
{
    struct Typed {
        int item;
        const char* text;
        int value;
    };
    // EditValue clamps typed text to the item's range. Empty, negative or non-numeric text gives
    // the minimum, which is 1 for ItemShufflePasses. A number above the range gives the maximum,
    // 10000. This holds even for 99999999999999, which does not fit in an int.
    const Typed typed[] = {
        {ItemShufflePasses, "0", 1},    {ItemShufflePasses, "20000", 10000}, {ItemShufflePasses, "", 1},
        {ItemShufflePasses, "-5", 1},   {ItemShufflePasses, "600", 600},     {ItemShufflePasses, "99999999999999", 10000},
        {162, "50", 100},               {162, "40000", 30000},               {163, "0", 1},
        {164, "1001", 1000},            {165, "21", 20},                     {170, "abc", 1},
    };
    for (const Typed& t : typed) EXPECT_EQ(EditValue(t.item, t.text), t.value) << t.item << " '" << t.text << "'";
    // PastedEditValue accepts a trailing newline and clamps a number that is too large. It returns
    // -1 for text that is not wholly a number, such as "twelve", "12 cards" or an empty string, in
    // the cases where EditValue would give the minimum.
    EXPECT_EQ(PastedEditValue(ItemShufflePasses, "250\n"), 250);
    EXPECT_EQ(PastedEditValue(ItemShufflePasses, "25000"), 10000);
    EXPECT_EQ(PastedEditValue(ItemShufflePasses, "twelve"), -1);
    EXPECT_EQ(PastedEditValue(ItemShufflePasses, "12 cards"), -1);
    EXPECT_EQ(PastedEditValue(ItemShufflePasses, ""), -1);
}

TEST(SettingsDialogTable, EveryNamedItemIsTheControlItsRulesMean)
{
    // Adding an item moves the ones after it: each name must still find its own control.
    const std::pair<int, const char*> named[] = {
        {ItemSuitOrderFirst, "ImageSuitOrder0"},        {ItemAnimationSpeed, "TrackBarAnimationSpeed"},
        {ItemAnimation, "CheckBoxAnimation"},            {ItemShufflePasses, "EditShuffle"},
        {ItemBackground, "ImageBackground"},             {ItemCardBack, "ImageBack"},
        {ItemEffects, "RadioGroupEffect"},              {ItemVoice, "RadioGroupVoice"},
        {ItemVoiceSex, "RadioGroupSex"},                {ItemMinimize, "RadioGroupMinimize"},
        {ItemHotKey, "ComboBoxHotKey"},                 {ItemColourTheme, "RadioGroupColorTheme"},
        {ItemOnlineMenu, "CheckBoxOnMoney"},            {ItemTableScale, "RadioGroupTableScale"},
        {ItemAssistantSticks, "RadioGroup4"},           {ItemAssistantVertical, "RadioGroup5"},
        {ItemAssistantColourFirst, "ImageColorTrump"},  {ItemDurakStyleFirst, "RadioGroupStyleGame"},
        {ItemDurakLevelFirst, "RadioGroupLevel"},       {ItemDurakSharperFirst, "RadioGroupLevelSharper"},
        {ItemDurakDeck, "RadioButtonPack"},             {ItemDurakPlayers, "RadioGroupPlayers"},
        {ItemFirstMove, "RadioGroupFirstMove"},         {ItemUnderFool, "RadioButtonFirstMove"},
        {ItemEndgameHints, "CheckBoxEndgameHints"},     {ItemExactEnding, "RadioGroupLevelExact"},
        {ItemBuraEnd, "RadioGroupBuraEnd"},             {ItemBuraCombinations, "RadioGroupBuraCombinations"},
        {ItemBuraOrder, "RadioGroupBuraStarshinstvoKombinasy"},
        {ItemBuraHigherWins, "RadioGroupBuraPobedaStarsheiKombinasy"},
        {ItemBuraBust, "RadioGroupBuraPerebor"},        {ItemBurkozelCombinations, "RadioGroupBurkozelCombinations"},
        {ItemBurkozelOrder, "RadioGroupBurkozelStarshinstvoKombinasy"},
        {ItemBurkozelHigherWins, "RadioGroupBurkozelPobedaStarsheiKombinasy"},
        {ItemKingFirst, "CheckBoxKing1"},               {ItemKingPraiseFirst, "CheckBoxKing15"},
        {ItemKingEnd, "RadioGroupKingLevel"},           {ItemOchkoDeck, "RadioButtonPackOchko"},
        {ItemPokerJokerWild, "RadioGroupPokerJokerZamenyaet"},
        {ItemPokerJokerWins, "RadioGroupPokerJokerPobeda"},
        {ItemReshuffle1, "CheckBox1000Reshuffle1"},     {ItemReshuffle1Value, "ComboBoxReshuffle1"},
        {ItemReshuffle2, "CheckBox1000Reshuffle2"},     {ItemReshuffle2Value, "ComboBoxReshuffle2"},
        {ItemPenalty1, "CheckBox1000Penalties1"},       {ItemPenalty1Value, "ComboBoxPenalties1"},
        {ItemMarriagePanel, "Panel1000Marriage"},
    };
    // Every named constant must index a row carrying the expected control name, so inserting an
    // item that shifts the indices shows up here.
    for (const auto& [item, name] : named) EXPECT_STREQ(kDialogItems[item].name, name) << item;
    // The page checks pin ItemTableScale to PageCommon and ItemEndgameHints to PageDurak, besides
    // the settings those items edit.
    EXPECT_EQ(kDialogItems[ItemTableScale].setting, TableScaleSetting);
    EXPECT_EQ(kDialogItems[ItemTableScale].page, PageCommon);
    EXPECT_EQ(kDialogItems[ItemEndgameHints].setting, DurakEndgameHints);
    EXPECT_EQ(kDialogItems[ItemExactEnding].setting, DurakExactEndgame);
    EXPECT_EQ(kDialogItems[ItemEndgameHints].page, PageDurak);
}

TEST(SettingsDialogTable, NamesFindTheirItemsAndPages)
{
    // CheckBoxTravel is item 76 and edits DurakTravel. An unknown name gives -1, and PageNamed
    // knows only page names, so an item's name also gives -1 there.
    EXPECT_EQ(ItemNamed("CheckBoxTravel"), 76);
    EXPECT_EQ(kDialogItems[ItemNamed("CheckBoxTravel")].setting, DurakTravel);
    EXPECT_EQ(ItemNamed("RadioGroupFirstMove"), ItemFirstMove);
    EXPECT_EQ(ItemNamed("NoSuchControl"), -1);
    EXPECT_EQ(PageNamed("TabSheetDurak"), PageDurak);
    EXPECT_EQ(PageNamed("TabSheet1000"), Page1000);
    EXPECT_EQ(PageNamed("CheckBoxTravel"), -1);
}

// Each test gets a fresh LiveSettings, which the model reads when it is constructed.
class SettingsModelTest : public ::testing::Test {
protected:
    LiveSettings live;
};

TEST_F(SettingsModelTest, OnlyLoadedPagesAreWrittenInItemOrder)
{
    live.Set(DurakTravel, 1);
    SettingsDialogModel model(live);
    // No page is loaded yet, so the model has nothing to write.
    EXPECT_TRUE(model.WriteList().empty());
    model.LoadPage(PageDurak);
    const auto pairs = model.WriteList();
    // PageDurak writes 37 pairs, led by setting 58 with value 5. Index 76 - 50 holding item 76
    // (setting 17, CheckBoxTravel) shows that the page starts at item 50. The value 1 is the one
    // set on live before the model was built.
    ASSERT_EQ(pairs.size(), 37u);
    EXPECT_EQ(pairs.front(), std::make_pair(58, 5));
    EXPECT_EQ(pairs[76 - 50], std::make_pair(17, 1));
    EXPECT_EQ(pairs.back().first, DurakExactEndgame);
    model.LoadPage(PageCards);
    // Loading PageCards brings the total to 52 pairs, and setting 39 moves to the front. The list
    // follows item order, with Cards before Durak, not the order in which pages were loaded.
    EXPECT_EQ(model.WriteList().size(), 52u);
    EXPECT_EQ(model.WriteList().front().first, 39);
}

TEST_F(SettingsModelTest, DefaultsCoverTheOpenPageOrEveryPageAndCarryTheMarriagePanel)
{
    // Gives every used setting a value other than its catalogue default (1 where the default is 0,
    // otherwise 0), so values that match DialogDefault can only have come from the defaults box.
    for (int n = 0; n < kSettingCount; ++n)
        if (kSettingsCatalogue[n].maximum > 0)
            live.Set(n, kSettingsCatalogue[n].defaultValue == 0 ? 1 : 0);
    live.Set(196, 0);
    SettingsDialogModel model(live);
    model.LoadPage(PageSound);
    model.SetValue(17, 3);
    // Ticking OpenPage resets the open page's items at once, so item 17's edit to 3 is undone to
    // 0.
    model.TickDefaults(DefaultsBox::OpenPage, PageSound);
    EXPECT_EQ(model.Value(17), 0);
    model.SetValue(17, 2);  // the box still covers the page: its default is written
    auto pairs = model.WriteList();
    // PageSound writes 4 pairs, and the first is setting 30 written as its default 0, not the edit
    // to 2.
    ASSERT_EQ(pairs.size(), 4u);
    EXPECT_EQ(pairs[0], std::make_pair(30, 0));

    // AllPages reaches items on pages that were never loaded, so WriteList returns one pair for
    // every item, in item order.
    model.TickDefaults(DefaultsBox::AllPages, PageSound);
    pairs = model.WriteList();
    ASSERT_EQ(pairs.size(), static_cast<size_t>(kDialogItemCount));
    for (int item = 0; item < kDialogItemCount; ++item) {
        EXPECT_EQ(pairs[item].first, kDialogItems[item].setting);
        const int expected = item == ItemMarriagePanel ? 0 : DialogDefault(item);  // 196 is carried, never defaulted
        EXPECT_EQ(pairs[item].second, expected) << item;
    }
    // Applied clears both the defaults box and the changed flag.
    model.Applied();
    EXPECT_EQ(model.Defaults(), DefaultsBox::None);
    EXPECT_FALSE(model.Changed());
}

TEST_F(SettingsModelTest, KingNeedsOneDealTypeAndItsPresetsTickTheirSets)
{
    SettingsDialogModel model(live);
    model.LoadPage(PageKing);
    // All eighteen deal-type items are cleared, yet setting 90 is still written as 1 and the rest
    // as 0, because the model keeps the first item ticked so at least one deal type remains.
    for (int item = ItemKingFirst; item < ItemKingEnd; ++item) model.SetValue(item, 0);
    const auto pairs = model.WriteList();
    EXPECT_EQ(pairs[0], std::make_pair(90, 1));
    for (int k = 1; k < 18; ++k) EXPECT_EQ(pairs[k].second, 0) << k;
    EXPECT_EQ(model.Value(ItemKingFirst), 1);

    // KingPreset(1) ticks items 0 to 5 and 14 to 17 of the eighteen; KingPreset(0) ticks items 0
    // to 13.
    model.KingPreset(1);
    for (int k = 0; k < 18; ++k) EXPECT_EQ(model.Value(ItemKingFirst + k), k < 6 || k >= 14 ? 1 : 0) << k;
    model.KingPreset(0);
    for (int k = 0; k < 18; ++k) EXPECT_EQ(model.Value(ItemKingFirst + k), k < 14 ? 1 : 0) << k;
}

TEST_F(SettingsModelTest, DurakPlayerCountsAndTheEnablingRules)
{
    live.Set(DurakPlayersMinusTwo, 2);
    live.Set(DurakStyleFirst + 2, 4);
    SettingsDialogModel model(live);
    model.LoadPage(PageDurak);
    // With the stored player setting at 2, showing count 2 is allowed and DurakStyleItem becomes
    // item 52. The third computer's style 4 enables the sharper item and disables the level item.
    model.ShowDurakCount(2);
    EXPECT_EQ(model.DurakShownCount(), 2);
    EXPECT_EQ(model.DurakStyleItem(), 52);
    EXPECT_TRUE(model.Enabled(model.DurakSharperItem()));
    EXPECT_FALSE(model.Enabled(model.DurakLevelItem()));
    EXPECT_TRUE(model.DurakCountEnabled(2));
    EXPECT_FALSE(model.DurakCountEnabled(3));
    model.ShowDurakCount(4);  // not chosen: refused
    EXPECT_EQ(model.DurakShownCount(), 2);

    // "2 игрока" disables 3 … 6 and shows the computers of two players.
    model.SetValue(ItemDurakPlayers, 0);
    // Player choice 0 switches the shown count to 0 and disables every higher count.
    EXPECT_EQ(model.DurakShownCount(), 0);
    for (int count = 1; count < kDurakCounts; ++count) EXPECT_FALSE(model.DurakCountEnabled(count));
    EXPECT_TRUE(model.Enabled(model.DurakLevelItem()));  // style 5 "Профи"

    // item must be enabled while other holds on, and disabled once other holds off.
    struct Rule {
        int item;
        int other;
        int on;
        int off;
    };
    const Rule rules[] = {
        {ItemAnimationSpeed, ItemAnimation, 1, 0}, {ItemVoice, ItemEffects, 2, 1},
        {ItemVoiceSex, ItemEffects, 3, 0},         {ItemHotKey, ItemMinimize, 3, 2},
        {ItemAssistantVertical, ItemAssistantSticks, 1, 0}, {ItemUnderFool, ItemFirstMove, 0, 1},
        {ItemBuraOrder, ItemBuraCombinations, 2, 1},        {ItemBuraBust, ItemBuraEnd, 0, 1},
        {ItemBurkozelHigherWins, ItemBurkozelCombinations, 2, 0},
        {ItemPokerJokerWins, ItemPokerJokerWild, 1, 0},     {ItemReshuffle1Value, ItemReshuffle1, 1, 0},
        {ItemReshuffle2Value, ItemReshuffle2, 1, 0},        {ItemPenalty1Value, ItemPenalty1, 1, 0},
    };
    // Each rule sets the controlling item to on and then to off, so a rule that ignores its
    // controller fails one of the two checks.
    for (const Rule& rule : rules) {
        model.SetValue(rule.other, rule.on);
        EXPECT_TRUE(model.Enabled(rule.item)) << rule.item;
        model.SetValue(rule.other, rule.off);
        EXPECT_FALSE(model.Enabled(rule.item)) << rule.item;
    }
}

TEST_F(SettingsModelTest, TheExactLevelIsLevelThreeAndTheSettingThatFollowsIt)
{
    struct Case {
        int level;    // setting 63 as stored
        int exact;    // setting 236 as stored
        int shown;    // the first computer's level group
        int chosen;   // what the user picks, −1 nothing
        int written;  // 63 and 236 as written
        int writtenExact;
    };
    const Case cases[] = {
        {3, 1, kExactLevel, -1, 3, 1},
        {3, 0, 3, -1, 3, 0},
        {3, 0, 3, kExactLevel, 3, 1},
        {3, 1, kExactLevel, 2, 2, 0},          // another level clears it
        {3, 1, kExactLevel, 3, 3, 0},
        {1, 1, 1, -1, 1, 0},                   // a stray 236 under another level is cleared
    };
    // Each case gets its own LiveSettings and model, so no stored level or exact flag leaks from
    // one case into the next.
    for (const Case& c : cases) {
        LiveSettings own;
        own.Set(DurakLevelFirst, c.level);
        own.Set(DurakExactEndgame, c.exact);
        SettingsDialogModel model(own);
        model.LoadPage(PageDurak);
        EXPECT_EQ(model.Value(ItemDurakLevelFirst), c.shown) << c.level << c.exact;
        // A chosen value of -1 leaves the level as loaded. Otherwise the choice is made on the
        // level item in use, which the first case group shows as kExactLevel when 63 is 3 and 236
        // is 1.
        if (c.chosen >= 0)
            model.SetValue(model.DurakLevelItem(), c.chosen);
        int level = -1;
        int exact = -1;
        // Scans the whole write list for the two settings; a setting missing from the list leaves
        // -1 and fails the check.
        for (const auto& [setting, value] : model.WriteList()) {
            if (setting == DurakLevelFirst)
                level = value;
            if (setting == DurakExactEndgame)
                exact = value;
        }
        EXPECT_EQ(level, c.written) << c.level << c.exact << c.chosen;
        EXPECT_EQ(exact, c.writtenExact) << c.level << c.exact << c.chosen;
    }
    // The other computers have four levels.
    SettingsDialogModel model(live);
    // No page is loaded here. Choosing kExactLevel on the second computer's level item gives 3,
    // because only the first computer's group has the extra choice.
    model.SetValue(ItemDurakLevelFirst + 1, kExactLevel);
    EXPECT_EQ(model.Value(ItemDurakLevelFirst + 1), 3);
}

TEST_F(SettingsModelTest, SuitSwapsKeepAPermutation)
{
    SettingsDialogModel model(live);
    model.LoadPage(PageCards);
    // SwapSuits(p) exchanges places p and p + 1. The order starts as 0,1,2,3 in settings 170 to
    // 173, so swapping places 0 and 2 gives 1,0,3,2, at indices 5 to 8 of the Cards page's list.
    model.SwapSuits(0);
    model.SwapSuits(2);
    model.SwapSuits(3);  // no place 4: ignored
    const auto pairs = model.WriteList();
    EXPECT_EQ(pairs[5], std::make_pair(170, 1));
    EXPECT_EQ(pairs[6], std::make_pair(171, 0));
    EXPECT_EQ(pairs[7], std::make_pair(172, 3));
    EXPECT_EQ(pairs[8], std::make_pair(173, 2));
}

}  // namespace
}  // namespace tamlo
