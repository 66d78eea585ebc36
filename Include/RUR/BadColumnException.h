/*
 * Gives a request for a missing column its own type, so a handler can single it out or treat it
 * with other failures as an RURException. Catch this type before the base, or the base handler
 * takes it first.
 */
#ifndef VIREO_RUR_BADCOLUMNEXCEPTION_H
#define VIREO_RUR_BADCOLUMNEXCEPTION_H

#include "RUR/RURException.h"

namespace Vireo
{
namespace RUR
{
    // A column number or name that the result does not have.
    class BadColumnException : public RURException
    {
    public:
        BadColumnException(const Support::vireo_wstring& in_msgKey, vireo_int32 in_rowNum,
                           vireo_int32 in_colNum);

        BadColumnException(const Support::vireo_wstring& in_msgKey,
                           const std::vector<Support::vireo_wstring>& in_msgParams,
                           vireo_int32 in_rowNum, vireo_int32 in_colNum);

        // Takes a finished diagnostic instead of a key; row and column are still passed
        // separately.
        BadColumnException(const Support::LocalizableDiagnostic& in_diagnostic,
                           vireo_int32 in_rowNum, vireo_int32 in_colNum);

        ~BadColumnException() override;
    };
}
}

#endif
