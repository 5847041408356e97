// What a user meets first: the icon, the start-up picture, About and the manual.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>

#include "app/aboutbox.h"
#include "app/commandids.h"
#include "app/helpbrowser.h"
#include "app/programfolders.h"
#include "app/splashwindow.h"
#include "app/vuzeveapp.h"
#include "base/programversion.h"
#include "documentfixture.h"

namespace vuzeve {
namespace {

using test::DocumentFixture;
using test::TempDir;

// For each listed size the icon must offer exactly that size and draw something at it; the test
// checks that the centre pixel of the rendered picture is fully opaque.
TEST(Desktop, ApplicationIconIsDrawnInEverySize) {
    const QIcon icon = CVuzeveApp::ApplicationIcon();
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
        const QImage image = icon.pixmap(size, size).toImage();
        ASSERT_EQ(image.size(), QSize(size, size));
        // Not an empty picture: the middle is opaque.
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << size;
    }
}

// The version is drawn in teal into the band the picture leaves free for it.
bool VersionDrawnInItsBand(SplashWindow& splash) {
    // Grabs the rendered window and scans a fixed pixel rectangle for exact teal. The loop bounds
    // also stop at the picture's edge, so a smaller picture is scanned only where it overlaps the
    // rectangle.
    const QImage shot = splash.grab().toImage();
    for (int y = 203; y < 234 && y < shot.height(); ++y) {
        for (int x = 223; x < 492 && x < shot.width(); ++x) {
            if (shot.pixelColor(x, y) == QColor(0, 128, 128)) {
                return true;
            }
        }
    }
    return false;
}

// A missing file and a file that is not an image both fall back to the built-in picture, while a
// readable picture is used at its own size. The window takes the picture's size, and the version
// must be drawn in all three cases.
TEST(Desktop, SplashShowsItsOwnPictureUnlessTheHomeHasOne) {
    TempDir home;
    const QString own = QString::fromStdString(home.File("own.sys"));
    QImage picture(600, 300, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(own, "PNG"));
    const QString broken = QString::fromStdString(home.File("broken.sys"));
    QFile text(broken);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();

    const QImage builtIn(QString::fromLatin1(SplashWindow::kBuiltInPicture));
    ASSERT_FALSE(builtIn.isNull());
    const struct {
        QString path;
        QSize size;
    } cases[] = {
        {QString::fromStdString(home.File("missing.sys")), builtIn.size()},
        {broken, builtIn.size()},
        {own, QSize(600, 300)},
    };
    for (const auto& c : cases) {
        SplashWindow splash(c.path);
        EXPECT_EQ(splash.Picture().size(), c.size) << c.path.toStdString();
        EXPECT_EQ(splash.size(), c.size) << c.path.toStdString();
        EXPECT_TRUE(VersionDrawnInItsBand(splash)) << c.path.toStdString();
    }
}

TEST(Desktop, AboutShowsVersionLicenceAndTheWayToTheManual) {
    int opened = 0;
    const QString page = ProgramDataFile(QStringLiteral("help/index.html"));
    // The manual action only increments a counter, so the button click can be checked without
    // opening anything.
    AboutBox box(page, [&] { ++opened; });
    const ProgramVersion version = ProgramVersion::Current();
    const QString text = box.Text();
    for (const QString& expected :
         {QStringLiteral("Vuzeve Ver %1.%2").arg(version.major).arg(version.minor),
          QString::fromLatin1(AboutBox::kLicence), page}) {
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    }
    // No web address: the program has none to offer.
    for (const char* web : {"http", "www.", ".org", ".com"}) {
        // Each fragment a web address would contain must be absent from the text.
        EXPECT_FALSE(text.contains(QString::fromLatin1(web))) << web;
    }
    box.ManualButton()->click();
    EXPECT_EQ(opened, 1);
}

// The frame first hands the index page to a replaceable opener. Only when the opener returns false
// does the frame build its own help window, which it then keeps.
TEST(Desktop, HelpOpensInTheBrowserOrElseInTheProgram) {
    DocumentFixture f;
    const QString index = ProgramDataFile(QStringLiteral("help/index.html"));
    ASSERT_TRUE(QFileInfo::exists(index)) << index.toStdString();

    QStringList asked;
    f.frame.SetHelpOpener([&](const QString& page) {
        asked << page;
        return true;
    });
    // The opener reports success, so no help window is built inside the program.
    f.frame.RunCommand(cmd::kHelp);
    EXPECT_EQ(asked, QStringList{index});
    EXPECT_EQ(f.frame.HelpWindow(), nullptr);

    // No browser on this desktop: the manual opens in the program, offline.
    f.frame.SetHelpOpener([](const QString&) { return false; });
    f.frame.RunCommand(cmd::kHelp);
    HelpBrowser* help = f.frame.HelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    QTextBrowser* browser = help->Browser();
    EXPECT_EQ(browser->source(), QUrl::fromLocalFile(index));
    EXPECT_FALSE(browser->documentTitle().isEmpty());
    EXPECT_EQ(help->windowTitle(), browser->documentTitle());

    // A link to another page of the manual is followed in the window; Back returns.
    Q_EMIT browser->anchorClicked(QUrl(QStringLiteral("getting-started.html")));
    // A relative link resolves against the folder of the current page.
    EXPECT_EQ(browser->source(),
              QUrl::fromLocalFile(ProgramDataFile(QStringLiteral("help/getting-started.html"))));
    EXPECT_NE(help->windowTitle(), QString());
    // The back button is taken to be the help window's first tool button.
    auto* back = help->findChildren<QToolButton*>().value(0);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isEnabled());
    back->click();
    EXPECT_EQ(browser->source(), QUrl::fromLocalFile(index));

    // Help again brings the same window up.
    f.frame.RunCommand(cmd::kHelp);
    // The same pointer comes back: the window is kept and reused, not built again.
    EXPECT_EQ(f.frame.HelpWindow(), help);
}

}  // namespace
}  // namespace vuzeve
