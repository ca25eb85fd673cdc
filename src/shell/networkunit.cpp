/*
 * Runs the modal dialog that starts or ends a network game and helps the player invite a partner.
 * `TNetworkForm` builds its controls, fills the name list from a `PartnerBook` loaded through the
 * settings store, and derives every enabled, visible and read-only state from `ControlStatesFor`
 * via `ApplyStates` after each radio, list or button action. OK checks the fields and leaves the
 * choice in `request_` for the caller to read after `accept`. The free helpers find the local IPv4
 * address, read the URL of a public-address service from the data folder, and build the invitation
 * `mailto:` link. `PublicAddressLookup` fetches that service's page under a byte and time limit
 * and reports the extracted address once through `done`.
 */
#include "networkunit.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "language.h"
#include "settings_store.h"

namespace tamlo {

namespace {

// "Сетевая игра" … "Как играть по сети?"
enum Caption : int {
    // The dialog's captions are consecutive entries of the language table, beginning at this one;
    // new captions must keep the order.
    CaptionTitle = 763,
    CaptionServer,
    CaptionConnect,
    CaptionDisconnect,
    CaptionName,
    CaptionAddress,
    CaptionPort,
    CaptionNew,
    CaptionChange,
    CaptionSave,
    CaptionDelete,
    CaptionPublic,
    CaptionLocal,
    CaptionMailTo,
    CaptionSendMail,
    CaptionSubject,
    CaptionHelp,
};
constexpr int kOkCaption = 499;
constexpr int kCancelCaption = 500;
constexpr int kMessageCannotWrite = 7;
constexpr int kThemedWider = 8;
constexpr int kThemedHigher = 4;
constexpr int kPlainTheme = 17;
constexpr const char* kUrlFile = "public-address-url";

}  // namespace

QUrl InvitationMailUrl(const QString& to, const QString& subject, const QString& body)
{
    // The address keeps its "@" readable; everything else that is not plain is encoded, "?",
    // "&", "#", "=", blanks and line breaks included, so the three parts stay three.
    QByteArray link = "mailto:" + QUrl::toPercentEncoding(to.trimmed(), "@");
    link += "?subject=" + QUrl::toPercentEncoding(subject) + "&body=" + QUrl::toPercentEncoding(body);
    // `StrictMode` refuses a link that is not well encoded, rather than silently repairing it.
    return QUrl::fromEncoded(link, QUrl::StrictMode);
}

QString LocalNetworkAddress()
{
    // The first IPv4 address on an interface that is up, running and not loopback wins, in the
    // order the system lists its interfaces; the result is empty when none qualifies.
    for (const QNetworkInterface& face : QNetworkInterface::allInterfaces()) {
        const auto flags = face.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : face.addressEntries()) {
            const QHostAddress address = entry.ip();
            if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
                return address.toString();
        }
    }
    return QString();
}

QUrl PublicAddressUrl(const QString& dataFolder)
{
    QFile file(dataFolder + QLatin1Char('/') + QLatin1String(kUrlFile));
    if (!file.open(QIODevice::ReadOnly))
        return QUrl();
    // Only the first line of the file counts; a missing file, an invalid URL or any scheme other
    // than http and https yields an empty URL.
    const QUrl url(QString::fromUtf8(file.readLine(4096)).trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) ? url : QUrl();
}

// ---------------------------------------------------------------------------------------------

PublicAddressLookup::PublicAddressLookup(QObject* parent) : QObject(parent) {}

PublicAddressLookup::~PublicAddressLookup()
{
    // A lookup still running is cut off: its handlers are disconnected first, so an abort cannot
    // run them on an object being destroyed.
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
}

void PublicAddressLookup::Start(const QUrl& url, int timeoutMs, qint64 mostBytes)
{
    mostBytes_ = mostBytes;
    manager_ = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    // The transfer timeout only catches a stalled reply; the timer below caps the whole lookup.
    request.setTransferTimeout(timeoutMs);
    request.setMaximumRedirectsAllowed(3);
    reply_ = manager_->get(request);
    // The whole lookup, redirects and a slow trickle included, ends at the timeout.
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] {
        // What arrived before the timeout is discarded, so a partial page is never parsed.
        page_.clear();
        Finish();
    });
    timer_->start(timeoutMs);
    connect(reply_, &QNetworkReply::readyRead, this, [this] {
        // Each read asks only for the bytes left in the budget, so the page never grows beyond
        // `mostBytes_`.
        page_ += reply_->read(mostBytes_ - page_.size());
        if (page_.size() >= mostBytes_)
            Finish();
    });
    // A failed reply gives an empty page; a good one adds what remains unread, still within the
    // budget.
    connect(reply_, &QNetworkReply::finished, this, [this] {
        if (reply_->error() != QNetworkReply::NoError)
            page_.clear();
        else
            page_ += reply_->read(mostBytes_ - page_.size());
        Finish();
    });
}

void PublicAddressLookup::Finish()
{
    // The timer, the size limit and the reply's end can each call this method; the flag makes
    // `done` go out only once.
    if (finished_)
        return;
    finished_ = true;
    timer_->stop();
    reply_->disconnect(this);
    reply_->abort();
    reply_->deleteLater();
    reply_ = nullptr;
    emit done(QString::fromStdString(ExtractPublicAddress(std::string_view(page_.constData(), page_.size()))));
}

// ---------------------------------------------------------------------------------------------

TNetworkForm::TNetworkForm(const LanguageTable& language, int theme, int netRole, SettingsStore& store, Hooks hooks,
                           QWidget* parent)
    : QDialog(parent), language_(language), store_(store), hooks_(std::move(hooks)), netRole_(netRole)
{
    // Object names let `FocusControl` find a control by its name.
    setObjectName(QStringLiteral("TNetworkForm"));
    setWindowTitle(Caption(CaptionTitle));
    setModal(true);

    auto named = [](QWidget* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    RadioButtonServer = new QRadioButton(Caption(CaptionServer), this);
    RadioButtonConnect = new QRadioButton(Caption(CaptionConnect), this);
    RadioButtonDisconnect = new QRadioButton(Caption(CaptionDisconnect), this);
    named(RadioButtonServer, "RadioButtonServer");
    named(RadioButtonConnect, "RadioButtonConnect");
    named(RadioButtonDisconnect, "RadioButtonDisconnect");

    ComboBoxName = new QComboBox(this);
    named(ComboBoxName, "ComboBoxName");
    // With `NoInsert`, pressing Enter in the editable name field does not add an entry; the list
    // changes only through Save.
    ComboBoxName->setInsertPolicy(QComboBox::NoInsert);  // Save writes the list, not Enter
    EditAdres = new QLineEdit(this);
    named(EditAdres, "EditAdres");
    EditAdres->setMaxLength(kPartnerAddressChars);
    EditPort = new QLineEdit(this);
    named(EditPort, "EditPort");
    EditPort->setMaxLength(kPortDigits);
    // The validator accepts at most five digits, or none at all; whether the number is a valid
    // port is decided later by `ParsePort`.
    EditPort->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), EditPort));
    LabelName = new QLabel(Caption(CaptionName), this);
    LabelAdres = new QLabel(Caption(CaptionAddress), this);
    auto* labelPort = new QLabel(Caption(CaptionPort), this);
    named(LabelName, "LabelName");
    named(LabelAdres, "LabelAdres");
    named(labelPort, "LabelPort");
    LabelName->setBuddy(ComboBoxName);
    LabelAdres->setBuddy(EditAdres);
    labelPort->setBuddy(EditPort);

    ButtonNewPlayer = new QPushButton(Caption(CaptionNew), this);
    ButtonChangePlayer = new QPushButton(Caption(CaptionChange), this);
    ButtonSavePlayer = new QPushButton(Caption(CaptionSave), this);
    ButtonDeletePlayer = new QPushButton(Caption(CaptionDelete), this);
    named(ButtonNewPlayer, "ButtonNewPlayer");
    named(ButtonChangePlayer, "ButtonChangePlayer");
    named(ButtonSavePlayer, "ButtonSavePlayer");
    named(ButtonDeletePlayer, "ButtonDeletePlayer");

    LabelAdres2 = new QLabel(Caption(CaptionPublic), this);
    LabelAdres1 = new QLabel(Caption(CaptionLocal), this);
    named(LabelAdres2, "LabelAdres2");
    named(LabelAdres1, "LabelAdres1");
    EditAdres2 = new QLineEdit(this);
    EditAdres1 = new QLineEdit(this);
    named(EditAdres2, "EditAdres2");
    named(EditAdres1, "EditAdres1");
    EditAdres2->setReadOnly(true);
    EditAdres1->setReadOnly(true);
    auto* labelEmail = new QLabel(Caption(CaptionMailTo), this);
    named(labelEmail, "LabelEmail");
    EditEmail = new QLineEdit(this);
    named(EditEmail, "EditEmail");
    labelEmail->setBuddy(EditEmail);
    ButtonSendEmail = new QPushButton(Caption(CaptionSendMail), this);
    named(ButtonSendEmail, "ButtonSendEmail");
    ButtonHelpNet = new QToolButton(this);
    named(ButtonHelpNet, "ButtonHelpNet");
    ButtonHelpNet->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    ButtonHelpNet->setText(Caption(CaptionHelp));
    ButtonHelpNet->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ButtonHelpNet->setAutoRaise(true);
    // When the language table has no text for OK or Cancel, a built-in caption is used instead.
    ButtonOk = new QPushButton(language_.Text(kOkCaption).empty() ? QStringLiteral("OK")
                                                                   : QString::fromStdString(language_.Text(kOkCaption)),
                               this);
    ButtonCancel = new QPushButton(language_.Text(kCancelCaption).empty()
                                       ? QStringLiteral("Отмена")
                                       : QString::fromStdString(language_.Text(kCancelCaption)),
                                   this);
    named(ButtonOk, "ButtonOk");
    named(ButtonCancel, "ButtonCancel");
    // Enter is OK wherever the focus is.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    ButtonOk->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(RadioButtonServer, 0, 0);
    grid->addWidget(RadioButtonConnect, 0, 1);
    grid->addWidget(RadioButtonDisconnect, 0, 2);
    grid->addWidget(LabelName, 1, 0);
    grid->addWidget(ComboBoxName, 1, 1, 1, 2);
    grid->addWidget(LabelAdres, 2, 0);
    grid->addWidget(EditAdres, 2, 1, 1, 2);
    grid->addWidget(labelPort, 3, 0);
    grid->addWidget(EditPort, 3, 1);
    auto* listButtons = new QHBoxLayout;
    for (QPushButton* b : {ButtonNewPlayer, ButtonChangePlayer, ButtonSavePlayer, ButtonDeletePlayer})
        listButtons->addWidget(b);
    grid->addLayout(listButtons, 4, 0, 1, 3);
    grid->addWidget(LabelAdres2, 5, 0);
    grid->addWidget(EditAdres2, 5, 1, 1, 2);
    grid->addWidget(LabelAdres1, 6, 0);
    grid->addWidget(EditAdres1, 6, 1, 1, 2);
    grid->addWidget(labelEmail, 7, 0);
    grid->addWidget(EditEmail, 7, 1);
    grid->addWidget(ButtonSendEmail, 7, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ButtonHelpNet);
    bottom->addStretch(1);
    bottom->addWidget(ButtonOk);
    bottom->addWidget(ButtonCancel);
    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addLayout(bottom);
    // Every theme except the plain one gets a few pixels more room than the layout asks for.
    if (theme != kPlainTheme) {
        const QSize hint = sizeHint();
        resize(hint.width() + kThemedWider, hint.height() + kThemedHigher);
    }

    // Only the Server and Connect radios have handlers; choosing Disconnect changes nothing until
    // OK.
    connect(RadioButtonServer, &QRadioButton::clicked, this, [this] { RadioClick(false); });
    connect(RadioButtonConnect, &QRadioButton::clicked, this, [this] { RadioClick(true); });
    connect(ButtonNewPlayer, &QPushButton::clicked, this, [this] { ButtonNewPlayerClick(ButtonNew); });
    connect(ButtonChangePlayer, &QPushButton::clicked, this, [this] { ButtonNewPlayerClick(ButtonChange); });
    connect(ButtonSavePlayer, &QPushButton::clicked, this, [this] { ButtonNewPlayerClick(ButtonSave); });
    connect(ButtonDeletePlayer, &QPushButton::clicked, this, [this] { ButtonNewPlayerClick(ButtonDelete); });
    connect(ComboBoxName, &QComboBox::activated, this, [this](int row) {
        // While a name is being typed or changed, picking from the list is ignored.
        if (book_.Editing() != PartnerEdit::None)
            return;
        book_.Select(row);
        ShowEntry(row);
        buttonsState_ = ButtonsChoosing;
        ApplyStates();
    });
    connect(ButtonSendEmail, &QPushButton::clicked, this, [this] { SendEmail(); });
    connect(ButtonHelpNet, &QToolButton::clicked, this, [this] {
        if (hooks_.openHelp)
            hooks_.openHelp();
    });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    PartnerList list;
    // Every entry starts at the default port, so an entry the store leaves unfilled keeps it.
    list.ports.fill(kDefaultPartnerPort);
    store_.LoadPartners(list);
    book_ = PartnerBook(list);
    FillNames();
    ShowEntry(0);
    EditAdres1->setText(LocalNetworkAddress());
    // With a remembered partner the dialog offers to connect to him, else to wait for one.
    if (netRole_ != -1) {
        RadioButtonDisconnect->setChecked(true);
        partnerFields_ = false;
    } else if (!book_.Empty()) {
        RadioButtonConnect->setChecked(true);
        partnerFields_ = true;
        buttonsState_ = ButtonsChoosing;
    } else {
        RadioButtonServer->setChecked(true);
    }
    ApplyStates();
}

QString TNetworkForm::Caption(int entry) const { return QString::fromStdString(language_.Text(entry)); }

bool TNetworkForm::FocusControl(const QString& name)
{
    auto* widget = name == objectName() ? this : findChild<QWidget*>(name);
    // A missing or disabled control takes no focus; the dialog itself still counts as found.
    if (!widget || !widget->isEnabled())
        return widget == this;
    widget->setFocus(Qt::OtherFocusReason);
    return true;
}

void TNetworkForm::LookUpPublicAddress(const QUrl& url)
{
    // Only the first call with a non-empty URL starts a lookup; `lookup_` is never cleared, so
    // later calls do nothing.
    if (url.isEmpty() || lookup_)
        return;
    lookup_ = new PublicAddressLookup(this);
    // The address found, or whatever the extractor returns, goes straight into the read-only
    // public-address field.
    connect(lookup_, &PublicAddressLookup::done, EditAdres2, &QLineEdit::setText);
    lookup_->Start(url);
}

void TNetworkForm::RadioClick(bool partnerFields)
{
    partnerFields_ = partnerFields;
    book_.Select(book_.Selected());
    buttonsState_ = partnerFields ? ButtonsChoosing : ButtonsOff;
    // Leaving edit mode comes before `ApplyStates`, so the name box never stays editable when the
    // list buttons switch off.
    ComboBoxName->setEditable(false);
    FillNames();
    ShowEntry(book_.Selected());
    ApplyStates();
}

void TNetworkForm::ApplyStates()
{
    const NetworkControlStates s = ControlStatesFor(netRole_, partnerFields_, buttonsState_);
    for (QRadioButton* b : {RadioButtonServer, RadioButtonConnect}) {
        b->setEnabled(s.serverAndConnect);
        // Controls the current role cannot use are hidden as well as disabled.
        b->setVisible(s.serverAndConnect);
    }
    RadioButtonDisconnect->setEnabled(s.disconnect);
    RadioButtonDisconnect->setVisible(s.disconnect);
    for (QWidget* w : {static_cast<QWidget*>(ComboBoxName), static_cast<QWidget*>(LabelName),
                       static_cast<QWidget*>(LabelAdres), static_cast<QWidget*>(EditAdres)})
        w->setEnabled(s.partnerFields);
    EditPort->setEnabled(s.portEnabled);
    EditPort->setReadOnly(s.portReadOnly);
    EditAdres->setReadOnly(s.addressReadOnly);
    const QPushButton* buttons[] = {ButtonNewPlayer, ButtonChangePlayer, ButtonSavePlayer, ButtonDeletePlayer};
    for (int i = 0; i < 4; ++i) const_cast<QPushButton*>(buttons[i])->setEnabled(s.listButtons[i]);
    // `setEditable` is called only on a change, because making the box editable gives it a new
    // line edit; that is why the name limit is set again each time.
    if (ComboBoxName->isEditable() != s.nameEditable) {
        ComboBoxName->setEditable(s.nameEditable);
        if (s.nameEditable)
            ComboBoxName->lineEdit()->setMaxLength(kPartnerNameChars);
    }
}

void TNetworkForm::FillNames()
{
    ComboBoxName->clear();
    const int rows = book_.Rows();
    for (int p = 0; p < rows; ++p) ComboBoxName->addItem(QString::fromStdString(book_.Name(p)));
    // At least one row stays visible, even when the list is empty.
    ComboBoxName->setMaxVisibleItems(std::max(1, rows));
}

void TNetworkForm::ShowEntry(int entry)
{
    // The box is moved only to a row it has; the address and port fields are filled from the book
    // either way.
    if (entry < ComboBoxName->count())
        ComboBoxName->setCurrentIndex(entry);
    EditAdres->setText(QString::fromStdString(book_.Address(entry)));
    EditPort->setText(QString::number(book_.Port(entry)));
}

void TNetworkForm::ButtonNewPlayerClick(int tag)
{
    switch (tag) {
        case ButtonNew:
        case ButtonChange: {
            tag == ButtonNew ? book_.BeginNew() : book_.BeginChange();
            buttonsState_ = ButtonsEditing;
            ApplyStates();
            // New starts from empty name and address fields, while Change keeps the current ones
            // for editing.
            if (tag == ButtonNew) {
                ComboBoxName->setEditText(QString());
                EditAdres->clear();
            }
            ComboBoxName->setFocus();
            return;
        }
        case ButtonSave:
            if (!book_.Save(ComboBoxName->currentText().toStdString(), EditAdres->text().toStdString(),
                            EditPort->text().toStdString())) {
                if (hooks_.showMessage)
                    hooks_.showMessage(kMessageFieldsMissing);
                return;
            }
            break;
        case ButtonDelete: book_.Delete(); break;
        default: return;
    }
    // The book keeps the change even when writing fails; the user is only told.
    if (store_.SavePartners(book_.List()) != StoreStatus::Ok && hooks_.showMessage)
        hooks_.showMessage(kMessageCannotWrite);
    buttonsState_ = ButtonsChoosing;
    ComboBoxName->setEditable(false);
    FillNames();
    ShowEntry(book_.Selected());
    ApplyStates();
}

void TNetworkForm::ButtonOkClick()
{
    // The request is reset first, so accepting with no start or disconnect choice leaves an empty
    // request.
    request_ = NetworkRequest{};
    if (netRole_ == -1 && (RadioButtonServer->isChecked() || RadioButtonConnect->isChecked())) {
        const bool connect = RadioButtonConnect->isChecked();
        const std::optional<int> port = ParsePort(EditPort->text().toStdString());
        const QString address = EditAdres->text().trimmed();
        const QString name = ComboBoxName->currentText().trimmed();
        // The server needs only a valid port; connecting also needs a non-blank address and name.
        if (!port || (connect && (address.isEmpty() || name.isEmpty()))) {
            if (hooks_.showMessage)
                hooks_.showMessage(kMessageFieldsMissing);
            return;
        }
        // The port of entry 0 doubles as the port last used.
        book_.SetLastPort(*port);
        // Only starting a server writes the list now, so the last port is kept; a connect attempt
        // does not write it.
        if (!connect && store_.SavePartners(book_.List()) != StoreStatus::Ok && hooks_.showMessage)
            hooks_.showMessage(kMessageCannotWrite);
        request_.action = connect ? NetworkRequest::Action::Connect : NetworkRequest::Action::Server;
        request_.port = *port;
        request_.address = address;
        request_.partner = name;
    } else if (netRole_ != -1 && RadioButtonDisconnect->isChecked()) {
        request_.action = NetworkRequest::Action::Disconnect;
    }
    accept();
}

void TNetworkForm::SendEmail()
{
    // The body joins both address captions with their fields, e.g. " <public caption> <public
    // address>, <local caption> <local address>".
    const QString body = QLatin1Char(' ') + LabelAdres2->text() + QLatin1Char(' ') + EditAdres2->text() +
                         QStringLiteral(", ") + LabelAdres1->text() + QLatin1Char(' ') + EditAdres1->text();
    const QUrl url = InvitationMailUrl(EditEmail->text(), Caption(CaptionSubject), body);
    if (hooks_.openUrl)
        hooks_.openUrl(url);
}

}  // namespace tamlo
