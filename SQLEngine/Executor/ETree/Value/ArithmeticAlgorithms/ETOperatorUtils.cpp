/*
 * Checks the results of SQL arithmetic and raises the SQL errors for those that are refused.
 * Approximate results go through CheckTypeRange, whose errors quote the failed expression as text
 * built by MakeBinaryExpr. Exact results are first brought to the scale of their type and then
 * held to its precision, and an arithmetic error from the numeric type itself is turned into the
 * same overflow error.
 */
#include "SQLEngine/Executor/ETree/Value/ArithmeticAlgorithms/ETOperatorUtils.h"

#include <sql.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/ErrorException.h"
#include "Support/LocalizableStringVecBuilder.h"
#include "Support/NumberConverter.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"
#include "Support/ZUZExactNumericType.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    const std::map<SEArithmeticExprType, std::string>& ArithExprToStr()
    {
        // A function-local table: ready for a caller during another unit's
        // static initialisation, and built once even under threads.
        static const std::map<SEArithmeticExprType, std::string> table = {
            { SE_ARITH_ADDITION, "+" },
            { SE_ARITH_SUBTRACTION, "-" },
            { SE_ARITH_MULTIPLICATION, "*" },
            { SE_ARITH_DIVISION, "/" },
        };
        return table;
    }

    namespace
    {
        // "%f" of DBL_MAX has 309 digits before the point: measure first.
        std::string FixedText(double in_value)
        {
            // With a null buffer and size 0, snprintf only returns the length, without the
            // terminator. For 2.5 that is 8 (2.500000), so the buffer gets 9 characters and the
            // final resize drops the terminator again.
            const int length = std::snprintf(nullptr, 0, "%f", in_value);
            VIREO_ASSERT(0 <= length);
            std::string text(static_cast<size_t>(length) + 1, '\0');
            std::snprintf(&text[0], text.size(), "%f", in_value);
            text.resize(static_cast<size_t>(length));
            return text;
        }

        // The precision an exact result may have: its type's, but for a
        // DECIMAL's, which is not enforced, the exact type's own limit.
        vireo_int16 LimitOf(const SqlTypeMetadata& in_metadata)
        {
            return (SQL_DECIMAL == in_metadata.GetSqlType())
                       ? static_cast<vireo_int16>(ZUZExactNumericType::MAX_NUMERIC_DIGITS)
                       : in_metadata.GetPrecision();
        }

        [[noreturn]] void ThrowArithmeticOverflow(const SqlTypeMetadata& in_metadata, vireo_int32 in_actual)
        {
            // The order is fixed by position: limit, scale, actual digits. Six digits in a
            // NUMERIC(5, 2) give 5, 2 and 6, while a DECIMAL reports the exact type's own limit
            // instead of its declared precision.
            std::vector<LocalizableString> params;
            params.push_back(NumberConverter::ConvertInt16ToWString(LimitOf(in_metadata)));
            params.push_back(NumberConverter::ConvertInt16ToWString(in_metadata.GetScale()));
            params.push_back(NumberConverter::ConvertInt32ToWString(in_actual));
            SETHROW(SESqlErrorException(SESqlError(SE_ERR_ARITHMETIC_OVERFLOW_ERROR), std::move(params)));
        }

        [[noreturn]] void ThrowApproximateError(SESqlErrorType in_error, double in_result, double in_left,
                                                double in_right, SEArithmeticExprType in_exprType)
        {
            // The result comes first and the expression second. The text is built only once a
            // check has failed, so accepted values cost no formatting.
            LocalizableStringVecBuilder params(2);
            params.AddParameter(in_result);
            params.AddParameter(MakeBinaryExpr(in_left, in_right, in_exprType));
            SETHROW(SESqlErrorException(SESqlError(in_error), std::move(params.GetParameters())));
        }
    }

    std::string MakeBinaryExpr(double in_left, double in_right, SEArithmeticExprType in_exprType)
    {
        // The operator must be one of the four in the table, since at() throws std::out_of_range
        // for another one. Operands 1 and 2 with addition give (1.000000 + 2.000000).
        const std::string& op = ArithExprToStr().at(in_exprType);
        return "(" + FixedText(in_left) + " " + op + " " + FixedText(in_right) + ")";
    }

    namespace ETOperatorUtils
    {
        void ThrowDivisionByZero()
        {
            SETHROW(SESqlErrorException(SESqlError(SE_ERR_DIVISION_BY_ZERO)));
        }

        void ThrowNegateMinSignedInteger()
        {
            SETHROW(SESqlErrorException(SESqlError(SE_ERR_NEGATE_MIN_SIGNED_INTEGER_ERROR)));
        }

        void ThrowRangeOverflow(double in_result, double in_left, double in_right, SEArithmeticExprType in_exprType)
        {
            ThrowApproximateError(SE_ERR_RANGE_OVERFLOW, in_result, in_left, in_right, in_exprType);
        }

        void CheckTypeRange(double in_result, double in_left, double in_right, double in_limit,
                            SEArithmeticExprType in_exprType)
        {
            // This must come before the test for infinite operands: infinity minus infinity is NaN
            // from operands that are not NaN, and has to be raised as an invalid value instead of
            // being let through below.
            if (std::isnan(in_result) && !std::isnan(in_left) && !std::isnan(in_right))
            {
                ThrowApproximateError(SE_ERR_INVALID_VALUE, in_result, in_left, in_right, in_exprType);
            }
            // An infinite operand may legitimately give an infinite result, which the range test
            // below would refuse as an overflow.
            if (std::isinf(in_left) || std::isinf(in_right))
            {
                return;
            }
            // Also false for a NaN result, and for the limits themselves.
            if (!((-in_limit < in_result) && (in_result < in_limit)))
            {
                ThrowRangeOverflow(in_result, in_left, in_right, in_exprType);
            }
        }

        // On a refusal by the precision check io_value has already been rescaled in place, so a
        // caller cannot count on its old value after an exception.
        void CoerceExactNumericResult(ZUZExactNumericType& io_value, const SqlTypeMetadata& in_medadata,
                                      Coercion in_coerce)
        {
            VIREO_ASSERT(in_medadata.IsExactNumericType());
            const vireo_int16 scale = in_medadata.GetScale();
            try
            {
                (io_value.*in_coerce)(scale);
            }
            catch (const ErrorException& e)
            {
                // This call does not return: it either raises the overflow error or rethrows, so
                // the precision check below runs only after a successful coercion.
                RethrowExactNumericError(e, in_medadata);
            }
            // Checked after the scale is applied because rescaling can change the digit count:
            // 1234.5 has five digits, but at scale 2 it is 1234.50 with six, too many for a
            // NUMERIC(5, 2).
            CheckExactNumericPrecision(io_value, in_medadata);
        }

        void CheckExactNumericPrecision(const ZUZExactNumericType& in_value, const SqlTypeMetadata& in_metadata)
        {
            const vireo_int16 actual = static_cast<vireo_int16>(in_value.GetPrecision());
            // A count equal to the limit is accepted.
            if (actual > LimitOf(in_metadata))
            {
                ThrowArithmeticOverflow(in_metadata, actual);
            }
        }

        // Call this only from inside a catch handler, with the exception being handled: the bare
        // throw below needs an active exception and ends the program through std::terminate
        // without one.
        void RethrowExactNumericError(const ErrorException& in_error, const SqlTypeMetadata& in_metadata)
        {
            if (!in_error.GetLocalizableDiagnostic().GetMessageKey().IsEqual(
                    vireo_wstring(L"ZUZNumericArithmeticError"), true))
            {
                // Rethrowing this way keeps the exception's dynamic type, where throwing in_error
                // would copy it as a plain ErrorException.
                throw;
            }
            // The failed operation left no digit count to report, so one more than the maximum
            // stands in for it. That exceeds the limit shown even for a DECIMAL, whose limit is
            // the maximum itself.
            ThrowArithmeticOverflow(in_metadata, ZUZExactNumericType::MAX_NUMERIC_DIGITS + 1);
        }
    }
}
}
