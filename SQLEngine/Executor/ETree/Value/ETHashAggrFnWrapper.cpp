/*
 * Turns one hash aggregate function into a value expression that keeps a single running state of
 * its own. The constructor asks the aggregate for a state manager and a state updater and reserves
 * a buffer that both work on. Update folds the operand's value into that buffer, RetrieveData
 * reads the result from it, and Reset or Close puts it back to its starting state. Opening and
 * closing concern the operand, which the updater holds.
 */
#include "SQLEngine/Executor/ETree/Value/ETHashAggrFnWrapper.h"

#include <utility>

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

namespace
{
    const char* const HASH_AGGR_FN_WRAPPER_FILE = "Executor/ETree/Value/ETHashAggrFnWrapper";

    // Rounds a byte count up to whole 64-bit words: 0 gives 0, 8 gives 1, and 12 gives 1 + 1 = 2.
    // Testing the remainder avoids adding to in_bytes first, which could wrap near the top of the
    // range.
    vireo_uint32 StateWordsFor(vireo_uint32 in_bytes)
    {
        return (in_bytes / sizeof(vireo_uint64)) + ((0 == in_bytes % sizeof(vireo_uint64)) ? 0 : 1);
    }
}

namespace Vireo
{
namespace SQLEngine
{
    ETHashAggrFnWrapper::ETHashAggrFnWrapper(Support::AutoPtr<ETHashAggregateFn> in_aggrFn,
                                             Support::SharedPtr<ETValueExpr> in_operand) :
        m_aggrFn(std::move(in_aggrFn)), m_stateSize(0)
    {
        VIREO_ASSERT(!m_aggrFn.IsNull());
        m_stateManager = m_aggrFn->CreateStateManager();
        m_stateUpdater = m_aggrFn->CreateStateUpdater(in_operand);
        m_stateSize = m_aggrFn->GetStateSize();
        // Allocated as 64-bit words so that the state starts on a boundary fit for its 8-byte
        // fields. The words are uninitialised, so ConstructState has to run before anything reads
        // or updates them.
        m_stateWords.reset(new vireo_uint64[StateWordsFor(m_stateSize)]);
        VIREO_ASSERT(!m_stateUpdater.IsNull());
        VIREO_ASSERT(!m_stateManager.IsNull());
        m_stateManager->ConstructState(m_stateWords.get());
    }

    ETHashAggrFnWrapper::~ETHashAggrFnWrapper()
    {
    }

    void ETHashAggrFnWrapper::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitHashAggrFnWrapper(this);
    }

    ETNodeType ETHashAggrFnWrapper::GetNodeType() const
    {
        return ET_NT_HASH_AGGR_FN_WRAPPER;
    }

    vireo_uint32 ETHashAggrFnWrapper::GetChildCount() const
    {
        // COUNT(*) counts rows and has no operand to show as a child.
        return (SE_FUNCT_COUNT_STAR == m_aggrFn->GetAggregationType()) ? 0 : 1;
    }

    ETNode* ETHashAggrFnWrapper::GetChild(vireo_uint32 in_index)
    {
        if (0 != in_index)
        {
            SE_THROW_INVALID_ARG(HASH_AGGR_FN_WRAPPER_FILE);
        }
        return m_stateUpdater->GetOperand();
    }

    Support::vireo_wstring ETHashAggrFnWrapper::GetLogString() const
    {
        return m_aggrFn->GetLogString();
    }

    void ETHashAggrFnWrapper::Open()
    {
        ETValueExpr* const operand = m_stateUpdater->GetOperand();
        if (nullptr != operand)
        {
            operand->Open();
        }
    }

    bool ETHashAggrFnWrapper::IsOpen() const
    {
        const ETValueExpr* const operand = m_stateUpdater->GetOperand();
        // Without an operand there is nothing to open, so the node counts as open from the start.
        return (nullptr == operand) || operand->IsOpen();
    }

    void ETHashAggrFnWrapper::Close()
    {
        ETValueExpr* const operand = m_stateUpdater->GetOperand();
        if (nullptr != operand)
        {
            operand->Close();
        }
        // Closing also discards the accumulated state, so the result must be read before Close.
        ResetOwnState();
    }

    void ETHashAggrFnWrapper::Reset()
    {
        // The operand is left as it is; accumulation starts again from the initial state.
        ResetOwnState();
    }

    bool ETHashAggrFnWrapper::RetrieveData(Support::DataRequest& io_request)
    {
        return m_stateManager->RetrieveDataFromState(m_allocator, io_request, m_stateWords.get());
    }

    void ETHashAggrFnWrapper::Update()
    {
        m_stateUpdater->UpdateState(m_allocator, m_stateWords.get());
    }

    ETHashAggrFnWrapper* ETHashAggrFnWrapper::GetAsHashAggrFnWrapper()
    {
        return this;
    }

    const ETHashAggrFnWrapper* ETHashAggrFnWrapper::GetAsHashAggrFnWrapper() const
    {
        return this;
    }

    SESetQuantifier ETHashAggrFnWrapper::GetQuantifierType() const
    {
        return m_aggrFn->GetQuantifierType();
    }

    SEAggrFunctionID ETHashAggrFnWrapper::GetAggregationType() const
    {
        return m_aggrFn->GetAggregationType();
    }

    void ETHashAggrFnWrapper::ResetOwnState()
    {
        m_stateManager->ResetState(m_allocator, m_stateWords.get());
    }
}
}
