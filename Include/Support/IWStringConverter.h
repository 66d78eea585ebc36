#ifndef VIREO_SUPPORT_IWSTRINGCONVERTER_H
#define VIREO_SUPPORT_IWSTRINGCONVERTER_H

#include "Support/EncodingInfo.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class vireo_wstring;

    // Whole-buffer conversion between encoded bytes and UTF-16 text. One
    // instance serves the process (the platform owns it); every operation
    // may be called from any thread.
    //
    // The void* source forms take UTF-16LE code units and a length in code
    // units; the vireo_wstring forms pass the string's buffer and length, so
    // a null string is a null source. Byte counts are signed 32-bit.
    //
    // Truncation is not an error: ConvertFromWString reports it through
    // out_isTruncated, and callers must read that flag before they trust the
    // returned count. After a truncation on the ICU route the count is the
    // length of the WHOLE text (larger than the buffer) and the buffer may
    // end inside a character; the UTF-16LE copy returns the bytes copied.
    // Callers that cannot accept truncation size the buffer with
    // GetUpperBoundLengthAsEncoding or GetLengthAsEncoding first.
    class IWStringConverter
    {
    public:
        virtual ~IWStringConverter() {}

        // Decodes in_lengthInBytes bytes (or VIREO_NTS) into out_string,
        // replacing its contents. A null buffer gives the null string and a
        // length of 0 an empty, non-null one.
        virtual void ConvertToWString(const unsigned char* in_buffer,
                                      vireo_int32 in_lengthInBytes,
                                      EncodingType in_encoding,
                                      vireo_wstring& out_string) = 0;

        // ConvertToWString, the same result, that also tells whether every
        // byte was part of a character of the encoding. False for an
        // ill-formed UTF sequence (an unpaired surrogate, a broken UTF-8
        // sequence), a byte or sequence the code page leaves undefined, or a
        // character cut at the end: the result then holds a replacement
        // character in its place (UTF-16LE, which is copied, keeps the
        // surrogate, which any conversion into another encoding replaces).
        // A zero byte is a character. Nothing is allocated beyond what
        // ConvertToWString allocates.
        virtual bool ConvertToWStringChecked(const unsigned char* in_buffer,
                                             vireo_int32 in_lengthInBytes,
                                             EncodingType in_encoding,
                                             vireo_wstring& out_string) = 0;

        // A byte count never below GetLengthAsEncoding, computed without
        // converting where a cheap bound exists. No terminator is counted.
        virtual vireo_int32 GetUpperBoundLengthAsEncoding(const vireo_wstring& in_string,
                                                          EncodingType in_encoding) = 0;

        virtual vireo_int32 GetUpperBoundLengthAsEncoding(const void* in_source,
                                                          vireo_uint32 in_lengthInCodeUnits,
                                                          EncodingType in_encoding) = 0;

        // The exact byte count of the text in the encoding, no terminator.
        virtual vireo_int32 GetLengthAsEncoding(const vireo_wstring& in_string,
                                                EncodingType in_encoding) = 0;

        virtual vireo_int32 GetLengthAsEncoding(const void* in_source,
                                                vireo_uint32 in_lengthInCodeUnits,
                                                EncodingType in_encoding) = 0;

        // Encodes into at most in_bufferLength bytes of in_buffer; see the
        // class comment for the returned count and out_isTruncated.
        virtual vireo_int32 ConvertFromWString(const vireo_wstring& in_string,
                                               unsigned char* in_buffer,
                                               vireo_int32 in_bufferLength,
                                               EncodingType in_encoding,
                                               bool& out_isTruncated) = 0;

        virtual vireo_int32 ConvertFromWString(const void* in_source,
                                               vireo_uint32 in_lengthInCodeUnits,
                                               unsigned char* in_buffer,
                                               vireo_int32 in_bufferLength,
                                               EncodingType in_encoding,
                                               bool& out_isTruncated) = 0;

        // The byte length of NUL-terminated text, the terminator excluded.
        virtual vireo_int32 GetNulTerminatedStringLength(const void* in_text,
                                                         EncodingType in_encoding) = 0;

        // Widens 7-bit text one byte per code unit (no converter involved),
        // with a zero unit after it when in_addTerminator. When the target
        // is too small it is zeroed and false is returned.
        virtual bool ConvertFromASCIIString(const char* in_text,
                                            vireo_int32 in_length,
                                            void* out_buffer,
                                            vireo_int32 in_bufferLength,
                                            EncodingType in_encoding,
                                            bool in_addTerminator) = 0;

        // Narrows code units to their character byte and terminates the
        // text. False when a unit held more than one byte's worth (copying
        // still goes on) or when there is no room for the terminator
        // (nothing written then).
        virtual bool ConvertToASCIIString(const void* in_source,
                                          vireo_int32 in_lengthInBytes,
                                          EncodingType in_encoding,
                                          char* out_buffer,
                                          vireo_int32 in_bufferLength) = 0;
    };
}
}

#endif
