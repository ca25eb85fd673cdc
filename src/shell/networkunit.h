#pragma once

#include <QDialog>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

#include "network_form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QNetworkAccessManager;
class QNetworkReply;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;

namespace tamlo {

class LanguageTable;
class SettingsStore;

// The mail link of an invitation: every part percent-encoded, so that no text of the dialog can
// add a header or a recipient.
QUrl InvitationMailUrl(const QString& to, const QString& subject, const QString& body);

// This computer's address on its network: the first IPv4 address of an interface that is up and
// not the loopback; empty when there is none.
QString LocalNetworkAddress();

// The address the lookup page reports for this computer, asked once, in the background: at most
// `mostBytes` of the page are read and the answer comes within `timeoutMs`. `done` gets the
// address, or "Error".
class PublicAddressLookup final : public QObject {
    Q_OBJECT
public:
    static constexpr int kTimeoutMs = 5000;
    static constexpr qint64 kMostBytes = 64 * 1024;

    explicit PublicAddressLookup(QObject* parent = nullptr);
    ~PublicAddressLookup() override;
    void Start(const QUrl& url, int timeoutMs = kTimeoutMs, qint64 mostBytes = kMostBytes);

signals:
    void done(const QString& address);

private:
    void Finish();

    QNetworkAccessManager* manager_ = nullptr;
    QNetworkReply* reply_ = nullptr;
    QTimer* timer_ = nullptr;
    QByteArray page_;
    qint64 mostBytes_ = kMostBytes;
    bool finished_ = false;
};

// The lookup page's address, a setting of the program beside properties.dat (the first line of
// the file `public-address-url` in the data folder); empty, and no request, when it is not set.
QUrl PublicAddressUrl(const QString& dataFolder);

// What OK asks of the window.
struct NetworkRequest {
    enum class Action { None, Server, Connect, Disconnect } action = Action::None;
    int port = 0;
    QString address;
    QString partner;
};

// "Сетевая игра": listen, connect to a remembered partner or disconnect; the partner list of the
// current player; this computer's addresses and an invitation by mail.
class TNetworkForm final : public QDialog {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(int code)> showMessage;  // a message of the program (15, 7)
        std::function<void()> openHelp;             // the help's network section
        std::function<void(const QUrl&)> openUrl;   // the mail link
    };

    TNetworkForm(const LanguageTable& language, int theme, int netRole, SettingsStore& store, Hooks hooks,
                 QWidget* parent = nullptr);

    // Puts the keyboard focus on the control of that object name; false when there is none.
    bool FocusControl(const QString& name);
    // The lookup page, asked in the background (nothing when `url` is empty).
    void LookUpPublicAddress(const QUrl& url);
    const NetworkRequest& Request() const { return request_; }
    const PartnerBook& Book() const { return book_; }

    QRadioButton* RadioButtonServer = nullptr;
    QRadioButton* RadioButtonConnect = nullptr;
    QRadioButton* RadioButtonDisconnect = nullptr;
    QComboBox* ComboBoxName = nullptr;
    QLineEdit* EditAdres = nullptr;
    QLineEdit* EditPort = nullptr;
    QPushButton* ButtonNewPlayer = nullptr;
    QPushButton* ButtonChangePlayer = nullptr;
    QPushButton* ButtonSavePlayer = nullptr;
    QPushButton* ButtonDeletePlayer = nullptr;
    QLineEdit* EditAdres2 = nullptr;
    QLineEdit* EditAdres1 = nullptr;
    QLineEdit* EditEmail = nullptr;
    QPushButton* ButtonSendEmail = nullptr;
    QToolButton* ButtonHelpNet = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QLabel* LabelName = nullptr;
    QLabel* LabelAdres = nullptr;
    QLabel* LabelAdres1 = nullptr;
    QLabel* LabelAdres2 = nullptr;

    // The list buttons by their Tag (New 0, Change 1, Save 2, Delete 3).
    void ButtonNewPlayerClick(int tag);
    void ButtonOkClick();

private:
    void RadioClick(bool partnerFields);
    void ApplyStates();
    void FillNames();
    void ShowEntry(int entry);
    void SendEmail();
    QString Caption(int entry) const;

    const LanguageTable& language_;
    SettingsStore& store_;
    Hooks hooks_;
    int netRole_;
    PartnerBook book_;
    bool partnerFields_ = false;
    int buttonsState_ = ButtonsOff;
    NetworkRequest request_;
    PublicAddressLookup* lookup_ = nullptr;
};

}  // namespace tamlo
