// The external map: the KML files a globe program reads, how they follow the database, and
// the commands that start and stop the mirror.
#include "kml/externalmap.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStatusBar>
#include <QXmlStreamReader>

#include "app/commandids.h"
#include "app/mainframe.h"
#include "app/vuzevedoc.h"
#include "aprs/stationdatabase.h"
#include "base/memoryprofile.h"
#include "engine/monitortext.h"
#include "kml/kmldocument.h"
#include "kml/kmlicons.h"
#include "support/fakes.h"

namespace vuzeve {
namespace {

// Holds the text of the matching KML elements as written, coordinates in the file's own order.
struct Placemark {
    QString name;
    QString description;
    QString styleUrl;
    QString coordinates;
};

// A KML file read back with an XML parser.
struct Kml {
    QString error;  // empty when the file is well-formed
    QList<Placemark> placemarks;
    QHash<QString, QString> styles;  // id → icon href
    QHash<QString, QString> values;  // text of other elements by name (the last one)
};

// Looks only at start elements. A Style's id is remembered, and the next href seen before any
// Placemark becomes that style's icon. After the first Placemark, name, description, styleUrl and
// coordinates all go to the newest placemark. Any other element not in the skip list lands in
// values, a later one replacing an earlier one. readElementText consumes the element, so its text
// is never read twice.
Kml ReadKml(const QByteArray& bytes) {
    Kml kml;
    QXmlStreamReader xml(bytes);
    QString styleId;
    Placemark* placemark = nullptr;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const QString name = xml.name().toString();
        if (name == u"Placemark") {
            kml.placemarks.append(Placemark{});
            // Reassigned after every append, so it always points at the newest placemark.
            placemark = &kml.placemarks.last();
        } else if (name == u"Style") {
            styleId = xml.attributes().value(QStringLiteral("id")).toString();
        } else if (name == u"href" && placemark == nullptr && !styleId.isEmpty()) {
            kml.styles.insert(styleId, xml.readElementText());
        } else if (placemark != nullptr && name == u"name") {
            placemark->name = xml.readElementText();
        } else if (placemark != nullptr && name == u"description") {
            placemark->description = xml.readElementText();
        } else if (placemark != nullptr && name == u"styleUrl") {
            placemark->styleUrl = xml.readElementText();
        } else if (placemark != nullptr && name == u"coordinates") {
            placemark->coordinates = xml.readElementText();
        } else if (name != u"kml" && name != u"Document" && name != u"NetworkLink" &&
                   name != u"Link" && name != u"Point" && name != u"IconStyle" && name != u"Icon" &&
                   name != u"hotSpot") {
            kml.values.insert(name, xml.readElementText());
        }
    }
    // An error ends the loop through atEnd; the placemarks read before it are kept.
    if (xml.hasError()) {
        kml.error = xml.errorString();
    }
    return kml;
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Station* AddStation(StationDatabase& stations, const char* call, double latitude, double longitude,
                    char table = '/', char code = '>') {
    Station* station = stations.Create(call);
    station->latitude = latitude;
    station->longitude = longitude;
    station->symbolTable = table;
    station->symbolCode = code;
    // The note shows these as First Heard 08:00:00 and Last Heard 09:30:15.
    station->firstHeard = {2026, 1, 0, 4, 8, 0, 0, 0};
    station->lastHeard = {2026, 1, 0, 4, 9, 30, 15, 0};
    return station;
}

// A document with its frame whose desktop opener only records; `prepare` runs before the
// document starts (the settings of a previous run).
struct MirrorFixture {
    explicit MirrorFixture(std::function<void(MemoryProfile&)> prepare = {}) {
        if (prepare) {
            prepare(profile);
        }
        doc.SetRetryQuestion([] { return false; });
        doc.SetMessageBoxHook(
            [this](QMessageBox::Icon, const QString& caption, const QString& text) {
                information.append(caption + QStringLiteral(": ") + text);
            });
        // Records each path and answers with handlerInstalled, so a test can stand in for a
        // desktop with no program for KML files.
        doc.SetDesktopOpener([this](const QString& path) {
            opened.append(path);
            return handlerInstalled;
        });
        QTcpServer probe;  // nothing listens on a port just closed: no engine
        probe.listen(QHostAddress::LocalHost);
        doc.SetEngineOverride({QStringLiteral("127.0.0.1"), probe.serverPort()});
        // Closing frees the port, so the document's start-up connect finds nothing listening.
        probe.close();
        doc.OnNewDocument(frame, frame.FirstMapView());
        frame.AttachDocument();
    }

    QString Folder() const { return QDir(QString::fromStdString(data.Path())).absolutePath(); }
    QString DataFile(const char* name) const { return Folder() + u'/' + QLatin1String(name); }
    // Rereads stations.kml on every call, so it always reflects the latest rewrite.
    Kml Stations() const { return ReadKml(ReadFile(DataFile("stations.kml"))); }
    QString StatusMessage() { return frame.statusBar()->currentMessage(); }

    test::TempDir data;
    MemoryProfile profile;
    ManualClock clock;
    CVuzeveDoc doc{profile, clock, data.Path()};
    CMainFrame frame{doc};
    QStringList information;
    QStringList opened;
    bool handlerInstalled = true;
};

TEST(ExternalMap, StationFileShowsEveryStationSafely) {
    MirrorFixture f;
    StationDatabase& stations = f.doc.GetStations();
    AddStation(stations, "N0CALL-9", 52.1205, 9.360333);
    Station* object = AddStation(stations, "A<&>\"B'", -33.8, 151.2, 'R', '&');
    object->SetBeacon("<script>alert(1)</script> & <b>bold</b>");
    object->SetStatus(std::string("bell\x07 and \xff bytes"));
    object->speed = 12.4;
    object->course = 45;
    // A latitude of 95 has no place on the globe, so only 3 of the 4 stations become placemarks.
    AddStation(stations, "NOWHERE", 95.0, 10.0);  // no place on the globe
    // 0x7f is not a plain symbol code, so this station gets the unknown icon.
    AddStation(stations, "ODDCODE", 10.0, -20.5, '/', 0x7f);

    f.frame.RunCommand(cmd::kUseMapPoint);
    ASSERT_TRUE(f.doc.IsMapPointRunning()) << f.information.join(u'\n').toStdString();

    const Kml kml = f.Stations();
    ASSERT_TRUE(kml.error.isEmpty()) << kml.error.toStdString();
    ASSERT_EQ(kml.placemarks.size(), 3);
    struct Expected {
        const char* name;
        const char* coordinates;  // longitude first
        const char* icon;
    };
    // Coordinates use six decimals, longitude first, so 52.1205 becomes 52.120500. The icon name
    // joins the table with the symbol character in hex ('>' is 3e, '&' is 26) and adds the overlay
    // character when there is one.
    const Expected expected[] = {
        {"N0CALL-9", "9.360333,52.120500", "kml-icons/primary-3e.png"},
        {"A<&>\"B'", "151.200000,-33.800000", "kml-icons/alternate-26-R.png"},
        {"ODDCODE", "-20.500000,10.000000", "kml-icons/unknown.png"},
    };
    for (int i = 0; i < 3; ++i) {
        const Placemark& p = kml.placemarks[i];
        EXPECT_EQ(p.name, QString::fromLatin1(expected[i].name));
        EXPECT_EQ(p.coordinates, QLatin1String(expected[i].coordinates)) << expected[i].name;
        ASSERT_TRUE(p.styleUrl.startsWith(u'#')) << expected[i].name;
        const QString href = kml.styles.value(p.styleUrl.mid(1));
        EXPECT_EQ(href, QLatin1String(expected[i].icon));
        const QImage icon(f.Folder() + u'/' + href);
        // Each style's icon must exist beside the file as a square of kPixels.
        EXPECT_EQ(icon.size(), QSize(KmlIcons::kPixels, KmlIcons::kPixels)) << href.toStdString();
    }
    // The note is shown as HTML: what came from the air arrives as text, never as markup.
    const QString note = kml.placemarks[1].description;
    EXPECT_TRUE(note.contains(QStringLiteral(
        "Beacon : &lt;script&gt;alert(1)&lt;/script&gt; &amp; &lt;b&gt;bold&lt;/b&gt;")))
        << note.toStdString();
    EXPECT_FALSE(note.contains(QStringLiteral("<script")));
    EXPECT_TRUE(
        note.startsWith(QStringLiteral("HF Gateway (Overlay)<br>First Heard:08:00:00<br>"
                                       "Last Heard:09:30:15<br>Speed:12<br>Course:45")))
        << note.toStdString();
    // The bell control character becomes U+FFFD, while the byte 0xff arrives as U+00FF.
    EXPECT_TRUE(note.contains(QStringLiteral("Status : bell\uFFFD and \u00FF bytes")))
        << note.toStdString();

    // Every plain symbol of both tables was exported once, for stations to come.
    EXPECT_EQ(QDir(f.DataFile("kml-icons")).entryList({QStringLiteral("*.png")}).size(),
              2 * 94 + 1 + 1);  // both tables, the unknown code, one overlay
}

TEST(ExternalMap, LinkFileRefreshesTheStationFile) {
    MirrorFixture f;
    f.doc.StartMapPoint();
    // The desktop opener is given vuzeve.kml, a link file whose href is stations.kml as a file
    // URL, refreshed every 10 seconds.
    ASSERT_EQ(f.opened, QStringList{f.DataFile("vuzeve.kml")});
    const Kml link = ReadKml(ReadFile(f.DataFile("vuzeve.kml")));
    ASSERT_TRUE(link.error.isEmpty()) << link.error.toStdString();
    EXPECT_EQ(QUrl(link.values.value(QStringLiteral("href"))).toLocalFile(),
              f.DataFile("stations.kml"));
    EXPECT_EQ(link.values.value(QStringLiteral("refreshMode")), u"onInterval");
    EXPECT_EQ(link.values.value(QStringLiteral("refreshInterval")), u"10");
    // Without stations the station file is an empty, well-formed document.
    const Kml stations = f.Stations();
    EXPECT_TRUE(stations.error.isEmpty());
    EXPECT_TRUE(stations.placemarks.isEmpty());
}

// Frames update the file at most every 5 s, and only when something changed.
TEST(ExternalMap, RewritesFollowTheFramesAtMostEveryFiveSeconds) {
    MirrorFixture f;
    f.doc.StartMapPoint();
    ExternalMap& mirror = *f.doc.GetExternalMap();
    const auto frame = [&](const char* call, const char* comment) {
        f.doc.OnMonitoredFrame(
            FormatEngineMonitorText(0, call, "APRS", "WIDE1-1",
                                    std::string("!5207.23N/00921.62E>") + comment, 12, 0, 0),
            0, 0);
    };
    const auto names = [&] {
        QStringList list;
        for (const Placemark& p : f.Stations().placemarks) {
            list.append(p.name);
        }
        return list;
    };

    frame("N0CALL-1", "first");
    // Trace: the start wrote at 0 ms, so 4999 ms is not due and 5000 ms is. N0CALL-2 and N0CALL-3
    // then arrive at 5000 and 8000 ms, and a single write at 10000 ms takes both.
    EXPECT_FALSE(mirror.RewriteIfDue()) << "the start wrote the file just now";
    f.clock.AdvanceMilliseconds(4999);
    EXPECT_FALSE(mirror.RewriteIfDue());
    EXPECT_TRUE(names().isEmpty());
    f.clock.AdvanceMilliseconds(1);
    EXPECT_TRUE(mirror.RewriteIfDue());
    EXPECT_EQ(names(), QStringList{QStringLiteral("N0CALL-1")});

    frame("N0CALL-2", "second");
    f.clock.AdvanceMilliseconds(3000);
    frame("N0CALL-3", "third");
    EXPECT_FALSE(mirror.RewriteIfDue());
    f.clock.AdvanceMilliseconds(2000);
    EXPECT_TRUE(mirror.RewriteIfDue()) << "one write for both frames";
    EXPECT_EQ(names().size(), 3);
    f.clock.AdvanceMilliseconds(60000);
    EXPECT_FALSE(mirror.RewriteIfDue()) << "nothing changed since";

    // While a list is shown instead of a map, frames do not feed the mirror...
    f.doc.ActivateView(1);
    frame("N0CALL-4", "unseen");
    frame("N0CALL-2", "changed unseen");
    f.clock.AdvanceMilliseconds(6000);
    EXPECT_FALSE(mirror.RewriteIfDue());
    // ...but the next write shows them as they are: here a station removed, which is gone.
    f.doc.DeleteStation(f.doc.GetStations().FindByCall("N0CALL-1")->Id());
    EXPECT_TRUE(mirror.RewriteIfDue());
    EXPECT_EQ(names(), (QStringList{QStringLiteral("N0CALL-2"), QStringLiteral("N0CALL-3"),
                                    QStringLiteral("N0CALL-4")}));
    EXPECT_TRUE(f.Stations().placemarks[0].description.contains(u"Beacon : changed unseen"));
}

// A reader that opened the station file before a rewrite reads the whole old file; the next
// reader the whole new one; no temporary file is left beside it.
TEST(ExternalMap, RewriteReplacesTheFileInOneStep) {
    MirrorFixture f;
    AddStation(f.doc.GetStations(), "OLD", 1.0, 2.0);
    f.doc.StartMapPoint();
    QFile reader(f.DataFile("stations.kml"));
    // Opened before the rewrite, so this handle must keep seeing the old contents.
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    const QByteArray before = ReadFile(f.DataFile("stations.kml"));

    // Create accepts the repeated call, each time making a new station, as the count of 2001
    // shows. The large file makes a partial rewrite in place visible through the held handle.
    for (int i = 0; i < 2000; ++i) {
        AddStation(f.doc.GetStations(), "NEW", 1.0 + i * 0.001, 2.0);
    }
    // One feed is enough to mark a change; the rewrite then includes every station in the
    // database.
    f.doc.FeedMapPoint(*f.doc.GetStations().FindByCall("NEW"));
    f.clock.AdvanceSeconds(5);
    ASSERT_TRUE(f.doc.GetExternalMap()->RewriteIfDue());

    const QByteArray held = reader.readAll();
    EXPECT_EQ(held, before);
    EXPECT_EQ(ReadKml(held).placemarks.size(), 1);
    const Kml now = f.Stations();
    EXPECT_TRUE(now.error.isEmpty());
    EXPECT_EQ(now.placemarks.size(), 2001);
    // QDir::Files leaves out the kml-icons folder, so any extra entry here would be a leftover
    // temporary file.
    EXPECT_EQ(QDir(f.Folder()).entryList(QDir::Files),
              (QStringList{QStringLiteral("stations.kml"), QStringLiteral("vuzeve.kml")}));
}

TEST(ExternalMap, WithoutAHandlerTheFileIsKeptUpToDateAndTheStatusBarSaysSo) {
    MirrorFixture f;
    // The opener now reports failure, yet the mirror still starts and keeps writing.
    f.handlerInstalled = false;
    f.frame.RunCommand(cmd::kUseMapPoint);
    EXPECT_TRUE(f.doc.IsMapPointRunning());
    EXPECT_TRUE(f.StatusMessage().startsWith(QStringLiteral("No program is installed to open")))
        << f.StatusMessage().toStdString();
    EXPECT_TRUE(f.StatusMessage().contains(f.DataFile("vuzeve.kml")));
    f.doc.FeedMapPoint(*AddStation(f.doc.GetStations(), "LATER", 1.0, 2.0));
    f.clock.AdvanceSeconds(5);
    EXPECT_TRUE(f.doc.GetExternalMap()->RewriteIfDue());
    EXPECT_EQ(f.Stations().placemarks.size(), 1);
}

// The mirror stays on across restarts without opening the globe program again, until the
// operator stops it; choosing the command again starts afresh.
TEST(ExternalMap, ResumesAfterARestartUntilStopped) {
    MemoryProfile settings;  // the settings both runs share
    {
        // Each run gets a fresh data folder but a copy of the shared settings, made before the
        // document starts.
        MirrorFixture first([&](MemoryProfile& p) { p = settings; });
        QAction* stop = first.frame.CommandAction(cmd::kStopExternalMap);
        first.frame.UpdateCommandStates();
        EXPECT_FALSE(stop->isEnabled());
        first.frame.RunCommand(cmd::kUseMapPoint);
        // Choosing the command while running starts again and opens the link file a second time.
        first.frame.RunCommand(cmd::kUseMapPoint);
        EXPECT_EQ(first.opened.size(), 2);
        EXPECT_TRUE(stop->isEnabled());
        EXPECT_EQ(first.profile.ReadInt("STATUS", "EXTERNALMAP", 0), 1);
        settings = first.profile;
    }
    {
        MirrorFixture second([&](MemoryProfile& p) { p = settings; });
        EXPECT_TRUE(second.doc.IsMapPointRunning());
        EXPECT_TRUE(second.opened.isEmpty());
        // This run has its own data folder, so these files were written by the resumed mirror at
        // start-up.
        EXPECT_TRUE(QFileInfo::exists(second.DataFile("vuzeve.kml")));
        EXPECT_TRUE(QFileInfo::exists(second.DataFile("kml-icons/primary-3e.png")));

        second.frame.RunCommand(cmd::kStopExternalMap);
        EXPECT_FALSE(second.doc.IsMapPointRunning());
        EXPECT_EQ(second.profile.ReadInt("STATUS", "EXTERNALMAP", 1), 0);
        second.doc.FeedMapPoint(*AddStation(second.doc.GetStations(), "AFTER", 1.0, 2.0));
        second.clock.AdvanceSeconds(10);
        // Once stopped, 10 s and a fed station still bring no rewrite.
        EXPECT_FALSE(second.doc.GetExternalMap()->RewriteIfDue());
        EXPECT_TRUE(second.Stations().placemarks.isEmpty()) << "the files stay as they were";
        settings = second.profile;
    }
    MirrorFixture third([&](MemoryProfile& p) { p = settings; });
    EXPECT_FALSE(third.doc.IsMapPointRunning());
    // With the flag stored as 0, the third run writes no link file at all.
    EXPECT_FALSE(QFileInfo::exists(third.DataFile("vuzeve.kml")));
}

TEST(ExternalMap, AFolderThatCannotBeWrittenIsAnErrorAndNothingRuns) {
    MirrorFixture f;
    // A file where the picture folder must go.
    QFile blocker(f.DataFile("kml-icons"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    f.doc.StartMapPoint();
    EXPECT_FALSE(f.doc.IsMapPointRunning());
    EXPECT_TRUE(f.opened.isEmpty());
    ASSERT_EQ(f.information.size(), 1);
    EXPECT_TRUE(f.information[0].startsWith(QStringLiteral("Error: ")));
    EXPECT_TRUE(f.information[0].contains(QStringLiteral("kml-icons")));
    // A failed start stores no running flag, so the next run does not try to resume.
    EXPECT_EQ(f.profile.ReadInt("STATUS", "EXTERNALMAP", 0), 0);
}

// XML 1.0 allows tab, line feed and carriage return among the controls, but no other code below
// 0x20, no U+FFFE and no unpaired surrogate; each of those becomes U+FFFD, while a proper
// surrogate pair passes unchanged.
TEST(ExternalMap, XmlSafeReplacesWhatXmlCannotCarry) {
    struct Case {
        QString in;
        QString out;
    };
    const Case cases[] = {
        {QStringLiteral("plain"), QStringLiteral("plain")},
        {QStringLiteral("tab\tline\ncr\r"), QStringLiteral("tab\tline\ncr\r")},
        {QString(QChar(0x01)) + u'x' + QChar(0x1f), QStringLiteral("\uFFFDx\uFFFD")},
        {QString(QChar(0xFFFE)), QStringLiteral("\uFFFD")},
        {QString(QChar(0xD800)) + u'a', QStringLiteral("\uFFFDa")},        // lone surrogate
        {QStringLiteral("a\U0001F600b"), QStringLiteral("a\U0001F600b")},  // a pair is fine
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KmlDocument::XmlSafe(c.in), c.out) << c.in.toStdString();
    }
}

}  // namespace
}  // namespace vuzeve
