#include "SQLEngine/RURExt/RURExtColumnPrefixCondition.h"

#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"

namespace
{
    const char* const PREFIX_CONDITION_FILE = "RURExt/RURExtColumnPrefixCondition";

    const Vireo::Support::vireo_wstring& CheckedPrefix(const Vireo::Support::vireo_wstring& in_prefix)
    {
        if (0 == in_prefix.GetLength())
        {
            SE_THROW_INVALID_ARG(PREFIX_CONDITION_FILE);
        }
        return in_prefix;
    }
}

namespace Vireo
{
namespace SQLEngine
{
    RURExtColumnPrefixCondition::RURExtColumnPrefixCondition(const Support::vireo_wstring& in_prefix) :
        RURExtColumnCondition(RUREXT_COND_PREFIX), m_prefix(CheckedPrefix(in_prefix))
    {
    }

    RURExtColumnPrefixCondition::RURExtColumnPrefixCondition(const RURExtColumnPrefixCondition& in_other) :
        RURExtColumnCondition(in_other), m_prefix(in_other.m_prefix)
    {
    }

    RURExtColumnPrefixCondition::~RURExtColumnPrefixCondition()
    {
    }

    const RURExtColumnPrefixCondition* RURExtColumnPrefixCondition::GetAsColumnPrefix() const
    {
        return this;
    }

    RURExtColumnPrefixCondition* RURExtColumnPrefixCondition::GetAsColumnPrefix()
    {
        return this;
    }

    Support::AutoPtr<RURExtColumnCondition> RURExtColumnPrefixCondition::Clone() const
    {
        return Support::AutoPtr<RURExtColumnCondition>(new RURExtColumnPrefixCondition(*this));
    }
}
}
