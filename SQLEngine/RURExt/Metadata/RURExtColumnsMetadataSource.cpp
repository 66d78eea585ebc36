#include "SQLEngine/RURExt/Metadata/RURExtColumnsMetadataSource.h"

#include <limits>
#include <string>
#include <utility>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IStatement.h"
#include "RUR/RURTypeUtilities.h"
#include "SQLEngine/RURExt/Metadata/RURExtMetadataOutput.h"
#include "SQLEngine/RURExt/Metadata/RURExtMetadataSourceErrors.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtMetadataHelper.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "SQLEngine/RURExt/RURExtTableOpenType.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const vireo_uint64 LARGEST_COLUMN_VALUE = static_cast<vireo_uint64>(std::numeric_limits<vireo_int32>::max());

        // ODBC's "no total" for a size that does not fit the column.
        const vireo_int32 SIZE_TOO_LARGE = -4;

        vireo_int32 SizeOrTooLarge(vireo_uint64 in_size)
        {
            return (in_size > LARGEST_COLUMN_VALUE) ? SIZE_TOO_LARGE : static_cast<vireo_int32>(in_size);
        }

        // The quotes around a name in the failure message, none for NULL.
        const char* QuoteFor(const vireo_wstring& in_name)
        {
            return in_name.IsNull() ? "" : "\"";
        }
    }

    const vireo_wstring RURExtColumnsMetadataSource::s_escape(L"\\");
    const vireo_wstring RURExtColumnsMetadataSource::s_doubleEscape(L"\\\\");
    const vireo_wstring RURExtColumnsMetadataSource::s_identifierQuote(L"\"");
    const vireo_wstring RURExtColumnsMetadataSource::s_escapedQuote(L"\\\"");

    RURExtColumnsMetadataSource::RURExtColumnsMetadataSource(const RUR::RURRestrictionMap& in_restrictions,
                                                             AutoPtr<RURExtMetadataHelper> in_helper,
                                                             RURExtSqlDataEngine* in_dataEngine) :
        RURExtPartiallyFilteredMetadataSource(in_restrictions, std::move(in_helper), RUR::RUR_TABLE_NAME_COLUMN_TAG,
                                              !in_dataEngine->IsODBCVersion3()),
        m_columns(nullptr),
        m_currentColumn(-1),
        m_dataEngine(in_dataEngine)
    {
    }

    RURExtColumnsMetadataSource::~RURExtColumnsMetadataSource()
    {
    }

    void RURExtColumnsMetadataSource::CloseCursor()
    {
        m_currentTable = SharedPtr<RURExtResultSet>();
        m_columns = nullptr;
        m_currentColumn = -1;
    }

    std::string RURExtColumnsMetadataSource::EscapeQuotesAndToUTF8(const vireo_wstring& in_name)
    {
        if (in_name.IsNull())
        {
            return "NULL";
        }
        vireo_wstring escaped(in_name);
        escaped.Replace(s_escape, s_doubleEscape);
        escaped.Replace(s_identifierQuote, s_escapedQuote);
        return escaped.GetAsAnsiString(ENC_UTF8);
    }

    void RURExtColumnsMetadataSource::FailMissingTable() const
    {
        const RURExtMetadataIdentifier& current = GetCurrentIdentifier();
        const std::string catalog = EscapeQuotesAndToUTF8(current.m_catalog);
        const std::string schema = EscapeQuotesAndToUTF8(current.m_schema);
        const std::string table = EscapeQuotesAndToUTF8(current.m_name);
        VIREO_ASSERT_MSG(false,
                         "Vireo::RURExt::RURExtSqlDataEngine::OpenTable(%s%s%s, %s%s%s, %s%s%s, TABLE_OPEN_READ_ONLY) "
                         "returned NULL, even though that Catalog/Schema/TableName was returned from the metadata "
                         "helper!",
                         QuoteFor(current.m_catalog), catalog.c_str(), QuoteFor(current.m_catalog),
                         QuoteFor(current.m_schema), schema.c_str(), QuoteFor(current.m_schema),
                         QuoteFor(current.m_name), table.c_str(), QuoteFor(current.m_name));
    }

    bool RURExtColumnsMetadataSource::Move(RUR::RURDirection in_direction, vireo_int32 in_offset)
    {
        CheckRURExtMetadataDirection(in_direction);
        if (nullptr != m_columns)
        {
            ++m_currentColumn;
            if (m_currentColumn < static_cast<vireo_int32>(m_columns->GetColumnCount()))
            {
                return true;
            }
        }
        if (!GetNextProcedureOrTable())
        {
            return false;
        }
        const RURExtMetadataIdentifier& current = GetCurrentIdentifier();
        m_columns = nullptr;
        m_currentTable = m_dataEngine->OpenTable(current.m_catalog, current.m_schema, current.m_name,
                                                 TABLE_OPEN_READ_ONLY);
        if (m_currentTable.IsNull())
        {
            FailMissingTable();
        }
        m_currentColumn = -1;
        m_columns = m_currentTable->GetSelectColumns();
        return Move(in_direction, in_offset);
    }

    bool RURExtColumnsMetadataSource::GetMetadata(RUR::RUROutputMetadataColumnTag in_tag, SqlData* io_data,
                                                  vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        VIREO_ASSERT(m_currentColumn >= 0);
        const RUR::IColumn* column = m_columns->GetColumn(static_cast<vireo_uint16>(m_currentColumn));
        const SqlTypeMetadata& metadata = *column->GetMetadata();
        switch (static_cast<vireo_int32>(in_tag))
        {
            case 0:
            case 1:
            case 2:
                return OutputIdentifierPart(in_tag, io_data, in_offset, in_maxSize);
            case 10:
            {
                vireo_wstring name;
                column->GetName(name);
                return RUR::RURTypeUtilities::OutputWVarCharStringData(name, io_data, in_offset, in_maxSize);
            }
            case 15:
                return OutputRURExtInt16(NormalizeDatetimeType(metadata.GetSqlType()), io_data);
            case 16:
                return RUR::RURTypeUtilities::OutputWVarCharStringData(metadata.GetTypeName(), io_data, in_offset,
                                                                       in_maxSize);
            case 17:
                if (metadata.IsApproximateNumericType() && (2 == metadata.GetNumPrecRadix()))
                {
                    return OutputRURExtInt32(metadata.GetPrecision(), io_data);
                }
                return OutputRURExtInt32(SizeOrTooLarge(metadata.GetColumnSize()), io_data);
            case 18:
            {
                if (!metadata.IsAnyCharacterType())
                {
                    return OutputRURExtInt32(SizeOrTooLarge(metadata.GetOctetLength()), io_data);
                }
                RUR::IConnection* connection = m_dataEngine->GetContext()->GetStatement()->GetParentConnection();
                const vireo_uint64 bytesPerCodePoint = GetMaxSqlCCodepointSize(*connection, metadata);
                // Tested before multiplying, so that no 64-bit product wraps.
                if ((0 == bytesPerCodePoint) || (metadata.GetLength() > LARGEST_COLUMN_VALUE / bytesPerCodePoint))
                {
                    return OutputRURExtInt32(SIZE_TOO_LARGE, io_data);
                }
                return OutputRURExtInt32(static_cast<vireo_int32>(metadata.GetLength() * bytesPerCodePoint),
                                         io_data);
            }
            case 19:
                if (metadata.IsTimeType() || metadata.IsIntervalType())
                {
                    return OutputRURExtInt16(metadata.GetPrecision(), io_data);
                }
                if (metadata.IsExactNumericType())
                {
                    return OutputRURExtInt16(metadata.GetScale(), io_data);
                }
                if (metadata.IsIntegerType())
                {
                    return OutputRURExtInt16(0, io_data);
                }
                return OutputRURExtNull(io_data);
            case 20:
                if (metadata.IsApproximateNumericType() || metadata.IsIntegerType() || metadata.IsExactNumericType())
                {
                    return OutputMetadataInHolderWidth(metadata.GetNumPrecRadix(), io_data);
                }
                return OutputRURExtNull(io_data);
            case 21:
            {
                const RUR::RURNullable nullable = column->IsNullable();
                return OutputRURExtInt16(((RUR::RUR_NULLABLE == nullable) || (RUR::RUR_NO_NULLS == nullable))
                                             ? static_cast<vireo_int16>(nullable)
                                             : static_cast<vireo_int16>(RUR::RUR_NULLABLE_UNKNOWN),
                                         io_data);
            }
            case 23:
                return OutputRURExtInt16(metadata.GetVerboseType(), io_data);
            case 24:
                if (0 == metadata.GetIntervalCode())
                {
                    return OutputRURExtNull(io_data);
                }
                return OutputRURExtInt16(metadata.GetIntervalCode(), io_data);
            case 25:
                if (metadata.IsCharacterOrBinaryType())
                {
                    return OutputRURExtInt32(SizeOrTooLarge(metadata.GetOctetLength()), io_data);
                }
                return OutputRURExtNull(io_data);
            case 26:
                return OutputRURExtInt32(m_currentColumn + 1, io_data);
            case 27:
            {
                const RUR::RURNullable nullable = column->IsNullable();
                const vireo_wstring text((RUR::RUR_NULLABLE == nullable) ? L"YES"
                                         : (RUR::RUR_NO_NULLS == nullable) ? L"NO"
                                                                           : L"");
                return RUR::RURTypeUtilities::OutputWVarCharStringData(text, io_data, in_offset, in_maxSize);
            }
            case 58:
                // Character, GUID, bit and timestamp types carry the unsigned
                // flag too; only numeric types answer it.
                if (m_dataEngine->GetContext()->GetSqlDataTypeUtilities()->IsNumericType(metadata.GetSqlType()))
                {
                    return OutputRURExtInt16(metadata.IsUnsigned() ? 1 : 0, io_data);
                }
                return OutputRURExtNull(io_data);
            case 72:
                return OutputRURExtInt16(static_cast<vireo_int16>(metadata.GetUserDataType()), io_data);
            case 4:
            case 22:
            case 98:
            case 99:
            case 100:
            case 107:
                return OutputRURExtNull(io_data);
            default:
                if ((in_tag >= 77) && (in_tag <= 90))
                {
                    return OutputRURExtNull(io_data);
                }
                ThrowRURExtBadMetadataColumn(in_tag);
        }
    }
}
}
