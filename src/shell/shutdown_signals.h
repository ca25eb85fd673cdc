#pragma once

#include <QObject>

class QSocketNotifier;

namespace tamlo {

// Turns SIGTERM and SIGINT into an ordinary close of the main window: the handler only writes a
// byte to a socket pair, and the event loop does the rest.
class ShutdownSignals : public QObject {
    Q_OBJECT
public:
    explicit ShutdownSignals(QObject* parent = nullptr);
    ~ShutdownSignals() override;

signals:
    void shutdownRequested();

private:
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tamlo
