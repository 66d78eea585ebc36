#ifndef VIREO_SQLENGINE_ETUNIONALL_H
#define VIREO_SQLENGINE_ETUNIONALL_H

#include "RUR/IColumns.h"
#include "SQLEngine/Executor/ETree/Relational/ETBinaryRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETBookmarkSize.h"

namespace Vireo
{
namespace SQLEngine
{
    // UNION ALL: every row of the left input, then every row of the right
    // one, each in its input's order; the right input is not moved before
    // the left one is exhausted. Its bookmark is the current input's
    // bookmark with a last byte that names the side: 1 left, 0 right.
    class ETUnionAll : public ETBinaryRelationalExpr
    {
    public:
        // Takes all three over. A null input, null columns or a column count
        // that differs from an input's raise SEInvalidArgumentException, as
        // does an input bookmark size of 65535.
        ETUnionAll(Support::AutoPtr<ETRelationalExpr> in_left, Support::AutoPtr<ETRelationalExpr> in_right,
                   Support::AutoPtr<RUR::IColumns> in_columns);

        ~ETUnionAll() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;
        ETNodeType GetNodeType() const override;
        // "ETUnionAll".
        Support::vireo_wstring GetLogString() const override;

        // Both inputs with the caller's context; the left one becomes
        // current.
        void Open(const Context& in_context) override;
        bool IsOpen() const override;
        void Close() override;
        void Reset() override;

        // Passed to both inputs, each read once per pass; the bookmark size
        // is computed again, as an input may have lost its bookmarks.
        void DisableCacheSelectivelyInSubtree() override;

        RUR::IColumns* GetColumns() override;
        RUR::IColumn* GetColumn(vireo_uint16 in_column) override;
        vireo_uint16 GetColumnCount() override;
        bool GetDataNeeded(vireo_uint16 in_column) override;

        // The sum of the inputs' counts; false when either is unknown or the
        // sum overflows 64 bits.
        bool GetRowCount(vireo_uint64& out_rowCount) override;

        bool IsOffsetSupported() override;
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;
        bool MarkCell(vireo_uint16 in_column) override;
        bool DoMove(const ETMoveRequest& in_request) override;

        // Its row is the current row of the input it stands in.
        bool EnableRowWarnings() override;
        void PostRowWarnings() override;

        // The larger input size plus 1; 0 when an input has none or the
        // larger is 65534.
        vireo_uint16 GetBookmarkSize() override;
        void GetBookmark(unsigned char* out_bookmark) override;

        // The side byte chooses the input; when it finds the row, that input
        // becomes current.
        bool GotoBookmark(const unsigned char* in_bookmark) override;

    private:
        void ComputeBookmarkSize();

        Support::AutoPtr<RUR::IColumns> m_columns;
        ETRelationalExpr* m_current;
        vireo_uint16 m_bookmarkSize;
    };
}
}

#endif
