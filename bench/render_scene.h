#pragma once
// The 40-part drawing the render benchmark paints, shared with the test that
// keeps its pictures unchanged to the pixel.

#include "render/court_pictures.h"
#include "render/drawing.h"
#include "store/data1.h"
#include "store/param_defaults.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <optional>

namespace tactivo::bench {

inline void addScenePart(TData1& data, int drawing, PartRow p)
{
    p.Drawingnr = drawing;
    p.Partnr = int(data.DrawingParts(drawing).size()) + 1;
    data.PartsDataset1.insert(p);
}

inline PartRow scenePart(const char* type, int x1, int y1, int x2 = 0, int y2 = 0)
{
    PartRow p;
    p.Type = type;
    p.x1 = qint16(x1);
    p.y1 = qint16(y1);
    p.x2 = qint16(x2);
    p.y2 = qint16(y2);
    p.color2 = -1;
    return p;
}

// A drawing of 40 parts, as a busy play has: court, 12 players, 2 balls,
// 10 lines (4 of them curved), 4 texts, 2 ellipses, 2 polygons and equipment.
inline void buildDrawing(TData1& data, int drawing)
{
    PartRow court = scenePart("Court", 0, 0);
    court.Graphicnr = 3;
    addScenePart(data, drawing, court);
    const char* players[] = {"Circle", "Dcircle", "Osquare", "Dsquare", "Otriangl", "Triangle"};
    for (int i = 0; i < 12; ++i) {
        PartRow p = scenePart(players[i % 6], 40 + (i % 6) * 35, 90 + (i / 6) * 120, 0, 100);
        p.Graphicnr = 1 + i;
        addScenePart(data, drawing, p);
    }
    addScenePart(data, drawing, scenePart("Ball", 120, 200));
    addScenePart(data, drawing, scenePart("Ballf", 160, 220));
    const char* straight[] = {"ploop", "ppass", "pdribbel", "pscreen", "ploop", "ppass"};
    for (int i = 0; i < 6; ++i)
        addScenePart(data, drawing, scenePart(straight[i], 50 + i * 30, 300, 70 + i * 30, 250));
    for (const char* code : {"loop", "pass", "dribbel", "shot"}) {
        PartRow a = scenePart(code, 60, 100, 120, 140);
        a.rotation = 1;
        addScenePart(data, drawing, a);
        PartRow b = a;
        b.Type = QString(code) == "pass" ? "ppass" : QString("p") + code;
        b.x1 = 120, b.y1 = 140, b.x2 = 200, b.y2 = 110;
        addScenePart(data, drawing, b);
    }
    for (int i = 0; i < 4; ++i) {
        PartRow t = scenePart("Text", 20 + i * 60, 20);
        t.tekst = "Zone " + QString::number(i) + "\r\nserve";
        t.fontname = "Arial";
        t.thickness = 9;
        t.color2 = i % 2 ? 0 : -1;
        addScenePart(data, drawing, t);
    }
    PartRow e1 = scenePart("ellipse", 60, 80, 140, 140);
    e1.transparent = 1;
    e1.extra3 = "1";
    addScenePart(data, drawing, e1);
    PartRow e2 = scenePart("ellipse", 150, 250, 230, 300);
    e2.extra4 = "65535";
    addScenePart(data, drawing, e2);
    for (int k = 0; k < 2; ++k) {
        const int dx = k * 100;
        addScenePart(data, drawing, scenePart("poly", 60 + dx, 320, 100 + dx, 320));
        addScenePart(data, drawing, scenePart("poly", 100 + dx, 320, 80 + dx, 350));
        PartRow close = scenePart("ppoly", 80 + dx, 350, 60 + dx, 320);
        close.transparent = k;
        close.extra3 = "1";
        close.extra4 = "12632256";
        addScenePart(data, drawing, close);
    }
    PartRow cone = scenePart("Pylon", 250, 60);
    cone.Graphicnr = 1;
    addScenePart(data, drawing, cone);
}

struct Scene {
    TData1 data;
    RenderState state;
    Scene()
    {
        AddDefaultParams(data);
        loadcolors(state, data);
        for (int k = 1; k <= 2; ++k) {
            data.AddSequence(k, k, false);
            buildDrawing(data, k);
        }
    }
};

// The scene's court as a court plug-in's picture ("Beach2", plain sand colour),
// at steps 1 and 2, in a folder that lives as long as the object.
struct PluginCourt {
    QTemporaryDir plugins;
    explicit PluginCourt(Scene& scene)
    {
        QDir(plugins.path()).mkpath("Beach2");
        for (int step = 1; step <= 2; ++step) {
            QImage picture(289 * step, 361 * step, QImage::Format_RGB32);
            picture.fill(QColor(0xEE, 0xD9, 0xAA));
            picture.save(plugins.path() + "/Beach2/" + courtPictureName("Beach2", 3, step), "BMP");
        }
        scene.state.pluginFolders = {plugins.path() + "/"};
        for (PartRow p : scene.data.DrawingParts(2))
            if (p.Type == "Court") {
                p.tekst = "Beach2";
                scene.data.PartsDataset1.upsert(p);
            }
    }
};

// Which painting of the scene: the render every export uses, the same on the
// plug-in's court, and the editor's view with the previous sequence's players and lines.
enum class ScenePainting { Render, RenderOnPluginCourt, EditorView };

// Paints sequence 2 of the scene into `image` (whose size follows `scale`).
inline void paintScene(Scene& scene, ScenePainting painting, QImage& image, double scale)
{
    if (painting == ScenePainting::EditorView)
        paintEditorView(image, scene.data, scene.state, 2, scale, {true, true});
    else
        getimage(image, scene.data, scene.state, 2, scale);
}

inline QImage sceneImage(double scale)
{
    QImage image(rnd(289 * scale), rnd(361 * scale), QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

// A picture's pixels as a short hexadecimal fingerprint (SHA-1 of the rows).
inline QString pixelHash(const QImage& image)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4));
    return QString::fromLatin1(hash.result().toHex());
}

// The fingerprints of the scene's pictures as the painters make them. A change
// to a painter that moves one pixel of these drawings changes them.
inline QString expectedSceneHash(ScenePainting painting, double scale)
{
    const bool two = scale == 2;
    switch (painting) {
    case ScenePainting::Render:
        return two ? "1a26648b1b16fe09ea255d2b33d6bea55063c3c4" : "2832b24a196abf0460c42564c3bb043a3d82b853";
    case ScenePainting::RenderOnPluginCourt:
        return two ? "f22975141cbbe7b62f94f9c4f611d0260f828152" : "157057565235f22b59e6e1998f5ca698f9422bac";
    case ScenePainting::EditorView:
        // Both sequences hold the same drawing: the previous one lies under the current one.
        return "2832b24a196abf0460c42564c3bb043a3d82b853";
    }
    return {};
}

} // namespace tactivo::bench
