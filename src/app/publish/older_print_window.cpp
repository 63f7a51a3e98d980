/*
 * Runs the older print dialog. The constructor asks for the printer and builds the controls,
 * showEvent loads the stored PrintParams into them on each show, and done writes them back. OK
 * goes to runPrint, which either prints directly or opens a preview whose print and PDF callbacks
 * both rebuild the design from the current controls through chosenDesign. printOn keeps each
 * result in last_; runPrint warns when it is not ok and accepts only when Print is the chosen
 * output. The print mode lives in printMode_ and is changed only through PrintModeDialog.
 */
#include "older_print_window.h"

#include "frontend.h"
#include "print_mode_dialog.h"
#include "print_preview_window.h"
#include "print_window.h"
#include "store/data1.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace tactivo {

namespace {

// A group of radio buttons, the first checked; each named for the tests.
QGroupBox* choice(const QString& title, const std::vector<std::pair<QRadioButton**, std::pair<const char*, const char*>>>& buttons,
                  QWidget* parent)
{
    // Each entry gives the member to fill, the caption and the object name. The buttons share
    // group as their parent, so Qt makes them mutually exclusive. buttons must not be empty,
    // because the first entry is the one checked.
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(group);
    for (const auto& [target, names] : buttons) {
        *target = new QRadioButton(names.first, group);
        (*target)->setObjectName(names.second);
        layout->addWidget(*target);
    }
    (*buttons.front().first)->setChecked(true);
    return group;
}

} // namespace

OlderPrintWindow::OlderPrintWindow(TData1& data, TInterface1& files, RenderState& state, FrontEnd& frontEnd,
                                   HelpOpener help, const QString& documentsFolder, QWidget* parent)
    : QDialog(parent), data_(data), files_(files), state_(state), front_(frontEnd), help_(std::move(help)),
      documents_(documentsFolder)
{
    // The result decides in showEvent whether Print can be chosen at all.
    printerInstalled_ = useChosenPrinter(printer_, front_);
    printer_.setPageOrientation(QPageLayout::Portrait);
    build();
}

// Stores every control in its member before any signal can fire. The defaults set here (font 10,
// quality 2, "Playbook") are overwritten by showEvent from the stored settings.
void OlderPrintWindow::build()
{
    setWindowTitle("Prepare print");
    setModal(true);
    auto* selection = choice("Print", {{&currentPlay_, {"Current play", "currentPlay"}},
                                       {&categoryButton_, {"Category", "category"}},
                                       {&allPlays_, {"All plays", "allPlays"}}},
                             this);
    auto* destination = choice("Output", {{&print_, {"Print", "print"}}, {&preview_, {"Preview", "preview"}}}, this);
    auto* paper = choice("Paper", {{&a4_, {"A4", "a4"}}, {&letter_, {"Letter", "letter"}}}, this);
    auto* layout = choice("Layout", {{&rows_, {"Rows", "rows"}}, {&columns_, {"Columns", "columns"}},
                                     {&fullPage_, {"Full page", "fullPage"}}},
                          this);

    fontSize_ = new QSpinBox(this);
    fontSize_->setObjectName("fontSize");
    // The ranges here match the clamps in showEvent: font size 7 to 14 and quality 1 to 5.
    fontSize_->setRange(7, 14);
    fontSize_->setValue(10);
    quality_ = new QSpinBox(this);
    quality_->setObjectName("quality");
    quality_->setRange(1, 5);
    quality_->setValue(2);
    header_ = new QLineEdit("Playbook", this);
    header_->setObjectName("header");
    // Limited to 15 characters, the same cut that showEvent applies with left(15).
    header_->setMaxLength(15);
    auto* printModeButton = new QPushButton("Printmode...", this);
    printModeButton->setObjectName("printMode");
    connect(printModeButton, &QPushButton::clicked, this, &OlderPrintWindow::choosePrintMode);
    auto* form = new QFormLayout;
    form->addRow("Font size", fontSize_);
    form->addRow("Image quality", quality_);
    form->addRow("Header text", header_);
    form->addRow(QString(), printModeButton);

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    auto* cancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    auto* helpButton = buttons->addButton("&Help", QDialogButtonBox::HelpRole);
    ok_->setObjectName("ok");
    cancel->setObjectName("cancel");
    helpButton->setObjectName("help");
    ok_->setDefault(true);
    // OK does not close the window by itself; runPrint decides whether to accept.
    connect(ok_, &QPushButton::clicked, this, &OlderPrintWindow::runPrint);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, [this] { help_("oldprint"); });

    auto* groups = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(selection);
    left->addWidget(destination);
    auto* right = new QVBoxLayout;
    right->addWidget(paper);
    right->addWidget(layout);
    groups->addLayout(left);
    groups->addLayout(right);
    auto* main = new QVBoxLayout(this);
    main->addLayout(groups);
    main->addLayout(form);
    main->addWidget(buttons);
}

void OlderPrintWindow::setCurrentPlay(const QString& category, const QString& play)
{
    category_ = category;
    play_ = play;
}

void OlderPrintWindow::showEvent(QShowEvent* event)
{
    // Stored values are clamped into the control ranges, so a font size of 20 shows as 14 and a
    // print mode of 0 becomes 1. Fullpage wins over Rows, and with neither set the layout is
    // Columns.
    const PrintParams p = data_.GetPrintParams();
    (p.Fullpage ? fullPage_ : p.Rows ? rows_ : columns_)->setChecked(true);
    (p.A4 ? a4_ : letter_)->setChecked(true);
    fontSize_->setValue(std::clamp(p.Fontsize, 7, 14));
    quality_->setValue(std::clamp(p.Quality, 1, 5));
    printMode_ = std::clamp(p.Printmod, 1, 4);
    header_->setText(p.Headtext.left(15));
    // Without an installed printer, only Preview can be chosen.
    if (!printerInstalled_) {
        preview_->setChecked(true);
        print_->setEnabled(false);
    }
    QDialog::showEvent(event);
}

void OlderPrintWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        help_("oldprint");
        return;
    }
    QDialog::keyPressEvent(event);
}

PrintParams OlderPrintWindow::chosenSettings() const
{
    // Columns is stored with Rows and Fullpage both false, and Letter as A4 false, which is
    // exactly what showEvent reads back.
    PrintParams p;
    p.Rows = rows_->isChecked();
    p.Fullpage = fullPage_->isChecked();
    p.A4 = a4_->isChecked();
    p.Fontsize = fontSize_->value();
    p.Quality = quality_->value();
    p.Printmod = printMode_;
    p.Headtext = header_->text().trimmed();
    return p;
}

ReportDesign OlderPrintWindow::chosenDesign() const
{
    // The selection prefers All, then Category, else the current play. category_ and play_ come
    // from setCurrentPlay and are passed along even when All is chosen.
    ReportDesign design = OlderReportDesign(chosenSettings());
    PrintOptions& o = design.options;
    o.selection = allPlays_->isChecked()        ? PrintOptions::Selection::All
                  : categoryButton_->isChecked() ? PrintOptions::Selection::Category
                                                 : PrintOptions::Selection::Play;
    o.category = category_;
    o.play = play_;
    o.logoPath = data_.GetParam("Logopath").text;
    return design;
}

void OlderPrintWindow::choosePrintMode()
{
    PrintModeDialog dialog(printMode_, help_, this);
    if (dialog.exec() == QDialog::Accepted)
        printMode_ = dialog.mode();
}

void OlderPrintWindow::done(int result)
{
    // The choices are kept however the window closes.
    data_.SetPrintParams(chosenSettings());
    QDialog::done(result);
}

// Sets the paper and portrait orientation on whichever device it gets, since the preview passes
// its own device rather than printer_.
PrintResult OlderPrintWindow::printOn(QPrinter& device)
{
    const ReportDesign design = chosenDesign();
    device.setPageSize(QPageSize(design.paper));
    device.setPageOrientation(QPageLayout::Portrait);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor covers only PrintPlays, and last_ keeps the result for runPrint to check
    // afterwards.
    last_ = PrintPlays(data_, files_, state_, design.options, device);
    QApplication::restoreOverrideCursor();
    return last_;
}

void OlderPrintWindow::runPrint()
{
    // Disabled while printing, so a second click cannot start a second run.
    ok_->setEnabled(false);
    if (preview_->isChecked()) {
        printer_.setPageSize(QPageSize(chosenDesign().paper));
        // The print callback ignores its bool and goes through printOn, which updates last_. The
        // PDF callback saves the design shown at that moment, using printer_'s page layout.
        PrintPreviewWindow window(
            printer_, printerInstalled_, [this](QPrinter& device, bool) { printOn(device); },
            [this] {
                const ReportDesign design = chosenDesign();
                savePrintAsPdf(this, data_, files_, state_, front_, documents_, design.options,
                               design.options.headerText, printer_.pageLayout());
            },
            this);
        window.exec();
    } else {
        printOn(printer_);
    }
    ok_->setEnabled(true);
    // last_ holds whatever the latest printOn call left, whether from a direct print or from the
    // preview.
    if (!last_.ok) {
        front_.message(MessageKind::Warning, last_.error);
        return;
    }
    // With Preview chosen the window stays open for another run.
    if (print_->isChecked())
        accept();
}

} // namespace tactivo
