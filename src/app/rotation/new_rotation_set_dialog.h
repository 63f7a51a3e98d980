#pragma once
// "New rotation set…": where the set goes (category and play name), the
// system, the lineup, the libero, the reception formation and the court. OK
// hands back a request the core builds the play from.

#include "rotation/rotation_set_builder.h"
#include "ui/help.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLineEdit;

namespace tactivo {

class FrontEnd;
class TData1;

class NewRotationSetDialog : public QDialog {
    Q_OBJECT
public:
    NewRotationSetDialog(const TData1& data, FrontEnd& frontEnd, HelpOpener help, const QString& category,
                         QWidget* parent = nullptr);

    // The set to build; valid once the dialog is accepted.
    const RotationSetRequest& request() const { return request_; }
    void accept() override;

    QComboBox* categoryBox() const { return category_; }
    QLineEdit* nameEdit() const { return name_; }
    QComboBox* systemBox() const { return system_; }
    QLineEdit* lineupEdit(int slot) const { return lineup_[slot - 1]; }
    QLineEdit* liberoEdit() const { return libero_; }
    QComboBox* receptionBox() const { return reception_; }
    QComboBox* courtBox() const { return court_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    const TData1& data_;
    FrontEnd& front_;
    HelpOpener help_;
    RotationSetRequest request_;
    QComboBox* category_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* system_ = nullptr;
    std::array<QLineEdit*, 6> lineup_{};
    QLineEdit* libero_ = nullptr;
    QComboBox* reception_ = nullptr;
    QComboBox* court_ = nullptr;
};

} // namespace tactivo
