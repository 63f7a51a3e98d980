/*
 * Shows and stores the export settings: the old print form, the logo, PNG or JPG for exported
 * pictures, and smoothing. The constructor reads the parameters into the widgets before connecting
 * them, so loading does not signal edited. values() snapshots the widgets, and save writes the
 * parameters. A logo picked with "Browse ..." is written at once into the data folder by
 * chooseLogo and remembered as unsavedLogo_. Then either save keeps it, or discardUnsavedLogo
 * deletes it again. save also deletes the replaced logo when this page made it.
 */
#include "export_preferences_page.h"

#include "frontend.h"
#include "publish/logo_picture.h"
#include "store/data1.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tactivo {

namespace {

bool samePath(const QString& a, const QString& b)
{
    // Empty paths never match, even each other; the others are compared as absolute paths.
    return !a.isEmpty() && !b.isEmpty() && QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

} // namespace

ExportPreferencesPage::ExportPreferencesPage(TData1& data, const Folders& folders, const QStringList& pluginFolders,
                                             FrontEnd& front, QWidget* parent)
    : PreferencesPage(parent), data_(data), folders_(folders), front_(front)
{
    auto* printing = new QGroupBox("Printing", this);
    oldPrint_ = new QCheckBox("Use old print form", printing);
    oldPrint_->setObjectName("oldPrint");
    (new QVBoxLayout(printing))->addWidget(oldPrint_);

    auto* logoGroup = new QGroupBox("Logo", this);
    preview_ = new QLabel(logoGroup);
    preview_->setObjectName("logoPreview");
    // The preview is half the logo size.
    preview_->setFixedSize(kLogoWidth / 2, kLogoHeight / 2);
    preview_->setFrameShape(QFrame::Box);
    preview_->setAlignment(Qt::AlignCenter);
    name_ = new QLabel(logoGroup);
    name_->setObjectName("logoName");
    name_->setTextFormat(Qt::PlainText);  // a file name
    default_ = new QPushButton("Default", logoGroup);
    default_->setObjectName("defaultLogo");
    browse_ = new QPushButton("Browse ...", logoGroup);
    browse_->setObjectName("browseLogo");
    auto* logoLayout = new QGridLayout(logoGroup);
    logoLayout->addWidget(preview_, 0, 0, 4, 1);
    logoLayout->addWidget(new QLabel("Name:", logoGroup), 0, 1);
    logoLayout->addWidget(name_, 1, 1);
    logoLayout->addWidget(default_, 2, 1);
    logoLayout->addWidget(browse_, 3, 1);
    logoLayout->setColumnStretch(1, 1);

    auto* format = new QGroupBox("Image file format for export", this);
    png_ = new QRadioButton("PNG", format);
    png_->setObjectName("png");
    jpg_ = new QRadioButton("JPG", format);
    jpg_->setObjectName("jpg");
    auto* formatLayout = new QHBoxLayout(format);
    formatLayout->addWidget(png_);
    formatLayout->addWidget(jpg_);
    formatLayout->addStretch();

    antiAlias_ = new QCheckBox("Try using anti-alias on exported images", this);
    antiAlias_->setObjectName("antiAliasExports");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(printing);
    layout->addWidget(logoGroup);
    layout->addWidget(format);
    layout->addWidget(antiAlias_);
    layout->addStretch();

    // The stored options.
    oldPrint_->setChecked(data_.GetParam("Oldprint").flag);
    (data_.GetParam("Htmlpng").flag ? png_ : jpg_)->setChecked(true);
    // Any non-zero Antiexp2 number ticks the box.
    antiAlias_->setChecked(data_.GetParam("Antiexp2").number != 0);
    showLogo(currentLogoPicture(data_, folders_, pluginFolders));

    for (QCheckBox* box : {oldPrint_, antiAlias_})
        connect(box, &QCheckBox::toggled, this, &PreferencesPage::edited);
    // The two radio buttons share a parent and so exclude each other; every switch toggles png_,
    // so one connection is enough.
    connect(png_, &QRadioButton::toggled, this, &PreferencesPage::edited);
    connect(default_, &QPushButton::clicked, this, [this] {
        // The program's logo is only shown; no file is written, so unsavedLogo_ is left as it is.
        showLogo(programLogo(folders_));
        emit edited();
    });
    connect(browse_, &QPushButton::clicked, this, &ExportPreferencesPage::browse);
}

void ExportPreferencesPage::showLogo(const QString& path)
{
    logo_ = path;
    // An unreadable path clears the preview, but it is still kept in logo_ and its name is shown.
    const QImage picture = readLogoPicture(path);
    if (picture.isNull()) {
        preview_->clear();
    } else {
        // Stretched to the full logo size first, so the half-size preview shows the logo as it
        // will be printed.
        const QImage logo = picture.scaled(kLogoWidth, kLogoHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        preview_->setPixmap(QPixmap::fromImage(
            logo.scaled(kLogoWidth / 2, kLogoHeight / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    }
    name_->setText(logoDisplayName(path));
}

bool ExportPreferencesPage::ownMadeLogo(const QString& path) const
{
    // Only bitmaps made here into the data folder are ever deleted: never the
    // program's own logo, a plug-in's or a picture of the coach's elsewhere.
    return !path.isEmpty() && !samePath(path, programLogo(folders_))
        && QFileInfo(path).absoluteDir() == QDir(folders_.data);
}

void ExportPreferencesPage::browse()
{
    // Starts in the folder last used for a logo, or in the documents folder when that is unset or
    // not a folder.
    QString start = data_.GetParam("Openlogo").text;
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = folders_.documents;
    QStringList patterns;
    // The filter lists every format QImageReader can read, such as "*.png *.jpg".
    for (const QByteArray& suffix : QImageReader::supportedImageFormats())
        patterns << "*." + QString::fromLatin1(suffix);
    const QString picture = QFileDialog::getOpenFileName(this, "Open", start, "Pictures (" + patterns.join(' ') + ")",
                                                         nullptr, QFileDialog::DontUseNativeDialog);
    if (picture.isEmpty())
        return;
    // The folder is remembered for the next browse.
    data_.SetParam("Openlogo", withSeparator(QFileInfo(picture).absolutePath()), true, 0);
    chooseLogo(picture);
}

void ExportPreferencesPage::chooseLogo(const QString& picture)
{
    // The picture is checked before anything is discarded, so a bad pick leaves the current logo
    // and unsaved logo in place.
    const QImage image(picture);
    if (image.isNull()) {
        front_.message(MessageKind::Error, picture + " is not a picture");
        return;
    }
    // Only one unsaved logo exists at a time: the previous one goes before the new one is written.
    discardUnsavedLogo();
    QString error;
    const QString logo = saveLogoPicture(image, QFileInfo(picture).fileName(), folders_.data, &error);
    // On failure unsavedLogo_ is already empty and logo_ is unchanged.
    if (logo.isEmpty()) {
        front_.message(MessageKind::Error, error);
        return;
    }
    unsavedLogo_ = logo;
    showLogo(logo);
    emit edited();
}

void ExportPreferencesPage::discardUnsavedLogo()
{
    // The logo in use stays, even when a new choice wrote over its file.
    if (ownMadeLogo(unsavedLogo_) && !samePath(unsavedLogo_, data_.GetParam("Logopath").text))
        deleteLogo(unsavedLogo_);
    // Cleared whether or not a file was deleted.
    unsavedLogo_.clear();
}

QVariantList ExportPreferencesPage::values() const
{
    // Order: old print, PNG, smoothing, logo path.
    return {oldPrint_->isChecked(), png_->isChecked(), antiAlias_->isChecked(), logo_};
}

bool ExportPreferencesPage::save()
{
    data_.SetParam("Htmlpng", QString(), png_->isChecked(), 0);
    const bool smooth = antiAlias_->isChecked();
    // The two smoothing parameters always get the same flag and number.
    data_.SetParam("Antiexp2", QString(), smooth, smooth ? 8 : 0);
    data_.SetParam("Antiexp3", QString(), smooth, smooth ? 8 : 0);
    data_.SetParam("Oldprint", QString(), oldPrint_->isChecked(), 0);
    // Read before it is overwritten, so its file can be deleted afterwards.
    const QString previous = data_.GetParam("Logopath").text;
    data_.SetParam("Logopath", logo_, true, 0);
    // The old logo file goes only when this page made it and the new logo is a different file.
    if (ownMadeLogo(previous) && !samePath(previous, logo_))
        deleteLogo(previous);
    // The saved logo is now in use, so a later discard must not delete it.
    unsavedLogo_.clear();
    return true;
}

} // namespace tactivo
