#pragma once
// "Miscellaneous": how the pages show sequences, how the drawing tools behave,
// and how players are drawn.

#include "preferences_page.h"

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace tactivo {

class TData1;

class MiscPreferencesPage : public PreferencesPage {
    Q_OBJECT
public:
    MiscPreferencesPage(TData1& data, QWidget* parent = nullptr);

    QVariantList values() const override;
    bool save() override;
    QString helpTopic() const override { return "Miscellaneoussettings"; }

    QCheckBox* showAllBox() const { return showAll_; }
    QCheckBox* autoMoveBox() const { return autoMove_; }
    QCheckBox* historyBox() const { return history_; }
    QCheckBox* keepDownBox() const { return keepDown_; }
    QCheckBox* antiAliasBox() const { return antiAlias_; }
    QLineEdit* zoomField() const { return zoom_; }
    QToolButton* zoomButton(bool up) const { return up ? zoomUp_ : zoomDown_; }
    // The zoom the field stands for.
    int zoom() const { return position_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What leaving the field does: a text that is no number is 100, and the
    // zoom stays within its bounds.
    void leaveZoomField();
    void stepZoom(int by);
    void showZoom(int zoom);

    TData1& data_;
    QCheckBox* showAll_;
    QCheckBox* autoMove_;
    QCheckBox* history_;
    QCheckBox* keepDown_;
    QCheckBox* antiAlias_;
    QLineEdit* zoom_;
    QToolButton* zoomUp_;
    QToolButton* zoomDown_;
    int position_ = 100;
};

} // namespace tactivo
