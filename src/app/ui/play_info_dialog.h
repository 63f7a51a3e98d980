#pragma once
// "Edit Play Info": the play's type, numbers, sub-categories and quality.

#include "help.h"
#include "store/play_rows.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QButtonGroup;

namespace tactivo {

class TData1;

class PlayInfoDialog : public QDialog {
    Q_OBJECT
public:
    PlayInfoDialog(TData1& data, HelpOpener help, const QString& category, const QString& name,
                   QWidget* parent = nullptr);

    QComboBox* typeBox() const { return type_; }
    QComboBox* subcategoryBox(int i) const { return subcats_[i]; }
    QLineEdit* numberEdit(int i) const { return numbers_[i]; }

    void accept() override;

    // A number field's text as it is kept on leaving the field: at most 100, else 0 when unreadable.
    static QString clampedNumber(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:

    TData1& data_;
    HelpOpener help_;
    QString category_, name_;
    PlayInfo_type info_;
    QComboBox* type_;
    QComboBox* subcats_[3];
    QLineEdit* numbers_[3];
    QButtonGroup* quality_;
};

} // namespace tactivo
