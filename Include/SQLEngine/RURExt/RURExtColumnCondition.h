#ifndef VIREO_SQLENGINE_RUREXTCOLUMNCONDITION_H
#define VIREO_SQLENGINE_RUREXTCOLUMNCONDITION_H

#include "SQLEngine/RURExt/RURExtColumnConditionType.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtColumnInSetCondition;
    class RURExtColumnPrefixCondition;
    class RURExtColumnRangeCondition;

    // The condition a seek puts on the key column after its equality
    // segments. A data source reads the kind, then down-casts with the
    // matching GetAs operation.
    class RURExtColumnCondition
    {
    public:
        virtual ~RURExtColumnCondition();

        // Each down-cast raises SEInvalidOperationException naming itself
        // unless the condition is of that kind.
        virtual const RURExtColumnInSetCondition* GetAsColumnInSet() const;
        virtual RURExtColumnInSetCondition* GetAsColumnInSet();
        virtual const RURExtColumnPrefixCondition* GetAsColumnPrefix() const;
        virtual RURExtColumnPrefixCondition* GetAsColumnPrefix();
        virtual const RURExtColumnRangeCondition* GetAsColumnRange() const;
        virtual RURExtColumnRangeCondition* GetAsColumnRange();

        // An independent copy with its own key bytes.
        virtual Support::AutoPtr<RURExtColumnCondition> Clone() const = 0;

        RURExtColumnConditionType GetConditionType() const
        {
            return m_conditionType;
        }

    protected:
        // A value that is not one of the four kinds raises
        // SEInvalidArgumentException.
        explicit RURExtColumnCondition(RURExtColumnConditionType in_conditionType);

        RURExtColumnCondition(const RURExtColumnCondition& in_other) = default;

    private:
        RURExtColumnCondition& operator=(const RURExtColumnCondition&) = delete;

        const RURExtColumnConditionType m_conditionType;
    };
}
}

#endif
