#ifndef VIREO_SQLENGINE_ETRESULTFACTORY_H
#define VIREO_SQLENGINE_ETRESULTFACTORY_H

#include <map>
#include <vector>

#include "SQLEngine/RURExt/PushedParamData.h"
#include "Support/AutoPtr.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    class IColumns;
    class IParameterSetStatusSet;
    class IParameterSource;
    class IResults;
}

namespace SQLEngine
{
    class AEStatement;
    class ETCompoundResultFactory;
    class RURExtExecutionContext;
    class RURExtExecutorContext;

    // Turns one prepared statement into results, one execution at a time:
    // each execution runs the parameter sets one by one and then hands its
    // results over. Made by Create for the statement's kind.
    class ETResultFactory
    {
    public:
        // The data pushed at execution time for each parameter of one set.
        typedef std::map<vireo_uint16, std::vector<PushedParamData>> PushedData;

        // One execution of the factory over a number of parameter sets.
        class Execution
        {
        public:
            virtual ~Execution();

            // Runs parameter set in_paramSet (from 1) with its sources and
            // the data pushed for it (null: none). Errors propagate.
            virtual void ExecuteCurrentParameterSet(vireo_uint32 in_paramSet,
                                                    const std::vector<RUR::IParameterSource*>& in_inputs,
                                                    const std::vector<RUR::IParameterSource*>& in_outputs,
                                                    PushedData* in_pushedData) = 0;

            vireo_uint32 GetNumParamSets() const
            {
                return m_numParamSets;
            }

        protected:
            Execution(ETResultFactory& in_parentFactory, vireo_uint32 in_numParamSets);

            ETResultFactory& m_parentFactory;
            vireo_uint32 m_numParamSets;

        private:
            Execution(const Execution&) = delete;
            Execution& operator=(const Execution&) = delete;
        };

        virtual ~ETResultFactory();

        // The columns known before execution, owned by the caller; none
        // here.
        virtual Support::AutoPtr<RUR::IColumns> GetMetadataForPrepare();

        // The text dump of the execution tree last materialized.
        virtual Support::vireo_wstring GetETreeLog() = 0;

        virtual Support::AutoPtr<Execution> Execute(vireo_uint32 in_numParamSets, bool in_bindingsChanged,
                                                    RURExtExecutionContext& in_context) = 0;

        // Null here; the compound factory answers itself.
        virtual ETCompoundResultFactory* GetAsCompoundFactory();

        // The results of a finished execution, owned by the caller.
        virtual Support::AutoPtr<RUR::IResults> GetResults(Support::AutoPtr<Execution> in_execution,
                                                           RUR::IParameterSetStatusSet& in_statuses) = 0;

        // The factory of the statement's kind. No kind has a factory yet, so
        // every statement raises SEInvalidOperationException "Create".
        static Support::AutoPtr<ETResultFactory> Create(AEStatement* in_statement,
                                                        RURExtExecutorContext* in_context);

        RURExtExecutorContext& GetExecutorContext() const
        {
            return m_context;
        }

    protected:
        ETResultFactory(RURExtExecutorContext& in_context, bool in_aggregateRowCounts, bool in_aggregateResultSets);

        RURExtExecutorContext& m_context;
        vireo_uint32 m_numParamSets;
        bool m_aggregateRowCounts;
        bool m_aggregateResultSets;
        bool m_hasExecuted;
        Execution* m_currentExecution;

    private:
        ETResultFactory(const ETResultFactory&) = delete;
        ETResultFactory& operator=(const ETResultFactory&) = delete;
    };
}
}

#endif
