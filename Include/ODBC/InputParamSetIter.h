#ifndef VIREO_ODBC_INPUTPARAMSETITER_H
#define VIREO_ODBC_INPUTPARAMSETITER_H

#include "ODBC/InputParameterSet.h"
#include "ODBC/ParamValueConverter.h"
#include "ODBC/ParameterSets.h"
#include "RUR/IParameterSetIter.h"

namespace Vireo
{
namespace ODBC
{
    class AppDescriptor;
    class AppDescriptorRecord;
    class DiagManager;
    class ExecuteParamSource;
    class PreConvertedPushedParameterData;
    class Statement;

    // The input values the data store reads, set by set: advancing converts
    // the next set's values from the application's buffers into the sources.
    class InputParamSetIter : public RUR::IParameterSetIter
    {
    public:
        // Takes over the converters io_converter cached so far; the sets and
        // the pre-converted data are borrowed for the iterator's life.
        InputParamSetIter(Statement& in_statement, vireo_uint16 in_numParams, const ParameterSets& in_paramSets,
                          ParamValueConverter& io_converter, PreConvertedPushedParameterData& io_preConverted);

        ~InputParamSetIter() override;

        // A failing conversion leaves the iterator and the set number on the
        // failed set: the next call goes on with the following one.
        bool Next() override;

        RUR::IParameterSet* GetParameterSet() override { return &m_paramSet; }

        vireo_uint32 GetParameterSetIndex() override
        {
            return static_cast<vireo_uint32>(m_paramSet.GetParameterSetIndex());
        }

        vireo_uint32 GetParameterSetCount() override { return m_iterator.GetNumParameterSets(); }

        bool IsEmpty() override { return m_paramSet.IsEmpty(); }

        // Converts every input value of the application set (1-based).
        void PullInput(vireo_uint32 in_row);

        void ConvertOne(ExecuteParamSource& io_source, AppDescriptorRecord& in_record, vireo_uint16 in_param);

    private:
        InputParamSetIter(const InputParamSetIter&) = delete;
        InputParamSetIter& operator=(const InputParamSetIter&) = delete;

        // Keeps the pre-converted streams of the failed parameter and the
        // later ones on the next set.
        void RealignPreConvertedData(size_t in_firstSource, vireo_uint32 in_row);

        AppDescriptor& m_apd;
        InputParameterSet m_paramSet;
        DiagManager& m_diagMgr;
        ParameterSets::Iterator m_iterator;
        PreConvertedPushedParameterData& m_preConverted;
        ParamValueConverter m_converter;
        [[maybe_unused]] vireo_uint16 m_numParams;
    };
}
}

#endif
