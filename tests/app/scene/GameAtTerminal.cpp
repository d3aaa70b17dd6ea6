/*
 * Loads the real game scene inside the test process and drives it with parsed command lines,
 * stepping frames at a fixed rate. Each command is parsed, its steps are run, and the screen is
 * captured and rendered again. The lookups read the elements of the latest capture, so each one
 * captures first; the numbers they find are then used for taps through the same command object.
 */
#include "GameAtTerminal.h"

#include <gtest/gtest.h>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SystemTime.h"
#include "scene/GameScene.h"

namespace terminaltest {
namespace {
constexpr float kFrame = 1.0f / 60;
}

GameAtTerminal::GameAtTerminal(int64_t unixNow) {
    // The fixed clock goes in before the scene loads, so that loading and the first frame already
    // read the test's time.
    engine::SystemTime::SetSource([unixNow] { return unixNow; });
    engine::Log::SetEcho(false);
    GameScene::Load();
    engine::FrameLoop::Step(kFrame);  // start steps run before the first look
}

GameAtTerminal::~GameAtTerminal() { engine::Scene::Unload(); }

std::string GameAtTerminal::Do(const std::string& line) {
    frontend::Plan plan = _commands.Parse(line);
    // A non-fatal check, so the plan still goes to RunSteps and a screen is returned after a
    // refusal.
    EXPECT_TRUE(plan.error.empty()) << line << ": " << plan.error;
    frontend::RunSteps(plan, kFrame);
    return Screen();
}

std::string GameAtTerminal::Screen() {
    _commands.View().Capture();
    return _commands.View().Render();
}

std::string GameAtTerminal::TapWhat(const std::string& label) {
    std::string screen = Screen();
    // Zero means not found, as unnumbered elements carry 0 and are skipped. With "[3] Fight Crow"
    // and "[5] Fight" listed, "Fight" sets first to 3 and exact to 5, and 5 is tapped.
    int exact = 0, first = 0;
    for (const frontend::Element& e : _commands.View().Elements()) {
        if (!e.number) continue;
        if (e.label == label && !exact) exact = e.number;
        if (!first && e.label.find(label) != std::string::npos) first = e.number;
    }
    if (!exact && !first) {
        ADD_FAILURE() << "nothing to tap reads '" << label << "'\n" << screen;
        return "";
    }
    return Do("tap " + std::to_string(exact ? exact : first));
}

std::string GameAtTerminal::Line(const std::string& prefix) {
    _commands.View().Capture();
    for (const frontend::Element& e : _commands.View().Elements())
        if (e.label.rfind(prefix, 0) == 0) return e.label;
    return "";
}

std::vector<std::string> GameAtTerminal::Tappable(const std::string& prefix) {
    _commands.View().Capture();
    std::vector<std::string> labels;
    for (const frontend::Element& e : _commands.View().Elements())
        if (e.number && e.label.rfind(prefix, 0) == 0) labels.push_back(e.label);
    return labels;
}

bool GameAtTerminal::Shown(const std::string& path) {
    engine::SceneObject* o = engine::Scene::FindByPath(path);
    return o && o->ActiveInHierarchy();
}

}  // namespace terminaltest
