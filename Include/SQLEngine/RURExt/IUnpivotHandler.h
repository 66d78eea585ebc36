#ifndef VIREO_SQLENGINE_IUNPIVOTHANDLER_H
#define VIREO_SQLENGINE_IUNPIVOTHANDLER_H

#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEUnpivot;
    class RURExtResultSet;

    // Takes an UNPIVOT over one data-source table. The optimizer owns a handler for one offer.
    class IUnpivotHandler
    {
    public:
        virtual ~IUnpivotHandler();

        // The data-source table that produces the node's result, which then
        // replaces the node and its operands; null refuses.
        virtual Support::SharedPtr<RURExtResultSet> Passdown(AEUnpivot* in_node) = 0;

    protected:
        IUnpivotHandler();

    private:
        IUnpivotHandler(const IUnpivotHandler&) = delete;
        IUnpivotHandler& operator=(const IUnpivotHandler&) = delete;
    };
}
}

#endif
