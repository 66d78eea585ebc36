#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_SQLVARIABLETOCFUNCTOR_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_SQLVARIABLETOCFUNCTOR_H

#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"

// Variable-length SQL values (the character types 39 to 44 and the binary
// types 46 to 48) into C BINARY: the bytes as the value holds them, in its own
// encoding, without a terminator. io_targetLength always ends as the whole
// length of the value, never the count copied.
namespace Vireo
{
namespace Support
{
    class SqlVariableToBinaryFunctor
    {
    public:
        // The capacity is the entry value of io_targetLength; a negative one
        // counts as 0 bytes. A source length of -k is k bytes to be reported
        // as truncated, unless m_isNegativeLengthTruncation is off; the six
        // length codes count as 0 bytes. A cut, or a value marked truncated,
        // posts "StrRightTrunc"; a null target only reports the length.
        void operator()(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const;

        // Copied by the builder; each call brings its own capacity.
        SQLLEN m_targetLength = 0;

        // A single value's negative length marks a value cut short; a column
        // segment's has no such meaning, so its builder turns this off and
        // every negative length becomes an empty value.
        bool m_isNegativeLengthTruncation = true;
    };

#define VIREO_SQL_VARIABLE_TO_BINARY(S)                                                           \
    template <>                                                                                  \
    class SqlToCFunctor<S, ZUZ_C_BINARY> : public SqlVariableToBinaryFunctor                     \
    {                                                                                            \
    };

    VIREO_SQL_VARIABLE_TO_BINARY(ZUZ_SQL_CHAR)
    VIREO_SQL_VARIABLE_TO_BINARY(ZUZ_SQL_VARCHAR)
    VIREO_SQL_VARIABLE_TO_BINARY(ZUZ_SQL_LONGVARCHAR)
    VIREO_SQL_VARIABLE_TO_BINARY(ZUZ_SQL_WCHAR)
    VIREO_SQL_VARIABLE_TO_BINARY(ZUZ_SQL_WVARCHAR)
    VIREO_SQL_VARIABLE_TO_BINARY(ZUZ_SQL_WLONGVARCHAR)
    VIREO_SQL_VARIABLE_TO_BINARY(ZUZ_SQL_BINARY)
    VIREO_SQL_VARIABLE_TO_BINARY(ZUZ_SQL_VARBINARY)
    VIREO_SQL_VARIABLE_TO_BINARY(ZUZ_SQL_LONGVARBINARY)

#undef VIREO_SQL_VARIABLE_TO_BINARY
}
}

#endif
