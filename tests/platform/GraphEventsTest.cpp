/*
 * Checks how custom and flow events reach listeners and visual script graphs. A custom event is
 * addressed to an object and a name, and also runs the graph of a machine on that object; a flow
 * event is addressed to the machine itself. Listeners belong to their target, so they stop hearing
 * when it is inactive and are dropped when it is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/vscript/GraphEvents.h"
#include "support/TestWorld.h"

using namespace engine;
using vscript::EventArgs;
using vscript::GraphEvents;

TEST(GraphEvents, CustomEventsReachListenersOfThatObjectAndName) {
    SceneObject* camera = Scene::Create("graphCamera");
    SceneObject* other = Scene::Create("other");
    std::vector<std::string> got;
    GraphEvents::OnCustom(camera, "模糊", [&](const EventArgs& a) {
        got.push_back("blur " + std::to_string(*a.at(0).Get<float>()));
    });
    GraphEvents::OnCustom(camera, "取消模糊", [&](const EventArgs&) { got.push_back("unblur"); });
    GraphEvents::OnCustom(other, "模糊", [&](const EventArgs&) { got.push_back("wrong object"); });

    GraphEvents::Raise(camera, "模糊", {0.1f});
    GraphEvents::Raise(camera, "取消模糊");
    // The float is printed with six decimals, hence "0.100000". The third listener has the same
    // event name but another object, so it stays silent.
    EXPECT_EQ(got, (std::vector<std::string>{"blur 0.100000", "unblur"}));

    // Inactive objects receive nothing; every raise is still seen.
    std::vector<bool> seen;
    GraphEvents::OnRaised().Add([&](const vscript::RaisedEvent& e) { seen.push_back(e.delivered); });
    camera->SetActive(false);
    GraphEvents::Raise(camera, "取消模糊");
    EXPECT_EQ(got.size(), 2u);
    EXPECT_EQ(seen, (std::vector<bool>{false}));

    testsupport::LogCapture log;
    // Without a target there is nobody to deliver to, and the logged error names the event so that
    // the caller can be found.
    GraphEvents::Raise(nullptr, "gameover");
    EXPECT_TRUE(log.HasError("gameover"));
}

TEST(GraphEvents, ListenersEndWithTheirObjectAndCanLeaveDuringARaise) {
    SceneObject* btn = Scene::Create("btn");
    int calls = 0;
    engine::HandlerId second = 0;
    GraphEvents::OnCustom(btn, "end", [&](const EventArgs&) {
        ++calls;
        GraphEvents::Remove(second);
    });
    second = GraphEvents::OnCustom(btn, "end", [&](const EventArgs&) { calls += 100; });
    GraphEvents::Raise(btn, "end");
    // The second listener would have added 100. Removed by the first during the raise, it is
    // skipped in that same raise.
    EXPECT_EQ(calls, 1);
    Scene::Destroy(btn);
    // Carries out the pending destruction without running a frame. The first listener was never
    // removed by hand, so a count of zero shows that it went with its object.
    Scene::FlushDestroyed();
    EXPECT_EQ(GraphEvents::ListenerCount(), 0u);
}

TEST(GraphEvents, FlowEventsRunTheMachinesGraph) {
    SceneObject* screen = Scene::Create("challenge");
    auto* machine = screen->AddComponent<vscript::GraphMachine>();
    // Two kinds of link are at work: "trigger" to "assign" passes control, and "arg0" to "input"
    // passes the value. The first argument of the event thus ends up in the variable "entered".
    machine->SetGraph(vscript::Graph::FromJson(nlohmann::json::parse(R"({
        "nodes": [
            {"id": "on", "class": "CustomEvent", "settings": {"name": "进入战斗", "args": 1}},
            {"id": "set", "class": "SetVariable", "settings": {"name": "entered"}}
        ],
        "connections": [
            {"from": "on.trigger", "to": "set.assign"},
            {"from": "on.arg0", "to": "set.input"}
        ]
    })")));
    int flows = 0;
    GraphEvents::OnFlow(machine, "进入战斗", [&](const EventArgs&) { ++flows; });
    machine->TriggerFlowEvent("进入战斗", {7});
    EXPECT_EQ(flows, 1);
    ASSERT_TRUE(machine->GetGraph()->HasVariable("entered"));
    EXPECT_EQ(*machine->GetGraph()->GetVariable("entered").Get<int>(), 7);

    // A custom event on the object also reaches its machine's graph.
    GraphEvents::Raise(screen, "进入战斗", {9});
    EXPECT_EQ(*machine->GetGraph()->GetVariable("entered").Get<int>(), 9);
    EXPECT_EQ(flows, 1);  // flow listeners hear flow events only

    machine->SetEnabled(false);
    // A disabled machine passes nothing on, so the flow count stays at 1.
    machine->TriggerFlowEvent("进入战斗", {1});
    EXPECT_EQ(flows, 1);
}
