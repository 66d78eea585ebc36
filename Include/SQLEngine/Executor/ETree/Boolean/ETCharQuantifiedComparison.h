#ifndef VIREO_SQLENGINE_ETCHARQUANTIFIEDCOMPARISON_H
#define VIREO_SQLENGINE_ETCHARQUANTIFIEDCOMPARISON_H

#include "SQLEngine/Executor/ETree/Boolean/ETQuantifiedComparison.h"

namespace Vireo
{
namespace SQLEngine
{
    // The quantified comparison of character values under a collation: its
    // own node type, visitor entry and log text, so that a visitor or a
    // tree dump tells it from the typed kind. It adds no data.
    class ETCharQuantifiedComparison : public ETQuantifiedComparison
    {
    public:
        ~ETCharQuantifiedComparison() override;

        // A null visitor fails the assertion "in_visitor".
        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        // "ETCharQuantifiedComparison ALL" or "... ANY"; another quantifier
        // raises SEInvalidArgumentException.
        Support::vireo_wstring GetLogString() const override;

    protected:
        ETCharQuantifiedComparison(SEQuantifierType in_quantifier, const Support::SqlTypeMetadata& in_metadata,
                                   Support::SharedPtr<ETValueExpr> in_left,
                                   Support::AutoPtr<ETRelationalExpr> in_right);
    };
}
}

#endif
