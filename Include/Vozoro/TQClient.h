#ifndef VIREO_VOZORO_TQCLIENT_H
#define VIREO_VOZORO_TQCLIENT_H

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <aws/core/auth/AWSCredentialsProvider.h>
#include <aws/core/client/ClientConfiguration.h>
#include <aws/core/http/HttpResponseCode.h>
#include <aws/glue/GlueErrors.h>
#include <aws/vozorostreaming/VozoroStreamingClient.h>

#include "Support/AutoVector.h"
#include "Support/ConditionVariable.h"
#include "Support/DiagState.h"
#include "Support/vireo_wstring.h"
#include "Vozoro/TQCatalog.h"
#include "Vozoro/TQCatalogNames.h"
#include "Vozoro/TQExecutionContext.h"

namespace Aws
{
namespace Glue
{
    class GlueClient;
    namespace Model
    {
        class Table;
    }
}
namespace Vozoro
{
    namespace Model
    {
        class ResultSet;
        class TableMetadata;
    }
}
namespace VozoroStreaming
{
    class VozoroStreamingClient;
}
}

namespace Vireo
{
namespace Support
{
    class ILogger;
    class IWarningListener;
}

namespace Vozoro
{
    struct TQColumnMetadata;
    struct TQSchemaMetadata;
    struct TQTableMetadata;
    struct VozoroSettings;
    class TQResultSetBuffer;
    class TQVozoroClientExt;

    // A connection's one road to the services. Building it holds the AWS SDK
    // for the process (started by the first client, shut down with the last),
    // turns the settings into the client configuration, obtains the
    // credentials and builds the Vozoro and Glue clients. It then runs
    // queries, cancels them, manages server-side prepared statements and turns
    // every service failure into a driver error.
    //
    // One process-wide lock covers only the SDK's start, its shut-down and the
    // count of clients holding it: the sign-in and the requests of a
    // construction run outside it, so that connects of several threads never
    // wait for each other. The client's own lock covers storing a started
    // query's id, a cancel's setting of the flag and reading of the id, and
    // the count of stops in flight, never a request: not the start nor the
    // stop, which may wait for a free connection, nor the polling.
    class TQClient
    {
    public:
        // The values of "MetadataRetrievalMethod"; Auto never outlives the construction.
        enum MetadataRetrievalMethod
        {
            METADATA_AUTO = 0,
            METADATA_GLUE = 1,
            METADATA_QUERY = 2,
            METADATA_PROXY_API = 3
        };

        // The three catalog statements of the query road.
        enum MetadataStatement
        {
            SHOW_TABLES,
            SHOW_TABLE,
            DESCRIBE_TABLE
        };

        // in_settings and in_log belong to the connection and outlive this.
        TQClient(VozoroSettings& in_settings, Support::ILogger* in_log);

        ~TQClient();

        // Destroys the service clients and gives the client's hold on the SDK
        // back (when called during the construction, once the construction
        // has ended); the last hold given back shuts the SDK down.
        void Reset();

        bool IsReset() const
        {
            return m_isReset;
        }

        // Starts m_query of the context and polls it until it succeeded;
        // throws for a failed or cancelled query and for a service error.
        void ExecuteQuery(TQExecutionContext& io_context, const std::string& in_catalog);

        // Asks the service to stop the query; without an id only the flag is
        // set. A stop the service does not take raises HY018
        // ("TQVozoroClientError") with why and the execution id.
        void CancelQuery(TQExecutionContext& io_context);

        // "TQQueryCancel" (HY008) once a cancel was requested.
        void CheckCancelFlag(TQExecutionContext& io_context);

        // The same check without a lock or a log line, fit for the per-row
        // paths.
        static void ThrowIfCancelled(const TQExecutionContext& in_context)
        {
            if (in_context.IsCancelled())
            {
                ThrowQueryCancelled(in_context);
            }
        }

        void ClearCancel(TQExecutionContext& io_context);

        void PrepareStatement(const Support::vireo_wstring& in_name, const std::string& in_query);

        void DeallocatePrepareStatement(const Support::vireo_wstring& in_name);

        // Fills io_buffer with the next page of the query, unparsed, and
        // keeps the next-page token in the context. Never throws: an error is
        // parked in the buffer for CheckAndThrowFetchError. Once the last
        // page was fetched the buffer becomes an empty page without a call.
        void FetchRows(TQExecutionContext& io_context, TQResultSetBuffer& io_buffer);

        // Raises the error the last fetch parked in the buffer, once.
        void CheckAndThrowFetchError(TQResultSetBuffer& io_buffer);

        // The pause in milliseconds before the next page is asked for, after
        // in_emptyPages pages in a row that held no rows and named a next
        // one: none after the first, then the pauses between status polls,
        // growing alike, so that a service that serves such pages without
        // end is never asked in a tight loop.
        vireo_uint64 GetEmptyPagePause(vireo_uint32 in_emptyPages) const;

        // Waits GetEmptyPagePause(in_emptyPages) on the reader's thread;
        // raises "TQQueryCancel" as soon as the query is cancelled.
        void PauseAfterEmptyPages(TQExecutionContext& io_context, vireo_uint32 in_emptyPages);

        // The page size of the results API: at most 1000 rows.
        static int NonStreamRowsToFetchCorrection(int in_rowsToFetch);

        // The affected-row count of the finished statement; a failed read
        // raises an ErrorException, whatever failed. A count the service
        // gives as no whole number from 0 to 2147483647 (or not at all) is
        // -1, unknown: the one it gave is then posted to in_warnings (when
        // not null) as "TQUnreadableUpdateCount" (01000) for in_row. True
        // when it posted that warning.
        bool GetUpdateCount(TQExecutionContext& io_context, int& out_count,
                            Support::IWarningListener* in_warnings = nullptr, vireo_signed_native in_row = -1);

        // The next block of the query's rows through the streaming-results
        // service, with the context's next-page token, which is left empty.
        // Up to "stream open attempts" calls with one request; after the
        // last failure raises "TQVozoroClientError", io_outcome holding that
        // failure. With in_bodyFactory, each attempt's body is written into a
        // stream it makes, which the payload then is.
        Aws::VozoroStreaming::Model::GetQueryResultsStreamOutcome& FetchStreamResults(
            TQExecutionContext& io_context, Aws::VozoroStreaming::Model::GetQueryResultsStreamOutcome& io_outcome,
            const Aws::IOStreamFactory* in_bodyFactory = nullptr);

        // The readable text of a service error, appended to io_text.
        static void CreateErrorMessage(int in_errorType, int in_responseCode, const std::string& in_exceptionName,
                                       const std::string& in_message, std::string& io_text);

        // "TQVozoroClientError": 42000 for a "SYNTAX_ERROR" message, 28000
        // (after Reset) for an authentication failure while connecting, else
        // HY000. Instances: the Vozoro and the streaming error enumerations.
        template <typename ERROR_TYPE>
        [[noreturn]] void ThrowVozoroClientError(ERROR_TYPE in_errorType, Aws::Http::HttpResponseCode in_responseCode,
                                                 const std::string& in_exceptionName, const std::string& in_message,
                                                 TQExecutionContext* in_context);

        // "TQGlueClientError" or, for a network failure,
        // "TQGlueClientNotAvailableError" with 08S01 (08001 while
        // connecting), as a query's; never resets.
        [[noreturn]] void ThrowGlueClientError(Aws::Glue::GlueErrors in_errorType,
                                               Aws::Http::HttpResponseCode in_responseCode,
                                               const std::string& in_exceptionName, const std::string& in_message,
                                               TQExecutionContext* in_context);

        void LogGlueClientError(Aws::Glue::GlueErrors in_errorType, Aws::Http::HttpResponseCode in_responseCode,
                                const std::string& in_exceptionName, const std::string& in_message,
                                const char* in_apiName);

        // The client configuration built from the settings.
        static Aws::Client::ClientConfiguration MakeClientConfiguration(const VozoroSettings& in_settings);

        // "driver-name: <product>-<version> os-version: Linux 32 plugin-name: <label>".
        static std::string MakeDefaultUserAgent(const VozoroSettings& in_settings);

        // The Glue configuration: a copy whose override is "GlueEndpointOverride", even empty.
        static Aws::Client::ClientConfiguration MakeGlueConfiguration(
            const Aws::Client::ClientConfiguration& in_configuration, const VozoroSettings& in_settings);

        // The endpoint override of the streaming-results client.
        static std::string MakeStreamingEndpointOverride(const VozoroSettings& in_settings);

        // How the polling loop waits; tests record the waits instead. Null
        // restores the client's own wait, which only a cancel of the query
        // ends early.
        typedef void (*PollWait)(vireo_uint64 in_milliseconds);
        static void SetPollWait(PollWait in_wait);

        // The number of clients holding the SDK.
        static int GetSdkUserCount();

        TQVozoroClientExt* GetVozoroClient()
        {
            return m_vozoroClient.get();
        }

        Aws::Glue::GlueClient* GetGlueClient()
        {
            return m_glueClient.get();
        }

        // Catalog metadata. Every getter appends to its output and keeps what
        // was there; names are UTF-8. A listing that fails raises the service
        // error; a table lookup that finds nothing appends nothing.
        //
        // io_call is the context of the catalog function the getter serves,
        // which the statement holds while the function runs: its every request
        // carries the context's cancellation, and its metadata statements run
        // in it one after another (on the query road), so that a cancel of the
        // context cuts the request in flight, stops the query at the service
        // and lets nothing further start; the getter then raises the cancel
        // ("TQQueryCancel" naming the metadata statement on the query road,
        // "OperationCanceled" on the others), never an empty answer.
        //
        // The connection remembers the names of its complete listings (the
        // catalogs of the metadata API, the schemas of each catalog, the
        // tables of each schema on the query road), so that a named object
        // is reported as stored without a listing. Only names are
        // remembered: the getters below ask the service every time, and
        // replace what they list.
        vireo_int32 GetMetadataRetrievalMethod() const;

        void GetCatalogs(TQExecutionContext& io_call, std::vector<TQCatalog>& io_catalogs);

        void GetSchemas(TQExecutionContext& io_call, const TQCatalog& in_catalog,
                        Support::AutoVector<TQSchemaMetadata>& io_schemas);

        // For a catalog or schema the call names: the remembered list when
        // there is one (true: it may be older than the object asked for),
        // else GetCatalogs or GetSchemas (false).
        bool GetKnownCatalogs(TQExecutionContext& io_call, std::vector<TQCatalog>& io_catalogs);

        bool GetKnownSchemas(TQExecutionContext& io_call, const TQCatalog& in_catalog,
                             Support::AutoVector<TQSchemaMetadata>& io_schemas);

        // Runs in_gather, which starts from nothing on each run. A remembered
        // name may have gone since it was listed: a lookup then finds
        // nothing, but a listing of a dropped schema or DESCRIBE of a
        // dropped table fails. So when in_gather fails while names are
        // remembered, they are forgotten and in_gather runs once more, every
        // name asked of the service; its second failure leaves. A failure
        // of a cancelled in_call leaves at once.
        void GatherWithRememberedNames(const TQExecutionContext& in_call, const std::function<void()>& in_gather);

        void GetTables(TQExecutionContext& io_call, const std::string& in_catalog, const std::string& in_schema,
                       std::vector<std::string>& io_tables);

        // Appends the table's name as the catalog stores it when a table
        // answers to in_table (the lookups ignore case).
        void GetTable(TQExecutionContext& io_call, const std::string& in_catalog, const std::string& in_schema,
                      const Support::vireo_wstring& in_table, std::vector<std::string>& io_tables);

        // One lookup for a non-empty in_table, else the schema's listing.
        void GetTablesMetadata(TQExecutionContext& io_call, const std::string& in_catalog,
                               const std::string& in_schema, const Support::vireo_wstring& in_table,
                               Support::AutoVector<TQTableMetadata>& io_tables);

        // The rows name the table as given (a listed name is the stored one).
        void GetColumnsMetadata(TQExecutionContext& io_call, const std::string& in_catalog,
                                const std::string& in_schema, const std::string& in_table,
                                Support::AutoVector<TQColumnMetadata>& io_columns);

        // The columns of the table that answers to in_table, the rows naming
        // it as the catalog stores it: one lookup on the Glue and ProxyAPI
        // roads; on the query road one DESCRIBE of the name the schema's
        // remembered listing holds, the schema listed first when it has no
        // listing or none that holds the name (a table created since). A
        // remembered table dropped since makes DESCRIBE fail: run under
        // GatherWithRememberedNames for no columns instead.
        void GetNamedTableColumns(TQExecutionContext& io_call, const std::string& in_catalog,
                                  const std::string& in_schema, const Support::vireo_wstring& in_table,
                                  Support::AutoVector<TQColumnMetadata>& io_columns);

        // The connect's own listings, which no statement cancels.
        //
        // Returns when a ListDataCatalogs page names the catalog (ignoring
        // case), else raises "TQInvalidCatalog" (3D000).
        void GetCatalogIdWithProxyApi(const std::string& in_catalog);

        void FetchSchemasWithGlue(std::vector<std::string>& io_schemas);

        void FetchSchemasWithQuery(std::vector<std::string>& io_schemas);

        // Settles the Auto method as Glue or Query; the first call runs on a
        // temporary Glue client with the detection's own retry budget.
        void CheckGlueSupport(Aws::Client::ClientConfiguration in_configuration,
                              const std::shared_ptr<Aws::Auth::AWSCredentialsProvider>& in_provider);

        // One cheap call through the settled method; its error ends the connect.
        void CheckVozoroConnection();

        // The text of a catalog statement, with backticks inside the quoted
        // names and single quotes inside the quoted table pattern doubled.
        static std::string MakeMetadataStatement(MetadataStatement in_kind, const std::string& in_schema,
                                                 const std::string& in_table);

        // Null unless "UseResultsetStreaming" is on.
        Aws::VozoroStreaming::VozoroStreamingClient* GetStreamingClient()
        {
            return m_streamingClient.get();
        }

    private:
        TQClient(const TQClient&) = delete;
        TQClient& operator=(const TQClient&) = delete;

        // The configuration, the credentials, the service clients, the
        // metadata method and the connection test, outside the SDK lock.
        void Build();

        // The metadata method and the connection test, once the clients exist.
        void SettleMetadataAccess(const Aws::Client::ClientConfiguration& in_glueConfiguration,
                                  const std::shared_ptr<Aws::Auth::AWSCredentialsProvider>& in_provider);

        // The roads of the catalog getters, each in the context of its call.
        void GetCatalogsWithProxyApi(TQExecutionContext& io_call, std::vector<TQCatalog>& io_catalogs);
        void FetchSchemasWithProxyApi(TQExecutionContext& io_call, const TQCatalog& in_catalog,
                                      std::vector<std::string>& io_schemas);
        void ListSchemasWithGlue(TQExecutionContext& io_call, std::vector<std::string>& io_schemas);
        void ListSchemasWithQuery(TQExecutionContext& io_call, std::vector<std::string>& io_schemas);
        void FetchTablesWithGlue(TQExecutionContext& io_call, const std::string& in_schema,
                                 std::vector<std::string>& io_tables);
        void FetchTablesWithQuery(TQExecutionContext& io_call, const std::string& in_schema,
                                  std::vector<std::string>& io_tables);
        // FetchTablesWithQuery, the complete listing remembered.
        void ListTablesWithQuery(TQExecutionContext& io_call, const std::string& in_catalog,
                                 const std::string& in_schema, std::vector<std::string>& io_tables);
        void FetchTablesWithProxyApi(TQExecutionContext& io_call, const std::string& in_catalog,
                                     const std::string& in_schema, std::vector<std::string>& io_tables);
        // False when the service does not know the table; any other failure raises.
        bool FetchTableWithGlue(TQExecutionContext& io_call, const std::string& in_schema, const std::string& in_table,
                                Aws::Glue::Model::Table& out_table);
        void FetchTableWithQuery(TQExecutionContext& io_call, const std::string& in_schema,
                                 const std::string& in_table, std::vector<std::string>& io_tables);
        bool FetchTableWithProxyApi(TQExecutionContext& io_call, const std::string& in_catalog,
                                    const std::string& in_schema, const std::string& in_table,
                                    Aws::Vozoro::Model::TableMetadata& out_table);
        // in_storedName: the rows name the table as the lookup answered.
        void GetColumnsMetadataWithGlue(TQExecutionContext& io_call, const std::string& in_schema,
                                        const std::string& in_table, Support::AutoVector<TQColumnMetadata>& io_columns,
                                        bool in_storedName);
        void GetColumnsMetadataWithQuery(TQExecutionContext& io_call, const std::string& in_schema,
                                         const std::string& in_table, Support::AutoVector<TQColumnMetadata>& io_columns);
        void GetColumnsMetadataWithProxyApi(TQExecutionContext& io_call, const std::string& in_catalog,
                                            const std::string& in_schema, const std::string& in_table,
                                            Support::AutoVector<TQColumnMetadata>& io_columns, bool in_storedName);

        // Runs a catalog statement as the call's next query and hands every
        // page's rows to in_page, in order.
        void RunMetadataStatement(TQExecutionContext& io_call, const std::string& in_statement,
                                  const std::function<void(const Aws::Vozoro::Model::ResultSet&)>& in_page);

        // Runs a catalog statement and appends the first cell of every row of every page.
        void GetMetadataStringResults(TQExecutionContext& io_call, const std::string& in_statement,
                                      std::vector<std::string>& io_values);

        // One column record from the service's type text; io_position counts
        // across one table's columns.
        void AddColumnMetadata(const std::string& in_catalog, const std::string& in_schema,
                               const std::string& in_table, const std::string& in_column,
                               const std::string& in_comment, vireo_int32& io_position,
                               const std::string& in_typeText, Support::AutoVector<TQColumnMetadata>& io_columns);
        static void StartSdk(const VozoroSettings& in_settings);

        // The credentials of the connection's authentication settings.
        static std::shared_ptr<Aws::Auth::AWSCredentialsProvider> CreateCredentialsProvider(
            const VozoroSettings& in_settings, Support::ILogger& in_log);

        // The state of the started query, polled until it leaves QUEUED and RUNNING.
        void PollQuery(TQExecutionContext& io_context);

        // The interval between two polls, whatever the application calls
        // meanwhile and whatever the client's other queries do; raises
        // "TQQueryCancel" as soon as the query is cancelled, whether before
        // the wait or during it.
        void WaitBeforeNextPoll(TQExecutionContext& io_context, vireo_uint64 in_milliseconds);

        // Waits in_milliseconds, or the replaced wait of the tests; true when
        // a cancel of the query ended the wait.
        bool IsCancelledDuring(TQExecutionContext& io_context, vireo_uint64 in_milliseconds);

        // "TQQueryCancel" naming the context's query; "OperationCanceled"
        // for a context that runs none.
        [[noreturn]] static void ThrowQueryCancelled(const TQExecutionContext& in_context);

        // Once the stop requests that cancels of in_context sent have had
        // their answers: "TQQueryCancel" when the service reports the query
        // CANCELLED after an accepted stop, or when none was sent (no query
        // had started), else "TQQueryCancelUnconfirmed" (HY008), which says
        // the query may still run.
        [[noreturn]] void ThrowQueryCancelledAfterStop(const TQExecutionContext& in_context);

        [[noreturn]] static void ThrowCancelUnconfirmed(const TQExecutionContext& in_context,
                                                        const std::string& in_reason);

        // A message or failure reason that begins with "SYNTAX_ERROR" in any case: 42000.
        static bool IsSyntaxError(const std::string& in_message);

        // A request that got no answer: 08S01, or 08001 while connecting.
        Support::DiagState LostServiceState() const;

        // The client lock; its condition tells that a stop has ended.
        Support::ConditionVariable m_criticalSection;
        // The stops in flight of each context, under the client lock.
        std::map<const TQExecutionContext*, int> m_stopsInFlight;
        VozoroSettings& m_settings;
        Support::ILogger* m_log;
        // The environment log this client lends the SDK's log bridge while
        // it holds the SDK.
        Support::ILogger* m_sdkLog;
        std::unique_ptr<TQVozoroClientExt> m_vozoroClient;
        std::unique_ptr<Aws::Glue::GlueClient> m_glueClient;
        std::unique_ptr<Aws::VozoroStreaming::VozoroStreamingClient> m_streamingClient;
        bool m_isReset;
        // The client's reference on the SDK is still to be given back.
        bool m_holdsSdk;
        // The constructor runs: a Reset then leaves the reference to it.
        bool m_isBuilding;
        TQCatalogNames m_catalogNames;
        std::string m_preparedStatementName;
    };
}
}

#endif
