/*
 * Translates between the service's type names, ODBC type names and SQL type codes, and works out
 * the length, precision and scale of a column from its type text. DescribeColumnType brings most
 * of this together: it normalizes the text, looks up the code and then fills in the sizes by kind
 * of type. Small helpers read the number in parentheses or cut a type down to its bare name, and
 * most checks expect that bare name. Names are compared without regard to ASCII case. The
 * functions keep no state between calls; settings come in as an argument.
 */
#include "Vozoro/TQTypeUtilities.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <vector>

#include "Support/DiagState.h"
#include "Support/ErrorException.h"
#include "Support/NumberConversionException.h"
#include "Support/NumberConverter.h"
#include "Vozoro/TQConstants.h"
#include "Vozoro/VozoroSettings.h"

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        using Support::vireo_wstring;

        // Compares as strcmp does, with a negative, zero or positive result, after folding both
        // sides. When one text begins with the other, the shorter comes first: char sorts before
        // character.
        int CompareIgnoringCase(const std::string& in_left, const std::string& in_right)
        {
            const std::string::size_type common = std::min(in_left.size(), in_right.size());
            for (std::string::size_type i = 0; i < common; ++i)
            {
                // Plain char may be signed, so the cast gives bytes above 127 the same order on
                // every platform.
                const unsigned char left = static_cast<unsigned char>(TQTypeUtilities::LowerAscii(in_left[i]));
                const unsigned char right = static_cast<unsigned char>(TQTypeUtilities::LowerAscii(in_right[i]));
                if (left != right)
                {
                    return (left < right) ? -1 : 1;
                }
            }
            if (in_left.size() == in_right.size())
            {
                return 0;
            }
            return (in_left.size() < in_right.size()) ? -1 : 1;
        }

        bool EqualsAnyIgnoringCase(const std::string& in_name,
                                   std::initializer_list<const char*> in_names)
        {
            for (const char* name : in_names)
            {
                if (TQTypeUtilities::EqualsIgnoringCase(in_name, name))
                {
                    return true;
                }
            }
            return false;
        }

        // Gives the maps below their order, and with it their idea of equal keys: VARCHAR finds
        // the entry stored as varchar. The comparison has to stay a strict ordering, as std::map
        // requires.
        struct IgnoringCaseLess
        {
            bool operator()(const std::string& in_left, const std::string& in_right) const
            {
                return CompareIgnoringCase(in_left, in_right) < 0;
            }
        };

        typedef std::map<std::string, vireo_int16, IgnoringCaseLess> SqlTypeByName;
        typedef std::map<std::string, std::string, IgnoringCaseLess> VozoroNameBySqlName;

        const vireo_int16 SQL_CHAR_CODE = 1;
        const vireo_int16 SQL_VARCHAR_CODE = 12;
        const vireo_int16 SQL_WCHAR_CODE = -8;
        const vireo_int16 SQL_WVARCHAR_CODE = -9;
        const vireo_int16 SQL_VARBINARY_CODE = -3;

        // What a character type gets when it declares no length: 1 for the char family and 65535
        // for the rest.
        const vireo_uint16 FIXED_CHARACTER_LENGTH = 1;
        const vireo_uint16 VARIABLE_CHARACTER_LENGTH = 65535;
        // Longer varchar columns are reported as "string".
        const vireo_int32 LONGEST_VARCHAR = 65535;

        const char* const TIME_TYPE_NAME = "time";
        // "HH:MM:SS"
        const vireo_uint64 TIME_OF_DAY_LENGTH = 8;
        // A time without a precision of its own has milliseconds, as the
        // service's results describe it.
        const vireo_int32 DEFAULT_TIME_FRACTION_DIGITS = 3;
        // "2024-02-29 23:59:59.999 UTC" and the like.
        const vireo_int32 TIMESTAMP_WITH_TIME_ZONE_LENGTH = 27;
        // The precision the service gives a character column of no length.
        const vireo_int32 UNBOUNDED_PRECISION = 2147483647;
        // Put into every column description as the starting precision, then replaced for decimals
        // whose precision is known.
        const vireo_int16 UNDECLARED_DECIMAL_PRECISION = 38;

        // The values are ODBC type codes. Names that aren't here, such as time, are treated as
        // varchar by LookUpVozoroTypeName.
        SqlTypeByName CreateVozoroTypeNameToSqlTypeMap(bool in_odbc2)
        {
            SqlTypeByName map;
            map["boolean"] = -7;
            map["tinyint"] = -6;
            map["smallint"] = 5;
            map[INT_TYPE_NAME] = 4;
            map[INTEGER_TYPE_NAME] = 4;
            map["bigint"] = -5;
            map["float"] = 7;
            map["real"] = 7;
            map["double"] = 8;
            map[DECIMAL_TYPE_NAME] = 3;
            // ODBC 2 and ODBC 3 use different codes for dates and timestamps, which is why the map
            // depends on the setting.
            map["date"] = in_odbc2 ? 9 : 91;
            map["timestamp"] = in_odbc2 ? 11 : 93;
            // Both binary names share the code -3, and DescribeColumnType tests that code to catch
            // the two of them at once.
            map[BINARY_TYPE_NAME] = -3;
            map[VARBINARY_TYPE_NAME] = -3;
            map[STRING_TYPE_NAME] = SQL_VARCHAR_CODE;
            map[CHAR_TYPE_NAME] = SQL_CHAR_CODE;
            map[VARCHAR_TYPE_NAME] = SQL_VARCHAR_CODE;
            // Arrays, maps and structs are reported as text, having no ODBC code of their own.
            map[ARRAY_TYPE_NAME] = SQL_VARCHAR_CODE;
            map[MAP_TYPE_NAME] = SQL_VARCHAR_CODE;
            map[STRUCT_TYPE_NAME] = SQL_VARCHAR_CODE;
            return map;
        }

        // The code of a name the map knows, false for any other; the
        // Unicode setting applies to both.
        bool LookUpVozoroTypeName(const std::string& in_typeName, const VozoroSettings& in_settings,
                                  vireo_int16& out_code)
        {
            // Built anew on each call, because its date and timestamp codes depend on the settings
            // passed in.
            const SqlTypeByName map = CreateVozoroTypeNameToSqlTypeMap(in_settings.m_odbc2Behaviour);
            const SqlTypeByName::const_iterator found = map.find(in_typeName);
            // The code is set even for an unknown name, so callers that ignore the result still
            // get a usable one.
            out_code = (map.end() == found) ? SQL_VARCHAR_CODE : found->second;
            // Applied after the lookup, so that the varchar used for unknown names changes as
            // well: 1 becomes -8 and 12 becomes -9.
            if (in_settings.m_useSqlUnicodeTypes)
            {
                if (SQL_CHAR_CODE == out_code)
                {
                    out_code = SQL_WCHAR_CODE;
                }
                else if (SQL_VARCHAR_CODE == out_code)
                {
                    out_code = SQL_WVARCHAR_CODE;
                }
            }
            return map.end() != found;
        }

        // The number a type text declares first, as the 20 of varchar(20)
        // or the 6 of time(6); false when it declares none that parses.
        bool ReadDeclaredNumber(const std::string& in_typeText, vireo_int32& out_number)
        {
            // Takes the first parenthesis wherever it stands, so array<varchar(20)> yields 20.
            // Callers must check the kind of type before they trust the number.
            const std::string::size_type open = in_typeText.find('(');
            if (std::string::npos == open)
            {
                return false;
            }
            // Stopping at a comma or a parenthesis makes decimal(10,2) yield 10 and varchar(20)
            // yield 20.
            const std::string::size_type close = in_typeText.find_first_of(",)", open + 1);
            if (std::string::npos == close)
            {
                return false;
            }
            try
            {
                // When the conversion throws, the assignment doesn't happen and the caller's value
                // stays as it was.
                out_number =
                    Support::NumberConverter::ConvertStringToInt32(in_typeText.substr(open + 1, close - open - 1), true);
                return true;
            }
            catch (const Support::NumberConversionException&)
            {
                return false;
            }
        }

        bool IsBlank(char in_char)
        {
            return (' ' == in_char) || ('\t' == in_char) || ('\n' == in_char) || ('\r' == in_char);
        }

        // The standard SQL spellings that the service keeps as they were
        // written, and the names of its own they stand for; some take a
        // length or a precision and scale after them.
        const struct
        {
            const char* m_spelling;
            const char* m_name;
            // When false, the spelling is replaced only if nothing follows the name: bit becomes
            // boolean, but bit(8) is left alone.
            bool m_takesArguments;
        } STANDARD_SPELLINGS[] = {
            {"double precision", "double", false},
            {"numeric", DECIMAL_TYPE_NAME, true},
            {"text", VARCHAR_TYPE_NAME, false},
            {"character varying", VARCHAR_TYPE_NAME, true},
            {"character", CHAR_TYPE_NAME, true},
            // What a client writes for a column of truth values.
            {"bit", "boolean", false},
        };

        // The type text in the service's own names: the words of the name
        // one blank apart, a standard spelling as the name it stands for
        // (double precision as double, numeric(10, 2) as decimal(10,2)), no
        // blanks inside the length or precision and scale that follow.
        std::string StandardTypeText(const std::string& in_typeText)
        {
            // Only the outer name is standardized. In array<numeric(10, 2)> the name ends at the
            // angle bracket, and what is inside stays as written.
            const std::string::size_type cut = in_typeText.find_first_of("<(");
            const std::string::size_type nameEnd = (std::string::npos == cut) ? in_typeText.size() : cut;
            std::string name;
            // A run of blanks becomes one and blanks at the front are dropped, so that "double
            // precision" matches its row in the table.
            for (std::string::size_type i = 0; i < nameEnd; ++i)
            {
                if (!IsBlank(in_typeText[i]))
                {
                    name += in_typeText[i];
                }
                else if (!name.empty() && (' ' != name.back()))
                {
                    name += ' ';
                }
            }
            // Removes the blank left before a parenthesis. Without this, "numeric (10, 2)" would
            // be compared as "numeric " and miss its row.
            if (!name.empty() && (' ' == name.back()))
            {
                name.pop_back();
            }
            std::string rest = in_typeText.substr(nameEnd);
            for (const auto& spelling : STANDARD_SPELLINGS)
            {
                // The whole name is compared, so character can't match character varying and the
                // order of the rows doesn't matter.
                if (TQTypeUtilities::EqualsIgnoringCase(name, spelling.m_spelling) &&
                    (rest.empty() || spelling.m_takesArguments))
                {
                    name = spelling.m_name;
                    break;
                }
            }
            // Blanks go only up to the closing parenthesis. Text after it is kept, as in
            // timestamp( 3 ) with time zone, which becomes timestamp(3) with time zone.
            const std::string::size_type close = rest.find(')');
            if (!rest.empty() && ('(' == rest[0]) && (std::string::npos != close))
            {
                std::string arguments;
                for (std::string::size_type i = 0; i <= close; ++i)
                {
                    if (!IsBlank(rest[i]))
                    {
                        arguments += rest[i];
                    }
                }
                rest = arguments + rest.substr(close + 1);
            }
            return name + rest;
        }

        // Covers the narrow and the Unicode codes, so that callers needn't know whether the
        // Unicode setting has changed them.
        bool IsCharacterCode(vireo_int16 in_code)
        {
            return (SQL_CHAR_CODE == in_code) || (SQL_VARCHAR_CODE == in_code) || (SQL_WCHAR_CODE == in_code) ||
                   (SQL_WVARCHAR_CODE == in_code);
        }

        VozoroNameBySqlName CreateSqlTypeNameToVozoroTypeName()
        {
            // Written without the SQL_ prefix, which the second loop below adds. TYPE_DATE thus
            // also serves SQL_TYPE_DATE.
            static const char* const ROWS[][2] = {
                {"BIT", "boolean"},
                {"TINYINT", "tinyint"},
                {"SMALLINT", "smallint"},
                {"INTEGER", "integer"},
                {"BIGINT", "bigint"},
                {"FLOAT", "float"},
                {"REAL", "real"},
                {"DOUBLE", "double"},
                {"DECIMAL", "decimal"},
                {"DATE", "date"},
                {"TYPE_DATE", "date"},
                {"TIMESTAMP", "timestamp"},
                {"TYPE_TIMESTAMP", "timestamp"},
                {"VARBINARY", "varbinary"},
                {"CHAR", "char"},
                {"WCHAR", "char"},
                {"VARCHAR", "varchar"},
                {"WVARCHAR", "varchar"},
            };
            VozoroNameBySqlName map;
            for (const auto& row : ROWS)
            {
                map[row[0]] = row[1];
            }
            // Enters each row again with the prefix, so an application can write either VARCHAR or
            // SQL_VARCHAR.
            for (const auto& row : ROWS)
            {
                map[std::string("SQL_") + row[0]] = row[1];
            }
            return map;
        }
    } // namespace

    bool TQTypeUtilities::EqualsIgnoringCase(const std::string& in_left, const std::string& in_right)
    {
        // The sizes are compared first, which settles most mismatches without going through the
        // characters.
        return (in_left.size() == in_right.size()) && (0 == CompareIgnoringCase(in_left, in_right));
    }

    // Cuts off everything from the type's arguments on: varchar(20) gives varchar and row(a
    // integer) gives row. A name with neither bracket comes back whole, since substr then gets
    // npos.
    std::string TQTypeUtilities::CanonicalizeTypeName(const std::string& in_typeName)
    {
        // The angle bracket is looked for first. Cutting array<decimal(10,2)> at the parenthesis
        // would leave array<decimal.
        std::string::size_type cut = in_typeName.find('<');
        if (std::string::npos == cut)
        {
            cut = in_typeName.find('(');
        }
        return in_typeName.substr(0, cut);
    }

    // Maps synonyms to the one name that is reported. It expects a bare name, and other names come
    // back unchanged, including their case.
    std::string TQTypeUtilities::RectifyTypeName(const std::string& in_typeName)
    {
        if (EqualsIgnoringCase(in_typeName, INT_TYPE_NAME))
        {
            return INTEGER_TYPE_NAME;
        }
        if (EqualsIgnoringCase(in_typeName, BINARY_TYPE_NAME))
        {
            return VARBINARY_TYPE_NAME;
        }
        if (EqualsIgnoringCase(in_typeName, ROW_TYPE_NAME))
        {
            return STRUCT_TYPE_NAME;
        }
        return in_typeName;
    }

    std::string TQTypeUtilities::RectifyTypeName(const std::string& in_typeName,
                                                 vireo_int32 in_length)
    {
        // The limit itself still counts as varchar: 65535 keeps the name and 65536 becomes string.
        if (EqualsIgnoringCase(in_typeName, VARCHAR_TYPE_NAME) && (in_length > LONGEST_VARCHAR))
        {
            return STRING_TYPE_NAME;
        }
        return in_typeName;
    }

    // Expects a name without arguments, so varchar(20) is not recognized; callers pass it through
    // CanonicalizeTypeName first. The service's string type isn't in the list either.
    bool TQTypeUtilities::IsCharacterType(const std::string& in_typeName)
    {
        return EqualsAnyIgnoringCase(in_typeName,
                                     {CHAR_TYPE_NAME, WCHAR_TYPE_NAME, VARCHAR_TYPE_NAME,
                                      WVARCHAR_TYPE_NAME, "SQL_CHAR", "SQL_WCHAR", "SQL_VARCHAR",
                                      "SQL_WVARCHAR"});
    }

    bool TQTypeUtilities::IsComplexType(const std::string& in_typeName)
    {
        return EqualsAnyIgnoringCase(
            in_typeName, {ARRAY_TYPE_NAME, MAP_TYPE_NAME, STRUCT_TYPE_NAME, ROW_TYPE_NAME});
    }

    // Any name outside the char family gets the variable length, even one that isn't a character
    // type, so the caller has to check that beforehand.
    vireo_uint16 TQTypeUtilities::GetDefaultCharacterLength(const std::string& in_typeName)
    {
        return EqualsAnyIgnoringCase(in_typeName,
                                     {CHAR_TYPE_NAME, WCHAR_TYPE_NAME, "SQL_CHAR", "SQL_WCHAR"})
                   ? FIXED_CHARACTER_LENGTH
                   : VARIABLE_CHARACTER_LENGTH;
    }

    bool TQTypeUtilities::ReadDeclaredLength(const std::string& in_typeText, vireo_int32& out_length)
    {
        return ReadDeclaredNumber(in_typeText, out_length);
    }

    // Gives 20 for varchar(20), 1 for a plain char, 65535 for a plain varchar and -1 for a type
    // that holds no characters.
    vireo_int32 TQTypeUtilities::ExtractCharacterColMaxLen(const std::string& in_typeName)
    {
        const std::string canonical = CanonicalizeTypeName(in_typeName);
        if (!IsCharacterType(canonical))
        {
            return -1;
        }
        const vireo_int32 defaultLength =
            static_cast<vireo_int32>(GetDefaultCharacterLength(canonical));

        vireo_int32 length = 0;
        return ReadDeclaredNumber(in_typeName, length) ? length : defaultLength;
    }

    // Both numbers are read and written: the caller fills in its defaults, which stay when the
    // type isn't a decimal or has no arguments to read.
    void TQTypeUtilities::ExtractDecimalPrecisionAndScale(const std::string& in_typeName,
                                                          vireo_int16& io_precision,
                                                          vireo_int16& io_scale)
    {
        const std::string canonical = CanonicalizeTypeName(in_typeName);
        if (!EqualsAnyIgnoringCase(canonical, {DECIMAL_TYPE_NAME, "SQL_DECIMAL"}))
        {
            return;
        }
        const vireo_wstring name = vireo_wstring::CreateFromUTF8(in_typeName);
        vireo_int32 position = 0;
        name.Tokenize(position, vireo_wstring(L"("));
        // A negative position means the text ended early. Each of the three checks returns before
        // either number has been touched.
        if (position < 0)
        {
            return;
        }
        const vireo_wstring precisionText = name.Tokenize(position, vireo_wstring(L","));
        if (position < 0)
        {
            return;
        }
        const vireo_wstring scaleText = name.Tokenize(position, vireo_wstring(L")"));
        if (position < 0)
        {
            return;
        }
        try
        {
            io_precision =
                Support::NumberConverter::ConvertStringToInt16(precisionText.GetAsUTF8(), true);
            io_scale = Support::NumberConverter::ConvertStringToInt16(scaleText.GetAsUTF8(), true);
        }
        catch (const Support::NumberConversionException&)
        {
            // Whatever parsed before the failure stays.
        }
    }

    // Ignores whether the name was known, so an unfamiliar type is mapped to varchar, or to its
    // Unicode form when the setting asks for it.
    vireo_int16 TQTypeUtilities::MapVozoroTypeNameToSqlType(const std::string& in_typeName,
                                                            const VozoroSettings& in_settings)
    {
        vireo_int16 code = 0;
        LookUpVozoroTypeName(CanonicalizeTypeName(in_typeName), in_settings, code);
        return code;
    }

    // Sets defaults first, then runs one branch for the kind of type, and finally gives text
    // without a length the configured one. in_typeText may use standard spellings; in_precision
    // may be NO_PRECISION when the service gave none.
    TQTypeUtilities::ColumnType TQTypeUtilities::DescribeColumnType(const std::string& in_typeText,
                                                                    vireo_int32 in_precision, vireo_int32 in_scale,
                                                                    const VozoroSettings& in_settings)
    {
        // Comes first because the tests below know only the service's names. "numeric(10, 2)"
        // turns into decimal(10,2) and so reaches the decimal branch.
        const std::string typeText = StandardTypeText(in_typeText);
        const std::string canonical = CanonicalizeTypeName(typeText);
        ColumnType type;
        const bool isKnown = LookUpVozoroTypeName(canonical, in_settings, type.m_sqlType);
        type.m_typeName = RectifyTypeName(canonical);
        // Stays -1 for types that no branch below gives a length, such as integer or date.
        type.m_length = -1;
        type.m_precision = UNDECLARED_DECIMAL_PRECISION;
        type.m_scale = 0;
        type.m_hasPrecision = false;
        type.m_isUnbounded = false;
        vireo_int32 declared = 0;
        const bool hasDeclared = ReadDeclaredNumber(typeText, declared);
        // A result column's precision, where the service gives one.
        const vireo_int32 precision = (NO_PRECISION == in_precision) ? 0 : in_precision;

        if (IsCharacterType(canonical))
        {
            // A length in the type text wins over the service's precision. A precision of
            // 2147483647 stands for no length and becomes 0, just like a missing one.
            type.m_length = hasDeclared ? declared : ((precision < UNBOUNDED_PRECISION) ? precision : 0);
            // A char without a positive length gets 1, so it can't be taken for unbounded in the
            // next step.
            if ((type.m_length <= 0) && (FIXED_CHARACTER_LENGTH == GetDefaultCharacterLength(canonical)))
            {
                type.m_length = FIXED_CHARACTER_LENGTH;
            }
            type.m_isUnbounded = (type.m_length <= 0);
            // Reports long or unbounded varchar columns as string. varchar(70000) becomes string
            // but keeps its length of 70000, while a varchar without a length gets the configured
            // one at the end.
            if (type.m_isUnbounded || (type.m_length > LONGEST_VARCHAR))
            {
                // Passing one more than the limit forces the change of name. The real length
                // wouldn't do, since it may be 0 here.
                type.m_typeName = RectifyTypeName(canonical, LONGEST_VARCHAR + 1);
            }
        }
        else if (IsComplexType(canonical))
        {
            type.m_isUnbounded = true;
            // Complex types have a length setting of their own, which is why the last step leaves
            // them out.
            type.m_length = in_settings.m_complexTypeColumnLength;
        }
        else if (IsTimeOfDayType(canonical))
        {
            // This branch has to come before the one for unknown names, since the type map has no
            // entry for time. time(6) gives 8 + 1 + 6 = 15, and a time with no precision from
            // either source gives 8 + 1 + 3 = 12.
            const vireo_int32 digits =
                hasDeclared ? declared : ((NO_PRECISION == in_precision) ? DEFAULT_TIME_FRACTION_DIGITS : precision);
            type.m_length = static_cast<vireo_int32>(GetTimeOfDayLength(digits));
        }
        else if (EqualsIgnoringCase(canonical, TIMESTAMP_WITH_TIME_ZONE_TYPE_NAME))
        {
            type.m_length = TIMESTAMP_WITH_TIME_ZONE_LENGTH;
        }
        else if (SQL_VARBINARY_CODE == type.m_sqlType)
        {
            // Binary columns take their length from a separate setting. Their code isn't a
            // character code, so the last step doesn't overwrite it.
            type.m_isUnbounded = true;
            type.m_length = in_settings.m_binaryColumnLength;
        }
        else if (EqualsIgnoringCase(canonical, DECIMAL_TYPE_NAME))
        {
            // The type text's precision and scale, else the service's.
            if (0 < precision)
            {
                // The service's scale is used only along with a positive precision; otherwise the
                // pair stays at 38 and 0.
                type.m_precision = static_cast<vireo_int16>(precision);
                type.m_scale = static_cast<vireo_int16>(in_scale);
            }
            // Runs after the service's values are in place, so that a precision and scale written
            // in the type text override them.
            ExtractDecimalPrecisionAndScale(typeText, type.m_precision, type.m_scale);
            // A spelling the service keeps as written (numeric) gets no
            // precision of the service's: the default is the type's then.
            type.m_hasPrecision = (0 < precision) || hasDeclared ||
                                  !EqualsIgnoringCase(CanonicalizeTypeName(in_typeText), canonical.c_str());
        }
        else if (!isKnown || EqualsIgnoringCase(canonical, STRING_TYPE_NAME))
        {
            // Text of no length: a string, or a name the service keeps as it
            // was written (double precision, text, numeric(10,2)).
            type.m_isUnbounded = true;
        }
        // Reached by string, by varchar without a length and by unknown names.
        if (type.m_isUnbounded && IsCharacterCode(type.m_sqlType) && !IsComplexType(canonical))
        {
            type.m_length = in_settings.m_stringColumnLength;
        }
        return type;
    }

    // Arguments are ignored in the lookup, so SQL_DECIMAL(10,2) finds decimal. They are missing
    // from the result too, and a caller that needs them must read them from its own text.
    std::string TQTypeUtilities::MapSqlTypeNameToVozoroTypeName(const std::string& in_sqlTypeName)
    {
        const VozoroNameBySqlName map = CreateSqlTypeNameToVozoroTypeName();
        const VozoroNameBySqlName::const_iterator found =
            map.find(CanonicalizeTypeName(in_sqlTypeName));
        if (map.end() == found)
        {
            // The message gets the full text as written, including any length.
            std::vector<vireo_wstring> parameters(1, vireo_wstring::CreateFromUTF8(in_sqlTypeName));
            throw Support::ErrorException(Support::DIAG_INVALID_SQL_DATA_TYPE, TQ_MESSAGE_COMPONENT,
                                          vireo_wstring(L"TQInvalidSqlType"), parameters);
        }
        return found->second;
    }

    // Accepts arguments, so both time and time(6) match. Names that merely begin with time, such
    // as timestamp, don't.
    bool TQTypeUtilities::IsTimeOfDayType(const std::string& in_typeName)
    {
        return EqualsIgnoringCase(CanonicalizeTypeName(in_typeName), TIME_TYPE_NAME);
    }

    // The 1 is for the decimal point: 3 digits give 8 + 1 + 3 = 12. With zero or fewer digits
    // there is no point, and the length stays 8.
    vireo_uint64 TQTypeUtilities::GetTimeOfDayLength(vireo_int32 in_fractionDigits)
    {
        return (in_fractionDigits > 0)
                   ? TIME_OF_DAY_LENGTH + 1 + static_cast<vireo_uint64>(in_fractionDigits)
                   : TIME_OF_DAY_LENGTH;
    }

    vireo_int16 TQTypeUtilities::GetUserDefinedDataType(const Support::vireo_wstring& in_typeName)
    {
        static const struct
        {
            const wchar_t* m_prefix;
            vireo_int16 m_code;
        } PREFIXES[] = {
            {L"array", 16385},
            {L"map", 16386},
            {L"struct", 16387},
            {L"row", 16388},
        };
        for (const auto& prefix : PREFIXES)
        {
            // A prefix is enough because the name may carry its element types, as in
            // array<integer>. No prefix here begins with another, so the order of the rows doesn't
            // matter.
            if (in_typeName.StartsWith(vireo_wstring(prefix.m_prefix)))
            {
                return prefix.m_code;
            }
        }
        // Zero says that the name isn't one of the complex types above.
        return 0;
    }
}
}
