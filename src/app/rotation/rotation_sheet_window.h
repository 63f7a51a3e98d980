#pragma once
// "Rotation sheet…": the play's rotation sheet (system, lineup in rotational
// order, libero and whom it replaces, rule set) and the mark of the current
// sequence (rotation and phase). OK stores both in the play's and the
// sequence's reserved fields; the main window then shows the sheet as it prints.

#include "rotation/rotation_sheet.h"
#include "ui/help.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace tactivo {

class FrontEnd;
class TData1;

class RotationSheetWindow : public QDialog {
    Q_OBJECT
public:
    RotationSheetWindow(TData1& data, FrontEnd& frontEnd, HelpOpener help, const QString& category,
                        const QString& play, int sequence, QWidget* parent = nullptr);

    // Checks the fields, stores the sheet and the mark, and closes; a problem is
    // told and the window stays open.
    void accept() override;

    QComboBox* systemBox() const { return system_; }
    QLineEdit* lineupEdit(int slot) const { return lineup_[slot - 1]; }
    QLineEdit* liberoEdit() const { return libero_; }
    QComboBox* rulesBox() const { return rules_; }
    QComboBox* rotationBox() const { return rotation_; }
    QComboBox* phaseBox() const { return phase_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showSheet(const std::optional<RotationSheet>& sheet);
    void showMark(const std::optional<SequenceMark>& mark);
    void relabelReplaces();

    TData1& data_;
    FrontEnd& front_;
    HelpOpener help_;
    QString category_, play_;
    int sequence_;
    QComboBox* system_ = nullptr;
    std::array<QLineEdit*, 6> lineup_{};
    QLineEdit* libero_ = nullptr;
    std::array<QCheckBox*, 6> replaces_{};
    QComboBox* rules_ = nullptr;
    QComboBox* rotation_ = nullptr;
    QComboBox* phase_ = nullptr;
};

} // namespace tactivo
