#ifndef VIREO_SQLENGINE_ETSORT_H
#define VIREO_SQLENGINE_ETSORT_H

#include <atomic>
#include <vector>

#include "RUR/IColumns.h"
#include "SQLEngine/AETree/SESortSpec.h"
#include "SQLEngine/Executor/ETree/ETCacheInvalidationListener.h"
#include "SQLEngine/Executor/ETree/Relational/ETUnaryRelationalExpr.h"

namespace Vireo
{
namespace RUR
{
    class IMemoryContext;
}

namespace SQLEngine
{
    class ETRowWarningsRelation;
    class RURExtDataEngineContext;
    class SortedTemporaryTableWrapper;

    // ORDER BY: at Open it reads its whole input into a table sorted by the
    // specifications (a bounded heap when the row limit or the input's known
    // count is small and no column is long data) and then delivers the
    // sorted rows. Its bookmark is the 4-byte sorted row number. The input
    // stays open while the sort is open: long data is read back from it.
    // With a conversion below, each kept row keeps the tag of the warnings
    // computing it raised, posted again with the row (ETRowWarnings).
    class ETSort : public ETUnaryRelationalExpr, public ETCacheInvalidationListener
    {
    public:
        // Checked in this order: a null input or null columns raise
        // SEInvalidArgumentException; a null context fails "in_context"; a
        // restricted count above the input's column count and two
        // specifications on one column fail assertions. The cancel flag and
        // the contexts are borrowed.
        ETSort(const RUR::IMemoryContext& in_memoryContext, Support::AutoPtr<ETRelationalExpr> in_operand,
               Support::AutoPtr<RUR::IColumns> in_columns, const std::vector<SESortSpec>& in_sortSpecs,
               vireo_uint16 in_restrictedColCount, const std::atomic<bool>& in_cancelFlag,
               RURExtDataEngineContext* in_context);

        ~ETSort() override;

        // For a DISTINCT above it, which delivers one row of each run of
        // equal rows: of rows whose bytes are all the same the sort keeps
        // one (SortedTemporaryTableWrapper::DropRepeatedRows).
        void DropRepeatedRows();

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        // "ETSort".
        Support::vireo_wstring GetLogString() const override;

        // Opens the input with a default context, then fills and sorts the
        // table chosen for the caller's context. On failure the input is
        // closed again.
        void Open(const Context& in_context) override;

        bool IsOpen() const override;

        // The input, then the table's rows.
        void Close() override;

        // Sorts again when an input it depends on has moved since the last
        // sort; otherwise the next move delivers the first sorted row again.
        void Reset() override;

        // A set cancel flag raises "OperationCanceled".
        bool DoMove(const ETMoveRequest& in_request) override;

        RUR::IColumns* GetColumns() override;
        RUR::IColumn* GetColumn(vireo_uint16 in_column) override;
        // The restricted count when not 0, else the input's.
        vireo_uint16 GetColumnCount() override;

        // The number of sorted rows; false while the sort is not open, since
        // the count is only known once the table is filled.
        bool GetRowCount(vireo_uint64& out_rowCount) override;

        bool IsOffsetSupported() override;
        bool MarkCell(vireo_uint16 in_column) override;
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;

        bool EnableRowWarnings() override;
        void PostRowWarnings() override;

        // 4: the sorted row number, in native byte order.
        vireo_uint16 GetBookmarkSize() override;
        void GetBookmark(unsigned char* out_bookmark) override;
        bool GotoBookmark(const unsigned char* in_bookmark) override;

    private:
        void RetrieveAndSort();

        Support::AutoPtr<RUR::IColumns> m_columns;
        // With a conversion below: the input with its rows' tags, and the
        // table's columns, m_columns' and the tag's.
        Support::AutoPtr<ETRowWarningsRelation> m_tagged;
        Support::AutoPtr<RUR::IColumns> m_taggedColumns;
        Support::AutoPtr<SortedTemporaryTableWrapper> m_sortedTable;
        vireo_uint16 m_restrictedColCount;
        const std::atomic<bool>& m_cancelFlag;
        // The context of the last Open: a re-sort chooses its table again.
        Context m_context;
    };
}
}

#endif
