/*
 * Checks scalar function calls and works out their result type, column metadata and argument
 * types. Two static entry points each run a short-lived factory over the data engine's context.
 * ValidateMetadata tests argument counts, convertible types and literal values, mostly from a
 * table of rules; MakeNewMetadata switches on the function id and falls back on a table of fixed
 * types. The halves share helpers but do not call each other, and for functions such as CHAR or
 * SPACE the metadata half never sees the arguments, so only validation catches a wrong count
 * there.
 */
#include "SQLEngine/AEBuilder/Value/AEScalarFnMetadataFactory.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <sql.h>
#include <sqlext.h>

#include "RUR/RURConnPropertyKey.h"
#include "SQLEngine/AETree/AECoercibility.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/AESqlTypesLookupTable.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/RURExt/ICoercionHandler.h"
#include "SQLEngine/RURExt/ISupportedConversions.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtDataEnginePropertyKey.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "SQLEngine/SEStrings.h"
#include "SQLEngine/SETypeNameMaps.h"
#include "SQLEngine/SEUtils.h"
#include "Support/AttributeData.h"
#include "Support/EncodingInfo.h"
#include "Support/LocalizableStringVecBuilder.h"
#include "Support/NumberConverter.h"
#include "Support/ProductException.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/SupportError.h"
#include "Support/SupportException.h"
#include "Support/Vireo.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZTimestamp.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    // The holders that the helpers pass around: a TypePtr owns one type until AppendType hands it
    // to a TypeList, and a ColumnMetadataPtr owns the column metadata of a result.
    typedef AEScalarFnMetadataFactory::TypePtr TypePtr;
    typedef AEScalarFnMetadataFactory::ColumnMetadataPtr ColumnMetadataPtr;
    typedef AEScalarFnMetadataFactory::TypeList TypeList;

    const char* const SCALAR_FN_METADATA_FACTORY_FILE = "AEBuilder/Value/AEScalarFnMetadataFactory";

    // The longest string that still gets the short variant (VARCHAR or
    // WVARCHAR); one more than the REPEAT and REPLACE threshold below, and
    // the two must stay apart.
    const vireo_uint64 LONGEST_SHORT_STRING = 4097;

    // REPEAT and REPLACE give this length while their operands stay at or
    // below it; a CONCAT whose length sum exceeds it asks for a long type.
    const vireo_uint64 STRING_RESULT_LENGTH = 4096;

    // The length of a long string result; CONCAT's cap.
    const vireo_uint64 LONG_STRING_LENGTH = 2147483647;

    // The length of a string made for an operand that is no string; SPACE's
    // result; the length of the string a type name or keyword argument is
    // handed over in.
    const vireo_uint64 NON_STRING_OPERAND_LENGTH = 256;

    // A dynamic parameter used as a string operand.
    const vireo_uint64 PARAMETER_STRING_LENGTH = 255;

    // The most characters full case mapping gives for one (U+0390
    // upper-cases to U+0399 U+0308 U+0301).
    const vireo_uint64 CASE_MAPPING_GROWTH = 3;

    // DATABASE when the connection knows no limit, and USER.
    const vireo_uint16 DEFAULT_CATALOG_NAME_LENGTH = 128;
    const vireo_uint64 USER_NAME_LENGTH = 128;

    // Given in characters and well below the limit for the short variant, so both functions return
    // SQL_WVARCHAR(64).
    const vireo_uint64 DAY_OR_MONTH_NAME_LENGTH = 64;
    // A SOUNDEX code is a letter and three digits, R163 for instance, however long the argument
    // is.
    const vireo_uint64 SOUNDEX_LENGTH = 4;

    // The fractional seconds of CURRENT_TIME and CURRENT_TIMESTAMP with an
    // argument that is no literal, of a conversion to a date-time or seconds
    // interval type from anything but a character literal, and of the
    // timestamps TIMESTAMPDIFF and EXTRACT hand their operands over in.
    const vireo_int16 FULL_FRACTION_PRECISION = 9;

    // The leading precision of a conversion to an interval type.
    const vireo_int32 CONVERSION_LEADING_PRECISION = 9;

    // The largest precision a conversion may give DECIMAL or NUMERIC: that of
    // the standard exact numeric types, which is also all an application's
    // SQL_NUMERIC_STRUCT holds. Only literals are typed wider.
    const vireo_int16 MAX_CONVERSION_PRECISION = 38;

    // EXTRACT(SECOND ...): the whole-second digits of a date-time or of a
    // multi-field seconds interval, and the result over a character column.
    const vireo_int16 WHOLE_SECOND_DIGITS = 2;
    // Nine digits after the point and two before it: 59.123456789 needs exactly eleven.
    const vireo_int16 CHARACTER_SECOND_PRECISION = 11;
    const vireo_int16 CHARACTER_SECOND_SCALE = 9;

    // The message parameter that numbers EXTRACT's source argument.
    const wchar_t* const EXTRACT_SOURCE_ARGUMENT = L"2";

    SqlTypeMetadataFactory& GetTypeFactory()
    {
        // The factory is one shared object for the process. Callers get a reference and must not
        // free it; what they own are the types it creates.
        SqlTypeMetadataFactory* factory = SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance();
        VIREO_ASSERT(factory);
        return *factory;
    }

    SqlDataTypeUtilities& GetTypeUtilities()
    {
        SqlDataTypeUtilities* utilities = SingletonWrapperT<SqlDataTypeUtilities>::GetInstance();
        VIREO_ASSERT(utilities);
        return *utilities;
    }

    TypePtr CreateStandardMetadata(vireo_int16 in_sqlType, bool in_isUnsigned = false)
    {
        // The new type has the factory's default length, precision and scale for its SQL type.
        // Callers set whatever their rule says on top, so a value that is not set afterwards is
        // that default.
        return TypePtr(GetTypeFactory().CreateNewSqlTypeMetadata(in_sqlType, in_isUnsigned, ZUZ_BUFFER_OWNED));
    }

    TypePtr CreateDoubleMetadata()
    {
        return CreateStandardMetadata(SQL_DOUBLE);
    }

    TypePtr CreateIntegerMetadata()
    {
        return CreateStandardMetadata(SQL_INTEGER);
    }

    TypePtr CreateBigIntMetadata()
    {
        return CreateStandardMetadata(SQL_BIGINT);
    }

    TypePtr CreateTimeMetadata()
    {
        return CreateStandardMetadata(SQL_TYPE_TIME);
    }

    TypePtr CreateTimestampMetadata()
    {
        return CreateStandardMetadata(SQL_TYPE_TIMESTAMP);
    }

    TypePtr CopyType(const SqlTypeMetadata& in_type)
    {
        // A separate object each time. The result and every entry of an argument list have an
        // owner of their own, so one type must never be put in two places.
        return TypePtr(in_type.Clone());
    }

    // Room for as many characters as the type's length at their longest in
    // its encoding: two code units of UTF-16 (a surrogate pair), four bytes
    // of UTF-8.
    void StoreOctetLengthOfCharacters(SqlTypeMetadata& io_type)
    {
        // The result is held within a signed 64-bit number. The test divides the limit instead of
        // multiplying the length, so it cannot overflow itself: ten characters at four bytes give
        // 40, while a length above a quarter of the limit gives the limit.
        const vireo_uint64 maxOctetLength = static_cast<vireo_uint64>(std::numeric_limits<vireo_int64>::max());
        const vireo_uint64 maxBytes = EncodingInfo::GetMaxBytesInCodePoint(io_type.GetEncoding());
        const vireo_uint64 length = io_type.GetLength();
        io_type.SetOctetLength((length > (maxOctetLength / maxBytes)) ? maxOctetLength : length * maxBytes);
    }

    // S(t, n): the string type for an operand of type t and length n. Only
    // a string operand passes its length on; n still chooses the variant.
    TypePtr CreateStringMetadata(vireo_int16 in_operandType, vireo_uint64 in_length)
    {
        SqlDataTypeUtilities& utilities = GetTypeUtilities();
        // Only the length picks the variant, and the limit belongs to the short side: 4097 gives
        // SQL_VARCHAR or SQL_WVARCHAR, 4098 the long one. A long operand type of length 20
        // therefore comes back as the short variant.
        const bool isShort = (in_length <= LONGEST_SHORT_STRING);
        // The string functions count characters, so n of them may need 4n
        // bytes of UTF-8 or 2n code units of UTF-16.
        if (utilities.IsCharacterType(in_operandType))
        {
            TypePtr type = CreateStandardMetadata(isShort ? SQL_VARCHAR : SQL_LONGVARCHAR);
            type->SetLength(in_length);
            StoreOctetLengthOfCharacters(*type);
            return type;
        }
        // Everything that is not a narrow character type gets a wide string, which covers numbers,
        // dates and binary values as well as wide text.
        TypePtr type = CreateStandardMetadata(isShort ? SQL_WVARCHAR : SQL_WLONGVARCHAR);
        if (utilities.IsWideCharacterType(in_operandType))
        {
            // The encoding has to be set before the octet length is stored, because the number of
            // bytes per character is read from it.
            type->SetEncoding(ENC_UTF16_LE);
            type->SetLength(in_length);
            StoreOctetLengthOfCharacters(*type);
        }
        else
        {
            // An INTEGER operand thus becomes SQL_WVARCHAR(256). Its own length is not used here,
            // and no octet length is stored.
            type->SetLength(NON_STRING_OPERAND_LENGTH);
        }
        return type;
    }

    // A product of string lengths, the largest there is when it overflows.
    vireo_uint64 MultiplyLengths(vireo_uint64 in_left, vireo_uint64 in_right)
    {
        vireo_uint64 product = 0;
        // On overflow the builtin returns true and leaves a wrapped product, which is dropped for
        // the largest 64-bit value. Callers compare the result with a limit, so too large stays
        // too large.
        return __builtin_mul_overflow(in_left, in_right, &product) ? std::numeric_limits<vireo_uint64>::max()
                                                                   : product;
    }

    // UCASE and LCASE: S(t, n) as long as the case mapping of n characters
    // may be, at most the longest string there is, with room for them. It
    // keeps the variant n chooses; an operand that is no string is text of
    // its own length whatever n is.
    TypePtr CreateCaseMappedMetadata(vireo_int16 in_operandType, vireo_uint64 in_length)
    {
        // The variant is settled here, from the length before growth. An operand of 2000
        // characters stays SQL_VARCHAR although its result length becomes 6000.
        TypePtr type = CreateStringMetadata(in_operandType, in_length);
        SqlDataTypeUtilities& utilities = GetTypeUtilities();
        if (utilities.IsCharacterType(in_operandType) || utilities.IsWideCharacterType(in_operandType))
        {
            // Ten characters give 30; a thousand million would give three thousand million and are
            // cut to 2147483647. The octet length stored by CreateStringMetadata belongs to the
            // old length, so it has to be stored again.
            type->SetLength(std::min(MultiplyLengths(in_length, CASE_MAPPING_GROWTH), LONG_STRING_LENGTH));
            StoreOctetLengthOfCharacters(*type);
        }
        return type;
    }

    // A copy of a numeric type (SQL_BIT included), else SQL_DOUBLE.
    TypePtr CreateNumericMetadata(const SqlTypeMetadata* in_type)
    {
        // A VARCHAR or date operand of a numeric function is therefore typed SQL_DOUBLE, while
        // DECIMAL(5,2) keeps its precision and scale.
        return AEUtils::IsTypeNumeric(in_type) ? CopyType(*in_type) : CreateDoubleMetadata();
    }

    // Hands a type to the list; if the list cannot grow, the type is freed.
    void AppendType(TypeList& io_types, TypePtr in_type)
    {
        io_types.push_back(in_type.Get());
        in_type.Relinquish();
    }

    ColumnMetadataPtr CreateColumnMetadata()
    {
        // Starts with a null collation. Callers either merge two operands' metadata into it or
        // mark it as coercible.
        return ColumnMetadataPtr(new RUR::RURColumnMetadata(SharedPtr<RUR::ICollation>()));
    }

    // New column metadata that coerces like a literal's.
    ColumnMetadataPtr CreateCoercibleColumnMetadata()
    {
        ColumnMetadataPtr column = CreateColumnMetadata();
        column->m_collatingCoercibility = AE_COERCIBLE;
        return column;
    }

    vireo_uint32 GetArgumentCount(AEValueList* in_args)
    {
        // A missing list counts as no arguments, so a function that takes none may be called with
        // a null list.
        return (nullptr == in_args) ? 0 : in_args->GetChildCount();
    }

    [[noreturn]] void ThrowArgumentCountError(const vireo_wstring& in_func)
    {
        SETHROW(SESqlErrorException(SE_ERR_INVALID_SCALAR_FN_ARG_COUNT, std::vector<vireo_wstring>{ in_func }));
    }

    void CheckNumArgs(AEValueList* in_args, unsigned int in_count, const vireo_wstring& in_func)
    {
        // The count is tested before any argument is fetched, so that a wrong call ends in a SQL
        // error naming the function and not in GetArgument's assertion.
        if (GetArgumentCount(in_args) != in_count)
        {
            ThrowArgumentCountError(in_func);
        }
    }

    void CheckMinNumArgs(AEValueList* in_args, unsigned int in_minimum, const vireo_wstring& in_func)
    {
        // Used with CheckMaxNumArgs for CAST and CONVERT, whose length, precision and scale are
        // optional: two to four arguments are accepted.
        if (GetArgumentCount(in_args) < in_minimum)
        {
            ThrowArgumentCountError(in_func);
        }
    }

    void CheckMaxNumArgs(AEValueList* in_args, unsigned int in_maximum, const vireo_wstring& in_func)
    {
        if (GetArgumentCount(in_args) > in_maximum)
        {
            ThrowArgumentCountError(in_func);
        }
    }

    // Argument in_index (from 0); a call without that argument fails the
    // assertion or the list's index check.
    AEValueExpr* GetArgument(AEValueList* in_args, vireo_uint32 in_index)
    {
        VIREO_ASSERT(in_args);
        return in_args->GetValueExpr(in_index);
    }

    bool IsParameter(const AEValueExpr& in_operand)
    {
        return AE_NT_VX_PARAMETER == in_operand.GetNodeType();
    }

    bool IsNegation(const AEValueExpr& in_operand)
    {
        return AE_NT_VX_NEGATE == in_operand.GetNodeType();
    }

    AEValueExpr* GetNegatedOperand(AEValueExpr& in_negation)
    {
        // Valid only for a node that IsNegation has accepted, since child 0 is taken to be the
        // operand under the sign.
        return in_negation.GetChild(0)->GetAsValueExpr();
    }

    // The literal of a literal argument (a literal, or a negation directly
    // over one); null for anything else.
    AELiteral* GetDirectLiteral(AEValueExpr& in_operand)
    {
        // Looks through one sign at most: 5 and -5 both give the literal 5, while -(-5) and 5 + 1
        // give null. The sign is not part of what comes back, so a caller that needs the value
        // must also ask IsNegation.
        if (AE_NT_VX_LITERAL == in_operand.GetNodeType())
        {
            return in_operand.GetAsLiteral();
        }
        if (IsNegation(in_operand))
        {
            AEValueExpr* operand = GetNegatedOperand(in_operand);
            if ((nullptr != operand) && (AE_NT_VX_LITERAL == operand->GetNodeType()))
            {
                return operand->GetAsLiteral();
            }
        }
        return nullptr;
    }

    bool HasDirectLiteralChild(AEValueExpr* in_operand)
    {
        VIREO_ASSERT(in_operand);
        return nullptr != GetDirectLiteral(*in_operand);
    }

    AELiteral& GetLiteralArgument(AEValueExpr* in_operand)
    {
        VIREO_ASSERT(in_operand);
        // Callers must have asked HasDirectLiteralChild first; an argument that is no literal
        // fails the assertion below instead of giving a SQL error.
        AELiteral* literal = GetDirectLiteral(*in_operand);
        VIREO_ASSERT(literal);
        return *literal;
    }

    [[noreturn]] void ThrowLiteralError(SESqlErrorType in_error, const vireo_wstring& in_text)
    {
        SETHROW(SESqlErrorException(in_error, std::vector<vireo_wstring>{ in_text }));
    }

    // Signs are never folded into the text: the digits after a minus sign
    // must make a value of their own, and the messages name them unsigned.
    template <typename TValue>
    TValue GetNumberLiteralValue(AEValueExpr* in_operand, TValue (*in_convert)(const vireo_wstring&, bool),
                                 SESqlErrorType in_error)
    {
        // The text is converted without its sign, and the sign is applied to the value at the end:
        // for -5 the text 5 is converted and then negated. It follows that -2147483648 is refused
        // as a 32-bit integer, because 2147483648 alone does not fit.
        const AELiteral& literal = GetLiteralArgument(in_operand);
        TValue value = 0;
        try
        {
            value = in_convert(literal.GetLiteralValue(), true);
        }
        catch (const ProductException&)
        {
            // Does not return, so the placeholder 0 in value is never taken for a result.
            ThrowLiteralError(in_error, literal.GetLiteralValue());
        }
        return IsNegation(*in_operand) ? -value : value;
    }

    double GetDoubleLiteralValue(AEValueExpr* in_operand)
    {
        return GetNumberLiteralValue<double>(in_operand, &NumberConverter::ConvertWStringToDouble,
                                             SE_ERR_SCALAR_FN_LITERAL_ERROR);
    }

    vireo_int32 GetIntegerLiteralValue(AEValueExpr* in_operand)
    {
        // Text that is a number but no 32-bit integer gets the integer error of its own, not the
        // general literal error used for doubles.
        return GetNumberLiteralValue<vireo_int32>(in_operand, &NumberConverter::ConvertWStringToInt32,
                                                  SE_ERR_SCALAR_FN_INTEGER_LITERAL_ERROR);
    }

    // A negated timestamp is read leniently and, when valid, taken as if it
    // had no sign; the timestamp type's own refusals of unsigned text pass.
    ZUZTimestamp GetTimestampLiteralValue(AEValueExpr* in_operand)
    {
        const AELiteral& literal = GetLiteralArgument(in_operand);
        const vireo_wstring& text = literal.GetLiteralValue();
        const bool isNegated = IsNegation(*in_operand);
        // Used for messages only; the parsing below works on the text without the sign.
        const vireo_wstring shownText = isNegated ? vireo_wstring(L"-") + text : text;
        try
        {
            if (!isNegated)
            {
                return ZUZTimestamp(text, true);
            }
            ZUZTimestamp value(text, false);
            if (!value.IsValid())
            {
                VIREO_THROW(SupportException(SupportError(VE_ERR_INVALID_TIMESTAMP_FORMAT),
                                             std::vector<vireo_wstring>{ shownText }));
            }
            return value;
        }
        catch (const ProductException&)
        {
            // The message shows the sign here, as in -2020-01-01, whereas a refused number is
            // shown without it.
            ThrowLiteralError(SE_ERR_SCALAR_FN_LITERAL_ERROR, shownText);
        }
    }

    // The operand's own type: a negation's is not always its operand's (that
    // of an unsigned value is signed and one size wider), and a type taken
    // from beneath the sign would not hold the negated value.
    SqlTypeMetadata* GetOperandMetadata(AEValueExpr* in_operand)
    {
        VIREO_ASSERT(in_operand);
        return in_operand->GetMetadata();
    }

    RUR::RURColumnMetadata* GetOperandColumnMetadata(AEValueExpr* in_operand)
    {
        VIREO_ASSERT(in_operand);
        return in_operand->GetColumnMetadata();
    }

    ColumnMetadataPtr CopyOperandColumnMetadata(AEValueExpr* in_operand)
    {
        RUR::RURColumnMetadata* columnMetadata = GetOperandColumnMetadata(in_operand);
        VIREO_ASSERT(columnMetadata);
        // A copy, so that changing the result's column metadata cannot reach back into the
        // operand's node.
        return ColumnMetadataPtr(columnMetadata->Clone());
    }

    // (Tk, Lk) of a string rule.
    void GetTypeAndLength(AEValueExpr* in_operand, vireo_int16& out_type, vireo_uint64& out_length)
    {
        VIREO_ASSERT(in_operand);
        // A parameter is typed without looking at its metadata: LEFT(?, 3) works on SQL_CHAR of
        // length 255, which CreateStringMetadata turns into SQL_VARCHAR(255).
        if (IsParameter(*in_operand))
        {
            out_type = SQL_CHAR;
            out_length = PARAMETER_STRING_LENGTH;
            return;
        }
        const SqlTypeMetadata* metadata = GetOperandMetadata(in_operand);
        VIREO_ASSERT(metadata);
        out_type = metadata->GetSqlType();
        // For an operand that is no string this is the length its own type reports.
        // CreateStringMetadata uses it only to choose the variant and sets 256 instead.
        out_length = metadata->GetLength();
    }

    // N(Ak): a parameter is taken as SQL_DOUBLE.
    TypePtr GetNumericArgumentMetadata(AEValueExpr* in_operand)
    {
        VIREO_ASSERT(in_operand);
        // Each call builds a new type, so a caller that needs one for the result and one for the
        // argument calls this twice.
        return IsParameter(*in_operand) ? CreateDoubleMetadata() : CreateNumericMetadata(GetOperandMetadata(in_operand));
    }

    // The interval names compare alike under every process locale.
    bool ValidateIntervalType(const vireo_wstring& in_intervalName)
    {
        // Nine names are tried in turn. A miss is returned as false and not raised, because
        // TIMESTAMPADD and TIMESTAMPDIFF report it with different errors.
        for (const vireo_wstring* name :
             { &SE_SCALAR_INTERVAL_FRACTION, &SE_SCALAR_INTERVAL_SECOND, &SE_SCALAR_INTERVAL_MINUTE,
               &SE_SCALAR_INTERVAL_HOUR, &SE_SCALAR_INTERVAL_DAY, &SE_SCALAR_INTERVAL_WEEK,
               &SE_SCALAR_INTERVAL_MONTH, &SE_SCALAR_INTERVAL_QUARTER, &SE_SCALAR_INTERVAL_YEAR })
        {
            if (in_intervalName.IsEqual(*name, vireo_wstring::CASE_FOLD_DOTTED_I_AS_I))
            {
                return true;
            }
        }
        return false;
    }

    // The text of a type name, field name or interval name argument, which
    // the builder always makes a literal.
    const vireo_wstring& GetKeywordArgument(AEValueList* in_args, vireo_uint32 in_index)
    {
        AEValueExpr* argument = GetArgument(in_args, in_index);
        // Anything but a literal here is a mistake in how the call was built, not in the user's
        // statement, so it raises an invalid-argument exception and no SQL error.
        if (AE_NT_VX_LITERAL != argument->GetNodeType())
        {
            SE_THROW_INVALID_ARG(SCALAR_FN_METADATA_FACTORY_FILE);
        }
        return argument->GetAsLiteral()->GetLiteralValue();
    }

    // The number of characters after the first or the last "." of a text; 0
    // without one.
    vireo_int16 CountDigitsAfterPoint(const vireo_wstring& in_text, bool in_afterLast)
    {
        const vireo_wstring point(L".");
        // The two searches differ when there are several points: in 1.2.3 the first point is
        // followed by three characters and the last by one.
        const vireo_int32 position = in_afterLast ? in_text.FindLast(point) : in_text.Find(point);
        if (position < 0)
        {
            return 0;
        }
        // For 12.345 the length is 6 and the point is at index 2, which leaves 3. Characters are
        // counted whatever they are, so trailing blanks would count too, and a text that ends in
        // its point gives 0.
        const int digits = in_text.GetLength() - position - 1;
        return VIREO_NUMBER_CAST(vireo_int16, digits);
    }

    // A precision read from the statement: a value that 16 bits cannot hold
    // is passed as the nearest one they can, which the type refuses alike.
    vireo_int16 ToPrecision(vireo_int32 in_value)
    {
        // A plain cast would wrap: 65539 would become 3 and pass as a valid precision. Clamped, it
        // becomes 32767, and -40000 becomes -32768.
        const vireo_int32 clamped =
            std::max<vireo_int32>(std::numeric_limits<vireo_int16>::min(),
                                  std::min<vireo_int32>(std::numeric_limits<vireo_int16>::max(), in_value));
        return static_cast<vireo_int16>(clamped);
    }

    // CURRENT_TIME(p) and CURRENT_TIMESTAMP(p).
    void MakeCurrentTimeMetadata(AEValueList* in_args, TypePtr in_type, TypePtr& out_result, TypeList& out_argTypes)
    {
        AEValueExpr* precision = GetArgument(in_args, 0);
        // CURRENT_TIME(3) gets precision 3. With a parameter or an expression the value is not
        // known yet, so room for nine digits is given.
        const vireo_int32 value =
            HasDirectLiteralChild(precision) ? GetIntegerLiteralValue(precision) : FULL_FRACTION_PRECISION;
        in_type->SetPrecision(ToPrecision(value));
        AppendType(out_argTypes, CreateIntegerMetadata());
        out_result = in_type;
    }

    // The type of the result, with only arguments of a fixed type.
    void MakeFixedMetadata(TypePtr in_result, std::initializer_list<vireo_int16> in_argTypes, TypePtr& out_result,
                           TypeList& out_argTypes)
    {
        // The order of the list is the order of the arguments in the call, because callers match
        // argument types by position.
        for (const vireo_int16 argType : in_argTypes)
        {
            AppendType(out_argTypes, CreateStandardMetadata(argType));
        }
        out_result = in_result;
    }

    // ABS, CEILING and FLOOR: N(A1) for the result and the argument.
    void MakeSameNumericMetadata(AEValueList* in_args, const vireo_wstring& in_func, TypePtr& out_result,
                                 TypeList& out_argTypes)
    {
        CheckNumArgs(in_args, 1, in_func);
        AEValueExpr* operand = GetArgument(in_args, 0);
        if (!IsParameter(*operand))
        {
            const SqlTypeMetadata* argMeta = GetOperandMetadata(operand);
            VIREO_ASSERT(argMeta);
        }
        // The type is built twice and not shared, because CEILING and FLOOR go on to change the
        // result while the argument must keep its fraction digits.
        TypePtr result = GetNumericArgumentMetadata(operand);
        AppendType(out_argTypes, GetNumericArgumentMetadata(operand));
        out_result = result;
    }

    // ROUND and TRUNCATE.
    void MakeRoundingMetadata(AEValueList* in_args, const vireo_wstring& in_func, TypePtr& out_result,
                              TypeList& out_argTypes)
    {
        // TRUNCATE uses the result as it is; ROUND widens it afterwards through MakeRoundedResult,
        // which leaves the argument type alone.
        CheckNumArgs(in_args, 2, in_func);
        AEValueExpr* operand = GetArgument(in_args, 0);
        TypePtr result = GetNumericArgumentMetadata(operand);
        AppendType(out_argTypes, GetNumericArgumentMetadata(operand));
        AppendType(out_argTypes, CreateIntegerMetadata());
        out_result = result;
    }

    // The string functions whose result is S(T1, L1) with argument 1's column
    // metadata, grown to hold a case mapping of it when in_caseMapped;
    // argument 1 typed S(T1, L1), the others SQL_INTEGER.
    void MakeSameStringMetadata(AEValueList* in_args, unsigned int in_count, const vireo_wstring& in_func,
                                TypePtr& out_result, ColumnMetadataPtr& out_columnMetadata, TypeList& out_argTypes,
                                bool in_caseMapped = false)
    {
        CheckNumArgs(in_args, in_count, in_func);
        AEValueExpr* operand = GetArgument(in_args, 0);
        vireo_int16 type = 0;
        vireo_uint64 length = 0;
        GetTypeAndLength(operand, type, length);
        // The result differs from the argument only when a case mapping is asked for: over
        // VARCHAR(10) the result is then SQL_VARCHAR(30), and the argument stays at 10. Otherwise
        // the whole operand is the longest result there can be, as for LEFT or LTRIM.
        TypePtr result = in_caseMapped ? CreateCaseMappedMetadata(type, length) : CreateStringMetadata(type, length);
        ColumnMetadataPtr column = CopyOperandColumnMetadata(operand);
        AppendType(out_argTypes, CreateStringMetadata(type, length));
        // Starts at 1 because argument 0 is the string. LEFT gets one integer, SUBSTRING with a
        // start and a length gets two, and LTRIM gets none.
        for (unsigned int i = 1; i < in_count; ++i)
        {
            AppendType(out_argTypes, CreateIntegerMetadata());
        }
        out_result = result;
        out_columnMetadata = column;
    }

    // ASCII and LENGTH: SQL_INTEGER over S(T1, L1).
    void MakeStringMeasureMetadata(AEValueList* in_args, const vireo_wstring& in_func, TypePtr& out_result,
                                   TypeList& out_argTypes)
    {
        CheckNumArgs(in_args, 1, in_func);
        vireo_int16 type = 0;
        vireo_uint64 length = 0;
        GetTypeAndLength(GetArgument(in_args, 0), type, length);
        // The argument keeps the operand's length, so that the function measures the whole value.
        // No column metadata is made, since an integer result has no collation to carry.
        AppendType(out_argTypes, CreateStringMetadata(type, length));
        out_result = CreateIntegerMetadata();
    }

    // DAYNAME and MONTHNAME.
    void MakeDatePartNameMetadata(TypePtr& out_result, ColumnMetadataPtr& out_columnMetadata, TypeList& out_argTypes)
    {
        // The result type is wide whatever the argument is. The argument is typed as a timestamp
        // without being looked at, so its count is not checked here.
        TypePtr result = CreateStringMetadata(SQL_WCHAR, DAY_OR_MONTH_NAME_LENGTH);
        ColumnMetadataPtr column = CreateCoercibleColumnMetadata();
        AppendType(out_argTypes, CreateTimestampMetadata());
        out_result = result;
        out_columnMetadata = column;
    }

    // A string length sum: in 64 bits and checked, since the operand
    // lengths come from the data store.
    bool AddLengths(vireo_uint64 in_left, vireo_uint64 in_right, vireo_uint64& out_sum)
    {
        // Returns true when the sum did not fit, so callers test for the failure. out_sum then
        // holds a wrapped value that must not be used.
        return __builtin_add_overflow(in_left, in_right, &out_sum);
    }

    // S(t, n) when it holds in_characters characters, otherwise the long
    // variant of its family as long as the longest string there is: a value
    // is never longer than its type says, so that it is stored whole.
    TypePtr CreateStringResultMetadata(vireo_int16 in_operandType, vireo_uint64 in_length,
                                       vireo_uint64 in_characters)
    {
        TypePtr type = CreateStringMetadata(in_operandType, in_length);
        // With a length of 4096, a value of 4000 characters keeps the short type, and one of 5000
        // goes on to the long type. An operand that is no string has 256 here, so 300 characters
        // are enough to make it long.
        if (type->GetLength() >= in_characters)
        {
            return type;
        }
        type = CreateStringMetadata(in_operandType, LONG_STRING_LENGTH);
        // S() of an operand that is no string keeps 256.
        type->SetLength(LONG_STRING_LENGTH);
        return type;
    }

    // The value of a count that is an integer literal (signed); false for
    // any other count, which only the row gives, and for a literal text
    // that only its conversion at run time reads.
    bool GetLiteralCount(AEValueExpr* in_count, vireo_int64& out_count)
    {
        // Nothing is written to out_count unless the function returns true.
        const AELiteral* literal = GetDirectLiteral(*in_count);
        if (nullptr == literal)
        {
            return false;
        }
        vireo_int32 value = 0;
        try
        {
            value = NumberConverter::ConvertWStringToInt32(literal->GetLiteralValue(), true);
        }
        catch (const ProductException&)
        {
            // Not an error at this point: a literal whose text is no 32-bit integer is treated
            // like a count that is not known yet, and the caller plans for the longest result.
            return false;
        }
        // Widened to 64 bits before the sign is applied, so the negation cannot overflow.
        out_count = IsNegation(*in_count) ? -static_cast<vireo_int64>(value) : value;
        return true;
    }

    // CEILING and FLOOR of an exact type with a fraction deliver whole
    // numbers, one digit longer where the fraction carries (CEILING of
    // 9999.99 is 10000): DECIMAL(p, s) gives DECIMAL(p - s + 1, 0), so the
    // type holds every value the function gives.
    void MakeWholeNumberResult(SqlTypeMetadata& io_result)
    {
        // Integers, approximate types and exact types without a fraction already hold their whole
        // numbers and are left as they are.
        if (!io_result.IsExactNumericType() || (io_result.GetScale() <= 0))
        {
            return;
        }
        // The lower bound is for types whose scale exceeds their precision: precision 2 with scale
        // 4 would give -2, is raised to 0 and ends as one digit.
        const vireo_int32 digits = std::max<vireo_int32>(io_result.GetPrecision() - io_result.GetScale(), 0);
        // DECIMAL(6,2) gives 6 - 2 + 1 = 5 digits, enough for the 10000 that CEILING makes of
        // 9999.99.
        io_result.SetPrecision(static_cast<vireo_int16>(digits + 1));
        io_result.SetScale(0);
    }

    // ROUND keeps an exact type's scale, and rounding at fewer places than
    // that may carry into one more digit (ROUND(99.95, 1) is 100.00): one
    // more of precision, as far as an exact value has digits, unless the
    // places are a literal that rounds nothing.
    void MakeRoundedResult(AEValueExpr* in_places, SqlTypeMetadata& io_result)
    {
        vireo_int64 places = 0;
        // The places are read only for an exact type. For scale 2, a literal 2 or more changes
        // nothing and returns; a literal 1, a negative literal or a count that is not known goes
        // on to the wider type.
        if (!io_result.IsExactNumericType() ||
            (GetLiteralCount(in_places, places) && (places >= io_result.GetScale())))
        {
            return;
        }
        // DECIMAL(4,2) becomes DECIMAL(5,2), which holds the 100.00 that 99.95 rounds to. At the
        // upper limit the precision stays where it is.
        const vireo_int32 precision =
            std::min<vireo_int32>(io_result.GetPrecision() + 1, ZUZExactNumericType::MAX_NUMERIC_DIGITS);
        io_result.SetPrecision(static_cast<vireo_int16>(precision));
    }

    // The SQL type of the handler's answer for two operands, or else of the
    // lookup table's; the handler's object is released here.
    vireo_int16 CoerceStringFamily(ICoercionHandler& in_handler, const SqlTypeMetadata& in_left,
                                   const SqlTypeMetadata& in_right)
    {
        // The data engine is asked first, so its own rules win over the built-in table. A null
        // answer is normal and means that it has no opinion.
        const TypePtr common = in_handler.CoerceOtherType(in_left, in_right);
        if (!common.IsNull())
        {
            return common->GetSqlType();
        }
        return AESqlTypesLookupTable::GetEntry(AE_LTC_BOOLEAN, in_left, in_right);
    }

    // Merges two operands' column metadata into a new one, then lets the
    // data engine adjust it.
    ColumnMetadataPtr MergeColumnMetadata(ICoercionHandler& in_handler, SEOperatorID in_operation,
                                          vireo_int16 in_type, AEValueExpr* in_left, AEValueExpr* in_right)
    {
        const RUR::RURColumnMetadata* left = GetOperandColumnMetadata(in_left);
        const RUR::RURColumnMetadata* right = GetOperandColumnMetadata(in_right);
        VIREO_ASSERT(left && right);
        ColumnMetadataPtr column = CreateColumnMetadata();
        // The order decides who wins: the built-in rule fills the new object first, and the
        // handler may then overwrite what it finds there.
        AEMetadataUtils::CoerceColumnMetadata(in_operation, in_type, false, *left, *right, *column);
        in_handler.CoerceOtherColumnMetadata(*left, *right, *column);
        return column;
    }

    // LOCATE: SQL_INTEGER over S(u, L1), S(u, L2) and, for the start,
    // SQL_INTEGER.
    void MakeLocateMetadata(ICoercionHandler& in_handler, AEValueList* in_args, unsigned int in_count,
                            TypePtr& out_result, TypeList& out_argTypes)
    {
        CheckNumArgs(in_args, in_count, SE_LOCATE_STR);
        AEValueExpr* pattern = GetArgument(in_args, 0);
        AEValueExpr* text = GetArgument(in_args, 1);
        vireo_int16 type = 0;
        vireo_uint64 patternLength = 0;
        vireo_uint64 textLength = 0;
        GetTypeAndLength(pattern, type, patternLength);
        GetTypeAndLength(text, type, textLength);
        // The family is found from the operands' own types, a parameter's included, while the
        // lengths above come from GetTypeAndLength and are 255 for a parameter.
        const SqlTypeMetadata* patternType = GetOperandMetadata(pattern);
        const SqlTypeMetadata* textType = GetOperandMetadata(text);
        VIREO_ASSERT(patternType && textType);
        const vireo_int16 family = CoerceStringFamily(in_handler, *patternType, *textType);
        // Both strings get the same family, so that they are compared in one form, but each keeps
        // its own length: a pattern of 3 and a text of 50 are not stretched to one size.
        AppendType(out_argTypes, CreateStringMetadata(family, patternLength));
        AppendType(out_argTypes, CreateStringMetadata(family, textLength));
        if (3 == in_count)
        {
            // The start position is present in the form with three arguments only, and its type
            // has to come last to match.
            AppendType(out_argTypes, CreateIntegerMetadata());
        }
        out_result = CreateIntegerMetadata();
    }

    // CONCAT's operand: its length, or the length of its text form when it
    // is neither a string nor binary.
    void GetConcatOperand(AEValueExpr* in_operand, vireo_int16& out_type, vireo_uint64& out_length)
    {
        GetTypeAndLength(in_operand, out_type, out_length);
        const SqlTypeMetadata* own = in_operand->GetMetadata();
        VIREO_ASSERT(own);
        // A number's or date's own length is not the number of characters its text takes, so the
        // display size is used: 11 for a signed INTEGER in ODBC, ten digits and a sign. A
        // parameter whose own type is no string takes this path too and loses the 255.
        if (!own->IsCharacterOrBinaryType())
        {
            out_length = own->GetDisplaySize();
        }
    }

    // REPLACE: the family e of its three operands (m1, m2, m3 and T3), with
    // the column metadata of the first two merged into io_column.
    vireo_int16 CoerceReplaceFamily(ICoercionHandler& in_handler, AEValueExpr* in_first, AEValueExpr* in_second,
                                    vireo_int16 in_thirdType, const SqlTypeMetadata& in_third,
                                    RUR::RURColumnMetadata& io_column)
    {
        const SqlTypeMetadata* first = in_first->GetMetadata();
        const SqlTypeMetadata* second = in_second->GetMetadata();
        const RUR::RURColumnMetadata* firstColumn = GetOperandColumnMetadata(in_first);
        const RUR::RURColumnMetadata* secondColumn = GetOperandColumnMetadata(in_second);
        VIREO_ASSERT(first && second && firstColumn && secondColumn);
        TypePtr common = in_handler.CoerceOtherType(*first, *second);
        // When the handler has no answer for the first pair, it is not asked about the third
        // operand either. The lookup table gives a type for the pair, that type is combined with
        // the third, and the built-in rule merges the column metadata.
        if (common.IsNull())
        {
            const vireo_int16 pairType = AESqlTypesLookupTable::GetEntry(AE_LTC_BOOLEAN, *first, *second);
            AEMetadataUtils::CoerceColumnMetadata(SE_OP_COMPARISON, pairType, false, *firstColumn, *secondColumn,
                                                  io_column);
            // The pair counts as unsigned only when both of its operands are.
            return AESqlTypesLookupTable::GetEntry(AE_LTC_BOOLEAN, pairType,
                                                   first->IsUnsigned() && second->IsUnsigned(), in_thirdType,
                                                   in_third.IsUnsigned());
        }
        // The handler decided the pair's type, so it alone fills the column metadata here; the
        // built-in merge is not run first, unlike in MergeColumnMetadata.
        in_handler.CoerceOtherColumnMetadata(*firstColumn, *secondColumn, io_column);
        TypePtr withThird = in_handler.CoerceOtherType(*common, in_third);
        // The handler may return its argument instead of a new object. Two holders of one object
        // would free it twice.
        if (withThird.Get() == common.Get())
        {
            // The handler handed the same object back: one owner only.
            common.Relinquish();
        }
        if (!withThird.IsNull())
        {
            return withThird->GetSqlType();
        }
        // The handler knew the first pair but not the third operand, so the table finishes from
        // the handler's intermediate type.
        return AESqlTypesLookupTable::GetEntry(AE_LTC_BOOLEAN, common->GetSqlType(), common->IsUnsigned(),
                                               in_thirdType, in_third.IsUnsigned());
    }

    // The seconds intervals: those with a fractional-seconds precision.
    bool IsSecondsIntervalType(vireo_int16 in_sqlType)
    {
        return (SQL_INTERVAL_SECOND == in_sqlType) || (SQL_INTERVAL_DAY_TO_SECOND == in_sqlType) ||
               (SQL_INTERVAL_HOUR_TO_SECOND == in_sqlType) || (SQL_INTERVAL_MINUTE_TO_SECOND == in_sqlType);
    }

    // The conversion's length, or leading precision for an interval.
    void SetConversionLength(const SqlTypeMetadata& in_source, SqlTypeMetadata& io_target)
    {
        // A length carries over only within one kind: VARCHAR(20) to CHAR gives 20, and binary to
        // binary likewise. INTEGER to VARCHAR takes the last branch and gets 256. A length written
        // in the call replaces this later.
        if ((io_target.IsAnyCharacterType() && in_source.IsAnyCharacterType()) ||
            (io_target.IsBinaryType() && in_source.IsBinaryType()))
        {
            io_target.SetLength(in_source.GetLength());
        }
        else if (io_target.IsIntervalType())
        {
            io_target.SetIntervalPrecision(CONVERSION_LEADING_PRECISION);
        }
        else
        {
            io_target.SetLength(NON_STRING_OPERAND_LENGTH);
        }
    }

    // A precision or scale that the conversion's type cannot have: the value
    // as written, then the largest it may be.
    [[noreturn]] void ThrowPrecisionExceeded(const vireo_wstring& in_value, vireo_int16 in_limit)
    {
        LocalizableStringVecBuilder params(2);
        params.AddParameter(in_value).AddParameter(in_limit);
        SETHROW(SESqlErrorException(SE_ERR_MAX_PRECISION_EXCEEDED, std::move(params.GetParameters())));
    }

    // A date-time's or seconds interval's fractional seconds: at most 9.
    void SetConversionFractionDigits(const vireo_wstring& in_text, vireo_uint64 in_digits, SqlTypeMetadata& io_target)
    {
        // Compared in 64 bits before anything is narrowed, so a very large written value cannot
        // wrap into the valid range. Nine digits pass and ten are refused, with the text as
        // written in the message.
        if (static_cast<vireo_uint64>(FULL_FRACTION_PRECISION) < in_digits)
        {
            ThrowPrecisionExceeded(in_text, FULL_FRACTION_PRECISION);
        }
        io_target.SetPrecision(static_cast<vireo_int16>(in_digits));
    }

    // The fraction or scale of a conversion from its operand; a numeric
    // literal converted to an exact type is retyped in place.
    void SetConversionFraction(AEValueExpr& io_operand, vireo_int16 in_targetType, SqlTypeMetadata& io_target)
    {
        // Splits the targets in two: date-times and seconds intervals keep their fraction digits
        // as a precision, the others as a scale.
        const bool takesFraction = io_target.IsDatetimeType() || IsSecondsIntervalType(in_targetType);
        AELiteral* literal = GetDirectLiteral(io_operand);
        const SqlTypeMetadata* source = io_operand.GetMetadata();
        VIREO_ASSERT(source);
        if ((nullptr != literal) && (PS_LITERAL_CHARSTR == literal->GetLiteralType()))
        {
            vireo_wstring text(literal->GetLiteralValue());
            // The digits are counted in the literal itself: '12:30:45.123' gives a time three
            // fraction digits, and '1.25' gives a DECIMAL scale 2. Trimming comes first, because
            // blanks after the digits would be counted as well.
            const vireo_int16 digits = CountDigitsAfterPoint(text.Trim(), false);
            if (takesFraction)
            {
                SetConversionFractionDigits(NumberConverter::ConvertInt16ToWString(digits),
                                            static_cast<vireo_uint64>(digits), io_target);
            }
            else
            {
                io_target.SetScale(digits);
            }
            return;
        }
        if ((nullptr != literal) &&
            (source->IsIntegerType() || source->IsApproximateNumericType() || source->IsExactNumericType()) &&
            GetTypeUtilities().IsExactNumericType(in_targetType))
        {
            // This changes the literal in the expression tree, not just the type being made. The
            // operand's metadata is then fetched again, because what was read before the change no
            // longer describes it.
            literal->UpdateSqlType(in_targetType);
            const SqlTypeMetadata* retyped = io_operand.GetMetadata();
            VIREO_ASSERT(retyped);
            io_target.SetScale(retyped->GetScale());
            return;
        }
        if (takesFraction)
        {
            // A column or another expression may carry any fraction, so all nine digits are kept
            // until a precision in the call says less.
            io_target.SetPrecision(FULL_FRACTION_PRECISION);
        }
        else if (!io_target.IsIntervalType())
        {
            // A DECIMAL(10,2) column converted to DECIMAL thus keeps scale 2. Intervals without
            // seconds are left out, since they have no fraction.
            io_target.SetScale(source->GetScale());
        }
    }

    // The length, precision and scale written in the call, which override
    // what the operand gave.
    void SetExplicitConversionParameters(AEValueList* in_args, SqlTypeMetadata& io_target)
    {
        const vireo_uint32 count = GetArgumentCount(in_args);
        // Arguments 0 and 1 are the value and the type name; a size is argument 2 and a scale
        // argument 3. Without a size, what the operand gave stands.
        if (count <= 2)
        {
            return;
        }
        const vireo_wstring& size = GetArgument(in_args, 2)->GetAsLiteral()->GetLiteralValue();
        // What the size means depends on the target: a length for strings and binary, a precision
        // for exact numbers, fraction digits for types with a time part. For other targets it has
        // no effect.
        if (io_target.IsCharacterOrBinaryType())
        {
            io_target.SetLength(NumberConverter::ConvertWStringToUInt64(size, true));
        }
        else if (io_target.IsExactNumericType())
        {
            // Read wide, so that a precision past 16 bits is refused as too
            // large rather than as a number that does not convert.
            const vireo_uint64 precision = NumberConverter::ConvertWStringToUInt64(size, true);
            // DECIMAL(38) passes and DECIMAL(39) is refused, with 38 shown as the limit.
            if (static_cast<vireo_uint64>(MAX_CONVERSION_PRECISION) < precision)
            {
                ThrowPrecisionExceeded(size, MAX_CONVERSION_PRECISION);
            }
            // Stored before the scale is looked at, because the scale is measured against the
            // precision just set.
            io_target.SetPrecision(static_cast<vireo_int16>(precision));
            if (4 == count)
            {
                const vireo_wstring& scale = GetArgument(in_args, 3)->GetAsLiteral()->GetLiteralValue();
                // The scale may equal the precision, so DECIMAL(5,5) passes and DECIMAL(5,6) is
                // refused with 5 as the limit. What passes is at most 38, so the 16-bit conversion
                // below has room for it.
                if (static_cast<vireo_uint64>(io_target.GetPrecision()) <
                    NumberConverter::ConvertWStringToUInt64(scale, true))
                {
                    ThrowPrecisionExceeded(scale, io_target.GetPrecision());
                }
                io_target.SetScale(NumberConverter::ConvertWStringToInt16(scale, true));
            }
        }
        else if (io_target.IsTimeType())
        {
            SetConversionFractionDigits(size, NumberConverter::ConvertWStringToUInt64(size, true), io_target);
        }
    }

    // A scale that the operand gave and the call did not override may still
    // exceed the precision (CAST('1.25' AS DECIMAL(1))).
    void CheckConversionScale(const SqlTypeMetadata& in_target)
    {
        if (in_target.IsExactNumericType() && (in_target.GetPrecision() < in_target.GetScale()))
        {
            ThrowPrecisionExceeded(NumberConverter::ConvertInt16ToWString(in_target.GetScale()),
                                   in_target.GetPrecision());
        }
    }

    // CAST and CONVERT to a known SQL type.
    void MakeConversionMetadata(vireo_int16 in_targetType, AEValueList* in_args, TypePtr& out_result,
                                ColumnMetadataPtr& out_columnMetadata, TypeList& out_argTypes)
    {
        out_result = CreateStandardMetadata(in_targetType);
        // A reference into the object that out_result owns, so out_result must not be assigned
        // again while target is in use.
        SqlTypeMetadata& target = *out_result;
        // Approximate targets without a user data type need no length, precision or scale from the
        // operand. They return before the steps below, so a literal operand is not retyped for
        // them either.
        if ((0 == target.GetUserDataType()) && target.IsApproximateNumericType())
        {
            AppendType(out_argTypes, CopyType(target));
            AppendType(out_argTypes, CreateStringMetadata(SQL_CHAR, NON_STRING_OPERAND_LENGTH));
            return;
        }
        AEValueExpr* operand = GetArgument(in_args, 0);
        const SqlTypeMetadata* source = operand->GetMetadata();
        VIREO_ASSERT(source);
        // The next steps build on each other: defaults from the operand, then what the call
        // states, then the check of the two together. Checking earlier would refuse a call whose
        // written scale corrects the operand's.
        SetConversionLength(*source, target);
        SetConversionFraction(*operand, in_targetType, target);
        SetExplicitConversionParameters(in_args, target);
        CheckConversionScale(target);
        // CAST('été' AS VARCHAR(2)) keeps two characters, whatever their bytes.
        AEMetadataUtils::StateCharacterRoom(target);
        if (target.IsAnyCharacterType())
        {
            // Read again and not taken from source, because SetConversionFraction may have changed
            // the operand's type in between.
            const SqlTypeMetadata* converted = operand->GetMetadata();
            VIREO_ASSERT(converted);
            // Text converted to text keeps its column metadata, collation included. A number or
            // date turned into text has no collation of its own and gives way like a literal.
            out_columnMetadata = converted->IsAnyCharacterType() ? CopyOperandColumnMetadata(operand)
                                                                 : CreateCoercibleColumnMetadata();
        }
        // Two argument types are listed, for the value and the type name, even when the call also
        // has a size and a scale.
        AppendType(out_argTypes, CopyType(target));
        AppendType(out_argTypes, CreateStringMetadata(SQL_CHAR, NON_STRING_OPERAND_LENGTH));
    }

    // The fields EXTRACT takes from a source type, by SEExtractType bit.
    unsigned int GetExtractFields(vireo_int16 in_sqlType)
    {
        const unsigned int year = 1u << SE_EXTRACT_YEAR;
        const unsigned int month = 1u << SE_EXTRACT_MONTH;
        const unsigned int day = 1u << SE_EXTRACT_DAY;
        const unsigned int hour = 1u << SE_EXTRACT_HOUR;
        const unsigned int minute = 1u << SE_EXTRACT_MINUTE;
        const unsigned int second = 1u << SE_EXTRACT_SECOND;
        // Week, quarter and day of the week are worked out from a full date, so they go with DATE
        // and TIMESTAMP and with none of the intervals.
        const unsigned int dateFields = year | month | day | (1u << SE_EXTRACT_WEEK) | (1u << SE_EXTRACT_QUARTER) |
                                        (1u << SE_EXTRACT_DAYOFWEEK);
        const unsigned int everyField = dateFields | hour | minute | second;
        // Each type offers just the fields it stores: a DATE has no hour, and an interval from day
        // to minute has no second. The caller tests one bit of the mask, so a missing bit becomes
        // its error.
        switch (in_sqlType)
        {
            case SQL_TYPE_DATE: return dateFields;
            case SQL_TYPE_TIME: return hour | minute | second;
            case SQL_TYPE_TIMESTAMP: return everyField;
            case SQL_INTERVAL_YEAR: return year;
            case SQL_INTERVAL_MONTH: return month;
            case SQL_INTERVAL_YEAR_TO_MONTH: return year | month;
            case SQL_INTERVAL_DAY: return day;
            case SQL_INTERVAL_DAY_TO_HOUR: return day | hour;
            case SQL_INTERVAL_DAY_TO_MINUTE: return day | hour | minute;
            case SQL_INTERVAL_DAY_TO_SECOND: return day | hour | minute | second;
            case SQL_INTERVAL_HOUR: return hour;
            case SQL_INTERVAL_HOUR_TO_MINUTE: return hour | minute;
            case SQL_INTERVAL_HOUR_TO_SECOND: return hour | minute | second;
            case SQL_INTERVAL_MINUTE: return minute;
            case SQL_INTERVAL_MINUTE_TO_SECOND: return minute | second;
            case SQL_INTERVAL_SECOND: return second;
            default: break;
        }
        SqlDataTypeUtilities& utilities = GetTypeUtilities();
        // Text is handed to EXTRACT as a timestamp, so it offers every field. For the remaining
        // types the mask is 0 and no field is accepted.
        return (utilities.IsCharacterType(in_sqlType) || utilities.IsWideCharacterType(in_sqlType)) ? everyField : 0;
    }

    void SetSecondsDigits(SqlTypeMetadata& io_result, vireo_int16 in_fraction, vireo_int32 in_wholeDigits)
    {
        // Three fraction digits and two whole digits give precision 5 and scale 3, which holds
        // 59.999.
        const int precision = in_fraction + in_wholeDigits;
        io_result.SetPrecision(VIREO_NUMBER_CAST(vireo_int16, precision));
        io_result.SetScale(in_fraction);
    }

    // EXTRACT's source type and, for SECOND, the digits of the result.
    void MakeExtractSourceMetadata(AEValueExpr* in_source, const SqlTypeMetadata& in_sourceType, bool in_isSecond,
                                   SqlTypeMetadata& io_result, TypeList& out_argTypes)
    {
        if (in_sourceType.IsIntervalType())
        {
            // An interval is handed over in its own type, unlike text, which becomes a timestamp
            // below.
            AppendType(out_argTypes, CopyType(in_sourceType));
            if (in_isSecond)
            {
                VIREO_ASSERT(IsSecondsIntervalType(in_sourceType.GetSqlType()));
                // In an interval of seconds alone the seconds may run past 59, so its leading
                // precision counts the whole digits: leading precision 4 and fraction 2 give
                // NUMERIC(6,2). In a longer interval the seconds stay below 60 and two digits do.
                SetSecondsDigits(io_result, in_sourceType.GetPrecision(),
                                 (SQL_INTERVAL_SECOND == in_sourceType.GetSqlType())
                                     ? in_sourceType.GetIntervalPrecision()
                                     : WHOLE_SECOND_DIGITS);
            }
            return;
        }
        if (in_sourceType.IsDatetimeType())
        {
            AppendType(out_argTypes, CopyType(in_sourceType));
            if (in_isSecond)
            {
                // A DATE has no seconds, and GetExtractFields has already led to a refusal of that
                // pair in the caller.
                VIREO_ASSERT(in_sourceType.IsTimeType());
                SetSecondsDigits(io_result, in_sourceType.GetPrecision(), WHOLE_SECOND_DIGITS);
            }
            return;
        }
        // What is left is text, since the caller has refused the other kinds of source.
        TypePtr timestamp = CreateTimestampMetadata();
        timestamp->SetPrecision(FULL_FRACTION_PRECISION);
        if (in_isSecond && HasDirectLiteralChild(in_source))
        {
            // The literal shows how many digits there are: '2020-01-01 10:20:30.25' gives
            // NUMERIC(4,2) and a timestamp of precision 2, and one without a point gives
            // NUMERIC(2,0).
            const vireo_int16 digits = CountDigitsAfterPoint(GetLiteralArgument(in_source).GetLiteralValue(), false);
            SetSecondsDigits(io_result, digits, WHOLE_SECOND_DIGITS);
            timestamp->SetPrecision(digits);
        }
        else if (in_isSecond)
        {
            io_result.SetPrecision(CHARACTER_SECOND_PRECISION);
            io_result.SetScale(CHARACTER_SECOND_SCALE);
        }
        AppendType(out_argTypes, std::move(timestamp));
    }

    // The functions whose result and argument types are fixed: the
    // result's SQL type and one argument type per argument the call has by
    // its id. The date parts take a timestamp whatever their argument's own
    // type; converting it is the caller's business.
    struct FixedTypeRule
    {
        // The key of the search. An id that MakeNewMetadata handles in its switch never gets as
        // far as this table.
        SEScalarFnID m_id;
        vireo_int16 m_resultType;
        // Says how many entries of m_argTypes count. It must not exceed the two the array has room
        // for.
        vireo_uint32 m_argCount;
        vireo_int16 m_argTypes[2];
    };

    // The order of the rows has no meaning, since they are searched by id. To add a function, its
    // id must also be absent from the switch in MakeNewMetadata, or the row is never reached.
    const FixedTypeRule FIXED_TYPE_RULES[] = {
        { SE_FN_CURDATE, SQL_TYPE_DATE, 0, {} },
        { SE_FN_CURRENT_DATE, SQL_TYPE_DATE, 0, {} },
        { SE_FN_CURTIME, SQL_TYPE_TIME, 0, {} },
        { SE_FN_CURRENT_TIME, SQL_TYPE_TIME, 0, {} },
        { SE_FN_CURRENT_TIMESTAMP, SQL_TYPE_TIMESTAMP, 0, {} },
        { SE_FN_NOW, SQL_TYPE_TIMESTAMP, 0, {} },
        { SE_FN_DAYOFMONTH, SQL_INTEGER, 1, { SQL_TYPE_TIMESTAMP } },
        { SE_FN_DAYOFWEEK, SQL_INTEGER, 1, { SQL_TYPE_TIMESTAMP } },
        { SE_FN_DAYOFYEAR, SQL_INTEGER, 1, { SQL_TYPE_TIMESTAMP } },
        { SE_FN_HOUR, SQL_INTEGER, 1, { SQL_TYPE_TIMESTAMP } },
        { SE_FN_MINUTE, SQL_INTEGER, 1, { SQL_TYPE_TIMESTAMP } },
        { SE_FN_MONTH, SQL_INTEGER, 1, { SQL_TYPE_TIMESTAMP } },
        { SE_FN_QUARTER, SQL_INTEGER, 1, { SQL_TYPE_TIMESTAMP } },
        { SE_FN_SECOND, SQL_INTEGER, 1, { SQL_TYPE_TIMESTAMP } },
        { SE_FN_WEEK, SQL_INTEGER, 1, { SQL_TYPE_TIMESTAMP } },
        { SE_FN_WEEK_ISO, SQL_INTEGER, 1, { SQL_TYPE_TIMESTAMP } },
        { SE_FN_YEAR, SQL_INTEGER, 1, { SQL_TYPE_TIMESTAMP } },
        { SE_FN_ACOS, SQL_DOUBLE, 1, { SQL_DOUBLE } },
        { SE_FN_ASIN, SQL_DOUBLE, 1, { SQL_DOUBLE } },
        { SE_FN_ATAN, SQL_DOUBLE, 1, { SQL_DOUBLE } },
        { SE_FN_ATAN2, SQL_DOUBLE, 2, { SQL_DOUBLE, SQL_DOUBLE } },
        { SE_FN_COS, SQL_DOUBLE, 1, { SQL_DOUBLE } },
        { SE_FN_COT, SQL_DOUBLE, 1, { SQL_DOUBLE } },
        { SE_FN_DEGREES, SQL_DOUBLE, 1, { SQL_DOUBLE } },
        { SE_FN_EXP, SQL_DOUBLE, 1, { SQL_DOUBLE } },
        { SE_FN_LOG, SQL_DOUBLE, 1, { SQL_DOUBLE } },
        { SE_FN_LOG10, SQL_DOUBLE, 1, { SQL_DOUBLE } },
        { SE_FN_PI, SQL_DOUBLE, 0, {} },
        { SE_FN_RADIANS, SQL_DOUBLE, 1, { SQL_DOUBLE } },
        { SE_FN_RAND0, SQL_DOUBLE, 0, {} },
        { SE_FN_RAND1, SQL_DOUBLE, 1, { SQL_INTEGER } },
        { SE_FN_SIN, SQL_DOUBLE, 1, { SQL_DOUBLE } },
        { SE_FN_SQRT, SQL_DOUBLE, 1, { SQL_DOUBLE } },
        { SE_FN_TAN, SQL_DOUBLE, 1, { SQL_DOUBLE } },
    };

    // The types of a function of FIXED_TYPE_RULES; false for another id.
    bool MakeFixedTypeMetadata(SEScalarFnID in_id, TypePtr& out_result, TypeList& out_argTypes)
    {
        for (const FixedTypeRule& rule : FIXED_TYPE_RULES)
        {
            if (rule.m_id == in_id)
            {
                for (vireo_uint32 i = 0; i < rule.m_argCount; ++i)
                {
                    AppendType(out_argTypes, CreateStandardMetadata(rule.m_argTypes[i]));
                }
                // The argument types are already in the list when the result is made. If this
                // throws, the list belongs to the calling entry point, which hands nothing out.
                out_result = CreateStandardMetadata(rule.m_resultType);
                return true;
            }
        }
        // An id without a row is reported by the caller, which knows the name the user wrote.
        return false;
    }

    // CAST's target: the data store's own type names first, then the SQL-92
    // spellings, then the ODBC names.
    vireo_int16 GetCastTargetType(RURExtDataEngineContext* in_context, const vireo_wstring& in_typeName)
    {
        VIREO_ASSERT(in_context);
        // Zero stands for an unknown name at each stage, so the next source is asked only when the
        // previous one has no answer. The data store comes first so that its meaning of a name
        // wins over the standard one.
        vireo_int16 targetType = in_context->GetSqlTypeForTypeName(in_typeName);
        if (0 == targetType)
        {
            targetType = SETypeNameMaps::SQL92TypeNameToSQLType(in_typeName);
        }
        if (0 == targetType)
        {
            targetType = SETypeNameMaps::TypeNameToSQLType(in_typeName);
        }
        if (0 == targetType)
        {
            SETHROW(SESqlErrorException(SE_ERR_INVALID_SQL_TYPE_SPECIFIED, std::vector<vireo_wstring>{ in_typeName }));
        }
        return targetType;
    }

    // CONVERT takes the ODBC names only.
    vireo_int16 GetConvertTargetType(const vireo_wstring& in_typeName)
    {
        // The data store is not asked, so a type name that works in CAST may be refused here.
        const vireo_int16 targetType = SETypeNameMaps::TypeNameToSQLType(in_typeName);
        if (0 == targetType)
        {
            SETHROW(SESqlErrorException(SE_ERR_INVALID_SECOND_ARG_FOR_CONVERT));
        }
        return targetType;
    }

    [[noreturn]] void ThrowInvalidScalarFnName(const vireo_wstring& in_scalarFnName)
    {
        SETHROW(SESqlErrorException(SE_ERR_INVALID_SCALAR_FN_NAME, std::vector<vireo_wstring>{ in_scalarFnName }));
    }

    // The target types of each argument class up to SE_FN_ARG_LENGTH_OR_POSITION,
    // in the order they are tried, ended by 0. The lists are exact: the
    // long character types count only for the character class, and the
    // ODBC 2 date-time codes (9, 10, 11) stand beside the current ones.
    const vireo_int16 SCALAR_FN_ARG_CLASS_TARGETS[SE_FN_ARG_ANY][18] = {
        { SQL_CHAR, SQL_VARCHAR, SQL_LONGVARCHAR, SQL_WCHAR, SQL_WVARCHAR, SQL_WLONGVARCHAR, 0 },
        { SQL_NUMERIC, SQL_DECIMAL, 0 },
        { SQL_FLOAT, SQL_REAL, 0 },
        { SQL_INTEGER, SQL_TINYINT, SQL_SMALLINT, SQL_BIGINT, 0 },
        { SQL_TYPE_DATE, SQL_TYPE_TIMESTAMP, SQL_DATE, SQL_TIMESTAMP, SQL_CHAR, SQL_VARCHAR, SQL_WCHAR, SQL_WVARCHAR,
          0 },
        { SQL_TYPE_TIME, SQL_TYPE_TIMESTAMP, SQL_TIME, SQL_TIMESTAMP, SQL_CHAR, SQL_VARCHAR, SQL_WCHAR, SQL_WVARCHAR,
          0 },
        { SQL_TYPE_TIMESTAMP, SQL_TYPE_TIME, SQL_TYPE_DATE, SQL_TIMESTAMP, SQL_TIME, SQL_DATE, SQL_CHAR, SQL_VARCHAR,
          SQL_WCHAR, SQL_WVARCHAR, 0 },
        { SQL_INTERVAL_DAY, SQL_INTERVAL_DAY_TO_HOUR, SQL_INTERVAL_DAY_TO_MINUTE, SQL_INTERVAL_DAY_TO_SECOND,
          SQL_INTERVAL_HOUR, SQL_INTERVAL_HOUR_TO_MINUTE, SQL_INTERVAL_HOUR_TO_SECOND, SQL_INTERVAL_MINUTE,
          SQL_INTERVAL_MINUTE_TO_SECOND, SQL_INTERVAL_MONTH, SQL_INTERVAL_SECOND, SQL_INTERVAL_YEAR,
          SQL_INTERVAL_YEAR_TO_MONTH, SQL_CHAR, SQL_VARCHAR, SQL_WCHAR, SQL_WVARCHAR, 0 },
        { SQL_NUMERIC, SQL_TINYINT, SQL_SMALLINT, SQL_INTEGER, 0 },
    };

    // How a literal argument is read; the value serves a domain check or
    // only refuses text that does not convert.
    enum ScalarFnLiteralRead : vireo_uint8
    {
        // The argument is not converted even when it is a literal, so its text cannot fail
        // validation.
        LITERAL_READ_NOTHING,
        // The value read this way can go to a domain check, as for SQRT or LOG.
        LITERAL_READ_DOUBLE,
        // Refuses literals that are no 32-bit integer, such as a count with a fraction.
        LITERAL_READ_INTEGER,
        // Only whether the text is a valid timestamp matters; no value comes back from it.
        LITERAL_READ_TIMESTAMP
    };

    // The validation of the functions that check a fixed count, one class
    // per argument and their literal arguments in argument order; the
    // domain check, when there is one, takes the value read from argument
    // m_domainArg.
    struct ScalarFnArgumentRule
    {
        SEScalarFnID m_id;
        // The name shown in the wrong-count error. A type error takes its name from
        // SEGetStringForScalarFn instead.
        const vireo_wstring* m_name;
        // Also the number of entries used in m_classes and m_reads, so the three have to change
        // together.
        vireo_uint8 m_argCount;
        // The class of types each argument must be convertible to, by position. Entries past
        // m_argCount are never read.
        SEFnArgType m_classes[4];
        ScalarFnLiteralRead m_reads[4];
        // Null when each value of the right type is allowed. It runs for literal arguments only,
        // because other values are not known yet.
        void (*m_domainCheck)(double);
        // Argument 1, the divisor, for MOD, and 0 in the other rows, where it matters only if
        // there is a check.
        vireo_uint8 m_domainArg;
    };

    // Every id that passes the switch in ValidateMetadata must have a row here, or the assertion
    // on the search result fails. Forms of one function with different argument counts have a row
    // each and share a name, such as RAND0 and RAND1. In MOD's row the cast chooses the double
    // overload of ValidateModArgs.
    const ScalarFnArgumentRule SCALAR_FN_ARGUMENT_RULES[] = {
        { SE_FN_CURDATE, &SE_CURDATE_STR, 0, {}, {}, nullptr, 0 },
        { SE_FN_CURTIME, &SE_CURTIME_STR, 0, {}, {}, nullptr, 0 },
        { SE_FN_CURRENT_DATE, &SE_CURRENT_DATE_STR, 0, {}, {}, nullptr, 0 },
        { SE_FN_CURRENT_TIME, &SE_CURRENT_TIME_STR, 0, {}, {}, nullptr, 0 },
        { SE_FN_CURRENT_TIMESTAMP, &SE_CURRENT_TIMESTAMP_STR, 0, {}, {}, nullptr, 0 },
        { SE_FN_NOW, &SE_NOW_STR, 0, {}, {}, nullptr, 0 },
        { SE_FN_PI, &SE_PI_STR, 0, {}, {}, nullptr, 0 },
        { SE_FN_RAND0, &SE_RAND_STR, 0, {}, {}, nullptr, 0 },
        { SE_FN_DATABASE, &SE_DATABASE_STR, 0, {}, {}, nullptr, 0 },
        { SE_FN_NULL, &SE_NULL_STR, 0, {}, {}, nullptr, 0 },
        { SE_FN_USER, &SE_USER_STR, 0, {}, {}, nullptr, 0 },
        { SE_FN_ASCII, &SE_ASCII_STR, 1, { SE_FN_ARG_CHAR }, { LITERAL_READ_NOTHING }, nullptr, 0 },
        { SE_FN_LENGTH, &SE_LENGTH_STR, 1, { SE_FN_ARG_CHAR }, { LITERAL_READ_NOTHING }, nullptr, 0 },
        { SE_FN_LTRIM, &SE_LTRIM_STR, 1, { SE_FN_ARG_CHAR }, { LITERAL_READ_NOTHING }, nullptr, 0 },
        { SE_FN_RTRIM, &SE_RTRIM_STR, 1, { SE_FN_ARG_CHAR }, { LITERAL_READ_NOTHING }, nullptr, 0 },
        { SE_FN_SOUNDEX, &SE_SOUNDEX_STR, 1, { SE_FN_ARG_CHAR }, { LITERAL_READ_NOTHING }, nullptr, 0 },
        { SE_FN_ABS, &SE_ABS_STR, 1, { SE_FN_ARG_EXACT_NUMERIC }, { LITERAL_READ_DOUBLE }, nullptr, 0 },
        { SE_FN_CEILING, &SE_CEILING_STR, 1, { SE_FN_ARG_EXACT_NUMERIC }, { LITERAL_READ_DOUBLE }, nullptr, 0 },
        { SE_FN_DEGREES, &SE_DEGREES_STR, 1, { SE_FN_ARG_EXACT_NUMERIC }, { LITERAL_READ_DOUBLE }, nullptr, 0 },
        { SE_FN_FLOOR, &SE_FLOOR_STR, 1, { SE_FN_ARG_EXACT_NUMERIC }, { LITERAL_READ_DOUBLE }, nullptr, 0 },
        { SE_FN_RADIANS, &SE_RADIANS_STR, 1, { SE_FN_ARG_EXACT_NUMERIC }, { LITERAL_READ_DOUBLE }, nullptr, 0 },
        { SE_FN_SIGN, &SE_SIGN_STR, 1, { SE_FN_ARG_EXACT_NUMERIC }, { LITERAL_READ_DOUBLE }, nullptr, 0 },
        { SE_FN_ATAN, &SE_ATAN_STR, 1, { SE_FN_ARG_APPROX_NUMERIC }, { LITERAL_READ_DOUBLE }, nullptr, 0 },
        { SE_FN_COS, &SE_COS_STR, 1, { SE_FN_ARG_APPROX_NUMERIC }, { LITERAL_READ_DOUBLE }, nullptr, 0 },
        { SE_FN_EXP, &SE_EXP_STR, 1, { SE_FN_ARG_APPROX_NUMERIC }, { LITERAL_READ_DOUBLE }, nullptr, 0 },
        { SE_FN_SIN, &SE_SIN_STR, 1, { SE_FN_ARG_APPROX_NUMERIC }, { LITERAL_READ_DOUBLE }, nullptr, 0 },
        { SE_FN_TAN, &SE_TAN_STR, 1, { SE_FN_ARG_APPROX_NUMERIC }, { LITERAL_READ_DOUBLE }, nullptr, 0 },
        { SE_FN_ACOS, &SE_ACOS_STR, 1, { SE_FN_ARG_APPROX_NUMERIC }, { LITERAL_READ_DOUBLE }, &AEScalarFnMetadataFactory::ValidateACosArgs, 0 },
        { SE_FN_ASIN, &SE_ASIN_STR, 1, { SE_FN_ARG_APPROX_NUMERIC }, { LITERAL_READ_DOUBLE }, &AEScalarFnMetadataFactory::ValidateASinArgs, 0 },
        { SE_FN_COT, &SE_COT_STR, 1, { SE_FN_ARG_APPROX_NUMERIC }, { LITERAL_READ_DOUBLE }, &AEScalarFnMetadataFactory::ValidateCotArgs, 0 },
        { SE_FN_LOG, &SE_LOG_STR, 1, { SE_FN_ARG_APPROX_NUMERIC }, { LITERAL_READ_DOUBLE }, &AEScalarFnMetadataFactory::ValidateLogArgs, 0 },
        { SE_FN_LOG10, &SE_LOG10_STR, 1, { SE_FN_ARG_APPROX_NUMERIC }, { LITERAL_READ_DOUBLE }, &AEScalarFnMetadataFactory::ValidateLog10Args, 0 },
        { SE_FN_SQRT, &SE_SQRT_STR, 1, { SE_FN_ARG_APPROX_NUMERIC }, { LITERAL_READ_DOUBLE }, &AEScalarFnMetadataFactory::ValidateSqrtArgs, 0 },
        { SE_FN_CHAR, &SE_CHARFN_STR, 1, { SE_FN_ARG_INTEGER }, { LITERAL_READ_INTEGER }, nullptr, 0 },
        { SE_FN_RAND1, &SE_RAND_STR, 1, { SE_FN_ARG_INTEGER }, { LITERAL_READ_INTEGER }, nullptr, 0 },
        { SE_FN_SPACE, &SE_SPACE_STR, 1, { SE_FN_ARG_LENGTH_OR_POSITION }, { LITERAL_READ_INTEGER }, nullptr, 0 },
        { SE_FN_CURRENT_TIME1, &SE_CURRENT_TIME_STR, 1, { SE_FN_ARG_LENGTH_OR_POSITION }, { LITERAL_READ_INTEGER }, nullptr, 0 },
        { SE_FN_CURRENT_TIMESTAMP1, &SE_CURRENT_TIMESTAMP_STR, 1, { SE_FN_ARG_LENGTH_OR_POSITION }, { LITERAL_READ_INTEGER }, nullptr, 0 },
        { SE_FN_DAYNAME, &SE_DAYNAME_STR, 1, { SE_FN_ARG_DATE }, { LITERAL_READ_TIMESTAMP }, nullptr, 0 },
        { SE_FN_DAYOFMONTH, &SE_DAYOFMONTH_STR, 1, { SE_FN_ARG_DATE }, { LITERAL_READ_TIMESTAMP }, nullptr, 0 },
        { SE_FN_DAYOFWEEK, &SE_DAYOFWEEK_STR, 1, { SE_FN_ARG_DATE }, { LITERAL_READ_TIMESTAMP }, nullptr, 0 },
        { SE_FN_DAYOFYEAR, &SE_DAYOFYEAR_STR, 1, { SE_FN_ARG_DATE }, { LITERAL_READ_TIMESTAMP }, nullptr, 0 },
        { SE_FN_WEEK, &SE_WEEK_STR, 1, { SE_FN_ARG_DATE }, { LITERAL_READ_TIMESTAMP }, nullptr, 0 },
        { SE_FN_WEEK_ISO, &SE_WEEK_ISO_STR, 1, { SE_FN_ARG_DATE }, { LITERAL_READ_TIMESTAMP }, nullptr, 0 },
        // The month-level date parts read no literal.
        { SE_FN_MONTH, &SE_MONTH_STR, 1, { SE_FN_ARG_DATE }, { LITERAL_READ_NOTHING }, nullptr, 0 },
        { SE_FN_MONTHNAME, &SE_MONTHNAME_STR, 1, { SE_FN_ARG_DATE }, { LITERAL_READ_NOTHING }, nullptr, 0 },
        { SE_FN_QUARTER, &SE_QUARTER_STR, 1, { SE_FN_ARG_DATE }, { LITERAL_READ_NOTHING }, nullptr, 0 },
        { SE_FN_YEAR, &SE_YEAR_STR, 1, { SE_FN_ARG_DATE }, { LITERAL_READ_NOTHING }, nullptr, 0 },
        { SE_FN_HOUR, &SE_HOUR_STR, 1, { SE_FN_ARG_TIME }, { LITERAL_READ_TIMESTAMP }, nullptr, 0 },
        { SE_FN_MINUTE, &SE_MINUTE_STR, 1, { SE_FN_ARG_TIME }, { LITERAL_READ_TIMESTAMP }, nullptr, 0 },
        { SE_FN_SECOND, &SE_SECOND_STR, 1, { SE_FN_ARG_TIME }, { LITERAL_READ_TIMESTAMP }, nullptr, 0 },
        { SE_FN_CONCAT, &SE_CONCAT_STR, 2, { SE_FN_ARG_CHAR, SE_FN_ARG_CHAR }, { LITERAL_READ_NOTHING, LITERAL_READ_NOTHING }, nullptr, 0 },
        { SE_FN_INSERT, &SE_INSERT_SCALAR_STR, 4, { SE_FN_ARG_CHAR, SE_FN_ARG_LENGTH_OR_POSITION, SE_FN_ARG_LENGTH_OR_POSITION, SE_FN_ARG_CHAR }, { LITERAL_READ_NOTHING, LITERAL_READ_NOTHING, LITERAL_READ_NOTHING, LITERAL_READ_NOTHING }, nullptr, 0 },
        { SE_FN_LEFT, &SE_LEFT_STR, 2, { SE_FN_ARG_CHAR, SE_FN_ARG_LENGTH_OR_POSITION }, { LITERAL_READ_NOTHING, LITERAL_READ_NOTHING }, nullptr, 0 },
        { SE_FN_RIGHT, &SE_RIGHT_STR, 2, { SE_FN_ARG_CHAR, SE_FN_ARG_LENGTH_OR_POSITION }, { LITERAL_READ_NOTHING, LITERAL_READ_NOTHING }, nullptr, 0 },
        { SE_FN_LOCATE2, &SE_LOCATE_STR, 2, { SE_FN_ARG_CHAR, SE_FN_ARG_CHAR }, { LITERAL_READ_NOTHING, LITERAL_READ_NOTHING }, nullptr, 0 },
        { SE_FN_LOCATE3, &SE_LOCATE_STR, 3, { SE_FN_ARG_CHAR, SE_FN_ARG_CHAR, SE_FN_ARG_LENGTH_OR_POSITION }, { LITERAL_READ_NOTHING, LITERAL_READ_NOTHING, LITERAL_READ_NOTHING }, nullptr, 0 },
        { SE_FN_REPEAT, &SE_REPEAT_STR, 2, { SE_FN_ARG_CHAR, SE_FN_ARG_INTEGER }, { LITERAL_READ_NOTHING, LITERAL_READ_INTEGER }, nullptr, 0 },
        { SE_FN_REPLACE, &SE_REPLACE_STR, 3, { SE_FN_ARG_CHAR, SE_FN_ARG_CHAR, SE_FN_ARG_CHAR }, { LITERAL_READ_NOTHING, LITERAL_READ_NOTHING, LITERAL_READ_NOTHING }, nullptr, 0 },
        { SE_FN_SUBSTRING3, &SE_SUBSTRING_STR, 3, { SE_FN_ARG_CHAR, SE_FN_ARG_LENGTH_OR_POSITION, SE_FN_ARG_LENGTH_OR_POSITION }, { LITERAL_READ_NOTHING, LITERAL_READ_NOTHING, LITERAL_READ_NOTHING }, nullptr, 0 },
        { SE_FN_SUBSTRING2, &SE_SUBSTRING_STR, 2, { SE_FN_ARG_CHAR, SE_FN_ARG_LENGTH_OR_POSITION }, { LITERAL_READ_NOTHING, LITERAL_READ_NOTHING }, nullptr, 0 },
        { SE_FN_MOD, &SE_MOD_STR, 2, { SE_FN_ARG_EXACT_NUMERIC, SE_FN_ARG_EXACT_NUMERIC }, { LITERAL_READ_DOUBLE, LITERAL_READ_DOUBLE },
          static_cast<void (*)(double)>(&AEScalarFnMetadataFactory::ValidateModArgs), 1 },
        { SE_FN_ROUND, &SE_ROUND_STR, 2, { SE_FN_ARG_EXACT_NUMERIC, SE_FN_ARG_INTEGER }, { LITERAL_READ_DOUBLE, LITERAL_READ_INTEGER }, nullptr, 0 },
        { SE_FN_TRUNCATE, &SE_TRUNCATE_STR, 2, { SE_FN_ARG_EXACT_NUMERIC, SE_FN_ARG_INTEGER }, { LITERAL_READ_DOUBLE, LITERAL_READ_INTEGER }, nullptr, 0 },
    };

    const ScalarFnArgumentRule* FindScalarFnArgumentRule(SEScalarFnID in_id)
    {
        // Returns a pointer into the constant table, so it stays valid; null means that the id has
        // no row.
        for (const ScalarFnArgumentRule& rule : SCALAR_FN_ARGUMENT_RULES)
        {
            if (rule.m_id == in_id)
            {
                return &rule;
            }
        }
        return nullptr;
    }

    // Reads a literal argument as the rule says; the value is a double for
    // the domain checks, 0 when the read gives none.
    double ReadScalarFnLiteral(AEValueExpr* in_operand, ScalarFnLiteralRead in_read)
    {
        switch (in_read)
        {
            case LITERAL_READ_DOUBLE: return GetDoubleLiteralValue(in_operand);
            // A 32-bit integer fits a double exactly, so nothing is lost in the common return
            // type.
            case LITERAL_READ_INTEGER: return GetIntegerLiteralValue(in_operand);
            case LITERAL_READ_TIMESTAMP: GetTimestampLiteralValue(in_operand); return 0.0;
            case LITERAL_READ_NOTHING: break;
        }
        return 0.0;
    }

    vireo_int16 GetOwnSqlType(AEValueExpr* in_operand)
    {
        VIREO_ASSERT(in_operand);
        const SqlTypeMetadata* type = in_operand->GetMetadata();
        VIREO_ASSERT(type);
        return type->GetSqlType();
    }

    [[noreturn]] void ThrowIncompatibleArgument(vireo_int16 in_sqlType, const vireo_wstring& in_argNumber,
                                                const vireo_wstring& in_func)
    {
        // The message takes its parameters by position: type name, argument number, function name.
        SETHROW(SESqlErrorException(
            SE_ERR_INCOMP_ARG_TYPE_FOR_SCALAR_FN,
            std::vector<vireo_wstring>{ GetTypeUtilities().GetStringForSqlType(in_sqlType), in_argNumber, in_func }));
    }

    [[noreturn]] void ThrowDomainError(const vireo_wstring& in_func)
    {
        SETHROW(SESqlErrorException(SE_ERR_SCALAR_FN_DOMAIN_ERROR, std::vector<vireo_wstring>{ in_func }));
    }
}

    // Keeps the pointer without owning it. The methods that need the context assert that it is
    // set; the others work without one.
    AEScalarFnMetadataFactory::AEScalarFnMetadataFactory(RURExtDataEngineContext* in_context) : m_context(in_context)
    {
    }

    void AEScalarFnMetadataFactory::MakeNewMetadata(RURExtDataEngineContext* in_context,
                                                    const vireo_wstring& in_scalarFnName,
                                                    SEScalarFnID in_id,
                                                    AEValueList* in_args,
                                                    TypePtr& out_scalarMetadata,
                                                    ColumnMetadataPtr& out_columnMetadata,
                                                    std::vector<SqlTypeMetadata*>& out_argsMetadata)
    {
        // The outputs must arrive empty. They are filled by appending and assigning, so leftovers
        // would mix with the new types.
        VIREO_ASSERT(out_argsMetadata.size() <= 0);
        VIREO_ASSERT(out_scalarMetadata.IsNull());
        VIREO_ASSERT(out_columnMetadata.IsNull());
        // Built in holders of our own and handed out whole, so that a
        // failure leaves the caller nothing to free.
        TypePtr result;
        ColumnMetadataPtr columnMetadata;
        TypeList argTypes;
        // Calls the member overload that does the work. While it runs, everything made so far
        // belongs to the local holders and is freed with them if it throws.
        AEScalarFnMetadataFactory(in_context)
            .MakeNewMetadata(in_scalarFnName, in_id, in_args, result, columnMetadata, argTypes);
        // The result type is always there, but the column metadata may stay null: numeric and date
        // functions such as ABS or HOUR make none.
        VIREO_ASSERT(!result.IsNull());
        // Reserving first means that the insert has no allocation left that could fail, so an
        // exception cannot leave the same pointers in two lists.
        out_argsMetadata.reserve(argTypes.size());
        out_argsMetadata.insert(out_argsMetadata.end(), argTypes.begin(), argTypes.end());
        // The pointers now belong to the caller's vector, so the local list must let go of them.
        argTypes.clear();
        out_scalarMetadata = result;
        out_columnMetadata = columnMetadata;
    }

    void AEScalarFnMetadataFactory::ValidateMetadata(RURExtDataEngineContext* in_context,
                                                     const vireo_wstring& in_scalarFnName,
                                                     SEScalarFnID in_id,
                                                     AEValueList* in_args)
    {
        AEScalarFnMetadataFactory(in_context).ValidateMetadata(in_scalarFnName, in_id, in_args);
    }

    void AEScalarFnMetadataFactory::ValidateMetadata(const vireo_wstring& in_scalarFnName, SEScalarFnID in_id,
                                                     AEValueList* in_args)
    {
        // Unsigned, so that a negative id is refused alike.
        if (static_cast<unsigned int>(in_id) > static_cast<unsigned int>(SE_FN_UPPER))
        {
            ThrowInvalidScalarFnName(in_scalarFnName);
        }
        // The ids listed here do not fit a table row: they check two values together, take a
        // keyword argument, allow a range of counts or report the name as written. The others go
        // by their row.
        switch (in_id)
        {
            case SE_FN_LCASE:
            case SE_FN_LOWER: ValidateLCase(in_scalarFnName, in_args); return;
            case SE_FN_UCASE:
            case SE_FN_UPPER: ValidateUCase(in_scalarFnName, in_args); return;
            case SE_FN_ATAN2: ValidateATan2(in_args); return;
            case SE_FN_POWER: ValidatePower(in_args); return;
            case SE_FN_CAST: ValidateCast(in_args); return;
            case SE_FN_CONVERT: ValidateConvert(in_args); return;
            case SE_FN_EXTRACT: ValidateExtract(in_args); return;
            case SE_FN_IFNULL: ValidateIfNull(in_args); return;
            case SE_FN_TIMESTAMPADD: ValidateTimestampAdd(in_args); return;
            case SE_FN_TIMESTAMPDIFF: ValidateTimestampDiff(in_args); return;
            default: break;
        }
        const ScalarFnArgumentRule* rule = FindScalarFnArgumentRule(in_id);
        VIREO_ASSERT(rule);
        CheckNumArgs(in_args, rule->m_argCount, *rule->m_name);
        // The types of all arguments are checked before a literal is read, so a wrong type in the
        // second argument is reported ahead of unreadable text in the first.
        for (vireo_uint32 i = 0; i < rule->m_argCount; ++i)
        {
            ValidateArgumentClass(in_id, in_args, i, rule->m_classes[i]);
        }
        for (vireo_uint32 i = 0; i < rule->m_argCount; ++i)
        {
            AEValueExpr* argument = GetArgument(in_args, i);
            // Only a literal, with or without a sign, has a value at this point. Columns,
            // parameters and expressions pass with the type check alone.
            if ((LITERAL_READ_NOTHING == rule->m_reads[i]) || !HasDirectLiteralChild(argument))
            {
                continue;
            }
            const double value = ReadScalarFnLiteral(argument, rule->m_reads[i]);
            // The other literals are read just for the refusal of text that does not convert. In
            // MOD(10, 0) the 10 is read and dropped, and the 0, argument 1, goes to the check and
            // is refused.
            if ((nullptr != rule->m_domainCheck) && (rule->m_domainArg == i))
            {
                rule->m_domainCheck(value);
            }
        }
    }

    bool AEScalarFnMetadataFactory::IsSupportedConversion(vireo_int16 in_source, vireo_int16 in_target) const
    {
        VIREO_ASSERT(m_context);
        RURExtCustomBehaviorProvider* provider = m_context->GetCustomBehaviorProvider();
        VIREO_ASSERT(provider);
        const ISupportedConversions* conversions = provider->GetSupportedConversions();
        VIREO_ASSERT(conversions);
        // The data engine's own table of conversions decides, so the same call may be valid over
        // one data store and refused over another.
        return conversions->IsSupportedConversion(in_source, in_target);
    }

    void AEScalarFnMetadataFactory::ValidateArgumentType(SEScalarFnID in_scalarFnID, vireo_int16 in_actualArgType,
                                                         SEFnArgType in_argType, vireo_uint16 in_argNumber) const
    {
        // Returns before the table is used, which has no row for this class.
        if (SE_FN_ARG_ANY == in_argType)
        {
            return;
        }
        // The table has SE_FN_ARG_ANY rows, so a larger class would read past its end.
        if (in_argType > SE_FN_ARG_ANY)
        {
            SE_THROW_INVALID_ARG(SCALAR_FN_METADATA_FACTORY_FILE);
        }
        // One reachable target is enough. A VARCHAR argument of ABS passes when the engine can
        // convert VARCHAR to NUMERIC or, failing that, to DECIMAL. The closing 0 ends the row, so
        // rows may differ in length.
        for (const vireo_int16* target = SCALAR_FN_ARG_CLASS_TARGETS[in_argType]; 0 != *target; ++target)
        {
            if (IsSupportedConversion(in_actualArgType, *target))
            {
                return;
            }
        }
        ThrowIncompatibleArgument(in_actualArgType, NumberConverter::ConvertUInt16ToWString(in_argNumber),
                                  SEGetStringForScalarFn(in_scalarFnID));
    }

    void AEScalarFnMetadataFactory::ValidateArgumentClass(SEScalarFnID in_scalarFnID, AEValueList* in_args,
                                                          vireo_uint32 in_index, SEFnArgType in_argType) const
    {
        // Arguments are indexed from 0 in the code and numbered from 1 in messages.
        const vireo_uint16 argNumber = VIREO_NUMBER_CAST(vireo_uint16, in_index + 1);
        ValidateArgumentType(in_scalarFnID, GetOwnSqlType(GetArgument(in_args, in_index)), in_argType, argNumber);
    }

    // LCASE and LOWER count by the name written; the type error says LCASE.
    void AEScalarFnMetadataFactory::ValidateLCase(const vireo_wstring& in_scalarFnName, AEValueList* in_args)
    {
        CheckNumArgs(in_args, 1, in_scalarFnName);
        ValidateArgumentClass(SE_FN_LCASE, in_args, 0, SE_FN_ARG_CHAR);
    }

    void AEScalarFnMetadataFactory::ValidateUCase(const vireo_wstring& in_scalarFnName, AEValueList* in_args)
    {
        // As in ValidateLCase, UPPER is counted under the name written, while a type error speaks
        // of UCASE.
        CheckNumArgs(in_args, 1, in_scalarFnName);
        ValidateArgumentClass(SE_FN_UCASE, in_args, 0, SE_FN_ARG_CHAR);
    }

    void AEScalarFnMetadataFactory::ValidateATan2(AEValueList* in_args)
    {
        CheckNumArgs(in_args, 2, SE_ATAN2_STR);
        ValidateArgumentClass(SE_FN_ATAN2, in_args, 0, SE_FN_ARG_APPROX_NUMERIC);
        ValidateArgumentClass(SE_FN_ATAN2, in_args, 1, SE_FN_ARG_APPROX_NUMERIC);
        AEValueExpr* y = GetArgument(in_args, 0);
        AEValueExpr* x = GetArgument(in_args, 1);
        // Zero is refused for the pair, not for either value alone, so nothing can be said until
        // both are literals. If just one is, its text is not read either.
        if (HasDirectLiteralChild(y) && HasDirectLiteralChild(x))
        {
            // The second argument is read first, so if neither text converts, the message names
            // that one.
            const double xValue = GetDoubleLiteralValue(x);
            const double yValue = GetDoubleLiteralValue(y);
            ValidateATan2Args(yValue, xValue);
        }
    }

    void AEScalarFnMetadataFactory::ValidatePower(AEValueList* in_args)
    {
        CheckNumArgs(in_args, 2, SE_POWER_STR);
        ValidateArgumentClass(SE_FN_POWER, in_args, 0, SE_FN_ARG_EXACT_NUMERIC);
        VIREO_ASSERT(m_context);
        const AttributeData* realExponent = m_context->GetProperty(RUREXT_DATAENGINE_POWER_REAL_EXPONENT);
        VIREO_ASSERT(realExponent);
        // The data engine decides whether the exponent may have a fraction. MakeNewMetadataPower
        // reads the same property, and the two must agree, or an exponent accepted here would be
        // typed as an integer there.
        const bool isRealExponent = realExponent->GetWStringValue().IsEqual(vireo_wstring(L"Y"), false);
        ValidateArgumentClass(SE_FN_POWER, in_args, 1,
                              isRealExponent ? SE_FN_ARG_APPROX_NUMERIC : SE_FN_ARG_INTEGER);
        AEValueExpr* base = GetArgument(in_args, 0);
        AEValueExpr* exponent = GetArgument(in_args, 1);
        // The domain depends on base and exponent together, so a single literal is not checked.
        if (!HasDirectLiteralChild(base) || !HasDirectLiteralChild(exponent))
        {
            return;
        }
        if (isRealExponent)
        {
            // The exponent is read before the base in both branches, so its text is the one
            // reported when neither converts.
            const double exponentValue = GetDoubleLiteralValue(exponent);
            ValidatePowerArgs<double>(GetDoubleLiteralValue(base), exponentValue);
        }
        else
        {
            // With integer exponents the text must be a whole number, so a literal such as 0.5 is
            // refused here as no integer.
            const int exponentValue = GetIntegerLiteralValue(exponent);
            ValidatePowerArgs<int>(GetDoubleLiteralValue(base), exponentValue);
        }
    }

    void AEScalarFnMetadataFactory::ValidateCast(AEValueList* in_args)
    {
        ValidateConversion(in_args, SE_FN_CAST);
    }

    void AEScalarFnMetadataFactory::ValidateConvert(AEValueList* in_args)
    {
        ValidateConversion(in_args, SE_FN_CONVERT);
    }

    // The length, precision and scale were checked when the call was built.
    void AEScalarFnMetadataFactory::ValidateConversion(AEValueList* in_args, SEScalarFnID in_id)
    {
        const bool isCast = (SE_FN_CAST == in_id);
        const vireo_wstring& func = isCast ? SE_CAST_STR : SE_CONVERT_STR;
        CheckMinNumArgs(in_args, 2, func);
        CheckMaxNumArgs(in_args, 4, func);
        const vireo_wstring& typeName = GetKeywordArgument(in_args, 1);
        // Also the check of the type name: an unknown one raises the error of CAST or of CONVERT
        // inside these helpers.
        const vireo_int16 targetType = isCast ? GetCastTargetType(m_context, typeName) : GetConvertTargetType(typeName);
        AEValueExpr* operand = GetArgument(in_args, 0);
        if (!IsSupportedConversion(GetOwnSqlType(operand), targetType))
        {
            // The message names the operand's type and the target as the user wrote it.
            SETHROW(SESqlErrorException(isCast ? SE_ERR_CAST_CONV_NOT_SUPPORTED : SE_ERR_CONVERT_CONV_NOT_SUPPORTED,
                                        std::vector<vireo_wstring>{ operand->GetMetadata()->GetTypeName(), typeName }));
        }
    }

    // The field keyword is the metadata half's to check. The function has
    // no name of its own for the type error, so it is written here.
    void AEScalarFnMetadataFactory::ValidateExtract(AEValueList* in_args)
    {
        CheckNumArgs(in_args, 2, SE_EXTRACT_STR);
        AEValueExpr* source = GetArgument(in_args, 1);
        const vireo_int16 sourceType = GetOwnSqlType(source);
        SqlDataTypeUtilities& utilities = GetTypeUtilities();
        // A date-time or interval is accepted without a look at the field. Whether it has an hour,
        // say, is settled in MakeNewMetadataExtract.
        if (utilities.IsDatetimeType(sourceType) || utilities.IsIntervalType(sourceType))
        {
            return;
        }
        // Of the remaining types only text can be read as a timestamp; numbers and binary values
        // are refused as argument 2.
        if (!utilities.IsCharacterType(sourceType) && !utilities.IsWideCharacterType(sourceType))
        {
            ThrowIncompatibleArgument(sourceType, vireo_wstring(EXTRACT_SOURCE_ARGUMENT), SE_EXTRACT_STR);
        }
        if (HasDirectLiteralChild(source))
        {
            // The value is dropped. The call is made for its error when the text is no timestamp.
            GetTimestampLiteralValue(source);
        }
    }

    void AEScalarFnMetadataFactory::ValidateIfNull(AEValueList* in_args)
    {
        CheckNumArgs(in_args, 2, SE_IFNULL_STR);
        const vireo_int16 valueType = GetOwnSqlType(GetArgument(in_args, 0));
        const vireo_int16 replacementType = GetOwnSqlType(GetArgument(in_args, 1));
        // The question to the data engine is whether the first argument's type converts to the
        // second's. The error names the second argument and its type.
        if (!IsSupportedConversion(valueType, replacementType))
        {
            ThrowIncompatibleArgument(replacementType, vireo_wstring(L"2"), SEGetStringForScalarFn(SE_FN_IFNULL));
        }
    }

    void AEScalarFnMetadataFactory::ValidateTimestampAdd(AEValueList* in_args)
    {
        ValidateTimestampArithmetic(in_args, SE_FN_TIMESTAMPADD);
    }

    void AEScalarFnMetadataFactory::ValidateTimestampDiff(AEValueList* in_args)
    {
        ValidateTimestampArithmetic(in_args, SE_FN_TIMESTAMPDIFF);
    }

    // TIMESTAMPADD adds an integer count to a date-time, TIMESTAMPDIFF
    // measures between two date-times; the unit comes first in both.
    void AEScalarFnMetadataFactory::ValidateTimestampArithmetic(AEValueList* in_args, SEScalarFnID in_id)
    {
        const bool isAdd = (SE_FN_TIMESTAMPADD == in_id);
        CheckNumArgs(in_args, 3, isAdd ? SE_TIMESTAMPADD_STR : SE_TIMESTAMPDIFF_STR);
        // The unit is checked first, so an unknown one is reported ahead of wrong types in the
        // other arguments.
        if (!ValidateIntervalType(GetKeywordArgument(in_args, 0)))
        {
            SETHROW(SESqlErrorException(isAdd ? SE_ERR_INVALID_FIRST_ARG_FOR_TSADD : SE_ERR_INVALID_FIRST_ARG_FOR_TSDIFF));
        }
        // The one place where the two functions differ in type: argument 1 is a count for
        // TIMESTAMPADD and a date-time for TIMESTAMPDIFF.
        ValidateArgumentClass(in_id, in_args, 1, isAdd ? SE_FN_ARG_INTEGER : SE_FN_ARG_DATETIME);
        ValidateArgumentClass(in_id, in_args, 2, SE_FN_ARG_DATETIME);
        // Starts at 1 because argument 0 is the unit, which is a keyword and no value to convert.
        for (vireo_uint32 i = 1; i < 3; ++i)
        {
            AEValueExpr* argument = GetArgument(in_args, i);
            if (!HasDirectLiteralChild(argument))
            {
                continue;
            }
            // In TIMESTAMPADD the count is read as an integer and the date-time as a timestamp; in
            // TIMESTAMPDIFF both are timestamps.
            if (isAdd && (1 == i))
            {
                GetIntegerLiteralValue(argument);
            }
            else
            {
                GetTimestampLiteralValue(argument);
            }
        }
    }

    void AEScalarFnMetadataFactory::ValidateModArgs(double in_divisor)
    {
        // Negative zero compares equal to 0.0 and is refused too.
        if (0.0 == in_divisor)
        {
            SETHROW(SESqlErrorException(SE_ERR_DIVISION_BY_ZERO));
        }
    }

    void AEScalarFnMetadataFactory::ValidateModArgs(const ZUZExactNumericType& in_divisor)
    {
        // The same rule for an exact divisor, compared in its own type, so a tiny value is not
        // rounded to zero on the way to a double.
        if (in_divisor == 0)
        {
            SETHROW(SESqlErrorException(SE_ERR_DIVISION_BY_ZERO));
        }
    }

    // Written as refusals of the domain's outside, so that NaN passes.
    void AEScalarFnMetadataFactory::ValidateACosArgs(double in_value)
    {
        // The bounds belong to the domain: ACOS(1) and ACOS(-1) pass, ACOS(1.01) does not.
        if ((in_value < -1.0) || (in_value > 1.0))
        {
            ThrowDomainError(SE_ACOS_STR);
        }
    }

    void AEScalarFnMetadataFactory::ValidateASinArgs(double in_value)
    {
        if ((in_value < -1.0) || (in_value > 1.0))
        {
            ThrowDomainError(SE_ASIN_STR);
        }
    }

    void AEScalarFnMetadataFactory::ValidateATan2Args(double in_y, double in_x)
    {
        // Only the origin has no angle. ATAN2(0, 1) and ATAN2(1, 0) both pass.
        if ((0.0 == in_y) && (0.0 == in_x))
        {
            ThrowDomainError(SE_ATAN2_STR);
        }
    }

    void AEScalarFnMetadataFactory::ValidateCotArgs(double in_value)
    {
        // The cotangent is 1 / tan(x), which has no value at 0. The other multiples of pi have no
        // exact double, so they need no test.
        if (0.0 == in_value)
        {
            ThrowDomainError(SE_COT_STR);
        }
    }

    void AEScalarFnMetadataFactory::ValidateLogArgs(double in_value)
    {
        // Zero is refused along with the negative numbers, since its logarithm is not finite.
        if (in_value <= 0.0)
        {
            ThrowDomainError(SE_LOG_STR);
        }
    }

    void AEScalarFnMetadataFactory::ValidateLog10Args(double in_value)
    {
        if (in_value <= 0.0)
        {
            ThrowDomainError(SE_LOG10_STR);
        }
    }

    void AEScalarFnMetadataFactory::ValidateSqrtArgs(double in_value)
    {
        // Zero is allowed here, unlike for the logarithms.
        if (in_value < 0.0)
        {
            ThrowDomainError(SE_SQRT_STR);
        }
    }

    // With a whole exponent the one case without a value is zero to a negative power, since 0 to
    // the -1 is 1 / 0. A negative base is fine: -2 to the 3 is -8.
    template <>
    void AEScalarFnMetadataFactory::ValidatePowerArgs<int>(double in_base, int in_exponent)
    {
        if ((0.0 == in_base) && (in_exponent < 0))
        {
            SETHROW(SESqlErrorException(SE_ERR_SCALAR_FN_DOMAIN_ERROR, std::vector<vireo_wstring>{ SE_POWER_STR }));
        }
    }

    // A real exponent adds a second case: a negative base with a fractional exponent has no real
    // result. So -8 to the 0.5 is refused, while -8 to the 2.0 passes because modf finds no
    // fraction.
    template <>
    void AEScalarFnMetadataFactory::ValidatePowerArgs<double>(double in_base, double in_exponent)
    {
        double whole = 0.0;
        // An infinite exponent gives a fraction of 0 and so counts as whole.
        const double fraction = std::modf(in_exponent, &whole);
        // A NaN fraction fails the equality and so counts as fractional.
        if (((0.0 == in_base) && (in_exponent < 0.0)) || ((in_base < 0.0) && !(0.0 == fraction)))
        {
            SETHROW(SESqlErrorException(SE_ERR_SCALAR_FN_DOMAIN_ERROR, std::vector<vireo_wstring>{ SE_POWER_STR }));
        }
    }

    ICoercionHandler& AEScalarFnMetadataFactory::GetCoercionHandler() const
    {
        VIREO_ASSERT(m_context);
        RURExtCustomBehaviorProvider* provider = m_context->GetCustomBehaviorProvider();
        VIREO_ASSERT(provider);
        // The handler belongs to the provider. Callers use it through the reference and must not
        // free it, though they do own the types it returns.
        ICoercionHandler* handler = provider->GetCoercionHandler();
        VIREO_ASSERT(handler);
        return *handler;
    }

    void AEScalarFnMetadataFactory::MakeNewMetadata(const vireo_wstring& in_scalarFnName,
                                                    SEScalarFnID in_id,
                                                    AEValueList* in_args,
                                                    TypePtr& out_scalarMetadata,
                                                    ColumnMetadataPtr& out_columnMetadata,
                                                    TypeList& out_argsMetadata)
    {
        // Short names for the output holders, so that each case fits on a line. Whatever a case
        // stores through them is in the caller's holders at once.
        TypePtr& result = out_scalarMetadata;
        ColumnMetadataPtr& column = out_columnMetadata;
        TypeList& argTypes = out_argsMetadata;
        // Functions whose types depend on their arguments, on the context or on a length of their
        // own have a case; the others are found in FIXED_TYPE_RULES. An id missing from both ends
        // in the invalid-name error.
        switch (in_id)
        {
            case SE_FN_ASCII: MakeNewMetadataAscii(in_args, result, argTypes); return;
            case SE_FN_CHAR: MakeNewMetadataChar(result, argTypes); return;
            case SE_FN_CONCAT: MakeNewMetadataConcat(in_args, result, column, argTypes); return;
            case SE_FN_INSERT: MakeNewMetadataInsert(in_args, result, column, argTypes); return;
            case SE_FN_LCASE:
            case SE_FN_LOWER: MakeNewMetadataLCase(in_scalarFnName, in_args, result, column, argTypes); return;
            case SE_FN_LEFT: MakeNewMetadataLeft(in_args, result, column, argTypes); return;
            case SE_FN_LENGTH: MakeNewMetadataLength(in_args, result, argTypes); return;
            case SE_FN_LOCATE2: MakeNewMetadataLocate2(in_args, result, argTypes); return;
            case SE_FN_LOCATE3: MakeNewMetadataLocate3(in_args, result, argTypes); return;
            case SE_FN_LTRIM: MakeNewMetadataLTrim(in_args, result, column, argTypes); return;
            case SE_FN_REPEAT: MakeNewMetadataRepeat(in_args, result, column, argTypes); return;
            case SE_FN_REPLACE: MakeNewMetadataReplace(in_args, result, column, argTypes); return;
            case SE_FN_RIGHT: MakeNewMetadataRight(in_args, result, column, argTypes); return;
            case SE_FN_RTRIM: MakeNewMetadataRTrim(in_args, result, column, argTypes); return;
            case SE_FN_SOUNDEX: MakeNewMetadataSoundEx(in_args, result, column, argTypes); return;
            case SE_FN_SPACE: MakeNewMetadataSpace(result, column, argTypes); return;
            case SE_FN_SUBSTRING3: MakeNewMetadataSubstring3(in_args, result, column, argTypes); return;
            case SE_FN_SUBSTRING2: MakeNewMetadataSubstring2(in_args, result, column, argTypes); return;
            case SE_FN_UCASE:
            case SE_FN_UPPER: MakeNewMetadataUCase(in_scalarFnName, in_args, result, column, argTypes); return;
            case SE_FN_CURRENT_TIME1: MakeNewMetadataCurrentTime1(in_args, result, argTypes); return;
            case SE_FN_CURRENT_TIMESTAMP1: MakeNewMetadataCurrentTimestamp1(in_args, result, argTypes); return;
            case SE_FN_DAYNAME: MakeNewMetadataDayName(result, column, argTypes); return;
            case SE_FN_EXTRACT: MakeNewMetadataExtract(in_args, result, argTypes); return;
            case SE_FN_MONTHNAME: MakeNewMetadataMonthName(result, column, argTypes); return;
            case SE_FN_TIMESTAMPADD: MakeNewMetadataTimestampAdd(in_args, result, argTypes); return;
            case SE_FN_TIMESTAMPDIFF: MakeNewMetadataTimestampDiff(in_args, result, argTypes); return;
            case SE_FN_ABS: MakeNewMetadataAbs(in_args, result, argTypes); return;
            case SE_FN_CEILING: MakeNewMetadataCeiling(in_args, result, argTypes); return;
            case SE_FN_FLOOR: MakeNewMetadataFloor(in_args, result, argTypes); return;
            case SE_FN_MOD: MakeNewMetadataMod(in_args, result, argTypes); return;
            case SE_FN_POWER: MakeNewMetadataPower(result, argTypes); return;
            case SE_FN_ROUND: MakeNewMetadataRound(in_args, result, argTypes); return;
            case SE_FN_SIGN: MakeNewMetadataSign(in_args, result, argTypes); return;
            case SE_FN_TRUNCATE: MakeNewMetadataTruncate(in_args, result, argTypes); return;
            case SE_FN_DATABASE: MakeNewMetadataDatabase(result, column); return;
            case SE_FN_IFNULL: MakeNewMetadataIfNull(in_args, result, argTypes); return;
            case SE_FN_NULL: MakeNewMetadataNull(result, column); return;
            case SE_FN_USER: MakeNewMetadataUser(result, column); return;
            case SE_FN_CONVERT: MakeNewMetadataConvert(in_args, result, column, argTypes); return;
            case SE_FN_CAST: MakeNewMetadataCast(in_args, result, column, argTypes); return;
            default: break;
        }
        if (!MakeFixedTypeMetadata(in_id, result, argTypes))
        {
            ThrowInvalidScalarFnName(in_scalarFnName);
        }
    }

    // ---- String functions ----

    void AEScalarFnMetadataFactory::MakeNewMetadataAscii(AEValueList* in_args, TypePtr& out_result,
                                                         TypeList& out_argTypes)
    {
        MakeStringMeasureMetadata(in_args, SE_ASCII_STR, out_result, out_argTypes);
    }

    void AEScalarFnMetadataFactory::MakeNewMetadataChar(TypePtr& out_result, TypeList& out_argTypes)
    {
        // Made directly and not through CreateStringMetadata, which would turn the fixed-length
        // SQL_CHAR into SQL_VARCHAR.
        TypePtr result = CreateStandardMetadata(SQL_CHAR);
        result->SetLength(1);
        // One character, of two bytes in UTF-8 from U+0080 on.
        StoreOctetLengthOfCharacters(*result);
        MakeFixedMetadata(std::move(result), { SQL_INTEGER }, out_result, out_argTypes);
    }

    void AEScalarFnMetadataFactory::MakeNewMetadataConcat(AEValueList* in_args, TypePtr& out_result,
                                                          ColumnMetadataPtr& out_columnMetadata,
                                                          TypeList& out_argTypes)
    {
        CheckNumArgs(in_args, 2, SE_CONCAT_STR);
        AEValueExpr* lChild = GetArgument(in_args, 0);
        AEValueExpr* rChild = GetArgument(in_args, 1);
        VIREO_ASSERT(lChild);
        VIREO_ASSERT(rChild);
        vireo_int16 leftType = 0;
        vireo_int16 rightType = 0;
        vireo_uint64 leftLength = 0;
        vireo_uint64 rightLength = 0;
        // The lengths are those of the operands as text, so a number counts with its display size
        // and not with the 256 that other string functions give it.
        GetConcatOperand(lChild, leftType, leftLength);
        GetConcatOperand(rChild, rightType, rightLength);
        vireo_uint64 sum = 0;
        const bool overflows = AddLengths(leftLength, rightLength, sum);
        // After an overflow sum holds a wrapped value, so the cap is taken without looking at it.
        // Otherwise 3000 and 2000 give 5000, and a sum past 2147483647 is cut to that.
        const vireo_uint64 length = overflows ? LONG_STRING_LENGTH : std::min(sum, LONG_STRING_LENGTH);
        const bool isLong = overflows || (sum > STRING_RESULT_LENGTH);

        ICoercionHandler& handler = GetCoercionHandler();
        const SqlTypeMetadata* leftMetadata = GetOperandMetadata(lChild);
        const SqlTypeMetadata* rightMetadata = GetOperandMetadata(rChild);
        VIREO_ASSERT(leftMetadata && rightMetadata);
        const TypePtr common = handler.CoerceOtherType(*leftMetadata, *rightMetadata);
        vireo_int16 family = 0;
        // The handler's type is taken as it is, whatever the length. Only without one is the
        // family chosen here: one wide operand makes it wide, and the sum decides between long and
        // short.
        if (!common.IsNull())
        {
            family = common->GetSqlType();
        }
        else if (GetTypeUtilities().IsWideCharacterType(leftType) || GetTypeUtilities().IsWideCharacterType(rightType))
        {
            family = isLong ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
        }
        else
        {
            family = isLong ? SQL_LONGVARCHAR : SQL_VARCHAR;
        }
        // The family counts only as narrow or wide here, because CreateStringMetadata picks the
        // variant again from the length. With no answer from the handler, VARCHAR(10) and a signed
        // INTEGER of display size 11 give SQL_VARCHAR(21).
        TypePtr result = CreateStringMetadata(family, length);
        ColumnMetadataPtr column = MergeColumnMetadata(handler, SE_OP_CONCAT, family, lChild, rChild);
        // Each argument is typed in the common family at its own length, so both are converted to
        // one kind of text before they are joined.
        AppendType(out_argTypes, CreateStringMetadata(family, leftLength));
        AppendType(out_argTypes, CreateStringMetadata(family, rightLength));
        out_result = result;
        out_columnMetadata = column;
    }

    void AEScalarFnMetadataFactory::MakeNewMetadataInsert(AEValueList* in_args, TypePtr& out_result,
                                                          ColumnMetadataPtr& out_columnMetadata,
                                                          TypeList& out_argTypes)
    {
        CheckNumArgs(in_args, 4, SE_INSERT_SCALAR_STR);
        AEValueExpr* child1 = GetArgument(in_args, 0);
        AEValueExpr* child4 = GetArgument(in_args, 3);
        VIREO_ASSERT(child1);
        VIREO_ASSERT(child4);
        vireo_int16 type = 0;
        vireo_uint64 length1 = 0;
        vireo_uint64 length4 = 0;
        GetTypeAndLength(child1, type, length1);
        GetTypeAndLength(child4, type, length4);
        const SqlTypeMetadata* metadata1 = GetOperandMetadata(child1);
        const SqlTypeMetadata* metadata4 = GetOperandMetadata(child4);
        VIREO_ASSERT(metadata1 && metadata4);
        ICoercionHandler& handler = GetCoercionHandler();
        // Only the first and the last argument are strings, so they alone decide the family. Start
        // and length are integers.
        const vireo_int16 family = CoerceStringFamily(handler, *metadata1, *metadata4);
        // No cap; a sum past 64 bits stays the longest length there is.
        vireo_uint64 length = 0;
        if (AddLengths(length1, length4, length))
        {
            length = std::numeric_limits<vireo_uint64>::max();
        }
        // The longest result arises when nothing is cut out: all of the first string and all of
        // the inserted one. VARCHAR(10) and VARCHAR(5) give 15.
        TypePtr result = CreateStringMetadata(family, length);
        ColumnMetadataPtr column = MergeColumnMetadata(handler, SE_OP_INSERT_FN, family, child1, child4);
        AppendType(out_argTypes, CreateStringMetadata(family, length1));
        // Start and length sit between the two strings, and the types must be appended in that
        // order to match the call.
        AppendType(out_argTypes, CreateIntegerMetadata());
        AppendType(out_argTypes, CreateIntegerMetadata());
        AppendType(out_argTypes, CreateStringMetadata(family, length4));
        out_result = result;
        out_columnMetadata = column;
    }

    // The argument keeps the operand's length: it is converted to its
    // argument type before the function runs, and a shorter type would cut
    // the value. The result holds what the case mapping makes of it.
    void AEScalarFnMetadataFactory::MakeNewMetadataLCase(const vireo_wstring& in_scalarFnName, AEValueList* in_args,
                                                         TypePtr& out_result, ColumnMetadataPtr& out_columnMetadata,
                                                         TypeList& out_argTypes)
    {
        CheckNumArgs(in_args, 1, in_scalarFnName);
        AEValueExpr* operand = GetArgument(in_args, 0);
        // A parameter has no column metadata worth copying, so the result is marked coercible.
        // UCASE has no such branch and copies the parameter's own.
        if (IsParameter(*operand))
        {
            TypePtr result = CreateCaseMappedMetadata(SQL_CHAR, PARAMETER_STRING_LENGTH);
            ColumnMetadataPtr column = CreateCoercibleColumnMetadata();
            AppendType(out_argTypes, CreateStringMetadata(SQL_CHAR, PARAMETER_STRING_LENGTH));
            out_result = result;
            out_columnMetadata = column;
            return;
        }
        const SqlTypeMetadata* operandMeta = GetOperandMetadata(operand);
        VIREO_ASSERT(operandMeta);
        // Goes by display size where UCASE goes by length. For VARCHAR(10) that makes a result of
        // 30 characters and an argument of 10; for a number it only picks the variant, and the
        // length is 256.
        TypePtr result = CreateCaseMappedMetadata(operandMeta->GetSqlType(), operandMeta->GetDisplaySize());
        ColumnMetadataPtr column = CopyOperandColumnMetadata(operand);
        AppendType(out_argTypes, CreateStringMetadata(operandMeta->GetSqlType(), operandMeta->GetDisplaySize()));
        out_result = result;
        out_columnMetadata = column;
    }

    void AEScalarFnMetadataFactory::MakeNewMetadataLeft(AEValueList* in_args, TypePtr& out_result,
                                                        ColumnMetadataPtr& out_columnMetadata, TypeList& out_argTypes)
    {
        MakeSameStringMetadata(in_args, 2, SE_LEFT_STR, out_result, out_columnMetadata, out_argTypes);
    }

    void AEScalarFnMetadataFactory::MakeNewMetadataLength(AEValueList* in_args, TypePtr& out_result,
                                                          TypeList& out_argTypes)
    {
        MakeStringMeasureMetadata(in_args, SE_LENGTH_STR, out_result, out_argTypes);
    }

    void AEScalarFnMetadataFactory::MakeNewMetadataLocate2(AEValueList* in_args, TypePtr& out_result,
                                                           TypeList& out_argTypes)
    {
        MakeLocateMetadata(GetCoercionHandler(), in_args, 2, out_result, out_argTypes);
    }

    void AEScalarFnMetadataFactory::MakeNewMetadataLocate3(AEValueList* in_args, TypePtr& out_result,
                                                           TypeList& out_argTypes)
    {
        MakeLocateMetadata(GetCoercionHandler(), in_args, 3, out_result, out_argTypes);
    }

    void AEScalarFnMetadataFactory::MakeNewMetadataLTrim(AEValueList* in_args, TypePtr& out_result,
                                                         ColumnMetadataPtr& out_columnMetadata, TypeList& out_argTypes)
    {
        MakeSameStringMetadata(in_args, 1, SE_LTRIM_STR, out_result, out_columnMetadata, out_argTypes);
    }

    void AEScalarFnMetadataFactory::MakeNewMetadataRepeat(AEValueList* in_args, TypePtr& out_result,
                                                          ColumnMetadataPtr& out_columnMetadata,
                                                          TypeList& out_argTypes)
    {
        CheckNumArgs(in_args, 2, SE_REPEAT_STR);
        AEValueExpr* operand = GetArgument(in_args, 0);
        vireo_int16 type = 0;
        vireo_uint64 length = 0;
        GetTypeAndLength(operand, type, length);
        TypePtr argument = CreateStringMetadata(type, length);
        // The value is the text (a string, or the text form of anything
        // else, as its argument type holds it) as many times as the count
        // says; a count that only the row gives may make it any length.
        const SqlTypeMetadata* own = GetOperandMetadata(operand);
        // The number of characters in one copy. An INTEGER is converted to an argument of length
        // 256, but its text takes at most its display size, so the smaller of the two is used and
        // the result is not made longer than needed.
        const vireo_uint64 text = (IsParameter(*operand) || own->IsAnyCharacterType())
                                      ? argument->GetLength()
                                      : std::min(argument->GetLength(), own->GetDisplaySize());
        vireo_int64 count = 0;
        // VARCHAR(10) three times gives 30 characters. A negative count gives 0, and a count that
        // is not a readable literal gives the largest number, which no short type can hold.
        const vireo_uint64 characters =
            GetLiteralCount(GetArgument(in_args, 1), count)
                ? MultiplyLengths(text, (count < 0) ? 0 : static_cast<vireo_uint64>(count))
                : std::numeric_limits<vireo_uint64>::max();
        // The length starts at 4096 whatever the product is, so 30 characters are still typed as
        // 4096. A product such as 100 times 50 exceeds that and gives the long type at its full
        // length.
        TypePtr result = CreateStringResultMetadata(
            type, (length <= STRING_RESULT_LENGTH) ? STRING_RESULT_LENGTH : LONG_STRING_LENGTH, characters);
        ColumnMetadataPtr column = CopyOperandColumnMetadata(operand);
        // The argument type is given away only now, because its length was needed for the count
        // above.
        AppendType(out_argTypes, std::move(argument));
        AppendType(out_argTypes, CreateIntegerMetadata());
        out_result = result;
        out_columnMetadata = column;
    }

    void AEScalarFnMetadataFactory::MakeNewMetadataReplace(AEValueList* in_args, TypePtr& out_result,
                                                           ColumnMetadataPtr& out_columnMetadata,
                                                           TypeList& out_argTypes)
    {
        CheckNumArgs(in_args, 3, SE_REPLACE_STR);
        AEValueExpr* operands[3] = { GetArgument(in_args, 0), GetArgument(in_args, 1), GetArgument(in_args, 2) };
        vireo_int16 types[3] = { 0, 0, 0 };
        vireo_uint64 lengths[3] = { 0, 0, 0 };
        bool anyLong = false;
        for (int i = 0; i < 3; ++i)
        {
            GetTypeAndLength(operands[i], types[i], lengths[i]);
            // One operand longer than 4096 is enough for a long result, even if it is the search
            // text or the replacement.
            anyLong = anyLong || (lengths[i] > STRING_RESULT_LENGTH);
        }
        const SqlTypeMetadata* third = operands[2]->GetMetadata();
        VIREO_ASSERT(third);
        ColumnMetadataPtr column = CreateColumnMetadata();
        // This call also fills the column metadata, from the first two operands only: the
        // replacement has a say in the type but not in the collation.
        const vireo_int16 family =
            CoerceReplaceFamily(GetCoercionHandler(), operands[0], operands[1], types[2], *third, *column);
        // Asked of the common family, so a single wide operand can make the result wide if the
        // coercion says so.
        const bool isWide = GetTypeUtilities().IsWideCharacterType(family);
        TypePtr arguments[3];
        for (int i = 0; i < 3; ++i)
        {
            arguments[i] = CreateStringMetadata(family, lengths[i]);
        }
        // Each replacement takes the place of one character at least.
        const vireo_uint64 characters =
            MultiplyLengths(arguments[0]->GetLength(), std::max<vireo_uint64>(arguments[2]->GetLength(), 1));
        // For a text of 100 and a replacement of 50 characters the bound is 5000. That exceeds
        // 4096, so the result is long although no operand is. An empty replacement counts as 1,
        // since characters that are not replaced stay.
        TypePtr result = anyLong ? CreateStringMetadata(isWide ? SQL_WLONGVARCHAR : SQL_LONGVARCHAR,
                                                        LONG_STRING_LENGTH)
                                 : CreateStringResultMetadata(isWide ? SQL_WVARCHAR : SQL_VARCHAR,
                                                              STRING_RESULT_LENGTH, characters);
        for (TypePtr& argument : arguments)
        {
            // Moved out last, since the bound above still reads the lengths of the first and third
            // type.
            AppendType(out_argTypes, std::move(argument));
        }
        out_result = result;
        out_columnMetadata = column;
    }

    void AEScalarFnMetadataFactory::MakeNewMetadataRight(AEValueList* in_args, TypePtr& out_result,
                                                         ColumnMetadataPtr& out_columnMetadata, TypeList& out_argTypes)
    {
        MakeSameStringMetadata(in_args, 2, SE_RIGHT_STR, out_result, out_columnMetadata, out_argTypes);
    }

    void AEScalarFnMetadataFactory::MakeNewMetadataRTrim(AEValueList* in_args, TypePtr& out_result,
                                                         ColumnMetadataPtr& out_columnMetadata, TypeList& out_argTypes)
    {
        MakeSameStringMetadata(in_args, 1, SE_RTRIM_STR, out_result, out_columnMetadata, out_argTypes);
    }

    void AEScalarFnMetadataFactory::MakeNewMetadataSoundEx(AEValueList* in_args, TypePtr& out_result,
                                                           ColumnMetadataPtr& out_columnMetadata,
                                                           TypeList& out_argTypes)
    {
        CheckNumArgs(in_args, 1, SE_SOUNDEX_STR);
        AEValueExpr* operand = GetArgument(in_args, 0);
        vireo_int16 type = 0;
        vireo_uint64 length = 0;
        GetTypeAndLength(operand, type, length);
        // The code is narrow text even over a wide operand, while the column metadata still comes
        // from the operand.
        TypePtr result = CreateStringMetadata(SQL_CHAR, SOUNDEX_LENGTH);
        ColumnMetadataPtr column = CopyOperandColumnMetadata(operand);
        AppendType(out_argTypes, CreateStringMetadata(type, length));
        out_result = result;
        out_columnMetadata = column;
    }

    void AEScalarFnMetadataFactory::MakeNewMetadataSpace(TypePtr& out_result, ColumnMetadataPtr& out_columnMetadata,
                                                         TypeList& out_argTypes)
    {
        // The count is not looked at, so SPACE(3) and SPACE(200) are both typed SQL_WVARCHAR(256).
        TypePtr result = CreateStringMetadata(SQL_WCHAR, NON_STRING_OPERAND_LENGTH);
        ColumnMetadataPtr column = CreateCoercibleColumnMetadata();
        MakeFixedMetadata(std::move(result), { SQL_INTEGER }, out_result, out_argTypes);
        out_columnMetadata = column;
    }

    void AEScalarFnMetadataFactory::MakeNewMetadataSubstring2(AEValueList* in_args, TypePtr& out_result,
                                                              ColumnMetadataPtr& out_columnMetadata,
                                                              TypeList& out_argTypes)
    {
        MakeSameStringMetadata(in_args, 2, SE_SUBSTRING_STR, out_result, out_columnMetadata, out_argTypes);
    }

    void AEScalarFnMetadataFactory::MakeNewMetadataSubstring3(AEValueList* in_args, TypePtr& out_result,
                                                              ColumnMetadataPtr& out_columnMetadata,
                                                              TypeList& out_argTypes)
    {
        MakeSameStringMetadata(in_args, 3, SE_SUBSTRING_STR, out_result, out_columnMetadata, out_argTypes);
    }

    // The result holds what the case mapping makes of the operand's
    // characters, so that it is stored whole.
    void AEScalarFnMetadataFactory::MakeNewMetadataUCase(const vireo_wstring& in_scalarFnName, AEValueList* in_args,
                                                         TypePtr& out_result, ColumnMetadataPtr& out_columnMetadata,
                                                         TypeList& out_argTypes)
    {
        MakeSameStringMetadata(in_args, 1, in_scalarFnName, out_result, out_columnMetadata, out_argTypes, true);
    }

    // ---- Date and time functions ----

    void AEScalarFnMetadataFactory::MakeNewMetadataCurrentTime1(AEValueList* in_args, TypePtr& out_result,
                                                                TypeList& out_argTypes)
    {
        MakeCurrentTimeMetadata(in_args, CreateTimeMetadata(), out_result, out_argTypes);
    }

    void AEScalarFnMetadataFactory::MakeNewMetadataCurrentTimestamp1(AEValueList* in_args, TypePtr& out_result,
                                                                     TypeList& out_argTypes)
    {
        MakeCurrentTimeMetadata(in_args, CreateTimestampMetadata(), out_result, out_argTypes);
    }

    void AEScalarFnMetadataFactory::MakeNewMetadataDayName(TypePtr& out_result, ColumnMetadataPtr& out_columnMetadata,
                                                           TypeList& out_argTypes)
    {
        MakeDatePartNameMetadata(out_result, out_columnMetadata, out_argTypes);
    }

    void AEScalarFnMetadataFactory::MakeNewMetadataMonthName(TypePtr& out_result,
                                                             ColumnMetadataPtr& out_columnMetadata,
                                                             TypeList& out_argTypes)
    {
        MakeDatePartNameMetadata(out_result, out_columnMetadata, out_argTypes);
    }

    // ---- Numeric functions ----

    void AEScalarFnMetadataFactory::MakeNewMetadataAbs(AEValueList* in_args, TypePtr& out_result,
                                                       TypeList& out_argTypes)
    {
        MakeSameNumericMetadata(in_args, SE_ABS_STR, out_result, out_argTypes);
    }

    void AEScalarFnMetadataFactory::MakeNewMetadataCeiling(AEValueList* in_args, TypePtr& out_result,
                                                           TypeList& out_argTypes)
    {
        MakeSameNumericMetadata(in_args, SE_CEILING_STR, out_result, out_argTypes);
        // Runs after the argument type has been stored, so the function still receives the
        // fraction it has to round: DECIMAL(6,2) goes in and DECIMAL(5,0) comes out.
        MakeWholeNumberResult(*out_result);
    }

    void AEScalarFnMetadataFactory::MakeNewMetadataFloor(AEValueList* in_args, TypePtr& out_result,
                                                         TypeList& out_argTypes)
    {
        MakeSameNumericMetadata(in_args, SE_FLOOR_STR, out_result, out_argTypes);
        MakeWholeNumberResult(*out_result);
    }

    void AEScalarFnMetadataFactory::MakeNewMetadataMod(AEValueList* in_args, TypePtr& out_result,
                                                       TypeList& out_argTypes)
    {
        CheckNumArgs(in_args, 2, SE_MOD_STR);
        AEValueExpr* dividend = GetArgument(in_args, 0);
        AEValueExpr* divisor = GetArgument(in_args, 1);
        // Neither side gives a type to start from, so both are taken as SQL_BIGINT. With one
        // parameter only, the general path below runs and uses that parameter's own type.
        if (IsParameter(*dividend) && IsParameter(*divisor))
        {
            MakeFixedMetadata(CreateBigIntMetadata(), { SQL_BIGINT, SQL_BIGINT }, out_result, out_argTypes);
            return;
        }
        const TypePtr left = CreateNumericMetadata(GetOperandMetadata(dividend));
        const TypePtr right = CreateNumericMetadata(GetOperandMetadata(divisor));
        // Non-numeric operands are already SQL_DOUBLE at this point, so the handler is asked about
        // two numeric types.
        TypePtr result = GetCoercionHandler().CoerceOtherType(*left, *right);
        if (result.IsNull())
        {
            // The result is unsigned only when both operands are; one signed operand makes it
            // signed.
            result = CreateStandardMetadata(AESqlTypesLookupTable::GetEntry(AE_LTC_BOOLEAN, *left, *right),
                                            left->IsUnsigned() && right->IsUnsigned());
            // The table gives a bare SQL type. An exact type also needs a precision and scale that
            // suit both operands, and the rule for a union of two columns supplies them.
            if (result->IsExactNumericType())
            {
                const vireo_int16 scale = AEMetadataUtils::CalcScale(
                    SE_OP_UNION, left->GetPrecision(), right->GetPrecision(), left->GetScale(), right->GetScale());
                const vireo_int16 precision = AEMetadataUtils::CalcPrecision(
                    SE_OP_UNION, left->GetPrecision(), right->GetPrecision(), left->GetScale(), right->GetScale());
                result->SetPrecision(precision);
                result->SetScale(scale);
            }
        }
        // Both arguments are converted to the result's type, so that the remainder is computed in
        // one type. Each gets a copy of its own.
        AppendType(out_argTypes, CopyType(*result));
        AppendType(out_argTypes, CopyType(*result));
        out_result = result;
    }

    void AEScalarFnMetadataFactory::MakeNewMetadataPower(TypePtr& out_result, TypeList& out_argTypes)
    {
        VIREO_ASSERT(m_context);
        const AttributeData* realExponent = m_context->GetProperty(RUREXT_DATAENGINE_POWER_REAL_EXPONENT);
        VIREO_ASSERT(realExponent);
        // The same property as in ValidatePower. It changes only the type of the exponent: base
        // and result are SQL_DOUBLE either way, so POWER over two integers still gives a double.
        const bool isRealExponent = realExponent->GetWStringValue().IsEqual(vireo_wstring(L"Y"), false);
        const vireo_int16 exponentType = isRealExponent ? SQL_DOUBLE : SQL_INTEGER;
        MakeFixedMetadata(CreateDoubleMetadata(), { SQL_DOUBLE, exponentType }, out_result, out_argTypes);
    }

    void AEScalarFnMetadataFactory::MakeNewMetadataRound(AEValueList* in_args, TypePtr& out_result,
                                                         TypeList& out_argTypes)
    {
        MakeRoundingMetadata(in_args, SE_ROUND_STR, out_result, out_argTypes);
        // Only the result is widened; the argument keeps the operand's own precision.
        MakeRoundedResult(GetArgument(in_args, 1), *out_result);
    }

    void AEScalarFnMetadataFactory::MakeNewMetadataSign(AEValueList* in_args, TypePtr& out_result,
                                                        TypeList& out_argTypes)
    {
        CheckNumArgs(in_args, 1, SE_SIGN_STR);
        AEValueExpr* operand = GetArgument(in_args, 0);
        // The result follows the operand's own type, a parameter's too; an
        // exact one holds -1, 0 and 1 alone (a DECIMAL(2,2) cannot hold 1).
        TypePtr result = CreateNumericMetadata(GetOperandMetadata(operand));
        // DECIMAL(5,2) gives DECIMAL(1,0). Integer and approximate types hold -1, 0 and 1 anyway
        // and are kept.
        if (result->IsExactNumericType())
        {
            result->SetPrecision(1);
            result->SetScale(0);
        }
        // The argument follows the usual rule, under which a parameter is SQL_DOUBLE, so for a
        // parameter it can differ from the result.
        AppendType(out_argTypes, GetNumericArgumentMetadata(operand));
        out_result = result;
    }

    void AEScalarFnMetadataFactory::MakeNewMetadataTruncate(AEValueList* in_args, TypePtr& out_result,
                                                            TypeList& out_argTypes)
    {
        // Cutting digits off never carries into a new one, TRUNCATE(99.95, 1) being 99.90, so the
        // operand's type is wide enough and is not changed as for ROUND.
        MakeRoundingMetadata(in_args, SE_TRUNCATE_STR, out_result, out_argTypes);
    }

    // ---- System functions ----

    void AEScalarFnMetadataFactory::MakeNewMetadataDatabase(TypePtr& out_result,
                                                            ColumnMetadataPtr& out_columnMetadata)
    {
        VIREO_ASSERT(m_context);
        const AttributeData* maxCatalogNameLength = m_context->GetProperty(RUR::RUR_CONN_MAX_CATALOG_NAME_LEN);
        VIREO_ASSERT(maxCatalogNameLength);
        vireo_uint16 length = maxCatalogNameLength->GetUInt16Value();
        // Zero means that the connection states no limit. Taken literally, it would make a string
        // type with no room for a name.
        if (0 == length)
        {
            length = DEFAULT_CATALOG_NAME_LENGTH;
        }
        TypePtr result = CreateStringMetadata(SQL_WCHAR, length);
        out_columnMetadata = CreateCoercibleColumnMetadata();
        out_result = result;
    }

    void AEScalarFnMetadataFactory::MakeNewMetadataIfNull(AEValueList* in_args, TypePtr& out_result,
                                                          TypeList& out_argTypes)
    {
        CheckNumArgs(in_args, 2, SE_IFNULL_STR);
        const SqlTypeMetadata* first = GetArgument(in_args, 0)->GetMetadata();
        const SqlTypeMetadata* second = GetArgument(in_args, 1)->GetMetadata();
        VIREO_ASSERT(first && second);
        // The type is the first argument's; the second can only lengthen it. An INTEGER and a
        // DECIMAL(5,2) therefore give INTEGER.
        TypePtr result = CopyType(*first);
        if (first->IsCharacterOrBinaryType() && second->IsCharacterOrBinaryType())
        {
            // VARCHAR(5) with a replacement of VARCHAR(20) gives 20, so that either value fits.
            result->SetLength(std::max(first->GetLength(), second->GetLength()));
            // An octet length the first type states is not derived from the
            // new length: room for the second value too.
            if (result->IsOctetLengthStored())
            {
                // Kept before it is overwritten below, since the type may have stated more bytes
                // than the new length needs.
                const vireo_uint64 own = result->GetOctetLength();
                if (result->IsBinaryType())
                {
                    // In a binary type the length already counts bytes, so it is compared
                    // directly.
                    result->SetOctetLength(std::max(own, result->GetLength()));
                }
                else
                {
                    // The helper overwrites the stored octet length, and the larger of the old and
                    // the new one is then put back. If the first type states 10 bytes and the new
                    // length is 20 at four bytes each, 80 is kept.
                    StoreOctetLengthOfCharacters(*result);
                    result->SetOctetLength(std::max(own, result->GetOctetLength()));
                }
            }
        }
        // The replacement is converted to the result's type as well, so both branches of the
        // function deliver the same type.
        AppendType(out_argTypes, CopyType(*result));
        AppendType(out_argTypes, CopyType(*result));
        out_result = result;
    }

    void AEScalarFnMetadataFactory::MakeNewMetadataNull(TypePtr& out_result, ColumnMetadataPtr& out_columnMetadata)
    {
        TypePtr result = CreateStandardMetadata(SQL_WCHAR);
        result->SetLength(1);
        // Room for one code unit, two bytes in UTF-16. That is all a type needs whose value is
        // always null.
        result->SetOctetLength(EncodingInfo::GetNumBytesInCodeUnit(result->GetEncoding()));
        out_columnMetadata = CreateCoercibleColumnMetadata();
        out_result = result;
    }

    void AEScalarFnMetadataFactory::MakeNewMetadataUser(TypePtr& out_result, ColumnMetadataPtr& out_columnMetadata)
    {
        TypePtr result = CreateStringMetadata(SQL_WCHAR, USER_NAME_LENGTH);
        out_columnMetadata = CreateCoercibleColumnMetadata();
        out_result = result;
    }

    // ---- Conversions and date parts ----

    void AEScalarFnMetadataFactory::MakeNewMetadataCast(AEValueList* in_args, TypePtr& out_result,
                                                        ColumnMetadataPtr& out_columnMetadata, TypeList& out_argTypes)
    {
        CheckMinNumArgs(in_args, 2, SE_CAST_STR);
        CheckMaxNumArgs(in_args, 4, SE_CAST_STR);
        // CAST and CONVERT differ only in how they look up the type name and in the name their
        // count errors show. From here on they share MakeConversionMetadata.
        const vireo_int16 targetType = GetCastTargetType(m_context, GetKeywordArgument(in_args, 1));
        MakeConversionMetadata(targetType, in_args, out_result, out_columnMetadata, out_argTypes);
    }

    void AEScalarFnMetadataFactory::MakeNewMetadataConvert(AEValueList* in_args, TypePtr& out_result,
                                                           ColumnMetadataPtr& out_columnMetadata,
                                                           TypeList& out_argTypes)
    {
        CheckMinNumArgs(in_args, 2, SE_CONVERT_STR);
        CheckMaxNumArgs(in_args, 4, SE_CONVERT_STR);
        const vireo_int16 targetType = GetConvertTargetType(GetKeywordArgument(in_args, 1));
        MakeConversionMetadata(targetType, in_args, out_result, out_columnMetadata, out_argTypes);
    }

    void AEScalarFnMetadataFactory::MakeNewMetadataExtract(AEValueList* in_args, TypePtr& out_result,
                                                           TypeList& out_argTypes)
    {
        CheckNumArgs(in_args, 2, SE_EXTRACT_STR);
        const vireo_wstring& fieldName = GetKeywordArgument(in_args, 0);
        const SEExtractType field = SEGetExtractTypeTypeFromString(fieldName);
        const bool isSecond = (SE_EXTRACT_SECOND == field);
        // Seconds may have a fraction, so they need an exact type with a scale, which is set
        // further down. The other fields are whole numbers.
        TypePtr result = CreateStandardMetadata(isSecond ? SQL_NUMERIC : SQL_INTEGER);
        AEValueExpr* source = GetArgument(in_args, 1);
        const SqlTypeMetadata* sourceType = source->GetMetadata();
        VIREO_ASSERT(sourceType);
        // Worked out before the checks because both errors below name the source type.
        const vireo_wstring sourceTypeName = GetTypeUtilities().GetStringForSqlType(sourceType->GetSqlType());
        if (!sourceType->IsIntervalType() && !sourceType->IsDatetimeType() && !sourceType->IsAnyCharacterType())
        {
            SETHROW(SESqlErrorException(SE_ERR_INCOMP_ARG_TYPE_FOR_SCALAR_FN,
                                        std::vector<vireo_wstring>{ sourceTypeName,
                                                                    vireo_wstring(EXTRACT_SOURCE_ARGUMENT),
                                                                    SE_EXTRACT_STR }));
        }
        AppendType(out_argTypes, CreateStringMetadata(SQL_CHAR, NON_STRING_OPERAND_LENGTH));
        // The test for an invalid field must come first, because the field is used as a shift
        // count in the second test. EXTRACT(HOUR ...) from a DATE passes the first test and fails
        // the second.
        if ((SE_EXTRACT_INVALID == field) || (0 == (GetExtractFields(sourceType->GetSqlType()) & (1u << field))))
        {
            SETHROW(SESqlErrorException(SE_ERR_INVALID_EXTRACT_TYPE,
                                        std::vector<vireo_wstring>{ sourceTypeName, fieldName }));
        }
        // Sets the digits of *result for SECOND only; an INTEGER result goes through unchanged.
        MakeExtractSourceMetadata(source, *sourceType, isSecond, *result, out_argTypes);
        out_result = result;
    }

    void AEScalarFnMetadataFactory::MakeNewMetadataTimestampAdd(AEValueList* in_args, TypePtr& out_result,
                                                                TypeList& out_argTypes)
    {
        CheckNumArgs(in_args, 3, SE_TIMESTAMPADD_STR);
        const vireo_wstring& interval = GetKeywordArgument(in_args, 0);
        if (!ValidateIntervalType(interval))
        {
            SETHROW(SESqlErrorException(SE_ERR_INVALID_FIRST_ARG_FOR_TSADD));
        }
        TypePtr result = CreateTimestampMetadata();
        AEValueExpr* timestamp = GetArgument(in_args, 2);
        const SqlTypeMetadata* timestampType = timestamp->GetMetadata();
        VIREO_ASSERT(timestampType);
        vireo_int16 precision = timestampType->GetPrecision();
        // A unit of fractional seconds can change any of the nine digits, so the result gets them
        // all, while the argument keeps the timestamp's own precision.
        if (interval.IsEqual(SE_SCALAR_INTERVAL_FRACTION, vireo_wstring::CASE_FOLD_DOTTED_I_AS_I))
        {
            result->SetPrecision(FULL_FRACTION_PRECISION);
        }
        else
        {
            if (HasDirectLiteralChild(timestamp))
            {
                // The value is not used. The call refuses text that is no timestamp before digits
                // are counted in it.
                GetTimestampLiteralValue(timestamp);
                const vireo_wstring& text = GetLiteralArgument(timestamp).GetLiteralValue();
                // A literal without a point keeps the precision of its own type. One such as
                // '2020-01-01 10:20:30.25' gives 2 for both the result and the argument.
                if (0 <= text.Find(vireo_wstring(L".")))
                {
                    precision = CountDigitsAfterPoint(text, true);
                }
            }
            result->SetPrecision(precision);
        }
        TypePtr timestampArgument = CreateTimestampMetadata();
        timestampArgument->SetPrecision(precision);
        AppendType(out_argTypes, CreateStringMetadata(SQL_CHAR, NON_STRING_OPERAND_LENGTH));
        // The count is handed over as 64 bits, although validation reads a literal count as a
        // 32-bit integer.
        AppendType(out_argTypes, CreateBigIntMetadata());
        AppendType(out_argTypes, std::move(timestampArgument));
        out_result = result;
    }

    void AEScalarFnMetadataFactory::MakeNewMetadataTimestampDiff(AEValueList* in_args, TypePtr& out_result,
                                                                 TypeList& out_argTypes)
    {
        CheckNumArgs(in_args, 3, SE_TIMESTAMPDIFF_STR);
        if (!ValidateIntervalType(GetKeywordArgument(in_args, 0)))
        {
            SETHROW(SESqlErrorException(SE_ERR_INVALID_FIRST_ARG_FOR_TSDIFF));
        }
        AppendType(out_argTypes, CreateStringMetadata(SQL_CHAR, NON_STRING_OPERAND_LENGTH));
        // Both timestamps get all nine fraction digits whatever their own precision, so that no
        // digit is lost before the difference is taken.
        for (int i = 0; i < 2; ++i)
        {
            TypePtr timestamp = CreateTimestampMetadata();
            timestamp->SetPrecision(FULL_FRACTION_PRECISION);
            AppendType(out_argTypes, std::move(timestamp));
        }
        // A difference in small units soon leaves 32 bits: in thousand-millionths of a second,
        // three seconds already do.
        out_result = CreateBigIntMetadata();
    }
}
}
