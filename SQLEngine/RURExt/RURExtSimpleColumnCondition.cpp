#include "SQLEngine/RURExt/RURExtSimpleColumnCondition.h"

namespace Vireo
{
namespace SQLEngine
{
    RURExtSimpleColumnCondition::RURExtSimpleColumnCondition(RURExtColumnConditionType in_conditionType) :
        RURExtColumnCondition(in_conditionType)
    {
    }

    RURExtSimpleColumnCondition::~RURExtSimpleColumnCondition()
    {
    }

    Support::AutoPtr<RURExtColumnCondition> RURExtSimpleColumnCondition::Clone() const
    {
        return Support::AutoPtr<RURExtColumnCondition>(new RURExtSimpleColumnCondition(GetConditionType()));
    }
}
}
