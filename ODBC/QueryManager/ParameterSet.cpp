/*
 * Collects parameter sources, taking over each one added, and hands out plain pointers to them in
 * the order they were added.
 */
#include "ODBC/ParameterSet.h"

#include "ODBC/ExecuteParamSource.h"
#include "ODBC/ImplParamDescriptor.h"

namespace Vireo
{
namespace ODBC
{
    ParameterSet::ParameterSet(ImplParamDescriptor& in_ipd, vireo_uint16 in_numParams) :
        m_ipd(in_ipd),
        m_paramSetIndex(0),
        m_numParams(in_numParams)
    {
        m_sources.reserve(in_numParams);
    }

    ParameterSet::~ParameterSet()
    {
    }

    void ParameterSet::GetParamSources(std::vector<RUR::IParameterSource*>& out_sources)
    {
        out_sources.clear();
        out_sources.reserve(m_sources.size());
        out_sources.insert(out_sources.end(), m_sources.begin(), m_sources.end());
    }

    void ParameterSet::AddSource(ExecuteParamSource* in_source)
    {
        // Holds the source while push_back may throw; Relinquish must come after it, so that a
        // failure frees the source.
        Support::AutoPtr<ExecuteParamSource> source(in_source);
        m_sources.push_back(source.Get());
        source.Relinquish();
    }
}
}
