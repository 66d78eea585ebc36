#include "SQLEngine/Executor/ETResults.h"

#include <cstdint>

#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETResults::ETResults() : m_outerPos(0), m_numResults(0)
    {
    }

    ETResults::~ETResults()
    {
        Clear();
    }

    RUR::IResult* ETResults::GetCurrentResult()
    {
        if (m_outerPos >= m_results.size())
        {
            return nullptr;
        }
        return m_results[m_outerPos]->GetCurrentResult();
    }

    bool ETResults::GetSourceParameterSet(vireo_uint32& out_paramSet) const
    {
        VIREO_ASSERT_MSG(m_outerPos < m_results.size(), "%s", "m_outerPos < m_results.size()");
        return m_results[m_outerPos]->GetSourceParameterSet(out_paramSet);
    }

    vireo_uint16 ETResults::GetResultsCount()
    {
        if (0 != m_numResults)
        {
            return m_numResults;
        }
        vireo_uint32 total = 0;
        for (RUR::IResults* results : m_results)
        {
            const vireo_uint32 count = results->GetResultsCount();
            VIREO_ASSERT_MSG(total + count <= UINT16_MAX, "%s",
                             "m_numResults + (*it)->GetResultsCount() <= VIREO_UINT16_MAX");
            total += count;
        }
        m_numResults = static_cast<vireo_uint16>(total);
        return m_numResults;
    }

    bool ETResults::Next()
    {
        if (m_outerPos >= m_results.size())
        {
            return false;
        }
        if (m_results[m_outerPos]->Next())
        {
            return true;
        }
        ++m_outerPos;
        if (m_outerPos >= m_results.size())
        {
            return false;
        }
        m_results[m_outerPos]->Reset();
        return true;
    }

    void ETResults::Reset()
    {
        m_outerPos = 0;
        if (!m_results.empty())
        {
            m_results.front()->Reset();
        }
    }

    void ETResults::AddResults(AutoPtr<RUR::IResults> in_results)
    {
        VIREO_ASSERT_MSG(!in_results.IsNull(), "%s", "!in_results.IsNull()");
        const vireo_uint32 count = in_results->GetResultsCount();
        // The same limit as counting afresh; the refused collection goes
        // with its holder.
        VIREO_ASSERT_MSG(m_numResults + count <= UINT16_MAX, "%s",
                         "m_numResults + in_results->GetResultsCount() <= VIREO_UINT16_MAX");
        m_results.push_back(in_results.Get());
        in_results.Relinquish();
        m_numResults = static_cast<vireo_uint16>(m_numResults + count);
    }

    void ETResults::Clear()
    {
        for (RUR::IResults* results : m_results)
        {
            delete results;
        }
        m_results.clear();
        m_outerPos = 0;
        m_numResults = 0;
    }
}
}
