#pragma once
// The print windows: "Prepare Print" for the current play, its category or every
// play, and "Print Play List" for the plays of the play list. Both choose the
// layout (rows, columns or newspaper columns), the contents page, the header and
// the picture quality, keep those choices in the settings, and print through the
// preview or straight to the printer. A machine without a printer previews and
// saves the pages as a PDF file.

#include "publish/play_print.h"
#include "ui/help.h"

#include <QDialog>
#include <QPrinter>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;

namespace tactivo {

class FrontEnd;
class PrintPreviewWindow;
class TData1;
class TInterface1;
struct RenderState;

class PrintWindow : public QDialog {
    Q_OBJECT
public:
    PrintWindow(TData1& data, TInterface1& files, RenderState& state, FrontEnd& frontEnd, HelpOpener help,
                PrintSettings which, const QString& documentsFolder, QWidget* parent = nullptr);
    ~PrintWindow() override;

    // The plays window: what "Play" and "Category" mean.
    void setCurrentPlay(const QString& category, const QString& play);
    // The play-list window: the listed plays and the list's title, its header.
    void setList(const QList<QPair<QString, QString>>& plays, const QString& title);

    // The options as the controls show them.
    PrintOptions chosenOptions() const;
    bool printerInstalled() const { return printerInstalled_; }
    // The outcome of the last print or preview.
    const PrintResult& lastResult() const { return last_; }
    // Saves the pages the controls describe as a PDF file the coach chooses.
    void savePdf();

    void done(int result) override;

    // The help page of the window: the plays window's or the play list's.
    QString helpTopic() const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void showOptions(const PrintOptions& o);
    void runPrint();
    void setUp();
    void fitColumnsToPaper();
    void setWorking(bool on);
    void reportOutcome();
    void paint(QPrinter& device, bool final);

    TData1& data_;
    TInterface1& files_;
    RenderState& state_;
    FrontEnd& front_;
    HelpOpener help_;
    const PrintSettings which_;
    const QString documents_;
    QString category_, play_;
    QList<QPair<QString, QString>> listed_;
    QString listTitle_;
    QPrinter printer_{QPrinter::HighResolution};
    bool printerInstalled_ = false;
    PrintResult last_;

    QRadioButton* onePlay_ = nullptr;
    QRadioButton* categoryButton_ = nullptr;
    QRadioButton* allPlays_ = nullptr;
    QCheckBox* preview_ = nullptr;
    QCheckBox* listOnly_ = nullptr;
    QCheckBox* showHeader_ = nullptr;
    QCheckBox* contents_ = nullptr;
    QCheckBox* categoryPage_ = nullptr;
    QCheckBox* playPage_ = nullptr;
    QCheckBox* newspaper_ = nullptr;
    QRadioButton* rows_ = nullptr;
    QRadioButton* columns_ = nullptr;
    QRadioButton* rotationSheet_ = nullptr;  // each play's six receive formations on one page
    QSpinBox* columnCount_ = nullptr;
    QCheckBox* noText_ = nullptr;
    QCheckBox* hideName_ = nullptr;
    QSlider* quality_ = nullptr;
    QLineEdit* header_ = nullptr;
    QPushButton* setup_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLabel* status_ = nullptr;
};

// Points `printer` at the printer the coach chose and says whether there is
// one; without one the pages go to the preview and from there to a PDF file,
// without unprintable edges. Both print windows start so.
bool useChosenPrinter(QPrinter& printer, FrontEnd& frontEnd);

// Saves the pages `options` describe, on pages of `layout`, as a PDF file the
// coach chooses (proposed under `title`); both print windows offer it from the preview.
void savePrintAsPdf(QWidget* parent, TData1& data, TInterface1& files, RenderState& state, FrontEnd& frontEnd,
                    const QString& documentsFolder, const PrintOptions& options, const QString& title,
                    const QPageLayout& layout);

} // namespace tactivo
