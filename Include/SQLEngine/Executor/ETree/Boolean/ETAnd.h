#ifndef VIREO_SQLENGINE_ETAND_H
#define VIREO_SQLENGINE_ETAND_H

#include "SQLEngine/Executor/ETree/Boolean/ETBinaryBooleanExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The three-valued conjunction. The left operand is evaluated first and
    // the right one is skipped when the left one is FALSE, so the right
    // side's fetches and subqueries run only when they can matter. A
    // conjunction of a filter (a WHERE, ON or HAVING condition, or a chain of
    // its conjuncts), whose row is taken only on TRUE, skips the right
    // operand on UNKNOWN too and answers UNKNOWN: FALSE and UNKNOWN reject
    // the row alike there. Nowhere else: under NOT, in an OR or as a value,
    // UNKNOWN AND FALSE must stay FALSE.
    class ETAnd : public ETBinaryBooleanExpr
    {
    public:
        // A null operand raises SEInvalidArgumentException; the other is
        // deleted. in_isFilter: the conjunction of a filter, as above.
        ETAnd(Support::AutoPtr<ETBooleanExpr> in_left, Support::AutoPtr<ETBooleanExpr> in_right,
              bool in_isFilter = false);

        // Deletes the right operand, then the left one.
        ~ETAnd() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        // "ETAnd".
        Support::vireo_wstring GetLogString() const override;

        ETBoolean Evaluate() override;

        bool IsFilter() const
        {
            return m_isFilter;
        }

    private:
        bool m_isFilter;
    };
}
}

#endif
