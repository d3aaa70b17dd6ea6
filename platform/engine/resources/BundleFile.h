#pragma once
// The bundle file format (our own), shared by the packer and the loader.
//
//   offset  size  field
//   0       4     magic "KMAB"
//   4       4     format version, 1 (little endian, as every number here)
//   8       4     entry count N
//   12      4     FNV-1a 32-bit hash of the payload
//   16      8     payload size in bytes
//   24      ...   N entries: u32 name length, name (UTF-8), u8 kind (AssetKind),
//                 u64 offset into the payload, u64 size
//   ...     ...   the payload: every asset's bytes, in entry order
//
// A file that is short, has another magic or version, an entry outside the
// payload or a payload whose hash differs is refused as a whole.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/resources/Asset.h"

namespace engine {

struct BundleEntry {
    std::string name;
    AssetKind kind = AssetKind::Binary;
    uint64_t offset = 0;
    uint64_t size = 0;
};

struct BundleContents {
    std::vector<BundleEntry> entries;
    std::string payload;
    std::string_view Bytes(const BundleEntry& e) const { return std::string_view(payload).substr(e.offset, e.size); }
};

class BundleFile {
public:
    static constexpr uint32_t VERSION = 1;
    // The manifest's one asset, in the manifest bundle.
    static constexpr std::string_view MANIFEST_ASSET = "AssetBundleManifest";

    struct Input {
        std::string name;
        AssetKind kind;
        std::string bytes;
    };
    static std::string Write(const std::vector<Input>& assets);
    // Nothing, with the reason in `error`, for a damaged file.
    static std::optional<BundleContents> Read(std::string bytes, std::string& error);
    static uint32_t Hash(std::string_view bytes);
};

}  // namespace engine
