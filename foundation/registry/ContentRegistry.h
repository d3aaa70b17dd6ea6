#pragma once
// Makes content objects (buff effects, skills, runes) by class name. Each
// content family lists its classes in one table file, one line per class:
//     ContentRegistry::Register<tzbuff_1>("tzbuff_1");
// and content/ContentTables.cpp calls every family's table at start-up.
//
// The registry is process-wide state like any other: World::Reset empties it,
// and whoever resets the world registers again (the tests' support does, after
// every reset; the program never resets).
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

// Base of every object the registry makes; remembers the name it was made by.
class ContentObject {
public:
    virtual ~ContentObject() = default;
    const std::string& ClassName() const { return _className; }

protected:
    // For objects that stand in for a class the registry cannot make.
    void SetClassName(std::string name) { _className = std::move(name); }

private:
    friend class ContentRegistry;
    std::string _className;
};

class ContentRegistry {
public:
    using Maker = std::function<std::shared_ptr<ContentObject>()>;

    // Each name once: a second registration of a name is refused and logged.
    static bool Register(const std::string& name, Maker maker);
    // Registers the class T (a default-constructible ContentObject) under name.
    template <class T>
    static bool Register(const std::string& name) {
        static_assert(std::is_base_of_v<ContentObject, T>);
        return Register(name, [] { return std::static_pointer_cast<ContentObject>(std::make_shared<T>()); });
    }
    static bool Unregister(const std::string& name);
    // Puts a maker in place of the one registered under the name (an empty maker
    // removes it) and returns the previous one; tests use it to stand in for content.
    static Maker Swap(const std::string& name, Maker maker);
    static bool Has(const std::string& name);
    // A new object of the class, or nothing when no class has that name.
    static std::shared_ptr<ContentObject> Create(const std::string& name);
    // The same, as the family's interface; nothing when the class does not serve it.
    template <class I>
    static std::shared_ptr<I> Create(const std::string& name) {
        return std::dynamic_pointer_cast<I>(Create(name));
    }
    // Forgets every class (a world reset).
    static void Reset();
};
