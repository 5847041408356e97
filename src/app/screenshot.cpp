/*
 * Opens by a short name the windows that pictures of the program are taken of, and saves a
 * window's rendering as PNG. OpenWindow splits the name at the first colon into a kind and an
 * argument. It then opens a settings sheet through the frame on a chosen page, builds an example
 * object for the Object Properties dialog, or looks up a heard station in the document for its
 * details. Save grabs the widget and writes it through a QSaveFile.
 */
#include "app/screenshot.h"

#include <QDate>
#include <QImageWriter>
#include <QPixmap>
#include <QSaveFile>
#include <QTime>

#include "app/aboutbox.h"
#include "app/commandids.h"
#include "app/mainframe.h"
#include "app/programfolders.h"
#include "app/vuzevedoc.h"
#include "aprs/myobject.h"
#include "aprs/myobjectproperties.h"
#include "gateway/dlggateway.h"
#include "gateway/gatewayserver.h"
#include "views/stationdetails.h"
#include "widgets/propertysheet.h"

namespace vuzeve {

namespace {

// Page titles are matched against the tab texts case-insensitively, so "gps" selects a tab titled
// "GPS"; an empty page leaves the sheet on the page it opens with.
QWidget* OpenSheet(int command, const QString& page, CMainFrame& frame, QString* error) {
    PropertySheet* sheet = frame.OpenSettings(command);
    if (sheet == nullptr) {
        *error = QStringLiteral("no settings sheet");
        return nullptr;
    }
    if (!page.isEmpty()) {
        for (int i = 0; i < sheet->PageCount(); ++i) {
            if (sheet->Tabs()->tabText(i).compare(page, Qt::CaseInsensitive) == 0) {
                sheet->SetActivePage(i);
                return sheet;
            }
        }
        *error = QStringLiteral("the sheet has no page %1").arg(page);
        return nullptr;
    }
    return sheet;
}

const Station* FindStation(CVuzeveDoc& doc, const QString& callOrKind) {
    // A name equal to a kind's text, ignoring case, selects the first station of that kind; any
    // other name is upper-cased and compared with each call, so "details:demo-7" looks for
    // "DEMO-7".
    const std::string wanted = callOrKind.toUpper().toStdString();
    int kind = -1;
    for (int type : {kFixed, kMobile, kWeather, kDigi, kObject}) {
        if (callOrKind.compare(QString::fromLatin1(StationTypeText(type)), Qt::CaseInsensitive) ==
            0) {
            kind = type;
        }
    }
    // Stations are searched in the order GetStations returns them; the first match wins, and null
    // means none matched.
    for (const Station& station : doc.GetStations()) {
        if (kind >= 0 ? station.type == kind : station.Call() == wanted) {
            return &station;
        }
    }
    return nullptr;
}

}  // namespace

QStringList Screenshot::WindowNames() {
    return {QStringLiteral("about"),
            QStringLiteral("properties[:PAGE]"),
            QStringLiteral("setup[:PAGE]"),
            QStringLiteral("setup-station[:PAGE]"),
            QStringLiteral("object"),
            QStringLiteral("server"),
            QStringLiteral("details:CALL|KIND")};
}

QWidget* Screenshot::OpenWindow(const QString& name, CMainFrame& frame, CVuzeveDoc& doc,
                                QString* error) {
    // section(':', 1) keeps everything after the first colon: "properties:GPS" gives "properties"
    // and "GPS", and a name without a colon gives an empty argument.
    const QString what = name.section(u':', 0, 0);
    const QString argument = name.section(u':', 1);
    if (what == u"about") {
        auto* box = new AboutBox(ProgramDataFile(QStringLiteral("help/index.html")), {}, &frame);
        box->show();
        return box;
    }
    if (what == u"properties") {
        return OpenSheet(cmd::kProperties, argument, frame, error);
    }
    if (what == u"setup") {
        return OpenSheet(cmd::kSetup, argument, frame, error);
    }
    if (what == u"setup-station") {
        return OpenSheet(cmd::kSetupStation, argument, frame, error);
    }
    if (what == u"object") {
        // An example of what an operator enters: a meeting point near the own station.
        auto* object = new MyObject;
        object->SetName("MEETING");
        object->latitude = frame.OwnLatitude() + 0.01;
        object->longitude = frame.OwnLongitude() + 0.01;
        object->beacon = "Club meeting, Saturday 10:00";
        object->interval = 30;
        // Symbol indices count from '!', so 'E' gives 69 - 33 = 36.
        object->SetSymbolIndex('E' - '!');  // the primary table's eyeball: an event
        const QDate date = QDate::currentDate();
        const QTime time = QTime::currentTime();
        // Qt numbers Sunday as 7, so % 7 turns it into 0 while Monday to Saturday stay 1 to 6; the
        // seconds and the last field are 0.
        object->timeStamp = SystemTime{static_cast<uint16_t>(date.year()),
                                       static_cast<uint16_t>(date.month()),
                                       static_cast<uint16_t>(date.dayOfWeek() % 7),
                                       static_cast<uint16_t>(date.day()),
                                       static_cast<uint16_t>(time.hour()),
                                       static_cast<uint16_t>(time.minute()),
                                       0,
                                       0};
        auto* dialog = new MyObjectProperties(*object, &frame);
        // The object is freed when the dialog is destroyed, whether on its own or together with
        // the frame.
        QObject::connect(dialog, &QObject::destroyed, [object] { delete object; });
        dialog->show();
        return dialog;
    }
    if (what == u"server") {
        auto* dialog =
            new DlgGateWay(doc.GetProfile(), QString::fromLatin1(kServerFileName), &frame);
        dialog->show();
        return dialog;
    }
    if (what == u"details") {
        const Station* station = FindStation(doc, argument);
        if (station == nullptr) {
            *error = QStringLiteral("no station %1 has been heard").arg(argument);
            return nullptr;
        }
        return OpenStationDetails(doc, station->Id(), &frame);
    }
    *error = QStringLiteral("no window %1 (known: %2)")
                 .arg(name, WindowNames().join(QStringLiteral(", ")));
    return nullptr;
}

bool Screenshot::Save(QWidget& window, const QString& path, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    QImageWriter writer(&file, "PNG");
    // A failed encode cancels the save, discarding the partial output so nothing replaces the file
    // at `path`.
    if (!writer.write(window.grab().toImage())) {
        *error = writer.errorString();
        file.cancelWriting();
        return false;
    }
    // Only commit replaces the target; if it fails, the file's error text is reported.
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace vuzeve
