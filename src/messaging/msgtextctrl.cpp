/*
 * A single-line edit that caps message text at kMaxLength, refuses characters outside its
 * validator's pattern, and signals Enter before QLineEdit handles the key as usual.
 */
#include "messaging/msgtextctrl.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace vuzeve {

MsgTextCtrl::MsgTextCtrl(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(kMaxLength);
    // Printable ASCII (blank to "~") except "{", "|" and "~".
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[ -z}]*")), this));
}

void MsgTextCtrl::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT EnterPressed();
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace vuzeve
