/*
 * Evaluates "left IN (item, item, ...)" by comparing the left value with the list's items in
 * order. Construction makes one buffer for each side and points the functor at them. Each
 * evaluation fetches the left value once, then loads the items one by one into the right buffer
 * and asks the functor about the pair. The result follows SQL's three-valued logic: the first
 * equal item ends the loop with TRUE, and a NULL on either side turns a missing match into
 * UNKNOWN.
 */
#include "SQLEngine/Executor/ETree/Boolean/ETInVLPredicate.h"

#include <utility>

#include "RUR/IResult.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const IN_VL_PREDICATE_FILE = "Executor/ETree/Boolean/ETInVLPredicate";
    }

    // Takes ownership of in_functor, which may be null; Evaluate then raises at the first pair
    // without a NULL.
    ETInVLPredicate::ETInVLPredicate(const Support::SqlTypeMetadata& in_metadata,
                                     Support::SharedPtr<ETValueExpr> in_left, Support::AutoPtr<ETValueList> in_list,
                                     RURExtBinaryBooleanFunctor* in_functor) :
        // The functor's holder exists before the base checks the operands,
        // so a refusal deletes it too.
        ETInVLPredicate(Support::AutoPtr<RURExtBinaryBooleanFunctor>(in_functor), in_metadata, std::move(in_left),
                        std::move(in_list))
    {
    }

    ETInVLPredicate::ETInVLPredicate(Support::AutoPtr<RURExtBinaryBooleanFunctor> in_functor,
                                     const Support::SqlTypeMetadata& in_metadata,
                                     Support::SharedPtr<ETValueExpr> in_left, Support::AutoPtr<ETValueList> in_list) :
        ETBinaryExprT(std::move(in_left), std::move(in_list)),
        m_functor(std::move(in_functor))
    {
        // A raise here destroys the members made so far and then the base:
        // functor, buffers, list, left reference.
        Initialize(in_metadata);
    }

    ETInVLPredicate::~ETInVLPredicate()
    {
        // Members go in reverse order (functor, right buffer, left buffer),
        // then the base deletes the list and releases the left operand.
    }

    // The requests have to exist before the functor is given their addresses, so the emplace calls
    // come first. Both use the same metadata, which makes the two sides comparable, and the
    // unlimited size has values fetched whole.
    void ETInVLPredicate::Initialize(const Support::SqlTypeMetadata& in_metadata)
    {
        m_leftRequest.emplace(in_metadata, true);
        m_leftRequest->SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
        m_rightRequest.emplace(in_metadata, true);
        m_rightRequest->SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
        if (!m_functor.IsNull())
        {
            m_functor->SetLeftData(&*m_leftRequest);
            m_functor->SetRightData(&*m_rightRequest);
        }
    }

    // Clears the NULL flag and length that the last evaluation left in the buffers. Both requests
    // must have been made by Initialize.
    void ETInVLPredicate::ResetCache()
    {
        Support::SqlData* left = m_leftRequest->GetSqlData();
        left->SetNull(false);
        left->SetLength(0);
        Support::SqlData* right = m_rightRequest->GetSqlData();
        right->SetNull(false);
        right->SetLength(0);
    }

    void ETInVLPredicate::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        if (nullptr == in_visitor)
        {
            Support::Impl::throw_assertion_exception("AcceptVisitor", IN_VL_PREDICATE_FILE, __LINE__, "%s",
                                                     "in_visitor");
        }
        in_visitor->VisitInVLPredicate(this);
    }

    ETNodeType ETInVLPredicate::GetNodeType() const
    {
        return ET_NT_IN_VL_PREDICATE;
    }

    Support::vireo_wstring ETInVLPredicate::GetLogString() const
    {
        return Support::vireo_wstring(L"ETInVLPredicate");
    }

    void ETInVLPredicate::Close()
    {
        m_left->Close();
        m_right->Close();
    }

    // Asks the left operand only; the list's state has no part in the answer.
    bool ETInVLPredicate::IsOpen() const
    {
        return m_left->IsOpen();
    }

    void ETInVLPredicate::Reset()
    {
        m_left->Reset();
        m_right->Reset();
    }

    void ETInVLPredicate::Open()
    {
        m_left->Open();
        m_right->Open();
    }

    // For 3 IN (1, NULL, 3) the result goes FALSE, UNKNOWN, then TRUE at the third item. For 3 IN
    // (1, NULL) it ends as UNKNOWN, and for 3 IN (1, 2) as FALSE.
    ETBoolean ETInVLPredicate::Evaluate()
    {
        ResetCache();
        Support::DataRequest& left = *m_leftRequest;
        Support::DataRequest& right = *m_rightRequest;
        Support::SqlData& leftData = *left.GetSqlData();
        Support::SqlData& rightData = *right.GetSqlData();
        // Fetched once, before the loop: the items only overwrite the right buffer, so this value
        // stands for all comparisons.
        m_left->RetrieveData(left);
        const vireo_uint32 count = m_right->GetChildCount();
        // An empty list gives FALSE even for a NULL left value, as there is no pair that could be
        // unknown.
        if (0 == count)
        {
            return ET_FALSE;
        }
        ETBoolean result = ET_FALSE;
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            // A literal writes its value without touching the flag.
            rightData.SetNull(false);
            m_right->RetrieveData(i, right);
            // The functor is not asked about a NULL. The loop goes on because a later item may
            // still be equal; with a NULL left value each item lands here and the result is
            // UNKNOWN.
            if (leftData.IsNull() || rightData.IsNull())
            {
                result = ET_UNKNOWN;
                continue;
            }
            // Checked only when a pair has to be compared, so a node without a functor can still
            // answer for an empty list or for pairs with a NULL.
            if (m_functor.IsNull())
            {
                Support::Impl::throw_assertion_exception("Evaluate", IN_VL_PREDICATE_FILE, __LINE__, "%s",
                                                         "!m_functor.IsNull()");
            }
            const ETBoolean answer = m_functor->Evaluate();
            if (ET_TRUE == answer)
            {
                return ET_TRUE;
            }
            // An UNKNOWN pair leaves the row undecided, as x = item would in
            // the OR of the equalities.
            if (ET_UNKNOWN == answer)
            {
                result = ET_UNKNOWN;
            }
        }
        // A FALSE answer never changes the result, so an UNKNOWN met earlier survives later
        // unequal items.
        return result;
    }
}
}
