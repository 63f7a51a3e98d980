#pragma once
// "Export": the print form, the logo on the head of printed and published
// pages, the picture format of documents and smoothing of exported pictures.

#include "files/folders.h"
#include "preferences_page.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tactivo {

class FrontEnd;
class TData1;

class ExportPreferencesPage : public PreferencesPage {
    Q_OBJECT
public:
    ExportPreferencesPage(TData1& data, const Folders& folders, const QStringList& pluginFolders, FrontEnd& front,
                          QWidget* parent = nullptr);

    QVariantList values() const override;
    bool save() override;
    QString helpTopic() const override { return "Exportsettings"; }

    // Makes a logo of the picture file: stretched to the logo size and written
    // with its 256-colour copy into the data folder; "Browse ..." ends here.
    void chooseLogo(const QString& picture);
    // A logo made by "Browse ..." and not saved goes again; called when the window is cancelled.
    void discardUnsavedLogo();

    QString logo() const { return logo_; }
    QLabel* logoPreview() const { return preview_; }
    QLabel* logoName() const { return name_; }
    QPushButton* defaultButton() const { return default_; }
    QPushButton* browseButton() const { return browse_; }
    QCheckBox* oldPrintBox() const { return oldPrint_; }
    QRadioButton* pngButton() const { return png_; }
    QRadioButton* jpgButton() const { return jpg_; }
    QCheckBox* antiAliasBox() const { return antiAlias_; }

private:
    void showLogo(const QString& path);
    void browse();
    // A logo this window made, which it may delete again.
    bool ownMadeLogo(const QString& path) const;

    TData1& data_;
    Folders folders_;
    FrontEnd& front_;
    QString logo_;         // the logo shown
    QString unsavedLogo_;  // made by "Browse ..." since the page was last saved
    QCheckBox* oldPrint_;
    QLabel* preview_;
    QLabel* name_;
    QPushButton* default_;
    QPushButton* browse_;
    QRadioButton* png_;
    QRadioButton* jpg_;
    QCheckBox* antiAlias_;
};

} // namespace tactivo
