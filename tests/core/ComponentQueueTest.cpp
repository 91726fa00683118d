#include "core/pool/ComponentQueue.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "support/Allocations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <vector>

using varnok::ComponentQueue;

namespace {

// Many items given back and taken in a mixed order, some given back twice and some destroyed
// while they wait: the queue answers as a plain list searched from end to end would, in the
// same order.
TEST(ComponentQueueTest, ManyGiveBacksAndTakesAnswerAsASearchedListWould) {
    engine::World::Reset();
    std::vector<engine::ui::RectTransform*> items;
    for (int i = 0; i < 300; ++i) items.push_back(engine::ui::Widgets::CreateRect(nullptr, "item"));
    std::vector<bool> destroyed(items.size(), false);
    ComponentQueue<engine::ui::RectTransform> queue;
    std::deque<std::size_t> model; // the indices waiting, oldest first
    std::mt19937 rng(11);
    const auto waiting = [&](std::size_t i) { return std::find(model.begin(), model.end(), i) != model.end(); };
    for (int step = 0; step < 6000; ++step) {
        const int what = std::uniform_int_distribution<int>(0, 9)(rng);
        const std::size_t i = std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(rng);
        if (what < 5) {
            const bool expected = !destroyed[i] && !waiting(i);
            ASSERT_EQ(queue.Enqueue(items[i]), expected) << "step " << step;
            if (expected) model.push_back(i);
        } else if (what < 9) {
            while (!model.empty() && destroyed[model.front()]) model.pop_front();
            engine::ui::RectTransform* expected = model.empty() ? nullptr : items[model.front()];
            if (!model.empty()) model.pop_front();
            ASSERT_EQ(queue.Dequeue(), expected) << "step " << step;
        } else if (!destroyed[i] && step % 7 == 0) {
            engine::Object::DestroyImmediate(items[i]->gameObject());
            destroyed[i] = true;
        }
        if (!destroyed[i]) ASSERT_EQ(queue.Contains(items[i]), waiting(i)) << "step " << step;
    }
    std::size_t living = 0;
    for (std::size_t i : model) living += destroyed[i] ? 0 : 1;
    EXPECT_EQ(queue.Count(), living);
    engine::World::Reset();
}

// Once the queue has held its most items, giving them all back and taking them again (a
// second give-back of each refused) allocates nothing, however many wait.
TEST(ComponentQueueTest, GivingBackAndTakingAtItsPeakAllocatesNothing) {
    engine::World::Reset();
    std::vector<engine::ui::RectTransform*> items;
    for (int i = 0; i < 500; ++i) items.push_back(engine::ui::Widgets::CreateRect(nullptr, "item"));
    ComponentQueue<engine::ui::RectTransform> queue;
    for (auto* item : items) queue.Enqueue(item);
    while (queue.Dequeue()) {
    }
    int refused = 0, taken = 0;
    const int made = allocations::During([&] {
        for (int round = 0; round < 3; ++round) {
            for (auto* item : items) queue.Enqueue(item);
            for (auto* item : items) refused += queue.Enqueue(item) ? 0 : 1;
            while (queue.Dequeue()) ++taken;
        }
    });
    EXPECT_EQ(made, 0);
    EXPECT_EQ(refused, 1500);
    EXPECT_EQ(taken, 1500);
    engine::World::Reset();
}

// A kind whose own IsAlive speaks of something else (a creature's health): the queue asks
// whether the item exists as a scene thing, so a fallen one still waits and is handed out,
// is refused a second time, and is skipped only once destroyed.
class Fallen : public engine::Component {
public:
    bool IsAlive() const { return false; }
};

TEST(ComponentQueueTest, AnItemWhoseKindCallsItNotAliveStillWaitsUntilItIsDestroyed) {
    engine::World::Reset();
    Fallen* waiting = engine::Object::Create("fallen")->AddComponent<Fallen>();
    Fallen* destroyed = engine::Object::Create("fallen")->AddComponent<Fallen>();
    ComponentQueue<Fallen> queue;
    EXPECT_TRUE(queue.EnqueueNew(waiting));
    EXPECT_TRUE(queue.Enqueue(destroyed));
    EXPECT_TRUE(queue.Contains(waiting));
    EXPECT_FALSE(queue.Enqueue(waiting)) << "given back twice";
    EXPECT_EQ(queue.Count(), 2u);
    engine::Object::DestroyImmediate(destroyed->gameObject());
    EXPECT_EQ(queue.Count(), 1u);
    EXPECT_EQ(queue.Dequeue(), waiting);
    EXPECT_EQ(queue.Dequeue(), nullptr) << "the destroyed one is skipped";
    engine::World::Reset();
}

} // namespace
