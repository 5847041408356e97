#pragma once

#include <QCryptographicHash>
#include <QDialog>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QSaveFile>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "base/profile.h"
#include "base/programversion.h"
#include "update/updatedescriptor.h"

class QLabel;
class QNetworkReply;
class QProgressBar;
class QPushButton;

namespace vuzeve {

// "Live Update": Check reads the descriptor "vuzeve.ver" from the update address (setting
// "UPDATEURL", section "SETTINGS"), compares its version with the program's, and when it is
// newer and the operator agrees, downloads the package into the "updates" folder with a
// progress bar. A package of the announced size (and SHA-256, when the descriptor gives one)
// is offered to the desktop's handler (a package installer), and the program then quits.
//
// Everything runs on the GUI thread without blocking it: the transfers are asynchronous, the
// package goes to a temporary file that becomes the package only once it checked out.
// Only HTTPS addresses are used, unless "UPDATEALLOWHTTP" is set to 1.
class LiveUpdate : public QDialog {
    Q_OBJECT
public:
    static constexpr std::string_view kSection = "SETTINGS";
    static constexpr std::string_view kUrlKey = "UPDATEURL";
    static constexpr std::string_view kAllowHttpKey = "UPDATEALLOWHTTP";
    // The address a build was made with (CMake option VUZEVE_UPDATE_URL).
    static const char* DefaultUrl();

    enum class State { kIdle, kChecking, kAsking, kDownloading };

    LiveUpdate(Profile& profile, ProgramVersion version, QString updatesFolder,
               QWidget* parent = nullptr);
    ~LiveUpdate() override;

    // Replace the operator's message boxes (tests answer them): `show` tells (caption
    // "Vuzeve"), `ask` asks Yes (true) or No.
    void SetMessageBoxes(std::function<void(QMessageBox::Icon, const QString&)> show,
                         std::function<bool(const QString&)> ask);
    // Opens the downloaded package; false when nothing could open it. Default: the desktop's
    // handler.
    void SetPackageOpener(std::function<bool(const QString& path)> open) {
        m_openPackage = std::move(open);
    }
    // Ends the program for the installer. Default: quits the application.
    void SetQuit(std::function<void()> quit) { m_quit = std::move(quit); }

    // The "Check" button; ignored while a check or a download runs.
    void OnCheck();
    // The "Cancel" button and closing the window: stops a transfer (the dialog stays open to
    // tell how the download ended), or closes the dialog when none runs.
    void reject() override;

    State GetState() const { return m_state; }
    QString StatusText() const;
    QProgressBar* ProgressBar() const { return m_progress; }
    // Where the package goes (in the updates folder); empty before a download.
    QString PackagePath() const { return m_packagePath; }

Q_SIGNALS:
    // A check or a download has ended, however (tests wait for this).
    void Settled();

private:
    std::optional<QUrl> BaseUrl(QString* reason) const;
    QNetworkReply* Get(const QUrl& url);
    void OnDescriptorData();
    void OnDescriptorFinished();
    void StartDownload();
    void OnPackageData();
    void OnPackageFinished();
    void Offer();
    void Settle();
    void Show(QMessageBox::Icon icon, const QString& text);
    bool Ask(const QString& text);
    void SetStatus(const QString& text);

    Profile& m_profile;
    ProgramVersion m_version;
    QString m_updatesFolder;
    QNetworkAccessManager m_network;
    QLabel* m_prompt = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_check = nullptr;
    std::function<void(QMessageBox::Icon, const QString&)> m_show;
    std::function<bool(const QString&)> m_ask;
    std::function<bool(const QString&)> m_openPackage;
    std::function<void()> m_quit;

    State m_state = State::kIdle;
    QPointer<QNetworkReply> m_reply;
    bool m_cancelled = false;
    QUrl m_baseUrl;
    QByteArray m_descriptorText;
    bool m_descriptorTooLong = false;
    UpdateDescriptor m_descriptor;
    // The package download.
    std::unique_ptr<QSaveFile> m_package;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
    QString m_packagePath;
    qint64 m_received = 0;
    bool m_writeFailed = false;
};

}  // namespace vuzeve
