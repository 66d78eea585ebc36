#include "DriverSupport/DSEncryptionProperties.h"

#include "DriverSupport/DSErrorUtils.h"

namespace Vireo
{
namespace DriverSupport
{
    DSEncryptionProperties::DSEncryptionProperties()
        : m_separator("_"),
          m_prefix("_"),
          m_key(nullptr),
          m_salt(nullptr),
          m_keyLength(0),
          m_mode(0),
          m_usePrefix(false),
          m_requireSalt(true)
    {
    }

    DSEncryptionProperties::DSEncryptionProperties(std::string in_tag, std::string in_separator,
                                                   std::string in_prefix,
                                                   const unsigned char* in_key,
                                                   const unsigned char* in_salt,
                                                   vireo_int16 in_keyLength, vireo_uint32 in_mode,
                                                   bool in_usePrefix, bool in_requireSalt)
        : m_tag(std::move(in_tag)),
          m_separator(std::move(in_separator)),
          m_prefix(std::move(in_prefix)),
          m_key(in_key),
          m_salt(in_salt),
          m_keyLength(in_keyLength),
          m_mode(in_mode),
          m_usePrefix(in_usePrefix),
          m_requireSalt(in_requireSalt)
    {
        if (m_usePrefix && (0 != m_mode))
        {
            ThrowDSError("DSInvalidEncryptionPropertiesError");
        }
    }
}
}
