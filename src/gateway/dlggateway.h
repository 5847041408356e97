#pragma once

#include <QDialog>
#include <QFileSystemWatcher>
#include <QString>
#include <string>
#include <vector>

#include "base/profile.h"
#include "gateway/gatewayserver.h"

class QComboBox;
class QDialogButtonBox;
class QPushButton;

namespace vuzeve {

// "Server Connection": chooses the APRS internet server from the server file "RERAzado.txt"
// in the home folder. "Edit" opens the file in the desktop's editor (creating it first when
// it is missing); the list follows the file when it is saved. OK stores the chosen entry as
// "RERAZADOR" in "STATUS".
class DlgGateWay : public QDialog {
    Q_OBJECT
public:
    // `serverFile` may be relative: to the current folder, the home folder.
    explicit DlgGateWay(Profile& profile, QString serverFile = QString::fromLatin1(kServerFileName),
                        QWidget* parent = nullptr);

    // The chosen entry and its server, after OK.
    const QString& Entry() const { return m_entry; }
    const GatewayServer& Server() const { return m_server; }

    QComboBox* ServerBox() const { return m_servers; }
    QPushButton* EditButton() const { return m_edit; }
    QPushButton* OkButton() const;
    QString ServerFilePath() const;

    void accept() override;

private:
    void Reload();
    void OnEdit();
    void UpdateOkButton();
    void WatchServerFile();

    Profile& m_profile;
    QString m_serverFile;
    QComboBox* m_servers = nullptr;
    QPushButton* m_edit = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    QFileSystemWatcher m_watcher;
    QString m_entry;
    GatewayServer m_server;
};

}  // namespace vuzeve
