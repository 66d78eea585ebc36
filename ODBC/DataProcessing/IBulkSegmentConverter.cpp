#include "ODBC/DataProcessing/IBulkSegmentConverter.h"

#include <vector>

#include "Support/ISqlToCBulkConverter.h"
#include "Support/InvalidOperationException.h"
#include "Support/SupportError.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace ODBC
{
    IBulkSegmentConverter::~IBulkSegmentConverter()
    {
    }

    vireo_uint32 IBulkSegmentConverter::ConvertSegment(Support::ISqlToCBulkConverter& in_converter,
                                                       const Support::AbstractColumnSegment& in_segment,
                                                       void* in_target, SQLLEN in_targetLength,
                                                       SQLLEN in_targetStride, SQLLEN* io_lengths,
                                                       SQLLEN in_lengthStride,
                                                       Support::IBulkConversionListener& in_listener)
    {
        IBulkSegmentConverter* converter = dynamic_cast<IBulkSegmentConverter*>(&in_converter);
        if (nullptr == converter)
        {
            std::vector<Support::vireo_wstring> params;
            params.push_back(Support::vireo_wstring(L"ConvertSegment"));
            params.push_back(Support::vireo_wstring(L"IBulkSegmentConverter"));
            params.push_back(Support::vireo_wstring(L"0"));
            VIREO_THROW(Support::InvalidOperationException(Support::SupportError(Support::VE_ERR_INVALID_OPR), params));
        }
        return converter->Convert(in_segment, in_target, in_targetLength, in_targetStride, io_lengths,
                                  in_lengthStride, in_listener);
    }
}
}
