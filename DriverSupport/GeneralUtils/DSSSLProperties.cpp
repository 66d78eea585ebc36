#include "DriverSupport/DSSSLProperties.h"

namespace Vireo
{
namespace DriverSupport
{
    DSSSLProperties::DSSSLProperties() :
        m_clientKeyProperties(nullptr),
        m_keyPrefix(""),
        m_aliasKeyPrefix(nullptr),
        m_isTwoWaySslAllowed(false),
        m_flag1(false),
        m_defaultAllowDetailedSslErrorMessages(false),
        m_flag2(false),
        m_defaultUseWincrypt(true)
    {
    }
}
}
