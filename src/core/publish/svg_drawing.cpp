#include "svg_drawing.h"

#include "../render/drawing.h"
#include "../render/vector_painter.h"
#include "../store/data1.h"

#include <QBuffer>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <cmath>

namespace tactivo {

QByteArray drawingSvgFile(TData1& data, RenderState& state, int sequence, double scale)
{
    const QSize size(int(std::nearbyint(289 * scale)), int(std::nearbyint(361 * scale)));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(QStringLiteral("Sequence %1").arg(sequence));
    svg.setDescription(QStringLiteral("Drawn with Tactivo"));
    {
        QPainter painter(&svg);
        VectorPainter vector(&painter);
        // The painters read their own work back (a white figure on white turns
        // black): they paint a picture of the same size beside the shapes.
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::white);
        vector.fill([&] {
            QPainterPath all;
            all.addRect(QRectF(QPointF(0, 0), size));
            return all;
        }(), 0xFFFFFF);
        getimage(picture, data, state, sequence, scale, &vector);
        vector.flush();
    }
    // The generator gives the size in millimetres, which readers turn back into
    // pixels at 90 or at 96 dots per inch; in pixels every reader shows the
    // picture's own size.
    static const QRegularExpression header(R"re(<svg width="[^"]*" height="[^"]*")re");
    const QString head = QString::fromUtf8(bytes.left(400));
    const QRegularExpressionMatch m = header.match(head);
    if (m.hasMatch())
        bytes.replace(m.capturedStart(), m.capturedLength(),
                      QString(R"(<svg width="%1" height="%2")").arg(size.width()).arg(size.height()).toUtf8());
    return bytes;
}

} // namespace tactivo
