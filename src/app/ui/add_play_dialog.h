#pragma once
// "Add play": a new play's category, name and court.

#include "help.h"
#include "render/render_state.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QLabel;
class QPushButton;

namespace tactivo {

class TData1;
class FrontEnd;

class AddPlayDialog : public QDialog {
    Q_OBJECT
public:
    // `courts` are the court numbers of the court picker, `courtIndex` the one it shows.
    AddPlayDialog(TData1& data, const RenderState& render, FrontEnd& frontEnd, HelpOpener help,
                  std::vector<int> courts, int courtIndex, QWidget* parent = nullptr);

    bool added() const { return added_; }
    QString category() const { return category_; }
    QString playName() const { return name_; }
    int courtIndex() const { return courtIndex_; }

    // For tests and the keyboard alike.
    QComboBox* categoryBox() const { return categoryBox_; }
    QLineEdit* nameEdit() const { return nameEdit_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* abortButton() const { return abort_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void listPlays();
    void showCourt();
    void accept() override;
    void abortProgram();

    TData1& data_;
    const RenderState& render_;
    FrontEnd& front_;
    HelpOpener help_;
    std::vector<int> courts_;
    int courtIndex_;
    bool added_ = false;
    QString category_, name_;
    QComboBox* categoryBox_;
    QLineEdit* nameEdit_;
    QListWidget* plays_;
    QLabel* court_;
    QPushButton *ok_, *cancel_, *abort_;
};

} // namespace tactivo
