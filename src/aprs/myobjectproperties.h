#pragma once

#include <QDialog>
#include <functional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;
class QTimeEdit;

namespace vuzeve {

class MyObject;
class QELFULLMASK;

// "Object Properties": name, date and time (local), position in masked fields, symbol,
// comment and "Tx Every" of one own object. The object changes only when OK is accepted; a
// refused OK ("Name is Required!", "Latitude is Required!", "Longitude is Required!", or a
// position beyond 90 or 180 degrees) leaves it untouched and the dialog open.
class MyObjectProperties : public QDialog {
    Q_OBJECT
public:
    // Longest "Tx Every" in minutes: a week.
    static constexpr int kMaxInterval = 7 * 24 * 60;

    explicit MyObjectProperties(MyObject& object, QWidget* parent = nullptr);

    // Where refusals go; by default a message box with the caption "Error".
    void SetRefusalBox(std::function<void(const QString&)> show) { m_refuse = std::move(show); }

    void accept() override;

private:
    void FillSymbols();
    void Refuse(const QString& text);

    MyObject& m_object;
    QLineEdit* m_name;
    QDateEdit* m_date;
    QTimeEdit* m_time;
    QELFULLMASK* m_latitude;
    QELFULLMASK* m_longitude;
    QComboBox* m_symbol;
    QLineEdit* m_comment;
    QSpinBox* m_interval;
    std::function<void(const QString&)> m_refuse;
};

}  // namespace vuzeve
