#pragma once

#include <QObject>

class QSocketNotifier;

namespace lumora::tek {

// Ends the event loop in order when the session ends the process with a
// signal (SIGTERM, SIGHUP, SIGINT), so the program's unload still runs.
class SignalQuit : public QObject {
    Q_OBJECT
  public:
    // Installs the handlers once; false when the signal pipe cannot be made.
    static bool install(QObject* parent);

  private:
    explicit SignalQuit(QObject* parent);
    void onSignal();

    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace lumora::tek
