#ifndef VIREO_SQLENGINE_ETSCALARFN_H
#define VIREO_SQLENGINE_ETSCALARFN_H

#include "SQLEngine/Executor/ETree/ETValueExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The base of every scalar-function node: all report one node type and
    // reach visitors through VisitScalarFn, so a visitor tells functions
    // apart by their class. A function with arguments presents them as its
    // children, in argument order; one without keeps the answers here.
    class ETScalarFn : public ETValueExpr
    {
    public:
        ~ETScalarFn() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;
        ETNodeType GetNodeType() const override;
        // SEInvalidOperationException ("GetChild") for every index: a
        // function without arguments has no children.
        ETNode* GetChild(vireo_uint32 in_index) override;

    protected:
        ETScalarFn();
    };
}
}

#endif
