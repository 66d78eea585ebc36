#include "Vozoro/TQColumnsMetadataSource.h"

#include <algorithm>

#include "RUR/IStatement.h"
#include "RUR/RURCodePointOrder.h"
#include "RUR/RURTypeUtilities.h"
#include "Support/ILogger.h"
#include "Vozoro/TQCatalogSchemaPairs.h"
#include "Vozoro/TQClient.h"
#include "Vozoro/TQConstants.h"
#include "Vozoro/TQMetadataHelperUtilities.h"
#include "Vozoro/TQMetadataOutput.h"
#include "Vozoro/TQRunningExecution.h"
#include "Vozoro/TQTypeUtilities.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using namespace Vireo::Vozoro::TQMetadataOutput;

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        constexpr const char* COLUMNS_SOURCE_CLASS = "TQColumnsMetadataSource";
        const vireo_wstring IS_NULLABLE_TEXT(L"YES");

        // By code point, as the table listing orders its UTF-8 names and the
        // catalog's byte-wise collation compares them: a vireo_wstring's own
        // order is its UTF-16 code units', which puts a name beyond U+FFFF
        // before one of U+E000 to U+FFFF.
        vireo_int32 CompareNames(const vireo_wstring& in_left, const vireo_wstring& in_right)
        {
            static const RURCodePointOrder::Form form =
                RURCodePointOrder::FormOf(vireo_wstring::GetInternalEncoding());
            const vireo_uint32 unit = static_cast<vireo_uint32>(sizeof(char16_t));
            return RURCodePointOrder::Compare(
                form, reinterpret_cast<const unsigned char*>(in_left.GetConstBuffer()),
                unit * static_cast<vireo_uint32>(in_left.GetLength()),
                reinterpret_cast<const unsigned char*>(in_right.GetConstBuffer()),
                unit * static_cast<vireo_uint32>(in_right.GetLength()));
        }

        bool ComesBefore(const TQColumnMetadata& in_left, const TQColumnMetadata& in_right)
        {
            const vireo_wstring* const left[] = { &in_left.m_catalogName, &in_left.m_schemaName, &in_left.m_tableName };
            const vireo_wstring* const right[] = { &in_right.m_catalogName, &in_right.m_schemaName,
                                                   &in_right.m_tableName };
            for (size_t i = 0; i < sizeof(left) / sizeof(left[0]); ++i)
            {
                const vireo_int32 order = CompareNames(*left[i], *right[i]);
                if (0 != order)
                {
                    return order < 0;
                }
            }
            return in_left.m_ordinalPosition < in_right.m_ordinalPosition;
        }
    }

    TQColumnsMetadataSource::TQColumnsMetadataSource(IStatement* in_statement, RURRestrictionMap& in_restrictions,
                                                     TQClient& in_client, const vireo_wstring& in_table)
        : RURMetadataSource(in_restrictions),
          m_statement(in_statement),
          m_client(in_client),
          m_tableRestriction(in_table),
          m_currentRow(nullptr),
          m_nextRow(0)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement->GetLog(), TQ_LOG_COMPONENT, COLUMNS_SOURCE_CLASS,
                                        "TQColumnsMetadataSource");
    }

    TQColumnsMetadataSource::~TQColumnsMetadataSource()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement->GetLog(), TQ_LOG_COMPONENT, COLUMNS_SOURCE_CLASS,
                                        "~TQColumnsMetadataSource");
    }

    void TQColumnsMetadataSource::CloseCursor()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement->GetLog(), TQ_LOG_COMPONENT, COLUMNS_SOURCE_CLASS, "CloseCursor");
    }

    bool TQColumnsMetadataSource::GetMetadata(RUROutputMetadataColumnTag in_tag, SqlData* io_data,
                                              vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement->GetLog(), TQ_LOG_COMPONENT, COLUMNS_SOURCE_CLASS, "GetMetadata");
        const TQColumnMetadata& row = *m_currentRow;
        const vireo_int16 type = row.m_sqlType;
        switch (in_tag)
        {
            case RUR_CATALOG_COLUMN_TAG:
                return RURTypeUtilities::OutputWVarCharStringData(row.m_catalogName, io_data, in_offset, in_maxSize);
            case RUR_SCHEMA_COLUMN_TAG:
                return RURTypeUtilities::OutputWVarCharStringData(row.m_schemaName, io_data, in_offset, in_maxSize);
            case RUR_TABLE_NAME_COLUMN_TAG:
                return RURTypeUtilities::OutputWVarCharStringData(row.m_tableName, io_data, in_offset, in_maxSize);
            case RUR_COLUMN_NAME_COLUMN_TAG:
                return RURTypeUtilities::OutputWVarCharStringData(row.m_columnName, io_data, in_offset, in_maxSize);
            case RUR_REMARKS_COLUMN_TAG:
                return RURTypeUtilities::OutputWVarCharStringData(row.m_remarks, io_data, in_offset, in_maxSize);
            case RUR_TYPE_NAME_COLUMN_TAG:
                return RURTypeUtilities::OutputWVarCharStringData(row.m_typeName, io_data, in_offset, in_maxSize);
            case RUR_IS_NULLABLE_COLUMN_TAG:
                return RURTypeUtilities::OutputWVarCharStringData(IS_NULLABLE_TEXT, io_data, in_offset, in_maxSize);
            case RUR_DATA_TYPE_COLUMN_TAG:
                return OutputNumber<vireo_int16>(type, io_data);
            case RUR_COLUMN_SIZE_COLUMN_TAG:
                return OutputNumber<vireo_int32>(TQMetadataHelperUtilities::GetColumnSize(
                                                     type, row.m_precision, row.m_columnLength,
                                                     row.m_binaryColumnLength),
                                                 io_data);
            case RUR_BUFFER_LENGTH_COLUMN_TAG:
                return OutputNumber<vireo_int32>(TQMetadataHelperUtilities::GetBufferLength(
                                                     type, row.m_precision, row.m_columnLength,
                                                     row.m_binaryColumnLength),
                                                 io_data);
            case RUR_DECIMAL_DIGITS_COLUMN_TAG:
            {
                vireo_int16 digits = 0;
                return TQMetadataHelperUtilities::GetDecimalDigits(type, row.m_scale, digits)
                           ? OutputNumber<vireo_int16>(digits, io_data)
                           : OutputNull(io_data);
            }
            case RUR_NUM_PREC_RADIX_COLUMN_TAG:
                if (IsApproximateNumericType(type))
                {
                    return OutputNumber<vireo_int16>(2, io_data);
                }
                if (IsIntegerType(type) || IsExactNumericType(type))
                {
                    return OutputNumber<vireo_int16>(10, io_data);
                }
                return OutputNull(io_data);
            case RUR_NULLABLE_COLUMN_TAG:
                return OutputNumber<vireo_int16>(1, io_data);
            case RUR_COLUMN_DEF_COLUMN_TAG:
                return OutputNull(io_data);
            case RUR_SQL_DATA_TYPE_COLUMN_TAG:
                return OutputNumber<vireo_int16>(VerboseType(type), io_data);
            case RUR_SQL_DATETIME_SUB_COLUMN_TAG:
                if (IsDatetimeType(type) || IsIntervalType(type))
                {
                    return OutputNumber<vireo_int16>(IntervalCode(type), io_data);
                }
                return OutputNull(io_data);
            case RUR_CHAR_OCTET_LENGTH_COLUMN_TAG:
                if (IsCharacterOrBinaryType(type))
                {
                    return OutputNumber<vireo_int32>(TQMetadataHelperUtilities::GetBufferLength(
                                                         type, row.m_precision, row.m_columnLength,
                                                         row.m_binaryColumnLength),
                                                     io_data);
                }
                return OutputNull(io_data);
            case RUR_ORDINAL_POSITION_COLUMN_TAG:
                return OutputNumber<vireo_int32>(row.m_ordinalPosition, io_data);
            case RUR_USER_DATA_TYPE_COLUMN_TAG:
                return OutputNumber<vireo_int16>(TQTypeUtilities::GetUserDefinedDataType(row.m_typeName), io_data);
            default:
                ThrowBadColumn(in_tag);
        }
    }

    void TQColumnsMetadataSource::PassdownFilters(std::vector<RURMetadataFilter*>& io_filters)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement->GetLog(), TQ_LOG_COMPONENT, COLUMNS_SOURCE_CLASS,
                                        "PassdownFilters");
        InitMetadata(*io_filters[0], *io_filters[1], *io_filters[2], *io_filters[3], m_client);
    }

    void TQColumnsMetadataSource::InitMetadata(const RURMetadataFilter& in_catalogFilter,
                                               const RURMetadataFilter& in_schemaFilter,
                                               const RURMetadataFilter& in_tableFilter,
                                               const RURMetadataFilter& in_columnFilter, TQClient& in_client)
    {
        // A listed table has passed the table filter already; a looked-up
        // one is checked under its stored name.
        const auto keep = [this, &in_tableFilter, &in_columnFilter](AutoVector<TQColumnMetadata>& io_columns,
                                                                    bool in_checkTable) {
            for (TQColumnMetadata*& column : io_columns)
            {
                if ((!in_checkTable ||
                     TQMetadataHelperUtilities::isMetdataFilterMatched(in_tableFilter,
                                                                       column->m_tableName.GetAsUTF8())) &&
                    TQMetadataHelperUtilities::isMetdataFilterMatched(in_columnFilter,
                                                                      column->m_columnName.GetAsUTF8()))
                {
                    m_rows.push_back(column);
                    column = nullptr;
                }
            }
        };
        // The statement's cancel reaches the gathering's requests and queries.
        TQExecutionContext call;
        const TQRunningExecution running(*m_statement, call);
        in_client.GatherWithRememberedNames(call, [&] {
            AutoVector<TQColumnMetadata> earlier;
            m_rows.swap(earlier);
            for (const auto& pair : CollectCatalogSchemaPairs(in_client, call, m_restrictions, in_catalogFilter,
                                                              in_schemaFilter))
            {
                if (!m_tableRestriction.IsEmpty())
                {
                    // Looked up, never listed; the rows name the table as stored.
                    AutoVector<TQColumnMetadata> columns;
                    in_client.GetNamedTableColumns(call, pair.first, pair.second, m_tableRestriction, columns);
                    keep(columns, true);
                    continue;
                }
                std::vector<std::string> tables;
                in_client.GetTables(call, pair.first, pair.second, tables);
                for (const std::string& table : tables)
                {
                    if (TQMetadataHelperUtilities::isMetdataFilterMatched(in_tableFilter, table))
                    {
                        AutoVector<TQColumnMetadata> columns;
                        in_client.GetColumnsMetadata(call, pair.first, pair.second, table, columns);
                        keep(columns, false);
                    }
                }
            }
        });
        // ODBC's order, which applications rely on: the catalog lists in an
        // order of its own.
        std::stable_sort(m_rows.begin(), m_rows.end(),
                         [](const TQColumnMetadata* in_left, const TQColumnMetadata* in_right) {
                             return ComesBefore(*in_left, *in_right);
                         });
        m_nextRow = 0;
    }

    bool TQColumnsMetadataSource::Move(RURDirection in_direction, vireo_int32)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement->GetLog(), TQ_LOG_COMPONENT, COLUMNS_SOURCE_CLASS, "Move");
        return MoveForward(in_direction, m_rows, m_nextRow, m_currentRow);
    }
}
}
