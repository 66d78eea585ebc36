/*
 * Turns ODBC escapes and parameter markers into SQL text for the service. A caller hands
 * operator() the kind of escape and its elements and gets the replacement text back. Scalar
 * functions go on to RewriteScalarFunction, which finds the name in a table, checks the number of
 * elements and builds the new call. Both forms of CONVERT end in GetCastClause, which takes its
 * type names from TQTypeUtilities. What can't be rewritten is refused with an ErrorException. The
 * marker count carries over from one call to the next, so calls must follow the order of the
 * markers in the statement.
 */
#include "Vozoro/TQReplacer.h"

#include <string>

#include "Support/DiagState.h"
#include "Support/ErrorException.h"
#include "Support/NumberConverter.h"
#include "Vozoro/TQConstants.h"
#include "Vozoro/TQTypeUtilities.h"

namespace Vireo
{
namespace Vozoro
{
    using Support::ODBCEscaper;
    using Support::vireo_wstring;

    namespace
    {
        // For FN and FUNC, element 0 is the function's name and the arguments start at 1. For
        // LIKEESCAPE, element 0 is already the pattern.
        typedef std::vector<vireo_wstring> Elements;

        // The scalar functions rewritten into the service's own, by their
        // ODBC names.
        enum ScalarFunction
        {
            FN_COT,
            FN_LOG,
            FN_RAND,
            FN_TRUNCATE,
            FN_CHAR,
            // CHAR_LENGTH and CHARACTER_LENGTH share this value, just as CURDATE and CURTIME share
            // those of CURRENT_DATE and CURRENT_TIME. The table below maps several names to one
            // case, so a new alias needs a row and no new case.
            FN_CHAR_LENGTH,
            FN_INSERT,
            FN_LCASE,
            FN_LEFT,
            FN_LOCATE,
            FN_REPEAT,
            FN_RIGHT,
            FN_SPACE,
            FN_SUBSTRING,
            FN_UCASE,
            FN_CURRENT_DATE,
            FN_CURRENT_TIME,
            FN_CURRENT_TIMESTAMP,
            FN_DAYNAME,
            FN_DAYOFMONTH,
            FN_DAYOFWEEK,
            FN_DAYOFYEAR,
            FN_EXTRACT,
            FN_MONTHNAME,
            FN_TIMESTAMPADD,
            FN_TIMESTAMPDIFF,
            FN_CONVERT
        };

        // n counts the name too: {fn UCASE(x)} has 2 elements. The
        // current-date-and-time functions need their parentheses.
        const struct
        {
            const wchar_t* m_name;
            // Both bounds are inclusive. LOCATE has 3 and 4 because its start position is
            // optional: the name, the two strings and perhaps the position.
            size_t m_fewestElements;
            size_t m_mostElements;
            ScalarFunction m_function;
        } SCALAR_FUNCTIONS[] = {
            {L"COT", 2, 2, FN_COT},
            {L"LOG", 2, 2, FN_LOG},
            {L"RAND", 1, 2, FN_RAND},
            {L"TRUNCATE", 3, 3, FN_TRUNCATE},
            {L"CHAR", 2, 2, FN_CHAR},
            {L"CHAR_LENGTH", 2, 2, FN_CHAR_LENGTH},
            {L"CHARACTER_LENGTH", 2, 2, FN_CHAR_LENGTH},
            {L"INSERT", 5, 5, FN_INSERT},
            {L"LCASE", 2, 2, FN_LCASE},
            {L"LEFT", 3, 3, FN_LEFT},
            {L"LOCATE", 3, 4, FN_LOCATE},
            {L"REPEAT", 3, 3, FN_REPEAT},
            {L"RIGHT", 3, 3, FN_RIGHT},
            {L"SPACE", 2, 2, FN_SPACE},
            {L"SUBSTRING", 4, 4, FN_SUBSTRING},
            {L"UCASE", 2, 2, FN_UCASE},
            {L"CURRENT_DATE", 2, 2, FN_CURRENT_DATE},
            {L"CURDATE", 2, 2, FN_CURRENT_DATE},
            {L"CURRENT_TIME", 2, 2, FN_CURRENT_TIME},
            {L"CURTIME", 2, 2, FN_CURRENT_TIME},
            {L"CURRENT_TIMESTAMP", 2, 2, FN_CURRENT_TIMESTAMP},
            {L"DAYNAME", 2, 2, FN_DAYNAME},
            {L"DAYOFMONTH", 2, 2, FN_DAYOFMONTH},
            {L"DAYOFWEEK", 2, 2, FN_DAYOFWEEK},
            {L"DAYOFYEAR", 2, 2, FN_DAYOFYEAR},
            {L"EXTRACT", 2, 2, FN_EXTRACT},
            {L"MONTHNAME", 2, 2, FN_MONTHNAME},
            {L"TIMESTAMPADD", 4, 4, FN_TIMESTAMPADD},
            {L"TIMESTAMPDIFF", 4, 4, FN_TIMESTAMPDIFF},
            {L"CONVERT", 3, 3, FN_CONVERT},
        };

        // SOUNDEX is refused in upper case only: a lower-case soundex is
        // taken for a user's own function.
        const wchar_t* const REFUSED_FUNCTIONS[] = {L"ASCII", L"BIT_LENGTH", L"DIFFERENCE",
                                                    L"OCTET_LENGTH", L"WEEK_ISO"};
        // Compared with ==, unlike the names above, which go through IsName.
        const wchar_t* const CASE_SENSITIVE_REFUSED_FUNCTION = L"SOUNDEX";

        // The units of TIMESTAMPADD and TIMESTAMPDIFF, searched by GetIntervalType. The service
        // takes the unit as a quoted string; the quotes are added by the caller, not kept here.
        const struct
        {
            const wchar_t* m_odbcName;
            const wchar_t* m_unit;
        } INTERVAL_UNITS[] = {
            {L"SQL_TSI_FRAC_SECOND", L"millisecond"}, {L"SQL_TSI_SECOND", L"second"},
            {L"SQL_TSI_MINUTE", L"minute"},           {L"SQL_TSI_HOUR", L"hour"},
            {L"SQL_TSI_DAY", L"day"},                 {L"SQL_TSI_WEEK", L"week"},
            {L"SQL_TSI_MONTH", L"month"},             {L"SQL_TSI_QUARTER", L"quarter"},
            {L"SQL_TSI_YEAR", L"year"},
        };
        // Tested on its own before the table is searched, because for this unit the number has to
        // be scaled as well as the unit renamed.
        const wchar_t* const FRAC_SECOND = L"SQL_TSI_FRAC_SECOND";

        // "SECOND FROM ": EXTRACT(SECOND ...) adds the fraction from here on.
        const vireo_int32 EXTRACT_SECOND_LENGTH = 6;
        // Six letters of SECOND, a blank, four of FROM and a blank make 12. Cutting there gives
        // the bare timestamp only when single blanks stand around FROM.
        const vireo_int32 EXTRACT_SECOND_FROM_LENGTH = 12;

        // Used for a CONVERT to decimal when no precision and scale can be read from the type,
        // which then becomes decimal(38,0).
        const vireo_int16 DEFAULT_DECIMAL_PRECISION = 38;
        const vireo_int16 DEFAULT_DECIMAL_SCALE = 0;

        // ODBC names are ASCII; folding without the Turkic rules keeps "INSERT"
        // equal to "insert" under every process locale.
        bool IsName(const vireo_wstring& in_name, const wchar_t* in_expected)
        {
            return in_name.IsEqual(vireo_wstring(in_expected), vireo_wstring::CASE_FOLD_DOTTED_I_AS_I);
        }

        // Takes iterators so that a caller can leave out the function name by starting at the
        // second element.
        vireo_wstring Joined(Elements::const_iterator in_first, Elements::const_iterator in_last,
                             const wchar_t* in_separator)
        {
            return vireo_wstring::Join(in_first, in_last, vireo_wstring(in_separator));
        }

        // name(a1,a2,...): the call as the application wrote it, blanks before
        // the arguments gone.
        vireo_wstring CallText(const Elements& in_elements)
        {
            // Also used for error messages, so it has to cope with lists of any size. A name alone
            // gives NAME(), and ABS with x and y gives ABS(x,y).
            vireo_wstring text(in_elements.empty() ? vireo_wstring(L"") : in_elements[0]);
            text += vireo_wstring(L"(");
            if (in_elements.size() > 1)
            {
                text += Joined(in_elements.begin() + 1, in_elements.end(), L",");
            }
            text += vireo_wstring(L")");
            return text;
        }

        // Marked noreturn so that callers need no return value after it. The key selects the
        // message and the one parameter fills it in.
        [[noreturn]] void Refuse(Support::DiagState in_state, const wchar_t* in_key,
                                 const vireo_wstring& in_parameter)
        {
            throw Support::ErrorException(in_state, TQ_MESSAGE_COMPONENT, vireo_wstring(in_key),
                                          std::vector<vireo_wstring>(1, in_parameter));
        }

        // Reports the whole call rather than just its name, so that the message shows which
        // arguments were given.
        [[noreturn]] void RefuseArguments(const Elements& in_elements)
        {
            Refuse(Support::DIAG_WRONG_NUM_PARAMS, L"TQInvalidEscapeParams", CallText(in_elements));
        }

        [[noreturn]] void RefuseEscape()
        {
            throw Support::ErrorException(Support::DIAG_INVALID_ESC_SQNCE, TQ_MESSAGE_COMPONENT,
                                          vireo_wstring(L"TQUnsupportedOdbcEscape"));
        }

        // Null parts are skipped, so an argument that was left out can be passed along like the
        // others and adds nothing to the text.
        vireo_wstring Concat(std::initializer_list<vireo_wstring> in_parts)
        {
            vireo_wstring text(L"");
            for (const vireo_wstring& part : in_parts)
            {
                if (!part.IsNull())
                {
                    text += part;
                }
            }
            return text;
        }
    } // namespace

    // The count starts at 0 and is raised before use, so the first marker has number 1. Nothing
    // here sets it back, so a new statement needs a new replacer.
    TQReplacer::TQReplacer(int in_stringColumnLength, bool in_paramsAsNull)
        : m_stringColumnLength(in_stringColumnLength), m_numParam(0), m_paramsAsNull(in_paramsAsNull)
    {
    }

    TQReplacer::~TQReplacer()
    {
    }

    vireo_wstring TQReplacer::operator()(ODBCEscaper::ESC_TYPE in_type, Elements& io_arguments)
    {
        switch (in_type)
        {
        case ODBCEscaper::PARAM:
        {
            // Raised for both kinds of replacement, before the number is used, so that it stays in
            // step with the markers in the text.
            ++m_numParam;
            if (!m_paramsAsNull)
            {
                return vireo_wstring(L"?");
            }
            // With parameters written as NULL, a marker that belongs to a row count clause gets
            // the probe count instead. ClauseOf finds the clause by the marker's number, so a
            // marker that went uncounted would shift the answer for those after it.
            const bool isCount =
                TQRowCounts::NO_COUNT != TQRowCounts::ClauseOf(m_rowCounts, static_cast<size_t>(m_numParam));
            return isCount ? vireo_wstring::CreateFromUTF8(TQRowCounts::PROBE_COUNT) : vireo_wstring(L" NULL ");
        }
        case ODBCEscaper::FUNC:
            // CONVERT(type, value) outside braces names the type first.
            if (3 != io_arguments.size())
            {
                RefuseArguments(io_arguments);
            }
            // The order is swapped here, since GetCastClause wants the value first.
            // CONVERT(SQL_INTEGER, x) becomes CAST(x AS integer).
            return GetCastClause(io_arguments[2], io_arguments[1]);
        case ODBCEscaper::LIKEESCAPE:
            if (2 != io_arguments.size())
            {
                RefuseEscape();
            }
            // The scanner has written the keyword LIKE already.
            return Concat({io_arguments[0], vireo_wstring(L" ESCAPE "), io_arguments[1]});
        // The three literals end in a blank so that the word after the escape can't run into them.
        // The value '2024-02-29' becomes DATE '2024-02-29' with a blank behind it.
        case ODBCEscaper::DATE:
            return Concat({vireo_wstring(L"DATE "),
                           Joined(io_arguments.begin(), io_arguments.end(), L" "),
                           vireo_wstring(L" ")});
        case ODBCEscaper::TIME:
            return Concat({vireo_wstring(L"TIME "),
                           Joined(io_arguments.begin(), io_arguments.end(), L" "),
                           vireo_wstring(L" ")});
        case ODBCEscaper::TIMESTAMP:
            return Concat({vireo_wstring(L"TIMESTAMP "),
                           Joined(io_arguments.begin(), io_arguments.end(), L" "),
                           vireo_wstring(L" ")});
        case ODBCEscaper::INTERVAL:
            return Concat({vireo_wstring(L"(INTERVAL"),
                           io_arguments.empty() ? vireo_wstring() : io_arguments[0],
                           vireo_wstring(L")")});
        // The parentheses keep the contents together as one unit within the surrounding statement.
        case ODBCEscaper::ESCAPE:
        case ODBCEscaper::OUTERJOIN:
            return Concat({vireo_wstring(L"("), Joined(io_arguments.begin(), io_arguments.end(), L" "),
                           vireo_wstring(L")")});
        case ODBCEscaper::FN:
            return RewriteScalarFunction(io_arguments);
        default:
            // No return is needed after the switch, because this call always throws.
            RefuseEscape();
        }
    }

    // Works in three steps: refused names first, then the table, and last the call as written. The
    // result is text only; the arguments are pasted in as they stand and may be whole expressions,
    // which is why some templates put parentheses around them.
    vireo_wstring TQReplacer::RewriteScalarFunction(Elements& io_arguments) const
    {
        if (io_arguments.empty())
        {
            RefuseEscape();
        }
        const vireo_wstring& name = io_arguments[0];
        // Checked before the table and the fallback at the end, which would otherwise pass these
        // names on to the service.
        for (const wchar_t* refused : REFUSED_FUNCTIONS)
        {
            if (IsName(name, refused))
            {
                Refuse(Support::DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, L"TQUnsupportedScalarFn", name);
            }
        }
        if (name == vireo_wstring(CASE_SENSITIVE_REFUSED_FUNCTION))
        {
            Refuse(Support::DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, L"TQUnsupportedScalarFn", name);
        }

        // Includes the name, to match the bounds in the table.
        const size_t n = io_arguments.size();
        for (const auto& row : SCALAR_FUNCTIONS)
        {
            if (!IsName(name, row.m_name))
            {
                continue;
            }
            // Must come before the switch, whose templates use a1 to a4 without looking at n
            // again.
            if ((n < row.m_fewestElements) || (n > row.m_mostElements))
            {
                RefuseArguments(io_arguments);
            }
            // Elements past n are never read: the arity is checked above.
            const vireo_wstring a1 = (n > 1) ? io_arguments[1] : vireo_wstring();
            const vireo_wstring a2 = (n > 2) ? io_arguments[2] : vireo_wstring();
            const vireo_wstring a3 = (n > 3) ? io_arguments[3] : vireo_wstring();
            const vireo_wstring a4 = (n > 4) ? io_arguments[4] : vireo_wstring();
            typedef vireo_wstring W;
            switch (row.m_function)
            {
            case FN_COT:
                return Concat({W(L"1/TAN("), a1, W(L")")});
            case FN_LOG:
                return Concat({W(L"LN("), a1, W(L")")});
            case FN_RAND:
                // Without a seed a1 adds nothing, so the result is RANDOM().
                return Concat({W(L"RANDOM("), a1, W(L")")});
            case FN_TRUNCATE:
                // The service's own TRUNCATE with a scale: rounding would turn
                // 1.99 into 2.
                return Concat({W(L"TRUNCATE("), a1, W(L","), a2, W(L")")});
            case FN_CHAR:
                return Concat({W(L"CHR("), a1, W(L")")});
            case FN_CHAR_LENGTH:
                return Concat({W(L"LENGTH("), a1, W(L")")});
            case FN_INSERT:
                // Joins the text before the start, the new text and what follows the replaced
                // part. INSERT('abcdef',3,2,'X') takes SUBSTR from 1 for 3-1 characters, 'ab',
                // then 'X', then SUBSTR from 3+2, 'ef', and gives 'abXef'.
                return Concat({W(L"CONCAT(SUBSTR("), a1, W(L",1,"), a2, W(L"-1),"), a4, W(L","),
                               W(L"SUBSTR("), a1, W(L","), a2, W(L"+"), a3, W(L"))")});
            case FN_LCASE:
                return Concat({W(L"LOWER("), a1, W(L")")});
            case FN_LEFT:
                return Concat({W(L"SUBSTR("), a1, W(L",1,"), a2, W(L")")});
            case FN_LOCATE:
                // ODBC names the searched text second and STRPOS wants it first, so a1 and a2
                // change places. With a start position, LOCATE('b','abcb',3) searches 'cb', finds
                // 2 and returns 2 + (3) - 1 = 4. The CASE keeps 0 for not found, which the sum
                // would turn into 2.
                if (3 == n)
                {
                    return Concat({W(L"STRPOS("), a2, W(L","), a1, W(L")")});
                }
                // ODBC counts the position in the whole string, STRPOS in the
                // substring it is given.
                return Concat({W(L"CASE STRPOS(SUBSTR("), a2, W(L","), a3, W(L"),"), a1,
                               W(L") WHEN 0 THEN 0 ELSE STRPOS(SUBSTR("), a2, W(L","), a3,
                               W(L"),"), a1, W(L") + ("), a3, W(L") - 1 END")});
            case FN_REPEAT:
                return Expand(a1, a2, io_arguments);
            case FN_RIGHT:
                // A negative start counts from the end of the text. The parentheses apply the sign
                // to the whole count: 2+1 gives -(2+1), which is -3, where -2+1 would be -1.
                return Concat({W(L"SUBSTR("), a1, W(L",-("), a2, W(L"))")});
            case FN_SPACE:
                // SPACE is treated as REPEAT of a one-blank literal, so the same limit and the
                // same handling of small counts apply.
                return Expand(W(L"' '"), a1, io_arguments);
            case FN_SUBSTRING:
                return Concat({W(L"SUBSTR("), a1, W(L","), a2, W(L","), a3, W(L")")});
            case FN_UCASE:
                return Concat({W(L"UPPER("), a1, W(L")")});
            case FN_CURRENT_DATE:
                // The parentheses the application had to write are dropped here, since the
                // service's form has none.
                return W(L"CURRENT_DATE");
            case FN_CURRENT_TIME:
                return W(L"CURRENT_TIME");
            case FN_CURRENT_TIMESTAMP:
                return W(L"CURRENT_TIMESTAMP");
            case FN_DAYNAME:
            case FN_DAYOFMONTH:
            case FN_DAYOFWEEK:
            case FN_DAYOFYEAR:
            case FN_MONTHNAME:
            {
                // A copy, because WrapDateExpression changes its argument in place and a1 is
                // const.
                vireo_wstring date = a1;
                WrapDateExpression(date);
                switch (row.m_function)
                {
                case FN_DAYNAME:
                    return Concat({W(L"DATE_FORMAT("), date, W(L",'%a')")});
                case FN_DAYOFMONTH:
                    return Concat({W(L"DAY_OF_MONTH("), date, W(L")")});
                case FN_DAYOFWEEK:
                    // ODBC numbers the days from Sunday as 1, while the service has Sunday as 7.
                    // So 7 becomes 1 and the others move up by one: Wednesday goes from 3 to 4.
                    return Concat({W(L"CASE DAY_OF_WEEK("), date, W(L") WHEN 7 THEN 1 ELSE DAY_OF_WEEK("),
                                   date, W(L") + 1 END")});
                case FN_DAYOFYEAR:
                    return Concat({W(L"DAY_OF_YEAR("), date, W(L")")});
                // Only FN_MONTHNAME is left here, as the outer cases let in just these five
                // functions.
                default:
                    return Concat({W(L"DATE_FORMAT("), date, W(L",'%M')")});
                }
            }
            case FN_EXTRACT:
                // EXTRACT gives whole seconds, so the microseconds are added as a fraction. For
                // 12:00:05.25 that is 5 + 250000 / 1000000.0 = 5.25. Dividing by a number with a
                // decimal point keeps the fraction from being cut off.
                if (IsName(a1.Substr(0, EXTRACT_SECOND_LENGTH), L"SECOND"))
                {
                    vireo_wstring timestamp = a1.Substr(EXTRACT_SECOND_FROM_LENGTH);
                    WrapTimestampExpression(timestamp);
                    return Concat({W(L"EXTRACT("), a1, W(L") + CAST(DATE_FORMAT("), timestamp,
                                   W(L",'%f') AS DOUBLE) / 1000000.0")});
                }
                return Concat({W(L"EXTRACT("), a1, W(L")")});
            case FN_TIMESTAMPADD:
            case FN_TIMESTAMPDIFF:
            {
                const bool isAdd = (FN_TIMESTAMPADD == row.m_function);
                // ODBC's fractional second is a billionth; the service counts
                // milliseconds.
                if (IsName(a1, FRAC_SECOND))
                {
                    // Adding divides and the difference multiplies: 5000000 billionths are added
                    // as 5 milliseconds, and a difference of 3 milliseconds is returned as
                    // 3000000. The parentheses around a2 make the division apply to the whole
                    // expression.
                    return isAdd ? Concat({W(L"DATE_ADD('millisecond',("), a2, W(L")/1000000,"), a3, W(L")")})
                                 : Concat({W(L"(DATE_DIFF('millisecond',"), a2, W(L","), a3, W(L")*1000000)")});
                }
                // TIMESTAMPADD(SQL_TSI_DAY, 3, d) becomes DATE_ADD('day',3,d). Both functions keep
                // the order of their arguments.
                return Concat({W(isAdd ? L"DATE_ADD('" : L"DATE_DIFF('"), GetIntervalType(a1), W(L"',"), a2,
                               W(L","), a3, W(L")")});
            }
            case FN_CONVERT:
                // Inside braces the value comes first and the type second, so nothing is swapped,
                // unlike in the FUNC case.
                return GetCastClause(a1, a2);
            }
        }
        // Any other function reaches the service as written.
        return CallText(io_arguments);
    }

    // Writes the text out count times as arguments of one CONCAT. The count is converted here, not
    // by the service, because it decides how long the statement gets.
    vireo_wstring TQReplacer::Expand(const vireo_wstring& in_text, const vireo_wstring& in_count,
                                     const Elements& in_arguments) const
    {
        const vireo_int32 count = Support::NumberConverter::ConvertStringToInt32(
            in_count.IsNull() ? std::string() : in_count.GetAsUTF8(), true);
        // Zero or a negative count gives an empty SQL string instead of a CONCAT without
        // arguments.
        if (count <= 0)
        {
            return vireo_wstring(L"''");
        }
        // Estimates the expansion with one comma per copy: 'ab' with its quotes has 4 characters,
        // so 3 copies count as 3 * 5 = 15. Multiplying in 64 bits keeps a large count from
        // overflowing before the limit is tested.
        const vireo_int64 length =
            static_cast<vireo_int64>(count) * (static_cast<vireo_int64>(in_text.GetLength()) + 1);
        // Must come before the text is repeated, so that a huge count is refused without building
        // the string.
        if (length > MAX_EXPANSION_LENGTH)
        {
            RefuseArguments(in_arguments);
        }
        // One copy needs no CONCAT.
        if (1 == count)
        {
            return in_text;
        }
        // The comma goes with the first count - 1 copies and the last is added bare, so no comma
        // is left before the closing parenthesis: a count of 3 gives CONCAT('ab','ab','ab').
        vireo_wstring repeated = Concat({in_text, vireo_wstring(L",")});
        return Concat({vireo_wstring(L"CONCAT("),
                       repeated.Repeat(static_cast<vireo_uint32>(count - 1)), in_text,
                       vireo_wstring(L")")});
    }

    // Builds CAST(value AS type) from an ODBC type name. SQL_VARCHAR(20) gives varchar(20),
    // SQL_DECIMAL(10,2) gives decimal(10,2), and types without arguments get the mapped name
    // alone.
    vireo_wstring TQReplacer::GetCastClause(const vireo_wstring& in_value,
                                            const vireo_wstring& in_type) const
    {
        const std::string type = in_type.IsNull() ? std::string() : in_type.GetAsUTF8();
        // Throws for a name it doesn't know, before any text is built. The result has lost its
        // arguments, so length, precision and scale are read from the original type text below.
        std::string vozoroType = TQTypeUtilities::MapSqlTypeNameToVozoroTypeName(type);
        std::string suffix;
        if (TQTypeUtilities::IsCharacterType(vozoroType))
        {
            // SQL_CHAR and SQL_VARCHAR give no length: a varchar of none
            // holds the whole value, where char(1) or varchar(65535) would
            // cut it without a word. A length the application writes is
            // its own.
            vireo_int32 length = 0;
            if (TQTypeUtilities::ReadDeclaredLength(type, length) && (0 < length))
            {
                suffix = "(" + std::to_string(length) + ")";
            }
            else
            {
                vozoroType = VARCHAR_TYPE_NAME;
            }
        }
        else if (DECIMAL_TYPE_NAME == vozoroType)
        {
            vireo_int16 precision = DEFAULT_DECIMAL_PRECISION;
            vireo_int16 scale = DEFAULT_DECIMAL_SCALE;
            // Changes the two defaults only where the type text gives values that can be read.
            TQTypeUtilities::ExtractDecimalPrecisionAndScale(type, precision, scale);
            suffix = "(" + std::to_string(precision) + "," + std::to_string(scale) + ")";
        }
        return Concat({vireo_wstring(L"CAST("), in_value, vireo_wstring(L" AS "),
                       vireo_wstring::CreateFromUTF8(vozoroType + suffix), vireo_wstring(L")")});
    }

    vireo_wstring TQReplacer::GetIntervalType(const vireo_wstring& in_interval) const
    {
        for (const auto& unit : INTERVAL_UNITS)
        {
            if (IsName(in_interval, unit.m_odbcName))
            {
                return vireo_wstring(unit.m_unit);
            }
        }
        // A unit that isn't an ODBC name is passed on as written, so a plain day ends up as 'day'.
        return in_interval;
    }

    void TQReplacer::WrapDateExpression(vireo_wstring& io_expression) const
    {
        // The cast lets the date functions take an argument written as text or as a timestamp.
        io_expression = Concat({vireo_wstring(L"CAST("), io_expression, vireo_wstring(L" AS DATE)")});
    }

    void TQReplacer::WrapTimestampExpression(vireo_wstring& io_expression) const
    {
        io_expression =
            Concat({vireo_wstring(L"CAST("), io_expression, vireo_wstring(L" AS TIMESTAMP)")});
    }
}
}
