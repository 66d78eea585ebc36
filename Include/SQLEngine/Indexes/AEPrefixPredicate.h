#ifndef VIREO_SQLENGINE_AEPREFIXPREDICATE_H
#define VIREO_SQLENGINE_AEPREFIXPREDICATE_H

#include "SQLEngine/Indexes/AEIndexablePredicate.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    // column starts with a text, from a LIKE; whole when the prefix says all
    // the LIKE says.
    class AEPrefixPredicate : public AEIndexablePredicate
    {
    public:
        // An empty prefix raises SEInvalidArgumentException.
        AEPrefixPredicate(AEBooleanExpr* in_parentBooleanExpr, AERelationalExpr* in_relation,
                          vireo_uint16 in_columnNum, const Support::vireo_wstring& in_prefix,
                          bool in_isWholePattern);

        ~AEPrefixPredicate() override;

        // Unless the prefix is the whole pattern.
        bool IsLessSelectiveThanParentBoolExprs() const override;

        using AEIndexablePredicate::GetAsPrefixPredicate;
        const AEPrefixPredicate* GetAsPrefixPredicate() const override;

        const Support::vireo_wstring& GetPrefix() const
        {
            return m_prefix;
        }

    private:
        Support::vireo_wstring m_prefix;
        bool m_isWholePattern;
    };
}
}

#endif
