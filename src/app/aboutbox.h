#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;

namespace vuzeve {

// "About": the program's icon, its version, its licence and the way to the manual on this
// computer, with a button that opens it.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kLicence = "All rights reserved by the Vuzeve authors.";

    // `manualPage` is the manual's first page; `openManual` opens it (the Help command).
    AboutBox(const QString& manualPage, std::function<void()> openManual,
             QWidget* parent = nullptr);

    // Every text the box shows, line by line (tests).
    QString Text() const;
    QPushButton* ManualButton() const { return m_manual; }

private:
    QList<QLabel*> m_lines;
    QPushButton* m_manual = nullptr;
};

}  // namespace vuzeve
