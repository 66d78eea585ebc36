#ifndef VIREO_SQLENGINE_ETETREEREUSINGRESULTFACTORY_H
#define VIREO_SQLENGINE_ETETREEREUSINGRESULTFACTORY_H

#include <vector>

#include "SQLEngine/Executor/ETResultFactory.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEParameter;
    class AEStatement;
    class ETParameterData;
    class ETStatement;

    // What an instance of the tree-reusing factory works on, given by the
    // concrete factory T: its algebraic statement (AEStatementType), the kind
    // its materialized statement is taken as (ETStatementType) and the
    // down-cast to that kind (Take, which raises for any other kind).
    template <typename T>
    struct ETETreeReusingTraits;

    // A factory that materializes its statement once and re-runs that tree
    // for every later parameter set, pouring each set's values into the
    // tree's parameter slots. The tree is kept across executions while the
    // number of sets and the bindings stay the same; a statement with
    // parameters run for one set at a time is materialized at every
    // execution, since its optimization may have used that set's values.
    // T derives from its instance and supplies the results and the
    // execution of the materialized statement. Instances:
    // ETETreeReusingResultFactory.cpp.
    template <typename T>
    class ETETreeReusingResultFactory : public ETResultFactory
    {
    public:
        typedef typename ETETreeReusingTraits<T>::AEStatementType AEStatementType;
        typedef typename ETETreeReusingTraits<T>::ETStatementType ETStatementType;

        // One execution over the factory's materialized statement, begun
        // lazily on its first parameter set and ended by EndExecution or at
        // the latest by its destructor.
        class Execution : public ETResultFactory::Execution
        {
        public:
            // Ends the execution; an error of ending is traced and dropped.
            ~Execution() override;

            // Set in_paramSet (from 1): 0 fails the assertion, one above the
            // execution's count raises SEInvalidOperationException
            // "ExecuteCurrentParameterSet". Materializes the tree when the
            // factory holds none, else re-binds the slots.
            void ExecuteCurrentParameterSet(vireo_uint32 in_paramSet,
                                            const std::vector<RUR::IParameterSource*>& in_inputs,
                                            const std::vector<RUR::IParameterSource*>& in_outputs,
                                            PushedData* in_pushedData) override;

            // Does nothing unless the execution has begun.
            void EndExecution();

            T& GetParentFactory();

            RURExtExecutionContext& GetExecutionContext();

        protected:
            Execution(T& in_factory, RURExtExecutionContext& in_context, vireo_uint32 in_numParamSets);

            // Begins the materialized statement for the execution's sets.
            virtual void DoBeginExecution() = 0;

            // Runs the statement for set in_index (from 0).
            virtual void DoExecuteCurrentParameterSet(vireo_uint32 in_index) = 0;

        private:
            RURExtExecutionContext& m_executionContext;
            bool m_hasBegun;
        };

        // Deletes the materialized statement, then the clone it was made
        // from.
        ~ETETreeReusingResultFactory() override;

        // The materialized statement; none raises
        // SEInvalidOperationException "GetETreeLog".
        Support::vireo_wstring GetETreeLog() override;

        // The reuse decision, then T's execution. 0 sets raise
        // SEInvalidArgumentException.
        Support::AutoPtr<ETResultFactory::Execution> Execute(vireo_uint32 in_numParamSets, bool in_bindingsChanged,
                                                             RURExtExecutionContext& in_context) override;

    protected:
        // The statement is the executor's and outlives the factory.
        ETETreeReusingResultFactory(AEStatementType& in_statement, RURExtExecutorContext& in_context,
                                    bool in_aggregateRowCounts, bool in_aggregateResultSets);

        virtual Support::AutoPtr<Execution> DoExecute(vireo_uint32 in_numParamSets,
                                                      RURExtExecutionContext& in_context) = 0;

        // Ends the materialized statement's execution.
        virtual void DoEndExecution(Execution& in_execution) = 0;

        AEStatementType& m_aeStatement;
        Support::AutoPtr<AEStatement> m_clonedStatement;
        // Element n - 1 is the slot of parameter n, or null; the slots are
        // the materialized tree's.
        std::vector<ETParameterData*> m_parameterDatas;
        Support::SharedPtr<ETStatementType> m_materializedStmt;

    private:
        ETETreeReusingResultFactory(const ETETreeReusingResultFactory&) = delete;
        ETETreeReusingResultFactory& operator=(const ETETreeReusingResultFactory&) = delete;

        // Binds, optimizes (parameters marked as varying while there are
        // several sets) and materializes a new tree, and collects its slots.
        void MaterializeETree(const std::vector<RUR::IParameterSource*>& in_inputs,
                              const std::vector<RUR::IParameterSource*>& in_outputs, PushedData* in_pushedData);

        // The next set's input values into the slots; output buffers stay
        // those bound at materialization.
        void UpdateETParameters(const std::vector<RUR::IParameterSource*>& in_inputs, PushedData* in_pushedData);

        // The tree to materialize, and its parameter nodes of the
        // non-default parameters.
        AEStatement* ChooseTree(std::vector<AEParameter*>& out_parameters);

        void CollectParameterDatas(AEStatement& in_tree);

        void DiscardTree();
    };
}
}

#endif
