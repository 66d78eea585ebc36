#ifndef VIREO_SQLENGINE_IPIVOTHANDLER_H
#define VIREO_SQLENGINE_IPIVOTHANDLER_H

#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEPivot;
    class RURExtResultSet;

    // Takes a PIVOT over one data-source table. The optimizer owns a handler for one offer.
    class IPivotHandler
    {
    public:
        virtual ~IPivotHandler();

        // The data-source table that produces the node's result, which then
        // replaces the node and its operands; null refuses.
        virtual Support::SharedPtr<RURExtResultSet> Passdown(AEPivot& in_node) = 0;

    protected:
        IPivotHandler();

    private:
        IPivotHandler(const IPivotHandler&) = delete;
        IPivotHandler& operator=(const IPivotHandler&) = delete;
    };
}
}

#endif
