#pragma once
// The older print window "Prepare print", kept for coaches who switched it on
// ("Use old print form"): the current play, its category or every play in one
// of six report designs (rows, two columns or a page per sequence, on A4 or
// Letter paper), with the font size, picture quality, header text and the
// pictures' colour depth ("Choose printmode") it keeps in the settings.

#include "publish/play_print.h"
#include "ui/help.h"

#include <QDialog>
#include <QPrinter>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tactivo {

class FrontEnd;
class TData1;
class TInterface1;
struct RenderState;

class OlderPrintWindow : public QDialog {
    Q_OBJECT
public:
    OlderPrintWindow(TData1& data, TInterface1& files, RenderState& state, FrontEnd& frontEnd, HelpOpener help,
                     const QString& documentsFolder, QWidget* parent = nullptr);

    void setCurrentPlay(const QString& category, const QString& play);

    // The design and options as the controls show them.
    ReportDesign chosenDesign() const;
    int printMode() const { return printMode_; }
    bool printerInstalled() const { return printerInstalled_; }
    // Prints the chosen design onto `device`, on the design's paper.
    PrintResult printOn(QPrinter& device);
    const PrintResult& lastResult() const { return last_; }
    // "Printmode...": the colour depth of the pictures.
    void choosePrintMode();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void runPrint();
    PrintParams chosenSettings() const;

    TData1& data_;
    TInterface1& files_;
    RenderState& state_;
    FrontEnd& front_;
    HelpOpener help_;
    const QString documents_;
    QString category_, play_;
    QPrinter printer_{QPrinter::HighResolution};
    bool printerInstalled_ = false;
    int printMode_ = 4;
    PrintResult last_;

    QRadioButton* currentPlay_ = nullptr;
    QRadioButton* categoryButton_ = nullptr;
    QRadioButton* allPlays_ = nullptr;
    QRadioButton* print_ = nullptr;
    QRadioButton* preview_ = nullptr;
    QRadioButton* a4_ = nullptr;
    QRadioButton* letter_ = nullptr;
    QRadioButton* rows_ = nullptr;
    QRadioButton* columns_ = nullptr;
    QRadioButton* fullPage_ = nullptr;
    QSpinBox* fontSize_ = nullptr;
    QSpinBox* quality_ = nullptr;
    QLineEdit* header_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace tactivo
