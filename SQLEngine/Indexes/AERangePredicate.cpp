/*
 * Models a seek over an interval of one column with a lower bound, an upper bound or both, where a
 * null endpoint means that side is open. The parent expressions are gathered from the given
 * endpoints and handed to the base class, and the endpoints are then copied.
 */
#include "SQLEngine/Indexes/AERangePredicate.h"

#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"

namespace
{
    const char* const RANGE_PREDICATE_FILE = "Indexes/AERangePredicate";
    const int NO_ENDPOINT_LINE = 78;
}

namespace Vireo
{
namespace SQLEngine
{
    // The copies let callers pass endpoints that are about to go out of scope or be erased.
    AERangePredicate::AERangePredicate(AERelationalExpr* in_relation, vireo_uint16 in_columnNum,
                                       const RangePredicateEndpoint* in_minimum,
                                       const RangePredicateEndpoint* in_maximum) :
        AEIndexablePredicate(IPT_RANGE, CreateBooleanExprVector(in_minimum, in_maximum), in_relation, in_columnNum),
        m_minimum((nullptr == in_minimum) ? nullptr : new RangePredicateEndpoint(*in_minimum)),
        m_maximum((nullptr == in_maximum) ? nullptr : new RangePredicateEndpoint(*in_maximum))
    {
    }

    AERangePredicate::~AERangePredicate()
    {
    }

    const AERangePredicate* AERangePredicate::GetAsRangePredicate() const
    {
        return this;
    }

    // Called while the base class is still being set up, so it must use nothing but its arguments.
    std::vector<AEBooleanExpr*> AERangePredicate::CreateBooleanExprVector(const RangePredicateEndpoint* in_minimum,
                                                                          const RangePredicateEndpoint* in_maximum)
    {
        std::vector<AEBooleanExpr*> parents;
        if (nullptr != in_minimum)
        {
            parents.push_back(in_minimum->m_parentBooleanExpr);
        }
        if (nullptr != in_maximum)
        {
            parents.push_back(in_maximum->m_parentBooleanExpr);
        }
        // At least one side must be bounded; this raises before the relation and column are
        // checked.
        if (parents.empty())
        {
            SETHROW(SEInvalidArgumentException(Support::VE_EK_INVALID_ARG,
                                               SESourceSite(RANGE_PREDICATE_FILE, NO_ENDPOINT_LINE)));
        }
        return parents;
    }
}
}
