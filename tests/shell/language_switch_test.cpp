/*
 * Checks the interface language switch made through SubRussianMenuClick with indices 0, 1 and 2,
 * which the expected captions show to be Russian, English and German. Menu captions, table labels,
 * Qt's own translated strings and the menu check marks all follow the switch. The chosen index is
 * written to the settings store together with FirstStartDone. A second test uses a resource folder
 * with no language files and expects the built-in Russian menu caption.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>

#include "catalogue.h"
#include "mainunit.h"
#include "settings_store.h"
#include "temp_folder.h"

namespace tamlo {
namespace {

// Returns the caption of the action for a menu entry; it dereferences MenuAction, so the entry
// must have an action.
std::string Caption(TFormMain& window, int entry)
{
    return window.MenuAction(entry)->text().toStdString();
}

TEST(LanguageSwitch, TheMenuFollowsTheChosenLanguageAndTheChoiceIsStored)
{
    testing::TempFolder folder;
    SettingsStore store(folder.path());
    store.WriteSetting(CardAnimation, 0);  // deals without animation waits
    // TAMLO_TEST_RESOURCES supplies the language files the switches load.
    TFormMain window(store, QStringLiteral(TAMLO_TEST_RESOURCES));
    window.Start();
    // A first start on a system that is not Russian speaks English.
    EXPECT_EQ(window.session().settings.Get(InterfaceLanguage), 1);
    EXPECT_EQ(window.session().settings.Get(FirstStartDone), 1);
    const std::string english = Caption(window, MMGame);
    EXPECT_NE(english, "Игра");
    EXPECT_FALSE(english.empty());

    window.SubRussianMenuClick(0);
    EXPECT_EQ(Caption(window, MMGame), "Игра");
    EXPECT_EQ(Caption(window, FindMenuEntry("MMTransferTwo_s")), "Переводной 2");
    EXPECT_EQ(window.controls().LabelTrump->text().toStdString(), "Заказать масть");
    EXPECT_TRUE(window.MenuAction(MenuRussian)->isChecked());
    EXPECT_FALSE(window.MenuAction(MenuEnglish)->isChecked());
    // Qt's own dialogs and buttons speak the interface language.
    const auto qtCancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(); };
    EXPECT_EQ(qtCancel(), "Отмена");

    // The German entry must be visible before it is picked.
    EXPECT_TRUE(window.MenuAction(MenuGerman)->isVisible());
    window.SubRussianMenuClick(2);
    EXPECT_EQ(qtCancel(), "Abbrechen");
    EXPECT_NE(Caption(window, MMGame), "Игра");
    EXPECT_NE(Caption(window, MMGame), english);
    // The table's own captions follow too, not only the menu.
    EXPECT_EQ(window.controls().LabelTrump->text().toStdString(), "Farbe wählen");
    EXPECT_EQ(window.controls().PMF1->text().toStdString(), "Auswählen");

    // A fresh LiveSettings loaded from the store proves that the choice reached the file, not only
    // the live session.
    LiveSettings stored;
    ASSERT_EQ(store.LoadSettings(stored), StoreStatus::Ok);
    EXPECT_EQ(stored.Get(InterfaceLanguage), 2);
    EXPECT_EQ(stored.Get(FirstStartDone), 1);

    // Index 1 brings Qt's own strings back to English.
    window.SubRussianMenuClick(1);
    EXPECT_EQ(qtCancel(), "Cancel");
}

TEST(LanguageSwitch, WithoutLanguageFilesTheBuiltInCaptionsStay)
{
    testing::TempFolder folder;
    SettingsStore store(folder.path());
    store.WriteSetting(CardAnimation, 0);  // deals without animation waits
    // The empty temporary folder is passed as the resource folder, so no language file can be
    // found there.
    TFormMain window(store, QString::fromStdString(folder.path().string()));
    window.Start();
    EXPECT_EQ(Caption(window, MMGame), "Игра");
}

}  // namespace
}  // namespace tamlo
