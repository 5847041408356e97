#pragma once

#include <QLineEdit>
#include <QPointer>

#include "widgets/maskmodel.h"

class QLabel;

namespace vuzeve {

// A single-line edit that only takes text matching a mask (MaskModel): overwrite editing over
// fixed positions, each taking a character of its set or holding a literal. A refused
// character beeps and shows a balloon near its position ("Unacceptable Character") until the
// next key press or until the edit loses the focus. Texts are Latin-1 (the degree sign is
// U+00B0). The owner sets the mask once, then fills the field with SetText and reads text().
class QELFULLMASK : public QLineEdit {
    Q_OBJECT
public:
    explicit QELFULLMASK(QWidget* parent = nullptr);
    ~QELFULLMASK() override;

    // Parses the mask and clears the text.
    void SetMask(const QString& mask);
    // Fills the field position by position as far as the text fits the mask; caret at the end.
    void SetText(const QString& text);
    void SetPrompt(QChar prompt);

    const MaskModel& Model() const { return m_model; }
    // The balloon shown for the last refused character, or null.
    QWidget* Balloon() const { return m_balloon.data(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void OnEdited();
    void Show(size_t caret);
    void ShowBalloon(size_t element);
    void HideBalloon();

    MaskModel m_model;
    MaskKey m_lastKey = MaskKey::Other;
    QPointer<QWidget> m_balloon;
    bool m_showing = false;
};

}  // namespace vuzeve
