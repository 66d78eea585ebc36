#ifndef VIREO_SQLENGINE_IPUSHDOWNFILTER_H
#define VIREO_SQLENGINE_IPUSHDOWNFILTER_H

namespace Vireo
{
namespace SQLEngine
{
    class AEBooleanExpr;

    // A filter an operator offers to the sub-tree below it. Whoever below
    // enforces it marks it, so that the operator leaves it out of its own
    // residual condition; the mark is never taken back.
    class IPushDownFilter
    {
    public:
        virtual ~IPushDownFilter();

        // The condition offered; not owned by the caller.
        virtual AEBooleanExpr* GetFilter() = 0;

        virtual void SetIsPushedDown() = 0;

        virtual bool WasPushedDown() = 0;
    };
}
}

#endif
