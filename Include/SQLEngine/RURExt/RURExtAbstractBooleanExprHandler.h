#ifndef VIREO_SQLENGINE_RUREXTABSTRACTBOOLEANEXPRHANDLER_H
#define VIREO_SQLENGINE_RUREXTABSTRACTBOOLEANEXPRHANDLER_H

#include "SQLEngine/RURExt/IBooleanExprHandler.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEAnd;
    class AEBooleanTrue;
    class AEComparison;
    class AEExistsPredicate;
    class AEInPredicate;
    class AELikePredicate;
    class AENot;
    class AENullPredicate;
    class AEOr;
    class AEQuantifiedComparison;

    // The base of a data store's filter handler: an offered condition goes
    // to the hook of its top node's kind; every hook refuses unless
    // overridden. The hooks do not see into sub-conditions by themselves.
    class RURExtAbstractBooleanExprHandler : public IBooleanExprHandler
    {
    public:
        ~RURExtAbstractBooleanExprHandler() override;

        bool CanHandleMoreClauses() override = 0;

        bool Passdown(AEBooleanExpr* in_node) override;

        Support::SharedPtr<RURExtResultSet> TakeResult() override = 0;

        virtual bool PassdownAnd(AEAnd* in_node);
        virtual bool PassdownBooleanTrue(AEBooleanTrue* in_node);
        virtual bool PassdownComparison(AEComparison* in_node);
        virtual bool PassdownExistsPredicate(AEExistsPredicate* in_node);
        virtual bool PassdownInPredicate(AEInPredicate* in_node);
        virtual bool PassdownLikePredicate(AELikePredicate* in_node);
        virtual bool PassdownNot(AENot* in_node);
        virtual bool PassdownNullPredicate(AENullPredicate* in_node);
        virtual bool PassdownOr(AEOr* in_node);
        virtual bool PassdownQuantifiedComparison(AEQuantifiedComparison* in_node);

    protected:
        RURExtAbstractBooleanExprHandler();
    };
}
}

#endif
