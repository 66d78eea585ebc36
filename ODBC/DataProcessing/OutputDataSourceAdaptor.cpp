#include "ODBC/DataProcessing/OutputDataSourceAdaptor.h"

#include "Support/SqlData.h"

namespace Vireo
{
namespace ODBC
{
    const vireo_int64 OutputDataSourceAdaptor::UNKNOWN_LENGTH;

    OutputDataSourceAdaptor::OutputDataSourceAdaptor(Support::SqlData* in_data, vireo_uint16 in_number) :
        m_data(nullptr),
        m_metadata(nullptr),
        m_number(in_number),
        m_remainingLength(UNKNOWN_LENGTH),
        m_retrieved(false),
        m_textSource(nullptr),
        m_rowTexts(nullptr),
        m_textColumn(0)
    {
        SetData(in_data);
    }

    OutputDataSourceAdaptor::~OutputDataSourceAdaptor()
    {
    }

    void OutputDataSourceAdaptor::SetData(Support::SqlData* in_data)
    {
        m_data = in_data;
        m_metadata = (nullptr == in_data) ? nullptr : in_data->GetMetadata();
    }
}
}
