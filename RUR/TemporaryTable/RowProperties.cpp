// The row layout of a column set and its raw cell format.

#include "RUR/TemporaryTable/RowProperties.h"

#include <sqlext.h>

#include <cstring>
#include <stdexcept>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURResultSetColumn.h"
#include "RUR/RURResultSetColumns.h"
#include "RUR/TemporaryTable/TemporaryTableErrors.h"
#include "Support/EncodingInfo.h"
#include "Support/NumberConverter.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"
#include "Support/ZUZType.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        const vireo_uint32 CELL_ALIGN = 4;
        const vireo_uint32 WIDTH_BIGINT = 8;
        const vireo_uint32 WIDTH_EXACT_NUMERIC = 68;
        const vireo_uint32 WIDTH_GUID = 20;
        const vireo_uint32 WIDTH_TIME = 12;

        vireo_uint64 RoundUp4(vireo_uint64 in_value)
        {
            return (in_value + CELL_ALIGN - 1) & ~static_cast<vireo_uint64>(CELL_ALIGN - 1);
        }

        vireo_uint32 GetOctetLengthAndThrowIfNot32Bit(const Support::SqlTypeMetadata& in_metadata)
        {
            vireo_uint64 length = in_metadata.GetOctetLength();
            if (in_metadata.IsAnyCharacterType() && !in_metadata.IsOctetLengthStored())
            {
                // A text's length counts characters, each of which may take
                // its encoding's widest, whatever octet length the type
                // derives from code units; a type that states its octet
                // length holds its values to it.
                const vireo_uint64 widest =
                    Support::EncodingInfo::GetMaxBytesInCodePoint(in_metadata.GetEncoding());
                const vireo_uint64 characters = in_metadata.GetLength();
                // Past 32 bits it is refused below as any octet length is.
                const vireo_uint64 room = (characters > VIREO_UINT32_MAX / widest)
                                              ? (static_cast<vireo_uint64>(VIREO_UINT32_MAX) + 1)
                                              : characters * widest;
                length = (room > length) ? room : length;
            }
            if (length > VIREO_UINT32_MAX)
            {
                VIREO_THROW(std::runtime_error("RowProperties::GetMaxColumnWidth(): Columns with an octet length "
                                               "greater than 2^32 - 1 are not supported."));
            }
            return static_cast<vireo_uint32>(length);
        }

        Support::vireo_wstring EscapeAndQuoteSQLIdentifier(Support::vireo_wstring in_identifier)
        {
            in_identifier.Replace(Support::vireo_wstring(L"\""), Support::vireo_wstring(L"\"\""));
            return Support::vireo_wstring(L"\"") + in_identifier + Support::vireo_wstring(L"\"");
        }

        vireo_uint32 IntervalWidth(Support::ZUZType in_type)
        {
            switch (in_type)
            {
            case Support::ZUZ_SQL_INTERVAL_DAY:
            case Support::ZUZ_SQL_INTERVAL_HOUR:
            case Support::ZUZ_SQL_INTERVAL_MINUTE:
            case Support::ZUZ_SQL_INTERVAL_MONTH:
            case Support::ZUZ_SQL_INTERVAL_YEAR:
                return 8;
            case Support::ZUZ_SQL_INTERVAL_DAY_TO_HOUR:
            case Support::ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE:
            case Support::ZUZ_SQL_INTERVAL_SECOND:
            case Support::ZUZ_SQL_INTERVAL_YEAR_TO_MONTH:
                return 12;
            case Support::ZUZ_SQL_INTERVAL_DAY_TO_MINUTE:
            case Support::ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND:
                return 16;
            case Support::ZUZ_SQL_INTERVAL_HOUR_TO_SECOND:
                return 20;
            case Support::ZUZ_SQL_INTERVAL_DAY_TO_SECOND:
                return 24;
            default:
                VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(in_type));
                return 0;
            }
        }

        bool HasLength(const Support::SqlTypeMetadata& in_metadata)
        {
            return in_metadata.IsBinaryType() || in_metadata.IsCharacterType() || in_metadata.IsWideCharacterType();
        }
    }

    RowProperties::RowProperties(const IColumns* in_columns, const IColumn* in_appendedColumn,
                                 vireo_uint32 in_longDataWidth, bool in_useCompression,
                                 const std::vector<vireo_uint8>* in_longDataFlags) :
        m_useCompression(in_useCompression),
        m_maxRowSize(0),
        m_columnCount(0),
        m_appendedColumnIndex(-1),
        m_hasAppendedColumn(nullptr != in_appendedColumn)
    {
        VIREO_ASSERT(in_columns);
        VIREO_ASSERT(in_columns->GetColumnCount() > 0);
        FillOwnedMetadata(*in_columns, in_appendedColumn);
        if (in_appendedColumn)
        {
            m_appendedColumnIndex = static_cast<vireo_int16>(m_ownedColumns->GetColumnCount() - 1);
        }
        m_columnCount = m_ownedColumns->GetColumnCount();
        PrepareRowInfo(in_longDataWidth, in_longDataFlags);
    }

    RowProperties::RowProperties(const RowProperties& in_other) :
        m_useCompression(in_other.m_useCompression),
        m_maxRowSize(in_other.m_maxRowSize),
        m_columnCount(in_other.m_columnCount),
        m_colProperties(in_other.m_colProperties),
        m_appendedColumnIndex(in_other.m_appendedColumnIndex),
        m_hasAppendedColumn(in_other.m_hasAppendedColumn)
    {
        // The source's appended column is already among its owned columns.
        FillOwnedMetadata(*in_other.m_ownedColumns, nullptr);
    }

    RowProperties& RowProperties::operator=(const RowProperties& in_other)
    {
        if (this != &in_other)
        {
            RowProperties copy(in_other);
            m_useCompression = copy.m_useCompression;
            m_maxRowSize = copy.m_maxRowSize;
            m_columnCount = copy.m_columnCount;
            m_colProperties.swap(copy.m_colProperties);
            m_appendedColumnIndex = copy.m_appendedColumnIndex;
            m_hasAppendedColumn = copy.m_hasAppendedColumn;
            m_ownedColumns = copy.m_ownedColumns;
        }
        return *this;
    }

    RowProperties::~RowProperties()
    {
    }

    const IColumns* RowProperties::GetColumns() const
    {
        return m_ownedColumns.Get();
    }

    vireo_uint32 RowProperties::GetMaxColumnWidth(const IColumn* in_column, vireo_uint32 in_longDataWidth)
    {
        VIREO_ASSERT(in_column);
        const Support::SqlTypeMetadata& metadata = *in_column->GetMetadata();
        if (HasLength(metadata))
        {
            return metadata.IsLOBType() ? in_longDataWidth : GetOctetLengthAndThrowIfNot32Bit(metadata);
        }
        if (metadata.IsIntervalType())
        {
            return IntervalWidth(metadata.GetZUZType());
        }
        if (SQL_BIGINT == metadata.GetSqlType())
        {
            return WIDTH_BIGINT;
        }
        if (metadata.IsExactNumericType())
        {
            return WIDTH_EXACT_NUMERIC;
        }
        if (SQL_GUID == metadata.GetSqlType())
        {
            return WIDTH_GUID;
        }
        if ((SQL_TIME == metadata.GetSqlType()) || (SQL_TYPE_TIME == metadata.GetSqlType()))
        {
            return WIDTH_TIME;
        }
        return GetOctetLengthAndThrowIfNot32Bit(metadata);
    }

    Support::vireo_wstring RowProperties::GetQualifiedColumnName(vireo_uint16 in_column) const
    {
        return QualifiedColumnName(*m_ownedColumns->GetColumn(in_column));
    }

    Support::vireo_wstring RowProperties::QualifiedColumnName(const IColumn& in_column)
    {
        Support::vireo_wstring parts[4];
        in_column.GetCatalogName(parts[0]);
        in_column.GetSchemaName(parts[1]);
        in_column.GetTableName(parts[2]);
        in_column.GetName(parts[3]);
        Support::vireo_wstring name(Support::vireo_wstring::Empty());
        for (const Support::vireo_wstring& part : parts)
        {
            if (!name.IsEmpty())
            {
                name += Support::vireo_wstring(L".");
            }
            if (!part.IsNull())
            {
                name += EscapeAndQuoteSQLIdentifier(part);
            }
        }
        return name;
    }

    RURResultSetColumn* RowProperties::CopyIColumn(const IColumn& in_column)
    {
        Support::AutoPtr<Support::SqlTypeMetadata> metadata(in_column.GetMetadata()->Clone());
        Support::AutoPtr<RURColumnMetadata> columnMetadata(in_column.GetColumnMetadata()->Clone());
        return new RURResultSetColumn(metadata, columnMetadata);
    }

    void RowProperties::FillOwnedMetadata(const IColumns& in_columns, const IColumn* in_appendedColumn)
    {
        Support::AutoPtr<RURResultSetColumns> owned(new RURResultSetColumns(true));
        for (vireo_uint16 c = 0; c < in_columns.GetColumnCount(); ++c)
        {
            owned->AddColumn(Support::AutoPtr<IColumn>(CopyIColumn(*in_columns.GetColumn(c))));
        }
        if (in_appendedColumn)
        {
            owned->AddColumn(Support::AutoPtr<IColumn>(CopyIColumn(*in_appendedColumn)));
        }
        m_ownedColumns = owned;
    }

    void RowProperties::PrepareRowInfo(vireo_uint32 in_longDataWidth,
                                       const std::vector<vireo_uint8>* in_longDataFlags)
    {
        VIREO_ASSERT(0 == m_maxRowSize);
        VIREO_ASSERT(0 == m_colProperties.size());
        m_colProperties.reserve(m_ownedColumns->GetColumnCount());
        for (vireo_uint16 c = 0; c < m_columnCount; ++c)
        {
            const bool flagged =
                (nullptr != in_longDataFlags) && (c < in_longDataFlags->size()) && (0 != (*in_longDataFlags)[c]);
            PrepareColumnInfo(c, in_longDataWidth, flagged);
        }
        if (!m_useCompression)
        {
            m_maxRowSize = RoundUp4(m_maxRowSize);
        }
    }

    void RowProperties::PrepareColumnInfo(vireo_uint16 in_column, vireo_uint32 in_longDataWidth,
                                          bool in_isFlaggedLong)
    {
        const IColumn* column = m_ownedColumns->GetColumn(in_column);
        const vireo_uint32 width = (in_isFlaggedLong && HasLength(*column->GetMetadata()))
                                       ? in_longDataWidth
                                       : GetMaxColumnWidth(column, in_longDataWidth);
        ColumnProperties properties = { 0, width, HasLength(*column->GetMetadata()) };
        if (m_useCompression)
        {
            m_maxRowSize += width;
        }
        else
        {
            const vireo_uint64 cell = static_cast<vireo_uint64>(width) + RAW_CELL_HEADER + (properties.m_hasLength ? RAW_CELL_LENGTH : 0);
            if (cell > VIREO_UINT32_MAX)
            {
                VIREO_THROW(std::runtime_error("RowProperties::GetMaxColumnWidth(): Columns with an octet length "
                                               "greater than 2^32 - 1 are not supported."));
            }
            properties.m_width = static_cast<vireo_uint32>(cell);
            properties.m_offset = m_maxRowSize;
            m_maxRowSize += RoundUp4(cell);
        }
        m_colProperties.push_back(properties);
    }

    void RowProperties::CheckColumn(vireo_uint16 in_column) const
    {
        if (in_column >= m_colProperties.size())
        {
            TemporaryTableErrors::ThrowRUR(L"SwapInvalidColumnNum");
        }
    }

    void RowProperties::WriteData(unsigned char* io_row, vireo_uint16 in_column, const void* in_data,
                                  vireo_uint32 in_length) const
    {
        CheckColumn(in_column);
        const ColumnProperties& properties = m_colProperties[in_column];
        unsigned char* cell = io_row + properties.m_offset;
        if (!in_data)
        {
            cell[0] = 0;
            return;
        }
        cell[0] = 1;
        const vireo_uint32 header = RAW_CELL_HEADER + (properties.m_hasLength ? RAW_CELL_LENGTH : 0);
        const vireo_uint32 capacity = properties.m_width - header;
        if (in_length > capacity)
        {
            TemporaryTableErrors::ThrowRUR(L"TempTableCellOverflow",
                                           { GetQualifiedColumnName(in_column),
                                             Support::NumberConverter::ConvertUInt32ToWString(capacity),
                                             Support::NumberConverter::ConvertUInt32ToWString(in_length) });
        }
        if (properties.m_hasLength)
        {
            memcpy(cell + RAW_CELL_HEADER, &in_length, sizeof(in_length));
        }
        if (in_length)
        {
            memcpy(cell + header, in_data, in_length);
        }
    }

    bool RowProperties::RetrieveData(const unsigned char* in_row, vireo_uint16 in_column, Support::SqlData* io_data,
                                     vireo_int32 in_offset, vireo_int32 in_maxSize) const
    {
        CheckColumn(in_column);
        const ColumnProperties& properties = m_colProperties[in_column];
        const unsigned char* cell = in_row + properties.m_offset;
        if (0 == cell[0])
        {
            io_data->SetNull(true);
            return false;
        }
        if (properties.m_hasLength)
        {
            vireo_uint32 length;
            memcpy(&length, cell + RAW_CELL_HEADER, sizeof(length));
            return WriteSqlData(in_column, cell + RAW_CELL_HEADER + RAW_CELL_LENGTH, length, io_data, in_offset, in_maxSize);
        }
        return WriteSqlData(in_column, cell + RAW_CELL_HEADER, properties.m_width - RAW_CELL_HEADER, io_data, in_offset,
                            in_maxSize);
    }

    bool RowProperties::WriteSqlData(vireo_uint16 in_column, const void* in_data, vireo_uint32 in_length,
                                     Support::SqlData* io_data, vireo_int32 in_offset, vireo_int32 in_maxSize) const
    {
        CheckColumn(in_column);
        if (!in_data)
        {
            io_data->SetNull(true);
            return false;
        }
        if ((in_offset < 0) || (static_cast<vireo_uint32>(in_offset) > in_length))
        {
            TT_THROW_INVALID_ARGUMENT();
        }
        const unsigned char* bytes = static_cast<const unsigned char*>(in_data);
        vireo_uint32 count = in_length;
        bool cut = false;
        if (m_colProperties[in_column].m_hasLength)
        {
            bytes += in_offset;
            count = in_length - static_cast<vireo_uint32>(in_offset);
            if ((in_maxSize >= 0) && (static_cast<vireo_uint32>(in_maxSize) < count))
            {
                count = static_cast<vireo_uint32>(in_maxSize);
                cut = true;
            }
        }
        if (Support::ZUZ_BUFFER_ATTACHED == io_data->GetMetadata()->GetBufferOwnership())
        {
            io_data->AttachBuffer(const_cast<unsigned char*>(bytes), count);
        }
        else
        {
            io_data->SetLength(count);
            if (count)
            {
                memcpy(io_data->GetBuffer(), bytes, count < io_data->GetLength() ? count : io_data->GetLength());
            }
        }
        return cut;
    }
}
}
