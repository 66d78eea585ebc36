/*
 * Models a seek for one column equal to one value: the base class keeps the parent expression,
 * relation and column, this class adds the value, and its typed accessor returns the object where
 * the base one raises.
 */
#include "SQLEngine/Indexes/AEEqualityPredicate.h"

#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"

namespace
{
    const char* const EQUALITY_PREDICATE_FILE = "Indexes/AEEqualityPredicate";
    const int NULL_VALUE_LINE = 30;
}

namespace Vireo
{
namespace SQLEngine
{
    AEEqualityPredicate::AEEqualityPredicate(AEBooleanExpr* in_parentBooleanExpr, AERelationalExpr* in_relation,
                                             vireo_uint16 in_columnNum, AEValueExpr* in_value) :
        AEIndexablePredicate(IPT_EQUALITY, in_parentBooleanExpr, in_relation, in_columnNum), m_value(in_value)
    {
        // The base constructor has already run, so a bad column is reported ahead of a null value.
        if (nullptr == in_value)
        {
            SETHROW(SEInvalidArgumentException(Support::VE_EK_INVALID_ARG,
                                               SESourceSite(EQUALITY_PREDICATE_FILE, NULL_VALUE_LINE)));
        }
    }

    AEEqualityPredicate::~AEEqualityPredicate()
    {
    }

    const AEEqualityPredicate* AEEqualityPredicate::GetAsEqualityPredicate() const
    {
        return this;
    }
}
}
