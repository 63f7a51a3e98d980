#pragma once
// "Change player symbols": the symbol each side plays with, six pictures per
// side painted by the symbol painters, one chosen per side.

#include "render/render_state.h"

#include <QDialog>

class QButtonGroup;
class QLabel;

namespace tactivo {

class TData1;

class PlayerSymbolsDialog : public QDialog {
    Q_OBJECT
public:
    // `state` gives the grey mode the pictures are painted in.
    PlayerSymbolsDialog(TData1& data, const RenderState& state, std::function<void(const QString&)> help,
                        QWidget* parent = nullptr);

    QString offenseCode() const;
    QString defenseCode() const;
    void chooseOffense(const QString& code);
    void chooseDefense(const QString& code);
    // The picture of a side's symbol (0 offence, 1 defence; index in the side's list).
    QLabel* picture(int side, int index) const;

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void paintPictures();
    void setDefaults();
    void reset();

    TData1& data_;
    RenderState state_;
    std::function<void(const QString&)> help_;
    QString openedOffense_, openedDefense_;
    bool openedOffenseFilled_ = true, openedDefenseFilled_ = true;
    bool offenseFilled_ = true, defenseFilled_ = true;
    QButtonGroup* sides_[2] = {};
    QList<QLabel*> pictures_[2];
};

} // namespace tactivo
