#include "Vozoro/TQDataEngineUtils.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>

#include "RUR/IParameterSet.h"
#include "RUR/IParameterSetIter.h"
#include "RUR/IParameterSource.h"
#include "Support/DiagState.h"
#include "Support/EncodedTextCheck.h"
#include "Support/ErrorException.h"
#include "Support/NumberConverter.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/VireoTypes.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZGuid.h"
#include "Support/ZUZTime.h"
#include "Support/ZUZTimestamp.h"
#include "Support/ZUZYearMonthInterval.h"
#include "Vozoro/TQConstants.h"

namespace Vireo
{
namespace Vozoro
{
    using Support::SqlData;
    using Support::vireo_wstring;

    namespace
    {
        // The ODBC SQL type codes of parameters.
        enum ParameterSqlType : vireo_int16
        {
            PARAM_CHAR = 1,
            PARAM_VARCHAR = 12,
            PARAM_LONGVARCHAR = -1,
            PARAM_WCHAR = -8,
            PARAM_WVARCHAR = -9,
            PARAM_WLONGVARCHAR = -10,
            PARAM_NUMERIC = 2,
            PARAM_DECIMAL = 3,
            PARAM_BIT = -7,
            PARAM_TINYINT = -6,
            PARAM_SMALLINT = 5,
            PARAM_INTEGER = 4,
            PARAM_BIGINT = -5,
            PARAM_REAL = 7,
            PARAM_FLOAT = 6,
            PARAM_DOUBLE = 8,
            PARAM_DATE = 9,
            PARAM_TYPE_DATE = 91,
            PARAM_TIME = 10,
            PARAM_TYPE_TIME = 92,
            PARAM_TIMESTAMP = 11,
            PARAM_TYPE_TIMESTAMP = 93,
            PARAM_INTERVAL_YEAR_TO_MONTH = 107,
            PARAM_INTERVAL_DAY_TO_SECOND = 110,
            PARAM_BINARY = -2,
            PARAM_VARBINARY = -3,
            PARAM_LONGVARBINARY = -4,
            PARAM_GUID = -11
        };

        // Nine digits: the whole fraction of a time or timestamp.
        const vireo_uint16 FRACTION_DIGITS = 9;

        // The most digits the service's DECIMAL holds.
        const vireo_int16 MAX_DECIMAL_PRECISION = 38;

        // The service's integer types, narrowest first.
        struct IntegerType
        {
            vireo_int16 m_sqlType;
            const wchar_t* m_prefix;
            vireo_int64 m_lowest;
            vireo_int64 m_highest;
        };
        const IntegerType INTEGER_TYPES[] = {
            { PARAM_TINYINT, L"TINYINT '", std::numeric_limits<vireo_int8>::min(),
              std::numeric_limits<vireo_int8>::max() },
            { PARAM_SMALLINT, L"SMALLINT '", std::numeric_limits<vireo_int16>::min(),
              std::numeric_limits<vireo_int16>::max() },
            { PARAM_INTEGER, L"INTEGER '", std::numeric_limits<vireo_int32>::min(),
              std::numeric_limits<vireo_int32>::max() },
            { PARAM_BIGINT, L"BIGINT '", std::numeric_limits<vireo_int64>::min(),
              std::numeric_limits<vireo_int64>::max() },
        };

        template <typename T>
        const T& ValueOf(SqlData& in_data)
        {
            return *static_cast<const T*>(in_data.GetBuffer());
        }

        // The shortest text that reads back as the same value: the number
        // converter's 32-bit text has nine digits whatever the value (0.1f
        // becomes 0.100000001). The service's DOUBLE and REAL literals take a
        // NaN and the infinities only as Java spells them, not as "nan" and
        // "inf".
        template <typename F>
        std::string ShortestText(F in_value)
        {
            if (std::isnan(in_value))
            {
                return "NaN";
            }
            if (std::isinf(in_value))
            {
                return (in_value < 0) ? "-Infinity" : "Infinity";
            }
            char text[64];
            const std::to_chars_result written = std::to_chars(text, text + sizeof(text), in_value);
            return std::string(text, written.ptr);
        }

        bool IsUnsigned(SqlData& in_data)
        {
            return (NULL != in_data.GetMetadata()) && in_data.GetMetadata()->IsUnsigned();
        }

        void Append(vireo_wstring& io_text, const wchar_t* in_part)
        {
            io_text += vireo_wstring(in_part);
        }

        void Append(vireo_wstring& io_text, const std::string& in_part)
        {
            io_text += vireo_wstring::CreateFromUTF8(in_part);
        }

        void AppendQuoted(vireo_wstring& io_text, const wchar_t* in_prefix, const std::string& in_value,
                          const wchar_t* in_suffix)
        {
            Append(io_text, in_prefix);
            Append(io_text, in_value);
            Append(io_text, in_suffix);
        }

        // What the service could not take of a character value's bytes. The
        // same-encoding copies and raw bytes (C BINARY) reach here unread:
        // a NUL ends a statement's text at the service, and bytes that are
        // no text of the encoding would be sent as replacement characters,
        // another value. The values are in the data source's encoding,
        // UTF-8, which is checked without a decoder.
        Support::EncodedTextCheck CheckStatementText(SqlData& in_data)
        {
            const void* bytes = in_data.GetBuffer();
            const vireo_uint32 length = (NULL == bytes) ? 0 : in_data.GetLength();
            return Support::EncodedTextCheck::OfWhole(bytes, length, in_data.GetMetadata()->GetEncoding(), true);
        }

        // Refuses a character value the service cannot take as text, naming
        // the parameter, the fault and where it is (bytes counted from 1);
        // the diagnostic's row is the parameter set.
        void RefuseUnsendableText(SqlData& in_data, vireo_int32 in_set, vireo_uint16 in_parameter)
        {
            const Support::EncodedTextCheck check = CheckStatementText(in_data);
            if (Support::EncodedTextCheck::FAULT_NONE == check.GetFault())
            {
                return;
            }
            const bool isNul = (Support::EncodedTextCheck::FAULT_NUL == check.GetFault());
            std::vector<vireo_wstring> params;
            params.push_back(Support::NumberConverter::ConvertUInt16ToWString(in_parameter));
            params.push_back(Support::NumberConverter::ConvertUInt64ToWString(check.GetFaultOffset() + 1));
            if (!isNul)
            {
                params.push_back(vireo_wstring(vireo_wstring::GetEncodingName(check.GetEncoding())));
            }
            throw Support::ErrorException(
                Support::DIAG_INVALID_CHAR_VAL_FOR_CAST, TQ_MESSAGE_COMPONENT,
                vireo_wstring(isNul ? L"TQParamTextHoldsNul" : L"TQParamTextNotInEncoding"), params, in_set,
                in_parameter);
        }

        // CAST('text' AS CHAR(n)), n the code points before the quotes are
        // doubled; '' for no text, CHAR(0) being no type.
        void AppendCharacterLiteral(vireo_wstring in_text, vireo_wstring& io_literals)
        {
            const vireo_int32 codePoints = in_text.IsNull() ? 0 : in_text.GetLengthInCodePoints();
            if (0 == codePoints)
            {
                Append(io_literals, L"''");
                return;
            }
            in_text.Replace(vireo_wstring(L"'"), vireo_wstring(L"''"));
            Append(io_literals, L"CAST('");
            io_literals += in_text;
            Append(io_literals, L"' AS CHAR(");
            Append(io_literals, std::to_string(codePoints));
            Append(io_literals, L"))");
        }

        // X'0AFF10': the raw bytes, never read as text.
        void AppendBinaryLiteral(SqlData& in_data, vireo_wstring& io_literals)
        {
            static const char HEX_DIGITS[] = "0123456789ABCDEF";
            const unsigned char* bytes = static_cast<const unsigned char*>(in_data.GetBuffer());
            const vireo_uint32 length = (NULL == bytes) ? 0 : in_data.GetLength();
            std::string text;
            text.reserve(2 * static_cast<size_t>(length) + 3);
            text += "X'";
            for (vireo_uint32 i = 0; i < length; ++i)
            {
                text += HEX_DIGITS[bytes[i] >> 4];
                text += HEX_DIGITS[bytes[i] & 0x0F];
            }
            text += "'";
            Append(io_literals, text);
        }

        // An integer of the SQL type it was bound as. An unsigned value
        // (SQL_DESC_UNSIGNED set on the record) beyond its signed type, which
        // the service does not have, goes as the narrowest wider type that
        // holds it rather than wrapped.
        void AppendIntegerLiteral(SqlData& in_data, vireo_int16 in_sqlType, vireo_wstring& io_literals)
        {
            const bool isUnsigned = IsUnsigned(in_data);
            vireo_int64 value = 0;
            switch (in_sqlType)
            {
            case PARAM_TINYINT:
                value = isUnsigned ? ValueOf<vireo_uint8>(in_data) : ValueOf<vireo_int8>(in_data);
                break;
            case PARAM_SMALLINT:
                value = isUnsigned ? ValueOf<vireo_uint16>(in_data) : ValueOf<vireo_int16>(in_data);
                break;
            case PARAM_INTEGER:
                value = isUnsigned ? static_cast<vireo_int64>(ValueOf<vireo_uint32>(in_data))
                                   : static_cast<vireo_int64>(ValueOf<vireo_int32>(in_data));
                break;
            default:
                if (isUnsigned && (ValueOf<vireo_uint64>(in_data) >
                                   static_cast<vireo_uint64>(std::numeric_limits<vireo_int64>::max())))
                {
                    // Beyond every integer type of the service: its own digits
                    // as an exact number, not a wrapped negative one.
                    AppendQuoted(io_literals, L"DECIMAL '", std::to_string(ValueOf<vireo_uint64>(in_data)), L"'");
                    return;
                }
                value = ValueOf<vireo_int64>(in_data);
                break;
            }
            TQDataEngineUtils::GenerateIntegralParameterLiteral(in_sqlType, value, io_literals);
        }

        // The DECIMAL(p,s) a binding's precision and scale give, "" for a
        // binding of no valid precision (a column size of 0).
        std::string BoundDecimalType(const Support::SqlTypeMetadata& in_metadata)
        {
            const vireo_int16 precision = in_metadata.GetPrecision();
            const vireo_int16 scale = in_metadata.GetScale();
            if ((precision < 1) || (precision > MAX_DECIMAL_PRECISION) || (scale < 0) || (scale > precision))
            {
                return std::string();
            }
            return "DECIMAL(" + std::to_string(precision) + "," + std::to_string(scale) + ")";
        }

        // An exact number of the precision and scale it was bound as: the
        // quoted literal alone would take the digits of its value for its
        // type (DECIMAL '1.50' is a DECIMAL(3,2)). A binding of no valid
        // precision leaves it that type.
        void AppendExactLiteral(SqlData& in_data, vireo_wstring& io_literals)
        {
            // Trailing zeros stay (1.50 is not 1.5 to a DECIMAL(10,2)); a
            // value below 1 keeps its leading 0.
            const std::string text = ValueOf<Support::ZUZExactNumericType>(in_data).ToString(true);
            const std::string type = BoundDecimalType(*in_data.GetMetadata());
            if (type.empty())
            {
                AppendQuoted(io_literals, L"DECIMAL '", text, L"'");
                return;
            }
            AppendQuoted(io_literals, L"CAST(DECIMAL '", text, L"'");
            Append(io_literals, " AS " + type + ")");
        }

        [[noreturn]] void RefuseType(vireo_int16 in_sqlType)
        {
            throw Support::ErrorException(
                Support::DIAG_INVALID_SQL_DATA_TYPE, TQ_MESSAGE_COMPONENT, vireo_wstring(L"TQInvalidSqlType"),
                std::vector<vireo_wstring>(1, vireo_wstring::CreateFromUTF8(std::to_string(in_sqlType))));
        }

        void AppendLiteral(SqlData& in_data, vireo_int16 in_sqlType, vireo_int32 in_set, vireo_uint16 in_parameter,
                           vireo_wstring& io_literals)
        {
            switch (in_sqlType)
            {
            case PARAM_CHAR:
            case PARAM_VARCHAR:
            case PARAM_LONGVARCHAR:
            case PARAM_WCHAR:
            case PARAM_WVARCHAR:
            case PARAM_WLONGVARCHAR:
                RefuseUnsendableText(in_data, in_set, in_parameter);
                AppendCharacterLiteral(vireo_wstring(in_data), io_literals);
                return;
            case PARAM_GUID:
                AppendCharacterLiteral(vireo_wstring::CreateFromUTF8(ValueOf<Support::ZUZGuid>(in_data).ToString()),
                                       io_literals);
                return;
            case PARAM_NUMERIC:
            case PARAM_DECIMAL:
                AppendExactLiteral(in_data, io_literals);
                return;
            case PARAM_BIT:
                Append(io_literals, (1 == ValueOf<vireo_uint8>(in_data)) ? L"true" : L"false");
                return;
            case PARAM_TINYINT:
            case PARAM_SMALLINT:
            case PARAM_INTEGER:
            case PARAM_BIGINT:
                AppendIntegerLiteral(in_data, in_sqlType, io_literals);
                return;
            case PARAM_REAL:
                AppendQuoted(io_literals, L"REAL '", ShortestText(ValueOf<float>(in_data)), L"'");
                return;
            case PARAM_FLOAT:
            case PARAM_DOUBLE:
                AppendQuoted(io_literals, L"DOUBLE '", ShortestText(ValueOf<double>(in_data)), L"'");
                return;
            case PARAM_DATE:
            case PARAM_TYPE_DATE:
                AppendQuoted(io_literals, L"DATE '", ValueOf<Support::ZUZDate>(in_data).ToString(), L"'");
                return;
            case PARAM_TIME:
            case PARAM_TYPE_TIME:
                AppendQuoted(io_literals, L"TIME '",
                             ValueOf<Support::ZUZTime>(in_data).ToString(FRACTION_DIGITS, false), L"'");
                return;
            case PARAM_TIMESTAMP:
            case PARAM_TYPE_TIMESTAMP:
                AppendQuoted(io_literals, L"TIMESTAMP '",
                             ValueOf<Support::ZUZTimestamp>(in_data).ToString(FRACTION_DIGITS, false), L"'");
                return;
            case PARAM_INTERVAL_YEAR_TO_MONTH:
                AppendQuoted(io_literals, L"INTERVAL '",
                             ValueOf<Support::ZUZYearMonthInterval>(in_data).ToString(), L"' YEAR TO MONTH");
                return;
            case PARAM_INTERVAL_DAY_TO_SECOND:
                AppendQuoted(io_literals, L"INTERVAL '",
                             ValueOf<Support::ZUZDaySecondInterval>(in_data).ToString(), L"' DAY TO SECOND");
                return;
            case PARAM_BINARY:
            case PARAM_VARBINARY:
            case PARAM_LONGVARBINARY:
                AppendBinaryLiteral(in_data, io_literals);
                return;
            default:
                RefuseType(in_sqlType);
            }
        }

        // The most a row count takes: the service's BIGINT.
        const char* const LARGEST_ROW_COUNT = "9223372036854775807";

        enum class WholeNumber
        {
            WHOLE,
            NOT_WHOLE,
            OUT_OF_RANGE
        };

        // Whether in_text, a number as text ("+12", "-3", "7.00"), is a
        // whole number from 0 to the largest row count, and its digits
        // without leading zeros.
        WholeNumber ReadWholeNumber(const std::string& in_text, std::string& out_digits)
        {
            const std::string::size_type first = in_text.find_first_not_of(" \t");
            const std::string::size_type last = in_text.find_last_not_of(" \t");
            if (std::string::npos == first)
            {
                return WholeNumber::NOT_WHOLE;
            }
            std::string::size_type at = first;
            const bool isNegative = ('-' == in_text[at]);
            at += (isNegative || ('+' == in_text[at])) ? 1 : 0;
            const std::string::size_type digits = at;
            while ((at <= last) && std::isdigit(static_cast<unsigned char>(in_text[at])))
            {
                ++at;
            }
            std::string whole = in_text.substr(digits, at - digits);
            bool hasFraction = false;
            if ((at <= last) && ('.' == in_text[at]) && (at < last))
            {
                for (++at; (at <= last) && std::isdigit(static_cast<unsigned char>(in_text[at])); ++at)
                {
                    hasFraction = hasFraction || ('0' != in_text[at]);
                }
            }
            if (whole.empty() || (at <= last) || hasFraction)
            {
                return WholeNumber::NOT_WHOLE;
            }
            whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
            const std::string::size_type largest = std::strlen(LARGEST_ROW_COUNT);
            if ((isNegative && ("0" != whole)) || (largest < whole.size()) ||
                ((largest == whole.size()) && (LARGEST_ROW_COUNT < whole)))
            {
                return WholeNumber::OUT_OF_RANGE;
            }
            out_digits = whole;
            return WholeNumber::WHOLE;
        }

        // An integer's digits, read as its record's signedness says.
        template <typename SIGNED, typename UNSIGNED>
        std::string IntegerText(SqlData& in_data)
        {
            return IsUnsigned(in_data) ? std::to_string(ValueOf<UNSIGNED>(in_data))
                                       : std::to_string(ValueOf<SIGNED>(in_data));
        }

        // The whole number a row count's value holds (its digits), or why it
        // holds none: a value of a type that holds no number holds none.
        // Text the service could not take is refused as any text is.
        WholeNumber ReadRowCount(SqlData& in_data, vireo_int16 in_sqlType, vireo_int32 in_set,
                                 vireo_uint16 in_parameter, std::string& out_digits)
        {
            switch (in_sqlType)
            {
            case PARAM_CHAR:
            case PARAM_VARCHAR:
            case PARAM_LONGVARCHAR:
            case PARAM_WCHAR:
            case PARAM_WVARCHAR:
            case PARAM_WLONGVARCHAR:
                RefuseUnsendableText(in_data, in_set, in_parameter);
                return ReadWholeNumber(vireo_wstring(in_data).GetAsUTF8(), out_digits);
            case PARAM_NUMERIC:
            case PARAM_DECIMAL:
                return ReadWholeNumber(ValueOf<Support::ZUZExactNumericType>(in_data).ToString(true), out_digits);
            case PARAM_TINYINT:
                return ReadWholeNumber(IntegerText<vireo_int8, vireo_uint8>(in_data), out_digits);
            case PARAM_SMALLINT:
                return ReadWholeNumber(IntegerText<vireo_int16, vireo_uint16>(in_data), out_digits);
            case PARAM_INTEGER:
                return ReadWholeNumber(IntegerText<vireo_int32, vireo_uint32>(in_data), out_digits);
            case PARAM_BIGINT:
                return ReadWholeNumber(IntegerText<vireo_int64, vireo_uint64>(in_data), out_digits);
            case PARAM_REAL:
            case PARAM_FLOAT:
            case PARAM_DOUBLE:
            {
                const double value =
                    (PARAM_REAL == in_sqlType) ? ValueOf<float>(in_data) : ValueOf<double>(in_data);
                if (!std::isfinite(value) || (std::trunc(value) != value))
                {
                    return WholeNumber::NOT_WHOLE;
                }
                // 2^63, the first double beyond BIGINT.
                if ((value < 0) || (value >= 9223372036854775808.0))
                {
                    return WholeNumber::OUT_OF_RANGE;
                }
                out_digits = std::to_string(static_cast<vireo_int64>(value));
                return WholeNumber::WHOLE;
            }
            default:
                return WholeNumber::NOT_WHOLE;
            }
        }

        // A row count's value as the bare whole number the service's grammar
        // takes there; a NULL, a value that is no whole number and one
        // outside 0 to the largest BIGINT are refused, naming the parameter
        // and the clause, the set as the diagnostic's row.
        void AppendRowCountLiteral(SqlData* in_data, TQRowCounts::Clause in_clause, vireo_int32 in_set,
                                   vireo_uint16 in_parameter, vireo_wstring& io_literals)
        {
            std::string digits;
            const wchar_t* refusal = L"TQRowCountIsNull";
            Support::DiagState state = Support::DIAG_INVALID_CHAR_VAL_FOR_CAST;
            if (NULL != in_data)
            {
                const WholeNumber read =
                    ReadRowCount(*in_data, in_data->GetMetadata()->GetSqlType(), in_set, in_parameter, digits);
                if (WholeNumber::WHOLE == read)
                {
                    Append(io_literals, digits);
                    return;
                }
                refusal = (WholeNumber::OUT_OF_RANGE == read) ? L"TQRowCountOutOfRange" : L"TQRowCountNotWhole";
                state = (WholeNumber::OUT_OF_RANGE == read) ? Support::DIAG_NUM_VAL_OUT_OF_RANGE : state;
            }
            std::vector<vireo_wstring> params;
            params.push_back(Support::NumberConverter::ConvertUInt16ToWString(in_parameter));
            params.push_back(vireo_wstring::CreateFromUTF8(TQRowCounts::GetName(in_clause)));
            throw Support::ErrorException(state, TQ_MESSAGE_COMPONENT, vireo_wstring(refusal), params, in_set,
                                          in_parameter);
        }
    } // namespace

    vireo_wstring TQDataEngineUtils::ConstructParameterList(RUR::IParameterSetIter* in_parameterSets,
                                                           std::vector<SqlData*>& in_pushedValues,
                                                           const std::vector<TQRowCounts::Clause>& in_rowCounts)
    {
        vireo_wstring literals(L"");
        if (NULL == in_parameterSets)
        {
            return literals;
        }
        // The sources show the current set's values: asked for once.
        std::vector<RUR::IParameterSource*> sources;
        RUR::IParameterSet* parameterSet = in_parameterSets->GetParameterSet();
        if (NULL != parameterSet)
        {
            parameterSet->GetParamSources(sources);
        }
        // Pushed values lie set after set, each set's in parameter order.
        size_t firstPushed = 0;
        vireo_int32 set = 0;
        for (; in_parameterSets->Next(); firstPushed += sources.size())
        {
            ++set;
            for (std::vector<RUR::IParameterSource*>::size_type i = 0; i < sources.size(); ++i)
            {
                RUR::IParameterSource* source = sources[i];
                if (!literals.IsEmpty())
                {
                    Append(literals, L", ");
                }
                const vireo_uint16 parameter = source->GetParameterNumber();
                const TQRowCounts::Clause clause = TQRowCounts::ClauseOf(in_rowCounts, parameter);
                SqlData* value = NULL;
                if (!source->IsNull() && source->IsPushedValue() && (firstPushed + i < in_pushedValues.size()))
                {
                    value = in_pushedValues[firstPushed + i];
                }
                if ((NULL == value) && !source->IsNull())
                {
                    // A pushed value that never arrived: the source answers
                    // for it (the statement layer's sources refuse that read
                    // with a diagnostic of their own).
                    value = source->GetInputSqlData();
                }
                if ((NULL != value) && value->IsNull())
                {
                    value = NULL;
                }
                if (TQRowCounts::NO_COUNT != clause)
                {
                    AppendRowCountLiteral(value, clause, set, parameter, literals);
                    continue;
                }
                if (NULL == value)
                {
                    Append(literals, L"null");
                    continue;
                }
                // The value's own type: a value the type bound could not
                // hold may have gone into a wider one.
                AppendLiteral(*value, value->GetMetadata()->GetSqlType(), set, parameter, literals);
            }
        }
        return literals;
    }

    vireo_wstring TQDataEngineUtils::GetParameterTypeName(const Support::SqlTypeMetadata& in_metadata)
    {
        // Character types carry the column size they were bound with, which
        // bounds the value.
        const std::string size =
            (0 < in_metadata.GetLength()) ? "(" + std::to_string(in_metadata.GetLength()) + ")" : std::string();
        std::string name;
        switch (in_metadata.GetSqlType())
        {
        case PARAM_CHAR:
        case PARAM_WCHAR:
            name = "CHAR" + size;
            break;
        case PARAM_VARCHAR:
        case PARAM_LONGVARCHAR:
        case PARAM_WVARCHAR:
        case PARAM_WLONGVARCHAR:
            name = "VARCHAR" + size;
            break;
        case PARAM_NUMERIC:
        case PARAM_DECIMAL:
            name = BoundDecimalType(in_metadata);
            if (name.empty())
            {
                name = "DECIMAL";
            }
            break;
        case PARAM_BIT:
            name = "BOOLEAN";
            break;
        case PARAM_TINYINT:
            name = "TINYINT";
            break;
        case PARAM_SMALLINT:
            name = "SMALLINT";
            break;
        case PARAM_INTEGER:
            name = "INTEGER";
            break;
        case PARAM_BIGINT:
            name = "BIGINT";
            break;
        case PARAM_REAL:
            name = "REAL";
            break;
        case PARAM_FLOAT:
        case PARAM_DOUBLE:
            name = "DOUBLE";
            break;
        case PARAM_DATE:
        case PARAM_TYPE_DATE:
            name = "DATE";
            break;
        case PARAM_TIME:
        case PARAM_TYPE_TIME:
            name = "TIME";
            break;
        case PARAM_TIMESTAMP:
        case PARAM_TYPE_TIMESTAMP:
            name = "TIMESTAMP";
            break;
        case PARAM_INTERVAL_YEAR_TO_MONTH:
            name = "INTERVAL YEAR TO MONTH";
            break;
        case PARAM_INTERVAL_DAY_TO_SECOND:
            name = "INTERVAL DAY TO SECOND";
            break;
        case PARAM_BINARY:
        case PARAM_VARBINARY:
        case PARAM_LONGVARBINARY:
            name = "VARBINARY";
            break;
        default:
            return vireo_wstring();
        }
        return vireo_wstring::CreateFromUTF8(name);
    }

    void TQDataEngineUtils::GenerateIntegralParameterLiteral(vireo_int16 in_sqlType, vireo_int64 in_value,
                                                             vireo_wstring& io_literals)
    {
        // The type bound, or the first wider one that holds the value; a
        // type that is no integer type is taken as BIGINT.
        const IntegerType* type = std::begin(INTEGER_TYPES);
        while ((type->m_sqlType != in_sqlType) && (type + 1 != std::end(INTEGER_TYPES)))
        {
            ++type;
        }
        while (((in_value < type->m_lowest) || (in_value > type->m_highest)) &&
               (type + 1 != std::end(INTEGER_TYPES)))
        {
            ++type;
        }
        // Quoted, the literal is one token whatever stands beside the
        // marker: a bare -7 after a minus would make "--", a comment.
        Append(io_literals, type->m_prefix);
        io_literals += Support::NumberConverter::ConvertInt64ToWString(in_value);
        Append(io_literals, L"'");
    }
}
}
