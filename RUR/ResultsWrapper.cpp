/*
 * Adapts an IResults cursor to the executor's Results interface, folding its separate move and
 * read calls into a single Next. A null cursor is a legal state: the queries then answer false or
 * null instead of touching it.
 */
#include "RUR/ResultsWrapper.h"

namespace Vireo
{
namespace RUR
{
    ResultsWrapper::ResultsWrapper(IResults* in_results, bool in_owned) :
        m_results(in_results),
        m_owned(in_owned),
        m_started(false)
    {
    }

    ResultsWrapper::~ResultsWrapper()
    {
        if (m_owned)
        {
            delete m_results;
        }
    }

    bool ResultsWrapper::GetResultsCount(vireo_uint64& out_count)
    {
        if (nullptr == m_results)
        {
            return false;
        }
        out_count = m_results->GetResultsCount();
        return true;
    }

    bool ResultsWrapper::GetSourceParameterSet(vireo_uint32& out_paramSet) const
    {
        return (nullptr != m_results) && m_results->GetSourceParameterSet(out_paramSet);
    }

    IResult* ResultsWrapper::Next(Support::IWarningListener& /* in_listener */,
                                  IParameterSetIter& /* io_outputParams */,
                                  IParameterSetStatusSet& /* io_statuses */)
    {
        if (nullptr == m_results)
        {
            return nullptr;
        }
        // The cursor already stands on its first result, so moving here would skip it. With two
        // results the calls answer the first, the second, then null.
        if (!m_started)
        {
            m_started = true;
            return m_results->GetCurrentResult();
        }
        return m_results->Next() ? m_results->GetCurrentResult() : nullptr;
    }
}
}
