#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPERDEFNS_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPERDEFNS_H

namespace Vireo
{
namespace Support
{
    // What went wrong in a conversion; the values are fixed, since the
    // conversion code, the ODBC layer and the engine compare them.
    enum TypeConversionState
    {
        CONV_LOGIC_ERROR = 0,
        CONV_INVALID_DATETIME_FORMAT = 1,
        CONV_INVALID_DATETIME_VALUE = 2,
        CONV_DATETIME_FIELD_OVERFLOW = 3,
        CONV_INVALID_DATA = 4,
        CONV_NUMERIC_OUT_OF_RANGE = 5,
        CONV_INVALID_MULTI_FIELD_INTERVAL_CONVERSION = 6,
        CONV_STRING_TRUNCATION = 7,
        CONV_STRING_TRUNCATION_ERR = 8,
        CONV_FRACTIONAL_TRUNCATION = 9,
        CONV_INTERVAL_FIELD_OVERFLOW = 10,
        CONV_INVALID_CHAR_VAL_FOR_CAST = 11,
        CONV_OUT_OF_MEMORY = 12,
        CONV_INDICATOR_VAR_NOT_SUPPLIED = 13,
        CONV_RETRIEVAL_ERROR = 14,
        CONV_CUSTOM_STATE = 15,
        CONV_CUSTOM_CHECK = 16
    };

    // Which bound a value overflowed.
    enum TypeConversionOverflowSpecifier
    {
        CONV_OVERFLOW_TOO_LARGE = 0,
        CONV_OVERFLOW_TOO_SMALL = 1,
        CONV_OVERFLOW_INVALID = 2 // no bound, e.g. a buffer too small for the digits
    };

    // Which way a truncated fraction moved the stored value.
    enum TypeConversionFractionalTruncationSpecifier
    {
        CONV_TRUNCATION_ROUNDED_UP = 0,
        CONV_TRUNCATION_ROUNDED_DOWN = 1,
        CONV_TRUNCATION_INVALID = 2 // no direction
    };
}
}

#endif
