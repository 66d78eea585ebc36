#ifndef VIREO_SQLENGINE_AECASEEXPRBUILDER_H
#define VIREO_SQLENGINE_AECASEEXPRBUILDER_H

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEValueList;
    class ICoercionHandler;

    // Builds the conditional forms of a value expression. A simple CASE
    // becomes an AESimpleCase; a searched CASE, IF, NULLIF and COALESCE all
    // become an AESearchedCase, so no later stage needs rules of its own for
    // the short forms:
    //   IF(c, a, b)       WHEN c THEN a ELSE b
    //   NULLIF(x, y)      WHEN (x) = (y) THEN NULL ELSE x
    //   COALESCE(x1..xn)  WHEN NOT ((xi) IS NULL) THEN xi, for each i; no ELSE
    // An operand read twice is built twice, since a value node has one
    // parent; a marker so built twice is typed once for both nodes, by its
    // result in COALESCE and by its comparison in NULLIF. A missing ELSE
    // stays an empty pointer; the CASE node derives its result type through
    // the data engine's coercion handler.
    class AECaseExprBuilder : public AEBuilderBaseT<AEValueExpr, Support::SharedPtr<AEValueExpr>>
    {
    public:
        explicit AECaseExprBuilder(const Support::SharedPtr<AEQueryScope>& in_queryScope);

        ~AECaseExprBuilder() override;

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;

    private:
        Support::SharedPtr<AEValueExpr> BuildSimpleCase(PSNonTerminalParseNode* in_node);
        Support::SharedPtr<AEValueExpr> BuildSearchedCase(PSNonTerminalParseNode* in_node);
        Support::SharedPtr<AEValueExpr> BuildIf(PSNonTerminalParseNode* in_node);
        Support::SharedPtr<AEValueExpr> BuildNullIf(PSNonTerminalParseNode* in_node);
        Support::SharedPtr<AEValueExpr> BuildCoalesce(PSNonTerminalParseNode* in_node);

        // The ELSE result of an ELSE part; empty when the part is omitted.
        Support::SharedPtr<AEValueExpr> BuildElse(PSParseNode* in_node);

        Support::SharedPtr<AEValueExpr> BuildValue(PSParseNode* in_node);
        Support::AutoPtr<AEValueList> BuildRow(PSParseNode* in_node);

        ICoercionHandler* GetCoercionHandler() const;
    };
}
}

#endif
