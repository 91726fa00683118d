/*
 * Builds whole scenes out of the model library, runs real frames through the application and looks
 * at the pixels that come out. The fixture opens a window with its renderer and fixes the frame
 * time, so the animations advance by the same amount on each run. One test draws all kinds
 * together and checks colours in the picture; the other writes a close-up sheet for each group of
 * kinds. World, time and screen are global, so they are set before the window opens.
 */
#include "engine/Application.h"
#include "engine/GlRenderer.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Window.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkyGradient.h"

#include "support/DrawingWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Every model of the game on one tiled field with the sky, a painted path and a puff of
// particles, drawn by the OpenGL back end under a real (virtual) display.
class ModelGalleryTest : public ::testing::Test {
protected:
    std::unique_ptr<testsupport::DrawingWindow> drawing;
    // Borrowed from the window above, so it is valid only while that window is open.
    GlRenderer* renderer = nullptr;

    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        // A skip or a fatal failure here keeps the test body from running, but TearDown still
        // runs, so it has to cope with a window that was never opened.
        if (!display || !*display) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        World::Reset();
        Time::Reset();
        Application::Get().ResetForTests();
        Time::SetFixedFrameTime(1.0f / 30.0f);
        Screen::Set(540, 960);
        std::string whyNot;
        drawing = testsupport::DrawingWindow::Open("Gallery", whyNot);
        if (!drawing) FAIL() << whyNot;
        renderer = &drawing->Renderer();
    }
    void TearDown() override {
        // The objects go first, while the window and its renderer still exist.
        World::Reset();
        renderer = nullptr;
        drawing.reset();
        Time::SetFixedFrameTime(0.0f);
        Time::Reset();
    }

    // Turned three quarters towards the camera, which shows the silhouettes best.
    static Object* Place(const std::string& model, glm::vec3 at, float yaw = 150.0f) {
        Object* o = ModelLibrary::Instantiate(model);
        o->transform().SetPosition(at);
        o->transform().SetEulerAngles({0, yaw, 0});
        return o;
    }

    static std::string Shot(const std::string& name) {
        return (std::filesystem::path(VARNOK_BINARY_DIR) / name).string();
    }

    // Average colour of a block of the picture, as 0..255.
    static glm::vec3 Average(const std::vector<uint8_t>& px, int w, int x0, int y0, int x1, int y1) {
        // The block is half open: x1 and y1 are left out. It must lie inside the picture and hold
        // at least one pixel, since the sum is divided by the count.
        glm::vec3 sum(0.0f);
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // Four bytes to a pixel, row after row: at width 540, pixel (250, 320) starts at
                // byte (320 * 540 + 250) * 4 = 692200. The fourth byte, alpha, is not averaged.
                const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
                sum += glm::vec3(px[i], px[i + 1], px[i + 2]);
                ++n;
            }
        }
        return sum / static_cast<float>(n);
    }
};

TEST_F(ModelGalleryTest, EveryModelStandsOnTheTiledGroundUnderTheSky) {
    std::map<std::string, std::vector<std::string>> byKind;
    for (const auto& name : ModelLibrary::Names()) byKind[ModelLibrary::Load(name)->Kind()].push_back(name);
    // The rows below are laid out for these counts, so a model added to either kind needs a look
    // at the layout as well as a new number here.
    ASSERT_EQ(byKind["tower"].size(), 10u);
    ASSERT_EQ(byKind["enemy"].size(), 23u);

    Object* sky = Object::Create("Sky");
    sky->AddComponent<SkyGradient>();
    Object* sun = Object::Create("Sun");
    sun->transform().SetEulerAngles({48.6f, 57.5f, 0});
    sun->AddComponent<Light>();

    // A field 9 cells wide and 20 deep, with a path across it.
    const int pathRow = 6;
    for (int x = -4; x <= 4; ++x) {
        for (int z = -9; z <= 10; ++z) Place(z == pathRow ? "PathTile" : "GroundTile", {x, 0, z}, 0.0f);
    }
    Object* path = Object::Create("PathLine");
    auto* line = path->AddComponent<LineRenderer>();
    line->SetPositions(std::vector<glm::vec3>{{-4.5f, 0.03f, pathRow}, {0, 0.03f, pathRow}, {4.5f, 0.03f, pathRow}});
    line->SetWidth(0.35f);
    line->SetColor({1.0f, 0.95f, 0.7f, 0.9f});
    line->SetAlignment(LineRenderer::Alignment::TransformZ);
    line->SetTextureMode(LineRenderer::TextureMode::Tile);
    line->material()->SetTexturePattern(Material::Pattern::Arrows);
    // The line faces along its object's z axis; a quarter turn about x stands that axis upright,
    // so the ribbon lies flat on the tiles.
    path->transform().SetEulerAngles({90, 0, 0});

    // Rows from the front: items and shots, the gate and the base, towers, enemies, bosses.
    std::vector<std::string> front = byKind["projectile"];
    front.push_back("Coin");
    for (size_t i = 0; i < front.size(); ++i) Place(front[i], {-3.0f + static_cast<float>(i), 0.3f, -8.0f});
    Place("EnemyGate", {-2.5f, 0, -6.2f});
    Object* swirl = Object::Create("PortalSwirl");
    swirl->transform().SetPosition({-2.5f, 0.5f, -6.2f});
    swirl->AddComponent<ParticleSystem>()->SetSettings(*ParticleSettings::Load("PortalSwirl"));
    swirl->GetComponent<ParticleSystem>()->Play();
    Object* blast = Object::Create("Blast");
    blast->transform().SetPosition({3.3f, 0.4f, -6.2f});
    auto* boom = blast->AddComponent<ParticleSystem>();
    boom->SetSettings(*ParticleSettings::Load("EnemyBombExplosion"));
    boom->Stop(true, true); // it woke playing; go off only when asked
    Place("BaseBuilding", {1.5f, 0, -6.2f});
    const auto& towers = byKind["tower"];
    int column = 0;
    for (const auto& t : towers) {
        // The base building already carries this one as its gun. The other nine fill columns -4 to
        // 4 without a gap, because the column only advances for a tower that is placed.
        if (t == "BaseBuildingTower") continue;
        Place(t, {-4.0f + static_cast<float>(column++), 0, -3.8f});
    }
    const std::vector<std::string> bosses = {"DragonInferno", "SnakeNaga", "Werewolf", "HermitKing"};
    std::vector<std::string> walkers;
    for (const auto& e : byKind["enemy"]) {
        if (std::find(bosses.begin(), bosses.end(), e) == bosses.end()) walkers.push_back(e);
    }
    for (size_t i = 0; i < walkers.size(); ++i) {
        // Seven to a row: 23 enemies less 4 bosses leave 19 walkers, in rows of 7, 7 and 5. Walker
        // 8 has column 1 and row 1, so it stands at x = -2.35, z = 0, and the last row at z = 1.6
        // stays clear of the path at 6.
        const float x = -3.5f + static_cast<float>(i % 7) * 1.15f, z = -1.6f + static_cast<float>(i / 7) * 1.6f;
        Place(walkers[i], {x, 0, z});
    }
    for (size_t i = 0; i < bosses.size(); ++i) Place(bosses[i], {-3.3f + static_cast<float>(i) * 2.2f, 0, 8.0f});

    Object* puff = Object::Create("Puff");
    puff->transform().SetPosition({3.2f, 0.4f, pathRow});
    auto* ps = puff->AddComponent<ParticleSystem>();
    ps->settings().looping = true;
    // At 30 frames a second this is two new particles a frame.
    ps->settings().rateOverTime = 60;
    ps->settings().startColor = {1.0f, 0.8f, 0.3f, 1.0f};
    ps->settings().startSpeed = {0.6f, 1.4f};
    ps->settings().startSize = {0.12f, 0.25f};
    ps->settings().colorOverLifetime = {{0.0f, Color::White()}, {1.0f, {1.0f, 0.3f, 0.1f, 0.0f}}};

    Object* camObject = Object::Create("Main Camera");
    camObject->SetTag("MainCamera");
    auto* cam = camObject->AddComponent<Camera>();
    cam->SetOrthographic(true);
    // This is half the visible height: 17.2 units high and, at 540 by 960, 9.675 wide, just more
    // than the 9 cells of the field.
    cam->SetOrthographicSize(8.6f);
    camObject->transform().SetEulerAngles({50, 0, 0});
    // The turn has to be set first, because Forward() is read from it. Backing off 30 units along
    // it keeps the aimed point in the centre, and under an orthographic view the distance does not
    // change any size.
    camObject->transform().SetPosition(glm::vec3(0, 0, 0.7f) - camObject->transform().Forward() * 30.0f);

    for (int i = 0; i < 20; ++i) {
        // This leaves four frames, about 0.13 seconds, for the blast to spread before the picture.
        if (i == 16) boom->Play(); // caught mid-blast
        Application::Get().RunFrame(1.0f / 30.0f);
    }
    // Written before the pixel checks, so there is a picture to look at when one of them fails.
    ASSERT_TRUE(renderer->WriteScreenshot(Shot("gallery.png")));

    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->ReadPixels(px, w, h));
    ASSERT_EQ(w, 540);
    ASSERT_EQ(h, 960);
    // The middle of the field is grass, the band of the path is the path colour, and the
    // very top shows the sky behind the far edge of the field.
    glm::vec3 grass = Average(px, w, 250, 320, 290, 340);
    EXPECT_GT(grass.g, grass.r + 20) << "grass";
    // Row 0 is the top of the picture, so this averages its six uppermost rows.
    glm::vec3 top = Average(px, w, 0, 0, w, 6);
    EXPECT_GT(top.b, top.r + 20) << "sky";
    // Distinct models drew distinct pixels: the picture is far from one flat colour.
    std::map<uint32_t, int> colours;
    // Looks at each seventh pixel and keeps five bits a channel, so shades less than 8 apart
    // mostly fall together: (200, 100, 50) becomes 25, 12, 6 and the key 25990.
    for (size_t i = 0; i < px.size(); i += 4 * 7) colours[(px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | (px[i + 2] >> 3)]++;
    EXPECT_GT(colours.size(), 300u);

}

// Closer looks, one kind at a time, laid out in a grid that suits the portrait screen.
TEST_F(ModelGalleryTest, CloseUpsOfEachKind) {
    struct Sheet {
        const char* file;
        std::vector<std::string> kinds;
        int columns;
        float spacing;
    };
    const std::vector<Sheet> sheets = {{"gallery_towers.png", {"tower", "building"}, 3, 1.25f},
                                       {"gallery_enemies.png", {"enemy"}, 4, 1.1f},
                                       {"gallery_misc.png", {"gate", "tile", "item", "projectile"}, 3, 1.1f}};
    for (const auto& sheet : sheets) {
        // Clears the last sheet's models, sun and camera, which would otherwise show up in this
        // one.
        World::Reset();
        std::vector<std::string> names;
        for (const auto& name : ModelLibrary::Names()) {
            const auto& kind = ModelLibrary::Load(name)->Kind();
            if (std::find(sheet.kinds.begin(), sheet.kinds.end(), kind) != sheet.kinds.end()) names.push_back(name);
        }
        // Rounds up so that a part-filled last row counts: 23 enemies in 4 columns give (23 + 3) /
        // 4 = 6 rows.
        const int rows = (static_cast<int>(names.size()) + sheet.columns - 1) / sheet.columns;
        Object::Create("Sun")->AddComponent<Light>()->transform().SetEulerAngles({48.6f, 57.5f, 0});
        const float width = sheet.spacing * static_cast<float>(sheet.columns), depth = sheet.spacing * static_cast<float>(rows);
        for (int x = -static_cast<int>(width / 2) - 1; x <= static_cast<int>(width / 2) + 1; ++x) {
            for (int z = -static_cast<int>(depth / 2) - 2; z <= static_cast<int>(depth / 2) + 2; ++z) Place("GroundTile", {x, 0, z}, 0.0f);
        }
        for (size_t i = 0; i < names.size(); ++i) {
            const int c = static_cast<int>(i) % sheet.columns, r = static_cast<int>(i) / sheet.columns;
            const float x = (static_cast<float>(c) - (sheet.columns - 1) * 0.5f) * sheet.spacing;
            // Row 0 gets the largest z, farthest from the camera, so the names run from the top of
            // the picture down. With 6 rows at 1.1 it lies at 2.5 * 1.1 = 2.75.
            const float z = ((rows - 1) * 0.5f - static_cast<float>(r)) * sheet.spacing;
            const auto& kind = ModelLibrary::Load(names[i])->Kind();
            const bool small = kind == "projectile" || kind == "item";
            Object* o = Place(names[i], {x, small || kind == "tile" ? 0.3f : 0.0f, z});
            // Big ones shrink to fit their cell; small ones grow to be seen.
            const Bounds b = ModelLibrary::Load(names[i])->LocalBounds();
            const float extent = std::max({b.Size().x, b.Size().z, b.Size().y * 0.7f});
            // The floor of 0.1 keeps a flat or empty box from dividing by zero. At spacing 1.1 the
            // room is 0.935: an enemy of extent 2 would get 0.47 and is held at 0.5, and a shot of
            // extent 0.2 would get 4.7 and is held at 3.
            const float fit = std::clamp(sheet.spacing * 0.85f / std::max(extent, 0.1f), 0.5f, small ? 3.0f : 1.0f);
            o->transform().SetLocalScale(glm::vec3(fit));
        }
        Object* camObject = Object::Create("Main Camera");
        auto* cam = camObject->AddComponent<Camera>();
        cam->SetOrthographic(true);
        // Takes whichever needs more room, width or depth. For the enemies, 4.4 wide and 6.6 deep
        // at aspect 0.5625, that is 3.91 against 3.37, so the width decides.
        cam->SetOrthographicSize(std::max(width / (2.0f * cam->Aspect()), depth * 0.42f + 0.6f));
        camObject->transform().SetEulerAngles({50, 0, 0});
        camObject->transform().SetPosition(glm::vec3(0, 0.35f, 0) - camObject->transform().Forward() * 30.0f);
        for (int f = 0; f < 30; ++f) Application::Get().RunFrame(1.0f / 30.0f);
        ASSERT_TRUE(renderer->WriteScreenshot(Shot(sheet.file))) << sheet.file;
    }
}

} // namespace
