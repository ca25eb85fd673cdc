/*
 * Builds the player table dialog and the smaller name and password dialog it opens, both laid out
 * by fixed pixel geometry with captions from the language table. The table dialog reads the
 * players into rows_, sorts them by the remembered column and shows them in a read-only grid. Its
 * player buttons first ask a check function whether the action is allowed, then open the password
 * dialog, whose OK hands the typed name and password to ConfirmPasswordForm. The outcome that
 * comes back decides whether the table is refilled, the current player changed or the table
 * closed. Messages, player-change notices and the running of the password dialog all go through
 * std::function hooks the owner may leave empty.
 */
#include "tablenameunit.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QValidator>

#include "language.h"
#include "session.h"
#include "themes.h"

namespace tamlo {

namespace {

constexpr int kTableCaption = 781;
constexpr int kButtonCaptions = 782;  // new, delete, rename
constexpr int kColumnCaptions = 785;  // six column headers
constexpr int kNameLabelNew = 796;
constexpr int kPasswordLabel = 797;
constexpr int kNameLabelOther = 798;
constexpr int kOkCaption = 499;
constexpr int kCancelCaption = 500;

// The grid's geometry: the name column wider than the five number columns.
constexpr int kNameColumnWidth = 110;
constexpr int kNumberColumnWidth = 74;
constexpr int kRowHeight = 22;
// With these values the table is 110 + 5 × 74 + 20 = 500 pixels wide and 11 × 22 + 64 = 306 high;
// any theme but the desktop one adds 8 and 2, giving 508 × 308.
constexpr int kTableWidth = kNameColumnWidth + 5 * kNumberColumnWidth + 20;
constexpr int kTableHeight = 11 * kRowHeight + 64;
constexpr int kThemeExtraWidth = 8;
constexpr int kThemeExtraHeight = 2;

// The password dialog: the short form asks one thing.
constexpr int kPasswordFormWidth = 260;
// Both heights leave a margin below the buttons: the short form's buttons start at 52 and end at
// 78 of 87, the long form's start at 96 and end at 122 of 131.
constexpr int kShortFormHeight = 87;
constexpr int kLongFormHeight = 131;
constexpr int kShortButtonsTop = 52;
constexpr int kLongButtonsTop = 96;

// Uses the language table's entry when it is non-empty and the built-in text otherwise, so a
// missing translation still leaves a caption.
QString Text(const LanguageTable& language, int entry, const char* fallback)
{
    const std::string& text = language.Text(entry);
    return text.empty() ? QString::fromUtf8(fallback) : QString::fromStdString(text);
}

// The name field takes no character outside the naming rule, typed or pasted.
class NameValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Any disallowed character makes the whole string Invalid, so the edit refuses the keystroke
    // or paste outright; nothing is ever Intermediate, and an empty field counts as Acceptable
    // here.
    State validate(QString& input, int&) const override
    {
        for (const char32_t c : input.toStdU32String())
            if (!NameCharacterAllowed(c))
                return Invalid;
        return Acceptable;
    }
};

}  // namespace

TPasswordForm::TPasswordForm(Session& session, const LanguageTable& language, PasswordMode mode, int slot,
                             QWidget* parent)
    : QDialog(parent), session_(session), mode_(mode), slot_(slot)
{
    setObjectName(QStringLiteral("TPasswordForm"));
    setWindowTitle(Text(language, kTableCaption, "Таблица игроков"));
    LabelName = new QLabel(Text(language, mode == ModeNewPlayer ? kNameLabelNew : kNameLabelOther, "Введите имя"), this);
    LabelName->setObjectName(QStringLiteral("LabelName"));
    EditName = new QLineEdit(this);
    EditName->setObjectName(QStringLiteral("EditName"));
    EditName->setMaxLength(kMaxNameCharacters);
    EditName->setValidator(new NameValidator(EditName));
    LabelPass = new QLabel(Text(language, kPasswordLabel, "Введите пароль"), this);
    LabelPass->setObjectName(QStringLiteral("LabelPass"));
    EditPass = new QLineEdit(this);
    EditPass->setObjectName(QStringLiteral("EditPass"));
    EditPass->setMaxLength(kPasswordMaxCharacters);
    EditPass->setEchoMode(QLineEdit::Password);
    ButtonOk = new QPushButton(Text(language, kOkCaption, "OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(Text(language, kCancelCaption, "Отмена"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    connect(ButtonOk, &QPushButton::clicked, this, &TPasswordForm::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Delete and sign-in need only the password, and renaming slot 0 needs only the name; a new
    // player or a rename of any other slot shows both fields.
    const bool passwordOnly = mode == ModeDeletePlayer || mode == ModeSignIn;
    const bool nameOnly = mode == ModeRenamePlayer && slot == 0;
    // Fields span x 8 to 252 of the 260-pixel form; OK and Cancel, 80 wide, start at 46 and 134,
    // leaving an 8-pixel gap centred on 130.
    const int fieldWidth = kPasswordFormWidth - 16;
    if (passwordOnly || nameOnly) {
        QLabel* label = passwordOnly ? LabelPass : LabelName;
        QLineEdit* field = passwordOnly ? EditPass : EditName;
        (passwordOnly ? LabelName : LabelPass)->hide();
        (passwordOnly ? EditName : EditPass)->hide();
        // Whichever pair stays visible moves into the top position, and the other pair is hidden.
        label->setGeometry(8, 4, fieldWidth, 16);
        field->setGeometry(8, 21, fieldWidth, 24);
        ButtonOk->setGeometry(kPasswordFormWidth / 2 - 84, kShortButtonsTop, 80, 26);
        ButtonCancel->setGeometry(kPasswordFormWidth / 2 + 4, kShortButtonsTop, 80, 26);
        setFixedSize(kPasswordFormWidth, kShortFormHeight);
    } else {
        LabelName->setGeometry(8, 4, fieldWidth, 16);
        EditName->setGeometry(8, 21, fieldWidth, 24);
        LabelPass->setGeometry(8, 48, fieldWidth, 16);
        EditPass->setGeometry(8, 65, fieldWidth, 24);
        ButtonOk->setGeometry(kPasswordFormWidth / 2 - 84, kLongButtonsTop, 80, 26);
        ButtonCancel->setGeometry(kPasswordFormWidth / 2 + 4, kLongButtonsTop, 80, 26);
        setFixedSize(kPasswordFormWidth, kLongFormHeight);
    }
    // The current name is filled in only for a slot inside the table; a rename with an
    // out-of-range slot starts with an empty field.
    if (mode == ModeRenamePlayer && slot >= 0 && slot < kPlayerSlots)
        EditName->setText(QString::fromStdString(TrimName(session.players.names[slot])));
    (passwordOnly ? EditPass : EditName)->setFocus();
}

void TPasswordForm::ButtonOkClick()
{
    // ConfirmPasswordForm does the work against the session; this method only reacts to its
    // outcome, keeping the dialog open on any refusal so the entry can be corrected.
    outcome_ = ConfirmPasswordForm(session_, mode_, slot_, EditName->text().toStdString(), EditPass->text().toStdString());
    if (outcome_.clearPassword)
        EditPass->clear();
    // After a refusal the focus goes to the password field when it was cleared or is what is
    // missing, otherwise to the name field.
    if (outcome_.message != 0) {
        if (showMessage)
            showMessage(outcome_.message);
        (outcome_.clearPassword || outcome_.message == MessagePasswordMissing ? EditPass : EditName)->setFocus();
        return;
    }
    // A storage failure that carries no message of its own is reported as code 7 and also keeps
    // the dialog open.
    if (outcome_.status != StoreStatus::Ok) {
        if (showMessage)
            showMessage(7);  // the file cannot be written
        return;
    }
    // Only this path makes result() Accepted, which RunPasswordForm requires before it acts on the
    // outcome.
    accept();
}

TTableNameForm::TTableNameForm(Session& session, const LanguageTable& language, int theme, bool windowShown,
                               QWidget* parent)
    : QDialog(parent), session_(session), language_(language), windowShown_(windowShown)
{
    setObjectName(QStringLiteral("TTableNameForm"));
    setWindowTitle(Text(language, kTableCaption, "Таблица игроков"));
    constexpr const char* kColumnFallbacks[] = {"Игрок", "Выигрыш", "Проигрыш", "Ничья", "Ко-во игр", "Интеллект"};
    int left = 8;
    for (int column = 0; column < kPlayerColumns; ++column) {
        const int width = column == 0 ? kNameColumnWidth : kNumberColumnWidth;
        // Captions come from consecutive language entries, one per column, with the local list as
        // fallback.
        auto* button = new QPushButton(Text(language, kColumnCaptions + column, kColumnFallbacks[column]), this);
        button->setObjectName(QStringLiteral("Button%1").arg(column + 1));
        button->setGeometry(left, 8, width, kRowHeight + 2);
        // Keyboard focus stays in the grid, because the header buttons take none.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, column] { SortBy(column); });
        Buttons[column] = button;
        // left ends as 8 plus all the column widths, 488 for six columns, and later sizes the grid
        // and places OK and Cancel.
        left += width;
    }
    StringGrid1 = new QTableWidget(kPlayerSlots, kPlayerColumns, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    // The grid is display only; one cell at a time is selected, and its row is mapped to a slot
    // through rows_.
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int column = 0; column < kPlayerColumns; ++column)
        StringGrid1->setColumnWidth(column, column == 0 ? kNameColumnWidth : kNumberColumnWidth);
    for (int row = 0; row < kPlayerSlots; ++row) StringGrid1->setRowHeight(row, kRowHeight);
    // Width left − 8 + 2 is the columns plus a 2-pixel border, 482 for six columns; the grid
    // starts just under the header buttons.
    StringGrid1->setGeometry(8, 8 + kRowHeight + 2, left - 8 + 2, kPlayerSlots * kRowHeight + 2);
    // Double-clicking a cell chooses it exactly as OK does.
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this] { ButtonOkClick(); });

    const int buttonsTop = 8 + (kPlayerSlots + 1) * kRowHeight + 12;
    const char* fallbacks[] = {"Новый", "Удалить", "Изменить"};
    QPushButton** playerButtons[] = {&ButtonNewPlayer, &ButtonDeletePlayer, &ButtonChangePlayer};
    const char* names[] = {"ButtonNewPlayer", "ButtonDeletePlayer", "ButtonChangePlayer"};
    for (int tag = 0; tag < 3; ++tag) {
        auto* button = new QPushButton(Text(language, kButtonCaptions + tag, fallbacks[tag]), this);
        button->setObjectName(QString::fromLatin1(names[tag]));
        // The three player buttons are 88 wide and start 92 pixels apart from x 8.
        button->setGeometry(8 + 92 * tag, buttonsTop, 88, 28);
        connect(button, &QPushButton::clicked, this, [this, tag] { ButtonPlayerClick(tag); });
        *playerButtons[tag] = button;
    }
    ButtonOk = new QPushButton(Text(language, kOkCaption, "OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    // OK and Cancel are right-aligned to the columns: with left at 488 they start at 304 and 396.
    ButtonOk->setGeometry(left - 184, buttonsTop, 88, 28);
    ButtonCancel = new QPushButton(Text(language, kCancelCaption, "Отмена"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setGeometry(left - 92, buttonsTop, 88, 28);
    ButtonCancel->setEnabled(windowShown);
    connect(ButtonOk, &QPushButton::clicked, this, &TTableNameForm::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    // extra is 1 for every theme but the desktop one.
    const int extra = theme == kDesktopTheme ? 0 : 1;
    setFixedSize(kTableWidth + extra * kThemeExtraWidth, kTableHeight + extra * kThemeExtraHeight);
    // Fill must come after the grid exists, since SortBy writes into it and selects a cell.
    Fill();
    StringGrid1->setFocus();
}

void TTableNameForm::Fill()
{
    // A failed read is reported as code 9, but the sort below still runs on whatever rows_ then
    // holds.
    if (FillPlayerRows(*session_.store, session_.players, rows_) != StoreStatus::Ok && showMessage)
        showMessage(9);
    SortBy(session_.settings.Get(PlayersSortColumn));
}

void TTableNameForm::SortBy(int column)
{
    // A stored column outside 0 … kPlayerColumns − 1, for example −1 or 6, falls back to the name
    // column.
    if (column < 0 || column >= kPlayerColumns)
        column = ColumnName;
    SortPlayerRows(rows_, column);
    // clearContents empties every cell, so rows past rows_.count stay blank when the list has
    // shrunk.
    StringGrid1->clearContents();
    for (int i = 0; i < rows_.count; ++i) {
        const PlayerRow& row = rows_.rows[i];
        StringGrid1->setItem(i, 0, new QTableWidgetItem(QString::fromStdString(row.name)));
        for (int c = 1; c < kPlayerColumns; ++c) {
            auto* item = new QTableWidgetItem(QString::number(row.Value(c)));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            StringGrid1->setItem(i, c, item);
        }
    }
    // The setting is written to the store only when the column changed, so refills and repeated
    // clicks on the same header cause no write.
    if (session_.settings.Get(PlayersSortColumn) != column) {
        session_.settings.Set(PlayersSortColumn, column);
        session_.store->WriteSetting(PlayersSortColumn, column);
    }
    // The current player's row is selected again after each sort, since the sort may have moved
    // it.
    Select(session_.store->CurrentPlayer());
}

void TTableNameForm::Select(int slot)
{
    const int row = GridRowOfSlot(rows_, slot);
    // GridRowOfSlot's result is treated as one-based, and 0 or less falls back to the top row: a
    // result of 3 selects grid row 2.
    StringGrid1->setCurrentCell(row > 0 ? row - 1 : 0, ColumnName);
}

int TTableNameForm::SelectedSlot() const
{
    const int row = StringGrid1->currentRow();
    // Gives −1 when nothing is selected or when the selected row is one of the blank rows past
    // rows_.count.
    return row >= 0 && row < rows_.count ? rows_.rows[row].slot : -1;
}

void TTableNameForm::Show(const PlayerOutcome& outcome)
{
    // A message code takes precedence over a storage failure, which is shown as code 7; without a
    // showMessage hook nothing is shown.
    if (outcome.message != 0 && showMessage)
        showMessage(outcome.message);
    else if (outcome.status != StoreStatus::Ok && showMessage)
        showMessage(7);
}

bool TTableNameForm::RunPasswordForm(PasswordMode mode, int slot)
{
    // The form lives on the stack, so its outcome is read and acted on before this method returns.
    TPasswordForm form(session_, language_, mode, slot, this);
    form.showMessage = showMessage;
    // When set, runPasswordForm replaces the modal exec and answers the dialog itself.
    if (runPasswordForm)
        runPasswordForm(form);
    else
        form.exec();
    const PlayerOutcome& outcome = form.Outcome();
    // A cancelled dialog, or one whose outcome is not done, changes nothing here.
    if (!outcome.Done() || form.result() != QDialog::Accepted)
        return false;
    if (outcome.becameCurrent) {
        changed_ = true;
        if (playerChanged)
            playerChanged();
    }
    // The refill comes before accept, so the grid is rebuilt even when the table closes next.
    if (outcome.refill)
        Fill();
    if (outcome.closeTable)
        accept();
    return true;
}

void TTableNameForm::ButtonPlayerClick(int tag)
{
    // DeleteAllowed and RenameAllowed judge the current column and slot, while NewPlayerAllowed
    // looks only at the player list.
    const int column = StringGrid1->currentColumn();
    const int slot = SelectedSlot();
    const PlayerOutcome allowed = tag == 0   ? NewPlayerAllowed(session_.players)
                                  : tag == 1 ? DeleteAllowed(column, slot)
                                             : RenameAllowed(column, slot);
    if (!allowed.Done()) {
        Show(allowed);
        return;
    }
    // The selected slot is passed for every mode, a new player included.
    RunPasswordForm(tag == 0 ? ModeNewPlayer : tag == 1 ? ModeDeletePlayer : ModeRenamePlayer, slot);
}

void TTableNameForm::ButtonOkClick()
{
    // With no current row, the top row is selected first so SwitchPlayer has a cell to judge.
    if (StringGrid1->currentRow() < 0)
        StringGrid1->setCurrentCell(0, ColumnName);
    const PlayerOutcome outcome = SwitchPlayer(session_, StringGrid1->currentColumn(), SelectedSlot(), windowShown_);
    if (!outcome.Done()) {
        Show(outcome);
        return;
    }
    // A player who needs a password is signed in through the password form, and RunPasswordForm
    // then handles becoming current, refilling and closing.
    if (outcome.askPassword) {
        RunPasswordForm(ModeSignIn, SelectedSlot());
        return;
    }
    if (outcome.becameCurrent) {
        changed_ = true;
        if (playerChanged)
            playerChanged();
    }
    if (outcome.closeTable)
        accept();
}

void TTableNameForm::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter choose the selected cell wherever the focus is in the table dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ButtonOkClick();
        return;
    }
    // Before the main window is shown, only a choice or the window's own close ends the table.
    if (event->key() == Qt::Key_Escape && !windowShown_)
        return;
    // Every other key, Escape included once the window is shown, gets QDialog's handling, where
    // Escape rejects.
    QDialog::keyPressEvent(event);
}

}  // namespace tamlo
