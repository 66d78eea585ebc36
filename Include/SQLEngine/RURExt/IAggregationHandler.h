#ifndef VIREO_SQLENGINE_IAGGREGATIONHANDLER_H
#define VIREO_SQLENGINE_IAGGREGATIONHANDLER_H

#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEAggregate;
    class RURExtResultSet;

    // Takes an aggregation over one data-source table, when the data store
    // can compute it. The optimizer owns a handler for one offer.
    class IAggregationHandler
    {
    public:
        virtual ~IAggregationHandler();

        // The data-source table that produces the node's result, which then
        // replaces the node and its operands; null refuses.
        virtual Support::SharedPtr<RURExtResultSet> Passdown(AEAggregate* in_node) = 0;

    protected:
        IAggregationHandler();

    private:
        IAggregationHandler(const IAggregationHandler&) = delete;
        IAggregationHandler& operator=(const IAggregationHandler&) = delete;
    };
}
}

#endif
