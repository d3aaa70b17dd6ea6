// Feeds the text formatter: the first bytes make the arguments, the rest is the
// format text. A text either formats or is refused with a reason (and Format
// then gives it back unchanged); and any text with its braces doubled formats
// to itself, whatever the arguments.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/notices/TextFormat.h"
#include "platform/engine/Log.h"

namespace {
const bool quiet = (engine::Log::SetEcho(false), true);

// Up to three arguments, each a kind byte and eight value bytes.
std::vector<TextArg> Args(const uint8_t*& data, size_t& size) {
    std::vector<TextArg> args;
    if (size == 0) return args;
    int count = data[0] % 4;
    ++data, --size;
    for (int i = 0; i < count && size >= 9; ++i) {
        uint8_t kind = data[0];
        uint64_t bits;
        std::memcpy(&bits, data + 1, 8);
        data += 9, size -= 9;
        switch (kind % 5) {
            case 0: args.emplace_back(static_cast<int64_t>(bits)); break;
            case 1: {
                float f;
                std::memcpy(&f, &bits, 4);
                args.emplace_back(f);
                break;
            }
            case 2: {
                double d;
                std::memcpy(&d, &bits, 8);
                args.emplace_back(d);
                break;
            }
            case 3: args.emplace_back((bits & 1) != 0); break;
            default: args.emplace_back(std::string(reinterpret_cast<const char*>(&bits), 8)); break;
        }
    }
    return args;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)quiet;
    std::vector<TextArg> args = Args(data, size);
    std::string format(reinterpret_cast<const char*>(data), size);

    std::string out, error;
    bool ok = TextFormat::TryFormat(format, args, out, error);
    if (ok != error.empty() || (!ok && !out.empty())) std::abort();
    if (TextFormat::Format(format, args) != (ok ? out : format)) std::abort();

    std::string escaped;
    for (char c : format) {
        escaped += c;
        if (c == '{' || c == '}') escaped += c;
    }
    if (!TextFormat::TryFormat(escaped, args, out, error) || out != format) std::abort();
    return 0;
}
