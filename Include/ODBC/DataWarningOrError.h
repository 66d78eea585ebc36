#ifndef VIREO_ODBC_DATAWARNINGORERROR_H
#define VIREO_ODBC_DATAWARNINGORERROR_H

#include "Support/ErrorException.h"
#include "Support/TypeConversionResult.h"

namespace Vireo
{
namespace ODBC
{
    // The outcome of a data conversion that the diagnostic manager posts as
    // an error or as a warning, as IsError() says.
    class DataWarningOrError : public Support::ErrorException
    {
    public:
        DataWarningOrError(bool in_isError, Support::DiagState in_state,
                           const Support::vireo_wstring& in_messageKey, vireo_int32 in_rowNumber,
                           vireo_int32 in_columnNumber);

        // State and severity from the conversion outcome. A successful outcome
        // is a broken invariant and ends the process; one outside the codes
        // fails the throwing assertion.
        DataWarningOrError(Support::TypeConversionResult in_result,
                           const Support::vireo_wstring& in_messageKey, vireo_int32 in_rowNumber,
                           vireo_int32 in_columnNumber);

        ~DataWarningOrError() override;

        bool IsError() const
        {
            return m_isError;
        }

    private:
        void SetDiagStateForConversionResult(Support::TypeConversionResult in_result);

        bool m_isError;
    };
}
}

#endif
