#pragma once
// "Choose printmode": the colour depth the older print window gives the
// pictures, for printer drivers that cannot take every depth.

#include "ui/help.h"

#include <QDialog>

class QButtonGroup;

namespace tactivo {

class PrintModeDialog : public QDialog {
    Q_OBJECT
public:
    PrintModeDialog(int mode, HelpOpener help, QWidget* parent = nullptr);

    // 1 to 4: as drawn, 24 bits, 8 bits, 4 bits.
    int mode() const;
    void setMode(int mode);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    HelpOpener help_;
    QButtonGroup* modes_;
};

} // namespace tactivo
