/*
 * Chooses a court plug-in and previews courts drawn with it. While the window is open, the stored
 * Plugin parameter is switched on and rewritten with every row chosen in the list, and
 * courtsChanged runs each time, so both the preview and the caller's pictures draw with the
 * candidate. accept stores the chosen name and number with the state of the Yes button. reject
 * writes back the whole parameter read at opening. The preview draws the court at courtRow_ in the
 * caller's list, and the four navigator buttons move that row.
 */
#include "plugin_dialog.h"

#include "render/canvas.h"
#include "render/court.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>

namespace tactivo {

namespace {

const QString kKey = QStringLiteral("Plugin");
constexpr double kPluginPreviewScale = 0.557;
constexpr int kPreviewWidth = 161, kPreviewHeight = 203;

} // namespace

PluginDialog::PluginDialog(TData1& data, const RenderState& render, HelpOpener help, std::vector<int> courts,
                           int courtRow, std::function<void()> courtsChanged, QWidget* parent)
    : QDialog(parent), data_(data), render_(render), help_(std::move(help)), courts_(std::move(courts)),
      courtRow_(courtRow), courtsChanged_(std::move(courtsChanged))
{
    setWindowTitle("Activate plugin");
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Select Plugin", this), 0, 0);
    list_ = new QListWidget(this);
    list_->setObjectName("plugins");
    grid->addWidget(list_, 1, 0);
    grid->addWidget(new QLabel("Description", this), 2, 0);
    description_ = new QPlainTextEdit(this);
    description_->setObjectName("description");
    description_->setReadOnly(true);
    grid->addWidget(description_, 3, 0, 3, 1);

    grid->addWidget(new QLabel("Court preview", this), 0, 1);
    preview_ = new QLabel(this);
    preview_->setObjectName("preview");
    preview_->setFixedSize(kPreviewWidth, kPreviewHeight);
    grid->addWidget(preview_, 1, 1);
    auto* navigator = new QHBoxLayout;
    const std::tuple<const char*, const char*, int> steps[] = {
        {"first", "|<", -1000000}, {"prior", "<", -1}, {"next", ">", 1}, {"last", ">|", 1000000}};
    for (const auto& [name, caption, step] : steps) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(caption);
        const int s = step;
        // The step is copied to s because a lambda cannot capture a structured binding before
        // C++20.
        connect(b, &QToolButton::clicked, this, [this, s] { stepCourt(s); });
        navigator->addWidget(b);
    }
    grid->addLayout(navigator, 2, 1);
    auto* active = new QHBoxLayout;
    active->addWidget(new QLabel("Active :", this));
    yes_ = new QRadioButton("Yes", this);
    yes_->setObjectName("yes");
    no_ = new QRadioButton("No", this);
    no_->setObjectName("no");
    active->addWidget(yes_);
    active->addWidget(no_);
    grid->addLayout(active, 3, 1);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("ok");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("cancel");
    auto* helpButton = new QPushButton("&Help", this);
    helpButton->setObjectName("help");
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(helpButton);
    grid->addLayout(buttons, 6, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, &PluginDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &PluginDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, [this] {
        if (help_)
            help_("plugin");
    });

    // The setting is shown switched on while the window is open, so the
    // preview shows the plug-in's pictures; Cancel puts back what was here.
    atOpening_ = data_.GetParam(kKey);
    (atOpening_.flag ? yes_ : no_)->setChecked(true);
    data_.SetParam(kKey, atOpening_.text, true, atOpening_.number);
    // chosen_ starts as the stored name and number, so pressing OK when no plug-in is found keeps
    // them.
    chosen_ = {atOpening_.text, atOpening_.number};

    plugins_ = findPlugins(render_.pluginFolders);
    for (const CourtPlugin& p : plugins_)
        list_->addItem(p.item());
    // Matched by name and number as the setting keeps them, so "Hall" is found
    // again as Hall 0.
    const PluginIdentity current{atOpening_.text, atOpening_.number};
    // With no plug-ins the row is -1, which clears the list selection and the description.
    // Otherwise the first row is used unless a plug-in matches; if several match, the last one
    // wins.
    int row = plugins_.empty() ? -1 : 0;
    for (int i = 0; i < int(plugins_.size()); ++i)
        if (plugins_[i].parts() == current)
            row = i;
    list_->setCurrentRow(row);
    showDescription(row);
    connect(list_, &QListWidget::currentRowChanged, this, &PluginDialog::choose);
    // The plug-in shown selected is the choice until the coach picks another,
    // also where the setting names none yet: "Yes" and "OK" switch it on.
    choose(row);
    showPreview();
}

void PluginDialog::choose(int row)
{
    // Rows outside the list, such as -1 when the list is cleared, change nothing.
    if (row < 0 || row >= int(plugins_.size()))
        return;
    chosen_ = plugins_[row].parts();
    showDescription(row);
    // The setting is written at once and switched on, whatever Yes or No shows, so the courts
    // drawn next use this plug-in.
    data_.SetParam(kKey, chosen_.name, true, chosen_.number);
    if (courtsChanged_)
        courtsChanged_();
    showPreview();
}

void PluginDialog::showDescription(int row)
{
    description_->setPlainText(row >= 0 && row < int(plugins_.size()) ? plugins_[row].description : QString());
}

void PluginDialog::stepCourt(int step)
{
    if (courts_.empty())
        return;
    // The new row is clamped to the list; for example, row 8 of 10 plus 1000000 gives row 9.
    courtRow_ = std::clamp(courtRow_ + step, 0, int(courts_.size()) - 1);
    showPreview();
}

void PluginDialog::showPreview()
{
    previewImage_ = QImage(kPreviewWidth, kPreviewHeight, QImage::Format_RGB32);
    previewImage_.fill(Qt::white);
    if (!courts_.empty()) {
        // The row is clamped here too, because the constructor takes courtRow as given.
        courtRow_ = std::clamp(courtRow_, 0, int(courts_.size()) - 1);
        Canvas c(previewImage_);
        RenderState state = render_;  // the preview leaves the caller's grey mode alone
        drawcourt(c, state, data_, courts_[courtRow_], -1, kPluginPreviewScale);
    }
    preview_->setPixmap(QPixmap::fromImage(previewImage_));
}

void PluginDialog::accept()
{
    // Only here does the Yes button decide whether the chosen plug-in stays on.
    data_.SetParam(kKey, chosen_.name, yes_->isChecked(), chosen_.number);
    QDialog::accept();
}

void PluginDialog::reject()
{
    // Restores the name, flag and number found at opening, undoing every write made by choose.
    data_.SetParam(kKey, atOpening_.text, atOpening_.flag, atOpening_.number);
    QDialog::reject();
}

void PluginDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        if (help_)
            help_("plugin");
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tactivo
