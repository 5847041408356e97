#pragma once

#include <QDialog>
#include <QString>

class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;

namespace vuzeve {

class CVuzeveDoc;
class Station;
struct SystemTime;

// What the three station detail dialogs share: the caption "CALL (symbol description)" and
// the position, texts, heard times and heard paths of the station. Subclasses lay the
// common block out with their own fields and fill it from a record.
class DlgStationBase : public QDialog {
    Q_OBJECT
public:
    // A heard time as the dialogs show it: the date "ddd','dd MMM" and the time " HH:mm" in
    // the user's language; empty for a time that names no day.
    static QString FormatHeardTime(const SystemTime& time);

    QLineEdit* LatitudeField() const { return m_latitude; }
    QListWidget* HeardPathList() const { return m_paths; }

protected:
    DlgStationBase(CVuzeveDoc& doc, QWidget* parent);

    // Adds the common rows to `form`: latitude, longitude, comments, status, first and last
    // heard, then the heard paths.
    void AddCommonRows(QFormLayout& form);
    // A read-only one-line field with its object name.
    QLineEdit* MakeField(const char* objectName);
    // The caption and the common fields from `station`.
    void FillCommon(const Station& station);
    // A label with the station's symbol, 16 x 16.
    QLabel* MakeSymbolLabel(const Station& station);

    CVuzeveDoc& m_doc;

private:
    QLineEdit* m_latitude = nullptr;
    QLineEdit* m_longitude = nullptr;
    QLineEdit* m_comments = nullptr;
    QLineEdit* m_status = nullptr;
    QLineEdit* m_firstHeard = nullptr;
    QLineEdit* m_lastHeard = nullptr;
    QListWidget* m_paths = nullptr;
};

}  // namespace vuzeve
