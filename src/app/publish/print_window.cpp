/*
 * Builds the "Prepare Print" or "Print Play List" dialog, depending on which_. On each show it
 * loads the stored options into the controls, and chosenOptions reads them back for painting, PDF
 * saving and storing. OK runs runPrint, which checks the paper size and then either opens a
 * PrintPreviewWindow, whose callbacks lead back to paint and savePdf, or paints straight onto
 * printer_; last_ holds the outcome for reportOutcome. printer_ is shared throughout: the
 * constructor points it at the chosen printer or a PDF fallback, Setup may change it, and
 * fitColumnsToPaper caps the column spinner to its page. done stores the options however the
 * dialog closes.
 */
#include "print_window.h"

#include "export_file_dialog.h"
#include "files/safe_save.h"
#include "frontend.h"
#include "print_preview_window.h"
#include "store/data1.h"
#include "store/names.h"
#include "ui/option_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tactivo {

namespace {

// runPrint refuses any paper whose full width or height is below this value.
constexpr double kSmallestPaper = 4.5;  // inches, either way

// Each button gets an object name, so that it can be found by that name.
QRadioButton* radio(const QString& caption, const char* name, QWidget* parent)
{
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

PrintWindow::PrintWindow(TData1& data, TInterface1& files, RenderState& state, FrontEnd& frontEnd, HelpOpener help,
                         PrintSettings which, const QString& documentsFolder, QWidget* parent)
    : QDialog(parent), data_(data), files_(files), state_(state), front_(frontEnd), help_(std::move(help)),
      which_(which),
      documents_(documentsFolder)
{
    // Without a printer, printer_ writes PDF and gets US Letter paper; with one, it keeps the page
    // size the printer setup gives.
    printerInstalled_ = useChosenPrinter(printer_, front_);
    if (!printerInstalled_)
        printer_.setPageSize(QPageSize(QPageSize::Letter));
    // Every PrintWindow starts in portrait orientation.
    printer_.setPageOrientation(QPageLayout::Portrait);
    build();
}

PrintWindow::~PrintWindow() = default;

void PrintWindow::build()
{
    const bool plays = which_ == PrintSettings::Plays;
    setWindowTitle(plays ? "Prepare Print" : "Print Play List");
    setModal(true);

    auto* selection = new QGroupBox("Print:", this);
    selection->setObjectName("selection");
    auto* selectionLayout = new QVBoxLayout(selection);
    onePlay_ = radio("Play", "play", selection);
    categoryButton_ = radio("Category", "category", selection);
    allPlays_ = radio("All plays", "allPlays", selection);
    for (QRadioButton* b : {onePlay_, categoryButton_, allPlays_})
        selectionLayout->addWidget(b);
    onePlay_->setChecked(true);
    // The All plays button is created hidden, but chosenOptions still honours it if it is checked.
    allPlays_->setVisible(false);
    // Only the plays window has a selection; the play-list window prints listed_.
    selection->setVisible(plays);

    auto* layoutBox = new QGroupBox("Layout", this);
    auto* layoutGrid = new QVBoxLayout(layoutBox);
    rows_ = radio("Rows", "rows", layoutBox);
    columns_ = radio("Columns", "columns", layoutBox);
    columnCount_ = new QSpinBox(layoutBox);
    columnCount_->setObjectName("columnCount");
    // 7 is only the first ceiling: fitColumnsToPaper lowers it to what the current paper holds.
    columnCount_->setRange(1, 7);
    auto* columnRow = new QHBoxLayout;
    columnRow->addWidget(columns_);
    columnRow->addWidget(columnCount_);
    columnRow->addStretch();
    newspaper_ = optionBox("Newspaper layout", "newspaper", layoutBox);
    layoutGrid->addWidget(rows_);
    layoutGrid->addLayout(columnRow);
    layoutGrid->addWidget(newspaper_);
    // rows_, columns_ and rotationSheet_ share the parent layoutBox, so as auto-exclusive radio
    // buttons only one of the three can be on.
    rotationSheet_ = radio("Rotation sheet", "rotationSheet", layoutBox);
    rotationSheet_->setToolTip("The six receive formations of each play on one page, with their faults marked");
    layoutGrid->addWidget(rotationSheet_);
    rotationSheet_->setVisible(plays);
    // Newspaper columns and a column count both mean the columns layout.
    connect(newspaper_, &QCheckBox::toggled, this, [this](bool on) {
        // Unticking newspaper leaves the layout choice as it is.
        if (on)
            columns_->setChecked(true);
    });
    // Any change to the spinner selects columns. That is why showOptions and fitColumnsToPaper
    // silence the spinner while they set it.
    connect(columnCount_, &QSpinBox::valueChanged, this, [this] { columns_->setChecked(true); });

    auto* content = new QGroupBox("Content", this);
    auto* contentLayout = new QVBoxLayout(content);
    showHeader_ = optionBox("Show header", "showHeader", content);
    contents_ = optionBox("Show contents page", "contents", content);
    listOnly_ = optionBox("List only", "listOnly", content);
    categoryPage_ = optionBox("Start new category on a new page", "categoryPage", content);
    playPage_ = optionBox("Start each play on a new page", "playPage", content);
    noText_ = optionBox("No text", "noText", content);
    hideName_ = optionBox("Hide playname header", "hideName", content);
    for (QCheckBox* b : {showHeader_, contents_, listOnly_, categoryPage_, playPage_, noText_, hideName_})
        contentLayout->addWidget(b);
    // The play list can be printed as a bare list and split by category.
    listOnly_->setVisible(!plays);
    // chosenOptions honours listOnly_ only in the play-list window. It reads categoryPage_ in both
    // windows, even though the box is hidden in the plays window.
    categoryPage_->setVisible(!plays);

    quality_ = new QSlider(Qt::Horizontal, this);
    quality_->setObjectName("quality");
    // Four steps from low to high picture quality; one step per page-step, so Page Up moves by a
    // single notch.
    quality_->setRange(1, 4);
    quality_->setPageStep(1);
    quality_->setTickPosition(QSlider::TicksBelow);
    auto* qualityRow = new QHBoxLayout;
    qualityRow->addWidget(new QLabel("Low", this));
    qualityRow->addWidget(quality_, 1);
    qualityRow->addWidget(new QLabel("High", this));
    header_ = new QLineEdit(this);
    header_->setObjectName("header");
    header_->setMaxLength(128);
    preview_ = optionBox("Preview", "preview", this);
    auto* form = new QFormLayout;
    form->addRow("Image quality", qualityRow);
    // The play-list window has no header row; its header is listTitle_.
    if (plays)
        form->addRow("Header text", header_);
    else
        header_->setVisible(false);
    form->addRow(QString(), preview_);

    status_ = new QLabel(this);
    status_->setObjectName("status");
    status_->setTextFormat(Qt::PlainText);  // it names the plays and files
    status_->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    setup_ = buttons->addButton("Setup", QDialogButtonBox::ActionRole);
    ok_ = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    cancel_ = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    setup_->setObjectName("setup");
    ok_->setObjectName("ok");
    cancel_->setObjectName("cancel");
    auto* helpButton = buttons->addButton("&Help", QDialogButtonBox::HelpRole);
    helpButton->setObjectName("help");
    connect(helpButton, &QPushButton::clicked, this, [this] { help_(helpTopic()); });
    // As default button, OK also runs on Enter.
    ok_->setDefault(true);
    connect(setup_, &QPushButton::clicked, this, &PrintWindow::setUp);
    // OK does not close the window by itself; runPrint accepts only after a direct print succeeds.
    connect(ok_, &QPushButton::clicked, this, &PrintWindow::runPrint);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(selection);
    left->addWidget(layoutBox);
    left->addStretch();
    top->addLayout(left);
    top->addWidget(content);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(form);
    main->addWidget(status_);
    main->addWidget(buttons);
}

// Stored here and read by chosenOptions, so the setters must be called before the coach presses OK
// or Preview.
void PrintWindow::setCurrentPlay(const QString& category, const QString& play)
{
    category_ = category;
    play_ = play;
}

void PrintWindow::setList(const QList<QPair<QString, QString>>& plays, const QString& title)
{
    listed_ = plays;
    // The title is stored trimmed and becomes the header and the proposed PDF name.
    listTitle_ = title.trimmed();
}

void PrintWindow::showEvent(QShowEvent* event)
{
    // Each show overwrites the controls with the stored options, then caps the columns. For
    // example, a stored count of 6 on paper that holds 4 is clamped to 4, with signals blocked, so
    // the layout choice does not change.
    showOptions(LoadPrintOptions(data_, which_));
    fitColumnsToPaper();
    // Without a printer the preview is the only way out, so it is forced on and locked, and Setup
    // is disabled.
    if (!printerInstalled_) {
        preview_->setChecked(true);
        preview_->setEnabled(false);
        setup_->setEnabled(false);
        preview_->setToolTip("No printer is installed: the pages can be previewed and saved as a PDF file");
    }
    QDialog::showEvent(event);
}

QString PrintWindow::helpTopic() const
{
    return which_ == PrintSettings::Plays ? QStringLiteral("print") : QStringLiteral("printlist");
}

void PrintWindow::keyPressEvent(QKeyEvent* event)
{
    // F1 opens the same help topic as the Help button; every other key, Escape among them, goes to
    // QDialog.
    if (event->key() == Qt::Key_F1) {
        help_(helpTopic());
        return;
    }
    QDialog::keyPressEvent(event);
}

void PrintWindow::showOptions(const PrintOptions& o)
{
    preview_->setChecked(o.preview);
    listOnly_->setChecked(o.listOnly);
    showHeader_->setChecked(o.showHeader);
    contents_->setChecked(o.contents);
    categoryPage_->setChecked(o.categoryOnNewPage);
    playPage_->setChecked(o.playOnNewPage);
    noText_->setChecked(o.noText);
    hideName_->setChecked(o.hidePlayName);
    quality_->setValue(o.imageQuality);
    header_->setText(o.headerText);
    // Signals are blocked so that loading the count and the newspaper box does not select columns
    // through the connected lambdas; the layout radio is then set from o.layout. Newspaper falls
    // to the columns button with the newspaper box ticked.
    columnCount_->blockSignals(true);
    columnCount_->setValue(o.columns);
    columnCount_->blockSignals(false);
    newspaper_->blockSignals(true);
    newspaper_->setChecked(o.layout == PrintOptions::Layout::Newspaper);
    newspaper_->blockSignals(false);
    (o.layout == PrintOptions::Layout::Rows            ? rows_
     : o.layout == PrintOptions::Layout::RotationSheet ? rotationSheet_
                                                       : columns_)
        ->setChecked(true);
}

PrintOptions PrintWindow::chosenOptions() const
{
    PrintOptions o;
    // The play-list window ignores the selection radios and header_: it prints the list it was
    // given, under its title.
    if (which_ == PrintSettings::PlayList) {
        o.selection = PrintOptions::Selection::List;
        o.listed = listed_;
        o.headerText = listTitle_;
    } else {
        o.selection = allPlays_->isChecked()        ? PrintOptions::Selection::All
                      : categoryButton_->isChecked() ? PrintOptions::Selection::Category
                                                     : PrintOptions::Selection::Play;
        o.category = category_;
        o.play = play_;
        o.headerText = header_->text().trimmed();
    }
    // The order sets priority: rotation sheet, then rows, then the newspaper box, else columns.
    // With rows on and newspaper ticked, the result is Rows.
    o.layout = rotationSheet_->isChecked() ? PrintOptions::Layout::RotationSheet
               : rows_->isChecked()        ? PrintOptions::Layout::Rows
               : newspaper_->isChecked() ? PrintOptions::Layout::Newspaper
                                         : PrintOptions::Layout::Columns;
    o.columns = columnCount_->value();
    o.preview = preview_->isChecked();
    // listOnly is false in the plays window whatever the hidden box shows.
    o.listOnly = which_ == PrintSettings::PlayList && listOnly_->isChecked();
    o.showHeader = showHeader_->isChecked();
    o.contents = contents_->isChecked();
    o.categoryOnNewPage = categoryPage_->isChecked();
    o.playOnNewPage = playPage_->isChecked();
    o.noText = noText_->isChecked();
    o.hidePlayName = hideName_->isChecked();
    o.imageQuality = quality_->value();
    // The logo path is read from the settings on every call, never cached.
    o.logoPath = data_.GetParam("Logopath").text;
    return o;
}

void PrintWindow::done(int result)
{
    // The choices are kept however the window closes.
    PrintOptions o = chosenOptions();
    // Without a printer the preview box was forced on, so the stored preview value is kept from
    // its parameter instead of saving the forced state.
    if (!printerInstalled_)
        o.preview = data_.GetParam(which_ == PrintSettings::Plays ? "Prprevie" : "Pqprevie").flag;
    StorePrintOptions(data_, o, which_);
    QDialog::done(result);
}

void PrintWindow::fitColumnsToPaper()
{
    const QPageLayout page = printer_.pageLayout();
    const QRectF full = page.fullRect(QPageLayout::Inch), paint = page.paintRect(QPageLayout::Inch);
    // The column limit comes from the paper width and the unprintable left and right edges, all in
    // inches.
    const int most = MaximumPrintColumns(full.width(), paint.left() - full.left(), full.right() - paint.right());
    // Lowering the maximum can clamp the value; the blocker keeps that from selecting columns.
    const QSignalBlocker quiet(columnCount_);
    columnCount_->setMaximum(most);
}

void PrintWindow::setUp()
{
    QPrintDialog dialog(&printer_, this);
    // Setup only changes printer and paper; printing to a file is not offered. After it is
    // accepted the paper may differ, so the column cap is refitted.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (dialog.exec() == QDialog::Accepted)
        fitColumnsToPaper();
}

void PrintWindow::setWorking(bool on)
{
    // Every child widget except the status label is disabled while pages are made, and all are
    // enabled again afterwards.
    for (QWidget* w : findChildren<QWidget*>())
        if (w != status_)
            w->setEnabled(!on);
    // Enabling everything would undo showEvent's no-printer locks, so they are put back.
    if (!on && !printerInstalled_) {
        preview_->setEnabled(false);
        setup_->setEnabled(false);
    }
    status_->setText(on ? QStringLiteral("Generating pages") : QString());
    // The status is repainted at once so that "Generating pages" is visible before the long paint
    // blocks the event loop.
    status_->repaint();
}

void PrintWindow::paint(QPrinter& device, bool final)
{
    // The options are read afresh on each paint, so the preview follows the controls as they
    // stand.
    PrintOptions o = chosenOptions();
    // On paper the pictures take the chosen quality; on screen the plain scale is enough.
    o.preview = !final;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The result stays in last_ for reportOutcome and lastResult; when previewing, it is the
    // latest paint, on screen or on paper.
    last_ = PrintPlays(data_, files_, state_, o, device);
    QApplication::restoreOverrideCursor();
}

void PrintWindow::runPrint()
{
    const QPageLayout page = printer_.pageLayout();
    const QRectF full = page.fullRect(QPageLayout::Inch);
    // For example, a 4 by 6 inch card is refused because its 4-inch width is below 4.5.
    if (full.width() < kSmallestPaper || full.height() < kSmallestPaper) {
        front_.message(MessageKind::Warning, "Paper format to small.\rPlease change to another size");
        return;
    }
    // The checkbox is read before setWorking disables it.
    const bool preview = preview_->isChecked();
    setWorking(true);
    if (preview) {
        PrintPreviewWindow window(
            printer_, printerInstalled_, [this](QPrinter& device, bool final) { paint(device, final); },
            [this] { savePdf(); }, this);
        window.exec();
    } else {
        paint(printer_, true);
    }
    setWorking(false);
    reportOutcome();
    // After a preview the window stays open; only a successful direct print closes it.
    if (!preview && last_.ok)
        accept();
}

void PrintWindow::reportOutcome()
{
    if (!last_.ok) {
        front_.message(MessageKind::Warning, last_.error);
        return;
    }
    // Notes from a successful run replace the status text, one per line.
    if (!last_.notes.isEmpty())
        status_->setText(last_.notes.join('\n'));
}

void PrintWindow::savePdf()
{
    PrintOptions o = chosenOptions();
    o.preview = false;
    // The proposed name is the list title, then the play, then the category, then the header text;
    // savePrintAsPdf turns an empty one into "Playbook".
    const QString title = which_ == PrintSettings::PlayList ? listTitle_
                          : o.selection == PrintOptions::Selection::Play ? play_
                          : o.selection == PrintOptions::Selection::Category ? category_
                                                                             : o.headerText;
    // printer_'s page layout is used, so the PDF pages match those in the preview.
    savePrintAsPdf(this, data_, files_, state_, front_, documents_, o, title, printer_.pageLayout());
}

bool useChosenPrinter(QPrinter& printer, FrontEnd& frontEnd)
{
    const QString printerName = frontEnd.selectedPrinterName();
    if (!printerName.isEmpty()) {
        printer.setPrinterName(printerName);
        return true;
    }
    // No chosen printer means PDF output with zero margins, so the pages have no unprintable
    // edges.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    return false;
}

void savePrintAsPdf(QWidget* parent, TData1& data, TInterface1& files, RenderState& state, FrontEnd& frontEnd,
                    const QString& documentsFolder, const PrintOptions& options, const QString& title,
                    const QPageLayout& layout)
{
    // The file chooser starts from the folder kept in "Saveinit" and proposes the title passed
    // through removechars.
    const std::optional<ExportFile> file =
        chooseExportFile(parent,
                         {"Save as PDF", {"PDF document (*.pdf)"}, {"pdf"}, data.GetParam("Saveinit").text,
                          removechars(title.isEmpty() ? QStringLiteral("Playbook") : title)},
                         documentsFolder, frontEnd);
    // Cancelling the chooser does nothing more.
    if (!file)
        return;
    QByteArray pdf;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The whole PDF is rendered into memory first; nothing is written unless rendering succeeds.
    const PrintResult result = PrintPlaysToPdf(data, files, state, options, layout, pdf);
    QApplication::restoreOverrideCursor();
    if (!result.ok) {
        frontEnd.message(MessageKind::Warning, result.error);
        return;
    }
    QString error;
    if (!saveKeepingPrevious(file->path, pdf, QString(), &error)) {
        frontEnd.message(MessageKind::Error, "Cannot write " + file->path + ": " + error);
        return;
    }
    // The chosen folder is kept with a trailing slash for the next save; a file chosen in folder D
    // stores "D/".
    data.SetParam("Saveinit", QFileInfo(file->path).absolutePath() + "/", true, 0);
}

} // namespace tactivo
