/*
 * Bridges a QLineEdit to a MaskModel: each user edit is converted to Latin-1 and handed to the
 * model together with the caret and the key that caused it, and the model's text and caret are
 * then written back into the edit. keyPressEvent records Delete or Backspace before Qt's own
 * handling emits textEdited, which OnEdited reads, and resets it afterwards. Show raises m_showing
 * around its own write so that OnEdited ignores anything arriving meanwhile. A refusal beeps and,
 * when the model names an element, opens a tool-tip balloon that the next key press, a focus loss
 * or destruction closes.
 */
#include "widgets/qelfullmask.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace vuzeve {

namespace {

constexpr int kBalloonWidth = 200;

// One byte per UTF-16 unit, so positions in the model equal positions in the edit: "a€b" becomes
// 'a', '\0', 'b', three bytes for three characters.
std::string ToLatin1(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (const QChar c : text) {
        // Nothing outside Latin-1 is in any set; a zero byte keeps the positions in step.
        out += c.unicode() < 256 ? static_cast<char>(c.unicode()) : '\0';
    }
    return out;
}

QString FromLatin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// textEdited carries only user edits, so the model sees typing and pasting but not the widget's
// own setText calls.
QELFULLMASK::QELFULLMASK(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this, &QELFULLMASK::OnEdited);
}

QELFULLMASK::~QELFULLMASK() {
    // The balloon is a separate tool-tip window and is closed here rather than left on screen.
    HideBalloon();
}

void QELFULLMASK::SetMask(const QString& mask) {
    m_model.SetMask(ToLatin1(mask));
    // A new mask clears the text, so the caret goes to the first position.
    Show(0);
}

void QELFULLMASK::SetText(const QString& text) {
    Show(m_model.SetText(ToLatin1(text)));
}

void QELFULLMASK::SetPrompt(QChar prompt) {
    // A prompt outside Latin-1 cannot be held in the model's byte text, so the model's default
    // prompt is used instead.
    m_model.SetPrompt(prompt.unicode() < 256 ? static_cast<char>(prompt.unicode())
                                             : MaskModel::kDefaultPrompt);
}

// The model's text replaces the edit's whole text, so a refused change is undone by this same
// write.
void QELFULLMASK::Show(size_t caret) {
    m_showing = true;
    setText(FromLatin1(m_model.Text()));
    setCursorPosition(static_cast<int>(caret));
    m_showing = false;
}

void QELFULLMASK::keyPressEvent(QKeyEvent* event) {
    HideBalloon();
    switch (event->key()) {
        case Qt::Key_Delete:
            m_lastKey = MaskKey::Delete;
            break;
        case Qt::Key_Backspace:
            m_lastKey = MaskKey::Backspace;
            break;
        default:
            m_lastKey = MaskKey::Other;
            break;
    }
    // The base handler emits textEdited synchronously, so OnEdited runs inside this call and sees
    // the key recorded just above.
    QLineEdit::keyPressEvent(event);
    // A change by mouse (context menu, drop) comes with no key of its own.
    m_lastKey = MaskKey::Other;
}

void QELFULLMASK::focusOutEvent(QFocusEvent* event) {
    HideBalloon();
    QLineEdit::focusOutEvent(event);
}

void QELFULLMASK::OnEdited() {
    if (m_showing) {
        return;
    }
    // With a selection, the edit replaced text starting at its start, so that is the caret the
    // model gets; the clamp keeps the value non-negative before the size_t cast.
    const int cursor = std::max(0, hasSelectedText() ? selectionStart() : cursorPosition());
    const MaskEditResult result =
        m_model.OnTextChanged(ToLatin1(text()), static_cast<size_t>(cursor), m_lastKey);
    // Written back even on refusal, which puts the text back to what the model accepts.
    Show(result.caret);
    if (result.refused) {
        QApplication::beep();
        if (result.balloonElement) {
            ShowBalloon(*result.balloonElement);
        }
    }
}

void QELFULLMASK::ShowBalloon(size_t element) {
    HideBalloon();
    // Parented to the edit so it dies with it; WA_DeleteOnClose makes close() delete it, after
    // which the QPointer reads null.
    auto* balloon = new QFrame(this, Qt::ToolTip | Qt::FramelessWindowHint);
    balloon->setObjectName(QStringLiteral("maskBalloon"));
    balloon->setAttribute(Qt::WA_DeleteOnClose);
    balloon->setAttribute(Qt::WA_ShowWithoutActivating);
    balloon->setFrameShape(QFrame::Box);
    balloon->setForegroundRole(QPalette::ToolTipText);
    balloon->setBackgroundRole(QPalette::ToolTipBase);
    balloon->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(balloon);
    layout->setContentsMargins(6, 4, 6, 4);
    auto* head = new QHBoxLayout;
    auto* icon = new QLabel(balloon);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(16, 16));
    auto* title = new QLabel(QString::fromLatin1(MaskModel::kRefusalTitle), balloon);
    title->setObjectName(QStringLiteral("title"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    head->addWidget(icon);
    head->addWidget(title, 1);
    layout->addLayout(head);
    auto* text = new QLabel(FromLatin1(m_model.RefusalText(element)), balloon);
    text->setObjectName(QStringLiteral("text"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    layout->addWidget(text);
    balloon->setMaximumWidth(kBalloonWidth);
    balloon->adjustSize();
    // Beside the refused place, a little below the middle of the field.
    const int x = static_cast<int>(element + 1) * fontMetrics().averageCharWidth();
    balloon->move(mapToGlobal(QPoint(x, height() / 2 + 4)));
    balloon->show();
    m_balloon = balloon;
}

void QELFULLMASK::HideBalloon() {
    if (m_balloon) {
        m_balloon->close();
        // Cleared at once, so Balloon() reports null even before the deferred deletion has run.
        m_balloon.clear();
    }
}

}  // namespace vuzeve
