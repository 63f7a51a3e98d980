#pragma once
// "Activate plugin": chooses the court plug-in whose pictures replace the
// painted courts, shows its description and a preview of the courts, and
// switches it on or off. Cancel puts back the setting found at opening.

#include "files/court_plugins.h"
#include "help.h"
#include "render/render_state.h"
#include "store/data1.h"

#include <QDialog>
#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;

namespace tactivo {

class PluginDialog : public QDialog {
    Q_OBJECT
public:
    // `courts` is the main window's court list with its navigator at
    // `courtRow`; `courtsChanged` runs after every choice so that the main
    // window's court pictures follow the plug-in.
    PluginDialog(TData1& data, const RenderState& render, HelpOpener help, std::vector<int> courts, int courtRow,
                 std::function<void()> courtsChanged, QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }
    int courtRow() const { return courtRow_; }
    // Moves the court navigator by `step` rows (far steps stop at the ends).
    void stepCourt(int step);
    QImage previewImage() const { return previewImage_; }

    void accept() override;  // "OK"
    void reject() override;  // "Cancel", Escape and closing the window

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(int row);
    void showDescription(int row);
    void showPreview();

    TData1& data_;
    RenderState render_;
    HelpOpener help_;
    std::vector<int> courts_;
    int courtRow_;
    std::function<void()> courtsChanged_;
    std::vector<CourtPlugin> plugins_;
    ParamValue atOpening_;
    PluginIdentity chosen_;

    QListWidget* list_;
    QPlainTextEdit* description_;
    QLabel* preview_;
    QRadioButton* yes_;
    QRadioButton* no_;
    QImage previewImage_;
};

} // namespace tactivo
