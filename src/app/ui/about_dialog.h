#pragma once
// "About": the product and its version.

#include <QDialog>

namespace tactivo {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

} // namespace tactivo
