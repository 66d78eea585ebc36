/*
 * Lists tables with their catalog, schema, type and remarks for a statement, from rows gathered up
 * front and kept in memory. The constructor only stores its arguments; PassdownFilters starts the
 * work, and InitMetadata asks the client for the tables of each catalog and schema pair, keeps
 * those whose name matches and sorts them. Move then steps through the rows and GetMetadata reads
 * the current one. The calls must come in that order: there are no rows before PassdownFilters and
 * no current row before Move.
 */
#include "Vozoro/TQTablesMetadataSource.h"

#include <algorithm>
#include <tuple>

#include "RUR/IStatement.h"
#include "RUR/RURTypeUtilities.h"
#include "Support/ILogger.h"
#include "Vozoro/TQCatalogSchemaPairs.h"
#include "Vozoro/TQClient.h"
#include "Vozoro/TQConstants.h"
#include "Vozoro/TQMetadataHelperUtilities.h"
#include "Vozoro/TQMetadataOutput.h"
#include "Vozoro/TQRunningExecution.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        constexpr const char* TABLES_SOURCE_CLASS = "TQTablesMetadataSource";

        bool OutputUtf8(const std::string& in_text, SqlData* io_data, vireo_int32 in_offset, vireo_int32 in_maxSize)
        {
            return RURTypeUtilities::OutputWVarCharStringData(vireo_wstring(in_text, ENC_UTF8), io_data, in_offset,
                                                              in_maxSize);
        }
    }

    TQTablesMetadataSource::TQTablesMetadataSource(IStatement* in_statement, RURRestrictionMap& in_restrictions,
                                                   TQClient& in_client, const vireo_wstring& in_table)
        : RURMetadataSource(in_restrictions),
          m_statement(in_statement),
          m_client(in_client),
          m_tableRestriction(in_table),
          m_currentRow(nullptr),
          m_nextRow(0)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement->GetLog(), TQ_LOG_COMPONENT, TABLES_SOURCE_CLASS,
                                        "TQTablesMetadataSource");
    }

    TQTablesMetadataSource::~TQTablesMetadataSource()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement->GetLog(), TQ_LOG_COMPONENT, TABLES_SOURCE_CLASS,
                                        "~TQTablesMetadataSource");
    }

    void TQTablesMetadataSource::CloseCursor()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement->GetLog(), TQ_LOG_COMPONENT, TABLES_SOURCE_CLASS, "CloseCursor");
    }

    bool TQTablesMetadataSource::GetMetadata(RUROutputMetadataColumnTag in_tag, SqlData* io_data,
                                             vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement->GetLog(), TQ_LOG_COMPONENT, TABLES_SOURCE_CLASS, "GetMetadata");
        switch (in_tag)
        {
            case RUR_CATALOG_COLUMN_TAG:
                return OutputUtf8(m_currentRow->m_catalogName, io_data, in_offset, in_maxSize);
            case RUR_SCHEMA_COLUMN_TAG:
                return OutputUtf8(m_currentRow->m_schemaName, io_data, in_offset, in_maxSize);
            case RUR_TABLE_NAME_COLUMN_TAG:
                return OutputUtf8(m_currentRow->m_tableName, io_data, in_offset, in_maxSize);
            case RUR_TABLE_TYPE_COLUMN_TAG:
                return OutputUtf8(m_currentRow->m_tableType, io_data, in_offset, in_maxSize);
            case RUR_REMARKS_COLUMN_TAG:
                return OutputUtf8(m_currentRow->m_remarks, io_data, in_offset, in_maxSize);
            default:
                // This branch returns nothing, so it relies on ThrowBadColumn not coming back.
                TQMetadataOutput::ThrowBadColumn(in_tag);
        }
    }

    void TQTablesMetadataSource::PassdownFilters(std::vector<RURMetadataFilter*>& io_filters)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement->GetLog(), TQ_LOG_COMPONENT, TABLES_SOURCE_CLASS,
                                        "PassdownFilters");
        // The filters are known by position alone: catalog, schema, then table name. The vector
        // must hold at least these three, none of them null, and a change in their order would
        // filter the wrong column.
        InitMetadata(*io_filters[0], *io_filters[1], *io_filters[2], m_client);
    }

    void TQTablesMetadataSource::InitMetadata(const RURMetadataFilter& in_catalogFilter,
                                              const RURMetadataFilter& in_schemaFilter,
                                              const RURMetadataFilter& in_tableFilter, TQClient& in_client)
    {
        // The statement's cancel reaches the gathering's requests and queries.
        TQExecutionContext call;
        const TQRunningExecution running(*m_statement, call);
        // The gathering is a lambda because the client runs it; the sort stays outside, so it sees
        // just the final rows.
        in_client.GatherWithRememberedNames(call, [&] {
            // Each run starts from an empty list, so a second run of the lambda or a second
            // InitMetadata does not list tables twice. The former rows go when earlier leaves its
            // scope.
            AutoVector<TQTableMetadata> earlier;
            m_rows.swap(earlier);
            for (const auto& pair : CollectCatalogSchemaPairs(in_client, call, m_restrictions, in_catalogFilter,
                                                              in_schemaFilter))
            {
                AutoVector<TQTableMetadata> tables;
                // The table name is narrowed twice: the restriction from the constructor goes with
                // the request, and in_tableFilter is applied below to what comes back.
                in_client.GetTablesMetadata(call, pair.first, pair.second, m_tableRestriction, tables);
                // A reference to the pointer, so that setting it to null changes the slot in
                // tables and not a copy.
                for (TQTableMetadata*& table : tables)
                {
                    if (TQMetadataHelperUtilities::isMetdataFilterMatched(in_tableFilter, table->m_tableName))
                    {
                        m_rows.push_back(table);
                        // m_rows owns the row now, and the emptied slot keeps tables from deleting
                        // it as well. Clearing comes after push_back, so a row has an owner even
                        // if push_back throws. Rows that do not match stay in tables and are
                        // deleted with it: of five tables with two matches, three go.
                        table = nullptr;
                    }
                }
            }
        });
        // ODBC's order, which applications rely on: the catalog lists in an
        // order of its own.
        std::stable_sort(m_rows.begin(), m_rows.end(),
                         [](const TQTableMetadata* in_left, const TQTableMetadata* in_right) {
                             // The type decides first, so a "TABLE" in catalog "b" comes before a
                             // "VIEW" in catalog "a". Both sides must name the fields in the same
                             // order, or the comparison is no valid ordering.
                             return std::tie(in_left->m_tableType, in_left->m_catalogName, in_left->m_schemaName,
                                             in_left->m_tableName) <
                                    std::tie(in_right->m_tableType, in_right->m_catalogName, in_right->m_schemaName,
                                             in_right->m_tableName);
                         });
        // The next Move starts at the first row again. m_currentRow is not changed here, so Move
        // must come before GetMetadata after each gathering.
        m_nextRow = 0;
    }

    bool TQTablesMetadataSource::Move(RURDirection in_direction, vireo_int32)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement->GetLog(), TQ_LOG_COMPONENT, TABLES_SOURCE_CLASS, "Move");
        return TQMetadataOutput::MoveForward(in_direction, m_rows, m_nextRow, m_currentRow);
    }
}
}
