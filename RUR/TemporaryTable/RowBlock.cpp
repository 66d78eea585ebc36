// A block of rows, raw or compressed with the column codec.

#include "RUR/TemporaryTable/RowBlock.h"

#include <sqlext.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/TemporaryTable/RowBlockProperties.h"
#include "RUR/TemporaryTable/TemporaryTableErrors.h"
#include "Slick/deslick.h"
#include "Slick/enslick.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        const vireo_uint64 NO_ROW = ~static_cast<vireo_uint64>(0);
        // The most rows a compressed block is expected to take.
        const vireo_uint64 MAX_ROW_ESTIMATE = 4000000000ull;
        // Where an empty value of a compressed block points.
        unsigned char s_emptyValue[1] = { 0 };

        vireo_uint32 CappedEstimate(double in_estimate)
        {
            if (in_estimate >= static_cast<double>(MAX_ROW_ESTIMATE))
            {
                return static_cast<vireo_uint32>(MAX_ROW_ESTIMATE);
            }
            const vireo_uint32 rows = static_cast<vireo_uint32>(in_estimate);
            return rows ? rows : 1;
        }

        COLTYPE SlickTypeOf(const Support::SqlTypeMetadata& in_metadata)
        {
            const bool isUnsigned = in_metadata.IsUnsigned();
            switch (in_metadata.GetSqlType())
            {
            case SQL_TINYINT:
                return isUnsigned ? U08 : I08;
            case SQL_SMALLINT:
                return isUnsigned ? U16 : I16;
            case SQL_INTEGER:
                return isUnsigned ? U32 : I32;
            case SQL_BIGINT:
                return isUnsigned ? U64 : I64;
            case SQL_BIT:
                return U08;
            case SQL_REAL:
                return FLT;
            case SQL_FLOAT:
            case SQL_DOUBLE:
                return DBL;
            default:
                return ETC;
            }
        }
    }

    RowBlock::RowBlock(const RowBlockProperties& in_properties) :
        m_properties(&in_properties),
        m_writableRows(in_properties.m_useCompression ? 0 : in_properties.m_rowsPerBlock),
        m_startRowNum(0),
        m_numRows(0),
        m_flushed(false),
        m_columnWritten(in_properties.m_columnCount, true),
        m_enslick(nullptr),
        m_deslick(nullptr),
        m_dataBlock(nullptr),
        m_currentRowOffset(0),
        m_locatedRow(NO_ROW),
        m_openForAppend(true)
    {
    }

    RowBlock::~RowBlock()
    {
        enslick_destroy(m_enslick);
        deslick_destroy(m_deslick);
        free(m_dataBlock);
    }

    void RowBlock::AllocateDataBlock()
    {
        if (!m_dataBlock)
        {
            m_dataBlock = static_cast<unsigned char*>(calloc(1, static_cast<size_t>(m_properties->m_maxBlockSize)));
            if (!m_dataBlock)
            {
                VIREO_THROW_BAD_ALLOC();
            }
        }
    }

    void RowBlock::InitSlickColTypes()
    {
        if (!m_colTypes.empty())
        {
            return;
        }
        const IColumns* columns = m_properties->GetColumns();
        for (vireo_uint16 c = 0; c < m_properties->m_columnCount; ++c)
        {
            m_colTypes.push_back(SlickTypeOf(*columns->GetColumn(c)->GetMetadata()));
        }
    }

    void RowBlock::PrepareWrite()
    {
        if (!m_properties->m_useCompression)
        {
            AllocateDataBlock();
            m_writableRows = m_properties->m_rowsPerBlock;
            return;
        }
        if (m_enslick)
        {
            return;
        }
        VIREO_ASSERT(0 == m_writableRows);
        const vireo_uint64 rowSize = m_properties->m_maxRowSize;
        const vireo_uint64 estimate = rowSize ? m_properties->m_maxBlockSize / rowSize : MAX_ROW_ESTIMATE;
        m_writableRows = CappedEstimate(static_cast<double>(estimate));
        InitSlickColTypes();
        m_enslick = enslick_create(m_properties->m_columnCount, m_colTypes.data(), 0);
        if (!m_enslick)
        {
            VIREO_THROW_BAD_ALLOC();
        }
    }

    bool RowBlock::AppendRow()
    {
        if (!m_openForAppend)
        {
            return false;
        }
        if (m_numRows >= m_writableRows)
        {
            CheckColumnsWritten(true);
            m_openForAppend = false;
            return false;
        }
        if (!m_properties->m_useCompression)
        {
            m_currentRowOffset = static_cast<vireo_uint64>(m_numRows) * m_properties->m_maxRowSize;
            // The offset no longer belongs to the row located for reading.
            m_locatedRow = NO_ROW;
        }
        ++m_numRows;
        CheckColumnsWritten(false);
        return true;
    }

    void RowBlock::CheckColumnsWritten(bool in_flag)
    {
        if (!m_properties->m_useCompression || (0 == m_properties->m_columnCount) || !m_enslick)
        {
            return;
        }
        for (vireo_uint16 c = 0; c < m_properties->m_columnCount; ++c)
        {
            if (!m_columnWritten[c])
            {
                enslick_putval(m_enslick, c, nullptr, -1);
            }
            m_columnWritten[c] = in_flag;
        }
    }

    void RowBlock::CheckColumn(vireo_uint16 in_column) const
    {
        if (in_column >= m_properties->m_columnCount)
        {
            TemporaryTableErrors::ThrowRUR(L"SwapInvalidColumnNum");
        }
    }

    void RowBlock::WriteData(vireo_uint16 in_column, const void* in_data, vireo_uint32 in_length)
    {
        CheckColumn(in_column);
        if (m_properties->m_useCompression)
        {
            WriteToCompressionTool(in_column, in_data, in_length);
        }
        else
        {
            WriteToDataBlock(in_column, in_data, in_length);
        }
    }

    void RowBlock::WriteData(vireo_uint16 in_column, const Support::SqlData* in_data)
    {
        if (in_data->IsNull())
        {
            WriteData(in_column, nullptr, 0);
            return;
        }
        WriteData(in_column, const_cast<Support::SqlData*>(in_data)->GetBuffer(), in_data->GetLength());
    }

    void RowBlock::WriteToCompressionTool(vireo_uint16 in_column, const void* in_data, vireo_uint32 in_length)
    {
        VIREO_ASSERT(NULL != m_enslick);
        if (in_data && (in_length > static_cast<vireo_uint32>(VIREO_INT32_MAX)))
        {
            TemporaryTableErrors::ThrowRUR(L"TempTableCellOverflow",
                                           { m_properties->GetQualifiedColumnName(in_column),
                                             Support::vireo_wstring(std::to_string(VIREO_INT32_MAX)),
                                             Support::vireo_wstring(std::to_string(in_length)) });
        }
        enslick_putval(m_enslick, in_column, in_data, in_data ? static_cast<vireo_int32>(in_length) : -1);
        m_columnWritten[in_column] = true;
    }

    void RowBlock::WriteToDataBlock(vireo_uint16 in_column, const void* in_data, vireo_uint32 in_length)
    {
        VIREO_ASSERT(NULL != m_dataBlock);
        m_properties->WriteData(m_dataBlock + m_currentRowOffset, in_column, in_data, in_length);
    }

    val_s RowBlock::GetCell(vireo_uint64 in_row, vireo_uint16 in_column) const
    {
        const vireo_uint64 local = in_row - m_startRowNum;
        if (m_properties->m_useCompression)
        {
            return m_slickDataMap[local + static_cast<vireo_uint64>(in_column) * m_numRows];
        }
        const ColumnProperties& properties = m_properties->m_colProperties[in_column];
        unsigned char* cell = m_dataBlock + local * m_properties->m_maxRowSize + properties.m_offset;
        val_s value = { nullptr, -1 };
        if (0 == cell[0])
        {
            return value;
        }
        if (properties.m_hasLength)
        {
            vireo_uint32 length;
            memcpy(&length, cell + RAW_CELL_HEADER, sizeof(length));
            value.data = cell + RAW_CELL_HEADER + RAW_CELL_LENGTH;
            value.leng = static_cast<vireo_int32>(length);
        }
        else
        {
            value.data = cell + RAW_CELL_HEADER;
            value.leng = static_cast<vireo_int32>(properties.m_width - RAW_CELL_HEADER);
        }
        return value;
    }

    void RowBlock::WriteRow(const RowBlock& in_other, vireo_uint64 in_row)
    {
        if (!m_properties->m_useCompression)
        {
            VIREO_ASSERT(!in_other.m_properties->m_useCompression);
            VIREO_ASSERT(NULL != m_dataBlock);
            const vireo_uint64 local = in_row - in_other.m_startRowNum;
            memcpy(m_dataBlock + m_currentRowOffset, in_other.m_dataBlock + local * in_other.m_properties->m_maxRowSize,
                   static_cast<size_t>(m_properties->m_maxRowSize));
            return;
        }
        for (vireo_uint16 c = 0; c < m_properties->m_columnCount; ++c)
        {
            const val_s cell = in_other.GetCell(in_row, c);
            if (cell.leng < 0)
            {
                WriteData(c, nullptr, 0);
            }
            else
            {
                WriteData(c, cell.leng ? cell.data : s_emptyValue, static_cast<vireo_uint32>(cell.leng));
            }
        }
    }

    bool RowBlock::RetrieveData(vireo_uint64 in_row, vireo_uint16 in_column, Support::SqlData* io_data,
                                vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        if (!io_data || !HasRow(in_row))
        {
            TT_THROW_INVALID_ARGUMENT();
        }
        const vireo_uint64 local = in_row - m_startRowNum;
        if (m_properties->m_useCompression)
        {
            VIREO_ASSERT(NULL != m_deslick);
            CheckColumn(in_column);
            const val_s& cell = m_slickDataMap[local + static_cast<vireo_uint64>(in_column) * m_numRows];
            if (cell.leng < 0)
            {
                return m_properties->WriteSqlData(in_column, nullptr, 0, io_data, in_offset, in_maxSize);
            }
            return m_properties->WriteSqlData(in_column, cell.leng ? cell.data : s_emptyValue,
                                              static_cast<vireo_uint32>(cell.leng), io_data, in_offset, in_maxSize);
        }
        VIREO_ASSERT(NULL != m_dataBlock);
        if (local != m_locatedRow)
        {
            m_currentRowOffset = local * m_properties->m_maxRowSize;
            m_locatedRow = local;
        }
        return m_properties->RetrieveData(m_dataBlock + m_currentRowOffset, in_column, io_data, in_offset, in_maxSize);
    }

    void RowBlock::TransferSlick(RowBlock& io_other)
    {
        if (!m_properties->m_useCompression || !io_other.m_enslick)
        {
            return;
        }
        VIREO_ASSERT(NULL == m_enslick);
        const vireo_uint32 filled = io_other.m_numRows;
        const vireo_uint32 writable = io_other.m_writableRows;
        VIREO_ASSERT(io_other.m_writableRows >= io_other.m_numRows);
        if (filled == writable)
        {
            // The next block's estimate follows the compression the last full
            // one achieved, halfway between its row count and the bytes'
            // share; a formula, so that every target estimates alike.
            const double memory = static_cast<double>(enslick_mem(io_other.m_enslick));
            const double blockSize = static_cast<double>(m_properties->m_maxBlockSize);
            m_writableRows = CappedEstimate(((blockSize / memory) * filled + filled) * 0.5);
        }
        else
        {
            m_writableRows = writable;
        }
        m_enslick = io_other.m_enslick;
        io_other.m_enslick = nullptr;
        if (m_colTypes.empty())
        {
            m_colTypes = io_other.m_colTypes;
        }
    }

    vireo_uint64 RowBlock::GetEncoderMemory() const
    {
        return m_enslick ? enslick_mem(m_enslick) : 0;
    }

    void RowBlock::ClearEncoder()
    {
        if (m_enslick)
        {
            enslick_clear(m_enslick);
        }
    }

    void RowBlock::DropEncoder()
    {
        enslick_destroy(m_enslick);
        m_enslick = nullptr;
    }

    void RowBlock::Serialize()
    {
        if (!m_properties->m_useCompression)
        {
            return;
        }
        VIREO_ASSERT(m_compSlickData.size() == 0);
        if (!m_enslick)
        {
            TT_THROW_INVALID_OPERATION("DataSource::Serialize()");
        }
        CheckColumnsWritten(true);
        const size_t size = enslick_size(m_enslick);
        VIREO_ASSERT(size > 0);
        m_compSlickData.resize(size);
        const vireo_int64 length = enslick_save(m_enslick, m_compSlickData.data());
        if (length < 1)
        {
            m_compSlickData.clear();
            TT_THROW_INVALID_OPERATION("DataSource::Serialize()");
        }
        // The bound covers every byte the save may store.
        VIREO_ASSERT(static_cast<size_t>(length) <= size);
        m_compSlickData.resize(static_cast<size_t>(length));
    }

    unsigned char* RowBlock::GetBuffer(vireo_int64& io_length)
    {
        if (m_properties->m_useCompression)
        {
            VIREO_ASSERT(io_length != 0);
            if (io_length > 0)
            {
                m_compSlickData.resize(static_cast<size_t>(io_length));
            }
            io_length = static_cast<vireo_int64>(m_compSlickData.size());
            return m_compSlickData.data();
        }
        AllocateDataBlock();
        io_length = static_cast<vireo_int64>(m_properties->m_maxBlockSize);
        return m_dataBlock;
    }

    void RowBlock::ForgetDecoder()
    {
        deslick_destroy(m_deslick);
        m_deslick = nullptr;
        std::vector<val_s>().swap(m_slickDataMap);
    }

    void RowBlock::PrepareRead()
    {
        if (0 == m_numRows)
        {
            TT_THROW_INVALID_OPERATION("RowBlock::PrepareRead");
        }
        m_writableRows = 0;
        if (!m_properties->m_useCompression)
        {
            m_currentRowOffset = 0;
            m_locatedRow = 0;
            return;
        }
        VIREO_ASSERT(NULL == m_deslick);
        InitSlickColTypes();
        const size_t length = m_compSlickData.size();
        VIREO_ASSERT(0 < length);
        m_deslick = deslick_create(m_properties->m_columnCount, m_colTypes.data(), 0);
        if (!m_deslick)
        {
            VIREO_THROW_BAD_ALLOC();
        }
        try
        {
            if (0 != deslick_load(m_deslick, m_compSlickData.data(), length))
            {
                VIREO_TRACE(1, "deslick_load() failed, m_startRowNum=%llu",
                            static_cast<unsigned long long>(m_startRowNum));
                TemporaryTableErrors::ThrowRUR(L"InvalidTemporaryTableData");
            }
            // The rows handed back with the image must be the image's own.
            if (deslick_rows(m_deslick) != m_numRows)
            {
                VIREO_TRACE(1, "The image holds %u rows, the block %u, m_startRowNum=%llu",
                            deslick_rows(m_deslick), m_numRows, static_cast<unsigned long long>(m_startRowNum));
                TemporaryTableErrors::ThrowRUR(L"InvalidTemporaryTableData");
            }
            if (m_flushed)
            {
                std::vector<unsigned char>().swap(m_compSlickData);
            }
            VIREO_ASSERT(0 == m_slickDataMap.size());
            const vireo_uint64 cells = static_cast<vireo_uint64>(m_properties->m_columnCount) * m_numRows;
            m_slickDataMap.resize(VIREO_NUMBER_CAST(vireo_uint32, cells));
            deslick_map(m_deslick, m_slickDataMap.data());
        }
        catch (...)
        {
            ForgetDecoder();
            throw;
        }
    }

    void RowBlock::Update(vireo_uint64 in_startRow, vireo_uint32 in_numRows)
    {
        m_startRowNum = in_startRow;
        m_numRows = in_numRows;
        Validate();
    }

    void RowBlock::Validate()
    {
        if (m_properties->m_useCompression)
        {
            return;
        }
        if (m_numRows > m_properties->m_rowsPerBlock)
        {
            VIREO_TRACE(1, "A raw block holds at most %u rows, not %u", m_properties->m_rowsPerBlock, m_numRows);
            TemporaryTableErrors::ThrowRUR(L"InvalidTemporaryTableData");
        }
        for (vireo_uint32 r = 0; r < m_numRows; ++r)
        {
            m_properties->Validate(m_dataBlock + static_cast<vireo_uint64>(r) * m_properties->m_maxRowSize);
        }
    }

    void RowBlock::Reset()
    {
        m_numRows = 0;
        m_startRowNum = 0;
        m_openForAppend = true;
        m_flushed = false;
        m_columnWritten.assign(m_properties->m_columnCount, true);
        if (!m_properties->m_useCompression)
        {
            m_currentRowOffset = 0;
            m_locatedRow = NO_ROW;
            return;
        }
        VIREO_ASSERT(NULL == m_enslick);
        m_writableRows = 0;
        std::vector<unsigned char>().swap(m_compSlickData);
        ForgetDecoder();
    }

    void RowBlock::Flushed()
    {
        m_flushed = true;
        if (m_deslick)
        {
            std::vector<unsigned char>().swap(m_compSlickData);
        }
    }

    bool RowBlock::IsWritable() const
    {
        return !m_properties->m_useCompression || (nullptr != m_enslick);
    }

    bool RowBlock::IsReadable() const
    {
        return !m_properties->m_useCompression || (nullptr != m_deslick);
    }
}
}
