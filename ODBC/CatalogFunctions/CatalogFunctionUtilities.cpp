/*
 * Checks the arguments of the ODBC catalog functions before they are used, and says which of them
 * are search patterns. The rules are data: each function id picks a plan, which is a list of steps
 * run in order, so the first step that fails decides the error the application sees. One set of
 * plans covers null pointers and name lengths, the other covers catalogs and schemas the data
 * source does not have. Both depend on SQL_ATTR_METADATA_ID, which the caller passes in and which
 * turns patterns into plain identifiers. Limits, escape character and ODBC version are read from
 * the connection at each check.
 */
#include "ODBC/CatalogFunctionUtilities.h"

#include <cstddef>
#include <string>
#include <vector>

#include <sqlext.h>

#include "ODBC/Connection.h"
#include "ODBC/Driver.h"
#include "ODBC/ODBCFunctionsHelper.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementAttributes.h"
#include "RUR/IConnection.h"
#include "RUR/IEnvironment.h"
#include "RUR/IStatement.h"
#include "RUR/ODBCSemantics.h"
#include "RUR/RUREnvPropertyKey.h"
#include "RUR/RURPropertyUtilities.h"
#include "Support/AttributeData.h"
#include "Support/ErrorException.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;
using Vireo::RUR::RUROutputMetadataColumnTag;

namespace Vireo
{
namespace ODBC
{
namespace
{
    // The kinds of name a catalog argument can be.
    enum ArgumentNameKind
    {
        // These values index ARGUMENT_NAME_FACTS without a bounds check, so a new kind needs its
        // row there at the same place in the order.
        ARG_CATALOG,
        ARG_SCHEMA,
        ARG_TABLE,
        ARG_COLUMN,
        ARG_PROCEDURE
    };

    // What the checks say about one kind of name.
    struct ArgumentNameFacts
    {
        const wchar_t* m_nullKey;
        const wchar_t* m_tooLongKey;
        // The SQLGetInfo type of its length limit.
        SQLUSMALLINT m_limitInfoType;
    };

    // Indexed by ArgumentNameKind.
    const ArgumentNameFacts ARGUMENT_NAME_FACTS[] = {
        { L"InvalidNullCatalogName", L"CatalogNameTooLong", SQL_MAX_CATALOG_NAME_LEN },
        { L"InvalidNullSchemaName", L"SchemaNameTooLong", SQL_MAX_SCHEMA_NAME_LEN },
        { L"InvalidNullTableName", L"TableNameTooLong", SQL_MAX_TABLE_NAME_LEN },
        { L"InvalidNullColumnName", L"ColumnNameTooLong", SQL_MAX_COLUMN_NAME_LEN },
        { L"InvalidNullProcName", L"ProcNameTooLong", SQL_MAX_PROCEDURE_NAME_LEN },
    };

    // One step of the argument checks of a function.
    enum ArgumentStepKind
    {
        // A null argument fails under SQL_ATTR_METADATA_ID only.
        NULL_UNDER_METADATA_ID,
        // A null argument fails whatever the attribute says.
        NULL_ALWAYS,
        // The two tables of SQLForeignKeys, at m_position and three after:
        // under the attribute each must be given, else at least one.
        NULL_TABLE_PAIR,
        // The name length against the connection's limit.
        LENGTH_CHECK
    };

    // One row of a check list. The same m_name can stand at several positions: in SQLForeignKeys
    // ARG_CATALOG is used for position 0 and for position 3.
    struct ArgumentStep
    {
        ArgumentStepKind m_kind;
        ArgumentNameKind m_name;
        vireo_uint8 m_position;
        // The result column the argument filters: says whether it is a
        // search pattern. Read by LENGTH_CHECK steps only.
        RUROutputMetadataColumnTag m_tag;
    };

    // The tag given here is a filler, since null checks do not look at it.
    constexpr ArgumentStep NullStep(ArgumentNameKind in_name, vireo_uint8 in_position)
    {
        return { NULL_UNDER_METADATA_ID, in_name, in_position, RUR::RUR_CATALOG_COLUMN_TAG };
    }

    // For the table name of functions that work on one given table, which cannot do without it
    // even when SQL_ATTR_METADATA_ID is off.
    constexpr ArgumentStep NullAlwaysStep(ArgumentNameKind in_name, vireo_uint8 in_position)
    {
        return { NULL_ALWAYS, in_name, in_position, RUR::RUR_CATALOG_COLUMN_TAG };
    }

    constexpr ArgumentStep LengthStep(ArgumentNameKind in_name, vireo_uint8 in_position,
                                      RUROutputMetadataColumnTag in_tag)
    {
        return { LENGTH_CHECK, in_name, in_position, in_tag };
    }

    // Null checks come before length checks, so a call with a null schema and a catalog that is
    // too long reports the null schema when SQL_ATTR_METADATA_ID is on. The list serves two rows
    // of ARGUMENT_PLANS, so a change here reaches both functions.
    const ArgumentStep TABLES_STEPS[] = {
        NullStep(ARG_CATALOG, 0),
        NullStep(ARG_SCHEMA, 1),
        NullStep(ARG_TABLE, 2),
        LengthStep(ARG_CATALOG, 0, RUR::RUR_CATALOG_COLUMN_TAG),
        LengthStep(ARG_SCHEMA, 1, RUR::RUR_SCHEMA_COLUMN_TAG),
        LengthStep(ARG_TABLE, 2, RUR::RUR_TABLE_NAME_COLUMN_TAG),
    };

    const ArgumentStep COLUMNS_STEPS[] = {
        NullStep(ARG_CATALOG, 0),
        NullStep(ARG_SCHEMA, 1),
        NullStep(ARG_TABLE, 2),
        NullStep(ARG_COLUMN, 3),
        LengthStep(ARG_CATALOG, 0, RUR::RUR_CATALOG_COLUMN_TAG),
        LengthStep(ARG_SCHEMA, 1, RUR::RUR_SCHEMA_COLUMN_TAG),
        LengthStep(ARG_TABLE, 2, RUR::RUR_TABLE_NAME_COLUMN_TAG),
        LengthStep(ARG_COLUMN, 3, RUR::RUR_COLUMN_NAME_COLUMN_TAG),
    };

    // Differs from COLUMNS_STEPS in the table name alone, which may not be null here. The lengths
    // of schema and table are also measured differently, because g_patternFilterMap lists just the
    // column as a pattern for this function.
    const ArgumentStep COLUMN_PRIVILEGES_STEPS[] = {
        NullStep(ARG_CATALOG, 0),
        NullStep(ARG_SCHEMA, 1),
        NullAlwaysStep(ARG_TABLE, 2),
        NullStep(ARG_COLUMN, 3),
        LengthStep(ARG_CATALOG, 0, RUR::RUR_CATALOG_COLUMN_TAG),
        LengthStep(ARG_SCHEMA, 1, RUR::RUR_SCHEMA_COLUMN_TAG),
        LengthStep(ARG_TABLE, 2, RUR::RUR_TABLE_NAME_COLUMN_TAG),
        LengthStep(ARG_COLUMN, 3, RUR::RUR_COLUMN_NAME_COLUMN_TAG),
    };

    // The foreign-key catalog and schema are checked for null only after
    // the primary-key lengths.
    const ArgumentStep FOREIGN_KEYS_STEPS[] = {
        NullStep(ARG_CATALOG, 0),
        NullStep(ARG_SCHEMA, 1),
        { NULL_TABLE_PAIR, ARG_TABLE, 2, RUR::RUR_CATALOG_COLUMN_TAG },
        LengthStep(ARG_CATALOG, 0, RUR::RUR_PKTABLE_CAT_COLUMN_TAG),
        LengthStep(ARG_SCHEMA, 1, RUR::RUR_PKTABLE_SCHEM_COLUMN_TAG),
        LengthStep(ARG_TABLE, 2, RUR::RUR_PKTABLE_NAME_COLUMN_TAG),
        NullStep(ARG_CATALOG, 3),
        NullStep(ARG_SCHEMA, 4),
        LengthStep(ARG_CATALOG, 3, RUR::RUR_FKTABLE_CAT_COLUMN_TAG),
        LengthStep(ARG_SCHEMA, 4, RUR::RUR_FKTABLE_SCHEM_COLUMN_TAG),
        LengthStep(ARG_TABLE, 5, RUR::RUR_FKTABLE_NAME_COLUMN_TAG),
    };

    // SQLPrimaryKeys and SQLStatistics; SQLSpecialColumns one position on.
    const ArgumentStep KEYS_STEPS[] = {
        NullStep(ARG_CATALOG, 0),
        NullStep(ARG_SCHEMA, 1),
        NullAlwaysStep(ARG_TABLE, 2),
        LengthStep(ARG_CATALOG, 0, RUR::RUR_CATALOG_COLUMN_TAG),
        LengthStep(ARG_SCHEMA, 1, RUR::RUR_SCHEMA_COLUMN_TAG),
        LengthStep(ARG_TABLE, 2, RUR::RUR_TABLE_NAME_COLUMN_TAG),
    };

    // The names start at position 1, because the first argument of SQLSpecialColumns is the kind
    // of column wanted and not a name.
    const ArgumentStep SPECIAL_COLUMNS_STEPS[] = {
        NullStep(ARG_CATALOG, 1),
        NullStep(ARG_SCHEMA, 2),
        NullAlwaysStep(ARG_TABLE, 3),
        LengthStep(ARG_CATALOG, 1, RUR::RUR_CATALOG_COLUMN_TAG),
        LengthStep(ARG_SCHEMA, 2, RUR::RUR_SCHEMA_COLUMN_TAG),
        LengthStep(ARG_TABLE, 3, RUR::RUR_TABLE_NAME_COLUMN_TAG),
    };

    const ArgumentStep PROCEDURES_STEPS[] = {
        NullStep(ARG_CATALOG, 0),
        NullStep(ARG_SCHEMA, 1),
        NullStep(ARG_PROCEDURE, 2),
        LengthStep(ARG_CATALOG, 0, RUR::RUR_CATALOG_COLUMN_TAG),
        LengthStep(ARG_SCHEMA, 1, RUR::RUR_SCHEMA_COLUMN_TAG),
        LengthStep(ARG_PROCEDURE, 2, RUR::RUR_PROCEDURE_NAME_COLUMN_TAG),
    };

    // The procedure name takes position 2, where the table name stands in COLUMNS_STEPS, and has
    // its own message keys and length limit through ARG_PROCEDURE.
    const ArgumentStep PROCEDURE_COLUMNS_STEPS[] = {
        NullStep(ARG_CATALOG, 0),
        NullStep(ARG_SCHEMA, 1),
        NullStep(ARG_PROCEDURE, 2),
        NullStep(ARG_COLUMN, 3),
        LengthStep(ARG_CATALOG, 0, RUR::RUR_CATALOG_COLUMN_TAG),
        LengthStep(ARG_SCHEMA, 1, RUR::RUR_SCHEMA_COLUMN_TAG),
        LengthStep(ARG_PROCEDURE, 2, RUR::RUR_PROCEDURE_NAME_COLUMN_TAG),
        LengthStep(ARG_COLUMN, 3, RUR::RUR_COLUMN_NAME_COLUMN_TAG),
    };

    // The arguments a function must have and the steps that check them.
    struct ArgumentPlan
    {
        // Must be at least the highest m_position in the steps plus one, as the steps index the
        // parameters without a check. SQLForeignKeys reads position 5 and so asks for 6.
        std::size_t m_minimum;
        const ArgumentStep* m_steps;
        std::size_t m_stepCount;
    };

    // N is deduced from the array, so a step added to a list is counted without a second edit. The
    // overload for FeatureStep below is chosen by the element type of the array.
    template <std::size_t N>
    constexpr ArgumentPlan PlanOf(std::size_t in_minimum, const ArgumentStep (&in_steps)[N])
    {
        return { in_minimum, in_steps, N };
    }

    // The special forms of SQLTables always carry exactly the four values
    // of SQLTables.
    const std::size_t SPECIAL_FORM_ARGUMENTS = 4;

    // Indexed by CatalogFunctionId; the special forms are handled apart.
    const ArgumentPlan ARGUMENT_PLANS[NUM_CATALOG_FUNCTIONS] = {
        PlanOf(3, TABLES_STEPS),
        { SPECIAL_FORM_ARGUMENTS, nullptr, 0 },
        { SPECIAL_FORM_ARGUMENTS, nullptr, 0 },
        { SPECIAL_FORM_ARGUMENTS, nullptr, 0 },
        PlanOf(3, TABLES_STEPS),
        PlanOf(4, COLUMNS_STEPS),
        PlanOf(4, COLUMN_PRIVILEGES_STEPS),
        PlanOf(6, FOREIGN_KEYS_STEPS),
        PlanOf(3, KEYS_STEPS),
        PlanOf(4, SPECIAL_COLUMNS_STEPS),
        PlanOf(3, KEYS_STEPS),
        PlanOf(3, PROCEDURES_STEPS),
        PlanOf(4, PROCEDURE_COLUMNS_STEPS),
        { 0, nullptr, 0 },
    };

    // When an exact "%" passes the catalog and schema support checks.
    enum PercentRule
    {
        // "%" is a name like any other here, so it needs the feature to be supported.
        PERCENT_NEVER,
        PERCENT_WITHOUT_METADATA_ID,
        // SQLTables' catalog: a pattern for ODBC 3 applications only.
        PERCENT_ODBC3_WITHOUT_METADATA_ID
    };

    // Unlike an ArgumentStep, this looks at catalogs and schemas alone: the check treats a name
    // that is not ARG_CATALOG as a schema.
    struct FeatureStep
    {
        ArgumentNameKind m_name;
        vireo_uint8 m_position;
        PercentRule m_percent;
    };

    // For SQLTables even the catalog can be "%", but for an ODBC 2 application that "%" counts as
    // a catalog name and fails if the data source has no catalogs.
    const FeatureStep TABLES_FEATURES[] = {
        { ARG_CATALOG, 0, PERCENT_ODBC3_WITHOUT_METADATA_ID },
        { ARG_SCHEMA, 1, PERCENT_WITHOUT_METADATA_ID },
    };

    const FeatureStep SCHEMA_PATTERN_FEATURES[] = {
        { ARG_CATALOG, 0, PERCENT_NEVER },
        { ARG_SCHEMA, 1, PERCENT_WITHOUT_METADATA_ID },
    };

    const FeatureStep PLAIN_FEATURES[] = {
        { ARG_CATALOG, 0, PERCENT_NEVER },
        { ARG_SCHEMA, 1, PERCENT_NEVER },
    };

    // Both halves of the call are checked: positions 0 and 1 name the primary-key side, 3 and 4
    // the foreign-key side. The table names at 2 and 5 need no feature check.
    const FeatureStep FOREIGN_KEYS_FEATURES[] = {
        { ARG_CATALOG, 0, PERCENT_NEVER },
        { ARG_SCHEMA, 1, PERCENT_NEVER },
        { ARG_CATALOG, 3, PERCENT_NEVER },
        { ARG_SCHEMA, 4, PERCENT_NEVER },
    };

    const FeatureStep SPECIAL_COLUMNS_FEATURES[] = {
        { ARG_CATALOG, 1, PERCENT_NEVER },
        { ARG_SCHEMA, 2, PERCENT_NEVER },
    };

    struct FeaturePlan
    {
        // Covers the positions read by the feature steps, so it can be lower than the minimum of
        // the argument plan: for SQLForeignKeys 5 is enough here, as the last position read is 4.
        std::size_t m_minimum;
        const FeatureStep* m_steps;
        std::size_t m_stepCount;
    };

    template <std::size_t N>
    constexpr FeaturePlan PlanOf(std::size_t in_minimum, const FeatureStep (&in_steps)[N])
    {
        return { in_minimum, in_steps, N };
    }

    // An empty plan skips the name checks, but the bookmark check in
    // CheckOptionalFeaturesSupportedForCatalogFunction still runs.
    const FeaturePlan NO_FEATURE_CHECKS = { 0, nullptr, 0 };

    // Indexed by CatalogFunctionId.
    const FeaturePlan FEATURE_PLANS[NUM_CATALOG_FUNCTIONS] = {
        PlanOf(2, TABLES_FEATURES),
        NO_FEATURE_CHECKS,
        NO_FEATURE_CHECKS,
        NO_FEATURE_CHECKS,
        PlanOf(2, SCHEMA_PATTERN_FEATURES),
        PlanOf(2, SCHEMA_PATTERN_FEATURES),
        PlanOf(2, PLAIN_FEATURES),
        PlanOf(5, FOREIGN_KEYS_FEATURES),
        PlanOf(2, PLAIN_FEATURES),
        PlanOf(3, SPECIAL_COLUMNS_FEATURES),
        PlanOf(2, PLAIN_FEATURES),
        PlanOf(2, SCHEMA_PATTERN_FEATURES),
        PlanOf(2, SCHEMA_PATTERN_FEATURES),
        NO_FEATURE_CHECKS,
    };

    // For each function, the arguments (by the result column they filter)
    // that are search patterns when SQL_ATTR_METADATA_ID is off. Built while
    // the library loads and only read afterwards.
    class CatalogPatternFilterMap
    {
    public:
        // The outer vector gets an entry for each function id up front. A function not assigned
        // below keeps an empty list, which means that none of its arguments is a pattern, so its
        // names are measured in full.
        CatalogPatternFilterMap() : m_patternFilterMap(NUM_CATALOG_FUNCTIONS)
        {
            const RUROutputMetadataColumnTag schema = RUR::RUR_SCHEMA_COLUMN_TAG;
            const RUROutputMetadataColumnTag table = RUR::RUR_TABLE_NAME_COLUMN_TAG;
            const RUROutputMetadataColumnTag procedure = RUR::RUR_PROCEDURE_NAME_COLUMN_TAG;
            const RUROutputMetadataColumnTag column = RUR::RUR_COLUMN_NAME_COLUMN_TAG;
            // The catalog is left out although SQLTables can take a pattern there. That depends on
            // the ODBC version of the application, which is not known while this table is built,
            // so ArgumentChecker::IsPattern decides it at each call.
            m_patternFilterMap[CATALOG_FUNCTION_TABLES] = { schema, table };
            m_patternFilterMap[CATALOG_FUNCTION_TABLES_SCHEMAS] = { schema };
            m_patternFilterMap[CATALOG_FUNCTION_TABLE_PRIVILEGES] = { schema, table };
            m_patternFilterMap[CATALOG_FUNCTION_COLUMNS] = { schema, table, column };
            // The schema and table of this function are plain names; an "_" or "%" in them stands
            // for itself.
            m_patternFilterMap[CATALOG_FUNCTION_COLUMN_PRIVILEGES] = { column };
            m_patternFilterMap[CATALOG_FUNCTION_PROCEDURES] = { schema, procedure };
            m_patternFilterMap[CATALOG_FUNCTION_PROCEDURE_COLUMNS] = { schema, procedure, column };
        }

        // A linear search is enough, as the longest list holds three tags. A tag that is not in
        // the list gives false, as the foreign-key tags do.
        bool Supports(CatalogFunctionId in_catalogFunctionID,
                      RUROutputMetadataColumnTag in_tag) const
        {
            VIREO_ASSERT(static_cast<size_t>(in_catalogFunctionID) < m_patternFilterMap.size());
            for (const RUROutputMetadataColumnTag tag : m_patternFilterMap[in_catalogFunctionID])
            {
                if (tag == in_tag)
                {
                    return true;
                }
            }
            return false;
        }

    private:
        std::vector<std::vector<RUROutputMetadataColumnTag>> m_patternFilterMap;
    };

    const CatalogPatternFilterMap g_patternFilterMap;

    // Has to run before an id is used as an index into the plan tables. The id is widened to long
    // long so that the test against 0 works whatever type underlies the enum, and so that it fits
    // the %lld of the message.
    void CheckCatalogFunctionId(CatalogFunctionId in_catalogFunctionID)
    {
        const long long id = static_cast<long long>(in_catalogFunctionID);
        VIREO_ASSERT_MSG((0 <= id) && (id < NUM_CATALOG_FUNCTIONS), "Invalid enum value %lld", id);
    }

    void CheckArgumentCount(CatalogFunctionId in_catalogFunctionID,
                            const std::vector<Variant>& in_parameters, std::size_t in_minimum)
    {
        // Relies on the special forms having consecutive ids, from the catalogs form to the table
        // types form. They need exactly four values, while the other functions accept more than
        // their minimum.
        const bool isSpecialForm = (CATALOG_FUNCTION_TABLES_CATALOGS <= in_catalogFunctionID) &&
                                   (in_catalogFunctionID <= CATALOG_FUNCTION_TABLES_TABLE_TYPES);
        if (isSpecialForm)
        {
            VIREO_ASSERT(in_parameters.size() == 4);
            return;
        }
        VIREO_ASSERT_MSG(in_minimum <= in_parameters.size(), "%u <= in_parameters.size()",
                         static_cast<unsigned>(in_minimum));
    }

    AttributeData* GetConnectionInfo(Statement& in_statement, SQLUSMALLINT in_infoType)
    {
        return in_statement.GetParentConnection()->GetInfo(in_infoType);
    }

    vireo_unsigned_native ReadStatementAttribute(Statement& in_statement, SQLINTEGER in_attribute)
    {
        return in_statement.GetAttributes()->GetAttribute(in_attribute)->GetUIntNativeValue();
    }

    // The version is a property of the environment, so the answer is the same for all statements
    // under it.
    bool IsODBC2x(Statement& in_statement)
    {
        RUR::IConnection* const connection = in_statement.GetRURStatement()->GetParentConnection();
        VIREO_ASSERT(connection);
        return SQL_OV_ODBC2 == connection->GetParentEnvironment()
                                   ->GetProperty(RUR::RUR_ENV_ODBC_VERSION)
                                   ->GetInt32Value();
    }

    [[noreturn]] void ThrowNullName(ArgumentNameKind in_name)
    {
        VIREO_THROW(ErrorException(DIAG_INVALID_NULL_PTR, ODBC_ERROR,
                                   vireo_wstring(ARGUMENT_NAME_FACTS[in_name].m_nullKey)));
    }

    // Called when SQL_ATTR_METADATA_ID is on. A data source that gives no SQL_CATALOG_NAME value
    // is treated like one that answers "N": a null catalog is then accepted.
    void CheckInvalidUseOfNullPointerForCatalogName(Statement& in_statement,
                                                    const vireo_wstring& in_catalog)
    {
        if (!in_catalog.IsNull())
        {
            return;
        }
        // Only a data source with catalogs needs one named.
        const AttributeData* const catalogName = GetConnectionInfo(in_statement, SQL_CATALOG_NAME);
        if ((nullptr != catalogName) && (vireo_wstring(L"Y") == catalogName->GetWStringValue()))
        {
            ThrowNullName(ARG_CATALOG);
        }
    }

    void CheckInvalidUseOfNullPointerForName(ArgumentNameKind in_name,
                                             const vireo_wstring& in_argument)
    {
        if (in_argument.IsNull())
        {
            ThrowNullName(in_name);
        }
    }

    // One null table is fine: SQLForeignKeys with just a primary-key table asks for the keys that
    // refer to it, and with just a foreign-key table for the keys it holds.
    void CheckInvalidUseOfNullPointerForTableNames(const vireo_wstring& in_primaryKeyTable,
                                                   const vireo_wstring& in_foreignKeyTable)
    {
        if (in_primaryKeyTable.IsNull() && in_foreignKeyTable.IsNull())
        {
            ThrowNullName(ARG_TABLE);
        }
    }

    // The least number of characters a name matching the pattern has: "%"
    // counts nothing, an escape with the character it escapes counts one.
    vireo_uint32 GetActualLength(Statement& in_statement, const vireo_wstring& in_pattern)
    {
        const AttributeData* const escapeCharAttr =
            GetConnectionInfo(in_statement, SQL_SEARCH_PATTERN_ESCAPE);
        VIREO_ASSERT(escapeCharAttr);
        const vireo_wstring& escapeChar = escapeCharAttr->GetWStringValue();
        // The loop below compares single code units, so an escape of no or several units cannot be
        // used. It is refused even if the pattern holds no escape at all.
        if (1 != escapeChar.GetLength())
        {
            VIREO_THROW(ErrorException(DIAG_INVALID_ESC_CHAR, ODBC_ERROR,
                                       vireo_wstring(L"InvalidArgumentValue")));
        }
        const char16_t escape = escapeChar.CodeUnitAt(0);
        // With "\" as the escape, "ab\_%" has five units but length 3: "a", "b" and the escaped
        // "_" count one each, and the "%" counts nothing. A bare "_" counts one as well, since it
        // matches exactly one character. Units are UTF-16, so a character made of a surrogate pair
        // counts two.
        const char16_t* const units = in_pattern.GetConstBuffer();
        const vireo_int32 count = in_pattern.GetLength();
        vireo_uint32 length = 0;
        for (vireo_int32 i = 0; i < count; ++i)
        {
            const char16_t unit = units[i];
            if (escape == unit)
            {
                ++length;
                // The escape is paired just with another escape, "%" or "_". Before any other
                // character, or at the end of the pattern, it stands for itself, so "\a" counts
                // two. The test of i + 1 comes first to keep the read inside the buffer.
                if ((i + 1 < count) &&
                    ((escape == units[i + 1]) || (u'%' == units[i + 1]) || (u'_' == units[i + 1])))
                {
                    // The escaped character is the one just counted.
                    ++i;
                }
            }
            else if (u'%' != unit)
            {
                ++length;
            }
        }
        return length;
    }

    // SQLGetTypeInfo's data type: SQL_ALL_TYPES, a type code of ODBC (the
    // ODBC 2 date and time codes included) or one of the data source's own.
    // Any other code would answer an empty result that reads as "no such
    // type supported".
    void CheckTypeInfoDataType(Statement& in_statement, const std::vector<Variant>& in_parameters)
    {
        VIREO_ASSERT_MSG(!in_parameters.empty(), "%s", "1 <= in_parameters.size()");
        const vireo_int16 type = in_parameters[0].GetInt16Value();
        const SqlDataTypeUtilities& types =
            *in_statement.GetRURStatement()->GetParentConnection()->GetSqlDataTypeUtilities();
        // A code is accepted as soon as one test passes. SQL_ALL_TYPES needs its own test because
        // it is a request for the whole list and not a type.
        if ((SQL_ALL_TYPES == type) || (ZUZ_SQL_NOTYPE != types.GetZUZTypeForSQLType(type, true)) ||
            types.IsSupportedCustomType(type))
        {
            return;
        }
        VIREO_THROW(ErrorException(DIAG_INVALID_SQL_DATA_TYPE, ODBC_ERROR,
                                   vireo_wstring(L"InvalidSqlDataTypeForTypeInfo"),
                                   std::vector<vireo_wstring>(1, vireo_wstring(std::to_string(type)))));
    }

    // The checks of one function's arguments.
    class ArgumentChecker
    {
    public:
        // Keeps references to the statement and the parameters, so it must not outlive the call
        // that made it. ValidateParametersForCatalogFunction creates it as a local for one pass
        // over the steps.
        ArgumentChecker(Statement& in_statement, CatalogFunctionId in_catalogFunctionID,
                        const std::vector<Variant>& in_parameters, bool in_metadataId) :
            m_statement(in_statement),
            m_catalogFunctionID(in_catalogFunctionID),
            m_parameters(in_parameters),
            m_metadataId(in_metadataId)
        {
        }

        // Carries out one step: returns if the argument passes and throws an ErrorException if
        // not. The argument is read before the kind of step is looked at, so the position must be
        // valid even for a step that then does nothing.
        void Run(const ArgumentStep& in_step)
        {
            const vireo_wstring& argument = Argument(in_step.m_position);
            switch (in_step.m_kind)
            {
                case NULL_UNDER_METADATA_ID:
                    if (!m_metadataId)
                    {
                        return;
                    }
                    // The catalog goes its own way because a null one is an error only if the data
                    // source has catalogs. Other names fail on null without asking the connection.
                    if (ARG_CATALOG == in_step.m_name)
                    {
                        CheckInvalidUseOfNullPointerForCatalogName(m_statement, argument);
                        return;
                    }
                    CheckInvalidUseOfNullPointerForName(in_step.m_name, argument);
                    return;
                case NULL_ALWAYS:
                    CheckInvalidUseOfNullPointerForName(in_step.m_name, argument);
                    return;
                case NULL_TABLE_PAIR:
                {
                    // The foreign-key table comes three places after the primary-key table:
                    // position 2 is paired with 5.
                    const vireo_wstring& other = Argument(in_step.m_position + 3);
                    if (m_metadataId)
                    {
                        CheckInvalidUseOfNullPointerForName(ARG_TABLE, argument);
                        CheckInvalidUseOfNullPointerForName(ARG_TABLE, other);
                        return;
                    }
                    CheckInvalidUseOfNullPointerForTableNames(argument, other);
                    return;
                }
                case LENGTH_CHECK:
                    CheckInvalidNameLength(in_step, argument);
                    return;
            }
        }

    private:
        const vireo_wstring& Argument(std::size_t in_position) const
        {
            return m_parameters[in_position].GetWStringValue();
        }

        bool IsPattern(const ArgumentStep& in_step) const
        {
            // With SQL_ATTR_METADATA_ID on, arguments are identifiers, so "%" and "_" are ordinary
            // characters and count towards the length.
            if (m_metadataId)
            {
                return false;
            }
            // Has to come before the table lookup, which holds no catalog tag and would answer
            // false for ODBC 3 applications too.
            if ((CATALOG_FUNCTION_TABLES == m_catalogFunctionID) && (ARG_CATALOG == in_step.m_name))
            {
                return !IsODBC2x(m_statement);
            }
            return g_patternFilterMap.Supports(m_catalogFunctionID, in_step.m_tag);
        }

        // Compares the name with the limit the connection reports, and a name of exactly the limit
        // passes. With a limit of 3 the pattern "ab\_%" passes, as it counts 3, but the same text
        // as an identifier has length 5 and throws.
        void CheckInvalidNameLength(const ArgumentStep& in_step,
                                    const vireo_wstring& in_argument) const
        {
            const ArgumentNameFacts& facts = ARGUMENT_NAME_FACTS[in_step.m_name];
            const AttributeData* const limitAttr =
                GetConnectionInfo(m_statement, facts.m_limitInfoType);
            VIREO_ASSERT(limitAttr);
            const vireo_uint32 limit = limitAttr->GetUInt16Value();
            // No limit: nothing to measure, and the escape is not read.
            if (0 == limit)
            {
                return;
            }
            const vireo_uint32 length = IsPattern(in_step)
                                            ? GetActualLength(m_statement, in_argument)
                                            : static_cast<vireo_uint32>(in_argument.GetLength());
            if (limit < length)
            {
                VIREO_THROW(ErrorException(DIAG_INVALID_STR_OR_BUFFER_LENGTH, ODBC_ERROR,
                                           vireo_wstring(facts.m_tooLongKey),
                                           std::vector<vireo_wstring>(1, in_argument)));
            }
        }

        Statement& m_statement;
        const CatalogFunctionId m_catalogFunctionID;
        const std::vector<Variant>& m_parameters;
        const bool m_metadataId;
    };

    // A non-empty catalog or schema needs the data source to have catalogs
    // or schemas, unless it is an exact "%" where the function allows one.
    void CheckNameSpecifiedButNotSupported(Statement& in_statement, const FeatureStep& in_step,
                                           const vireo_wstring& in_argument, bool in_metadataId)
    {
        if (in_argument.IsEmpty())
        {
            return;
        }
        // The ODBC version is looked up just when the rule depends on it, thanks to the order of
        // the conditions.
        const bool percentAllowed =
            !in_metadataId && ((PERCENT_WITHOUT_METADATA_ID == in_step.m_percent) ||
                               ((PERCENT_ODBC3_WITHOUT_METADATA_ID == in_step.m_percent) &&
                                !IsODBC2x(in_statement)));
        // The whole argument must be "%". Without schema support, SQLTables accepts the schema
        // "%", which asks for no particular schema, but "sales%" throws SchemaNotSupported.
        if (percentAllowed && (vireo_wstring(L"%") == in_argument))
        {
            return;
        }
        RUR::IConnection* const connection = in_statement.GetParentConnection()->GetRURConnection();
        if (ARG_CATALOG == in_step.m_name)
        {
            if (!RUR::RURPropertyUtilities::HasCatalogSupport(connection))
            {
                VIREO_THROW(ErrorException(DIAG_OPTL_FEAT_NOT_IMPLD, ODBC_ERROR,
                                           vireo_wstring(L"CatalogNameNotSupported")));
            }
            return;
        }
        if (!RUR::RURPropertyUtilities::HasSchemaSupport(connection))
        {
            VIREO_THROW(ErrorException(DIAG_OPTL_FEAT_NOT_IMPLD, ODBC_ERROR,
                                       vireo_wstring(L"SchemaNotSupported")));
        }
    }

    // Variable-length bookmarks and a forward-only cursor are each allowed alone; the pair is
    // refused. Both are attributes of the statement, so this check does not depend on the
    // arguments of the call.
    void CheckBookmarksNotSupportedForCursorType(Statement& in_statement)
    {
        if ((SQL_UB_VARIABLE == ReadStatementAttribute(in_statement, SQL_ATTR_USE_BOOKMARKS)) &&
            (SQL_CURSOR_FORWARD_ONLY == ReadStatementAttribute(in_statement, SQL_ATTR_CURSOR_TYPE)))
        {
            VIREO_THROW(ErrorException(DIAG_OPTL_FEAT_NOT_IMPLD, ODBC_ERROR,
                                       vireo_wstring(L"BookmarkNotSupportedForCursorType")));
        }
    }

    // The search-pattern escape of in_escape before every "%" and "_", and
    // doubled where the text holds it: a pattern that matches only the text.
    vireo_wstring EscapeAsSearchPattern(const vireo_wstring& in_text,
                                        const vireo_wstring& in_escape)
    {
        // The escape first, so that the escapes put in afterwards stay single.
        vireo_wstring escaped(in_text);
        vireo_wstring doubled(in_escape);
        doubled += in_escape;
        vireo_wstring percent(in_escape);
        percent += vireo_wstring(L"%");
        vireo_wstring underscore(in_escape);
        underscore += vireo_wstring(L"_");
        // With "\" as the escape, "my_db" becomes "my\_db" and "a\b%" becomes "a\\b\%". Were the
        // doubling done last, the "\%" just made would turn into "\\%": an escaped backslash
        // followed by a live wildcard.
        escaped.Replace(in_escape, doubled);
        escaped.Replace(vireo_wstring(L"%"), percent);
        escaped.Replace(vireo_wstring(L"_"), underscore);
        return escaped;
    }
}

    void CatalogFunctionUtilities::ValidateParametersForCatalogFunction(
        Statement& in_statement, CatalogFunctionId in_catalogFunctionID,
        const std::vector<Variant>& in_parameters, bool in_metadataId)
    {
        CheckCatalogFunctionId(in_catalogFunctionID);
        // SQLGetTypeInfo takes a type code and not names, so it leaves before the plans are used.
        // Its row in ARGUMENT_PLANS is there to keep the table complete.
        if (CATALOG_FUNCTION_GET_TYPE_INFO == in_catalogFunctionID)
        {
            CheckTypeInfoDataType(in_statement, in_parameters);
            return;
        }
        const ArgumentPlan& plan = ARGUMENT_PLANS[in_catalogFunctionID];
        CheckArgumentCount(in_catalogFunctionID, in_parameters, plan.m_minimum);
        // in_parameters was counted just above, which lets the checker index it without checks.
        ArgumentChecker checker(in_statement, in_catalogFunctionID, in_parameters, in_metadataId);
        for (std::size_t i = 0; i < plan.m_stepCount; ++i)
        {
            checker.Run(plan.m_steps[i]);
        }
    }

    void CatalogFunctionUtilities::CheckOptionalFeaturesSupportedForCatalogFunction(
        Statement& in_statement, CatalogFunctionId in_catalogFunctionID,
        const std::vector<Variant>& in_parameters, bool in_metadataId)
    {
        CheckCatalogFunctionId(in_catalogFunctionID);
        const FeaturePlan& plan = FEATURE_PLANS[in_catalogFunctionID];
        VIREO_ASSERT_MSG(plan.m_minimum <= in_parameters.size(), "%u <= in_parameters.size()",
                         static_cast<unsigned>(plan.m_minimum));
        for (std::size_t i = 0; i < plan.m_stepCount; ++i)
        {
            const FeatureStep& step = plan.m_steps[i];
            CheckNameSpecifiedButNotSupported(in_statement, step,
                                              in_parameters[step.m_position].GetWStringValue(),
                                              in_metadataId);
        }
        // Runs for every function id, and after the names, so an unsupported catalog is reported
        // before a bookmark problem.
        CheckBookmarksNotSupportedForCursorType(in_statement);
    }

    // Gives the filter to use when the application passed a null catalog, as the driver's
    // ODBCSemantics decides. in_escapePattern is for callers that will use the result as a search
    // pattern: without it a catalog "my_db" would also match "myXdb". An empty filter is returned
    // as it is, and the escape character is then not read.
    vireo_wstring CatalogFunctionUtilities::GetFilterForNullCatalog(
        RUR::RURMetadataTableID in_tableId, Statement& in_statement, bool in_escapePattern)
    {
        RUR::ODBCSemantics* const semantics = Driver::GetDriver()->GetODBCSemantics();
        VIREO_ASSERT_MSG(nullptr != semantics, "%s", "!m_odbcSemantics.IsNull()");
        RUR::IStatement* const rurStatement = in_statement.GetRURStatement();
        VIREO_ASSERT(rurStatement);
        vireo_wstring filter = semantics->GetFilterForNullCatalog(in_tableId, *rurStatement);
        if (filter.IsEmpty() || !in_escapePattern)
        {
            return filter;
        }
        const AttributeData* const escapeCharAttr =
            GetConnectionInfo(in_statement, SQL_SEARCH_PATTERN_ESCAPE);
        VIREO_ASSERT(escapeCharAttr);
        const vireo_wstring& escapeChar = escapeCharAttr->GetWStringValue();
        VIREO_ASSERT_MSG(!escapeChar.IsNull(), "%s", "escapeChar");
        return EscapeAsSearchPattern(filter, escapeChar);
    }

    // Answers from the fixed table alone. SQL_ATTR_METADATA_ID is not considered, nor is the
    // catalog of SQLTables, which gives false here.
    bool CatalogFunctionUtilities::SupportsSearchPattern(CatalogFunctionId in_catalogFunctionID,
                                                         RUROutputMetadataColumnTag in_tag)
    {
        return g_patternFilterMap.Supports(in_catalogFunctionID, in_tag);
    }
}
}
