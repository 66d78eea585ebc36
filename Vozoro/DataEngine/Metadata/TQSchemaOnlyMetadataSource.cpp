/*
 * Lists the schemas of all catalogs for a statement, with the schema name as the one column it can
 * return. The constructor does the fetching and sorting, so later calls just walk rows already in
 * memory. Move brings a row under the cursor and GetMetadata reads its name, so Move has to
 * succeed first: m_currentRow is null until then.
 */
#include "Vozoro/TQSchemaOnlyMetadataSource.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "RUR/IStatement.h"
#include "RUR/RURTypeUtilities.h"
#include "Support/ILogger.h"
#include "Vozoro/TQClient.h"
#include "Vozoro/TQConstants.h"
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
        constexpr const char* SCHEMA_SOURCE_CLASS = "TQSchemaOnlyMetadataSource";
    }

    TQSchemaOnlyMetadataSource::TQSchemaOnlyMetadataSource(IStatement* in_statement,
                                                           RURRestrictionMap& in_restrictions, TQClient& in_client)
        : RURMetadataSource(in_restrictions),
          m_statement(in_statement),
          m_client(in_client),
          m_currentRow(nullptr),
          m_nextRow(0)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement->GetLog(), TQ_LOG_COMPONENT, SCHEMA_SOURCE_CLASS,
                                        "TQSchemaOnlyMetadataSource");
        // The statement's cancel reaches the listings' requests and queries.
        TQExecutionContext call;
        // Declared after call, so it is destroyed first and the context it was given is still
        // there when it ends.
        const TQRunningExecution running(*m_statement, call);
        std::vector<TQCatalog> catalogs;
        m_client.GetCatalogs(call, catalogs);
        // One vector collects the schemas of all the catalogs, so the sort below runs across
        // catalogs, not within each.
        for (const TQCatalog& catalog : catalogs)
        {
            m_client.GetSchemas(call, catalog, m_rows);
        }
        // The list shows the schemas alone: in their order, as ODBC lists
        // the tables.
        std::stable_sort(m_rows.begin(), m_rows.end(),
                         [](const TQSchemaMetadata* in_left, const TQSchemaMetadata* in_right) {
                             // Schema "a" of catalog "y" comes before "b" of "x", and two schemas
                             // named "a" are ordered by catalog. Both stay in the list: equal
                             // names are not merged.
                             return std::tie(in_left->m_schemaName, in_left->m_catalogName) <
                                    std::tie(in_right->m_schemaName, in_right->m_catalogName);
                         });
    }

    TQSchemaOnlyMetadataSource::~TQSchemaOnlyMetadataSource()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement->GetLog(), TQ_LOG_COMPONENT, SCHEMA_SOURCE_CLASS,
                                        "~TQSchemaOnlyMetadataSource");
    }

    void TQSchemaOnlyMetadataSource::CloseCursor()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement->GetLog(), TQ_LOG_COMPONENT, SCHEMA_SOURCE_CLASS, "CloseCursor");
    }

    bool TQSchemaOnlyMetadataSource::GetMetadata(RUROutputMetadataColumnTag in_tag, SqlData* io_data,
                                                 vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement->GetLog(), TQ_LOG_COMPONENT, SCHEMA_SOURCE_CLASS, "GetMetadata");
        // Any other column is an error, not a NULL.
        if (RUR_SCHEMA_COLUMN_TAG != in_tag)
        {
            TQMetadataOutput::ThrowBadColumn(in_tag);
        }
        // The offset and size apply to the converted wide text, not to the UTF-8 bytes the row
        // holds.
        return RURTypeUtilities::OutputWVarCharStringData(vireo_wstring(m_currentRow->m_schemaName, ENC_UTF8),
                                                          io_data, in_offset, in_maxSize);
    }

    bool TQSchemaOnlyMetadataSource::Move(RURDirection in_direction, vireo_int32)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement->GetLog(), TQ_LOG_COMPONENT, SCHEMA_SOURCE_CLASS, "Move");
        return TQMetadataOutput::MoveForward(in_direction, m_rows, m_nextRow, m_currentRow);
    }
}
}
