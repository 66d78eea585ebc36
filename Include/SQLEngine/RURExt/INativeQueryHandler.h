#ifndef VIREO_SQLENGINE_INATIVEQUERYHANDLER_H
#define VIREO_SQLENGINE_INATIVEQUERYHANDLER_H

#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AENativeRelationalExpr;
    class RURExtResultSet;

    // Takes a pass-through query. The optimizer owns a handler for one offer.
    class INativeQueryHandler
    {
    public:
        virtual ~INativeQueryHandler();

        // The data-source table that produces the node's result, which then
        // replaces the node and its operands; null refuses.
        virtual Support::SharedPtr<RURExtResultSet> Passdown(AENativeRelationalExpr* in_node) = 0;

    protected:
        INativeQueryHandler();

    private:
        INativeQueryHandler(const INativeQueryHandler&) = delete;
        INativeQueryHandler& operator=(const INativeQueryHandler&) = delete;
    };
}
}

#endif
