#ifndef VIREO_ODBC_OUTPUTDATAMULTIPARTCONVERTER_H
#define VIREO_ODBC_OUTPUTDATAMULTIPARTCONVERTER_H

#include "ODBC/DataProcessing/OutputDataConverter.h"
#include "ODBC/DataProcessing/OutputDataMultipartStrategy.h"

namespace Vireo
{
namespace RUR
{
    class IResult;
    class ODBCSemantics;
}

namespace ODBC
{
    // Delivers character and binary data in parts across calls through one
    // of the strategies, chosen by the source and target encodings.
    class OutputDataMultipartConverter : public OutputDataConverter
    {
    public:
        ~OutputDataMultipartConverter() override;

        // Whether the pair goes through a multipart converter.
        static bool RequiresMultipartConverter(RUR::IConnection& in_connection, vireo_int16 in_sqlType,
                                               vireo_int16 in_cType);

        // Over a cell of the result (in_column is 1-based). With
        // in_computeLength the driver's semantics decide whether a truncated
        // part counts the rest of the value (null semantics: it does).
        static Support::AutoPtr<OutputDataMultipartConverter> MakeNewResultSetMultipartConverter(
            RUR::IConnection& in_connection, DiagManager* in_diagMgr, vireo_uint16 in_column,
            RUR::IResult* in_result, bool in_computeLength, RUR::ODBCSemantics* in_semantics);

        // Over the output parameter's value (not owned).
        static Support::AutoPtr<OutputDataMultipartConverter> MakeNewOutputParameterMultipartConverter(
            RUR::IConnection& in_connection, DiagManager* in_diagMgr, vireo_uint16 in_parameter,
            Support::SqlData* in_value, RUR::ODBCSemantics* in_semantics);

        // Chooses the strategy for the C type; it replaces the previous one.
        void InitializeStrategy(vireo_int16 in_cType);

        // Null before InitializeStrategy.
        OutputDataMultipartStrategy* GetStrategy() const { return m_strategy.Get(); }

        // Before each new value: nothing read, the strategy at its first part.
        void ResetForNewValue();

        bool GetComputeLength() const { return m_computeLength; }

        // The largest chunk read at once and how far a remaining length is
        // counted; the driver's values when the converter is made.
        vireo_int32 GetChunkSize() const { return m_chunkSize; }
        vireo_int32 GetLengthCountLimit() const { return m_lengthCountLimit; }

    private:
        OutputDataMultipartConverter(RUR::IConnection& in_connection,
                                     Support::AutoPtr<OutputDataSourceAdaptor> in_adaptor, DiagManager* in_diagMgr,
                                     bool in_computeLength);

        Support::AutoPtr<OutputDataMultipartStrategy> m_strategy;
        bool m_computeLength;
        vireo_int32 m_chunkSize;
        vireo_int32 m_lengthCountLimit;
    };
}
}

#endif
