/*
 * Base of the scalar function nodes: it supplies their visitor dispatch and node type. By default
 * it refuses GetChild for any index, which is the behaviour a function without arguments needs.
 */
#include "SQLEngine/Executor/ETree/Value/ETScalarFn.h"

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    ETScalarFn::ETScalarFn()
    {
    }

    ETScalarFn::~ETScalarFn()
    {
    }

    void ETScalarFn::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitScalarFn(this);
    }

    ETNodeType ETScalarFn::GetNodeType() const
    {
        return ET_NT_SCALAR_FN;
    }

    ETNode* ETScalarFn::GetChild(vireo_uint32)
    {
        SE_THROW_INVALID_OPR("GetChild", "Executor/ETree/Value/ETScalarFn");
    }
}
}
