/*
 * Copies a driver string into an application's SQLWCHAR buffer and reports its length and whether
 * it was cut. The ExtractWStringForODBCReturnValue overloads differ in the width of the length
 * output and in who supplies the converter; they all end in DoExtract, which does the writing and
 * posts the truncation warning. in_isLengthInChars sets one unit, characters or bytes, for both
 * capacity and length, and goes to the converter inverted. The length describes the whole value,
 * not the part that fitted.
 */
#include "ODBC/VireoWStringHelper.h"

#include <limits>
#include <string>
#include <vector>

#include <sqlext.h>

#include "Support/ErrorException.h"
#include "Support/IODBCStringConverter.h"
#include "Support/IWarningListener.h"
#include "Support/InvalidArgumentException.h"
#include "Support/NumberConverter.h"
#include "Support/Platform.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        const vireo_wstring TRUNCATION_WARNING_KEY(L"StrRightTruncWarn");

        IODBCStringConverter* GetProcessConverter()
        {
            Platform* platform = Platform::GetPlatform();
            VIREO_ASSERT(platform);
            return platform->GetODBCStringConverter();
        }
    }

    // Measures first and writes second, since a 16-bit length can report 32767 at most. Where
    // SQLWCHAR takes two bytes, a value of 20000 characters passes when lengths are in characters,
    // but makes 40000 in bytes and throws. With a null out_length there is nothing to overflow, so
    // the check is skipped and a value of any length goes on to DoExtract.
    void VireoWStringHelper::ExtractWStringForODBCReturnValue(
        const vireo_wstring& in_value, bool in_isLengthInChars, wchar_t* out_buffer,
        vireo_int16 in_capacity, vireo_int16* out_length, IWarningListener* in_listener,
        bool* out_isTruncated)
    {
        IODBCStringConverter* const converter = GetProcessConverter();
        vireo_int32 length = 0;
        if (nullptr != out_length)
        {
            // Refused before the buffer is touched: a connect must not go on
            // to the service with an output it cannot describe.
            length = converter->GetLengthAsSQLWCHARString(in_value, !in_isLengthInChars);
            if (std::numeric_limits<vireo_int16>::max() < length)
            {
                VIREO_THROW(ErrorException(
                    DIAG_INVALID_STR_OR_BUFFER_LENGTH, ODBC_ERROR,
                    vireo_wstring(in_isLengthInChars ? L"OutputTextTooLong" : L"OutputTextTooLongInBytes"),
                    { NumberConverter::ConvertInt32ToWString(length),
                      NumberConverter::ConvertInt32ToWString(std::numeric_limits<vireo_int16>::max()) }));
            }
        }
        DoExtract(converter, in_value, in_isLengthInChars, out_buffer, in_capacity, in_listener, out_isTruncated);
        if (nullptr != out_length)
        {
            *out_length = static_cast<vireo_int16>(length);
        }
    }

    void VireoWStringHelper::ExtractWStringForODBCReturnValue(
        const vireo_wstring& in_value, bool in_isLengthInChars, wchar_t* out_buffer,
        vireo_int32 in_capacity, vireo_int32* out_length, IWarningListener* in_listener,
        bool* out_isTruncated)
    {
        ExtractWStringForODBCReturnValue(GetProcessConverter(), in_value, in_isLengthInChars,
                                         out_buffer, in_capacity, out_length, in_listener,
                                         out_isTruncated);
    }

    // The length is taken from in_value after the copy, so neither a cut nor a null out_buffer
    // changes it. If DoExtract throws, *out_length keeps its old value.
    void VireoWStringHelper::ExtractWStringForODBCReturnValue(
        IODBCStringConverter* in_converter, const vireo_wstring& in_value,
        bool in_isLengthInChars, wchar_t* out_buffer, vireo_int32 in_capacity,
        vireo_int32* out_length, IWarningListener* in_listener, bool* out_isTruncated)
    {
        DoExtract(in_converter, in_value, in_isLengthInChars, out_buffer, in_capacity, in_listener,
                  out_isTruncated);
        if (nullptr != out_length)
        {
            *out_length = in_converter->GetLengthAsSQLWCHARString(in_value, !in_isLengthInChars);
        }
    }

    void VireoWStringHelper::DoExtract(IODBCStringConverter* in_converter,
                                       const vireo_wstring& in_value, bool in_isLengthInChars,
                                       wchar_t* out_buffer, vireo_int32 in_capacity,
                                       IWarningListener* in_listener, bool* out_isTruncated)
    {
        // A null buffer asks for the length alone: the capacity is not checked and no warning is
        // posted. The flag is still cleared, so that the caller does not read a stale value.
        if (nullptr == out_buffer)
        {
            if (nullptr != out_isTruncated)
            {
                *out_isTruncated = false;
            }
            return;
        }
        // SQL_NTS (-3) is the one negative capacity handed on to the converter; -1 or -5 throws
        // here, before the buffer is written.
        if ((in_capacity < 0) && (SQL_NTS != in_capacity))
        {
            std::vector<vireo_wstring> params;
            params.push_back(vireo_wstring("VireoWStringHelper.cpp"));
            params.push_back(vireo_wstring(std::to_string(__LINE__)));
            VIREO_THROW(InvalidArgumentException(SupportError(VE_ERR_INVALID_ARG), params));
        }
        bool isTruncated = false;
        in_converter->ConvertWStringToSQLWCHARString(in_value,
                                                     reinterpret_cast<unsigned char*>(out_buffer),
                                                     in_capacity, !in_isLengthInChars,
                                                     isTruncated);
        // A cut is reported as a warning, not an exception, and the call goes on. A caller without
        // a listener can still learn of it from out_isTruncated.
        if (isTruncated && (nullptr != in_listener))
        {
            in_listener->PostWarning(DIAG_STR_RIGHT_TRUNC_WARNING, ODBC_ERROR,
                                     TRUNCATION_WARNING_KEY, -1, -1);
        }
        if (nullptr != out_isTruncated)
        {
            *out_isTruncated = isTruncated;
        }
    }
}
}
