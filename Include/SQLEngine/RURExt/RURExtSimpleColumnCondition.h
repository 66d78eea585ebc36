#ifndef VIREO_SQLENGINE_RUREXTSIMPLECOLUMNCONDITION_H
#define VIREO_SQLENGINE_RUREXTSIMPLECOLUMNCONDITION_H

#include "SQLEngine/RURExt/RURExtColumnCondition.h"

namespace Vireo
{
namespace SQLEngine
{
    // A condition that is nothing but its kind; the engine uses it for
    // RUREXT_COND_NOT_NULL.
    class RURExtSimpleColumnCondition : public RURExtColumnCondition
    {
    public:
        explicit RURExtSimpleColumnCondition(RURExtColumnConditionType in_conditionType);

        ~RURExtSimpleColumnCondition() override;

        Support::AutoPtr<RURExtColumnCondition> Clone() const override;
    };
}
}

#endif
