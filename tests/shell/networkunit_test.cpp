// The network dialog: its states and list editing on the player's record, the mail link, and the
// public address asked in the background.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>

#include <memory>

#include "language.h"
#include "networkunit.h"
#include "temp_folder.h"

namespace tamlo {
namespace {

TEST(InvitationMail, HostileTextsStayInTheirPlaces)
{
    // The recipient, subject and body contain '?', '&', '#', line breaks and header-like text,
    // none of which may turn into extra mailto fields.
    const QString to = QStringLiteral("петя@example.org?cc=evil@x.org&bcc=more@x.org#frag");
    const QString subject = QStringLiteral("Игра & вызов? #1\r\nBcc: spy@x.org");
    const QString body = QStringLiteral(" Ваш внешний IP адрес 203.0.113.9, a=b&c=d\n?#%20");
    const QUrl url = InvitationMailUrl(to, subject, body);
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), "mailto");
    // The encoded bytes are checked directly: one '?' and one '&' are just the separators that the
    // subject and body pair needs.
    const QByteArray encoded = url.toEncoded();
    // Exactly two query items, no fragment, nothing unencoded that a mail program could read as a
    // header or a recipient.
    EXPECT_EQ(encoded.count('?'), 1);
    EXPECT_EQ(encoded.count('&'), 1);
    EXPECT_EQ(encoded.count('#'), 0);
    EXPECT_FALSE(encoded.contains(' ') || encoded.contains('\n') || encoded.contains('\r'));
    // Decoding each part must give back its exact input, so nothing is dropped to make the URL
    // fit.
    EXPECT_EQ(url.path(QUrl::FullyDecoded), to);
    const QUrlQuery query(url);
    ASSERT_EQ(query.queryItems().size(), 2);
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), subject);
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), body);
}

// A web server on 127.0.0.1 that answers every request with `page` (or keeps silent).
class PageServer {
public:
    PageServer(QByteArray page, bool silent) : page_(std::move(page)), silent_(silent)
    {
        // listen picks a free port on the loopback address, and Url reads that port back through
        // serverPort.
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                // Each readyRead drains the request. A silent server then sends nothing, so the
                // lookup can end only through its own time limit.
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    socket->readAll();
                    if (silent_)
                        return;
                    // An HTTP/1.0 reply with no Content-Length, so closing the connection marks
                    // the end of the page.
                    socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n" + page_);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QUrl Url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/ip").arg(server_.serverPort())); }

private:
    QTcpServer server_;
    QByteArray page_;
    bool silent_;
};

TEST(PublicAddressLookup, AnswersOnlyWithAnAddressWithinItsTimeAndSize)
{
    // Only the first case, with a dotted address right after the marker, may show an address;
    // every other case must show Error.
    const QByteArray marker = "<big id=\"d_clip_button\">";
    const struct {
        QByteArray page;
        bool silent;
        const char* shown;
    } cases[] = {
        {"<p>" + marker + "198.51.100.4</big></p>", false, "198.51.100.4"},
        {"<p>no marker 198.51.100.4</p>", false, "Error"},
        {marker + "<b>you are being tracked</b>", false, "Error"},
        {QByteArray(200 * 1024, 'x') + marker + "198.51.100.4<", false, "Error"},  // beyond what is read
        {QByteArray(), true, "Error"},                                               // no answer in time
    };
    // Each case gets its own server and lookup, so no answer carries over to the next case.
    for (const auto& c : cases) {
        PageServer server(c.page, c.silent);
        PublicAddressLookup lookup;
        QString shown;
        bool done = false;
        QObject::connect(&lookup, &PublicAddressLookup::done, [&](const QString& text) {
            shown = text;
            done = true;
        });
        QElapsedTimer clock;
        clock.start();
        // 400 is passed as the lookup's time limit. Each case must report within the 5000 ms wait
        // and must take less than 3000 ms in total.
        lookup.Start(server.Url(), 400);
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000)) << c.shown;
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        EXPECT_LT(clock.elapsed(), 3000);
    }
}

TEST(PublicAddressLookup, NoUrlSetNoRequest)
{
    testing::TempFolder folder;
    const QString data = QString::fromStdString(folder.path().string());
    // With no public-address-url file in the data folder, no URL is returned.
    EXPECT_TRUE(PublicAddressUrl(data).isEmpty());
    QFile file(data + "/public-address-url");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A file: URL is refused; the next write shows that an https URL is accepted with its
    // surrounding spaces and newline trimmed.
    file.write("file:///etc/passwd\n");
    file.close();
    EXPECT_TRUE(PublicAddressUrl(data).isEmpty()) << "only a web address is asked";
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("  https://example.org/ip \n");
    file.close();
    EXPECT_EQ(PublicAddressUrl(data), QUrl("https://example.org/ip"));
}

class NetworkDialog : public ::testing::Test {
protected:
    // The store file is created and player 0 is made current before each dialog is opened.
    // Language entry 520 is given a Russian prompt.
    NetworkDialog() : store(folder.path())
    {
        store.EnsureFile();
        store.SetCurrentPlayer(0);
        language.Set(520, "Укажите имя партнера, IP-адрес и порт.");
    }
    // The default role -1 gives the unconnected dialog; role 1 gives one that offers only
    // Disconnect.
    std::unique_ptr<TNetworkForm> Open(int role = -1)
    {
        TNetworkForm::Hooks hooks;
        // The showMessage hook records message codes in messages instead of showing them, so tests
        // can compare them.
        hooks.showMessage = [this](int code) { messages.push_back(code); };
        return std::make_unique<TNetworkForm>(language, 17, role, store, hooks);
    }

    testing::TempFolder folder;
    SettingsStore store;
    LanguageTable language;
    std::vector<int> messages;
};

TEST_F(NetworkDialog, ListEditingIsKeptInThePlayersRecordAndConnectIsOfferedThen)
{
    auto form = Open();
    // With no partner stored, the server choice is preselected and the name list is disabled.
    EXPECT_TRUE(form->RadioButtonServer->isChecked()) << "no partner yet";
    EXPECT_FALSE(form->ComboBoxName->isEnabled());
    EXPECT_EQ(form->EditPort->text(), "21000");

    form->RadioButtonConnect->click();
    EXPECT_TRUE(form->ButtonNewPlayer->isEnabled());
    EXPECT_FALSE(form->ButtonSavePlayer->isEnabled());
    form->ButtonNewPlayer->click();
    EXPECT_TRUE(form->ComboBoxName->isEditable());
    EXPECT_TRUE(form->ButtonSavePlayer->isEnabled());
    form->ComboBoxName->setEditText("Петя");
    form->EditAdres->setText("192.168.0.5");
    // Saving with an empty port must report kMessageFieldsMissing; a valid port then saves and
    // ends editing.
    form->EditPort->setText("");
    form->ButtonSavePlayer->click();
    EXPECT_EQ(messages, std::vector<int>{kMessageFieldsMissing}) << "an empty port";
    form->EditPort->setText("21010");
    form->ButtonSavePlayer->click();
    EXPECT_FALSE(form->ComboBoxName->isEditable());
    EXPECT_EQ(form->ComboBoxName->count(), 1);

    // The partner is read back from the store, not from the dialog, which proves that Save wrote
    // it.
    PartnerList stored;
    ASSERT_EQ(store.LoadPartners(stored), StoreStatus::Ok);
    EXPECT_EQ(PartnerBook(stored).Name(0), "Петя");
    EXPECT_EQ(stored.ports[0], 21010);

    // Opened again, the dialog offers to connect to him; OK asks for that.
    form = Open();
    // Once a partner is stored, a new dialog preselects Connect with his address and makes the
    // port read-only.
    EXPECT_TRUE(form->RadioButtonConnect->isChecked());
    EXPECT_EQ(form->EditAdres->text(), "192.168.0.5");
    EXPECT_TRUE(form->EditPort->isReadOnly());
    // ButtonOkClick is called directly, and Request holds the outcome for the caller to act on.
    form->ButtonOkClick();
    EXPECT_EQ(form->Request().action, NetworkRequest::Action::Connect);
    EXPECT_EQ(form->Request().port, 21010);
    EXPECT_EQ(form->Request().address, "192.168.0.5");
    EXPECT_EQ(form->Request().partner, "Петя");
}

TEST_F(NetworkDialog, ABadPortKeepsTheDialogOpenAndConnectedItOffersOnlyDisconnect)
{
    auto form = Open();
    form->show();
    // 70000 is above the largest TCP port, 65535. OK must report the missing-fields code, leave
    // the dialog visible and request nothing.
    form->EditPort->setText("70000");
    form->ButtonOkClick();
    EXPECT_EQ(messages, std::vector<int>{kMessageFieldsMissing});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Request().action, NetworkRequest::Action::None);

    auto connected = Open(1);
    EXPECT_TRUE(connected->RadioButtonDisconnect->isChecked());
    // When the dialog is opened with role 1, the server choice and the port are disabled.
    EXPECT_FALSE(connected->RadioButtonServer->isEnabled());
    EXPECT_FALSE(connected->EditPort->isEnabled());
    connected->ButtonOkClick();
    EXPECT_EQ(connected->Request().action, NetworkRequest::Action::Disconnect);

    // FocusControl returns true for an existing control's object name and false for an unknown
    // one.
    EXPECT_TRUE(form->FocusControl("EditPort"));
    EXPECT_FALSE(form->FocusControl("NoSuchControl"));
}

}  // namespace
}  // namespace tamlo
