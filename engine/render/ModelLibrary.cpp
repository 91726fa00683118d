#include "engine/render/ModelLibrary.h"

#include "engine/Object.h"
#include "engine/ResourceCache.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelInstance.h"

#include <algorithm>
#include <map>

namespace engine {

namespace {
// Every model starts with the same plain materials; ModelInstance replaces them per copy.
const std::shared_ptr<Material>& SlotDefault(int slot) {
    static std::vector<std::shared_ptr<Material>> defaults = [] {
        std::vector<std::shared_ptr<Material>> v;
        for (int i = 0; i < Model::MaxSlots; ++i) v.push_back(Material::Create("ModelSlot" + std::to_string(i)));
        return v;
    }();
    return defaults[static_cast<size_t>(slot)];
}

// Which parts of a model become objects, and how the others are drawn: worked out once per model.
struct Layout {
    std::shared_ptr<const Model> model; // keeps the key alive
    std::vector<bool> object;
    std::shared_ptr<const ModelShape> shape;
    // The animated parts' rest poses, which every copy's animator shares.
    std::shared_ptr<const AnimatorRestPoses> rest;
};

const Layout& LayoutOf(const std::shared_ptr<const Model>& model) {
    static std::map<const Model*, Layout> cache;
    if (auto it = cache.find(model.get()); it != cache.end()) return it->second;
    const auto& parts = model->Parts();
    std::vector<std::string> animated;
    Layout layout;
    if (!model->AnimatorName().empty()) {
        auto rest = std::make_shared<AnimatorRestPoses>();
        rest->controller = AnimatorController::Load(model->AnimatorName());
        animated = rest->controller->Parts();
        rest->poses.resize(animated.size());
        for (size_t i = 0; i < animated.size(); ++i) {
            // The model's first part of that name: an animator compares the pose of the part it
            // found with it, and keeps its own where the two differ.
            const auto it = std::find_if(parts.begin(), parts.end(), [&](const ModelPart& p) { return p.name == animated[i]; });
            if (it != parts.end()) rest->poses[i] = {it->position, EulerToQuat(it->rotation), it->scale, static_cast<int>(i)};
        }
        layout.rest = std::move(rest);
    }
    layout.model = model;
    layout.object.resize(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        const ModelPart& p = parts[i];
        layout.object[i] = !p.primitive || !p.submodel.empty() || std::find(animated.begin(), animated.end(), p.name) != animated.end();
    }
    // A part above an object is an object too, so the hierarchy stays the model's.
    for (size_t i = parts.size(); i-- > 0;) {
        if (layout.object[i] && parts[i].parent >= 0) layout.object[static_cast<size_t>(parts[i].parent)] = true;
    }
    auto shape = std::make_shared<ModelShape>();
    // Each part's place among a copy's part objects, for the pieces it carries.
    std::vector<int> objectAt;
    for (size_t i = 0, objects = 0; i < parts.size(); ++i) {
        objectAt.push_back(layout.object[i] ? static_cast<int>(objects++) : -1);
        if (layout.object[i] && parts[i].primitive) shape->rendererSlots.push_back(parts[i].slot);
    }
    for (int s = 0; s < model->SlotCount(); ++s) shape->materials.push_back(SlotDefault(s));
    auto& pieces = shape->pieces;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (layout.object[i] || !parts[i].primitive) continue;
        ModelPiece piece;
        piece.part = static_cast<int>(i);
        int a = parts[i].parent;
        piece.local = Model::LocalMatrixOf(parts[i]);
        while (a >= 0 && !layout.object[static_cast<size_t>(a)]) {
            piece.local = Model::LocalMatrixOf(parts[static_cast<size_t>(a)]) * piece.local;
            a = parts[static_cast<size_t>(a)].parent;
        }
        piece.anchor = a < 0 ? -1 : objectAt[static_cast<size_t>(a)];
        piece.mesh = Mesh::Primitive(*parts[i].primitive);
        piece.color = parts[i].color;
        piece.emission = parts[i].emission;
        piece.slot = parts[i].slot;
        pieces.push_back(std::move(piece));
    }
    layout.shape = std::move(shape);
    return cache.emplace(model.get(), std::move(layout)).first->second;
}

Object* Build(const std::string& name, Object* parent, int depth) {
    if (depth > 4) throw ResourceError("models/" + name + ": models mounted in each other too deeply");
    auto model = ModelLibrary::Load(name);
    const Layout& layout = LayoutOf(model);
    Object* root = Object::Create(name, parent);
    std::vector<Ref<Object>> parts;
    std::vector<MeshRenderer*> renderers;
    std::vector<Object*> objects;
    for (size_t i = 0; i < model->Parts().size(); ++i) {
        const ModelPart& p = model->Parts()[i];
        if (!layout.object[i]) {
            objects.push_back(nullptr);
            continue;
        }
        Object* under = p.parent >= 0 ? objects[static_cast<size_t>(p.parent)] : root;
        Object* o = p.submodel.empty() ? Object::Create(p.name, under) : Build(p.submodel, under, depth + 1);
        if (!p.submodel.empty()) o->SetName(p.name);
        o->transform().SetLocalPosition(p.position);
        o->transform().SetLocalRotation(EulerToQuat(p.rotation));
        o->transform().SetLocalScale(p.scale);
        if (p.primitive) {
            auto* r = o->AddComponent<MeshRenderer>();
            r->SetMesh(Mesh::Primitive(*p.primitive));
            r->SetPartColor(p.color);
            r->SetPartEmission(p.emission);
            r->SetSharedMaterial(SlotDefault(p.slot));
            renderers.push_back(r);
        }
        objects.push_back(o);
        parts.emplace_back(o);
    }
    root->AddComponent<ModelInstance>()->Bind(name, model, layout.shape, std::move(parts), std::move(renderers));
    if (!model->AnimatorName().empty()) {
        auto* animator = root->AddComponent<Animator>();
        // The controller the shared rest poses were made from, so the animator takes them.
        animator->SetController(layout.rest->controller);
        animator->ShareRestPoses(layout.rest);
    }
    return root;
}
} // namespace

std::shared_ptr<const Model> ModelLibrary::Load(const std::string& name) {
    return ResourceCache<Model>::Load("models", name, &Model::FromJson);
}

std::vector<std::string> ModelLibrary::Names() {
    std::vector<std::string> out;
    for (const auto& n : Resources::List("models")) out.push_back(n.substr(std::string("models/").size()));
    return out;
}

Object* ModelLibrary::Instantiate(const std::string& name, Object* parent) {
    // Load everything first so that a broken file leaves no half-built object behind.
    auto model = Load(name);
    for (const auto& p : model->Parts()) {
        if (!p.submodel.empty()) Load(p.submodel);
    }
    if (!model->AnimatorName().empty()) AnimatorController::Load(model->AnimatorName());
    World& w = World::Get();
    w.BeginBuild();
    Object* root = nullptr;
    try {
        root = Build(name, parent, 0);
    } catch (...) {
        w.EndBuild();
        throw;
    }
    w.EndBuild();
    return root;
}

} // namespace engine
