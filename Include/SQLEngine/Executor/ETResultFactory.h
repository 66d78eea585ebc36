#ifndef VIREO_SQLENGINE_ETRESULTFACTORY_H
#define VIREO_SQLENGINE_ETRESULTFACTORY_H

#include <map>
#include <vector>

#include "RUR/RURConnPropertyKey.h"
#include "SQLEngine/RURExt/PushedParamData.h"
#include "Support/AutoPtr.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    class ExecutedSQLInfo;
    class IColumns;
    class IParameterSetStatusSet;
    class IParameterSource;
    class IResult;
    class IResults;
}

namespace SQLEngine
{
    class AEStatement;
    class ETCompoundResultFactory;
    class ETNode;
    class RURExtDataEngineContext;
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
            // Becomes the factory's one live execution; while another lives
            // it raises SEInvalidOperationException "Execution". The
            // destructor lets the factory go.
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

        // The factory of the statement's kind: a query's reads rows, every
        // DML and table or index DDL statement's counts them. ALTER TABLE,
        // CREATE VIEW, DROP VIEW, GRANT, REVOKE, SET CATALOG and SET SCHEMA
        // raise SEInvalidOperationException naming their visit; a visit that
        // builds nothing raises SELogicErrorException.
        static Support::AutoPtr<ETResultFactory> Create(AEStatement* in_statement,
                                                        RURExtExecutorContext* in_context);

        // A result set of these columns and no rows; null columns raise
        // SEInvalidArgumentException.
        static Support::AutoPtr<RUR::IResult> CreateMetadataOnlyResultSet(Support::AutoPtr<RUR::IColumns> in_columns,
                                                                         const RUR::ExecutedSQLInfo& in_info);

        // Whether a parameter array gets one summed count
        // (RUR_CONN_PARAM_ARRAY_ROW_COUNTS) or one result set
        // (RUR_CONN_PARAM_ARRAY_SELECTS): the property is 2, and never under
        // data-access kind 1. Any other key fails the assertion "Invalid enum
        // value". Every factory and materializer asks here, so that they
        // agree.
        static bool ShouldAggregate(RURExtDataEngineContext& in_context, RUR::RURConnPropertyKey in_key);

        static bool ShouldCoalesceResultsets(RURExtDataEngineContext& in_context)
        {
            return ShouldAggregate(in_context, RUR::RUR_CONN_PARAM_ARRAY_SELECTS);
        }

        // The flags the factory was made with.
        bool AggregatesRowCounts() const
        {
            return m_aggregateRowCounts;
        }

        bool AggregatesResultSets() const
        {
            return m_aggregateResultSets;
        }

        RURExtExecutorContext& GetExecutorContext() const
        {
            return m_context;
        }

        // Binding one parameter set into the algebraic tree, which every
        // factory does before it optimizes and materializes the set. The
        // source numbered n binds marker n: element n - 1 of the statement's
        // non-default parameters, and with it every other node of that number
        // (a subtree built twice holds the marker twice). A source's number
        // outside 1..N (N non-default parameters) raises "InvalidNumberParameters"
        // with N in every mode. An error stops the binding where it occurs.
        //
        // With in_validateTypes (a factory's first binding, and every binding
        // for a new materialization), or while a re-binding is pending
        // (NoteBindingChange), the directions are checked and the new
        // metadata propagated up from in_root; without it only defaults and
        // values are bound. in_hasExecuted is the factory's m_hasExecuted.
        // A pending re-binding refreshes every parameter's metadata and is
        // done once such a binding succeeds.
        void UpdateParameters(const std::vector<RUR::IParameterSource*>& in_inputs,
                              const std::vector<RUR::IParameterSource*>& in_outputs, PushedData* in_pushedData,
                              bool in_validateTypes, bool in_hasExecuted, class AENode& in_root);

        // While marked, a node's value and default use must not be read, so
        // that no optimization folds one set's value into a tree that serves
        // them all. A null element fails the assertion.
        static void SetParameterVariabilty(const std::vector<class AEParameter*>& in_parameters, bool in_varies);

    protected:
        // Metadata, values and output buffers from the sources into the
        // nodes; a parameter without its source raises
        // SEInvalidArgumentException.
        void UpdateAEParameters(const std::vector<RUR::IParameterSource*>& in_inputs,
                                const std::vector<RUR::IParameterSource*>& in_outputs, PushedData* in_pushedData,
                                bool in_validateTypes, bool in_hasExecuted);

        // The first source of that number; none raises
        // SEInvalidArgumentException.
        static RUR::IParameterSource* GetParameterSource(const std::vector<RUR::IParameterSource*>& in_sources,
                                                         vireo_uint16 in_paramNumber);

        // The parameter gets a copy of the source's metadata.
        static void UpdateParameterMetadata(RUR::IParameterSource* in_paramSource, AEParameter* in_rurParameter);

        // Inputs, then outputs: each source's number is checked, then its
        // direction against its parameter's.
        void ValidateParameterTypes(const std::vector<RUR::IParameterSource*>& in_inputs,
                                    const std::vector<RUR::IParameterSource*>& in_outputs);

        // Resolves the default, then refuses a direction that does not suit
        // the parameter ("IncompatibleParameterTypes", the parameter number):
        // an input-output binding suits every parameter, output and return
        // value count as one, any other binding suits its own direction.
        void ValidateParameterType(RUR::IParameterSource* in_paramSource, AEParameter* in_rurParameter);

        // The default outcome of each source, inputs then outputs, on its
        // parameter in in_nonDefaultParameters.
        void CheckAndResetDefaultParameters(const std::vector<RUR::IParameterSource*>& in_inputs,
                                            const std::vector<RUR::IParameterSource*>& in_outputs,
                                            const std::vector<AEParameter*>& in_nonDefaultParameters);

        // Whether the parameter takes its default, recorded on every node of
        // its number and on their execution nodes. An input-output parameter
        // that took its default keeps it. DEFAULT for an output parameter
        // raises "InvalidDefaultParam", for a parameter without a default
        // "DefaultSpecForNonDefaultParam", both with the index - 1.
        void CheckAndResetDefaultParameter(RUR::IParameterSource* in_paramSource, AEParameter* in_aeParameter);

        // Derives the metadata of every node from the first parameter node
        // on again, dependencies before the nodes that depend on them; a
        // cycle of dependencies raises "InvalidAET".
        void UpdateAETrees(AENode& in_root);

    protected:
        ETResultFactory(RURExtExecutorContext& in_context, bool in_aggregateRowCounts, bool in_aggregateResultSets);

        // Each Execute passes on whether the application changed a binding
        // since the execution before. The change stays pending until a
        // parameter set binds it: the sources of later executions report no
        // change, so an execution whose sets all failed before binding (a
        // value that did not convert) must not lose it, or the markers would
        // keep their old type and read the new type's bytes as its own.
        void NoteBindingChange(bool in_bindingsChanged)
        {
            m_bindingChangePending = m_bindingChangePending || in_bindingsChanged;
        }

        bool IsBindingChangePending() const
        {
            return m_bindingChangePending;
        }

        // The application binds at least one parameter.
        bool HasParameters() const;

        // The statement runs once, directly, and is not kept for re-running.
        bool IsDirectExecute() const;

        // Marks the columns that execution fetches: every column the
        // statement references, and all columns of a query over a bare
        // table. Null fails the assertion "in_node".
        void SetDataNeededAll(AEStatement* in_node);

        // With data-engine property 8 exactly "Y", a heading line and the
        // tree into "ETree.log"; nothing otherwise. Null fails the assertion
        // "in_node".
        void LogETree(ETNode* in_node) const;

        RURExtExecutorContext& m_context;
        vireo_uint32 m_numParamSets;
        bool m_aggregateRowCounts;
        bool m_aggregateResultSets;
        bool m_hasExecuted;
        Execution* m_currentExecution;

    private:
        ETResultFactory(const ETResultFactory&) = delete;
        ETResultFactory& operator=(const ETResultFactory&) = delete;

        bool m_bindingChangePending;
    };
}
}

#endif
