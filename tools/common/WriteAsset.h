#pragma once
// Shared by the build-time packers (header only: tools/common has no target).
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace toolsupport {

// Writes a packed asset, making its folder. Written aside and renamed, so a
// failed run never leaves half an asset. Throws on failure.
inline void WriteAsset(const std::filesystem::path& target, std::string_view bytes) {
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
    std::filesystem::path tmp = target;
    tmp += ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!f.flush()) throw std::runtime_error("cannot write " + tmp.string());
    }
    std::filesystem::rename(tmp, target);
}

}  // namespace toolsupport
