#include "Vozoro/VozoroSettings.h"

#include "Support/VireoSettingReader.h"
#include "Vozoro/TQConstants.h"

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        constexpr vireo_int32 DEFAULT_ROWS_PER_BLOCK = 10000;
        constexpr vireo_uint32 DEFAULT_MAX_POLLING_INTERVAL_MS = 1800000;
        constexpr vireo_uint32 DEFAULT_MIN_POLLING_INTERVAL_MS = 5;
        constexpr vireo_uint32 DEFAULT_POLLING_MULTIPLIER = 2;
    }

    VozoroSettings::VozoroSettings(Support::ILogger* in_environmentLog,
                                   const std::string& in_caDirectory) :
        m_catalog(DEFAULT_CATALOG_NAME),
        m_schema("default"),
        m_streamingClientPort("444"),
        m_proxyScheme(HTTP_SCHEME_NAME),
        m_workgroup("primary"),
        m_s3OutputEncOption(0),
        m_reusedResultMaxAgeInMinutes(60),
        m_numResultSetBuffers(2),
        m_rowsToFetchPerBlock(DEFAULT_ROWS_PER_BLOCK),
        m_streamingResultQueueSize(2 * DEFAULT_ROWS_PER_BLOCK),
        m_stringColumnLength(255),
        m_binaryColumnLength(32767),
        m_complexTypeColumnLength(65535),
        m_maxConnections(25),
        m_connectTimeout(1),
        m_requestTimeout(15),
        m_glueDetectionMaxRetry(5),
        m_glueDetectionScaleFactor(0),
        m_streamOpenAttempts(3),
        m_maxQueryExecutionPollingInterval(DEFAULT_MAX_POLLING_INTERVAL_MS),
        m_minQueryExecutionPollingInterval(DEFAULT_MIN_POLLING_INTERVAL_MS),
        m_queryExecutionPollingIntervalMultiplier(DEFAULT_POLLING_MULTIPLIER),
        m_environmentLog(in_environmentLog),
        m_useSqlUnicodeTypes(false),
        m_odbc2Behaviour(false),
        m_parseBadResultRowsAsTabDelimited(true),
        m_suppressWarningDuringFetch(true),
        m_verifySsl(true),
        m_useSystemTrustStore(false),
        m_allowHostNameCommonNameMismatch(false),
        m_enableResultReuse(false),
        m_useMultipleBuffering(true),
        m_isConnected(false),
        m_connectionTest(true),
        m_useResultsetStreaming(true),
        m_useStreamingApiFallback(ReadStreamingFallback()),
        m_useSingleCatalogAndSchema(false),
        m_metadataRetrievalMethod(0)
    {
        m_idpPort = 443;
        m_idpResponseTimeout = 120;
        m_listenPort = 7890;
        m_loginUrl = "login_url";
        m_caFile = in_caDirectory + "cacerts.pem";
        m_verifySsl = true;
        IamSettings::m_verifySsl = true;
    }

    bool VozoroSettings::ReadStreamingFallback()
    {
        return "1" == Support::VireoSettingReader::ReadSetting("use-streaming-api-fallback");
    }
}
}
