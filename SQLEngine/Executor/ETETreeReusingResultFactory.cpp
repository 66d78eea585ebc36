#include "SQLEngine/Executor/ETETreeReusingResultFactory.h"

#include <set>

#include "RUR/IParameterSource.h"
#include "SQLEngine/AEOptimizer/AEVireoOptimizer.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Statement/AEModifiedRows.h"
#include "SQLEngine/AETree/Statement/AERowCountStatement.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/Executor/ETModifiedRowsResultFactory.h"
#include "SQLEngine/Executor/ETRowCountResultFactory.h"
#include "SQLEngine/Executor/ETree/ETTreeLog.h"
#include "SQLEngine/Executor/ETree/Statement/ETModifiedRowsStatement.h"
#include "SQLEngine/Executor/ETree/Statement/ETRowCountStatement.h"
#include "SQLEngine/Executor/ETree/Value/ETParameterData.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "SQLEngine/RURExt/RURExtStatementParameters.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const TREE_REUSING_FACTORY_FILE = "Executor/ETETreeReusingResultFactory";

        // The parameter nodes of the tree whose number belongs to a
        // non-default parameter, in pre-order.
        std::vector<AEParameter*> ParametersOf(AEStatement* in_statement,
                                               const std::vector<AEParameter*>& in_nonDefaultParameters)
        {
            VIREO_ASSERT_MSG(nullptr != in_statement, "%s", "in_statement");
            std::set<vireo_uint16> numbers;
            for (const AEParameter* parameter : in_nonDefaultParameters)
            {
                numbers.insert(parameter->GetIndex());
            }
            std::vector<AEParameter*> parameters;
            AETreeWalker walker(in_statement);
            while (walker.HasMore())
            {
                AENode* node = walker.GetNext();
                if ((AE_NT_VX_PARAMETER == node->GetNodeType()) &&
                    (0 != numbers.count(node->GetAsValueExpr()->GetAsParameter()->GetIndex())))
                {
                    parameters.push_back(node->GetAsValueExpr()->GetAsParameter());
                }
            }
            return parameters;
        }
    }

    template <typename T>
    ETETreeReusingResultFactory<T>::Execution::Execution(T& in_factory, RURExtExecutionContext& in_context,
                                                         vireo_uint32 in_numParamSets) :
        ETResultFactory::Execution(in_factory, in_numParamSets), m_executionContext(in_context), m_hasBegun(false)
    {
    }

    template <typename T>
    ETETreeReusingResultFactory<T>::Execution::~Execution()
    {
        try
        {
            EndExecution();
        }
        catch (...)
        {
            VIREO_TRACE(1, "%s", "Exception");
        }
    }

    template <typename T>
    void ETETreeReusingResultFactory<T>::Execution::ExecuteCurrentParameterSet(
        vireo_uint32 in_paramSet, const std::vector<RUR::IParameterSource*>& in_inputs,
        const std::vector<RUR::IParameterSource*>& in_outputs, PushedData* in_pushedData)
    {
        VIREO_ASSERT_MSG(0 != in_paramSet, "%s", "in_currentParameterSet");
        if (in_paramSet > m_numParamSets)
        {
            SE_THROW_INVALID_OPR("ExecuteCurrentParameterSet", TREE_REUSING_FACTORY_FILE);
        }
        ETETreeReusingResultFactory<T>& factory = GetParentFactory();
        if (factory.m_materializedStmt.IsNull())
        {
            factory.MaterializeETree(in_inputs, in_outputs, in_pushedData);
        }
        else
        {
            factory.UpdateETParameters(in_inputs, in_pushedData);
        }
        VIREO_ASSERT_MSG(!factory.m_materializedStmt.IsNull(), "%s",
                         "!this->GetParentFactory().m_materializedStmt.IsNull()");
        if (!m_hasBegun)
        {
            DoBeginExecution();
            m_hasBegun = true;
        }
        DoExecuteCurrentParameterSet(in_paramSet - 1);
    }

    template <typename T>
    void ETETreeReusingResultFactory<T>::Execution::EndExecution()
    {
        if (m_hasBegun)
        {
            ETETreeReusingResultFactory<T>& factory = GetParentFactory();
            factory.DoEndExecution(*this);
            m_hasBegun = false;
        }
    }

    template <typename T>
    T& ETETreeReusingResultFactory<T>::Execution::GetParentFactory()
    {
        return static_cast<T&>(m_parentFactory);
    }

    template <typename T>
    RURExtExecutionContext& ETETreeReusingResultFactory<T>::Execution::GetExecutionContext()
    {
        return m_executionContext;
    }

    template <typename T>
    ETETreeReusingResultFactory<T>::ETETreeReusingResultFactory(AEStatementType& in_statement,
                                                                RURExtExecutorContext& in_context,
                                                                bool in_aggregateRowCounts,
                                                                bool in_aggregateResultSets) :
        ETResultFactory(in_context, in_aggregateRowCounts, in_aggregateResultSets), m_aeStatement(in_statement)
    {
    }

    template <typename T>
    ETETreeReusingResultFactory<T>::~ETETreeReusingResultFactory()
    {
        DiscardTree();
    }

    template <typename T>
    vireo_wstring ETETreeReusingResultFactory<T>::GetETreeLog()
    {
        if (m_materializedStmt.IsNull())
        {
            SE_THROW_INVALID_OPR("GetETreeLog", TREE_REUSING_FACTORY_FILE);
        }
        return ETTreeLog::DumpToString(m_materializedStmt.Get());
    }

    template <typename T>
    AutoPtr<ETResultFactory::Execution> ETETreeReusingResultFactory<T>::Execute(vireo_uint32 in_numParamSets,
                                                                                bool in_bindingsChanged,
                                                                                RURExtExecutionContext& in_context)
    {
        if (0 == in_numParamSets)
        {
            SE_THROW_INVALID_ARG(TREE_REUSING_FACTORY_FILE);
        }
        NoteBindingChange(in_bindingsChanged);
        if (!m_materializedStmt.IsNull())
        {
            // A tree built before a re-binding holds the markers' old types.
            const bool keep = (in_numParamSets == m_numParamSets) && !IsBindingChangePending() &&
                              !(HasParameters() && (1 == m_numParamSets));
            if (!keep)
            {
                DiscardTree();
            }
        }
        m_numParamSets = in_numParamSets;
        return AutoPtr<ETResultFactory::Execution>(DoExecute(in_numParamSets, in_context).Relinquish());
    }

    template <typename T>
    void ETETreeReusingResultFactory<T>::DiscardTree()
    {
        m_materializedStmt = SharedPtr<ETStatementType>();
        m_clonedStatement.Reset(nullptr);
        m_parameterDatas.clear();
    }

    template <typename T>
    AEStatement* ETETreeReusingResultFactory<T>::ChooseTree(std::vector<AEParameter*>& out_parameters)
    {
        const std::vector<AEParameter*>& nonDefault = m_context.GetStatementParameters().GetNonDefaultParameters();
        if (IsDirectExecute() || !HasParameters())
        {
            out_parameters = nonDefault;
            return &m_aeStatement;
        }
        m_clonedStatement.Reset(m_aeStatement.Clone()->GetAsStatement());
        out_parameters = ParametersOf(m_clonedStatement.Get(), nonDefault);
        return m_clonedStatement.Get();
    }

    template <typename T>
    void ETETreeReusingResultFactory<T>::MaterializeETree(const std::vector<RUR::IParameterSource*>& in_inputs,
                                                          const std::vector<RUR::IParameterSource*>& in_outputs,
                                                          PushedData* in_pushedData)
    {
        UpdateParameters(in_inputs, in_outputs, in_pushedData, true, m_hasExecuted, m_aeStatement);
        m_aeStatement.Reset();
        std::vector<AEParameter*> parameters;
        AEStatement* tree = ChooseTree(parameters);

        // While several sets share the tree no pass may fold one set's value
        // into it.
        const bool severalSets = (m_numParamSets > 1);
        if (severalSets)
        {
            SetParameterVariabilty(parameters, true);
        }
        SetDataNeededAll(tree);
        try
        {
            AEVireoOptimizer(m_context, m_numParamSets).Optimize(tree);
        }
        catch (...)
        {
            if (severalSets)
            {
                SetParameterVariabilty(parameters, false);
            }
            throw;
        }
        if (severalSets)
        {
            SetParameterVariabilty(parameters, false);
        }
        tree->Validate();
        SetDataNeededAll(tree);

        SharedPtr<ETStatement> materialized;
        {
            AutoPtr<ETMaterializer> materializer = m_context.GetExecutor()->CreateMaterializer();
            materialized = materializer->Materialize(tree);
        }
        VIREO_ASSERT_MSG(!materialized.IsNull(), "%s", "!materializedStmt.IsNull()");
        m_materializedStmt = SharedPtr<ETStatementType>(ETETreeReusingTraits<T>::Take(*materialized));
        CollectParameterDatas(*tree);
        LogETree(m_materializedStmt.Get());
        m_hasExecuted = true;
    }

    template <typename T>
    void ETETreeReusingResultFactory<T>::CollectParameterDatas(AEStatement& in_tree)
    {
        VIREO_ASSERT_MSG(m_parameterDatas.empty(), "%s", "this->m_parameterDatas.empty()");
        const AEStatement::ParameterDataMap& slots = in_tree.GetParameterDatas();
        if (slots.empty())
        {
            return;
        }
        const vireo_uint16 highestParamNum = slots.rbegin()->first;
        std::vector<ETParameterData*> parameterDatas(highestParamNum, nullptr);
        for (const auto& entry : slots)
        {
            VIREO_ASSERT_MSG((entry.first > 0) && (entry.first <= highestParamNum), "%s",
                             "(entry.first > 0) && (entry.first <= highestParamNum)");
            VIREO_ASSERT_MSG(!entry.second.IsNull(), "%s", "entry.second");
            parameterDatas[entry.first - 1] = entry.second.Get();
        }
        m_parameterDatas.swap(parameterDatas);
    }

    template <typename T>
    void ETETreeReusingResultFactory<T>::UpdateETParameters(const std::vector<RUR::IParameterSource*>& in_inputs,
                                                            PushedData* in_pushedData)
    {
        VIREO_ASSERT_MSG(!m_materializedStmt.IsNull(), "%s", "!this->m_materializedStmt.IsNull()");
        const std::vector<ETParameterData*>& in_parameterDatas = m_parameterDatas;
        for (RUR::IParameterSource* source : in_inputs)
        {
            VIREO_ASSERT_MSG(nullptr != source, "%s", "*it");
            const vireo_uint16 parameterNumber = source->GetParameterNumber();
            VIREO_ASSERT_MSG((parameterNumber > 0) && (parameterNumber <= in_parameterDatas.size()), "%s",
                             "(parameterNumber > 0) && (parameterNumber <= in_parameterDatas.size())");
            ETParameterData* slot = in_parameterDatas[parameterNumber - 1];
            VIREO_ASSERT_MSG(nullptr != slot, "%s", "in_parameterDatas[parameterNumber - 1]");
            if (source->IsInputDefaultValue())
            {
                slot->SetIsDefaultValue(true);
            }
            else if (source->IsPushedValue())
            {
                VIREO_ASSERT_MSG(nullptr != in_pushedData, "%s", "in_pushedParams");
                const auto pushed = in_pushedData->find(parameterNumber);
                VIREO_ASSERT_MSG(in_pushedData->end() != pushed, "%s", "in_pushedParams->count(parameterNumber)");
                VIREO_ASSERT_MSG(!pushed->second.empty(), "%s", "!pushed->second.empty()");
                const PushedParamData& value = pushed->second.front();
                slot->SetInputData(value.m_data.get(), value.m_length);
            }
            else if (source->IsNull())
            {
                slot->SetInputData(nullptr, 0);
            }
            else
            {
                vireo_uint32 length = 0;
                const void* bytes = source->GetInputData(length);
                slot->SetInputData(bytes, length);
            }
        }
    }

    template class ETETreeReusingResultFactory<ETRowCountResultFactory>;
    template class ETETreeReusingResultFactory<ETModifiedRowsResultFactory>;
}
}
