#ifndef VIREO_SQLENGINE_ETINDEXEDTABLE_H
#define VIREO_SQLENGINE_ETINDEXEDTABLE_H

#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETBookmarkSource;

    // A table scan that visits only the rows its bookmark stream names: the
    // stream is opened and installed in the table's result at the first
    // move, and withdrawn and closed at Close. Forward only.
    class ETIndexedTable : public ETTable
    {
    public:
        // A null bookmark source raises SEInvalidArgumentException.
        ETIndexedTable(Support::SharedPtr<RURExtResultSet> in_table, Support::AutoPtr<ETBookmarkSource> in_source,
                       bool in_isOuterJoinExpr);

        ~ETIndexedTable() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        vireo_uint32 GetChildCount() const override;

        ETNode* GetChild(vireo_uint32 in_index) override;

        Support::vireo_wstring GetLogString() const override;

        void Close() override;

        void Open(const Context& in_context) override;

        bool GetRowCount(vireo_uint64& out_rowCount) override;

        bool IsOffsetSupported() override;

        bool DoMove(const ETMoveRequest& in_request) override;

    private:
        Support::SharedPtr<RURExtResultSet> m_deiTable;
        Support::AutoPtr<ETBookmarkSource> m_bookmarkSource;
        bool m_isBookmarkSourceOpen;
    };
}
}

#endif
