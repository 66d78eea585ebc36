/*
 * Defines two namespace-wide constants, each built from its own default-constructed encryption
 * properties during static initialization, so initializers of statics in other files cannot count
 * on them.
 */
#include "Vozoro/TQConstants.h"

#include "DriverSupport/DSEncryptionProperties.h"

namespace Vireo
{
namespace Vozoro
{
    // The four strings share one type, so swapping two still compiles; keep their order.
    const DriverSupport::DSUidPwdProperties TQ_UID_PWD_PROPERTIES(DriverSupport::DSEncryptionProperties(),
                                                                  Support::vireo_wstring(L"UID"),
                                                                  Support::vireo_wstring(L"PWD"),
                                                                  Support::vireo_wstring(L"EncryptedPWD"), true,
                                                                  Support::vireo_wstring(L""), nullptr);

    const DriverSupport::DSHttpProxyProperties TQ_PROXY_PROPS{ DriverSupport::DSEncryptionProperties() };
}
}
