#ifndef VIREO_SQLENGINE_AESCALARFN_H
#define VIREO_SQLENGINE_AESCALARFN_H

#include "SQLEngine/AETree/Value/AEValueExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // A built-in scalar function call. Only its kind stands yet: the function,
    // its arguments and its type come with the value nodes.
    class AEScalarFn : public AEValueExpr
    {
    public:
        ~AEScalarFn() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        AENodeType GetNodeType() const override;

        AEScalarFn* GetAsScalarFn() override;
        const AEScalarFn* GetAsScalarFn() const override;

    protected:
        AEScalarFn();

        AEScalarFn(const AEScalarFn& in_other);
    };
}
}

#endif
