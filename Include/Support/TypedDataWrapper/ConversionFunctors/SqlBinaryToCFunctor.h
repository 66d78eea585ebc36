#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_SQLBINARYTOCFUNCTOR_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_SQLBINARYTOCFUNCTOR_H

#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"

// BINARY, VARBINARY and LONGVARBINARY into C text: two upper-case hexadecimal
// digits per byte, high half first, without prefix or separator. A buffer too
// small for the whole text gets whole bytes only, terminated where a
// terminator fits, with "StrRightTrunc"; the length is always that of the
// whole text, so the application can size a second buffer. A text longer
// than 2^31 - 1 bytes reports the no-total length code.
namespace Vireo
{
namespace Support
{
    // The capacity is m_targetLength, read as a magnitude.
    class SqlBinaryToCCharFunctor
    {
    public:
        void operator()(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const;

        SQLLEN m_targetLength = 0;
    };

    // The digits as code units of the driver manager's encoding, the
    // character in the unit's last byte for the big-endian encodings and in
    // its first byte otherwise. The capacity is m_targetLength, read as a
    // magnitude; below one unit its bytes are zeroed.
    class SqlBinaryToCWCharFunctor
    {
    public:
        void operator()(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const;

        SQLLEN m_targetLength = 0;
        EncodingType m_targetEncoding = ENC_UTF16_LE;
    };

#define VIREO_SQL_BINARY_TO_C_TEXT(S)                                                             \
    template <>                                                                                  \
    class SqlToCFunctor<S, ZUZ_C_CHAR> : public SqlBinaryToCCharFunctor                          \
    {                                                                                            \
    };                                                                                           \
    template <>                                                                                  \
    class SqlToCFunctor<S, ZUZ_C_WCHAR> : public SqlBinaryToCWCharFunctor                        \
    {                                                                                            \
    };

    VIREO_SQL_BINARY_TO_C_TEXT(ZUZ_SQL_BINARY)
    VIREO_SQL_BINARY_TO_C_TEXT(ZUZ_SQL_VARBINARY)
    VIREO_SQL_BINARY_TO_C_TEXT(ZUZ_SQL_LONGVARBINARY)

#undef VIREO_SQL_BINARY_TO_C_TEXT
}
}

#endif
