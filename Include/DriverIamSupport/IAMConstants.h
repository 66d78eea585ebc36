#ifndef VIREO_DRIVERIAMSUPPORT_IAMCONSTANTS_H
#define VIREO_DRIVERIAMSUPPORT_IAMCONSTANTS_H

#include <cstdint>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace DriverIamSupport
{
    // The component every record of this layer names.
    constexpr const char* IAM_LOG_COMPONENT = "Vireo::DriverIamSupport";

    // The message component of this layer's errors (message file "DSIamMessages").
    constexpr vireo_int32 IAM_ERROR_COMPONENT_ID = 860;

    // The one message key of this layer; its parameter names the problem.
    constexpr const char* IAM_CONNECTION_ERROR_KEY = "IAMConnectionError";

    // The SQLSTATE of every error of this layer.
    constexpr const char* IAM_CONNECTION_ERROR_STATE = "08S01";

    // The body type of the identity providers' form posts.
    constexpr const char* IAM_FORM_CONTENT_TYPE = "application/x-www-form-urlencoded; charset=utf-8";

    // The identity provider's client's waits until the connection gives
    // its own: a connection's defaults ("ConnectTimeout" 0 takes the
    // service clients' one second, "RequestTimeout" is 15 s).
    constexpr std::int32_t IAM_DEFAULT_CONNECT_TIMEOUT_MS = 1000;
    constexpr std::int32_t IAM_DEFAULT_REQUEST_TIMEOUT_MS = 15000;

    // Cached credentials are reused while more than this is left of them.
    constexpr std::int64_t IAM_CACHE_MIN_REMAINING_MS = 4999;
}
}

#endif
