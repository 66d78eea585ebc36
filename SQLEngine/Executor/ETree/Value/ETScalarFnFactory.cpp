/*
 * Builds the executor node for a scalar function call from its algebra tree node. MakeNewScalarFn
 * checks the identifier's range and MakeKnownScalarFn maps it to a class. Many classes are
 * templates over a string or numeric type, and small helpers pick the instance from the result's
 * type, an expected argument type or the argument node itself. Types that fit no instance raise a
 * SQL error, while identifiers that cannot be built here end in an assertion or a logic error. The
 * argument list passes by value from helper to helper, and the caller owns the node returned.
 */
#include "SQLEngine/Executor/ETree/Value/ETScalarFnFactory.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <string>
#include <utility>
#include <vector>

#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETACosFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETASinFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETATan2Fn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETATanFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETAbsFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETAsciiFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCeilingFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCharFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETConcatFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCosFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCotFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCurDateFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCurTimeFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCurTimestamp1Fn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCurTimestampFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCurrentTime1Fn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCustomFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDatabaseFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDayNameFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDayOfMonthFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDayOfWeekFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDayOfYearFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETDegreesFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETExpFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETExtractFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETFloorFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETHourFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETIfNullFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETInsertFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLCaseFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLTrimFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLeftFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLengthFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLocate2Fn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLocate3Fn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLog10Fn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLogFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETMinuteFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETModFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETMonthFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETMonthNameFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETNowFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETNullFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETPiFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETPowerFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETQuarterFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETRTrimFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETRadiansFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETRand0Fn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETRand1Fn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETRepeatFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETReplaceFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETRightFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETRoundFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSecondFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSignFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSinFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSoundExFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSpaceFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSqrtFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSubstring2Fn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSubstring3Fn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETTanFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETTimestampAddFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETTimestampDiffFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETTruncateFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUCaseFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUserFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETWeekFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETWeekIsoFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETYearFn.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "SQLEngine/SEStrings.h"
#include "SQLEngine/SEUtils.h"
#include "Support/LocalizableString.h"
#include "Support/NumberConverter.h"
#include "Support/SingletonWrapperT.h"
#include "Support/Span.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"
#include "Support/ZUZType.h"
#include "vireotrace.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const SCALAR_FN_FACTORY_FILE = "Executor/ETree/Value/ETScalarFnFactory";
        // The helpers report this one name in traces and assertions, so a failure appears under
        // the factory's entry point whichever helper found it.
        const char* const SCALAR_FN_FACTORY_FUNCTION = "MakeNewScalarFn";

        // One entry per expected argument, in argument order. The types are those the arguments
        // are delivered in, which can differ from the types of the argument nodes as written.
        typedef Span<const SqlTypeMetadata* const> ScalarFnArgTypes;

        // The value types of the numeric families, one per template member.
        enum ScalarFnValueType
        {
            SFV_EXACT,
            SFV_STINYINT,
            SFV_UTINYINT,
            SFV_SSMALLINT,
            SFV_USMALLINT,
            SFV_SINTEGER,
            SFV_UINTEGER,
            SFV_SBIGINT,
            SFV_UBIGINT,
            SFV_REAL,
            SFV_DOUBLE,
            // Stands for a type outside the numeric families. It has no class instance, so it has
            // to be turned into an error before MakeNumeric is called.
            SFV_NONE
        };

        // The one type table of the numeric families (rule N).
        ScalarFnValueType ValueTypeOfZUZType(ZUZType in_type)
        {
            // Signedness is part of the ZUZ code, so no separate flag is consulted:
            // ZUZ_SQL_UTINYINT and ZUZ_SQL_STINYINT are distinct cases. NUMERIC and DECIMAL share
            // the exact type, and FLOAT and DOUBLE share double.
            switch (in_type)
            {
                case ZUZ_SQL_NUMERIC:
                case ZUZ_SQL_DECIMAL: return SFV_EXACT;
                case ZUZ_SQL_STINYINT: return SFV_STINYINT;
                case ZUZ_SQL_UTINYINT: return SFV_UTINYINT;
                case ZUZ_SQL_SSMALLINT: return SFV_SSMALLINT;
                case ZUZ_SQL_USMALLINT: return SFV_USMALLINT;
                case ZUZ_SQL_SINTEGER: return SFV_SINTEGER;
                case ZUZ_SQL_UINTEGER: return SFV_UINTEGER;
                case ZUZ_SQL_SBIGINT: return SFV_SBIGINT;
                case ZUZ_SQL_UBIGINT: return SFV_UBIGINT;
                case ZUZ_SQL_REAL: return SFV_REAL;
                case ZUZ_SQL_FLOAT:
                case ZUZ_SQL_DOUBLE: return SFV_DOUBLE;
                default: return SFV_NONE;
            }
        }

        // SIGN's member by the result's ODBC type (rule G); an unsigned
        // integer result takes the unsigned member of its width.
        ScalarFnValueType SignValueType(const SqlTypeMetadata& in_result)
        {
            // The ODBC integer codes do not tell signed from unsigned, so the flag has to be read
            // beside the code. SQL_SMALLINT gives SFV_USMALLINT when it is set and SFV_SSMALLINT
            // when it is not. The other types ignore it.
            const bool isUnsigned = in_result.IsUnsigned();
            switch (in_result.GetSqlType())
            {
                case SQL_TINYINT: return isUnsigned ? SFV_UTINYINT : SFV_STINYINT;
                case SQL_SMALLINT: return isUnsigned ? SFV_USMALLINT : SFV_SSMALLINT;
                case SQL_INTEGER: return isUnsigned ? SFV_UINTEGER : SFV_SINTEGER;
                case SQL_BIGINT: return isUnsigned ? SFV_UBIGINT : SFV_SBIGINT;
                case SQL_REAL: return SFV_REAL;
                case SQL_FLOAT:
                case SQL_DOUBLE: return SFV_DOUBLE;
                case SQL_NUMERIC:
                case SQL_DECIMAL: return SFV_EXACT;
                default: return SFV_NONE;
            }
        }

        // Yields the type's name in the form that error messages take as a parameter.
        LocalizableString SqlTypeName(vireo_int16 in_sqlType)
        {
            return LocalizableString(
                SingletonWrapperT<SqlDataTypeUtilities>::GetInstance()->GetStringForSqlType(in_sqlType));
        }

        // The engine's raise as the factory's own: with the trace on, the
        // error's text and the stack first, under the factory's name.
        template <typename ExceptionT>
        [[noreturn]] void RaiseFromFactory(const ExceptionT& in_error, int in_line, const char* in_text)
        {
            // A relaxed load is enough: the flag merely decides whether to trace and does not
            // guard other data.
            if (vireo_trace_mode.load(std::memory_order_relaxed))
            {
                vireo_trace(1, SCALAR_FN_FACTORY_FUNCTION, SCALAR_FN_FACTORY_FILE, in_line, "Throwing: %s", in_text);
                vireo_tstack(1, SCALAR_FN_FACTORY_FUNCTION, SCALAR_FN_FACTORY_FILE, in_line);
            }
            // ExceptionT is the caller's own exception class, so the copy that is thrown keeps its
            // full type and handlers for that class still match.
            throw in_error;
        }

        // Reports a type that no class instance handles. The line comes from the caller, so the
        // error points at the place that rejected the type and not at this helper.
        [[noreturn]] void ThrowInvalidSqlType(vireo_int16 in_sqlType, int in_line)
        {
            std::vector<LocalizableString> params = SESourceSite(SCALAR_FN_FACTORY_FILE, in_line);
            // The type name goes in front of the source site entries, because message parameters
            // are matched by position.
            params.insert(params.begin(), SqlTypeName(in_sqlType));
            RaiseFromFactory(SESqlErrorException(SESqlError(SE_ERR_INVALID_SQL_TYPE), std::move(params)), in_line,
                             "Vireo::SQLEngine::SESqlErrorException(SE_ERR_INVALID_SQL_TYPE)");
        }

        // Rule S: true for the wide member, false for the narrow one.
        bool IsWideStringType(vireo_int16 in_sqlType, int in_line)
        {
            // Accepts the six ODBC character types and nothing else; SQL_INTEGER, for instance,
            // raises the invalid type error. That helper does not return, so the default case
            // needs no value.
            switch (in_sqlType)
            {
                case SQL_WCHAR:
                case SQL_WVARCHAR:
                case SQL_WLONGVARCHAR: return true;
                case SQL_CHAR:
                case SQL_VARCHAR:
                case SQL_LONGVARCHAR: return false;
                default: ThrowInvalidSqlType(in_sqlType, in_line);
            }
        }

        // Fn is a function class template over its string type, so one helper serves all the
        // string functions that come in a wide and a narrow instance. The caller decides the
        // width, since the functions differ in which type settles it.
        template <template <typename> class Fn>
        ETScalarFn* MakeString(bool in_isWide, ScalarFnArgTypes in_types, AutoPtr<ETValueList> in_arguments)
        {
            if (in_isWide)
            {
                return new Fn<vireo_wstring>(in_types, in_arguments);
            }
            return new Fn<std::string>(in_types, in_arguments);
        }

        template <template <typename> class Fn>
        ETScalarFn* MakeNumeric(ScalarFnValueType in_valueType, ScalarFnArgTypes in_types,
                                AutoPtr<ETValueList> in_arguments)
        {
            // Maps each value type to one instance of Fn. There is no default case, so a compiler
            // that warns about unhandled enumerators can point here when a value type is added.
            // SFV_NONE leaves the switch and meets the assertion below.
            switch (in_valueType)
            {
                case SFV_EXACT: return new Fn<ZUZExactNumericType>(in_types, in_arguments);
                case SFV_STINYINT: return new Fn<signed char>(in_types, in_arguments);
                case SFV_UTINYINT: return new Fn<unsigned char>(in_types, in_arguments);
                case SFV_SSMALLINT: return new Fn<short>(in_types, in_arguments);
                case SFV_USMALLINT: return new Fn<unsigned short>(in_types, in_arguments);
                case SFV_SINTEGER: return new Fn<int>(in_types, in_arguments);
                case SFV_UINTEGER: return new Fn<unsigned int>(in_types, in_arguments);
                case SFV_SBIGINT: return new Fn<long long>(in_types, in_arguments);
                case SFV_UBIGINT: return new Fn<unsigned long long>(in_types, in_arguments);
                case SFV_REAL: return new Fn<float>(in_types, in_arguments);
                case SFV_DOUBLE: return new Fn<double>(in_types, in_arguments);
                case SFV_NONE: break;
            }
            // The callers refuse SFV_NONE first.
            Impl::throw_assertion_exception(SCALAR_FN_FACTORY_FUNCTION, SCALAR_FN_FACTORY_FILE, __LINE__, "%s",
                                            "SFV_NONE != in_valueType");
        }

        // Rules N and G end here: the member must also read what expected
        // argument 0 delivers, or it would read another type's bytes.
        template <template <typename> class Fn>
        ETScalarFn* MakeCheckedNumeric(ScalarFnValueType in_valueType, const SqlTypeMetadata& in_result,
                                       ScalarFnArgTypes in_types, AutoPtr<ETValueList> in_arguments, int in_line)
        {
            // A result type outside the numeric families is reported first and under its own name,
            // before the arguments are looked at.
            if (SFV_NONE == in_valueType)
            {
                ThrowInvalidSqlType(in_result.GetSqlType(), in_line);
            }
            // The order of the tests matters: the size guards the index, and the null test guards
            // the dereference. With a SMALLINT result and an INTEGER argument 0, SFV_SSMALLINT
            // meets SFV_SINTEGER and the call is refused. Signedness counts too, so an unsigned
            // INTEGER argument does not fit a signed INTEGER result.
            if ((0 == in_types.size()) || (nullptr == in_types[0]) ||
                (ValueTypeOfZUZType(in_types[0]->GetZUZType()) != in_valueType))
            {
                // Names the argument's type as the offender if there is an argument 0, and falls
                // back to the result's type if there is none to name.
                ThrowInvalidSqlType((0 == in_types.size() || nullptr == in_types[0]) ? in_result.GetSqlType()
                                                                                      : in_types[0]->GetSqlType(),
                                    in_line);
            }
            return MakeNumeric<Fn>(in_valueType, in_types, in_arguments);
        }

        template <template <typename> class Fn>
        ETScalarFn* MakeRuleN(const SqlTypeMetadata& in_result, ScalarFnArgTypes in_types,
                              AutoPtr<ETValueList> in_arguments, int in_line)
        {
            // The result's ZUZ type selects the instance, and the checked maker then demands the
            // same value type of argument 0. ABS with a DOUBLE result therefore needs an argument
            // 0 delivered as FLOAT or DOUBLE, since both map to SFV_DOUBLE.
            return MakeCheckedNumeric<Fn>(ValueTypeOfZUZType(in_result.GetZUZType()), in_result, in_types,
                                          in_arguments, in_line);
        }

        // Gives every EXTRACT instance the same signature, so that its address fits the m_make
        // column of the table below. A constructor could not be stored there, as its address
        // cannot be taken.
        template <typename T>
        ETScalarFn* MakeExtract(ScalarFnArgTypes in_types, AutoPtr<ETValueList> in_arguments, SEExtractType in_field)
        {
            return new ETExtractFn<T>(in_types, in_arguments, in_field);
        }

        typedef ETScalarFn* (*ExtractMaker)(ScalarFnArgTypes, AutoPtr<ETValueList>, SEExtractType);

        // The fields each EXTRACT source delivers, a range of SEExtractType
        // numbers, and its member.
        struct ExtractSource
        {
            // ODBC type code of the source, compared for equality with the expected type of the
            // second argument.
            vireo_int16 m_sqlType;
            // First field allowed, inclusive. Both limits are ints because the check compares
            // field numbers, which relies on SEExtractType numbering the fields in order from year
            // down to second.
            int m_firstField;
            // Last field allowed, also inclusive; it equals m_firstField for an interval of a
            // single field.
            int m_lastField;
            // Creates the instance of ETExtractFn that reads this source's type.
            ExtractMaker m_make;
        };

        // Date, time and timestamp appear under both their ODBC 2 and ODBC 3 codes, and a source
        // missing from the table is refused as an invalid type. Ranges include the fields in
        // between: SQL_INTERVAL_DAY_TO_MINUTE runs from day to minute and so allows hour as well.
        // A new source needs a row here and no other change to the lookup.
        const ExtractSource EXTRACT_SOURCES[] = {
            { SQL_DATE, SE_EXTRACT_YEAR, SE_EXTRACT_DAY, &MakeExtract<ZUZDate> },
            { SQL_TYPE_DATE, SE_EXTRACT_YEAR, SE_EXTRACT_DAY, &MakeExtract<ZUZDate> },
            { SQL_TIME, SE_EXTRACT_HOUR, SE_EXTRACT_SECOND, &MakeExtract<ZUZTime> },
            { SQL_TYPE_TIME, SE_EXTRACT_HOUR, SE_EXTRACT_SECOND, &MakeExtract<ZUZTime> },
            { SQL_TIMESTAMP, SE_EXTRACT_YEAR, SE_EXTRACT_SECOND, &MakeExtract<ZUZTimestamp> },
            { SQL_TYPE_TIMESTAMP, SE_EXTRACT_YEAR, SE_EXTRACT_SECOND, &MakeExtract<ZUZTimestamp> },
            { SQL_INTERVAL_YEAR, SE_EXTRACT_YEAR, SE_EXTRACT_YEAR, &MakeExtract<ZUZSingleFieldInterval> },
            { SQL_INTERVAL_MONTH, SE_EXTRACT_MONTH, SE_EXTRACT_MONTH, &MakeExtract<ZUZSingleFieldInterval> },
            { SQL_INTERVAL_DAY, SE_EXTRACT_DAY, SE_EXTRACT_DAY, &MakeExtract<ZUZSingleFieldInterval> },
            { SQL_INTERVAL_HOUR, SE_EXTRACT_HOUR, SE_EXTRACT_HOUR, &MakeExtract<ZUZSingleFieldInterval> },
            { SQL_INTERVAL_MINUTE, SE_EXTRACT_MINUTE, SE_EXTRACT_MINUTE, &MakeExtract<ZUZSingleFieldInterval> },
            { SQL_INTERVAL_SECOND, SE_EXTRACT_SECOND, SE_EXTRACT_SECOND, &MakeExtract<ZUZSecondInterval> },
            { SQL_INTERVAL_YEAR_TO_MONTH, SE_EXTRACT_YEAR, SE_EXTRACT_MONTH, &MakeExtract<ZUZYearMonthInterval> },
            { SQL_INTERVAL_DAY_TO_HOUR, SE_EXTRACT_DAY, SE_EXTRACT_HOUR, &MakeExtract<ZUZDayHourInterval> },
            { SQL_INTERVAL_DAY_TO_MINUTE, SE_EXTRACT_DAY, SE_EXTRACT_MINUTE, &MakeExtract<ZUZDayMinuteInterval> },
            { SQL_INTERVAL_DAY_TO_SECOND, SE_EXTRACT_DAY, SE_EXTRACT_SECOND, &MakeExtract<ZUZDaySecondInterval> },
            { SQL_INTERVAL_HOUR_TO_MINUTE, SE_EXTRACT_HOUR, SE_EXTRACT_MINUTE, &MakeExtract<ZUZHourMinuteInterval> },
            { SQL_INTERVAL_HOUR_TO_SECOND, SE_EXTRACT_HOUR, SE_EXTRACT_SECOND, &MakeExtract<ZUZHourSecondInterval> },
            { SQL_INTERVAL_MINUTE_TO_SECOND, SE_EXTRACT_MINUTE, SE_EXTRACT_SECOND,
              &MakeExtract<ZUZMinuteSecondInterval> },
        };

        // Rule E: the field from the call's literal, the member by the
        // source's expected type, and only a field that member delivers.
        ETScalarFn* MakeExtractFn(AEScalarFn& in_node, ScalarFnArgTypes in_types, AutoPtr<ETValueList> in_arguments)
        {
            // The first argument names the field and has to be a literal, because the field is
            // fixed when the node is built and not read for each row.
            AEValueExpr* fieldNode = in_node.GetArguments()->GetChild(0)->GetAsValueExpr();
            const vireo_wstring& fieldText = fieldNode->GetAsLiteral()->GetLiteralValue();
            const SEExtractType field = SEGetExtractTypeTypeFromString(fieldText);
            // EXTRACT has exactly two expected types, the field's and the source's, and the code
            // below reads the second.
            if (2 != in_types.size())
            {
                Impl::throw_assertion_exception(SCALAR_FN_FACTORY_FUNCTION, SCALAR_FN_FACTORY_FILE, __LINE__, "%s",
                                                "expectedMeta.size() == 2");
            }
            const vireo_int16 source = in_types[1]->GetSqlType();
            // Each type code occurs in one row, so the first match settles the source and the
            // order of the rows does not matter.
            for (const ExtractSource& entry : EXTRACT_SOURCES)
            {
                if (entry.m_sqlType != source)
                {
                    continue;
                }
                // Asking a DATE for its hour fails here: the row allows year to day and hour lies
                // beyond. A TIMESTAMP allows year to second and passes. The check must precede the
                // maker, which receives the field as already valid.
                if ((static_cast<int>(field) < entry.m_firstField) || (static_cast<int>(field) > entry.m_lastField))
                {
                    // The message takes the source's type name first and then the field as the
                    // query wrote it.
                    std::vector<LocalizableString> params;
                    params.push_back(SqlTypeName(source));
                    params.push_back(LocalizableString(fieldText));
                    RaiseFromFactory(SESqlErrorException(SESqlError(SE_ERR_INVALID_EXTRACT_TYPE), std::move(params)),
                                     __LINE__, "Vireo::SQLEngine::SESqlErrorException(SE_ERR_INVALID_EXTRACT_TYPE)");
                }
                return entry.m_make(in_types, in_arguments, field);
            }
            // Reached when no row has this type, as for a source expected as SQL_INTEGER.
            ThrowInvalidSqlType(source, __LINE__);
        }

        // Rule P: the exponent's expected type.
        ETScalarFn* MakePowerFn(ScalarFnArgTypes in_types, AutoPtr<ETValueList> in_arguments)
        {
            // Needs two expected types, the base at 0 and the exponent at 1. The base's type plays
            // no part in the choice.
            const vireo_int16 exponent = in_types[1]->GetSqlType();
            // An integer exponent gets an instance of its own, and a double exponent the other;
            // these are the two types the class is built for here.
            if (SQL_INTEGER == exponent)
            {
                return new ETPowerFn<int>(in_types, in_arguments);
            }
            if (SQL_DOUBLE == exponent)
            {
                return new ETPowerFn<double>(in_types, in_arguments);
            }
            std::vector<LocalizableString> params;
            // The parameters are the exponent's type as a number, the argument's position counted
            // from 1, and the function's name. An exponent expected as SQL_REAL, whose ODBC code
            // is 7, yields 7, 2 and the name of POWER.
            params.push_back(LocalizableString(NumberConverter::ConvertInt16ToWString(exponent)));
            params.push_back(LocalizableString(vireo_wstring(L"2")));
            params.push_back(LocalizableString(SE_POWER_STR));
            RaiseFromFactory(SESqlErrorException(SESqlError(SE_ERR_INCOMP_ARG_TYPE_FOR_SCALAR_FN), std::move(params)),
                             __LINE__, "Vireo::SQLEngine::SESqlErrorException(SE_ERR_INCOMP_ARG_TYPE_FOR_SCALAR_FN)");
        }

        // Rule C on argument node 0 as written, before any conversion.
        bool ArgumentNodeIsCharacter(AEScalarFn& in_node)
        {
            // Looks at the argument node's own metadata and not at the expected types, which
            // describe the value after conversion and could hide what the query supplied.
            return in_node.GetArguments()->GetChild(0)->GetAsValueExpr()->GetMetadata()->IsCharacterType();
        }

        // Identifiers 0 to 75, as listed in SEScalarFnID.
        ETScalarFn* MakeKnownScalarFn(SEScalarFnID in_id, AEScalarFn& in_node, RURExtExecutorContext& in_context,
                                      AutoPtr<ETValueList> in_arguments)
        {
            // Both are read once for all cases. The result's metadata is dereferenced even for
            // functions that take no arguments, so every call node must have it.
            const ScalarFnArgTypes types = in_node.GetExpectedArgMetadata();
            const SqlTypeMetadata& result = *in_node.GetMetadata();
            // Three sources settle the instance of a string function: the result's type where the
            // function returns text like its input, argument 0's expected type where the result
            // need not be text, and the argument node itself for LENGTH. In changing a case, keep
            // to the source it uses, or the instance may read narrow text as wide.
            switch (in_id)
            {
                // Takes the width from argument 0, because the result is a character code, a
                // number that says nothing about the text's width.
                case SE_FN_ASCII:
                    return MakeString<ETAsciiFn>(IsWideStringType(types[0]->GetSqlType(), __LINE__), types, in_arguments);
                // A single class handles both widths here, so the factory makes no choice; CONCAT
                // and REPEAT are built the same way.
                case SE_FN_CHAR: return new ETCharFn(types, in_arguments);
                case SE_FN_CONCAT: return new ETConcatFn(types, in_arguments);
                // Tests the result directly instead of calling IsWideStringType, so a result that
                // is not narrow character data takes the wide instance and no type error is
                // raised.
                case SE_FN_INSERT: return MakeString<ETInsertFn>(!result.IsCharacterType(), types, in_arguments);
                // Two names for one function; UCASE and UPPER are paired in the same way further
                // down.
                case SE_FN_LCASE:
                case SE_FN_LOWER:
                    return MakeString<ETLCaseFn>(IsWideStringType(result.GetSqlType(), __LINE__), types, in_arguments);
                case SE_FN_LEFT:
                    return MakeString<ETLeftFn>(IsWideStringType(result.GetSqlType(), __LINE__), types, in_arguments);
                // An argument that is not narrow character data counts as wide, and that includes
                // numbers. No type error is raised on this path.
                case SE_FN_LENGTH:
                    return MakeString<ETLengthFn>(!ArgumentNodeIsCharacter(in_node), types, in_arguments);
                // The forms with two and three arguments have separate identifiers and classes, so
                // the argument count is not examined here. The result is a position, which is why
                // argument 0 gives the width.
                case SE_FN_LOCATE2:
                    return MakeString<ETLocate2Fn>(IsWideStringType(types[0]->GetSqlType(), __LINE__), types,
                                                   in_arguments);
                case SE_FN_LOCATE3:
                    return MakeString<ETLocate3Fn>(IsWideStringType(types[0]->GetSqlType(), __LINE__), types,
                                                   in_arguments);
                case SE_FN_LTRIM:
                    return MakeString<ETLTrimFn>(IsWideStringType(result.GetSqlType(), __LINE__), types, in_arguments);
                case SE_FN_REPEAT: return new ETRepeatFn(types, in_arguments);
                case SE_FN_REPLACE:
                    return MakeString<ETReplaceFn>(IsWideStringType(result.GetSqlType(), __LINE__), types,
                                                   in_arguments);
                case SE_FN_RIGHT:
                    return MakeString<ETRightFn>(IsWideStringType(result.GetSqlType(), __LINE__), types, in_arguments);
                case SE_FN_RTRIM:
                    return MakeString<ETRTrimFn>(IsWideStringType(result.GetSqlType(), __LINE__), types, in_arguments);
                case SE_FN_SOUNDEX:
                    return MakeString<ETSoundExFn>(IsWideStringType(types[0]->GetSqlType(), __LINE__), types,
                                                   in_arguments);
                // The argument is a count and carries no text encoding, so the encoding of the
                // blanks has to come from the result.
                case SE_FN_SPACE: return new ETSpaceFn(types, in_arguments, result.GetEncoding());
                // The result's type decides the width for SUBSTRING, and the two forms again
                // differ by identifier and class.
                case SE_FN_SUBSTRING3:
                    return MakeString<ETSubstring3Fn>(IsWideStringType(result.GetSqlType(), __LINE__), types,
                                                      in_arguments);
                case SE_FN_SUBSTRING2:
                    return MakeString<ETSubstring2Fn>(IsWideStringType(result.GetSqlType(), __LINE__), types,
                                                      in_arguments);
                case SE_FN_UCASE:
                case SE_FN_UPPER:
                    return MakeString<ETUCaseFn>(IsWideStringType(result.GetSqlType(), __LINE__), types, in_arguments);
                // These nodes get neither types nor arguments. The list passed in is unused and
                // goes away with the by-value parameter. CURRENT_TIME and CURRENT_TIMESTAMP follow
                // suit, while their variants ending in 1 take an argument.
                case SE_FN_CURDATE:
                case SE_FN_CURRENT_DATE: return new ETCurDateFn();
                case SE_FN_CURTIME:
                case SE_FN_CURRENT_TIME: return new ETCurTimeFn();
                case SE_FN_CURRENT_TIME1: return new ETCurrentTime1Fn(types, in_arguments);
                case SE_FN_CURRENT_TIMESTAMP: return new ETCurTimestampFn();
                case SE_FN_CURRENT_TIMESTAMP1: return new ETCurTimestamp1Fn(types, in_arguments);
                case SE_FN_DAYNAME: return new ETDayNameFn(types, in_arguments);
                case SE_FN_DAYOFMONTH: return new ETDayOfMonthFn(types, in_arguments);
                case SE_FN_DAYOFWEEK: return new ETDayOfWeekFn(types, in_arguments);
                case SE_FN_DAYOFYEAR: return new ETDayOfYearFn(types, in_arguments);
                // Receives the call node as well, because the field is read from the literal there
                // and not from the executor's arguments.
                case SE_FN_EXTRACT: return MakeExtractFn(in_node, types, in_arguments);
                case SE_FN_HOUR: return new ETHourFn(types, in_arguments);
                case SE_FN_MINUTE: return new ETMinuteFn(types, in_arguments);
                case SE_FN_MONTH: return new ETMonthFn(types, in_arguments);
                case SE_FN_MONTHNAME: return new ETMonthNameFn(types, in_arguments);
                case SE_FN_NOW: return new ETNowFn();
                case SE_FN_QUARTER: return new ETQuarterFn(types, in_arguments);
                case SE_FN_SECOND: return new ETSecondFn(types, in_arguments);
                case SE_FN_TIMESTAMPADD: return new ETTimestampAddFn(types, in_arguments);
                case SE_FN_TIMESTAMPDIFF: return new ETTimestampDiffFn(types, in_arguments);
                case SE_FN_WEEK: return new ETWeekFn(types, in_arguments);
                case SE_FN_WEEK_ISO: return new ETWeekIsoFn(types, in_arguments);
                case SE_FN_YEAR: return new ETYearFn(types, in_arguments);
                // ABS, CEILING, FLOOR, MOD, ROUND and TRUNCATE work in the type of their result,
                // so they go through the check that argument 0 arrives in that same type.
                case SE_FN_ABS: return MakeRuleN<ETAbsFn>(result, types, in_arguments, __LINE__);
                // Functions such as this have one class and no numeric instance to pick, so the
                // factory passes the expected types on without checking them.
                case SE_FN_ACOS: return new ETACosFn(types, in_arguments);
                case SE_FN_ASIN: return new ETASinFn(types, in_arguments);
                case SE_FN_ATAN: return new ETATanFn(types, in_arguments);
                case SE_FN_ATAN2: return new ETATan2Fn(types, in_arguments);
                case SE_FN_CEILING: return MakeRuleN<ETCeilingFn>(result, types, in_arguments, __LINE__);
                case SE_FN_COS: return new ETCosFn(types, in_arguments);
                case SE_FN_COT: return new ETCotFn(types, in_arguments);
                case SE_FN_DEGREES: return new ETDegreesFn(types, in_arguments);
                case SE_FN_EXP: return new ETExpFn(types, in_arguments);
                case SE_FN_FLOOR: return MakeRuleN<ETFloorFn>(result, types, in_arguments, __LINE__);
                case SE_FN_LOG: return new ETLogFn(types, in_arguments);
                case SE_FN_LOG10: return new ETLog10Fn(types, in_arguments);
                case SE_FN_MOD: return MakeRuleN<ETModFn>(result, types, in_arguments, __LINE__);
                case SE_FN_PI: return new ETPiFn();
                case SE_FN_POWER: return MakePowerFn(types, in_arguments);
                case SE_FN_RADIANS: return new ETRadiansFn(types, in_arguments);
                // The two RAND forms are handed the whole executor context; DATABASE and USER
                // further down receive just the data engine context taken from it.
                case SE_FN_RAND0: return new ETRand0Fn(in_context);
                case SE_FN_RAND1: return new ETRand1Fn(types, in_arguments, in_context);
                case SE_FN_ROUND: return MakeRuleN<ETRoundFn>(result, types, in_arguments, __LINE__);
                // Chooses by the result's ODBC code and unsigned flag, where ABS and its kind use
                // the ZUZ type. The check against argument 0 is the same: a signed SMALLINT result
                // gives SFV_SSMALLINT, so argument 0 must be delivered as ZUZ_SQL_SSMALLINT.
                case SE_FN_SIGN:
                    return MakeCheckedNumeric<ETSignFn>(SignValueType(result), result, types, in_arguments, __LINE__);
                case SE_FN_SIN: return new ETSinFn(types, in_arguments);
                case SE_FN_SQRT: return new ETSqrtFn(types, in_arguments);
                case SE_FN_TAN: return new ETTanFn(types, in_arguments);
                case SE_FN_TRUNCATE: return MakeRuleN<ETTruncateFn>(result, types, in_arguments, __LINE__);
                // The context pointer is dereferenced without a test, so the executor context must
                // have a data engine context before DATABASE or USER is built.
                case SE_FN_DATABASE: return new ETDatabaseFn(*in_context.GetDataEngineContext());
                case SE_FN_IFNULL: return new ETIfNullFn(types, in_arguments);
                case SE_FN_NULL: return new ETNullFn();
                case SE_FN_USER: return new ETUserFn(*in_context.GetDataEngineContext());
                // CONVERT and CAST are valid identifiers that this factory has no node for. A call
                // that arrives with one is treated as a logic error in the engine, not as a fault
                // in the query's types.
                case SE_FN_CONVERT:
                    RaiseFromFactory(SELogicErrorException(SE_EK_LOGIC_ERROR,
                                                           SESourceSite(SCALAR_FN_FACTORY_FILE, __LINE__)),
                                     __LINE__, "Vireo::SQLEngine::SELogicErrorException(SE_EK_LOGIC_ERROR)");
                case SE_FN_CAST:
                    RaiseFromFactory(SELogicErrorException(SE_EK_LOGIC_ERROR,
                                                           SESourceSite(SCALAR_FN_FACTORY_FILE, __LINE__)),
                                     __LINE__, "Vireo::SQLEngine::SELogicErrorException(SE_EK_LOGIC_ERROR)");
                // Leaves the switch for the assertion below, as does a value that matches no
                // enumerator.
                case SE_FN_UNKNOWN: break;
            }
            // Going through vireo_uint32 prints the identifier as unsigned, so -1 would appear as
            // 4294967295. The wider type matches the %lld in the format.
            Impl::throw_assertion_exception(SCALAR_FN_FACTORY_FUNCTION, SCALAR_FN_FACTORY_FILE, __LINE__,
                                            "Invalid enum value %lld",
                                            static_cast<long long>(static_cast<vireo_uint32>(in_id)));
        }
    }

    ETScalarFn* ETScalarFnFactory::MakeNewScalarFn(AEScalarFn& in_node, RURExtExecutorContext& in_context,
                                                   AutoPtr<ETValueList> in_arguments)
    {
        const SEScalarFnID id = in_node.GetScalarFnID();
        // Compared unsigned, so that a negative identifier fails as well.
        if (static_cast<vireo_uint32>(id) > static_cast<vireo_uint32>(SE_FN_UPPER))
        {
            // SE_FN_UPPER is the upper limit, so an identifier added after it would be refused
            // here until the comparison is changed. As an example, -1 turns into 4294967295 when
            // unsigned and is far above the limit.
            Impl::throw_assertion_exception(SCALAR_FN_FACTORY_FUNCTION, SCALAR_FN_FACTORY_FILE, __LINE__,
                                            "Invalid enum value %lld",
                                            static_cast<long long>(static_cast<vireo_uint32>(id)));
        }
        // The range check does not promise a node: SE_FN_UNKNOWN, CONVERT and CAST can still pass
        // it and are turned away in the switch.
        return MakeKnownScalarFn(id, in_node, in_context, in_arguments);
    }
}
}
