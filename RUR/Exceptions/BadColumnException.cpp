#include "RUR/BadColumnException.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    BadColumnException::BadColumnException(const vireo_wstring& in_msgKey, vireo_int32 in_rowNum,
                                           vireo_int32 in_colNum) :
        RURException(in_msgKey, in_rowNum, in_colNum)
    {
    }

    BadColumnException::BadColumnException(const vireo_wstring& in_msgKey,
                                           const std::vector<vireo_wstring>& in_msgParams,
                                           vireo_int32 in_rowNum, vireo_int32 in_colNum) :
        RURException(in_msgKey, in_msgParams, in_rowNum, in_colNum)
    {
    }

    BadColumnException::BadColumnException(const LocalizableDiagnostic& in_diagnostic,
                                           vireo_int32 in_rowNum, vireo_int32 in_colNum) :
        RURException(in_diagnostic, in_rowNum, in_colNum)
    {
    }

    BadColumnException::~BadColumnException()
    {
    }
}
}
