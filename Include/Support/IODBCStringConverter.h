#ifndef VIREO_SUPPORT_IODBCSTRINGCONVERTER_H
#define VIREO_SUPPORT_IODBCSTRINGCONVERTER_H

#include "Support/EncodingInfo.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    // Text between ODBC buffers and vireo_wstring: SQLWCHAR text in the
    // driver manager's encoding, SQLCHAR text in an application encoding.
    // Lengths are ODBC lengths: characters or bytes, or VIREO_NTS (SQL_NTS).
    // Truncation is reported through a flag, never raised: the caller posts
    // the ODBC warning itself.
    class IODBCStringConverter
    {
    public:
        virtual ~IODBCStringConverter() {}

        // Writes the string and a terminator into in_buffer, ending on a
        // whole character. in_length is in bytes when in_isLengthInBytes,
        // else in characters; the result (terminator excluded) is in the
        // same unit.
        virtual vireo_int32 ConvertWStringToSQLWCHARString(const vireo_wstring& in_string,
                                                           unsigned char* in_buffer,
                                                           vireo_int32 in_length,
                                                           bool in_isLengthInBytes,
                                                           bool& out_isTruncated) = 0;

        // The length of the whole string as SQLWCHAR text, no terminator.
        virtual vireo_int32 GetLengthAsSQLWCHARString(const vireo_wstring& in_string,
                                                      bool in_isLengthInBytes) = 0;

        // The decoding functions return false when the text taken is not
        // text in its encoding (IWStringConverter::ConvertToWStringChecked):
        // out_string then holds replacement characters, and whoever sends
        // the text on, to a data source or a credential provider, refuses it
        // rather than send other characters. A null text gives the null
        // string and true.

        // Unless in_keepEmbeddedNul, the text ends at the first zero unit;
        // with it, a zero unit inside the text stays, and only one that ends
        // the given length is taken for the terminator and dropped.
        virtual bool ConvertSQLWCHARCharsToWString(const unsigned char* in_buffer,
                                                   vireo_int32 in_length,
                                                   bool in_isLengthInBytes,
                                                   vireo_wstring& out_string,
                                                   bool in_keepEmbeddedNul) = 0;

        // SQLCHAR lengths are always bytes; in_isLengthInBytes has no effect.
        // Embedded zero bytes are kept; a zero unit that ends the given
        // length is the terminator and is dropped.
        virtual bool ConvertSQLCHARCharsToWString(const unsigned char* in_buffer,
                                                  EncodingType in_encoding,
                                                  vireo_int32 in_length,
                                                  bool in_isLengthInBytes,
                                                  vireo_wstring& out_string) = 0;

        // The same in the application character encoding in force now.
        virtual bool ConvertSQLCHARCharsToWString(const unsigned char* in_buffer,
                                                  vireo_int32 in_length,
                                                  bool in_isLengthInBytes,
                                                  vireo_wstring& out_string)
        {
            return ConvertSQLCHARCharsToWString(in_buffer, vireo_wstring::GetAppCharEncoding(),
                                                in_length, in_isLengthInBytes, out_string);
        }

        // The most SQLWCHAR space the SQLCHAR text can need, counting each
        // byte as at most one character: in bytes when in_inBytes, else in
        // code units; with room for a terminator when in_addTerminator.
        virtual vireo_int64 GetSQLCHARToSQLWCHARMaxBufferLength(const unsigned char* in_buffer,
                                                                vireo_int32 in_length,
                                                                bool in_inBytes,
                                                                bool in_addTerminator) = 0;
    };
}
}

#endif
