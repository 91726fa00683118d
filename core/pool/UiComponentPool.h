#pragma once

#include "core/pool/ComponentQueue.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"

#include <functional>

namespace varnok {

// A pool of UI components of one kind made from a template under one parent: some made ahead
// and hidden, one more made whenever the queue is empty. Taken items are shown at the parent's
// origin; released ones are hidden and queued once.
template <class T>
class UiComponentPool {
public:
    using Template = std::function<T*(engine::Object* parent)>;

    // `onCreated` is called with every item as it is made (to subscribe to it).
    UiComponentPool(Template make, engine::Transform* parent, int madeAhead, std::function<void(T*)> onCreated = nullptr)
        : _make(std::move(make)), _parent(parent), _onCreated(std::move(onCreated)) {
        for (int i = 0; i < madeAhead; ++i) {
            if (T* item = Create()) Release(item);
        }
    }

    T* Take() {
        T* item = _queue.Dequeue();
        if (!item) item = Create();
        if (!item) return nullptr;
        ResetPlace(*item);
        item->gameObject()->SetActive(true);
        return item;
    }
    void Release(T* item) {
        if (!item || !item->gameObject()->IsAlive()) return;
        item->gameObject()->SetActive(false);
        _queue.Enqueue(item);
    }

    std::size_t Queued() const { return _queue.Count(); }
    int Created() const { return _created; }

private:
    T* Create() {
        if (!_make || !_parent) return nullptr;
        T* item = _make(_parent->gameObject());
        if (!item) return nullptr;
        ++_created;
        ResetPlace(*item);
        if (_onCreated) _onCreated(item);
        return item;
    }
    static void ResetPlace(T& item) {
        item.gameObject()->transform().SetLocalPosition(glm::vec3(0.0f));
        if (auto* rt = item.gameObject()->template GetComponent<engine::ui::RectTransform>()) rt->SetAnchoredPosition({0.0f, 0.0f});
    }

    Template _make;
    engine::Transform* _parent;
    std::function<void(T*)> _onCreated;
    ComponentQueue<T> _queue;
    int _created = 0;
};

} // namespace varnok
