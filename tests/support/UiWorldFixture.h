#pragma once

#include "engine/Application.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <gtest/gtest.h>

namespace testsupport {

// A clean world on a 540x960 screen whose frames last 0.02 s, for tests of UI widgets alone.
class UiWorldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Reset();
        engine::Time::Reset();
        engine::Time::SetFixedFrameTime(0.02f);
        engine::Application::Get().ResetForTests();
        engine::Screen::Set(540, 960);
    }
    void TearDown() override {
        engine::World::Reset();
        engine::Time::SetFixedFrameTime(0.0f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Application::Get().RunFrame(0.02f);
    }
};

} // namespace testsupport
