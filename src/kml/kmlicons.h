#pragma once

#include <QHash>
#include <QString>

namespace vuzeve {

// The symbol pictures an external map shows: PNG files in one folder ("Data/kml-icons"),
// drawn from our own symbol art at 32 x 32 pixels. Each file is written once (temporary file,
// then rename) and afterwards only named. Alternate-table symbols with an overlay character
// get a picture of their own, written the first time a station shows one. GUI thread only.
class KmlIcons {
public:
    static constexpr int kPixels = 32;

    explicit KmlIcons(QString folder);

    // Writes the pictures of both tables (188); those already in the folder are kept unless
    // `overwrite`. False (with the reason) when the folder or a file cannot be written.
    bool ExportAll(bool overwrite, QString* error);
    // The file name (inside the folder) of a symbol's picture, writing it when it is not
    // there yet; empty when it cannot be written.
    QString FileFor(int tableChar, int code);
    // The file name a symbol's picture has: "primary-3e.png", "alternate-26.png",
    // "alternate-26-R.png" (overlay "R"); "unknown.png" for a code outside '!'..'~'.
    static QString FileName(int tableChar, int code);
    const QString& Folder() const { return m_folder; }

private:
    bool Export(int tableChar, int code, const QString& name, bool overwrite, QString* error);

    QString m_folder;
    QHash<int, QString> m_written;  // symbol key → file name known to be in the folder
};

}  // namespace vuzeve
