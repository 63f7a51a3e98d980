/*
 * Hosts the four preference pages in tabs above one row of OK, Apply, Cancel and Help buttons. At
 * opening it records each page's values(). Apply is enabled only while the page on show differs
 * from its record, and this is rechecked on every edit and every tab change. OK and Apply save
 * only the page on show, through saveShowingPage, which renews that page's record on success; a
 * failed save keeps the window open. A hidden group for moving the database folder appears on a
 * Ctrl+click on the Export or Miscellaneous page, and every way of closing discards an unsaved
 * logo.
 */
#include "preferences_window.h"

#include "export_preferences_page.h"
#include "font_preferences_page.h"
#include "frontend.h"
#include "mail_preferences_page.h"
#include "misc_preferences_page.h"
#include "files/system_names.h"
#include "store/data1.h"

#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tactivo {

PreferencesWindow::PreferencesWindow(TData1& data, const Folders& folders, const QStringList& pluginFolders,
                                     FrontEnd& front, HelpOpener help, int page, QWidget* parent)
    : QDialog(parent), data_(data), front_(front), help_(std::move(help))
{
    setWindowTitle("Preferences");
    pages_ = new QTabWidget(this);
    font_ = new FontPreferencesPage(data, pages_);
    mail_ = new MailPreferencesPage(data, front, help_, pages_);
    export_ = new ExportPreferencesPage(data, folders, pluginFolders, front, pages_);
    misc_ = new MiscPreferencesPage(data, pages_);
    pages_->addTab(font_, "Default Font");
    pages_->addTab(mail_, "Mail Identity");
    pages_->addTab(export_, "Export");
    pages_->addTab(misc_, "Miscellaneous");

    // Moving the playbook is for those who know to Ctrl+click the Export or
    // Miscellaneous page.
    database_ = new QGroupBox("Change database path", this);
    database_->setObjectName("databaseGroup");
    // The path is read with the login and computer names, the same pair that SetControl writes
    // with in chooseDatabaseFolder.
    databasePath_ = new QLabel(data_.GetControlText("DatabasePath", loginName(), computerName()), database_);
    databasePath_->setObjectName("databasePath");
    // Plain text, so a path is never read as markup.
    databasePath_->setTextFormat(Qt::PlainText);
    databasePath_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* chooseFolder = new QToolButton(database_);
    chooseFolder->setText("...");
    auto* databaseLayout = new QHBoxLayout(database_);
    databaseLayout->addWidget(databasePath_, 1);
    databaseLayout->addWidget(chooseFolder);
    database_->setVisible(false);
    export_->installEventFilter(this);
    misc_->installEventFilter(this);
    connect(chooseFolder, &QToolButton::clicked, this, &PreferencesWindow::browseDatabaseFolder);

    ok_ = new QPushButton("OK", this);
    apply_ = new QPushButton("Apply", this);
    cancel_ = new QPushButton("Cancel", this);
    auto* helpButton = new QPushButton("&Help", this);
    ok_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {ok_, apply_, cancel_, helpButton})
        buttons->addWidget(b);
    connect(ok_, &QPushButton::clicked, this, &PreferencesWindow::accept);
    connect(cancel_, &QPushButton::clicked, this, &PreferencesWindow::reject);
    connect(apply_, &QPushButton::clicked, this, [this] {
        if (saveShowingPage())
            updateApply();
    });
    connect(helpButton, &QPushButton::clicked, this, &PreferencesWindow::openHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addWidget(database_);
    layout->addLayout(buttons);
    // The window is at least 398 × 325, or larger if the layout asks for more.
    resize(QSize(398, 325).expandedTo(sizeHint()));

    for (int i = 0; i < pages_->count(); ++i) {
        // loaded_ holds each page's values as last saved or first shown, indexed like the tabs.
        loaded_[i] = this->page(i)->values();
        connect(this->page(i), &PreferencesPage::edited, this, &PreferencesWindow::updateApply);
    }
    // An out-of-range page number opens the nearest page; for example, 7 opens Miscellaneous at
    // index 3.
    pages_->setCurrentIndex(std::clamp(page, 0, pages_->count() - 1));
    connect(pages_, &QTabWidget::currentChanged, this, &PreferencesWindow::updateApply);
    updateApply();
    ok_->setFocus();
}

PreferencesPage* PreferencesWindow::page(int index) const
{
    return static_cast<PreferencesPage*>(pages_->widget(index));
}

int PreferencesWindow::currentPage() const
{
    return pages_->currentIndex();
}

void PreferencesWindow::updateApply()
{
    const int i = pages_->currentIndex();
    // The lists are compared element by element, so any differing value enables Apply, and undoing
    // an edit disables it again.
    apply_->setEnabled(page(i)->values() != loaded_[i]);
}

bool PreferencesWindow::saveShowingPage()
{
    const int i = pages_->currentIndex();
    // On failure the record stays as it was, so Apply stays enabled.
    if (!page(i)->save())
        return false;
    loaded_[i] = page(i)->values();
    return true;
}

void PreferencesWindow::accept()
{
    if (saveShowingPage())
        QDialog::accept();
}

// OK, Cancel, Escape and closing the window all end here, so the logo is dropped on every path.
void PreferencesWindow::done(int result)
{
    // A logo chosen but never saved does not stay behind in the data folder.
    export_->discardUnsavedLogo();
    QDialog::done(result);
}

void PreferencesWindow::openHelp()
{
    if (help_)
        help_(page(pages_->currentIndex())->helpTopic());
}

void PreferencesWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        openHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool PreferencesWindow::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == export_ || watched == misc_) && event->type() == QEvent::MouseButtonPress
        && (static_cast<QMouseEvent*>(event)->modifiers() & Qt::ControlModifier))
        database_->setVisible(true);
    return QDialog::eventFilter(watched, event);
}

void PreferencesWindow::browseDatabaseFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this, "Change database path", databasePath_->text(),
                                                             QFileDialog::ShowDirsOnly
                                                                 | QFileDialog::DontUseNativeDialog);
    if (!folder.isEmpty())
        chooseDatabaseFolder(folder);
}

void PreferencesWindow::chooseDatabaseFolder(const QString& folder)
{
    // The folder is converted to native separators and passed through withSeparator. A folder that
    // fails isWritable is dropped without a message.
    const QString chosen = withSeparator(QDir::toNativeSeparators(folder));
    if (!isWritable(chosen))
        return;
    databasePath_->setText(chosen);
    data_.SetControl("DatabasePath", loginName(), computerName(), 0, chosen);
    // The new path takes effect only after a restart, as the message tells the coach.
    front_.message(MessageKind::Information, "Restart the program to make change effective");
}

} // namespace tactivo
