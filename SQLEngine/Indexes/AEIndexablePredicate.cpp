/*
 * Holds what the seekable predicates have in common: their kind, the relation and column they
 * apply to, and the filter expressions they were derived from. Both constructors validate these
 * before a derived class adds its own part. The typed accessors act as checked downcasts: the base
 * versions raise, and a derived class overrides the const one that fits it. The non-const versions
 * go through the const ones, so one override serves both.
 */
#include "SQLEngine/Indexes/AEIndexablePredicate.h"

#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"

namespace
{
    // The failures report fixed (source, line) pairs that the data source's
    // diagnostics already know.
    const char* const INDEXABLE_PREDICATE_FILE = "Indexes/AEIndexablePredicate";
    const int NULL_PARENT_OR_RELATION_LINE = 28;
    const int ONE_PARENT_COLUMN_LINE = 29;
    const int NULL_RELATION_LINE = 43;
    const int PARENTS_COLUMN_LINE = 44;
    const int NULL_PARENT_LINE = 51;
    const int EQUALITY_CAST_LINE = 83;
    const int IN_CAST_LINE = 96;
    const int PREFIX_CAST_LINE = 109;
    const int RANGE_CAST_LINE = 122;

    // Being marked as never returning lets callers end without a return value, which the accessors
    // below rely on.
    [[noreturn]] void RaiseInvalidArgument(int in_line)
    {
        SETHROW(SEInvalidArgumentException(Vireo::Support::VE_EK_INVALID_ARG,
                                           Vireo::SQLEngine::SESourceSite(INDEXABLE_PREDICATE_FILE, in_line)));
    }

    [[noreturn]] void RaiseRefusedCast(const char* in_operation, int in_line)
    {
        SETHROW(SEInvalidOperationException(
            Vireo::Support::VE_EK_INVALID_OPR,
            Vireo::SQLEngine::SEOperationSite(in_operation, INDEXABLE_PREDICATE_FILE, in_line)));
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AEIndexablePredicate::AEIndexablePredicate(IndexablePredicateType in_type, AEBooleanExpr* in_parentBooleanExpr,
                                               AERelationalExpr* in_relation, vireo_uint16 in_columnNum) :
        m_type(in_type), m_relation(in_relation), m_columnNum(in_columnNum)
    {
        if ((nullptr == in_parentBooleanExpr) || (nullptr == in_relation))
        {
            RaiseInvalidArgument(NULL_PARENT_OR_RELATION_LINE);
        }
        // Column numbers start at 0, so a relation with 4 columns accepts 0 to 3. The relation was
        // tested for null first because it is dereferenced here.
        if (in_columnNum >= in_relation->GetColumnCount())
        {
            RaiseInvalidArgument(ONE_PARENT_COLUMN_LINE);
        }
        m_parentBooleanExprs.push_back(in_parentBooleanExpr);
    }

    // Serves predicates built from several conjuncts, such as a range with two bounds. An empty
    // vector passes here, so a caller that needs a parent has to check for one itself.
    AEIndexablePredicate::AEIndexablePredicate(IndexablePredicateType in_type,
                                               const std::vector<AEBooleanExpr*>& in_parentBooleanExprs,
                                               AERelationalExpr* in_relation, vireo_uint16 in_columnNum) :
        m_type(in_type), m_relation(in_relation), m_columnNum(in_columnNum)
    {
        if (nullptr == in_relation)
        {
            RaiseInvalidArgument(NULL_RELATION_LINE);
        }
        if (in_columnNum >= in_relation->GetColumnCount())
        {
            RaiseInvalidArgument(PARENTS_COLUMN_LINE);
        }
        m_parentBooleanExprs.reserve(in_parentBooleanExprs.size());
        for (AEBooleanExpr* parent : in_parentBooleanExprs)
        {
            if (nullptr == parent)
            {
                RaiseInvalidArgument(NULL_PARENT_LINE);
            }
            m_parentBooleanExprs.push_back(parent);
        }
    }

    AEIndexablePredicate::~AEIndexablePredicate()
    {
    }

    // By default a predicate is taken to be as selective as the expressions it came from. A
    // derived class whose seek can return extra rows has to override this.
    bool AEIndexablePredicate::IsLessSelectiveThanParentBoolExprs() const
    {
        return false;
    }

    // Reached only when the object is of another kind, so a mistaken cast raises instead of
    // yielding null. Test the predicate's type before calling, as there is no null result to check
    // for.
    const AEEqualityPredicate* AEIndexablePredicate::GetAsEqualityPredicate() const
    {
        RaiseRefusedCast("GetAsEqualityPredicate", EQUALITY_CAST_LINE);
    }

    const AEInIndexablePredicate* AEIndexablePredicate::GetAsInPredicate() const
    {
        RaiseRefusedCast("GetAsInPredicate", IN_CAST_LINE);
    }

    const AEPrefixPredicate* AEIndexablePredicate::GetAsPrefixPredicate() const
    {
        RaiseRefusedCast("GetAsPrefixPredicate", PREFIX_CAST_LINE);
    }

    const AERangePredicate* AEIndexablePredicate::GetAsRangePredicate() const
    {
        RaiseRefusedCast("GetAsRangePredicate", RANGE_CAST_LINE);
    }

    AEEqualityPredicate* AEIndexablePredicate::GetAsEqualityPredicate()
    {
        // The cast to const selects the const overload, which a derived class may override;
        // without it this method would call itself forever. Casting const away again is valid
        // because the object was reached through a non-const pointer.
        return const_cast<AEEqualityPredicate*>(static_cast<const AEIndexablePredicate*>(this)->GetAsEqualityPredicate());
    }

    AEInIndexablePredicate* AEIndexablePredicate::GetAsInPredicate()
    {
        return const_cast<AEInIndexablePredicate*>(static_cast<const AEIndexablePredicate*>(this)->GetAsInPredicate());
    }

    AEPrefixPredicate* AEIndexablePredicate::GetAsPrefixPredicate()
    {
        return const_cast<AEPrefixPredicate*>(static_cast<const AEIndexablePredicate*>(this)->GetAsPrefixPredicate());
    }

    AERangePredicate* AEIndexablePredicate::GetAsRangePredicate()
    {
        return const_cast<AERangePredicate*>(static_cast<const AEIndexablePredicate*>(this)->GetAsRangePredicate());
    }
}
}
