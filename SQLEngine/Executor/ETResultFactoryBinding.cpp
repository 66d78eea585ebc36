// The parameter binding of ETResultFactory. The class's operations are split
// over two sources: the factory and its executions in ETResultFactory.cpp,
// the binding of a parameter set into the algebraic tree here.

#include "SQLEngine/Executor/ETResultFactory.h"

#include <algorithm>
#include <unordered_map>

#include "RUR/IParameterSource.h"
#include "RUR/RURException.h"
#include "SQLEngine/AEBuilder/AEInvalidAetException.h"
#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETParameter.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/NumberConverter.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const BINDING_FILE = "Executor/ETResultFactoryBinding";

    // The RUR layer's key for a binding whose direction does not suit its
    // parameter.
    const wchar_t* const INCOMPATIBLE_PARAMETER_TYPES = L"IncompatibleParameterTypes";

    typedef std::vector<RUR::IParameterSource*> SourceList;

    // Every mode checks the number before it indexes the list: bindings are
    // the application's, and a stray one must never reach past the list.
    void CheckParameterNumber(vireo_uint16 in_number, size_t in_count)
    {
        if ((0 == in_number) || (in_number > in_count))
        {
            std::vector<vireo_wstring> params;
            params.push_back(NumberConverter::ConvertUInt64ToWString(static_cast<vireo_uint64>(in_count)));
            SETHROW(SESqlErrorException(SESqlError(SE_ERR_INVALID_NUM_PARAMS), params));
        }
    }

    // The engine error of a refused default, with the 0-based index.
    void ThrowDefaultError(SESqlErrorType in_error, const AEParameter& in_parameter)
    {
        std::vector<vireo_wstring> params;
        params.push_back(NumberConverter::ConvertInt32ToWString(static_cast<vireo_int32>(in_parameter.GetIndex()) - 1));
        SETHROW(SESqlErrorException(SESqlError(in_error), params));
    }

    bool IsDefaultNode(const RURExtStatementParameters& in_parameters, const AEParameter* in_node)
    {
        const std::vector<AEParameter*>& defaults = in_parameters.GetDefaultParameters();
        return defaults.end() != std::find(defaults.begin(), defaults.end(), in_node);
    }

    // Every node of marker in_number: a construct that reads one written
    // operand twice (BETWEEN) builds the marker twice, and both nodes read
    // the value bound to it. Nodes standing for a procedure's default are not
    // markers and are left alone.
    template <typename Action>
    void ForEachNodeOfMarker(const RURExtStatementParameters& in_parameters, vireo_uint16 in_number,
                             Action in_action)
    {
        for (AEParameter* node : in_parameters.GetParameters())
        {
            if ((in_number == node->GetIndex()) && !IsDefaultNode(in_parameters, node))
            {
                in_action(*node);
            }
        }
    }

    // The input of one source: pushed data when the executor has some for
    // the marker, else the source's own bytes (none and 0 for NULL).
    const void* InputOf(RUR::IParameterSource& in_source, vireo_uint16 in_number,
                        ETResultFactory::PushedData* in_pushedData, size_t& out_length)
    {
        if (nullptr != in_pushedData)
        {
            const ETResultFactory::PushedData::const_iterator pushed = in_pushedData->find(in_number);
            if (in_pushedData->end() != pushed)
            {
                VIREO_ASSERT_MSG(in_source.IsPushedValue(), "%s", "paramSource->IsPushedValue()");
                VIREO_ASSERT_MSG(!pushed->second.empty(), "%s", "!pushed->second.empty()");
                // Finalized pushed data holds the whole value in its first piece.
                const PushedParamData& whole = pushed->second.front();
                out_length = whole.m_length;
                return whole.m_data.get();
            }
        }
        VIREO_ASSERT_MSG(!in_source.IsPushedValue(), "%s", "!paramSource->IsPushedValue()");
        if (in_source.IsNull())
        {
            out_length = 0;
            return nullptr;
        }
        vireo_uint32 length = 0;
        const void* bytes = in_source.GetInputData(length);
        out_length = length;
        return bytes;
    }

    enum class Mark
    {
        UNVISITED,
        BEING_VISITED
    };

    // The walk's nodes with their direct dependencies, in walk order.
    struct DependencyGraph
    {
        std::vector<AENode*> m_nodes;
        std::unordered_map<AENode*, std::vector<AENode*>> m_dependencies;
        // Finished nodes leave the map.
        std::unordered_map<AENode*, Mark> m_marks;
    };

    DependencyGraph CollectDependencies(AENode& in_root)
    {
        DependencyGraph graph;
        AETreeWalker walker(&in_root);
        while (walker.HasMore())
        {
            AENode* node = walker.GetNext();
            // A shared value may stand at two places of the walk.
            if (graph.m_marks.emplace(node, Mark::UNVISITED).second)
            {
                graph.m_nodes.push_back(node);
                node->GetDirectDependencies(graph.m_dependencies[node]);
            }
        }
        return graph;
    }

    // Depth first from in_start, with a stack of its own, since dependency
    // chains are as deep as the tree. Each node is appended once all its
    // dependencies are.
    void VisitDependenciesFirst(DependencyGraph& io_graph, AENode* in_start, std::vector<AENode*>& io_order)
    {
        struct Frame
        {
            AENode* m_node;
            size_t m_next;
        };
        std::vector<Frame> stack;
        io_graph.m_marks[in_start] = Mark::BEING_VISITED;
        stack.push_back(Frame{ in_start, 0 });
        while (!stack.empty())
        {
            AENode* const node = stack.back().m_node;
            const std::vector<AENode*>& dependencies = io_graph.m_dependencies.at(node);
            if (stack.back().m_next == dependencies.size())
            {
                io_graph.m_marks.erase(node);
                io_order.push_back(node);
                stack.pop_back();
                continue;
            }
            AENode* const dependency = dependencies[stack.back().m_next++];
            const std::unordered_map<AENode*, Mark>::iterator mark = io_graph.m_marks.find(dependency);
            if (io_graph.m_marks.end() == mark)
            {
                // Finished already, or not part of the walk.
                continue;
            }
            if (Mark::BEING_VISITED == mark->second)
            {
                AE_THROW_INVALID_AET(BINDING_FILE);
            }
            mark->second = Mark::BEING_VISITED;
            stack.push_back(Frame{ dependency, 0 });
        }
    }
}

    void ETResultFactory::UpdateParameters(const SourceList& in_inputs, const SourceList& in_outputs,
                                           PushedData* in_pushedData, bool in_validateTypes, bool in_hasExecuted,
                                           AENode& in_root)
    {
        if (in_validateTypes || m_bindingChangePending)
        {
            ValidateParameterTypes(in_inputs, in_outputs);
            UpdateAEParameters(in_inputs, in_outputs, in_pushedData, true, in_hasExecuted);
            if (!m_context.GetStatementParameters().GetParameters().empty())
            {
                UpdateAETrees(in_root);
            }
            m_bindingChangePending = false;
            return;
        }
        CheckAndResetDefaultParameters(in_inputs, in_outputs,
                                       m_context.GetStatementParameters().GetNonDefaultParameters());
        UpdateAEParameters(in_inputs, in_outputs, in_pushedData, false, in_hasExecuted);
    }

    void ETResultFactory::SetParameterVariabilty(const std::vector<AEParameter*>& in_parameters, bool in_varies)
    {
        for (AEParameter* parameter : in_parameters)
        {
            VIREO_ASSERT_MSG(nullptr != parameter, "%s", "param");
            parameter->SetValueVariesDuringExecution(in_varies);
        }
    }

    void ETResultFactory::UpdateAEParameters(const SourceList& in_inputs, const SourceList& in_outputs,
                                             PushedData* in_pushedData, bool in_validateTypes, bool in_hasExecuted)
    {
        const RURExtStatementParameters& parameters = m_context.GetStatementParameters();
        for (AEParameter* parameter : parameters.GetNonDefaultParameters())
        {
            const vireo_uint16 number = parameter->GetIndex();
            const RUR::RURParameterType direction = parameter->GetParameterType();
            if ((RUR::RUR_PARAM_INPUT == direction) || (RUR::RUR_PARAM_INPUT_OUTPUT == direction))
            {
                RUR::IParameterSource* source = GetParameterSource(in_inputs, number);
                // A pending change may be one that only a failed execution's
                // sources reported: every parameter takes its source's
                // metadata again.
                const bool refreshMetadata =
                    !in_hasExecuted || (in_validateTypes && (m_bindingChangePending || source->HasBindingChanged()));
                const bool skipValue = (source->IsPushedValue() && parameter->UseDefaultValue()) ||
                                       source->IsInputDefaultValue();
                size_t length = 0;
                const void* bytes = skipValue ? nullptr : InputOf(*source, number, in_pushedData, length);
                ForEachNodeOfMarker(parameters, number, [&](AEParameter& io_node) {
                    if (refreshMetadata)
                    {
                        UpdateParameterMetadata(source, &io_node);
                    }
                    if (!skipValue)
                    {
                        io_node.SetInputData(bytes, length);
                    }
                });
            }
            if ((RUR::RUR_PARAM_INPUT_OUTPUT == direction) || (RUR::RUR_PARAM_OUTPUT == direction) ||
                (RUR::RUR_PARAM_RETURN_VALUE == direction))
            {
                RUR::IParameterSource* source = GetParameterSource(in_outputs, number);
                const bool refreshMetadata = (RUR::RUR_PARAM_INPUT_OUTPUT != direction) && in_validateTypes &&
                                             (m_bindingChangePending || source->HasBindingChanged());
                SqlData* output = source->GetSqlDataForOutput();
                VIREO_ASSERT_MSG(nullptr != output, "%s", "paramSource->GetSqlDataForOutput()");
                ForEachNodeOfMarker(parameters, number, [&](AEParameter& io_node) {
                    if (refreshMetadata)
                    {
                        UpdateParameterMetadata(source, &io_node);
                    }
                    io_node.SetOutputData(*output);
                });
            }
        }
    }

    RUR::IParameterSource* ETResultFactory::GetParameterSource(const SourceList& in_sources,
                                                               vireo_uint16 in_paramNumber)
    {
        for (RUR::IParameterSource* source : in_sources)
        {
            if (in_paramNumber == source->GetParameterNumber())
            {
                return source;
            }
        }
        SE_THROW_INVALID_ARG(BINDING_FILE);
    }

    void ETResultFactory::UpdateParameterMetadata(RUR::IParameterSource* in_paramSource, AEParameter* in_rurParameter)
    {
        VIREO_ASSERT_MSG(nullptr != in_paramSource, "%s", "in_paramSource");
        VIREO_ASSERT_MSG(nullptr != in_rurParameter, "%s", "!in_rurParameter.IsNull()");
        const SqlTypeMetadata* metadata = in_paramSource->GetMetadata();
        VIREO_ASSERT_MSG(nullptr != metadata, "%s", "in_paramSource->GetMetadata()");
        in_rurParameter->SetMetadata(AutoPtr<SqlTypeMetadata>(metadata->Clone()));
    }

    void ETResultFactory::ValidateParameterTypes(const SourceList& in_inputs, const SourceList& in_outputs)
    {
        const std::vector<AEParameter*>& parameters = m_context.GetStatementParameters().GetNonDefaultParameters();
        for (const SourceList* sources : { &in_inputs, &in_outputs })
        {
            for (RUR::IParameterSource* source : *sources)
            {
                const vireo_uint16 number = source->GetParameterNumber();
                CheckParameterNumber(number, parameters.size());
                ValidateParameterType(source, parameters[number - 1]);
            }
        }
    }

    void ETResultFactory::ValidateParameterType(RUR::IParameterSource* in_paramSource, AEParameter* in_rurParameter)
    {
        VIREO_ASSERT_MSG(nullptr != in_paramSource, "%s", "in_paramSource");
        VIREO_ASSERT_MSG(nullptr != in_rurParameter, "%s", "!in_rurParameter.IsNull()");
        RUR::RURParameterType parameterType = in_rurParameter->GetParameterType();
        RUR::RURParameterType sourceType = in_paramSource->GetParameterType();
        if ((RUR::RUR_PARAM_RETURN_VALUE == parameterType) && (RUR::RUR_PARAM_RETURN_VALUE == sourceType))
        {
            CheckAndResetDefaultParameter(in_paramSource, in_rurParameter);
            return;
        }
        // An output binding serves a return value and the other way round.
        if (RUR::RUR_PARAM_RETURN_VALUE == parameterType)
        {
            parameterType = RUR::RUR_PARAM_OUTPUT;
        }
        if (RUR::RUR_PARAM_RETURN_VALUE == sourceType)
        {
            sourceType = RUR::RUR_PARAM_OUTPUT;
        }
        CheckAndResetDefaultParameter(in_paramSource, in_rurParameter);
        if ((sourceType != parameterType) && (RUR::RUR_PARAM_INPUT_OUTPUT != sourceType))
        {
            std::vector<vireo_wstring> params;
            params.push_back(NumberConverter::ConvertUInt16ToWString(in_paramSource->GetParameterNumber()));
            VIREO_THROW(RUR::RURException(DIAG_INVALID_PARAM_TYPE, vireo_wstring(INCOMPATIBLE_PARAMETER_TYPES),
                                          params, -1, -1));
        }
    }

    void ETResultFactory::CheckAndResetDefaultParameters(const SourceList& in_inputs, const SourceList& in_outputs,
                                                         const std::vector<AEParameter*>& in_nonDefaultParameters)
    {
        for (const SourceList* sources : { &in_inputs, &in_outputs })
        {
            for (RUR::IParameterSource* source : *sources)
            {
                const vireo_uint16 number = source->GetParameterNumber();
                CheckParameterNumber(number, in_nonDefaultParameters.size());
                CheckAndResetDefaultParameter(source, in_nonDefaultParameters[number - 1]);
            }
        }
    }

    void ETResultFactory::CheckAndResetDefaultParameter(RUR::IParameterSource* in_paramSource,
                                                        AEParameter* in_aeParameter)
    {
        VIREO_ASSERT_MSG(nullptr != in_paramSource, "%s", "in_paramSource");
        VIREO_ASSERT_MSG(nullptr != in_aeParameter, "%s", "in_aeParameter");
        const bool askedForDefault = in_paramSource->IsInputDefaultValue();
        const RUR::RURParameterType direction = in_aeParameter->GetParameterType();
        bool useDefault = askedForDefault;
        if (RUR::RUR_PARAM_INPUT_OUTPUT == direction)
        {
            useDefault = askedForDefault || in_aeParameter->UseDefaultValue();
        }
        else if (askedForDefault && (RUR::RUR_PARAM_OUTPUT == direction))
        {
            ThrowDefaultError(SE_ERR_INVALID_DEFAULT_PARAM, *in_aeParameter);
        }
        if (useDefault && !in_aeParameter->HasDefaultValue())
        {
            ThrowDefaultError(SE_ERR_PARAM_HAS_NO_DEFAULT, *in_aeParameter);
        }
        ForEachNodeOfMarker(m_context.GetStatementParameters(), in_aeParameter->GetIndex(), [&](AEParameter& io_node) {
            io_node.SetUseDefaultValue(useDefault);
            ETValueExpr* materialized = io_node.GetMaterializedExpr();
            if (nullptr != materialized)
            {
                materialized->GetAsParameter()->SetIsDefaultValue(useDefault);
            }
        });
    }

    void ETResultFactory::UpdateAETrees(AENode& in_root)
    {
        DependencyGraph graph = CollectDependencies(in_root);
        std::vector<AENode*> order;
        order.reserve(graph.m_nodes.size());
        // Starting points in walk order: any order puts dependencies first,
        // and this one does not vary with where the nodes lie in memory.
        for (AENode* node : graph.m_nodes)
        {
            const std::unordered_map<AENode*, Mark>::const_iterator mark = graph.m_marks.find(node);
            if ((graph.m_marks.end() != mark) && (Mark::UNVISITED == mark->second))
            {
                VisitDependenciesFirst(graph, node, order);
            }
        }
        const std::vector<AENode*>::const_iterator firstParameter =
            std::find_if(order.begin(), order.end(),
                         [](const AENode* in_node) { return AE_NT_VX_PARAMETER == in_node->GetNodeType(); });
        RURExtDataEngineContext& context = *m_context.GetDataEngineContext();
        for (std::vector<AENode*>::const_iterator it = firstParameter; order.end() != it; ++it)
        {
            (*it)->UpdateMetadata(context);
        }
    }
}
}
