#pragma once

#include <QImage>
#include <QWidget>

namespace vuzeve {

// The start-up window: the picture "vuzeve.sys" when there is one, with the version drawn
// on it; closes itself after five seconds.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShowMs = 5000;

    explicit SplashWindow(const QString& picturePath);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};

}  // namespace vuzeve
