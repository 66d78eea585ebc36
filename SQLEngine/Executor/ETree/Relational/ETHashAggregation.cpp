#include "SQLEngine/Executor/ETree/Relational/ETHashAggregation.h"

#include <utility>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "SQLEngine/Executor/ETRowWarnings.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggrFnWrapper.h"
#include "SQLEngine/Executor/TemporaryTable/ETHashAggWrapperFixedLengState.h"
#include "SQLEngine/Executor/TemporaryTable/ETHashAggWrapperVarLengState.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/SEOperationCanceledException.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    ETHashAggregation::ETHashAggregation(Support::AutoPtr<ETRelationalExpr> in_operand,
                                         Support::AutoPtr<ETValueList> in_projectList, AEValueList& in_aeAggrList,
                                         Support::AutoPtr<RUR::IColumns> in_inputColumns,
                                         const std::atomic<bool>& in_cancel, RURExtDataEngineContext& in_context,
                                         vireo_uint32 in_groupingCount) :
        ETAggregation(std::move(in_operand), std::move(in_projectList), in_aeAggrList, in_cancel, true),
        m_groupingCount(in_groupingCount),
        m_aggregateCount(0),
        m_inputColumns(std::move(in_inputColumns)),
        m_context(in_context),
        m_tagsGroups(false)
    {
        VIREO_ASSERT(!m_inputColumns.IsNull());
        const vireo_uint32 items = GetProjectList()->GetChildCount();
        VIREO_ASSERT(m_groupingCount <= items);
        m_aggregateCount = items - m_groupingCount;
        bool hasVarLengState = false;
        for (vireo_uint32 i = m_groupingCount; i < items; ++i)
        {
            ETHashAggrFnWrapper* const wrapper = GetProjectList()->GetItem(i)->GetAsHashAggrFnWrapper();
            hasVarLengState = hasVarLengState || wrapper->GetAggrFn().HasVarLengState();
            m_wrappers.push_back(wrapper);
        }
        // A key that cannot give its value back keeps it in a state that
        // only the variable-length store can hold.
        for (vireo_uint32 k = 0; (k < m_groupingCount) && !hasVarLengState; ++k)
        {
            const vireo_uint16 column = static_cast<vireo_uint16>(k);
            hasVarLengState = ETHashAggWrapper::IsKeyedTrimmed(*m_inputColumns->GetColumn(column));
        }
        if (hasVarLengState)
        {
            m_hashAggWrapper.Reset(new ETHashAggWrapperVarLengState(m_groupingCount, m_aggregateCount, *m_inputColumns,
                                                                    m_context, *GetLeftOperand(), m_wrappers));
        }
        else
        {
            m_hashAggWrapper.Reset(new ETHashAggWrapperFixedLengState(
                m_groupingCount, m_aggregateCount, *m_inputColumns, m_context, *GetLeftOperand(), m_wrappers));
        }
    }

    ETHashAggregation::~ETHashAggregation()
    {
    }

    ETNodeType ETHashAggregation::GetNodeType() const
    {
        return ET_NT_HASH_AGGREGATION;
    }

    Support::vireo_wstring ETHashAggregation::GetLogString() const
    {
        return Support::vireo_wstring(L"ETHashAggregation");
    }

    void ETHashAggregation::Open(const Context&)
    {
        // The Part leaves the input open when the list fails; closing it
        // keeps the tree reopenable.
        OpenInputAndList();
    }

    void ETHashAggregation::Close()
    {
        GetProjectList()->Close();
        GetLeftOperand()->Close();
        m_hashAggWrapper->Reset();
    }

    void ETHashAggregation::Reset()
    {
        GetLeftOperand()->Reset();
        m_hashAggWrapper->Reset();
    }

    bool ETHashAggregation::RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request)
    {
        return m_hashAggWrapper->RetrieveData(in_column, io_request);
    }

    vireo_uint16 ETHashAggregation::GetBookmarkSize()
    {
        return 0;
    }

    bool ETHashAggregation::IsOffsetSupported()
    {
        return false;
    }

    bool ETHashAggregation::DoMove(const ETMoveRequest& in_request)
    {
        CheckAndThrowIfCanceled(GetCancelFlag());
        VIREO_ASSERT(RUR::RUR_DIR_NEXT == in_request.GetDirection());
        return m_hashAggWrapper->MoveToNextRow();
    }

    bool ETHashAggregation::EnableRowWarnings()
    {
        const bool below = EnableChildRowWarnings();
        if (!ETRowWarnings::MayWarnBelow(*GetLeftOperand()) && !ETRowWarnings::MayWarnBelow(*GetProjectList()))
        {
            return below;
        }
        m_hashAggWrapper->TagGroups(m_context.GetRowWarnings());
        m_tagsGroups = true;
        return true;
    }

    void ETHashAggregation::PostRowWarnings()
    {
        if (m_tagsGroups)
        {
            m_context.GetRowWarnings().Post(m_hashAggWrapper->GetGroupTag());
        }
    }
}
}
