#ifndef VIREO_SQLENGINE_ETRELATIONALEXPR_H
#define VIREO_SQLENGINE_ETRELATIONALEXPR_H

#include "SQLEngine/Executor/ETree/ETNodeType.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class IColumn;
}

namespace SQLEngine
{
    // A relational operator of the execution tree as the algebraic tree
    // reads it once materialized: its kind and its output columns.
    class ETRelationalExpr
    {
    public:
        virtual ~ETRelationalExpr();

        virtual ETNodeType GetNodeType() const = 0;

        // Output column in_column (zero-based); owned by the relation.
        virtual RUR::IColumn* GetColumn(vireo_uint16 in_column) = 0;

    protected:
        ETRelationalExpr();

    private:
        ETRelationalExpr(const ETRelationalExpr&) = delete;
        ETRelationalExpr& operator=(const ETRelationalExpr&) = delete;
    };
}
}

#endif
