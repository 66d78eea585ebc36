#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "DriverSupport/DSEncryptionUtils.h"
#include "Support/ErrorException.h"

using namespace Vireo::DriverSupport;
using namespace Vireo::Support;

namespace
{
    const unsigned char KEY[] = "0123456789abcdef0123456789abcdef";
    const unsigned char SALT[] = "saltsalt";
    const std::string CLEAR = "Secret pwd!";
    // Computed once outside this code: EVP_BytesToKey (SHA-256, count 5) in
    // Python's hashlib, then `openssl enc -aes-256-ctr -K .. -iv ..`.
    const std::string SALTED_HEX = "60EBBAAC4A4F19B9D4BDAD";
    const std::string UNSALTED_HEX = "9305A22F5411EBCC851755";

    DSEncryptionProperties Properties(const unsigned char* in_salt, bool in_usePrefix,
                                      const unsigned char* in_key = KEY)
    {
        return DSEncryptionProperties("", "_", "enc:", in_key, in_salt, 32, 0, in_usePrefix,
                                      nullptr != in_salt);
    }

    // Runs in_call and returns the key of the ErrorException it raised ("" if none).
    template <typename F>
    std::string ErrorKey(F in_call, std::vector<std::string>* out_params = nullptr)
    {
        try
        {
            in_call();
        }
        catch (const ErrorException& e)
        {
            const std::string key = e.GetMessageKeyOrText().GetAsUTF8();
            if (0 == key.compare(0, 2, "DS"))
            {
                // This layer's own keys; the hex errors are the RUR layer's.
                EXPECT_EQ(110, e.GetComponentId());
                EXPECT_EQ(DIAG_GENERAL_ERROR, e.GetStateKey());
            }
            if (nullptr != out_params)
            {
                for (const vireo_wstring& param : e.GetMessageParams())
                {
                    out_params->push_back(param.GetAsUTF8());
                }
            }
            return e.GetMessageKeyOrText().GetAsUTF8();
        }
        return std::string();
    }

    std::string Bytes(const AutoArrayPtr<unsigned char>& in_array)
    {
        return std::string(reinterpret_cast<const char*>(in_array.Get()), in_array.GetLength());
    }
}

TEST(DSEncryptionUtilsTest, StoredFormatMatchesKnownAnswers)
{
    const struct
    {
        const char* m_name;
        const unsigned char* m_salt;
        std::string m_hex;
    } rows[] = {
        { "salted", SALT, SALTED_HEX },
        { "unsalted", nullptr, UNSALTED_HEX },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        std::string text;
        DSEncryptionUtils::EncryptToHex(CLEAR, text, Properties(row.m_salt, false), false);
        EXPECT_EQ(row.m_hex, text);
        EXPECT_EQ(2 * CLEAR.size(), text.size());
        std::string clear;
        DSEncryptionUtils::DecryptFromHex(row.m_hex, clear, Properties(row.m_salt, false));
        EXPECT_EQ(CLEAR, clear);

        // The marker is written and recognised in either case; lower-case hex reads too.
        DSEncryptionUtils::EncryptToHex(CLEAR, text, Properties(row.m_salt, true), false);
        EXPECT_EQ("enc:" + row.m_hex, text);
        for (const char* marker : { "enc:", "ENC:" })
        {
            std::string lower = row.m_hex;
            for (char& c : lower)
            {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            clear.clear();
            DSEncryptionUtils::DecryptFromHex(marker + lower, clear, Properties(row.m_salt, true));
            EXPECT_EQ(CLEAR, clear) << marker;
        }
    }
}

TEST(DSEncryptionUtilsTest, RoundTripsEveryByteAndLength)
{
    std::string clear;
    for (int i = 0; i < 300; ++i)
    {
        clear += static_cast<char>(i * 7);
        std::string text;
        std::string back;
        DSEncryptionUtils::EncryptToHex(clear, text, Properties(SALT, true), false);
        ASSERT_EQ(4 + 2 * clear.size(), text.size());
        DSEncryptionUtils::DecryptFromHex(text, back, Properties(SALT, true));
        ASSERT_EQ(clear, back) << i;
    }
}

TEST(DSEncryptionUtilsTest, MarkerlessTextIsOnlyHexDecoded)
{
    std::string out = "old";
    DSEncryptionUtils::DecryptFromHex("414243", out, Properties(SALT, true));
    EXPECT_EQ("ABC", out);
    // Empty texts need no key material at all.
    out = "old";
    DSEncryptionUtils::DecryptFromHex("", out, Properties(nullptr, false, nullptr));
    EXPECT_EQ("", out);
    out = "old";
    DSEncryptionUtils::EncryptToHex("", out, Properties(nullptr, false, nullptr), false);
    EXPECT_EQ("", out);
}

TEST(DSEncryptionUtilsTest, MissingKeyMaterialAndBadHexAreErrors)
{
    std::string out;
    const DSEncryptionProperties noKey = Properties(SALT, false, nullptr);
    const DSEncryptionProperties saltRequired("", "_", "_", KEY, nullptr, 32, 0, false, true);
    const struct
    {
        const char* m_name;
        std::function<void()> m_call;
        const char* m_key;
    } rows[] = {
        { "decrypt no key", [&] { DSEncryptionUtils::DecryptFromHex("AB", out, noKey); },
          "DSOpenSSLDecryptKeyMissingErr" },
        { "encrypt no key", [&] { DSEncryptionUtils::EncryptToHex("x", out, noKey, false); },
          "DSOpenSSLEncryptKeyMissingErr" },
        { "decrypt no salt", [&] { DSEncryptionUtils::DecryptFromHex("AB", out, saltRequired); },
          "DSOpenSSLDecryptSaltMissingErr" },
        { "encrypt no salt", [&] { DSEncryptionUtils::EncryptToHex("x", out, saltRequired, false); },
          "DSOpenSSLEncryptSaltMissingErr" },
        { "odd hex", [&] { DSEncryptionUtils::DecryptFromHex("ABC", out, Properties(SALT, false)); },
          "RURHexToBinaryConversionOddLengthError" },
        { "bad hex", [&] { DSEncryptionUtils::DecryptFromHex("AZ", out, Properties(SALT, false)); },
          "RURHexToBinaryConversionInvalidCharacterError" },
        { "prefix with mode",
          [&] { DSEncryptionProperties("", "_", "_", KEY, SALT, 32, 1, true, true); },
          "DSInvalidEncryptionPropertiesError" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        EXPECT_EQ(row.m_key, ErrorKey(row.m_call));
    }
    // Either switch alone is fine.
    EXPECT_EQ("", ErrorKey([] { DSEncryptionProperties("", "_", "_", KEY, SALT, 32, 1, false, true); }));
    EXPECT_EQ("", ErrorKey([] { DSEncryptionProperties("", "_", "_", KEY, SALT, 32, 0, true, true); }));
}

TEST(DSEncryptionUtilsTest, Base64BothWays)
{
    const struct
    {
        std::string m_bytes;
        std::string m_encoded;
    } rows[] = {
        { "", "" },
        { "A", "QQ==" },
        { "AB", "QUI=" },
        { "ABC", "QUJD" },
        { std::string("\0\xff\x10\x80", 4), "AP8QgA==" },
        { std::string(100, 'z'), std::string() },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_encoded);
        std::string encoded = "old";
        DSEncryptionUtils::Base64Encode(reinterpret_cast<const unsigned char*>(row.m_bytes.data()),
                                        static_cast<vireo_uint32>(row.m_bytes.size()), encoded);
        if (!row.m_encoded.empty())
        {
            EXPECT_EQ(row.m_encoded, encoded);
        }
        EXPECT_EQ(std::string::npos, encoded.find('\n'));
        AutoArrayPtr<unsigned char> decoded;
        DSEncryptionUtils::Base64Decode(encoded, decoded);
        EXPECT_EQ(row.m_bytes, Bytes(decoded));

        // Unpadded text: the same bytes and one zero byte after them.
        AutoArrayPtr<unsigned char> padded;
        DSEncryptionUtils::Base64PadAndDecode(encoded.substr(0, encoded.find('=')), padded);
        EXPECT_EQ(row.m_bytes + '\0', Bytes(padded));
    }
}

TEST(DSEncryptionUtilsTest, MalformedBase64IsRefusedWithItsLengthOnly)
{
    const struct
    {
        const char* m_text;
        bool m_pad;
        const char* m_key;
        const char* m_param;
    } rows[] = {
        { "Q", true, "DSInvalidBase64EncodedStringLenError", "1" },
        { "QUJDR", true, "DSInvalidBase64EncodedStringLenError", "5" },
        { "QU!=", false, "DSInvalidBase64EncodedStringError", "4" },
        { "Q===", false, "DSInvalidBase64EncodedStringError", "4" },
        { "====", false, "DSInvalidBase64EncodedStringError", "4" },
        { "QU!", true, "DSInvalidBase64EncodedStringError", "3" },
        { "QUI", false, "DSInvalidBase64EncodedStringError", "3" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_text);
        std::vector<std::string> params;
        AutoArrayPtr<unsigned char> out;
        EXPECT_EQ(row.m_key, ErrorKey(
                                 [&] {
                                     if (row.m_pad)
                                     {
                                         DSEncryptionUtils::Base64PadAndDecode(row.m_text, out);
                                     }
                                     else
                                     {
                                         DSEncryptionUtils::Base64Decode(row.m_text, out);
                                     }
                                 },
                                 &params));
        EXPECT_EQ(std::vector<std::string>(1, row.m_param), params);
    }
}

TEST(DSEncryptionUtilsTest, DigestsAgainstPublishedVectors)
{
    // RFC 4231 test case 1.
    AutoArrayPtr<unsigned char> key;
    key.Reset(new unsigned char[20], 20);
    std::memset(key.Get(), 0x0b, 20);
    unsigned char mac[33] = {};
    mac[32] = 0xA5;
    EXPECT_EQ(32u, DSEncryptionUtils::hmac(key, "Hi There", mac, 32));
    std::string hex;
    for (int i = 0; i < 32; ++i)
    {
        char digits[3];
        std::snprintf(digits, sizeof(digits), "%02x", mac[i]);
        hex += digits;
    }
    EXPECT_EQ("b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7", hex);
    EXPECT_EQ(0xA5, mac[32]);
    try
    {
        DSEncryptionUtils::hmac(key, "Hi There", mac, 31);
        ADD_FAILURE() << "no exception";
    }
    catch (const char* e)
    {
        EXPECT_STREQ("Insufficient buffer size for HMAC result. Expected at least 32 bytes.", e);
    }

    const unsigned char abc[] = { 0xba, 0x78, 0x16, 0xbf, 0x8f, 0x01, 0xcf, 0xea, 0x41, 0x41, 0x40,
                                  0xde, 0x5d, 0xae, 0x22, 0x23, 0xb0, 0x03, 0x61, 0xa3, 0x96, 0x17,
                                  0x7a, 0x9c, 0xb4, 0x10, 0xff, 0x61, 0xf2, 0x00, 0x15, 0xad };
    char digest[32] = {};
    EXPECT_EQ(digest, DSEncryptionUtils::SHA2Hash("abc", 3, digest));
    EXPECT_EQ(0, std::memcmp(abc, digest, 32));
    char named[32] = {};
    EXPECT_EQ(1, DSEncryptionUtils::EVP_Q_digestHash("SHA256", "abc", 3, named));
    EXPECT_EQ(0, std::memcmp(abc, named, 32));
    EXPECT_EQ(0, DSEncryptionUtils::EVP_Q_digestHash("NoSuchDigest", "abc", 3, named));

    // From glibc's crypt(3).
    std::string crypted;
    DSEncryptionUtils::DESEncrypt("password", "ab", crypted);
    EXPECT_EQ("abJnggxhB/yWI", crypted);

    unsigned char random[64] = {};
    EXPECT_EQ(1, DSEncryptionUtils::GenerateRandomBytes(random, sizeof(random)));
    EXPECT_NE(std::string(64, '\0'), std::string(reinterpret_cast<char*>(random), 64));
}
