#pragma once

#include <QLineEdit>

namespace vuzeve {

// The message text edit: at most 67 printable ASCII characters, without the three a message
// may not carry ("|", "~" and "{", which would end the text early for the receiver). Enter
// asks its owner to send.
class MsgTextCtrl : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 67;

    explicit MsgTextCtrl(QWidget* parent = nullptr);

Q_SIGNALS:
    // Enter (or the keypad's Enter) was pressed; the key is then handled as usual.
    void EnterPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vuzeve
