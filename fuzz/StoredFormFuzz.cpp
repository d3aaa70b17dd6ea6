// Feeds arbitrary text to the reader of both save documents. Whatever reads
// must write, read back and write the same text again; anything else must be
// refused with StoredForm::Error, never a crash.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "foundation/saves/StoredFields.h"
#include "foundation/saves/StoredForm.h"
#include "platform/engine/Log.h"

namespace {

class FuzzRune : public IRune {
public:
    int lv = 0;
    float val = 0;
    std::vector<int> list;
    void Store(RuneFields& v) override {
        v("lv", lv);
        v("val", val);
        v("list", list);
    }
};

template <class T>
void RoundTrip(std::string_view text) {
    std::shared_ptr<T> doc;
    try {
        doc = StoredForm::Read<T>(text);
    } catch (const StoredForm::Error&) {
        return;
    }
    if (!doc) return;
    std::string once = StoredForm::Write(*doc);
    std::string twice = StoredForm::Write(*StoredForm::Read<T>(once));
    if (once != twice) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    ContentRegistry::Register<FuzzRune>("tzbuff_3");
    ContentRegistry::Register<FuzzRune>("adcbuff_1_2");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    RoundTrip<CacheSave>(text);
    RoundTrip<StashSave>(text);
    return 0;
}
