/*
 * Dialog that edits one of the operator's own objects in place. The constructor fills every field
 * from the object and lays out the form. accept checks the name and both coordinates before it
 * writes anything back, so a refused OK leaves the object as it was. A refusal goes to m_refuse
 * when one is set, and otherwise to a modal warning box.
 */
#include "aprs/myobjectproperties.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTimeEdit>
#include <cmath>

#include "aprs/maskedposition.h"
#include "aprs/myobject.h"
#include "aprs/symboltable.h"
#include "base/logging.h"
#include "resources/symbolart.h"
#include "views/airtext.h"
#include "widgets/qelfullmask.h"

namespace vuzeve {

namespace {

// Each byte becomes the character of the same value, so the 0xB0 degree sign in the masks and
// position texts shows as °.
QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// UTF-8 of `text`, cut at a character boundary so it fits `limit` bytes.
std::string Utf8Cut(const QString& text, size_t limit) {
    std::string bytes = text.toStdString();
    if (bytes.size() <= limit) {
        return bytes;
    }
    // Byte `limit` is the first one dropped; while it is a UTF-8 continuation byte the cut moves
    // back. For "ab€x" (a b E2 82 AC x) and limit 4, bytes 4 and 3 are continuation bytes and byte
    // 2 is the lead, so the result is "ab".
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80) {
        --end;
    }
    bytes.resize(end);
    return bytes;
}

// Minutes of a masked position text: two digits at `at`; -1 when they are not digits yet.
int MinutesOf(const QString& text, int at) {
    // A field still being filled may hold non-digits there; -1 then passes accept's "≥ 60" test
    // and leaves the check to the value.
    if (text.size() < at + 2 || !text[at].isDigit() || !text[at + 1].isDigit()) {
        return -1;
    }
    return text[at].digitValue() * 10 + text[at + 1].digitValue();
}

}  // namespace

// Every widget has the dialog as its parent, so Qt deletes them with it. m_object is a reference,
// so the object must outlive the dialog.
MyObjectProperties::MyObjectProperties(MyObject& object, QWidget* parent)
    : QDialog(parent),
      m_object(object),
      m_name(new QLineEdit(this)),
      m_date(new QDateEdit(this)),
      m_time(new QTimeEdit(this)),
      m_latitude(new QELFULLMASK(this)),
      m_longitude(new QELFULLMASK(this)),
      m_symbol(new QComboBox(this)),
      m_comment(new QLineEdit(this)),
      m_interval(new QSpinBox(this)) {
    setObjectName(QStringLiteral("objectProperties"));
    setWindowTitle(QStringLiteral("Object Properties"));

    m_name->setObjectName(QStringLiteral("name"));
    // The name goes on the air in a field of printable ASCII; the record holds 19 characters.
    m_name->setMaxLength(static_cast<int>(Station::kCallField - 1));
    m_name->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[\\x20-\\x7E]*")), m_name));
    m_name->setText(DecodeAirText(object.Name()));

    const SystemTime& t = object.timeStamp;
    m_date->setObjectName(QStringLiteral("date"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // A stamp that is no date (a damaged file) shows today rather than the picker's minimum.
    const QDate date(t.year, t.month, t.day);
    m_date->setDate(date.isValid() ? date : QDate::currentDate());
    m_time->setObjectName(QStringLiteral("time"));
    m_time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // A time with an out-of-range part, such as hour 25, is invalid and shows as midnight.
    const QTime time(t.hour, t.minute, t.second);
    m_time->setTime(time.isValid() ? time : QTime(0, 0));

    m_latitude->setObjectName(QStringLiteral("latitude"));
    m_latitude->SetMask(Latin1(MaskedPosition::kLatitudeMask));
    // A coordinate of exactly 0 is shown as the empty template. accept refuses 0 as missing, so
    // the dialog never stores it.
    m_latitude->SetText(object.latitude != 0.0
                            ? Latin1(MaskedPosition::LatitudeText(object.latitude))
                            : Latin1(MaskedPosition::kLatitudeTemplate));
    m_longitude->setObjectName(QStringLiteral("longitude"));
    m_longitude->SetMask(Latin1(MaskedPosition::kLongitudeMask));
    m_longitude->SetText(object.longitude != 0.0
                             ? Latin1(MaskedPosition::LongitudeText(object.longitude))
                             : Latin1(MaskedPosition::kLongitudeTemplate));

    m_symbol->setObjectName(QStringLiteral("symbol"));
    m_symbol->setMaxVisibleItems(20);
    FillSymbols();

    m_comment->setObjectName(QStringLiteral("comment"));
    m_comment->setMaxLength(static_cast<int>(Station::kTextField - 1));
    m_comment->setText(DecodeAirText(object.beacon));

    m_interval->setObjectName(QStringLiteral("txEvery"));
    m_interval->setRange(0, kMaxInterval);
    m_interval->setValue(std::clamp(object.interval, 0, kMaxInterval));
    m_interval->setToolTip(QStringLiteral("0 never transmits the object"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name"), m_name);
    form->addRow(QStringLiteral("Date"), m_date);
    form->addRow(QStringLiteral("Time"), m_time);
    auto* zone =
        new QLabel(QStringLiteral("Local date and time; the report carries them in UTC."), this);
    zone->setEnabled(false);
    form->addRow(QString(), zone);
    form->addRow(QStringLiteral("Latitude"), m_latitude);
    form->addRow(QStringLiteral("Longitude"), m_longitude);
    form->addRow(QStringLiteral("Symbol"), m_symbol);
    form->addRow(QStringLiteral("Comment"), m_comment);
    auto* every = new QHBoxLayout;
    every->addWidget(m_interval);
    every->addWidget(new QLabel(QStringLiteral("Minute"), this));
    every->addStretch(1);
    form->addRow(QStringLiteral("Tx Every"), every);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &MyObjectProperties::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    m_name->setFocus();
}

// Item data holds the list number that SetSymbolIndex takes. Alternate rows named "Undefined" are
// skipped, so the combo position differs from the list number, and lookups go by data.
void MyObjectProperties::FillSymbols() {
    const qreal ratio = devicePixelRatioF();
    for (int row = 0; row < SymbolTable::kRows; ++row) {
        const int code = SymbolTable::kFirstCode + row;
        const std::string_view name = SymbolTable::Name('/', code);
        m_symbol->addItem(QIcon(SymbolArt::Icon('/', code, ratio)), Latin1(name), row);
    }
    for (int row = 0; row < SymbolTable::kRows; ++row) {
        const int code = SymbolTable::kFirstCode + row;
        const std::string_view name = SymbolTable::Name('\\', code);
        if (name == "Undefined") {
            continue;
        }
        m_symbol->addItem(QIcon(SymbolArt::Icon('\\', code, ratio)), Latin1(name),
                          row + SymbolTable::kRows);
    }
    // A symbol not in the list selects the first entry. That covers a skipped alternate row, and a
    // row outside the table, where SymbolIndex gives -1.
    const int current = m_symbol->findData(m_object.SymbolIndex());
    m_symbol->setCurrentIndex(current >= 0 ? current : 0);
}

// A set handler receives the text instead of a blocking box.
void MyObjectProperties::Refuse(const QString& text) {
    if (m_refuse) {
        m_refuse(text);
        return;
    }
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Error"), text, QMessageBox::Ok, this);
    box.exec();
}

void MyObjectProperties::accept() {
    // Everything is checked before anything is stored: a refusal followed by Cancel must
    // leave the object as it was.
    const QString name = m_name->text();
    if (name.trimmed().isEmpty()) {
        Refuse(QStringLiteral("Name is Required!"));
        return;
    }
    const QString latitudeText = m_latitude->text();
    const QString longitudeText = m_longitude->text();
    // Latin-1 makes the degree sign one byte again, so the fixed character places that the parsing
    // uses line up.
    const double latitude = MaskedPosition::LatitudeValue(latitudeText.toLatin1().toStdString());
    const double longitude = MaskedPosition::LongitudeValue(longitudeText.toLatin1().toStdString());
    // The all-zero template reads as 0, so an untouched field counts as missing.
    if (latitude == 0.0) {
        Refuse(QStringLiteral("Latitude is Required!"));
        return;
    }
    // The value alone cannot show bad minutes: "N 40°75.00'" has minutes 75, which roll into a
    // degree. MinutesOf catches 75 ≥ 60. The mask allows degrees up to 99, so the 90 limit is
    // checked on the value.
    if (std::fabs(latitude) > 90.0 || MinutesOf(latitudeText, 5) >= 60) {
        Refuse(QStringLiteral("Latitude is Invalid! Degrees 0 to 90, minutes 0 to 59.99."));
        return;
    }
    if (longitude == 0.0) {
        Refuse(QStringLiteral("Longitude is Required!"));
        return;
    }
    if (std::fabs(longitude) > 180.0 || MinutesOf(longitudeText, 6) >= 60) {
        Refuse(QStringLiteral("Longitude is Invalid! Degrees 0 to 180, minutes 0 to 59.99."));
        return;
    }

    m_object.SetName(name.toLatin1().toStdString());
    // maxLength counts characters, but the field is limited in UTF-8 bytes, so the text is cut
    // again without splitting a character.
    m_object.SetBeacon(Utf8Cut(m_comment->text(), Station::kTextField - 1));
    qCDebug(lcAprs, "%f=%f", latitude, longitude);
    m_object.SetPosition(latitude, longitude);
    m_object.interval = m_interval->value();
    // The first transmission follows one interval after the dialog.
    m_object.countdown = m_object.interval;
    const QDate date = m_date->date();
    const QTime time = m_time->time();
    SystemTime& t = m_object.timeStamp;
    t.year = static_cast<uint16_t>(date.year());
    t.month = static_cast<uint16_t>(date.month());
    t.dayOfWeek = static_cast<uint16_t>(date.dayOfWeek() % 7);  // Sunday is 0
    t.day = static_cast<uint16_t>(date.day());
    t.hour = static_cast<uint16_t>(time.hour());
    t.minute = static_cast<uint16_t>(time.minute());
    t.second = static_cast<uint16_t>(time.second());
    t.milliseconds = static_cast<uint16_t>(time.msec());
    m_object.SetSymbolIndex(m_symbol->currentData().toInt());
    QDialog::accept();
}

}  // namespace vuzeve
