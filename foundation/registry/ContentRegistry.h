#pragma once
// Makes content objects (buff effects, skills, runes) by class name. Content
// files register their classes with one line beside the class:
//     static ContentRegistry::Add<tzbuff_1> reg("tzbuff_1");
#include <functional>
#include <memory>
#include <string>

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

    template <class T>
    struct Add {
        explicit Add(const std::string& name) {
            Register(name, [] { return std::static_pointer_cast<ContentObject>(std::make_shared<T>()); });
        }
    };
};
