#ifndef VIREO_SQLENGINE_ETOPERATORUTILS_H
#define VIREO_SQLENGINE_ETOPERATORUTILS_H

#include <map>
#include <string>

#include "SQLEngine/SEDefs.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class ErrorException;
    class SqlTypeMetadata;
    class ZUZExactNumericType;
}

namespace SQLEngine
{
    // The operator texts of the range errors: "+", "-", "*" and "/" for the
    // four binary operators; negation has no entry. One table for every
    // user, built at first use and only read after.
    const std::map<SEArithmeticExprType, std::string>& ArithExprToStr();

    // "(L op R)" with both numbers as "%f" writes them. An operator without
    // an entry raises std::out_of_range.
    std::string MakeBinaryExpr(double in_left, double in_right, SEArithmeticExprType in_exprType);

    // The largest finite magnitudes of the two approximate result types:
    // a result must lie strictly between minus and plus the limit.
    const double ET_DOUBLE_RESULT_LIMIT = 1.7976931348623157e308;
    const double ET_FLOAT_RESULT_LIMIT = 3.4028234663852886e38;

    // The cold paths of the numeric functors, out of line so that the row
    // loop keeps only the tests inline.
    namespace ETOperatorUtils
    {
        // Raises SE_ERR_DIVISION_BY_ZERO, no parameters.
        [[noreturn]] void ThrowDivisionByZero();

        // Raises SE_ERR_NEGATE_MIN_SIGNED_INTEGER_ERROR, no parameters.
        [[noreturn]] void ThrowNegateMinSignedInteger();

        // Raises SE_ERR_RANGE_OVERFLOW with in_result and the operation's
        // text.
        [[noreturn]] void ThrowRangeOverflow(double in_result, double in_left, double in_right,
                                             SEArithmeticExprType in_exprType);

        // The range test of an approximate result, run after the result is
        // stored: a NaN from operands that are not NaN raises
        // SE_ERR_INVALID_VALUE; an infinite operand passes; a result not
        // strictly inside (-in_limit, in_limit) raises SE_ERR_RANGE_OVERFLOW.
        // Both carry in_result and MakeBinaryExpr's text.
        void CheckTypeRange(double in_result, double in_left, double in_right, double in_limit,
                            SEArithmeticExprType in_exprType);

        typedef void (Support::ZUZExactNumericType::*Coercion)(vireo_int16 in_scale);

        // Brings io_value to the scale of in_medadata with in_coerce (Round
        // or Truncate); a NUMERIC result then needing more digits than its
        // precision raises SE_ERR_ARITHMETIC_OVERFLOW_ERROR with the expected
        // precision, the expected scale and the actual precision. A DECIMAL
        // result's precision is not enforced, only the exact type's own
        // limit of MAX_NUMERIC_DIGITS, which it then names as the expected
        // precision.
        void CoerceExactNumericResult(Support::ZUZExactNumericType& io_value,
                                      const Support::SqlTypeMetadata& in_medadata, Coercion in_coerce);

        // The precision test of CoerceExactNumericResult alone, for a value
        // already at its result's scale.
        void CheckExactNumericPrecision(const Support::ZUZExactNumericType& in_value,
                                        const Support::SqlTypeMetadata& in_metadata);

        // Call only in a catch handler, with the error caught there from an
        // exact operation for a result of in_metadata: a result beyond the
        // exact type's digits raises SE_ERR_ARITHMETIC_OVERFLOW_ERROR as
        // above, with MAX_NUMERIC_DIGITS + 1 as the actual precision (it
        // needs at least that); any other error is raised again.
        [[noreturn]] void RethrowExactNumericError(const Support::ErrorException& in_error,
                                                   const Support::SqlTypeMetadata& in_metadata);
    }
}
}

#endif
