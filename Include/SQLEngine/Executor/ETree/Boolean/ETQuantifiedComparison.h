#ifndef VIREO_SQLENGINE_ETQUANTIFIEDCOMPARISON_H
#define VIREO_SQLENGINE_ETQUANTIFIEDCOMPARISON_H

#include "SQLEngine/Executor/ETree/Boolean/ETComplexBooleanExpr.h"
#include "SQLEngine/SEDefs.h"

namespace Vireo
{
namespace SQLEngine
{
    // A comparison of a value with ANY or ALL of the rows of a subquery: the
    // quantifier and the node's identity. The concrete nodes are templates
    // over a comparison functor; the comparison factory builds them.
    class ETQuantifiedComparison : public ETComplexBooleanExpr
    {
    public:
        ~ETQuantifiedComparison() override;

        // A null visitor fails the assertion "in_visitor".
        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        // "ETQuantifiedComparison ALL" or "... ANY"; another quantifier
        // raises SEInvalidArgumentException.
        Support::vireo_wstring GetLogString() const override;

        SEQuantifierType GetQuantifier() const
        {
            return m_quantifier;
        }

    protected:
        // The quantifier is kept as given, unchecked: only the log text
        // looks at it.
        ETQuantifiedComparison(SEQuantifierType in_quantifier, const Support::SqlTypeMetadata& in_metadata,
                               Support::SharedPtr<ETValueExpr> in_left, Support::AutoPtr<ETRelationalExpr> in_right);

        // The log text's quantifier word, or SEInvalidArgumentException
        // naming in_file.
        Support::vireo_wstring QuantifierWord(const char* in_file, int in_line) const;

    private:
        SEQuantifierType m_quantifier;
    };
}
}

#endif
