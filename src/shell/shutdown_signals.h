#pragma once

#include <QObject>

class QSocketNotifier;
class QTimer;

namespace tamlo {

// Turns SIGTERM and SIGINT into an ordinary close of the main window. The handler only sets a
// flag and writes a byte to a socket pair; the event loop does the rest. The byte wakes the
// main loop at once; a short poll of the flag reaches the request also inside an animation's
// local loop, which holds socket notifiers back.
class ShutdownSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers: called first thing in main, so that a signal during the start-up
    // is kept for the window instead of killing the process.
    static void Catch();

    explicit ShutdownSignals(QObject* parent = nullptr);
    ~ShutdownSignals() override;

    // A signal arrived and has not been reported yet: reports it now.
    void DeliverPending();

signals:
    void shutdownRequested();

private:
    QSocketNotifier* notifier_ = nullptr;
    QTimer* poll_ = nullptr;
};

}  // namespace tamlo
