#ifndef VIREO_SQLENGINE_SEDEFS_H
#define VIREO_SQLENGINE_SEDEFS_H

#include "Support/VireoTypes.h"

// The largest unsigned 16-bit value, as the engine's checks of counts that
// become column numbers name it.
#ifndef VIREO_UINT16_MAX
#define VIREO_UINT16_MAX UINT16_MAX
#endif

// The engine's shared enumerations and numbers. Their values are fixed: the
// switches of later stages and the operator result-type tables compare them.
namespace Vireo
{
namespace SQLEngine
{
    // The largest column number; SE_INVALID_COLUMN_NUMBER means no column
    // (column numbers are unsigned 16-bit throughout the engine).
    const vireo_uint16 SE_MAX_COLUMN_NUMBER = 65534;
    const vireo_uint16 SE_INVALID_COLUMN_NUMBER = 65535;

    const double SE_PI = 3.141592653589793;
    const double SE_DEGREES_TO_RADIANS = 0.017453292519943295;
    const double SE_RADIANS_TO_DEGREES = 57.29577951308232;

    // The enumerations whose name functions refuse a value out of range
    // have a fixed underlying type, so that such a value reaches the check
    // instead of being undefined.
    enum SEAggrFunctionID : int
    {
        SE_FUNCT_AVG = 0,
        SE_FUNCT_COUNT = 1,
        // COUNT(*) is a node of its own and has no name here.
        SE_FUNCT_COUNT_STAR = 2,
        SE_FUNCT_MAX = 3,
        SE_FUNCT_MIN = 4,
        SE_FUNCT_STDDEV = 5,
        SE_FUNCT_STDDEV_POP = 6,
        SE_FUNCT_SUM = 7,
        SE_FUNCT_VAR = 8,
        SE_FUNCT_VAR_POP = 9
    };

    enum SEArithmeticExprType : int
    {
        SE_ARITH_ADDITION = 0,
        SE_ARITH_SUBTRACTION = 1,
        SE_ARITH_MULTIPLICATION = 2,
        SE_ARITH_DIVISION = 3,
        // The only unary one.
        SE_ARITH_NEGATION = 4
    };

    enum SEComparisonType : int
    {
        SE_COMP_EQ = 0,
        SE_COMP_NE = 1,
        SE_COMP_GT = 2,
        SE_COMP_GE = 3,
        SE_COMP_LT = 4,
        SE_COMP_LE = 5
    };

    // The fields of EXTRACT; SE_EXTRACT_INVALID for a word that is none.
    enum SEExtractType
    {
        SE_EXTRACT_YEAR = 0,
        SE_EXTRACT_MONTH = 1,
        SE_EXTRACT_DAY = 2,
        SE_EXTRACT_HOUR = 3,
        SE_EXTRACT_MINUTE = 4,
        SE_EXTRACT_SECOND = 5,
        SE_EXTRACT_WEEK = 6,
        SE_EXTRACT_QUARTER = 7,
        SE_EXTRACT_DAYOFWEEK = 8,
        SE_EXTRACT_INVALID = 9
    };

    // The quantifier of a quantified comparison; 32 bits wide on every
    // build, so that a value outside the two can be held and refused.
    enum SEQuantifierType : int
    {
        SE_QUANTIFIER_ALL = 0,
        SE_QUANTIFIER_ANY = 1
    };

    // The set quantifier of an aggregate or a query specification.
    enum SESetQuantifier
    {
        SE_SET_QUANTIFIER_ALL = 0,
        SE_SET_QUANTIFIER_DISTINCT = 1
    };

    // The operation on whose behalf two operands' types or column attributes
    // are coerced. 6 is no operation. MULTIPLY and DIVIDE are in the other
    // order than in AELookupTableCode.
    enum SEOperatorID
    {
        SE_OP_COMPARISON = -1,
        SE_OP_ADD = 0,
        SE_OP_SUBTRACT = 1,
        SE_OP_MULTIPLY = 2,
        SE_OP_DIVIDE = 3,
        SE_OP_CONCAT = 4,
        SE_OP_INSERT_FN = 5,
        SE_OP_LIKE = 7,
        SE_OP_UNION = 8,
        SE_OP_EXCEPT = 9,
        SE_OP_INTERSECT = 10
    };

    // The built-in scalar functions: string functions 0 to 18, time and date
    // 19 to 42, numeric 43 to 67, system 68 to 71, conversions 72 and 73, then
    // LOWER and UPPER. A function with two argument forms has one value per
    // form, named with the digit of its argument count (RAND0, LOCATE3).
    enum SEScalarFnID : int
    {
        SE_FN_ASCII = 0,
        SE_FN_CHAR = 1,
        SE_FN_CONCAT = 2,
        SE_FN_INSERT = 3,
        SE_FN_LCASE = 4,
        SE_FN_LEFT = 5,
        SE_FN_LENGTH = 6,
        SE_FN_LOCATE2 = 7,
        SE_FN_LOCATE3 = 8,
        SE_FN_LTRIM = 9,
        SE_FN_REPEAT = 10,
        SE_FN_REPLACE = 11,
        SE_FN_RIGHT = 12,
        SE_FN_RTRIM = 13,
        SE_FN_SOUNDEX = 14,
        SE_FN_SPACE = 15,
        SE_FN_SUBSTRING3 = 16,
        SE_FN_SUBSTRING2 = 17,
        SE_FN_UCASE = 18,
        SE_FN_CURDATE = 19,
        SE_FN_CURTIME = 20,
        SE_FN_CURRENT_DATE = 21,
        SE_FN_CURRENT_TIME = 22,
        SE_FN_CURRENT_TIME1 = 23,
        SE_FN_CURRENT_TIMESTAMP = 24,
        SE_FN_CURRENT_TIMESTAMP1 = 25,
        SE_FN_DAYNAME = 26,
        SE_FN_DAYOFMONTH = 27,
        SE_FN_DAYOFWEEK = 28,
        SE_FN_DAYOFYEAR = 29,
        SE_FN_EXTRACT = 30,
        SE_FN_HOUR = 31,
        SE_FN_MINUTE = 32,
        SE_FN_MONTH = 33,
        SE_FN_MONTHNAME = 34,
        SE_FN_NOW = 35,
        SE_FN_QUARTER = 36,
        SE_FN_SECOND = 37,
        SE_FN_TIMESTAMPADD = 38,
        SE_FN_TIMESTAMPDIFF = 39,
        SE_FN_WEEK = 40,
        SE_FN_WEEK_ISO = 41,
        SE_FN_YEAR = 42,
        SE_FN_ABS = 43,
        SE_FN_ACOS = 44,
        SE_FN_ASIN = 45,
        SE_FN_ATAN = 46,
        SE_FN_ATAN2 = 47,
        SE_FN_CEILING = 48,
        SE_FN_COS = 49,
        SE_FN_COT = 50,
        SE_FN_DEGREES = 51,
        SE_FN_EXP = 52,
        SE_FN_FLOOR = 53,
        SE_FN_LOG = 54,
        SE_FN_LOG10 = 55,
        SE_FN_MOD = 56,
        SE_FN_PI = 57,
        SE_FN_POWER = 58,
        SE_FN_RADIANS = 59,
        SE_FN_RAND0 = 60,
        SE_FN_RAND1 = 61,
        SE_FN_ROUND = 62,
        SE_FN_SIGN = 63,
        SE_FN_SIN = 64,
        SE_FN_SQRT = 65,
        SE_FN_TAN = 66,
        SE_FN_TRUNCATE = 67,
        SE_FN_DATABASE = 68,
        SE_FN_IFNULL = 69,
        SE_FN_NULL = 70,
        SE_FN_USER = 71,
        SE_FN_CONVERT = 72,
        SE_FN_CAST = 73,
        SE_FN_LOWER = 74,
        SE_FN_UPPER = 75,
        SE_FN_UNKNOWN = 76
    };
}
}

#endif
