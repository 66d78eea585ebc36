#include "SQLEngine/RURExt/RURExtAbstractBooleanExprHandler.h"

#include "SQLEngine/RURExt/RURExtBooleanExprPassdownVisitor.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    RURExtAbstractBooleanExprHandler::RURExtAbstractBooleanExprHandler()
    {
    }

    RURExtAbstractBooleanExprHandler::~RURExtAbstractBooleanExprHandler()
    {
    }

    bool RURExtAbstractBooleanExprHandler::Passdown(AEBooleanExpr* in_node)
    {
        VIREO_ASSERT(in_node);
        return RURExtBooleanExprPassdownVisitor(*this).Passdown(in_node);
    }

    bool RURExtAbstractBooleanExprHandler::PassdownAnd(AEAnd*)
    {
        return false;
    }

    bool RURExtAbstractBooleanExprHandler::PassdownBooleanTrue(AEBooleanTrue*)
    {
        return false;
    }

    bool RURExtAbstractBooleanExprHandler::PassdownComparison(AEComparison*)
    {
        return false;
    }

    bool RURExtAbstractBooleanExprHandler::PassdownExistsPredicate(AEExistsPredicate*)
    {
        return false;
    }

    bool RURExtAbstractBooleanExprHandler::PassdownInPredicate(AEInPredicate*)
    {
        return false;
    }

    bool RURExtAbstractBooleanExprHandler::PassdownLikePredicate(AELikePredicate*)
    {
        return false;
    }

    bool RURExtAbstractBooleanExprHandler::PassdownNot(AENot*)
    {
        return false;
    }

    bool RURExtAbstractBooleanExprHandler::PassdownNullPredicate(AENullPredicate*)
    {
        return false;
    }

    bool RURExtAbstractBooleanExprHandler::PassdownOr(AEOr*)
    {
        return false;
    }

    bool RURExtAbstractBooleanExprHandler::PassdownQuantifiedComparison(AEQuantifiedComparison*)
    {
        return false;
    }
}
}
