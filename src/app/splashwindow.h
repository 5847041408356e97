#pragma once

#include <QImage>
#include <QWidget>

namespace vuzeve {

// The start-up window: the picture "vuzeve.sys" when there is one, else the program's own,
// with the version drawn on it; closes itself after five seconds.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShowMs = 5000;
    static constexpr const char* kBuiltInPicture = ":/art/splash.png";

    explicit SplashWindow(const QString& picturePath);

    // The picture shown (null when none could be loaded).
    const QImage& Picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};

}  // namespace vuzeve
