#include "ODBC/DataProcessing/OutputDataFixedWidthConverter.h"

#include <utility>

#include <sqlext.h>

#include "ODBC/DataProcessing/OutputParamAdaptor.h"
#include "ODBC/DiagManager.h"
#include "Support/ConversionResult.h"
#include "Support/SqlCData.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace ODBC
{
    OutputDataFixedWidthConverter::OutputDataFixedWidthConverter(RUR::IConnection& in_connection,
                                                                 Support::AutoPtr<OutputDataSourceAdaptor> in_adaptor,
                                                                 DiagManager* in_diagMgr) :
        OutputDataConverter(in_connection, std::move(in_adaptor), in_diagMgr),
        m_target(nullptr)
    {
    }

    OutputDataFixedWidthConverter::~OutputDataFixedWidthConverter()
    {
    }

    Support::AutoPtr<OutputDataFixedWidthConverter> OutputDataFixedWidthConverter::
        MakeNewOutputParameterFixedWidthConverter(RUR::IConnection& in_connection, DiagManager* in_diagMgr,
                                                  vireo_uint16 in_parameter, Support::SqlData* in_value)
    {
        Support::AutoPtr<OutputDataSourceAdaptor> adaptor(new OutputParamAdaptor(in_value, in_parameter));
        return Support::AutoPtr<OutputDataFixedWidthConverter>(
            new OutputDataFixedWidthConverter(in_connection, std::move(adaptor), in_diagMgr));
    }

    void OutputDataFixedWidthConverter::SetConverter(Support::AutoPtr<Support::ISqlToCConverter> in_converter,
                                                     Support::SqlCData* in_target)
    {
        m_converter = std::move(in_converter);
        m_target = in_target;
    }

    void OutputDataFixedWidthConverter::Clear()
    {
        m_converter.Reset(nullptr);
        m_target = nullptr;
    }

    OutputConversionOutcome OutputDataFixedWidthConverter::ConvertFixedWidthType(SQLLEN* in_lengthPtr,
                                                                                 SQLLEN* in_indicatorPtr,
                                                                                 vireo_int32 in_row)
    {
        VIREO_ASSERT(HasConverter() && (nullptr != m_target));
        SetRow(static_cast<vireo_uint32>(in_row));
        OutputDataSourceAdaptor& adaptor = GetAdaptor();
        adaptor.ResetForNewValue();
        Support::SqlData* value = adaptor.GetData(0, -1);
        Support::AutoPtr<Support::ConversionResult> result(m_converter->Convert(*value, *m_target));
        if (!result.IsNull())
        {
            result->Check(*GetDiagManager(), GetColumn(), in_row, true);
        }
        if (m_target->IsNull())
        {
            return SetTargetNull(in_lengthPtr, in_indicatorPtr);
        }
        if (nullptr != in_lengthPtr)
        {
            *in_lengthPtr = adaptor.HasMoreData() ? SQL_NO_TOTAL : static_cast<SQLLEN>(m_target->GetLength());
        }
        SetTargetNotNull(in_lengthPtr, in_indicatorPtr);
        return OUTPUT_DONE;
    }
}
}
