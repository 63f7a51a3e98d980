#pragma once
// The button row of the appearance windows: "OK" accepts, "Cancel" rejects,
// and "Default", "Reset" and "&Help" are the window's to connect.

class QDialog;
class QDialogButtonBox;
class QPushButton;

namespace tactivo {

struct StandardButtons {
    QDialogButtonBox* box;
    QPushButton* defaults;
    QPushButton* reset;
    QPushButton* help;
};

StandardButtons addStandardButtons(QDialog* dialog);

} // namespace tactivo
