/*
 * Sets up and tears down the engine world around a test and keeps the data folder's path in one
 * static string. FreshWorld makes the folder, RestartWorld points the reset engine back at it, and
 * DropWorld deletes it. The start-up callback runs after the reset in the first two, so it must be
 * set before them.
 */
#include "support/TestWorld.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Paths.h"
#include "platform/engine/World.h"

namespace fs = std::filesystem;

namespace testsupport {
namespace {
std::string& Dir() {
    static std::string d;
    return d;
}
void (*g_startUp)() = nullptr;
}  // namespace

void SetStartUp(void (*startUp)()) { g_startUp = startUp; }

void RestartWorld() {
    const std::string dir = Dir();
    engine::World::Reset();
    if (g_startUp) g_startUp();
    // Comes last, so neither the reset nor the callback can override the path.
    if (!dir.empty()) engine::Paths::SetPersistentDataPath(dir);
}

void FreshWorld() {
    engine::World::Reset();
    if (g_startUp) g_startUp();
    engine::Log::SetEcho(false);
    std::string tmpl = (fs::temp_directory_path() / "km-test-XXXXXX").string();
    // mkdtemp writes the unique name over the X's, so it needs a writable buffer.
    char* made = ::mkdtemp(tmpl.data());
    Dir() = made ? made : tmpl;
    engine::Paths::SetPersistentDataPath(Dir());
}

void DropWorld() {
    engine::World::Reset();
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing.
    if (!Dir().empty()) fs::remove_all(Dir(), ec);
    Dir().clear();
}

std::string DataDir() { return Dir(); }

// The environment may point elsewhere; by default, the tree this program was built from.
std::string SourceDir() {
    const char* s = std::getenv("KM_SOURCE_DIR");
    // A variable that is set but empty counts as unset.
    return s && *s ? s : KM_SOURCE_DIR;
}
std::string BuildDir() {
    const char* s = std::getenv("KM_BUILD_DIR");
    return s && *s ? s : KM_BUILD_DIR;
}

void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine::FrameLoop::Step(dt);
}

LogCapture::LogCapture() {
    _id = engine::Log::OnMessage().Add([this](const std::string& text, engine::LogType type) {
        (type == engine::LogType::Error ? errors : infos).push_back(text);
    });
}
// The handler holds this, so it must be gone before the vectors are.
LogCapture::~LogCapture() { engine::Log::OnMessage().Remove(_id); }

bool LogCapture::Has(const std::string& text) const {
    auto hit = [&](const std::string& l) { return l.find(text) != std::string::npos; };
    return std::any_of(infos.begin(), infos.end(), hit) || std::any_of(errors.begin(), errors.end(), hit);
}
bool LogCapture::HasError(const std::string& text) const {
    return std::any_of(errors.begin(), errors.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

}  // namespace testsupport
