#ifndef VIREO_SQLENGINE_AEPASSDOWNINTERSECT_H
#define VIREO_SQLENGINE_AEPASSDOWNINTERSECT_H

#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEIntersect;
    class AETable;
    class RURExtOperationHandlerFactory;

    // Offers a INTERSECT of two data-store tables to the store.
    class AEPassdownIntersect
    {
    public:
        explicit AEPassdownIntersect(RURExtOperationHandlerFactory& in_factory);

        // The table that replaces the node, or null when the node stays; the
        // node itself is left to the caller.
        Support::AutoPtr<AETable> Passdown(AEIntersect& in_node);

    private:
        AEPassdownIntersect(const AEPassdownIntersect&) = delete;
        AEPassdownIntersect& operator=(const AEPassdownIntersect&) = delete;

        RURExtOperationHandlerFactory& m_factory;
    };
}
}

#endif
