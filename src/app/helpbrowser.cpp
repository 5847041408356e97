/*
 * A top-level manual window: Back, Forward and Contents buttons above a text browser that follows
 * links itself. A link is resolved against the current page; a local file opens in place and
 * anything else goes to the desktop. ShowPage() keeps the first page it is given as the Contents
 * page and raises the window, and each page change retitles it.
 */
#include "app/helpbrowser.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace vuzeve {

HelpBrowser::HelpBrowser(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("helpBrowser"));
    // A separate window even with a parent, and deleted when it is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(860, 680);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* bar = new QHBoxLayout;
    const auto button = [this, bar](const QString& text, QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        bar->addWidget(b);
        return b;
    };
    m_back = button(tr("Back"), QStyle::SP_ArrowBack);
    m_forward = button(tr("Forward"), QStyle::SP_ArrowForward);
    QToolButton* contents = button(tr("Contents"), QStyle::SP_DirHomeIcon);
    bar->addStretch(1);
    layout->addLayout(bar);

    m_browser = new QTextBrowser(this);
    // Pages of the manual open here; anything else (a web address) goes to the desktop.
    m_browser->setOpenLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // A relative link such as "maps.html" becomes the file beside the page shown.
        const QUrl target = m_browser->source().resolved(url);
        if (target.isLocalFile()) {
            m_browser->setSource(target);
        } else {
            QDesktopServices::openUrl(url);
        }
    });
    layout->addWidget(m_browser, 1);

    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(contents, &QToolButton::clicked, this,
            [this] { m_browser->setSource(QUrl::fromLocalFile(m_contents)); });
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpBrowser::OnSourceChanged);
    // Both start disabled; the availability signals enable them once there is history.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
}

void HelpBrowser::ShowPage(const QString& path) {
    if (m_contents.isEmpty()) {
        // Only the first page shown becomes the Contents page; later calls leave it as it is.
        m_contents = path;
    }
    m_browser->setSource(QUrl::fromLocalFile(path));
    show();
    raise();
    activateWindow();
}

void HelpBrowser::OnSourceChanged() {
    const QString title = m_browser->documentTitle();
    // A page without a title falls back to a fixed window title.
    setWindowTitle(title.isEmpty() ? tr("Vuzeve Manual") : title);
}

}  // namespace vuzeve
