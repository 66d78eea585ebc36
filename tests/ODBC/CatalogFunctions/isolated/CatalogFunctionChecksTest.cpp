// The argument checks of the catalog functions and the null-catalog filter,
// over a statement of the test driver whose connection, environment and
// attributes each table row sets. Its own process: the driver and its
// handle maps are process-wide.

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "ODBC/CatalogFunctionUtilities.h"
#include "ODBC/ODBCFunctionsHelper.h"
#include "ODBC/Statement/isolated/StatementTestFixture.h"
#include "ODBC/StatementAttributes.h"
#include "RUR/IEnvironment.h"
#include "RUR/RUREnvPropertyKey.h"
#include "RUR/RURPropertyUtilities.h"

using namespace StatementTestFixture;
using Vireo::ODBC::CatalogFunctionId;
using Vireo::ODBC::CatalogFunctionUtilities;

namespace
{
    // A null argument: the application passed a null pointer.
    const char* const NUL = nullptr;

    // What the checks read of the statement, its connection and its
    // environment. The default is a data source with catalogs and schemas,
    // no name limits and the escape "\", and an ODBC 3 application.
    struct Context
    {
        // The defaults let an ordinary call pass both checks, so a table row has to name just the
        // facts that matter to it.
        bool m_catalogs = true;
        bool m_schemas = true;
        vireo_int32 m_odbcVersion = SQL_OV_ODBC3;
        // Null: the information value holds the null string.
        const char* m_escape = "\\";
        // A limit of 0 switches the length check of that kind of name off. Otherwise the limit is
        // the longest length still accepted, counted in UTF-16 code units.
        vireo_uint16 m_catalogLimit = 0;
        vireo_uint16 m_schemaLimit = 0;
        vireo_uint16 m_tableLimit = 0;
        vireo_uint16 m_columnLimit = 0;
        vireo_uint16 m_procedureLimit = 0;
        // The bookmark type and the cursor type are judged as a pair: variable bookmarks fail on a
        // forward-only cursor and pass on a static one.
        SQLULEN m_bookmarks = SQL_UB_OFF;
        SQLULEN m_cursorType = SQL_CURSOR_FORWARD_ONLY;

        // A copy with one fact changed, for the rows of a table.
        template <typename T, typename V> Context With(T Context::*in_field, V in_value) const
        {
            // Working on a copy keeps BASE unchanged and lets the calls be chained:
            // BASE.Catalog(1).Table(1) yields a context in which both limits are 1 and the rest
            // keeps its default.
            Context changed = *this;
            // The member pointer selects the field and the cast converts the value to that field's
            // type. T and V are separate parameters because the two types can differ, as with the
            // plain integer constant SQL_OV_ODBC2 and a vireo_int32 field.
            changed.*in_field = static_cast<T>(in_value);
            return changed;
        }

        Context NoCatalogs() const { return With(&Context::m_catalogs, false); }
        Context NoSchemas() const { return With(&Context::m_schemas, false); }
        Context ODBC2() const { return With(&Context::m_odbcVersion, SQL_OV_ODBC2); }
        // The pointer is stored as it is, so the text must outlive the context; the tables use
        // string literals. A null pointer is allowed and differs from an empty text.
        Context Escape(const char* in_escape) const { return With(&Context::m_escape, in_escape); }
        Context Catalog(vireo_uint16 in_limit) const
        {
            return With(&Context::m_catalogLimit, in_limit);
        }
        Context Schema(vireo_uint16 in_limit) const
        {
            return With(&Context::m_schemaLimit, in_limit);
        }
        Context Table(vireo_uint16 in_limit) const
        {
            return With(&Context::m_tableLimit, in_limit);
        }
        Context Column(vireo_uint16 in_limit) const
        {
            return With(&Context::m_columnLimit, in_limit);
        }
        Context Procedure(vireo_uint16 in_limit) const
        {
            return With(&Context::m_procedureLimit, in_limit);
        }
        Context Bookmarks(SQLULEN in_value) const { return With(&Context::m_bookmarks, in_value); }
        Context Cursor(SQLULEN in_type) const { return With(&Context::m_cursorType, in_type); }
    };

    const Context BASE;

    // One call of a check and its outcome: "pass", or the SQLSTATE and key,
    // with the parameter in brackets when there is one.
    struct Row
    {
        const char* m_name;
        CatalogFunctionId m_id;
        // The order is that of the ODBC function's own arguments, so the same name can sit at
        // different positions: the catalog is the first argument of SQLColumns but the second of
        // SQLSpecialColumns, after the identifier type. Numeric arguments are written as text.
        std::vector<const char*> m_arguments;
        // Handed to the check as a parameter; Apply does not store it on the statement.
        bool m_metadataId;
        Context m_context;
        // Compared as a whole with what Outcome builds, for example "HY090
        // CatalogNameTooLong(abc)". Tests that compute their expectation themselves leave it
        // empty.
        const char* m_expected;
    };

    // A null pointer becomes a Variant without a value, while "" becomes one that holds an empty
    // string. The checks tell the two apart: with the metadata id on, a null schema of SQLColumns
    // gives HY009 and an empty one passes.
    std::vector<Variant> Arguments(const std::vector<const char*>& in_texts)
    {
        std::vector<Variant> arguments;
        for (const char* text : in_texts)
        {
            arguments.push_back((nullptr == text) ? Variant()
                                                  : Variant(vireo_wstring::CreateFromUTF8(text)));
        }
        return arguments;
    }

    class CatalogFunctionChecksTest : public StatementFixture
    {
    protected:
        // Writes each fact of the context every time, even those at their default, so nothing set
        // for one table row remains for the next. It does not touch the current catalog, which
        // SetCurrentCatalog sets on its own.
        void Apply(const Context& in_context)
        {
            IConnection* const connection = m_rur;
            // Schema support sets the schema limit: the limits come after.
            RURPropertyUtilities::SetCatalogSupport(connection, in_context.m_catalogs);
            RURPropertyUtilities::SetSchemaSupport(connection, in_context.m_schemas);
            const std::pair<RURConnPropertyKey, vireo_uint16> limits[] = {
                { RUR_CONN_MAX_CATALOG_NAME_LEN, in_context.m_catalogLimit },
                { RUR_CONN_MAX_SCHEMA_NAME_LEN, in_context.m_schemaLimit },
                { RUR_CONN_MAX_TABLE_NAME_LEN, in_context.m_tableLimit },
                { RUR_CONN_MAX_COLUMN_NAME_LEN, in_context.m_columnLimit },
                { RUR_CONN_MAX_PROCEDURE_NAME_LEN, in_context.m_procedureLimit },
            };
            // Zeros are written too; skipping them would leave the limit of an earlier row in
            // force.
            for (const auto& limit : limits)
            {
                connection->SetProperty(limit.first,
                                        AttributeData::MakeNewUInt16AttributeData(limit.second));
            }
            // A default-constructed string stands for the null string and one made from "" for the
            // empty string. The difference matters to the null-catalog filter test, where a null
            // escape leads to an assertion.
            connection->SetProperty(RUR_CONN_SEARCH_PATTERN_ESCAPE,
                                    AttributeData::MakeNewWStringAttributeData(
                                        (nullptr == in_context.m_escape)
                                            ? vireo_wstring()
                                            : vireo_wstring::CreateFromUTF8(in_context.m_escape)));
            // The ODBC version belongs to the environment, so it is set on the connection's parent
            // and not on the connection.
            connection->GetParentEnvironment()->SetProperty(
                RUR_ENV_ODBC_VERSION,
                AttributeData::MakeNewInt32AttributeData(in_context.m_odbcVersion));
            Force(SQL_ATTR_USE_BOOKMARKS, in_context.m_bookmarks);
            Force(SQL_ATTR_CURSOR_TYPE, in_context.m_cursorType);
        }

        // The attribute store refuses bookmarks and cursor types that the
        // driver cannot open; the checks must still hold when a value gets
        // there, so the test writes the stored value itself.
        void Force(SQLINTEGER in_attribute, SQLULEN in_value)
        {
            // The temporary is owned here: after the swap, the unique_ptr frees the object that
            // was created for it, while the attribute object in the statement's store stays in
            // place.
            std::unique_ptr<AttributeData> value(
                AttributeData::MakeNewUIntNativeAttributeData(in_value));
            m_statement->GetAttributes()->GetAttribute(in_attribute)->Swap(*value);
        }

        // Turns one call of a check into a string, so that success and every kind of ODBC error
        // can sit in the same column of a table. The context is applied first because the check
        // reads it through the statement. An exception of another type is not caught here and
        // fails the test.
        template <typename Check> std::string Outcome(const Row& in_row, Check in_check)
        {
            Apply(in_row.m_context);
            const std::vector<Variant> arguments = Arguments(in_row.m_arguments);
            try
            {
                in_check(*m_statement, in_row.m_id, arguments, in_row.m_metadataId);
            }
            catch (const ErrorException& e)
            {
                // These facts are the same for each error the checks raise, so they are verified
                // here once instead of in every row: the component is ODBC, and row and column are
                // both -1.
                EXPECT_EQ(ODBC_ERROR, e.GetComponentId());
                EXPECT_EQ(-1, e.GetRowNumber());
                EXPECT_EQ(-1, e.GetColumnNumber());
                // The exception carries a key for the state; SQLState turns it into the
                // five-character code that the tables spell out.
                std::string outcome = SQLState(e.GetStateKey()).c_str();
                outcome += " " + e.GetMessageKeyOrText().GetAsUTF8();
                // Each parameter gets its own brackets directly after the key. A name that is too
                // long is reported with its text, so "abc" against a catalog limit of 2 ends in
                // "(abc)".
                for (const vireo_wstring& parameter : e.GetMessageParams())
                {
                    outcome += "(" + parameter.GetAsUTF8() + ")";
                }
                return outcome;
            }
            return "pass";
        }

        std::string Validate(const Row& in_row)
        {
            // Passing the function by its bare name works as long as it has one overload; with a
            // second one the template could not deduce the type of Check.
            return Outcome(in_row, CatalogFunctionUtilities::ValidateParametersForCatalogFunction);
        }

        std::string CheckFeatures(const Row& in_row)
        {
            return Outcome(
                in_row, CatalogFunctionUtilities::CheckOptionalFeaturesSupportedForCatalogFunction);
        }

        // The value stays on the connection until the next call, also across Apply. A null pointer
        // sets the null string, which is how the tests express that there is no current catalog.
        void SetCurrentCatalog(const char* in_catalog)
        {
            m_rur->SetProperty(RUR_CONN_CURRENT_CATALOG,
                               AttributeData::MakeNewWStringAttributeData(
                                   (nullptr == in_catalog)
                                       ? vireo_wstring()
                                       : vireo_wstring::CreateFromUTF8(in_catalog)));
        }
    };

    const CatalogFunctionId TABLES = Vireo::ODBC::CATALOG_FUNCTION_TABLES;
    const CatalogFunctionId TABLE_PRIVILEGES = Vireo::ODBC::CATALOG_FUNCTION_TABLE_PRIVILEGES;
    const CatalogFunctionId COLUMNS = Vireo::ODBC::CATALOG_FUNCTION_COLUMNS;
    const CatalogFunctionId COLUMN_PRIVILEGES = Vireo::ODBC::CATALOG_FUNCTION_COLUMN_PRIVILEGES;
    const CatalogFunctionId FOREIGN_KEYS = Vireo::ODBC::CATALOG_FUNCTION_FOREIGN_KEYS;
    const CatalogFunctionId PRIMARY_KEYS = Vireo::ODBC::CATALOG_FUNCTION_PRIMARY_KEYS;
    const CatalogFunctionId SPECIAL_COLUMNS = Vireo::ODBC::CATALOG_FUNCTION_SPECIAL_COLUMNS;
    const CatalogFunctionId STATISTICS = Vireo::ODBC::CATALOG_FUNCTION_STATISTICS;
    const CatalogFunctionId PROCEDURES = Vireo::ODBC::CATALOG_FUNCTION_PROCEDURES;
    const CatalogFunctionId PROCEDURE_COLUMNS = Vireo::ODBC::CATALOG_FUNCTION_PROCEDURE_COLUMNS;
    const CatalogFunctionId GET_TYPE_INFO = Vireo::ODBC::CATALOG_FUNCTION_GET_TYPE_INFO;

    // Every identifier, the special forms of SQLTables included.
    std::vector<CatalogFunctionId> AllIds()
    {
        // Relies on the identifiers being contiguous from 0, so a new one is picked up without a
        // change here.
        std::vector<CatalogFunctionId> ids;
        for (int id = 0; id < Vireo::ODBC::NUM_CATALOG_FUNCTIONS; ++id)
        {
            ids.push_back(static_cast<CatalogFunctionId>(id));
        }
        return ids;
    }
}

// Nulls are checked before lengths, and within each group from left to right. SQLForeignKeys does
// this per side: primary-key nulls, primary-key lengths, foreign-key nulls, foreign-key lengths.
// With the metadata id on, a table limit of 2, the primary-key table "pkt" and a null foreign-key
// catalog, the error is therefore HY090 for "pkt" and not HY009 for the catalog.
TEST_F(CatalogFunctionChecksTest, ValidateReportsTheFirstFailedCheck)
{
    // A pattern is measured by the shortest name it can match. Against a limit of 3, "a%bc%"
    // counts a, b and c and passes, while "a_cd" counts four because "_" stands for exactly one
    // character. When the argument is a plain name, as with the metadata id on, "%" counts like
    // any character, so "ab%" is 3 and passes but "ab%d" is 4 and fails.
    const Row rows[] = {
        // Null arguments.
        { "columns, metadata id, null schema",
          COLUMNS,
          { "c", NUL, "t", "x" },
          true,
          BASE,
          "HY009 InvalidNullSchemaName" },
        { "columns, no metadata id, null schema",
          COLUMNS,
          { "c", NUL, "t", "x" },
          false,
          BASE,
          "pass" },
        { "columns, metadata id, empty schema",
          COLUMNS,
          { "c", "", "t", "x" },
          true,
          BASE,
          "pass" },
        { "tables, metadata id, null catalog, catalog name Y",
          TABLES,
          { NUL, "s", "t", "" },
          true,
          BASE,
          "HY009 InvalidNullCatalogName" },
        { "tables, metadata id, null catalog, catalog name N",
          TABLES,
          { NUL, "s", "t", "" },
          true,
          BASE.NoCatalogs(),
          "pass" },
        { "tables, metadata id, null table",
          TABLES,
          { "c", "s", NUL, "" },
          true,
          BASE,
          "HY009 InvalidNullTableName" },
        { "table privileges, no metadata id, nulls",
          TABLE_PRIVILEGES,
          { NUL, NUL, NUL },
          false,
          BASE,
          "pass" },
        { "primary keys, null table",
          PRIMARY_KEYS,
          { "c", "s", NUL },
          false,
          BASE,
          "HY009 InvalidNullTableName" },
        { "statistics, null table",
          STATISTICS,
          { "c", "s", NUL, "0", "0" },
          false,
          BASE,
          "HY009 InvalidNullTableName" },
        { "special columns, null table",
          SPECIAL_COLUMNS,
          { "1", "c", "s", NUL, "0", "1" },
          false,
          BASE,
          "HY009 InvalidNullTableName" },
        { "special columns, null catalog and schema",
          SPECIAL_COLUMNS,
          { "1", NUL, NUL, "t", "0", "1" },
          false,
          BASE,
          "pass" },
        { "column privileges, null table",
          COLUMN_PRIVILEGES,
          { "c", "s", NUL, "x" },
          false,
          BASE,
          "HY009 InvalidNullTableName" },
        { "column privileges, metadata id, null table",
          COLUMN_PRIVILEGES,
          { "c", "s", NUL, "x" },
          true,
          BASE,
          "HY009 InvalidNullTableName" },
        { "column privileges, null column",
          COLUMN_PRIVILEGES,
          { "c", "s", "t", NUL },
          false,
          BASE,
          "pass" },
        { "columns, metadata id, null column",
          COLUMNS,
          { "c", "s", "t", NUL },
          true,
          BASE,
          "HY009 InvalidNullColumnName" },
        { "procedures, metadata id, null procedure",
          PROCEDURES,
          { "c", "s", NUL },
          true,
          BASE,
          "HY009 InvalidNullProcName" },
        { "procedures, no metadata id, null procedure",
          PROCEDURES,
          { "c", "s", NUL },
          false,
          BASE,
          "pass" },
        { "procedure columns, metadata id, null column",
          PROCEDURE_COLUMNS,
          { "c", "s", "p", NUL },
          true,
          BASE,
          "HY009 InvalidNullColumnName" },
        { "foreign keys, primary-key table only",
          FOREIGN_KEYS,
          { "", "", "t", "", "", NUL },
          false,
          BASE,
          "pass" },
        { "foreign keys, foreign-key table only",
          FOREIGN_KEYS,
          { "", "", NUL, "", "", "t" },
          false,
          BASE,
          "pass" },
        { "foreign keys, both tables null",
          FOREIGN_KEYS,
          { "", "", NUL, "", "", NUL },
          false,
          BASE,
          "HY009 InvalidNullTableName" },
        { "foreign keys, metadata id, primary-key table null",
          FOREIGN_KEYS,
          { "", "", NUL, "", "", "t" },
          true,
          BASE,
          "HY009 InvalidNullTableName" },
        { "foreign keys, metadata id, foreign-key table null",
          FOREIGN_KEYS,
          { "", "", "t", "", "", NUL },
          true,
          BASE,
          "HY009 InvalidNullTableName" },
        // Order: nulls before lengths, the first failure wins.
        { "columns, null column before a long catalog",
          COLUMNS,
          { "abc", "s", "t", NUL },
          true,
          BASE.Catalog(1),
          "HY009 InvalidNullColumnName" },
        { "columns, long catalog before a long table",
          COLUMNS,
          { "abc", "s", "tuv", "x" },
          false,
          BASE.Catalog(1).Table(1),
          "HY090 CatalogNameTooLong(abc)" },
        { "foreign keys, null schema before a long table",
          FOREIGN_KEYS,
          { "", NUL, "pkt", "", "", "t" },
          true,
          BASE.Table(2),
          "HY009 InvalidNullSchemaName" },
        { "foreign keys, primary-key lengths before foreign-key nulls",
          FOREIGN_KEYS,
          { "", "", "pkt", NUL, "", "t" },
          true,
          BASE.Table(2),
          "HY090 TableNameTooLong(pkt)" },
        { "foreign keys, foreign-key nulls before foreign-key lengths",
          FOREIGN_KEYS,
          { "", "", "t", "", NUL, "fkt" },
          true,
          BASE.Table(2),
          "HY009 InvalidNullSchemaName" },
        { "foreign keys, foreign-key table length",
          FOREIGN_KEYS,
          { "", "", "t", "", "", "fkt" },
          false,
          BASE.Table(2),
          "HY090 TableNameTooLong(fkt)" },
        // Table patterns against a limit of 3.
        { "columns, ab% is 2", COLUMNS, { "", "", "ab%", "" }, false, BASE.Table(3), "pass" },
        { "columns, a%bc% is 3", COLUMNS, { "", "", "a%bc%", "" }, false, BASE.Table(3), "pass" },
        { "columns, abcd is 4",
          COLUMNS,
          { "", "", "abcd", "" },
          false,
          BASE.Table(3),
          "HY090 TableNameTooLong(abcd)" },
        { "columns, a_cd is 4",
          COLUMNS,
          { "", "", "a_cd", "" },
          false,
          BASE.Table(3),
          "HY090 TableNameTooLong(a_cd)" },
        { "columns, metadata id, ab% is 3",
          COLUMNS,
          { "", "", "ab%", "" },
          true,
          BASE.Table(3),
          "pass" },
        { "columns, metadata id, ab%d is 4",
          COLUMNS,
          { "", "", "ab%d", "" },
          true,
          BASE.Table(3),
          "HY090 TableNameTooLong(ab%d)" },
        { "columns, no limit",
          COLUMNS,
          { "abcdef", "abcdef", "abcdef", "abcdef" },
          false,
          BASE,
          "pass" },
        // Lengths count UTF-16 code units: a character outside the BMP is two.
        { "columns, metadata id, two code units",
          COLUMNS,
          { "", "", "\xF0\x9D\x84\x9E", "" },
          true,
          BASE.Table(1),
          "HY090 TableNameTooLong(\xF0\x9D\x84\x9E)" },
        { "columns, pattern of two code units",
          COLUMNS,
          { "", "", "\xF0\x9D\x84\x9E%", "" },
          false,
          BASE.Table(1),
          "HY090 TableNameTooLong(\xF0\x9D\x84\x9E%)" },
        // Each kind of name.
        { "procedures, catalog",
          PROCEDURES,
          { "abc", "", "" },
          false,
          BASE.Catalog(2),
          "HY090 CatalogNameTooLong(abc)" },
        { "procedures, schema",
          PROCEDURES,
          { "", "abc", "" },
          false,
          BASE.Schema(2),
          "HY090 SchemaNameTooLong(abc)" },
        { "procedures, procedure",
          PROCEDURES,
          { "", "", "abc" },
          false,
          BASE.Procedure(2),
          "HY090 ProcNameTooLong(abc)" },
        { "procedure columns, column",
          PROCEDURE_COLUMNS,
          { "", "", "", "abc" },
          false,
          BASE.Column(2),
          "HY090 ColumnNameTooLong(abc)" },
        { "special columns, catalog after the identifier type",
          SPECIAL_COLUMNS,
          { "1234", "abc", "", "t", "0", "1" },
          false,
          BASE.Catalog(3),
          "pass" },
        { "special columns, long table",
          SPECIAL_COLUMNS,
          { "1", "", "", "abcd", "0", "1" },
          false,
          BASE.Table(3),
          "HY090 TableNameTooLong(abcd)" },
        // Which arguments are patterns.
        { "primary keys, table is no pattern",
          PRIMARY_KEYS,
          { "", "", "a%b" },
          false,
          BASE.Table(2),
          "HY090 TableNameTooLong(a%b)" },
        { "column privileges, table is no pattern",
          COLUMN_PRIVILEGES,
          { "", "", "a%b", "" },
          false,
          BASE.Table(2),
          "HY090 TableNameTooLong(a%b)" },
        { "column privileges, column is a pattern",
          COLUMN_PRIVILEGES,
          { "", "", "t", "a%b" },
          false,
          BASE.Column(2),
          "pass" },
        { "table privileges, catalog is no pattern",
          TABLE_PRIVILEGES,
          { "a%b", "", "" },
          false,
          BASE.Catalog(2),
          "HY090 CatalogNameTooLong(a%b)" },
        { "foreign keys, nothing is a pattern",
          FOREIGN_KEYS,
          { "", "", "t", "", "", "a%b" },
          false,
          BASE.Table(2),
          "HY090 TableNameTooLong(a%b)" },
        { "tables, ODBC 3, catalog is a pattern",
          TABLES,
          { "a%b", "", "t", "" },
          false,
          BASE.Catalog(2),
          "pass" },
        { "tables, ODBC 2, catalog is a name",
          TABLES,
          { "a%b", "", "t", "" },
          false,
          BASE.Catalog(2).ODBC2(),
          "HY090 CatalogNameTooLong(a%b)" },
        { "tables, metadata id, catalog is a name",
          TABLES,
          { "a%b", "", "t", "" },
          true,
          BASE.Catalog(2),
          "HY090 CatalogNameTooLong(a%b)" },
        // The escape is read only when a pattern is measured.
        { "columns, empty escape",
          COLUMNS,
          { "", "", "t", "" },
          false,
          BASE.Table(3).Escape(""),
          "22019 InvalidArgumentValue" },
        { "columns, two-character escape",
          COLUMNS,
          { "", "", "t", "" },
          false,
          BASE.Table(3).Escape("\\\\"),
          "22019 InvalidArgumentValue" },
        { "columns, metadata id, empty escape",
          COLUMNS,
          { "", "", "t", "" },
          true,
          BASE.Table(3).Escape(""),
          "pass" },
        { "columns, no limit, empty escape",
          COLUMNS,
          { "", "", "t", "" },
          false,
          BASE.Escape(""),
          "pass" },
        { "primary keys, no pattern, empty escape",
          PRIMARY_KEYS,
          { "", "", "t" },
          false,
          BASE.Table(3).Escape(""),
          "pass" },
        // The special forms check nothing; SQLGetTypeInfo only its type.
        { "catalogs form",
          Vireo::ODBC::CATALOG_FUNCTION_TABLES_CATALOGS,
          { "%", "", "", "" },
          true,
          BASE.Catalog(0).Table(1).Escape(""),
          "pass" },
        { "schemas form",
          Vireo::ODBC::CATALOG_FUNCTION_TABLES_SCHEMAS,
          { NUL, "%", NUL, NUL },
          true,
          BASE.Schema(0),
          "pass" },
        { "table types form",
          Vireo::ODBC::CATALOG_FUNCTION_TABLES_TABLE_TYPES,
          { "abc", "abc", "abc", "%" },
          false,
          BASE.Catalog(1).Schema(1).Table(1),
          "pass" },
        { "type information", GET_TYPE_INFO, { "0" }, true, BASE.Table(1), "pass" },
        { "type information, ODBC 2 date", GET_TYPE_INFO, { "9" }, false, BASE, "pass" },
        { "type information, an interval", GET_TYPE_INFO, { "113" }, false, BASE, "pass" },
        { "type information, GUID", GET_TYPE_INFO, { "-11" }, false, BASE, "pass" },
        { "type information, no type", GET_TYPE_INFO, { "12345" }, false, BASE,
          "HY004 InvalidSqlDataTypeForTypeInfo(12345)" },
        { "type information, below the codes", GET_TYPE_INFO, { "-12" }, false, BASE,
          "HY004 InvalidSqlDataTypeForTypeInfo(-12)" },
    };
    // Validate applies the row's context anew each time, so rows do not depend on one another and
    // can be added or moved freely.
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        // One side is a std::string, so the comparison is by content and not by pointer.
        EXPECT_EQ(row.m_expected, Validate(row));
    }
}

// The least length of a name the pattern matches, under the escape E, with
// limits just below, at and above it.
TEST_F(CatalogFunctionChecksTest, PatternLengthCountsWhatAMatchingNameHasAtLeast)
{
    // The escape makes the next "%", "_" or "E" a literal that counts one: "aE_b" is a, _ and b,
    // so 3, and "E%%" is a literal percent sign plus a wildcard, so 1. In front of any other
    // character, or at the end, the escape counts as itself: "aEx" and "abE" are both 3.
    const struct
    {
        const char* m_pattern;
        vireo_uint16 m_length;
    } patterns[] = {
        { "a%b", 2 },  { "a_b", 3 }, { "aE_b", 3 }, { "%", 0 },   { "abE", 3 },
        { "aEEb", 3 }, { "aEx", 3 }, { "aE%", 2 },  { "E%%", 1 }, { "%%a%%", 1 },
    };
    for (const auto& pattern : patterns)
    {
        // The limit is an int so that the subtraction can go below zero. For "%", whose least
        // length is 0, the loop visits -1, 0 and 1, and just the last of these reaches the check.
        for (int limit = pattern.m_length - 1; limit <= pattern.m_length + 1; ++limit)
        {
            // A limit of 0 is no limit.
            if (limit < 1)
            {
                continue;
            }
            SCOPED_TRACE(std::string(pattern.m_pattern) + " limit " + std::to_string(limit));
            // The name and the expected outcome stay empty because the trace above and the
            // comparison below are computed from the pattern.
            const Row row = { "",
                              COLUMNS,
                              { "", "", pattern.m_pattern, "" },
                              false,
                              BASE.Escape("E").Table(static_cast<vireo_uint16>(limit)),
                              "" };
            // A limit equal to the least length still passes: "a_b" is refused at 2 and accepted
            // at 3 and 4.
            EXPECT_EQ((limit < pattern.m_length)
                          ? "HY090 TableNameTooLong(" + std::string(pattern.m_pattern) + ")"
                          : std::string("pass"),
                      Validate(row));
        }
        // The escape must be exactly one character long. It is checked as soon as a pattern is
        // measured, even for "a%b", which does not use it.
        for (const char* escape : { "", "EE" })
        {
            SCOPED_TRACE(std::string(pattern.m_pattern) + " escape '" + escape + "'");
            // The limit of 10 is above every least length in the table, so no length error can get
            // in the way, and it is not 0, which would skip the measuring and with it the reading
            // of the escape.
            const Row row = { "",
                              COLUMNS,
                              { "", "", pattern.m_pattern, "" },
                              false,
                              BASE.Escape(escape).Table(10),
                              "" };
            EXPECT_EQ("22019 InvalidArgumentValue", Validate(row));
        }
    }
}

// Null and empty names pass, since they ask for nothing the source lacks. A lone "%" passes as a
// catalog in SQLTables alone, and there just for an ODBC 3 application with the metadata id off.
// As a schema it passes wherever the schema is a pattern argument, for ODBC 2 as well, but not in
// SQLPrimaryKeys or SQLColumnPrivileges, where the schema is a plain name.
TEST_F(CatalogFunctionChecksTest, OptionalFeaturesRefuseCatalogsAndSchemasTheSourceLacks)
{
    // Each context lacks one feature, so a refusal can be traced to it. Rows that need both
    // missing chain the second call.
    const Context noCatalogs = BASE.NoCatalogs();
    const Context noSchemas = BASE.NoSchemas();
    // The match with "%" is exact: "%%" would match the same names but is refused like an ordinary
    // catalog. The order shows in the rows that break two rules at once: with "db" and "s" on a
    // source without catalogs and schemas, the catalog error is the one reported.
    const Row rows[] = {
        { "tables, null catalog", TABLES, { NUL, "", "t", "" }, false, noCatalogs, "pass" },
        { "tables, empty catalog", TABLES, { "", "", "t", "" }, false, noCatalogs, "pass" },
        { "tables, ODBC 3, catalog %", TABLES, { "%", "", "t", "" }, false, noCatalogs, "pass" },
        { "tables, ODBC 2, catalog %",
          TABLES,
          { "%", "", "t", "" },
          false,
          noCatalogs.ODBC2(),
          "HYC00 CatalogNameNotSupported" },
        { "tables, metadata id, catalog %",
          TABLES,
          { "%", "", "t", "" },
          true,
          noCatalogs,
          "HYC00 CatalogNameNotSupported" },
        { "tables, catalog %%",
          TABLES,
          { "%%", "", "t", "" },
          false,
          noCatalogs,
          "HYC00 CatalogNameNotSupported" },
        { "tables, catalog",
          TABLES,
          { "db", "", "t", "" },
          false,
          noCatalogs,
          "HYC00 CatalogNameNotSupported" },
        { "tables, catalog with catalogs", TABLES, { "db", "s", "t", "" }, true, BASE, "pass" },
        { "columns, catalog %",
          COLUMNS,
          { "%", "", "t", "" },
          false,
          noCatalogs,
          "HYC00 CatalogNameNotSupported" },
        { "procedures, catalog",
          PROCEDURES,
          { "db", "", "p" },
          false,
          noCatalogs,
          "HYC00 CatalogNameNotSupported" },
        { "tables, schema %", TABLES, { "", "%", "t", "" }, false, noSchemas, "pass" },
        { "tables, ODBC 2, schema %",
          TABLES,
          { "", "%", "t", "" },
          false,
          noSchemas.ODBC2(),
          "pass" },
        { "table privileges, schema %",
          TABLE_PRIVILEGES,
          { "", "%", "t" },
          false,
          noSchemas,
          "pass" },
        { "columns, schema %", COLUMNS, { "", "%", "t", "" }, false, noSchemas, "pass" },
        { "procedures, schema %", PROCEDURES, { "", "%", "p" }, false, noSchemas, "pass" },
        { "procedure columns, schema %",
          PROCEDURE_COLUMNS,
          { "", "%", "p", "" },
          false,
          noSchemas,
          "pass" },
        { "columns, metadata id, schema %",
          COLUMNS,
          { "", "%", "t", "" },
          true,
          noSchemas,
          "HYC00 SchemaNotSupported" },
        { "primary keys, schema %",
          PRIMARY_KEYS,
          { "", "%", "t" },
          false,
          noSchemas,
          "HYC00 SchemaNotSupported" },
        { "column privileges, schema %",
          COLUMN_PRIVILEGES,
          { "", "%", "t", "" },
          false,
          noSchemas,
          "HYC00 SchemaNotSupported" },
        { "statistics, schema",
          STATISTICS,
          { "", "s", "t", "0", "0" },
          false,
          noSchemas,
          "HYC00 SchemaNotSupported" },
        { "columns, null and empty schema",
          COLUMNS,
          { "", NUL, "t", "" },
          false,
          noSchemas,
          "pass" },
        { "columns, schema with schemas", COLUMNS, { "", "s", "t", "" }, false, BASE, "pass" },
        // SQLForeignKeys checks both sides, SQLSpecialColumns after its
        // identifier type.
        { "foreign keys, foreign-key catalog",
          FOREIGN_KEYS,
          { "", "", "t", "db", "", "u" },
          false,
          noCatalogs,
          "HYC00 CatalogNameNotSupported" },
        { "foreign keys, foreign-key schema",
          FOREIGN_KEYS,
          { "", "", "t", "", "s", "u" },
          false,
          noSchemas,
          "HYC00 SchemaNotSupported" },
        { "special columns, identifier type in front",
          SPECIAL_COLUMNS,
          { "1", "", "", "t", "0", "1" },
          false,
          noCatalogs.NoSchemas(),
          "pass" },
        { "special columns, schema",
          SPECIAL_COLUMNS,
          { "1", "", "s", "t", "0", "1" },
          false,
          noSchemas,
          "HYC00 SchemaNotSupported" },
        // Order: catalog, schema, bookmarks.
        { "catalog before schema",
          COLUMNS,
          { "db", "s", "t", "" },
          false,
          noCatalogs.NoSchemas(),
          "HYC00 CatalogNameNotSupported" },
        { "schema before bookmarks",
          COLUMNS,
          { "", "s", "t", "" },
          false,
          noSchemas.Bookmarks(SQL_UB_VARIABLE),
          "HYC00 SchemaNotSupported" },
        // The special forms and SQLGetTypeInfo check no names.
        { "catalogs form",
          Vireo::ODBC::CATALOG_FUNCTION_TABLES_CATALOGS,
          { "%", "", "", "" },
          false,
          noCatalogs.ODBC2(),
          "pass" },
        { "schemas form",
          Vireo::ODBC::CATALOG_FUNCTION_TABLES_SCHEMAS,
          { "db", "s", "", "" },
          true,
          noCatalogs.NoSchemas(),
          "pass" },
        { "type information", GET_TYPE_INFO, { "0" }, false, noCatalogs, "pass" },
    };
    // Unlike the table for Validate, these rows go through CheckFeatures. The two checks are
    // separate calls, and neither test runs both on a row.
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        EXPECT_EQ(row.m_expected, CheckFeatures(row));
    }
}

// The bookmark check does not depend on the function or its arguments, so each case runs for every
// identifier, including the special forms of SQLTables and SQLGetTypeInfo, whose names are not
// checked at all.
TEST_F(CatalogFunctionChecksTest, VariableBookmarksOnAForwardOnlyCursorAreRefusedEverywhere)
{
    // The first case is the refused pair; each of the other two changes one half of it and passes.
    // That shows neither variable bookmarks nor a forward-only cursor is refused by itself.
    const struct
    {
        const char* m_name;
        Context m_context;
        const char* m_expected;
    } cases[] = {
        { "variable, forward-only", BASE.Bookmarks(SQL_UB_VARIABLE),
          "HYC00 BookmarkNotSupportedForCursorType" },
        { "fixed, forward-only", BASE.Bookmarks(SQL_UB_ON), "pass" },
        { "variable, static cursor", BASE.Bookmarks(SQL_UB_VARIABLE).Cursor(SQL_CURSOR_STATIC),
          "pass" },
    };
    for (const auto& c : cases)
    {
        for (const CatalogFunctionId id : AllIds())
        {
            SCOPED_TRACE(std::string(c.m_name) + ", id " + std::to_string(id));
            for (const bool metadataId : { false, true })
            {
                // Six arguments are enough for SQLForeignKeys, which takes the most names, and the
                // same list serves all the functions. CheckFeatures accepts it for the special
                // forms too, although Validate asserts exactly four arguments for them. Catalogs
                // and schemas stay empty, so that the bookmark check decides the outcome.
                const Row row = {
                    "", id, { "", "", "t", "", "", "t" }, metadataId, c.m_context, ""
                };
                EXPECT_EQ(c.m_expected, CheckFeatures(row));
            }
        }
    }
}

// Too few arguments and unknown ids are the caller's fault: assertions, not
// ODBC errors.
TEST_F(CatalogFunctionChecksTest, ArgumentCountsAndIdsAreAsserted)
{
    using ::testing::HasSubstr;
    // The functions are called directly below and not through Outcome, so the context has to be
    // applied by hand.
    Apply(BASE);
    // Must be a value that no function has. The assertion texts in the table repeat the number, so
    // the two have to be changed together if a new function ever takes 14.
    const CatalogFunctionId beyond = static_cast<CatalogFunctionId>(14);
    const struct
    {
        const char* m_name;
        CatalogFunctionId m_id;
        std::size_t m_count;
        // Part of the asserted condition as it stands in the source. Validate needs every name up
        // to the last one it reads: 4 arguments for SQLColumns, 6 for SQLForeignKeys.
        const char* m_validate;
        // This check reads catalogs and schemas only, so it needs fewer arguments: 2 for
        // SQLTables, 3 for SQLSpecialColumns because of the identifier type in front, and 5 for
        // SQLForeignKeys, whose foreign-key schema is the fifth. An empty text means that no
        // assertion may fire with the given count.
        const char* m_features;
    } cases[] = {
        { "columns", COLUMNS, 3, "4 <= in_parameters.size()", "" },
        { "tables", TABLES, 2, "3 <= in_parameters.size()", "" },
        { "tables, one", TABLES, 1, "3 <= in_parameters.size()", "2 <= in_parameters.size()" },
        { "foreign keys", FOREIGN_KEYS, 4, "6 <= in_parameters.size()",
          "5 <= in_parameters.size()" },
        { "special columns", SPECIAL_COLUMNS, 2, "4 <= in_parameters.size()",
          "3 <= in_parameters.size()" },
        { "catalogs form, three", Vireo::ODBC::CATALOG_FUNCTION_TABLES_CATALOGS, 3,
          "in_parameters.size() == 4", "" },
        { "table types form, five", Vireo::ODBC::CATALOG_FUNCTION_TABLES_TABLE_TYPES, 5,
          "in_parameters.size() == 4", "" },
        { "id 14", beyond, 6, "Invalid enum value 14", "Invalid enum value 14" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        // The parentheses choose the constructor that repeats one value m_count times. Empty,
        // non-null strings keep the null and length checks quiet, so the count or the identifier
        // is what fails.
        const std::vector<Variant> arguments(c.m_count, Variant(vireo_wstring(L"")));
        // AssertionText runs the call and returns the text of the assertion it hits, or "no
        // assertion" when it runs through.
        const std::string validate = RURTestHelpers::AssertionText([&] {
            CatalogFunctionUtilities::ValidateParametersForCatalogFunction(*m_statement, c.m_id,
                                                                           arguments, false);
        });
        EXPECT_THAT(validate, HasSubstr(c.m_validate));
        const std::string features = RURTestHelpers::AssertionText([&] {
            CatalogFunctionUtilities::CheckOptionalFeaturesSupportedForCatalogFunction(
                *m_statement, c.m_id, arguments, false);
        });
        // The empty case needs its own branch: every text contains the empty string, so HasSubstr
        // would accept any assertion at all.
        if ('\0' == c.m_features[0])
        {
            EXPECT_EQ("no assertion", features);
        }
        else
        {
            EXPECT_THAT(features, HasSubstr(c.m_features));
        }
    }
}

// When the application passes no catalog, the current catalog serves as the filter. If the filter
// is going to be read as a pattern, wildcards in the name must be escaped; otherwise a catalog
// called "my_db" would also match "myXdb".
TEST_F(CatalogFunctionChecksTest, NullCatalogFilterIsTheCurrentCatalogEscapedOnRequest)
{
    // The escape character is itself escaped, and characters added on the way are not escaped
    // again: "a_E%" becomes a, E_, EE and E%, which together read "aE_EEE%". The last column is
    // the result without escaping, always the name as it was set.
    const struct
    {
        const char* m_catalog;
        const char* m_escape;
        const char* m_escaped;
        const char* m_plain;
    } cases[] = {
        { "my_db%", "E", "myE_dbE%", "my_db%" },
        { "E", "E", "EE", "E" },
        { "a_E%", "E", "aE_EEE%", "a_E%" },
        { "EE_", "E", "EEEEE_", "EE_" },
        { "my_db", "\\", "my\\_db", "my_db" },
        { "plain", "E", "plain", "plain" },
        { "", "E", "", "" },
        // An empty catalog needs no escape, so none is read.
        { "", nullptr, "", "" },
    };
    for (const auto& c : cases)
    {
        // The null test is needed because appending a null char pointer to a std::string is
        // undefined.
        SCOPED_TRACE(std::string(c.m_catalog) + " escape " + (c.m_escape ? c.m_escape : "null"));
        // Both properties must be in place before the call, since the filter reads the catalog and
        // the escape from the statement's connection.
        Apply(BASE.Escape(c.m_escape));
        SetCurrentCatalog(c.m_catalog);
        const vireo_wstring escaped =
            CatalogFunctionUtilities::GetFilterForNullCatalog(MDT_TABLES, *m_statement, true);
        EXPECT_EQ(c.m_escaped, escaped.GetAsUTF8());
        // Holds for the empty catalog as well: the result is an empty string, not the null string.
        EXPECT_FALSE(escaped.IsNull());
        // A different metadata table is passed here, yet the answer still comes from the current
        // catalog.
        const vireo_wstring plain = CatalogFunctionUtilities::GetFilterForNullCatalog(
            MDT_SCHEMAS_ONLY, *m_statement, false);
        EXPECT_EQ(c.m_plain, plain.GetAsUTF8());
    }

    // No current catalog at all stays empty.
    Apply(BASE);
    // Apply leaves the current catalog alone, so the value of the last table row has to be
    // replaced explicitly.
    SetCurrentCatalog(nullptr);
    EXPECT_TRUE(CatalogFunctionUtilities::GetFilterForNullCatalog(MDT_TABLES, *m_statement, true)
                    .IsEmpty());

    // A catalog to escape and no escape string is the caller's fault.
    Apply(BASE.Escape(nullptr));
    SetCurrentCatalog("my_db");
    // The name "my_db" contains a wildcard, so the escape really is needed; the assertion text
    // names the variable that holds it.
    EXPECT_THAT(RURTestHelpers::AssertionText([&] {
                    CatalogFunctionUtilities::GetFilterForNullCatalog(MDT_TABLES, *m_statement,
                                                                      true);
                }),
                ::testing::HasSubstr("escapeChar"));
    // The same connection without escaping works, which shows that the escape is not consulted
    // when it is not asked for.
    EXPECT_EQ("my_db",
              CatalogFunctionUtilities::GetFilterForNullCatalog(MDT_TABLES, *m_statement, false)
                  .GetAsUTF8());
}

namespace
{
    // A driver that filters a null catalog by a name of its own.
    class OwnFilterSemantics : public Vireo::RUR::ODBCSemantics
    {
    public:
        // Records what it is asked and ignores the current catalog. The underscore in the returned
        // name is there to be escaped: it reveals whether the caller treats the driver's filter
        // like any other name.
        vireo_wstring GetFilterForNullCatalog(RURMetadataTableID in_tableId,
                                              Vireo::RUR::IStatement& in_statement) override
        {
            s_tableIds.push_back(in_tableId);
            s_statements.push_back(&in_statement);
            return vireo_wstring(L"own_cat");
        }

        // Static because the plan's factory creates the object and the test holds no pointer to
        // it. Nothing empties the lists, so another test that triggers this filter in the same
        // process has to clear them before it counts calls.
        static std::vector<RURMetadataTableID> s_tableIds;
        static std::vector<Vireo::RUR::IStatement*> s_statements;
    };

    std::vector<RURMetadataTableID> OwnFilterSemantics::s_tableIds;
    std::vector<Vireo::RUR::IStatement*> OwnFilterSemantics::s_statements;

    class OwnFilterTest : public CatalogFunctionChecksTest
    {
    protected:
        // Replaces just the semantics in the driver's plan. The connection, the statement and the
        // helpers Apply and SetCurrentCatalog are inherited, so the same code runs against a
        // driver with its own filter.
        void PlanDriver(TestDriverPlan& io_plan) override
        {
            io_plan.m_makeSemantics = [] { return new OwnFilterSemantics(); };
        }
    };
}

TEST_F(OwnFilterTest, TheDriversFilterIsUsed)
{
    // The escape is set to "E" so that an escaped underscore is easy to tell from the plain name.
    Apply(BASE.Escape("E"));
    // A current catalog is set although it must not be used: if the driver's answer were ignored,
    // the result would be "current".
    SetCurrentCatalog("current");
    // The driver returns "own_cat" and the result is "ownE_cat", so escaping is done after the
    // driver has answered and a driver should return the plain name.
    EXPECT_EQ("ownE_cat",
              CatalogFunctionUtilities::GetFilterForNullCatalog(MDT_COLUMNS, *m_statement, true)
                  .GetAsUTF8());
    // ASSERT stops the test here if the driver was not asked, before the lines below index into
    // empty vectors. It also shows that one request leads to one call.
    ASSERT_EQ(1u, OwnFilterSemantics::s_tableIds.size());
    EXPECT_EQ(MDT_COLUMNS, OwnFilterSemantics::s_tableIds[0]);
    // The driver is handed its own statement object and not the ODBC statement that wraps it.
    EXPECT_EQ(m_statement->GetRURStatement(), OwnFilterSemantics::s_statements[0]);
}
