#ifndef VIREO_SQLENGINE_ETCREATETABLEASSELECTSTATEMENT_H
#define VIREO_SQLENGINE_ETCREATETABLEASSELECTSTATEMENT_H

#include <atomic>
#include <vector>

#include "SQLEngine/Executor/ETree/Statement/ETDDLStatement.h"
#include "Support/AutoPtr.h"
#include "Support/DataRequest.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETMemoryManager;
    class ETRelationalExpr;
    class ITableTemplate;
    class RURExtDataEngineContext;
    class TableSpecification;

    // CREATE TABLE AS SELECT: the store begins the table, the query's rows are
    // written into its template, and the table is finished. Long values go
    // in parts of the driver-wide chunk size; the cancel flag is tested
    // before every row.
    class ETCreateTableAsSelectStatement final : public ETDDLStatement
    {
    public:
        // Takes the query and the memory manager over. A null TableSpecification
        // raises SEInvalidArgumentException; a null context, a query whose
        // column count or column types differ from the TableSpecification's fail
        // the assertion. The flag is the executor context's, set by another
        // thread.
        ETCreateTableAsSelectStatement(RURExtDataEngineContext* in_deContext,
                                       Support::SharedPtr<TableSpecification> in_tableSpecification,
                                       Support::AutoPtr<ETRelationalExpr> in_query,
                                       Support::AutoPtr<ETMemoryManager> in_memoryManager,
                                       const std::atomic<bool>& in_isCanceled);

        ~ETCreateTableAsSelectStatement() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        Support::vireo_wstring GetLogString() const override;

        // The rows the last run inserted.
        bool GetRowCount(vireo_uint64& out_rowCount) override;

    protected:
        void DoExecuteCurrentParamSet() override;

    private:
        ETCreateTableAsSelectStatement(const ETCreateTableAsSelectStatement&) = delete;
        ETCreateTableAsSelectStatement& operator=(const ETCreateTableAsSelectStatement&) = delete;

        // The query's rows into the open template.
        void Insert(ITableTemplate& io_template);

        // The query's column in_column of the current row, in parts.
        void WriteColumn(ITableTemplate& io_template, vireo_uint16 in_column);

        RURExtDataEngineContext* m_deContext;
        Support::SharedPtr<TableSpecification> m_tableSpecification;
        Support::AutoPtr<ETRelationalExpr> m_relExp;
        std::vector<Support::AutoPtr<Support::DataRequest>> m_dataRequests;
        vireo_uint64 m_numRowsInserted;
        const std::atomic<bool>& m_isCanceled;
        // Declared last so that it goes first.
        Support::AutoPtr<ETMemoryManager> m_memoryManager;
    };
}
}

#endif
