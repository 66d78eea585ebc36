#ifndef VIREO_SQLENGINE_ETROWCOUNTRESULTFACTORY_H
#define VIREO_SQLENGINE_ETROWCOUNTRESULTFACTORY_H

#include "SQLEngine/Executor/ETETreeReusingResultFactory.h"

namespace Vireo
{
namespace SQLEngine
{
    class AERowCountStatement;
    class ETRowCountResult;
    class ETRowCountResultFactory;
    class ETRowCountStatement;

    template <>
    struct ETETreeReusingTraits<ETRowCountResultFactory>
    {
        typedef AERowCountStatement AEStatementType;
        typedef ETRowCountStatement ETStatementType;

        // Raises SEInvalidOperationException for a statement of another
        // kind.
        static ETRowCountStatement* Take(ETStatement& in_statement);
    };

    // The factory of the statements that change data or the catalog: the
    // statement is materialized once and run for every parameter set, and
    // one ETRowCountResult collects the counts, one per set or summed as
    // RUR_CONN_PARAM_ARRAY_ROW_COUNTS asks. Sets that failed report no count.
    class ETRowCountResultFactory : public ETETreeReusingResultFactory<ETRowCountResultFactory>
    {
    public:
        // The statement is the executor's and outlives the factory.
        ETRowCountResultFactory(AERowCountStatement& in_statement, RURExtExecutorContext& in_context,
                                bool in_aggregateRowCounts, bool in_aggregateResultSets);

        ~ETRowCountResultFactory() override;

        // Ends the execution, erases the counts of the sets whose status is
        // the error status and hands the frozen result over.
        Support::AutoPtr<RUR::IResults> GetResults(Support::AutoPtr<ETResultFactory::Execution> in_execution,
                                                   RUR::IParameterSetStatusSet& in_statuses) override;

    protected:
        Support::AutoPtr<ETETreeReusingResultFactory<ETRowCountResultFactory>::Execution> DoExecute(
            vireo_uint32 in_numParamSets, RURExtExecutionContext& in_context) override;

        void DoEndExecution(ETETreeReusingResultFactory<ETRowCountResultFactory>::Execution& in_execution) override;

    private:
        class Execution;

        ETRowCountResultFactory(const ETRowCountResultFactory&) = delete;
        ETRowCountResultFactory& operator=(const ETRowCountResultFactory&) = delete;
    };
}
}

#endif
