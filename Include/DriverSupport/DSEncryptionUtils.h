#ifndef VIREO_DRIVERSUPPORT_DSENCRYPTIONUTILS_H
#define VIREO_DRIVERSUPPORT_DSENCRYPTIONUTILS_H

#include <string>

#include "DriverSupport/DSEncryptionProperties.h"
#include "Support/AutoArrayPtr.h"

namespace Vireo
{
namespace DriverSupport
{
    // Static helpers over OpenSSL's libcrypto. Each call creates and frees
    // its own OpenSSL objects, so all of them are reentrant.
    //
    // Errors are ErrorExceptions of component 110 ("DSMessages"), except
    // hmac's, which throws a bare const char*.
    class DSEncryptionUtils
    {
    public:
        // Standard Base64 without line breaks; zero bytes give "".
        static void Base64Encode(const unsigned char* in_data, vireo_uint32 in_length,
                                 std::string& out_encoded);

        // Standard padded Base64 without line breaks. A character outside the
        // alphabet or text that decodes short raises
        // "DSInvalidBase64EncodedStringError" with the input length.
        static void Base64Decode(const std::string& in_encoded,
                                 Support::AutoArrayPtr<unsigned char>& out_decoded);

        // Pads unpadded Base64, then decodes as above; the result carries one
        // extra zero byte. A length of 4n + 1 raises
        // "DSInvalidBase64EncodedStringLenError".
        static void Base64PadAndDecode(const std::string& in_encoded,
                                       Support::AutoArrayPtr<unsigned char>& out_decoded);

        // SHA-256 into the 32 bytes at out_hash; returns out_hash.
        static char* SHA2Hash(const char* in_data, vireo_uint32 in_length, char* out_hash);

        // A digest by OpenSSL name ("SHA256"); out_hash must hold its size.
        // Returns EVP_Q_digest's result, 1 on success.
        static int EVP_Q_digestHash(const char* in_digestName, const char* in_data,
                                    vireo_uint32 in_length, char* out_hash);

        // HMAC-SHA-256; returns the bytes written (32). An in_outLength below
        // 32 throws the bare text (const char*), not an ErrorException.
        static vireo_uint32 hmac(Support::AutoArrayPtr<unsigned char>& in_key,
                                 const std::string& in_data, unsigned char* out_hmac,
                                 vireo_uint32 in_outLength);

        // The traditional crypt(3) DES hash: 13 characters. Kept for stored
        // values only; it is far too weak for anything new.
        static void DESEncrypt(const std::string& in_password, const std::string& in_salt,
                               std::string& out_hash);

        // RAND_bytes; returns its result (1 on success).
        static int GenerateRandomBytes(unsigned char* out_buffer, vireo_uint32 in_length);

        // The stored form of an obfuscated setting value: the marker (with
        // m_usePrefix and m_mode 0), then the AES-256-CTR ciphertext in
        // upper-case hex. The format is what users keep in odbc.ini: the key
        // derivation must never change. in_unused is not consulted.
        static void EncryptToHex(const std::string& in_clearText, std::string& out_text,
                                 const DSEncryptionProperties& in_properties, bool in_unused);

        // Reverses EncryptToHex. With m_usePrefix, a text without the marker
        // (any case) is only hex-decoded. "" gives "" without any key check.
        static void DecryptFromHex(const std::string& in_text, std::string& out_clearText,
                                   const DSEncryptionProperties& in_properties);
    };
}
}

#endif
