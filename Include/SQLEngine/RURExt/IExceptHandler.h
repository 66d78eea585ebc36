#ifndef VIREO_SQLENGINE_IEXCEPTHANDLER_H
#define VIREO_SQLENGINE_IEXCEPTHANDLER_H

#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEExcept;
    class RURExtResultSet;

    // Takes an EXCEPT whose operands are both data-source tables. The optimizer owns a handler for one offer.
    class IExceptHandler
    {
    public:
        virtual ~IExceptHandler();

        // The data-source table that produces the node's result, which then
        // replaces the node and its operands; null refuses.
        virtual Support::SharedPtr<RURExtResultSet> Passdown(AEExcept* in_node) = 0;

    protected:
        IExceptHandler();

    private:
        IExceptHandler(const IExceptHandler&) = delete;
        IExceptHandler& operator=(const IExceptHandler&) = delete;
    };
}
}

#endif
