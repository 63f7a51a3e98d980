#pragma once
// The tabs of the export windows: "HTML" and "PDF" always, "GIF" and "FLASH"
// for a single play. They show the export options and give back what the coach
// chose; which controls a window shows depends on what it exports.

#include "publish/category_export.h"

#include <QTabWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QVBoxLayout;

namespace tactivo {

class ExportTabs : public QTabWidget {
    Q_OBJECT
public:
    explicit ExportTabs(QWidget* parent = nullptr);

    // Arranges the tabs and check boxes for what is exported; `reader` shows
    // "Open in reader".
    void arrange(PlayExport::Mode mode, bool reader);
    // Shows `options`; `chosen` gives them back with the coach's changes.
    void showOptions(const ExportOptions& options);
    ExportOptions chosen() const;

    ExportTab activeTab() const;
    void setActiveTab(ExportTab tab);

private:
    // The controls the GIF and FLASH tabs have in common.
    struct AnimationControls {
        QCheckBox *inHtml, *header, *plain, *browse;
        QSpinBox *width, *first, *normal, *sketch, *last;
    };
    QWidget* buildHtml();
    QWidget* buildPdf();
    QWidget* buildGif();
    QWidget* buildFlash();
    AnimationControls animationControls(QWidget* tab, const QString& prefix);
    void layOutAnimation(QVBoxLayout* layout, const AnimationControls& controls);
    void showButtonColour();

    QWidget *html_, *pdf_, *gif_, *flash_;
    PlayExport::Mode mode_ = PlayExport::Mode::Category;
    ExportOptions shown_;

    QCheckBox *onePage_, *htmlContents_, *htmlHeader_, *htmlPlain_, *htmlBrowse_;
    QSpinBox* htmlWidth_;
    QCheckBox *pdfContents_, *pdfHeader_, *playPage_, *categoryPage_, *pdfPlain_, *pdfFonts_, *pdfReader_;
    QSlider* imageQuality_;
    QCheckBox* gifTransparent_;
    QRadioButton *gifLoop_, *gifPlay_;
    QSpinBox* gifTimes_;
    AnimationControls gifControls_, flashControls_;
    QCheckBox *swfButtons_, *swfSmooth_;
    QPushButton* swfColour_;
    int buttonColour_ = 0;
};

} // namespace tactivo
