/*
 * Turns the world into draw lists. RenderAll orders the cameras by depth and, for each, lets
 * BuildFrame fill one RenderFrame, which the renderer draws before the next camera overwrites it.
 * BuildFrame sets the view, projection, viewport and camera axes first, because the gathering
 * helpers read them from the frame for culling, sizing and sorting. Meshes become instanced
 * batches, lines and trails become triangles in one common vertex list, and particles become
 * sorted billboards. The frame and the scratch lists are static and keep their memory between
 * calls, so only one thread at a time may run this.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/Object.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelInstance.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Volume.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// The six planes of the view volume (Gribb and Hartmann), pointing inwards.
struct Frustum {
    std::array<glm::vec4, 6> planes;
    explicit Frustum(const glm::mat4& m) {
        const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
        const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
        const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        // Sums and differences of the rows are the clip space limits written as planes: r3 + r0
        // stands for x >= -w, and r3 - r0 for x <= w.
        planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        // Dividing by the length of the normal turns the plane test into a distance in world
        // units, which SphereVisible needs to compare it with a radius.
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    bool SphereVisible(const glm::vec3& c, float r) const {
        for (const auto& p : planes) {
            // A sphere is dropped only when it lies wholly behind one plane. Near a corner of the
            // view one may pass although it is outside, so the test errs towards drawing.
            if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
        }
        return true;
    }
};

// Parts whose half size covers fewer pixels than this are left out, and those under the
// second are drawn coarse (and each level coarser under two fifths of the last limit: 4, then
// 1.6 pixels).
constexpr float kLeastPixels = 0.35f;
constexpr float kCoarsePixels = 10.0f;

bool Shows(const Camera& cam, const Component& c) { return LayerMask::Contains(cam.CullingMask(), c.gameObject()->Layer()); }

void GatherMeshes(const Camera& cam, const Frustum& frustum, RenderFrame& f) {
    // The key of each batch in use, by place: a frame has a handful, so a scan finds them, and
    // nothing is allocated once the lists have grown.
    static std::vector<uint64_t> keys;
    keys.clear();
    // Only the instance lists are emptied. The batches are refilled in order, so keys[i] describes
    // f.batches[i] until the partition at the end moves them.
    for (auto& b : f.batches) b.instances.clear();
    size_t used = 0, last = 0;
    // Pixels per world unit on the screen's height: everywhere alike for an orthographic view,
    // shrinking with depth for a perspective one.
    const float pixelsPerUnit = f.projection[1][1] * static_cast<float>(f.viewport.w) * 0.5f;
    auto add = [&](const std::shared_ptr<const Mesh>& full, const glm::mat4& m, const Color& color, const Color& emission,
                   bool transparent, bool tintOnce) {
        const Bounds& lb = full->LocalBounds();
        const glm::vec3 centre = glm::vec3(m * glm::vec4(lb.Center(), 1.0f));
        // The longest column is the greatest scale of the three axes, so an unevenly scaled part
        // is culled and sized by its largest one.
        const float reach = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
        if (!frustum.SphereVisible(centre, glm::length(lb.Extents()) * reach)) return;
        // How many pixels the part's half size covers: too small to see is not drawn, small
        // is drawn with fewer faces.
        const glm::vec3 e = lb.Extents();
        // The floor keeps a part centred at or behind the camera plane from a division by zero or
        // a negative size; it counts as very near instead.
        const float depth = f.orthographic ? 1.0f : std::max(glm::dot(centre - f.cameraPosition, f.cameraForward), 1e-3f);
        const float pixels = std::max({e.x, e.y, e.z}) * reach * pixelsPerUnit / depth;
        if (pixels < kLeastPixels) return;
        const std::shared_ptr<const Mesh>* pick = &full;
        // If projection[1][1] is 1 and the viewport is 1080 high, pixelsPerUnit is 540. A part of
        // half size 0.5 at depth 100 then covers 2.7 pixels: under 10 and under 4 but not under
        // 1.6, so it steps down two levels, or fewer if its mesh runs out of coarse ones.
        for (float limit = kCoarsePixels; (*pick)->Coarse() && pixels < limit; limit *= 0.4f) pick = &(*pick)->Coarse();
        const std::shared_ptr<const Mesh>& mesh = *pick;
        // A negative determinant reverses the winding of the triangles, so mirrored copies cannot
        // share a batch with the others.
        const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
        // Cleared for opaque parts, so that the flag does not split them over two batches.
        tintOnce = tintOnce && transparent;
        // The three low bits hold the flags and the rest the mesh: id 5, transparent and mirrored,
        // gives 5 * 8 + 1 + 2 = 43.
        const uint64_t key = mesh->Id() * 8 + (transparent ? 1 : 0) + (mirrored ? 2 : 0) + (tintOnce ? 4 : 0);
        // Copies of one mesh tend to come one after another: the last batch is tried first.
        if (last >= used || keys[last] != key) {
            // A new key makes find return the end, and as keys holds exactly used entries, last
            // then equals used.
            last = static_cast<size_t>(std::find(keys.begin(), keys.end(), key) - keys.begin());
            if (last == used) {
                keys.push_back(key);
                // A batch left over from an earlier frame is taken again if there is one, which is
                // why its mesh and flags are all overwritten below.
                if (used == f.batches.size()) f.batches.emplace_back();
                f.batches[used].mesh = mesh;
                f.batches[used].transparent = transparent;
                f.batches[used].mirrored = mirrored;
                f.batches[used].tintOnce = tintOnce;
                ++used;
            }
        }
        f.batches[last].instances.push_back({m, color.ToVec4(), emission.ToVec4()});
    };
    for (MeshRenderer* r : MeshRenderer::ActiveRenderers()) {
        const auto& mesh = r->mesh();
        if (!mesh || !Shows(cam, *r)) continue;
        add(mesh, r->transform().LocalToWorldMatrix(), r->DrawColor(), r->DrawEmission(), r->IsTransparent(),
            r->sharedMaterial()->TintsOnce());
    }
    // The rigid pieces of models, from the poses of their anchors.
    for (ModelInstance* model : ModelInstance::ActiveInstances()) {
        if (!Shows(cam, *model)) continue;
        int lastAnchor = -2;
        const Object* anchor = nullptr;
        glm::mat4 anchorMatrix{1.0f};
        for (const ModelPiece& piece : model->Pieces()) {
            // Neighbouring pieces on the same anchor share one matrix lookup, so pieces grouped by
            // anchor cost the least.
            if (piece.anchor != lastAnchor) {
                lastAnchor = piece.anchor;
                anchor = model->AnchorOf(piece);
                if (anchor) anchorMatrix = anchor->transform().LocalToWorldMatrix();
            }
            if (!anchor || !anchor->ActiveInHierarchy()) continue;
            const Material& material = *model->SlotMaterial(piece.slot);
            const Color color = MeshRenderer::DrawColorOf(piece.color, material);
            add(piece.mesh, anchorMatrix * piece.local, color, MeshRenderer::DrawEmissionOf(piece.emission, material),
                MeshRenderer::IsTransparent(color, material), material.TintsOnce());
        }
    }
    // Drops the batches of an earlier frame that no key claimed. Those that stay hold at least one
    // instance each.
    f.batches.resize(used);
    for (auto& b : f.batches) {
        if (!b.transparent) continue;
        const glm::vec3 eye = f.cameraPosition, fwd = f.cameraForward;
        // Far to near, so that nearer copies blend over farther ones. This orders copies within a
        // batch only; the batches themselves are not sorted against each other by depth.
        std::sort(b.instances.begin(), b.instances.end(), [&](const MeshInstance& x, const MeshInstance& y) {
            return glm::dot(glm::vec3(x.model[3]) - eye, fwd) > glm::dot(glm::vec3(y.model[3]) - eye, fwd);
        });
    }
    // Opaque first; see-through ones after, over what they let show.
    std::stable_partition(f.batches.begin(), f.batches.end(), [](const MeshBatch& b) { return !b.transparent; });
}

// Builds a strip along the line: each point gets a left and a right vertex half a width away, and
// each gap between points becomes two triangles. A line with fewer than two points, or without
// length, returns early and leaves no batch behind.
void AddRibbon(const Camera& cam, const LineRenderer& line, RenderFrame& f) {
    static std::vector<glm::vec3> pts;
    line.WorldPoints(pts);
    if (pts.size() < 2) return;
    // Kept from frame to frame: drawing allocates nothing once the buffers have grown.
    static std::vector<float> along;
    along.assign(pts.size(), 0.0f);
    for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + glm::length(pts[i] - pts[i - 1]);
    const float total = along.back();
    if (total <= 1e-6f) return;
    const auto& mat = line.sharedMaterial();
    const Color tint = mat->BaseColor();
    const glm::vec3 flatAxis = line.transform().Forward();
    const float meanWidth = std::max(1e-3f, (line.StartWidth() + line.EndWidth()) * 0.5f);
    static std::vector<LineVertex> left, right;
    left.resize(pts.size());
    right.resize(pts.size());
    glm::vec3 lastSide(1, 0, 0);
    for (size_t i = 0; i < pts.size(); ++i) {
        // The direction at a point runs from the point before it to the one after, which shares a
        // bend between both sides. The two ends have one neighbour and use themselves as the
        // other.
        const glm::vec3 a = pts[i == 0 ? 0 : i - 1], b = pts[i + 1 < pts.size() ? i + 1 : i];
        glm::vec3 t = b - a;
        const float tl = glm::length(t);
        t = tl > 1e-6f ? t / tl : glm::vec3(0, 0, 1);
        glm::vec3 facing = line.alignment() == LineRenderer::Alignment::TransformZ
                               ? flatAxis
                               : (f.orthographic ? -f.cameraForward : glm::normalize(f.cameraPosition - pts[i]));
        glm::vec3 side = glm::cross(t, facing);
        const float sl = glm::length(side);
        // The cross product vanishes where the line runs straight along the facing direction.
        // Keeping the last side avoids a division by zero and a sudden twist; the first point
        // falls back to the x axis.
        side = sl > 1e-6f ? side / sl : lastSide;
        lastSide = side;
        const float share = along[i] / total;
        const float w = line.StartWidth() + (line.EndWidth() - line.StartWidth()) * share;
        const glm::vec4 c = (Color::Lerp(line.StartColor(), line.EndColor(), share) * tint).ToVec4();
        const float u = line.textureMode() == LineRenderer::TextureMode::Tile ? along[i] / meanWidth : share;
        left[i] = {pts[i] + side * (w * 0.5f), c, {u, 0.0f}};
        right[i] = {pts[i] - side * (w * 0.5f), c, {u, 1.0f}};
    }
    LineBatch batch;
    batch.first = f.lineVertices.size();
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        // Six vertices for each gap, so 4 points add 18.
        f.lineVertices.insert(f.lineVertices.end(), {left[i], right[i], right[i + 1], left[i], right[i + 1], left[i + 1]});
    }
    batch.count = f.lineVertices.size() - batch.first;
    const glm::vec2 scale = mat->MainTextureScale(), offset = mat->MainTextureOffset();
    batch.textureST = {scale.x, scale.y, offset.x, offset.y};
    batch.pattern = mat->TexturePattern();
    // Every mode but additive is drawn as transparent, so that the alpha of the line's colours
    // takes effect.
    batch.blend = mat->Blend() == Material::BlendMode::Additive ? Material::BlendMode::Additive : Material::BlendMode::Transparent;
    f.lines.push_back(batch);
    (void)cam;
}

// A trail as a camera-facing ribbon that thins and fades with the age of its points. Scratch
// lists are kept between frames so that hundreds of trails cost no allocation.
void AddTrail(const TrailRenderer& trail, RenderFrame& f) {
    static std::vector<glm::vec3> pts;
    static std::vector<float> ages;
    trail.Points(pts, ages);
    // The newest point is the object itself.
    pts.push_back(trail.transform().Position());
    // Points lists the oldest first, so the object's own position goes last, with age 0. A trail
    // just cleared has this point alone and draws nothing.
    ages.push_back(0.0f);
    if (pts.size() < 2) return;
    // The floor keeps a trail time of zero from dividing by zero below.
    const float life = std::max(trail.Time, 1e-4f);
    const size_t first = f.lineVertices.size();
    glm::vec3 lastSide(1, 0, 0);
    LineVertex prevLeft, prevRight;
    for (size_t i = 0; i < pts.size(); ++i) {
        const glm::vec3 a = pts[i == 0 ? 0 : i - 1], b = pts[i + 1 < pts.size() ? i + 1 : i];
        glm::vec3 t = b - a;
        const float tl = glm::length(t);
        t = tl > 1e-6f ? t / tl : glm::vec3(0, 0, 1);
        const glm::vec3 facing = f.orthographic ? -f.cameraForward : glm::normalize(f.cameraPosition - pts[i]);
        glm::vec3 side = glm::cross(t, facing);
        const float sl = glm::length(side);
        side = sl > 1e-6f ? side / sl : lastSide;
        lastSide = side;
        // Runs from 1 at the object to 0 at the end of the trail's time. With Time 0.25, a point
        // 0.1 seconds old gives 0.6, and a width going from 0.08 to 0 is 0.048 there.
        const float fresh = 1.0f - std::clamp(ages[i] / life, 0.0f, 1.0f);
        const float w = trail.EndWidth + (trail.StartWidth - trail.EndWidth) * fresh;
        const glm::vec4 c = Color::Lerp(trail.EndColor, trail.StartColor, fresh).ToVec4();
        const LineVertex left{pts[i] + side * (w * 0.5f), c, {fresh, 0.0f}};
        const LineVertex right{pts[i] - side * (w * 0.5f), c, {fresh, 1.0f}};
        // Each point closes the quad begun by the one before it, so only the previous pair has to
        // be kept.
        if (i > 0) f.lineVertices.insert(f.lineVertices.end(), {prevLeft, prevRight, right, prevLeft, right, left});
        prevLeft = left;
        prevRight = right;
    }
    LineBatch batch;
    batch.first = first;
    batch.count = f.lineVertices.size() - first;
    if (batch.count > 0) f.lines.push_back(batch);
}

void GatherParticles(const Camera& cam, RenderFrame& f) {
    f.billboards.clear();
    f.billboardBatches.clear();
    // Two passes give each way of blending one unbroken range of billboards, with the additive
    // range last.
    for (bool additive : {false, true}) {
        BillboardBatch batch;
        batch.first = f.billboards.size();
        batch.additive = additive;
        for (ParticleSystem* s : ParticleSystem::ActiveSystems()) {
            if ((s->settings().blend == ParticleSettings::Blend::Additive) != additive || !Shows(cam, *s)) continue;
            for (const Particle& p : s->Particles()) {
                Billboard b;
                Color c;
                s->DrawnParticle(p, b.position, b.size, c);
                b.color = c.ToVec4();
                b.rotation = p.rotation;
                if (b.size > 0.0f && b.color.a > 0.0f) f.billboards.push_back(b);
            }
        }
        batch.count = f.billboards.size() - batch.first;
        const glm::vec3 eye = f.cameraPosition, fwd = f.cameraForward;
        // Billboards of all systems in this pass are sorted together, far to near, so overlapping
        // systems mix in depth order. Starting at batch.first leaves the range of the earlier pass
        // as it is.
        std::sort(f.billboards.begin() + static_cast<std::ptrdiff_t>(batch.first), f.billboards.end(),
                  [&](const Billboard& x, const Billboard& y) {
                      return glm::dot(x.position - eye, fwd) > glm::dot(y.position - eye, fwd);
                  });
        if (batch.count > 0) f.billboardBatches.push_back(batch);
    }
}

} // namespace

void SceneRenderer::BuildFrame(const Camera& cam, RenderFrame& f) {
    const Transform& ct = cam.transform();
    f.view = cam.ViewMatrix();
    f.projection = cam.ProjectionMatrix();
    f.cameraPosition = ct.Position();
    f.cameraForward = ct.Forward();
    f.cameraRight = ct.Right();
    f.cameraUp = ct.Up();
    f.orthographic = cam.Orthographic();
    const glm::vec4 rect = cam.Rect();
    // The camera's rectangle is in fractions of the screen: x = 0.5 on a screen 1920 wide starts
    // at pixel 960.
    f.viewport = {static_cast<int>(std::lround(rect.x * static_cast<float>(Screen::Width()))),
                  static_cast<int>(std::lround(rect.y * static_cast<float>(Screen::Height()))), cam.PixelWidth(),
                  cam.PixelHeight()};
    f.clear = cam.clearFlags();
    f.background = cam.BackgroundColor();
    // The first active sky wins. RenderSettings, which may have to load a file, is asked only when
    // there is none.
    f.sky = SkyGradient::ActiveSkies().empty() ? RenderSettings::SkyColors() : SkyGradient::ActiveSkies().front()->colors();
    if (!Light::ActiveLights().empty()) {
        const Light* sun = Light::ActiveLights().front();
        f.sunDirection = sun->transform().Forward();
        f.sunColor = sun->color() * sun->Intensity();
    } else {
        // The setter stores a direction of whatever length it is given, so it is brought to unit
        // length here.
        f.sunDirection = glm::normalize(RenderSettings::DefaultSunDirection());
        f.sunColor = RenderSettings::DefaultSunColor();
    }
    f.ambientSky = RenderSettings::AmbientSkyColor();
    f.ambientGround = RenderSettings::AmbientGroundColor();

    // Projection times view takes world points to clip space, so the planes come out in world
    // space, where the bounding spheres are.
    GatherMeshes(cam, Frustum(f.projection * f.view), f);
    // Emptied once, before both loops, because lines and trails append to the same two lists.
    f.lineVertices.clear();
    f.lines.clear();
    for (LineRenderer* l : LineRenderer::ActiveLines()) {
        if (Shows(cam, *l)) AddRibbon(cam, *l, f);
    }
    for (TrailRenderer* t : TrailRenderer::ActiveTrails()) {
        if (Shows(cam, *t)) AddTrail(*t, f);
    }
    GatherParticles(cam, f);

    // Reset because the frame still holds the last camera's value and there may be no volume to
    // replace it. The first volume with an active vignette decides: intensity 0.5 at weight 0.6
    // gives 0.3.
    f.vignetteIntensity = 0.0f;
    for (Volume* v : Volume::ActiveVolumes()) {
        Vignette* vignette = nullptr;
        if (v->profile() && v->profile()->TryGet(vignette) && vignette->active) {
            f.vignetteIntensity = std::clamp(vignette->intensity * v->Weight(), 0.0f, 1.0f);
            f.vignetteSmoothness = vignette->smoothness;
            f.vignetteColor = vignette->color;
            break;
        }
    }
}

void SceneRenderer::RenderAll(Renderer& renderer) {
    static RenderFrame frame;
    static std::vector<Camera*> cameras;
    // Sorts a copy, which leaves the order of the camera list alone.
    cameras.assign(Camera::AllCameras().begin(), Camera::AllCameras().end());
    // Cameras of equal depth keep their order in the list, so which one draws last does not change
    // between frames.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
    for (Camera* cam : cameras) {
        BuildFrame(*cam, frame);
        renderer.DrawFrame(frame);
    }
}

} // namespace engine
