// Makes the sample court plug-in "Beach" (identity Beach2): the painted courts
// laid on sand, every court number at scale steps 1 and 2, with the
// description file beside the picture folder.
//   make_beach_plugin FOLDER

#include "files/safe_save.h"
#include "files/text_codec.h"
#include "render/canvas.h"
#include "render/court.h"
#include "render/court_pictures.h"
#include "render/headless.h"
#include "render/render_state.h"
#include "store/data1.h"
#include "store/param_defaults.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>
#include <cmath>
#include <cstdio>

using namespace tactivo;

namespace {

const QString kIdentity = QStringLiteral("Beach2");
constexpr int kCourts = 14;
constexpr int kSteps = 2;

// A small integer hash: the same grain on every build.
quint32 grain(int x, int y)
{
    quint32 h = quint32(x) * 374761393u + quint32(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Sand at pixel (x, y) of a picture at `scale`: a base tone, soft wind ripples
// measured in drawing units (so both steps look alike) and a fine grain with a
// few darker specks.
QRgb sand(QColor base, int x, int y, double scale)
{
    const double u = x / scale, v = y / scale;
    const double ripple = 4.0 * std::sin(0.21 * v + 0.9 * std::sin(0.035 * u)) + 2.5 * std::sin(0.07 * u + 0.05 * v);
    const quint32 g = grain(x, y);
    double shade = ripple + int(g % 13) - 6;
    if (g % 41 == 0)
        shade -= 28;
    auto channel = [&](int c) { return std::clamp(int(std::lround(c + shade)), 0, 255); };
    return qRgb(channel(base.red()), channel(base.green()), channel(base.blue()));
}

// The painted court with its light surfaces turned to sand; lines, net and
// posts stay as they are.
QImage beachCourt(TData1& data, int court, double scale)
{
    QImage image(std::lround(289 * scale), std::lround(361 * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        Canvas canvas(image);
        RenderState state;
        loadcolors(state, data);
        drawcourt(canvas, state, data, court, -1, scale);
    }
    const QColor playing(0xE2, 0xC2, 0x8A), around(0xEE, 0xD9, 0xAA);
    const int courtColour = data.GetParam("Court").number;
    const QRgb surface = qRgb(courtColour & 0xFF, (courtColour >> 8) & 0xFF, (courtColour >> 16) & 0xFF);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = row[x];
            if (qGray(p) < 110)
                continue;
            row[x] = sand((p & 0xFFFFFF) == (surface & 0xFFFFFF) ? playing : around, x, y, scale);
        }
    }
    return image;
}

bool save(const QString& path, const QByteArray& bytes)
{
    QString error;
    if (saveKeepingPrevious(path, bytes, QString(), &error))
        return true;
    std::fprintf(stderr, "make_beach_plugin: cannot write %s: %s\n", qPrintable(path), qPrintable(error));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    tactivo::prepareHeadlessProcess();
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_beach_plugin FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.filePath(kIdentity))) {
        std::fprintf(stderr, "make_beach_plugin: cannot create %s\n", qPrintable(out.filePath(kIdentity)));
        return 1;
    }
    TData1 data;
    AddDefaultParams(data);
    for (int court = 0; court < kCourts; ++court)
        for (int step = 1; step <= kSteps; ++step) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            beachCourt(data, court, step).save(&buffer, "BMP");
            if (!save(out.filePath(kIdentity + "/" + courtPictureName(kIdentity, court, step)), bytes))
                return 1;
        }
    // Written last: the build takes it as the sign that the pictures are there.
    const QStringList description{
        "Tactivo court plug-in",
        kIdentity,
        "Beach volleyball: every court laid on sand.",
        "The lines, the net and the posts are those of the painted courts.",
    };
    return save(out.filePath(kIdentity + ".plg"), encodeText(joinLines(description))) ? 0 : 1;
}
