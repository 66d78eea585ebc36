#ifndef VIREO_SQLENGINE_ETRELATIONALCACHE_H
#define VIREO_SQLENGINE_ETRELATIONALCACHE_H

#include "RUR/IColumns.h"
#include "SQLEngine/Executor/ETree/MemManager/IExecutionCache.h"
#include "SQLEngine/Executor/ETree/Relational/ETUnaryRelationalExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETTemporaryTable;
    class RURExtExecutorContext;

    // Reads its input once per Open into a temporary table and serves every
    // pass from it: the first move of each pass (after Open or Reset) goes
    // to the first cached row whatever direction it asks. The input stays
    // open until Close: long data may be read back from it. Kept for the
    // execution (KeepForExecution), it reads its input at the first Open of
    // an execution only: the rows and the open input stay through Close and
    // every later Open (a correlated sub-query around it closes and opens it
    // for each outer row) until the statement's memory manager makes it
    // forget them as the execution ends.
    class ETRelationalCache : public ETUnaryRelationalExpr, public IExecutionCache
    {
    public:
        // A null input or null columns raise SEInvalidArgumentException. The
        // executor context (borrowed) gives the connection, the memory
        // context and the cancel flag.
        ETRelationalCache(Support::AutoPtr<ETRelationalExpr> in_operand, Support::AutoPtr<RUR::IColumns> in_columns,
                          const RURExtExecutorContext& in_context, bool in_compress);

        ~ETRelationalCache() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        // "ETRelationalCache".
        Support::vireo_wstring GetLogString() const override;

        // Opening an open cache fails "!m_isCursorOpened". Opens the input
        // with a default context, reads every row, resets the input; when
        // that fails the input is closed and the rows dropped. With rows kept
        // for the execution, it only starts a pass over them.
        void Open(const Context& in_context) override;

        bool IsOpen() const override;

        // Drops the rows and closes the input, but for rows kept for the
        // execution; nothing when not open.
        void Close() override;

        // From now on the rows of an execution's first Open are kept until
        // ForgetExecution; the caller registers the cache with the
        // statement's memory manager.
        void KeepForExecution()
        {
            m_keepsForExecution = true;
        }

        // Drops the rows and closes the input, open or not.
        void ForgetExecution() override;

        // Only while open (assertion "m_isCursorOpened"); the input is not
        // read again.
        void Reset() override;

        // A set cancel flag raises "OperationCanceled".
        bool DoMove(const ETMoveRequest& in_request) override;

        RUR::IColumns* GetColumns() override;
        RUR::IColumn* GetColumn(vireo_uint16 in_column) override;
        vireo_uint16 GetColumnCount() override;

        // The number of cached rows; false while not open, since the count
        // is only known once the table is filled.
        bool GetRowCount(vireo_uint64& out_rowCount) override;

        bool IsOffsetSupported() override;
        bool MarkCell(vireo_uint16 in_column) override;
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;

        // A bookmark names a cached row (its number, 8 bytes), not the
        // input's row: values are read from the cache, which the input's
        // bookmark would not move. Going to one continues the pass there.
        vireo_uint16 GetBookmarkSize() override;
        void GetBookmark(unsigned char* out_bookmark) override;
        bool GotoBookmark(const unsigned char* in_bookmark) override;

    private:
        Support::AutoPtr<ETTemporaryTable> m_table;
        Support::AutoPtr<RUR::IColumns> m_columns;
        const RURExtExecutorContext& m_context;
        bool m_isCursorOpened;
        bool m_rewind;
        bool m_keepsForExecution;
        // The table holds this execution's rows, and the input is open.
        bool m_isFilled;
    };
}
}

#endif
