#ifndef VIREO_SQLENGINE_AEPASSDOWNFILTER_H
#define VIREO_SQLENGINE_AEPASSDOWNFILTER_H

#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEBooleanExpr;
    class AECNFWalker;
    class IBooleanExprHandler;
    class RURExtResultSet;

    // Offers a condition to a data-store handler: first as a whole, then,
    // when refused and made of several conjuncts, conjunct by conjunct. The
    // conjuncts taken over are cut out of the condition; the handler's
    // table applies them.
    class AEPassdownFilter
    {
    public:
        // The handler is borrowed; the caller destroys it after the offer.
        explicit AEPassdownFilter(IBooleanExprHandler* in_filterHandler);

        // On return in_filter holds what was not taken (null when all was).
        // The result is the handler's table, null when nothing was taken.
        Support::SharedPtr<RURExtResultSet> Passdown(Support::AutoPtr<AEBooleanExpr>& in_filter);

    private:
        AEPassdownFilter(const AEPassdownFilter&) = delete;
        AEPassdownFilter& operator=(const AEPassdownFilter&) = delete;

        Support::SharedPtr<RURExtResultSet> PassdownClauseWise(AECNFWalker& in_walker);

        IBooleanExprHandler* m_filterHandler;
    };
}
}

#endif
