/*
 * Builds the exceptions for an unknown column number or name, each with the offending value as the
 * only parameter of a localizable message.
 */
#include "ColumnErrors.h"

#include <vector>

#include "RUR/BadColumnException.h"
#include "Support/NumberConverter.h"

namespace Vireo
{
namespace RUR
{
    namespace ColumnErrors
    {
        void ThrowInvalidColumnNum(vireo_uint16 in_column)
        {
            std::vector<Support::vireo_wstring> params;
            params.push_back(Support::NumberConverter::ConvertUInt16ToWString(in_column));
            // The column number travels only in the message: for column 7 the parameter is the
            // text 7, while the position stays at -1.
            VIREO_THROW(BadColumnException(
                Support::LocalizableDiagnostic(Support::RUR_ERROR, L"InvalidColumnNum", params), -1,
                -1));
        }

        void ThrowInvalidColumnName(const Support::vireo_wstring& in_name)
        {
            std::vector<Support::vireo_wstring> params;
            params.push_back(in_name);
            VIREO_THROW(BadColumnException(
                Support::LocalizableDiagnostic(Support::RUR_ERROR, L"InvalidColumnName", params),
                -1, -1));
        }
    }
}
}
