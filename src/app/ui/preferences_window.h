#pragma once
// "Preferences": the coach's settings on four pages. Each page saves on its own:
// "OK" and "Apply" save the page showing, and what was changed on another page
// stays unsaved.

#include "files/folders.h"
#include "help.h"

#include <QDialog>
#include <QVariantList>

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace tactivo {

class ExportPreferencesPage;
class FontPreferencesPage;
class FrontEnd;
class MailPreferencesPage;
class MiscPreferencesPage;
class PreferencesPage;
class TData1;

class PreferencesWindow : public QDialog {
    Q_OBJECT
public:
    enum Page { DefaultFont = 0, MailIdentity = 1, Export = 2, Miscellaneous = 3 };

    // Opens on `page`, the page showing when the window last closed.
    PreferencesWindow(TData1& data, const Folders& folders, const QStringList& pluginFolders, FrontEnd& front,
                      HelpOpener help, int page = DefaultFont, QWidget* parent = nullptr);

    int currentPage() const;
    QTabWidget* pages() const { return pages_; }
    FontPreferencesPage* fontPage() const { return font_; }
    MailPreferencesPage* mailPage() const { return mail_; }
    ExportPreferencesPage* exportPage() const { return export_; }
    MiscPreferencesPage* miscPage() const { return misc_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* applyButton() const { return apply_; }
    QPushButton* cancelButton() const { return cancel_; }
    QGroupBox* databaseGroup() const { return database_; }
    QLabel* databasePath() const { return databasePath_; }

    // Stores a writable folder as the playbook's folder from the next start on;
    // the "..." button of "Change database path" ends here.
    void chooseDatabaseFolder(const QString& folder);

    void accept() override;
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    PreferencesPage* page(int index) const;
    bool saveShowingPage();
    void updateApply();
    void openHelp();
    void browseDatabaseFolder();

    TData1& data_;
    FrontEnd& front_;
    HelpOpener help_;
    QTabWidget* pages_;
    FontPreferencesPage* font_;
    MailPreferencesPage* mail_;
    ExportPreferencesPage* export_;
    MiscPreferencesPage* misc_;
    QVariantList loaded_[4];  // what each page showed when loaded or last saved
    QPushButton* ok_;
    QPushButton* apply_;
    QPushButton* cancel_;
    QGroupBox* database_;
    QLabel* databasePath_;
};

} // namespace tactivo
