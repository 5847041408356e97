// "Server Connection": the list from the server file, the stored choice, "Edit".
#include "gateway/dlggateway.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QPushButton>
#include <QUrl>
#include <optional>

#include "app/vuzeveapp.h"
#include "aprsisfixture.h"
#include "base/binaryio.h"
#include "base/memoryprofile.h"
#include "enginesimprocess.h"

namespace vuzeve {
namespace {

// Writes the server file into the test's current folder in one atomic step, as an editor's save
// does. The edit test relies on this to see an open dialog pick up the change.
void WriteServerFile(const test::CurrentFolder& home, const QByteArray& text) {
    // As editors save: a new file renamed over the old one.
    const std::string path = home.File(QStringLiteral("RERAzado.txt")).toStdString();
    // An ASSERT inside this void helper returns only from the helper, so the calling test
    // continues after a failed write.
    ASSERT_TRUE(
        WriteFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.constData()),
                                            static_cast<size_t>(text.size()))));
}

// The combo box texts, in list order.
QStringList Items(const DlgGateWay& dialog) {
    QStringList items;
    for (int i = 0; i < dialog.ServerBox()->count(); ++i) {
        items << dialog.ServerBox()->itemText(i);
    }
    return items;
}

TEST(DlgGateWay, OffersTheServersOfTheFile) {
    struct Case {
        const char* name;
        std::optional<QByteArray> file;  // none: no server file
        const char* stored;              // "RERAZADOR"
        QStringList items;
        int selected;
    };
    // Lines starting with ';' and blank lines are dropped, lines may end in CRLF, and an entry
    // keeps any text after its port, such as a trailing ';'. The stored choice is matched on the
    // host, ignoring case, so "BETA.example" selects "beta.example:10152;".
    const Case cases[] = {
        {"no file: the default entry, not chosen",
         std::nullopt,
         "",
         {QStringLiteral("rotate.aprs2.net:14580")},
         -1},
        {"the stored choice, letter case ignored",
         "; servers\r\nalpha.example:14580\r\n\r\nbeta.example:10152;\r\n",
         "BETA.example",
         {QStringLiteral("alpha.example:14580"), QStringLiteral("beta.example:10152;")},
         1},
        {"nothing stored: the first",
         "alpha.example:14580\nbeta.example\n",
         "",
         {QStringLiteral("alpha.example:14580"), QStringLiteral("beta.example")},
         0},
        {"the stored choice is gone",
         "alpha.example:14580\n",
         "gamma.example",
         {QStringLiteral("alpha.example:14580")},
         -1},
    };
    // Each case gets its own current folder and profile, so no file or stored choice carries over
    // from one case to the next.
    for (const Case& c : cases) {
        test::CurrentFolder home;
        if (c.file) {
            WriteServerFile(home, *c.file);
        }
        MemoryProfile profile;
        profile.WriteText("STATUS", "RERAZADOR", c.stored);
        DlgGateWay dialog(profile);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Server Connection")) << c.name;
        EXPECT_EQ(Items(dialog), c.items) << c.name;
        EXPECT_EQ(dialog.ServerBox()->currentIndex(), c.selected) << c.name;
        // OK needs a chosen entry.
        EXPECT_EQ(dialog.OkButton()->isEnabled(), c.selected >= 0) << c.name;
    }
}

TEST(DlgGateWay, OkStoresTheChosenEntryAndGivesItsServer) {
    test::CurrentFolder home;
    WriteServerFile(home, "alpha.example:14580;r/1/2/3\n:14580\nbeta.example\n");
    MemoryProfile profile;
    DlgGateWay dialog(profile);
    // An entry without a host cannot be chosen.
    dialog.ServerBox()->setCurrentIndex(1);
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    // A direct accept() is refused as well, not only the disabled button, so the result stays
    // Rejected.
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    dialog.ServerBox()->setCurrentIndex(2);
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Entry(), QStringLiteral("beta.example"));
    // The entry "beta.example" names only a host; the server given for it has port 23 and no third
    // value.
    EXPECT_EQ(dialog.Server(), (GatewayServer{"beta.example", 23, std::nullopt}));
    // OK writes the choice back to the same profile key the dialog reads its selection from.
    EXPECT_EQ(profile.ReadText("STATUS", "RERAZADOR", ""), "beta.example");
}

// Stands in for the desktop's editor.
class EditorStandIn : public QObject {
    Q_OBJECT
public:
    // URLs opened through QDesktopServices arrive here instead of at a real editor, via the
    // handler registered for the file scheme.
    QList<QUrl> opened;
public Q_SLOTS:
    void Open(const QUrl& url) { opened << url; }
};

TEST(DlgGateWay, EditOpensTheFileAndTheListFollowsIt) {
    test::CurrentFolder home;
    EditorStandIn editor;
    // The handler stays registered until after the dialog's scope and is removed at the end, so
    // later file openings go to the desktop again.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &editor, "Open");
    MemoryProfile profile;
    {
        DlgGateWay dialog(profile);
        // Missing: written with the default entry before it is opened.
        dialog.EditButton()->click();
        const QString path = home.File(QStringLiteral("RERAzado.txt"));
        ASSERT_EQ(editor.opened, QList<QUrl>{QUrl::fromLocalFile(path)});
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll().toStdString(), DefaultServerFileText());
        EXPECT_EQ(Items(dialog), QStringList{QStringLiteral("rotate.aprs2.net:14580")});
        EXPECT_EQ(dialog.ServerBox()->currentIndex(), 0);

        // The operator adds a server in the editor and saves.
        WriteServerFile(home, "rotate.aprs2.net:14580\nmine.example:14580;b/SV2XYZ*\n");
        // The test waits up to five seconds for the open dialog to reread the saved file; the
        // selection stays on the first entry.
        EXPECT_TRUE(WaitFor([&] { return dialog.ServerBox()->count() == 2; }, 5000));
        EXPECT_EQ(dialog.ServerBox()->currentIndex(), 0);
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

// Preparing the home writes the default server file only when none exists. A second preparation,
// run after Maps is removed, leaves the operator's text as it was.
TEST(DlgGateWay, ANewHomeFolderGetsTheServerFile) {
    test::TempDir home;
    const QString path = QString::fromStdString(home.File("RERAzado.txt"));
    QString error;
    ASSERT_TRUE(CVuzeveApp::PrepareHomeFolder(QString::fromStdString(home.Path()), &error));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), DefaultServerFileText());
    file.close();
    // The operator's own list is never replaced.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("mine.example:14580\n");
    file.close();
    // Maps may be a file or a folder, so either kind of removal is accepted.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(home.File("Maps"))) ||
                QDir(QString::fromStdString(home.File("Maps"))).removeRecursively());
    ASSERT_TRUE(CVuzeveApp::PrepareHomeFolder(QString::fromStdString(home.Path()), &error));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("mine.example:14580\n"));
}

}  // namespace
}  // namespace vuzeve

#include "dlggateway_test.moc"
