#ifndef VIREO_RUR_RUREXCEPTION_H
#define VIREO_RUR_RUREXCEPTION_H

#include <vector>

#include "Support/ErrorException.h"

namespace Vireo
{
namespace RUR
{
    // An error of the data-store interface. Key forms belong to the RUR_ERROR
    // component; the state is DIAG_GENERAL_ERROR unless given.
    class RURException : public Support::ErrorException
    {
    public:
        // A preformatted message; the bool only selects this form (the text
        // comes before the native error code).
        RURException(bool in_isPreformatted, const Support::vireo_wstring& in_messageText,
                     int in_nativeErrorCode, vireo_int32 in_rowNum, vireo_int32 in_colNum);

        RURException(const Support::vireo_wstring& in_msgKey, vireo_int32 in_rowNum,
                     vireo_int32 in_colNum);

        RURException(Support::DiagState in_stateKey, const Support::vireo_wstring& in_msgKey,
                     vireo_int32 in_rowNum, vireo_int32 in_colNum);

        RURException(const Support::vireo_wstring& in_msgKey,
                     const std::vector<Support::vireo_wstring>& in_msgParams,
                     vireo_int32 in_rowNum, vireo_int32 in_colNum);

        RURException(Support::DiagState in_stateKey, const Support::vireo_wstring& in_msgKey,
                     const std::vector<Support::vireo_wstring>& in_msgParams,
                     vireo_int32 in_rowNum, vireo_int32 in_colNum);

        RURException(const Support::LocalizableDiagnostic& in_diagnostic, vireo_int32 in_rowNum,
                     vireo_int32 in_colNum);

        RURException(Support::DiagState in_stateKey,
                     const Support::LocalizableDiagnostic& in_diagnostic, vireo_int32 in_rowNum,
                     vireo_int32 in_colNum);

        ~RURException() override;
    };
}
}

#endif
