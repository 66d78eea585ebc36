#ifndef VIREO_VOZORO_TQCONSTANTS_H
#define VIREO_VOZORO_TQCONSTANTS_H

#include "DriverSupport/DSHttpProxyProperties.h"
#include "DriverSupport/DSUidPwdProperties.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Vozoro
{
    // The log component of every line of this layer.
    constexpr const char* TQ_LOG_COMPONENT = "Vireo::Tessera";
    // The message component of the layer's message file "TQMessages".
    constexpr int TQ_MESSAGE_COMPONENT = 101;
    // The class names of log lines written by more than one source file.
    constexpr const char* TQ_CLIENT_CLASS = "TQClient";
    constexpr const char* TQ_CONNECTION_CLASS = "TQConnection";

    // Authentication types.
    constexpr const char* DEFAULT_AUTH_NAME_ALIAS = "Default";
    constexpr const char* DEFAULT_AUTH_NAME = "Default Credentials";
    constexpr const char* IAM_CREDENTIALS_AUTH_NAME = "IAM Credentials";
    constexpr const char* IAM_PROFILE_AUTH_NAME = "IAM Profile";
    constexpr const char* INSTANCE_PROFILE_AUTH_NAME = "Instance Profile";
    // The plug-in label of static keys.
    constexpr const char* IAM_AUTH_LABEL = "IAM";

    // Metadata retrieval methods, in the order of their codes 0 to 3.
    constexpr const char* AUTO_DETECT_GLUE = "Auto";
    constexpr const char* GET_METADATA_FROM_GLUE = "Glue";
    constexpr const char* GET_METADATA_WITH_QUERY = "Query";
    constexpr const char* GET_METADATA_WITH_PROXY_API = "ProxyAPI";

    // Vozoro type names.
    constexpr const char* INT_TYPE_NAME = "int";
    constexpr const char* INTEGER_TYPE_NAME = "integer";
    constexpr const char* BINARY_TYPE_NAME = "binary";
    constexpr const char* VARBINARY_TYPE_NAME = "varbinary";
    constexpr const char* STRING_TYPE_NAME = "string";
    constexpr const char* CHAR_TYPE_NAME = "char";
    constexpr const char* WCHAR_TYPE_NAME = "wchar";
    constexpr const char* VARCHAR_TYPE_NAME = "varchar";
    constexpr const char* WVARCHAR_TYPE_NAME = "wvarchar";
    constexpr const char* DECIMAL_TYPE_NAME = "decimal";
    constexpr const char* ARRAY_TYPE_NAME = "array";
    constexpr const char* MAP_TYPE_NAME = "map";
    constexpr const char* STRUCT_TYPE_NAME = "struct";
    constexpr const char* ROW_TYPE_NAME = "row";
    constexpr const char* TIMESTAMP_WITH_TIME_ZONE_TYPE_NAME = "timestamp with time zone";

    // Proxy schemes.
    constexpr const char* HTTP_SCHEME_NAME = "HTTP";
    constexpr const char* HTTPS_SCHEME_NAME = "HTTPS";

    // Result encryption options, in the order of their codes 0 to 3.
    constexpr const char* NOT_SET_ENC_TYPE = "NOT_SET";
    constexpr const char* SSE_S3_ENC_TYPE = "SSE_S3";
    constexpr const char* SSE_KMS_ENC_TYPE = "SSE_KMS";
    constexpr const char* CSE_KMS_ENC_TYPE = "CSE_KMS";

    // The catalog the service uses when a request names none.
    constexpr const char* DEFAULT_CATALOG_NAME = "AwsDataCatalog";

    // The longest statement text the service starts, in characters: it
    // bounds every value the driver writes into one.
    constexpr vireo_int32 MAX_STATEMENT_LENGTH = 262144;

    using DriverSupport::DS_PROXY_AUTH_TYPE_KEY;
    using DriverSupport::DS_PROXY_KRB_HOST_FQDN_KEY;
    using DriverSupport::DS_PROXY_KRB_REALM_KEY;
    using DriverSupport::DS_PROXY_KRB_SERVICE_NAME_KEY;

    // "UID", "PWD" and "EncryptedPWD", both required.
    extern const DriverSupport::DSUidPwdProperties TQ_UID_PWD_PROPERTIES;
    // The standard proxy keys, none of the credentials required.
    extern const DriverSupport::DSHttpProxyProperties TQ_PROXY_PROPS;
}
}

#endif
