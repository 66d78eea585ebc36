/*
 * Sorts an operand's rows in one of two kinds of table and passes moves and reads on to it. Open
 * chooses and creates the table, Sort fills and sorts it, and the reading methods then work on the
 * result. m_hasHeapTableUsed records the choice, and the casts to the concrete table types depend
 * on it. Moving, reading and sorting assert that Open has run and CloseCursor has not followed.
 */
#include "SQLEngine/Executor/TemporaryTable/SortedTemporaryTableWrapper.h"

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/TemporaryTable/RowProperties.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalRetriever.h"
#include "SQLEngine/Executor/TemporaryTable/ETHeapTable.h"
#include "SQLEngine/Executor/TemporaryTable/ETSeenRows.h"
#include "SQLEngine/Executor/TemporaryTable/ETSortedTemporaryTable.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // The row storage a heap may take.
        const vireo_uint64 HEAP_TABLE_BYTES = 2097152;

        const vireo_uint32 SORT_BLOCK_SIZE = 65536;
        const vireo_uint32 SORT_BLOCK_COUNT = 256;
    }

    SortedTemporaryTableWrapper::SortedTemporaryTableWrapper(const RUR::IMemoryContext& in_memoryContext,
                                                             ETRelationalExpr& in_operand, RUR::IColumns& in_columns,
                                                             const std::vector<SESortSpec>& in_sortSpecs,
                                                             vireo_uint16 in_restrictedColCount,
                                                             const std::atomic<bool>& in_cancelFlag,
                                                             RURExtDataEngineContext* in_context) :
        m_memoryContext(in_memoryContext),
        m_operand(in_operand),
        m_columns(in_columns),
        m_sortSpecs(in_sortSpecs),
        m_restrictedColCount(in_restrictedColCount),
        m_isExactRowCount(false),
        m_cancelFlag(in_cancelFlag),
        m_context(in_context),
        m_hasHeapTableUsed(false),
        m_IsTableOpened(false)
    {
        // Open dereferences the context when it creates a heap, so null has to be ruled out here.
        VIREO_ASSERT_MSG(in_context, "%s", "in_context");
    }

    // Defined here because the header only forward-declares the owned types, which must be
    // complete to be deleted.
    SortedTemporaryTableWrapper::~SortedTemporaryTableWrapper()
    {
    }

    // Chooses the heap when the rows to hold fit its storage, and may change the row limit in
    // io_context. With rows of at most 1000 bytes the capacity is 2097: a limit of 100 takes the
    // heap at once, no limit but a known count of 2000 takes it with the limit set to 2000, and a
    // count of 3000 takes the sorted table.
    bool SortedTemporaryTableWrapper::UseHeapTable(const RUR::RowProperties& in_rowProperties,
                                                   ETRelationalExpr::Context& io_context)
    {
        m_isExactRowCount = false;
        for (vireo_uint16 c = 0; c < m_columns.GetColumnCount(); ++c)
        {
            if (m_columns.GetColumn(c)->GetMetadata()->IsLOBType())
            {
                return false;
            }
        }
        const vireo_uint64 capacity = HEAP_TABLE_BYTES / in_rowProperties.m_maxRowSize;
        if (io_context.HasRowLimit() && (io_context.GetRowLimit() <= capacity))
        {
            return true;
        }
        vireo_uint64 rowCount = 0;
        if (!m_operand.GetRowCount(rowCount) || (rowCount > capacity))
        {
            return false;
        }
        // A limit already present is above the capacity here, and so above the count; replacing it
        // loses no rows.
        io_context.SetRowLimit(rowCount);
        m_isExactRowCount = true;
        return true;
    }

    void SortedTemporaryTableWrapper::Open(const ETRelationalExpr::Context& in_context)
    {
        const RUR::RowProperties rowProperties(&m_columns, nullptr, 0, false);
        // A copy, because UseHeapTable may set a row limit that the caller's context must not see.
        ETRelationalExpr::Context context = in_context;
        const bool useHeap = UseHeapTable(rowProperties, context);
        VIREO_ASSERT_MSG(m_operand.IsOpen(), "%s", "m_operand.IsOpen()");
        Support::AutoPtr<RUR::ITemporaryTable> table;
        if (useHeap)
        {
            // The heap is chosen only when the limit is within its capacity, so the limit fits 32
            // bits. Relinquish releases the pointer from its concrete owner so that the interface
            // pointer can take it over.
            table.Reset(ETRelationalRetriever::CreateHeapTable(
                m_memoryContext, m_sortSpecs, m_columns, m_operand,
                VIREO_NUMBER_CAST(vireo_uint32, context.GetRowLimit()), m_isExactRowCount, rowProperties, *m_context)
                            .Relinquish());
        }
        else
        {
            table.Reset(ETRelationalRetriever::CreateTable(m_memoryContext, m_sortSpecs, m_columns, m_operand,
                                                           SORT_BLOCK_SIZE, SORT_BLOCK_COUNT, m_cancelFlag,
                                                           m_context)
                            .Relinquish());
        }
        // The old table and both flags change only after creation has succeeded, so an exception
        // above leaves these three as they were.
        m_table = std::move(table);
        m_hasHeapTableUsed = useHeap;
        m_IsTableOpened = true;
    }

    void SortedTemporaryTableWrapper::CheckOpened() const
    {
        VIREO_ASSERT_MSG(m_IsTableOpened, "%s", "m_IsTableOpened");
    }

    ETHeapTable& SortedTemporaryTableWrapper::asHeapTable() const
    {
        VIREO_ASSERT_MSG(m_hasHeapTableUsed, "%s", "m_hasHeapTableUsed");
        return static_cast<ETHeapTable&>(*m_table);
    }

    // The flag is also false before the first Open, so this assertion alone does not prove that a
    // table exists; callers check that first.
    ETSortedTemporaryTable& SortedTemporaryTableWrapper::asSortedTable() const
    {
        VIREO_ASSERT_MSG(!m_hasHeapTableUsed, "%s", "!m_hasHeapTableUsed");
        return static_cast<ETSortedTemporaryTable&>(*m_table);
    }

    void SortedTemporaryTableWrapper::Sort()
    {
        CheckOpened();
        if (m_hasHeapTableUsed)
        {
            // The heap fetches the operand's rows itself, and m_seenRows is not consulted on this
            // path.
            asHeapTable().RetrieveAndSort();
            return;
        }
        if (m_seenRows.IsNull())
        {
            ETRelationalRetriever::RetrieveAll(m_columns, m_operand, asSortedTable(), m_cancelFlag);
        }
        else
        {
            // The held rows go as soon as the table has them all.
            struct Forget
            {
                ETSeenRows& m_rows;
                // Runs when the block ends, before the sort starts, and also when RetrieveAll
                // throws.
                ~Forget()
                {
                    m_rows.Clear();
                }
            } forget{ *m_seenRows };
            ETRelationalRetriever::RetrieveAll(m_columns, m_operand, asSortedTable(), m_cancelFlag, m_seenRows.Get());
        }
        asSortedTable().Sort();
        // A sort again makes a new table (Open): this one is only read now.
        asSortedTable().KeepOnlyReadingBlocks();
    }

    // A repeated call changes nothing, and no method switches this off again: it stays in force
    // for tables made by later calls of Open.
    void SortedTemporaryTableWrapper::DropRepeatedRows()
    {
        if (m_seenRows.IsNull())
        {
            m_seenRows.Reset(new ETSeenRows(m_memoryContext));
        }
    }

    bool SortedTemporaryTableWrapper::Move(RUR::RURDirection in_direction, vireo_int32 in_offset)
    {
        CheckOpened();
        return m_table->Move(in_direction, in_offset);
    }

    void SortedTemporaryTableWrapper::Rewind()
    {
        CheckOpened();
        if (m_hasHeapTableUsed)
        {
            asHeapTable().Rewind();
        }
        else
        {
            asSortedTable().Rewind();
        }
    }

    void SortedTemporaryTableWrapper::SetCursorType(RUR::RURCursorType in_cursorType)
    {
        CheckOpened();
        m_table->SetCursorType(in_cursorType);
    }

    vireo_uint64 SortedTemporaryTableWrapper::GetCurrentRow() const
    {
        CheckOpened();
        return m_hasHeapTableUsed ? asHeapTable().GetCurrentRow() : asSortedTable().GetCurrentRow();
    }

    vireo_uint64 SortedTemporaryTableWrapper::Size() const
    {
        // Tests the pointer and not m_IsTableOpened, so after CloseCursor the table that is still
        // held is asked for its size.
        if (m_table.IsNull())
        {
            return 0;
        }
        return m_hasHeapTableUsed ? asHeapTable().Size() : asSortedTable().Size();
    }

    bool SortedTemporaryTableWrapper::RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data,
                                                   vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        CheckOpened();
        return m_table->RetrieveData(in_column, io_data, in_offset, in_maxSize);
    }

    void SortedTemporaryTableWrapper::CloseCursor()
    {
        if (!m_IsTableOpened)
        {
            return;
        }
        // Cleared before the call, so the wrapper counts as closed even if the table throws, and a
        // second call returns early. The table object itself stays until the next Open or
        // destruction.
        m_IsTableOpened = false;
        m_table->CloseCursor();
    }
}
}
