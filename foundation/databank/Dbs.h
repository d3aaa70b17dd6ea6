#pragma once
// The bank's pool: one table instance per class for the rest of the run, on a
// scene object "Dbs" that survives scene changes.
#include <map>
#include <memory>
#include <string>

#include "foundation/databank/SqliteHelper.h"
#include "platform/engine/Instance.h"
#include "platform/engine/SceneObject.h"

namespace DataBank {

class Dbs : public engine::Component {
public:
    // Made on first use; later calls return the same component.
    static Dbs* inst();

    // The pooled instance of T, made (opening the bank and creating its table) when there is none.
    template <class T>
    T* GetDb() {
        auto it = _pool.find(T::CLASS_NAME);
        if (it == _pool.end()) it = _pool.emplace(T::CLASS_NAME, std::make_unique<T>()).first;
        return dynamic_cast<T*>(it->second.get());
    }

private:
    static inline engine::Instance<Dbs> _inst;
    std::map<std::string, std::unique_ptr<SqliteHelper>> _pool;
};

}  // namespace DataBank
