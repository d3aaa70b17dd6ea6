/*
 * Turns a file's raw bytes into a typed asset object. AssetKindOf suggests a kind from the
 * extension, and MakeAsset builds the matching class, fills it from the bytes and then gives it
 * path and name. Image and audio bytes are only probed for size and length, while text and binary
 * bytes are moved into the asset. JSON is parsed without exceptions, so malformed input shows up
 * as a value that is not an object.
 */
#include "platform/engine/resources/Asset.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/Templates.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/ui/Material.h"

namespace engine {

// Changes only A to Z and leaves other bytes alone, so UTF-8 names stay intact and the result does
// not depend on the locale.
std::string AsciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

namespace {

// A dot before the last slash belongs to a folder: "v1.2/readme" has no extension, while
// "a/b.tar.gz" gives "gz".
std::string_view Extension(std::string_view path) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    return path.substr(dot + 1);
}

// Each char passes through unsigned char first; where char is signed, 0x89 would otherwise widen
// to 0xFFFFFF89 and spoil the upper bytes. The caller must make sure that four bytes exist from
// `at` on.
uint32_t BigEndian32(const std::string& b, size_t at) {
    return (static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3]));
}
uint32_t LittleEndian32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8) |
           (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24);
}

// A PNG's size from its header; (0, 0) for anything else.
Vec2 ImageSize(const std::string& b) {
    static const char kPng[] = "\x89PNG\r\n\x1a\n";
    // The signature fills bytes 0 to 7, the first chunk's length 8 to 11 and its type 12 to 15, so
    // the width sits at 16 and the height at 20; 24 bytes cover both.
    if (b.size() >= 24 && b.compare(0, 8, kPng, 8) == 0 && b.compare(12, 4, "IHDR") == 0)
        return {static_cast<float>(BigEndian32(b, 16)), static_cast<float>(BigEndian32(b, 20))};
    return {};
}

// A RIFF/WAVE file's length in seconds; 0 when unknown.
float WaveLength(const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return 0;
    uint32_t byteRate = 0;
    size_t at = 12;
    // Walks the chunks, each with a four-byte id and a four-byte length before its data. The
    // format chunk has to come before the data chunk, or byteRate is still 0 and the length counts
    // as unknown.
    while (at + 8 <= b.size()) {
        uint32_t len = LittleEndian32(b, at + 4);
        if (b.compare(at, 4, "fmt ") == 0 && at + 8 + 12 <= b.size()) byteRate = LittleEndian32(b, at + 8 + 8);
        if (b.compare(at, 4, "data") == 0) {
            // A stated length beyond the end of the file is cut to what is there. 88200 bytes at a
            // byte rate of 176400 give 0.5 seconds.
            uint64_t avail = std::min<uint64_t>(len, b.size() - (at + 8));
            return byteRate ? static_cast<float>(static_cast<double>(avail) / byteRate) : 0;
        }
        // Chunks are padded to an even size: a length of 5 advances by 8 + 5 + 1 = 14.
        at += 8 + static_cast<size_t>(len) + (len & 1);
    }
    return 0;
}

}  // namespace

// Searches for the dot in the file part alone, so dotted folders do not matter. Just the last
// extension goes: "v1.2/a.b.png" gives "a.b".
std::string AssetNameOf(std::string_view path) {
    size_t slash = path.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    size_t dot = file.find_last_of('.');
    return std::string(dot == std::string_view::npos ? file : file.substr(0, dot));
}

AssetKind AssetKindOf(std::string_view path) {
    std::string ext = AsciiLower(Extension(path));
    if (ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "tga" || ext == "psd") return AssetKind::Sprite;
    if (ext == "wav" || ext == "ogg" || ext == "mp3") return AssetKind::Audio;
    if (ext == "prefab") return AssetKind::Template;
    if (ext == "mat") return AssetKind::Material;
    if (ext == "json" || ext == "txt" || ext == "asset") return AssetKind::Text;
    if (ext == "manifest") return AssetKind::Manifest;
    return AssetKind::Binary;
}

std::shared_ptr<Asset> MakeAsset(std::string_view path, AssetKind kind, std::string bytes) {
    std::shared_ptr<Asset> out;
    switch (kind) {
        case AssetKind::Sprite: {
            auto s = std::make_shared<Sprite>();
            s->size = ImageSize(bytes);
            out = s;
            break;
        }
        case AssetKind::Audio: {
            auto c = std::make_shared<AudioClip>();
            c->length = WaveLength(bytes);
            out = c;
            break;
        }
        case AssetKind::Template: {
            // The file may name the template to build ({"template": "Prefabs/x"});
            // otherwise it is the asset's own name.
            auto t = std::make_shared<TemplateAsset>();
            // The false turns exceptions off: bad JSON gives a value that is not an object, and
            // the template falls back to its own path below.
            auto j = nlohmann::json::parse(bytes, nullptr, false);
            if (j.is_object() && j.contains("template") && j["template"].is_string())
                t->templatePath = j["template"].get<std::string>();
            out = t;
            break;
        }
        case AssetKind::Material: {
            // {"shader": "...", "textures": {"_MainTex": "name"}, "floats": {...}, "colors": {"_Color": [r,g,b,a]}}
            auto j = nlohmann::json::parse(bytes, nullptr, false);
            // A material has no such fallback, so these bytes give null. Inside a valid object,
            // members of the wrong type are skipped one by one.
            if (!j.is_object()) return nullptr;
            auto m = std::make_shared<Material>();
            if (j.contains("shader") && j["shader"].is_string()) m->shader = j["shader"].get<std::string>();
            if (j.contains("textures") && j["textures"].is_object())
                for (auto& [k, v] : j["textures"].items())
                    if (v.is_string()) m->textureNames[k] = v.get<std::string>();
            if (j.contains("floats") && j["floats"].is_object())
                for (auto& [k, v] : j["floats"].items())
                    if (v.is_number()) m->SetFloat(k, v.get<float>());
            if (j.contains("colors") && j["colors"].is_object())
                for (auto& [k, v] : j["colors"].items())
                    if (v.is_array() && v.size() == 4 && std::all_of(v.begin(), v.end(), [](auto& x) { return x.is_number(); }))
                        m->SetColor(k, {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()});
            out = m;
            break;
        }
        case AssetKind::Text:
        // Both kinds become a TextAsset with the raw text. AssetBundle::LoadAsset parses manifests
        // itself and does not come here for them.
        case AssetKind::Manifest: {
            auto t = std::make_shared<TextAsset>();
            t->text = std::move(bytes);
            out = t;
            break;
        }
        case AssetKind::Binary: {
            auto b = std::make_shared<BinaryAsset>();
            b->bytes = std::move(bytes);
            out = b;
            break;
        }
    }
    out->path = std::string(path);
    out->name = AssetNameOf(path);
    // Unlike the asset's name, the fallback keeps the folder: "Prefabs/x.prefab" becomes
    // "Prefabs/x".
    if (auto t = std::dynamic_pointer_cast<TemplateAsset>(out); t && t->templatePath.empty()) {
        std::string p(path);
        size_t dot = p.find_last_of('.');
        // With a slash after the dot, the dot is part of a folder name and the path stays whole.
        if (dot != std::string::npos && p.find('/', dot) == std::string::npos) p.erase(dot);
        t->templatePath = p;
    }
    return out;
}

SceneObject* TemplateAsset::Instantiate(SceneObject* parent) const { return Templates::Instantiate(templatePath, parent); }

}  // namespace engine
