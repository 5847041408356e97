#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "app/programversion.h"
#include "app/vuzeveapp.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ROVODIR"));
    QApplication::setApplicationName(QStringLiteral("Vuzeve"));
    const auto version = vuzeve::ProgramVersion::Current();
    QApplication::setApplicationVersion(
        QStringLiteral("%1.%2").arg(version.major).arg(version.minor));

    int exitCode = 0;
    const auto options = vuzeve::CVuzeveApp::ParseCommandLine(QApplication::arguments(), &exitCode);
    if (!options) {
        return exitCode;
    }
    vuzeve::CVuzeveApp app(*options);
    QString error;
    if (!app.InitInstance(&error)) {
        std::fprintf(stderr, "vuzeve: %s\n", qPrintable(error));
        QMessageBox::critical(nullptr, QStringLiteral("Vuzeve"), error);
        return 1;
    }
    return QApplication::exec();
}
