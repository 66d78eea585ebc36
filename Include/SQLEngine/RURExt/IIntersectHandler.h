#ifndef VIREO_SQLENGINE_IINTERSECTHANDLER_H
#define VIREO_SQLENGINE_IINTERSECTHANDLER_H

#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEIntersect;
    class RURExtResultSet;

    // Takes an INTERSECT whose operands are both data-source tables. The optimizer owns a handler for one offer.
    class IIntersectHandler
    {
    public:
        virtual ~IIntersectHandler();

        // The data-source table that produces the node's result, which then
        // replaces the node and its operands; null refuses.
        virtual Support::SharedPtr<RURExtResultSet> Passdown(AEIntersect* in_node) = 0;

    protected:
        IIntersectHandler();

    private:
        IIntersectHandler(const IIntersectHandler&) = delete;
        IIntersectHandler& operator=(const IIntersectHandler&) = delete;
    };
}
}

#endif
