/*
 * Reports that a text is not well formed in its encoding, as a conversion result that remembers
 * the offset of the bad spot and the encoding. CheckCustom reports it for a column, by throwing or
 * by posting to a listener, and ThrowForParameter throws it for a parameter, with the row of a
 * parameter array if there is one. Both build their message parameters through
 * IllFormedTextParams, so the order of the values is set in one place.
 */
#include "Support/IllFormedTextResult.h"

#include <vector>

#include "Support/DiagState.h"
#include "Support/ErrorException.h"
#include "Support/IWarningListener.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/NumberConverter.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        const wchar_t* const ILL_FORMED_TEXT_KEY = L"ParamTextNotInEncoding";

        // The key that names the row of a parameter array as well.
        const wchar_t* const ILL_FORMED_ARRAY_TEXT_KEY = L"ParamSetTextNotInEncoding";

        std::vector<vireo_wstring> IllFormedTextParams(vireo_int32 in_parameter, vireo_uint64 in_offset,
                                                       EncodingType in_encoding)
        {
            std::vector<vireo_wstring> params;
            params.push_back(NumberConverter::ConvertInt32ToWString(in_parameter));
            // Offsets are stored from 0 and shown from 1: offset 7 appears as 8.
            params.push_back(NumberConverter::ConvertUInt64ToWString(in_offset + 1));
            params.push_back(vireo_wstring(vireo_wstring::GetEncodingName(in_encoding)));
            return params;
        }
    }

    // The offset and encoding are kept as values, so the result can be reported later without the
    // text.
    IllFormedTextResult::IllFormedTextResult(vireo_uint64 in_offset, EncodingType in_encoding) :
        ConversionResult(vireo_wstring(ILL_FORMED_TEXT_KEY), false, SUPPORT_ERROR, CONV_CUSTOM_CHECK, 0),
        m_offset(in_offset),
        m_encoding(in_encoding)
    {
    }

    IllFormedTextResult::IllFormedTextResult(const IllFormedTextResult& in_other) :
        ConversionResult(in_other, AllowCustomCheck()),
        m_offset(in_other.m_offset),
        m_encoding(in_other.m_encoding)
    {
    }

    // The caller receives a new object and has to delete it.
    ConversionResult* IllFormedTextResult::Clone() const
    {
        return new IllFormedTextResult(*this);
    }

    bool IllFormedTextResult::CheckCustom(IWarningListener& in_listener, vireo_int32 in_column, vireo_int32 in_row,
                                          bool in_throwOnError) const
    {
        const std::vector<vireo_wstring> params = IllFormedTextParams(in_column, m_offset, m_encoding);
        // Both ways use the same state, key and parameters; the column number serves as the
        // parameter number in the text. Throwing leaves the function, so only the posted error
        // returns true.
        if (in_throwOnError)
        {
            VIREO_THROW(ErrorException(DIAG_INVALID_CHAR_VAL_FOR_CAST, SUPPORT_ERROR, vireo_wstring(ILL_FORMED_TEXT_KEY),
                                       params, in_row, in_column));
        }
        in_listener.PostError(DIAG_INVALID_CHAR_VAL_FOR_CAST, SUPPORT_ERROR, vireo_wstring(ILL_FORMED_TEXT_KEY),
                              params, in_row, in_column);
        return true;
    }

    void IllFormedTextResult::ThrowForParameter(vireo_uint16 in_parameter, vireo_int32 in_set,
                                                vireo_int64 in_arrayRow) const
    {
        std::vector<vireo_wstring> params = IllFormedTextParams(in_parameter, m_offset, m_encoding);
        // Row 0 means that the value does not belong to an array. Any other row goes in second
        // place and selects the array key: parameter 2, row 5, offset 7 gives 2, 5, 8 and the
        // encoding name.
        if (0 != in_arrayRow)
        {
            params.insert(params.begin() + 1, NumberConverter::ConvertInt64ToWString(in_arrayRow));
        }
        VIREO_THROW(ErrorException(DIAG_INVALID_CHAR_VAL_FOR_CAST, SUPPORT_ERROR,
                                   vireo_wstring((0 != in_arrayRow) ? ILL_FORMED_ARRAY_TEXT_KEY : ILL_FORMED_TEXT_KEY),
                                   params, in_set, in_parameter));
    }
}
}
