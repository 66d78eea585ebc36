/*
 * Chooses and builds the expression node for an arithmetic operator over typed operands. The
 * public methods refuse missing operands, offer the operation to the custom functor factory, and
 * otherwise call MakeNewExpr, which selects a rule family by the result's type first and the left
 * operand's SQL code second. The helpers check that the holders store what the functor will read
 * and write, then move the operands into a new node. Operands travel as references to SharedPtr
 * and are moved only when a node is built. Unsupported combinations raise SQL errors; the returned
 * raw pointer belongs to the caller.
 */
#include "SQLEngine/Executor/ETree/Value/ETArithmeticExprFactory.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <utility>
#include <vector>

#include "SQLEngine/Executor/ETree/Value/ETArithmeticDateTimeNodes.h"
#include "SQLEngine/Executor/ETree/Value/ETArithmeticIntervalNodes.h"
#include "SQLEngine/Executor/ETree/Value/ETArithmeticNumericNodes.h"
#include "SQLEngine/RURExt/IFunctorFactory.h"
#include "SQLEngine/RURExt/RURExtBinaryValueFunctor.h"
#include "SQLEngine/RURExt/RURExtUnaryValueFunctor.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "SQLEngine/SEUtils.h"
#include "Support/LocalizableString.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"
#include "Support/ZUZType.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // The location name that errors raised in this unit carry.
        const char* const FACTORY_FILE = "Executor/ETree/Value/ETArithmeticExprFactory";

        // What a holder stores, by the value type its functors read: one
        // class per integer width (signed and unsigned alike), REAL, the two
        // double codes, exact numerics of any precision and scale, the three
        // date-time types and each interval value class.
        enum ETValueStorage
        {
            // For types without a value class here, such as character and binary. None of the
            // functions that map a C++ type to a storage returns it, so a storage check against
            // such a holder fails.
            ET_STORAGE_OTHER,
            ET_STORAGE_INT8,
            ET_STORAGE_INT16,
            ET_STORAGE_INT32,
            ET_STORAGE_INT64,
            ET_STORAGE_FLOAT,
            ET_STORAGE_DOUBLE,
            ET_STORAGE_EXACT,
            ET_STORAGE_DATE,
            ET_STORAGE_TIME,
            ET_STORAGE_TIMESTAMP,
            ET_STORAGE_SINGLE_FIELD_INTERVAL,
            ET_STORAGE_YEAR_MONTH_INTERVAL,
            ET_STORAGE_DAY_HOUR_INTERVAL,
            ET_STORAGE_DAY_MINUTE_INTERVAL,
            ET_STORAGE_DAY_SECOND_INTERVAL,
            ET_STORAGE_HOUR_MINUTE_INTERVAL,
            ET_STORAGE_HOUR_SECOND_INTERVAL,
            ET_STORAGE_MINUTE_SECOND_INTERVAL,
            ET_STORAGE_SECOND_INTERVAL
        };

        // Reads the ZUZ type, not the SQL code, and folds signed and unsigned of one width
        // together. Precision and scale play no part, so NUMERIC(5,2) and NUMERIC(38,0) agree.
        ETValueStorage StorageOf(const SqlTypeMetadata& in_metadata)
        {
            switch (in_metadata.GetZUZType())
            {
                // BIT shares the one-byte class, so a storage check alone does not tell it from a
                // TINYINT; the rules that must refuse it do so by SQL code.
                case ZUZ_SQL_BIT:
                case ZUZ_SQL_STINYINT:
                case ZUZ_SQL_UTINYINT:
                    return ET_STORAGE_INT8;
                case ZUZ_SQL_SSMALLINT:
                case ZUZ_SQL_USMALLINT:
                    return ET_STORAGE_INT16;
                case ZUZ_SQL_SINTEGER:
                case ZUZ_SQL_UINTEGER:
                    return ET_STORAGE_INT32;
                case ZUZ_SQL_SBIGINT:
                case ZUZ_SQL_UBIGINT:
                    return ET_STORAGE_INT64;
                case ZUZ_SQL_REAL:
                    return ET_STORAGE_FLOAT;
                // In ODBC, FLOAT is a double precision type like DOUBLE; REAL is the four-byte
                // one.
                case ZUZ_SQL_FLOAT:
                case ZUZ_SQL_DOUBLE:
                    return ET_STORAGE_DOUBLE;
                case ZUZ_SQL_NUMERIC:
                case ZUZ_SQL_DECIMAL:
                    return ET_STORAGE_EXACT;
                case ZUZ_SQL_TYPE_DATE:
                    return ET_STORAGE_DATE;
                case ZUZ_SQL_TYPE_TIME:
                    return ET_STORAGE_TIME;
                case ZUZ_SQL_TYPE_TIMESTAMP:
                    return ET_STORAGE_TIMESTAMP;
                // Five kinds share one value class, so equal storage does not mean equal units: a
                // YEAR and a DAY interval agree here. MakeIntervalNodeOf compares the SQL codes
                // for that reason.
                case ZUZ_SQL_INTERVAL_YEAR:
                case ZUZ_SQL_INTERVAL_MONTH:
                case ZUZ_SQL_INTERVAL_DAY:
                case ZUZ_SQL_INTERVAL_HOUR:
                case ZUZ_SQL_INTERVAL_MINUTE:
                    return ET_STORAGE_SINGLE_FIELD_INTERVAL;
                case ZUZ_SQL_INTERVAL_YEAR_TO_MONTH:
                    return ET_STORAGE_YEAR_MONTH_INTERVAL;
                case ZUZ_SQL_INTERVAL_DAY_TO_HOUR:
                    return ET_STORAGE_DAY_HOUR_INTERVAL;
                case ZUZ_SQL_INTERVAL_DAY_TO_MINUTE:
                    return ET_STORAGE_DAY_MINUTE_INTERVAL;
                case ZUZ_SQL_INTERVAL_DAY_TO_SECOND:
                    return ET_STORAGE_DAY_SECOND_INTERVAL;
                case ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE:
                    return ET_STORAGE_HOUR_MINUTE_INTERVAL;
                case ZUZ_SQL_INTERVAL_HOUR_TO_SECOND:
                    return ET_STORAGE_HOUR_SECOND_INTERVAL;
                case ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND:
                    return ET_STORAGE_MINUTE_SECOND_INTERVAL;
                case ZUZ_SQL_INTERVAL_SECOND:
                    return ET_STORAGE_SECOND_INTERVAL;
                default:
                    return ET_STORAGE_OTHER;
            }
        }

        // The counterpart of StorageOf for the value type a functor is compiled for. CheckStorage
        // compares the two, so a new numeric type needs an entry in both.
        template <typename T>
        constexpr ETValueStorage StorageFor()
        {
            if constexpr (std::is_same<T, float>::value)
            {
                return ET_STORAGE_FLOAT;
            }
            else if constexpr (std::is_same<T, double>::value)
            {
                return ET_STORAGE_DOUBLE;
            }
            else if constexpr (std::is_same<T, ZUZExactNumericType>::value)
            {
                return ET_STORAGE_EXACT;
            }
            else
            {
                static_assert(std::is_integral<T>::value, "a numeric value type");
                // Chosen by width alone: vireo_int8 and vireo_uint8 both have size 1 and give
                // ET_STORAGE_INT8. An integer of any size other than 1, 2 or 4 counts as 64-bit.
                return (1 == sizeof(T))   ? ET_STORAGE_INT8
                       : (2 == sizeof(T)) ? ET_STORAGE_INT16
                       : (4 == sizeof(T)) ? ET_STORAGE_INT32
                                          : ET_STORAGE_INT64;
            }
        }

        vireo_wstring SqlTypeString(vireo_int16 in_sqlType)
        {
            return SingletonWrapperT<SqlDataTypeUtilities>::GetInstance()->GetStringForSqlType(in_sqlType);
        }

        // 63 with the two type names and the operator's text; building the
        // text raises SEInvalidArgumentException for an operator outside 0
        // to 4.
        [[noreturn]] void ThrowInvalidBinaryType(SEArithmeticExprType in_exprType, const SqlTypeMetadata& in_first,
                                                 const SqlTypeMetadata& in_second)
        {
            // The order of the parameters is the order in which the message uses them: the first
            // operand's type, the second's, then the operator. Callers that swapped their operands
            // pass them in swapped order.
            std::vector<LocalizableString> params;
            params.push_back(in_first.GetTypeName());
            params.push_back(in_second.GetTypeName());
            params.push_back(SEGetStringForArithmeticFn(in_exprType));
            SETHROW(SESqlErrorException(SESqlError(SE_ERR_INVALID_BINARY_ARITH_TYPE), std::move(params)));
        }

        // 62 with the operand's SQL type string and "negation".
        [[noreturn]] void ThrowInvalidNegationType(const SqlTypeMetadata& in_operand)
        {
            std::vector<LocalizableString> params;
            params.push_back(SqlTypeString(in_operand.GetSqlType()));
            params.push_back(SEGetStringForArithmeticFn(SE_ARITH_NEGATION));
            SETHROW(SESqlErrorException(SESqlError(SE_ERR_INVALID_ARITH_TYPE), std::move(params)));
        }

        // The refusal of an operator the left operand's family does not
        // support: 62 for negation, 63 otherwise.
        [[noreturn]] void ThrowUnsupported(SEArithmeticExprType in_exprType, const SqlTypeMetadata& in_lMetadata,
                                           const SqlTypeMetadata* in_rMetadata)
        {
            // Negation has to be tested first, because in_rMetadata is null for it and is
            // dereferenced below.
            if (SE_ARITH_NEGATION == in_exprType)
            {
                ThrowInvalidNegationType(in_lMetadata);
            }
            ThrowInvalidBinaryType(in_exprType, in_lMetadata, *in_rMetadata);
        }

        // in_line is the caller's line, so the error names the place where the type was found to
        // be unknown and not this helper.
        [[noreturn]] void ThrowInvalidSqlType(const SqlTypeMetadata& in_lMetadata, int in_line)
        {
            std::vector<LocalizableString> params = SESourceSite(FACTORY_FILE, in_line);
            // The type's text is put in front of the source site's parameters, so it is the first
            // one of the message.
            params.insert(params.begin(), LocalizableString(SqlTypeString(in_lMetadata.GetSqlType())));
            SETHROW(SESqlErrorException(SESqlError(SE_ERR_INVALID_SQL_TYPE), std::move(params)));
        }

        // The storage agreement: the result and every operand the functor
        // reads through a typed pointer hold T, or the pair is refused as the
        // rule refuses it. Without it a functor reads or writes a holder
        // through a larger type than it has.
        template <typename T>
        void CheckStorage(SEArithmeticExprType in_exprType, const SqlTypeMetadata& in_result,
                          const SqlTypeMetadata& in_lMetadata, const SqlTypeMetadata* in_rMetadata)
        {
            // For T = vireo_int32 the expected storage is ET_STORAGE_INT32. An INTEGER result with
            // an INTEGER left and a SMALLINT right fails on the right side, which stores
            // ET_STORAGE_INT16, and is refused as an invalid operand pair.
            const ETValueStorage expected = StorageFor<T>();
            const bool agrees = (expected == StorageOf(in_result)) && (expected == StorageOf(in_lMetadata)) &&
                                ((nullptr == in_rMetadata) || (expected == StorageOf(*in_rMetadata)));
            if (!agrees)
            {
                ThrowUnsupported(in_exprType, in_lMetadata, in_rMetadata);
            }
        }

        // Builds a node whose result and operands are all read as T. F is the functor template,
        // such as ETAddFunctorT, and becomes F<T, T, T>.
        template <template <typename, typename, typename> class F, typename T>
        ETValueExpr* MakeBinaryNode(SEArithmeticExprType in_exprType, const SqlTypeMetadata& in_result,
                                    const SqlTypeMetadata& in_lMetadata, SharedPtr<ETValueExpr>& io_left,
                                    const SqlTypeMetadata* in_rMetadata, SharedPtr<ETValueExpr>& io_right)
        {
            // Runs before the allocation and the moves, so a refusal leaves both operands with the
            // caller. It also means that in_rMetadata must be non-null for the line after it.
            CheckStorage<T>(in_exprType, in_result, in_lMetadata, in_rMetadata);
            return new ETBinaryArithmeticExprT<F<T, T, T>>(in_exprType, in_lMetadata, std::move(io_left),
                                                           *in_rMetadata, std::move(io_right));
        }

        // The numeric rows of the table over the value type T; integer types
        // refuse an operator outside 0 to 4, and unsigned ones negation, as
        // invalid arguments.
        template <typename T>
        ETValueExpr* MakeNumericExpr(SEArithmeticExprType in_exprType, const SqlTypeMetadata& in_result,
                                     const SqlTypeMetadata& in_lMetadata, SharedPtr<ETValueExpr>& io_left,
                                     const SqlTypeMetadata* in_rMetadata, SharedPtr<ETValueExpr>& io_right)
        {
            // Turns the run-time operator into a functor template. The four binary cases differ in
            // nothing else, and their storage check is in MakeBinaryNode.
            switch (in_exprType)
            {
                case SE_ARITH_ADDITION:
                    return MakeBinaryNode<ETAddFunctorT, T>(in_exprType, in_result, in_lMetadata, io_left,
                                                            in_rMetadata, io_right);
                case SE_ARITH_SUBTRACTION:
                    return MakeBinaryNode<ETSubtractFunctorT, T>(in_exprType, in_result, in_lMetadata, io_left,
                                                                 in_rMetadata, io_right);
                case SE_ARITH_MULTIPLICATION:
                    return MakeBinaryNode<ETMultiplyFunctorT, T>(in_exprType, in_result, in_lMetadata, io_left,
                                                                 in_rMetadata, io_right);
                case SE_ARITH_DIVISION:
                    return MakeBinaryNode<ETDivideFunctorT, T>(in_exprType, in_result, in_lMetadata, io_left,
                                                               in_rMetadata, io_right);
                case SE_ARITH_NEGATION:
                    // A compile-time test, so that ETNegateFunctorT is not instantiated for
                    // unsigned types. For those, negation is reported as an invalid argument and
                    // not as an SQL type error.
                    if constexpr (std::is_unsigned<T>::value)
                    {
                        SE_THROW_INVALID_ARG(FACTORY_FILE);
                    }
                    else
                    {
                        // Passes null for the right side, so that just the result and the operand
                        // are compared with T.
                        CheckStorage<T>(in_exprType, in_result, in_lMetadata, nullptr);
                        return new ETUnaryArithmeticExprT<ETNegateFunctorT<T>>(in_lMetadata, std::move(io_left));
                    }
                default:
                    break;
            }
            // Reached for an operator value without a case above. Integers raise the invalid
            // argument directly; the other types get the same kind of exception while the
            // operator's text is built for the message.
            if constexpr (std::is_integral<T>::value)
            {
                SE_THROW_INVALID_ARG(FACTORY_FILE);
            }
            else
            {
                ThrowInvalidBinaryType(in_exprType, in_lMetadata, *in_rMetadata);
            }
        }

        // Picks one of two value types of the same width. Each instantiation compiles the numeric
        // rules for both.
        template <typename TSigned, typename TUnsigned>
        ETValueExpr* MakeIntegerExpr(SEArithmeticExprType in_exprType, const SqlTypeMetadata& in_result,
                                     const SqlTypeMetadata& in_lMetadata, SharedPtr<ETValueExpr>& io_left,
                                     const SqlTypeMetadata* in_rMetadata, SharedPtr<ETValueExpr>& io_right)
        {
            // Signedness is the result's, never the operands'.
            if (in_result.IsUnsigned())
            {
                // The operands are read with the result's signedness too. The storage check
                // compares widths only, so an INTEGER operand under an unsigned result passes it
                // and a stored -1 would be read as 4294967295; a conversion to the result's type
                // has to come before this.
                return MakeNumericExpr<TUnsigned>(in_exprType, in_result, in_lMetadata, io_left, in_rMetadata,
                                                  io_right);
            }
            return MakeNumericExpr<TSigned>(in_exprType, in_result, in_lMetadata, io_left, in_rMetadata, io_right);
        }

        // Concatenation reads no typed value: no storage check.
        template <typename F>
        ETValueExpr* MakeCharacterExpr(SEArithmeticExprType in_exprType, const SqlTypeMetadata& in_lMetadata,
                                       SharedPtr<ETValueExpr>& io_left, const SqlTypeMetadata* in_rMetadata,
                                       SharedPtr<ETValueExpr>& io_right)
        {
            // Addition is the one operator that character values have. Negation is refused with
            // the single operand's type and the others with both types.
            if (SE_ARITH_ADDITION != in_exprType)
            {
                ThrowUnsupported(in_exprType, in_lMetadata, in_rMetadata);
            }
            // F takes no type arguments, since ETAddCharFunctor and ETAddWCharFunctor work on
            // bytes and lengths.
            return new ETBinaryArithmeticExprT<F>(in_exprType, in_lMetadata, std::move(io_left), *in_rMetadata,
                                                  std::move(io_right));
        }

        // The date-time operand of a date-time rule and the other one, as the
        // node will hold them: swapped when the date-time was written second.
        // A refusal names the date-time's type first either way.
        struct ETDateTimeOperands
        {
            // Kept as the caller wrote it; besides the node, Refuse needs it for the operator's
            // text.
            SEArithmeticExprType m_exprType;
            const SqlTypeMetadata& m_result;
            const SqlTypeMetadata& m_dateTimeMetadata;
            // This and m_other refer to the SharedPtr parameters of MakeNewExpr. The struct is a
            // short-lived view and must not outlast that call.
            SharedPtr<ETValueExpr>& m_dateTime;
            const SqlTypeMetadata& m_otherMetadata;
            SharedPtr<ETValueExpr>& m_other;

            // Marked noreturn, which lets the builders end a branch with it and return nothing.
            [[noreturn]] void Refuse() const
            {
                ThrowInvalidBinaryType(m_exprType, m_dateTimeMetadata, m_otherMetadata);
            }

            // The storage agreement of a date-time node: what the functor
            // reads and writes through typed pointers is what the holders
            // store.
            void CheckStorage(ETValueStorage in_dateTime, ETValueStorage in_other, ETValueStorage in_result) const
            {
                // For a timestamp plus an INTEGER day count the three expected storages are
                // ET_STORAGE_TIMESTAMP, ET_STORAGE_INT32 and ET_STORAGE_TIMESTAMP. One mismatch is
                // enough to refuse. The builders call this before MakeNode, because MakeNode does
                // no checking.
                if ((in_dateTime != StorageOf(m_dateTimeMetadata)) || (in_other != StorageOf(m_otherMetadata)) ||
                    (in_result != StorageOf(m_result)))
                {
                    Refuse();
                }
            }

            template <typename F>
            ETValueExpr* MakeNode() const
            {
                // The method is const, yet it empties both SharedPtr objects: constness does not
                // reach through reference members. It can therefore be called once for a pair of
                // operands. The date-time becomes the left child in any case.
                return new ETBinaryArithmeticExprT<F>(m_exprType, m_dateTimeMetadata, std::move(m_dateTime),
                                                      m_otherMetadata, std::move(m_other));
            }
        };

        // Meant for the three date-time classes alone, as any type other than ZUZDate and ZUZTime
        // is taken for a timestamp.
        template <typename T>
        constexpr ETValueStorage DateTimeStorageFor()
        {
            return std::is_same<T, ZUZDate>::value   ? ET_STORAGE_DATE
                   : std::is_same<T, ZUZTime>::value ? ET_STORAGE_TIME
                                                     : ET_STORAGE_TIMESTAMP;
        }

        // The types that can serve as a day count. BIT is not among them, although its storage is
        // that of a TINYINT.
        bool IsIntegerCode(vireo_int16 in_sqlType)
        {
            return (SQL_TINYINT == in_sqlType) || (SQL_SMALLINT == in_sqlType) || (SQL_INTEGER == in_sqlType) ||
                   (SQL_BIGINT == in_sqlType);
        }

        // ODBC has two codes for a date, the older SQL_DATE and the later SQL_TYPE_DATE, and
        // metadata with either is accepted.
        bool IsDateCode(vireo_int16 in_sqlType)
        {
            return (SQL_DATE == in_sqlType) || (SQL_TYPE_DATE == in_sqlType);
        }

        // Accepts both the older and the later ODBC code, as IsDateCode does.
        bool IsTimestampCode(vireo_int16 in_sqlType)
        {
            return (SQL_TIMESTAMP == in_sqlType) || (SQL_TYPE_TIMESTAMP == in_sqlType);
        }

        // The interval kind of an SQL code; false for any other code.
        bool IntervalKindOf(vireo_int16 in_sqlType, ETIntervalKind& out_kind)
        {
            // Maps codes one to one onto kinds. Unlike StorageOf it keeps YEAR, MONTH, DAY, HOUR
            // and MINUTE apart, which the date-time functors need because each moves a date by a
            // different unit.
            switch (in_sqlType)
            {
                case SQL_INTERVAL_YEAR:
                    out_kind = ET_INTERVAL_YEAR;
                    return true;
                case SQL_INTERVAL_MONTH:
                    out_kind = ET_INTERVAL_MONTH;
                    return true;
                case SQL_INTERVAL_DAY:
                    out_kind = ET_INTERVAL_DAY;
                    return true;
                case SQL_INTERVAL_HOUR:
                    out_kind = ET_INTERVAL_HOUR;
                    return true;
                case SQL_INTERVAL_MINUTE:
                    out_kind = ET_INTERVAL_MINUTE;
                    return true;
                case SQL_INTERVAL_SECOND:
                    out_kind = ET_INTERVAL_SECOND;
                    return true;
                case SQL_INTERVAL_YEAR_TO_MONTH:
                    out_kind = ET_INTERVAL_YEAR_TO_MONTH;
                    return true;
                case SQL_INTERVAL_DAY_TO_HOUR:
                    out_kind = ET_INTERVAL_DAY_TO_HOUR;
                    return true;
                case SQL_INTERVAL_DAY_TO_MINUTE:
                    out_kind = ET_INTERVAL_DAY_TO_MINUTE;
                    return true;
                case SQL_INTERVAL_DAY_TO_SECOND:
                    out_kind = ET_INTERVAL_DAY_TO_SECOND;
                    return true;
                case SQL_INTERVAL_HOUR_TO_MINUTE:
                    out_kind = ET_INTERVAL_HOUR_TO_MINUTE;
                    return true;
                case SQL_INTERVAL_HOUR_TO_SECOND:
                    out_kind = ET_INTERVAL_HOUR_TO_SECOND;
                    return true;
                case SQL_INTERVAL_MINUTE_TO_SECOND:
                    out_kind = ET_INTERVAL_MINUTE_TO_SECOND;
                    return true;
                default:
                    // out_kind is left as it was, so a caller must look at the return value before
                    // using it.
                    return false;
            }
        }

        // The storage of an interval value class.
        template <typename Interval>
        constexpr ETValueStorage ETStorageOfInterval()
        {
            // The last arm catches ZUZSecondInterval and also any class not named above it, so a
            // new interval class needs its own line here.
            return std::is_same<Interval, ZUZSingleFieldInterval>::value  ? ET_STORAGE_SINGLE_FIELD_INTERVAL
                   : std::is_same<Interval, ZUZYearMonthInterval>::value  ? ET_STORAGE_YEAR_MONTH_INTERVAL
                   : std::is_same<Interval, ZUZDayHourInterval>::value    ? ET_STORAGE_DAY_HOUR_INTERVAL
                   : std::is_same<Interval, ZUZDayMinuteInterval>::value  ? ET_STORAGE_DAY_MINUTE_INTERVAL
                   : std::is_same<Interval, ZUZDaySecondInterval>::value  ? ET_STORAGE_DAY_SECOND_INTERVAL
                   : std::is_same<Interval, ZUZHourMinuteInterval>::value ? ET_STORAGE_HOUR_MINUTE_INTERVAL
                   : std::is_same<Interval, ZUZHourSecondInterval>::value ? ET_STORAGE_HOUR_SECOND_INTERVAL
                   : std::is_same<Interval, ZUZMinuteSecondInterval>::value
                       ? ET_STORAGE_MINUTE_SECOND_INTERVAL
                       : ET_STORAGE_SECOND_INTERVAL;
        }

        // The storage of the value class that holds a kind.
        template <ETIntervalKind K>
        ETValueStorage IntervalStorageFor()
        {
            // Goes from the kind to its value class through the traits and from there to the
            // storage, so the check tests the same class that the traits name for the kind.
            return ETStorageOfInterval<typename ETIntervalKindTraits<K>::Interval>();
        }

        // The final step from run-time kind to compiled node. MakeIntervalNode instantiates it for
        // each kind with each T, including pairs that make no sense, so it has to compile for
        // those as well.
        template <typename T, bool ADD, ETIntervalKind K>
        ETValueExpr* MakeIntervalNodeOfKind(const ETDateTimeOperands& in_operands)
        {
            // Decided at compile time: for a pair the family does not accept, the functor is never
            // instantiated and the body is just the refusal.
            if constexpr (ETIntervalFamilyAccepts<T, K>())
            {
                // Moving a date-time by an interval gives the same date-time type, hence T for
                // both the operand and the result.
                in_operands.CheckStorage(DateTimeStorageFor<T>(), IntervalStorageFor<K>(), DateTimeStorageFor<T>());
                return in_operands.MakeNode<ETIntervalFunctorT<T, K, ADD>>();
            }
            else
            {
                in_operands.Refuse();
            }
        }

        // The date-time T plus or minus the other operand as an interval of
        // a kind T's family accepts; anything else is refused.
        template <typename T, bool ADD>
        ETValueExpr* MakeIntervalNode(const ETDateTimeOperands& in_operands)
        {
            // The starting value has no meaning; it is overwritten when IntervalKindOf succeeds
            // and unused when it fails.
            ETIntervalKind kind = ET_INTERVAL_YEAR;
            if (!IntervalKindOf(in_operands.m_otherMetadata.GetSqlType(), kind))
            {
                in_operands.Refuse();
            }
            // Turns the run-time kind into a template argument, which needs one case for each
            // kind.
            switch (kind)
            {
                case ET_INTERVAL_YEAR:
                    return MakeIntervalNodeOfKind<T, ADD, ET_INTERVAL_YEAR>(in_operands);
                case ET_INTERVAL_MONTH:
                    return MakeIntervalNodeOfKind<T, ADD, ET_INTERVAL_MONTH>(in_operands);
                case ET_INTERVAL_DAY:
                    return MakeIntervalNodeOfKind<T, ADD, ET_INTERVAL_DAY>(in_operands);
                case ET_INTERVAL_HOUR:
                    return MakeIntervalNodeOfKind<T, ADD, ET_INTERVAL_HOUR>(in_operands);
                case ET_INTERVAL_MINUTE:
                    return MakeIntervalNodeOfKind<T, ADD, ET_INTERVAL_MINUTE>(in_operands);
                case ET_INTERVAL_SECOND:
                    return MakeIntervalNodeOfKind<T, ADD, ET_INTERVAL_SECOND>(in_operands);
                case ET_INTERVAL_YEAR_TO_MONTH:
                    return MakeIntervalNodeOfKind<T, ADD, ET_INTERVAL_YEAR_TO_MONTH>(in_operands);
                case ET_INTERVAL_DAY_TO_HOUR:
                    return MakeIntervalNodeOfKind<T, ADD, ET_INTERVAL_DAY_TO_HOUR>(in_operands);
                case ET_INTERVAL_DAY_TO_MINUTE:
                    return MakeIntervalNodeOfKind<T, ADD, ET_INTERVAL_DAY_TO_MINUTE>(in_operands);
                case ET_INTERVAL_DAY_TO_SECOND:
                    return MakeIntervalNodeOfKind<T, ADD, ET_INTERVAL_DAY_TO_SECOND>(in_operands);
                case ET_INTERVAL_HOUR_TO_MINUTE:
                    return MakeIntervalNodeOfKind<T, ADD, ET_INTERVAL_HOUR_TO_MINUTE>(in_operands);
                case ET_INTERVAL_HOUR_TO_SECOND:
                    return MakeIntervalNodeOfKind<T, ADD, ET_INTERVAL_HOUR_TO_SECOND>(in_operands);
                case ET_INTERVAL_MINUTE_TO_SECOND:
                    return MakeIntervalNodeOfKind<T, ADD, ET_INTERVAL_MINUTE_TO_SECOND>(in_operands);
            }
            // The thirteen kinds IntervalKindOf can set each have a case that returns, so this
            // serves to close the function without a value.
            in_operands.Refuse();
        }

        // Builds T plus or minus a count of type N, with T as the result.
        template <typename T, template <typename, typename, typename> class F, typename N>
        ETValueExpr* MakeDayCountNodeOf(const ETDateTimeOperands& in_operands)
        {
            // MakeDayCountNode picked N from the count's own ZUZ type, so the middle test agrees
            // by construction; the outer two still guard the date-time and the result.
            in_operands.CheckStorage(DateTimeStorageFor<T>(), StorageFor<N>(), DateTimeStorageFor<T>());
            return in_operands.MakeNode<F<T, T, N>>();
        }

        // The count's value type follows its own type, signed or unsigned,
        // so that it widens as what it is.
        template <typename T, template <typename, typename, typename> class F>
        ETValueExpr* MakeDayCountNode(const ETDateTimeOperands& in_operands)
        {
            // Signedness matters because the count is widened before use. A UTINYINT holding 255
            // must move the date by 255 days; read as vireo_int8 the same byte would be -1 and
            // move it one day back.
            switch (in_operands.m_otherMetadata.GetZUZType())
            {
                case ZUZ_SQL_STINYINT:
                    return MakeDayCountNodeOf<T, F, vireo_int8>(in_operands);
                case ZUZ_SQL_UTINYINT:
                    return MakeDayCountNodeOf<T, F, vireo_uint8>(in_operands);
                case ZUZ_SQL_SSMALLINT:
                    return MakeDayCountNodeOf<T, F, vireo_int16>(in_operands);
                case ZUZ_SQL_USMALLINT:
                    return MakeDayCountNodeOf<T, F, vireo_uint16>(in_operands);
                case ZUZ_SQL_SINTEGER:
                    return MakeDayCountNodeOf<T, F, vireo_int32>(in_operands);
                case ZUZ_SQL_UINTEGER:
                    return MakeDayCountNodeOf<T, F, vireo_uint32>(in_operands);
                case ZUZ_SQL_SBIGINT:
                    return MakeDayCountNodeOf<T, F, vireo_int64>(in_operands);
                case ZUZ_SQL_UBIGINT:
                    return MakeDayCountNodeOf<T, F, vireo_uint64>(in_operands);
                default:
                    // Reached when the SQL code named an integer but the ZUZ type is none of the
                    // eight above.
                    in_operands.Refuse();
            }
        }

        // A day count or an interval of T's family added to the date-time.
        template <typename T>
        ETValueExpr* MakeDateTimeSum(const ETDateTimeOperands& in_operands)
        {
            // Tests for a count first and leaves the rest to MakeIntervalNode, which refuses
            // whatever is not an interval. A date plus a date is refused there, because
            // IntervalKindOf finds no kind for its code.
            if (IsIntegerCode(in_operands.m_otherMetadata.GetSqlType()))
            {
                return MakeDayCountNode<T, ETAddFunctorT>(in_operands);
            }
            return MakeIntervalNode<T, true>(in_operands);
        }

        // The difference of two date-times gives a double of days: it is
        // built only over a double result, which it writes; each side is
        // read as what its holder stores.
        template <typename T>
        ETValueExpr* MakeDateTimeDifference(const ETDateTimeOperands& in_operands)
        {
            // The right side's class is taken from its storage. DATE minus TIMESTAMP, with T =
            // ZUZDate, skips the first branch and becomes ETSubtractFunctorT<double, ZUZDate,
            // ZUZTimestamp>.
            const ETValueStorage right = StorageOf(in_operands.m_otherMetadata);
            if (ET_STORAGE_DATE == right)
            {
                in_operands.CheckStorage(DateTimeStorageFor<T>(), ET_STORAGE_DATE, ET_STORAGE_DOUBLE);
                return in_operands.MakeNode<ETSubtractFunctorT<double, T, ZUZDate>>();
            }
            // Anything that is not a date is expected to be a timestamp, and the check refuses it
            // if it is not.
            in_operands.CheckStorage(DateTimeStorageFor<T>(), ET_STORAGE_TIMESTAMP, ET_STORAGE_DOUBLE);
            return in_operands.MakeNode<ETSubtractFunctorT<double, T, ZUZTimestamp>>();
        }

        // The date or timestamp rules over T: the result's rule when the
        // result is T, the left operand's arm otherwise. Only addition turns
        // the operands round, when the left one is not a T.
        template <typename T>
        ETValueExpr* MakeDateOrTimestampExpr(SEArithmeticExprType in_exprType, const SqlTypeMetadata& in_result,
                                             const SqlTypeMetadata& in_lMetadata, SharedPtr<ETValueExpr>& io_left,
                                             const SqlTypeMetadata* in_rMetadata, SharedPtr<ETValueExpr>& io_right)
        {
            // Handled before the operand views are made, because they dereference in_rMetadata,
            // which is null for negation.
            if (SE_ARITH_NEGATION == in_exprType)
            {
                // Tested here and not with CheckStorage, which knows the numeric types only. Both
                // the result and the operand must hold T.
                if ((DateTimeStorageFor<T>() != StorageOf(in_result)) ||
                    (DateTimeStorageFor<T>() != StorageOf(in_lMetadata)))
                {
                    ThrowInvalidNegationType(in_lMetadata);
                }
                return new ETUnaryArithmeticExprT<ETNegateFunctorT<T>>(in_lMetadata, std::move(io_left));
            }
            // For 5 + DATE the left storage is ET_STORAGE_INT32, so the DATE on the right becomes
            // the date-time and the 5 the other operand. If the right one is not a T either, the
            // storage check of the chosen node refuses the pair.
            if ((SE_ARITH_ADDITION == in_exprType) && (DateTimeStorageFor<T>() != StorageOf(in_lMetadata)))
            {
                const ETDateTimeOperands swapped = { in_exprType, in_result, *in_rMetadata, io_right, in_lMetadata,
                                                     io_left };
                return MakeDateTimeSum<T>(swapped);
            }
            // Subtraction is not commutative, so it keeps the written order. 5 - DATE reaches a
            // storage check with the INTEGER in the date-time's place and is refused.
            const ETDateTimeOperands operands = { in_exprType, in_result, in_lMetadata, io_left, *in_rMetadata,
                                                  io_right };
            if (SE_ARITH_ADDITION == in_exprType)
            {
                return MakeDateTimeSum<T>(operands);
            }
            // Multiplication and division have no meaning for dates. An operator value outside the
            // enumeration also ends here and raises the invalid argument.
            if (SE_ARITH_SUBTRACTION != in_exprType)
            {
                operands.Refuse();
            }
            // The right operand now selects among three rules: a count moves the date-time,
            // another date-time gives a difference in days, and the rest must be an interval.
            const vireo_int16 rightType = in_rMetadata->GetSqlType();
            if (IsIntegerCode(rightType))
            {
                return MakeDayCountNode<T, ETSubtractFunctorT>(operands);
            }
            if (IsDateCode(rightType) || IsTimestampCode(rightType))
            {
                // Needs a double result. With a DATE or TIMESTAMP result, as the overload with one
                // metadata for everything would pass, the storage check refuses it.
                return MakeDateTimeDifference<T>(operands);
            }
            return MakeIntervalNode<T, false>(operands);
        }

        // A TIME moves only by intervals of hours, minutes and seconds, and
        // has no negation.
        ETValueExpr* MakeTimeExpr(SEArithmeticExprType in_exprType, const SqlTypeMetadata& in_result,
                                  const SqlTypeMetadata& in_lMetadata, SharedPtr<ETValueExpr>& io_left,
                                  const SqlTypeMetadata* in_rMetadata, SharedPtr<ETValueExpr>& io_right)
        {
            // Comes first for the same reason as in MakeDateOrTimestampExpr: the right metadata is
            // null here.
            if (SE_ARITH_NEGATION == in_exprType)
            {
                ThrowInvalidNegationType(in_lMetadata);
            }
            // There is no swap for TIME. An interval written first sends MakeNewExpr to the
            // interval rules, where a TIME result fails the storage test.
            const ETDateTimeOperands operands = { in_exprType, in_result, in_lMetadata, io_left, *in_rMetadata,
                                                  io_right };
            if (SE_ARITH_ADDITION == in_exprType)
            {
                // The same builder as for dates; ETIntervalFamilyAccepts decides which kinds a
                // TIME takes, and the others are refused.
                return MakeIntervalNode<ZUZTime, true>(operands);
            }
            if (SE_ARITH_SUBTRACTION == in_exprType)
            {
                return MakeIntervalNode<ZUZTime, false>(operands);
            }
            operands.Refuse();
        }
    }

    namespace
    {
        // An empty object that carries the type N into a generic lambda as an argument, so no
        // number has to be constructed to name its type.
        template <typename N>
        struct ETIntervalNumberTag
        {
            typedef N Type;
        };

        // The number that multiplies or divides an interval is read as the
        // type its own ZUZ type names, so that signed and unsigned integers
        // are told apart; in_make gets the tag of that type. Null for every
        // other type, the binary ones included.
        template <typename F>
        ETValueExpr* WithIntervalNumberType(const SqlTypeMetadata& in_number, F&& in_make)
        {
            // Differs from StorageOf in keeping signed and unsigned apart: a UTINYINT factor of
            // 200 must multiply by 200, while the same byte as signed char is -56.
            switch (in_number.GetZUZType())
            {
                // A BIT may multiply or divide an interval and is read as an unsigned byte.
                case ZUZ_SQL_BIT:
                case ZUZ_SQL_UTINYINT:
                    return in_make(ETIntervalNumberTag<unsigned char>());
                case ZUZ_SQL_STINYINT:
                    return in_make(ETIntervalNumberTag<signed char>());
                case ZUZ_SQL_SSMALLINT:
                    return in_make(ETIntervalNumberTag<short>());
                case ZUZ_SQL_USMALLINT:
                    return in_make(ETIntervalNumberTag<unsigned short>());
                case ZUZ_SQL_SINTEGER:
                    return in_make(ETIntervalNumberTag<int>());
                case ZUZ_SQL_UINTEGER:
                    return in_make(ETIntervalNumberTag<unsigned int>());
                case ZUZ_SQL_SBIGINT:
                    return in_make(ETIntervalNumberTag<long long>());
                case ZUZ_SQL_UBIGINT:
                    return in_make(ETIntervalNumberTag<unsigned long long>());
                case ZUZ_SQL_REAL:
                    return in_make(ETIntervalNumberTag<float>());
                case ZUZ_SQL_FLOAT:
                case ZUZ_SQL_DOUBLE:
                    return in_make(ETIntervalNumberTag<double>());
                case ZUZ_SQL_NUMERIC:
                case ZUZ_SQL_DECIMAL:
                    return in_make(ETIntervalNumberTag<ZUZExactNumericType>());
                default:
                    // The caller turns this null into the error, since it knows the operator and
                    // both types. in_make has not run, so the operands are still unmoved.
                    return nullptr;
            }
        }

        // The functors of an interval class: the second-aware ones for the
        // classes with seconds.
        template <typename T, bool HAS_FRACTION = ETIntervalFields<T>::HAS_FRACTION>
        struct ETIntervalFunctorsOf
        {
            // The primary template serves the classes without seconds. HAS_FRACTION has a default
            // computed from T, so users write ETIntervalFunctorsOf<T> and get the matching set.
            typedef ETAddFunctorT<T, T, T> Add;
            typedef ETSubtractFunctorT<T, T, T> Subtract;
            // Multiply and Divide are templates over the number's type N, because the right
            // operand is not an interval. Add and Subtract have T on both sides.
            template <typename N>
            using Multiply = ETMultiplyIntervalFunctorT<T, T, N>;
            template <typename N>
            using Divide = ETDivideFunctorT<T, T, N>;
        };

        // Chosen when T has a seconds field. It must offer the same four names as the primary
        // template, since MakeIntervalNodeOf uses them without knowing which set it has.
        template <typename T>
        struct ETIntervalFunctorsOf<T, true>
        {
            typedef ETAddIntervalSecondFunctorT<T, T, T> Add;
            typedef ETSubtractIntervalSecondFunctorT<T, T, T> Subtract;
            template <typename N>
            using Multiply = ETMultiplyIntervalSecondFunctorT<T, T, N>;
            template <typename N>
            using Divide = ETDivideIntervalSecondFunctorT<T, T, N>;
        };

        // Whether an SQL code is one of those whose values class T holds:
        // an operand read as T must carry one, or the node would read its
        // holder as a class it is not.
        template <typename T>
        bool SelectsIntervalClass(vireo_int16 in_sqlType)
        {
            // One class covers five codes, so a true answer says how to read the holder and not
            // which unit it counts.
            if constexpr (std::is_same<T, ZUZSingleFieldInterval>::value)
            {
                return (SQL_INTERVAL_YEAR == in_sqlType) || (SQL_INTERVAL_MONTH == in_sqlType) ||
                       (SQL_INTERVAL_DAY == in_sqlType) || (SQL_INTERVAL_HOUR == in_sqlType) ||
                       (SQL_INTERVAL_MINUTE == in_sqlType);
            }
            else
            {
                // The remaining classes have exactly one code each. The last arm stands for
                // ZUZDaySecondInterval, so a class missing from the chain would be taken for DAY
                // TO SECOND.
                const vireo_int16 code = std::is_same<T, ZUZYearMonthInterval>::value    ? SQL_INTERVAL_YEAR_TO_MONTH
                                         : std::is_same<T, ZUZDayHourInterval>::value    ? SQL_INTERVAL_DAY_TO_HOUR
                                         : std::is_same<T, ZUZDayMinuteInterval>::value  ? SQL_INTERVAL_DAY_TO_MINUTE
                                         : std::is_same<T, ZUZHourMinuteInterval>::value ? SQL_INTERVAL_HOUR_TO_MINUTE
                                         : std::is_same<T, ZUZSecondInterval>::value     ? SQL_INTERVAL_SECOND
                                         : std::is_same<T, ZUZMinuteSecondInterval>::value
                                             ? SQL_INTERVAL_MINUTE_TO_SECOND
                                         : std::is_same<T, ZUZHourSecondInterval>::value ? SQL_INTERVAL_HOUR_TO_SECOND
                                                                                         : SQL_INTERVAL_DAY_TO_SECOND;
                return code == in_sqlType;
            }
        }

        template <typename F>
        ETValueExpr* NewIntervalBinaryNode(SEArithmeticExprType in_exprType, const SqlTypeMetadata& in_lMetadata,
                                           SharedPtr<ETValueExpr>& io_left, const SqlTypeMetadata& in_rMetadata,
                                           SharedPtr<ETValueExpr>& io_right)
        {
            // Checks nothing and moves both operands, so callers finish their tests first.
            return new ETBinaryArithmeticExprT<F>(in_exprType, in_lMetadata, std::move(io_left), in_rMetadata,
                                                  std::move(io_right));
        }

        // The interval times the number, the interval the node's left child
        // whichever was written first; a refusal names the interval first.
        template <typename T>
        ETValueExpr* MakeIntervalProduct(const SqlTypeMetadata& in_intervalMetadata,
                                         SharedPtr<ETValueExpr>& io_interval, const SqlTypeMetadata& in_numberMetadata,
                                         SharedPtr<ETValueExpr>& io_number)
        {
            // Stays null both when the interval's code does not select T and when the number's
            // type is not supported. One refusal below serves the two cases, and in neither have
            // the operands been moved.
            ETValueExpr* node = nullptr;
            if (SelectsIntervalClass<T>(in_intervalMetadata.GetSqlType()))
            {
                // WithIntervalNumberType calls the lambda at most once, which matters because the
                // call moves io_interval and io_number away.
                node = WithIntervalNumberType(in_numberMetadata, [&](auto in_tag) -> ETValueExpr* {
                    typedef typename decltype(in_tag)::Type N;
                    // The word template is required because Multiply is a member template of a
                    // type that depends on T.
                    return NewIntervalBinaryNode<typename ETIntervalFunctorsOf<T>::template Multiply<N>>(
                        SE_ARITH_MULTIPLICATION, in_intervalMetadata, io_interval, in_numberMetadata, io_number);
                });
            }
            if (nullptr == node)
            {
                ThrowInvalidBinaryType(SE_ARITH_MULTIPLICATION, in_intervalMetadata, in_numberMetadata);
            }
            return node;
        }

        // The rules of one interval class T, shared by the year-month arm and
        // the builders of the other classes. Sums and differences need two
        // operands of one SQL code that selects T (the materializer converts
        // both to the result type), a quotient an interval of T over a
        // number, a negation an operand of T.
        template <typename T>
        ETValueExpr* MakeIntervalNodeOf(SEArithmeticExprType in_exprType, const SqlTypeMetadata& in_lMetadata,
                                        SharedPtr<ETValueExpr>& io_left, const SqlTypeMetadata* in_rMetadata,
                                        SharedPtr<ETValueExpr>& io_right)
        {
            // Resolves to the plain or the second-aware functor set, so the switch below is
            // written once for both.
            typedef ETIntervalFunctorsOf<T> Functors;
            const vireo_int16 leftType = in_lMetadata.GetSqlType();
            switch (in_exprType)
            {
                case SE_ARITH_ADDITION:
                case SE_ARITH_SUBTRACTION:
                    // Both tests are needed. DAY and HOUR each select ZUZSingleFieldInterval, so
                    // INTERVAL DAY + INTERVAL HOUR passes the first one, but the codes differ and
                    // the pair is refused; otherwise days and hours would be added as if they had
                    // one unit.
                    if (!SelectsIntervalClass<T>(leftType) || (leftType != in_rMetadata->GetSqlType()))
                    {
                        ThrowInvalidBinaryType(in_exprType, in_lMetadata, *in_rMetadata);
                    }
                    if (SE_ARITH_ADDITION == in_exprType)
                    {
                        return NewIntervalBinaryNode<typename Functors::Add>(in_exprType, in_lMetadata, io_left,
                                                                             *in_rMetadata, io_right);
                    }
                    return NewIntervalBinaryNode<typename Functors::Subtract>(in_exprType, in_lMetadata, io_left,
                                                                              *in_rMetadata, io_right);
                case SE_ARITH_MULTIPLICATION:
                    // Finds the interval side. For INTERVAL DAY * 3 it is the left one. If both
                    // sides are intervals the left is taken, and the right then fails as a number.
                    if (in_lMetadata.IsIntervalType())
                    {
                        return MakeIntervalProduct<T>(in_lMetadata, io_left, *in_rMetadata, io_right);
                    }
                    // For 3 * INTERVAL DAY the two sides change places, metadata and operands
                    // together. If neither side is an interval, SelectsIntervalClass refuses
                    // inside MakeIntervalProduct.
                    return MakeIntervalProduct<T>(*in_rMetadata, io_right, in_lMetadata, io_left);
                case SE_ARITH_DIVISION:
                {
                    ETValueExpr* node = nullptr;
                    // Division is not turned round as a product is: a number divided by an
                    // interval leaves node null and is refused.
                    if (in_lMetadata.IsIntervalType() && SelectsIntervalClass<T>(leftType))
                    {
                        // The divisor's own type becomes N, as for a product; an unsupported one
                        // gives null and the same refusal.
                        node = WithIntervalNumberType(*in_rMetadata, [&](auto in_tag) -> ETValueExpr* {
                            typedef typename decltype(in_tag)::Type N;
                            return NewIntervalBinaryNode<typename Functors::template Divide<N>>(
                                in_exprType, in_lMetadata, io_left, *in_rMetadata, io_right);
                        });
                    }
                    if (nullptr == node)
                    {
                        ThrowInvalidBinaryType(in_exprType, in_lMetadata, *in_rMetadata);
                    }
                    return node;
                }
                case SE_ARITH_NEGATION:
                    // Looks at the operand alone, as in_rMetadata is null for negation.
                    if (!SelectsIntervalClass<T>(leftType))
                    {
                        ThrowInvalidNegationType(in_lMetadata);
                    }
                    return new ETUnaryArithmeticExprT<ETNegateFunctorT<T>>(in_lMetadata, std::move(io_left));
                default:
                    // Building the operator's text raises the invalid argument.
                    ThrowInvalidBinaryType(in_exprType, in_lMetadata, *in_rMetadata);
            }
        }

        // The interval node builders of the classes other than year-month.
        template <typename T>
        ETValueExpr* MakeNewIntervalExpression(SEArithmeticExprType in_exprType, const SqlTypeMetadata& in_lMetadata,
                                               SharedPtr<ETValueExpr> in_left, const SqlTypeMetadata* in_rMetadata,
                                               SharedPtr<ETValueExpr> in_right)
        {
            // Stops at compile time a class that belongs to MakeNewIntervalSecondsExpression.
            static_assert(!ETIntervalFields<T>::HAS_FRACTION, "an interval class without seconds");
            // Negation has no right operand, so its metadata may be null; the other operators
            // dereference it further down.
            if (SE_ARITH_NEGATION != in_exprType)
            {
                VIREO_ASSERT(in_rMetadata);
            }
            // The operands arrived by value and are handed on as references to these local copies.
            // If the rules refuse, they are released when this call unwinds.
            return MakeIntervalNodeOf<T>(in_exprType, in_lMetadata, in_left, in_rMetadata, in_right);
        }

        template <typename T>
        ETValueExpr* MakeNewIntervalSecondsExpression(SEArithmeticExprType in_exprType,
                                                      const SqlTypeMetadata& in_lMetadata,
                                                      SharedPtr<ETValueExpr> in_left,
                                                      const SqlTypeMetadata* in_rMetadata,
                                                      SharedPtr<ETValueExpr> in_right)
        {
            // The opposite of the test in MakeNewIntervalExpression, so that each class compiles
            // with one of the two builders.
            static_assert(ETIntervalFields<T>::HAS_FRACTION, "an interval class with seconds");
            if (SE_ARITH_NEGATION != in_exprType)
            {
                VIREO_ASSERT(in_rMetadata);
            }
            return MakeIntervalNodeOf<T>(in_exprType, in_lMetadata, in_left, in_rMetadata, in_right);
        }

        // The interval rules of the class T that an SQL code selected: the
        // node writes a T into the caller's holder, so the result must hold
        // one; year-month is the factory's own arm, the others go to their
        // builder.
        template <typename T>
        ETValueExpr* MakeIntervalExprFor(SEArithmeticExprType in_exprType, const SqlTypeMetadata& in_result,
                                         const SqlTypeMetadata& in_lMetadata, SharedPtr<ETValueExpr>& io_left,
                                         const SqlTypeMetadata* in_rMetadata, SharedPtr<ETValueExpr>& io_right)
        {
            // MakeIntervalNodeOf checks the operands but is not given the result, so this is the
            // place where the result is tested. An INTERVAL DAY divided by a number into a DAY TO
            // HOUR result is refused: the node would write a single-field value into a holder of
            // another class.
            if (ETStorageOfInterval<T>() != StorageOf(in_result))
            {
                ThrowUnsupported(in_exprType, in_lMetadata, in_rMetadata);
            }
            // Settled at compile time, which also keeps the static assertions in the two builders
            // from being compiled with a class they reject.
            if constexpr (std::is_same<T, ZUZYearMonthInterval>::value)
            {
                return MakeIntervalNodeOf<T>(in_exprType, in_lMetadata, io_left, in_rMetadata, io_right);
            }
            else if constexpr (ETIntervalFields<T>::HAS_FRACTION)
            {
                return MakeNewIntervalSecondsExpression<T>(in_exprType, in_lMetadata, std::move(io_left),
                                                           in_rMetadata, std::move(io_right));
            }
            else
            {
                return MakeNewIntervalExpression<T>(in_exprType, in_lMetadata, std::move(io_left), in_rMetadata,
                                                    std::move(io_right));
            }
        }

        // The interval rules by the SQL code that decides: the left
        // operand's, or an interval product's result's. Null for a code that
        // is no interval's.
        ETValueExpr* MakeIntervalExpr(vireo_int16 in_sqlType, SEArithmeticExprType in_exprType,
                                      const SqlTypeMetadata& in_result, const SqlTypeMetadata& in_lMetadata,
                                      SharedPtr<ETValueExpr>& io_left, const SqlTypeMetadata* in_rMetadata,
                                      SharedPtr<ETValueExpr>& io_right)
        {
            // Turns the code into the value class T. The five single-field codes lead to one
            // instantiation; MakeIntervalNodeOf sees the codes again and keeps them apart where it
            // matters.
            switch (in_sqlType)
            {
                case SQL_INTERVAL_YEAR:
                case SQL_INTERVAL_MONTH:
                case SQL_INTERVAL_DAY:
                case SQL_INTERVAL_HOUR:
                case SQL_INTERVAL_MINUTE:
                    return MakeIntervalExprFor<ZUZSingleFieldInterval>(in_exprType, in_result, in_lMetadata, io_left,
                                                                       in_rMetadata, io_right);
                case SQL_INTERVAL_YEAR_TO_MONTH:
                    return MakeIntervalExprFor<ZUZYearMonthInterval>(in_exprType, in_result, in_lMetadata, io_left,
                                                                     in_rMetadata, io_right);
                case SQL_INTERVAL_DAY_TO_HOUR:
                    return MakeIntervalExprFor<ZUZDayHourInterval>(in_exprType, in_result, in_lMetadata, io_left,
                                                                   in_rMetadata, io_right);
                case SQL_INTERVAL_DAY_TO_MINUTE:
                    return MakeIntervalExprFor<ZUZDayMinuteInterval>(in_exprType, in_result, in_lMetadata, io_left,
                                                                     in_rMetadata, io_right);
                case SQL_INTERVAL_HOUR_TO_MINUTE:
                    return MakeIntervalExprFor<ZUZHourMinuteInterval>(in_exprType, in_result, in_lMetadata, io_left,
                                                                      in_rMetadata, io_right);
                case SQL_INTERVAL_SECOND:
                    return MakeIntervalExprFor<ZUZSecondInterval>(in_exprType, in_result, in_lMetadata, io_left,
                                                                  in_rMetadata, io_right);
                case SQL_INTERVAL_MINUTE_TO_SECOND:
                    return MakeIntervalExprFor<ZUZMinuteSecondInterval>(in_exprType, in_result, in_lMetadata,
                                                                        io_left, in_rMetadata, io_right);
                case SQL_INTERVAL_HOUR_TO_SECOND:
                    return MakeIntervalExprFor<ZUZHourSecondInterval>(in_exprType, in_result, in_lMetadata, io_left,
                                                                      in_rMetadata, io_right);
                case SQL_INTERVAL_DAY_TO_SECOND:
                    return MakeIntervalExprFor<ZUZDaySecondInterval>(in_exprType, in_result, in_lMetadata, io_left,
                                                                     in_rMetadata, io_right);
                default:
                    // Null has this one meaning. A refused operator or operand raises an error
                    // instead, so a caller need not tell the two apart.
                    return nullptr;
            }
        }
    }

    ETValueExpr* ETArithmeticExprFactory::MakeNewBinaryExpr(SEArithmeticExprType in_exprType,
                                                            const SqlTypeMetadata& in_result,
                                                            const SqlTypeMetadata& in_lMetadata,
                                                            SharedPtr<ETValueExpr> in_left,
                                                            const SqlTypeMetadata& in_rMetadata,
                                                            SharedPtr<ETValueExpr> in_right,
                                                            IFunctorFactory& in_functorFactory)
    {
        // Comes before the custom factory is asked, so neither path has to deal with a missing
        // operand.
        if (in_left.IsNull() || in_right.IsNull())
        {
            SE_THROW_INVALID_ARG(FACTORY_FILE);
        }
        // The operands are passed as copies of the SharedPtr and not moved, because they are still
        // needed below when there is no custom functor.
        if (ETValueExpr* custom = MakeNewCustomBinaryExpr(in_functorFactory, in_exprType, in_result, in_lMetadata,
                                                          in_left, in_rMetadata, in_right))
        {
            return custom;
        }
        // The built-in rules take the operands over, and the address of the right metadata marks
        // the operation as binary.
        return MakeNewExpr(in_exprType, in_result, in_lMetadata, std::move(in_left), &in_rMetadata,
                           std::move(in_right));
    }

    ETValueExpr* ETArithmeticExprFactory::MakeNewBinaryExpr(SEArithmeticExprType in_exprType,
                                                            const SqlTypeMetadata& in_metadata,
                                                            SharedPtr<ETValueExpr> in_left,
                                                            SharedPtr<ETValueExpr> in_right,
                                                            IFunctorFactory& in_functorFactory)
    {
        // For operands that already have the result's type, as in INTEGER + INTEGER giving
        // INTEGER. One metadata object fills the three roles, so rules with mixed types, such as a
        // date plus a count, need the longer overload.
        return MakeNewBinaryExpr(in_exprType, in_metadata, in_metadata, std::move(in_left), in_metadata,
                                 std::move(in_right), in_functorFactory);
    }

    ETValueExpr* ETArithmeticExprFactory::MakeNewUnaryExpr(const SqlTypeMetadata& in_metadata,
                                                           SharedPtr<ETValueExpr> in_operand,
                                                           IFunctorFactory& in_functorFactory)
    {
        // The same guard as in the binary form, ahead of the custom factory.
        if (in_operand.IsNull())
        {
            SE_THROW_INVALID_ARG(FACTORY_FILE);
        }
        // in_operand is copied here and moved only below, when the factory offered no functor.
        if (ETValueExpr* custom = MakeNewCustomUnaryExpr(in_functorFactory, in_metadata, in_operand))
        {
            return custom;
        }
        // The operand's metadata is also the result's. The null right metadata and the empty
        // SharedPtr say that there is no right operand, and the negation branches must not touch
        // them.
        return MakeNewExpr(SE_ARITH_NEGATION, in_metadata, in_metadata, std::move(in_operand), nullptr,
                           SharedPtr<ETValueExpr>());
    }

    ETValueExpr* ETArithmeticExprFactory::MakeNewExpr(SEArithmeticExprType in_exprType,
                                                      const SqlTypeMetadata& in_result,
                                                      const SqlTypeMetadata& in_lMetadata,
                                                      SharedPtr<ETValueExpr> in_left,
                                                      const SqlTypeMetadata* in_rMetadata,
                                                      SharedPtr<ETValueExpr> in_right)
    {
        // A binary operator without right metadata would be dereferenced as null in the rules
        // below.
        VIREO_ASSERT((SE_ARITH_NEGATION == in_exprType) || in_rMetadata);
        // The order of these tests is fixed: the result's type decides
        // before the operands'.
        const ZUZType resultType = in_result.GetZUZType();
        // Has to precede the switch on the left operand. In 5 + TIMESTAMP the left code is
        // SQL_INTEGER, which would lead to the integer rules, and those refuse a timestamp result.
        if (ZUZ_SQL_TYPE_TIMESTAMP == resultType)
        {
            return MakeDateOrTimestampExpr<ZUZTimestamp>(in_exprType, in_result, in_lMetadata, in_left, in_rMetadata,
                                                         in_right);
        }
        // The same early decision for a DATE result, with ZUZDate as T.
        if (ZUZ_SQL_TYPE_DATE == resultType)
        {
            return MakeDateOrTimestampExpr<ZUZDate>(in_exprType, in_result, in_lMetadata, in_left, in_rMetadata,
                                                    in_right);
        }
        // A product may have its number on the left: for 3 * INTERVAL DAY the left code is
        // SQL_INTEGER, and only the result shows that the interval rules apply. The other interval
        // operators have their interval on the left and can wait for the switch.
        if ((SE_ARITH_MULTIPLICATION == in_exprType) && in_result.IsIntervalType())
        {
            // The result's code is passed as the deciding one; for the other operators the switch
            // below passes the left operand's.
            if (ETValueExpr* product = MakeIntervalExpr(in_result.GetSqlType(), in_exprType, in_result, in_lMetadata,
                                                        in_left, in_rMetadata, in_right))
            {
                return product;
            }
            // Reached when the result counts as an interval but its code has no case in
            // MakeIntervalExpr.
            ThrowUnsupported(in_exprType, in_lMetadata, in_rMetadata);
        }
        // From here on the left operand's SQL code selects the rules. They receive the result's
        // metadata as well, except for concatenation, and check it themselves.
        switch (in_lMetadata.GetSqlType())
        {
            case SQL_CHAR:
            case SQL_VARCHAR:
            case SQL_LONGVARCHAR:
                return MakeCharacterExpr<ETAddCharFunctor>(in_exprType, in_lMetadata, in_left, in_rMetadata,
                                                           in_right);
            case SQL_WCHAR:
            case SQL_WVARCHAR:
            case SQL_WLONGVARCHAR:
                return MakeCharacterExpr<ETAddWCharFunctor>(in_exprType, in_lMetadata, in_left, in_rMetadata,
                                                            in_right);
            case SQL_BIT:
            case SQL_BINARY:
            case SQL_VARBINARY:
            case SQL_LONGVARBINARY:
                // These types have no arithmetic. The call does not return, so control does not
                // fall into the numeric case below.
                ThrowUnsupported(in_exprType, in_lMetadata, in_rMetadata);
            case SQL_NUMERIC:
            case SQL_DECIMAL:
                // One value class serves any precision and scale, so NUMERIC and DECIMAL mix
                // freely as far as the storage check goes.
                return MakeNumericExpr<ZUZExactNumericType>(in_exprType, in_result, in_lMetadata, in_left,
                                                            in_rMetadata, in_right);
            case SQL_TINYINT:
                // The code fixes the width and the result's signedness fixes which of the two
                // types is used. The wider integer cases work the same way.
                return MakeIntegerExpr<vireo_int8, vireo_uint8>(in_exprType, in_result, in_lMetadata, in_left,
                                                                   in_rMetadata, in_right);
            case SQL_SMALLINT:
                return MakeIntegerExpr<vireo_int16, vireo_uint16>(in_exprType, in_result, in_lMetadata, in_left,
                                                              in_rMetadata, in_right);
            case SQL_INTEGER:
                return MakeIntegerExpr<vireo_int32, vireo_uint32>(in_exprType, in_result, in_lMetadata, in_left,
                                                          in_rMetadata, in_right);
            case SQL_BIGINT:
                return MakeIntegerExpr<vireo_int64, vireo_uint64>(in_exprType, in_result, in_lMetadata,
                                                                      in_left, in_rMetadata, in_right);
            case SQL_REAL:
                return MakeNumericExpr<float>(in_exprType, in_result, in_lMetadata, in_left, in_rMetadata,
                                              in_right);
            case SQL_FLOAT:
            case SQL_DOUBLE:
                return MakeNumericExpr<double>(in_exprType, in_result, in_lMetadata, in_left, in_rMetadata,
                                               in_right);
            // A DATE result was dealt with above, so what arrives here is chiefly a difference:
            // DATE - DATE with a double result. Other operators are refused by the storage checks
            // or the operator test in MakeDateOrTimestampExpr.
            case SQL_DATE:
            case SQL_TYPE_DATE:
                return MakeDateOrTimestampExpr<ZUZDate>(in_exprType, in_result, in_lMetadata, in_left, in_rMetadata,
                                                        in_right);
            case SQL_TIMESTAMP:
            case SQL_TYPE_TIMESTAMP:
                return MakeDateOrTimestampExpr<ZUZTimestamp>(in_exprType, in_result, in_lMetadata, in_left,
                                                             in_rMetadata, in_right);
            // TIME has no early test on the result's type, so the left operand must be the TIME
            // for its rules to apply.
            case SQL_TIME:
            case SQL_TYPE_TIME:
                return MakeTimeExpr(in_exprType, in_result, in_lMetadata, in_left, in_rMetadata, in_right);
            case SQL_INTERVAL_YEAR:
            case SQL_INTERVAL_MONTH:
            case SQL_INTERVAL_DAY:
            case SQL_INTERVAL_HOUR:
            case SQL_INTERVAL_MINUTE:
            case SQL_INTERVAL_SECOND:
            case SQL_INTERVAL_YEAR_TO_MONTH:
            case SQL_INTERVAL_DAY_TO_HOUR:
            case SQL_INTERVAL_DAY_TO_MINUTE:
            case SQL_INTERVAL_DAY_TO_SECOND:
            case SQL_INTERVAL_HOUR_TO_MINUTE:
            case SQL_INTERVAL_HOUR_TO_SECOND:
            case SQL_INTERVAL_MINUTE_TO_SECOND:
                // Sums, differences, quotients and negations of intervals. The codes listed here
                // are the ones MakeIntervalExpr has cases for, so its null answer does not occur
                // on this path.
                return MakeIntervalExpr(in_lMetadata.GetSqlType(), in_exprType, in_result, in_lMetadata, in_left,
                                        in_rMetadata, in_right);
            default:
                // __LINE__ is expanded here, so the error points to this switch.
                ThrowInvalidSqlType(in_lMetadata, __LINE__);
        }
    }

    ETBinaryArithmeticExpr* ETArithmeticExprFactory::MakeNewCustomBinaryExpr(IFunctorFactory& in_functorFactory,
                                                                             SEArithmeticExprType in_exprType,
                                                                             const SqlTypeMetadata& in_result,
                                                                             const SqlTypeMetadata& in_lMetadata,
                                                                             SharedPtr<ETValueExpr> in_left,
                                                                             const SqlTypeMetadata& in_rMetadata,
                                                                             SharedPtr<ETValueExpr> in_right)
    {
        // The factory sees the operator and the result's type, not the operands'. A custom functor
        // also skips the storage checks of the built-in rules, so it must itself agree with what
        // the operand holders store.
        AutoPtr<RURExtBinaryValueFunctor> functor =
            in_functorFactory.CreateBinaryArithmeticFunctor(in_exprType, in_result);
        // No functor means that the factory leaves the operation to the built-in rules. The
        // SharedPtr parameters are copies, so the caller still has its operands.
        if (functor.IsNull())
        {
            return nullptr;
        }
        // The allocation runs before Relinquish: if it fails, the holder
        // still deletes the functor; if the node raises, the node does.
        return new ETBinaryArithmeticExpr(in_exprType, in_lMetadata, std::move(in_left), in_rMetadata,
                                          std::move(in_right), functor.Relinquish());
    }

    ETUnaryArithmeticExpr* ETArithmeticExprFactory::MakeNewCustomUnaryExpr(IFunctorFactory& in_functorFactory,
                                                                           const SqlTypeMetadata& in_metadata,
                                                                           SharedPtr<ETValueExpr> in_operand)
    {
        // Asked with the operand's metadata, which for negation is the result's type as well.
        AutoPtr<RURExtUnaryValueFunctor> functor = in_functorFactory.CreateNegationFunctor(in_metadata);
        if (functor.IsNull())
        {
            return nullptr;
        }
        // The order of allocation and Relinquish matters as in MakeNewCustomBinaryExpr: the
        // functor leaves its holder only once there is memory for the node that takes it over.
        return new ETUnaryArithmeticExpr(in_metadata, std::move(in_operand), functor.Relinquish());
    }
}
}
