#pragma once

#include <QStringList>
#include <QTcpServer>
#include <functional>
#include <optional>

#include "app/mainframe.h"
#include "app/vuzevedoc.h"
#include "base/clock.h"
#include "base/memoryprofile.h"
#include "support/fakes.h"

namespace vuzeve::test {

// A document with its frame, set up the way the program starts. Message boxes are caught
// in `information` instead of blocking the test.
struct DocumentFixture {
    explicit DocumentFixture(
        std::optional<quint16> enginePort = std::nullopt,
        std::function<bool()> askRetry = [] { return false; },
        std::function<void(MemoryProfile&)> prepare = {}) {
        if (prepare) {
            prepare(profile);
        }
        doc.SetRetryQuestion(std::move(askRetry));
        doc.SetMessageBoxHook(
            [this](QMessageBox::Icon icon, const QString& caption, const QString& text) {
                information.append(text);
                boxes.append({icon, caption, text});
            });
        // Nothing listens on a port we just closed: the start-up connect fails at once.
        quint16 port = enginePort.value_or(0);
        if (!enginePort) {
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost);
            port = probe.serverPort();
        }
        doc.SetEngineOverride({QStringLiteral("127.0.0.1"), port});
        doc.OnNewDocument(frame, frame.FirstMapView());
        frame.AttachDocument();
    }

    TempDir data;  // the data folder: Stations.dat and track files
    MemoryProfile profile;
    ManualClock clock;
    CVuzeveDoc doc{profile, clock, data.Path()};
    CMainFrame frame{doc};
    QStringList information;  // the texts of the message boxes shown
    struct Box {
        QMessageBox::Icon icon;
        QString caption;
        QString text;
    };
    QList<Box> boxes;
};

}  // namespace vuzeve::test
