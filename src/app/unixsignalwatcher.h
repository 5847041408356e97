#pragma once

#include <QObject>
#include <QSocketNotifier>

namespace vuzeve {

// Turns SIGTERM and SIGINT into a Qt signal on the user-interface thread, so they end the
// program through the same clean-up as closing the main window.
class UnixSignalWatcher : public QObject {
    Q_OBJECT
public:
    explicit UnixSignalWatcher(QObject* parent = nullptr);
    ~UnixSignalWatcher() override;

Q_SIGNALS:
    void TerminationRequested(int signalNumber);

private:
    void OnReadable();

    QSocketNotifier* m_notifier = nullptr;
};

}  // namespace vuzeve
