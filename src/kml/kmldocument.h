#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace vuzeve {

// The link file of the external map and what its files share. Everything heard on the air is
// made safe twice: characters XML cannot carry become U+FFFD (XmlSafe), and the note, which
// globe programs show as HTML, is HTML-escaped before the writer XML-escapes it.
class KmlDocument {
public:
    static constexpr auto kNamespace = "http://www.opengis.net/kml/2.2";

    // The file the globe program opens: a network link that reads `stationsUrl` again every
    // `refreshSeconds`.
    static QByteArray NetworkLink(const QUrl& stationsUrl, int refreshSeconds);
    // `text` with every character XML 1.0 cannot carry replaced by U+FFFD.
    static QString XmlSafe(QString text);
    // Writes a file of the mirror: a temporary file renamed over it, so a reader sees the old
    // or the new file, never half of one. No flush to the disk: the mirror is made again from
    // the database whenever it is lost. False with the reason when it cannot be written.
    static bool WriteFile(const QString& path, const QByteArray& bytes, QString* error);
};

}  // namespace vuzeve
