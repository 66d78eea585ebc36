#ifndef VIREO_SQLENGINE_ETBINARYARITHMETICEXPR_H
#define VIREO_SQLENGINE_ETBINARYARITHMETICEXPR_H

#include "SQLEngine/Executor/ETree/Value/ETBinaryValueExpr.h"
#include "SQLEngine/SEDefs.h"
#include "Support/AutoPtr.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"

namespace Vireo
{
namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class RURExtBinaryValueFunctor;

    // A binary arithmetic operator. Each operand is read into a request of
    // the node's own, made once for a clone of the operand's metadata and
    // kept for the node's life (functors hold pointers into its holder), so
    // a node is neither copied nor moved. Used directly it evaluates a data
    // engine's functor, which then decides NULL handling itself; the
    // built-in operators are ETBinaryArithmeticExprT.
    class ETBinaryArithmeticExpr : public ETBinaryValueExpr
    {
    public:
        // Owns in_functor (null for the built-in operators) from the start,
        // also when construction raises: a null operand raises
        // SEInvalidArgumentException, a holder that cannot be made what its
        // factory raises.
        ETBinaryArithmeticExpr(SEArithmeticExprType in_exprType, const Support::SqlTypeMetadata& in_leftMetadata,
                               Support::SharedPtr<ETValueExpr> in_left,
                               const Support::SqlTypeMetadata& in_rightMetadata,
                               Support::SharedPtr<ETValueExpr> in_right, RURExtBinaryValueFunctor* in_functor);

        ~ETBinaryArithmeticExpr() override;

        // VisitBinaryArithmeticExpr, whatever the functor.
        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        // By operator: 15, 41, 29, 24; another operator value raises
        // SEInvalidArgumentException.
        ETNodeType GetNodeType() const override;

        // "ETBinaryArithmeticExpr " and "+", "-", "*" or "\"; another
        // operator value raises SEInvalidArgumentException.
        Support::vireo_wstring GetLogString() const override;

        // Reads both operands and returns what the data engine's functor
        // returns; without a functor, an assertion fails.
        bool RetrieveData(Support::DataRequest& io_request) override;

        SEArithmeticExprType GetExprType() const
        {
            return m_exprType;
        }

    protected:
        // Empties both operand holders before a row.
        void ResetCache()
        {
            m_leftRequest.GetSqlData()->SetNull(false);
            m_leftRequest.GetSqlData()->SetLength(0);
            m_rightRequest.GetSqlData()->SetNull(false);
            m_rightRequest.GetSqlData()->SetLength(0);
        }

        // One row's operands: both are always read, left first, so that the
        // right one's error surfaces also on a NULL-left row.
        void RetrieveOperands()
        {
            ResetCache();
            m_left->RetrieveData(m_leftRequest);
            m_right->RetrieveData(m_rightRequest);
        }

        // The NULL rule: true, with the caller's NULL flag set, when an
        // operand is NULL. The flag is never cleared.
        bool SetNullIfOperandNull(Support::DataRequest& io_request) const
        {
            if (m_leftRequest.GetSqlData()->IsNull() || m_rightRequest.GetSqlData()->IsNull())
            {
                io_request.GetSqlData()->SetNull(true);
                return true;
            }
            return false;
        }

        Support::DataRequest m_leftRequest;
        Support::DataRequest m_rightRequest;

    private:
        ETBinaryArithmeticExpr(Support::AutoPtr<RURExtBinaryValueFunctor>&& io_functor,
                               SEArithmeticExprType in_exprType, const Support::SqlTypeMetadata& in_leftMetadata,
                               Support::SharedPtr<ETValueExpr> in_left,
                               const Support::SqlTypeMetadata& in_rightMetadata,
                               Support::SharedPtr<ETValueExpr> in_right);

        Support::AutoPtr<RURExtBinaryValueFunctor> m_functor;
        SEArithmeticExprType m_exprType;
    };
}
}

#endif
