/*
 * Exercises the settings dialog end to end: each test builds the main window over a settings file
 * in a temporary folder, opens the dialog on one page, works its controls by object name, then
 * compares the file and the live session settings. FileBytes, StoredSetting and ChangedSettings
 * read the file raw, so a check sees exactly which two-byte setting slots a click or OK wrote.
 * Open has to run first in every test; it writes the stored values, builds and starts the window,
 * opens the dialog and asserts the page shown. form is a QPointer, so after OK or cancel it may be
 * null.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "desktop_links.h"
#include "seats.h"
#include "live_settings.h"
#include "mainunit.h"
#include "propertieunit.h"
#include "settings_dialog.h"
#include "temp_folder.h"

namespace tamlo {
namespace {

std::vector<char> FileBytes(const std::filesystem::path& path)
{
    // Binary mode keeps every byte as stored, and the iterator pair copies the whole file.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int StoredSetting(const std::vector<char>& bytes, int n)
{
    // Player 0's settings follow the header at two bytes each, so setting n starts at kHeaderSize
    // + 2n.
    const std::size_t at = static_cast<std::size_t>(kHeaderSize + 2 * n);  // player 0
    // Low byte first, read as signed 16 bits: bytes 0x03 0x00 give 3, and 0xFF 0xFF give -1. The
    // uint8 casts keep a negative char from spreading its sign before the OR.
    return static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[at]) | (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
}

// The settings whose stored bytes differ between two copies of the file.
std::set<int> ChangedSettings(const std::vector<char>& before, const std::vector<char>& after)
{
    std::set<int> changed;
    // A size difference is reported, but the loop still compares the shorter length.
    EXPECT_EQ(before.size(), after.size());
    // Both bytes of a slot map to one setting: with the header at H, byte H + 5 gives 5 / 2 =
    // setting 2. A byte outside the slots gives -at - 1, which is negative so it cannot pass for a
    // setting; byte 0 gives -1.
    for (std::size_t at = 0; at < before.size() && at < after.size(); ++at)
        if (before[at] != after[at])
            changed.insert(at >= kHeaderSize && at < kHeaderSize + 2 * kSettingCount ? static_cast<int>(at - kHeaderSize) / 2
                                                                                      : -static_cast<int>(at) - 1);
    return changed;
}

// The window with the dialog open on a page; the settings file set up beforehand.
class SettingsDialog : public ::testing::Test {
protected:
    void Open(int page, const std::vector<std::pair<int, int>>& stored = {})
    {
        store.WriteSetting(CardAnimation, 0);  // deals without animation waits
        store.WriteSetting(FirstStartDone, 1);  // Russian, whatever the machine's locale
        // The page is stored as its tree node, so it is converted with NodeOfPage.
        store.WriteSetting(SettingsDialogPage, NodeOfPage(page));
        // Written after the fixed ones, so a test's list can override them.
        for (const auto& [n, value] : stored) store.WriteSetting(n, value);
        window = std::make_unique<TFormMain>(store, QStringLiteral(TAMLO_TEST_RESOURCES));
        window->Start();
        window->OpenSettings();
        form = window->SettingsForm();
        // A failed ASSERT here returns only from Open; the test body still runs on.
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(form->ShownPage(), page);
    }
    // Read afresh at each call, so it shows what has been written up to now.
    std::vector<char> Bytes() const { return FileBytes(store.FilePath()); }
    template <typename T>
    T* Control(const char* name) const
    {
        T* control = form->findChild<T*>(QString::fromLatin1(name));
        // A missing name fails the test with the name printed, and null is returned.
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    // Switches page the way the tree does, by calling its change handler with the page's node.
    void ShowPage(int page) { form->TreeView1Change(NodeOfPage(page)); }
    // Clicks choice k of a radio group.
    void Choose(const char* group, int k) { Control<QGroupBox>(group)->findChildren<QRadioButton*>().at(k)->click(); }

    testing::TempFolder folder;
    SettingsStore store{folder.path()};
    std::unique_ptr<TFormMain> window;
    // Turns null if the dialog is deleted, so tests can accept a dialog that closes either by
    // deletion or by hiding.
    QPointer<TPropertieForm> form;
};

TEST_F(SettingsDialog, OkWithoutAnotherPageWritesOnlyThePageShown)
{
    // Setting 1 holds a value its group cannot show, setting 15 one the theme page cannot.
    Open(PageDurak, {{DurakFirstMove, 7}, {ColourTheme, 18}});
    const auto before = Bytes();
    Control<QCheckBox>("CheckBoxTravel")->click();
    Control<QPushButton>("ButtonOk")->click();
    EXPECT_TRUE(form.isNull() || !form->isVisible());
    const auto after = Bytes();
    // DurakFirstMove changes though nobody touched it: OK rewrites the shown page's items, and 7
    // goes out as 3.
    EXPECT_EQ(ChangedSettings(before, after), (std::set<int>{DurakFirstMove, DurakTravel}));
    EXPECT_EQ(StoredSetting(after, DurakTravel), 1);
    EXPECT_EQ(StoredSetting(after, DurakFirstMove), 3);  // the nearest choice it showed
    // The theme sits on the general page, which is never shown here, so its 18 stays as stored.
    EXPECT_EQ(StoredSetting(after, ColourTheme), 18);
    EXPECT_EQ(window->session().settings.Get(DurakTravel), 1);
}

TEST_F(SettingsDialog, DefaultsOnAllPagesWriteTheDefaultsAndLeaveTheRestAlone)
{
    std::vector<std::pair<int, int>> changed;
    for (int item = 0; item < kDialogItemCount; ++item) {
        const int n = kDialogItems[item].setting;
        // ShownValue turns a shown choice into its stored value. Picking 1 where the default is 0,
        // and 0 elsewhere, aims away from the default, and items where it still lands on the
        // default are not written.
        const int value = ShownValue(item, DialogDefault(item) == 0 ? 1 : 0);
        if (value != DialogDefault(item))
            changed.emplace_back(n, value);
    }
    changed.emplace_back(196, 0);
    changed.emplace_back(PlayersSortColumn, 3);  // outside the dialog
    Open(PageSound, changed);
    const auto before = Bytes();
    Control<QCheckBox>("CheckBoxDefaultOpenPage")->click();
    Control<QCheckBox>("CheckBoxDefaultAllPages")->click();
    // Ticking the all-pages box clears the one-page box, so the two exclude each other.
    EXPECT_FALSE(Control<QCheckBox>("CheckBoxDefaultOpenPage")->isChecked());
    Control<QPushButton>("ButtonOk")->click();
    const auto after = Bytes();
    std::set<int> items;
    for (int item = 0; item < kDialogItemCount; ++item) {
        items.insert(kDialogItems[item].setting);
        if (item != ItemMarriagePanel) {
            EXPECT_EQ(StoredSetting(after, kDialogItems[item].setting), DialogDefault(item)) << item;
        }
    }
    EXPECT_EQ(StoredSetting(after, 196), 0);
    // Every changed slot must belong to a dialog item and must not be 196; a changed header byte
    // gives a negative number and fails too.
    for (int n : ChangedSettings(before, after)) EXPECT_TRUE(items.count(n) == 1 && n != 196) << n;
    EXPECT_EQ(StoredSetting(after, PlayersSortColumn), 3);
}

TEST_F(SettingsDialog, CancelWritesNothingButPutsBackABackgroundClickedBefore)
{
    Open(PageBackground, {{BackgroundPicture, 2}});
    const auto before = Bytes();
    Control<QToolButton>("ImageBackground5")->click();
    EXPECT_EQ(StoredSetting(Bytes(), BackgroundPicture), 5);  // stored at the click
    EXPECT_EQ(window->session().settings.Get(BackgroundPicture), 5);
    ShowPage(PageSound);
    Choose("RadioGroupEffect", 3);
    // Escape cancels: the sound choice is never written, and the background goes back to 2 in both
    // the file and the session.
    QTest::keyClick(form, Qt::Key_Escape);
    // Only the page setting differs from before, so a cancel still stores the dialog's page.
    EXPECT_EQ(ChangedSettings(before, Bytes()), (std::set<int>{SettingsDialogPage}));
    EXPECT_EQ(window->session().settings.Get(BackgroundPicture), 2);
    EXPECT_EQ(window->session().settings.Get(SoundEffects), 0);
}

TEST_F(SettingsDialog, AfterApplyCancelKeepsWhatWasApplied)
{
    Open(PageBack);
    Control<QToolButton>("ImageBack3")->click();
    // Apply writes and keeps the dialog open; the later cancel drops only what came after it.
    Control<QPushButton>("ButtonPrimenit")->click();
    ASSERT_TRUE(form->isVisible());
    Control<QToolButton>("ImageBack9")->click();
    Control<QPushButton>("ButtonCancel")->click();
    EXPECT_EQ(window->session().settings.CardBackPicture(), 3);
    // CardBackPicture gives the picture number, while the file holds it offset by kCardBackBase.
    EXPECT_EQ(StoredSetting(Bytes(), CardBackImage), kCardBackBase + 3);
}

TEST_F(SettingsDialog, EveryPageChangedThroughItsControlIsInForceAfterOk)
{
    Open(PageCards);
    struct Case {
        int page;
        const char* name;
        int choice;  // radio or list index; 1 ticks a box; a number for an edit
        int setting;
        int value;
    };
    // Where value differs from choice, the dialog converts it: 20000 typed into EditShuffle is
    // held at 10000, 5 typed into EditPokerNachSumma ends as 100, and a deck radio stores a card
    // count such as 24 or 52.
    const Case cases[] = {
        {PageCards, "RadioGroupDeck", 3, DeckFaceSet, 3},
        {PageCards, "EditShuffle", 20000, ShufflePasses, 10000},
        {PageBackground, "ImageBackground7", 0, BackgroundPicture, 7},
        {PageBack, "ImageBack12", 0, CardBackImage, kCardBackBase + 12},
        {PageSound, "RadioGroupEffect", 2, SoundEffects, 2},
        {PageStatistics, "CheckBoxStatistica", 0, ShowStatistics, 0},
        {PageNetwork, "RadioGroupDisconnectGame", 1, NetworkRestartAfterBreak, 1},
        {PageCommon, "CheckBoxStatusBar", 0, ShowStatusBar, 0},
        {PageAssistant, "ImageColorTrump6", 0, 86, 6},
        {PageDurak, "RadioButtonPack2", 0, DurakDeckSize, 24},
        {PageBelka, "RadioGroupBelkaLevel", 0, 166, 0},
        {PageBura, "RadioGroupBuraEnd", 1, 125, 1},
        {PageBurkozel, "RadioGroupBurkozelKartyMoskvy", 2, 138, 2},
        {PageDeberts, "RadioGroupDebertsPlay", 3, 221, 3},
        {PageKing, "CheckBoxKing15", 1, 104, 1},
        {PageKosynka, "RadioGroupKosynkaSdavatKarty", 0, 155, 0},
        {PageOchko, "RadioButtonPackOchko9", 0, OchkoDeckSize, 52},
        {PagePoker, "EditPokerNachSumma", 5, 112, 100},
        {PageSaper, "RadioGroupSaperDamaLezhit", 4, 165, 4},
        {PageTuzatu, "RadioGroupTuzatuSbrosKart", 1, 153, 1},
        {Page1000, "ComboBoxReshuffle2", 30, 179, 30},
        {PageHearts, "RadioGroupHeartsDama", 0, 162, 0},
    };
    for (const Case& c : cases) {
        ShowPage(c.page);
        QWidget* control = form->findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(control, nullptr) << c.name;
        if (auto* group = qobject_cast<QGroupBox*>(control)) {
            group->findChildren<QRadioButton*>().at(c.choice)->click();
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            // The typed digits replace the whole text. editingFinished is emitted by hand, since
            // the edit neither loses focus nor gets Return.
            edit->selectAll();
            QTest::keyClicks(edit, QString::number(c.choice));
            emit edit->editingFinished();
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            // setCurrentIndex does not emit activated, which Qt sends only for user choices, so it
            // is emitted by hand.
            combo->setCurrentIndex(c.choice);
            emit combo->activated(c.choice);
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            button->click();
        }
    }
    // The combo box is enabled by its box, ticked through the keyboard's Space.
    ShowPage(Page1000);
    QTest::keyClick(Control<QCheckBox>("CheckBox1000Reshuffle2"), Qt::Key_Space);
    EXPECT_TRUE(Control<QComboBox>("ComboBoxReshuffle2")->isEnabled());
    // The 5 typed earlier already shows as 100, before OK.
    EXPECT_EQ(Control<QLineEdit>("EditPokerNachSumma")->text(), QStringLiteral("100"));
    Control<QPushButton>("ButtonOk")->click();

    const LiveSettings& live = window->session().settings;
    for (const Case& c : cases) EXPECT_EQ(live.Get(c.setting), c.value) << c.name;
    EXPECT_EQ(live.Get(178), 1);
    // Unticking the status bar box hides the main window's bar once OK is pressed.
    EXPECT_TRUE(window->statusBar()->isHidden());
}

TEST_F(SettingsDialog, ANewPlayerCountOrDeckDealsANewDurakGameAtOnce)
{
    Open(PageDurak);
    // Choice 2 of the players group is expected to give 4 seats.
    Choose("RadioGroupPlayers", 2);
    Control<QRadioButton>("RadioButtonPack2")->click();
    Control<QPushButton>("ButtonOk")->click();
    // Gives the new deal 50 ms of event processing before the table is read.
    QTest::qWait(50);
    const Session& session = window->session();
    EXPECT_EQ(session.Game().Seats(session), 4);
    // A copy is recounted, so the session's own table is left as it was; the pile counts then add
    // up to the 24 cards RadioButtonPack2 asks for.
    CardTable table = session.table;
    table.Recount();
    int cards = 0;
    for (int pile = 0; pile < kPileCount; ++pile) cards += table.pileCount[pile];
    EXPECT_EQ(cards, 24);
}

TEST_F(SettingsDialog, ARuleChangedInTheDialogActsInTheNextDeal)
{
    Open(PageDurak);
    Choose("RadioGroupDurakTrumpsCardsMax", 0);  // no trump in a dealt hand
    Choose("RadioGroupFirstMove", 2);            // the player always leads: nothing is played yet
    Control<QPushButton>("ButtonOk")->click();
    // Three deals, each started through the menu handler, make a pass by chance less likely.
    for (int deal = 0; deal < 3; ++deal) {
        window->MNewGameClick();
        const CardTable& table = window->session().table;
        // The trump is taken as the suit of the first card in the stock's grid row.
        const int trump = table.grid[DurakStock][0].suit;
        // Hands 0 and 1 are checked, and only slots that hold a card.
        for (int hand = 0; hand < 2; ++hand)
            for (int slot = 0; slot < kSlotCount; ++slot) {
                if (table.IsPresent(hand, slot)) {
                    EXPECT_NE(table.SuitAt(hand, slot), trump) << "deal " << deal << " hand " << hand;
                }
            }
    }
}

TEST_F(SettingsDialog, ResettingAllStatisticsPutsTheIqBackAndDisablesItself)
{
    Open(PageStatistics);
    Session& session = window->session();
    // Value-initialised, so every other game's counts are zero.
    GameStatistics statistics{};
    statistics[0] = {5, 2, 1};
    ASSERT_EQ(store.SaveStatistics(statistics), StoreStatus::Ok);
    // An IQ away from 100 is written to the header so the reset has something to put back.
    session.players.iq[0] = 131.5;
    ASSERT_EQ(store.WriteHeader(session.players), StoreStatus::Ok);
    Control<QRadioButton>("RadioButtonSbrosStatistica2")->click();
    Control<QPushButton>("ButtonNullStatistics")->click();
    PlayerDirectory players;
    ASSERT_EQ(store.ReadHeader(players), StoreStatus::Ok);
    // The reset rewrites the header's IQ to 100 and clears the victories, both in the file and in
    // the session's copy.
    EXPECT_DOUBLE_EQ(players.iq[0], 100.0);
    ASSERT_EQ(store.LoadStatistics(statistics), StoreStatus::Ok);
    EXPECT_EQ(statistics[0][Victories], 0);
    EXPECT_EQ(session.statistics[0][Victories], 0);
    // After a reset, the reset button and the first reset choice are disabled.
    EXPECT_FALSE(Control<QPushButton>("ButtonNullStatistics")->isEnabled());
    EXPECT_FALSE(Control<QRadioButton>("RadioButtonSbrosStatistica1")->isEnabled());
}

TEST_F(SettingsDialog, SearchingForMistakesRepairsTheFileAndSaysHowMany)
{
    Open(PageCommon);
    ASSERT_EQ(store.WriteSetting(SoundEffects, 9), StoreStatus::Ok);  // past its maximum 3
    Control<QPushButton>("ButtonSearchMistakes")->click();
    // The out-of-range 9 is set to 0, not held at 3, and the label ends with the count of one
    // mistake.
    EXPECT_EQ(StoredSetting(Bytes(), SoundEffects), 0);
    EXPECT_TRUE(Control<QLabel>("LabelMistakes")->text().endsWith(QStringLiteral("1")));
    EXPECT_FALSE(Control<QLabel>("LabelMistakes1")->text().isEmpty());
    // The search button disables itself once it has run.
    EXPECT_FALSE(Control<QPushButton>("ButtonSearchMistakes")->isEnabled());
}

TEST_F(SettingsDialog, DurakPlayerButtonsFollowThePlayerCount)
{
    // With 2 stored in DurakPlayersMinusTwo, ButtonPlayer4 is enabled and ButtonPlayer5 is not.
    Open(PageDurak, {{DurakPlayersMinusTwo, 2}, {DurakStyleFirst + 2, 4}});
    Control<QPushButton>("ButtonPlayer4")->click();
    EXPECT_EQ(form->model().DurakShownCount(), 2);
    EXPECT_TRUE(Control<QGroupBox>("RadioGroupLevelSharper")->isEnabled());
    EXPECT_FALSE(Control<QGroupBox>("RadioGroupLevel")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("ButtonPlayer5")->isEnabled());
    // Dropping to choice 0 disables every player button, and the shown count falls to 0.
    Choose("RadioGroupPlayers", 0);
    for (const char* name : {"ButtonPlayer3", "ButtonPlayer4", "ButtonPlayer5", "ButtonPlayer6"})
        EXPECT_FALSE(Control<QPushButton>(name)->isEnabled()) << name;
    EXPECT_EQ(form->model().DurakShownCount(), 0);
    EXPECT_TRUE(Control<QGroupBox>("RadioGroupStyleGame")->findChildren<QRadioButton*>().at(5)->isChecked());
}

TEST_F(SettingsDialog, TheExactLevelIsTheFirstComputersOnlyAndIsStoredAsSuperAndItsOwnSetting)
{
    Open(PageDurak, {{DurakPlayersMinusTwo, 1}, {DurakExactEndgame, 0}, {DurakEndgameHints, 1}});
    auto* exact = Control<QRadioButton>("RadioGroupLevelExact");
    // Shown for ButtonPlayer2's level and hidden for ButtonPlayer3's.
    EXPECT_FALSE(exact->isHidden());
    Control<QPushButton>("ButtonPlayer3")->click();
    EXPECT_TRUE(exact->isHidden());
    Control<QPushButton>("ButtonPlayer2")->click();
    ASSERT_FALSE(exact->isHidden());
    exact->click();
    Control<QCheckBox>("CheckBoxEndgameHints")->click();
    const auto before = Bytes();
    Control<QPushButton>("ButtonOk")->click();
    const auto after = Bytes();
    // Exact is stored as level 3 plus DurakExactEndgame 1, and on reopening the dialog reads the
    // pair back as exact. The hints box, stored as 1, is written 0 by its click.
    EXPECT_EQ(ChangedSettings(before, after), (std::set<int>{DurakLevelFirst, DurakExactEndgame, DurakEndgameHints}));
    EXPECT_EQ(StoredSetting(after, DurakLevelFirst), 3);
    EXPECT_EQ(StoredSetting(after, DurakExactEndgame), 1);
    EXPECT_EQ(StoredSetting(after, DurakEndgameHints), 0);

    // Opened again it shows "Точный"; the table scale sits on the general page.
    window->OpenSettings();
    form = window->SettingsForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(Control<QRadioButton>("RadioGroupLevelExact")->isChecked());
    ShowPage(PageCommon);
    Choose("RadioGroupTableScale", 1);
    Control<QPushButton>("ButtonOk")->click();
    EXPECT_EQ(StoredSetting(Bytes(), TableScaleSetting), 1);
    EXPECT_EQ(window->session().settings.Get(TableScaleSetting), 1);
}

TEST_F(SettingsDialog, TheWindowsThemeResizesTheDialog)
{
    Open(PageCommon, {{ColourTheme, 3}});
    EXPECT_EQ(form->size(), QSize(630, 482));
    Choose("RadioGroupColorTheme", 17);
    // Choosing the theme resizes the open dialog before OK, from 630 by 482 under 3 to 624 by 476
    // under 17, 6 pixels less each way; cancel keeps 3.
    EXPECT_EQ(form->size(), QSize(624, 476));
    Control<QPushButton>("ButtonCancel")->click();
    EXPECT_EQ(window->session().settings.Get(ColourTheme), 3);
}

TEST_F(SettingsDialog, TabFromTheTreeReachesEveryEnabledControlOfEachPage)
{
    Open(PageCards);
    form->show();
    // The form is made active so Tab keys move its focus.
    QApplication::setActiveWindow(form);
    for (int page = 0; page < kSettingsPageCount; ++page) {
        ShowPage(page);
        form->tree()->setFocus();
        std::set<QWidget*> reached;
        // At most 400 Tabs, so a focus chain that never returns to the tree still ends the loop.
        for (int step = 0; step < 400; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            if (focus == form->tree())
                break;
            // The focus widget and each parent up to the form count as reached, so a group counts
            // as reached when one of its radios gets focus.
            for (QWidget* w = focus; w && w != form; w = w->parentWidget()) reached.insert(w);
        }
        const SettingsPageInfo& info = kSettingsPages[page];
        for (int item = info.firstItem; item < info.endItem; ++item) {
            const auto* control = form->findChild<QWidget*>(QString::fromLatin1(kDialogItems[item].name));
            // Hidden and disabled items are skipped, as Tab passes over them.
            if (!control || !control->isVisibleTo(form) || !control->isEnabled())
                continue;
            bool focusable = control->focusPolicy() & Qt::TabFocus;
            for (QWidget* child : control->findChildren<QWidget*>()) focusable = focusable || (child->focusPolicy() & Qt::TabFocus);
            if (!focusable)
                continue;  // a picture the buttons beside it change
            bool found = reached.count(const_cast<QWidget*>(control)) > 0;
            for (QWidget* child : control->findChildren<QWidget*>()) found = found || reached.count(child) > 0;
            EXPECT_TRUE(found) << kDialogItems[item].name;
        }
        // These three must be reached from every page.
        for (const char* name : {"CheckBoxDefaultOpenPage", "ButtonOk", "ButtonHelpNet2"})
            EXPECT_TRUE(reached.count(form->findChild<QWidget*>(QString::fromLatin1(name)))) << name << " on page " << page;
    }
}

TEST_F(SettingsDialog, EveryFocusableControlHasAName)
{
    Open(PageCards);
    for (int page = 0; page < kSettingsPageCount; ++page) ShowPage(page);
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        // Scroll bars and scroll areas are passed over, as are widgets Tab never reaches.
        if (!(widget->focusPolicy() & Qt::TabFocus) || widget->inherits("QScrollBar") || widget->inherits("QScrollArea"))
            continue;
        QString name = widget->accessibleName();
        // A button without an accessible name is named by its text.
        if (const auto* button = qobject_cast<QAbstractButton*>(widget); button && name.isEmpty())
            name = button->text();
        EXPECT_FALSE(name.trimmed().isEmpty()) << widget->objectName().toStdString() << " "
                                               << widget->metaObject()->className();
    }
    // Picture buttons count from 0 in their object names and from 1 in their accessible names.
    EXPECT_EQ(Control<QToolButton>("ImageBack0")->accessibleName(), QStringLiteral("Рубашка 1"));
    EXPECT_EQ(Control<QToolButton>("ImageBackground20")->accessibleName(), QStringLiteral("Фон 21"));
}

TEST_F(SettingsDialog, EveryControlFitsAcrossItsPageAt1024By600)
{
    Open(PageCards);
    form->show();
    EXPECT_LE(form->width(), 1024);
    EXPECT_LE(form->height(), 600);
    for (int page = 0; page < kSettingsPageCount; ++page) {
        ShowPage(page);
        // Lets the shown page lay itself out before it is measured.
        QApplication::processEvents();
        QScrollArea* area = form->PageArea(page);
        const int visibleWidth = area->viewport()->width();
        for (QWidget* widget : area->widget()->findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(form))
                continue;
            // Each visible widget's box, in the page widget's coordinates, must start at 0 or
            // later and end within the viewport, so nothing needs horizontal scrolling.
            const QRect box(widget->mapTo(area->widget(), QPoint()), widget->size());
            EXPECT_GE(box.left(), 0) << widget->objectName().toStdString();
            EXPECT_LE(box.right(), visibleWidth) << page << " " << widget->objectName().toStdString();
        }
    }
}

TEST_F(SettingsDialog, ANameOpensItsPageWithTheFocusOnItsControl)
{
    Open(PageSound);
    form->show();
    QApplication::setActiveWindow(form);
    struct Named {
        const char* name;
        int page;
    };
    const Named names[] = {{"CheckBoxTravel", PageDurak},         {"RadioGroupFirstMove", PageDurak},
                           {"EditPokerShag", PagePoker},          {"CheckBoxSmailik", PageCommon},
                           {"ImageBack4", PageBack},              {"RadioButtonFirstMove2", PageDurak},
                           {"TabSheetKing", PageKing},            {"CheckBox1000VlezatNaBochku", Page1000}};
    for (const Named& n : names) {
        ASSERT_TRUE(form->FocusNamed(QString::fromLatin1(n.name))) << n.name;
        EXPECT_EQ(form->ShownPage(), n.page) << n.name;
        QWidget* focus = QApplication::focusWidget();
        QWidget* control = form->findChild<QWidget*>(QString::fromLatin1(n.name));
        // The one name beginning with T is checked only for the page it opens.
        if (n.name[0] != 'T') {
            EXPECT_TRUE(focus == control || control->isAncestorOf(focus)) << n.name;
        }
    }
    ASSERT_TRUE(form->FocusNamed(QStringLiteral("CheckBoxDefaultAllPages")));
    EXPECT_EQ(form->ShownPage(), PageSound);  // the page it opened on
    // An unknown name returns false.
    EXPECT_FALSE(form->FocusNamed(QStringLiteral("CheckBoxNoSuchThing")));
}

TEST_F(SettingsDialog, KeyboardAloneChangesADurakRule)
{
    Open(PageDurak);
    form->show();
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(form->FocusNamed(QStringLiteral("CheckBoxTravel")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // Return acts as OK: the dialog closes and the travel setting is written.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(form.isNull() || !form->isVisible());
    EXPECT_EQ(StoredSetting(Bytes(), DurakTravel), 1);
}

TEST_F(SettingsDialog, PastingIntoANumberEditTakesNumbersOnlyAndKeepsTheClipboard)
{
    Open(PageCards);
    auto* edit = Control<QLineEdit>("EditShuffle");
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText(QStringLiteral("several cards"));
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    // Text with no digits leaves 600, and the clipboard keeps its text.
    EXPECT_EQ(edit->text(), QStringLiteral("600"));
    EXPECT_EQ(clipboard->text(), QStringLiteral("several cards"));
    clipboard->setText(QStringLiteral("123456"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    // 123456 is held at 10000, the same cap as 20000 typed in.
    EXPECT_EQ(edit->text(), QStringLiteral("10000"));
    EXPECT_EQ(clipboard->text(), QStringLiteral("123456"));
    Control<QPushButton>("ButtonOk")->click();
    EXPECT_EQ(window->session().settings.Get(ShufflePasses), 10000);
}

TEST_F(SettingsDialog, AFailedWriteShowsMessage7AndKeepsTheDialogOpen)
{
    Open(PageDurak);
    Control<QCheckBox>("CheckBoxTravel")->click();
    // The file turns into a folder: nothing can be written any more.
    std::filesystem::remove(store.FilePath());
    std::filesystem::create_directory(store.FilePath());
    QString shown;
    // Runs once the message's own event loop is going: it reads the shown text and rejects the
    // message so ButtonOKClick can return.
    QTimer::singleShot(0, [&shown] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->objectName() == "TEndForm") {
            shown = modal->findChild<QLabel*>(QStringLiteral("LabelMessage"))->text();
            static_cast<QDialog*>(modal)->reject();
        }
    });
    // With the write failing, OK returns false and leaves the dialog up.
    EXPECT_FALSE(form->ButtonOKClick(true));
    EXPECT_TRUE(form->isVisible());
    // Message 7 is text 505 + 7 of the language.
    EXPECT_EQ(shown.toStdString(), window->language().Text(505 + 7));
    // The session keeps the old value, 0.
    EXPECT_EQ(window->session().settings.Get(DurakTravel), 0);
    // Removes the empty folder standing in the file's place.
    std::filesystem::remove(store.FilePath());
}

TEST_F(SettingsDialog, ClearingAShortcutBoxRemovesOnlyOurOwnFile)
{
    testing::TempFolder home;
    const QByteArray oldHome = qgetenv("HOME");
    // Data, config and home are pointed into a temporary folder before Open, so any desktop entry
    // is written there.
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(home.path().string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home.path() / "config").string()));
    qputenv("HOME", QByteArray::fromStdString(home.path().string()));
    Open(PageCommon);
    auto* menu = Control<QCheckBox>("CheckBoxMenuStart");
    EXPECT_FALSE(menu->isChecked());
    menu->click();
    Control<QPushButton>("ButtonPrimenit")->click();
    ASSERT_TRUE(DesktopEntryExists(ShortcutMenu));
    QFile written(DesktopEntryPath(ShortcutMenu));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    // The entry runs this very executable with --settings.
    EXPECT_TRUE(text.contains("Exec=\"" + QCoreApplication::applicationFilePath().toUtf8() + "\" --settings"));
    written.close();
    menu->click();
    Control<QPushButton>("ButtonPrimenit")->click();
    EXPECT_FALSE(DesktopEntryExists(ShortcutMenu));
    EXPECT_FALSE(menu->isChecked());

    // An entry somebody else wrote stays, and the box keeps saying it is there.
    QFile other(DesktopEntryPath(ShortcutMenu));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("[Desktop Entry]\nType=Application\nName=Tamlo\nExec=tamlo\n");
    other.close();
    Control<QPushButton>("ButtonCancel")->click();
    window->OpenSettings();
    form = window->SettingsForm();
    menu = Control<QCheckBox>("CheckBoxMenuStart");
    // On reopening, the foreign entry shows the box ticked; unticking it and pressing OK leaves
    // the file in place.
    EXPECT_TRUE(menu->isChecked());
    menu->click();
    Control<QPushButton>("ButtonOk")->click();
    EXPECT_TRUE(DesktopEntryExists(ShortcutMenu));
    // Puts HOME back and drops the two XDG variables.
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    qputenv("HOME", oldHome);
}

}  // namespace
}  // namespace tamlo
