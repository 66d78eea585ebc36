#include "support/TestSqlDataEngine/TestFunctorSpies.h"

#include <stdexcept>

#include "Support/DataRequest.h"

namespace Vireo
{
namespace TestSqlEngine
{
    TestComparisonFunctor::TestComparisonFunctor(const std::vector<SQLEngine::ETBoolean>& in_answers) :
        m_answers(in_answers)
    {
    }

    TestComparisonFunctor::~TestComparisonFunctor()
    {
    }

    SQLEngine::ETBoolean TestComparisonFunctor::Evaluate()
    {
        if ((nullptr == m_leftData) || (nullptr == m_rightData))
        {
            throw std::logic_error("a test comparison evaluated before both requests were bound");
        }
        m_nulls.push_back(std::make_pair(m_leftData->GetSqlData()->IsNull(), m_rightData->GetSqlData()->IsNull()));
        if (m_answers.size() <= static_cast<size_t>(m_evaluations))
        {
            throw std::logic_error("a test comparison asked past its script");
        }
        return m_answers[m_evaluations++];
    }
}
}
