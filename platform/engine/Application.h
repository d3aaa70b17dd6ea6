#pragma once
// Application-wide switches: quitting, the target frame rate and vertical sync.
namespace engine {

class Application {
public:
    // Asks the running driver to stop after the current frame.
    static void Quit();
    static bool IsQuitting();
    // Frames per second the real-time driver aims at (default 60).
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    // 0 = off. There is no display to wait for: with vertical sync on, the
    // real-time driver paces at 60 frames per second.
    static int VSyncCount();
    static void SetVSyncCount(int count);
    static void Reset();
};

}  // namespace engine
