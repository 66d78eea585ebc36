#ifndef VIREO_SQLENGINE_IUNIONHANDLER_H
#define VIREO_SQLENGINE_IUNIONHANDLER_H

#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEUnion;
    class RURExtResultSet;

    // Takes a UNION whose operands are both data-source tables. The optimizer owns a handler for one offer.
    class IUnionHandler
    {
    public:
        virtual ~IUnionHandler();

        // The data-source table that produces the node's result, which then
        // replaces the node and its operands; null refuses.
        virtual Support::SharedPtr<RURExtResultSet> Passdown(AEUnion* in_node) = 0;

    protected:
        IUnionHandler();

    private:
        IUnionHandler(const IUnionHandler&) = delete;
        IUnionHandler& operator=(const IUnionHandler&) = delete;
    };
}
}

#endif
