// Network play between two windows in one process over real sockets on 127.0.0.1: the deal
// both tables show, a second client sent away, the partner breaking off with the game kept,
// and the two ways on from there.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <vector>
#include <memory>

#include "endunit.h"
#include "game_snapshot.h"
#include "mainunit.h"
#include "net_frame.h"
#include "network_play.h"
#include "seats.h"
#include "temp_folder.h"

namespace tamlo {
namespace {

constexpr int kFirstMoveAlwaysComputer = 3;
constexpr int kWaitMs = 10000;

// Answers every message box while it watches and keeps its texts.
class MessageWatch {
public:
    MessageWatch()
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* form = qobject_cast<QDialog*>(modal); form && form->objectName() == "TEndForm") {
                texts.push_back(form->findChild<QLabel*>(QStringLiteral("LabelMessage"))->text());
                form->accept();
            }
        });
        timer_.start();
    }
    std::vector<QString> texts;

private:
    QTimer timer_;
};

struct Side {
    explicit Side(int firstMove = 0) : store(folder.path())
    {
        store.WriteSetting(CardAnimation, 0);
        store.WriteSetting(FirstStartDone, 1);  // Russian, whatever the locale
        if (firstMove)
            store.WriteSetting(DurakFirstMove, firstMove);
        window = std::make_unique<TFormMain>(store, QStringLiteral(TAMLO_TEST_RESOURCES));
        window->Start();
        window->network().SetPace(0);
    }
    Session& session() { return window->session(); }

    testing::TempFolder folder;
    SettingsStore store;
    std::unique_ptr<TFormMain> window;
};

std::vector<int> Codes(const CardTable& table, int pile)
{
    std::vector<int> codes;
    for (int slot = 0; slot < table.pileCount[pile]; ++slot) codes.push_back(table.CardCodeAt(pile, slot));
    std::sort(codes.begin(), codes.end());
    return codes;
}

// The server's hand is the client's partner's hand, and the other way round (each side sorts
// its own), over the same stock.
bool Mirrored(const CardTable& a, const CardTable& b)
{
    return !Codes(a, 0).empty() && Codes(a, 0) == Codes(b, 1) && Codes(a, 1) == Codes(b, 0) &&
           a.pileCount[8] == b.pileCount[8];
}

class NetworkWindows : public ::testing::Test {
protected:
    void Connect(int restartSetting)
    {
        server.session().settings.Set(NetworkRestartAfterBreak, restartSetting);
        server.window->NetworkStart(true, 0, QString(), QString());
        ASSERT_EQ(server.session().netRole, NetServer);
        port = server.window->network().ListeningPort();
        ASSERT_GT(port, 0);
        client.window->NetworkStart(false, port, QStringLiteral("127.0.0.1"), QStringLiteral("Сервер"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return server.session().dealExchanged && client.session().dealExchanged &&
                       server.session().dealAcknowledged && server.window->network().PartnerName() == "Player" &&
                       Mirrored(server.session().table, client.session().table);
            },
            kWaitMs))
            << server.session().dealExchanged << client.session().dealExchanged
            << server.session().dealAcknowledged << server.window->network().PartnerName().toStdString()
            << Mirrored(server.session().table, client.session().table) << " " << server.session().table.pileCount[0]
            << "/" << client.session().table.pileCount[1] << " " << server.session().table.pileCount[8] << "/"
            << client.session().table.pileCount[8];
    }

    Side server{kFirstMoveAlwaysComputer};  // the partner, at the client's table, leads
    Side client;
    MessageWatch messages;
    int port = 0;
};

TEST_F(NetworkWindows, ASecondClientIsSentAwayAndTheBreakKeepsTheGameForTheComputerToFinish)
{
    Connect(0);
    // A third program knocks: it is told kind −7 and closed; the game goes on.
    QTcpSocket intruder;
    intruder.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(port));
    QByteArray said;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            said += intruder.readAll();
            return intruder.state() == QAbstractSocket::UnconnectedState;
        },
        kWaitMs));
    ASSERT_EQ(said.size(), static_cast<qsizetype>(kFrameSize));
    EXPECT_EQ(static_cast<signed char>(said[5]), NetRefused);
    EXPECT_TRUE(server.window->network().Active());

    // The client leaves before it has moved: the server keeps the game first, then names him.
    const CardTable atBreak = server.session().table;
    ASSERT_EQ(atBreak.pileCount[DurakAttack], 0);
    const int partnerCards = atBreak.pileCount[1];
    const int lastCard = atBreak.CardCodeAt(1, partnerCards - 1);
    client.window->NetworkDisconnect();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.session().table.pileCount[DurakAttack] == 1; }, kWaitMs));
    EXPECT_EQ(server.session().netRole, NetNone);
    EXPECT_FALSE(server.session().dealExchanged);
    ASSERT_FALSE(messages.texts.empty());
    EXPECT_EQ(messages.texts.back(), QStringLiteral("Player: соединение разорвано."));
    // «Продолжить»: the computer in the partner's seat lays the last card of his hand at once.
    EXPECT_EQ(server.session().table.pileCount[1], partnerCards - 1);
    EXPECT_EQ(server.session().table.CardCodeAt(DurakAttack, 0), lastCard);

    // The listener has closed with the connection: nobody else is taken.
    QTcpSocket late;
    late.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(port));
    EXPECT_FALSE(late.waitForConnected(2000));

    const std::filesystem::path kept = server.folder.path() / "net_Player.sav";
    ASSERT_TRUE(std::filesystem::exists(kept));
    ASSERT_EQ(LoadSnapshot(server.session(), SourceFile, kept), LoadResult::Loaded);
    EXPECT_EQ(server.session().table.grid, atBreak.grid);
}

TEST_F(NetworkWindows, StartNewDealsAnewAfterTheBreak)
{
    Connect(1);
    const CardTable atBreak = server.session().table;
    client.window->NetworkDisconnect();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return server.session().netRole == NetNone && server.session().table.grid != atBreak.grid; }, kWaitMs));
    EXPECT_EQ(server.session().table.pileCount[0], 6);
    EXPECT_TRUE(std::filesystem::exists(server.folder.path() / "net_Player.sav"));
}

TEST(NetworkWindow, NobodyListeningGivesMessage11AndNoRole)
{
    MessageWatch messages;
    // A port that was free a moment ago.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const int port = probe.serverPort();
    probe.close();
    Side client;
    client.window->NetworkStart(false, port, QStringLiteral("127.0.0.1"), QStringLiteral("Никто"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.texts.empty(); }, kWaitMs));
    EXPECT_EQ(messages.texts.back(), QStringLiteral("Не удалось подключиться к партнеру."));
    EXPECT_EQ(client.session().netRole, NetNone);
    EXPECT_FALSE(client.window->network().Busy());

    // A port already taken: the server cannot listen, message 10, and nothing stays open.
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::Any));
    client.window->NetworkStart(true, taken.serverPort(), QString(), QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return messages.texts.size() == 2; }, kWaitMs));
    EXPECT_EQ(messages.texts.back(), QStringLiteral("Не удалось запустить сервер. Возможно, порт занят."));
    EXPECT_EQ(client.session().netRole, NetNone);
    EXPECT_FALSE(client.window->network().Busy());
}

}  // namespace
}  // namespace tamlo
