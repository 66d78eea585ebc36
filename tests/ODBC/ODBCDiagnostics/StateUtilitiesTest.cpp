// The SQLSTATE mapping: every state's ODBC 3.x and ODBC 2.x SQLSTATE, its
// ODBC-specific flag and its origins, as the state table gives them. This is
// the only place that checks the ODBC 2.x column.

#include <set>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "ODBC/StateUtilities.h"

using namespace Vireo::Support;
using Vireo::ODBC::StateUtilities;

namespace
{
    // One expected line of the mapping. The flag is held apart from the SQLSTATE because it can't
    // be read off the text: 01S05 and 01S08 have an S in the subclass and are not flagged, while
    // HY095 has none and is.
    struct StateRow
    {
        // Must equal the row's index in STATES, which the first test asserts.
        DiagState m_state;
        const char* m_odbc3x;
        // Several states may share one ODBC 2.x value: 01001, 01003 and 01007 all become 01000.
        // The mapping therefore can't be turned round to find the state again.
        const char* m_odbc2x;
        // Decides the expected subclass origin, "ODBC 3.0" when true and "ISO 9075" when false.
        // The class origin does not depend on it.
        bool m_isODBCSpecific;
    };

    // Transcribed from the state table, one row per state in enumeration
    // order.
    const StateRow STATES[] = {
        { DIAG_GENERAL_WARNING, "01000", "01000", false },
        { DIAG_CURSOR_OPER_CONFLICT, "01001", "01000", false },
        { DIAG_DISCONNECT_ERR, "01002", "01002", false },
        { DIAG_NULL_VAL_ELIM_IN_SET_FUNC, "01003", "01000", false },
        { DIAG_STR_RIGHT_TRUNC_WARNING, "01004", "01004", false },
        { DIAG_PRIVILEGE_NOT_REVOKED, "01006", "01006", false },
        { DIAG_PRIVILEGE_NOT_GRANTED, "01007", "01000", false },
        { DIAG_INVALID_CONN_STR_ATTR, "01S00", "01S00", true },
        { DIAG_ERR_IN_ROW, "01S01", "01S01", true },
        { DIAG_OPT_VAL_CHANGED, "01S02", "01S02", true },
        { DIAG_CANCEL_TREATED_AS_CLOSE, "01S05", "01S05", false },
        { DIAG_FETCH_BEFORE_FIRST_ROWSET_RETURNED, "01S06", "01000", true },
        { DIAG_FRACTIONAL_TRUNC, "01S07", "01000", true },
        { DIAG_ERR_SAVING_FILE_DSN, "01S08", "01000", false },
        { DIAG_INVALID_KEYWORD, "01S09", "01000", false },
        { DIAG_WRONG_NUM_PARAMS, "07001", "07001", false },
        { DIAG_WRONG_COUNT_FIELD, "07002", "S1000", false },
        { DIAG_PREPD_STMT_NOT_CURSOR_SPEC, "07005", "24000", false },
        { DIAG_RESTRICTED_DATA_TYPE_ATTR_VIOLATION, "07006", "07006", false },
        { DIAG_INVALID_DSCPTR_INDEX, "07009", "S1002", false },
        { DIAG_INVALID_DFLT_PARAM, "07S01", "S1000", true },
        { DIAG_CLIENT_CANT_CONNECT, "08001", "08001", false },
        { DIAG_CONN_NAME_IN_USE, "08002", "08002", false },
        { DIAG_CONN_DOES_NOT_EXIST, "08003", "08003", false },
        { DIAG_SERVER_REJECTED_CONN, "08004", "08004", false },
        { DIAG_CONN_FAILURE_IN_TRANSACTION, "08007", "08007", false },
        { DIAG_COMM_LINK_FAILURE, "08S01", "08S01", true },
        { DIAG_CARDINALITY_VIOLATION_MORE_THAN_ONE_ROW, "21000", "21000", false },
        { DIAG_INSERT_VAL_LIST_COL_LIST_MISMATCH, "21S01", "21S01", true },
        { DIAG_DEGREE_DERIVED_TABLE_COL_LIST_MISMATCH, "21S02", "21S02", true },
        { DIAG_STR_RIGHT_TRUNC_ERR, "22001", "22001", false },
        { DIAG_INDICATOR_VAR_NOT_SUPPLIED, "22002", "S1000", false },
        { DIAG_NUM_VAL_OUT_OF_RANGE, "22003", "22003", false },
        { DIAG_INVALID_DATETIME_FMAT, "22007", "S1000", false },
        { DIAG_DATETIME_OVERFLOW, "22008", "22008", false },
        { DIAG_DIV_BY_ZERO, "22012", "22012", false },
        { DIAG_INTERVAL_OVERFLOW, "22015", "S1000", false },
        { DIAG_INVALID_CHAR_VAL_FOR_CAST, "22018", "22005", false },
        { DIAG_INVALID_ESC_CHAR, "22019", "S1000", false },
        { DIAG_INVALID_ESC_SQNCE, "22025", "S1000", false },
        { DIAG_STR_LEN_MISMATCH, "22026", "22026", false },
        { DIAG_INTEG_CONSTRAINT_VIOLATION, "23000", "23000", false },
        { DIAG_INVALID_CURSOR_STATE, "24000", "24000", false },
        { DIAG_INVALID_TRANSACTION_STATE, "25000", "25000", false },
        { DIAG_TRANSACTION_STATE_UNKNOWN, "25S01", "S1000", true },
        { DIAG_TRANSACTION_STILL_ACTIVE, "25S02", "S1000", true },
        { DIAG_TRANSACTION_ROLLED_BACK, "25S03", "S1000", true },
        { DIAG_INVALID_AUTH_SPEC, "28000", "28000", false },
        { DIAG_INVALID_CURSOR_NAME, "34000", "34000", false },
        { DIAG_DUPLICATE_CURSOR_NAME, "3C000", "3C000", false },
        { DIAG_INVALID_CATALOG_NAME, "3D000", "S1000", false },
        { DIAG_INVALID_SCHEMA_NAME, "3F000", "S1000", false },
        { DIAG_TRANSACTION_SERIALIZATION_FAILURE, "40001", "40001", false },
        { DIAG_TRANSACTION_INTEG_CONSTRAINT_VIOLATION, "40002", "40002", false },
        { DIAG_STMT_COMPLETION_UNKNOWN, "40003", "S1000", false },
        { DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "42000", "37000", false },
        { DIAG_BASE_TABLE_OR_VIEW_EXISTS, "42S01", "S0001", true },
        { DIAG_BASE_TABLE_OR_VIEW_MISSING, "42S02", "S0002", true },
        { DIAG_INDEX_EXISTS, "42S11", "S0011", true },
        { DIAG_INDEX_MISSING, "42S12", "S0012", true },
        { DIAG_COLUMN_EXISTS, "42S21", "S0021", true },
        { DIAG_COLUMN_MISSING, "42S22", "S0022", true },
        { DIAG_WITH_CHECK_OPTION_VIOLATION, "44000", "S1000", false },
        { DIAG_GENERAL_ERROR, "HY000", "S1000", false },
        { DIAG_MEM_ALLOC_ERR, "HY001", "S1001", false },
        { DIAG_INVALID_APP_BUFFER_TYPE, "HY003", "S1003", false },
        { DIAG_INVALID_SQL_DATA_TYPE, "HY004", "S1004", false },
        { DIAG_STMT_NOT_PREPARED, "HY007", "S1000", false },
        { DIAG_OPER_CANCELED, "HY008", "S1008", false },
        { DIAG_INVALID_NULL_PTR, "HY009", "S1009", false },
        { DIAG_FUNC_SQNCE_ERR, "HY010", "S1010", false },
        { DIAG_ATTR_CANT_BE_SET, "HY011", "S1011", false },
        { DIAG_INVALID_TRANSACTION_OPCODE, "HY012", "S1012", false },
        { DIAG_MEM_MGMT_ERR, "HY013", "S1000", false },
        { DIAG_TOO_MANY_HANDLES, "HY014", "S1000", false },
        { DIAG_NO_CURSOR_NAME, "HY015", "S1015", false },
        { DIAG_CANT_MODIFY_ROW_DSCPTR, "HY016", "S1000", false },
        { DIAG_INVALID_USE_AUTO_DSCPTR_HANDLE, "HY017", "S1000", false },
        { DIAG_SERVER_DECLINED_CANCEL, "HY018", "S1000", false },
        { DIAG_NON_CHAR_NON_BINARY_SENT_IN_PIECES, "HY019", "S1000", false },
        { DIAG_NULL_CONCAT, "HY020", "S1000", false },
        { DIAG_INCONSISTENT_DSCPTR_INFO, "HY021", "S1000", false },
        { DIAG_INVALID_ATTR_VAL, "HY024", "S1000", false },
        { DIAG_INVALID_STR_OR_BUFFER_LENGTH, "HY090", "S1090", false },
        { DIAG_INVALID_DSCPTR_FIELD_IDENT, "HY091", "S1091", false },
        { DIAG_INVALID_ATTR_OPT_IDENT, "HY092", "S1092", false },
        { DIAG_FUNC_TYPE_OUT_OF_RANGE, "HY095", "S1095", true },
        { DIAG_INVALID_INFO_TYPE, "HY096", "S1096", false },
        { DIAG_COL_TYPE_OUT_OF_RANGE, "HY097", "S1097", true },
        { DIAG_SCOPE_TYPE_OUT_OF_RANGE, "HY098", "S1098", true },
        { DIAG_NULLABLE_TYPE_OUT_OF_RANGE, "HY099", "S1099", true },
        { DIAG_UNIQUENESS_OPT_OUT_OF_RANGE, "HY100", "S1100", true },
        { DIAG_ACCURACY_OPT_OUT_OF_RANGE, "HY101", "S1101", true },
        { DIAG_INVALID_RETRIEVAL_CODE, "HY103", "S1103", false },
        { DIAG_INVALID_PRECISION_OR_SCALE, "HY104", "S1104", false },
        { DIAG_INVALID_PARAM_TYPE, "HY105", "S1105", true },
        { DIAG_FETCH_TYPE_OUT_OF_RANGE, "HY106", "S1106", false },
        { DIAG_ROW_VAL_OUT_OF_RANGE, "HY107", "S1107", true },
        { DIAG_INVALID_CURSOR_POS, "HY109", "S1109", true },
        { DIAG_INVALID_DRVR_COMPLETION, "HY110", "S1110", true },
        { DIAG_INVALID_BOOKMARK_VALUE, "HY111", "S1111", true },
        { DIAG_OPTL_FEAT_NOT_IMPLD, "HYC00", "S1C00", false },
        { DIAG_TIMEOUT_EXPIRED, "HYT00", "S1T00", true },
        { DIAG_CONN_TIMEOUT_EXPIRED, "HYT01", "S1T01", true },
        { DIAG_NO_DSN_OR_DRVR_AND_DIALOG_PROHIBITED, "IM007", "IM007", true },
        { DIAG_DIALOG_FAILED, "IM008", "IM008", true },
        { DIAG_CANT_LOAD_TRANS_DLL, "IM009", "IM009", false },
    };

    // Takes each state through the whole chain: state to ODBC 3.x SQLSTATE, that SQLSTATE to its
    // ODBC 2.x form, then the flag and both origins. DIAG_INVALID_CHAR_VAL_FOR_CAST, for example,
    // gives 22018, then 22005, is not flagged, and has ISO 9075 for both origins.
    TEST(StateUtilitiesTest, EveryStateMapsAsTabled)
    {
        // This has to stop the test when it fails, because the loop below runs to a fixed 107 and
        // would read past the end of a shorter table.
        ASSERT_EQ(107u, sizeof(STATES) / sizeof(STATES[0]));
        int numSpecific = 0;
        for (int i = 0; i < 107; ++i)
        {
            const StateRow& row = STATES[i];
            SCOPED_TRACE(row.m_odbc3x);
            // Ties position to enumeration value: DIAG_GENERAL_WARNING is 0 and
            // DIAG_CANT_LOAD_TRANS_DLL is 106. A state inserted or moved in the enumeration stops
            // the test at the first row that no longer fits, before later rows give misleading
            // failures.
            ASSERT_EQ(i, static_cast<int>(row.m_state));

            const SQLState odbc3x = StateUtilities::GetODBC3xState(row.m_state);
            EXPECT_STREQ(row.m_odbc3x, odbc3x.c_str());
            // The conversion is fed with the SQLSTATE just obtained and not with the table's text,
            // so the two calls are also checked to work together.
            EXPECT_STREQ(row.m_odbc2x, StateUtilities::ConvertODBC3xTo2xState(odbc3x).c_str());
            EXPECT_EQ(row.m_isODBCSpecific, StateUtilities::IsStateODBCSpecific(row.m_state));
            // The subclass origin is looked up by state and follows the flag, so it must agree
            // with the line before it for each row.
            EXPECT_EQ(row.m_isODBCSpecific ? "ODBC 3.0" : "ISO 9075",
                      StateUtilities::GetSubclassOrigin(row.m_state));
            // The class is the first two characters of the SQLSTATE, and IM is the only class
            // expected to have the ODBC origin. The two origins can differ: 42S02 has class origin
            // ISO 9075 and subclass origin ODBC 3.0, while IM009 has them the other way round.
            const bool isIMClass = ('I' == row.m_odbc3x[0]) && ('M' == row.m_odbc3x[1]);
            EXPECT_EQ(isIMClass ? "ODBC 3.0" : "ISO 9075",
                      StateUtilities::GetClassOrigin(odbc3x));
            numSpecific += row.m_isODBCSpecific ? 1 : 0;
        }
        // The row checks only prove that table and code agree. The total also catches a flag that
        // was changed in both alike, and has to be updated when a flagged state is added or
        // removed.
        EXPECT_EQ(33, numSpecific);
    }

    // Covers SQLSTATEs given as text, where no state is involved. One with an ODBC 2.x form is
    // replaced and one without is returned unchanged, so custom SQLSTATEs pass through. Converting
    // twice does no harm either: HY000 becomes S1000, and S1000 stays S1000.
    TEST(StateUtilitiesTest, SQLStatesOutsideTheStatesMapAsTabled)
    {
        const struct
        {
            const char* m_odbc3x;
            const char* m_odbc2x;
        } rows[] = {
            { "HY093", "S1093" }, // no state raises it, but it has an ODBC 2.x form
            { "40002", "40002" }, // a state's own SQLSTATE without an ODBC 2.x form
            { "ZZ123", "ZZ123" }, // custom
            { "S1000", "S1000" }, // already ODBC 2.x: not a key
            { "HY092", "S1092" },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_odbc3x);
            EXPECT_STREQ(row.m_odbc2x,
                         StateUtilities::ConvertODBC3xTo2xState(SQLState(row.m_odbc3x)).c_str());
        }
    }

    // The class origin is asked with a SQLSTATE and the subclass origin with a state. IM001 is not
    // among the tabled states, yet its class origin is found, because the class characters are
    // enough.
    TEST(StateUtilitiesTest, OriginsAreSharedConstantTexts)
    {
        EXPECT_EQ("ODBC 3.0", StateUtilities::GetClassOrigin(SQLState("IM009")));
        // The same diagnostic as the line above, IM009, with the other answer: its class belongs
        // to ODBC but its state is not flagged.
        EXPECT_EQ("ISO 9075", StateUtilities::GetSubclassOrigin(DIAG_CANT_LOAD_TRANS_DLL));
        // An ODBC 2.x SQLSTATE is accepted too; S1 is not the IM class, so the answer is ISO 9075.
        EXPECT_EQ("ISO 9075", StateUtilities::GetClassOrigin(SQLState("S1000")));
        EXPECT_EQ("ODBC 3.0", StateUtilities::GetSubclassOrigin(DIAG_ERR_IN_ROW));
        // The S in 01S05 does not make the state ODBC-specific. Code that worked the origin out
        // from the text would fail here.
        EXPECT_EQ("ISO 9075", StateUtilities::GetSubclassOrigin(DIAG_CANCEL_TREATED_AS_CLOSE));
        // References to one text each, never copies.
        EXPECT_EQ(&StateUtilities::GetClassOrigin(SQLState("IM001")),
                  &StateUtilities::GetSubclassOrigin(DIAG_ERR_IN_ROW));
        // Compares addresses, not text. Both getters must return a reference to the same string
        // object, so a change that builds the text on each call, or keeps one per getter, would
        // fail although the words are equal.
        EXPECT_EQ(&StateUtilities::GetClassOrigin(SQLState("HY000")),
                  &StateUtilities::GetSubclassOrigin(DIAG_GENERAL_ERROR));
    }

    TEST(StateUtilitiesTest, ValuesOutsideTheStatesAreNotODBCSpecific)
    {
        // 107 is the first value after the last state, 106. It must be answered with false and not
        // used as an index into the states.
        EXPECT_FALSE(StateUtilities::IsStateODBCSpecific(static_cast<DiagState>(107)));
        EXPECT_FALSE(StateUtilities::IsStateODBCSpecific(static_cast<DiagState>(127)));
        EXPECT_FALSE(StateUtilities::IsStateODBCSpecific(DIAG_INVALID));
        // The subclass origin follows the flag, so a value that is no state gets ISO 9075 and
        // raises no error.
        EXPECT_EQ("ISO 9075", StateUtilities::GetSubclassOrigin(static_cast<DiagState>(107)));
    }

    TEST(StateUtilitiesTest, ClassOriginOfAnUnsetSQLStateFailsTheAssertion)
    {
        // A default-constructed SQLState has no class to judge, and the getter throws instead of
        // choosing an origin. This is stricter than the state-based getters, which accept values
        // outside the enumeration.
        EXPECT_THROW(StateUtilities::GetClassOrigin(SQLState()), std::runtime_error);
    }
}
