/*
 * Enciphers and deciphers whole byte segments in memory through OpenSSL. Encrypt and Decrypt both
 * turn their segment into an array and pass it to the shared Cipher routine with the password and
 * salt from the settings; Cipher derives key material, runs the cipher and returns a new array.
 * Failures surface as CipherError carrying OpenSSL's own message, and no cipher state is kept
 * between calls.
 */
#include "foundation/tables/TableDatabaseEncryptor.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <fmt/format.h>

#include "settings/ContentSettings.h"

// The length is passed explicitly, so every byte of the array counts and a zero byte would not end
// the password.
const std::string TableDatabaseEncryptor::password(reinterpret_cast<const char*>(settings::CIPHER_PASSWORD_UTF8),
                                                   sizeof settings::CIPHER_PASSWORD_UTF8);
const std::vector<uint8_t> TableDatabaseEncryptor::SALT(std::begin(settings::CIPHER_SALT), std::end(settings::CIPHER_SALT));

namespace {

std::string OpenSslError() {
    unsigned long code = ERR_get_error();
    // OpenSSL queues errors per thread. The oldest is reported and the rest dropped, so a later
    // failure does not pick up a stale message.
    ERR_clear_error();
    if (!code) return "unknown cipher error";
    char buf[256];
    ERR_error_string_n(code, buf, sizeof buf);
    return buf;
}

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

}  // namespace

std::vector<uint8_t> TableDatabaseEncryptor::Pbkdf2HmacSha1(std::string_view pw, std::span<const uint8_t> salt,
                                                            int iterations, size_t length) {
    std::vector<uint8_t> out(length);
    if (PKCS5_PBKDF2_HMAC(pw.data(), static_cast<int>(pw.size()), salt.data(), static_cast<int>(salt.size()),
                          iterations, EVP_sha1(), static_cast<int>(length), out.data()) != 1)
        throw CipherError("key derivation failed: " + OpenSslError());
    return out;
}

std::vector<uint8_t> TableDatabaseEncryptor::Cipher(bool encrypt, std::span<const uint8_t> data,
                                                    std::string_view pw, std::span<const uint8_t> salt) {
    // One 48-byte stream: key = bytes 0..31, initialisation vector = bytes 32..47.
    std::vector<uint8_t> material = Pbkdf2HmacSha1(pw, salt, ITERATIONS, 48);
    std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter> ctx(EVP_CIPHER_CTX_new());
    bool ok = ctx && EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, material.data(), material.data() + 32,
                                       encrypt ? 1 : 0) == 1;
    // Wipes the key bytes before the result is tested, so they are cleared on the failure path
    // too.
    OPENSSL_cleanse(material.data(), material.size());
    if (!ok) throw CipherError("cipher set-up failed: " + OpenSslError());

    // Padding adds 1 to 16 bytes when enciphering: 20 bytes become 32, and 32 become 48. One extra
    // block is therefore always enough.
    std::vector<uint8_t> out(data.size() + 16);
    int written = 0, last = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, data.data(), static_cast<int>(data.size())) != 1)
        throw CipherError(fmt::format("{} failed: {}", encrypt ? "enciphering" : "deciphering", OpenSslError()));
    // When deciphering, the last block is held back until here, where length and padding are
    // checked; 30 bytes of input fail at this step.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
        throw CipherError(fmt::format("{} failed ({} bytes): {}", encrypt ? "enciphering" : "deciphering",
                                      data.size(), OpenSslError()));
    out.resize(static_cast<size_t>(written + last));
    return out;
}

std::shared_ptr<std::vector<uint8_t>> TableDatabaseEncryptor::ToArray(const tabledb::ByteSegment& segment) {
    // Shares the array without copying. Cipher only reads it and writes to a new one.
    if (segment.IsWhole()) return segment.Array();
    auto b = segment.Bytes();
    return std::make_shared<std::vector<uint8_t>>(b.begin(), b.end());
}

tabledb::ByteSegment TableDatabaseEncryptor::Encrypt(const tabledb::ByteSegment& data, const std::string&) {
    auto bytes = ToArray(data);
    return tabledb::ByteSegment(Cipher(true, *bytes, password, SALT));
}

tabledb::ByteSegment TableDatabaseEncryptor::Decrypt(const tabledb::ByteSegment& data, const std::string&) {
    auto bytes = ToArray(data);
    return tabledb::ByteSegment(Cipher(false, *bytes, password, SALT));
}
