#ifndef VIREO_SQLENGINE_ETMODIFIEDROWSRESULTFACTORY_H
#define VIREO_SQLENGINE_ETMODIFIEDROWSRESULTFACTORY_H

#include "SQLEngine/Executor/ETETreeReusingResultFactory.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEModifiedRows;
    class ETModifiedRowsResultFactory;
    class ETModifiedRowsStatement;

    template <>
    struct ETETreeReusingTraits<ETModifiedRowsResultFactory>
    {
        typedef AEModifiedRows AEStatementType;
        typedef ETModifiedRowsStatement ETStatementType;

        // Raises SEInvalidOperationException for a statement of another
        // kind.
        static ETModifiedRowsStatement* Take(ETStatement& in_statement);
    };

    // The factory of the data-changing statements that return the rows they
    // changed: the statement is materialized once and run for every
    // parameter set. With m_aggregateResultSets the sets share one batch and
    // one row set; otherwise every successful set gives its own row set.
    // The materialized statement must coalesce exactly when the factory
    // aggregates; both take the choice from ShouldCoalesceResultsets.
    class ETModifiedRowsResultFactory : public ETETreeReusingResultFactory<ETModifiedRowsResultFactory>
    {
    public:
        // The statement is the executor's and outlives the factory.
        ETModifiedRowsResultFactory(AEModifiedRows& in_statement, RURExtExecutorContext& in_context,
                                    bool in_aggregateRowCounts, bool in_aggregateResultSets);

        ~ETModifiedRowsResultFactory() override;

        // The returned columns of the target table, in the statement's
        // order, as a view over the table's own column list.
        Support::AutoPtr<RUR::IColumns> GetMetadataForPrepare() override;

        // Ends the execution and hands over the row sets: the coalesced one
        // (source set 0) when the store returned it, or one per set whose
        // status is success or success with information, with its set.
        Support::AutoPtr<RUR::IResults> GetResults(Support::AutoPtr<ETResultFactory::Execution> in_execution,
                                                   RUR::IParameterSetStatusSet& in_statuses) override;

    protected:
        Support::AutoPtr<ETETreeReusingResultFactory<ETModifiedRowsResultFactory>::Execution> DoExecute(
            vireo_uint32 in_numParamSets, RURExtExecutionContext& in_context) override;

        void DoEndExecution(ETETreeReusingResultFactory<ETModifiedRowsResultFactory>::Execution& in_execution) override;

    private:
        class Execution;

        ETModifiedRowsResultFactory(const ETModifiedRowsResultFactory&) = delete;
        ETModifiedRowsResultFactory& operator=(const ETModifiedRowsResultFactory&) = delete;
    };
}
}

#endif
