#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_SQLGUIDTOCFUNCTOR_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_SQLGUIDTOCFUNCTOR_H

#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"

// SQL GUID values (a ZUZGuid) into C CHAR, WCHAR and GUID. The text is
// 12345678-9ABC-DEF0-0123-456789ABCDEF, upper case, never cut: a buffer
// without room for all of it and its terminator posts "NumericValOutOfRange"
// with specifier 2 and receives nothing. GUID into C BINARY is the binary
// image (SqlFixedToCFunctor).
namespace Vireo
{
namespace Support
{
    // The capacity is the entry value of io_targetLength, compared as it
    // comes; a refusal leaves it as the length.
    template <>
    class SqlToCFunctor<ZUZ_SQL_GUID, ZUZ_C_CHAR>
    {
    public:
        void operator()(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const;

        // Copied by the builder; each call brings its own capacity.
        SQLLEN m_targetLength = 0;
    };

    // The text in the driver-manager encoding that stood when the converter
    // was built; the capacity is read as a magnitude.
    template <>
    class SqlToCFunctor<ZUZ_SQL_GUID, ZUZ_C_WCHAR>
    {
    public:
        void operator()(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const;

        // Copied by the builder; each call brings its own capacity.
        SQLLEN m_targetLength = 0;
        EncodingType m_targetEncoding = ENC_UTF16_LE;
    };

    // The 16 bytes of the ODBC GUID structure; no check, the C type always
    // has room.
    template <>
    class SqlToCFunctor<ZUZ_SQL_GUID, ZUZ_C_GUID>
    {
    public:
        void operator()(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const;
    };
}
}

#endif
