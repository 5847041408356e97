/*
 * Shared helpers for the KML files. One filters text down to the characters XML 1.0 allows. One
 * writes bytes through WriteFileAtomically and turns its reason into a QString. One builds the
 * network-link document with QXmlStreamWriter.
 */
#include "kml/kmldocument.h"

#include <QXmlStreamWriter>

#include "base/binaryio.h"

namespace vuzeve {

namespace {

// The XML 1.0 Char set: tab, LF and CR, then ranges that leave out the other control characters,
// the surrogates and U+FFFE/U+FFFF.
bool IsXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

// Works on UTF-16 units and replaces each bad unit with one U+FFFD, so the length never changes:
// "A", U+0001, "B" becomes "A", U+FFFD, "B".
QString KmlDocument::XmlSafe(QString text) {
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = text.at(i);
        // A high surrogate followed by a low one is a character from U+10000 upward, which XML
        // allows, so the pair is skipped whole; an unpaired surrogate falls through and is
        // replaced.
        if (c.isHighSurrogate() && i + 1 < length && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate() || !IsXmlChar(c.unicode())) {
            text[i] = QChar::ReplacementCharacter;
        }
    }
    return text;
}

bool KmlDocument::WriteFile(const QString& path, const QByteArray& bytes, QString* error) {
    std::string reason;
    // The bytes are handed over as unsigned bytes with their size; `error` may be null and is set
    // only on failure.
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    if (!WriteFileAtomically(path.toStdString(), {data, static_cast<size_t>(bytes.size())},
                             &reason)) {
        if (error) {
            *error = QString::fromStdString(reason);
        }
        return false;
    }
    return true;
}

QByteArray KmlDocument::NetworkLink(const QUrl& stationsUrl, int refreshSeconds) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(QString::fromLatin1(KmlDocument::kNamespace));
    xml.writeStartElement(QStringLiteral("kml"));
    xml.writeStartElement(QStringLiteral("NetworkLink"));
    xml.writeTextElement(QStringLiteral("name"), QStringLiteral("Vuzeve stations"));
    xml.writeTextElement(QStringLiteral("open"), QStringLiteral("1"));
    xml.writeTextElement(QStringLiteral("flyToView"), QStringLiteral("0"));
    xml.writeStartElement(QStringLiteral("Link"));
    // FullyEncoded percent-encodes the local path, so a space in the data folder appears as %20 in
    // the href.
    xml.writeTextElement(QStringLiteral("href"), stationsUrl.toString(QUrl::FullyEncoded));
    xml.writeTextElement(QStringLiteral("refreshMode"), QStringLiteral("onInterval"));
    xml.writeTextElement(QStringLiteral("refreshInterval"), QString::number(refreshSeconds));
    xml.writeEndElement();  // Link
    xml.writeEndElement();  // NetworkLink
    xml.writeEndElement();  // kml
    xml.writeEndDocument();
    return out;
}

}  // namespace vuzeve
