/*
 * Checks the type that holds a five-character SQLSTATE, built from an enumerator, from exact text
 * or from loose text. A table pairs each enumerator with its name and code, and one test walks it
 * by numeric value. The others cover lenient parsing, the cleared value, comparison and bad
 * constructor input. Two kinds of failure are kept apart: indexing a cleared value throws
 * std::runtime_error, while constructing from a bad value ends the process.
 */
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "Support/SQLState.h"

using namespace Vireo::Support;

namespace
{
    // One expected row. The name is used both as an expected result of ToString and as the label
    // in failure messages.
    struct StateRow
    {
        DiagState m_state;
        const char* m_name;
        const char* m_sqlState;
    };

// The # operator turns the enumerator into its own spelling, so the name column cannot differ from
// the state column.
#define STATE_ROW(state, sqlState) { state, #state, sqlState }

    // Every state in value order with its ODBC 3.x SQLSTATE.
    const StateRow s_states[] = {
        STATE_ROW(DIAG_GENERAL_WARNING, "01000"),
        STATE_ROW(DIAG_CURSOR_OPER_CONFLICT, "01001"),
        STATE_ROW(DIAG_DISCONNECT_ERR, "01002"),
        STATE_ROW(DIAG_NULL_VAL_ELIM_IN_SET_FUNC, "01003"),
        STATE_ROW(DIAG_STR_RIGHT_TRUNC_WARNING, "01004"),
        STATE_ROW(DIAG_PRIVILEGE_NOT_REVOKED, "01006"),
        STATE_ROW(DIAG_PRIVILEGE_NOT_GRANTED, "01007"),
        STATE_ROW(DIAG_INVALID_CONN_STR_ATTR, "01S00"),
        STATE_ROW(DIAG_ERR_IN_ROW, "01S01"),
        STATE_ROW(DIAG_OPT_VAL_CHANGED, "01S02"),
        STATE_ROW(DIAG_CANCEL_TREATED_AS_CLOSE, "01S05"),
        STATE_ROW(DIAG_FETCH_BEFORE_FIRST_ROWSET_RETURNED, "01S06"),
        STATE_ROW(DIAG_FRACTIONAL_TRUNC, "01S07"),
        STATE_ROW(DIAG_ERR_SAVING_FILE_DSN, "01S08"),
        STATE_ROW(DIAG_INVALID_KEYWORD, "01S09"),
        STATE_ROW(DIAG_WRONG_NUM_PARAMS, "07001"),
        STATE_ROW(DIAG_WRONG_COUNT_FIELD, "07002"),
        STATE_ROW(DIAG_PREPD_STMT_NOT_CURSOR_SPEC, "07005"),
        STATE_ROW(DIAG_RESTRICTED_DATA_TYPE_ATTR_VIOLATION, "07006"),
        STATE_ROW(DIAG_INVALID_DSCPTR_INDEX, "07009"),
        STATE_ROW(DIAG_INVALID_DFLT_PARAM, "07S01"),
        STATE_ROW(DIAG_CLIENT_CANT_CONNECT, "08001"),
        STATE_ROW(DIAG_CONN_NAME_IN_USE, "08002"),
        STATE_ROW(DIAG_CONN_DOES_NOT_EXIST, "08003"),
        STATE_ROW(DIAG_SERVER_REJECTED_CONN, "08004"),
        STATE_ROW(DIAG_CONN_FAILURE_IN_TRANSACTION, "08007"),
        STATE_ROW(DIAG_COMM_LINK_FAILURE, "08S01"),
        STATE_ROW(DIAG_CARDINALITY_VIOLATION_MORE_THAN_ONE_ROW, "21000"),
        STATE_ROW(DIAG_INSERT_VAL_LIST_COL_LIST_MISMATCH, "21S01"),
        STATE_ROW(DIAG_DEGREE_DERIVED_TABLE_COL_LIST_MISMATCH, "21S02"),
        STATE_ROW(DIAG_STR_RIGHT_TRUNC_ERR, "22001"),
        STATE_ROW(DIAG_INDICATOR_VAR_NOT_SUPPLIED, "22002"),
        STATE_ROW(DIAG_NUM_VAL_OUT_OF_RANGE, "22003"),
        STATE_ROW(DIAG_INVALID_DATETIME_FMAT, "22007"),
        STATE_ROW(DIAG_DATETIME_OVERFLOW, "22008"),
        STATE_ROW(DIAG_DIV_BY_ZERO, "22012"),
        STATE_ROW(DIAG_INTERVAL_OVERFLOW, "22015"),
        STATE_ROW(DIAG_INVALID_CHAR_VAL_FOR_CAST, "22018"),
        STATE_ROW(DIAG_INVALID_ESC_CHAR, "22019"),
        STATE_ROW(DIAG_INVALID_ESC_SQNCE, "22025"),
        STATE_ROW(DIAG_STR_LEN_MISMATCH, "22026"),
        STATE_ROW(DIAG_INTEG_CONSTRAINT_VIOLATION, "23000"),
        STATE_ROW(DIAG_INVALID_CURSOR_STATE, "24000"),
        STATE_ROW(DIAG_INVALID_TRANSACTION_STATE, "25000"),
        STATE_ROW(DIAG_TRANSACTION_STATE_UNKNOWN, "25S01"),
        STATE_ROW(DIAG_TRANSACTION_STILL_ACTIVE, "25S02"),
        STATE_ROW(DIAG_TRANSACTION_ROLLED_BACK, "25S03"),
        STATE_ROW(DIAG_INVALID_AUTH_SPEC, "28000"),
        STATE_ROW(DIAG_INVALID_CURSOR_NAME, "34000"),
        STATE_ROW(DIAG_DUPLICATE_CURSOR_NAME, "3C000"),
        STATE_ROW(DIAG_INVALID_CATALOG_NAME, "3D000"),
        STATE_ROW(DIAG_INVALID_SCHEMA_NAME, "3F000"),
        STATE_ROW(DIAG_TRANSACTION_SERIALIZATION_FAILURE, "40001"),
        STATE_ROW(DIAG_TRANSACTION_INTEG_CONSTRAINT_VIOLATION, "40002"),
        STATE_ROW(DIAG_STMT_COMPLETION_UNKNOWN, "40003"),
        STATE_ROW(DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "42000"),
        STATE_ROW(DIAG_BASE_TABLE_OR_VIEW_EXISTS, "42S01"),
        STATE_ROW(DIAG_BASE_TABLE_OR_VIEW_MISSING, "42S02"),
        STATE_ROW(DIAG_INDEX_EXISTS, "42S11"),
        STATE_ROW(DIAG_INDEX_MISSING, "42S12"),
        STATE_ROW(DIAG_COLUMN_EXISTS, "42S21"),
        STATE_ROW(DIAG_COLUMN_MISSING, "42S22"),
        STATE_ROW(DIAG_WITH_CHECK_OPTION_VIOLATION, "44000"),
        STATE_ROW(DIAG_GENERAL_ERROR, "HY000"),
        STATE_ROW(DIAG_MEM_ALLOC_ERR, "HY001"),
        STATE_ROW(DIAG_INVALID_APP_BUFFER_TYPE, "HY003"),
        STATE_ROW(DIAG_INVALID_SQL_DATA_TYPE, "HY004"),
        STATE_ROW(DIAG_STMT_NOT_PREPARED, "HY007"),
        STATE_ROW(DIAG_OPER_CANCELED, "HY008"),
        STATE_ROW(DIAG_INVALID_NULL_PTR, "HY009"),
        STATE_ROW(DIAG_FUNC_SQNCE_ERR, "HY010"),
        STATE_ROW(DIAG_ATTR_CANT_BE_SET, "HY011"),
        STATE_ROW(DIAG_INVALID_TRANSACTION_OPCODE, "HY012"),
        STATE_ROW(DIAG_MEM_MGMT_ERR, "HY013"),
        STATE_ROW(DIAG_TOO_MANY_HANDLES, "HY014"),
        STATE_ROW(DIAG_NO_CURSOR_NAME, "HY015"),
        STATE_ROW(DIAG_CANT_MODIFY_ROW_DSCPTR, "HY016"),
        STATE_ROW(DIAG_INVALID_USE_AUTO_DSCPTR_HANDLE, "HY017"),
        STATE_ROW(DIAG_SERVER_DECLINED_CANCEL, "HY018"),
        STATE_ROW(DIAG_NON_CHAR_NON_BINARY_SENT_IN_PIECES, "HY019"),
        STATE_ROW(DIAG_NULL_CONCAT, "HY020"),
        STATE_ROW(DIAG_INCONSISTENT_DSCPTR_INFO, "HY021"),
        STATE_ROW(DIAG_INVALID_ATTR_VAL, "HY024"),
        STATE_ROW(DIAG_INVALID_STR_OR_BUFFER_LENGTH, "HY090"),
        STATE_ROW(DIAG_INVALID_DSCPTR_FIELD_IDENT, "HY091"),
        STATE_ROW(DIAG_INVALID_ATTR_OPT_IDENT, "HY092"),
        STATE_ROW(DIAG_FUNC_TYPE_OUT_OF_RANGE, "HY095"),
        STATE_ROW(DIAG_INVALID_INFO_TYPE, "HY096"),
        STATE_ROW(DIAG_COL_TYPE_OUT_OF_RANGE, "HY097"),
        STATE_ROW(DIAG_SCOPE_TYPE_OUT_OF_RANGE, "HY098"),
        STATE_ROW(DIAG_NULLABLE_TYPE_OUT_OF_RANGE, "HY099"),
        STATE_ROW(DIAG_UNIQUENESS_OPT_OUT_OF_RANGE, "HY100"),
        STATE_ROW(DIAG_ACCURACY_OPT_OUT_OF_RANGE, "HY101"),
        STATE_ROW(DIAG_INVALID_RETRIEVAL_CODE, "HY103"),
        STATE_ROW(DIAG_INVALID_PRECISION_OR_SCALE, "HY104"),
        STATE_ROW(DIAG_INVALID_PARAM_TYPE, "HY105"),
        STATE_ROW(DIAG_FETCH_TYPE_OUT_OF_RANGE, "HY106"),
        STATE_ROW(DIAG_ROW_VAL_OUT_OF_RANGE, "HY107"),
        STATE_ROW(DIAG_INVALID_CURSOR_POS, "HY109"),
        STATE_ROW(DIAG_INVALID_DRVR_COMPLETION, "HY110"),
        STATE_ROW(DIAG_INVALID_BOOKMARK_VALUE, "HY111"),
        STATE_ROW(DIAG_OPTL_FEAT_NOT_IMPLD, "HYC00"),
        STATE_ROW(DIAG_TIMEOUT_EXPIRED, "HYT00"),
        STATE_ROW(DIAG_CONN_TIMEOUT_EXPIRED, "HYT01"),
        STATE_ROW(DIAG_NO_DSN_OR_DRVR_AND_DIALOG_PROHIBITED, "IM007"),
        STATE_ROW(DIAG_DIALOG_FAILED, "IM008"),
        STATE_ROW(DIAG_CANT_LOAD_TRANS_DLL, "IM009")
    };

#undef STATE_ROW
}

TEST(SQLState, EveryStateHasItsOwnSQLStateAndName)
{
    // Must be an ASSERT: with fewer rows the loop below would read past the end of the table. A
    // new state needs a new row and a new count here and in the loop.
    ASSERT_EQ(107u, sizeof(s_states) / sizeof(s_states[0]));
    std::set<std::string> seen;
    for (int value = 0; value < 107; ++value)
    {
        const StateRow& row = s_states[value];
        // The position in the table has to equal the enumerator's value. A row in the wrong place,
        // or a state inserted in the middle of the enumeration, stops the test here, before the
        // wrong pairs are compared.
        ASSERT_EQ(value, static_cast<int>(row.m_state));
        const SQLState state(row.m_state);
        EXPECT_STREQ(row.m_sqlState, state.c_str()) << row.m_name;
        EXPECT_TRUE(state.IsSet()) << row.m_name;
        // Warnings are exactly the "01" class, the states 0 to 14.
        EXPECT_EQ(value > 14, state.IsError()) << row.m_name;
        EXPECT_STREQ(row.m_name, ToString(row.m_state));
        // Index 4 is the last of the five characters, so this checks the upper end of the range:
        // for "42S02" it is '2'.
        EXPECT_EQ(row.m_sqlState[4], state[4]);
        // insert reports false in its second member when the code is already present, so two
        // states that share a SQLSTATE are caught.
        EXPECT_TRUE(seen.insert(state.c_str()).second) << "duplicate " << state.c_str();
    }
    // DIAG_INVALID lies outside the table with the value -1. It has a name, although a SQLState
    // cannot be built from it.
    EXPECT_STREQ("DIAG_INVALID", ToString(DIAG_INVALID));
}

// FromString accepts text of any length, unlike the constructor, which insists on five characters.
// White space is trimmed first, then the text is cut to five characters, then zeros fill it up on
// the right. So "HY0001" loses its last character, "HY" becomes "HY000", and " 1 " becomes "10000"
// because its blanks are gone before the padding.
TEST(SQLState, FromStringTrimsCutsAndPads)
{
    const struct
    {
        const char* m_text;
        const char* m_expected;
    } cases[] = {
        { " \t42S02\n ", "42S02" },
        { "HY0001", "HY000" },
        { "42S02abc", "42S02" },
        { "HY", "HY000" },
        { " 1 ", "10000" },
        { "", "00000" },
        { " \v\f\r\t\n", "00000" },
    };
    for (const auto& c : cases)
    {
        const SQLState state = SQLState::FromString(c.m_text);
        EXPECT_STREQ(c.m_expected, state.c_str()) << '"' << c.m_text << '"';
        // Text with nothing but white space also yields a set state, "00000", and not the cleared
        // one.
        EXPECT_TRUE(state.IsSet());
    }
}

// A cleared state is not set, yet it counts as an error. Code that needs to know whether there is
// a state at all must therefore ask IsSet, not IsError.
TEST(SQLState, TheClearedValueIsEmptyAndCountsAsAnError)
{
    // Starts from a warning, for which IsError is false, so the later true can only come from
    // Clear.
    SQLState state(DIAG_GENERAL_WARNING);
    EXPECT_FALSE(state.IsError());
    state.Clear();
    EXPECT_STREQ("", state.c_str());
    EXPECT_FALSE(state.IsSet());
    EXPECT_TRUE(state.IsError());
    // Default construction and Clear lead to the same value.
    EXPECT_EQ(SQLState(), state);
    try
    {
        (void)state[0];
        FAIL() << "no assertion";
    }
    catch (const std::runtime_error& e)
    {
        // The text has to begin with the name of the failing function and end with the failed
        // condition. What lies between them is not compared.
        const std::string what = e.what();
        EXPECT_EQ(0u, what.find("Assertion Failed at operator[]:")) << what;
        EXPECT_EQ(what.size() - strlen("IsSet()"), what.rfind("IsSet()")) << what;
    }
}

// The order is that of the characters: "42S01" comes before "42S02" by its last one, and a cleared
// state comes before "01000". A state is not less than itself, which ordered containers such as
// std::set require of a comparison.
TEST(SQLState, ComparesByItsBytes)
{
    // Built from text here and from enumerators below, so equality is shown to depend on the
    // content and not on the way of construction.
    const SQLState text("42S02");
    EXPECT_EQ(SQLState(DIAG_BASE_TABLE_OR_VIEW_MISSING), text);
    EXPECT_NE(SQLState(DIAG_BASE_TABLE_OR_VIEW_EXISTS), text);
    EXPECT_LT(SQLState(DIAG_BASE_TABLE_OR_VIEW_EXISTS), text);
    EXPECT_LT(SQLState(), SQLState(DIAG_GENERAL_WARNING));
    EXPECT_FALSE(text < text);
}

TEST(SQLStateDeathTest, MalformedConstructionEndsTheProcess)
{
    // 107 is the first value past the table, whose last index is 106. The expected text is a
    // regular expression matched against the child's error output, hence the escaped parentheses.
    EXPECT_DEATH((void)SQLState(static_cast<DiagState>(107)),
                 "^vireo_abort\\(\\) called from SQLState\\(\\) at .*SQLState.cpp:[0-9]+ for "
                 "reason: \n\nInvalid enum value 107\n");
    // -1 checks the lower end of the range, just as 107 checks the upper one.
    EXPECT_DEATH((void)SQLState(DIAG_INVALID), "for reason: \n\nInvalid enum value -1\n");
    EXPECT_DEATH((void)SQLState(static_cast<const char*>(nullptr)),
                 "called from SQLState\\(\\) .* for reason: \n\nAssertion Failed: in_sqlState\n");
    // Four characters are not padded here: "HY00" is refused, and the message gives both the
    // actual and the required length.
    EXPECT_DEATH((void)SQLState("HY00"),
                 "called from SQLState\\(\\) .* for reason: \n\n"
                 "strlen\\(in_sqlState\\) == 4 != 5\n");
}
