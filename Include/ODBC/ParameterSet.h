#ifndef VIREO_ODBC_PARAMETERSET_H
#define VIREO_ODBC_PARAMETERSET_H

#include <vector>

#include "RUR/IParameterSet.h"
#include "Support/AutoVector.h"

namespace Vireo
{
namespace ODBC
{
    class ExecuteParamSource;
    class ImplParamDescriptor;

    // The parameter sources of one set of an execution, built from the IPD
    // and owned; the current data-store set number starts at 0 (before the
    // first set).
    class ParameterSet : public RUR::IParameterSet
    {
    public:
        ~ParameterSet() override;

        void GetParamSources(std::vector<RUR::IParameterSource*>& out_sources) override;

        // The count the set was built for, not the number of its sources.
        vireo_uint16 GetTotalNumParams() override { return m_numParams; }

        vireo_int32 GetParameterSetIndex() const { return m_paramSetIndex; }

        void Next() { ++m_paramSetIndex; }

        bool IsEmpty() const { return m_sources.empty(); }

        const std::vector<ExecuteParamSource*>& GetSources() const { return m_sources; }

    protected:
        ParameterSet(ImplParamDescriptor& in_ipd, vireo_uint16 in_numParams);

        // Takes the source over.
        void AddSource(ExecuteParamSource* in_source);

        ImplParamDescriptor& m_ipd;

    private:
        ParameterSet(const ParameterSet&) = delete;
        ParameterSet& operator=(const ParameterSet&) = delete;

        Support::AutoVector<ExecuteParamSource> m_sources;
        vireo_int32 m_paramSetIndex;
        vireo_uint16 m_numParams;
    };
}
}

#endif
