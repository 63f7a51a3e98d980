// Where the drawing lands on a surface and which drawing unit a pointer names.

#include "render/canvas.h"
#include "render/drawing_fit.h"

#include <gtest/gtest.h>

using namespace tactivo;

namespace {

struct FitCase {
    QSizeF surface;
    double pixelRatio;
    double scale;
    QPointF origin;
};

class DrawingFitTable : public testing::TestWithParam<FitCase> {};

TEST_P(DrawingFitTable, LargestWholeStepThatFitsCentred)
{
    const FitCase c = GetParam();
    const DrawingFit fit = fitDrawing(c.surface, c.pixelRatio, 20);
    EXPECT_DOUBLE_EQ(fit.scale, c.scale);
    EXPECT_EQ(fit.origin, c.origin);
    // The whole picture lies on the surface.
    EXPECT_TRUE(QRectF(QPointF(), c.surface).contains(fit.target()));
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, DrawingFitTable,
    testing::Values(FitCase{{289, 361}, 1, 1.0, {0, 0}},       // the normal size
                    FitCase{{300, 375}, 1, 1.0, {5, 7}},       // a little more room: still its own size, centred
                    FitCase{{470, 590}, 1, 1.6, {4, 6}},       // 1.6 exactly (not 1.55 through rounding)
                    FitCase{{1200, 950}, 1, 2.6, {224, 5}},    // a wide window: the height decides
                    FitCase{{800, 3000}, 1, 2.75, {2, 1003}},     // a tall one: the width decides
                    FitCase{{470, 590}, 2, 1.6, {3.5, 6}},     // twice as dense: the same look, painted at 3.2
                    FitCase{{471, 590}, 1.5, 1.6, {4, 6}}));    // the origin on a whole device pixel

TEST(DrawingFit, EveryUnitMapsBackToItself)
{
    for (const double ratio : {1.0, 1.25, 2.0})
        for (const QSizeF surface : {QSizeF(289, 361), QSizeF(304, 380), QSizeF(470, 590), QSizeF(1000, 900)}) {
            const DrawingFit fit = fitDrawing(surface, ratio, 20);
            ASSERT_EQ(fit.pictureSize(), QSize(rnd(289 * fit.paintScale()), rnd(361 * fit.paintScale())));
            for (int x = -3; x <= 292; ++x) {
                const QPoint unit(x, 361 - x);
                ASSERT_EQ(fit.toDrawing(fit.toSurface(unit)), unit) << ratio << " " << fit.scale;
            }
        }
}

TEST(DrawingFit, APointerNamesTheUnitPaintedUnderIt)
{
    // At 1.6 unit 10 covers picture pixels 16 and 17, unit 11 starts at pixel 18.
    const DrawingFit fit = fitDrawing({463, 578}, 1, 20);
    ASSERT_DOUBLE_EQ(fit.scale, 1.6);
    EXPECT_EQ(fit.toDrawing({16, 16}), QPoint(10, 10));
    EXPECT_EQ(fit.toDrawing({17.9, 17}), QPoint(10, 10));
    EXPECT_EQ(fit.toDrawing({18, 18}), QPoint(11, 11));
    EXPECT_EQ(fit.toDrawing({-1, 0}), QPoint(-1, 0));  // beside the picture the units go on
    // The selection marks of a unit box cover exactly its pixels.
    EXPECT_EQ(scaledRect(QRect(10, 10, 2, 1), 1.6), QRect(16, 16, 3, 2));
}

} // namespace
