#pragma once

#include <QDialog>
#include <array>
#include <memory>
#include <vector>

#include "settings_dialog.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTreeWidget;

namespace tamlo {

class TFormMain;

// The settings dialog: a tree of 21 pages over the settings model. Every control shows an item
// of the model and hands its changes back; OK and Apply write the loaded pages to the settings
// file and put them in force, Cancel puts back what was stored at once (background, card back,
// colour theme). Background and back thumbnails store their choice at the click.
class TPropertieForm : public QDialog {
    Q_OBJECT
public:
    TPropertieForm(TFormMain& main, QWidget* parent = nullptr);
    ~TPropertieForm() override;

    // Shows the page of a tree node; node 8 shows the Durak page.
    void TreeView1Change(int node);
    int ShownPage() const { return page_; }
    // Opens on the page holding the control (or tab sheet) of that object name and focuses the
    // control; false for a name the dialog does not know.
    bool FocusNamed(const QString& name);

    // OK and Apply: true when every value was stored.
    bool ButtonOKClick(bool closeAfter);
    void ButtonCancelClick();
    void ButtonHelpNet2Click();

    const SettingsDialogModel& model() const { return model_; }
    QTreeWidget* tree() const { return tree_; }
    // The scroll area of a page, for tests of its size.
    QScrollArea* PageArea(int page) const { return areas_[page]; }
    // The dialog's size for a colour theme.
    static QSize SizeForTheme(int theme);

    void reject() override;
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildPage(int page);
    QWidget* BuildItem(int item, QWidget* parent);
    void BuildPageExtras(int page, QWidget* body);
    void SetTabOrder(const std::vector<QWidget*>& tail);
    void ShowPageValues(int page);
    void ShowItem(int item);
    void Change(int item, int value);
    void Changed();
    void ThumbnailClick(int item, int index, bool close);
    void PaintThumbnails(int item);
    void ColourThemeClick(int theme);
    void NullStatistics();
    void SearchMistakes();
    void TickDefaults(QCheckBox* box, DefaultsBox which);
    void StoreClosingPage();
    QString Text(int entry) const;
    QStringList Choices(int entry) const;

    TFormMain& main_;
    SettingsDialogModel model_;
    int page_ = 0;
    bool closedDone_ = false;
    // What was stored when the dialog opened, or at the last Apply: Cancel puts it back.
    int openTheme_ = 0;
    int openBackground_ = 0;
    int openBack_ = 0;
    std::array<bool, 2> shortcutAtLoad_{};
    std::array<bool, 2> thumbnailsPainted_{};  // backgrounds, backs

    QTreeWidget* tree_ = nullptr;
    QLabel* caption_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    std::array<QScrollArea*, kSettingsPageCount> areas_{};
    std::array<QWidget*, kDialogItemCount> controls_{};
    std::array<QPushButton*, kDurakCounts> playerButtons_{};
    std::array<QAbstractButton*, 2> resetChoices_{};
    QPushButton* resetButton_ = nullptr;
    QPushButton* mistakesButton_ = nullptr;
    QLabel* mistakes_ = nullptr;
    QLabel* mistakes1_ = nullptr;
    QLabel* deckSample_ = nullptr;
    std::array<QCheckBox*, 2> shortcutBoxes_{};
    QCheckBox* defaultOpenPage_ = nullptr;
    QCheckBox* defaultAllPages_ = nullptr;
    QPushButton* apply_ = nullptr;
    bool refreshing_ = false;
};

}  // namespace tamlo
