/*
 * Paints the splash picture once, when the window is made. A throwaway data set with default
 * settings holds one drawing whose parts the program's own renderer paints. That court is laid on
 * a gradient beside the name and tagline, and paintEvent only copies the stored image.
 */
#include "splash.h"

#include "render/drawing.h"
#include "store/data1.h"
#include "store/param_defaults.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace tactivo {

SplashWindow::SplashWindow()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), picture_(picture())
{
    setFixedSize(450, 300);
    // Without a primary screen the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

QImage SplashWindow::picture()
{
    // A small play drawn by the program's own painters.
    TData1 data;
    AddDefaultParams(data);
    RenderState state;
    loadcolors(state, data);
    data.AddSequence(1, 1, false);
    auto add = [&](const char* type, int x1, int y1, int x2, int y2, int graphic) {
        PartRow p;
        p.Drawingnr = 1;
        // Each part gets one more than the number of parts drawing 1 already has, so the numbers
        // stay distinct only because each insert is seen by the next DrawingParts call.
        p.Partnr = int(data.DrawingParts(1).size()) + 1;
        p.Type = type;
        p.x1 = qint16(x1), p.y1 = qint16(y1), p.x2 = qint16(x2), p.y2 = qint16(y2);
        p.Graphicnr = graphic;
        p.color2 = -1;
        data.PartsDataset1.insert(p);
    };
    add("Court", 0, 0, 0, 0, 3);
    add("Circle", 80, 230, 0, 100, 1);
    add("Circle", 180, 200, 0, 100, 2);
    add("Dcircle", 130, 120, 0, 100, 5);
    add("Ball", 95, 215, 0, 0, 1);
    add("ppass", 100, 230, 185, 205, 0);
    add("ploop", 190, 215, 150, 140, 0);
    QImage court(rnd(289 * 0.7), rnd(361 * 0.7), QImage::Format_RGB32);
    // Painted at scale 0.7, the same factor used for the image's size above.
    getimage(court, data, state, 1, 0.7);

    // 450 x 300 matches setFixedSize, so drawing at 0,0 in paintEvent covers the window exactly.
    QImage img(450, 300, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient sky(0, 0, 450, 300);
    sky.setColorAt(0, QColor(18, 52, 96));
    sky.setColorAt(1, QColor(40, 110, 160));
    p.fillRect(img.rect(), sky);
    // The court is centred vertically, 24 pixels from the left edge.
    p.drawImage(24, (300 - court.height()) / 2, court);
    p.setPen(Qt::white);
    QFont title("Liberation Sans");
    title.setPixelSize(44);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(240, 90, 200, 60), Qt::AlignLeft | Qt::AlignVCenter, "Tactivo");
    QFont line("Liberation Sans");
    line.setPixelSize(15);
    p.setFont(line);
    p.drawText(QRect(242, 150, 200, 60), Qt::AlignLeft | Qt::TextWordWrap, "Plays and drills for volleyball");
    p.drawText(QRect(242, 250, 200, 30), Qt::AlignLeft, "Version 010");
    return img;
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(0, 0, picture_);
}

} // namespace tactivo
