#ifndef VIREO_SQLENGINE_IDISTINCTHANDLER_H
#define VIREO_SQLENGINE_IDISTINCTHANDLER_H

#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEDistinct;
    class RURExtResultSet;

    // Takes a DISTINCT over one data-source table. The optimizer owns a handler for one offer.
    class IDistinctHandler
    {
    public:
        virtual ~IDistinctHandler();

        // The data-source table that produces the node's result, which then
        // replaces the node and its operands; null refuses.
        virtual Support::SharedPtr<RURExtResultSet> Passdown(AEDistinct* in_node) = 0;

    protected:
        IDistinctHandler();

    private:
        IDistinctHandler(const IDistinctHandler&) = delete;
        IDistinctHandler& operator=(const IDistinctHandler&) = delete;
    };
}
}

#endif
