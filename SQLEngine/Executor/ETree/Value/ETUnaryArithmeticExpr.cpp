/*
 * Applies a unary arithmetic functor to the value of one operand. The operand's value goes through
 * m_operandRequest, which the functor is given once at construction, and RetrieveData then only
 * has the functor write its result into the caller's request.
 */
#include "SQLEngine/Executor/ETree/Value/ETUnaryArithmeticExpr.h"

#include <utility>

#include "RUR/IResult.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/RURExt/RURExtUnaryValueFunctor.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETUnaryArithmeticExpr::ETUnaryArithmeticExpr(const SqlTypeMetadata& in_metadata,
                                                 SharedPtr<ETValueExpr> in_operand,
                                                 RURExtUnaryValueFunctor* in_functor) :
        // As for the binary node: the temporary owns the functor until
        // m_functor does.
        ETUnaryArithmeticExpr(AutoPtr<RURExtUnaryValueFunctor>(in_functor), in_metadata, std::move(in_operand))
    {
    }

    ETUnaryArithmeticExpr::ETUnaryArithmeticExpr(AutoPtr<RURExtUnaryValueFunctor>&& io_functor,
                                                 const SqlTypeMetadata& in_metadata,
                                                 SharedPtr<ETValueExpr> in_operand) :
        ETUnaryValueExpr(std::move(in_operand)), m_operandRequest(in_metadata, true), m_functor(std::move(io_functor))
    {
        m_operandRequest.SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
        // A null functor is accepted here, but RetrieveData asserts that there is one.
        if (!m_functor.IsNull())
        {
            // The functor keeps working on this member's address, so the request has to stay where
            // it is for as long as the functor is used.
            m_functor->SetData(&m_operandRequest);
        }
    }

    ETUnaryArithmeticExpr::~ETUnaryArithmeticExpr()
    {
    }

    void ETUnaryArithmeticExpr::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitUnaryArithmeticExpr(this);
    }

    ETNodeType ETUnaryArithmeticExpr::GetNodeType() const
    {
        return ET_NT_UNARY_ARITHMETIC_EXPR;
    }

    vireo_wstring ETUnaryArithmeticExpr::GetLogString() const
    {
        return vireo_wstring(L"ETUnaryArithmeticExpr - (unary)");
    }

    bool ETUnaryArithmeticExpr::RetrieveData(DataRequest& io_request)
    {
        VIREO_ASSERT(!m_functor.IsNull());
        // A NULL operand ends the call before the functor runs, so the functor does not have to
        // deal with NULL; false means that no more data follows.
        if (RetrieveOperandIsNull(io_request))
        {
            return false;
        }
        return m_functor->Evaluate(io_request);
    }
}
}
