#ifndef VIREO_SUPPORT_ODBCSTRINGCONVERTER_H
#define VIREO_SUPPORT_ODBCSTRINGCONVERTER_H

#include <unicode/ucnv.h>

#include "Support/CriticalSection.h"
#include "Support/IODBCStringConverter.h"

namespace Vireo
{
namespace Support
{
    // The process's ODBC text converter. Decoding goes through the
    // platform's whole-buffer converter; encoding into SQLWCHAR buffers uses
    // one ICU converter of its own, under one lock, so that truncation can
    // fall on a character boundary.
    class ODBCStringConverter : public IODBCStringConverter
    {
    public:
        // Takes the driver-manager encoding in force now as the SQLWCHAR
        // encoding for the object's life. Throws "ICUCreateUConverterErr"
        // when ICU cannot open it.
        ODBCStringConverter();

        ~ODBCStringConverter() override;

        vireo_int32 ConvertWStringToSQLWCHARString(const vireo_wstring& in_string,
                                                   unsigned char* in_buffer,
                                                   vireo_int32 in_length,
                                                   bool in_isLengthInBytes,
                                                   bool& out_isTruncated) override;

        vireo_int32 GetLengthAsSQLWCHARString(const vireo_wstring& in_string,
                                              bool in_isLengthInBytes) override;

        bool ConvertSQLWCHARCharsToWString(const unsigned char* in_buffer,
                                           vireo_int32 in_length,
                                           bool in_isLengthInBytes,
                                           vireo_wstring& out_string,
                                           bool in_keepEmbeddedNul) override;

        using IODBCStringConverter::ConvertSQLCHARCharsToWString;

        bool ConvertSQLCHARCharsToWString(const unsigned char* in_buffer,
                                          EncodingType in_encoding,
                                          vireo_int32 in_length,
                                          bool in_isLengthInBytes,
                                          vireo_wstring& out_string) override;

        vireo_int64 GetSQLCHARToSQLWCHARMaxBufferLength(const unsigned char* in_buffer,
                                                        vireo_int32 in_length,
                                                        bool in_inBytes,
                                                        bool in_addTerminator) override;

        // The byte length of NUL-terminated SQLWCHAR text.
        vireo_int32 GetSQLWCHARStringLength(const unsigned char* in_buffer);

        EncodingType GetSQLWCHAREncoding() const
        {
            return m_sqlWcharEncoding;
        }

    private:
        ODBCStringConverter(const ODBCStringConverter&) = delete;
        ODBCStringConverter& operator=(const ODBCStringConverter&) = delete;

        // Decodes through the platform's whole-buffer converter; false when
        // the bytes are not text in the encoding.
        static bool Decode(const unsigned char* in_buffer, vireo_int32 in_lengthInBytes,
                           EncodingType in_encoding, vireo_wstring& out_string);

        // Resets m_converter when its last use left state behind. Called
        // with m_criticalSection held.
        void FlushConverter();

        const EncodingType m_sqlWcharEncoding;
        // Code-unit size, most code units and most bytes per character.
        const vireo_uint8 m_codeUnitSize;
        const vireo_uint8 m_maxCodeUnitsPerChar;
        const vireo_uint8 m_maxBytesPerChar;
        UConverter* m_converter;
        CriticalSection m_criticalSection;
        bool m_isResetPending;
    };
}
}

#endif
