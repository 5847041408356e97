/*
 * Builds and fills the block of fields that every station dialog shares. A subclass first calls
 * AddCommonRows on its form to create the read-only fields, then FillCommon with a station record
 * to set the caption and field texts. FillCommon may run again later and refills the same fields.
 * Texts from the air go through DecodeAirText, while formatted coordinates are taken as Latin-1.
 */
#include "views/dlgstationbase.h"

#include <QDate>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QTime>

#include "app/vuzevedoc.h"
#include "aprs/coordinates.h"
#include "aprs/station.h"
#include "aprs/symboltable.h"
#include "resources/symbolart.h"
#include "views/airtext.h"
#include "views/stationdetailtext.h"

namespace vuzeve {

namespace {

// Maps each byte to one character; used for the coordinate texts, which are not decoded as UTF-8.
QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

DlgStationBase::DlgStationBase(CVuzeveDoc& doc, QWidget* parent) : QDialog(parent), m_doc(doc) {}

// QDate and QTime reject out-of-range parts such as a month or day of 0, and then the result is
// empty. Otherwise it gives the short weekday, a comma, the two-digit day and the short month,
// then a space and the 24-hour time, all in the default locale.
QString DlgStationBase::FormatHeardTime(const SystemTime& time) {
    const QDate date(time.year, time.month, time.day);
    const QTime clock(time.hour, time.minute, time.second);
    if (!date.isValid() || !clock.isValid()) {
        return {};
    }
    const QLocale locale;
    return locale.toString(date, QStringLiteral("ddd','dd MMM")) +
           locale.toString(clock, QStringLiteral(" HH:mm"));
}

QLineEdit* DlgStationBase::MakeField(const char* objectName) {
    // The dialog is the parent, so Qt deletes the field with it.
    auto* field = new QLineEdit(this);
    field->setObjectName(QString::fromLatin1(objectName));
    field->setReadOnly(true);
    return field;
}

// Must run before FillCommon, which writes through these pointers without checking them.
void DlgStationBase::AddCommonRows(QFormLayout& form) {
    m_latitude = MakeField("latitude");
    m_longitude = MakeField("longitude");
    m_comments = MakeField("comments");
    m_status = MakeField("status");
    m_firstHeard = MakeField("firstHeard");
    m_lastHeard = MakeField("lastHeard");
    m_paths = new QListWidget(this);
    m_paths->setObjectName(QStringLiteral("heardPaths"));
    m_paths->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Room for five lines of text plus 8 pixels for the frame.
    m_paths->setFixedHeight(m_paths->fontMetrics().height() * 5 + 8);
    form.addRow(tr("Latitude"), m_latitude);
    form.addRow(tr("Longitude"), m_longitude);
    form.addRow(tr("Comments"), m_comments);
    form.addRow(tr("Status"), m_status);
    form.addRow(tr("First Heard"), m_firstHeard);
    form.addRow(tr("Last Heard"), m_lastHeard);
    form.addRow(tr("Heard Paths"), m_paths);
}

void DlgStationBase::FillCommon(const Station& station) {
    const std::string_view symbol = SymbolTable::Name(station.symbolTable, station.symbolCode);
    setWindowTitle(DecodeAirText(station.Call()) + QStringLiteral(" (") +
                   QString::fromLatin1(symbol.data(), static_cast<qsizetype>(symbol.size())) +
                   u')');
    m_latitude->setText(Latin1(FormatLatitude(station.latitude, kStyleAprs)));
    m_longitude->setText(Latin1(FormatLongitude(station.longitude, kStyleAprs)));
    m_comments->setText(DecodeAirText(station.beacon));
    m_status->setText(DecodeAirText(station.status));
    m_firstHeard->setText(FormatHeardTime(station.firstHeard));
    m_lastHeard->setText(FormatHeardTime(station.lastHeard));
    // Clearing first lets a second FillCommon replace the paths instead of appending to them.
    m_paths->clear();
    for (const std::string& line : HeardPathLines(station.heardPaths)) {
        m_paths->addItem(DecodeAirText(line));
    }
}

QLabel* DlgStationBase::MakeSymbolLabel(const Station& station) {
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("symbol"));
    // The device pixel ratio lets the icon be drawn sharp on high-density screens, while the label
    // keeps its logical size.
    label->setPixmap(SymbolArt::Icon(station.symbolTable, station.symbolCode, devicePixelRatioF()));
    label->setFixedSize(SymbolArt::kNormalSize, SymbolArt::kNormalSize);
    return label;
}

}  // namespace vuzeve
