/*
 * Describes the catalog columns in one constant table, with a row per tag for name, SQL type,
 * signedness, nullability and length. Find turns a tag number into its row by plain indexing, so
 * the order of the rows must follow the tag values, which two compile-time checks enforce. Find
 * reports an unusable tag as null and leaves it to the caller to go on to ThrowInvalidColumnTag.
 * IsCharacter works on a row that was found, while ReadUnder maps tag to tag without touching the
 * table. The table is constant, so lookups share no state that changes.
 */
#include "CatalogColumnTags.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <iterator>

#include "ResultErrors.h"

namespace Vireo
{
namespace RUR
{
namespace CatalogColumnTags
{
    namespace
    {
        // Marks a gap in the table. Find takes a row of this type for no column at all, so a real
        // column must never be given it.
        const vireo_int16 T_NONE = 0;
        // This and T_WC are the types that IsCharacter accepts. Another character type brought
        // into the table has to be added there as well.
        const vireo_int16 T_WV = SQL_WVARCHAR;
        // The fixed-length counterpart of T_WV, used for instance by the one-character sort
        // direction.
        const vireo_int16 T_WC = SQL_WCHAR;
        // The ODBC codes for integers do not tell signed from unsigned, so each row carries a
        // separate flag for it.
        const vireo_int16 T_INT = SQL_INTEGER;
        const vireo_int16 T_SMALL = SQL_SMALLINT;
        const vireo_int16 T_BIT = SQL_BIT;
        const vireo_int16 T_GUID = SQL_GUID;
        // The ODBC 3 code for timestamps, which is a different number from the older
        // SQL_TIMESTAMP.
        const vireo_int16 T_TS = SQL_TYPE_TIMESTAMP;

        // Signedness and nullability are neighbouring bools in a row, signedness first, so two
        // swapped flags would still compile. UNSIGNED occurs on integer rows only; rows of other
        // types say SIGNED, where it carries no meaning.
        const bool UNSIGNED = true;
        const bool SIGNED = false;
        // Nullability belongs to the tag and not to the catalog table: a tag has one row, so its
        // answer is the same wherever the column appears.
        const bool NULLS = true;
        const bool NO_NULLS = false;

        // A marker rather than a property to ask the connection for: it says that the last field
        // of the row is the length. TABLE_TYPE has FIXED and 32, so its size is 32 on any
        // connection.
        const RURConnPropertyKey FIXED = RUR_CONN_ALL;
        // Rows with this or one of the keys below it leave their fixed length at 0, which is then
        // not read. Their size comes from the connection, so one tag can have different sizes on
        // two connections.
        const RURConnPropertyKey CAT = RUR_CONN_MAX_CATALOG_NAME_LEN;
        const RURConnPropertyKey SCH = RUR_CONN_MAX_SCHEMA_NAME_LEN;
        const RURConnPropertyKey TAB = RUR_CONN_MAX_TABLE_NAME_LEN;
        // Sizes SPECIFIC_NAME as well as the procedure name.
        const RURConnPropertyKey PROC = RUR_CONN_MAX_PROCEDURE_NAME_LEN;
        // Sizes more than the column names: PK_NAME, FK_NAME, INDEX_NAME, FILTER_CONDITION and
        // ATTR_NAME use it too, so another key here would resize them all.
        const RURConnPropertyKey COL = RUR_CONN_MAX_COLUMN_NAME_LEN;
        const RURConnPropertyKey USER = RUR_CONN_MAX_USER_NAME_LEN;
        // Used by INDEX_QUALIFIER alone.
        const RURConnPropertyKey IDENT = RUR_CONN_MAX_IDENTIFIER_LEN;

// Holds the place of a tag value that has no column, so that the rows after it keep their index.
// The cast stores the number itself in m_tag, which IsIndexedByTag compares, and T_NONE makes Find
// answer null. With VIREO_GAP(51) and VIREO_GAP(52) in place, Find(51) gives null and Find(53)
// still reaches LITERAL_PREFIX.
#define VIREO_GAP(in_value)                                                                        \
    {                                                                                              \
        static_cast<RUROutputMetadataColumnTag>(in_value), nullptr, T_NONE, SIGNED, NO_NULLS, FIXED, 0           \
    }

        // Indexed by tag. The lengths of the non-character tags are never
        // used to build a column; they are what the sizing helper answers.
        constexpr TagInfo TAGS[] = {
            { RUR_CATALOG_COLUMN_TAG, nullptr, T_WV, SIGNED, NULLS, CAT, 0 },
            { RUR_SCHEMA_COLUMN_TAG, nullptr, T_WV, SIGNED, NULLS, SCH, 0 },
            { RUR_TABLE_NAME_COLUMN_TAG, L"TABLE_NAME", T_WV, SIGNED, NULLS, TAB, 0 },
            { RUR_TABLE_TYPE_COLUMN_TAG, L"TABLE_TYPE", T_WV, SIGNED, NULLS, FIXED, 32 },
            { RUR_REMARKS_COLUMN_TAG, nullptr, T_WV, SIGNED, NULLS, FIXED, 254 },
            { RUR_PROCEDURE_NAME_COLUMN_TAG, nullptr, T_WV, SIGNED, NO_NULLS, PROC, 0 },
            { RUR_NUM_INPUT_PARAMS_COLUMN_TAG, L"NUM_INPUT_PARAMS", T_INT, SIGNED, NULLS, FIXED, 0 },
            { RUR_NUM_OUTPUT_PARAMS_COLUMN_TAG, L"NUM_OUTPUT_PARAMS", T_INT, SIGNED, NULLS, FIXED, 0 },
            { RUR_NUM_RESULT_SETS_COLUMN_TAG, L"NUM_RESULT_SETS", T_INT, SIGNED, NULLS, FIXED, 0 },
            { RUR_PROCEDURE_TYPE_COLUMN_TAG, L"PROCEDURE_TYPE", T_SMALL, SIGNED, NULLS, FIXED, 0 },
            { RUR_COLUMN_NAME_COLUMN_TAG, L"COLUMN_NAME", T_WV, SIGNED, NO_NULLS, COL, 0 },
            { RUR_GRANTOR_COLUMN_TAG, L"GRANTOR", T_WV, SIGNED, NULLS, USER, 0 },
            { RUR_GRANTEE_COLUMN_TAG, L"GRANTEE", T_WV, SIGNED, NO_NULLS, USER, 0 },
            { RUR_PRIVILEGE_COLUMN_TAG, nullptr, T_WV, SIGNED, NO_NULLS, FIXED, 32 },
            { RUR_IS_GRANTABLE_COLUMN_TAG, L"IS_GRANTABLE", T_WV, SIGNED, NULLS, FIXED, 3 },
            { RUR_DATA_TYPE_COLUMN_TAG, L"DATA_TYPE", T_SMALL, SIGNED, NO_NULLS, FIXED, 0 },
            { RUR_TYPE_NAME_COLUMN_TAG, L"TYPE_NAME", T_WV, SIGNED, NO_NULLS, FIXED, 128 },
            { RUR_COLUMN_SIZE_COLUMN_TAG, nullptr, T_INT, SIGNED, NULLS, FIXED, 0 },
            { RUR_BUFFER_LENGTH_COLUMN_TAG, nullptr, T_INT, SIGNED, NULLS, FIXED, 0 },
            { RUR_DECIMAL_DIGITS_COLUMN_TAG, nullptr, T_SMALL, SIGNED, NULLS, FIXED, 0 },
            { RUR_NUM_PREC_RADIX_COLUMN_TAG, nullptr, T_INT, SIGNED, NULLS, FIXED, 0 },
            { RUR_NULLABLE_COLUMN_TAG, L"NULLABLE", T_SMALL, SIGNED, NO_NULLS, FIXED, 0 },
            { RUR_COLUMN_DEF_COLUMN_TAG, nullptr, T_WV, SIGNED, NULLS, FIXED, 4000 },
            { RUR_SQL_DATA_TYPE_COLUMN_TAG, L"SQL_DATA_TYPE", T_SMALL, SIGNED, NO_NULLS, FIXED, 0 },
            { RUR_SQL_DATETIME_SUB_COLUMN_TAG, L"SQL_DATETIME_SUB", T_SMALL, SIGNED, NULLS, FIXED, 0 },
            { RUR_CHAR_OCTET_LENGTH_COLUMN_TAG, nullptr, T_INT, SIGNED, NULLS, FIXED, 0 },
            { RUR_ORDINAL_POSITION_COLUMN_TAG, nullptr, T_INT, SIGNED, NO_NULLS, FIXED, 0 },
            { RUR_IS_NULLABLE_COLUMN_TAG, L"IS_NULLABLE", T_WV, SIGNED, NULLS, FIXED, 254 },
            { RUR_COLUMN_TYPE_COLUMN_TAG, L"COLUMN_TYPE", T_SMALL, SIGNED, NO_NULLS, FIXED, 0 },
            { RUR_PKTABLE_CAT_COLUMN_TAG, nullptr, T_WV, SIGNED, NULLS, CAT, 0 },
            { RUR_PKTABLE_SCHEM_COLUMN_TAG, nullptr, T_WV, SIGNED, NULLS, SCH, 0 },
            { RUR_PKTABLE_NAME_COLUMN_TAG, nullptr, T_WV, SIGNED, NO_NULLS, TAB, 0 },
            { RUR_PKCOLUMN_NAME_COLUMN_TAG, nullptr, T_WV, SIGNED, NO_NULLS, COL, 0 },
            { RUR_PK_NAME_COLUMN_TAG, L"PK_NAME", T_WV, SIGNED, NULLS, COL, 0 },
            { RUR_FKTABLE_CAT_COLUMN_TAG, nullptr, T_WV, SIGNED, NULLS, CAT, 0 },
            { RUR_FKTABLE_SCHEM_COLUMN_TAG, nullptr, T_WV, SIGNED, NULLS, SCH, 0 },
            { RUR_FKTABLE_NAME_COLUMN_TAG, nullptr, T_WV, SIGNED, NO_NULLS, TAB, 0 },
            { RUR_FKCOLUMN_NAME_COLUMN_TAG, nullptr, T_WV, SIGNED, NO_NULLS, COL, 0 },
            { RUR_KEY_SEQ_COLUMN_TAG, nullptr, T_SMALL, SIGNED, NO_NULLS, FIXED, 0 },
            { RUR_UPDATE_RULE_COLUMN_TAG, L"UPDATE_RULE", T_SMALL, SIGNED, NULLS, FIXED, 0 },
            { RUR_DELETE_RULE_COLUMN_TAG, L"DELETE_RULE", T_SMALL, SIGNED, NULLS, FIXED, 0 },
            { RUR_FK_NAME_COLUMN_TAG, L"FK_NAME", T_WV, SIGNED, NULLS, COL, 0 },
            { RUR_DEFERRABILITY_COLUMN_TAG, L"DEFERRABILITY", T_SMALL, SIGNED, NULLS, FIXED, 0 },
            { RUR_NON_UNIQUE_COLUMN_TAG, L"NON_UNIQUE", T_SMALL, SIGNED, NULLS, FIXED, 0 },
            { RUR_INDEX_QUALIFIER_COLUMN_TAG, L"INDEX_QUALIFIER", T_WV, SIGNED, NULLS, IDENT, 0 },
            { RUR_INDEX_NAME_COLUMN_TAG, L"INDEX_NAME", T_WV, SIGNED, NULLS, COL, 0 },
            { RUR_INDEX_TYPE_COLUMN_TAG, L"TYPE", T_SMALL, SIGNED, NO_NULLS, FIXED, 0 },
            { RUR_ASC_OR_DESC_COLUMN_TAG, nullptr, T_WC, SIGNED, NULLS, FIXED, 1 },
            { RUR_CARDINALITY_COLUMN_TAG, L"CARDINALITY", T_INT, SIGNED, NULLS, FIXED, 0 },
            { RUR_PAGES_COLUMN_TAG, L"PAGES", T_INT, SIGNED, NULLS, FIXED, 0 },
            { RUR_FILTER_CONDITION_COLUMN_TAG, L"FILTER_CONDITION", T_WV, SIGNED, NULLS, COL, 0 },
            VIREO_GAP(51),
            VIREO_GAP(52),
            { RUR_LITERAL_PREFIX_COLUMN_TAG, L"LITERAL_PREFIX", T_WV, SIGNED, NULLS, FIXED, 32 },
            { RUR_LITERAL_SUFFIX_COLUMN_TAG, L"LITERAL_SUFFIX", T_WV, SIGNED, NULLS, FIXED, 32 },
            { RUR_CREATE_PARAMS_COLUMN_TAG, L"CREATE_PARAMS", T_WV, SIGNED, NULLS, FIXED, 32 },
            { RUR_CASE_SENSITIVE_COLUMN_TAG, L"CASE_SENSITIVE", T_SMALL, SIGNED, NO_NULLS, FIXED, 0 },
            { RUR_SEARCHABLE_COLUMN_TAG, L"SEARCHABLE", T_SMALL, SIGNED, NO_NULLS, FIXED, 0 },
            { RUR_UNSIGNED_ATTRIBUTE_COLUMN_TAG, L"UNSIGNED_ATTRIBUTE", T_SMALL, SIGNED, NULLS, FIXED, 0 },
            { RUR_FIXED_PREC_SCALE_COLUMN_TAG, nullptr, T_SMALL, SIGNED, NO_NULLS, FIXED, 0 },
            { RUR_AUTO_UNIQUE_VALUE_COLUMN_TAG, nullptr, T_SMALL, SIGNED, NULLS, FIXED, 0 },
            { RUR_LOCAL_TYPE_NAME_COLUMN_TAG, L"LOCAL_TYPE_NAME", T_WV, SIGNED, NULLS, FIXED, 128 },
            { RUR_MINIMUM_SCALE_COLUMN_TAG, L"MINIMUM_SCALE", T_SMALL, SIGNED, NULLS, FIXED, 0 },
            { RUR_MAXIMUM_SCALE_COLUMN_TAG, L"MAXIMUM_SCALE", T_SMALL, SIGNED, NULLS, FIXED, 0 },
            { RUR_INTERVAL_PRECISION_COLUMN_TAG, L"INTERVAL_PRECISION", T_SMALL, SIGNED, NULLS, FIXED, 0 },
            { RUR_SCOPE_COLUMN_TAG, L"SCOPE", T_SMALL, SIGNED, NULLS, FIXED, 0 },
            { RUR_PSEUDO_COLUMN_COLUMN_TAG, L"PSEUDO_COLUMN", T_SMALL, SIGNED, NULLS, FIXED, 0 },
            // 67 to 70 only key the option arguments of the restriction map.
            VIREO_GAP(67),
            VIREO_GAP(68),
            VIREO_GAP(69),
            VIREO_GAP(70),
            { RUR_IS_RESULT_SET_COLUMN_COLUMN_TAG, L"IS RESULT SET COLUMN", T_SMALL, UNSIGNED, NO_NULLS, FIXED, 0 },
            { RUR_USER_DATA_TYPE_COLUMN_TAG, L"USER_DATA_TYPE", T_SMALL, UNSIGNED, NO_NULLS, FIXED, 0 },
            { RUR_SPECIFIC_NAME_COLUMN_TAG, L"SPECIFIC_NAME", T_WV, SIGNED, NULLS, PROC, 0 },
            VIREO_GAP(74),
            { RUR_DATE_CREATED_COLUMN_TAG, L"DATE_CREATED", T_TS, SIGNED, NULLS, FIXED, 0 },
            { RUR_DATE_MODIFIED_COLUMN_TAG, L"DATE_MODIFIED", T_TS, SIGNED, NULLS, FIXED, 0 },
            { RUR_COLUMN_HASDEFAULT_COLUMN_TAG, L"COLUMN_HASDEFAULT", T_BIT, SIGNED, NO_NULLS, FIXED, 0 },
            { RUR_COLUMN_FLAGS_COLUMN_TAG, L"COLUMN_FLAGS", T_INT, UNSIGNED, NO_NULLS, FIXED, 0 },
            { RUR_NUMERIC_PRECISION_COLUMN_TAG, L"NUMERIC_PRECISION", T_INT, SIGNED, NULLS, FIXED, 0 },
            { RUR_NUMERIC_SCALE_COLUMN_TAG, L"NUMERIC_SCALE", T_SMALL, SIGNED, NULLS, FIXED, 0 },
            { RUR_DATETIME_PRECISION_COLUMN_TAG, L"DATETIME_PRECISION", T_INT, UNSIGNED, NULLS, FIXED, 0 },
            { RUR_CHARACTER_SET_CATALOG_COLUMN_TAG, L"CHARACTER_SET_CATALOG", T_WV, SIGNED, NULLS, CAT, 0 },
            { RUR_CHARACTER_SET_SCHEMA_COLUMN_TAG, L"CHARACTER_SET_SCHEMA", T_WV, SIGNED, NULLS, SCH, 0 },
            { RUR_COLLATION_CATALOG_COLUMN_TAG, L"COLLATION_CATALOG", T_WV, SIGNED, NULLS, CAT, 0 },
            { RUR_COLLATION_SCHEMA_COLUMN_TAG, L"COLLATION_SCHEMA", T_WV, SIGNED, NULLS, SCH, 0 },
            { RUR_COLLATION_NAME_COLUMN_TAG, L"COLLATION_NAME", T_WV, SIGNED, NULLS, FIXED, 128 },
            { RUR_DOMAIN_CATALOG_COLUMN_TAG, L"DOMAIN_CATALOG", T_WV, SIGNED, NULLS, CAT, 0 },
            { RUR_DOMAIN_SCHEMA_COLUMN_TAG, L"DOMAIN_SCHEMA", T_WV, SIGNED, NULLS, SCH, 0 },
            { RUR_DOMAIN_NAME_COLUMN_TAG, L"DOMAIN_NAME", T_WV, SIGNED, NULLS, FIXED, 128 },
            { RUR_CHARACTER_SET_NAME_COLUMN_TAG, L"CHARACTER_SET_NAME", T_WV, SIGNED, NULLS, FIXED, 128 },
            { RUR_PROCEDURE_DEFINITION_COLUMN_TAG, L"PROCEDURE_DEFINITION", T_WV, SIGNED, NO_NULLS, FIXED, 4000 },
            { RUR_SCHEMA_OWNER_COLUMN_TAG, L"SCHEMA_OWNER", T_WV, SIGNED, NO_NULLS, USER, 0 },
            { RUR_IS_LONG_COLUMN_TAG, L"IS_LONG", T_BIT, SIGNED, NO_NULLS, FIXED, 0 },
            { RUR_BEST_MATCH_COLUMN_TAG, L"BEST_MATCH", T_BIT, SIGNED, NO_NULLS, FIXED, 0 },
            { RUR_IS_FIXEDLENGTH_COLUMN_TAG, L"IS_FIXEDLENGTH", T_BIT, SIGNED, NO_NULLS, FIXED, 0 },
            { RUR_PK_COLUMN_GUID_COLUMN_TAG, L"PK_COLUMN_GUID", T_GUID, SIGNED, NO_NULLS, FIXED, 0 },
            { RUR_FK_COLUMN_GUID_COLUMN_TAG, L"FK_COLUMN_GUID", T_GUID, SIGNED, NO_NULLS, FIXED, 0 },
            { RUR_OBJECT_GUID_COLUMN_TAG, L"TABLE_GUID", T_GUID, SIGNED, NO_NULLS, FIXED, 0 },
            { RUR_TYPE_GUID_COLUMN_TAG, L"TYPE_GUID", T_GUID, SIGNED, NO_NULLS, FIXED, 0 },
            { RUR_OBJECT_PROPID_COLUMN_TAG, nullptr, T_INT, UNSIGNED, NO_NULLS, FIXED, 0 },
            { RUR_ROWSET_NUMBER_COLUMN_TAG, L"ROWSET_NUMBER", T_INT, UNSIGNED, NO_NULLS, FIXED, 0 },
            { RUR_TYPELIB_COLUMN_TAG, L"TYPELIB", T_WC, SIGNED, NO_NULLS, FIXED, 128 },
            { RUR_VERSION_COLUMN_TAG, L"VERSION", T_WC, SIGNED, NO_NULLS, FIXED, 128 },
            { RUR_DEFAULT_CHARACTER_SET_CATALOG_COLUMN_TAG, L"DEFAULT_CHARACTER_SET_CATALOG", T_WC, SIGNED, NO_NULLS, CAT, 0 },
            { RUR_DEFAULT_CHARACTER_SET_SCHEMA_COLUMN_TAG, L"DEFAULT_CHARACTER_SET_SCHEMA", T_WC, SIGNED, NO_NULLS, SCH, 0 },
            { RUR_DEFAULT_CHARACTER_SET_NAME_COLUMN_TAG, L"DEFAULT_CHARACTER_SET_NAME", T_WC, SIGNED, NO_NULLS, FIXED, 128 },
            { RUR_CHARACTER_MAXIMUM_LENGTH_COLUMN_TAG, L"CHARACTER_MAXIMUM_LENGTH", T_INT, UNSIGNED, NULLS, FIXED, 128 },
            { RUR_PK_COLUMN_PROPID_COLUMN_TAG, L"PK_COLUMN_PROPID", T_INT, UNSIGNED, NO_NULLS, FIXED, 0 },
            { RUR_FK_COLUMN_PROPID_COLUMN_TAG, L"FK_COLUMN_PROPID", T_INT, UNSIGNED, NO_NULLS, FIXED, 0 },
            { RUR_IS_NULLABLE_FLAG_COLUMN_TAG, L"IS_NULLABLE", T_BIT, SIGNED, NULLS, FIXED, 254 },
            { RUR_COLUMN_USAGE_COLUMN_TAG, L"COLUMN_USAGE", T_WV, SIGNED, NO_NULLS, FIXED, 254 },
            { RUR_SUPERTABLE_NAME_COLUMN_TAG, L"SUPERTABLE_NAME", T_WV, SIGNED, NO_NULLS, TAB, 0 },
            { RUR_TYPE_CAT_COLUMN_TAG, L"TYPE_CAT", T_WV, SIGNED, NULLS, CAT, 0 },
            { RUR_TYPE_SCHEM_COLUMN_TAG, L"TYPE_SCHEM", T_WV, SIGNED, NULLS, SCH, 0 },
            { RUR_UDT_NAME_COLUMN_TAG, L"TYPE_NAME", T_WV, SIGNED, NULLS, FIXED, 128 },
            { RUR_SUPERTYPE_CAT_COLUMN_TAG, L"SUPERTYPE_CAT", T_WV, SIGNED, NULLS, CAT, 0 },
            { RUR_SUPERTYPE_SCHEM_COLUMN_TAG, L"SUPERTYPE_SCHEM", T_WV, SIGNED, NULLS, SCH, 0 },
            { RUR_SUPERTYPE_NAME_COLUMN_TAG, L"SUPERTYPE_NAME", T_WV, SIGNED, NULLS, FIXED, 128 },
            { RUR_UDT_DATA_TYPE_COLUMN_TAG, L"DATA_TYPE", T_INT, SIGNED, NO_NULLS, FIXED, 0 },
            { RUR_CLASS_NAME_COLUMN_TAG, L"CLASS_NAME", T_WV, SIGNED, NULLS, FIXED, 128 },
            { RUR_BASE_TYPE_COLUMN_TAG, L"BASE_TYPE", T_SMALL, UNSIGNED, NO_NULLS, FIXED, 0 },
            { RUR_ATTR_NAME_COLUMN_TAG, L"ATTR_NAME", T_WV, SIGNED, NULLS, COL, 0 },
            { RUR_ATTR_TYPE_NAME_COLUMN_TAG, L"ATTR_TYPE_NAME", T_WV, SIGNED, NULLS, FIXED, 128 },
            { RUR_ATTR_SIZE_COLUMN_TAG, L"ATTR_SIZE", T_INT, SIGNED, NULLS, FIXED, 0 },
            { RUR_ATTR_DEF_COLUMN_TAG, L"ATTR_DEF", T_WV, SIGNED, NULLS, FIXED, 4000 },
            { RUR_SCOPE_CATALOG_COLUMN_TAG, L"SCOPE_CATALOG", T_WV, SIGNED, NULLS, CAT, 0 },
            { RUR_SCOPE_SCHEMA_COLUMN_TAG, L"SCOPE_SCHEMA", T_WV, SIGNED, NULLS, SCH, 0 },
            { RUR_SCOPE_TABLE_COLUMN_TAG, L"SCOPE_TABLE", T_WV, SIGNED, NULLS, TAB, 0 },
            { RUR_SOURCE_DATA_TYPE_COLUMN_TAG, L"SOURCE_DATA_TYPE", T_SMALL, SIGNED, NULLS, FIXED, 0 },
        };

#undef VIREO_GAP

        // Includes the gaps, so it is 130, one past the highest tag value. It is signed like the
        // tags, which lets Find and the loop below compare without mixing signed and unsigned
        // numbers.
        constexpr vireo_int32 TAG_COUNT = static_cast<vireo_int32>(std::size(TAGS));

        // Evaluated by the compiler for the assertion below, so a misplaced row stops the build
        // and costs nothing at run time.
        constexpr bool IsIndexedByTag()
        {
            for (vireo_int32 i = 0; i < TAG_COUNT; ++i)
            {
                // With rows 33 and 34 swapped, i = 33 would meet m_tag 34 and fail. A row left out
                // in the middle moves the later ones down by one place, so the first of them fails
                // here.
                if (TAGS[i].m_tag != i)
                {
                    return false;
                }
            }
            return true;
        }

        // Catches what the index check cannot see: when the last row is missing, the others still
        // sit at their values and only the count is off. A new tag 130 needs a row at the end and
        // 131 here.
        static_assert(130 == std::size(TAGS), "one entry per tag value up to 129");
        // Find does not compare m_tag with the tag it was asked for; it relies on this check to
        // return the right row.
        static_assert(IsIndexedByTag(), "the entry of a tag sits at its value");
    }

    // The tag is the only usable key, because names are null in some rows and repeat in others:
    // DATA_TYPE stands for one tag as a T_SMALL and for another as a T_INT.
    const TagInfo* Find(vireo_int32 in_tag)
    {
        // The range tests have to come first, because the last test already reads the table. A tag
        // of -1 stops at the first test, 130 at the second, and 67 is in range but a gap, so it
        // stops at the third.
        if ((in_tag < 0) || (in_tag >= TAG_COUNT) || (T_NONE == TAGS[in_tag].m_sqlType))
        {
            return nullptr;
        }
        // Points into the static table, so the caller must not free it and may keep it without
        // copying the row.
        return &TAGS[in_tag];
    }

    // The type decides, not the length. CHARACTER_MAXIMUM_LENGTH has a fixed length of 128 but is
    // a T_INT, so a test for a length other than 0 would wrongly take it for text.
    bool IsCharacter(const TagInfo& in_info)
    {
        // Expects a row that Find returned; the reference leaves no way to pass the null of an
        // unknown tag, so callers check for it before.
        return (T_WV == in_info.m_sqlType) || (T_WC == in_info.m_sqlType);
    }

    // Changes only the tag that the source is asked for. The name, type and length of the column
    // still come from the row of in_tag, so that tag must be kept beside the result.
    RUROutputMetadataColumnTag ReadUnder(RUROutputMetadataColumnTag in_tag)
    {
        // A source answers these as it answers the same column of the other
        // catalog tables.
        switch (in_tag)
        {
            // The two rows differ in type, T_INT for this tag and T_SMALL for the one returned.
            // Looking up the returned tag would therefore describe the column wrongly.
            case RUR_UDT_DATA_TYPE_COLUMN_TAG:
                return RUR_DATA_TYPE_COLUMN_TAG;
            // Here both rows are nullable signed integers and differ only in the name: ATTR_SIZE
            // has a fixed one, while the name of the other depends on table and interface.
            case RUR_ATTR_SIZE_COLUMN_TAG:
                return RUR_COLUMN_SIZE_COLUMN_TAG;
            // Gaps and values outside the table come back unchanged too. Whether a tag is valid is
            // for Find to say.
            default:
                return in_tag;
        }
    }

    // Takes a plain number, as Find does, so that a value outside the table can be reported just
    // as it came in.
    void ThrowInvalidColumnTag(vireo_int32 in_tag)
    {
        // Must not return on any path: GetColumnSize goes on to dereference its null pointer if it
        // does, and the declaration promises the compiler that it never happens.
        ResultErrors::ThrowRefusal(L"InvalidColumnTag", in_tag);
    }
}
}
}
