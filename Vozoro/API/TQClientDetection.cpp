// At connect: settling the "Auto" metadata method (Glue or catalog
// statements), confirming the metadata API's catalog, and the connection test.

#include "Vozoro/TQClient.h"

#include <aws/core/client/DefaultRetryStrategy.h>
#include <aws/glue/GlueClient.h>

#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Vozoro/TQConstants.h"
#include "Vozoro/TQExecutionContext.h"
#include "Vozoro/VozoroSettings.h"

using namespace Vireo::Support;
namespace GlueModel = Aws::Glue::Model;

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        // The core error types after which Glue is taken as absent without
        // comparing schema lists.
        constexpr int DETECTION_SERVICE_UNAVAILABLE = 12;
        // Both numbers are compared with the SDK's error type after a cast to int, so they have to
        // match the SDK's own numbering.
        constexpr int DETECTION_NETWORK_CONNECTION = 99;
    }

    // Runs at connect and leaves the settings ready for the metadata calls, which switch on
    // m_metadataRetrievalMethod. An explicitly chosen Glue or query method passes both branches
    // untouched and goes straight to the connection test.
    void TQClient::SettleMetadataAccess(const Aws::Client::ClientConfiguration& in_glueConfiguration,
                                        const std::shared_ptr<Aws::Auth::AWSCredentialsProvider>& in_provider)
    {
        if (METADATA_AUTO == m_settings.m_metadataRetrievalMethod)
        {
            CheckGlueSupport(in_glueConfiguration, in_provider);
        }
        else if (METADATA_PROXY_API == m_settings.m_metadataRetrievalMethod)
        {
            GetCatalogIdWithProxyApi(m_settings.m_catalog);
        }
        // A listing above that succeeded has turned the test off already.
        if (m_settings.m_connectionTest)
        {
            // After "Auto" this is reached when detection ended on error type 12 or 99: the method
            // is then METADATA_QUERY and the test runs "Select 1". The other detection results
            // have switched the test off through a listing or a successful status call.
            CheckVozoroConnection();
        }
    }

    // Takes the configuration by value, because the retry strategy set below must not reach the
    // caller's copy.
    void TQClient::CheckGlueSupport(Aws::Client::ClientConfiguration in_configuration,
                                    const std::shared_ptr<Aws::Auth::AWSCredentialsProvider>& in_provider)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "CheckGlueSupport");
        DEBUG_LOG(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "CheckGlueSupport",
                  "Performing AWS Glue availability detection.");
        in_configuration.retryStrategy = std::make_shared<Aws::Client::DefaultRetryStrategy>(
            m_settings.m_glueDetectionMaxRetry, m_settings.m_glueDetectionScaleFactor);
        // Declared outside the block so that the result outlives the short-lived detector client.
        GlueModel::GetCatalogImportStatusOutcome outcome;
        {
            // Only this one call runs with the detection's retry budget.
            const Aws::Glue::GlueClient detector(in_provider, in_configuration);
            outcome = detector.GetCatalogImportStatus(GlueModel::GetCatalogImportStatusRequest());
        }
        if (outcome.IsSuccess())
        {
            // A successful call alone does not select Glue: the import must also be completed. If
            // it is not, catalog statements are used.
            m_settings.m_metadataRetrievalMethod =
                outcome.GetResult().GetImportStatus().GetImportCompleted() ? METADATA_GLUE : METADATA_QUERY;
            DEBUG_LOG(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "CheckGlueSupport",
                      "GetCatalogImportStatusResult is valid. Setting metadata retrieval method as: %d",
                      static_cast<int>(m_settings.m_metadataRetrievalMethod));
            // The service has answered this call, so a second round trip to test the connection is
            // not needed.
            m_settings.m_connectionTest = false;
            return;
        }
        const Aws::Glue::GlueError& error = outcome.GetError();
        LogGlueClientError(error.GetErrorType(), error.GetResponseCode(), error.GetExceptionName(),
                           error.GetMessage(), "GetCatalogImportStatus");
        const int type = static_cast<int>(error.GetErrorType());
        if ((DETECTION_SERVICE_UNAVAILABLE == type) || (DETECTION_NETWORK_CONNECTION == type))
        {
            // The connection test stays as configured here, since nothing has yet shown that the
            // query service answers.
            m_settings.m_metadataRetrievalMethod = METADATA_QUERY;
            return;
        }

        DEBUG_LOG(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "CheckGlueSupport",
                  "Trying to detect AWS Glue availability by comparing the schema list returned by GetDatabases "
                  "Glue API and SHOW SCHEMAS query.");
        // Set ahead of the comparison as the result that stands when both lists agree; the
        // mismatch branch below replaces it.
        m_settings.m_metadataRetrievalMethod = METADATA_GLUE;
        std::vector<std::string> glueSchemas;
        try
        {
            // Names are appended page by page, so a failure on a later page leaves the earlier
            // names in the list for the comparison.
            FetchSchemasWithGlue(glueSchemas);
        }
        catch (const ErrorException& e)
        {
            DEBUG_LOG(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "CheckGlueSupport",
                      "An exception was caught during AWS Glue availability detection operation. Detail: %s",
                      e.GetMessageKeyOrText().GetAsUTF8().c_str());
        }
        std::vector<std::string> querySchemas;
        // Outside the try block: a failure of the query road is not handled here as a Glue failure
        // is. When it succeeds it also turns the connection test off.
        FetchSchemasWithQuery(querySchemas);
        // Same names in the same order, byte for byte.
        if (glueSchemas != querySchemas)
        {
            // For example, Glue listing "default" against a query listing "default" and "sales"
            // selects METADATA_QUERY, because Glue would hide a schema.
            m_settings.m_metadataRetrievalMethod = METADATA_QUERY;
        }
    }

    // Makes one cheap request on the road that metadata calls will take. The metadata API has no
    // branch, since GetCatalogIdWithProxyApi has by then listed the catalogs and cleared the test
    // flag, or thrown.
    void TQClient::CheckVozoroConnection()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "CheckVozoroConnection");
        if (METADATA_GLUE == m_settings.m_metadataRetrievalMethod)
        {
            DEBUG_LOG(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "CheckVozoroConnection",
                      "Testing connection with getDatabases().");
            GlueModel::GetDatabasesRequest request;
            // One database is enough: the outcome counts, not the names.
            request.SetMaxResults(1);
            const GlueModel::GetDatabasesOutcome outcome = m_glueClient->GetDatabases(request);
            if (!outcome.IsSuccess())
            {
                const Aws::Glue::GlueError& error = outcome.GetError();
                // No query is behind this call, hence the null context and no execution id in the
                // text.
                ThrowGlueClientError(error.GetErrorType(), error.GetResponseCode(), error.GetExceptionName(),
                                     error.GetMessage(), nullptr);
            }
            return;
        }
        if (METADATA_QUERY == m_settings.m_metadataRetrievalMethod)
        {
            DEBUG_LOG(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "CheckVozoroConnection",
                      "Testing connection with query.");
            TQExecutionContext context;
            context.m_query = "Select 1";
            // Rows are not fetched; a failure shows as the exception ExecuteQuery throws.
            ExecuteQuery(context, DEFAULT_CATALOG_NAME);
        }
    }
}
}
