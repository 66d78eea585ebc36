#include "RUR/BatchResult.h"

#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    namespace
    {
        // What MoveNext answers.
        const vireo_int32 MOVED_TO_ROWCOUNT = 0;
        const vireo_int32 MOVED_TO_ERRORS = 1;
        const vireo_int32 NO_MORE_ENTRIES = 2;
    }

    BatchResult::BatchResult(std::size_t in_numTexts) : m_addState(ADDING)
    {
        m_results.reserve(in_numTexts);
        m_resultItr = m_results.end();
        m_errorItr = m_errors.end();
    }

    void BatchResult::AddRowCount(bool in_isKnown, vireo_uint64 in_rowCount)
    {
        VIREO_ASSERT(ADDING == m_addState);
        m_results.push_back(in_isKnown ? std::make_pair(KNOWN_ROWCOUNT, in_rowCount)
                                       : std::make_pair(UNKNOWN_ROWCOUNT, vireo_uint64(0)));
    }

    void BatchResult::AddErrors(std::vector<ErrorException>& io_errors)
    {
        VIREO_ASSERT(ADDING == m_addState);
        m_results.push_back(std::make_pair(ERRORS, vireo_uint64(0)));
        try
        {
            m_errors.emplace_back();
        }
        catch (...)
        {
            m_results.pop_back();
            throw;
        }
        m_errors.back().swap(io_errors);
    }

    void BatchResult::Finish()
    {
        VIREO_ASSERT(ADDING == m_addState);
        m_resultItr = m_results.begin();
        m_errorItr = m_errors.begin();
        m_addState = FINISHED;
    }

    vireo_int32 BatchResult::MoveNext()
    {
        VIREO_ASSERT(ADDING != m_addState);
        if (m_results.end() == m_resultItr)
        {
            m_addState = FINISHED;
            return NO_MORE_ENTRIES;
        }
        if (RETURNING == m_addState)
        {
            if (ERRORS == m_resultItr->first)
            {
                VIREO_ASSERT(m_errorItr != m_errors.end());
                ++m_errorItr;
            }
            ++m_resultItr;
            if (m_results.end() == m_resultItr)
            {
                m_addState = FINISHED;
                return NO_MORE_ENTRIES;
            }
        }
        else
        {
            m_addState = RETURNING;
        }
        return ClassifyCurrent();
    }

    vireo_int32 BatchResult::ClassifyCurrent() const
    {
        if (ERRORS == m_resultItr->first)
        {
            VIREO_ASSERT(m_errorItr != m_errors.end());
            return MOVED_TO_ERRORS;
        }
        VIREO_ASSERT((KNOWN_ROWCOUNT == m_resultItr->first) ||
                     (UNKNOWN_ROWCOUNT == m_resultItr->first));
        return MOVED_TO_ROWCOUNT;
    }

    bool BatchResult::GetCurrentRowCount(vireo_uint64& out_rowCount) const
    {
        VIREO_ASSERT(RETURNING == m_addState);
        VIREO_ASSERT(m_results.end() != m_resultItr);
        if (KNOWN_ROWCOUNT == m_resultItr->first)
        {
            out_rowCount = m_resultItr->second;
            return true;
        }
        VIREO_ASSERT(UNKNOWN_ROWCOUNT == m_resultItr->first);
        return false;
    }

    const std::vector<ErrorException>& BatchResult::GetCurrentErrors() const
    {
        VIREO_ASSERT(RETURNING == m_addState);
        VIREO_ASSERT(m_results.end() != m_resultItr);
        if (ERRORS != m_resultItr->first)
        {
            return g_emptyErrorVector;
        }
        VIREO_ASSERT(m_errorItr != m_errors.end());
        return *m_errorItr;
    }
}
}
