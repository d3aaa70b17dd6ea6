// The on-device log viewer: what it keeps, writes and draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/cheat/ImmediateGui.h"
#include "foundation/cheat/ShowDebugInPhone.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Scene.h"
#include "support/TestWorld.h"

using engine::FrameLoop;

namespace {
std::string OutLog() { return engine::Paths::PersistentDataPath() + "/outLog.txt"; }
// Binary mode keeps the line ends as they were written, so the comparison with "\n" is exact on
// each platform.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

TEST(ShowDebugInPhone, KeepsWritesAndDrawsEveryMessage) {
    // Leaves a file from an earlier run; the temporary stream closes at the end of this statement,
    // before the viewer starts.
    std::ofstream(OutLog()) << "last run\n";
    auto* viewer = engine::Scene::Create("debug")->AddComponent<ShowDebugInPhone>();
    FrameLoop::Step(0.0f);
    EXPECT_EQ(viewer->outpath, OutLog());
    EXPECT_FALSE(std::filesystem::exists(OutLog())) << "the last run's file is deleted at start";
    EXPECT_TRUE(viewer->Owner()->Persistent());

    engine::Log::Info("第一 line");
    engine::Log::Error("broken thing");
    // Both messages wait in one queue until the next frame, which writes them to the file in
    // order, empties the queue and sorts them into separate lists for logs and errors.
    EXPECT_EQ(ShowDebugInPhone::mWriteTxt.size(), 2u);
    FrameLoop::Step(0.016f);
    EXPECT_TRUE(ShowDebugInPhone::mWriteTxt.empty());
    EXPECT_EQ(ReadFile(OutLog()), "第一 line\nbroken thing\n");
    ASSERT_EQ(viewer->logDatas.size(), 1u);
    EXPECT_EQ(viewer->logDatas[0].output, "第一 line");
    ASSERT_EQ(viewer->errorDatas.size(), 1u);

    ImmediateGui::Begin();
    viewer->OnGUI();
    EXPECT_TRUE(ImmediateGui::Labels().empty()) << "closed, it draws nothing";
    // With errors switched off only the log list is drawn. An entry draws two labels, its message
    // and its stack, and the stack of this message is empty.
    viewer->open = true;
    viewer->showError = false;
    viewer->OnGUI();
    EXPECT_EQ(ImmediateGui::Labels(), (std::vector<std::string>{"第一 line", ""}));

    // Disabled, it hears nothing.
    viewer->SetEnabled(false);
    engine::Log::Info("unheard");
    FrameLoop::Step(0.016f);
    EXPECT_EQ(viewer->logDatas.size(), 1u);
    EXPECT_EQ(ReadFile(OutLog()), "第一 line\nbroken thing\n");
}

// Init keeps message and stack apart, Show draws them in that order, and a default entry has both
// empty.
TEST(logdata, InitAndShow) {
    logdata d = logdata::Init("message", "at frame 3");
    EXPECT_EQ(d.output, "message");
    EXPECT_EQ(d.stack, "at frame 3");
    ImmediateGui::Begin();
    d.Show();
    EXPECT_EQ(ImmediateGui::Labels(), (std::vector<std::string>{"message", "at frame 3"}));
    EXPECT_TRUE(logdata().output.empty() && logdata().stack.empty());
}
