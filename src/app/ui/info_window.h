#pragma once
// The small "Information" window that confirms an addition to the play list:
// two lines and an OK button. It closes by itself after a moment, so a coach
// adding many plays is not made to click each confirmation away.

#include <QDialog>

class QLabel;

namespace tactivo {

class InfoWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kShownMs = 1200;

    InfoWindow(const QString& first, const QString& second, QWidget* parent = nullptr);

    QString firstLine() const;
    QString secondLine() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* first_;
    QLabel* second_;
};

} // namespace tactivo
