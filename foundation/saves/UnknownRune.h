#pragma once
// A stored rune whose class this build does not have: it does nothing in a
// battle and is written back exactly as it was read, so nothing is lost. It
// answers to its stored class name, so its stone still finds it.
#include <string>

#include "foundation/meta/IRune.h"

class UnknownRune : public IRune {
public:
    UnknownRune(std::string typeName, std::string rawJson)
        : typeName(std::move(typeName)), rawJson(std::move(rawJson)) {
        SetClassName(this->typeName);
    }
    std::string typeName;  // the class named by "$type" (may be empty)
    std::string rawJson;   // the stored object as read
};
