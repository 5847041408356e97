#pragma once

#include <QImage>
#include <QWidget>

namespace vuzeve {

// A compass gauge: a dial, a caption and a needle pointing where the wind comes from. The
// needle's geometry comes from NeedleFor; this only paints it.
class QELDirectionmeter : public QWidget {
    Q_OBJECT
public:
    explicit QELDirectionmeter(QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    // Degrees clockwise from north; -1 hides the needle.
    void SetDirection(int degrees);
    const QString& Caption() const { return m_caption; }
    int Direction() const { return m_direction; }

    QSize sizeHint() const override;

    // The dial and the hub, drawn once with QPainter (pictures of our own).
    static const QImage& Dial();
    static const QImage& Hub();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
    int m_direction = -1;
};

}  // namespace vuzeve
