#include "kml/kmlstationfile.h"

#include <QBuffer>
#include <QXmlStreamWriter>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <vector>

#include "aprs/stationdatabase.h"
#include "kml/externalmapnote.h"
#include "kml/kmldocument.h"
#include "kml/kmlicons.h"
#include "views/airtext.h"

namespace vuzeve {

namespace {

bool OnTheGlobe(const Station& station) {
    return std::isfinite(station.latitude) && std::isfinite(station.longitude) &&
           std::abs(station.latitude) <= 90.0 && std::abs(station.longitude) <= 180.0;
}

QString AirText(const std::string& bytes) {
    // Most of what is heard is plain ASCII: no decoder needed.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return KmlDocument::XmlSafe(
        ascii ? QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()))
              : DecodeAirText(bytes));
}

bool NeedsHtmlEscape(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c == u'<' || c == u'>' || c == u'&' || c == u'"'; });
}

// Globe programs show the note as HTML: what came from the air must arrive as text.
QString NoteHtml(const Station& station) {
    QString html;
    html.reserve(160);
    for (const std::string& line : ExternalMapNoteLines(station)) {
        if (!html.isEmpty()) {
            html += QLatin1String("<br>");
        }
        const QString text = AirText(line);
        html += NeedsHtmlEscape(text) ? text.toHtmlEscaped() : text;
    }
    return html;
}

// "longitude,latitude" with six decimals (about 10 cm); both are on the globe.
QString Coordinates(const Station& station) {
    char text[64];
    char* end = std::to_chars(text, text + 30, station.longitude, std::chars_format::fixed, 6).ptr;
    *end++ = ',';
    end = std::to_chars(end, text + sizeof text, station.latitude, std::chars_format::fixed, 6).ptr;
    return QString::fromLatin1(text, end - text);
}

QString StyleId(const QString& iconFile) {
    return QString(iconFile).remove(QLatin1String(".png"));
}

}  // namespace

KmlStationFile::KmlStationFile(const StationDatabase& stations, KmlIcons& icons,
                               QString iconFolderName)
    : m_stations(stations), m_icons(icons), m_iconFolderName(std::move(iconFolderName)) {}

KmlStationFile::Placemark KmlStationFile::Write(const Station& station, QXmlStreamWriter& xml,
                                                QByteArray& scratch) {
    Placemark placemark;
    placemark.icon = m_icons.FileFor(station.symbolTable, station.symbolCode);
    if (!OnTheGlobe(station)) {
        return placemark;
    }
    const qsizetype begin = scratch.size();
    xml.writeStartElement(QStringLiteral("Placemark"));
    xml.writeTextElement(QStringLiteral("name"), AirText(station.Call()));
    xml.writeTextElement(QStringLiteral("description"), NoteHtml(station));
    if (!placemark.icon.isEmpty()) {
        xml.writeTextElement(QStringLiteral("styleUrl"), u'#' + StyleId(placemark.icon));
    }
    xml.writeStartElement(QStringLiteral("Point"));
    xml.writeTextElement(QStringLiteral("coordinates"), Coordinates(station));
    xml.writeEndElement();  // Point
    xml.writeEndElement();  // Placemark
    placemark.xml = scratch.sliced(begin);
    placemark.xml.append('\n');
    return placemark;
}

QByteArray KmlStationFile::Build() {
    // The placemarks of stations that changed are written first, each one after the other
    // with one writer; their text is cut out of its buffer.
    QByteArray scratch;
    const auto missing = static_cast<qsizetype>(m_stations.Count()) - m_placemarks.size();
    scratch.reserve(std::max<qsizetype>(missing, 16) * 400);
    QBuffer scratchDevice(&scratch);
    scratchDevice.open(QIODevice::WriteOnly);
    QXmlStreamWriter scratchXml(&scratchDevice);
    std::map<QString, bool> icons;       // the pictures in use, sorted: their styles
    std::vector<QByteArray> placemarks;  // in list order (shared, not copied)
    placemarks.reserve(m_stations.Count());
    qsizetype bytes = 0;
    for (const Station& station : m_stations) {
        auto it = m_placemarks.find(station.Id());
        if (it == m_placemarks.end()) {
            it = m_placemarks.insert(station.Id(), Write(station, scratchXml, scratch));
        }
        if (!it->xml.isEmpty() && !it->icon.isEmpty()) {
            icons.emplace(it->icon, true);
        }
        bytes += it->xml.size();
        placemarks.push_back(it->xml);
    }

    QByteArray out;
    out.reserve(bytes + 4096 + static_cast<qsizetype>(icons.size()) * 200);
    QBuffer device(&out);
    device.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&device);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(QString::fromLatin1(KmlDocument::kNamespace));
    xml.writeStartElement(QStringLiteral("kml"));
    xml.writeStartElement(QStringLiteral("Document"));
    xml.writeTextElement(QStringLiteral("name"), QStringLiteral("Vuzeve"));
    for (const auto& [file, used] : icons) {
        xml.writeStartElement(QStringLiteral("Style"));
        xml.writeAttribute(QStringLiteral("id"), StyleId(file));
        xml.writeStartElement(QStringLiteral("IconStyle"));
        xml.writeStartElement(QStringLiteral("Icon"));
        xml.writeTextElement(QStringLiteral("href"), m_iconFolderName + u'/' + file);
        xml.writeEndElement();  // Icon
        xml.writeEmptyElement(QStringLiteral("hotSpot"));
        xml.writeAttribute(QStringLiteral("x"), QStringLiteral("0.5"));
        xml.writeAttribute(QStringLiteral("y"), QStringLiteral("0.5"));
        xml.writeAttribute(QStringLiteral("xunits"), QStringLiteral("fraction"));
        xml.writeAttribute(QStringLiteral("yunits"), QStringLiteral("fraction"));
        xml.writeEndElement();  // IconStyle
        xml.writeEndElement();  // Style
    }
    // The writer has closed every tag it began but Document's: the placemarks go in here,
    // through the same device.
    device.write("\n");
    for (const QByteArray& placemark : placemarks) {
        device.write(placemark);
    }
    xml.writeEndElement();  // Document
    xml.writeEndElement();  // kml
    xml.writeEndDocument();
    // Stations gone from the database leave their placemarks behind: drop them now and then.
    if (m_placemarks.size() > static_cast<qsizetype>(m_stations.Count()) * 2 + 64) {
        QHash<int32_t, Placemark> kept;
        for (const Station& station : m_stations) {
            kept.insert(station.Id(), m_placemarks.value(station.Id()));
        }
        m_placemarks = std::move(kept);
    }
    return out;
}

}  // namespace vuzeve
