#ifndef VIREO_SQLENGINE_ETINSERT_H
#define VIREO_SQLENGINE_ETINSERT_H

#include <atomic>

#include "SQLEngine/Executor/ETree/Statement/ETDMLStatementWrapper.h"
#include "SQLEngine/Executor/ETree/Statement/ETDoInsert.h"

namespace Vireo
{
namespace SQLEngine
{
    // INSERT of a query's or a VALUES list's rows, as a row-count statement:
    // one coalesced batch per execution, no changed rows asked for.
    class ETInsert final : public ETDMLStatementWrapper<ETDoInsert>
    {
    public:
        // in_insertColumns may be null (no column list). The cancel flag is
        // the executor context's. See ETDoInsert for what is refused.
        ETInsert(Support::AutoPtr<ETTable> in_table, Support::AutoPtr<RUR::IColumns> in_tableColumns,
                 Support::AutoPtr<ETValueList> in_insertColumns, Support::AutoPtr<ETRelationalExpr> in_source,
                 Support::AutoPtr<ETMemoryManager> in_memoryManager, const std::atomic<bool>& in_isCanceled,
                 bool in_checksFirst = false);

        ~ETInsert() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        Support::vireo_wstring GetLogString() const override;

        // The insert column list, or null.
        ETValueList* GetInsertColumns() const;
    };
}
}

#endif
