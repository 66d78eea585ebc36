#ifndef VIREO_ODBC_OUTPUTDATAFIXEDWIDTHCONVERTER_H
#define VIREO_ODBC_OUTPUTDATAFIXEDWIDTHCONVERTER_H

#include "ODBC/DataProcessing/OutputDataConverter.h"
#include "Support/ISqlToCConverter.h"

namespace Vireo
{
namespace Support
{
    class SqlCData;
}

namespace ODBC
{
    // Converts a whole value at once with one single-value converter, which
    // the owner sets with the target.
    class OutputDataFixedWidthConverter : public OutputDataConverter
    {
    public:
        ~OutputDataFixedWidthConverter() override;

        // Over the output parameter's value (not owned).
        static Support::AutoPtr<OutputDataFixedWidthConverter> MakeNewOutputParameterFixedWidthConverter(
            RUR::IConnection& in_connection, DiagManager* in_diagMgr, vireo_uint16 in_parameter,
            Support::SqlData* in_value);

        // A warning is posted with the row and column; an error is thrown.
        OutputConversionOutcome ConvertFixedWidthType(SQLLEN* in_lengthPtr, SQLLEN* in_indicatorPtr,
                                                      vireo_int32 in_row);

        // Takes the converter over; the target is not owned.
        void SetConverter(Support::AutoPtr<Support::ISqlToCConverter> in_converter, Support::SqlCData* in_target);

        bool HasConverter() const { return !m_converter.IsNull(); }

        void Clear();

    private:
        OutputDataFixedWidthConverter(RUR::IConnection& in_connection,
                                      Support::AutoPtr<OutputDataSourceAdaptor> in_adaptor, DiagManager* in_diagMgr);

        Support::AutoPtr<Support::ISqlToCConverter> m_converter;
        Support::SqlCData* m_target;
    };
}
}

#endif
