/*
 * Holds the encryptor to results worked out elsewhere and to its own rules on lengths, ranges and
 * refusals. Key derivation is compared with fixed vectors, then with Python for the configured
 * password and salt; the key and IV printed there go to openssl, whose files are compared with the
 * encryptor in both directions. That last test needs python3 and openssl to be runnable from the
 * shell.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <numeric>

#include <fmt/format.h>

#include "foundation/tables/TableDatabaseEncryptor.h"
#include "settings/ContentSettings.h"
#include "support/Command.h"
#include "support/TestWorld.h"

using tabledb::ByteSegment;

namespace {

// Values count up from start and wrap after 255, so Bytes(1000) repeats its pattern every 256
// bytes.
std::vector<uint8_t> Bytes(size_t n, uint8_t start = 1) {
    std::vector<uint8_t> v(n);
    std::iota(v.begin(), v.end(), start);
    return v;
}

std::string Hex(std::span<const uint8_t> b) {
    std::string s;
    for (uint8_t c : b) s += fmt::format("{:02x}", c);
    return s;
}

std::vector<uint8_t> Vec(const ByteSegment& s) { return {s.Bytes().begin(), s.Bytes().end()}; }

// A failing command is recorded as a test failure but does not stop the test, so a caller that
// cuts up the output should check its length first. The output keeps its trailing newline.
std::string Shell(const std::string& cmd) {
    auto r = testsupport::RunCommand(cmd);
    EXPECT_EQ(r.status, 0) << cmd;
    return r.out;
}

void WriteFile(const std::string& path, std::span<const uint8_t> b) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(Pbkdf2HmacSha1, MatchesTheRfc6070Vectors) {
    struct Case {
        std::string password, salt;
        int iterations;
        size_t length;
        const char* hex;
    };
    // The 25-byte case needs more than one 20-byte SHA-1 digest, so it covers joining a second
    // block and cutting it short. The last case passes explicit lengths because a plain literal
    // would end at the embedded zero byte.
    const Case cases[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const auto& c : cases) {
        auto salt = std::span(reinterpret_cast<const uint8_t*>(c.salt.data()), c.salt.size());
        EXPECT_EQ(Hex(TableDatabaseEncryptor::Pbkdf2HmacSha1(c.password, salt, c.iterations, c.length)), c.hex)
            << c.password << " / " << c.iterations;
    }
}

TEST(TableDatabaseEncryptor, LengthsAndRoundTrips) {
    TableDatabaseEncryptor enc;
    struct Case {
        size_t plain, cipher;
    };
    // Padding is added even to whole blocks, so 0 bytes become 16 and 16 become 32. For 1000
    // bytes, 62 full blocks leave 8 over, which are padded to make 63 blocks, or 1008.
    for (Case c : {Case{0, 16}, Case{1, 16}, Case{15, 16}, Case{16, 32}, Case{17, 32}, Case{1000, 1008}}) {
        auto x = Bytes(c.plain);
        ByteSegment sealed = enc.Encrypt(ByteSegment(x), "ignored");
        EXPECT_EQ(sealed.Count(), c.cipher) << c.plain;
        EXPECT_TRUE(sealed.IsWhole());
        EXPECT_EQ(Vec(enc.Decrypt(sealed, "")), x) << c.plain;
    }
    // The parameter is ignored, and every call derives the same key again.
    auto x = Bytes(40);
    // Equal output also needs an equal IV: it is derived together with the key, not drawn at
    // random.
    EXPECT_EQ(Vec(enc.Encrypt(ByteSegment(x), "a")), Vec(enc.Encrypt(ByteSegment(x), "b")));
}

TEST(TableDatabaseEncryptor, ARangeInsideALargerArrayEnciphersOnlyItsOwnBytes) {
    TableDatabaseEncryptor enc;
    auto whole = std::make_shared<std::vector<uint8_t>>(Bytes(64));
    // The arguments are offset and count, not begin and end: this covers indexes 10 to 29, which
    // hold the values 11 to 30.
    ByteSegment middle(whole, 10, 20);
    std::vector<uint8_t> own(whole->begin() + 10, whole->begin() + 30);
    EXPECT_EQ(Vec(enc.Encrypt(middle, "")), Vec(enc.Encrypt(ByteSegment(own), "")));

    EXPECT_EQ(TableDatabaseEncryptor::ToArray(ByteSegment(whole, 0, 64)), whole);  // the array itself
    auto copy = TableDatabaseEncryptor::ToArray(middle);
    // The pointers are compared here and the contents on the next line: a partial range has to get
    // an array of its own.
    EXPECT_NE(copy, whole);
    EXPECT_EQ(*copy, own);
    // 60 + 10 passes the end at 64, so the constructor itself refuses the range.
    EXPECT_THROW(ByteSegment(whole, 60, 10), std::out_of_range);
}

TEST(TableDatabaseEncryptor, RefusesBytesThatAreNotItsCiphertext) {
    TableDatabaseEncryptor enc;
    auto sealed = Vec(enc.Encrypt(ByteSegment(Bytes(20)), ""));
    std::vector<std::vector<uint8_t>> bad = {
        {},                                            // no block at all
        std::vector<uint8_t>(sealed.begin(), sealed.end() - 1),  // not whole blocks
        Vec(ByteSegment(TableDatabaseEncryptor::Cipher(true, Bytes(20), "other password", Bytes(16)))),
    };
    for (auto& b : bad) {
        // Two outcomes pass: a CipherError, or output that differs from the plaintext.
        try {
            auto out = Vec(enc.Decrypt(ByteSegment(b), ""));
            // A wrong key passes the padding check about once in 256; it must not give the plaintext.
            EXPECT_NE(out, Bytes(20));
        } catch (const TableDatabaseEncryptor::CipherError&) {
        }
    }
    // Here the throw is required. 20 bytes seal to 32, and the 31 left after the cut are not a
    // multiple of 16.
    EXPECT_THROW(enc.Decrypt(ByteSegment(std::vector<uint8_t>(sealed.begin(), sealed.end() - 1)), ""),
                 TableDatabaseEncryptor::CipherError);
}

// Key material from python's hashlib, ciphertext from the openssl command line:
// neither shares code with the encryptor.
TEST(TableDatabaseEncryptor, MatchesPythonAndTheOpensslCommandLine) {
    std::string dir = testsupport::DataDir();
    std::string pwFile = dir + "/password", plainFile = dir + "/plain", sealedFile = dir + "/sealed";
    // The password travels in a file, so its bytes reach Python without shell quoting or text
    // encoding touching them.
    WriteFile(pwFile, settings::CIPHER_PASSWORD_UTF8);
    std::string salt = Hex(settings::CIPHER_SALT);

    std::string derived = Shell("python3 -c \"import hashlib,sys; pw=open(sys.argv[1],'rb').read(); "
                              "d=hashlib.pbkdf2_hmac('sha1', pw, bytes.fromhex(sys.argv[2]), 1000, 48); "
                              "print(d[:32].hex(), d[32:].hex())\" '" +
                              pwFile + "' " + salt);
    // 64 hex digits of key, a space, 32 of IV and a newline make 98 characters. The IV therefore
    // starts at 65, after the space.
    ASSERT_EQ(derived.size(), 64u + 1 + 32 + 1) << derived;
    std::string key = derived.substr(0, 64), iv = derived.substr(65, 32);
    // The view takes its length from the array size, so no terminating zero is needed or looked
    // for.
    std::string_view pw(reinterpret_cast<const char*>(settings::CIPHER_PASSWORD_UTF8),
                        sizeof settings::CIPHER_PASSWORD_UTF8);
    EXPECT_EQ(Hex(TableDatabaseEncryptor::Pbkdf2HmacSha1(pw, settings::CIPHER_SALT, 1000, 48)), key + iv);

    TableDatabaseEncryptor enc;
    // The sizes cover empty input, one exact block and a partial last block.
    for (size_t n : {0, 16, 1000}) {
        auto plain = Bytes(n, 7);
        WriteFile(plainFile, plain);
        // Giving -K and -iv directly bypasses openssl's own password derivation and salt header,
        // so the output file is bare ciphertext.
        Shell("openssl enc -aes-256-cbc -K " + key + " -iv " + iv + " -in '" + plainFile + "' -out '" + sealedFile + "'");
        EXPECT_EQ(Vec(enc.Encrypt(ByteSegment(plain), "")), ReadFile(sealedFile)) << n << " bytes";
        EXPECT_EQ(Vec(enc.Decrypt(ByteSegment(ReadFile(sealedFile)), "")), plain);
    }
}
