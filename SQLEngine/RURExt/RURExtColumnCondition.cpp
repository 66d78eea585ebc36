#include "SQLEngine/RURExt/RURExtColumnCondition.h"

#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"

namespace
{
    const char* const COLUMN_CONDITION_FILE = "RURExt/RURExtColumnCondition";

    Vireo::SQLEngine::RURExtColumnConditionType CheckedConditionType(
        Vireo::SQLEngine::RURExtColumnConditionType in_conditionType)
    {
        switch (in_conditionType)
        {
            case Vireo::SQLEngine::RUREXT_COND_NOT_NULL:
            case Vireo::SQLEngine::RUREXT_COND_RANGE:
            case Vireo::SQLEngine::RUREXT_COND_IN_SET:
            case Vireo::SQLEngine::RUREXT_COND_PREFIX:
                return in_conditionType;
            default:
                SE_THROW_INVALID_ARG(COLUMN_CONDITION_FILE);
        }
    }
}

namespace Vireo
{
namespace SQLEngine
{
    RURExtColumnCondition::RURExtColumnCondition(RURExtColumnConditionType in_conditionType) :
        m_conditionType(CheckedConditionType(in_conditionType))
    {
    }

    RURExtColumnCondition::~RURExtColumnCondition()
    {
    }

    const RURExtColumnInSetCondition* RURExtColumnCondition::GetAsColumnInSet() const
    {
        SE_THROW_INVALID_OPR("GetAsColumnInSet", COLUMN_CONDITION_FILE);
    }

    RURExtColumnInSetCondition* RURExtColumnCondition::GetAsColumnInSet()
    {
        SE_THROW_INVALID_OPR("GetAsColumnInSet", COLUMN_CONDITION_FILE);
    }

    const RURExtColumnPrefixCondition* RURExtColumnCondition::GetAsColumnPrefix() const
    {
        SE_THROW_INVALID_OPR("GetAsColumnPrefix", COLUMN_CONDITION_FILE);
    }

    RURExtColumnPrefixCondition* RURExtColumnCondition::GetAsColumnPrefix()
    {
        SE_THROW_INVALID_OPR("GetAsColumnPrefix", COLUMN_CONDITION_FILE);
    }

    const RURExtColumnRangeCondition* RURExtColumnCondition::GetAsColumnRange() const
    {
        SE_THROW_INVALID_OPR("GetAsColumnRange", COLUMN_CONDITION_FILE);
    }

    RURExtColumnRangeCondition* RURExtColumnCondition::GetAsColumnRange()
    {
        SE_THROW_INVALID_OPR("GetAsColumnRange", COLUMN_CONDITION_FILE);
    }
}
}
