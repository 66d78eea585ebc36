/*
 * Carries the prefix text of a seek condition, which a reader holding the base type reaches
 * through GetAsColumnPrefix and then GetPrefix.
 */
#ifndef VIREO_SQLENGINE_RUREXTCOLUMNPREFIXCONDITION_H
#define VIREO_SQLENGINE_RUREXTCOLUMNPREFIXCONDITION_H

#include "SQLEngine/RURExt/RURExtColumnCondition.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    // The key column starts with a prefix (from a LIKE pattern).
    class RURExtColumnPrefixCondition : public RURExtColumnCondition
    {
    public:
        // An empty prefix raises SEInvalidArgumentException.
        explicit RURExtColumnPrefixCondition(const Support::vireo_wstring& in_prefix);

        RURExtColumnPrefixCondition(const RURExtColumnPrefixCondition& in_other);

        ~RURExtColumnPrefixCondition() override;

        // Only the prefix casts are overridden; the in-set and range casts stay the base's and
        // raise.
        const RURExtColumnPrefixCondition* GetAsColumnPrefix() const override;
        RURExtColumnPrefixCondition* GetAsColumnPrefix() override;

        Support::AutoPtr<RURExtColumnCondition> Clone() const override;

        // Never empty.
        const Support::vireo_wstring& GetPrefix() const
        {
            return m_prefix;
        }

    private:
        // Fixed once constructed: there is no setter, and the base's deleted assignment rules out
        // assigning a whole condition.
        Support::vireo_wstring m_prefix;
    };
}
}

#endif
