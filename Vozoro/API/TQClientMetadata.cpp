// Catalog metadata: catalogs, schemas, tables and columns from Glue, from
// catalog statements run as queries, or from the Vozoro metadata API.

#include "Vozoro/TQClient.h"

#include <aws/glue/GlueClient.h>
#include <aws/vozoro/model/GetQueryResultsResult.h>

#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/NumberConverter.h"
#include "Support/vireo_string.h"
#include "Vozoro/TQColumnMetadata.h"
#include "Vozoro/TQConstants.h"
#include "Vozoro/TQExecutionContext.h"
#include "Vozoro/TQResultSetBuffer.h"
#include "Vozoro/TQSchemaMetadata.h"
#include "Vozoro/TQTableMetadata.h"
#include "Vozoro/TQTypeUtilities.h"
#include "Vozoro/TQVozoroClientExt.h"
#include "Vozoro/VozoroSettings.h"

using namespace Vireo::Support;
namespace GlueModel = Aws::Glue::Model;
namespace VozoroModel = Aws::Vozoro::Model;

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        // Upper bound for one Glue page; GluePageSize applies it to the configured block size.
        constexpr int MAX_GLUE_PAGE_SIZE = 1000;
        // Name, type and comment, read by position from a DESCRIBE row that comes in separate
        // cells.
        constexpr std::size_t DESCRIBE_CELLS = 3;
        constexpr const char* TABLE_TYPE = "TABLE";
        // Component, class and function names for the trace lines around SDK calls. They name the
        // SDK's side, so these lines stand apart from the client's own entries in the log.
        constexpr const char* GLUE_SDK_COMPONENT = "Aws::Glue";
        constexpr const char* GLUE_SDK_CLASS = "GlueClient";
        constexpr const char* VOZORO_SDK_COMPONENT = "Aws::Vozoro";
        constexpr const char* VOZORO_SDK_CLASS = "VozoroClient";

        // One line of a DESCRIBE result, UTF-8.
        struct ColumnMetadata
        {
            std::string m_name;
            std::string m_type;
            std::string m_comment;
        };

        // Brackets one listing or lookup call with its trace lines.
        template <typename CALL>
        auto TracedCall(ILogger* in_log, const char* in_component, const char* in_class, const char* in_function,
                        CALL in_call) -> decltype(in_call())
        {
            // The return type follows the callable, so one helper serves every outcome type. An
            // exception out of the call skips the exit line; a failed outcome is returned normally
            // and still gets it.
            TRACE_LOG(in_log, in_component, in_class, in_function, "+++++ enter +++++");
            auto outcome = in_call();
            TRACE_LOG(in_log, in_component, in_class, in_function, "+++++ exit +++++");
            return outcome;
        }

        // The failure of a catalog request: its call's cancel when the cancel
        // cut it short, else the service's error.
        [[noreturn]] void ThrowCatalogError(TQClient& io_client, const TQExecutionContext& in_call,
                                            const Aws::Vozoro::VozoroError& in_error)
        {
            // Comes first because a cancel makes the pending request fail: without the check the
            // user would see a service error for a statement they cancelled themselves.
            TQClient::ThrowIfCancelled(in_call);
            // The context is null since the cancel has just been checked and a catalog request has
            // no execution id to report.
            io_client.ThrowVozoroClientError(in_error.GetErrorType(), in_error.GetResponseCode(),
                                             in_error.GetExceptionName(), in_error.GetMessage(), nullptr);
        }

        // The overload for Glue errors. The error's type picks the overload, so the paging loops
        // of both services handle a failure with the same line.
        [[noreturn]] void ThrowCatalogError(TQClient& io_client, const TQExecutionContext& in_call,
                                            const Aws::Glue::GlueError& in_error)
        {
            TQClient::ThrowIfCancelled(in_call);
            io_client.ThrowGlueClientError(in_error.GetErrorType(), in_error.GetResponseCode(),
                                           in_error.GetExceptionName(), in_error.GetMessage(), nullptr);
        }

        // A setting of 10000 gives 1000, and one of 200 stays 200. It affects the number of round
        // trips, not the result, because the callers follow the tokens to the last page.
        int GluePageSize(const VozoroSettings& in_settings)
        {
            return (in_settings.m_rowsToFetchPerBlock > MAX_GLUE_PAGE_SIZE) ? MAX_GLUE_PAGE_SIZE
                                                                            : in_settings.m_rowsToFetchPerBlock;
        }

        // A row with fewer cells than the catalog statement needs.
        [[noreturn]] void ThrowTooFewCells(std::size_t in_found, std::size_t in_needed)
        {
            throw TQResultSetBuffer::MakeCellCountError(in_found, in_needed);
        }

        // Wraps a name in the given quote and doubles each such quote inside it, so that a name
        // cannot end its own quoting. With a backtick, a`b becomes `a``b`; with a single quote,
        // it's becomes 'it''s'. Other characters pass unchanged.
        std::string Quoted(const std::string& in_text, char in_quote)
        {
            std::string quoted(1, in_quote);
            for (const char c : in_text)
            {
                quoted += c;
                if (in_quote == c)
                {
                    quoted += c;
                }
            }
            quoted += in_quote;
            return quoted;
        }

        // Names from the services are UTF-8 bytes; naming the encoding keeps characters outside
        // ASCII intact in comparisons and results.
        vireo_wstring FromUtf8(const std::string& in_text)
        {
            return vireo_wstring(in_text, ENC_UTF8);
        }

        // The names equal to in_name in any case: the catalog ignores case.
        std::vector<std::string> NamesAnsweringTo(const std::vector<std::string>& in_names,
                                                  const vireo_wstring& in_name)
        {
            std::vector<std::string> answering;
            for (const std::string& name : in_names)
            {
                // The name is returned as stored, not as asked for. More than one can match when a
                // list holds names that differ in case alone, and no match gives an empty list.
                if (0 == FromUtf8(name).Compare(in_name, false))
                {
                    answering.push_back(name);
                }
            }
            return answering;
        }

        // One tab-separated DESCRIBE line; false (and a warning) for a line
        // with fewer than two tabs.
        bool ParseTabLine(const std::string& in_line, ILogger* in_log, ColumnMetadata& out_column)
        {
            // Worked example: in "id\tint\tkey column" the first token is "id" and position moves
            // to 3, the second is "int" and position moves to 7, and the rest from 7 on is the
            // comment. With "id\tint" the second call finds no further tab, position becomes -1
            // and the line is refused.
            const vireo_wstring line = FromUtf8(in_line);
            const vireo_wstring tab(L"\t");
            vireo_int32 position = 0;
            vireo_wstring name = line.Tokenize(position, tab);
            vireo_wstring type;
            // Once position is -1 there is nothing left to read, so the second token is skipped.
            if (-1 != position)
            {
                type = line.Tokenize(position, tab);
            }
            if (-1 == position)
            {
                WARNING_LOG(in_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "ParseColumnsMetadataResultFromQuery",
                            "The column metadata returned from server was malformed: %s", in_line.c_str());
                return false;
            }
            // The output is written after the line has passed the check. Trimming matters beyond
            // looks: a name of blanks becomes empty, and GetColumnsMetadataWithQuery takes an
            // empty name as the end of the columns.
            out_column.m_name = name.Trim().GetAsUTF8();
            out_column.m_type = type.Trim().GetAsUTF8();
            // The comment keeps its blanks and any further tabs.
            out_column.m_comment = line.Substr(position).GetAsUTF8();
            return true;
        }

        // Appends the descriptions of one DESCRIBE page; io_isTabMode is
        // settled by the first page.
        void ParseColumnsMetadataResultFromQuery(const VozoroModel::ResultSet& in_page, bool in_isFirstPage,
                                                 bool& io_isTabMode, ILogger* in_log,
                                                 std::vector<ColumnMetadata>& io_columns)
        {
            const Aws::Vector<VozoroModel::Row>& rows = in_page.GetRows();
            if (in_isFirstPage)
            {
                const std::size_t cells = rows.empty() ? 0 : rows.front().GetData().size();
                // The service may declare three columns and still send each row as one
                // tab-separated cell. Three declared and one cell found means tab mode; three and
                // three means separate cells. The result is kept by the caller, so later pages are
                // read the same way.
                io_isTabMode = (in_page.GetResultSetMetadata().GetColumnInfo().size() != cells);
            }
            for (const VozoroModel::Row& row : rows)
            {
                const Aws::Vector<VozoroModel::Datum>& data = row.GetData();
                ColumnMetadata column;
                if (io_isTabMode)
                {
                    if (data.empty())
                    {
                        // Checked ahead of data[0], which must not be read from an empty row.
                        ThrowTooFewCells(0, 1);
                    }
                    if (!ParseTabLine(data[0].GetVarCharValue(), in_log, column))
                    {
                        // A malformed line costs its own column alone; the remaining lines are
                        // still read.
                        continue;
                    }
                }
                else
                {
                    // More than three cells are accepted and the extra ones ignored; two cells
                    // raise the error with 2 found and 3 needed.
                    if (data.size() < DESCRIBE_CELLS)
                    {
                        ThrowTooFewCells(data.size(), DESCRIBE_CELLS);
                    }
                    column.m_name = data[0].GetVarCharValue();
                    column.m_type = data[1].GetVarCharValue();
                    column.m_comment = data[2].GetVarCharValue();
                }
                io_columns.push_back(std::move(column));
            }
        }
    }

    // Gives the method in force now. With "Auto" configured, the answer changes once
    // SettleMetadataAccess has run.
    vireo_int32 TQClient::GetMetadataRetrievalMethod() const
    {
        return m_settings.m_metadataRetrievalMethod;
    }

    // Schema "sales" and table "orders" give SHOW TABLES IN `sales`, SHOW TABLES IN `sales`
    // 'orders' and DESCRIBE `sales`.`orders`. Backticks mark identifiers and single quotes a
    // string literal. All names go through Quoted, so callers pass them raw; SHOW_TABLES ignores
    // the table.
    std::string TQClient::MakeMetadataStatement(MetadataStatement in_kind, const std::string& in_schema,
                                                const std::string& in_table)
    {
        switch (in_kind)
        {
            case SHOW_TABLES:
                return "SHOW TABLES IN " + Quoted(in_schema, '`');
            case SHOW_TABLE:
                return "SHOW TABLES IN " + Quoted(in_schema, '`') + " " + Quoted(in_table, '\'');
            case DESCRIBE_TABLE:
            default:
                return "DESCRIBE " + Quoted(in_schema, '`') + "." + Quoted(in_table, '`');
        }
    }

    // Appends to io_catalogs. Only the metadata API is asked over the network; the other answers
    // come from the settings or a constant.
    void TQClient::GetCatalogs(TQExecutionContext& io_call, std::vector<TQCatalog>& io_catalogs)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "GetCatalogs");
        if (m_settings.m_useSingleCatalogAndSchema)
        {
            // With this setting the configured names are the whole catalog as the application sees
            // it, so the service is not asked and nothing is remembered.
            io_catalogs.push_back(TQCatalog{ m_settings.m_catalog });
            return;
        }
        if (METADATA_PROXY_API == m_settings.m_metadataRetrievalMethod)
        {
            GetCatalogsWithProxyApi(io_call, io_catalogs);
            return;
        }
        // Glue and the catalog statements are used with one catalog, so its name is fixed.
        io_catalogs.push_back(TQCatalog{ DEFAULT_CATALOG_NAME });
    }

    // Lists the schemas by the settled method and remembers the names for GetKnownSchemas. If the
    // listing throws, neither io_schemas nor the remembered names have changed, because the names
    // are gathered in a local list first.
    void TQClient::GetSchemas(TQExecutionContext& io_call, const TQCatalog& in_catalog,
                              AutoVector<TQSchemaMetadata>& io_schemas)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "GetSchemas");
        if (m_settings.m_useSingleCatalogAndSchema)
        {
            io_schemas.push_back(new TQSchemaMetadata{ in_catalog.m_name, m_settings.m_schema });
            return;
        }
        std::vector<std::string> names;
        switch (m_settings.m_metadataRetrievalMethod)
        {
            case METADATA_PROXY_API:
                FetchSchemasWithProxyApi(io_call, in_catalog, names);
                break;
            case METADATA_GLUE:
                ListSchemasWithGlue(io_call, names);
                break;
            // Catalog statements serve METADATA_QUERY and any value without a case of its own.
            default:
                ListSchemasWithQuery(io_call, names);
                break;
        }
        for (const std::string& name : names)
        {
            // The container takes over the new object; the caller does not delete it.
            io_schemas.push_back(new TQSchemaMetadata{ in_catalog.m_name, name });
        }
        // Comes after the loop, because the move empties the local list. An earlier entry for this
        // catalog is meant to give way to the full listing just read.
        m_catalogNames.SetSchemas(in_catalog.m_name, std::move(names));
    }

    // Answers from memory when it can. True means the names were remembered and may be out of
    // date; false means GetCatalogs has just answered, and a caller gains nothing by asking again.
    bool TQClient::GetKnownCatalogs(TQExecutionContext& io_call, std::vector<TQCatalog>& io_catalogs)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "GetKnownCatalogs");
        TQCatalogNames::Names names;
        if (!m_catalogNames.GetCatalogs(names))
        {
            GetCatalogs(io_call, io_catalogs);
            return false;
        }
        for (std::string& name : names)
        {
            // names is this call's own copy, so moving the strings out leaves the remembered names
            // as they are.
            io_catalogs.push_back(TQCatalog{ std::move(name) });
        }
        return true;
    }

    // The schema counterpart of GetKnownCatalogs, with the same meaning of the result. Memory is
    // kept by catalog name, so a miss for one catalog does not disturb the others.
    bool TQClient::GetKnownSchemas(TQExecutionContext& io_call, const TQCatalog& in_catalog,
                                   AutoVector<TQSchemaMetadata>& io_schemas)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "GetKnownSchemas");
        TQCatalogNames::Names names;
        if (!m_catalogNames.GetSchemas(in_catalog.m_name, names))
        {
            GetSchemas(io_call, in_catalog, io_schemas);
            return false;
        }
        for (const std::string& name : names)
        {
            io_schemas.push_back(new TQSchemaMetadata{ in_catalog.m_name, name });
        }
        return true;
    }

    // Runs a gathering step that may rely on remembered names, and repeats it once with the memory
    // cleared if it fails, since a schema remembered earlier may have been dropped meanwhile.
    // in_gather can therefore run twice: because the listings append, it must itself discard
    // whatever a failed first run collected.
    void TQClient::GatherWithRememberedNames(const TQExecutionContext& in_call, const std::function<void()>& in_gather)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "GatherWithRememberedNames");
        // Tested before the run, as the run itself fills the memory. With nothing remembered a
        // failure cannot come from an old name, so a second try is not made.
        if (m_catalogNames.IsEmpty())
        {
            in_gather();
            return;
        }
        try
        {
            in_gather();
        }
        catch (const ErrorException&)
        {
            // A failed connect gave the services back, and a cancelled call
            // is over: nothing to ask again.
            if (m_isReset || in_call.IsCancelled())
            {
                // Rethrows the original exception with its state and text unchanged.
                throw;
            }
            DEBUG_LOG(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "GatherWithRememberedNames",
                      "A catalog call failed over remembered names; asking the service for every name once more.");
            // Without this the second run would be given the same old names and fail the same way.
            m_catalogNames.Clear();
            // Outside any try block, so a second failure goes to the caller and there is no third
            // attempt.
            in_gather();
        }
    }

    // Appends the names of all tables in one schema. Glue is not given the catalog; the query road
    // uses it as a key for remembering the names.
    void TQClient::GetTables(TQExecutionContext& io_call, const std::string& in_catalog, const std::string& in_schema,
                             std::vector<std::string>& io_tables)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "GetTables");
        switch (m_settings.m_metadataRetrievalMethod)
        {
            case METADATA_PROXY_API:
                FetchTablesWithProxyApi(io_call, in_catalog, in_schema, io_tables);
                break;
            case METADATA_GLUE:
                FetchTablesWithGlue(io_call, in_schema, io_tables);
                break;
            default:
                ListTablesWithQuery(io_call, in_catalog, in_schema, io_tables);
                break;
        }
    }

    // Looks up one table and appends its stored name, or nothing when it does not exist. A lookup
    // that fails for another reason throws, so an empty result can be read as "no such table".
    void TQClient::GetTable(TQExecutionContext& io_call, const std::string& in_catalog, const std::string& in_schema,
                            const vireo_wstring& in_table, std::vector<std::string>& io_tables)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "GetTable");
        // UTF-8 whatever the application's encoding: the services speak it.
        const std::string table = in_table.GetAsUTF8();
        switch (m_settings.m_metadataRetrievalMethod)
        {
            // The name as the catalog stores it, not as it was asked for: the
            // lookups ignore case.
            case METADATA_PROXY_API:
            {
                VozoroModel::TableMetadata found;
                // False means not found and leaves io_tables as it was.
                if (FetchTableWithProxyApi(io_call, in_catalog, in_schema, table, found))
                {
                    io_tables.push_back(found.GetName());
                }
                break;
            }
            case METADATA_GLUE:
            {
                GlueModel::Table found;
                if (FetchTableWithGlue(io_call, in_schema, table, found))
                {
                    io_tables.push_back(found.GetName());
                }
                break;
            }
            default:
                // Appends each name the statement returns, which is none when no table answers.
                FetchTableWithQuery(io_call, in_schema, table, io_tables);
                break;
        }
    }

    // Turns table names into result rows. An empty in_table asks for the whole schema, any other
    // name for that table alone.
    void TQClient::GetTablesMetadata(TQExecutionContext& io_call, const std::string& in_catalog,
                                     const std::string& in_schema, const vireo_wstring& in_table,
                                     AutoVector<TQTableMetadata>& io_tables)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "GetTablesMetadata");
        std::vector<std::string> names;
        if (in_table.IsEmpty())
        {
            GetTables(io_call, in_catalog, in_schema, names);
        }
        else
        {
            GetTable(io_call, in_catalog, in_schema, in_table, names);
        }
        // The metadata API is asked within a given catalog, so that one is reported; the other
        // roads do not pass a catalog to the service and report the fixed default.
        const std::string catalog =
            (METADATA_PROXY_API == m_settings.m_metadataRetrievalMethod) ? in_catalog : DEFAULT_CATALOG_NAME;
        for (const std::string& name : names)
        {
            // The lookups above bring back names and nothing more, so the type is the same
            // constant for each row and the last field stays empty.
            io_tables.push_back(new TQTableMetadata{ catalog, in_schema, name, TABLE_TYPE, std::string() });
        }
    }

    // For a table whose name is already the stored one, for instance from a listing: the columns
    // carry in_table exactly as passed. GetNamedTableColumns is the counterpart for a name typed
    // by the application.
    void TQClient::GetColumnsMetadata(TQExecutionContext& io_call, const std::string& in_catalog,
                                      const std::string& in_schema, const std::string& in_table,
                                      AutoVector<TQColumnMetadata>& io_columns)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "GetColumnsMetadata");
        switch (m_settings.m_metadataRetrievalMethod)
        {
            case METADATA_PROXY_API:
                // The final false keeps the passed table name in the result.
                GetColumnsMetadataWithProxyApi(io_call, in_catalog, in_schema, in_table, io_columns, false);
                break;
            case METADATA_GLUE:
                GetColumnsMetadataWithGlue(io_call, in_schema, in_table, io_columns, false);
                break;
            default:
                GetColumnsMetadataWithQuery(io_call, in_schema, in_table, io_columns);
                break;
        }
    }

    // Resolves a name given in any case to the stored one and reports the columns under that.
    // Asking for "ORDERS" when the catalog holds "orders" gives columns whose table is "orders".
    // An unknown table adds no columns and raises no error.
    void TQClient::GetNamedTableColumns(TQExecutionContext& io_call, const std::string& in_catalog,
                                        const std::string& in_schema, const vireo_wstring& in_table,
                                        AutoVector<TQColumnMetadata>& io_columns)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "GetNamedTableColumns");
        const std::string table = in_table.GetAsUTF8();
        switch (m_settings.m_metadataRetrievalMethod)
        {
            // The lookup answers with the stored name.
            case METADATA_PROXY_API:
                GetColumnsMetadataWithProxyApi(io_call, in_catalog, in_schema, table, io_columns, true);
                break;
            case METADATA_GLUE:
                GetColumnsMetadataWithGlue(io_call, in_schema, table, io_columns, true);
                break;
            default:
            {
                // DESCRIBE answers no name: the stored one comes from the
                // schema's listing, remembered so that the next table of the
                // schema costs DESCRIBE alone.
                std::vector<std::string> names;
                // The answer is kept because a remembered list and a fresh one are treated
                // differently below when the table is not in them.
                const bool remembered = m_catalogNames.GetTables(in_catalog, in_schema, names);
                if (!remembered)
                {
                    ListTablesWithQuery(io_call, in_catalog, in_schema, names);
                }
                std::vector<std::string> stored = NamesAnsweringTo(names, in_table);
                // A remembered list may be older than the table, so a miss there is checked
                // against a new listing. After a fresh listing a miss is final, which limits this
                // to one SHOW TABLES statement per call.
                if (stored.empty() && remembered)
                {
                    // ListTablesWithQuery appends, so the old names have to go first.
                    names.clear();
                    ListTablesWithQuery(io_call, in_catalog, in_schema, names);
                    stored = NamesAnsweringTo(names, in_table);
                }
                for (const std::string& name : stored)
                {
                    // One DESCRIBE runs for each matching name; with no match the loop does
                    // nothing.
                    GetColumnsMetadataWithQuery(io_call, in_schema, name, io_columns);
                }
                break;
            }
        }
    }

    // The one place where a column row is built, shared by all three roads so that types and
    // lengths come out alike. Texts are expected in UTF-8.
    void TQClient::AddColumnMetadata(const std::string& in_catalog, const std::string& in_schema,
                                     const std::string& in_table, const std::string& in_column,
                                     const std::string& in_comment, vireo_int32& io_position,
                                     const std::string& in_typeText, AutoVector<TQColumnMetadata>& io_columns)
    {
        // Held by a unique_ptr while it is filled, so an exception from the type description does
        // not leak the object.
        std::unique_ptr<TQColumnMetadata> column(new TQColumnMetadata());
        // The catalog gives the type as one text, with no separate precision or scale;
        // NO_PRECISION and 0 stand in for them.
        const TQTypeUtilities::ColumnType type =
            TQTypeUtilities::DescribeColumnType(in_typeText, TQTypeUtilities::NO_PRECISION, 0, m_settings);
        column->m_sqlType = type.m_sqlType;
        column->m_precision = type.m_precision;
        column->m_scale = type.m_scale;
        // Incremented before use: callers start at 0 and the first column gets 1. The counter
        // belongs to the caller, which lets it run on from the columns into the partition keys.
        column->m_ordinalPosition = ++io_position;
        column->m_columnLength = type.m_length;
        column->m_isUnbounded = type.m_isUnbounded;
        column->m_binaryColumnLength = m_settings.m_binaryColumnLength;
        column->m_catalogName = FromUtf8(in_catalog);
        column->m_schemaName = FromUtf8(in_schema);
        column->m_tableName = FromUtf8(in_table);
        column->m_columnName = FromUtf8(in_column);
        // The name worked out by DescribeColumnType is reported, not the raw type text.
        column->m_typeName = FromUtf8(type.m_typeName);
        column->m_remarks = FromUtf8(in_comment);
        // Ownership passes to the container here.
        io_columns.push_back(column.release());
    }

    // Glue ---------------------------------------------------------------------

    void TQClient::FetchSchemasWithGlue(std::vector<std::string>& io_schemas)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "FetchSchemasWithGlue");
        // The connect's listing, which no statement cancels.
        TQExecutionContext call;
        // The local context only satisfies the signature; nothing else holds it, so its
        // cancellation is not triggered from outside.
        ListSchemasWithGlue(call, io_schemas);
    }

    // Reads all databases page by page. Names are appended as they arrive, so after an exception
    // io_schemas can hold the earlier pages; GetSchemas passes a local list for that reason.
    void TQClient::ListSchemasWithGlue(TQExecutionContext& io_call, std::vector<std::string>& io_schemas)
    {
        GlueModel::GetDatabasesRequest request;
        request.SetMaxResults(GluePageSize(m_settings));
        // The request holds a pointer into io_call, which outlives it. Setting it once covers
        // every page, since the same request is sent again with a new token.
        request.SetCancellation(&io_call.m_cancellation);
        for (;;)
        {
            const GlueModel::GetDatabasesOutcome outcome =
                TracedCall(m_log, GLUE_SDK_COMPONENT, GLUE_SDK_CLASS, "GetDatabases",
                           [&] { return m_glueClient->GetDatabases(request); });
            if (!outcome.IsSuccess())
            {
                ThrowCatalogError(*this, io_call, outcome.GetError());
            }
            for (const GlueModel::Database& database : outcome.GetResult().GetDatabaseList())
            {
                io_schemas.push_back(database.GetName());
            }
            // One successful page already proves that the service can be reached.
            m_settings.m_connectionTest = false;
            const std::string& token = outcome.GetResult().GetNextToken();
            // An empty token marks the last page. A page without databases but with a token does
            // not end the listing.
            if (token.empty())
            {
                return;
            }
            request.SetNextToken(token);
        }
    }

    // Pages through the tables like ListSchemasWithGlue, but leaves the connection test flag
    // alone. Names from earlier pages stay in io_tables if a later page fails.
    void TQClient::FetchTablesWithGlue(TQExecutionContext& io_call, const std::string& in_schema,
                                       std::vector<std::string>& io_tables)
    {
        GlueModel::GetTablesRequest request;
        request.SetDatabaseName(in_schema);
        request.SetMaxResults(GluePageSize(m_settings));
        request.SetCancellation(&io_call.m_cancellation);
        for (;;)
        {
            const GlueModel::GetTablesOutcome outcome = TracedCall(
                m_log, GLUE_SDK_COMPONENT, GLUE_SDK_CLASS, "GetTables", [&] { return m_glueClient->GetTables(request); });
            if (!outcome.IsSuccess())
            {
                ThrowCatalogError(*this, io_call, outcome.GetError());
            }
            for (const GlueModel::Table& table : outcome.GetResult().GetTableList())
            {
                io_tables.push_back(table.GetName());
            }
            const std::string& token = outcome.GetResult().GetNextToken();
            if (token.empty())
            {
                return;
            }
            request.SetNextToken(token);
        }
    }

    // Three results: true with out_table filled, false with out_table untouched when the table
    // does not exist, and an exception for everything else.
    bool TQClient::FetchTableWithGlue(TQExecutionContext& io_call, const std::string& in_schema,
                                      const std::string& in_table, GlueModel::Table& out_table)
    {
        GlueModel::GetTableRequest request;
        request.SetDatabaseName(in_schema);
        request.SetName(in_table);
        request.SetCancellation(&io_call.m_cancellation);
        const GlueModel::GetTableOutcome outcome = TracedCall(
            m_log, GLUE_SDK_COMPONENT, GLUE_SDK_CLASS, "GetTable", [&] { return m_glueClient->GetTable(request); });
        if (outcome.IsSuccess())
        {
            // Copied out, because the outcome ends with this method.
            out_table = outcome.GetResult().GetTable();
            return true;
        }
        const Aws::Glue::GlueError& error = outcome.GetError();
        // Only "not found" means absent: a denied, failed or cancelled lookup
        // must not look like an empty catalog.
        if (!io_call.IsCancelled() && ("EntityNotFoundException" == error.GetExceptionName()))
        {
            return false;
        }
        // ThrowCatalogError does not return, which is why no return statement follows. For a
        // cancelled call it throws the cancel, not the service's error.
        ThrowCatalogError(*this, io_call, error);
    }

    // One lookup brings the whole table description, so no paging is needed. in_storedName chooses
    // between Glue's own spelling of the table name and the one passed in.
    void TQClient::GetColumnsMetadataWithGlue(TQExecutionContext& io_call, const std::string& in_schema,
                                              const std::string& in_table, AutoVector<TQColumnMetadata>& io_columns,
                                              bool in_storedName)
    {
        GlueModel::Table table;
        if (!FetchTableWithGlue(io_call, in_schema, in_table, table))
        {
            return;
        }
        // Shared by both lists: with three columns and one partition key, the key gets position 4.
        // The order of the lists therefore decides the positions the application sees.
        vireo_int32 position = 0;
        for (const Aws::Vector<GlueModel::Column>* list :
             { &table.GetStorageDescriptor().GetColumns(), &table.GetPartitionKeys() })
        {
            for (const GlueModel::Column& column : *list)
            {
                AddColumnMetadata(DEFAULT_CATALOG_NAME, in_schema, in_storedName ? table.GetName() : in_table,
                                  column.GetName(), column.GetComment(), position, column.GetType(), io_columns);
            }
        }
    }

    // Metadata API -------------------------------------------------------------

    void TQClient::GetCatalogsWithProxyApi(TQExecutionContext& io_call, std::vector<TQCatalog>& io_catalogs)
    {
        VozoroModel::ListDataCatalogsRequest request;
        request.SetCancellation(&io_call.m_cancellation);
        // Collected apart from io_catalogs, so that a failure on a later page hands over nothing,
        // and so that names already in io_catalogs are not remembered as part of this listing.
        std::vector<TQCatalog> catalogs;
        for (;;)
        {
            const VozoroModel::ListDataCatalogsOutcome outcome = m_vozoroClient->ListDataCatalogs(request);
            if (!outcome.IsSuccess())
            {
                DEBUG_LOG(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "GetCatalogsWithProxyApi",
                          "Testing connection with getCatalogs().");
                ThrowCatalogError(*this, io_call, outcome.GetError());
            }
            for (const VozoroModel::DataCatalogSummary& summary : outcome.GetResult().GetDataCatalogsSummary())
            {
                catalogs.push_back(TQCatalog{ summary.GetCatalogName() });
            }
            const std::string& token = outcome.GetResult().GetNextToken();
            if (token.empty())
            {
                break;
            }
            request.SetNextToken(token);
        }
        DEBUG_LOG(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "GetCatalogsWithProxyApi",
                  "Testing connection with getCatalogs().");
        // Copies first; the loop below moves the names out of the local list and leaves its
        // entries empty.
        io_catalogs.insert(io_catalogs.end(), catalogs.begin(), catalogs.end());
        m_settings.m_connectionTest = false;
        TQCatalogNames::Names names;
        for (TQCatalog& catalog : catalogs)
        {
            names.push_back(std::move(catalog.m_name));
        }
        // Reached after the last page, so the memory holds a complete listing or stays as it was.
        m_catalogNames.SetCatalogs(std::move(names));
    }

    // Returns no id: it confirms that the configured catalog exists and throws if not. The listing
    // behind it also clears the connection test flag and fills the remembered catalog names, which
    // SettleMetadataAccess relies on to skip the separate test.
    void TQClient::GetCatalogIdWithProxyApi(const std::string& in_catalog)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "GetCatalogIdWithProxyApi");
        // The connect's check, which no statement cancels.
        TQExecutionContext call;
        std::vector<TQCatalog> catalogs;
        GetCatalogsWithProxyApi(call, catalogs);
        const vireo_wstring wanted = FromUtf8(in_catalog);
        for (const TQCatalog& catalog : catalogs)
        {
            // Compared without regard to case, so "MyCatalog" is accepted when the service lists
            // "mycatalog".
            if (FromUtf8(catalog.m_name).IsEqual(wanted, false))
            {
                return;
            }
        }
        // Also reached when the service lists no catalogs at all. The name is reported as the user
        // configured it.
        throw ErrorException(DIAG_INVALID_CATALOG_NAME, TQ_MESSAGE_COMPONENT, vireo_wstring(L"TQInvalidCatalog"),
                             std::vector<vireo_wstring>{ wanted });
    }

    // Lists the databases of one catalog. Unlike the Glue listing it sends no page size, which
    // leaves the size of a page to the service.
    void TQClient::FetchSchemasWithProxyApi(TQExecutionContext& io_call, const TQCatalog& in_catalog,
                                            std::vector<std::string>& io_schemas)
    {
        VozoroModel::ListDatabasesRequest request;
        request.SetCatalogName(in_catalog.m_name);
        request.SetCancellation(&io_call.m_cancellation);
        for (;;)
        {
            // In the trace log this call appears under the name GetNamespaces.
            const VozoroModel::ListDatabasesOutcome outcome =
                TracedCall(m_log, VOZORO_SDK_COMPONENT, VOZORO_SDK_CLASS, "GetNamespaces",
                           [&] { return m_vozoroClient->ListDatabases(request); });
            if (!outcome.IsSuccess())
            {
                ThrowCatalogError(*this, io_call, outcome.GetError());
            }
            for (const VozoroModel::Database& database : outcome.GetResult().GetDatabaseList())
            {
                io_schemas.push_back(database.GetName());
            }
            // A page has come back, so the connect need not test the service again.
            m_settings.m_connectionTest = false;
            const std::string& token = outcome.GetResult().GetNextToken();
            if (token.empty())
            {
                return;
            }
            request.SetNextToken(token);
        }
    }

    // The token loop again, this time limited to one catalog and one schema; a failed page throws
    // after the names of the earlier pages have been appended.
    void TQClient::FetchTablesWithProxyApi(TQExecutionContext& io_call, const std::string& in_catalog,
                                           const std::string& in_schema, std::vector<std::string>& io_tables)
    {
        VozoroModel::ListTableMetadataRequest request;
        request.SetCatalogName(in_catalog);
        request.SetDatabaseName(in_schema);
        request.SetCancellation(&io_call.m_cancellation);
        for (;;)
        {
            // Both the listing and the single lookup are traced as GetTables.
            const VozoroModel::ListTableMetadataOutcome outcome =
                TracedCall(m_log, VOZORO_SDK_COMPONENT, VOZORO_SDK_CLASS, "GetTables",
                           [&] { return m_vozoroClient->ListTableMetadata(request); });
            if (!outcome.IsSuccess())
            {
                ThrowCatalogError(*this, io_call, outcome.GetError());
            }
            for (const VozoroModel::TableMetadata& table : outcome.GetResult().GetTableMetadataList())
            {
                io_tables.push_back(table.GetName());
            }
            const std::string& token = outcome.GetResult().GetNextToken();
            if (token.empty())
            {
                return;
            }
            request.SetNextToken(token);
        }
    }

    // Follows the same contract as FetchTableWithGlue: found, absent, or an exception. Here
    // absence is recognised by the exception name MetadataException.
    bool TQClient::FetchTableWithProxyApi(TQExecutionContext& io_call, const std::string& in_catalog,
                                          const std::string& in_schema, const std::string& in_table,
                                          VozoroModel::TableMetadata& out_table)
    {
        VozoroModel::GetTableMetadataRequest request;
        request.SetCatalogName(in_catalog);
        request.SetDatabaseName(in_schema);
        request.SetTableName(in_table);
        request.SetCancellation(&io_call.m_cancellation);
        const VozoroModel::GetTableMetadataOutcome outcome =
            TracedCall(m_log, VOZORO_SDK_COMPONENT, VOZORO_SDK_CLASS, "GetTables",
                       [&] { return m_vozoroClient->GetTableMetadata(request); });
        if (outcome.IsSuccess())
        {
            out_table = outcome.GetResult().GetTableMetadata();
            return true;
        }
        const Aws::Vozoro::VozoroError& error = outcome.GetError();
        // The metadata API's answer for a table it does not have; any other
        // failure, or a cancel, must not look like an empty catalog.
        if (!io_call.IsCancelled() && ("MetadataException" == error.GetExceptionName()))
        {
            return false;
        }
        // Ends the method by throwing, so a denied or broken lookup cannot be mistaken for a
        // missing table.
        ThrowCatalogError(*this, io_call, error);
    }

    // Reports the caller's catalog, as this road can serve more than one. Columns come first and
    // partition keys after them, numbered in one run.
    void TQClient::GetColumnsMetadataWithProxyApi(TQExecutionContext& io_call, const std::string& in_catalog,
                                                  const std::string& in_schema, const std::string& in_table,
                                                  AutoVector<TQColumnMetadata>& io_columns, bool in_storedName)
    {
        VozoroModel::TableMetadata table;
        if (!FetchTableWithProxyApi(io_call, in_catalog, in_schema, in_table, table))
        {
            return;
        }
        vireo_int32 position = 0;
        // The pointers refer to lists inside the local table, which lives until the loops are
        // done.
        for (const Aws::Vector<VozoroModel::Column>* list : { &table.GetColumns(), &table.GetPartitionKeys() })
        {
            for (const VozoroModel::Column& column : *list)
            {
                AddColumnMetadata(in_catalog, in_schema, in_storedName ? table.GetName() : in_table,
                                  column.GetName(), column.GetComment(), position, column.GetType(), io_columns);
            }
        }
    }

    // Catalog statements ---------------------------------------------------------

    void TQClient::RunMetadataStatement(TQExecutionContext& io_call, const std::string& in_statement,
                                        const std::function<void(const VozoroModel::ResultSet&)>& in_page)
    {
        {
            // A cancel reads the text and the id of the query it stops, under
            // the client lock; the call's previous query is over.
            CriticalSectionLock lock(m_criticalSection);
            // Text and id change together under the lock, so a cancel from another thread does not
            // see the new text with the old id. The lock is released before the query starts,
            // which lets a cancel get in while it runs.
            io_call.m_query = in_statement;
            io_call.m_queryExecutionId.clear();
        }
        // A token left from the previous statement would make the first fetch ask for a page of
        // the wrong result.
        io_call.SetNextToken(std::string());
        io_call.m_isDone = false;
        // A cancel between two statements starts none.
        ThrowIfCancelled(io_call);
        // Throws if the statement fails, so the fetch loop starts only on a query that was
        // accepted.
        ExecuteQuery(io_call, DEFAULT_CATALOG_NAME);
        TQResultSetBuffer buffer(m_log);
        vireo_uint32 emptyPages = 0;
        for (;;)
        {
            FetchRows(io_call, buffer);
            // Comes before the page is used, because a failed fetch has no result to read.
            CheckAndThrowFetchError(buffer);
            // The page belongs to the buffer, which the next fetch fills again, so in_page has to
            // copy what it wants to keep.
            const VozoroModel::ResultSet& page = buffer.GetOutcome(true).GetResult().GetResultSet();
            // Called for empty pages too, and for the first page even if there is no other. Rows
            // are passed on as they are; no header row is skipped here.
            in_page(page);
            if (!io_call.HasNextToken())
            {
                return;
            }
            // Counts empty pages in a row: empty, empty, rows, empty gives 1, 2, 0, 1. Any page
            // with rows starts the count again.
            emptyPages = page.GetRows().empty() ? emptyPages + 1 : 0;
            PauseAfterEmptyPages(io_call, emptyPages);
        }
    }

    // For statements that answer one name per row: takes the first cell and ignores further ones.
    // Values are copied, as the page does not outlive the callback.
    void TQClient::GetMetadataStringResults(TQExecutionContext& io_call, const std::string& in_statement,
                                            std::vector<std::string>& io_values)
    {
        RunMetadataStatement(io_call, in_statement, [&io_values](const VozoroModel::ResultSet& in_page) {
            for (const VozoroModel::Row& row : in_page.GetRows())
            {
                if (row.GetData().empty())
                {
                    // An empty row is an error, not an empty name; front() on it would be
                    // undefined behaviour.
                    ThrowTooFewCells(0, 1);
                }
                io_values.push_back(row.GetData().front().GetVarCharValue());
            }
        });
    }

    void TQClient::FetchSchemasWithQuery(std::vector<std::string>& io_schemas)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "FetchSchemasWithQuery");
        // The connect's listing, which no statement cancels.
        TQExecutionContext call;
        // Fills io_schemas in the order the service returns, which CheckGlueSupport compares with
        // Glue's list.
        ListSchemasWithQuery(call, io_schemas);
    }

    void TQClient::ListSchemasWithQuery(TQExecutionContext& io_call, std::vector<std::string>& io_schemas)
    {
        GetMetadataStringResults(io_call, "SHOW SCHEMAS", io_schemas);
        // Reached after all pages were read; an exception leaves the flag as it was, so a
        // configured test still runs.
        m_settings.m_connectionTest = false;
    }

    // Appends without remembering. ListTablesWithQuery wraps it for the callers that want the
    // names kept.
    void TQClient::FetchTablesWithQuery(TQExecutionContext& io_call, const std::string& in_schema,
                                        std::vector<std::string>& io_tables)
    {
        GetMetadataStringResults(io_call, MakeMetadataStatement(SHOW_TABLES, in_schema, std::string()), io_tables);
    }

    // Lists a schema's tables and remembers them under catalog and schema, which later lets
    // GetNamedTableColumns go straight to DESCRIBE.
    void TQClient::ListTablesWithQuery(TQExecutionContext& io_call, const std::string& in_catalog,
                                       const std::string& in_schema, std::vector<std::string>& io_tables)
    {
        // A separate list, since io_tables may already hold names from elsewhere that must not be
        // remembered for this schema.
        std::vector<std::string> names;
        FetchTablesWithQuery(io_call, in_schema, names);
        io_tables.insert(io_tables.end(), names.begin(), names.end());
        // Last, because it moves the names away; a listing that throws does not get this far and
        // is not remembered.
        m_catalogNames.SetTables(in_catalog, in_schema, std::move(names));
    }

    // The result is one table's answer, not the schema's full list, so it is not remembered: doing
    // so would make the other tables look absent.
    void TQClient::FetchTableWithQuery(TQExecutionContext& io_call, const std::string& in_schema,
                                       const std::string& in_table, std::vector<std::string>& io_tables)
    {
        GetMetadataStringResults(io_call, MakeMetadataStatement(SHOW_TABLE, in_schema, in_table), io_tables);
    }

    // Describes one table by statement. All pages are parsed before any column is added, so a
    // failure on a later page leaves io_columns unchanged.
    void TQClient::GetColumnsMetadataWithQuery(TQExecutionContext& io_call, const std::string& in_schema,
                                               const std::string& in_table, AutoVector<TQColumnMetadata>& io_columns)
    {
        std::vector<ColumnMetadata> descriptions;
        // Both flags live outside the callback so that the layout found on the first page carries
        // over to the following ones.
        bool isTabMode = false;
        bool isFirstPage = true;
        RunMetadataStatement(io_call, MakeMetadataStatement(DESCRIBE_TABLE, in_schema, in_table),
                             [&](const VozoroModel::ResultSet& in_page) {
                                 ParseColumnsMetadataResultFromQuery(in_page, isFirstPage, isTabMode, m_log,
                                                                     descriptions);
                                 // Cleared after the parse, so exactly one page settles the
                                 // layout. The callback works on these locals by reference, and
                                 // RunMetadataStatement is done with it when it returns.
                                 isFirstPage = false;
                             });

        vireo_int32 position = 0;
        for (const ColumnMetadata& description : descriptions)
        {
            // An empty name starts the partition information that follows the columns.
            if (description.m_name.empty())
            {
                // Stops instead of skipping: the lines after the empty name would otherwise be
                // added as further columns of the table. With lines "id", "day", "" and "day", two
                // columns result, at positions 1 and 2.
                break;
            }
            // The table name is reported as passed in, so GetNamedTableColumns resolves it to the
            // stored spelling beforehand.
            AddColumnMetadata(DEFAULT_CATALOG_NAME, in_schema, in_table, description.m_name, description.m_comment,
                              position, description.m_type, io_columns);
        }
    }
}
}
