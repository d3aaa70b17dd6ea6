#pragma once
// The scene context: the one scene object that every subsystem reaches through
// GameContext::inst. Its creation step loads both saves, runs the creation steps
// the scene added to it (the indexes of the layers above), and sets the two
// random counters; its destruction stores the order counter in the run and
// saves it.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Instance.h"
#include "platform/engine/SceneObject.h"

class GameContext : public engine::Component {
public:
    static inline engine::Instance<GameContext> inst;

    // The random counters (see G). Class-wide so that draws work before and
    // after a scene exists; a new context starts them as its creation says.
    static inline int next = -1;     // the order counter of the run's stream
    static inline int ramSeed = 0;   // the free counter
    static inline int seed = -1;     // the stash's seed; read by nothing

    bool showLogo = true;
    // Scene references, set by the scene. Each is the object that carries the
    // widget: the full-screen tap blocker image, the two cameras, the two
    // canvases and the receiver of the blur events "模糊" and "取消模糊".
    engine::ObjectRef blockClick;
    engine::ObjectRef lowCamera;
    engine::ObjectRef canvasCamera;
    engine::ObjectRef canvasSmall;
    engine::ObjectRef canvasBig;
    engine::ObjectRef graphCamera;

    GameContext();

    // Runs after the saves are loaded, in order of addition; a step added again
    // under its name replaces the first. Added by whoever builds the context,
    // before its creation (inside the scene build), and gone with it.
    void AddCreateStep(std::string name, std::function<void()> step);

    // Queries of the screen graphs.
    static void QuitGame();
    static bool UnlockHallow(int pid);
    static int GetHallowLv(int pid);
    static int GetHallowPower(int pid);
    static int GetPracticeMaxDifficulty();

    static void Reset();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    struct CreateStep {
        std::string name;
        std::function<void()> run;
    };
    std::vector<CreateStep> _createSteps;
};

// Fixes the frame rate at 60 with vertical sync off when it starts.
class SetTargetFrameRate : public engine::Component {
public:
    // A test hook for the graphs.
    void TestGraph(const std::string& evtId);

protected:
    void OnStart() override;
};
