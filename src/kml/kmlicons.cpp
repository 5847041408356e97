/*
 * Writes the symbol pictures as PNG files into one folder and remembers which file serves each
 * picture. FileName derives a file's name from the table character and the code. SymbolKey maps
 * every table and code that look alike to one key, and m_written maps that key to the file
 * written. Export draws and writes a picture, ExportAll does both tables plus the unknown picture,
 * and FileFor answers lookups, writing files that are missing.
 */
#include "kml/kmlicons.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>

#include "aprs/symboltable.h"
#include "kml/kmldocument.h"
#include "resources/symbolart.h"

namespace vuzeve {

namespace {

bool IsSymbolCode(int code) {
    // Both bounds are inclusive.
    return code >= SymbolTable::kFirstCode && code <= SymbolTable::kLastCode;
}

// One key per distinct picture: the primary table, the plain alternate table, or the
// alternate table under one overlay character.
int SymbolKey(int tableChar, int code) {
    // The high byte is '/' for the primary table, the overlay character, or '\\' for any other
    // table without an overlay; the low byte is the code. Out-of-range codes all share key 0, the
    // same picture as "unknown.png".
    if (!IsSymbolCode(code)) {
        return 0;
    }
    if (SymbolTable::IsPrimary(tableChar)) {
        return ('/' << 8) | code;
    }
    const char overlay = SymbolArt::OverlayChar(tableChar);
    return ((overlay != 0 ? overlay : '\\') << 8) | code;
}

}  // namespace

KmlIcons::KmlIcons(QString folder) : m_folder(std::move(folder)) {}

QString KmlIcons::FileName(int tableChar, int code) {
    if (!IsSymbolCode(code)) {
        return QStringLiteral("unknown.png");
    }
    // The code is written as two lowercase hex digits: code 0x3e gives "primary-3e.png", or
    // "alternate-3e-A.png" under overlay 'A'.
    const QString hex = QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0'));
    if (SymbolTable::IsPrimary(tableChar)) {
        return QStringLiteral("primary-") + hex + QStringLiteral(".png");
    }
    const char overlay = SymbolArt::OverlayChar(tableChar);
    if (overlay == 0) {
        return QStringLiteral("alternate-") + hex + QStringLiteral(".png");
    }
    return QStringLiteral("alternate-") + hex + u'-' + QLatin1Char(overlay) +
           QStringLiteral(".png");
}

bool KmlIcons::Export(int tableChar, int code, const QString& name, bool overwrite,
                      QString* error) {
    const QString path = m_folder + u'/' + name;
    // An existing file is kept unless `overwrite`; either way its name is recorded below, so
    // FileFor finds it later.
    if (overwrite || !QFileInfo::exists(path)) {
        const QPixmap& picture = SymbolArt::IconWithOverlay(
            tableChar, code, static_cast<qreal>(kPixels) / SymbolArt::kNormalSize);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!picture.save(&buffer, "PNG")) {
            if (error) {
                *error = QStringLiteral("Cannot make the picture %1").arg(path);
            }
            // A failure returns before m_written is touched, so a later FileFor tries again.
            return false;
        }
        if (!KmlDocument::WriteFile(path, png, error)) {
            return false;
        }
    }
    m_written.insert(SymbolKey(tableChar, code), name);
    return true;
}

bool KmlIcons::ExportAll(bool overwrite, QString* error) {
    if (!QDir().mkpath(m_folder)) {
        if (error) {
            *error = QStringLiteral("Cannot create the folder %1").arg(m_folder);
        }
        return false;
    }
    // The first failure stops the loop, leaving the files and entries made before it in place.
    for (int tableChar : {'/', '\\'}) {
        for (int code = SymbolTable::kFirstCode; code <= SymbolTable::kLastCode; ++code) {
            if (!Export(tableChar, code, FileName(tableChar, code), overwrite, error)) {
                return false;
            }
        }
    }
    // Code 0 is outside the symbol range and writes "unknown.png" under key 0.
    return Export('/', 0, FileName('/', 0), overwrite, error);
}

QString KmlIcons::FileFor(int tableChar, int code) {
    const int key = SymbolKey(tableChar, code);
    const auto known = m_written.constFind(key);
    if (known != m_written.cend()) {
        // A cached name is returned without checking that the file still exists.
        return *known;
    }
    const QString name = FileName(tableChar, code);
    // The file is written only if missing, and the reason is discarded; on failure an empty name
    // comes back and nothing is cached, so the next call tries again.
    if (!QDir().mkpath(m_folder) || !Export(tableChar, code, name, false, nullptr)) {
        return {};
    }
    return name;
}

}  // namespace vuzeve
