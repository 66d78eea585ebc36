#ifndef VIREO_SQLENGINE_AECASTFN_H
#define VIREO_SQLENGINE_AECASTFN_H

#include "SQLEngine/AETree/Value/AEScalarFn.h"

namespace Vireo
{
namespace SQLEngine
{
    // CAST and CONVERT: a scalar function that a visitor of scalar functions
    // also handles. Only its kind stands yet.
    class AECastFn : public AEScalarFn
    {
    public:
        ~AECastFn() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        AENodeType GetNodeType() const override;

    protected:
        AECastFn();

        AECastFn(const AECastFn& in_other);
    };
}
}

#endif
