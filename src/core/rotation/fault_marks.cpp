#include "fault_marks.h"

#include <QImage>
#include <QPainter>

namespace tactivo {

void paintFaultMarks(QImage& image, const RotationCheck& check, double scale)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor red(220, 0, 0);
    QPen pen(red, std::max(1.0, 2.0 * scale));
    p.setBrush(Qt::NoBrush);
    const double ring = 14 * scale;  // just outside a symbol at full size
    for (const RotationFault& fault : check.faults) {
        if (fault.kind == RotationFault::Kind::Missing)
            continue;  // nothing on the court to mark
        const QPointF a = fault.first.centre * scale;
        pen.setStyle(Qt::SolidLine);
        p.setPen(pen);
        p.drawEllipse(a, ring, ring);
        if (fault.kind != RotationFault::Kind::Order)
            continue;
        const QPointF b = fault.second.centre * scale;
        p.drawEllipse(b, ring, ring);
        // The joining line runs between the rings, dashed for a left-right pair.
        const QLineF join(a, b);
        if (join.length() > 2 * ring) {
            pen.setStyle(fault.rule == OrderRule::FrontBack ? Qt::SolidLine : Qt::DashLine);
            p.setPen(pen);
            const QLineF unit = join.unitVector();
            const QPointF step = (unit.p2() - unit.p1()) * ring;
            p.drawLine(a + step, b - step);
        }
    }
}

} // namespace tactivo
