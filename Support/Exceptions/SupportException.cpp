#include "Support/SupportException.h"

namespace Vireo
{
namespace Support
{
    SupportException::SupportException(const SupportError& in_error) :
        ErrorException(in_error.GetDiagState(), SUPPORT_ERROR, in_error.GetMsgKey(),
                       in_error.GetRowNumber(), in_error.GetColNumber())
    {
    }

    SupportException::SupportException(const SupportError& in_error,
                                       const std::vector<vireo_wstring>& in_msgParams) :
        ErrorException(in_error.GetDiagState(), SUPPORT_ERROR, in_error.GetMsgKey(), in_msgParams,
                       in_error.GetRowNumber(), in_error.GetColNumber())
    {
    }

    SupportException::SupportException(const SupportError& in_error,
                                       std::vector<LocalizableString> in_msgParams) :
        ErrorException(in_error.GetDiagState(),
                       LocalizableDiagnostic(SUPPORT_ERROR, in_error.GetMsgKey(),
                                             std::move(in_msgParams)),
                       in_error.GetRowNumber(), in_error.GetColNumber())
    {
    }

    SupportException::~SupportException()
    {
    }
}
}
