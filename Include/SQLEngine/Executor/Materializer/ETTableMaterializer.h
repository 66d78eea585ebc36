#ifndef VIREO_SQLENGINE_ETTABLEMATERIALIZER_H
#define VIREO_SQLENGINE_ETTABLEMATERIALIZER_H

#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AETable;
    class ETMaterializer;
    class ETRelationalExpr;
    class IPushDownContainer;

    // Builds the node that reads one algebraic table: through the data
    // engine's indexes when push-down is on and they take some of the
    // offered filters, otherwise a plain or cached scan. It never takes an
    // offered sort.
    class ETTableMaterializer
    {
    public:
        explicit ETTableMaterializer(ETMaterializer& in_materializer);

        // The new node, owned by the caller and bound to in_table. A null
        // container is allowed.
        Support::AutoPtr<ETRelationalExpr> Materialize(AETable& in_table, IPushDownContainer* in_container);

        // An index read that enforces some of the container's filters (an
        // ETIndex, or an ETIndexedTable over the intersected bookmark
        // streams of several indexes), or null when nothing is pushed down.
        // Only a successful attempt marks the filters its indexes enforce
        // and reports the other relations they read to the container.
        // Candidates of which none can be used raise
        // SEInvalidOperationException naming "MaterializeTable".
        Support::AutoPtr<ETRelationalExpr> AttemptPushDown(AETable& in_table, IPushDownContainer* in_container);

    private:
        ETTableMaterializer(const ETTableMaterializer&) = delete;
        ETTableMaterializer& operator=(const ETTableMaterializer&) = delete;

        ETMaterializer& m_materializer;
    };
}
}

#endif
