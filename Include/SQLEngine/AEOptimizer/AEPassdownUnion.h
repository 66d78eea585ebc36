#ifndef VIREO_SQLENGINE_AEPASSDOWNUNION_H
#define VIREO_SQLENGINE_AEPASSDOWNUNION_H

#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEUnion;
    class AETable;
    class RURExtOperationHandlerFactory;

    // Offers a UNION of two data-store tables to the store.
    class AEPassdownUnion
    {
    public:
        explicit AEPassdownUnion(RURExtOperationHandlerFactory& in_factory);

        // The table that replaces the node, or null when the node stays; the
        // node itself is left to the caller.
        Support::AutoPtr<AETable> Passdown(AEUnion& in_node);

    private:
        AEPassdownUnion(const AEPassdownUnion&) = delete;
        AEPassdownUnion& operator=(const AEPassdownUnion&) = delete;

        RURExtOperationHandlerFactory& m_factory;
    };
}
}

#endif
