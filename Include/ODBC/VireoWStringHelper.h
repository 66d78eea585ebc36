#ifndef VIREO_ODBC_VIREOWSTRINGHELPER_H
#define VIREO_ODBC_VIREOWSTRINGHELPER_H

#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class IODBCStringConverter;
    class IWarningListener;
}

namespace ODBC
{
    // Writes a string into an application's wide output buffer with the ODBC
    // length and truncation rules. The buffer holds driver-manager-encoded
    // text; the wchar_t pointer is only its address.
    class VireoWStringHelper
    {
    public:
        // in_isLengthInChars: in_capacity and the stored length count code
        // units, else bytes. The full length of the value is stored through
        // out_length (when given) whether or not it was cut, and also for a
        // null output. A cut posts 01004 "StrRightTruncWarn" on in_listener
        // (when given) and sets *out_isTruncated (when given). A full length
        // beyond 16 bits, which out_length cannot tell, throws HY090
        // "OutputTextTooLong" (or "OutputTextTooLongInBytes") with the
        // length and the limit before anything is written.
        static void ExtractWStringForODBCReturnValue(const Support::vireo_wstring& in_value,
                                                     bool in_isLengthInChars, wchar_t* out_buffer,
                                                     vireo_int16 in_capacity,
                                                     vireo_int16* out_length,
                                                     Support::IWarningListener* in_listener,
                                                     bool* out_isTruncated);

        static void ExtractWStringForODBCReturnValue(const Support::vireo_wstring& in_value,
                                                     bool in_isLengthInChars, wchar_t* out_buffer,
                                                     vireo_int32 in_capacity,
                                                     vireo_int32* out_length,
                                                     Support::IWarningListener* in_listener,
                                                     bool* out_isTruncated);

        // The same through a given converter, whose encoding is the one
        // written.
        static void ExtractWStringForODBCReturnValue(Support::IODBCStringConverter* in_converter,
                                                     const Support::vireo_wstring& in_value,
                                                     bool in_isLengthInChars, wchar_t* out_buffer,
                                                     vireo_int32 in_capacity,
                                                     vireo_int32* out_length,
                                                     Support::IWarningListener* in_listener,
                                                     bool* out_isTruncated);

        // Writes the value and reports a cut; stores no length. A null output
        // only clears the flag. A negative capacity other than SQL_NTS throws
        // InvalidArgumentException.
        static void DoExtract(Support::IODBCStringConverter* in_converter,
                              const Support::vireo_wstring& in_value, bool in_isLengthInChars,
                              wchar_t* out_buffer, vireo_int32 in_capacity,
                              Support::IWarningListener* in_listener, bool* out_isTruncated);
    };
}
}

#endif
