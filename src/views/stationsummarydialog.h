#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;

namespace vuzeve {

// A read-only window with a station's summary text (call, symbol, position, heard times,
// beacon, paths …). Opened from the station list and the map.
class StationSummaryDialog : public QDialog {
    Q_OBJECT
public:
    StationSummaryDialog(const QString& call, const QString& summary, QWidget* parent = nullptr);

    QString Summary() const;

private:
    QPlainTextEdit* m_text;
};

}  // namespace vuzeve
