#pragma once
// How the table database reaches its content: one asset file, enciphered, that
// the database deciphers through the game's encryptor when it first opens.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tabledb {

// A range over a shared byte array (offset and count within it).
class ByteSegment {
public:
    ByteSegment() : _array(std::make_shared<std::vector<uint8_t>>()) {}
    explicit ByteSegment(std::vector<uint8_t> bytes)
        : _array(std::make_shared<std::vector<uint8_t>>(std::move(bytes))), _count(_array->size()) {}
    // Throws std::out_of_range when the range does not lie inside the array.
    ByteSegment(std::shared_ptr<std::vector<uint8_t>> array, size_t offset, size_t count);

    const std::shared_ptr<std::vector<uint8_t>>& Array() const { return _array; }
    size_t Offset() const { return _offset; }
    size_t Count() const { return _count; }
    std::span<const uint8_t> Bytes() const { return {_array->data() + _offset, _count}; }
    // Whether the range covers its whole array from offset 0.
    bool IsWhole() const { return _offset == 0 && _count == _array->size(); }

private:
    std::shared_ptr<std::vector<uint8_t>> _array;
    size_t _offset = 0;
    size_t _count = 0;
};

// The encryptor the database calls on its content: the game supplies it.
// Either operation throws (any std::exception) on bytes it cannot handle.
class IEncryptor {
public:
    virtual ~IEncryptor() = default;
    virtual ByteSegment Encrypt(const ByteSegment& data, const std::string& config) = 0;
    virtual ByteSegment Decrypt(const ByteSegment& data, const std::string& config) = 0;
};

struct ContentSource {
    std::string path;                       // the asset file
    std::shared_ptr<IEncryptor> encryptor;  // none: the file is plain
    std::string config;                     // the encryption parameter handed to the encryptor
};

}  // namespace tabledb
