// Numbers go on the air and into the settings with a decimal point, whatever the locale.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/vuzeveapp.h"
#include "aprs/coordinates.h"

namespace vuzeve {
namespace {

std::string Printed(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

TEST(NumberFormat, ACommaLocaleFromTheEnvironmentDoesNotReachTheTexts) {
    // A locale whose decimal separator is ",", compiled for this test alone.
    QTemporaryDir locales;
    ASSERT_TRUE(locales.isValid());
    QProcess localedef;
    localedef.start(QStringLiteral("localedef"),
                    {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                     QStringLiteral("UTF-8"), locales.path() + QStringLiteral("/de_DE.UTF-8")});
    if (!localedef.waitForFinished(60000) || localedef.exitCode() != 0) {
        GTEST_SKIP() << "no locale sources on this machine";
    }
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    ::setenv("LOCPATH", qPrintable(locales.path()), 1);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
    EXPECT_EQ(Printed(40.5), "40,50");  // the trap is real

    CVuzeveApp::UseCNumberFormat();
    EXPECT_EQ(Printed(40.5), "40.50");
    EXPECT_EQ(FormatLatitude(40.5983, 14), "4035.90N");

    std::setlocale(LC_NUMERIC, saved.c_str());
    ::unsetenv("LOCPATH");
}

}  // namespace
}  // namespace vuzeve
