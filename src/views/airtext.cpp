/*
 * Decodes the bytes as UTF-8 with a stateless decoder, so every call starts fresh; if any sequence
 * is invalid, the whole text is decoded as Latin-1 instead.
 */
#include "views/airtext.h"

#include <QStringDecoder>

namespace vuzeve {

QString DecodeAirText(std::string_view bytes) {
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(view);
    if (utf8.hasError()) {
        text = QString::fromLatin1(view);
    }
    return text;
}

}  // namespace vuzeve
