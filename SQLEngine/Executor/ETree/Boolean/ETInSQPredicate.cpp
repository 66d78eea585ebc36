/*
 * Evaluates "left IN (subquery)" with an equality functor handed in at construction. The
 * constructor ties the functor to the two buffers of the base class, and from then on data reaches
 * it only through them. Evaluate passes the base's scan a callable that runs the functor on
 * whatever the buffers hold, so the scan needs no knowledge of the functor's type.
 */
#include "SQLEngine/Executor/ETree/Boolean/ETInSQPredicate.h"

#include "RUR/RURDirection.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const IN_SQ_PREDICATE_FILE = "Executor/ETree/Boolean/ETInSQPredicate";
    }

    ETInSQPredicate::ETInSQPredicate(const Support::SqlTypeMetadata& in_metadata,
                                     Support::SharedPtr<ETValueExpr> in_left,
                                     Support::AutoPtr<ETRelationalExpr> in_right,
                                     Support::AutoPtr<RURExtBinaryBooleanFunctor> in_functor) :
        ETComplexBooleanExpr(in_metadata, std::move(in_left), std::move(in_right)),
        m_moveRequest(RUR::RUR_DIR_NEXT, 0),
        m_functor(std::move(in_functor))
    {
        // The functor keeps plain pointers to the base's buffers. They stay valid for its whole
        // life, since members are destroyed before the base. A null functor is accepted here and
        // refused by Evaluate.
        if (!m_functor.IsNull())
        {
            m_functor->SetLeftData(&GetLeftData());
            m_functor->SetRightData(&GetRightData());
        }
    }

    ETInSQPredicate::~ETInSQPredicate()
    {
    }

    void ETInSQPredicate::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        if (nullptr == in_visitor)
        {
            Support::Impl::throw_assertion_exception("AcceptVisitor", IN_SQ_PREDICATE_FILE, __LINE__, "%s",
                                                     "in_visitor");
        }
        in_visitor->VisitInSQPredicate(this);
    }

    ETNodeType ETInSQPredicate::GetNodeType() const
    {
        return ET_NT_IN_SQ_PREDICATE;
    }

    Support::vireo_wstring ETInSQPredicate::GetLogString() const
    {
        return Support::vireo_wstring(L"ETInSQPredicate");
    }

    // IN is "= ANY", hence the ANY rule: one equal row is enough for TRUE.
    ETBoolean ETInSQPredicate::Evaluate()
    {
        if (m_functor.IsNull())
        {
            Support::Impl::throw_assertion_exception("Evaluate", IN_SQ_PREDICATE_FILE, __LINE__, "%s",
                                                     "!m_functor.IsNull()");
        }
        RURExtBinaryBooleanFunctor& functor = *m_functor;
        // The callable takes no arguments because the functor reads both operands from the buffers
        // set in the constructor. It captures a local reference, so it must not be kept beyond
        // this call.
        return ScanSubquery(ANY_RULE, m_moveRequest, true, false, [&functor]() { return functor.Evaluate(); });
    }
}
}
