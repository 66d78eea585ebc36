#include "SQLEngine/RURExt/Metadata/RURExtStatisticsMetadataSource.h"

#include "RUR/RURTypeUtilities.h"
#include "SQLEngine/RURExt/ColumnSortOrder.h"
#include "SQLEngine/RURExt/IIndexMetadata.h"
#include "SQLEngine/RURExt/IIndexMetadataList.h"
#include "SQLEngine/RURExt/Metadata/RURExtMetadataOutput.h"
#include "SQLEngine/RURExt/Metadata/RURExtMetadataSourceErrors.h"
#include "SQLEngine/RURExt/RURExtIndexColumn.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/NumberConverter.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const STATISTICS_FILE = "RURExt/Metadata/RURExtStatisticsMetadataSource";

        // A row count from here on does not fit the 32-bit CARDINALITY.
        const vireo_uint64 CARDINALITY_LIMIT = 2147483648ULL;

        // The ODBC Unique argument that asks for unique indexes only.
        const vireo_int32 SQL_INDEX_UNIQUE_ONLY = 0;

        const vireo_int16 TABLE_STATISTICS_TYPE = 0;

        const vireo_wstring s_statisticsAscending(L"A");
        const vireo_wstring s_statisticsDescending(L"D");
    }

    RURExtStatisticsMetadataSource::RURExtStatisticsMetadataSource(const RUR::RURRestrictionMap& in_restrictions,
                                                                   RURExtSqlDataEngine* in_dataEngine) :
        RUR::RURMetadataSource(in_restrictions),
        m_currentSegment(-1),
        m_nextIndex(0),
        m_currentIndex(nullptr),
        m_uniqueOnly(false),
        m_statisticsRowDone(false)
    {
        if (nullptr == in_dataEngine)
        {
            SE_THROW_INVALID_ARG(STATISTICS_FILE);
        }
        OpenTable(in_restrictions, in_dataEngine);
        const RUR::RURRestrictionMap::const_iterator unique = in_restrictions.find(RUR::RUR_UNIQUE_OPTION_COLUMN_TAG);
        if (in_restrictions.end() != unique)
        {
            m_uniqueOnly = (SQL_INDEX_UNIQUE_ONLY == NumberConverter::ConvertWStringToInt32(unique->second, true));
        }
    }

    RURExtStatisticsMetadataSource::~RURExtStatisticsMetadataSource()
    {
    }

    void RURExtStatisticsMetadataSource::OpenTable(const RUR::RURRestrictionMap& in_restrictions,
                                                   RURExtSqlDataEngine* in_dataEngine)
    {
        VIREO_ASSERT(in_dataEngine);
        const vireo_wstring table = FindMetadataRestriction(in_restrictions, RUR::RUR_TABLE_NAME_COLUMN_TAG);
        VIREO_ASSERT(!table.IsNull());
        m_currentTable = in_dataEngine->OpenTable(FindMetadataRestriction(in_restrictions, RUR::RUR_CATALOG_COLUMN_TAG),
                                                  FindMetadataRestriction(in_restrictions, RUR::RUR_SCHEMA_COLUMN_TAG),
                                                  table, TABLE_OPEN_READ_ONLY);
    }

    void RURExtStatisticsMetadataSource::CloseCursor()
    {
        m_currentIndex = nullptr;
        m_currentTable = SharedPtr<RURExtResultSet>();
    }

    bool RURExtStatisticsMetadataSource::Move(RUR::RURDirection in_direction, vireo_int32)
    {
        CheckRURExtMetadataDirection(in_direction);
        if (m_currentTable.IsNull())
        {
            return false;
        }
        if (!m_statisticsRowDone)
        {
            m_statisticsRowDone = true;
            vireo_uint64 rowCount = 0;
            if (m_currentTable->GetRowCount(rowCount) && (rowCount < CARDINALITY_LIMIT))
            {
                return true;
            }
        }
        ++m_currentSegment;
        if ((nullptr != m_currentIndex) &&
            (static_cast<std::size_t>(m_currentSegment) < m_currentIndex->GetIndexColumns().size()))
        {
            return true;
        }
        return TakeNextIndex();
    }

    bool RURExtStatisticsMetadataSource::TakeNextIndex()
    {
        const IIndexMetadataList* indexes = m_currentTable->GetIndexes();
        while (m_nextIndex < indexes->GetIndexCount())
        {
            const IIndexMetadata* index = indexes->GetIndexMetadata(m_nextIndex);
            ++m_nextIndex;
            if ((m_uniqueOnly && !index->IsUnique()) || index->GetIndexColumns().empty())
            {
                continue;
            }
            m_currentIndex = index;
            m_currentSegment = 0;
            return true;
        }
        return false;
    }

    bool RURExtStatisticsMetadataSource::GetMetadata(RUR::RUROutputMetadataColumnTag in_tag, SqlData* io_data,
                                                     vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        VIREO_ASSERT(!m_currentTable.IsNull());
        vireo_wstring name;
        switch (in_tag)
        {
            case RUR::RUR_CATALOG_COLUMN_TAG:
                m_currentTable->GetCatalogName(name);
                break;
            case RUR::RUR_SCHEMA_COLUMN_TAG:
                m_currentTable->GetSchemaName(name);
                break;
            case RUR::RUR_TABLE_NAME_COLUMN_TAG:
                m_currentTable->GetTableName(name);
                break;
            default:
                return (nullptr != m_currentIndex) ? GetIndexData(in_tag, io_data, in_offset, in_maxSize)
                                                   : GetCardinalityData(in_tag, io_data, in_offset, in_maxSize);
        }
        return RUR::RURTypeUtilities::OutputWVarCharStringData(name, io_data, in_offset, in_maxSize);
    }

    bool RURExtStatisticsMetadataSource::GetCardinalityData(RUR::RUROutputMetadataColumnTag in_tag, SqlData* io_data,
                                                            vireo_int32, vireo_int32)
    {
        VIREO_ASSERT(io_data);
        VIREO_ASSERT(!m_currentTable.IsNull());
        VIREO_ASSERT(!m_currentIndex);
        switch (in_tag)
        {
            case RUR::RUR_INDEX_TYPE_COLUMN_TAG:
                return OutputRURExtInt16(TABLE_STATISTICS_TYPE, io_data);
            case RUR::RUR_CARDINALITY_COLUMN_TAG:
            {
                vireo_uint64 rowCount = 0;
                VIREO_ASSERT_MSG(m_currentTable->GetRowCount(rowCount), "%s",
                                 "The row count should be available if this code has been reached");
                return (rowCount < CARDINALITY_LIMIT) ? OutputRURExtInt32(static_cast<vireo_int32>(rowCount), io_data)
                                                      : OutputRURExtNull(io_data);
            }
            case RUR::RUR_COLUMN_NAME_COLUMN_TAG:
            case RUR::RUR_ORDINAL_POSITION_COLUMN_TAG:
            case RUR::RUR_NON_UNIQUE_COLUMN_TAG:
            case RUR::RUR_INDEX_QUALIFIER_COLUMN_TAG:
            case RUR::RUR_INDEX_NAME_COLUMN_TAG:
            case RUR::RUR_ASC_OR_DESC_COLUMN_TAG:
            case RUR::RUR_PAGES_COLUMN_TAG:
            case RUR::RUR_FILTER_CONDITION_COLUMN_TAG:
                return OutputRURExtNull(io_data);
            default:
                ThrowRURExtBadMetadataColumn(in_tag);
        }
    }

    bool RURExtStatisticsMetadataSource::GetIndexData(RUR::RUROutputMetadataColumnTag in_tag, SqlData* io_data,
                                                      vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        VIREO_ASSERT(io_data);
        VIREO_ASSERT(!m_currentTable.IsNull());
        VIREO_ASSERT(m_currentIndex);
        VIREO_ASSERT(0 <= m_currentSegment);
        const RURExtIndexColumn* column =
            m_currentIndex->GetIndexColumns()[static_cast<std::size_t>(m_currentSegment)];
        switch (in_tag)
        {
            case RUR::RUR_COLUMN_NAME_COLUMN_TAG:
            {
                vireo_wstring name;
                column->GetName(name);
                return RUR::RURTypeUtilities::OutputWVarCharStringData(name, io_data, in_offset, in_maxSize);
            }
            case RUR::RUR_ORDINAL_POSITION_COLUMN_TAG:
                // ORDINAL_POSITION is 16-bit here and 32-bit in the columns
                // catalog: the holder's width decides.
                return OutputMetadataInHolderWidth(m_currentSegment + 1, io_data);
            case RUR::RUR_NON_UNIQUE_COLUMN_TAG:
                return OutputRURExtInt16(m_currentIndex->IsUnique() ? 0 : 1, io_data);
            case RUR::RUR_INDEX_NAME_COLUMN_TAG:
                return RUR::RURTypeUtilities::OutputWVarCharStringData(m_currentIndex->GetName(), io_data, in_offset,
                                                                      in_maxSize);
            case RUR::RUR_INDEX_TYPE_COLUMN_TAG:
                return OutputRURExtInt16(static_cast<vireo_int16>(m_currentIndex->GetType()), io_data);
            case RUR::RUR_ASC_OR_DESC_COLUMN_TAG:
            {
                // The letter goes out in the column's own wide encoding, so
                // that it reads as one character whatever that encoding is.
                const ColumnSortOrder sortOrder = column->GetSortOrder();
                if (RUREXT_SORT_UNSPECIFIED == sortOrder)
                {
                    return OutputRURExtNull(io_data);
                }
                if (RUREXT_SORT_ASCENDING == sortOrder)
                {
                    return RUR::RURTypeUtilities::OutputWVarCharStringData(s_statisticsAscending, io_data, in_offset,
                                                                          in_maxSize);
                }
                VIREO_ASSERT(RUREXT_SORT_DESCENDING == sortOrder);
                return RUR::RURTypeUtilities::OutputWVarCharStringData(s_statisticsDescending, io_data, in_offset, in_maxSize);
            }
            case RUR::RUR_INDEX_QUALIFIER_COLUMN_TAG:
            case RUR::RUR_CARDINALITY_COLUMN_TAG:
            case RUR::RUR_PAGES_COLUMN_TAG:
            case RUR::RUR_FILTER_CONDITION_COLUMN_TAG:
                return OutputRURExtNull(io_data);
            default:
                ThrowRURExtBadMetadataColumn(in_tag);
        }
    }
}
}
