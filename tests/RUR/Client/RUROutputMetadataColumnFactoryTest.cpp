/*
 * Compares the result columns that the factory builds for metadata tables with golden lists kept
 * in a compact text form. Golden() holds the ODBC 3 columns of a table and what differs under the
 * other interfaces; ResolveGolden turns an entry into the expected text and Describe turns a built
 * column into the same form, so one vector comparison covers a whole table. Limits and environment
 * are state of the fixture and have to be set before Build, which also keeps the built columns for
 * closer checks. Further tests cover sizes per tag, positions, overrides from a source, and what
 * the caller's vector holds after a failure.
 */
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MetadataSourceTestHelpers.h"
#include "RUR/RURDataEngine.h"
#include "RUR/RUROutputMetadataColumnFactory.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using namespace RURTestHelpers;

namespace
{
    // Maps a zero-based position in the ODBC 3 list to the name used there instead. Type,
    // nullability and length stay as they are: { 6, "PRECISION" } for MDT_COLUMNS turns
    // "COLUMN_SIZE I Y" into "PRECISION I Y". Inserting a column into a list shifts the positions
    // after it, so the renames have to move along.
    typedef std::map<std::size_t, std::string> Renames;

    // One catalog table as the documentation of the catalog results lists
    // it. A column reads "NAME TYPE NULLABLE [LENGTH] [NULL]": the type
    // with "u" when unsigned, Y or N for nullable, the length of character
    // columns (cat, sch, tab, proc, col, user and ident stand for the
    // connection's maximum lengths), and NULL for an always-NULL column.
    struct GoldenTable
    {
        RURMetadataTableID m_tableID;
        // The base list, in result order. The ODBC 2 and JDBC expectations are this list with
        // renames, so a changed type or length here changes them as well.
        std::vector<std::string> m_odbc3;
        Renames m_odbc2;
        // Applied to the ODBC 3 names, not on top of m_odbc2. It is filled for MDT_TYPE_INFO
        // alone, where JDBC takes PRECISION and AUTO_INCREMENT but keeps FIXED_PREC_SCALE and
        // NUM_PREC_RADIX, which ODBC 2 renames.
        Renames m_jdbc;
        // Empty: the ODBC 3 columns with m_oledbRenames.
        std::vector<std::string> m_oledb;
        // Ignored when m_oledb is filled. When both are empty, as for MDT_SUPER_TYPES, OLE DB is
        // expected to show the ODBC 3 columns unchanged.
        Renames m_oledbRenames;
    };

    // The names that ODBC 2 gives to the catalog and schema columns of most tables. These strings
    // are initialised at program start and copied when Golden() first runs, so Golden() must not
    // be called from an initialiser that comes before them.
    const std::string TQ = "TABLE_QUALIFIER";
    const std::string TO = "TABLE_OWNER";

    const std::vector<GoldenTable>& Golden()
    {
        // Built on the first call and shared by later ones. The entries are positional aggregates
        // in member order (ID, ODBC 3, ODBC 2, JDBC, OLE DB, OLE DB renames), so an empty {} holds
        // the place of a member; dropping one in the middle would shift the following lists into
        // the wrong member.
        static const std::vector<GoldenTable> golden = {
            { MDT_TABLES,
              { "TABLE_CAT WV Y cat", "TABLE_SCHEM WV Y sch", "TABLE_NAME WV Y tab",
                "TABLE_TYPE WV Y 32", "REMARKS WV Y 254" },
              { { 0, TQ }, { 1, TO } },
              {},
              { "TABLE_CATALOG WV Y cat", "TABLE_SCHEMA WV Y sch", "TABLE_NAME WV Y tab",
                "TABLE_TYPE WV Y 32", "TABLE_GUID GUID N NULL", "DESCRIPTION WV Y 254",
                "TABLE_PROPID Iu N NULL", "DATE_CREATED TS Y NULL", "DATE_MODIFIED TS Y NULL" },
              {} },
            { MDT_CATALOGS_ONLY,
              { "TABLE_CAT WV Y cat", "TABLE_SCHEM WV Y sch NULL", "TABLE_NAME WV Y tab NULL",
                "TABLE_TYPE WV Y 32 NULL", "REMARKS WV Y 254 NULL" },
              { { 0, TQ }, { 1, TO } },
              {},
              { "CATALOG_NAME WV Y cat", "DESCRIPTION WV Y 254" },
              {} },
            { MDT_SCHEMAS_ONLY,
              { "TABLE_CAT WV Y cat NULL", "TABLE_SCHEM WV Y sch", "TABLE_NAME WV Y tab NULL",
                "TABLE_TYPE WV Y 32 NULL", "REMARKS WV Y 254 NULL" },
              { { 0, TQ }, { 1, TO } },
              {},
              { "TABLE_CATALOG WV Y cat NULL", "TABLE_SCHEMA WV Y sch", "SCHEMA_OWNER WV N user NULL",
                "DEFAULT_CHARACTER_SET_CATALOG WC N cat NULL",
                "DEFAULT_CHARACTER_SET_SCHEMA WC N sch NULL",
                "DEFAULT_CHARACTER_SET_NAME WC N 128 NULL" },
              {} },
            { MDT_TABLE_TYPES_ONLY,
              { "TABLE_CAT WV Y cat NULL", "TABLE_SCHEM WV Y sch NULL", "TABLE_NAME WV Y tab NULL",
                "TABLE_TYPE WV Y 32", "REMARKS WV Y 254 NULL" },
              { { 0, TQ }, { 1, TO } },
              {},
              {},
              { { 0, "TABLE_CATALOG" }, { 1, "TABLE_SCHEMA" }, { 4, "DESCRIPTION" } } },
            { MDT_TABLE_PRIVILEGES,
              { "TABLE_CAT WV Y cat", "TABLE_SCHEM WV Y sch", "TABLE_NAME WV N tab",
                "GRANTOR WV Y user", "GRANTEE WV N user", "PRIVILEGE WV N 32",
                "IS_GRANTABLE WV Y 3" },
              { { 0, TQ }, { 1, TO } },
              {},
              { "GRANTOR WV Y user", "GRANTEE WV N user", "TABLE_CATALOG WV Y cat",
                "TABLE_SCHEMA WV Y sch", "TABLE_NAME WV N tab", "PRIVILEGE_TYPE WV N 32",
                "IS_GRANTABLE WV Y 3" },
              {} },
            { MDT_COLUMNS,
              { "TABLE_CAT WV Y cat", "TABLE_SCHEM WV Y sch", "TABLE_NAME WV N tab",
                "COLUMN_NAME WV N col", "DATA_TYPE SI N", "TYPE_NAME WV N 128", "COLUMN_SIZE I Y",
                "BUFFER_LENGTH I Y", "DECIMAL_DIGITS SI Y", "NUM_PREC_RADIX SI Y", "NULLABLE SI N",
                "REMARKS WV Y 254", "COLUMN_DEF WV Y 4000", "SQL_DATA_TYPE SI N",
                "SQL_DATETIME_SUB SI Y", "CHAR_OCTET_LENGTH I Y", "ORDINAL_POSITION I N",
                "IS_NULLABLE WV Y 254", "USER_DATA_TYPE SIu N" },
              { { 0, TQ }, { 1, TO }, { 6, "PRECISION" }, { 7, "LENGTH" }, { 8, "SCALE" },
                { 9, "RADIX" } },
              {},
              { "TABLE_CATALOG WV Y cat", "TABLE_SCHEMA WV Y sch", "TABLE_NAME WV N tab",
                "COLUMN_NAME WV N col", "TABLE_GUID GUID N NULL", "COLUMN_PROPID Iu N NULL",
                "ORDINAL_POSITION I N", "COLUMN_HASDEFAULT BIT N NULL", "COLUMN_DEFAULT WV Y 4000",
                "COLUMN_FLAGS Iu N NULL", "IS_NULLABLE WV Y 254", "DATA_TYPE SI N",
                "TYPE_GUID GUID N NULL", "CHARACTER_MAXIMUM_LENGTH Iu Y NULL",
                "CHARACTER_OCTET_LENGTH I Y", "NUMERIC_PRECISION I Y NULL",
                "NUMERIC_SCALE SI Y NULL", "DATETIME_PRECISION Iu Y NULL",
                "CHARACTER_SET_CATALOG WV Y cat NULL", "CHARACTER_SET_SCHEMA WV Y sch NULL",
                "CHARACTER_SET_NAME WV Y 128 NULL", "COLLATION_CATALOG WV Y cat NULL",
                "COLLATION_SCHEMA WV Y sch NULL", "COLLATION_NAME WV Y 128 NULL",
                "DOMAIN_CATALOG WV Y cat NULL", "DOMAIN_SCHEMA WV Y sch NULL",
                "DOMAIN_NAME WV Y 128 NULL", "DESCRIPTION WV Y 254", "UNSIGNED_ATTRIBUTE SI Y" },
              {} },
            { MDT_COLUMN_PRIVILEGES,
              { "TABLE_CAT WV Y cat", "TABLE_SCHEM WV Y sch", "TABLE_NAME WV N tab",
                "COLUMN_NAME WV N col", "GRANTOR WV Y user", "GRANTEE WV N user",
                "PRIVILEGE WV N 32", "IS_GRANTABLE WV Y 3" },
              { { 0, TQ }, { 1, TO } },
              {},
              { "GRANTOR WV Y user", "GRANTEE WV N user", "TABLE_CATALOG WV Y cat",
                "TABLE_SCHEMA WV Y sch", "TABLE_NAME WV N tab", "COLUMN_NAME WV N col",
                "TABLE_GUID GUID N NULL", "COLUMN_PROPID Iu N NULL", "PRIVILEGE_TYPE WV N 32",
                "IS_GRANTABLE WV Y 3" },
              {} },
            { MDT_FOREIGN_KEYS,
              { "PKTABLE_CAT WV Y cat", "PKTABLE_SCHEM WV Y sch", "PKTABLE_NAME WV N tab",
                "PKCOLUMN_NAME WV N col", "FKTABLE_CAT WV Y cat", "FKTABLE_SCHEM WV Y sch",
                "FKTABLE_NAME WV N tab", "FKCOLUMN_NAME WV N col", "KEY_SEQ SI N",
                "UPDATE_RULE SI Y", "DELETE_RULE SI Y", "FK_NAME WV Y col", "PK_NAME WV Y col",
                "DEFERRABILITY SI Y" },
              { { 0, "PKTABLE_QUALIFIER" }, { 1, "PKTABLE_OWNER" }, { 4, "FKTABLE_QUALIFIER" },
                { 5, "FKTABLE_OWNER" } },
              {},
              { "PK_TABLE_CATALOG WV Y cat", "PK_TABLE_SCHEMA WV Y sch", "PK_TABLE_NAME WV N tab",
                "PK_COLUMN_NAME WV N col", "PK_COLUMN_GUID GUID N NULL",
                "PK_COLUMN_PROPID Iu N NULL", "FK_TABLE_CATALOG WV Y cat",
                "FK_TABLE_SCHEMA WV Y sch", "FK_TABLE_NAME WV N tab", "FK_COLUMN_NAME WV N col",
                "FK_COLUMN_GUID GUID N NULL", "FK_COLUMN_PROPID Iu N NULL", "ORDINAL SI N",
                "UPDATE_RULE SI Y", "DELETE_RULE SI Y", "PK_NAME WV Y col", "FK_NAME WV Y col",
                "DEFERRABILITY SI Y" },
              {} },
            { MDT_PRIMARY_KEYS,
              { "TABLE_CAT WV Y cat", "TABLE_SCHEM WV Y sch", "TABLE_NAME WV N tab",
                "COLUMN_NAME WV N col", "KEY_SEQ SI N", "PK_NAME WV Y col" },
              { { 0, TQ }, { 1, TO } },
              {},
              { "TABLE_CATALOG WV Y cat", "TABLE_SCHEMA WV Y sch", "TABLE_NAME WV N tab",
                "COLUMN_NAME WV N col", "TABLE_GUID GUID N NULL", "COLUMN_PROPID Iu N NULL",
                "ORDINAL SI N", "PK_NAME WV Y col" },
              {} },
            { MDT_SPECIAL_COLUMNS,
              { "SCOPE SI Y", "COLUMN_NAME WV N col", "DATA_TYPE SI N", "TYPE_NAME WV N 128",
                "COLUMN_SIZE I Y", "BUFFER_LENGTH I Y", "DECIMAL_DIGITS SI Y",
                "PSEUDO_COLUMN SI Y" },
              { { 4, "PRECISION" }, { 5, "LENGTH" }, { 6, "SCALE" } },
              {},
              {},
              {} },
            { MDT_STATISTICS,
              { "TABLE_CAT WV Y cat", "TABLE_SCHEM WV Y sch", "TABLE_NAME WV N tab",
                "NON_UNIQUE SI Y", "INDEX_QUALIFIER WV Y ident", "INDEX_NAME WV Y col",
                "TYPE SI N", "ORDINAL_POSITION SI N", "COLUMN_NAME WV N col", "ASC_OR_DESC WC Y 1",
                "CARDINALITY I Y", "PAGES I Y", "FILTER_CONDITION WV Y col" },
              { { 0, TQ }, { 1, TO }, { 7, "SEQ_IN_INDEX" }, { 9, "COLLATION" } },
              {},
              {},
              { { 0, "TABLE_CATALOG" }, { 1, "TABLE_SCHEMA" } } },
            { MDT_PROCEDURES,
              { "PROCEDURE_CAT WV Y cat", "PROCEDURE_SCHEM WV Y sch", "PROCEDURE_NAME WV N proc",
                "NUM_INPUT_PARAMS I Y", "NUM_OUTPUT_PARAMS I Y", "NUM_RESULT_SETS I Y",
                "REMARKS WV Y 254", "PROCEDURE_TYPE SI Y" },
              { { 0, "PROCEDURE_QUALIFIER" }, { 1, "PROCEDURE_OWNER" } },
              {},
              { "PROCEDURE_CATALOG WV Y cat", "PROCEDURE_SCHEMA WV Y sch",
                "PROCEDURE_NAME WV N proc", "PROCEDURE_TYPE SI Y",
                "PROCEDURE_DEFINITION WV N 4000 NULL", "DESCRIPTION WV Y 254",
                "DATE_CREATED TS Y NULL", "DATE_MODIFIED TS Y NULL" },
              {} },
            { MDT_PROCEDURE_COLUMNS,
              { "PROCEDURE_CAT WV Y cat", "PROCEDURE_SCHEM WV Y sch", "PROCEDURE_NAME WV N proc",
                "COLUMN_NAME WV N col", "COLUMN_TYPE SI N", "DATA_TYPE SI N",
                "TYPE_NAME WV N 128", "COLUMN_SIZE I Y", "BUFFER_LENGTH I Y",
                "DECIMAL_DIGITS SI Y", "NUM_PREC_RADIX SI Y", "NULLABLE SI N", "REMARKS WV Y 254",
                "COLUMN_DEF WV Y 4000", "SQL_DATA_TYPE SI N", "SQL_DATETIME_SUB SI Y",
                "CHAR_OCTET_LENGTH I Y", "ORDINAL_POSITION I N", "IS_NULLABLE WV Y 254",
                "IS RESULT SET COLUMN SIu N", "USER_DATA_TYPE SIu N" },
              { { 0, "PROCEDURE_QUALIFIER" }, { 1, "PROCEDURE_OWNER" }, { 7, "PRECISION" },
                { 8, "LENGTH" }, { 9, "SCALE" }, { 10, "RADIX" } },
              {},
              { "PROCEDURE_CATALOG WV Y cat", "PROCEDURE_SCHEMA WV Y sch",
                "PROCEDURE_NAME WV N proc", "COLUMN_NAME WV N col", "TABLE_GUID GUID N NULL",
                "COLUMN_PROPID Iu N NULL", "ROWSET_NUMBER Iu N NULL", "ORDINAL_POSITION I N",
                "IS_NULLABLE BIT Y", "DATA_TYPE SI N", "TYPE_GUID GUID N NULL",
                "CHARACTER_MAXIMUM_LENGTH Iu Y NULL", "CHARACTER_OCTET_LENGTH I Y",
                "NUMERIC_PRECISION I Y NULL", "NUMERIC_SCALE SI Y NULL", "DESCRIPTION WV Y 254",
                "UNSIGNED_ATTRIBUTE SI Y" },
              {} },
            { MDT_TYPE_INFO,
              { "TYPE_NAME WV N 128", "DATA_TYPE SI N", "COLUMN_SIZE I Y",
                "LITERAL_PREFIX WV Y 32", "LITERAL_SUFFIX WV Y 32", "CREATE_PARAMS WV Y 32",
                "NULLABLE SI N", "CASE_SENSITIVE SI N", "SEARCHABLE SI N",
                "UNSIGNED_ATTRIBUTE SI Y", "FIXED_PREC_SCALE SI N", "AUTO_UNIQUE_VALUE SI Y",
                "LOCAL_TYPE_NAME WV Y 128", "MINIMUM_SCALE SI Y", "MAXIMUM_SCALE SI Y",
                "SQL_DATA_TYPE SI N", "SQL_DATETIME_SUB SI Y", "NUM_PREC_RADIX I Y",
                "INTERVAL_PRECISION SI Y", "USER_DATA_TYPE SIu N" },
              { { 2, "PRECISION" }, { 10, "MONEY" }, { 11, "AUTO_INCREMENT" }, { 17, "RADIX" } },
              { { 2, "PRECISION" }, { 11, "AUTO_INCREMENT" } },
              { "TYPE_NAME WV N 128", "DATA_TYPE SI N", "COLUMN_SIZE I Y",
                "LITERAL_PREFIX WV Y 32", "LITERAL_SUFFIX WV Y 32", "CREATE_PARAMS WV Y 32",
                "NULLABLE SI N", "CASE_SENSITIVE SI N", "SEARCHABLE SI N",
                "UNSIGNED_ATTRIBUTE SI Y", "FIXED_PREC_SCALE SI N", "AUTO_UNIQUE_VALUE SI Y",
                "LOCAL_TYPE_NAME WV Y 128", "MINIMUM_SCALE SI Y", "MAXIMUM_SCALE SI Y",
                "TABLE_GUID GUID N NULL", "TYPELIB WC N 128 NULL", "VERSION WC N 128 NULL",
                "IS_LONG BIT N", "BEST_MATCH BIT N", "IS_FIXEDLENGTH BIT N" },
              {} },
            { MDT_CATALOG_SCHEMAS_ONLY,
              { "TABLE_CAT WV Y cat", "TABLE_SCHEM WV Y sch", "TABLE_NAME WV Y tab NULL",
                "TABLE_TYPE WV Y 32 NULL", "REMARKS WV Y 254 NULL" },
              { { 0, TQ }, { 1, TO } },
              {},
              { "CATALOG_NAME WV Y cat", "SCHEMA_NAME WV Y sch", "SCHEMA_OWNER WV N user NULL",
                "DEFAULT_CHARACTER_SET_CATALOG WC N cat NULL",
                "DEFAULT_CHARACTER_SET_SCHEMA WC N sch NULL",
                "DEFAULT_CHARACTER_SET_NAME WC N 128 NULL" },
              {} },
            { MDT_FUNCTIONS,
              { "FUNCTION_CAT WV Y cat", "FUNCTION_SCHEM WV Y sch", "FUNCTION_NAME WV N proc",
                "REMARKS WV Y 254", "PROCEDURE_TYPE SI Y", "SPECIFIC_NAME WV Y proc" },
              {},
              {},
              {},
              { { 3, "DESCRIPTION" } } },
            { MDT_FUNCTION_COLUMNS,
              { "FUNCTION_CAT WV Y cat", "FUNCTION_SCHEM WV Y sch", "FUNCTION_NAME WV N proc",
                "COLUMN_NAME WV N col", "COLUMN_TYPE SI N", "DATA_TYPE SI N", "PRECISION I Y",
                "BUFFER_LENGTH I Y", "SCALE SI Y", "RADIX I Y", "NULLABLE SI N",
                "REMARKS WV Y 254", "CHAR_OCTET_LENGTH I Y", "ORDINAL_POSITION I N",
                "IS_NULLABLE WV Y 254", "SPECIFIC_NAME WV Y proc", "USER_DATA_TYPE SIu N" },
              { { 7, "LENGTH" } },
              {},
              {},
              { { 11, "DESCRIPTION" }, { 12, "CHARACTER_OCTET_LENGTH" } } },
            { MDT_PSEUDO_COLUMNS,
              { "TABLE_CAT WV Y cat", "TABLE_SCHEM WV Y sch", "TABLE_NAME WV Y tab",
                "COLUMN_NAME WV N col", "DATA_TYPE SI N", "COLUMN_SIZE I Y",
                "DECIMAL_DIGITS SI Y", "NUM_PREC_RADIX I Y", "COLUMN_USAGE WV N 254",
                "REMARKS WV Y 254", "CHAR_OCTET_LENGTH I Y", "IS_NULLABLE WV Y 254" },
              { { 0, TQ }, { 1, TO }, { 5, "PRECISION" }, { 6, "SCALE" }, { 7, "RADIX" } },
              {},
              {},
              { { 0, "TABLE_CATALOG" }, { 1, "TABLE_SCHEMA" }, { 9, "DESCRIPTION" },
                { 10, "CHARACTER_OCTET_LENGTH" } } },
            { MDT_ATTRIBUTES,
              { "TYPE_CAT WV Y cat", "TYPE_SCHEM WV Y sch", "TYPE_NAME WV Y 128",
                "ATTR_NAME WV Y col", "DATA_TYPE I N", "ATTR_TYPE_NAME WV Y 128", "ATTR_SIZE I Y",
                "DECIMAL_DIGITS SI Y", "NUM_PREC_RADIX I Y", "NULLABLE SI N", "REMARKS WV Y 254",
                "ATTR_DEF WV Y 4000", "SQL_DATA_TYPE SI N", "SQL_DATETIME_SUB SI Y",
                "CHAR_OCTET_LENGTH I Y", "ORDINAL_POSITION I N", "IS_NULLABLE WV Y 254",
                "SCOPE_CATALOG WV Y cat", "SCOPE_SCHEMA WV Y sch", "SCOPE_TABLE WV Y tab",
                "SOURCE_DATA_TYPE SI Y" },
              { { 7, "SCALE" }, { 8, "RADIX" } },
              {},
              {},
              { { 10, "DESCRIPTION" }, { 14, "CHARACTER_OCTET_LENGTH" } } },
            { MDT_SUPER_TABLES,
              { "TABLE_CAT WV Y cat", "TABLE_SCHEM WV Y sch", "TABLE_NAME WV Y tab",
                "SUPERTABLE_NAME WV N tab" },
              { { 0, TQ }, { 1, TO } },
              {},
              {},
              { { 0, "TABLE_CATALOG" }, { 1, "TABLE_SCHEMA" } } },
            { MDT_SUPER_TYPES,
              { "TYPE_CAT WV Y cat", "TYPE_SCHEM WV Y sch", "TYPE_NAME WV Y 128",
                "SUPERTYPE_CAT WV Y cat", "SUPERTYPE_SCHEM WV Y sch", "SUPERTYPE_NAME WV Y 128" },
              {},
              {},
              {},
              {} },
            { MDT_USER_DEFINED_TYPES,
              { "TYPE_CAT WV Y cat", "TYPE_SCHEM WV Y sch", "TYPE_NAME WV Y 128",
                "CLASS_NAME WV Y 128", "DATA_TYPE I N", "REMARKS WV Y 254", "BASE_TYPE SIu N" },
              {},
              {},
              {},
              { { 5, "DESCRIPTION" } } },
        };
        return golden;
    }

    std::string GoldenTypeCode(vireo_int16 in_sqlType)
    {
        // Maps the SQL type to the code used in the golden lists, without the sign. An unexpected
        // type yields its number, for instance "type -5" for SQL_BIGINT, which matches no golden
        // entry and so names the culprit in the failed comparison.
        switch (in_sqlType)
        {
            case SQL_WVARCHAR: return "WV";
            case SQL_WCHAR: return "WC";
            case SQL_INTEGER: return "I";
            case SQL_SMALLINT: return "SI";
            case SQL_BIT: return "BIT";
            case SQL_GUID: return "GUID";
            case SQL_TYPE_TIMESTAMP: return "TS";
            default: return "type " + std::to_string(in_sqlType);
        }
    }

    // The column in the golden form, with its length as a number.
    std::string Describe(const RUROutputMetadataColumn& in_column)
    {
        vireo_wstring name;
        in_column.GetName(name);
        const SqlTypeMetadata& type = *in_column.GetMetadata();
        // The length is printed for character types alone, so the length of an integer, GUID or
        // timestamp column takes no part in the comparison.
        const bool isCharacter = (SQL_WVARCHAR == type.GetSqlType()) || (SQL_WCHAR == type.GetSqlType());
        // Types without a sign read as unsigned; the flag tells only for
        // the integers.
        const bool isInteger = (SQL_SMALLINT == type.GetSqlType()) || (SQL_INTEGER == type.GetSqlType());
        // The order of the parts has to follow the golden form: name, type, nullability, length,
        // NULL. A nullable SQL_WVARCHAR column TABLE_NAME of length 103 reads "TABLE_NAME WV Y
        // 103". Whatever differs from RUR_NULLABLE reads as N, an unknown nullability included.
        std::string text = Narrow(name) + " " + GoldenTypeCode(type.GetSqlType()) +
                           ((isInteger && type.IsUnsigned()) ? "u" : "") + " " +
                           (RUR_NULLABLE == in_column.IsNullable() ? "Y" : "N");
        if (isCharacter)
        {
            text += " " + std::to_string(type.GetLength());
        }
        // The derived column ID tells an always-NULL column apart; nullability does not, since
        // golden entries such as "TABLE_GUID GUID N NULL" are both not nullable and always NULL.
        if (MDD_NULL == in_column.m_derivedColumnID)
        {
            text += " NULL";
        }
        return text;
    }

    bool IsTypeCode(const std::string& in_token)
    {
        // Has to hold each code the golden lists use, with the unsigned forms as codes of their
        // own. ResolveGolden ends the name at the first word found here, so with a code missing
        // the name would run to the end of the entry: symbolic lengths would stay unresolved and a
        // rename would swallow the type. For the same reason no word of a column name may equal a
        // code.
        static const std::set<std::string> codes = { "WV", "WC", "I",   "Iu", "SI",
                                                     "SIu", "BIT", "GUID", "TS" };
        return 0 != codes.count(in_token);
    }

    // The golden columns with the symbolic lengths resolved and the names
    // replaced where in_renames says. A name may hold blanks; it ends before
    // the type code.
    std::vector<std::string> ResolveGolden(const std::vector<std::string>& in_columns,
                                     const Renames& in_renames,
                                     const std::map<std::string, std::string>& in_lengths)
    {
        std::vector<std::string> resolved;
        for (std::size_t i = 0; i < in_columns.size(); ++i)
        {
            // Splits on blanks, so extra spacing in a golden entry does no harm; the parts are
            // joined again with single blanks, as Describe writes them.
            std::istringstream words(in_columns[i]);
            std::vector<std::string> tokens;
            for (std::string token; words >> token;)
            {
                tokens.push_back(token);
            }
            // Counts the words of the name. "IS RESULT SET COLUMN SIu N" gives six tokens and
            // stops at 4, so the first four are joined back into the name and the last two follow
            // as type and nullability.
            std::size_t typeAt = 0;
            while (typeAt < tokens.size() && !IsTypeCode(tokens[typeAt]))
            {
                ++typeAt;
            }
            std::string name;
            for (std::size_t t = 0; t < typeAt; ++t)
            {
                name += (0 == t ? "" : " ") + tokens[t];
            }
            // Looked up by position, not by name, so i has to run over the same list that the
            // renames were written for.
            const Renames::const_iterator rename = in_renames.find(i);
            std::string column = (in_renames.end() == rename) ? name : rename->second;
            for (std::size_t t = typeAt; t < tokens.size(); ++t)
            {
                // Words after the name are replaced when they are symbols and kept otherwise, so
                // type codes, Y or N, plain numbers such as 254 and the NULL mark pass through.
                // With cat at 101 and position 0 renamed, "TABLE_CAT WV Y cat" becomes
                // "TABLE_QUALIFIER WV Y 101".
                const auto length = in_lengths.find(tokens[t]);
                column += " " + ((in_lengths.end() == length) ? tokens[t] : length->second);
            }
            resolved.push_back(column);
        }
        return resolved;
    }

    // One way of asking for the columns. The API number goes to the environment, the OLE DB flag
    // to the factory, and the ODBC 3 flag to both, so that the two agree on the version.
    struct InterfaceCase
    {
        const char* m_name;
        // The test of all tables picks m_jdbc when this is 1 together with ODBC 3; ODBC 2 takes
        // precedence over it.
        vireo_int32 m_dataAccessAPI;
        bool m_isOLEDB;
        bool m_isODBC3;
    };

    const InterfaceCase INTERFACES[] = {
        { "ODBC 3", 0, false, true },
        { "ODBC 2", 0, false, false },
        { "JDBC interface", 1, false, true },
        { "OLE DB", 3, true, true },
    };

    // Runs the factory on the statement of the base fixture. Tests compare the text that Build
    // returns, or read m_columns when they need tags or metadata that the text leaves out.
    class ColumnFactoryTest : public MetadataResultTest
    {
    protected:
        // Appends to an empty local vector and describes the columns before handing them to
        // m_columns. If the factory throws, the swap is not reached and m_columns still holds the
        // previous build. Without a source no overrides come into play.
        std::vector<std::string> Build(RURMetadataTableID in_tableID, bool in_isOLEDB,
                                       bool in_isODBC3, RURMetadataSource* in_source = nullptr)
        {
            AutoVector<RUROutputMetadataColumn> columns;
            RUROutputMetadataColumnFactory::PopulateRUROutputMetadataColumnList(
                m_statement.get(), in_tableID, in_isOLEDB, in_isODBC3, columns, in_source);
            std::vector<std::string> described;
            for (RUROutputMetadataColumn* column : columns)
            {
                described.push_back(Describe(*column));
            }
            // The columns of the previous build go with the local vector.
            m_columns.swap(columns);
            return described;
        }

        // Owns the columns of the last completed Build. Pointers and references taken from it end
        // with the next Build, so tests that build repeatedly finish their checks on one table
        // first.
        AutoVector<RUROutputMetadataColumn> m_columns;
    };
}

TEST_F(ColumnFactoryTest, EveryTableHasTheDocumentedColumnsUnderEveryInterface)
{
    // Pairs the limits set on the connection with the lengths that the golden symbols then stand
    // for.
    struct LengthCase
    {
        const char* m_name;
        // Passed to SetMaxLengths in this order: catalog, schema, table, procedure, column, user,
        // identifier. m_symbols has to name the same limits, or each table with such a column
        // fails.
        vireo_uint16 m_values[7];
        std::map<std::string, std::string> m_symbols;
    };
    // A limit of 0 means none is reported, and the columns are then expected to be 1024 long. The
    // last case gives each name a limit of its own, so that a column sized by the wrong one shows
    // up: INDEX_QUALIFIER has to come out as 107 and INDEX_NAME as 105, which equal limits could
    // not tell apart.
    const LengthCase lengths[] = {
        { "no limits", { 0, 0, 0, 0, 0, 0, 0 },
          { { "cat", "1024" }, { "sch", "1024" }, { "tab", "1024" }, { "proc", "1024" },
            { "col", "1024" }, { "user", "1024" }, { "ident", "1024" } } },
        { "limits of 128", { 128, 128, 128, 128, 128, 128, 128 },
          { { "cat", "128" }, { "sch", "128" }, { "tab", "128" }, { "proc", "128" },
            { "col", "128" }, { "user", "128" }, { "ident", "128" } } },
        { "a limit of its own per name", { 101, 102, 103, 104, 105, 106, 107 },
          { { "cat", "101" }, { "sch", "102" }, { "tab", "103" }, { "proc", "104" },
            { "col", "105" }, { "user", "106" }, { "ident", "107" } } },
    };
    // The loops visit just the tables listed in Golden(), so an entry lost from the list would
    // otherwise go unnoticed.
    ASSERT_EQ(22u, Golden().size());
    for (const LengthCase& length : lengths)
    {
        SCOPED_TRACE(length.m_name);
        const vireo_uint16* v = length.m_values;
        // Comes before the builds because the lengths are read from the connection while the
        // columns are made.
        SetMaxLengths(v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
        for (const InterfaceCase& api : INTERFACES)
        {
            SCOPED_TRACE(api.m_name);
            // The environment and the flags passed to Build have to describe the same interface,
            // so both are taken from the same row.
            SetEnvironment(api.m_isODBC3 ? 3 : 2, api.m_dataAccessAPI);
            for (const GoldenTable& table : Golden())
            {
                SCOPED_TRACE("table ID " + std::to_string(table.m_tableID));
                std::vector<std::string> expected;
                if (api.m_isOLEDB)
                {
                    // An own OLE DB list is complete and gets no renames; an empty one means the
                    // ODBC 3 list with the OLE DB names put in. For MDT_FUNCTIONS that turns
                    // "REMARKS WV Y 254" into "DESCRIPTION WV Y 254".
                    expected = table.m_oledb.empty()
                                   ? ResolveGolden(table.m_odbc3, table.m_oledbRenames, length.m_symbols)
                                   : ResolveGolden(table.m_oledb, {}, length.m_symbols);
                }
                else
                {
                    // One arm of the conditional is a temporary, so the whole expression yields a
                    // new map rather than a reference into the table. Binding it to a const
                    // reference keeps it alive to the end of the block.
                    const Renames& renames =
                        !api.m_isODBC3 ? table.m_odbc2 : (1 == api.m_dataAccessAPI ? table.m_jdbc
                                                                                   : Renames());
                    expected = ResolveGolden(table.m_odbc3, renames, length.m_symbols);
                }
                // Compares whole vectors, so a missing, additional or misplaced column fails just
                // as a wrong type does.
                EXPECT_EQ(expected, Build(table.m_tableID, api.m_isOLEDB, api.m_isODBC3));
            }
        }
    }
}

TEST_F(ColumnFactoryTest, ColumnsAreReadOnlyNamedAndCollatedByTheHelper)
{
    for (const InterfaceCase& api : INTERFACES)
    {
        SCOPED_TRACE(api.m_name);
        SetEnvironment(api.m_isODBC3 ? 3 : 2, api.m_dataAccessAPI);
        // The returned text is not needed; the checks go through m_columns, which this call has
        // just refilled.
        Build(MDT_COLUMNS, api.m_isOLEDB, api.m_isODBC3);
        for (RUROutputMetadataColumn* column : m_columns)
        {
            const RURColumnMetadata& metadata = *column->GetColumnMetadata();
            SCOPED_TRACE(Narrow(metadata.m_name));
            // From here on the expectations are the same for each column whatever its type or
            // interface, so text columns too have to report that they are neither searchable nor
            // case-sensitive.
            EXPECT_TRUE(metadata.m_label.IsEqual(metadata.m_name, true));
            EXPECT_EQ(RUR_PRED_NONE, metadata.m_searchable);
            EXPECT_EQ(RUR_READ_ONLY, metadata.m_updatable);
            EXPECT_FALSE(metadata.m_autoUnique);
            EXPECT_FALSE(metadata.m_caseSensitive);
            EXPECT_FALSE(metadata.m_unnamed);
            EXPECT_EQ(RURColumnMetadata::GetDefaultCollation().Get(), metadata.m_collation.Get());
        }
    }
}

TEST_F(ColumnFactoryTest, TheHelperSizesEveryTagAndRefusesTheTagsNoColumnCarries)
{
    // Limits the schema name alone. The catalog tag below is still expected to give 1024, which
    // shows that one limit does not spill over to another name.
    SetMaxLengths(0, 128, 0, 0, 0, 0, 0);
    const RURDataEngine::CatalogFunctionHelper helper(Conn());
    struct Case
    {
        RUROutputMetadataColumnTag m_tag;
        vireo_uint16 m_length;
    };
    // Covers the kinds of answer: a limit of the connection, a fixed text length, and 0 for
    // columns that are not text.
    const Case cases[] = {
        { RUR_CATALOG_COLUMN_TAG, 1024 },       { RUR_SCHEMA_COLUMN_TAG, 128 },
        { RUR_DATA_TYPE_COLUMN_TAG, 0 },        { RUR_IS_GRANTABLE_COLUMN_TAG, 3 },
        { RUR_ASC_OR_DESC_COLUMN_TAG, 1 },      { RUR_COLUMN_DEF_COLUMN_TAG, 4000 },
        { RUR_IS_NULLABLE_FLAG_COLUMN_TAG, 254 }, { RUR_SOURCE_DATA_TYPE_COLUMN_TAG, 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_tag);
        // The table ID stays MDT_COLUMNS even for tags that table does not have, such as the one
        // for IS_GRANTABLE, which still has to give 3: for these tags the size follows from the
        // tag.
        EXPECT_EQ(c.m_length, helper.GetColumnSize(c.m_tag, MDT_COLUMNS));
    }
    // Plain integers, cast at the call. The error has to carry the rejected number as its
    // parameter, so that the message tells which tag was asked for.
    for (int tag : { 51, 52, 67, 68, 69, 70, 74, 130, -1 })
    {
        SCOPED_TRACE(tag);
        ExpectError([&] { helper.GetColumnSize(static_cast<RUROutputMetadataColumnTag>(tag), MDT_TABLES); },
                    { "HY000", RUR_ERROR, "InvalidColumnTag", { std::to_string(tag) } });
    }
    // Read anew on every call.
    SetMaxLengths(0, 64, 0, 0, 0, 0, 0);
    // The helper is the one made while the limit was 128, so a value stored in its constructor
    // would still give 128 here.
    EXPECT_EQ(64, helper.GetColumnSize(RUR_SCHEMA_COLUMN_TAG, MDT_TABLES));
}

TEST_F(ColumnFactoryTest, ATableIDWithoutColumnsAppendsNothing)
{
    AutoVector<RUROutputMetadataColumn> columns;
    // Starts with one column in the vector, so that the size check below notices a cleared vector
    // as well as an appended column.
    columns.push_back(MakeColumn(RUR_REMARKS_COLUMN_TAG));
    for (int tableID : { 22, -1 })
    {
        SCOPED_TRACE(tableID);
        // The two interfaces have separate column lists, so the refusal is checked for both.
        for (bool isOLEDB : { false, true })
        {
            ExpectError(
                [&] {
                    RUROutputMetadataColumnFactory::PopulateRUROutputMetadataColumnList(
                        m_statement.get(), static_cast<RURMetadataTableID>(tableID), isOLEDB, true,
                        columns, nullptr);
                },
                { "HY000", RUR_ERROR, "InvalidMetadataTableID", { std::to_string(tableID) } });
            EXPECT_EQ(1u, columns.size());
        }
    }
}

TEST_F(ColumnFactoryTest, PositionsInTheOdbcListOnly)
{
    struct Case
    {
        // An integer rather than the enum type, so that IDs matching no table can stand in the
        // same list; the call casts it.
        vireo_int32 m_tableID;
        RUROutputMetadataColumnTag m_tag;
        vireo_int32 m_index;
    };
    // Positions count from zero: USER_DATA_TYPE is the nineteenth ODBC column of MDT_COLUMNS,
    // hence 18. An unknown table ID gives -1 here, the same as a tag absent from the list, whereas
    // building columns for such an ID raises an error. Callers therefore have to check for -1
    // before using the result as an index.
    const Case cases[] = {
        { MDT_COLUMNS, RUR_COLUMN_NAME_COLUMN_TAG, 3 },
        { MDT_COLUMNS, RUR_CATALOG_COLUMN_TAG, 0 },
        { MDT_COLUMNS, RUR_USER_DATA_TYPE_COLUMN_TAG, 18 },
        // Only in the OLE DB list.
        { MDT_COLUMNS, RUR_TYPE_GUID_COLUMN_TAG, -1 },
        { MDT_ATTRIBUTES, RUR_UDT_DATA_TYPE_COLUMN_TAG, 4 },
        { MDT_TYPE_INFO, RUR_USER_DATA_TYPE_COLUMN_TAG, 19 },
        { 22, RUR_CATALOG_COLUMN_TAG, -1 },
        { -1, RUR_CATALOG_COLUMN_TAG, -1 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.m_tableID) + " " + std::to_string(c.m_tag));
        EXPECT_EQ(c.m_index, RUROutputMetadataColumnFactory::MapColumnTagToResultIndex(
                                 static_cast<RURMetadataTableID>(c.m_tableID), c.m_tag));
    }
}

TEST_F(ColumnFactoryTest, TwoColumnsAreReadUnderTheTagOfTheirCommonName)
{
    Build(MDT_ATTRIBUTES, false, true);
    // The position lookup finds this column under RUR_UDT_DATA_TYPE_COLUMN_TAG, yet the built
    // column carries the common data type tag. Code that reads values or applies overrides by
    // m_columnTag has to use the common one.
    EXPECT_EQ(RUR_DATA_TYPE_COLUMN_TAG, m_columns[4]->m_columnTag);
    // ATTR_SIZE is named differently from COLUMN_SIZE in other tables but shares its tag, which is
    // what lets an override for the column size reach it in the next test.
    EXPECT_EQ(RUR_COLUMN_SIZE_COLUMN_TAG, m_columns[6]->m_columnTag);
    EXPECT_EQ(RUR_DECIMAL_DIGITS_COLUMN_TAG, m_columns[7]->m_columnTag);
    // Built for OLE DB this time, so the common tag is checked under the other interface too.
    Build(MDT_USER_DEFINED_TYPES, true, true);
    EXPECT_EQ(RUR_DATA_TYPE_COLUMN_TAG, m_columns[4]->m_columnTag);
}

TEST_F(ColumnFactoryTest, TheSourcesOverridesReplaceTheColumnsReadUnderTheirTag)
{
    std::unique_ptr<FakeMetadataSource> source(NewSource({}));
    // Without the override this column is SQL_INTEGER ("DATA_TYPE I N"), so the SI expected below
    // can come only from the source.
    source->m_typeOverrides[RUR_DATA_TYPE_COLUMN_TAG] = SQL_SMALLINT;
    source->m_nameOverrides[RUR_COLUMN_SIZE_COLUMN_TAG] = "SIZE";
    // No column of the attributes table carries it: dropped.
    source->m_typeOverrides[RUR_GRANTOR_COLUMN_TAG] = SQL_INTEGER;
    const std::vector<std::string> columns = Build(MDT_ATTRIBUTES, false, true, source.get());
    EXPECT_EQ("DATA_TYPE SI N", columns[4]);
    // The metadata comes whole from the source.
    EXPECT_EQ("SIZE I N", Describe(*m_columns[6]).substr(0, 8));
    // A neighbour whose tag has no override keeps its documented form.
    EXPECT_EQ("ATTR_TYPE_NAME WV Y 128", columns[5]);

    // Columns already in the vector are matched too.
    AutoVector<RUROutputMetadataColumn> existing;
    // MDT_TABLES has no size column of its own, so the override can take effect only on this one,
    // put in before the call.
    existing.push_back(MakeColumn(RUR_COLUMN_SIZE_COLUMN_TAG));
    RUROutputMetadataColumnFactory::PopulateRUROutputMetadataColumnList(
        m_statement.get(), MDT_TABLES, false, true, existing, source.get());
    // One existing column and the five of MDT_TABLES. New columns go behind the existing one,
    // which is why it is still found at index 0.
    ASSERT_EQ(6u, existing.size());
    vireo_wstring name;
    existing[0]->GetName(name);
    EXPECT_EQ("SIZE", Narrow(name));
}

TEST_F(ColumnFactoryTest, AFailingSourceOrHelperLeavesTheColumnsBuiltSoFarWithTheCaller)
{
    std::unique_ptr<FakeMetadataSource> source(NewSource({}));
    source->m_typeOverrides[RUR_DATA_TYPE_COLUMN_TAG] = SQL_SMALLINT;
    // Makes the fake source throw when the factory asks it for overrides.
    source->m_throwInOverrides = true;
    AutoVector<RUROutputMetadataColumn> columns;
    EXPECT_THROW(RUROutputMetadataColumnFactory::PopulateRUROutputMetadataColumnList(
                     m_statement.get(), MDT_COLUMNS, false, true, columns, source.get()),
                 std::runtime_error);
    // All 19 ODBC columns of MDT_COLUMNS are there, so the source is asked after the list is
    // complete. The factory does not roll back: a caller that catches the error still owns these
    // columns and has to discard them before using the vector again.
    EXPECT_EQ(19u, columns.size());

    // A driver's helper answers through the virtual slots.
    class FailingHelper : public RURDataEngine::CatalogFunctionHelper
    {
    public:
        explicit FailingHelper(IConnection& in_connection) : CatalogFunctionHelper(in_connection) {}
        // Adds 7 to the base result, so that a length coming from this override can be told from
        // one the base class would give.
        vireo_uint16 GetColumnSize(RUROutputMetadataColumnTag in_tag,
                                   RURMetadataTableID in_tableID) const override
        {
            // TABLE_TYPE is the fourth column of MDT_TABLES, so the failure strikes in the middle
            // of the list, with three columns already built.
            if (RUR_TABLE_TYPE_COLUMN_TAG == in_tag)
            {
                throw std::runtime_error("helper failed");
            }
            // The addition is done in int and cast back to the 16-bit return type; the lengths
            // used here are far from its limit.
            return static_cast<vireo_uint16>(7 + CatalogFunctionHelper::GetColumnSize(in_tag, in_tableID));
        }
    };
    // Sets the third limit, the one for table names, to 100, so that TABLE_NAME comes out as 100 +
    // 7 = 107.
    SetMaxLengths(0, 0, 100, 0, 0, 0, 0);
    const FailingHelper helper(Conn());
    AutoVector<RUROutputMetadataColumn> tables;
    // Uses the overload that takes the helper from the caller. No source is passed, so the
    // exception can come only from the helper.
    EXPECT_THROW(RUROutputMetadataColumnFactory::PopulateRUROutputMetadataColumnList(
                     m_statement.get(), MDT_TABLES, false, true, tables, helper, nullptr),
                 std::runtime_error);
    // Has to be an ASSERT, because the next line reads index 2. Unlike a failing source, a failing
    // helper stops the list at the column being sized, and that column is not appended.
    ASSERT_EQ(3u, tables.size());
    EXPECT_EQ("TABLE_NAME WV Y 107", Describe(*tables[2]));
}
