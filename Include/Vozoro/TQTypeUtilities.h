#ifndef VIREO_VOZORO_TQTYPEUTILITIES_H
#define VIREO_VOZORO_TQTYPEUTILITIES_H

#include <string>

#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Vozoro
{
    struct VozoroSettings;

    // Between the type names the service prints (varchar(20), decimal(10,2),
    // array<int>) and ODBC SQL type codes and names. Names compare ignoring
    // ASCII letter case unless an operation says otherwise. Stateless: each
    // lookup builds its own table, so any thread may call any operation.
    class TQTypeUtilities
    {
    public:
        // How the driver describes a column of one type, the same in SQLColumns
        // on every metadata road, in SQLDescribeParam and for a result column.
        struct ColumnType
        {
            vireo_int16 m_sqlType;
            // Canonical and rectified: "decimal", "integer", "string", "array", ...
            std::string m_typeName;
            // Characters of a character type, bytes of a binary one; -1 for
            // every other type.
            vireo_int32 m_length;
            // Of a decimal: the declared ones, else 38 and 0.
            vireo_int16 m_precision;
            vireo_int16 m_scale;
            // Of a decimal: whether the type text or the service gave the
            // precision.
            bool m_hasPrecision;
            // The type gives its values no length: m_length is a setting's
            // (a string or a varchar without one, binary data, complex types
            // and names the driver does not know).
            bool m_isUnbounded;
        };

        // in_char lowered when it is an ASCII letter. Names fold only ASCII,
        // which keeps an answer the same under every process locale (a
        // Turkish one folds "I" elsewhere).
        static char LowerAscii(char in_char)
        {
            return (('A' <= in_char) && (in_char <= 'Z')) ? static_cast<char>(in_char - 'A' + 'a') : in_char;
        }

        // Whether two names are the same but for the case of ASCII letters.
        static bool EqualsIgnoringCase(const std::string& in_left, const std::string& in_right);

        // What a catalog says of a column beside its type text: nothing.
        static constexpr vireo_int32 NO_PRECISION = -1;

        // The description of a column of in_typeText as the service writes
        // it (varchar(20), decimal(10,2), array<int>, double precision). A
        // result column passes the precision and scale the service gives it
        // as well, a catalog column NO_PRECISION and 0. The standard
        // spellings the service keeps as written (double precision,
        // numeric(10, 2), text, character varying(n), character(n), bit)
        // are the types they name. A character type without a length of
        // its own, and every name the driver does not know, is text of
        // "StringColumnLength" characters, and an unbounded
        // varchar is named "string", as the service names such columns of
        // its results.
        static ColumnType DescribeColumnType(const std::string& in_typeText, vireo_int32 in_precision,
                                             vireo_int32 in_scale, const VozoroSettings& in_settings);

        // The part before the first '<', else before the first '(', else the
        // whole name; nothing trimmed, case kept.
        static std::string CanonicalizeTypeName(const std::string& in_typeName);

        // int -> integer, binary -> varbinary, row -> struct; any other name
        // as given.
        static std::string RectifyTypeName(const std::string& in_typeName);

        // "string" for varchar longer than 65535; any other name as given.
        static std::string RectifyTypeName(const std::string& in_typeName, vireo_int32 in_length);

        // char, wchar, varchar, wvarchar and their SQL_ names.
        static bool IsCharacterType(const std::string& in_typeName);

        // array, map, struct, row; the whole name is compared, so pass a
        // canonical one.
        static bool IsComplexType(const std::string& in_typeName);

        // 1 for the fixed character types, 65535 for every other name.
        static vireo_uint16 GetDefaultCharacterLength(const std::string& in_typeName);

        // The first number of a type written with (n) or (p,s): false when
        // there is none that reads as a number.
        static bool ReadDeclaredLength(const std::string& in_typeText, vireo_int32& out_length);

        // The n of a character type written with (n); the type's default when
        // there is none or it does not parse; -1 for a non-character type.
        static vireo_int32 ExtractCharacterColMaxLen(const std::string& in_typeName);

        // Overwrites io_precision and io_scale with the (p,s) of a decimal
        // type name. Each is stored as soon as it parses, so a scale that does
        // not parse leaves the new precision with the caller's scale; anything
        // else leaves the caller's defaults.
        static void ExtractDecimalPrecisionAndScale(const std::string& in_typeName,
                                                    vireo_int16& io_precision,
                                                    vireo_int16& io_scale);

        // The ODBC SQL type code of a column of this type; names the service
        // has but ODBC lacks (json, time, row, intervals) are character data.
        static vireo_int16 MapVozoroTypeNameToSqlType(const std::string& in_typeName,
                                                      const VozoroSettings& in_settings);

        // The type to cast to for an ODBC SQL type name such as SQL_VARCHAR(20).
        // Raises ErrorException "TQInvalidSqlType" (HY004) with the name as
        // given when the service has no such type.
        static std::string MapSqlTypeNameToVozoroTypeName(const std::string& in_sqlTypeName);

        // Whether the name is "time" or "time(p)": character data whose
        // precision from the service counts fraction digits, not characters.
        static bool IsTimeOfDayType(const std::string& in_typeName);

        // The characters of a time of day with that many fraction digits,
        // "HH:MM:SS" and "." and the digits; a negative count as none.
        static vireo_uint64 GetTimeOfDayLength(vireo_int32 in_fractionDigits);

        // 16385 array, 16386 map, 16387 struct, 16388 row, else 0, by a
        // case-sensitive prefix test of the whole type text.
        static vireo_int16 GetUserDefinedDataType(const Support::vireo_wstring& in_typeName);

    private:
        TQTypeUtilities() = delete;
    };
}
}

#endif
