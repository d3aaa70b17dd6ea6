#pragma once
// The least immediate-mode interface the on-device log viewer draws with:
// labels placed in the current layout during a frame's drawing pass. A front
// end reads the frame's labels with Labels(); Begin() starts a new frame.
#include <string>
#include <vector>

class ImmediateGui {
public:
    static void Begin();
    static void Label(const std::string& text);
    static const std::vector<std::string>& Labels();
    static void Reset();
};
