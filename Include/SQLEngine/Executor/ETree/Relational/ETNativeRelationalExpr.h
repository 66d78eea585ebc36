#ifndef VIREO_SQLENGINE_ETNATIVERELATIONALEXPR_H
#define VIREO_SQLENGINE_ETNATIVERELATIONALEXPR_H

#include "RUR/IColumns.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"
#include "Support/SharedPtr.h"
#include "Support/Span.h"

namespace Vireo
{
namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class AENativeRelationalExpr;
    class ETValueList;
    class RURExtResultSet;

    // The leaf of a pass-through query. Every Open runs the store's native
    // query once with the parameter values bound by name; the node then
    // forwards moves, reads, bookmarks and marks to the table the run
    // returned. It is its own column list: the algebraic node's columns.
    class ETNativeRelationalExpr : public ETRelationalExpr, private RUR::IColumns
    {
    public:
        // Owns in_params from the call on. No list, or a parameter-name count
        // other than the metadata count: SEInvalidArgumentException.
        ETNativeRelationalExpr(AENativeRelationalExpr& in_node, Support::AutoPtr<ETValueList> in_params);

        ~ETNativeRelationalExpr() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;
        ETNodeType GetNodeType() const override;

        // The parameter expressions.
        vireo_uint32 GetChildCount() const override;
        ETNode* GetChild(vireo_uint32 in_index) override;

        // "ETNativeRelationalExpr".
        Support::vireo_wstring GetLogString() const override;

        void Close() override;
        bool IsOpen() const override;

        // Rereads the same run from its start; closed: SELogicErrorException.
        void Reset() override;

        // Open while open, or a run whose table contradicts the algebraic
        // node: SELogicErrorException, and the node stays closed.
        void Open(const Context& in_context) override;

        RUR::IColumn* GetColumn(vireo_uint16 in_column) override;
        RUR::IColumns* GetColumns() override;
        vireo_uint16 GetColumnCount() override;

        // False while closed.
        bool GetRowCount(vireo_uint64& out_rowCount) override;

        // Closed: SELogicErrorException.
        bool IsOffsetSupported() override;

        // Closed: SEInvalidOperationException.
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;
        bool MarkCell(vireo_uint16 in_column) override;
        bool DoMove(const ETMoveRequest& in_request) override;

        // Closed: SELogicErrorException. The size is the one read at
        // construction, open or not.
        bool GotoBookmark(const unsigned char* in_bookmark) override;
        void GetBookmark(unsigned char* out_bookmark) override;
        vireo_uint16 GetBookmarkSize() override;

        // Offers the output columns' types to the store, which fills in the
        // types its rows will have; the store's answer is returned as it is.
        bool UpdateColMetadata();

        // One entry per output column (null until UpdateColMetadata).
        Support::Span<const Support::SqlTypeMetadata* const> GetExpectedColMetadata() const;

        ETValueList* GetParams() const
        {
            return m_params.Get();
        }

    private:
        // IColumns over the algebraic node's columns.
        RUR::IColumn* GetColumn(vireo_uint16 in_column) const override;
        vireo_uint16 GetColumnCount() const override;
        void LogColumns(Support::ILogger* in_log) const override;

        // Runs the query and checks the table it returns.
        void Execute();

        Support::AutoPtr<ETValueList> m_params;
        Support::SharedPtr<RURExtResultSet> m_executedResultSet;
        vireo_uint16 m_bookmarkSize;
        Support::AutoVector<Support::SqlTypeMetadata> m_expectedColMetadata;
        AENativeRelationalExpr& m_node;
    };
}
}

#endif
