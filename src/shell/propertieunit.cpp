/*
 * Builds the modal settings dialog: a tree of pages on the left, a stack of scrolling pages on the
 * right, and OK, Cancel, Apply and Help along the bottom. BuildItem makes every control from a row
 * of kDialogItems and keeps it in controls_ by item index. A user edit goes through Change into
 * model_, which holds the pending values. ShowPageValues and ShowItem write the model's values
 * back into the controls, with signals blocked and refreshing_ set so nothing feeds back.
 * ButtonOKClick writes the model's list to the store in one call; theme, background and card back
 * take effect at once when chosen, and reject restores them to the values saved at opening or at
 * the last Apply.
 */
#include "propertieunit.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>

#include <set>
#include <vector>

#include "card_art.h"
#include "desktop_links.h"
#include "mainunit.h"
#include "themes.h"

namespace tamlo {

namespace {

// Program message shown whenever a store write fails; the three entries are language-table texts,
// and kHelpFolders is indexed by the interface-language setting.
constexpr int kMessageCannotWrite = 7;
constexpr int kOkEntry = 499;
constexpr int kCancelEntry = 500;
constexpr int kRepairEntry = 1194;
constexpr const char* kHelpFolders[] = {"ru", "en", "de"};
constexpr int kThumbnailColumns = 7;
// Background and card-back thumbnails have this icon size and stand seven to a row.
constexpr QSize kThumbnail(40, 54);
constexpr int kTreeWidth = 150;
constexpr int kCaptionWidth = 360;  // the longest line of a caption on a page

// The assistant window's eight colours, in the order of the swatches.
constexpr std::array<QRgb, 8> kAssistantColours = {0xFF000000, 0xFFD01818, 0xFF108A10, 0xFF1840D0,
                                                   0xFFE0C000, 0xFF8A20A0, 0xFF20B8D8, 0xFF808080};

// A number edit: a click selects its text; a paste takes a number (brought into range) and
// leaves the clipboard as it was; anything else pasted is ignored.
class NumberEdit : public QLineEdit {
public:
    // Drops and the context menu are turned off, so pasting only goes through keyPressEvent and
    // the number check.
    NumberEdit(int item, QWidget* parent) : QLineEdit(parent), item_(item)
    {
        setAcceptDrops(false);
        setContextMenuPolicy(Qt::NoContextMenu);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // The paste shortcut is taken here, so QLineEdit's own paste is never reached.
        if (event->matches(QKeySequence::Paste)) {
            PasteNumber();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // The selection's paste of the middle button would bypass the number check.
        if (event->button() == Qt::MiddleButton)
            return;
        QLineEdit::mousePressEvent(event);
        // selectAll runs after the base handler, so the click's cursor placement does not undo the
        // selection.
        selectAll();
    }

private:
    void PasteNumber()
    {
        const QString text = QApplication::clipboard()->text();
        const int value = PastedEditValue(item_, text.toStdString());
        // PastedEditValue gives a negative value for text it does not take, and then the edit
        // keeps its text.
        if (value < 0)
            return;
        setText(QString::number(value));
        // setText does not emit textEdited, and the dialog's textEdited handler is what stores the
        // value, so the signal is emitted by hand.
        emit textEdited(this->text());
    }
    int item_;
};

// A caption wider than `width` pixels, broken at blanks into lines that fit: radio buttons and
// check boxes do not wrap on their own.
QString Wrapped(const QString& text, const QFontMetrics& metrics, int width)
{
    // Lines are filled greedily. Three words 40 px wide with a 5 px blank and width 100 give "w1
    // w2" (85 px), then "w3" on its own line; a single word wider than the width stays whole on
    // its line.
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    lines << line;
    return lines.join(QLatin1Char('\n'));
}

// fromRgba keeps the colour's alpha byte; the swatch is an 18×18 square of one colour.
QPixmap Swatch(QRgb colour)
{
    QPixmap pixmap(18, 18);
    pixmap.fill(QColor::fromRgba(colour));
    return pixmap;
}

}  // namespace

// The desktop theme's dialog is six pixels smaller each way; BuildPage always measures half a page
// from the desktop size.
QSize TPropertieForm::SizeForTheme(int theme)
{
    return theme == kDesktopTheme ? QSize(624, 476) : QSize(630, 482);
}

// model_ starts from the live settings, and the theme, background and back saved here are what
// reject restores.
TPropertieForm::TPropertieForm(TFormMain& main, QWidget* parent)
    : QDialog(parent ? parent : &main), main_(main), model_(main.session().settings)
{
    setObjectName(QStringLiteral("TPropertieForm"));
    setWindowTitle(Text(TextDialogCaption));
    setModal(true);
    const LiveSettings& settings = main_.session().settings;
    openTheme_ = settings.Get(ColourTheme);
    openBackground_ = settings.Get(BackgroundPicture);
    openBack_ = settings.Get(CardBackImage);
    resize(SizeForTheme(openTheme_));

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(6, 6, 6, 6);
    auto* middle = new QHBoxLayout;
    top->addLayout(middle, 1);
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("TreeView1"));
    tree_->setHeaderHidden(true);
    tree_->setFixedWidth(kTreeWidth);
    tree_->setAccessibleName(Text(TextDialogCaption));
    middle->addWidget(tree_);
    QTreeWidgetItem* games = nullptr;
    // Nodes up to and including kGamesNode are top-level items, and later nodes hang under the
    // games item, so kGamesNode must come before all of them; each item keeps its node number for
    // TreeView1Change.
    for (int node = 0; node < kSettingsNodeCount; ++node) {
        const int entry = node == kGamesNode ? static_cast<int>(TextPageGames) : kSettingsPages[PageOfNode(node)].captionEntry;
        auto* item = node <= kGamesNode ? new QTreeWidgetItem(tree_) : new QTreeWidgetItem(games);
        item->setText(0, Text(entry));
        item->setData(0, Qt::UserRole, node);
        if (node == kGamesNode)
            games = item;
    }
    tree_->expandAll();

    auto* right = new QVBoxLayout;
    middle->addLayout(right, 1);
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("PanelPropertiesMain"));
    caption_->setFrameShape(QFrame::Panel);
    caption_->setFrameShadow(QFrame::Sunken);
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);
    right->addWidget(caption_);
    stack_ = new QStackedWidget(this);
    stack_->setObjectName(QStringLiteral("PageControl1"));
    right->addWidget(stack_, 1);
    // Every page must exist before SetTabOrder, which walks controls_ and areas_.
    for (int page = 0; page < kSettingsPageCount; ++page) BuildPage(page);

    auto* bottom = new QHBoxLayout;
    top->addLayout(bottom);
    auto* boxes = new QVBoxLayout;
    bottom->addLayout(boxes, 1);
    defaultOpenPage_ = new QCheckBox(Text(TextDefaultOpenPage), this);
    defaultOpenPage_->setObjectName(QStringLiteral("CheckBoxDefaultOpenPage"));
    defaultAllPages_ = new QCheckBox(Text(TextDefaultAllPages), this);
    defaultAllPages_->setObjectName(QStringLiteral("CheckBoxDefaultAllPages"));
    boxes->addWidget(defaultOpenPage_);
    boxes->addWidget(defaultAllPages_);
    connect(defaultOpenPage_, &QCheckBox::clicked, this, [this] { TickDefaults(defaultOpenPage_, DefaultsBox::OpenPage); });
    connect(defaultAllPages_, &QCheckBox::clicked, this, [this] { TickDefaults(defaultAllPages_, DefaultsBox::AllPages); });
    const auto button = [this, bottom](const char* name, const QString& caption) {
        auto* push = new QPushButton(caption, this);
        push->setObjectName(QString::fromLatin1(name));
        push->setAutoDefault(false);
        bottom->addWidget(push, 0, Qt::AlignBottom);
        return push;
    };
    // OK falls back to the literal "OK" when its entry is empty.
    QPushButton* ok = button("ButtonOk", Text(kOkEntry).isEmpty() ? QStringLiteral("OK") : Text(kOkEntry));
    ok->setDefault(true);
    QPushButton* cancel = button("ButtonCancel", Text(kCancelEntry));
    apply_ = button("ButtonPrimenit", Text(TextApply));
    QPushButton* help = button("ButtonHelpNet2", Text(TextHelp));
    // Apply stays disabled until Changed is called.
    apply_->setEnabled(false);
    SetTabOrder({defaultOpenPage_, defaultAllPages_, ok, cancel, apply_, help});
    // OK writes and closes; Apply writes and keeps the dialog open.
    connect(ok, &QPushButton::clicked, this, [this] { ButtonOKClick(true); });
    connect(apply_, &QPushButton::clicked, this, [this] { ButtonOKClick(false); });
    connect(cancel, &QPushButton::clicked, this, &TPropertieForm::ButtonCancelClick);
    connect(help, &QPushButton::clicked, this, &TPropertieForm::ButtonHelpNet2Click);

    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (current)
            TreeView1Change(current->data(0, Qt::UserRole).toInt());
    });
    // The dialog opens on the node stored when it last closed.
    const int startNode = settings.Get(SettingsDialogPage);
    TreeView1Change(startNode);
}

TPropertieForm::~TPropertieForm() = default;

QString TPropertieForm::Text(int entry) const
{
    return QString::fromStdString(main_.language().Text(entry));
}

QStringList TPropertieForm::Choices(int entry) const
{
    // A choices entry separates its choices with '|', so "a|b|c" gives three; a negative entry
    // gives none.
    return entry < 0 ? QStringList() : Text(entry).split(QLatin1Char('|'));
}

void TPropertieForm::BuildPage(int page)
{
    const SettingsPageInfo& info = kSettingsPages[page];
    auto* area = new QScrollArea(stack_);
    area->setObjectName(QString::fromLatin1(info.tabSheet));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(area);
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(2, 2, 2, 2);
    // Controls that fit half the page's width stand two in a row, the others take a whole row; a
    // larger font scrolls.
    const int halfWidth = (SizeForTheme(kDesktopTheme).width() - kTreeWidth - 40 - grid->horizontalSpacing()) / 2;
    std::vector<std::pair<QWidget*, bool>> widgets;  // and whether it takes a whole row
    for (int item = info.firstItem; item < info.endItem; ++item) {
        QWidget* widget = BuildItem(item, body);
        if (!widget)
            continue;
        const ItemControl control = kDialogItems[item].control;
        widget->ensurePolished();
        const int width = std::max(widget->sizeHint().width(), widget->minimumSizeHint().width());
        const bool fullRow = control == ItemControl::Theme || control == ItemControl::Background ||
                             control == ItemControl::CardBack || width > halfWidth;
        widgets.emplace_back(widget, fullRow);
    }
    const int columns = 2;
    int placed = 0;
    // placed counts cells of a two-column grid. For half, full, half: the first goes to (0,0) and
    // placed becomes 1; the full one bumps placed to 2, spans row 1, and placed becomes 4; the
    // last goes to (2,0).
    for (const auto& [widget, fullRow] : widgets) {
        if (fullRow && placed % columns != 0)
            ++placed;
        grid->addWidget(widget, placed / columns, placed % columns, 1, fullRow ? columns : 1, Qt::AlignTop);
        placed += fullRow ? columns : 1;
    }
    auto* extras = new QWidget(body);
    auto* extrasLayout = new QVBoxLayout(extras);
    extrasLayout->setContentsMargins(0, 0, 0, 0);
    // (placed + 1) / 2 rounds up, so the extras row comes after the last row in use even when it
    // is half full.
    grid->addWidget(extras, (placed + columns - 1) / columns, 0, 1, columns);
    BuildPageExtras(page, extras);
    // A stretching empty row below everything keeps the page's content at the top.
    grid->setRowStretch(grid->rowCount(), 1);
    area->setWidget(body);
    areas_[page] = area;
    stack_->addWidget(area);
}

void TPropertieForm::SetTabOrder(const std::vector<QWidget*>& tail)
{
    // The tree, each page's controls in item order and then its other buttons, the rest.
    std::vector<QWidget*> order{tree_};
    // A widget enters the order only when it takes Tab focus and has not been taken before.
    std::set<QWidget*> seen{tree_};
    const auto take = [&](QWidget* widget) {
        if (widget && (widget->focusPolicy() & Qt::TabFocus) && seen.insert(widget).second)
            order.push_back(widget);
    };
    const auto takeWithChildren = [&](QWidget* widget) {
        take(widget);
        for (QWidget* child : widget->findChildren<QWidget*>()) take(child);
    };
    for (int page = 0; page < kSettingsPageCount; ++page) {
        const SettingsPageInfo& info = kSettingsPages[page];
        // For backgrounds and backs, controls_ holds the first thumbnail, so its parent frame
        // brings in all the thumbnails; the page body then adds whatever is left, such as the
        // extras.
        for (int item = info.firstItem; item < info.endItem; ++item)
            if (controls_[item])
                takeWithChildren(kDialogItems[item].control == ItemControl::Background ||
                                         kDialogItems[item].control == ItemControl::CardBack
                                     ? controls_[item]->parentWidget()
                                     : controls_[item]);
        takeWithChildren(areas_[page]->widget());
    }
    for (QWidget* widget : tail) take(widget);
    // Each widget is chained to the one before it, from the tree through the bottom buttons.
    for (std::size_t k = 1; k < order.size(); ++k) setTabOrder(order[k - 1], order[k]);
}

QWidget* TPropertieForm::BuildItem(int item, QWidget* parent)
{
    const DialogItem& row = kDialogItems[item];
    const QString name = QString::fromLatin1(row.name);
    const QString caption = row.captionEntry >= 0 ? Text(row.captionEntry) : QString();
    // The Durak computers of every player count share the three groups of the first.
    if (item > ItemDurakStyleFirst && item < ItemDurakSharperFirst + kDurakCounts &&
        std::string_view(kDialogItems[item - 1].name) == row.name) {
        controls_[item] = controls_[item - 1];
        return nullptr;
    }
    switch (row.control) {
        case ItemControl::Check: {
            auto* box = new QCheckBox(parent);
            box->setText(Wrapped(caption, box->fontMetrics(), kCaptionWidth));
            box->setAccessibleName(caption);
            box->setObjectName(name);
            // The model gets 1 or 0 for a check box.
            connect(box, &QCheckBox::toggled, this, [this, item](bool on) { Change(item, on ? 1 : 0); });
            controls_[item] = box;
            return box;
        }
        case ItemControl::Radio:
        case ItemControl::Theme:
        case ItemControl::ShuffleMode:
        case ItemControl::Deck:
        case ItemControl::Pair: {
            QStringList choices = Choices(row.choicesEntry);
            QString title = caption;
            QStringList names;
            if (row.control == ItemControl::Theme)
                for (int theme = 0; theme < kThemeCount; ++theme) choices << QString::fromLatin1(ThemeName(theme));
            if (row.control == ItemControl::ShuffleMode) {
                choices = Choices(TextShuffleModes);
                title = Text(TextShuffleTitle);
            }
            if (item == ItemDurakLevelFirst)
                choices << Text(TextExactLevel);
            if (row.control == ItemControl::Deck) {
                title = Text(TextDeckSize);
                for (int button = 0; button < kDeckButtons; ++button) choices << QString::number(DeckCards(button));
            }
            // Only the kinds other than Radio and Theme name their buttons, as the item name plus
            // a 1-based number; those groups take the name plus "Group", while Radio and Theme
            // groups take the plain name.
            for (int k = 0; k < choices.size(); ++k)
                if (row.control != ItemControl::Radio && row.control != ItemControl::Theme)
                    names << name + QString::number(k + 1);
            auto* group = new QGroupBox(title, parent);
            group->setObjectName(row.control == ItemControl::Radio || row.control == ItemControl::Theme
                                     ? name
                                     : name + QStringLiteral("Group"));
            if (title.isEmpty())
                group->setFlat(true);
            auto* layout = new QGridLayout(group);
            layout->setContentsMargins(6, title.isEmpty() ? 2 : 6, 6, 4);
            layout->setVerticalSpacing(1);
            auto* buttons = new QButtonGroup(group);
            // Short choices stand in one row, long lists in two columns.
            int perColumn = choices.size() > 5 ? (choices.size() + 1) / 2 : choices.size();
            int shortWidth = 0;
            for (const QString& choice : choices) shortWidth += group->fontMetrics().horizontalAdvance(choice) + 30;
            // More than five choices stand in two columns of half the count rounded up (7 gives 4
            // per column). Up to five whose widths plus 30 each total at most 200 px stand in one
            // row (perColumn 1); wider ones stand in one column.
            if (choices.size() <= 5 && shortWidth <= kCaptionWidth / 2 + 20)
                perColumn = 1;
            for (int k = 0; k < choices.size(); ++k) {
                auto* radio = new QRadioButton(group);
                radio->setText(Wrapped(choices[k], radio->fontMetrics(), kCaptionWidth));
                radio->setAccessibleName(choices[k]);
                if (!names.isEmpty())
                    radio->setObjectName(names[k]);
                // The extra choice added to the first Durak level group takes the object name of
                // item ItemExactEnding.
                if (item == ItemDurakLevelFirst && k == kExactLevel)
                    radio->setObjectName(QString::fromLatin1(kDialogItems[ItemExactEnding].name));
                buttons->addButton(radio, k);
                layout->addWidget(radio, k % perColumn, k / perColumn);
            }
            // A theme applies at once, a deck stores its card count rather than the button index,
            // and the first group of each Durak run stores into the item for the player count the
            // model is showing.
            connect(buttons, &QButtonGroup::idClicked, this, [this, item](int k) {
                const DialogItem& own = kDialogItems[item];
                if (own.control == ItemControl::Theme) {
                    ColourThemeClick(k);
                    return;
                }
                if (own.control == ItemControl::Deck) {
                    Change(item, DeckCards(k));
                    return;
                }
                if (item == ItemDurakStyleFirst)
                    Change(model_.DurakStyleItem(), k);
                else if (item == ItemDurakLevelFirst)
                    Change(model_.DurakLevelItem(), k);
                else if (item == ItemDurakSharperFirst)
                    Change(model_.DurakSharperItem(), k);
                else
                    Change(item, k);
            });
            controls_[item] = group;
            // The player-count buttons are framed above the style group; the frame is what
            // BuildPage places, while controls_ still points at the group.
            if (item == ItemDurakStyleFirst) {
                // The player count whose computers the groups show, above them.
                auto* frame = new QWidget(parent);
                auto* column = new QVBoxLayout(frame);
                column->setContentsMargins(0, 0, 0, 0);
                auto* counts = new QGroupBox(Text(TextComputerFor), frame);
                counts->setObjectName(QStringLiteral("PanelPlayers"));
                auto* buttonRow = new QHBoxLayout(counts);
                buttonRow->setContentsMargins(4, 4, 4, 4);
                buttonRow->setSpacing(2);
                const QStringList captions = Choices(TextPlayerButtons);
                for (int count = 0; count < kDurakCounts; ++count) {
                    // A button shows the first character of its caption; the full caption becomes
                    // its accessible name and tool tip, and a missing caption gives an empty
                    // string.
                    auto* push = new QPushButton(captions.value(count).left(1), counts);
                    push->setObjectName(QStringLiteral("ButtonPlayer%1").arg(count + 2));
                    push->setAccessibleName(captions.value(count));
                    push->setToolTip(captions.value(count));
                    push->setAutoDefault(false);
                    push->setFixedWidth(28);
                    buttonRow->addWidget(push);
                    playerButtons_[count] = push;
                    connect(push, &QPushButton::clicked, this, [this, count] {
                        // Switching the count only re-shows the Durak page for that count; it is
                        // not a change, so Apply stays as it is.
                        model_.ShowDurakCount(count);
                        ShowPageValues(PageDurak);
                    });
                }
                buttonRow->addStretch(1);
                column->addWidget(counts);
                group->setParent(frame);
                column->addWidget(group);
                return frame;
            }
            return group;
        }
        case ItemControl::Combo: {
            auto* combo = new QComboBox(parent);
            combo->setObjectName(name);
            if (item == ItemHotKey) {
                // 78 items in order: Alt+A…Z, then Ctrl+A…Z, then Shift+A…Z, and the index is the
                // stored value, so 0 is "Alt+A" and 27 is "Ctrl+B".
                static constexpr const char* kPrefixes[] = {"Alt+", "Ctrl+", "Shift+"};
                for (const char* prefix : kPrefixes)
                    for (char letter = 'A'; letter <= 'Z'; ++letter)
                        combo->addItem(QString::fromLatin1(prefix) + QLatin1Char(letter));
                combo->setAccessibleName(Text(TextHotKey));
            } else {
                combo->addItems(Choices(row.choicesEntry));
                // Other combos take their accessible name from the caption of the item before
                // them.
                combo->setAccessibleName(Text(kDialogItems[item - 1].captionEntry));
            }
            connect(combo, &QComboBox::activated, this, [this, item](int k) { Change(item, k); });
            controls_[item] = combo;
            if (item != ItemHotKey)
                return combo;
            auto* frame = new QWidget(parent);
            auto* line = new QHBoxLayout(frame);
            line->setContentsMargins(0, 0, 0, 0);
            auto* label = new QLabel(Text(TextHotKey), frame);
            label->setObjectName(QStringLiteral("LabelHotKey"));
            label->setBuddy(combo);
            line->addWidget(label);
            combo->setParent(frame);
            line->addWidget(combo, 1);
            return frame;
        }
        case ItemControl::Edit: {
            auto* frame = new QWidget(parent);
            auto* line = new QHBoxLayout(frame);
            line->setContentsMargins(0, 0, 0, 0);
            QString label = caption;
            if (item == ItemShufflePasses)
                label = Text(TextShuffleCount);
            else if (label.isEmpty())
                label = Text(TextMultiples) + QStringLiteral(" %1").arg(item - ItemPokerJokerWild - 6);
            auto* text = new QLabel(label, frame);
            text->setWordWrap(true);
            auto* edit = new NumberEdit(item, frame);
            edit->setObjectName(name);
            edit->setAccessibleName(label);
            // At most six characters can be typed into the edit.
            edit->setMaxLength(6);
            edit->setFixedWidth(70);
            text->setBuddy(edit);
            line->addWidget(text, 1);
            line->addWidget(edit);
            // Each keystroke stores the converted value without going through Change, so the page
            // is not re-shown under the typing; editingFinished then rewrites the edit from the
            // model's value.
            connect(edit, &QLineEdit::textEdited, this, [this, item](const QString& typed) {
                model_.SetValue(item, EditValue(item, typed.toStdString()));
                Changed();
            });
            connect(edit, &QLineEdit::editingFinished, this, [this, item] { ShowItem(item); });
            controls_[item] = edit;
            return frame;
        }
        case ItemControl::Track: {
            auto* frame = new QWidget(parent);
            auto* grid = new QGridLayout(frame);
            grid->setContentsMargins(0, 0, 0, 0);
            auto* title = new QLabel(Text(TextSpeed), frame);
            title->setObjectName(QStringLiteral("LabelSpeed"));
            auto* slow = new QLabel(Text(TextSlow), frame);
            slow->setObjectName(QStringLiteral("LabelSlow"));
            auto* fast = new QLabel(Text(TextFast), frame);
            fast->setObjectName(QStringLiteral("LabelFast"));
            auto* slider = new QSlider(Qt::Horizontal, frame);
            slider->setObjectName(name);
            // The slider's range comes from the item row, and a page step moves it by 20.
            slider->setRange(row.low, row.high);
            slider->setPageStep(20);
            slider->setAccessibleName(Text(TextSpeed));
            grid->addWidget(title, 0, 0, 1, 3);
            grid->addWidget(slow, 1, 0);
            grid->addWidget(slider, 1, 1);
            grid->addWidget(fast, 1, 2);
            // valueChanged fires at every step of a drag, and each step goes through Change;
            // ShowItem's setValue is blocked, so it does not come back here.
            connect(slider, &QSlider::valueChanged, this, [this, item](int value) { Change(item, value); });
            controls_[item] = slider;
            return frame;
        }
        case ItemControl::SuitOrder: {
            // The first suit-order item builds the whole group: four suit labels at item…item+3,
            // and between them three swap buttons, button p standing between places p and p+1.
            if (item != ItemSuitOrderFirst)
                return nullptr;
            auto* group = new QGroupBox(Text(TextSuitOrder), parent);
            group->setObjectName(QStringLiteral("PanelSuitOrder"));
            auto* line = new QHBoxLayout(group);
            line->setContentsMargins(6, 4, 6, 4);
            for (int place = 0; place < 4; ++place) {
                auto* suit = new QLabel(group);
                suit->setObjectName(QStringLiteral("ImageSuitOrder%1").arg(place));
                suit->setFixedSize(CardArt::kTrumpIconSize, CardArt::kTrumpIconSize);
                line->addWidget(suit);
                controls_[item + place] = suit;
                // Leaving the loop at the fourth place gives three swap buttons, not four.
                if (place == 3)
                    break;
                auto* swap = new QToolButton(group);
                swap->setObjectName(QStringLiteral("AdvGlowButtonPoryadokMastey_%1").arg(place));
                swap->setText(QStringLiteral("⇄"));
                swap->setFocusPolicy(Qt::StrongFocus);
                line->addWidget(swap);
                connect(swap, &QToolButton::clicked, this, [this, place] {
                    model_.SwapSuits(place);
                    Changed();
                    ShowPageValues(PageCards);
                });
            }
            line->addStretch(1);
            return group;
        }
        case ItemControl::Background:
        case ItemControl::CardBack: {
            const bool backs = row.control == ItemControl::CardBack;
            auto* frame = new QWidget(parent);
            frame->setObjectName(name + QStringLiteral("s"));
            auto* grid = new QGridLayout(frame);
            grid->setContentsMargins(0, 0, 0, 0);
            grid->setSpacing(4);
            auto* buttons = new QButtonGroup(frame);
            // Backgrounds and backs both show kBackCount thumbnails; the button group makes them
            // exclusive, and the properties let eventFilter tell a double click on a thumbnail
            // from others.
            for (int k = 0; k < CardArt::kBackCount; ++k) {
                auto* thumb = new QToolButton(frame);
                thumb->setObjectName(name + QString::number(k));
                thumb->setCheckable(true);
                thumb->setAccessibleName(Text(backs ? TextBackN : TextBackgroundN).arg(k + 1));
                thumb->setToolTip(thumb->accessibleName());
                thumb->setIconSize(kThumbnail);
                thumb->setStyleSheet(QStringLiteral("QToolButton { border: 3px solid transparent; }"
                                                    "QToolButton:checked { border: 3px double palette(highlight); }"
                                                    "QToolButton:focus { border: 3px dotted palette(text); }"
                                                    "QToolButton:checked:focus { border: 3px double palette(text); }"));
                buttons->addButton(thumb, k);
                grid->addWidget(thumb, k / kThumbnailColumns, k % kThumbnailColumns);
                // A single click stores the choice at once and keeps the dialog open.
                connect(thumb, &QToolButton::clicked, this, [this, item, k] { ThumbnailClick(item, k, false); });
                thumb->setProperty("thumbItem", item);
                thumb->setProperty("thumbIndex", k);
                thumb->installEventFilter(this);
            }
            // controls_ holds the first thumbnail; ShowItem and SetTabOrder reach the others
            // through its parent frame.
            controls_[item] = buttons->button(0);
            return frame;
        }
        case ItemControl::Colour: {
            auto* group = new QGroupBox(caption, parent);
            group->setObjectName(name);
            auto* line = new QHBoxLayout(group);
            line->setContentsMargins(6, 4, 6, 4);
            line->setSpacing(2);
            auto* buttons = new QButtonGroup(group);
            const QStringList colours = Choices(TextColourNames);
            for (int k = 0; k < static_cast<int>(kAssistantColours.size()); ++k) {
                auto* swatch = new QToolButton(group);
                swatch->setObjectName(name + QString::number(k));
                swatch->setCheckable(true);
                swatch->setIcon(QIcon(Swatch(kAssistantColours[k])));
                swatch->setAccessibleName(caption + QStringLiteral(": ") + colours.value(k));
                swatch->setToolTip(colours.value(k));
                swatch->setStyleSheet(QStringLiteral("QToolButton { border: 2px solid transparent; }"
                                                     "QToolButton:checked { border-bottom: 4px solid palette(text); }"
                                                     "QToolButton:focus { border: 2px dotted palette(text); }"));
                buttons->addButton(swatch, k);
                line->addWidget(swatch);
            }
            line->addStretch(1);
            // The swatch index is the value stored, in the order of kAssistantColours.
            connect(buttons, &QButtonGroup::idClicked, this, [this, item](int k) { Change(item, k); });
            controls_[item] = group;
            return group;
        }
        case ItemControl::Same:
        case ItemControl::Carried:
        // These items get no control of their own, so their controls_ entry stays null and
        // ShowItem skips them.
        case ItemControl::Follows: return nullptr;
    }
    return nullptr;
}

void TPropertieForm::BuildPageExtras(int page, QWidget* body)
{
    // body's layout is the QVBoxLayout made for it in BuildPage.
    QLayout* layout = body->layout();
    switch (page) {
        case PageCards: {
            deckSample_ = new QLabel(body);
            deckSample_->setObjectName(QStringLiteral("ImageDeckSample"));
            deckSample_->setAccessibleName(Text(TextDeckSample));
            layout->addWidget(deckSample_);
            break;
        }
        case PageStatistics: {
            auto* group = new QGroupBox(Text(TextResetTitle), body);
            group->setObjectName(QStringLiteral("GroupBoxSbros"));
            auto* column = new QVBoxLayout(group);
            auto* current = new QRadioButton(Wrapped(Text(TextResetCurrent), fontMetrics(), kCaptionWidth), group);
            current->setObjectName(QStringLiteral("RadioButtonSbrosStatistica1"));
            // Resetting the current game's statistics is the preset choice.
            current->setChecked(true);
            auto* all = new QRadioButton(Wrapped(Text(TextResetAll), fontMetrics(), kCaptionWidth), group);
            all->setObjectName(QStringLiteral("RadioButtonSbrosStatistica2"));
            resetButton_ = new QPushButton(Text(TextResetButton), group);
            resetButton_->setObjectName(QStringLiteral("ButtonNullStatistics"));
            resetButton_->setAutoDefault(false);
            column->addWidget(current);
            column->addWidget(all);
            column->addWidget(resetButton_, 0, Qt::AlignLeft);
            resetChoices_ = {current, all};
            connect(resetButton_, &QPushButton::clicked, this, &TPropertieForm::NullStatistics);
            layout->addWidget(group);
            break;
        }
        case PageCommon: {
            auto* group = new QGroupBox(Text(TextShortcuts), body);
            group->setObjectName(QStringLiteral("GroupBoxShortcuts"));
            auto* line = new QHBoxLayout(group);
            shortcutBoxes_[ShortcutMenu] = new QCheckBox(Text(TextMenuStart), group);
            shortcutBoxes_[ShortcutMenu]->setObjectName(QStringLiteral("CheckBoxMenuStart"));
            shortcutBoxes_[ShortcutDesktop] = new QCheckBox(Text(TextWorkTable), group);
            shortcutBoxes_[ShortcutDesktop]->setObjectName(QStringLiteral("CheckBoxWorkTable"));
            for (int place = 0; place < 2; ++place) {
                // The state at load is compared with the box on OK to decide whether an entry is
                // written or removed.
                shortcutAtLoad_[place] = DesktopEntryExists(place);
                shortcutBoxes_[place]->setChecked(shortcutAtLoad_[place]);
                line->addWidget(shortcutBoxes_[place]);
                // A toggle only enables Apply; the entries are written by ButtonOKClick.
                connect(shortcutBoxes_[place], &QCheckBox::toggled, this, [this] { Changed(); });
            }
            layout->addWidget(group);
            mistakesButton_ = new QPushButton(Text(TextSearchMistakes), body);
            mistakesButton_->setObjectName(QStringLiteral("ButtonSearchMistakes"));
            mistakesButton_->setAutoDefault(false);
            connect(mistakesButton_, &QPushButton::clicked, this, &TPropertieForm::SearchMistakes);
            layout->addWidget(mistakesButton_);
            mistakes_ = new QLabel(body);
            mistakes_->setObjectName(QStringLiteral("LabelMistakes"));
            mistakes1_ = new QLabel(body);
            mistakes1_->setObjectName(QStringLiteral("LabelMistakes1"));
            mistakes1_->setWordWrap(true);
            layout->addWidget(mistakes_);
            layout->addWidget(mistakes1_);
            break;
        }
        case PageKing: {
            auto* line = new QHBoxLayout;
            for (int tag = 0; tag < 2; ++tag) {
                auto* push = new QPushButton(Text(tag == 0 ? TextKingUsual : TextKingPraise), body);
                push->setObjectName(tag == 0 ? QStringLiteral("ButtonKingObychny") : QStringLiteral("ButtonKingHvalenka"));
                push->setAutoDefault(false);
                line->addWidget(push);
                connect(push, &QPushButton::clicked, this, [this, tag] {
                    model_.KingPreset(tag);
                    Changed();
                    ShowPageValues(PageKing);
                });
            }
            line->addStretch(1);
            // The cast relies on BuildPage giving every extras widget a QVBoxLayout, since QLayout
            // itself has no addLayout.
            static_cast<QVBoxLayout*>(layout)->addLayout(line);
            break;
        }
        default: break;
    }
}

void TPropertieForm::PaintThumbnails(int item)
{
    // The pictures are drawn when their page is first shown: the backs of the deck designs are
    // rendered from their files on first use.
    const bool backs = item == ItemCardBack;
    // Index 1 marks backs and 0 backgrounds, so each set of pictures is drawn only once per
    // dialog.
    if (thumbnailsPainted_[backs])
        return;
    thumbnailsPainted_[backs] = true;
    const CardArt& art = main_.art();
    for (int k = 0; k < CardArt::kBackCount; ++k) {
        // Finds the thumbnail by the same name plus index that BuildItem gave it.
        auto* thumb = findChild<QToolButton*>(QString::fromLatin1(kDialogItems[item].name) + QString::number(k));
        const QImage& picture = backs ? art.Back(k) : art.Background(k);
        QPixmap pixmap(kThumbnail);
        QPainter painter(&pixmap);
        // A back is scaled into the thumbnail, while a background is tiled by a brush at its own
        // scale, as on the table.
        if (backs)
            painter.drawImage(pixmap.rect(), picture);
        else
            painter.fillRect(pixmap.rect(), QBrush(picture));
        painter.end();
        thumb->setIcon(QIcon(pixmap));
    }
}

void TPropertieForm::TreeView1Change(int node)
{
    const int page = PageOfNode(node);
    page_ = page;
    // The games node has its own caption, but it shows the page PageOfNode gives it; every other
    // node is put back to its page's own node.
    const int shownNode = node == kGamesNode ? kGamesNode : NodeOfPage(page);
    for (QTreeWidgetItemIterator it(tree_); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == shownNode && tree_->currentItem() != *it) {
            // The blocker keeps setCurrentItem from calling this method again through
            // currentItemChanged.
            const QSignalBlocker blocker(tree_);
            tree_->setCurrentItem(*it);
        }
    caption_->setText(Text(node == kGamesNode ? static_cast<int>(TextPageGames) : kSettingsPages[page].captionEntry));
    stack_->setCurrentIndex(page);
    // A client of a network game plays by its partner's rules.
    areas_[page]->setEnabled(page < PageDurak || main_.session().netRole != NetClient);
    // Apply's state is restored after the page loads and shows, so opening a page never counts as
    // a change by itself.
    const bool applyEnabled = apply_->isEnabled();
    model_.LoadPage(page);
    if (page == PageBackground || page == PageBack)
        PaintThumbnails(kSettingsPages[page].firstItem);
    ShowPageValues(page);
    apply_->setEnabled(applyEnabled);
}

void TPropertieForm::ShowPageValues(int page)
{
    const SettingsPageInfo& info = kSettingsPages[page];
    // While refreshing_ is set, Change ignores the signals that setting the controls may emit.
    refreshing_ = true;
    for (int item = info.firstItem; item < info.endItem; ++item) ShowItem(item);
    if (page == PageDurak)
        for (int count = 0; count < kDurakCounts; ++count) {
            QPushButton* push = playerButtons_[count];
            push->setEnabled(model_.DurakCountEnabled(count));
            QPalette palette = push->palette();
            // The count being shown is written in green and the others in red; each button is
            // enabled as the model says.
            palette.setColor(QPalette::ButtonText, count == model_.DurakShownCount() ? QColor(0, 128, 0) : QColor(192, 0, 0));
            push->setPalette(palette);
        }
    if (page == PageCards && deckSample_) {
        const CardArt& art = main_.art();
        const int design = model_.Value(0);
        // Four faces of the chosen design overlap 30 px apart, so the sample is 90 px wider than
        // one card.
        QPixmap sample(3 * 30 + CardArt::kCardWidth, CardArt::kCardHeight);
        sample.fill(Qt::transparent);
        QPainter painter(&sample);
        for (int k = 0; k < 4; ++k) painter.drawImage(k * 30, 0, art.Face(design, k, 12 - k));
        painter.end();
        deckSample_->setPixmap(sample);
    }
    refreshing_ = false;
}

void TPropertieForm::ShowItem(int item)
{
    QWidget* control = controls_[item];
    if (!control)
        return;
    const DialogItem& row = kDialogItems[item];
    int shown = item;
    if (item >= ItemDurakStyleFirst && item < ItemDurakSharperFirst + kDurakCounts) {
        // The three groups show the chosen player count.
        const int offset = item - ItemDurakStyleFirst;
        // Only the first item of each run of kDurakCounts sets the shared control, from the value
        // of first + the shown count; with count 2 shown, the style group shows item
        // ItemDurakStyleFirst + 2.
        if (offset % kDurakCounts != 0)
            return;
        shown = item + model_.DurakShownCount();
    }
    const int value = model_.Value(shown);
    // Blocking the control does not block its child buttons, which is why each button below gets
    // its own blocker.
    const QSignalBlocker blocker(control);
    control->setEnabled(model_.Enabled(shown));
    switch (row.control) {
        case ItemControl::Check: static_cast<QCheckBox*>(control)->setChecked(value != 0); break;
        case ItemControl::Radio:
        case ItemControl::Theme:
        case ItemControl::ShuffleMode:
        case ItemControl::Deck:
        case ItemControl::Pair: {
            // A deck's value is a card count, and DeckButton turns it back into a button index; a
            // value with no button leaves all of them unchecked.
            const int index = row.control == ItemControl::Deck ? DeckButton(value) : value;
            const auto buttons = control->findChildren<QRadioButton*>();
            for (int k = 0; k < buttons.size(); ++k) {
                const QSignalBlocker quiet(buttons[k]);
                buttons[k]->setChecked(k == index);
            }
            // "Точный" is a level of the first computer of two players only.
            if (item == ItemDurakLevelFirst && buttons.size() > kExactLevel)
                buttons[kExactLevel]->setVisible(shown == ItemDurakLevelFirst);
            break;
        }
        case ItemControl::Combo: static_cast<QComboBox*>(control)->setCurrentIndex(value); break;
        case ItemControl::Edit: static_cast<QLineEdit*>(control)->setText(QString::number(value)); break;
        case ItemControl::Track: static_cast<QSlider*>(control)->setValue(value); break;
        case ItemControl::SuitOrder: {
            auto* label = static_cast<QLabel*>(control);
            label->setPixmap(QPixmap::fromImage(main_.art().TrumpIcon(value)));
            label->setAccessibleName(Choices(TextSuitNames).value(value));
            if (item > ItemSuitOrderFirst) {
                // The swap button before this place names the two suits it swaps.
                auto* swap = control->parentWidget()->findChild<QToolButton*>(
                    QStringLiteral("AdvGlowButtonPoryadokMastey_%1").arg(item - ItemSuitOrderFirst - 1));
                // The tool tip names the suits at this place and the one before it.
                const QStringList suits = Choices(TextSuitNames);
                swap->setAccessibleName(
                    Text(TextSwapSuits).arg(suits.value(model_.Value(item - 1)), suits.value(value)));
                swap->setToolTip(swap->accessibleName());
            }
            break;
        }
        case ItemControl::Background:
        case ItemControl::CardBack: {
            // A card back is stored as kCardBackBase plus the thumbnail index, so that base is
            // subtracted here.
            const int index = row.control == ItemControl::CardBack ? value - kCardBackBase : value;
            for (QToolButton* thumb : control->parentWidget()->findChildren<QToolButton*>()) {
                const QSignalBlocker quiet(thumb);
                thumb->setChecked(thumb->objectName() == QString::fromLatin1(row.name) + QString::number(index));
            }
            break;
        }
        case ItemControl::Colour: {
            const auto swatches = control->findChildren<QToolButton*>();
            // setChecked does not emit idClicked, so this does not reach Change even without a
            // blocker.
            for (int k = 0; k < swatches.size(); ++k) swatches[k]->setChecked(k == value);
            break;
        }
        case ItemControl::Same:
        case ItemControl::Carried:
        case ItemControl::Follows: break;
    }
}

void TPropertieForm::Change(int item, int value)
{
    // Values set by ShowItem do not come back as user changes.
    if (refreshing_)
        return;
    model_.SetValue(item, value);
    Changed();
    // The whole page is shown again, since one value can change another item's value or whether it
    // is enabled.
    ShowPageValues(kDialogItems[item].page);
}

void TPropertieForm::Changed()
{
    apply_->setEnabled(true);
}

// A thumbnail is written to the store and the live settings at once, so the table redraws with it
// while the dialog is open. On a failed write, ShowItem puts the checked thumbnail back to the
// model's value; a double click passes close and ends with OK.
void TPropertieForm::ThumbnailClick(int item, int index, bool close)
{
    Session& session = main_.session();
    const int setting = kDialogItems[item].setting;
    const int value = item == ItemCardBack ? kCardBackBase + index : index;
    if (session.store->WriteSetting(setting, value) != StoreStatus::Ok) {
        main_.ShowMessage(kMessageCannotWrite);
        ShowItem(item);
        return;
    }
    session.settings.Set(setting, value);
    model_.SetValue(item, value);
    Changed();
    ShowItem(item);
    main_.RedrawTable(true);
    if (close)
        ButtonOKClick(true);
}

// The theme is set only in the live settings and on the application; it is stored when OK writes
// the model, and reject otherwise restores the opening theme.
void TPropertieForm::ColourThemeClick(int theme)
{
    Session& session = main_.session();
    session.settings.Set(ColourTheme, theme);
    model_.SetValue(ItemColourTheme, theme);
    Changed();
    resize(SizeForTheme(theme));
    ApplyTheme(*qApp, theme);
}

void TPropertieForm::NullStatistics()
{
    Session& session = main_.session();
    SettingsStore& store = *session.store;
    StoreStatus status = StoreStatus::Ok;
    // The "all" choice sets the current player's IQ to 100, writes the header and clears all
    // statistics; the other choice clears only the current game's. Both then reload the
    // statistics, and each step runs only if the one before succeeded.
    if (resetChoices_[1]->isChecked()) {
        session.players.iq[store.CurrentPlayer()] = 100.0;
        status = store.WriteHeader(session.players);
        if (status == StoreStatus::Ok)
            status = store.ResetStatistics();
    } else {
        status = store.ResetGameStatistics(session.gameNumber, session.statistics);
    }
    if (status == StoreStatus::Ok)
        status = store.LoadStatistics(session.statistics);
    if (status != StoreStatus::Ok) {
        main_.ShowMessage(kMessageCannotWrite);
        return;
    }
    main_.RefreshTitleAndStatus();
    resetButton_->setEnabled(false);
    // After a successful reset its controls are disabled for the rest of this dialog; a failure
    // leaves them usable.
    for (QAbstractButton* choice : resetChoices_) choice->setEnabled(false);
}

void TPropertieForm::SearchMistakes()
{
    RepairReport report;
    if (main_.session().store->RepairSettings(kCurrentSettingsVersion, report) != StoreStatus::Ok) {
        main_.ShowMessage(kMessageCannotWrite);
        return;
    }
    // Shows the count of mistakes found, with one text for none and another otherwise; the button
    // works once per dialog.
    mistakes_->setText(Text(kRepairEntry) + QString::number(report.mistakes));
    mistakes1_->setText(Text(report.mistakes == 0 ? TextNoMistakes : TextMistakesLogged));
    mistakesButton_->setEnabled(false);
}

void TPropertieForm::TickDefaults(QCheckBox* box, DefaultsBox which)
{
    // The two boxes exclude each other; setChecked on the other one does not reach this slot,
    // which listens to clicked only.
    QCheckBox* other = box == defaultOpenPage_ ? defaultAllPages_ : defaultOpenPage_;
    if (!box->isChecked()) {
        // Unticking clears the model's defaults without enabling Apply.
        model_.ClearDefaults();
        return;
    }
    other->setChecked(false);
    model_.TickDefaults(which, page_);
    Changed();
    // Only pages the defaults cover are shown again.
    for (int page = 0; page < kSettingsPageCount; ++page)
        if (model_.Covered(page))
            ShowPageValues(page);
}

bool TPropertieForm::ButtonOKClick(bool closeAfter)
{
    Session& session = main_.session();
    // Read before anything is written, so SettingsStored can compare the Durak player count before
    // and after.
    const int playersBefore = session.settings.Get(DurakPlayersMinusTwo);
    const bool commonWritten = model_.Loaded(PageCommon);
    const auto pairs = model_.WriteList();
    if (model_.Loaded(PageKing))
        ShowPageValues(PageKing);
    // All or nothing: a failed write leaves the file as it was and the dialog open.
    if (session.store->WriteSettings(pairs) != StoreStatus::Ok) {
        // The dialog stays open, and nothing below runs, when the write fails.
        main_.ShowMessage(kMessageCannotWrite);
        return false;
    }
    if (commonWritten) {
        // Shortcut entries change only when the common page was loaded and a box differs from its
        // state at load. That state follows only a successful change, and the box is reset to
        // whether the entry now exists.
        for (int place = 0; place < 2; ++place) {
            const bool wanted = shortcutBoxes_[place]->isChecked();
            if (wanted == shortcutAtLoad_[place])
                continue;
            const bool done = wanted ? WriteDesktopEntry(place, QCoreApplication::applicationFilePath())
                                     : RemoveDesktopEntry(place);
            if (done)
                shortcutAtLoad_[place] = wanted;
            const QSignalBlocker blocker(shortcutBoxes_[place]);
            shortcutBoxes_[place]->setChecked(DesktopEntryExists(place));
        }
    }
    main_.SettingsStored(playersBefore);
    model_.Applied();
    // From here on, Cancel restores to the values just applied.
    openTheme_ = session.settings.Get(ColourTheme);
    openBackground_ = session.settings.Get(BackgroundPicture);
    openBack_ = session.settings.Get(CardBackImage);
    {
        // Blocked, so clearing the boxes does not run TickDefaults.
        const QSignalBlocker one(defaultOpenPage_);
        const QSignalBlocker two(defaultAllPages_);
        defaultOpenPage_->setChecked(false);
        defaultAllPages_->setChecked(false);
    }
    apply_->setEnabled(false);
    if (closeAfter)
        accept();
    return true;
}

void TPropertieForm::ButtonCancelClick()
{
    reject();
}

void TPropertieForm::reject()
{
    Session& session = main_.session();
    // The theme was only ever set in memory, while background and back were written by
    // ThumbnailClick, so those two are written back too; one failed write gives one message.
    if (session.settings.Get(ColourTheme) != openTheme_) {
        session.settings.Set(ColourTheme, openTheme_);
        ApplyTheme(*qApp, openTheme_);
    }
    bool failed = false;
    const std::pair<int, int> stored[] = {{BackgroundPicture, openBackground_}, {CardBackImage, openBack_}};
    for (const auto& [setting, value] : stored) {
        if (session.settings.Get(setting) == value)
            continue;
        session.settings.Set(setting, value);
        failed = failed || session.store->WriteSetting(setting, value) != StoreStatus::Ok;
    }
    if (failed)
        main_.ShowMessage(kMessageCannotWrite);
    main_.RedrawTable(true);
    QDialog::reject();
}

void TPropertieForm::done(int result)
{
    // Every close passes through done, and StoreClosingPage guards itself, so the page is stored
    // once.
    StoreClosingPage();
    QDialog::done(result);
}

bool TPropertieForm::eventFilter(QObject* watched, QEvent* event)
{
    // A double click on a thumbnail picks it, writes the settings and closes the dialog; returning
    // true consumes the event.
    if (event->type() == QEvent::MouseButtonDblClick && watched->property("thumbItem").isValid()) {
        ThumbnailClick(watched->property("thumbItem").toInt(), watched->property("thumbIndex").toInt(), true);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TPropertieForm::ButtonHelpNet2Click()
{
    const int language = main_.session().settings.Get(InterfaceLanguage);
    // A language setting outside 0 to 2 falls back to the first folder, and a page missing from
    // the folder falls back to its index.html.
    const QString folder = main_.ResourceFolder() + QStringLiteral("/Help/") +
                           QString::fromLatin1(kHelpFolders[language >= 0 && language <= 2 ? language : 0]);
    QString page = folder + QLatin1Char('/') + QString::fromLatin1(kSettingsPages[page_].helpPage);
    if (!QFileInfo::exists(page))
        page = folder + QStringLiteral("/index.html");
    QDesktopServices::openUrl(QUrl::fromLocalFile(page));
}

bool TPropertieForm::FocusNamed(const QString& name)
{
    // A page name selects that page and puts the focus on the tree.
    const int page = PageNamed(name.toStdString());
    if (page >= 0) {
        TreeView1Change(NodeOfPage(page));
        tree_->setFocus();
        return true;
    }
    QWidget* control = findChild<QWidget*>(name);
    if (!control)
        return false;
    // A control outside the pages is shown with the page the dialog opens on.
    int holder = -1;
    // The control's page is the last one whose area contains it; a control outside every page
    // opens the dialog's stored start page.
    for (int p = 0; p < kSettingsPageCount; ++p)
        if (areas_[p]->isAncestorOf(control))
            holder = p;
    TreeView1Change(holder >= 0 ? NodeOfPage(holder) : main_.session().settings.Get(SettingsDialogPage));
    if (holder >= 0)
        areas_[holder]->ensureWidgetVisible(control);
    // A group takes the focus on its chosen button.
    QWidget* target = control;
    // A group hands the focus to its checked radio button, or else to its first child widget if
    // that widget can take focus.
    if (auto* group = qobject_cast<QGroupBox*>(control)) {
        for (QRadioButton* radio : group->findChildren<QRadioButton*>())
            if (radio->isChecked())
                target = radio;
        if (target == control)
            if (auto* first = group->findChild<QWidget*>(); first && first->focusPolicy() != Qt::NoFocus)
                target = first;
    }
    target->setFocus(Qt::OtherFocusReason);
    return true;
}

void TPropertieForm::StoreClosingPage()
{
    if (closedDone_)
        return;
    closedDone_ = true;
    Session& session = main_.session();
    // The node of the page last shown is stored, in memory and in the file, for the next opening.
    const int node = NodeOfPage(page_);
    session.settings.Set(SettingsDialogPage, node);
    if (session.store->WriteSetting(SettingsDialogPage, node) != StoreStatus::Ok)
        main_.ShowMessage(kMessageCannotWrite);
}

void TPropertieForm::keyPressEvent(QKeyEvent* event)
{
    // Escape goes through reject, so the theme and pictures are restored as with Cancel; Return or
    // Enter that no focused control takes acts as OK.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ButtonOKClick(true);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TPropertieForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The tree gets the focus each time the dialog is shown.
    tree_->setFocus(Qt::OtherFocusReason);
}

}  // namespace tamlo
