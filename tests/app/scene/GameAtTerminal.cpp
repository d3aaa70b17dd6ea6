#include "GameAtTerminal.h"

#include <gtest/gtest.h>

#include "platform/engine/Application.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SystemTime.h"
#include "scene/GameScene.h"

namespace terminaltest {
namespace {
constexpr float kFrame = 1.0f / 60;
}

GameAtTerminal::GameAtTerminal(int64_t unixNow) {
    engine::SystemTime::SetSource([unixNow] { return unixNow; });
    engine::Log::SetEcho(false);
    GameScene::Load();
    engine::FrameLoop::Step(kFrame);  // start steps run before the first look
}

GameAtTerminal::~GameAtTerminal() { engine::Scene::Unload(); }

std::string GameAtTerminal::Do(const std::string& line) {
    frontend::Plan plan = _commands.Parse(line);
    EXPECT_TRUE(plan.error.empty()) << line << ": " << plan.error;
    double t0 = engine::GameTime::UnscaledTime();
    for (frontend::Step& step : plan.steps) {
        while (engine::GameTime::UnscaledTime() + engine::kTimeEpsilon < t0 + step.at && !engine::Application::IsQuitting())
            engine::FrameLoop::Step(kFrame);
        engine::FrameLoop::PostInput(step.run);
        engine::FrameLoop::Step(kFrame);
    }
    return Screen();
}

std::string GameAtTerminal::Screen() {
    _commands.View().Capture();
    return _commands.View().Render();
}

bool GameAtTerminal::Shown(const std::string& path) {
    engine::SceneObject* o = engine::Scene::FindByPath(path);
    return o && o->ActiveInHierarchy();
}

}  // namespace terminaltest
