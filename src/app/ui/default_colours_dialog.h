#pragma once
// "Edit default colors": the colours new courts and players start with. The
// "Court" page chooses the four court colours on a court preview, the "Players"
// page the fill of each side's players.

#include "render/render_state.h"

#include <QDialog>
#include <functional>

class QLabel;
class QTabWidget;

namespace tactivo {

class ColourGrid;
class CourtColourEditor;
class TData1;

class DefaultColoursDialog : public QDialog {
    Q_OBJECT
public:
    DefaultColoursDialog(TData1& data, const RenderState& state, std::function<void(const QString&)> help,
                         QWidget* parent = nullptr);

    CourtColourEditor* courtEditor() const { return court_; }
    QTabWidget* pages() const { return pages_; }
    QLabel* playersPreview() const { return players_; }
    ColourGrid* playerGrid() const { return playerGrid_; }
    // 0 offence, 1 defence.
    int side() const { return side_; }
    void setSide(int side);
    int sideColour(int side) const { return side == 0 ? offense_ : defense_; }
    void chooseSideColour(int colour);
    // Where each side's player stands on the players preview.
    static QPoint playerCentre(int side);

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showValues(int border, int court, int threepoi, int bucket, int offense, int defense);
    void paintPlayers();
    void openHelp();

    TData1& data_;
    RenderState state_;
    std::function<void(const QString&)> help_;
    int opened_[6] = {};
    int offense_ = 0, defense_ = 0;
    int side_ = 0;
    QTabWidget* pages_;
    CourtColourEditor* court_;
    QLabel* players_;
    ColourGrid* playerGrid_;
    QLabel* sideName_;
    QLabel* chosen_;
};

} // namespace tactivo
