#pragma once
// The encryptor of the table content asset: AES-256-CBC with PKCS7 padding;
// key and initialisation vector are one 48-byte PBKDF2-HMAC-SHA1 stream over
// the password and the salt (1000 iterations), derived again on every call.
// The password and the salt are build settings (config/cipher.json).
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tabledb/Content.h"

class TableDatabaseEncryptor : public tabledb::IEncryptor {
public:
    // Raised for input the cipher cannot take: a length that is not a whole
    // number of blocks, or wrong padding after deciphering.
    struct CipherError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    static constexpr int ITERATIONS = 1000;

    TableDatabaseEncryptor() = default;

    // `config` is the table database's encryption parameter; both ignore it.
    tabledb::ByteSegment Encrypt(const tabledb::ByteSegment& data, const std::string& config) override;
    tabledb::ByteSegment Decrypt(const tabledb::ByteSegment& data, const std::string& config) override;

    // The range's own array when it covers the whole array from offset 0,
    // otherwise a copy of the range's bytes.
    static std::shared_ptr<std::vector<uint8_t>> ToArray(const tabledb::ByteSegment& segment);

    // PBKDF2 with HMAC-SHA1 (RFC 2898).
    static std::vector<uint8_t> Pbkdf2HmacSha1(std::string_view password, std::span<const uint8_t> salt,
                                               int iterations, size_t length);
    // The cipher with explicit settings (tools and tests).
    static std::vector<uint8_t> Cipher(bool encrypt, std::span<const uint8_t> data, std::string_view password,
                                       std::span<const uint8_t> salt);

private:
    static const std::string password;
    static const std::vector<uint8_t> SALT;
};
