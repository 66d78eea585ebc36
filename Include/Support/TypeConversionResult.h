#ifndef VIREO_SUPPORT_TYPECONVERSIONRESULT_H
#define VIREO_SUPPORT_TYPECONVERSIONRESULT_H

namespace Vireo
{
namespace Support
{
    // The outcome of a typed-data conversion. Only ZUZ_CONV_SUCCESS means the
    // value arrived whole; the warnings (truncations) leave a usable value,
    // the others leave none.
    enum TypeConversionResult
    {
        ZUZ_CONV_FAILURE = 0,
        ZUZ_CONV_SUCCESS = 1,
        ZUZ_CONV_INVALID_DATETIME_FORMAT = 2,
        ZUZ_CONV_INVALID_DATETIME_VALUE = 3,
        ZUZ_CONV_INVALID_CHAR_VAL_FOR_CAST = 4,
        ZUZ_CONV_NUM_VAL_OUT_OF_RANGE = 5,
        ZUZ_CONV_STR_RIGHT_TRUNC = 6,
        ZUZ_CONV_FRACTIONAL_TRUNC = 7,
        ZUZ_CONV_MEM_ALLOC_ERR = 8
    };
}
}

#endif
