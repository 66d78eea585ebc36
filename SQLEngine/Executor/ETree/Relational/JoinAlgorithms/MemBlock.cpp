/*
 * Holds rows of nullable, variable-length cells in a row store, within a memory limit that its
 * users raise and lower. Cells are appended left to right, and the row being written follows from
 * the number of cells so far. The whole block can be saved as one packed image and loaded again
 * after the image has been checked. The limit is advisory: writing does not test it, so callers
 * ask CanAppendRow before they start a row.
 */
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/MemBlock.h"

#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

#include "RUR/IResult.h"
#include "RowStore.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const MEM_BLOCK_FILE = "Executor/ETree/Relational/JoinAlgorithms/MemBlock";
        // What the row store costs beside its arrays, as the budget counts it.
        const vireo_uint64 ROW_STORE_OVERHEAD = 40;
        // The most cells a block may reserve: their bytes stay within 32 bits.
        const vireo_uint64 MAX_RESERVED_CELLS = 0x1FFFFFFF;
        // An image is a cell count, then an offset and a length for each cell, then the data
        // length and the data. Two cells holding 3 bytes and NULL take 4 + 16 + 4 + 3 = 27 bytes.
        const vireo_uint64 COUNT_BYTES = 4;
        const vireo_uint64 CELL_BYTES = 8;
        // Marks SQL NULL; a length of 0 is an empty value.
        const vireo_int32 NULL_LENGTH = -1;

        // Image fields are packed: read them by copy, never through a cast.
        vireo_uint32 ReadUInt32(const unsigned char* in_at)
        {
            vireo_uint32 value;
            std::memcpy(&value, in_at, sizeof(value));
            return value;
        }

        vireo_int32 ReadInt32(const unsigned char* in_at)
        {
            vireo_int32 value;
            std::memcpy(&value, in_at, sizeof(value));
            return value;
        }
    }

    // With no columns there is no row store: GetNumCols then returns 0, and the methods that need
    // the store assert. The limit starts at 0, so IncreaseMemLimit has to be called before a row
    // of nonzero maximum size fits.
    MemBlock::MemBlock(vireo_uint16 in_numCols, vireo_uint64 in_maxRowSize) :
        m_memLimit(0),
        m_maxRowSize(in_maxRowSize)
    {
        if (0 < in_numCols)
        {
            m_rowStore.Reset(new RowStore(in_numCols, std::vector<vireo_int8>()));
        }
    }

    MemBlock::~MemBlock()
    {
    }

    void MemBlock::Reset()
    {
        VIREO_ASSERT(!m_rowStore.IsNull());
        // Read first, because GetNumCols asks the store that is about to be deleted.
        const vireo_uint16 numCols = GetNumCols();
        m_rowStore.Reset(nullptr);
        m_rowStore.Reset(new RowStore(numCols, std::vector<vireo_int8>()));
    }

    // Tests for the largest possible row, not the actual one. With a limit of 1000 and a maximum
    // row of 100, 900 bytes used still passes and 901 does not. in_useSize counts the bytes the
    // saved image would take; otherwise the memory reserved so far counts, filled or not.
    bool MemBlock::CanAppendRow(bool in_useSize) const
    {
        const vireo_uint64 used =
            in_useSize ? vireo_uint64(GetSize()) : static_cast<vireo_uint64>(GetMemUsage());
        return used + m_maxRowSize <= m_memLimit;
    }

    // Copies part of a cell and returns true while more of it remains. For a cell of 10 bytes,
    // offset 4 and maximum 4 give 4 bytes and true; offset 8 then gives the last 2 and false. An
    // offset equal to the length gives an empty chunk, and one beyond it fails the assertion.
    bool MemBlock::RetrieveData(vireo_uint16 in_column, vireo_uint32 in_row, SqlData* io_data, vireo_int32 in_offset,
                                vireo_int32 in_maxSize) const
    {
        VIREO_ASSERT(!m_rowStore.IsNull());
        const vireo_int32 length = m_rowStore->Len(in_row, in_column);
        if (NULL_LENGTH == length)
        {
            io_data->SetNull(true);
            return false;
        }
        io_data->SetNull(false);
        const vireo_int64 remaining = vireo_int64(length) - in_offset;
        const bool more = (RUR::IResult::RETRIEVE_ALL_DATA != in_maxSize) && (in_maxSize < remaining);
        const vireo_int64 readSize = more ? vireo_int64(in_maxSize) : remaining;
        VIREO_ASSERT(readSize >= 0);
        io_data->SetLength(static_cast<vireo_uint32>(readSize));
        if (0 < readSize)
        {
            std::memcpy(io_data->GetBuffer(), m_rowStore->DataOf(in_row, in_column) + in_offset,
                        static_cast<size_t>(readSize));
        }
        return more;
    }

    void MemBlock::WriteData(SqlData* in_data)
    {
        // A missing value and a NULL one are stored alike.
        if ((nullptr == in_data) || in_data->IsNull())
        {
            WriteData(nullptr, NULL_LENGTH);
            return;
        }
        WriteData(in_data->GetBuffer(), VIREO_NUMBER_CAST(vireo_int32, in_data->GetLength()));
    }

    void MemBlock::WriteData(const void* in_bytes, vireo_int32 in_length)
    {
        VIREO_ASSERT(!m_rowStore.IsNull());
        const size_t cells = m_rowStore->CellCount();
        const size_t numCols = GetNumCols();
        Val value;
        value.leng = in_length;
        value.data = const_cast<void*>(in_bytes);
        // The next free cell follows from the count: with 3 columns and 7 cells written, the value
        // goes to column 1 of row 2, both counted from 0.
        m_rowStore->Put(value, static_cast<vireo_uint32>(cells % numCols),
                        VIREO_NUMBER_CAST(vireo_uint32, cells / numCols));
    }

    // Replaces a cell that has already been written. The new value must have the same length as
    // the old one, so a NULL can only be replaced by a NULL.
    void MemBlock::UpdateColumn(const void* in_bytes, vireo_int32 in_length, vireo_uint32 in_col, vireo_uint32 in_row)
    {
        VIREO_ASSERT(!m_rowStore.IsNull());
        // The length check reads the cell, so it is made only on a cell that
        // exists; otherwise the range checks below fail first.
        const bool inRange = (in_col < GetNumCols()) && (in_row < GetNumRows());
        VIREO_ASSERT_MSG(!inRange || (vireo_int32(m_rowStore->Len(in_row, in_col)) == in_length), "%s",
                         "vireo_int32(m_rowStore->Len(in_row, in_col)) == in_length");
        VIREO_ASSERT(in_col < GetNumCols());
        VIREO_ASSERT(in_row < GetNumRows());
        Val value;
        value.leng = in_length;
        value.data = const_cast<void*>(in_bytes);
        m_rowStore->Put(value, in_col, in_row);
    }

    bool MemBlock::IsSoundImage(const unsigned char* in_bytes, vireo_uint32 in_length)
    {
        // All in 64 bits, and each field read only once the length is known
        // to hold it, so that a tampered image cannot wrap a sum or make the
        // check itself read past the image.
        const vireo_uint64 length = in_length;
        if (length < COUNT_BYTES)
        {
            return false;
        }
        const vireo_uint64 cellCount = ReadUInt32(in_bytes);
        const vireo_uint64 dataLengthAt = COUNT_BYTES + CELL_BYTES * cellCount;
        if (dataLengthAt + COUNT_BYTES > length)
        {
            return false;
        }
        const vireo_uint64 dataLength = ReadUInt32(in_bytes + dataLengthAt);
        // The sum must match exactly, so an image with bytes left over is refused as well as one
        // cut short.
        if (dataLengthAt + COUNT_BYTES + dataLength != length)
        {
            return false;
        }
        const unsigned char* cell = in_bytes + COUNT_BYTES;
        for (vireo_uint64 i = 0; i < cellCount; ++i, cell += CELL_BYTES)
        {
            const vireo_int32 offset = ReadInt32(cell);
            const vireo_int32 cellLength = ReadInt32(cell + COUNT_BYTES);
            // A NULL cell has no data, so its offset is not looked at.
            if (NULL_LENGTH == cellLength)
            {
                continue;
            }
            // The cell must end within the data: with 3 data bytes, offset 1 and length 2 pass,
            // while offset 1 and length 3 fail.
            if ((offset < 0) || (cellLength < 0) || (vireo_uint64(offset) + vireo_uint64(cellLength) > dataLength))
            {
                return false;
            }
        }
        return true;
    }

    void MemBlock::Load(const void* in_bytes, vireo_uint32 in_length)
    {
        VIREO_ASSERT(!m_rowStore.IsNull());
        const unsigned char* bytes = static_cast<const unsigned char*>(in_bytes);
        // The row store's own bounds check ends the process; a scratch file
        // gone bad must only fail the statement, and leave the block intact.
        if (!IsSoundImage(bytes, in_length))
        {
            SE_THROW_INVALID_OPR("Load", MEM_BLOCK_FILE);
        }
        // The store must also have consumed the whole image.
        if (m_rowStore->Load(bytes, in_length) != in_length)
        {
            SE_THROW_INVALID_OPR("Load", MEM_BLOCK_FILE);
        }
    }

    // The caller provides a buffer of at least GetSize() bytes; the result is the number of bytes
    // written.
    vireo_uint32 MemBlock::Save(void* out_bytes) const
    {
        VIREO_ASSERT(!m_rowStore.IsNull());
        return VIREO_NUMBER_CAST(vireo_uint32, m_rowStore->Save(static_cast<unsigned char*>(out_bytes)));
    }

    vireo_uint32 MemBlock::GetSize() const
    {
        VIREO_ASSERT(!m_rowStore.IsNull());
        return VIREO_NUMBER_CAST(vireo_uint32, m_rowStore->SaveSize());
    }

    void MemBlock::Reserve(vireo_uint32 in_rows)
    {
        VIREO_ASSERT(!m_rowStore.IsNull());
        if (m_rowStore->DataCapacity() < m_memLimit)
        {
            // Can only be true where size_t is narrower than 64 bits; the cast below would then
            // cut the limit short.
            if (m_memLimit > std::numeric_limits<size_t>::max())
            {
                VIREO_THROW(std::length_error("vector::reserve"));
            }
            m_rowStore->ReserveData(static_cast<size_t>(m_memLimit));
        }
        // An explicit cap: vector::max_size is far larger on 64-bit.
        const vireo_uint64 cells = vireo_uint64(in_rows) * GetNumCols();
        // At the cap, 0x1FFFFFFF cells of 8 bytes make 0xFFFFFFF8 bytes, which still fits 32 bits.
        if (cells > MAX_RESERVED_CELLS)
        {
            VIREO_THROW(std::length_error("vector::reserve"));
        }
        if (m_rowStore->CellCapacity() < cells)
        {
            m_rowStore->ReserveCells(static_cast<size_t>(cells));
        }
    }

    void MemBlock::Clear()
    {
        VIREO_ASSERT(!m_rowStore.IsNull());
        m_rowStore->Clear();
    }

    vireo_uint32 MemBlock::GetNumRows() const
    {
        VIREO_ASSERT(!m_rowStore.IsNull());
        // The division rounds down, so a row still being written is not counted.
        return VIREO_NUMBER_CAST(vireo_uint32, m_rowStore->CellCount() / GetNumCols());
    }

    vireo_uint16 MemBlock::GetNumCols() const
    {
        return m_rowStore.IsNull() ? 0 : static_cast<vireo_uint16>(m_rowStore->ColumnCount());
    }

    vireo_int64 MemBlock::GetRowSize(vireo_uint32 in_row) const
    {
        VIREO_ASSERT(!m_rowStore.IsNull());
        vireo_int64 size = 0;
        const vireo_uint16 numCols = GetNumCols();
        for (vireo_uint16 col = 0; col < numCols; ++col)
        {
            size += m_rowStore->Len(in_row, col);
        }
        return size;
    }

    vireo_uint64 MemBlock::GetRequiredMemory() const
    {
        VIREO_ASSERT(!m_rowStore.IsNull());
        // Room for one row of maximum size in an otherwise empty store: a maximum of 1000 gives
        // 1040.
        return m_maxRowSize + ROW_STORE_OVERHEAD;
    }

    void MemBlock::IncreaseMemLimit(vireo_uint64 in_bytes)
    {
        m_memLimit += in_bytes;
    }

    // Lowers the limit to the memory actually held and returns the difference: a limit of 1000
    // with 640 held returns 360. If more is held than the limit allows, the limit rises and the
    // result is negative.
    vireo_int64 MemBlock::ReduceMemoryUsage()
    {
        const vireo_uint64 oldLimit = m_memLimit;
        m_memLimit = static_cast<vireo_uint64>(GetMemUsage());
        return static_cast<vireo_int64>(oldLimit - m_memLimit);
    }

    void MemBlock::RecycleMemory()
    {
        // Only the limit goes; the rows and their memory stay.
        m_memLimit = 0;
    }

    vireo_int64 MemBlock::GetMemUsage() const
    {
        VIREO_ASSERT(!m_rowStore.IsNull());
        return static_cast<vireo_int64>(m_rowStore->ReservedBytes() + ROW_STORE_OVERHEAD);
    }
}
}
