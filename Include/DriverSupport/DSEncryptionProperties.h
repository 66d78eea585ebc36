#ifndef VIREO_DRIVERSUPPORT_DSENCRYPTIONPROPERTIES_H
#define VIREO_DRIVERSUPPORT_DSENCRYPTIONPROPERTIES_H

#include <string>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace DriverSupport
{
    // How an obfuscated setting value is decoded. The key material and the
    // salt belong to the caller and must outlive these properties; this
    // layer holds none of its own.
    struct DSEncryptionProperties
    {
        // The built-in defaults: no key material, no marker, salt required.
        DSEncryptionProperties();

        // Raises "DSInvalidEncryptionPropertiesError" for in_usePrefix with a
        // non-zero in_mode: such values are written without the marker that
        // reading then demands, so they would never read back.
        DSEncryptionProperties(std::string in_tag, std::string in_separator, std::string in_prefix,
                               const unsigned char* in_key, const unsigned char* in_salt,
                               vireo_int16 in_keyLength, vireo_uint32 in_mode, bool in_usePrefix,
                               bool in_requireSalt);

        // Carried for the callers; nothing in this layer reads them.
        std::string m_tag;
        std::string m_separator;
        // Opens an obfuscated value when m_usePrefix is set.
        std::string m_prefix;
        // The key material, of which the first m_keyLength bytes are used.
        const unsigned char* m_key;
        // 8 bytes, or null.
        const unsigned char* m_salt;
        vireo_int16 m_keyLength;
        // Non-zero: the marker is not written.
        vireo_uint32 m_mode;
        bool m_usePrefix;
        bool m_requireSalt;
    };
}
}

#endif
