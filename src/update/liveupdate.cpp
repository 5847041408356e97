/*
 * Runs the Live Update dialog's flow: Check checks the configured base address and fetches the
 * descriptor from it. If the descriptor announces a newer version and the operator agrees, the
 * dialog downloads the named package from the same folder into the updates folder. Each transfer
 * is driven by the readyRead and finished signals of the one reply held in m_reply. m_state blocks
 * a second Check and decides what Cancel does. The package is written through a QSaveFile and
 * hashed as it arrives, and is committed only after the size, error and optional SHA-256 checks
 * pass. Each finished check or download ends in Settle, and a saved package goes to Offer, which
 * asks twice before opening it and quitting.
 */
#include "update/liveupdate.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/desktophandler.h"
#include "base/logging.h"

namespace vuzeve {

namespace {

// Texts for the operator; Show and Ask strip the "\r" of each "\r\n" before a default box shows
// them, while injected callbacks get them unchanged.
const QString kPrompt = QStringLiteral("Press [Check] button to Check for an Update.");
const QString kChecking = QStringLiteral("Checking For Update");
const QString kCheckError = QStringLiteral("An Error Ocured while checking for update!");
const QString kNotFound =
    QStringLiteral("Not Found Server!\r\nProbably you have a very old version");
const QString kUpToDate = QStringLiteral("You Are up to Date.\r\nNo Need for Update");
const QString kOffer = QStringLiteral("There is an Update.\r\nDo you wish to Download it?");
const QString kFailed = QStringLiteral("Download Failed!");
const QString kUpdateNow = QStringLiteral(
    "The Update is in the Directory 'Vuzeve\\updates'.\r\nDo you wish to do the Update NOW?");
const QString kShutDown = QStringLiteral("To Do the update i must Shut Down myself.\r\nProceed?");

// A stalled server must not hold the dialog for ever; a slow one may take its time.
constexpr int kTransferTimeoutMs = 30000;

// Progress text for the status line, and the reason given for a short or cancelled download; for
// example Received(512, 2048) gives "Received 512 bytes of 2048".
QString Received(qint64 received, qint64 expected) {
    return QStringLiteral("Received %1 bytes of %2").arg(received).arg(expected);
}

}  // namespace

// Passed to ReadText in BaseUrl as the value used when the profile has no "UPDATEURL".
const char* LiveUpdate::DefaultUrl() {
    return VUZEVE_UPDATE_URL;
}

LiveUpdate::LiveUpdate(Profile& profile, ProgramVersion version, QString updatesFolder,
                       QWidget* parent)
    : QDialog(parent),
      m_profile(profile),
      m_version(version),
      m_updatesFolder(std::move(updatesFolder)) {
    setWindowTitle(QStringLiteral("Live Update"));
    auto* layout = new QVBoxLayout(this);
    m_prompt = new QLabel(kPrompt, this);
    layout->addWidget(m_prompt);
    m_progress = new QProgressBar(this);
    // The object names "progress", "status", "check" and "cancel" let the widgets be found with
    // findChild.
    m_progress->setObjectName(QStringLiteral("progress"));
    // A placeholder range until StartDownload sets the range to the package size in bytes.
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    layout->addWidget(m_progress);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_status->setWordWrap(true);
    m_status->setMinimumWidth(360);
    layout->addWidget(m_status);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_check = new QPushButton(QStringLiteral("Check"), this);
    m_check->setObjectName(QStringLiteral("check"));
    m_check->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    buttons->addWidget(m_check);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(m_check, &QPushButton::clicked, this, &LiveUpdate::OnCheck);
    // Cancel goes to the overridden reject, so during a transfer it aborts instead of closing.
    connect(cancel, &QPushButton::clicked, this, &LiveUpdate::reject);
}

LiveUpdate::~LiveUpdate() {
    // Nothing of a transfer may reach a dialog that is going away.
    if (m_reply) {
        // Disconnect comes before abort because abort can emit finished, which would otherwise run
        // a finished handler on this half-destroyed dialog; m_reply is a QPointer, so it is null
        // once the reply is gone.
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

// An empty std::function leaves the default modal box in place, because Show and Ask test each
// callback before using it.
void LiveUpdate::SetMessageBoxes(std::function<void(QMessageBox::Icon, const QString&)> show,
                                 std::function<bool(const QString&)> ask) {
    m_show = std::move(show);
    m_ask = std::move(ask);
}

QString LiveUpdate::StatusText() const {
    return m_status->text();
}

void LiveUpdate::SetStatus(const QString& text) {
    m_status->setText(text);
}

void LiveUpdate::Show(QMessageBox::Icon icon, const QString& text) {
    if (m_show) {
        m_show(icon, text);
        return;
    }
    // exec runs a nested event loop, so transfer signals and Cancel are still delivered while the
    // box is open.
    QMessageBox box(icon, QStringLiteral("Vuzeve"), QString(text).replace(u'\r', QString()),
                    QMessageBox::Ok, this);
    box.exec();
}

bool LiveUpdate::Ask(const QString& text) {
    if (m_ask) {
        return m_ask(text);
    }
    QMessageBox box(QMessageBox::Question, QStringLiteral("Vuzeve"),
                    QString(text).replace(u'\r', QString()), QMessageBox::Yes | QMessageBox::No,
                    this);
    // Only Yes gives true; closing the box or any other result counts as No.
    return box.exec() == QMessageBox::Yes;
}

std::optional<QUrl> LiveUpdate::BaseUrl(QString* reason) const {
    const QString text =
        QString::fromStdString(m_profile.ReadText(kSection, kUrlKey, DefaultUrl()));
    // StrictMode makes a malformed address invalid instead of repaired; the trimmed text is
    // parsed, while the message quotes the text as stored.
    QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"https" && scheme != u"http")) {
        *reason = QStringLiteral("The update address \"%1\" is not a web address").arg(text);
        return std::nullopt;
    }
    // HTTP needs the setting to read exactly 1; a missing setting reads 0.
    if (scheme == u"http" && m_profile.ReadInt(kSection, kAllowHttpKey, 0) != 1) {
        *reason = QStringLiteral(
                      "The update address \"%1\" is not HTTPS; plain HTTP is used "
                      "only when the setting UPDATEALLOWHTTP is 1")
                      .arg(text);
        return std::nullopt;
    }
    // The descriptor and the package are named after the address: it is a folder.
    if (!url.path().endsWith(u'/')) {
        url.setPath(url.path() + u'/');
    }
    return url;
}

QNetworkReply* LiveUpdate::Get(const QUrl& url) {
    QNetworkRequest request(url);
    // Qt aborts the transfer when no bytes move within this time, and the reply then finishes with
    // an error.
    request.setTransferTimeout(kTransferTimeoutMs);
    // For example, version 2.5 sends "Vuzeve/2.5".
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Vuzeve/%1.%2").arg(m_version.major).arg(m_version.minor));
    // Never from HTTPS down to HTTP on a redirection.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    qCInfo(lcUpdate) << "GET" << url.toDisplayString();
    // The caller stores the reply in m_reply; the finished handler releases it with deleteLater.
    return m_network.get(request);
}

void LiveUpdate::OnCheck() {
    if (m_state != State::kIdle) {
        return;
    }
    // A Cancel from an earlier run may have left the flag set.
    m_cancelled = false;
    QString reason;
    const auto base = BaseUrl(&reason);
    if (!base) {
        qCWarning(lcUpdate) << reason;
        SetStatus(reason);
        Show(QMessageBox::Critical, kCheckError);
        Settle();
        return;
    }
    m_baseUrl = *base;
    m_state = State::kChecking;
    m_check->setEnabled(false);
    SetStatus(kChecking);
    m_descriptorText.clear();
    m_descriptorTooLong = false;
    QUrl url = m_baseUrl;
    // The descriptor name is a fixed plain name, so it is appended to the path without a decoding
    // round trip.
    url.setPath(m_baseUrl.path() + QLatin1String(UpdateDescriptor::kFileName));
    m_reply = Get(url);
    connect(m_reply, &QNetworkReply::readyRead, this, &LiveUpdate::OnDescriptorData);
    connect(m_reply, &QNetworkReply::finished, this, &LiveUpdate::OnDescriptorFinished);
}

// Collects the descriptor while it arrives. Once more than kMaxFileSize bytes (16384) have been
// collected, the rest is refused by aborting. Parse then rejects the oversized text as too long.
void LiveUpdate::OnDescriptorData() {
    if (!m_reply || m_descriptorTooLong) {
        return;
    }
    m_descriptorText += m_reply->readAll();
    if (static_cast<size_t>(m_descriptorText.size()) > UpdateDescriptor::kMaxFileSize) {
        m_descriptorTooLong = true;
        m_reply->abort();
    }
}

// m_reply is cleared before any box opens, so a Cancel during the box finds no transfer to abort.
// deleteLater is used because this runs inside the reply's own signal.
void LiveUpdate::OnDescriptorFinished() {
    QNetworkReply* reply = m_reply;
    if (reply == nullptr) {
        return;
    }
    // Takes bytes that arrived after the last readyRead.
    OnDescriptorData();
    m_reply = nullptr;
    reply->deleteLater();
    // A Cancel while checking has already closed the dialog, so the check ends without a message.
    if (m_cancelled) {
        Settle();
        return;
    }
    // An abort for length gives an error from the reply; that error is passed over so that Parse
    // reports the length instead.
    if (!m_descriptorTooLong && reply->error() != QNetworkReply::NoError) {
        qCWarning(lcUpdate) << "descriptor:" << reply->errorString();
        SetStatus(reply->errorString());
        Show(QMessageBox::Critical, kCheckError);
        Settle();
        return;
    }
    std::string error;
    const auto descriptor =
        UpdateDescriptor::Parse(std::string_view(m_descriptorText.constData(),
                                                 static_cast<size_t>(m_descriptorText.size())),
                                &error);
    if (!descriptor) {
        const QString reason = QStringLiteral("The update descriptor is not usable: %1")
                                   .arg(QString::fromStdString(error));
        qCWarning(lcUpdate) << reason;
        SetStatus(reason);
        Show(QMessageBox::Warning, kNotFound);
        Settle();
        return;
    }
    m_descriptor = *descriptor;
    // Equal versions are not newer, so 2.5 against 2.5 is up to date.
    if (!m_descriptor.IsNewerThan(m_version)) {
        SetStatus(QStringLiteral("The newest version is %1.%2; this is %3.%4")
                      .arg(m_descriptor.major)
                      .arg(m_descriptor.minor)
                      .arg(m_version.major)
                      .arg(m_version.minor));
        Show(QMessageBox::Information, kUpToDate);
        Settle();
        return;
    }
    SetStatus(QStringLiteral("Version %1.%2 is available")
                  .arg(m_descriptor.major)
                  .arg(m_descriptor.minor));
    // While the question is open, Cancel only sets m_cancelled and closes the dialog; the test
    // after Ask then drops the offer.
    m_state = State::kAsking;
    if (!Ask(kOffer) || m_cancelled) {
        Settle();
        return;
    }
    StartDownload();
}

void LiveUpdate::StartDownload() {
    const QString name = QString::fromStdString(m_descriptor.path);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(m_updatesFolder)) {
        SetStatus(QStringLiteral("Cannot create the folder %1").arg(m_updatesFolder));
        Show(QMessageBox::Critical, kFailed);
        Settle();
        return;
    }
    // Parse has already checked `name` with IsSafePackageFileName, so the path names a file
    // directly in the updates folder.
    m_packagePath = QDir(m_updatesFolder).absoluteFilePath(name);
    // The package is a temporary file until it is complete and checked.
    m_package = std::make_unique<QSaveFile>(m_packagePath);
    if (!m_package->open(QIODevice::WriteOnly)) {
        SetStatus(
            QStringLiteral("Cannot write %1: %2").arg(m_packagePath, m_package->errorString()));
        m_package.reset();
        Show(QMessageBox::Critical, kFailed);
        Settle();
        return;
    }
    // Counters, hash and flags belong to one download and start fresh each time.
    m_hash.reset();
    m_received = 0;
    m_writeFailed = false;
    m_cancelled = false;
    qCInfo(lcUpdate) << "FILESIZE=" << m_descriptor.size;
    m_progress->setRange(0, m_descriptor.size);
    m_progress->setValue(0);
    SetStatus(Received(0, m_descriptor.size));
    QUrl url = m_baseUrl;
    // The package name may hold characters such as spaces or "%". Appending it to the decoded path
    // and setting the path in DecodedMode encodes it exactly once.
    url.setPath(m_baseUrl.path(QUrl::FullyDecoded) + name, QUrl::DecodedMode);
    // The state is set before the request so that a Cancel from now on aborts instead of closing.
    m_state = State::kDownloading;
    m_reply = Get(url);
    connect(m_reply, &QNetworkReply::readyRead, this, &LiveUpdate::OnPackageData);
    connect(m_reply, &QNetworkReply::finished, this, &LiveUpdate::OnPackageFinished);
}

// Counts each chunk before writing it. For example, with size 1000 and 600 bytes received, a chunk
// of 500 brings m_received to 1100 and aborts unwritten. The file then keeps 600 bytes, and
// OnPackageFinished reports the excess.
void LiveUpdate::OnPackageData() {
    if (!m_reply || !m_package) {
        return;
    }
    const QByteArray bytes = m_reply->readAll();
    if (bytes.isEmpty()) {
        return;
    }
    m_received += bytes.size();
    // More than announced is not the announced package: stop taking it.
    if (m_received > m_descriptor.size) {
        m_reply->abort();
        return;
    }
    if (m_package->write(bytes) != bytes.size()) {
        m_writeFailed = true;
        m_reply->abort();
        return;
    }
    // The hash covers exactly the bytes written, so it describes the file's contents.
    m_hash.addData(bytes);
    // m_received is at most the announced size here, and that size is an int32_t.
    m_progress->setValue(static_cast<int>(m_received));
    SetStatus(Received(m_received, m_descriptor.size));
}

void LiveUpdate::OnPackageFinished() {
    QNetworkReply* reply = m_reply;
    if (reply == nullptr) {
        return;
    }
    // After an error or abort, the leftover bytes are not taken.
    if (reply->error() == QNetworkReply::NoError) {
        OnPackageData();
    }
    m_reply = nullptr;
    reply->deleteLater();
    qCInfo(lcUpdate) << "package ended:" << m_received << "of" << m_descriptor.size << "bytes";

    QString problem;
    // Write failure, Cancel and excess each caused an abort, so they are tested before the reply's
    // error, which would otherwise hide the real reason.
    if (m_writeFailed) {
        problem =
            QStringLiteral("Cannot write %1: %2").arg(m_packagePath, m_package->errorString());
    } else if (m_cancelled) {
        problem = QStringLiteral("Cancelled after %1").arg(Received(m_received, m_descriptor.size));
    } else if (m_received > m_descriptor.size) {
        problem = QStringLiteral("The package is larger than the %1 bytes announced")
                      .arg(m_descriptor.size);
    } else if (reply->error() != QNetworkReply::NoError) {
        problem = reply->errorString();
    } else if (m_received < m_descriptor.size) {
        problem = Received(m_received, m_descriptor.size);
    } else if (!m_descriptor.sha256.empty() &&
               m_hash.result().toHex() != QByteArray::fromStdString(m_descriptor.sha256)) {
        problem = QStringLiteral("The package's SHA-256 does not match the update descriptor");
    } else if (!m_package->commit()) {
        problem =
            QStringLiteral("Cannot write %1: %2").arg(m_packagePath, m_package->errorString());
    }
    if (!problem.isEmpty()) {
        qCWarning(lcUpdate) << problem;
        // cancelWriting throws away the temporary file and leaves any earlier file at the path as
        // it was.
        m_package->cancelWriting();
        m_package.reset();
        SetStatus(problem);
        Show(QMessageBox::Critical, kFailed);
        Settle();
        return;
    }
    m_package.reset();
    SetStatus(QStringLiteral("Saved as %1").arg(m_packagePath));
    Offer();
    // Settle also follows an Offer that accepted the dialog, so the state returns to idle either
    // way.
    Settle();
}

void LiveUpdate::Offer() {
    m_state = State::kAsking;
    // Two Yes answers are needed; a No to either leaves the saved package for later.
    if (!Ask(kUpdateNow) || !Ask(kShutDown)) {
        return;
    }
    const bool opened =
        m_openPackage ? m_openPackage(m_packagePath) : OpenWithDesktopHandler(m_packagePath);
    // When nothing can open the package, the program keeps running and the package stays in the
    // updates folder.
    if (!opened) {
        Show(QMessageBox::Warning,
             QStringLiteral("No program is installed to open %1.\nOpen it by hand to update.")
                 .arg(m_packagePath));
        return;
    }
    qCInfo(lcUpdate) << "opened" << m_packagePath << "- quitting for the update";
    if (m_quit) {
        m_quit();
    } else {
        // Queued, so quitting happens after this handler and accept have returned.
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
    }
    accept();
}

void LiveUpdate::Settle() {
    m_state = State::kIdle;
    m_check->setEnabled(true);
    Q_EMIT Settled();
}

void LiveUpdate::reject() {
    switch (m_state) {
        // The abort brings OnPackageFinished, which reports "Cancelled after ..." and settles.
        case State::kDownloading:
            // The end of the transfer still arrives and tells the operator; the dialog stays.
            m_cancelled = true;
            if (m_reply) {
                m_reply->abort();
            }
            return;
        case State::kChecking:
            // The abort brings OnDescriptorFinished, which sees m_cancelled and settles without a
            // message.
            m_cancelled = true;
            if (m_reply) {
                m_reply->abort();
            }
            break;
        case State::kAsking:
            // Only marks the cancellation; the code waiting on the question checks the flag after
            // Ask returns.
            m_cancelled = true;
            break;
        case State::kIdle:
            break;
    }
    QDialog::reject();
}

}  // namespace vuzeve
