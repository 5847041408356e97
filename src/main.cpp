#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <cstdio>

#include "app/vuzeveapp.h"
#include "base/programversion.h"

int main(int argc, char** argv) {
    QCoreApplication::setOrganizationName(QStringLiteral("ROVODIR"));
    QCoreApplication::setApplicationName(QStringLiteral("Vuzeve"));
    const auto version = vuzeve::ProgramVersion::Current();
    QCoreApplication::setApplicationVersion(
        QStringLiteral("%1.%2").arg(version.major).arg(version.minor));

    // The command line is read before anything needs a display, so --help, --version and a
    // mistyped option answer over SSH too.
    std::optional<vuzeve::AppOptions> options;
    {
        const QCoreApplication commandLine(argc, argv);
        int exitCode = 0;
        options = vuzeve::CVuzeveApp::ParseCommandLine(QCoreApplication::arguments(), &exitCode);
        if (!options) {
            return exitCode;
        }
    }

    QApplication application(argc, argv);
    // The desktop finds the icon and the menu entry by the name of "vuzeve.desktop".
    QGuiApplication::setDesktopFileName(QStringLiteral("vuzeve"));
    vuzeve::CVuzeveApp app(*options);
    QString error;
    if (!app.InitInstance(&error)) {
        std::fprintf(stderr, "vuzeve: %s\n", qPrintable(error));
        QMessageBox::critical(nullptr, QStringLiteral("Vuzeve"), error);
        return 1;
    }
    return QApplication::exec();
}
