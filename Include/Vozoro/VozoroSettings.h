#ifndef VIREO_VOZORO_VOZOROSETTINGS_H
#define VIREO_VOZORO_VOZOROSETTINGS_H

#include <memory>
#include <string>
#include <vector>

#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"
#include "DriverIamSupport/DriverIamSettings.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
}

namespace Vozoro
{
    // Every setting of one connection, with the defaults a new connection
    // starts from. The connection owns the only instance and fills it while it
    // connects; statements and the service client keep references and only
    // read it, except for the connected flag, the metadata method and the
    // connection-test flag (see each).
    struct VozoroSettings : public DriverIamSupport::DriverIamSettings
    {
        // The authentication part, which the credentials factory reads.
        typedef DriverIamSupport::DriverIamSettings IamSettings;

        // The defaults; in_environmentLog is the environment's log (not owned)
        // and in_caDirectory the folder of the trusted-certificates default.
        VozoroSettings(Support::ILogger* in_environmentLog, const std::string& in_caDirectory);

        // Reads the driver-wide "use-streaming-api-fallback": on only for the
        // exact text "1".
        static bool ReadStreamingFallback();

        std::shared_ptr<DriverSupport::Proxy> m_proxy;
        std::vector<Support::vireo_wstring> m_tableTypes;
        std::string m_awsRegion;
        std::string m_catalog;
        std::string m_schema;
        std::string m_userAgent;
        std::string m_endpointOverride;
        std::string m_lakeFormationEndpointOverride;
        std::string m_stsEndpointOverride;
        std::string m_glueEndpointOverride;
        std::string m_streamingEndpointOverride;
        std::string m_streamingClientPort;
        std::string m_proxyScheme;
        std::string m_workgroup;
        std::string m_s3OutputLocation;
        // 0 NOT_SET, 1 SSE_S3, 2 SSE_KMS, 3 CSE_KMS.
        vireo_int32 m_s3OutputEncOption;
        std::string m_s3OutputEncKmsKey;
        vireo_int32 m_reusedResultMaxAgeInMinutes;
        vireo_uint32 m_numResultSetBuffers;
        vireo_int32 m_rowsToFetchPerBlock;
        vireo_int32 m_streamingResultQueueSize;
        vireo_int32 m_stringColumnLength;
        vireo_int32 m_binaryColumnLength;
        vireo_int32 m_complexTypeColumnLength;
        vireo_uint32 m_maxConnections;
        // Seconds.
        vireo_int32 m_connectTimeout;
        vireo_int32 m_requestTimeout;
        vireo_int32 m_glueDetectionMaxRetry;
        vireo_int32 m_glueDetectionScaleFactor;
        vireo_int32 m_streamOpenAttempts;
        // Milliseconds.
        vireo_uint32 m_maxQueryExecutionPollingInterval;
        vireo_uint32 m_minQueryExecutionPollingInterval;
        vireo_uint32 m_queryExecutionPollingIntervalMultiplier;
        Aws::Utils::Array<std::string> m_nonProxyHosts;
        Support::ILogger* m_environmentLog;
        bool m_useSqlUnicodeTypes;
        bool m_odbc2Behaviour;
        bool m_parseBadResultRowsAsTabDelimited;
        bool m_suppressWarningDuringFetch;
        bool m_verifySsl;
        bool m_useSystemTrustStore;
        bool m_allowHostNameCommonNameMismatch;
        bool m_enableResultReuse;
        bool m_useMultipleBuffering;
        // False while connecting; true once the service client is built.
        bool m_isConnected;
        // The service client turns it off after a successful listing.
        bool m_connectionTest;
        bool m_useResultsetStreaming;
        bool m_useStreamingApiFallback;
        bool m_useSingleCatalogAndSchema;
        // 0 Auto, 1 Glue, 2 Query, 3 ProxyAPI; the service client replaces Auto.
        vireo_int32 m_metadataRetrievalMethod;
    };
}
}

#endif
