/*
 * One static struct holds the switches; Reset assigns a fresh one, which also withdraws a quit.
 */
#include "platform/engine/Application.h"

namespace engine {
namespace {
struct AppState {
    bool quitting = false;
    int targetFps = 60;
    int vsync = 0;
};
AppState& A() {
    static AppState a;
    return a;
}
}  // namespace

void Application::Quit() { A().quitting = true; }
bool Application::IsQuitting() { return A().quitting; }
int Application::TargetFrameRate() { return A().targetFps; }
// Zero or less is stored as given; the frame loop then falls back to 1/60 s.
void Application::SetTargetFrameRate(int fps) { A().targetFps = fps; }
int Application::VSyncCount() { return A().vsync; }
void Application::SetVSyncCount(int count) { A().vsync = count < 0 ? 0 : count; }
void Application::Reset() { A() = AppState{}; }

}  // namespace engine
