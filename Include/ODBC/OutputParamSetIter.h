#ifndef VIREO_ODBC_OUTPUTPARAMSETITER_H
#define VIREO_ODBC_OUTPUTPARAMSETITER_H

#include <memory>
#include <utility>
#include <vector>

#include "ODBC/OutputParameterSet.h"
#include "ODBC/ParameterSets.h"
#include "RUR/IParameterSetIter.h"

namespace Vireo
{
namespace Support
{
    class SqlData;
}

namespace RUR
{
    class IConnection;
    class ODBCSemantics;
}

namespace ODBC
{
    class AppDescriptor;
    class AppDescriptorRecord;
    class DiagManager;
    class ExecuteParamSource;
    class ImplParamDescriptor;
    class OutputDataConverter;
    class ParameterSetStatusSet;
    class Statement;

    // The output values the data store writes, set by set: each advance
    // writes the set the data store just finished into the application's
    // buffers. An APD is attached only while the data store may advance it.
    class OutputParamSetIter : public RUR::IParameterSetIter
    {
    public:
        // Attaches the statement's APD. The status set (and its sets) must
        // outlive the iterator.
        OutputParamSetIter(Statement& in_statement, ParameterSetStatusSet& io_statusSet,
                           vireo_uint16 in_numParams);

        ~OutputParamSetIter() override;

        // A failure while writing marks the set as error and moves past it
        // before it propagates.
        bool Next() override;

        RUR::IParameterSet* GetParameterSet() override { return &m_paramSet; }

        vireo_uint32 GetParameterSetIndex() override
        {
            return static_cast<vireo_uint32>(m_paramSet.GetParameterSetIndex());
        }

        vireo_uint32 GetParameterSetCount() override { return m_iterator.GetNumParameterSets(); }

        bool IsEmpty() override { return m_paramSet.IsEmpty(); }

        // Null detaches. Drops the kept converters.
        void UpdateAPD(AppDescriptor* in_apd);

        // Places every bound record on the application set (1-based).
        void SetOffsetOnAPD(vireo_uint32 in_row);

    private:
        OutputParamSetIter(const OutputParamSetIter&) = delete;
        OutputParamSetIter& operator=(const OutputParamSetIter&) = delete;

        // Writes the current set's outputs.
        void PushOutput();

        // The converter of the parameter, made on first use since the last
        // UpdateAPD and handed the value again after that.
        OutputDataConverter& GetConverter(vireo_uint16 in_param, vireo_int16 in_sqlType,
                                          vireo_int16 in_cType, Support::SqlData& in_value);

        AppDescriptor* m_apd;
        OutputParameterSet m_paramSet;
        DiagManager& m_diagMgr;
        ParameterSetStatusSet& m_statusSet;
        ParameterSets::Iterator m_iterator;
        std::vector<std::unique_ptr<OutputDataConverter>> m_converters;
        std::vector<unsigned char> m_isMultipart;
        // The C type each fixed-width converter's single-value converter
        // was made for.
        std::vector<vireo_int16> m_converterCTypes;
        bool m_hasCurrentSet;
        std::vector<std::pair<ExecuteParamSource*, AppDescriptorRecord*>> m_boundOutputs;
        ImplParamDescriptor& m_ipd;
        RUR::IConnection& m_connection;
        RUR::ODBCSemantics* m_semantics;
    };
}
}

#endif
