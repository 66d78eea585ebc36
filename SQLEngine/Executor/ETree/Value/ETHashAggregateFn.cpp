/*
 * Supplies the common part of the hash aggregate functions: a leaf node that describes the
 * function, and the bases of the two helpers that work on its state. The state manager base just
 * keeps the metadata, while the state updater base also holds the operand and a reusable request.
 * A derived updater calls RetrieveOperandValue and then reads the fetched value through
 * GetRequest.
 */
#include "SQLEngine/Executor/ETree/Value/ETHashAggregateFn.h"

#include "RUR/IResult.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"

namespace
{
    const char* const HASH_AGGREGATE_FN_FILE = "Executor/ETree/Value/ETHashAggregateFn";
}

namespace Vireo
{
namespace SQLEngine
{
    ETHashAggregateFn::AggrFnStateManager::AggrFnStateManager(const Support::SqlTypeMetadata* in_metadata) :
        m_metadata(in_metadata)
    {
    }

    ETHashAggregateFn::AggrFnStateManager::~AggrFnStateManager()
    {
    }

    ETHashAggregateFn::AggrFnStateUpdater::AggrFnStateUpdater(Support::SharedPtr<ETValueExpr> in_operand,
                                                              const Support::SqlTypeMetadata* in_metadata) :
        m_operand(in_operand), m_metadata(in_metadata)
    {
        // With null metadata no request is built, and then neither GetRequest nor
        // RetrieveOperandValue may be used.
        if (nullptr != m_metadata)
        {
            m_request.emplace(*m_metadata, true);
            // Asks for the whole value at once, so one retrieval per row is enough and its return
            // value can be ignored.
            m_request->SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
        }
    }

    Support::DataRequest& ETHashAggregateFn::AggrFnStateUpdater::GetRequest()
    {
        VIREO_ASSERT(m_request.has_value());
        return *m_request;
    }

    bool ETHashAggregateFn::AggrFnStateUpdater::RetrieveOperandValue()
    {
        Support::SqlData& data = *m_request->GetSqlData();
        // The same data object serves row after row. Clearing the flag first keeps a NULL from the
        // previous row from sticking if the operand writes only a value.
        data.SetNull(false);
        GetOperand()->RetrieveData(*m_request);
        return !data.IsNull();
    }

    ETHashAggregateFn::AggrFnStateUpdater::~AggrFnStateUpdater()
    {
    }

    ETValueExpr* ETHashAggregateFn::AggrFnStateUpdater::GetOperand()
    {
        // The pointer is borrowed: the updater keeps its share of the operand. It is null if the
        // updater was built without one.
        return m_operand.Get();
    }

    ETHashAggregateFn::ETHashAggregateFn(const Support::SqlTypeMetadata* in_metadata,
                                         SEAggrFunctionID in_aggregationType, SESetQuantifier in_quantifierType,
                                         bool in_hasVarLengState) :
        m_metadata(in_metadata),
        m_aggregationType(in_aggregationType),
        m_quantifierType(in_quantifierType),
        m_hasVarLengState(in_hasVarLengState)
    {
    }

    ETHashAggregateFn::~ETHashAggregateFn()
    {
    }

    void ETHashAggregateFn::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitHashAggregateFn(this);
    }

    ETNodeType ETHashAggregateFn::GetNodeType() const
    {
        return ET_NT_HASH_AGGREGATE_FN;
    }

    vireo_uint32 ETHashAggregateFn::GetChildCount() const
    {
        return 0;
    }

    ETNode* ETHashAggregateFn::GetChild(vireo_uint32)
    {
        SE_THROW_INVALID_OPR("GetChild", HASH_AGGREGATE_FN_FILE);
    }

    SESetQuantifier ETHashAggregateFn::GetQuantifierType() const
    {
        return m_quantifierType;
    }

    SEAggrFunctionID ETHashAggregateFn::GetAggregationType() const
    {
        return m_aggregationType;
    }
}
}
