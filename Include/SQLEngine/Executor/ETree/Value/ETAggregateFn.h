#ifndef VIREO_SQLENGINE_ETAGGREGATEFN_H
#define VIREO_SQLENGINE_ETAGGREGATEFN_H

#include "SQLEngine/Executor/ETree/Value/ETUnaryValueExpr.h"
#include "SQLEngine/SEDefs.h"
#include "Support/DataRequest.h"

namespace Vireo
{
namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    // The base of the sort-based aggregates: a value node over its operand
    // that collects the operand's values and computes its result when read.
    // Subclasses read the operand's current value into m_request.
    class ETAggregateFn : public ETUnaryValueExpr
    {
    public:
        ~ETAggregateFn() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        // 16.
        ETNodeType GetNodeType() const override;

        // Closes the operand, then forgets what was collected (Reset).
        void Close() override;

        bool IsOpen() const override;
        void Open() override;

        virtual SESetQuantifier GetQuantifierType() const;
        virtual SEAggrFunctionID GetAggregationType() const;

    protected:
        // A null operand raises SEInvalidArgumentException. The metadata is
        // the operand's, not owned; it must outlive the node. The request
        // holds a value of its own copy of it and asks for whole values.
        ETAggregateFn(Support::SharedPtr<ETValueExpr> in_operand, const Support::SqlTypeMetadata& in_metadata,
                      SEAggrFunctionID in_aggregationType, SESetQuantifier in_quantifierType);

        const Support::SqlTypeMetadata* m_metadata;
        Support::DataRequest m_request;
        SEAggrFunctionID m_aggregationType;
        SESetQuantifier m_quantifierType;
    };
}
}

#endif
