/*
 * Places objects in a world, has SceneRenderer turn what the camera sees into a RenderFrame, and
 * checks the batches, ribbons, billboards, vignette and sky that come out. The fixture owns the
 * camera and one frame that a test may build again after changing the scene, so a second build
 * must replace what the first left there. Most tests drive the builder directly through Build; the
 * last one goes through Application and a NullRenderer instead. World, Screen, Renderer and
 * RenderSettings are global state, so the fixture resets the world before a test and clears up
 * after it.
 */
#include "engine/Application.h"
#include "engine/Object.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyGradient.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/Volume.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class SceneRendererTest : public ::testing::Test {
protected:
    // Points into the world and is replaced by SetUp, so a pointer taken before a World::Reset
    // must not be used after it.
    Camera* cam = nullptr;
    RenderFrame frame;
    void SetUp() override {
        World::Reset();
        Screen::Set(540, 960);
        Object* o = Object::Create("Main Camera");
        cam = o->AddComponent<Camera>();
        cam->SetOrthographic(true);
        // Half the view's height: 16 units over 960 pixels is 60 pixels per unit, and 540 pixels
        // across show 9 units, x from -4.5 to 4.5. The sizes and positions in the tests depend on
        // these numbers.
        cam->SetOrthographicSize(8);
        o->transform().SetEulerAngles({50, 0, 0});
        // Backing away along its own forward direction keeps the world's origin in the middle of
        // the view. The rotation has to be set first, as Forward() follows from it.
        o->transform().SetPosition(-o->transform().Forward() * 20.0f);
    }
    void TearDown() override {
        World::Reset();
        // A test may have made a renderer on its own stack current; it is gone by now, so the
        // pointer must not stay for the next test.
        Renderer::SetCurrent(nullptr);
        RenderSettings::Reset();
    }
    // Makes an object with a full-detail primitive mesh and returns its renderer, so that a test
    // can go on to change scale, layer or material. Nothing here deletes the object; World::Reset
    // is the clean-up.
    MeshRenderer* Part(PrimitiveType type, glm::vec3 at, const std::string& name = "part") {
        Object* o = Object::Create(name);
        o->transform().SetPosition(at);
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetMesh(Mesh::Primitive(type));
        return r;
    }
    void Build() { SceneRenderer::BuildFrame(*cam, frame); }
    const MeshBatch* BatchOf(PrimitiveType type, bool transparent = false) const {
        for (const auto& b : frame.batches) {
            if (b.mesh == Mesh::Primitive(type) && b.transparent == transparent) return &b;
        }
        return nullptr;
    }
};

TEST_F(SceneRendererTest, CopiesOfOneMeshGoIntoOneBatchWhateverTheirMaterials) {
    for (int i = 0; i < 50; ++i) {
        // Ten columns by five rows. The first column's centres, at x = -5, lie outside the view's
        // edge at -4.5, so the count of 50 needs culling to go by a part's extent and not by its
        // centre.
        MeshRenderer* r = Part(PrimitiveType::Box, {static_cast<float>(i % 10) - 5.0f, 0, static_cast<float>(i / 10)});
        if (i % 2) r->material()->SetColor(Color::Red()); // each its own material
    }
    for (int i = 0; i < 10; ++i) Part(PrimitiveType::Sphere, {static_cast<float>(i) - 5.0f, 1, 0});
    Build();
    ASSERT_EQ(frame.batches.size(), 2u);
    ASSERT_NE(BatchOf(PrimitiveType::Box), nullptr);
    EXPECT_EQ(BatchOf(PrimitiveType::Box)->instances.size(), 50u);
    EXPECT_EQ(BatchOf(PrimitiveType::Sphere)->instances.size(), 10u);
    EXPECT_EQ(frame.InstanceCount(), 60u);
}

// The view shows 60 pixels per unit: a part a few pixels across is drawn with its coarse
// stand-in, one under a pixel not at all, and a box (which has nothing to spare) as it is.
// (The capsule is twice as tall as it is wide.) A long thin part is drawn by its length.
TEST_F(SceneRendererTest, SmallPartsAreDrawnCoarseAndThoseUnderAPixelNotAtAll) {
    // For a mesh one unit across, scale 0.2 is 12 pixels, 0.1 is 6, 0.04 is 2.4 and 0.005 is 0.3.
    // The cone of height 0.12 is 7.2 pixels tall and lands on the same level as the 6 pixel
    // sphere.
    struct Case {
        PrimitiveType type;
        glm::vec3 scale;
        bool drawn;
        int coarseness; // 0 full, then each level coarser
    } cases[] = {
        {PrimitiveType::Sphere, glm::vec3(1.0f), true, 0},     {PrimitiveType::Sphere, glm::vec3(0.2f), true, 1},
        {PrimitiveType::Sphere, glm::vec3(0.1f), true, 2},     {PrimitiveType::Sphere, glm::vec3(0.04f), true, 3},
        {PrimitiveType::Capsule, glm::vec3(0.1f), true, 1},    {PrimitiveType::Cylinder, glm::vec3(0.2f), true, 1},
        {PrimitiveType::Cone, glm::vec3(0.2f), true, 1},       {PrimitiveType::Cone, glm::vec3(0.04f), true, 3},
        {PrimitiveType::Box, glm::vec3(0.2f), true, 0},        {PrimitiveType::Box, glm::vec3(0.04f), true, 0},
        {PrimitiveType::Sphere, glm::vec3(0.005f), false, 0},  {PrimitiveType::Cylinder, {0.04f, 1.0f, 0.04f}, true, 0},
        {PrimitiveType::Cylinder, {0.2f, 0.04f, 0.2f}, true, 1}, {PrimitiveType::Cone, {0.1f, 0.12f, 0.1f}, true, 2},
        {PrimitiveType::Capsule, {0.04f, 1.0f, 0.04f}, true, 0}, {PrimitiveType::Cylinder, {0.005f, 1.0f, 0.005f}, true, 0},
    };
    for (const Case& c : cases) {
        SetUp(); // an empty world with the camera
        Part(c.type, {0, 0, 0})->transform().SetLocalScale(c.scale);
        Build();
        std::shared_ptr<const Mesh> expected = Mesh::Primitive(c.type);
        for (int k = 0; k < c.coarseness; ++k) {
            const std::shared_ptr<const Mesh> finer = expected;
            expected = finer->Coarse();
            ASSERT_NE(expected, nullptr);
            EXPECT_LT(expected->TriangleCount(), finer->TriangleCount());
        }
        SCOPED_TRACE(std::string(Mesh::PrimitiveName(c.type)) + " at " + std::to_string(c.scale.x) + ", " + std::to_string(c.scale.y));
        // An assertion here ends the whole test, not just this case, and keeps front() below from
        // being called on an empty list.
        ASSERT_EQ(frame.batches.size(), c.drawn ? 1u : 0u);
        if (c.drawn) {
            EXPECT_EQ(frame.batches.front().mesh, expected);
        }
    }
}

// A mirrored copy has its triangles wound the other way round, so it cannot share a draw with
// plain ones when faces are culled by winding. The product of the scale's signs decides: -1 * 1 *
// 1 is mirrored, -1 * -1 * 1 is a half turn.
TEST_F(SceneRendererTest, MirroredCopiesGetABatchOfTheirOwn) {
    Part(PrimitiveType::Cone, {0, 0, 0});
    Part(PrimitiveType::Cone, {1, 0, 0})->transform().SetLocalScale({-1, 1, 1});
    Part(PrimitiveType::Cone, {2, 0, 0})->transform().SetLocalScale({-1, -1, 1}); // turned, not mirrored
    Build();
    ASSERT_EQ(frame.batches.size(), 2u);
    size_t mirrored = 0, plain = 0;
    // Adds up instances by the flag, so the test does not depend on which batch comes first.
    for (const auto& b : frame.batches) (b.mirrored ? mirrored : plain) += b.instances.size();
    EXPECT_EQ(mirrored, 1u);
    EXPECT_EQ(plain, 2u);
}

TEST_F(SceneRendererTest, HiddenThingsAreLeftOut) {
    Part(PrimitiveType::Box, {0, 0, 0}, "shown");
    Part(PrimitiveType::Box, {1, 0, 0}, "inactive")->gameObject()->SetActive(false);
    Part(PrimitiveType::Box, {2, 0, 0}, "disabled")->SetEnabled(false);
    MeshRenderer* ui = Part(PrimitiveType::Box, {-1, 0, 0}, "ui layer");
    ui->gameObject()->SetLayer(5);
    Part(PrimitiveType::Box, {400, 0, 0}, "out of view");
    Part(PrimitiveType::Box, {0, 0, -100}, "behind the camera");
    Object* parent = Object::Create("parent");
    Object* child = Object::Create("child", parent);
    child->AddComponent<MeshRenderer>()->SetMesh(Mesh::Primitive(PrimitiveType::Box));
    // Only the parent is switched off; the child must vanish through it while its own flag stays
    // untouched.
    parent->SetActive(false);
    // Clears bit 5 alone, which hides the part on layer 5 and leaves the other layers visible.
    cam->SetCullingMask(~(1 << 5));
    Build();
    ASSERT_EQ(frame.InstanceCount(), 1u);
    // Column 3 of the model matrix is the translation; x = 0 tells the part left from those placed
    // at 1, 2, -1 and 400.
    EXPECT_NEAR(frame.batches[0].instances[0].model[3].x, 0.0f, 1e-6f);
    cam->SetCullingMask(LayerMask::Everything);
    parent->SetActive(true);
    Build();
    // The shown box, the one on layer 5 and the child. The inactive, disabled, out of view and
    // behind the camera ones stay out.
    EXPECT_EQ(frame.InstanceCount(), 3u);
}

TEST_F(SceneRendererTest, MaterialsTintThePartAndGlowOnlyWithTheirKeyword) {
    MeshRenderer* r = Part(PrimitiveType::Cylinder, {0, 0, 0});
    r->SetPartColor({0.5f, 1.0f, 1.0f, 1.0f});
    r->material()->SetColor(Color(1.0f, 0.5f, 1.0f, 1.0f));
    r->material()->SetColor(Material::EmissionColorProperty, Color(0, 0.8f, 0.8f, 1));
    Build();
    ASSERT_EQ(frame.InstanceCount(), 1u);
    // The two colours are multiplied channel by channel: (0.5, 1, 1) times (1, 0.5, 1) is (0.5,
    // 0.5, 1).
    EXPECT_EQ(frame.batches[0].instances[0].color, glm::vec4(0.5f, 0.5f, 1.0f, 1.0f));
    EXPECT_EQ(glm::vec3(frame.batches[0].instances[0].emission), glm::vec3(0.0f)) << "keyword off";
    r->material()->EnableKeyword(Material::EmissionKeyword);
    r->SetPartEmission({0.1f, 0, 0, 1});
    Build();
    // Emission is added, not multiplied: (0, 0.8, 0.8) from the material plus (0.1, 0, 0) from the
    // part.
    EXPECT_NEAR(glm::length(glm::vec3(frame.batches[0].instances[0].emission) - glm::vec3(0.1f, 0.8f, 0.8f)), 0.0f, 1e-6f);
}

TEST_F(SceneRendererTest, SeeThroughCopiesComeAfterTheSolidOnesFarthestFirst) {
    Part(PrimitiveType::Plane, {0, 0, 0});
    // Made in neither rising nor falling order, so only sorting can give 5, 3, 1. The camera looks
    // towards +z, so a larger z is farther, and blending needs the farther copy drawn first.
    for (float z : {1.0f, 5.0f, 3.0f}) {
        MeshRenderer* r = Part(PrimitiveType::Plane, {0, 0.1f, z});
        r->material()->SetBlend(Material::BlendMode::Transparent);
        r->material()->SetColor(Color(1, 1, 1, 0.5f));
    }
    Build();
    ASSERT_EQ(frame.batches.size(), 2u);
    EXPECT_FALSE(frame.batches[0].transparent);
    ASSERT_TRUE(frame.batches[1].transparent);
    const auto& see = frame.batches[1].instances;
    ASSERT_EQ(see.size(), 3u);
    EXPECT_EQ(see[0].model[3].z, 5.0f);
    EXPECT_EQ(see[2].model[3].z, 1.0f);
}

TEST_F(SceneRendererTest, LinesBecomeRibbonsWithTheirTextureSettings) {
    Object* o = Object::Create("line");
    auto* line = o->AddComponent<LineRenderer>();
    line->SetPositions(std::vector<glm::vec3>{{0, 0, 0}, {2, 0, 0}, {2, 0, 2}});
    line->SetStartWidth(0.4f);
    line->SetEndWidth(0.2f);
    line->material()->SetTextureScale(Material::MainTextureProperty, {3, 1});
    line->material()->SetTextureOffset(Material::MainTextureProperty, {-0.25f, 0});
    line->material()->SetTexturePattern(Material::Pattern::Arrows);
    Object::Create("short")->AddComponent<LineRenderer>()->SetPositions(std::vector<glm::vec3>{{0, 0, 0}});
    Build();
    ASSERT_EQ(frame.lines.size(), 1u) << "a line of one point draws nothing";
    EXPECT_EQ(frame.lines[0].count, 12u) << "two segments, two triangles each";
    // The scale is in x and y, the offset in z and w.
    EXPECT_EQ(frame.lines[0].textureST, glm::vec4(3, 1, -0.25f, 0));
    EXPECT_EQ(frame.lines[0].pattern, Material::Pattern::Arrows);
    // The ribbon is as wide as asked at the start and at the end.
    const auto& v = frame.lineVertices;
    EXPECT_NEAR(glm::length(v[0].position - v[1].position), 0.4f, 1e-4f);
    // Six vertices make a segment, so the second one holds 6 to 11; 8 and 11 are the two edges at
    // its far end.
    EXPECT_NEAR(glm::length(v[8].position - v[11].position), 0.2f, 1e-4f);
    EXPECT_FLOAT_EQ(v[0].uv.x, 0.0f);
    EXPECT_FLOAT_EQ(v[8].uv.x, 1.0f);
}

TEST_F(SceneRendererTest, ATrailIsARibbonBehindItsObjectThinningAndFadingWithAge) {
    Object* o = Object::Create("shot");
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->Time = 1.0f;
    trail->StartWidth = 0.2f;
    trail->EndWidth = 0.0f;
    for (int i = 0; i < 5; ++i) {
        o->transform().SetPosition({0.5f * static_cast<float>(i), 0, 0});
        // Five frames of 0.1 make 0.5 seconds, within the trail's Time of 1, so the early points
        // have aged but not run out.
        Application::Get().RunFrame(0.1f);
    }
    // Moved with no frame run afterwards, so the trail has not recorded this place; the build has
    // to add it as the ribbon's newest point.
    o->transform().SetPosition({2.5f, 0, 0});
    Build();
    ASSERT_EQ(frame.lines.size(), 1u);
    const int points = trail->PointCount() + 1; // and the object's own position
    ASSERT_GE(points, 3);
    EXPECT_EQ(frame.lines[0].count, static_cast<size_t>(6 * (points - 1)));
    const auto& v = frame.lineVertices;
    const size_t last = frame.lines[0].first + frame.lines[0].count - 1; // the newest left edge
    const float newest = glm::length(v[last].position - v[last - 1].position);
    const float oldest = glm::length(v[0].position - v[1].position);
    EXPECT_NEAR(newest, 0.2f, 1e-3f) << "full width at the object";
    EXPECT_LT(oldest, newest) << "thinner where it is older";
    EXPECT_LT(v[0].color.a, v[last].color.a) << "and fainter";

    o->SetActive(false);
    Build();
    EXPECT_TRUE(frame.lines.empty()) << "an inactive projectile leaves no trail";
}

TEST_F(SceneRendererTest, ParticlesAndTheVignetteReachTheFrame) {
    Object* fx = Object::Create("fx");
    auto* ps = fx->AddComponent<ParticleSystem>();
    // With playing on awake turned off, Emit is the only source of particles and the counts are
    // exact: 7 + 3 = 10.
    ps->settings().playOnAwake = false;
    ps->Emit(7);
    Object* glow = Object::Create("glow");
    auto* add = glow->AddComponent<ParticleSystem>();
    add->settings().blend = ParticleSettings::Blend::Additive;
    add->settings().playOnAwake = false;
    add->Emit(3);
    Object* post = Object::Create("post");
    auto* volume = post->AddComponent<Volume>();
    Vignette* vignette = volume->profile()->Add<Vignette>();
    vignette->intensity = 0.3f;
    Build();
    EXPECT_EQ(frame.billboards.size(), 10u);
    ASSERT_EQ(frame.billboardBatches.size(), 2u);
    EXPECT_FALSE(frame.billboardBatches[0].additive);
    EXPECT_EQ(frame.billboardBatches[0].count, 7u);
    EXPECT_TRUE(frame.billboardBatches[1].additive);
    EXPECT_FLOAT_EQ(frame.vignetteIntensity, 0.3f);
    Vignette* found = nullptr;
    ASSERT_TRUE(volume->profile()->TryGet(found));
    found->intensity = 0.0f;
    post->SetActive(false);
    // Set last and above zero, so the zero expected below can only come from the volume being
    // inactive.
    vignette->intensity = 0.4f;
    Build();
    EXPECT_FLOAT_EQ(frame.vignetteIntensity, 0.0f) << "an inactive volume does nothing";
}

TEST_F(SceneRendererTest, TheSkyIsTheScenesOwnThenTheLevelsNamedOneThenTheDefault) {
    Build();
    EXPECT_EQ(frame.sky.top, RenderSettings::DefaultSky().top);
    RenderSettings::SetSkybox("DesertSky");
    Build();
    EXPECT_EQ(frame.sky.horizon, Color::FromHex("#f5dcae"));
    Object* own = Object::Create("sky");
    SkyGradient::Colors mine;
    mine.top = Color::Red();
    // DesertSky is still set at this point, so red at the top shows that the scene's own sky wins
    // over the named one.
    own->AddComponent<SkyGradient>()->SetColors(mine);
    Build();
    EXPECT_EQ(frame.sky.top, Color::Red());
    own->SetActive(false);
    // Must exist before the builds that complain. Two builds follow with the same missing name, so
    // a count of 1 shows the message is not repeated every frame.
    testsupport::LogCapture log;
    RenderSettings::SetSkybox("NoSuchSky");
    Build();
    Build();
    EXPECT_EQ(frame.sky.top, RenderSettings::DefaultSky().top) << "a missing sky shows the default";
    EXPECT_EQ(log.Count("Sky box \"NoSuchSky\" cannot be shown"), 1) << "and says so once";
}

TEST_F(SceneRendererTest, TheApplicationDrawsTheWorldThroughEveryCameraEachFrame) {
    NullRenderer renderer;
    renderer.SetCollectFrames(true);
    Renderer::SetCurrent(&renderer);
    Part(PrimitiveType::Box, {0, 0, 0});
    Part(PrimitiveType::Cone, {1, 0, 0});
    Object::Create("second")->AddComponent<Camera>()->SetDepth(-1);
    Application::Get().RunFrame(0.016f);
    // One application frame times two cameras.
    EXPECT_EQ(renderer.FramesDrawn(), 2);
    EXPECT_EQ(renderer.LastInstanceCount(), 2u);
    EXPECT_EQ(renderer.LastBatchCount(), 2u);
    renderer.SetCollectFrames(false);
    Application::Get().RunFrame(0.016f);
    // The count stays at 2 because no frame is built for a renderer that does not collect them.
    EXPECT_EQ(renderer.FramesDrawn(), 2) << "headless runs skip the work";
}

} // namespace
