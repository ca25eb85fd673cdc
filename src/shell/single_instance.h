#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

namespace tamlo {

// One running Tamlo per data folder. The first instance holds a lock file in the folder and
// listens on a local socket named after it; a later start finds the lock, asks the running
// instance to show its window and ends without touching the folder's files.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& dataFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process now owns the folder. False when another instance does; it has
    // then been asked to come to the front, and to open its settings dialog when `settings` is
    // set (at the control of that object name, when one is given), or its network dialog when
    // `network` is set.
    bool Acquire(bool settings = false, const QString& settingsName = QString(), bool network = false,
                 const QString& networkName = QString());

    static QString ServerNameFor(const QString& dataFolder);

signals:
    // A later start asked the running window to show itself.
    void wakeRequested();
    // A later start asked for the settings dialog (`tamlo --settings[=NAME]`).
    void settingsRequested(const QString& name);
    // A later start asked for the network dialog (`tamlo --network[=NAME]`).
    void networkRequested(const QString& name);

private:
    bool WakeRunningInstance(const QByteArray& message) const;

    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};

}  // namespace tamlo
