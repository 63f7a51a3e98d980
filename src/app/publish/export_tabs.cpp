/*
 * Builds the four option pages of the export tab widget once, then only reattaches, hides or shows
 * them for each export mode. Options come in through showOptions, which copies a whole
 * ExportOptions into the controls and keeps it in shown_. They go back out through chosen, which
 * starts from shown_ so that fields without a control survive, then overwrites each field a
 * control owns. The GIF and FLASH tabs share one control layout built by animationControls and
 * layOutAnimation, and the AnimationFields tables map each set to its own ExportOptions members,
 * so a single loop reads and writes both tabs. Toggled connections keep dependent controls enabled
 * while the coach clicks, and showOptions sets the same enabled states directly.
 */
#include "export_tabs.h"

#include "render/canvas.h"

#include "ui/option_box.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tactivo {

namespace {

// Creates a named spin box with an inclusive range; QSpinBox clamps any later setValue into it, so
// a stored width of 3000 shows as 2000 and chosen then returns 2000.
QSpinBox* number(const QString& name, int lowest, int highest, QWidget* parent)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(lowest, highest);
    return s;
}

// Where the options of the GIF and FLASH tabs live in the export options.
struct AnimationFields {
    // Each member points at a field of ExportOptions rather than holding a value, so `o.*f.width`
    // reads or writes that field of whichever options object o is, and one table serves every
    // ExportOptions.
    bool ExportOptions::*inHtml;
    bool ExportOptions::*header;
    bool ExportOptions::*plain;
    bool ExportOptions::*browse;
    int ExportOptions::*width;
    int ExportOptions::*first;
    int ExportOptions::*normal;
    int ExportOptions::*sketch;
    int ExportOptions::*last;
};

// The initialisers must follow the member order of AnimationFields: inHtml, header, plain, browse,
// width, then the first, normal, sketch and last delays. Swapping two fields of the same type
// would still compile and would silently cross two options.
constexpr AnimationFields kGifFields{&ExportOptions::gifInHtml,     &ExportOptions::gifHeader,
                                     &ExportOptions::gifPlain,      &ExportOptions::gifBrowse,
                                     &ExportOptions::gifWidth,      &ExportOptions::gifFirstDelay,
                                     &ExportOptions::gifNormalDelay, &ExportOptions::gifSketchDelay,
                                     &ExportOptions::gifLastDelay};
// The same order with the swf fields; showOptions and chosen reach the FLASH controls only through
// this table.
constexpr AnimationFields kFlashFields{&ExportOptions::swfInHtml,     &ExportOptions::swfHeader,
                                       &ExportOptions::swfPlain,      &ExportOptions::swfBrowse,
                                       &ExportOptions::swfWidth,      &ExportOptions::swfFirstDelay,
                                       &ExportOptions::swfNormalDelay, &ExportOptions::swfSketchDelay,
                                       &ExportOptions::swfLastDelay};

} // namespace

// Each build function creates its page with this widget as parent and stores its controls in
// members, so every control exists before arrange changes their visibility.
ExportTabs::ExportTabs(QWidget* parent) : QTabWidget(parent)
{
    setObjectName("tabs");
    html_ = buildHtml();
    pdf_ = buildPdf();
    gif_ = buildGif();
    flash_ = buildFlash();
    // Starts in mode_'s default, Category, which gives only the HTML and PDF tabs and hides "Open
    // in reader".
    arrange(mode_, false);
}

// The HTML page has four check boxes at the top, then the page width from 350 to 2000, then the
// browser option below the width.
QWidget* ExportTabs::buildHtml()
{
    auto* tab = new QWidget(this);
    onePage_ = optionBox("One page", "onePage", tab);
    htmlContents_ = optionBox("Show contents", "htmlContents", tab);
    htmlHeader_ = optionBox("Show header", "htmlHeader", tab);
    htmlPlain_ = optionBox("Use plain text", "htmlPlain", tab);
    htmlBrowse_ = optionBox("Open in default browser", "htmlBrowse", tab);
    htmlWidth_ = number("htmlWidth", 350, 2000, tab);
    // The contents heads the one page; several pages have their index page.
    connect(onePage_, &QCheckBox::toggled, htmlContents_, &QWidget::setEnabled);
    auto* layout = new QVBoxLayout(tab);
    for (QCheckBox* b : {onePage_, htmlContents_, htmlHeader_, htmlPlain_})
        layout->addWidget(b);
    auto* form = new QFormLayout;
    form->addRow("Page width", htmlWidth_);
    layout->addLayout(form);
    layout->addWidget(htmlBrowse_);
    layout->addStretch();
    return tab;
}

// The PDF page lays out "Start new category on a new page" in every mode; arrange decides whether
// it is visible.
QWidget* ExportTabs::buildPdf()
{
    auto* tab = new QWidget(this);
    pdfContents_ = optionBox("Show contents page", "pdfContents", tab);
    pdfHeader_ = optionBox("Show header", "pdfHeader", tab);
    playPage_ = optionBox("Start each play on a new page", "playPage", tab);
    categoryPage_ = optionBox("Start new category on a new page", "categoryPage", tab);
    pdfPlain_ = optionBox("Use plain text", "pdfPlain", tab);
    pdfFonts_ = optionBox("Include fonts", "pdfFonts", tab);
    pdfReader_ = optionBox("Open in reader", "pdfReader", tab);
    // Image quality runs from 1 to 100 and moves by 10 on Page Up or Page Down; chosen stores its
    // value as pdfImageSize.
    imageQuality_ = new QSlider(Qt::Horizontal, tab);
    imageQuality_->setObjectName("imageQuality");
    imageQuality_->setRange(1, 100);
    imageQuality_->setPageStep(10);
    auto* layout = new QVBoxLayout(tab);
    for (QCheckBox* b : {pdfContents_, pdfHeader_, playPage_, categoryPage_, pdfPlain_, pdfFonts_})
        layout->addWidget(b);
    layout->addWidget(new QLabel("Image quality:", tab));
    auto* quality = new QHBoxLayout;
    quality->addWidget(new QLabel("Low", tab));
    quality->addWidget(imageQuality_, 1);
    quality->addWidget(new QLabel("High", tab));
    layout->addLayout(quality);
    layout->addWidget(pdfReader_);
    layout->addStretch();
    return tab;
}

// Builds the shared animation controls with object names made from prefix, so "gif" gives
// "gifInHtml", "gifWidth", "gifFirst" and so on. The braces fill AnimationControls in member
// order, so the calls must keep that order. The width runs from 350 to 2000, and each delay from 1
// to 1000 hundredths, which is up to 10 seconds.
ExportTabs::AnimationControls ExportTabs::animationControls(QWidget* tab, const QString& prefix)
{
    AnimationControls c{optionBox("Within html page", prefix + "InHtml", tab),
                        optionBox("Show header", prefix + "Header", tab),
                        optionBox("Use plain text", prefix + "Plain", tab),
                        optionBox("Open in default browser", prefix + "Browse", tab),
                        number(prefix + "Width", 350, 2000, tab),
                        number(prefix + "First", 1, 1000, tab),
                        number(prefix + "Normal", 1, 1000, tab),
                        number(prefix + "Sketch", 1, 1000, tab),
                        number(prefix + "Last", 1, 1000, tab)};
    // Header, text, width and the browser belong to the page around the animation.
    for (QWidget* w : std::initializer_list<QWidget*>{c.header, c.plain, c.browse, c.width})
        connect(c.inHtml, &QCheckBox::toggled, w, &QWidget::setEnabled);
    // The copy kept in gifControls_ or flashControls_ points at the same widgets, and tab owns
    // them as their parent.
    return c;
}

// Appends the shared controls after the tab's own ones: three check boxes, a form with the width
// and the four delays, then the browser box. A stretch at the end keeps everything at the top.
void ExportTabs::layOutAnimation(QVBoxLayout* layout, const AnimationControls& c)
{
    for (QCheckBox* b : {c.inHtml, c.header, c.plain})
        layout->addWidget(b);
    auto* form = new QFormLayout;
    form->addRow("Page width", c.width);
    // Delays in hundredths of a second.
    form->addRow("First frame delay (1/100 s)", c.first);
    form->addRow("Normal frame delay (1/100 s)", c.normal);
    form->addRow("Sketch frame delay (1/100 s)", c.sketch);
    form->addRow("Last frame delay (1/100 s)", c.last);
    layout->addLayout(form);
    layout->addWidget(c.browse);
    layout->addStretch();
}

// The two radio buttons share tab as their parent, so Qt's auto-exclusive grouping makes them one
// choice. Only Play enables the repeat count, which runs from 1 to 32767.
QWidget* ExportTabs::buildGif()
{
    auto* tab = new QWidget(this);
    gifTransparent_ = optionBox("Use transparent color", "gifTransparent", tab);
    gifLoop_ = new QRadioButton("Loop animation", tab);
    gifLoop_->setObjectName("gifLoop");
    gifPlay_ = new QRadioButton("Play  ", tab);
    gifPlay_->setObjectName("gifPlay");
    gifTimes_ = number("gifTimes", 1, 32767, tab);
    // Choosing Loop unchecks Play, and Play's toggled(false) disables the count.
    connect(gifPlay_, &QRadioButton::toggled, gifTimes_, &QWidget::setEnabled);
    gifControls_ = animationControls(tab, "gif");

    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(gifTransparent_);
    layout->addWidget(gifLoop_);
    auto* times = new QHBoxLayout;
    times->addWidget(gifPlay_);
    times->addWidget(gifTimes_);
    times->addWidget(new QLabel("times", tab));
    times->addStretch();
    layout->addLayout(times);
    layOutAnimation(layout, gifControls_);
    return tab;
}

// The colour button is enabled only while "Show buttons" is checked; clicking it opens a colour
// dialog that starts on the current buttonColour_.
QWidget* ExportTabs::buildFlash()
{
    auto* tab = new QWidget(this);
    swfButtons_ = optionBox("Show buttons", "swfButtons", tab);
    swfColour_ = new QPushButton("Color...", tab);
    swfColour_->setObjectName("swfColour");
    swfSmooth_ = optionBox("Try using anti-alias", "swfSmooth", tab);
    connect(swfButtons_, &QCheckBox::toggled, swfColour_, &QWidget::setEnabled);
    connect(swfColour_, &QPushButton::clicked, this, [this] {
        const QColor colour = QColorDialog::getColor(toQColor(buttonColour_), this, "Color");
        // A cancelled dialog returns an invalid colour, which leaves buttonColour_ and the swatch
        // as they were.
        if (!colour.isValid())
            return;
        // The colour is kept in the int form given by fromQColor; chosen copies it unchanged into
        // swfButtonColour.
        buttonColour_ = fromQColor(colour);
        showButtonColour();
    });
    flashControls_ = animationControls(tab, "swf");

    auto* layout = new QVBoxLayout(tab);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(swfButtons_);
    buttons->addWidget(swfColour_);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(swfSmooth_);
    layOutAnimation(layout, flashControls_);
    return tab;
}

// Paints a 16 by 16 swatch in buttonColour_ as the button's icon; it runs after each change of the
// colour so that the button always shows it.
void ExportTabs::showButtonColour()
{
    QPixmap swatch(16, 16);
    swatch.fill(toQColor(buttonColour_));
    swfColour_->setIcon(QIcon(swatch));
}

// Rebuilds the tab list from scratch. QTabWidget::clear removes the pages without deleting them,
// so the same page widgets, still children of this widget, can be added again on any later call.
void ExportTabs::arrange(PlayExport::Mode mode, bool reader)
{
    mode_ = mode;
    const bool play = mode == PlayExport::Mode::Play;
    clear();
    addTab(html_, "HTML");
    addTab(pdf_, "PDF");
    // The animation is a single play's; a page out of the tabs stays out of sight.
    for (auto [page, caption] : {std::pair{gif_, "GIF"}, std::pair{flash_, "FLASH"}}) {
        // For example, Play mode gives four tabs (HTML, PDF, GIF, FLASH), while Category and List
        // give only HTML and PDF.
        if (play)
            addTab(page, caption);
        else
            page->hide();
    }
    // A single play is always one page, without contents.
    onePage_->setVisible(!play);
    htmlContents_->setVisible(!play);
    pdfContents_->setVisible(!play);
    playPage_->setVisible(!play);
    // Only List mode shows the category box. In Category mode it stays hidden, but chosen still
    // reads its checked state.
    categoryPage_->setVisible(mode == PlayExport::Mode::List);
    // The reader flag alone decides whether "Open in reader" is visible, whatever the mode.
    pdfReader_->setVisible(reader);
}

// Keeps the whole options in shown_ so chosen can return the fields without a control unchanged.
// Enabled states are set here directly as well as through the toggled connections, because
// setChecked with the state a box already has emits no toggled signal.
void ExportTabs::showOptions(const ExportOptions& o)
{
    shown_ = o;
    onePage_->setChecked(o.htmlOnePage);
    htmlContents_->setChecked(o.htmlContents);
    htmlContents_->setEnabled(o.htmlOnePage);
    htmlHeader_->setChecked(o.htmlHeader);
    htmlPlain_->setChecked(o.htmlPlain);
    htmlWidth_->setValue(o.htmlWidth);
    htmlBrowse_->setChecked(o.htmlBrowse);

    pdfContents_->setChecked(o.pdfContents);
    pdfHeader_->setChecked(o.pdfHeader);
    playPage_->setChecked(o.pdfPlayOnNewPage);
    categoryPage_->setChecked(o.pdfCategoryOnNewPage);
    pdfPlain_->setChecked(o.pdfPlain);
    pdfFonts_->setChecked(o.pdfFonts);
    imageQuality_->setValue(o.pdfImageSize);
    pdfReader_->setChecked(o.pdfReader);

    gifTransparent_->setChecked(o.gifTransparent);
    (o.gifLoop ? gifLoop_ : gifPlay_)->setChecked(true);
    gifTimes_->setValue(o.gifTimes);
    // While looping, the count is disabled but still shows its value, and chosen still returns it.
    gifTimes_->setEnabled(!o.gifLoop);
    swfButtons_->setChecked(o.swfButtons);
    swfColour_->setEnabled(o.swfButtons);
    // The colour has no control of its own, so it is kept in the member and mirrored on the
    // swatch.
    buttonColour_ = o.swfButtonColour;
    showButtonColour();
    swfSmooth_->setChecked(o.swfSmooth);
    // One loop fills both animation tabs. Each pair holds a control set and the table of its
    // fields, so for FLASH c.width gets o.swfWidth. The pairs copy the pointer structs, so the
    // widgets set are the members' own.
    for (const auto& [c, f] : {std::pair{gifControls_, kGifFields}, std::pair{flashControls_, kFlashFields}}) {
        c.inHtml->setChecked(o.*f.inHtml);
        c.header->setChecked(o.*f.header);
        c.plain->setChecked(o.*f.plain);
        c.browse->setChecked(o.*f.browse);
        c.width->setValue(o.*f.width);
        c.first->setValue(o.*f.first);
        c.normal->setValue(o.*f.normal);
        c.sketch->setValue(o.*f.sketch);
        c.last->setValue(o.*f.last);
        // The page options follow "Within html page", mirroring the connection made in
        // animationControls.
        for (QWidget* w : std::initializer_list<QWidget*>{c.header, c.plain, c.browse, c.width})
            w->setEnabled(o.*f.inHtml);
    }
}

// Starts from shown_, so every field without a control keeps the value last shown; before any
// showOptions those fields are default-constructed. Hidden and disabled controls are read like any
// other, so gifTimes comes back even when gifLoop is set.
ExportOptions ExportTabs::chosen() const
{
    ExportOptions o = shown_;
    o.htmlOnePage = onePage_->isChecked();
    o.htmlContents = htmlContents_->isChecked();
    o.htmlHeader = htmlHeader_->isChecked();
    o.htmlPlain = htmlPlain_->isChecked();
    o.htmlWidth = htmlWidth_->value();
    o.htmlBrowse = htmlBrowse_->isChecked();

    o.pdfContents = pdfContents_->isChecked();
    o.pdfHeader = pdfHeader_->isChecked();
    o.pdfPlayOnNewPage = playPage_->isChecked();
    o.pdfCategoryOnNewPage = categoryPage_->isChecked();
    o.pdfPlain = pdfPlain_->isChecked();
    o.pdfFonts = pdfFonts_->isChecked();
    o.pdfImageSize = imageQuality_->value();
    o.pdfReader = pdfReader_->isChecked();

    o.gifTransparent = gifTransparent_->isChecked();
    // Loop checked means an endless animation; otherwise Play is the checked button and gifTimes
    // gives the number of plays.
    o.gifLoop = gifLoop_->isChecked();
    o.gifTimes = gifTimes_->value();
    o.swfButtons = swfButtons_->isChecked();
    o.swfButtonColour = buttonColour_;
    o.swfSmooth = swfSmooth_->isChecked();
    // The reverse of the loop in showOptions, writing through the same member-pointer tables.
    for (const auto& [c, f] : {std::pair{gifControls_, kGifFields}, std::pair{flashControls_, kFlashFields}}) {
        o.*f.inHtml = c.inHtml->isChecked();
        o.*f.header = c.header->isChecked();
        o.*f.plain = c.plain->isChecked();
        o.*f.browse = c.browse->isChecked();
        o.*f.width = c.width->value();
        o.*f.first = c.first->value();
        o.*f.normal = c.normal->value();
        o.*f.sketch = c.sketch->value();
        o.*f.last = c.last->value();
    }
    return o;
}

// Maps the current page to its ExportTab by comparing widgets; any other page, including no page
// at all, counts as Html.
ExportTab ExportTabs::activeTab() const
{
    const QWidget* page = currentWidget();
    return page == pdf_ ? ExportTab::Pdf : page == gif_ ? ExportTab::Gif : page == flash_ ? ExportTab::Flash
                                                                                          : ExportTab::Html;
}

// Picks the page for tab, with html_ for any value other than Pdf, Gif or Flash.
void ExportTabs::setActiveTab(ExportTab tab)
{
    QWidget* page = tab == ExportTab::Pdf ? pdf_ : tab == ExportTab::Gif ? gif_ : tab == ExportTab::Flash ? flash_
                                                                                                          : html_;
    // indexOf is -1 for a page not in the tabs. So in Category or List mode, asking for Gif or
    // Flash leaves the current tab unchanged.
    if (indexOf(page) >= 0)
        setCurrentWidget(page);
}

} // namespace tactivo
