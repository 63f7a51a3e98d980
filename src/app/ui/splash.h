#pragma once
// The splash window shown while the playbook opens.

#include <QWidget>

namespace tactivo {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    SplashWindow();

    // The splash picture: a court with a play on it and the product name.
    static QImage picture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

} // namespace tactivo
