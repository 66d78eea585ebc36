/*
 * Plays back a fixed list of answers through the data source interface, choosing by the number of
 * calls so far and not by what the request holds. A test can so hand the caller a NULL, a piece of
 * data or an odd count in a set order.
 */
#include "support/TestSqlDataEngine/TestScriptedDataSource.h"

#include <stdexcept>
#include <utility>

#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

namespace Vireo
{
namespace TestSqlEngine
{
    TestScriptedDataSource::TestScriptedDataSource(std::vector<Answer> in_answers) :
        m_answers(std::move(in_answers)), m_calls(0)
    {
        if (m_answers.empty())
        {
            throw std::logic_error("a scripted data source needs an answer");
        }
    }

    TestScriptedDataSource::~TestScriptedDataSource()
    {
    }

    vireo_int64 TestScriptedDataSource::RetrieveData(Support::DataRequest& io_dataRequest)
    {
        // With two answers, calls 0, 1, 2 and 3 read indexes 0, 1, 1 and 1. The constructor's
        // refusal of an empty script keeps size() - 1 from wrapping around.
        const size_t index = static_cast<size_t>(m_calls) < m_answers.size() ? static_cast<size_t>(m_calls)
                                                                              : m_answers.size() - 1;
        ++m_calls;
        const Answer& answer = m_answers[index];
        Support::SqlData& data = *io_dataRequest.GetSqlData();
        data.SetNull(answer.m_isNull);
        if (!answer.m_isNull)
        {
            DeliverTestPiece(answer.m_bytes.data(), answer.m_bytes.size(), data, io_dataRequest.GetOffset(),
                             io_dataRequest.GetMaxSize());
        }
        return answer.m_count;
    }
}
}
