#pragma once
// The stored JSON form of the saves: members in stored order, floats in their
// shortest exact text, enumerations as integers, maps with decimal keys, 2-D
// arrays row by row, local date-times as ISO text, "$type" first in every rune.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

class CacheSave;
class StashSave;

namespace StoredForm {

// The module name written after the class name in "$type".
inline constexpr std::string_view MODULE = "Kestrelmoor";

// A document that cannot be read: not JSON, or a member of the wrong kind.
// what() names the member ("map.elemts[2].idx: ...").
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Any stored record: CacheSave, StashSave and every record they hold.
template <class T>
std::string Write(const T& record);
// Empty text (or JSON null) gives nothing; unreadable text throws Error.
template <class T>
std::shared_ptr<T> Read(std::string_view text);

}  // namespace StoredForm
