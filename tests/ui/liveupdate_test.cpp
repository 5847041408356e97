// Live Update against a local HTTP server: the check, the download with its progress, the
// checks of the package, cancelling, and a server that is not there.
#include "update/liveupdate.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "base/memoryprofile.h"
#include "enginesimprocess.h"
#include "testhttpserver.h"

namespace vuzeve {
namespace {

using test::TestHttpServer;

// The texts the dialog is expected to show or ask. The tests compare the recorded messages and
// questions with these exactly, so they must match the dialog's strings character for character,
// including the \r\n line breaks.
const QString kCheckError = QStringLiteral("An Error Ocured while checking for update!");
const QString kNotFound =
    QStringLiteral("Not Found Server!\r\nProbably you have a very old version");
const QString kUpToDate = QStringLiteral("You Are up to Date.\r\nNo Need for Update");
const QString kOffer = QStringLiteral("There is an Update.\r\nDo you wish to Download it?");
const QString kFailed = QStringLiteral("Download Failed!");
const QString kUpdateNow = QStringLiteral(
    "The Update is in the Directory 'Vuzeve\\updates'.\r\nDo you wish to do the Update NOW?");
const QString kShutDown = QStringLiteral("To Do the update i must Shut Down myself.\r\nProceed?");

// The running program's version: major 2026, minor 1101. The check cases show that versions
// compare by major first, so 2025.1231 counts as older even though its minor is greater.
constexpr ProgramVersion kOurs{2026, 1101};

// Builds the text served as vuzeve.ver, one key=value per line. verminor comes first and vermajor
// comes after path, so a parser that relied on key order would fail every case. The sha256 line is
// written only when a digest is given.
QByteArray Descriptor(int major, int minor, const QByteArray& path, qsizetype size,
                      const QByteArray& sha256 = {}) {
    QByteArray text = "verminor=" + QByteArray::number(minor) + "\npath=" + path +
                      "\nvermajor=" + QByteArray::number(major) +
                      "\nsize=" + QByteArray::number(size) + "\n";
    if (!sha256.isEmpty()) {
        text += "sha256=" + sha256 + "\n";
    }
    return text;
}

// Byte i is (i*7 + i/251) mod 256. For example, i=1 gives 7 and i=251 gives 1758 mod 256 = 222.
// Truncated, shifted or repeated data therefore differs from this, and the byte-for-byte
// comparison with the downloaded file catches it.
QByteArray Package(qsizetype size) {
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
    }
    return bytes;
}

// Lower-case hex digest, the form the descriptor's sha256 key carries; the capitals case
// upper-cases it.
QByteArray Sha256(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The dialog against the test server, with the operator's answers given in advance.
struct UpdateFixture {
    // The constructor body runs after all members are built, so these settings are written after
    // the dialog exists. The dialog must therefore read UPDATEURL and UPDATEALLOWHTTP when a check
    // starts, which also lets tests change them after construction.
    UpdateFixture() {
        profile.WriteText("SETTINGS", "UPDATEURL", server.BaseUrl().toStdString());
        profile.WriteInt("SETTINGS", "UPDATEALLOWHTTP", 1);
        // Messages are recorded instead of shown. Each question takes the next queued answer in
        // order, and once the queue is empty every further question is answered No.
        dialog.SetMessageBoxes(
            [this](QMessageBox::Icon, const QString& text) { shown.append(text); },
            [this](const QString& question) {
                asked.append(question);
                return !answers.isEmpty() && answers.takeFirst();
            });
        // Records the path handed to the package handler; handlerInstalled decides what that
        // hand-over returns.
        dialog.SetPackageOpener([this](const QString& path) {
            opened.append(path);
            return handlerInstalled;
        });
        dialog.SetQuit([this] { ++quits; });
    }

    // Presses Check and waits until the check (and a download it led to) has ended.
    void Check() {
        // The spy is created before OnCheck, so a Settled emitted during the call itself is
        // already counted. The count test covers that case, and wait covers a check that ends
        // later in the event loop.
        QSignalSpy settled(&dialog, &LiveUpdate::Settled);
        dialog.OnCheck();
        ASSERT_TRUE(settled.count() > 0 || settled.wait(10000));
    }
    QString Updates() const { return home.path() + QStringLiteral("/updates"); }
    QStringList FilesInUpdates() const {
        return QDir(Updates()).entryList(QDir::Files | QDir::Hidden);
    }

    // Declaration order matters here: home is built before dialog because the dialog's initializer
    // calls Updates(), which reads home's path.
    TestHttpServer server;
    QTemporaryDir home;
    MemoryProfile profile;
    LiveUpdate dialog{profile, kOurs, Updates()};
    QList<bool> answers;
    QStringList shown;
    QStringList asked;
    QStringList opened;
    bool handlerInstalled = true;
    int quits = 0;
};

TEST(LiveUpdate, CheckTellsWhetherThereIsAnUpdate) {
    struct Case {
        const char* name;
        std::optional<QByteArray> descriptor;  // none: the server has no descriptor
        QList<bool> answers;
        QStringList shown;
        QStringList asked;
    };
    // Every rejected descriptor (a missing key, a path with .., a 100000-byte body) gives the same
    // not-found message. A descriptor that is absent from the server gives the check error
    // instead.
    const Case cases[] = {
        {"the same version", Descriptor(2026, 1101, "p.deb", 10), {}, {kUpToDate}, {}},
        {"an older build of this year", Descriptor(2026, 1031, "p.deb", 10), {}, {kUpToDate}, {}},
        {"an older year with a greater minor",
         Descriptor(2025, 1231, "p.deb", 10),
         {},
         {kUpToDate},
         {}},
        {"newer, but the operator declines",
         Descriptor(2026, 1102, "p.deb", 10),
         {false},
         {},
         {kOffer}},
        {"a descriptor with a key missing",
         QByteArray("vermajor=2027\nverminor=1\n"),
         {},
         {kNotFound},
         {}},
        {"a package path leading out of the folder",
         Descriptor(2027, 1, "../Data/Stations.dat", 10),
         {},
         {kNotFound},
         {}},
        {"more than a descriptor", QByteArray(100000, 'x'), {}, {kNotFound}, {}},
        {"no descriptor on the server", std::nullopt, {}, {kCheckError}, {}},
    };
    // Each case gets a fresh fixture, so the server, profile and updates folder never carry over.
    // In every case exactly one request is made, nothing is written to updates and the dialog ends
    // idle.
    for (const Case& c : cases) {
        UpdateFixture f;
        if (c.descriptor) {
            f.server.Serve(QStringLiteral("/updates/vuzeve.ver"), {*c.descriptor});
        }
        f.answers = c.answers;
        f.Check();
        EXPECT_EQ(f.shown, c.shown) << c.name;
        EXPECT_EQ(f.asked, c.asked) << c.name;
        EXPECT_EQ(f.server.Requests(), QStringList{QStringLiteral("/updates/vuzeve.ver")})
            << c.name;
        EXPECT_TRUE(f.FilesInUpdates().isEmpty()) << c.name;
        EXPECT_EQ(f.dialog.GetState(), LiveUpdate::State::kIdle) << c.name;
    }
}

TEST(LiveUpdate, DownloadIsCheckedBeforeAnythingIsOffered) {
    const QByteArray package = Package(300000);
    const QByteArray name = "vuzeve_2027.105_amd64.deb";
    struct Case {
        const char* name;
        QByteArray descriptor;
        TestHttpServer::File served;
        QList<bool> answers;
        QStringList shown;
        bool kept;    // the package is in "updates" afterwards
        bool opened;  // and was handed to the desktop's handler (and the program quit)
    };
    // Answers are consumed in order: offer, update now, shut down. The failing cases get a single
    // Yes, which shows that size and digest are checked before the second question would be asked.
    const Case cases[] = {
        {"good checksum, both questions answered Yes",
         Descriptor(2027, 105, name, package.size(), Sha256(package)),
         {package},
         {true, true, true},
         {},
         true,
         true},
        {"no checksum given",
         Descriptor(2027, 105, name, package.size()),
         {package},
         {true, true, true},
         {},
         true,
         true},
        {"checksum in capitals",
         Descriptor(2027, 105, name, package.size(), Sha256(package).toUpper()),
         {package},
         {true, true, true},
         {},
         true,
         true},
        {"not now",
         Descriptor(2027, 105, name, package.size(), Sha256(package)),
         {package},
         {true, false},
         {},
         true,
         false},
        {"not shutting down",
         Descriptor(2027, 105, name, package.size()),
         {package},
         {true, true, false},
         {},
         true,
         false},
        {"bad checksum",
         Descriptor(2027, 105, name, package.size(), Sha256("other")),
         {package},
         {true},
         {kFailed},
         false,
         false},
        {"short package",
         Descriptor(2027, 105, name, package.size() + 1),
         {package},
         {true},
         {kFailed},
         false,
         false},
        {"longer package than announced",
         Descriptor(2027, 105, name, package.size() - 1),
         {package},
         {true},
         {kFailed},
         false,
         false},
        {"server gone in the middle",
         Descriptor(2027, 105, name, package.size()),
         {package, 200, 120000, true},
         {true},
         {kFailed},
         false,
         false},
        {"package missing on the server",
         Descriptor(2027, 105, name, package.size()),
         {package, 404},
         {true},
         {kFailed},
         false,
         false},
    };
    for (const Case& c : cases) {
        UpdateFixture f;
        f.server.Serve(QStringLiteral("/updates/vuzeve.ver"), {c.descriptor});
        // The third value of a served file makes the server stop after that many bytes, as the
        // cancel test's progress shows. Here that means 120000 of 300000 bytes.
        f.server.Serve(QStringLiteral("/updates/") + QString::fromLatin1(name), c.served);
        f.answers = c.answers;
        f.Check();
        EXPECT_EQ(f.shown, c.shown) << c.name;
        // Two requests in every case, the descriptor and then the package, even when the download
        // is later refused.
        EXPECT_EQ(f.server.Requests().size(), 2) << c.name;
        const QString path = f.Updates() + u'/' + QString::fromLatin1(name);
        // A failed download leaves nothing behind, not even a part of the package.
        EXPECT_EQ(f.FilesInUpdates(),
                  c.kept ? QStringList{QString::fromLatin1(name)} : QStringList{})
            << c.name;
        if (c.kept) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            // The kept file must equal the served bytes exactly, not just match in size.
            EXPECT_TRUE(file.readAll() == package) << c.name;
        }
        EXPECT_EQ(f.opened, c.opened ? QStringList{path} : QStringList{}) << c.name;
        EXPECT_EQ(f.quits, c.opened ? 1 : 0) << c.name;
        // When nothing was shown, the questions asked are the first n of the three, where n is the
        // number of answers. For example, {true, false} yields the offer and update-now questions,
        // because a No ends the chain. A complete download leaves the bar at the package size.
        if (c.shown.isEmpty()) {
            EXPECT_EQ(f.asked, (QStringList{kOffer, kUpdateNow, kShutDown}.mid(
                                   0, static_cast<qsizetype>(c.answers.size()))))
                << c.name;
            EXPECT_EQ(f.dialog.ProgressBar()->maximum(), package.size());
            EXPECT_EQ(f.dialog.ProgressBar()->value(), package.size());
        }
    }
}

TEST(LiveUpdate, CancelInTheMiddleEndsWithDownloadFailed) {
    UpdateFixture f;
    const QByteArray package = Package(50000);
    f.server.Serve(QStringLiteral("/updates/vuzeve.ver"),
                   {Descriptor(2026, 1201, "p.deb", package.size())});
    // The server stops sending after 20000 of the 50000 bytes, which holds the download open at a
    // known point.
    f.server.Serve(QStringLiteral("/updates/p.deb"), {package, 200, 20000});
    f.answers = {true};
    // Shown so that checking visibility after each reject means something.
    f.dialog.show();
    f.dialog.OnCheck();
    // The status text reports bytes received against the announced total.
    ASSERT_TRUE(WaitFor([&] { return f.dialog.ProgressBar()->value() == 20000; }));
    EXPECT_EQ(f.dialog.StatusText(), QStringLiteral("Received 20000 bytes of 50000"));
    EXPECT_EQ(f.dialog.ProgressBar()->maximum(), 50000);
    // A second request would show up in the request count below.
    f.dialog.OnCheck();  // ignored while the download runs
    EXPECT_EQ(f.server.Requests().size(), 2);

    QSignalSpy settled(&f.dialog, &LiveUpdate::Settled);
    // This first reject only cancels the running download, which reports failure and leaves the
    // dialog open. The second reject, with nothing running, closes the dialog.
    f.dialog.reject();  // Cancel
    ASSERT_TRUE(settled.count() > 0 || settled.wait(5000));
    EXPECT_EQ(f.shown, QStringList{kFailed});
    EXPECT_TRUE(f.dialog.isVisible()) << "the dialog stays open after a cancelled download";
    EXPECT_TRUE(f.FilesInUpdates().isEmpty());
    EXPECT_TRUE(f.opened.isEmpty());
    f.dialog.reject();
    EXPECT_FALSE(f.dialog.isVisible());
}

TEST(LiveUpdate, TheUpdateAddressMustBeUsable) {
    struct Case {
        const char* name;
        std::function<void(UpdateFixture&)> prepare;
        QString statusPart;
    };
    // The server-gone case's empty part is contained in any QString, so for that case only the
    // message and the absence of requests are really checked.
    const Case cases[] = {
        {"server gone", [](UpdateFixture& f) { f.server.Close(); }, QString()},
        {"plain HTTP without the setting",
         [](UpdateFixture& f) { f.profile.WriteInt("SETTINGS", "UPDATEALLOWHTTP", 0); },
         QStringLiteral("UPDATEALLOWHTTP")},
        {"not a web address",
         [](UpdateFixture& f) { f.profile.WriteText("SETTINGS", "UPDATEURL", "ftp://x/y/"); },
         QStringLiteral("not a web address")},
        {"no address at all",
         [](UpdateFixture& f) { f.profile.WriteText("SETTINGS", "UPDATEURL", ""); },
         QStringLiteral("not a web address")},
    };
    for (const Case& c : cases) {
        UpdateFixture f;
        // A descriptor is served in every case, so each failure comes from the address alone, and
        // no request may reach the server.
        f.server.Serve(QStringLiteral("/updates/vuzeve.ver"), {Descriptor(2027, 1, "p.deb", 1)});
        c.prepare(f);
        f.Check();
        EXPECT_EQ(f.shown, QStringList{kCheckError}) << c.name;
        EXPECT_TRUE(f.asked.isEmpty()) << c.name;
        EXPECT_TRUE(f.server.Requests().isEmpty()) << c.name;
        EXPECT_TRUE(f.dialog.StatusText().contains(c.statusPart)) << c.name;
    }
    // A build's own address is HTTPS, so it works without the setting.
    EXPECT_TRUE(QString::fromLatin1(LiveUpdate::DefaultUrl()).startsWith(u"https://"));
}

TEST(LiveUpdate, AddressWithoutASlashIsAFolderAndNamesAreEncoded) {
    UpdateFixture f;
    const QByteArray package = Package(10);
    // BaseUrl for pub/updates ends with a slash, and chopped(1) removes it. The dialog must still
    // treat the last segment as a folder and append the descriptor name to it rather than replace
    // it.
    f.profile.WriteText("SETTINGS", "UPDATEURL",
                        f.server.BaseUrl(QStringLiteral("pub/updates")).chopped(1).toStdString());
    f.server.Serve(QStringLiteral("/pub/updates/vuzeve.ver"),
                   {Descriptor(2026, 1102, "a#b?c 100%.deb", package.size())});
    // The name holds #, ?, space and %, which must be percent-encoded in the request. Left as they
    // are, # and ? would cut the path short and the request list would not match these names.
    f.server.Serve(QStringLiteral("/pub/updates/a#b?c 100%.deb"), {package});
    f.answers = {true, true, true};
    f.Check();
    EXPECT_TRUE(f.shown.isEmpty()) << f.shown.join(u'|').toStdString();
    EXPECT_EQ(f.server.Requests(), (QStringList{QStringLiteral("/pub/updates/vuzeve.ver"),
                                                QStringLiteral("/pub/updates/a#b?c 100%.deb")}));
    EXPECT_EQ(f.FilesInUpdates(), QStringList{QStringLiteral("a#b?c 100%.deb")});
}

TEST(LiveUpdate, WithoutAProgramForThePackageTheProgramDoesNotQuit) {
    UpdateFixture f;
    const QByteArray package = Package(100);
    f.server.Serve(QStringLiteral("/updates/vuzeve.ver"),
                   {Descriptor(2027, 1, "p.deb", package.size())});
    f.server.Serve(QStringLiteral("/updates/p.deb"), {package});
    f.answers = {true, true, true};
    // The opener reports failure, so the program must not quit. The one message shown contains the
    // package's path, and the package stays on disk.
    f.handlerInstalled = false;
    f.Check();
    EXPECT_EQ(f.opened.size(), 1);
    EXPECT_EQ(f.quits, 0);
    ASSERT_EQ(f.shown.size(), 1);
    EXPECT_TRUE(f.shown[0].contains(f.Updates() + QStringLiteral("/p.deb")));
    EXPECT_TRUE(QFile::exists(f.Updates() + QStringLiteral("/p.deb")));
}

}  // namespace
}  // namespace vuzeve
