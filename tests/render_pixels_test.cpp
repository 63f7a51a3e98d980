// The benchmark's 40-part drawing painted at scales 1 and 2, on a painted court
// and on a plug-in's picture, and in the editor's view: every pixel as the
// painters have always made it. Faster painting must not move one.

#include "../bench/render_scene.h"

#include <gtest/gtest.h>

using namespace tactivo;
using namespace tactivo::bench;

namespace {

struct Case {
    const char* name;
    ScenePainting painting;
    double scale;
};

TEST(RenderPixels, TheDrawingsAreUnchangedToThePixel)
{
    const Case cases[] = {
        {"render at scale 1", ScenePainting::Render, 1},
        {"render at scale 2", ScenePainting::Render, 2},
        {"plug-in court at scale 1", ScenePainting::RenderOnPluginCourt, 1},
        {"plug-in court at scale 2", ScenePainting::RenderOnPluginCourt, 2},
        {"editor view", ScenePainting::EditorView, 1},
    };
    for (const Case& c : cases) {
        Scene scene;
        std::optional<PluginCourt> court;
        if (c.painting == ScenePainting::RenderOnPluginCourt)
            court.emplace(scene);
        QImage image = sceneImage(c.scale);
        paintScene(scene, c.painting, image, c.scale);
        EXPECT_EQ(pixelHash(image), expectedSceneHash(c.painting, c.scale)) << c.name;
        // Painting again over the same picture (as the views do) gives the same picture.
        paintScene(scene, c.painting, image, c.scale);
        EXPECT_EQ(pixelHash(image), expectedSceneHash(c.painting, c.scale)) << c.name << ", painted twice";
    }
}

} // namespace
