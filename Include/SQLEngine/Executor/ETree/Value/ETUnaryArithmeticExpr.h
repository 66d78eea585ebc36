#ifndef VIREO_SQLENGINE_ETUNARYARITHMETICEXPR_H
#define VIREO_SQLENGINE_ETUNARYARITHMETICEXPR_H

#include "SQLEngine/Executor/ETree/Value/ETUnaryValueExpr.h"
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
    class RURExtUnaryValueFunctor;

    // Unary minus. The operand is read into a request of the node's own,
    // made once for a clone of its metadata (functors hold a pointer into
    // its holder), so a node is neither copied nor moved. Used directly it
    // evaluates a data engine's functor; the built-in negations are
    // ETUnaryArithmeticExprT.
    class ETUnaryArithmeticExpr : public ETUnaryValueExpr
    {
    public:
        // Owns in_functor (null for the built-in negations) from the start,
        // also when construction raises: a null operand raises
        // SEInvalidArgumentException.
        ETUnaryArithmeticExpr(const Support::SqlTypeMetadata& in_metadata, Support::SharedPtr<ETValueExpr> in_operand,
                              RURExtUnaryValueFunctor* in_functor);

        ~ETUnaryArithmeticExpr() override;

        // VisitUnaryArithmeticExpr, whatever the functor.
        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        // 31.
        ETNodeType GetNodeType() const override;

        // "ETUnaryArithmeticExpr - (unary)".
        Support::vireo_wstring GetLogString() const override;

        // NULL for a NULL operand, else what the data engine's functor
        // returns; without a functor, an assertion fails.
        bool RetrieveData(Support::DataRequest& io_request) override;

    protected:
        // One row's operand, read into an emptied holder; true, with the
        // caller's NULL flag set, when it is NULL.
        bool RetrieveOperandIsNull(Support::DataRequest& io_request)
        {
            Support::SqlData& operand = *m_operandRequest.GetSqlData();
            operand.SetNull(false);
            operand.SetLength(0);
            m_operand->RetrieveData(m_operandRequest);
            if (operand.IsNull())
            {
                io_request.GetSqlData()->SetNull(true);
                return true;
            }
            return false;
        }

        Support::DataRequest m_operandRequest;

    private:
        ETUnaryArithmeticExpr(Support::AutoPtr<RURExtUnaryValueFunctor>&& io_functor,
                              const Support::SqlTypeMetadata& in_metadata, Support::SharedPtr<ETValueExpr> in_operand);

        Support::AutoPtr<RURExtUnaryValueFunctor> m_functor;
    };
}
}

#endif
