#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;
class QToolButton;

namespace vuzeve {

// The manual in a window of the program, for a desktop without a web browser: its pages,
// pictures and links between pages work offline; a link out of the manual goes to the
// desktop. Back, Forward and Contents move between pages as in a browser.
class HelpBrowser : public QWidget {
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget* parent = nullptr);

    // Shows the page (a file of the manual), brings the window up.
    void ShowPage(const QString& path);
    QTextBrowser* Browser() const { return m_browser; }

private:
    void OnSourceChanged();

    QTextBrowser* m_browser = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
    QString m_contents;
};

}  // namespace vuzeve
