#include "support/TestSqlDataEngine/TestFunctorSpies.h"

#include <sql.h>

#include <stdexcept>
#include <string>

#include "Support/DataRequest.h"
#include "Support/SqlTypeMetadata.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        TestCell SpyCellOf(Support::SqlData& in_data, vireo_int16 in_sqlType)
        {
            if (SQL_INTEGER == in_sqlType)
            {
                return IntCell(*static_cast<const vireo_int32*>(in_data.GetBuffer()));
            }
            return TextCell(std::string(static_cast<const char*>(in_data.GetBuffer()), in_data.GetLength()));
        }
    }

    TestComparisonFunctor::TestComparisonFunctor(const std::vector<SQLEngine::ETBoolean>& in_answers) :
        m_answers(in_answers)
    {
    }

    TestComparisonFunctor::TestComparisonFunctor(const std::shared_ptr<TestComparisonRecord>& in_record) :
        m_record(in_record)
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
        if (nullptr != m_journal)
        {
            m_journal->push_back("functor Evaluate");
        }
        if (m_record)
        {
            ++m_record->m_evaluations;
            ++m_evaluations;
            return Compute();
        }
        if (m_answers.size() <= static_cast<size_t>(m_evaluations))
        {
            throw std::logic_error("a test comparison asked past its script");
        }
        return m_answers[m_evaluations++];
    }

    SQLEngine::ETBoolean TestComparisonFunctor::Compute() const
    {
        Support::SqlData& left = *m_leftData->GetSqlData();
        Support::SqlData& right = *m_rightData->GetSqlData();
        if (left.IsNull() || right.IsNull())
        {
            return SQLEngine::ET_UNKNOWN;
        }
        if (SQL_INTEGER == m_record->m_sqlType)
        {
            const std::pair<vireo_int32, vireo_int32> pair(*static_cast<const vireo_int32*>(left.GetBuffer()),
                                                           *static_cast<const vireo_int32*>(right.GetBuffer()));
            for (const std::pair<vireo_int32, vireo_int32>& unknown : m_record->m_unknownPairs)
            {
                if (unknown == pair)
                {
                    return SQLEngine::ET_UNKNOWN;
                }
            }
        }
        const int order = CompareTestCells(SpyCellOf(left, m_record->m_sqlType), SpyCellOf(right, m_record->m_sqlType),
                                           m_record->m_sqlType);
        return TestOrderSatisfies(order, m_record->m_op) ? SQLEngine::ET_TRUE : SQLEngine::ET_FALSE;
    }

    TestFunctorFactory::TestFunctorFactory(Journal& io_journal) : m_journal(io_journal)
    {
    }

    Support::AutoPtr<SQLEngine::RURExtBinaryBooleanFunctor> TestFunctorFactory::CreateComparisonFunctor(
        SQLEngine::SEComparisonType in_comparison, const Support::SqlTypeMetadata& in_type,
        const RUR::RURColumnMetadata& in_column)
    {
        if (!m_journal.m_spy || ((SQL_INTEGER != in_type.GetSqlType()) && !in_type.IsCharacterType()))
        {
            return RURExtFunctorFactory::CreateComparisonFunctor(in_comparison, in_type, in_column);
        }
        std::shared_ptr<TestComparisonRecord> record(new TestComparisonRecord());
        record->m_op = in_comparison;
        record->m_sqlType = in_type.IsCharacterType() ? SQL_VARCHAR : SQL_INTEGER;
        m_journal.m_comparisons.push_back(record);
        return Support::AutoPtr<SQLEngine::RURExtBinaryBooleanFunctor>(new TestComparisonFunctor(record));
    }
}
}
