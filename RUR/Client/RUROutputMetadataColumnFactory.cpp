/*
 * Builds the column descriptions of catalog function results. Static tables list the column tags
 * for a table ID in result order, for ODBC and for OLE DB. PopulateRUROutputMetadataColumnList
 * picks a list, creates one column per entry, appends it to the caller's vector and then lets an
 * optional metadata source replace parts of it. Sizes and collations come from the helper, types
 * and nullability from CatalogColumnTags with a few exceptions per table, and names from the tag
 * or from the table and interface. MapColumnTagToResultIndex searches the same tables to find a
 * tag's position.
 */
#include "RUR/RUROutputMetadataColumnFactory.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <iterator>

#include "CatalogColumnTags.h"
#include "RUR/IConnection.h"
#include "RUR/IEnvironment.h"
#include "RUR/IStatement.h"
#include "RUR/RUREnvPropertyKey.h"
#include "RUR/RURMetadataSource.h"
#include "RUR/RUROutputMetadataColumn.h"
#include "ResultErrors.h"
#include "Support/AttributeData.h"
#include "Support/SqlTypeMetadataFactory.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        // One entry of a column list. Its place in the array is the column's place in the result,
        // so inserting or moving an entry shifts what applications fetch by number.
        struct ColumnDefinition
        {
            RUROutputMetadataColumnTag m_tag;
            // MDD_NONE or MDD_NULL in the lists below. It is handed on to the column and has no
            // influence on the name, type or size chosen here.
            RURDerivedMetadataColumnID m_derivedID;
        };

        // A view of one static array. The pointer is not owned, and a null pointer with count 0
        // stands for a table ID that has no list.
        struct DefinitionList
        {
            const ColumnDefinition* m_columns;
            std::size_t m_count;
        };

        // RUR_ENV_DATA_ACCESS_API values.
        const vireo_int32 JDBC_INTERFACE = 1;

// Pastes the short name into the full tag, so VIREO_COL(SCHEMA) becomes { RUR_SCHEMA_COLUMN_TAG,
// MDD_NONE }, and a misspelt name fails to compile.
#define VIREO_COL(in_tag) { RUR_##in_tag##_COLUMN_TAG, MDD_NONE }
// The same tag with MDD_NULL as its derived ID. Such an entry still yields a complete column with
// name and type, which keeps the column count and order of the result intact.
#define VIREO_NULL_COL(in_tag) { RUR_##in_tag##_COLUMN_TAG, MDD_NULL }

        // The five columns of SQLTables. The ODBC listings of catalogs, schemas and table types
        // below keep this shape.
        const ColumnDefinition COLUMNS_OF_TABLES[] = {
            VIREO_COL(CATALOG), VIREO_COL(SCHEMA), VIREO_COL(TABLE_NAME), VIREO_COL(TABLE_TYPE),
            VIREO_COL(REMARKS),
        };
        // Nine columns, where REMARKS comes sixth, after OBJECT_GUID, and not fifth as in the ODBC
        // list.
        const ColumnDefinition COLUMNS_OF_TABLES_OLEDB[] = {
            VIREO_COL(CATALOG),           VIREO_COL(SCHEMA),
            VIREO_COL(TABLE_NAME),        VIREO_COL(TABLE_TYPE),
            VIREO_NULL_COL(OBJECT_GUID),  VIREO_COL(REMARKS),
            VIREO_NULL_COL(OBJECT_PROPID), VIREO_NULL_COL(DATE_CREATED),
            VIREO_NULL_COL(DATE_MODIFIED),
        };
        // Listing catalogs is still a five-column SQLTables result for ODBC, so the other four
        // columns are marked MDD_NULL and not dropped.
        const ColumnDefinition COLUMNS_OF_CATALOGS_ONLY[] = {
            VIREO_COL(CATALOG), VIREO_NULL_COL(SCHEMA), VIREO_NULL_COL(TABLE_NAME),
            VIREO_NULL_COL(TABLE_TYPE), VIREO_NULL_COL(REMARKS),
        };
        // OLE DB has a shape of its own here. ChooseVariableName shows the two tags as
        // CATALOG_NAME and DESCRIPTION.
        const ColumnDefinition COLUMNS_OF_CATALOGS_ONLY_OLEDB[] = {
            VIREO_COL(CATALOG), VIREO_COL(REMARKS),
        };
        const ColumnDefinition COLUMNS_OF_SCHEMAS_ONLY[] = {
            VIREO_NULL_COL(CATALOG), VIREO_COL(SCHEMA), VIREO_NULL_COL(TABLE_NAME),
            VIREO_NULL_COL(TABLE_TYPE), VIREO_NULL_COL(REMARKS),
        };
        // The same six tags in the same order as the OLE DB list of catalogs with schemas further
        // down. The two differ in CATALOG alone, which is MDD_NULL here and MDD_NONE there.
        const ColumnDefinition COLUMNS_OF_SCHEMAS_ONLY_OLEDB[] = {
            VIREO_NULL_COL(CATALOG),
            VIREO_COL(SCHEMA),
            VIREO_NULL_COL(SCHEMA_OWNER),
            VIREO_NULL_COL(DEFAULT_CHARACTER_SET_CATALOG),
            VIREO_NULL_COL(DEFAULT_CHARACTER_SET_SCHEMA),
            VIREO_NULL_COL(DEFAULT_CHARACTER_SET_NAME),
        };
        // Serves both interfaces, so an OLE DB caller also gets the five-column shape.
        const ColumnDefinition COLUMNS_OF_TABLE_TYPES_ONLY[] = {
            VIREO_NULL_COL(CATALOG), VIREO_NULL_COL(SCHEMA), VIREO_NULL_COL(TABLE_NAME),
            VIREO_COL(TABLE_TYPE), VIREO_NULL_COL(REMARKS),
        };
        const ColumnDefinition COLUMNS_OF_TABLE_PRIVILEGES[] = {
            VIREO_COL(CATALOG), VIREO_COL(SCHEMA),    VIREO_COL(TABLE_NAME),
            VIREO_COL(GRANTOR), VIREO_COL(GRANTEE),   VIREO_COL(PRIVILEGE),
            VIREO_COL(IS_GRANTABLE),
        };
        // The same seven tags as the ODBC list, but with grantor and grantee moved in front of the
        // table's name parts.
        const ColumnDefinition COLUMNS_OF_TABLE_PRIVILEGES_OLEDB[] = {
            VIREO_COL(GRANTOR),    VIREO_COL(GRANTEE),   VIREO_COL(CATALOG),
            VIREO_COL(SCHEMA),     VIREO_COL(TABLE_NAME), VIREO_COL(PRIVILEGE),
            VIREO_COL(IS_GRANTABLE),
        };
        // The first 18 entries follow SQLColumns. USER_DATA_TYPE is appended after them, so it
        // moves none of the standard positions.
        const ColumnDefinition COLUMNS_OF_COLUMNS[] = {
            VIREO_COL(CATALOG),          VIREO_COL(SCHEMA),           VIREO_COL(TABLE_NAME),
            VIREO_COL(COLUMN_NAME),      VIREO_COL(DATA_TYPE),        VIREO_COL(TYPE_NAME),
            VIREO_COL(COLUMN_SIZE),      VIREO_COL(BUFFER_LENGTH),    VIREO_COL(DECIMAL_DIGITS),
            VIREO_COL(NUM_PREC_RADIX),   VIREO_COL(NULLABLE),         VIREO_COL(REMARKS),
            VIREO_COL(COLUMN_DEF),       VIREO_COL(SQL_DATA_TYPE),    VIREO_COL(SQL_DATETIME_SUB),
            VIREO_COL(CHAR_OCTET_LENGTH), VIREO_COL(ORDINAL_POSITION), VIREO_COL(IS_NULLABLE),
            VIREO_COL(USER_DATA_TYPE),
        };
        // 29 entries against 19 for ODBC, and shared tags sit elsewhere: ORDINAL_POSITION has
        // index 6 here and 16 in the ODBC list. An index found for one list must not be used with
        // the other.
        const ColumnDefinition COLUMNS_OF_COLUMNS_OLEDB[] = {
            VIREO_COL(CATALOG),
            VIREO_COL(SCHEMA),
            VIREO_COL(TABLE_NAME),
            VIREO_COL(COLUMN_NAME),
            VIREO_NULL_COL(OBJECT_GUID),
            VIREO_NULL_COL(OBJECT_PROPID),
            VIREO_COL(ORDINAL_POSITION),
            VIREO_NULL_COL(COLUMN_HASDEFAULT),
            VIREO_COL(COLUMN_DEF),
            VIREO_NULL_COL(COLUMN_FLAGS),
            VIREO_COL(IS_NULLABLE),
            VIREO_COL(DATA_TYPE),
            VIREO_NULL_COL(TYPE_GUID),
            VIREO_NULL_COL(CHARACTER_MAXIMUM_LENGTH),
            VIREO_COL(CHAR_OCTET_LENGTH),
            VIREO_NULL_COL(NUMERIC_PRECISION),
            VIREO_NULL_COL(NUMERIC_SCALE),
            VIREO_NULL_COL(DATETIME_PRECISION),
            VIREO_NULL_COL(CHARACTER_SET_CATALOG),
            VIREO_NULL_COL(CHARACTER_SET_SCHEMA),
            VIREO_NULL_COL(CHARACTER_SET_NAME),
            VIREO_NULL_COL(COLLATION_CATALOG),
            VIREO_NULL_COL(COLLATION_SCHEMA),
            VIREO_NULL_COL(COLLATION_NAME),
            VIREO_NULL_COL(DOMAIN_CATALOG),
            VIREO_NULL_COL(DOMAIN_SCHEMA),
            VIREO_NULL_COL(DOMAIN_NAME),
            VIREO_COL(REMARKS),
            VIREO_COL(UNSIGNED_ATTRIBUTE),
        };
        const ColumnDefinition COLUMNS_OF_COLUMN_PRIVILEGES[] = {
            VIREO_COL(CATALOG),     VIREO_COL(SCHEMA),  VIREO_COL(TABLE_NAME),
            VIREO_COL(COLUMN_NAME), VIREO_COL(GRANTOR), VIREO_COL(GRANTEE),
            VIREO_COL(PRIVILEGE),   VIREO_COL(IS_GRANTABLE),
        };
        // Grantor and grantee lead, as in the OLE DB list of table privileges, and two MDD_NULL
        // columns for the object's GUID and property ID follow the column name.
        const ColumnDefinition COLUMNS_OF_COLUMN_PRIVILEGES_OLEDB[] = {
            VIREO_COL(GRANTOR),          VIREO_COL(GRANTEE),        VIREO_COL(CATALOG),
            VIREO_COL(SCHEMA),           VIREO_COL(TABLE_NAME),     VIREO_COL(COLUMN_NAME),
            VIREO_NULL_COL(OBJECT_GUID), VIREO_NULL_COL(OBJECT_PROPID), VIREO_COL(PRIVILEGE),
            VIREO_COL(IS_GRANTABLE),
        };
        // Four columns name the primary key side and four the foreign key side before the key
        // details. FK_NAME comes before PK_NAME here, while the OLE DB list has the two the other
        // way round.
        const ColumnDefinition COLUMNS_OF_FOREIGN_KEYS[] = {
            VIREO_COL(PKTABLE_CAT),  VIREO_COL(PKTABLE_SCHEM), VIREO_COL(PKTABLE_NAME),
            VIREO_COL(PKCOLUMN_NAME), VIREO_COL(FKTABLE_CAT),  VIREO_COL(FKTABLE_SCHEM),
            VIREO_COL(FKTABLE_NAME), VIREO_COL(FKCOLUMN_NAME), VIREO_COL(KEY_SEQ),
            VIREO_COL(UPDATE_RULE),  VIREO_COL(DELETE_RULE),   VIREO_COL(FK_NAME),
            VIREO_COL(PK_NAME),      VIREO_COL(DEFERRABILITY),
        };
        const ColumnDefinition COLUMNS_OF_FOREIGN_KEYS_OLEDB[] = {
            VIREO_COL(PKTABLE_CAT),
            VIREO_COL(PKTABLE_SCHEM),
            VIREO_COL(PKTABLE_NAME),
            VIREO_COL(PKCOLUMN_NAME),
            VIREO_NULL_COL(PK_COLUMN_GUID),
            VIREO_NULL_COL(PK_COLUMN_PROPID),
            VIREO_COL(FKTABLE_CAT),
            VIREO_COL(FKTABLE_SCHEM),
            VIREO_COL(FKTABLE_NAME),
            VIREO_COL(FKCOLUMN_NAME),
            VIREO_NULL_COL(FK_COLUMN_GUID),
            VIREO_NULL_COL(FK_COLUMN_PROPID),
            VIREO_COL(KEY_SEQ),
            VIREO_COL(UPDATE_RULE),
            VIREO_COL(DELETE_RULE),
            VIREO_COL(PK_NAME),
            VIREO_COL(FK_NAME),
            VIREO_COL(DEFERRABILITY),
        };
        // Reuses the PK tags of the foreign key lists. Outside MDT_FOREIGN_KEYS,
        // ChooseVariableName drops the PK prefix, so the PKTABLE_NAME tag is shown as TABLE_NAME.
        const ColumnDefinition COLUMNS_OF_PRIMARY_KEYS[] = {
            VIREO_COL(PKTABLE_CAT),   VIREO_COL(PKTABLE_SCHEM), VIREO_COL(PKTABLE_NAME),
            VIREO_COL(PKCOLUMN_NAME), VIREO_COL(KEY_SEQ),       VIREO_COL(PK_NAME),
        };
        const ColumnDefinition COLUMNS_OF_PRIMARY_KEYS_OLEDB[] = {
            VIREO_COL(PKTABLE_CAT),      VIREO_COL(PKTABLE_SCHEM),
            VIREO_COL(PKTABLE_NAME),     VIREO_COL(PKCOLUMN_NAME),
            VIREO_NULL_COL(OBJECT_GUID), VIREO_NULL_COL(OBJECT_PROPID),
            VIREO_COL(KEY_SEQ),          VIREO_COL(PK_NAME),
        };
        // Serves both interfaces. As in SQLSpecialColumns, no column names the catalog, schema or
        // table.
        const ColumnDefinition COLUMNS_OF_SPECIAL_COLUMNS[] = {
            VIREO_COL(SCOPE),       VIREO_COL(COLUMN_NAME),   VIREO_COL(DATA_TYPE),
            VIREO_COL(TYPE_NAME),   VIREO_COL(COLUMN_SIZE),   VIREO_COL(BUFFER_LENGTH),
            VIREO_COL(DECIMAL_DIGITS), VIREO_COL(PSEUDO_COLUMN),
        };
        // Serves both interfaces. ORDINAL_POSITION, at index 7, is the column's place within the
        // index and not within the table, and both SqlTypeInTable and ChooseVariableName treat it
        // specially for this table.
        const ColumnDefinition COLUMNS_OF_STATISTICS[] = {
            VIREO_COL(CATALOG),     VIREO_COL(SCHEMA),     VIREO_COL(TABLE_NAME),
            VIREO_COL(NON_UNIQUE),  VIREO_COL(INDEX_QUALIFIER), VIREO_COL(INDEX_NAME),
            VIREO_COL(INDEX_TYPE),  VIREO_COL(ORDINAL_POSITION), VIREO_COL(COLUMN_NAME),
            VIREO_COL(ASC_OR_DESC), VIREO_COL(CARDINALITY), VIREO_COL(PAGES),
            VIREO_COL(FILTER_CONDITION),
        };
        const ColumnDefinition COLUMNS_OF_PROCEDURES[] = {
            VIREO_COL(CATALOG),          VIREO_COL(SCHEMA),            VIREO_COL(PROCEDURE_NAME),
            VIREO_COL(NUM_INPUT_PARAMS), VIREO_COL(NUM_OUTPUT_PARAMS), VIREO_COL(NUM_RESULT_SETS),
            VIREO_COL(REMARKS),          VIREO_COL(PROCEDURE_TYPE),
        };
        // Leaves out the three NUM_ columns of the ODBC list and moves PROCEDURE_TYPE from index 7
        // to index 3.
        const ColumnDefinition COLUMNS_OF_PROCEDURES_OLEDB[] = {
            VIREO_COL(CATALOG),        VIREO_COL(SCHEMA),
            VIREO_COL(PROCEDURE_NAME), VIREO_COL(PROCEDURE_TYPE),
            VIREO_NULL_COL(PROCEDURE_DEFINITION), VIREO_COL(REMARKS),
            VIREO_NULL_COL(DATE_CREATED), VIREO_NULL_COL(DATE_MODIFIED),
        };
        // The first 19 entries follow SQLProcedureColumns; the two extra columns are appended at
        // indexes 19 and 20, behind the standard ones.
        const ColumnDefinition COLUMNS_OF_PROCEDURE_COLUMNS[] = {
            VIREO_COL(CATALOG),          VIREO_COL(SCHEMA),         VIREO_COL(PROCEDURE_NAME),
            VIREO_COL(COLUMN_NAME),      VIREO_COL(COLUMN_TYPE),    VIREO_COL(DATA_TYPE),
            VIREO_COL(TYPE_NAME),        VIREO_COL(COLUMN_SIZE),    VIREO_COL(BUFFER_LENGTH),
            VIREO_COL(DECIMAL_DIGITS),   VIREO_COL(NUM_PREC_RADIX), VIREO_COL(NULLABLE),
            VIREO_COL(REMARKS),          VIREO_COL(COLUMN_DEF),     VIREO_COL(SQL_DATA_TYPE),
            VIREO_COL(SQL_DATETIME_SUB), VIREO_COL(CHAR_OCTET_LENGTH), VIREO_COL(ORDINAL_POSITION),
            VIREO_COL(IS_NULLABLE),      VIREO_COL(IS_RESULT_SET_COLUMN), VIREO_COL(USER_DATA_TYPE),
        };
        // Nullability is listed under IS_NULLABLE_FLAG, a different tag from the IS_NULLABLE of
        // the ODBC list, so code that searches by tag has to know which list it is dealing with.
        const ColumnDefinition COLUMNS_OF_PROCEDURE_COLUMNS_OLEDB[] = {
            VIREO_COL(CATALOG),
            VIREO_COL(SCHEMA),
            VIREO_COL(PROCEDURE_NAME),
            VIREO_COL(COLUMN_NAME),
            VIREO_NULL_COL(OBJECT_GUID),
            VIREO_NULL_COL(OBJECT_PROPID),
            VIREO_NULL_COL(ROWSET_NUMBER),
            VIREO_COL(ORDINAL_POSITION),
            VIREO_COL(IS_NULLABLE_FLAG),
            VIREO_COL(DATA_TYPE),
            VIREO_NULL_COL(TYPE_GUID),
            VIREO_NULL_COL(CHARACTER_MAXIMUM_LENGTH),
            VIREO_COL(CHAR_OCTET_LENGTH),
            VIREO_NULL_COL(NUMERIC_PRECISION),
            VIREO_NULL_COL(NUMERIC_SCALE),
            VIREO_COL(REMARKS),
            VIREO_COL(UNSIGNED_ATTRIBUTE),
        };
        // The 19 columns of SQLGetTypeInfo, followed by USER_DATA_TYPE at index 19.
        const ColumnDefinition COLUMNS_OF_TYPE_INFO[] = {
            VIREO_COL(TYPE_NAME),          VIREO_COL(DATA_TYPE),         VIREO_COL(COLUMN_SIZE),
            VIREO_COL(LITERAL_PREFIX),     VIREO_COL(LITERAL_SUFFIX),    VIREO_COL(CREATE_PARAMS),
            VIREO_COL(NULLABLE),           VIREO_COL(CASE_SENSITIVE),    VIREO_COL(SEARCHABLE),
            VIREO_COL(UNSIGNED_ATTRIBUTE), VIREO_COL(FIXED_PREC_SCALE),  VIREO_COL(AUTO_UNIQUE_VALUE),
            VIREO_COL(LOCAL_TYPE_NAME),    VIREO_COL(MINIMUM_SCALE),     VIREO_COL(MAXIMUM_SCALE),
            VIREO_COL(SQL_DATA_TYPE),      VIREO_COL(SQL_DATETIME_SUB),  VIREO_COL(NUM_PREC_RADIX),
            VIREO_COL(INTERVAL_PRECISION), VIREO_COL(USER_DATA_TYPE),
        };
        // The first 15 entries match the ODBC list. From index 15 on they part: ODBC continues
        // with SQL_DATA_TYPE and this list with OBJECT_GUID.
        const ColumnDefinition COLUMNS_OF_TYPE_INFO_OLEDB[] = {
            VIREO_COL(TYPE_NAME),          VIREO_COL(DATA_TYPE),        VIREO_COL(COLUMN_SIZE),
            VIREO_COL(LITERAL_PREFIX),     VIREO_COL(LITERAL_SUFFIX),   VIREO_COL(CREATE_PARAMS),
            VIREO_COL(NULLABLE),           VIREO_COL(CASE_SENSITIVE),   VIREO_COL(SEARCHABLE),
            VIREO_COL(UNSIGNED_ATTRIBUTE), VIREO_COL(FIXED_PREC_SCALE), VIREO_COL(AUTO_UNIQUE_VALUE),
            VIREO_COL(LOCAL_TYPE_NAME),    VIREO_COL(MINIMUM_SCALE),    VIREO_COL(MAXIMUM_SCALE),
            VIREO_NULL_COL(OBJECT_GUID),   VIREO_NULL_COL(TYPELIB),     VIREO_NULL_COL(VERSION),
            VIREO_COL(IS_LONG),            VIREO_COL(BEST_MATCH),       VIREO_COL(IS_FIXEDLENGTH),
        };
        // Differs from the catalog and schema listings above in that CATALOG and SCHEMA are both
        // MDD_NONE; the five-column shape is the same.
        const ColumnDefinition COLUMNS_OF_CATALOG_SCHEMAS_ONLY[] = {
            VIREO_COL(CATALOG), VIREO_COL(SCHEMA), VIREO_NULL_COL(TABLE_NAME),
            VIREO_NULL_COL(TABLE_TYPE), VIREO_NULL_COL(REMARKS),
        };
        const ColumnDefinition COLUMNS_OF_CATALOG_SCHEMAS_ONLY_OLEDB[] = {
            VIREO_COL(CATALOG),
            VIREO_COL(SCHEMA),
            VIREO_NULL_COL(SCHEMA_OWNER),
            VIREO_NULL_COL(DEFAULT_CHARACTER_SET_CATALOG),
            VIREO_NULL_COL(DEFAULT_CHARACTER_SET_SCHEMA),
            VIREO_NULL_COL(DEFAULT_CHARACTER_SET_NAME),
        };
        // Functions reuse the procedure tags, and ChooseVariableName turns them into names such as
        // FUNCTION_CAT and FUNCTION_NAME.
        const ColumnDefinition COLUMNS_OF_FUNCTIONS[] = {
            VIREO_COL(CATALOG), VIREO_COL(SCHEMA),         VIREO_COL(PROCEDURE_NAME),
            VIREO_COL(REMARKS), VIREO_COL(PROCEDURE_TYPE), VIREO_COL(SPECIFIC_NAME),
        };
        const ColumnDefinition COLUMNS_OF_FUNCTION_COLUMNS[] = {
            VIREO_COL(CATALOG),        VIREO_COL(SCHEMA),         VIREO_COL(PROCEDURE_NAME),
            VIREO_COL(COLUMN_NAME),    VIREO_COL(COLUMN_TYPE),    VIREO_COL(DATA_TYPE),
            VIREO_COL(COLUMN_SIZE),    VIREO_COL(BUFFER_LENGTH),  VIREO_COL(DECIMAL_DIGITS),
            VIREO_COL(NUM_PREC_RADIX), VIREO_COL(NULLABLE),       VIREO_COL(REMARKS),
            VIREO_COL(CHAR_OCTET_LENGTH), VIREO_COL(ORDINAL_POSITION), VIREO_COL(IS_NULLABLE),
            VIREO_COL(SPECIFIC_NAME),  VIREO_COL(USER_DATA_TYPE),
        };
        // Has the columns of JDBC's DatabaseMetaData.getPseudoColumns. This list and the ones
        // after it serve both interfaces.
        const ColumnDefinition COLUMNS_OF_PSEUDO_COLUMNS[] = {
            VIREO_COL(CATALOG),        VIREO_COL(SCHEMA),       VIREO_COL(TABLE_NAME),
            VIREO_COL(COLUMN_NAME),    VIREO_COL(DATA_TYPE),    VIREO_COL(COLUMN_SIZE),
            VIREO_COL(DECIMAL_DIGITS), VIREO_COL(NUM_PREC_RADIX), VIREO_COL(COLUMN_USAGE),
            VIREO_COL(REMARKS),        VIREO_COL(CHAR_OCTET_LENGTH), VIREO_COL(IS_NULLABLE),
        };
        // Follows JDBC's getAttributes. The type's own name and data type use UDT_ tags here, not
        // the TYPE_NAME and DATA_TYPE tags of the column lists.
        const ColumnDefinition COLUMNS_OF_ATTRIBUTES[] = {
            VIREO_COL(TYPE_CAT),         VIREO_COL(TYPE_SCHEM),       VIREO_COL(UDT_NAME),
            VIREO_COL(ATTR_NAME),        VIREO_COL(UDT_DATA_TYPE),    VIREO_COL(ATTR_TYPE_NAME),
            VIREO_COL(ATTR_SIZE),        VIREO_COL(DECIMAL_DIGITS),   VIREO_COL(NUM_PREC_RADIX),
            VIREO_COL(NULLABLE),         VIREO_COL(REMARKS),          VIREO_COL(ATTR_DEF),
            VIREO_COL(SQL_DATA_TYPE),    VIREO_COL(SQL_DATETIME_SUB), VIREO_COL(CHAR_OCTET_LENGTH),
            VIREO_COL(ORDINAL_POSITION), VIREO_COL(IS_NULLABLE),      VIREO_COL(SCOPE_CATALOG),
            VIREO_COL(SCOPE_SCHEMA),     VIREO_COL(SCOPE_TABLE),      VIREO_COL(SOURCE_DATA_TYPE),
        };
        const ColumnDefinition COLUMNS_OF_SUPER_TABLES[] = {
            VIREO_COL(CATALOG), VIREO_COL(SCHEMA), VIREO_COL(TABLE_NAME), VIREO_COL(SUPERTABLE_NAME),
        };
        const ColumnDefinition COLUMNS_OF_SUPER_TYPES[] = {
            VIREO_COL(TYPE_CAT),      VIREO_COL(TYPE_SCHEM),      VIREO_COL(UDT_NAME),
            VIREO_COL(SUPERTYPE_CAT), VIREO_COL(SUPERTYPE_SCHEM), VIREO_COL(SUPERTYPE_NAME),
        };
        // Follows JDBC's getUDTs, with BASE_TYPE as its last column.
        const ColumnDefinition COLUMNS_OF_USER_DEFINED_TYPES[] = {
            VIREO_COL(TYPE_CAT),      VIREO_COL(TYPE_SCHEM), VIREO_COL(UDT_NAME),
            VIREO_COL(CLASS_NAME),    VIREO_COL(UDT_DATA_TYPE), VIREO_COL(REMARKS),
            VIREO_COL(BASE_TYPE),
        };

#undef VIREO_COL
#undef VIREO_NULL_COL

// std::size takes the count from the array itself, so a list can grow without a number to update,
// and a plain pointer is rejected at compile time.
#define VIREO_LIST(in_array) { in_array, std::size(in_array) }

        // Indexed by table ID: the ODBC list, then the OLE DB list.
        const DefinitionList CATALOG_COLUMN_LISTS[][2] = {
            { VIREO_LIST(COLUMNS_OF_TABLES), VIREO_LIST(COLUMNS_OF_TABLES_OLEDB) },
            { VIREO_LIST(COLUMNS_OF_CATALOGS_ONLY), VIREO_LIST(COLUMNS_OF_CATALOGS_ONLY_OLEDB) },
            { VIREO_LIST(COLUMNS_OF_SCHEMAS_ONLY), VIREO_LIST(COLUMNS_OF_SCHEMAS_ONLY_OLEDB) },
            { VIREO_LIST(COLUMNS_OF_TABLE_TYPES_ONLY), VIREO_LIST(COLUMNS_OF_TABLE_TYPES_ONLY) },
            { VIREO_LIST(COLUMNS_OF_TABLE_PRIVILEGES), VIREO_LIST(COLUMNS_OF_TABLE_PRIVILEGES_OLEDB) },
            { VIREO_LIST(COLUMNS_OF_COLUMNS), VIREO_LIST(COLUMNS_OF_COLUMNS_OLEDB) },
            { VIREO_LIST(COLUMNS_OF_COLUMN_PRIVILEGES), VIREO_LIST(COLUMNS_OF_COLUMN_PRIVILEGES_OLEDB) },
            { VIREO_LIST(COLUMNS_OF_FOREIGN_KEYS), VIREO_LIST(COLUMNS_OF_FOREIGN_KEYS_OLEDB) },
            { VIREO_LIST(COLUMNS_OF_PRIMARY_KEYS), VIREO_LIST(COLUMNS_OF_PRIMARY_KEYS_OLEDB) },
            { VIREO_LIST(COLUMNS_OF_SPECIAL_COLUMNS), VIREO_LIST(COLUMNS_OF_SPECIAL_COLUMNS) },
            { VIREO_LIST(COLUMNS_OF_STATISTICS), VIREO_LIST(COLUMNS_OF_STATISTICS) },
            { VIREO_LIST(COLUMNS_OF_PROCEDURES), VIREO_LIST(COLUMNS_OF_PROCEDURES_OLEDB) },
            { VIREO_LIST(COLUMNS_OF_PROCEDURE_COLUMNS), VIREO_LIST(COLUMNS_OF_PROCEDURE_COLUMNS_OLEDB) },
            { VIREO_LIST(COLUMNS_OF_TYPE_INFO), VIREO_LIST(COLUMNS_OF_TYPE_INFO_OLEDB) },
            { VIREO_LIST(COLUMNS_OF_CATALOG_SCHEMAS_ONLY), VIREO_LIST(COLUMNS_OF_CATALOG_SCHEMAS_ONLY_OLEDB) },
            { VIREO_LIST(COLUMNS_OF_FUNCTIONS), VIREO_LIST(COLUMNS_OF_FUNCTIONS) },
            { VIREO_LIST(COLUMNS_OF_FUNCTION_COLUMNS), VIREO_LIST(COLUMNS_OF_FUNCTION_COLUMNS) },
            { VIREO_LIST(COLUMNS_OF_PSEUDO_COLUMNS), VIREO_LIST(COLUMNS_OF_PSEUDO_COLUMNS) },
            { VIREO_LIST(COLUMNS_OF_ATTRIBUTES), VIREO_LIST(COLUMNS_OF_ATTRIBUTES) },
            { VIREO_LIST(COLUMNS_OF_SUPER_TABLES), VIREO_LIST(COLUMNS_OF_SUPER_TABLES) },
            { VIREO_LIST(COLUMNS_OF_SUPER_TYPES), VIREO_LIST(COLUMNS_OF_SUPER_TYPES) },
            { VIREO_LIST(COLUMNS_OF_USER_DEFINED_TYPES), VIREO_LIST(COLUMNS_OF_USER_DEFINED_TYPES) },
        };

#undef VIREO_LIST

        // Checks the number of rows and not their order. The 22 rows require
        // MDT_USER_DEFINED_TYPES to be 21, but two swapped rows would still compile and give both
        // tables the wrong columns.
        static_assert(MDT_USER_DEFINED_TYPES + 1 == std::size(CATALOG_COLUMN_LISTS), "one entry per table ID");

        // The list of the table ID; an empty list for a table ID without one.
        DefinitionList GetColumnDefinitions(RURMetadataTableID in_tableID, bool in_isOLEDB)
        {
            // Covers both ends before the array is indexed: with 22 rows, IDs 0 to 21 pass, while
            // -1 and 22 get the empty list.
            if ((in_tableID < 0) || (static_cast<std::size_t>(in_tableID) >= std::size(CATALOG_COLUMN_LISTS)))
            {
                return DefinitionList{ nullptr, 0 };
            }
            // The second index follows the order inside a row, 0 for ODBC and 1 for OLE DB. Tables
            // without a shape of their own for OLE DB name the same array twice.
            return CATALOG_COLUMN_LISTS[in_tableID][in_isOLEDB ? 1 : 0];
        }

        // The switches that choose a column's name.
        struct NameSwitches
        {
            RURMetadataTableID m_tableID;
            bool m_isOLEDB;
            // Taken from an environment property and independent of the other two flags. It
            // changes the names of two tags, COLUMN_SIZE and AUTO_UNIQUE_VALUE.
            bool m_isJDBC;
            // Several cases of ChooseVariableName test this flag without looking at m_isOLEDB, so
            // it can matter for an OLE DB caller too.
            bool m_isODBC3;

            // Chooses among three spellings. OLE DB takes precedence, so with m_isOLEDB set the
            // ODBC version makes no difference to the answer.
            const wchar_t* Pick(const wchar_t* in_oledb, const wchar_t* in_odbc3,
                                const wchar_t* in_odbc2) const
            {
                if (m_isOLEDB)
                {
                    return in_oledb;
                }
                return m_isODBC3 ? in_odbc3 : in_odbc2;
            }

            bool IsFunctionTable() const
            {
                return (MDT_FUNCTIONS == m_tableID) || (MDT_FUNCTION_COLUMNS == m_tableID);
            }

            bool IsProcedureTable() const
            {
                return (MDT_PROCEDURES == m_tableID) || (MDT_PROCEDURE_COLUMNS == m_tableID);
            }
        };

        // The names of the tags whose name depends on the table and the
        // interface.
        const wchar_t* ChooseVariableName(RUROutputMetadataColumnTag in_tag, const NameSwitches& in_s)
        {
            const bool isODBC2 = !in_s.m_isODBC3;
            const bool isForeignKeys = (MDT_FOREIGN_KEYS == in_s.m_tableID);
            switch (in_tag)
            {
                case RUR_CATALOG_COLUMN_TAG:
                    // Function results have one spelling for all interfaces, so this returns
                    // before Pick is asked.
                    if (in_s.IsFunctionTable())
                    {
                        return L"FUNCTION_CAT";
                    }
                    if (in_s.IsProcedureTable())
                    {
                        return in_s.Pick(L"PROCEDURE_CATALOG", L"PROCEDURE_CAT", L"PROCEDURE_QUALIFIER");
                    }
                    // For MDT_TABLES this yields TABLE_CATALOG under OLE DB, TABLE_CAT under ODBC
                    // 3 and TABLE_QUALIFIER under ODBC 2. The inner choice affects the OLE DB
                    // spelling alone.
                    return in_s.Pick(((MDT_CATALOGS_ONLY == in_s.m_tableID) ||
                                      (MDT_CATALOG_SCHEMAS_ONLY == in_s.m_tableID))
                                         ? L"CATALOG_NAME"
                                         : L"TABLE_CATALOG",
                                     L"TABLE_CAT", L"TABLE_QUALIFIER");
                case RUR_SCHEMA_COLUMN_TAG:
                    if (in_s.IsFunctionTable())
                    {
                        return L"FUNCTION_SCHEM";
                    }
                    if (in_s.IsProcedureTable())
                    {
                        return in_s.Pick(L"PROCEDURE_SCHEMA", L"PROCEDURE_SCHEM", L"PROCEDURE_OWNER");
                    }
                    return in_s.Pick((MDT_CATALOG_SCHEMAS_ONLY == in_s.m_tableID) ? L"SCHEMA_NAME"
                                                                                   : L"TABLE_SCHEMA",
                                     L"TABLE_SCHEM", L"TABLE_OWNER");
                case RUR_REMARKS_COLUMN_TAG:
                    return in_s.m_isOLEDB ? L"DESCRIPTION" : L"REMARKS";
                case RUR_PROCEDURE_NAME_COLUMN_TAG:
                    // The tag is shared by the procedure and function lists, so the table decides
                    // the word.
                    return in_s.IsFunctionTable() ? L"FUNCTION_NAME" : L"PROCEDURE_NAME";
                case RUR_PRIVILEGE_COLUMN_TAG:
                    return in_s.m_isOLEDB ? L"PRIVILEGE_TYPE" : L"PRIVILEGE";
                case RUR_COLUMN_SIZE_COLUMN_TAG:
                    // Three separate conditions lead to PRECISION. A JDBC caller with ODBC 3 gets
                    // it for MDT_TYPE_INFO, for instance, but COLUMN_SIZE for MDT_COLUMNS.
                    return (isODBC2 || (MDT_FUNCTION_COLUMNS == in_s.m_tableID) ||
                            ((MDT_TYPE_INFO == in_s.m_tableID) && in_s.m_isJDBC))
                               ? L"PRECISION"
                               : L"COLUMN_SIZE";
                case RUR_BUFFER_LENGTH_COLUMN_TAG:
                    return in_s.m_isODBC3 ? L"BUFFER_LENGTH" : L"LENGTH";
                case RUR_DECIMAL_DIGITS_COLUMN_TAG:
                    // Unlike the column size above, the JDBC flag plays no part in this name or in
                    // the radix name below.
                    return (isODBC2 || (MDT_FUNCTION_COLUMNS == in_s.m_tableID)) ? L"SCALE"
                                                                                 : L"DECIMAL_DIGITS";
                case RUR_NUM_PREC_RADIX_COLUMN_TAG:
                    return (isODBC2 || (MDT_FUNCTION_COLUMNS == in_s.m_tableID)) ? L"RADIX"
                                                                                 : L"NUM_PREC_RADIX";
                case RUR_COLUMN_DEF_COLUMN_TAG:
                    return in_s.m_isOLEDB ? L"COLUMN_DEFAULT" : L"COLUMN_DEF";
                case RUR_CHAR_OCTET_LENGTH_COLUMN_TAG:
                    return in_s.m_isOLEDB ? L"CHARACTER_OCTET_LENGTH" : L"CHAR_OCTET_LENGTH";
                case RUR_ORDINAL_POSITION_COLUMN_TAG:
                    // Both conditions must hold: an ODBC 2 caller sees SEQ_IN_INDEX in
                    // MDT_STATISTICS but ORDINAL_POSITION in MDT_COLUMNS.
                    return ((MDT_STATISTICS == in_s.m_tableID) && isODBC2) ? L"SEQ_IN_INDEX"
                                                                          : L"ORDINAL_POSITION";
                case RUR_PKTABLE_CAT_COLUMN_TAG:
                    // The tag appears in foreign key and primary key lists. Under ODBC 2 it
                    // becomes PKTABLE_QUALIFIER in the first and TABLE_QUALIFIER in the second,
                    // where there is no other table to tell it from.
                    return isForeignKeys
                               ? in_s.Pick(L"PK_TABLE_CATALOG", L"PKTABLE_CAT", L"PKTABLE_QUALIFIER")
                               : in_s.Pick(L"TABLE_CATALOG", L"TABLE_CAT", L"TABLE_QUALIFIER");
                case RUR_PKTABLE_SCHEM_COLUMN_TAG:
                    return isForeignKeys
                               ? in_s.Pick(L"PK_TABLE_SCHEMA", L"PKTABLE_SCHEM", L"PKTABLE_OWNER")
                               : in_s.Pick(L"TABLE_SCHEMA", L"TABLE_SCHEM", L"TABLE_OWNER");
                case RUR_PKTABLE_NAME_COLUMN_TAG:
                    if (!isForeignKeys)
                    {
                        return L"TABLE_NAME";
                    }
                    return in_s.m_isOLEDB ? L"PK_TABLE_NAME" : L"PKTABLE_NAME";
                case RUR_PKCOLUMN_NAME_COLUMN_TAG:
                    if (!isForeignKeys)
                    {
                        return L"COLUMN_NAME";
                    }
                    return in_s.m_isOLEDB ? L"PK_COLUMN_NAME" : L"PKCOLUMN_NAME";
                case RUR_FKTABLE_CAT_COLUMN_TAG:
                    // No table test is needed, as the FK tags occur in the foreign key lists
                    // alone.
                    return in_s.Pick(L"FK_TABLE_CATALOG", L"FKTABLE_CAT", L"FKTABLE_QUALIFIER");
                case RUR_FKTABLE_SCHEM_COLUMN_TAG:
                    return in_s.Pick(L"FK_TABLE_SCHEMA", L"FKTABLE_SCHEM", L"FKTABLE_OWNER");
                case RUR_FKTABLE_NAME_COLUMN_TAG:
                    return in_s.m_isOLEDB ? L"FK_TABLE_NAME" : L"FKTABLE_NAME";
                case RUR_FKCOLUMN_NAME_COLUMN_TAG:
                    return in_s.m_isOLEDB ? L"FK_COLUMN_NAME" : L"FKCOLUMN_NAME";
                case RUR_KEY_SEQ_COLUMN_TAG:
                    return in_s.m_isOLEDB ? L"ORDINAL" : L"KEY_SEQ";
                case RUR_ASC_OR_DESC_COLUMN_TAG:
                    return in_s.m_isODBC3 ? L"ASC_OR_DESC" : L"COLLATION";
                case RUR_FIXED_PREC_SCALE_COLUMN_TAG:
                    return in_s.m_isODBC3 ? L"FIXED_PREC_SCALE" : L"MONEY";
                case RUR_AUTO_UNIQUE_VALUE_COLUMN_TAG:
                    // The JDBC name and the ODBC 2 name are the same, so either flag is enough.
                    return (in_s.m_isJDBC || isODBC2) ? L"AUTO_INCREMENT" : L"AUTO_UNIQUE_VALUE";
                case RUR_OBJECT_PROPID_COLUMN_TAG:
                    // The property ID belongs to whatever a row describes, which is a table in
                    // MDT_TABLES and a column or parameter in the other lists with this tag.
                    return (MDT_TABLES == in_s.m_tableID) ? L"TABLE_PROPID" : L"COLUMN_PROPID";
                default:
                    // No rule for this tag. The caller asks here when the tag has no fixed name,
                    // so a new tag of that kind needs a case above.
                    return nullptr;
            }
        }

        // Fills in what catalog columns have in common: the label equals the name, and the column
        // is read-only, not searchable, not auto-unique and not case-sensitive. Name, collation
        // and nullability are the parts that vary.
        Support::AutoPtr<RURColumnMetadata> MakeColumnMetadata(
            const Support::vireo_wstring& in_name, const Support::SharedPtr<ICollation>& in_collation,
            bool in_isNullable)
        {
            Support::AutoPtr<RURColumnMetadata> metadata(new RURColumnMetadata(in_collation));
            metadata->m_label = in_name;
            metadata->m_name = in_name;
            metadata->m_nullable = in_isNullable ? RUR_NULLABLE : RUR_NO_NULLS;
            metadata->m_searchable = RUR_PRED_NONE;
            metadata->m_updatable = RUR_READ_ONLY;
            metadata->m_autoUnique = false;
            metadata->m_caseSensitive = false;
            metadata->m_unnamed = false;
            return metadata;
        }

        // Builds a character column. The type is one of two wide ones, SQL_WVARCHAR or SQL_WCHAR,
        // and the length has to be set separately because the type factory is not given it.
        RUROutputMetadataColumn* CreateStringColumn(Support::SqlTypeMetadataFactory& in_factory,
                                                    RUROutputMetadataColumnTag in_tag,
                                                    RURDerivedMetadataColumnID in_derivedID,
                                                    vireo_uint64 in_length,
                                                    const Support::vireo_wstring& in_name,
                                                    Support::SharedPtr<ICollation> in_collation,
                                                    bool in_isNullable, bool in_isVariableLength)
        {
            Support::AutoPtr<RURColumnMetadata> metadata =
                MakeColumnMetadata(in_name, in_collation, in_isNullable);
            Support::AutoPtr<Support::SqlTypeMetadata> type(in_factory.CreateNewSqlTypeMetadata(
                in_isVariableLength ? SQL_WVARCHAR : SQL_WCHAR, false, Support::ZUZ_BUFFER_OWNED));
            type->SetLength(in_length);
            return new RUROutputMetadataColumn(type, metadata, in_tag, in_derivedID);
        }

        // ODBC gives a few tags another type in one of its results than the
        // tag's own: a radix is a SMALLINT beside the column sizes of
        // SQLColumns and SQLProcedureColumns, and an index column's position
        // a SMALLINT in SQLStatistics.
        vireo_int16 SqlTypeInTable(RURMetadataTableID in_tableID, const CatalogColumnTags::TagInfo& in_info)
        {
            static const struct
            {
                RURMetadataTableID m_tableID;
                RUROutputMetadataColumnTag m_tag;
                vireo_int16 m_sqlType;
            } TYPES_IN_TABLES[] = {
                { MDT_COLUMNS, RUR_NUM_PREC_RADIX_COLUMN_TAG, SQL_SMALLINT },
                { MDT_PROCEDURE_COLUMNS, RUR_NUM_PREC_RADIX_COLUMN_TAG, SQL_SMALLINT },
                { MDT_STATISTICS, RUR_ORDINAL_POSITION_COLUMN_TAG, SQL_SMALLINT },
            };
            for (const auto& entry : TYPES_IN_TABLES)
            {
                // Table and tag must both match. The radix is a SMALLINT in MDT_COLUMNS, for
                // example, but in MDT_TYPE_INFO it falls through to the type in its tag entry.
                if ((entry.m_tableID == in_tableID) && (entry.m_tag == in_info.m_tag))
                {
                    return entry.m_sqlType;
                }
            }
            return in_info.m_sqlType;
        }

        // ODBC describes a few tags not nullable in one of its results where
        // other results may leave them NULL: the table a column, an index or
        // a privilege belongs to is always named (SQLTables' may be NULL).
        bool IsNullableInTable(RURMetadataTableID in_tableID, const CatalogColumnTags::TagInfo& in_info)
        {
            static const struct
            {
                RURMetadataTableID m_tableID;
                RUROutputMetadataColumnTag m_tag;
            } NEVER_NULL_IN_TABLES[] = {
                { MDT_COLUMNS, RUR_TABLE_NAME_COLUMN_TAG },
                { MDT_STATISTICS, RUR_TABLE_NAME_COLUMN_TAG },
                { MDT_TABLE_PRIVILEGES, RUR_TABLE_NAME_COLUMN_TAG },
                { MDT_COLUMN_PRIVILEGES, RUR_TABLE_NAME_COLUMN_TAG },
            };
            for (const auto& entry : NEVER_NULL_IN_TABLES)
            {
                // TABLE_NAME in MDT_TABLES matches no entry, so it keeps the nullability of the
                // tag itself.
                if ((entry.m_tableID == in_tableID) && (entry.m_tag == in_info.m_tag))
                {
                    return false;
                }
            }
            return in_info.m_isNullable;
        }

        // Assembles one column from its tag: size, tag entry, name, then a string or non-string
        // type. The caller owns the returned object.
        RUROutputMetadataColumn* CreateRURMetadataColumn(
            IStatement& in_statement, RURMetadataTableID in_tableID, RUROutputMetadataColumnTag in_tag,
            RURDerivedMetadataColumnID in_derivedID,
            const RURDataEngine::CatalogFunctionHelper& in_helper, const NameSwitches& in_switches)
        {
            Support::SqlTypeMetadataFactory& factory =
                *in_statement.GetParentConnection()->GetSqlTypeMetadataFactory();
            // Asked for every tag, so that a tag no column carries fails
            // before anything is built.
            const vireo_uint16 length = in_helper.GetColumnSize(in_tag, in_tableID);
            const CatalogColumnTags::TagInfo* info = CatalogColumnTags::Find(in_tag);
            if (nullptr == info)
            {
                // The code below dereferences info, so control must not come back from this call.
                CatalogColumnTags::ThrowInvalidColumnTag(in_tag);
            }
            // A fixed name in the tag entry takes precedence; ChooseVariableName is consulted when
            // there is none.
            const Support::vireo_wstring name(
                (nullptr != info->m_name) ? info->m_name : ChooseVariableName(in_tag, in_switches));
            // The column stores this tag, while size, collation, name and type are looked up with
            // the listed one. Overrides are therefore matched against the tag stored here.
            const RUROutputMetadataColumnTag readUnder = CatalogColumnTags::ReadUnder(in_tag);
            if (CatalogColumnTags::IsCharacter(*info))
            {
                // Returns before SqlTypeInTable is reached, so an entry added there for a
                // character tag would have no effect.
                return CreateStringColumn(factory, readUnder, in_derivedID, length, name,
                                          in_helper.GetStringCollation(in_tag, in_tableID),
                                          IsNullableInTable(in_tableID, *info), SQL_WVARCHAR == info->m_sqlType);
            }
            // Non-character columns carry an empty collation pointer, and the length obtained
            // above is not used for them.
            Support::AutoPtr<RURColumnMetadata> metadata =
                MakeColumnMetadata(name, Support::SharedPtr<ICollation>(), IsNullableInTable(in_tableID, *info));
            Support::AutoPtr<Support::SqlTypeMetadata> type(factory.CreateNewSqlTypeMetadata(
                SqlTypeInTable(in_tableID, *info), info->m_isUnsigned,
                Support::ZUZ_BUFFER_OWNED));
            return new RUROutputMetadataColumn(type, metadata, readUnder, in_derivedID);
        }

        // Each column takes the overrides of the tag it is read under.
        void ApplyOverrides(RURMetadataSource& in_source,
                            std::vector<RUROutputMetadataColumn*>& io_columns)
        {
            RURMetadataSource::OverriddenTypeMap types;
            RURMetadataSource::OverriddenColumnMetadataMap metadata;
            in_source.GetOverriddenColumnMetadata(types, metadata);
            // A source that overrides nothing, which is the default, ends the work here.
            if (types.empty() && metadata.empty())
            {
                return;
            }
            for (RUROutputMetadataColumn* column : io_columns)
            {
                // Declared inside the loop, so both start out null for each column and a
                // replacement found for one cannot reach the next.
                Support::AutoPtr<Support::SqlTypeMetadata> type;
                Support::AutoPtr<RURColumnMetadata> columnMetadata;
                const RURMetadataSource::OverriddenTypeMap::iterator typeEntry =
                    types.find(column->m_columnTag);
                if (types.end() != typeEntry)
                {
                    // The AutoPtr takes over the raw pointer, and the entry is erased so that it
                    // cannot be handed out a second time. If two columns are stored under the same
                    // tag, the first one gets the override.
                    type.Reset(typeEntry->second);
                    types.erase(typeEntry);
                }
                const RURMetadataSource::OverriddenColumnMetadataMap::iterator metadataEntry =
                    metadata.find(column->m_columnTag);
                if (metadata.end() != metadataEntry)
                {
                    columnMetadata.Reset(metadataEntry->second);
                    metadata.erase(metadataEntry);
                }
                // One override is enough; ReplaceMetadata leaves the part whose pointer is null as
                // it was.
                if (!type.IsNull() || !columnMetadata.IsNull())
                {
                    column->ReplaceMetadata(type, columnMetadata);
                }
            }
        }
    }

    // Appends the columns of one catalog result to io_columns, which then holds raw pointers to
    // objects made with new. in_statement must not be null, while in_source may be null, meaning
    // no overrides. If a tag fails midway, the columns added before it remain in the vector.
    void RUROutputMetadataColumnFactory::PopulateRUROutputMetadataColumnList(
        IStatement* in_statement, RURMetadataTableID in_tableID, bool in_isOLEDB, bool in_isODBC3,
        std::vector<RUROutputMetadataColumn*>& io_columns,
        const RURDataEngine::CatalogFunctionHelper& in_helper, RURMetadataSource* in_source)
    {
        const DefinitionList list = GetColumnDefinitions(in_tableID, in_isOLEDB);
        if (nullptr == list.m_columns)
        {
            // Refuses an unknown table ID before the statement is used or a column is added.
            ResultErrors::ThrowRefusal(L"InvalidMetadataTableID", in_tableID);
        }
        // Read once before the loop, as the interface is the same for the whole result.
        const vireo_int32 dataAccessAPI = in_statement->GetParentConnection()
                                              ->GetParentEnvironment()
                                              ->GetProperty(RUR_ENV_DATA_ACCESS_API)
                                              ->GetInt32Value();
        const NameSwitches switches = { in_tableID, in_isOLEDB, JDBC_INTERFACE == dataAccessAPI,
                                        in_isODBC3 };
        // Follows the list order, which becomes the column order of the result.
        for (std::size_t i = 0; i < list.m_count; ++i)
        {
            Support::AutoPtr<RUROutputMetadataColumn> column(
                CreateRURMetadataColumn(*in_statement, in_tableID, list.m_columns[i].m_tag,
                                        list.m_columns[i].m_derivedID, in_helper, switches));
            // The order matters: if push_back throws, the AutoPtr still owns the column and
            // deletes it. Relinquish comes after the vector has the pointer, so the column is not
            // deleted at the end of the iteration.
            io_columns.push_back(column.Get());
            column.Relinquish();
        }
        if (nullptr != in_source)
        {
            // Runs once the list is complete and goes over the whole vector, so columns that were
            // in it before this call can be overridden too.
            ApplyOverrides(*in_source, io_columns);
        }
    }

    // For callers without a helper: builds one from the statement's connection for the length of
    // this call and passes everything on to the overload above.
    void RUROutputMetadataColumnFactory::PopulateRUROutputMetadataColumnList(
        IStatement* in_statement, RURMetadataTableID in_tableID, bool in_isOLEDB, bool in_isODBC3,
        std::vector<RUROutputMetadataColumn*>& io_columns, RURMetadataSource* in_source)
    {
        const RURDataEngine::CatalogFunctionHelper helper(*in_statement->GetParentConnection());
        PopulateRUROutputMetadataColumnList(in_statement, in_tableID, in_isOLEDB, in_isODBC3,
                                            io_columns, helper, in_source);
    }

    // Gives the zero-based position of a tag, so TABLE_TYPE in MDT_TABLES gives 3, while ODBC
    // numbers that column 4. The tag is compared as listed, not as the tag the column is read
    // under.
    vireo_int32 RUROutputMetadataColumnFactory::MapColumnTagToResultIndex(
        RURMetadataTableID in_tableID, RUROutputMetadataColumnTag in_tag)
    {
        // Searches the ODBC list, so the answer does not hold for an OLE DB result whose order
        // differs.
        const DefinitionList list = GetColumnDefinitions(in_tableID, false);
        for (std::size_t i = 0; i < list.m_count; ++i)
        {
            if (in_tag == list.m_columns[i].m_tag)
            {
                return static_cast<vireo_int32>(i);
            }
        }
        // Reached when the list lacks the tag, and also for an unknown table ID, whose empty list
        // skips the loop; the two cases look alike to the caller.
        return -1;
    }
}
}
