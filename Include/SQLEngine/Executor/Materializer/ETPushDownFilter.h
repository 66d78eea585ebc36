#ifndef VIREO_SQLENGINE_ETPUSHDOWNFILTER_H
#define VIREO_SQLENGINE_ETPUSHDOWNFILTER_H

#include "SQLEngine/Executor/Materializer/IPushDownFilter.h"

namespace Vireo
{
namespace SQLEngine
{
    // A push-down filter over one condition of the offering operator's
    // tree, which keeps the condition alive; the filter does not own it.
    class ETPushDownFilter : public IPushDownFilter
    {
    public:
        // A null filter raises SEInvalidArgumentException.
        explicit ETPushDownFilter(AEBooleanExpr* in_filter);

        ~ETPushDownFilter() override;

        AEBooleanExpr* GetFilter() override;

        void SetIsPushedDown() override;

        bool WasPushedDown() override;

    private:
        ETPushDownFilter(const ETPushDownFilter&) = delete;
        ETPushDownFilter& operator=(const ETPushDownFilter&) = delete;

        // Not owned.
        AEBooleanExpr* m_filter;

        bool m_isPushedDown;
    };
}
}

#endif
