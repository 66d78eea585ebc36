#ifndef VIREO_SQLENGINE_AEPASSDOWNEXCEPT_H
#define VIREO_SQLENGINE_AEPASSDOWNEXCEPT_H

#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEExcept;
    class AETable;
    class RURExtOperationHandlerFactory;

    // Offers a EXCEPT of two data-store tables to the store.
    class AEPassdownExcept
    {
    public:
        explicit AEPassdownExcept(RURExtOperationHandlerFactory& in_factory);

        // The table that replaces the node, or null when the node stays; the
        // node itself is left to the caller.
        Support::AutoPtr<AETable> Passdown(AEExcept& in_node);

    private:
        AEPassdownExcept(const AEPassdownExcept&) = delete;
        AEPassdownExcept& operator=(const AEPassdownExcept&) = delete;

        RURExtOperationHandlerFactory& m_factory;
    };
}
}

#endif
