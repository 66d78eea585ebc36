#include "ODBC/DataProcessing/OutputDataConverter.h"

#include <utility>

#include <sqlext.h>

namespace Vireo
{
namespace ODBC
{
    OutputDataConverter::OutputDataConverter(RUR::IConnection& in_connection,
                                             Support::AutoPtr<OutputDataSourceAdaptor> in_adaptor,
                                             DiagManager* in_diagMgr) :
        m_connection(in_connection),
        m_adaptor(std::move(in_adaptor)),
        m_diagMgr(in_diagMgr),
        m_row(1),
        m_column(m_adaptor->GetNumber())
    {
    }

    OutputDataConverter::~OutputDataConverter()
    {
    }

    OutputConversionOutcome OutputDataConverter::SetTargetNull(SQLLEN* in_indicator)
    {
        if (nullptr == in_indicator)
        {
            return OUTPUT_NULL_WITHOUT_INDICATOR;
        }
        *in_indicator = SQL_NULL_DATA;
        return OUTPUT_DONE;
    }

    OutputConversionOutcome OutputDataConverter::SetTargetNull(SQLLEN* in_length, SQLLEN* in_indicator)
    {
        const OutputConversionOutcome outcome = SetTargetNull(in_indicator);
        if ((OUTPUT_DONE == outcome) && (nullptr != in_length) && (in_length != in_indicator))
        {
            *in_length = 0;
        }
        return outcome;
    }
}
}
