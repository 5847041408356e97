/*
 * Lets the operator pick one server entry from a server list file, and keeps the list in step with
 * that file on disk. The constructor builds a combo box, an Edit button and OK/Cancel. It then
 * calls Reload, which reads and parses the file, refills the box and restores a selection, and
 * WatchServerFile, which registers the file and its folder with a file system watcher. Watcher
 * signals run Reload again, and every selection change runs UpdateOkButton, so OK is enabled only
 * for an entry that ParseServerEntry accepts. accept stores the entry in the profile and keeps it
 * and its parsed server for the caller.
 */
#include "gateway/dlggateway.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "base/binaryio.h"

namespace vuzeve {

namespace {

// A server file this large is no list of servers.
constexpr size_t kMaxServerFileBytes = size_t{1} << 20;

}  // namespace

DlgGateWay::DlgGateWay(Profile& profile, QString serverFile, QWidget* parent)
    : QDialog(parent), m_profile(profile), m_serverFile(std::move(serverFile)) {
    setWindowTitle(tr("Server Connection"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    m_servers = new QComboBox(this);
    m_servers->setObjectName(QStringLiteral("servers"));
    m_servers->setMinimumWidth(320);
    m_servers->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_edit = new QPushButton(tr("Edit"), this);
    m_edit->setObjectName(QStringLiteral("edit"));
    // Keeps Edit from becoming the default button when it has focus, so Enter goes to the button
    // box's OK.
    m_edit->setAutoDefault(false);
    row->addWidget(m_servers, 1);
    row->addWidget(m_edit);
    layout->addLayout(row);
    auto* note = new QLabel(
        QStringLiteral("The file with the servers is RERAzado.txt. To edit the file press [Edit]"),
        this);
    note->setWordWrap(true);
    layout->addWidget(note);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(m_buttons);

    connect(m_buttons, &QDialogButtonBox::accepted, this, &DlgGateWay::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &DlgGateWay::reject);
    connect(m_edit, &QPushButton::clicked, this, &DlgGateWay::OnEdit);
    connect(m_servers, &QComboBox::currentIndexChanged, this, &DlgGateWay::UpdateOkButton);
    // Editors save by writing the file or by renaming a new one over it: watch both.
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] { Reload(); });
    // A rename over the file drops it from the watcher's file list. The folder change then reloads
    // only while no file is watched and the file exists again, and Reload re-adds it through
    // WatchServerFile.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        if (m_watcher.files().isEmpty() && QFileInfo::exists(ServerFilePath())) {
            Reload();
        }
    });

    // Reload alone watches nothing when the file is missing, so the explicit call here still
    // watches the folder and notices a file created later.
    Reload();
    WatchServerFile();
}

QPushButton* DlgGateWay::OkButton() const {
    return m_buttons->button(QDialogButtonBox::Ok);
}

// A relative name is resolved against the current folder on every call; an absolute one comes back
// unchanged.
QString DlgGateWay::ServerFilePath() const {
    return QDir::current().absoluteFilePath(m_serverFile);
}

void DlgGateWay::WatchServerFile() {
    const QString path = ServerFilePath();
    // The folder is always watched so that creation and rename-over are seen. The file is added
    // only when it exists and is not yet watched.
    if (!m_watcher.directories().contains(QFileInfo(path).absolutePath())) {
        m_watcher.addPath(QFileInfo(path).absolutePath());
    }
    if (QFileInfo::exists(path) && !m_watcher.files().contains(path)) {
        m_watcher.addPath(path);
    }
}

void DlgGateWay::Reload() {
    // Remembers the entry on show so that a reload after an edit keeps the operator's choice when
    // the same text is still listed.
    const QString shown = m_servers->currentIndex() >= 0 ? m_servers->currentText() : QString();
    const auto bytes = ReadWholeFile(ServerFilePath().toStdString(), kMaxServerFileBytes);
    std::vector<std::string> entries;
    if (bytes) {
        entries = ParseServerList(
            std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    }
    m_servers->clear();
    // An empty result (no readable file) offers only the default entry, with index -1, so OK stays
    // disabled until the operator picks it.
    if (!bytes) {
        // Without the file only the default entry is offered, and nothing is chosen yet.
        m_servers->addItem(QString::fromLatin1(kDefaultServerEntry));
        m_servers->setCurrentIndex(-1);
        UpdateOkButton();
        return;
    }
    for (const std::string& entry : entries) {
        m_servers->addItem(QString::fromStdString(entry));
    }
    // Order of choice: the entry shown before the reload, then the entry saved in the profile,
    // otherwise whatever FindServerEntry yields (possibly -1, nothing chosen).
    int index = shown.isEmpty() ? -1 : m_servers->findText(shown);
    if (index < 0) {
        index = FindServerEntry(entries, m_profile.ReadText("STATUS", "RERAZADOR", ""));
    }
    m_servers->setCurrentIndex(index);
    UpdateOkButton();
    WatchServerFile();
}

void DlgGateWay::UpdateOkButton() {
    // Index -1 means nothing is chosen, even though the box may hold text.
    const bool usable = m_servers->currentIndex() >= 0 &&
                        ParseServerEntry(m_servers->currentText().toStdString()).has_value();
    OkButton()->setEnabled(usable);
}

void DlgGateWay::OnEdit() {
    const QString path = ServerFilePath();
    // Writes the default text atomically and reloads, so the box shows the new file's entries
    // before the editor opens.
    if (!QFileInfo::exists(path)) {
        // Something to edit: the file a new home folder gets.
        const std::string text = DefaultServerFileText();
        std::string error;
        if (!WriteFileAtomically(
                path.toStdString(),
                std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), &error)) {
            QMessageBox::information(this, QStringLiteral("Vuzeve"), QString::fromStdString(error));
            return;
        }
        Reload();
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        QMessageBox::information(this, QStringLiteral("Vuzeve"),
                                 tr("No editor could be started for %1").arg(path));
    }
}

void DlgGateWay::accept() {
    // These checks are repeated here because accept is public and can be reached without the OK
    // button, which is the only thing UpdateOkButton disables.
    if (m_servers->currentIndex() < 0) {
        return;
    }
    const QString entry = m_servers->currentText();
    const auto server = ParseServerEntry(entry.toStdString());
    if (!server) {
        return;
    }
    // Saved before closing so the choice persists. Entry and Server are valid only after this
    // path.
    m_profile.WriteText("STATUS", "RERAZADOR", entry.toStdString());
    m_entry = entry;
    m_server = *server;
    QDialog::accept();
}

}  // namespace vuzeve
