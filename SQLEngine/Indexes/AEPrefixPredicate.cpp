/*
 * Models a seek for the values of one column that start with a fixed text, and records whether
 * that text expresses the whole LIKE pattern or just its beginning.
 */
#include "SQLEngine/Indexes/AEPrefixPredicate.h"

#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"

namespace
{
    const char* const PREFIX_PREDICATE_FILE = "Indexes/AEPrefixPredicate";
    const int EMPTY_PREFIX_LINE = 31;
}

namespace Vireo
{
namespace SQLEngine
{
    AEPrefixPredicate::AEPrefixPredicate(AEBooleanExpr* in_parentBooleanExpr, AERelationalExpr* in_relation,
                                         vireo_uint16 in_columnNum, const Support::vireo_wstring& in_prefix,
                                         bool in_isWholePattern) :
        AEIndexablePredicate(IPT_PREFIX, in_parentBooleanExpr, in_relation, in_columnNum),
        m_prefix(in_prefix),
        m_isWholePattern(in_isWholePattern)
    {
        // Every string starts with an empty prefix, so such a seek would narrow nothing.
        if (0 == m_prefix.GetLength())
        {
            SETHROW(SEInvalidArgumentException(Support::VE_EK_INVALID_ARG,
                                               SESourceSite(PREFIX_PREDICATE_FILE, EMPTY_PREFIX_LINE)));
        }
    }

    AEPrefixPredicate::~AEPrefixPredicate()
    {
    }

    bool AEPrefixPredicate::IsLessSelectiveThanParentBoolExprs() const
    {
        // For ab%c the seek on ab also finds abd, so the parent expression still has to be
        // applied; for ab% the prefix says it all.
        return !m_isWholePattern;
    }

    const AEPrefixPredicate* AEPrefixPredicate::GetAsPrefixPredicate() const
    {
        return this;
    }
}
}
