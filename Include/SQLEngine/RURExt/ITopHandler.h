#ifndef VIREO_SQLENGINE_ITOPHANDLER_H
#define VIREO_SQLENGINE_ITOPHANDLER_H

#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AETop;
    class RURExtResultSet;

    // Takes a TOP over one data-source table. The optimizer owns a handler for one offer.
    class ITopHandler
    {
    public:
        virtual ~ITopHandler();

        // The data-source table that produces the node's result, which then
        // replaces the node and its operands; null refuses.
        virtual Support::SharedPtr<RURExtResultSet> Passdown(AETop* in_node) = 0;

    protected:
        ITopHandler();

    private:
        ITopHandler(const ITopHandler&) = delete;
        ITopHandler& operator=(const ITopHandler&) = delete;
    };
}
}

#endif
