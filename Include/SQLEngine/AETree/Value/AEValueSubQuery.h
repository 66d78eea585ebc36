#ifndef VIREO_SQLENGINE_AEVALUESUBQUERY_H
#define VIREO_SQLENGINE_AEVALUESUBQUERY_H

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // A sub-query used as one value: typed and named as the sub-query's
    // first column. A correlated one is evaluated again for each outer row,
    // so only its tables may keep their rows; an uncorrelated one may keep
    // its whole result.
    class AEValueSubQuery :
        public AEUnaryExprT<AEValueExpr, AERelationalExpr, Support::AutoPtr<AERelationalExpr>>
    {
    public:
        // An empty operand raises SEInvalidArgumentException; one without
        // columns fails the assertion.
        AEValueSubQuery(Support::AutoPtr<AERelationalExpr> in_operand, bool in_isCorrelated);

        ~AEValueSubQuery() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AEValueSubQuery* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        bool IsCorrelated() const
        {
            return m_isCorrelated;
        }

    private:
        AEValueSubQuery(const AEValueSubQuery& in_other);

        bool m_isCorrelated;
    };
}
}

#endif
