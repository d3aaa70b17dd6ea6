#pragma once
// One game per data folder: two copies writing the same saves would lose each
// other's progress. The program takes the lock at start-up and keeps it until it
// exits; the system drops it with the process, however that ends.
#include <string>

namespace engine {

class DataFolderLock {
public:
    // The lock file inside the data folder.
    static constexpr const char* FILE_NAME = "kestrelmoor.lock";

    enum class Result {
        Held,         // this process holds the folder (also when it already did)
        InUse,        // another process holds it
        Unavailable,  // the folder cannot be locked (not writable); nothing else can hold it either
    };
    // Takes the lock on Paths::PersistentDataPath(); `why` says what stands in
    // the way when the result is not Held.
    static Result Acquire(std::string& why);
    static void Release();
};

}  // namespace engine
