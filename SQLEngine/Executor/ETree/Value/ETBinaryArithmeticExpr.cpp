/*
 * Computes +, -, * or / over two value expressions through a functor chosen by whoever builds the
 * node. The constructor wires that functor to two operand requests which the node owns. Each
 * retrieval then runs RetrieveOperands first and lets the functor evaluate into the caller's
 * request. The operator kind is used just for the node type and the log text, so it has to agree
 * with the functor passed in: nothing here compares the two.
 */
#include "SQLEngine/Executor/ETree/Value/ETBinaryArithmeticExpr.h"

#include <utility>

#include "RUR/IResult.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/RURExt/RURExtBinaryValueFunctor.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const BINARY_ARITHMETIC_FILE = "Executor/ETree/Value/ETBinaryArithmeticExpr";
    }

    ETBinaryArithmeticExpr::ETBinaryArithmeticExpr(SEArithmeticExprType in_exprType,
                                                   const SqlTypeMetadata& in_leftMetadata,
                                                   SharedPtr<ETValueExpr> in_left,
                                                   const SqlTypeMetadata& in_rightMetadata,
                                                   SharedPtr<ETValueExpr> in_right,
                                                   RURExtBinaryValueFunctor* in_functor) :
        // The functor is owned by a temporary that outlives the delegated
        // construction, so a raise before m_functor takes it still deletes it.
        ETBinaryArithmeticExpr(AutoPtr<RURExtBinaryValueFunctor>(in_functor), in_exprType, in_leftMetadata,
                               std::move(in_left), in_rightMetadata, std::move(in_right))
    {
    }

    ETBinaryArithmeticExpr::ETBinaryArithmeticExpr(AutoPtr<RURExtBinaryValueFunctor>&& io_functor,
                                                   SEArithmeticExprType in_exprType,
                                                   const SqlTypeMetadata& in_leftMetadata,
                                                   SharedPtr<ETValueExpr> in_left,
                                                   const SqlTypeMetadata& in_rightMetadata,
                                                   SharedPtr<ETValueExpr> in_right) :
        ETBinaryValueExpr(std::move(in_left), std::move(in_right)),
        // Each request owns a clone of its operand's metadata and a holder
        // for it, made once: the materializer frees its metadata right after.
        m_leftRequest(in_leftMetadata, true),
        m_rightRequest(in_rightMetadata, true),
        m_functor(std::move(io_functor)),
        m_exprType(in_exprType)
    {
        // Both operands are requested whole, because the functor computes on complete values and
        // has no way to continue with a further piece.
        m_leftRequest.SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
        m_rightRequest.SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
        // A null functor is accepted at construction. Such a node can still report its type and
        // log string, but RetrieveData asserts that the functor is there.
        if (!m_functor.IsNull())
        {
            // The functor is handed the addresses of members, so this wiring is done once and
            // later evaluations merely refill the same two requests. It also ties the functor to
            // this very object: the addresses must stay valid for as long as it evaluates.
            m_functor->SetLeftData(&m_leftRequest);
            m_functor->SetRightData(&m_rightRequest);
        }
    }

    ETBinaryArithmeticExpr::~ETBinaryArithmeticExpr()
    {
    }

    void ETBinaryArithmeticExpr::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitBinaryArithmeticExpr(this);
    }

    ETNodeType ETBinaryArithmeticExpr::GetNodeType() const
    {
        // Refused here first, so that the raise names this node's source.
        if ((static_cast<int>(SE_ARITH_ADDITION) > static_cast<int>(m_exprType)) ||
            (static_cast<int>(SE_ARITH_DIVISION) < static_cast<int>(m_exprType)))
        {
            SE_THROW_INVALID_ARG(BINARY_ARITHMETIC_FILE);
        }
        // The range test above treats the operator values from SE_ARITH_ADDITION to
        // SE_ARITH_DIVISION as one contiguous run, so an operator numbered outside that run is
        // refused before this mapping is reached.
        return GetBinaryArithmeticNodeType(m_exprType);
    }

    vireo_wstring ETBinaryArithmeticExpr::GetLogString() const
    {
        switch (m_exprType)
        {
            case SE_ARITH_ADDITION:
                return vireo_wstring(L"ETBinaryArithmeticExpr +");
            case SE_ARITH_SUBTRACTION:
                return vireo_wstring(L"ETBinaryArithmeticExpr -");
            case SE_ARITH_MULTIPLICATION:
                return vireo_wstring(L"ETBinaryArithmeticExpr *");
            case SE_ARITH_DIVISION:
                // A backslash, as the execution-tree dumps have always read.
                return vireo_wstring(L"ETBinaryArithmeticExpr \\");
            default:
                break;
        }
        // Reached for a kind that none of the four cases handles. The raise also stands in for a
        // return value on this path.
        SE_THROW_INVALID_ARG(BINARY_ARITHMETIC_FILE);
    }

    bool ETBinaryArithmeticExpr::RetrieveData(DataRequest& io_request)
    {
        VIREO_ASSERT(!m_functor.IsNull());
        // The operands have to be fetched before Evaluate, which takes its inputs from the two
        // requests wired up in the constructor and not from arguments.
        RetrieveOperands();
        return m_functor->Evaluate(io_request);
    }
}
}
