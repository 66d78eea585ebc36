/*
 * Holds what aggregate nodes share: the operand, the function's id and quantifier, and the data
 * request for operand values. Open, Close and IsOpen are passed on to the operand, and Close then
 * calls Reset as well.
 */
#include "SQLEngine/Executor/ETree/Value/ETAggregateFn.h"

#include <utility>

#include "RUR/IResult.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    ETAggregateFn::ETAggregateFn(Support::SharedPtr<ETValueExpr> in_operand,
                                 const Support::SqlTypeMetadata& in_metadata, SEAggrFunctionID in_aggregationType,
                                 SESetQuantifier in_quantifierType) :
        ETUnaryValueExpr(std::move(in_operand)),
        m_metadata(&in_metadata),
        m_request(in_metadata, true),
        m_aggregationType(in_aggregationType),
        m_quantifierType(in_quantifierType)
    {
        // Asks for operand values whole, with no size limit that would cut long ones.
        m_request.SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
    }

    ETAggregateFn::~ETAggregateFn()
    {
    }

    void ETAggregateFn::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitAggregateFn(this);
    }

    ETNodeType ETAggregateFn::GetNodeType() const
    {
        return ET_NT_AGGREGATE_FN;
    }

    void ETAggregateFn::Close()
    {
        // Open does not call Reset; the state is cleared here, after the operand is closed.
        m_operand->Close();
        Reset();
    }

    bool ETAggregateFn::IsOpen() const
    {
        return m_operand->IsOpen();
    }

    void ETAggregateFn::Open()
    {
        m_operand->Open();
    }

    SESetQuantifier ETAggregateFn::GetQuantifierType() const
    {
        return m_quantifierType;
    }

    SEAggrFunctionID ETAggregateFn::GetAggregationType() const
    {
        return m_aggregationType;
    }
}
}
