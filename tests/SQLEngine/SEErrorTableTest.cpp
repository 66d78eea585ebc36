#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "SQLEngine/EngineErrorExpectations.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/IMessageSource.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/LocalizableStringVecBuilder.h"
#include "Support/SQLState.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using EngineTestHelpers::ExpectError;
using Vireo::TestSqlEngine::TestSqlDataEngine;

namespace
{
    // The highest placeholder of a message text, or 0.
    int HighestPlaceholder(const std::string& in_text)
    {
        int highest = 0;
        const std::regex placeholder("%([0-9]+)%");
        for (std::sregex_iterator it(in_text.begin(), in_text.end(), placeholder), end; it != end; ++it)
        {
            highest = std::max(highest, std::stoi((*it)[1].str()));
        }
        return highest;
    }

    // The raw text of a key in the engine's message file.
    std::string RawText(TestSqlDataEngine& io_engine, const vireo_wstring& in_key, vireo_int32& out_code)
    {
        vireo_wstring text;
        io_engine.GetMessageSource()->LoadMessage("en-US", in_key, SQL_ENGINE_ERROR, text, out_code);
        return text.GetAsUTF8();
    }
}

// One error of each diagnostic state the table uses.
TEST(SEErrorTableTest, OneErrorOfEachDiagnosticState)
{
    const struct
    {
        int m_number;
        SESqlErrorType m_type;
        DiagState m_state;
        const char* m_sqlState;
        const char* m_key;
    } rows[] = {
        { 0, SE_ERR_INVALID_NUM_PARAMS, DIAG_WRONG_COUNT_FIELD, "07002", "InvalidNumberParameters" },
        { 1, SE_ERR_RESTRICTED_DATA_TYPE_VIOLATION, DIAG_RESTRICTED_DATA_TYPE_ATTR_VIOLATION, "07006",
          "RestrictedDataTypeViolation" },
        { 5, SE_ERR_INVALID_VALUE_SUBQUERY, DIAG_CARDINALITY_VIOLATION_MORE_THAN_ONE_ROW, "21000",
          "InvalidValueSubQuery" },
        { 6, SE_ERR_INVALID_NUM_INSERT_VALUES, DIAG_INSERT_VAL_LIST_COL_LIST_MISMATCH, "21S01",
          "InvalidNumberInsertValues" },
        { 7, SE_ERR_RIGHT_DATA_TRUNCATION, DIAG_STR_RIGHT_TRUNC_ERR, "22001", "RightDataTruncation" },
        { 13, SE_ERR_ARITHMETIC_OVERFLOW_ERROR, DIAG_NUM_VAL_OUT_OF_RANGE, "22003", "ArithmeticOverflowError" },
        { 14, SE_ERR_DIVISION_BY_ZERO, DIAG_DIV_BY_ZERO, "22012", "DivisionByZero" },
        { 16, SE_ERR_LEADING_PRECISION_EXCEEDED, DIAG_INTERVAL_OVERFLOW, "22015", "LeadingPrecisionExceeded" },
        { 19, SE_ERR_COMP_BIN_TYPES_NOT_SUPPORTED, DIAG_INVALID_CHAR_VAL_FOR_CAST, "22018",
          "CompareBinaryTypesNotSupported" },
        { 28, SE_ERR_INVALID_ESC_CHAR, DIAG_INVALID_ESC_CHAR, "22019", "InvalidEscapeChar" },
        { 29, SE_ERR_INVALID_ESC_SQNCE, DIAG_INVALID_ESC_SQNCE, "22025", "InvalidEscapeSequence" },
        { 33, SE_ERR_AGGR_FN_IN_WHERE, DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, "42000", "AggrFunctionInWhere" },
        { 123, SE_ERR_TABLE_OR_VIEW_ALREADY_EXISTS, DIAG_BASE_TABLE_OR_VIEW_EXISTS, "42S01",
          "TableOrViewAlreadyExists" },
        { 124, SE_ERR_TABLE_OR_VIEW_NOT_FOUND, DIAG_BASE_TABLE_OR_VIEW_MISSING, "42S02", "TableOrViewNotFound" },
        { 125, SE_ERR_INDEX_ALREADY_EXISTS, DIAG_INDEX_EXISTS, "42S11", "IndexAlreadyExists" },
        { 126, SE_ERR_INDEX_NOT_FOUND, DIAG_INDEX_MISSING, "42S12", "IndexNotFound" },
        { 127, SE_ERR_COLUMN_NOT_FOUND, DIAG_COLUMN_MISSING, "42S22", "ColumnNotFound" },
        { 131, SE_ERR_STORED_PROCEDURE_NOT_FOUND, DIAG_GENERAL_ERROR, "HY000", "StoredProcedureNotFound" },
        { 149, SE_ERR_INVALID_SQL_TYPE, DIAG_INVALID_SQL_DATA_TYPE, "HY004", "InvalidSqlDataType" },
        { 150, SE_ERR_INVALID_OUTPUT_PARAM, DIAG_INVALID_PARAM_TYPE, "HY105", "InvalidOutputParameter" },
        { 158, SE_ERR_OPT_FEAT_NOT_IMPL, DIAG_OPTL_FEAT_NOT_IMPLD, "HYC00", "FeatureNotSupported" },
        { 167, SE_ERR_HASHAGG_INSUFFICIENT_MEMORY, DIAG_MEM_ALLOC_ERR, "HY001", "HashAggInsufficientMemory" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_key);
        EXPECT_EQ(row.m_number, static_cast<int>(row.m_type));
        const SESqlErrorRec& record = SESqlError::GetErrorRec(row.m_type);
        EXPECT_EQ(row.m_state, record.m_diagState);
        EXPECT_STREQ(row.m_sqlState, SQLState(record.m_diagState).c_str());
        EXPECT_EQ(row.m_key, record.m_msgKey.GetAsUTF8());
    }
}

// Every key of the table, and the internal keys, have a text of their own
// in the engine's message file; a key with parameters has as many
// placeholders as its raise sites give.
TEST(SEErrorTableTest, EveryKeyHasATextWithItsPlaceholders)
{
    TestSqlDataEngine engine;
    std::vector<vireo_wstring> keys = { SE_EK_INVALID_PT, SE_EK_LOGIC_ERROR, VE_EK_INVALID_ARG,
                                        vireo_wstring(L"InvalidAET") };
    for (int type = SE_ERR_MIN; type <= SE_ERR_MAX; ++type)
    {
        keys.push_back(SESqlError::GetErrorRec(static_cast<SESqlErrorType>(type)).m_msgKey);
    }
    for (const vireo_wstring& key : keys)
    {
        SCOPED_TRACE(key.GetAsUTF8());
        vireo_int32 code = -1;
        const std::string text = RawText(engine, key, code);
        EXPECT_NE(-1, code);
        EXPECT_EQ(std::string::npos, text.find(key.GetAsUTF8())) << text;
    }

    const struct
    {
        SESqlErrorType m_type;
        int m_params;
    } spots[] = {
        { SE_ERR_INVALID_NUM_PARAMS, 1 },          { SE_ERR_DIVISION_BY_ZERO, 0 },
        { SE_ERR_ARITHMETIC_OVERFLOW_ERROR, 3 },   { SE_ERR_INCOMP_ARG_TYPE_FOR_SCALAR_FN, 3 },
        { SE_ERR_INVALID_ESC_CHAR, 1 },            { SE_ERR_INCOMP_BINARY_OPERAND_TYPES, 3 },
        { SE_ERR_INCOMP_UNION_COLUMN_TYPES, 2 },   { SE_ERR_INCOMP_COL_TYPE_FOR_SET, 3 },
        { SE_ERR_NON_UNIQUE_COL_REF, 1 },          { SE_ERR_DRIVER_READ_ONLY, 1 },
        { SE_ERR_COR_SPEC_NON_UNIQUE_COLUMNS, 2 }, { SE_ERR_COR_SPEC_INVALID_NUM_COLUMNS, 3 },
        { SE_ERR_INVALID_NUM_PROCEDURE_PARAMS, 3 }, { SE_ERR_INVALID_SQL_TYPE, 3 },
        { SE_ERR_RANGE_OVERFLOW, 2 },              { SE_ERR_CATALOG_NOT_SUPPORTED, 0 },
    };
    for (const auto& spot : spots)
    {
        const vireo_wstring& key = SESqlError::GetErrorRec(spot.m_type).m_msgKey;
        SCOPED_TRACE(key.GetAsUTF8());
        vireo_int32 code = -1;
        EXPECT_EQ(spot.m_params, HighestPlaceholder(RawText(engine, key, code)));
    }
}

TEST(SEErrorTableTest, ExceptionsRouteTheirComponentKeyStateAndParameters)
{
    LocalizableStringVecBuilder site(2);
    site.AddParameter("AETree/Site", VIREO_NTS, ENC_UTF8).AddParameter(7);
    const std::vector<LocalizableString> localizable = site.GetParameters();
    const std::vector<vireo_wstring> wide = { vireo_wstring(L"x"), vireo_wstring(L"y") };

    ExpectError<SESqlErrorException>([] { throw SESqlErrorException(SE_ERR_DIVISION_BY_ZERO); },
                                     { "22012", SQL_ENGINE_ERROR, "DivisionByZero", {} });
    ExpectError<SESqlErrorException>(
        [&] { throw SESqlErrorException(SE_ERR_NON_UNIQUE_COL_REF, localizable); },
        { "42000", SQL_ENGINE_ERROR, "NonUniqueColRef", { "AETree/Site", "7" } });
    ExpectError<SESqlErrorException>(
        [&] { throw SESqlErrorException(vireo_wstring(L"AnyKey"), wide); },
        { "HY000", SQL_ENGINE_ERROR, "AnyKey", { "x", "y" } });
    ExpectError<SESqlErrorException>(
        [&] { throw SESqlErrorException(vireo_wstring(L"AnyKey"), localizable); },
        { "HY000", SQL_ENGINE_ERROR, "AnyKey", { "AETree/Site", "7" } });
    ExpectError<SEInvalidArgumentException>(
        [&] { throw SEInvalidArgumentException(VE_EK_INVALID_ARG, localizable); },
        { "HY000", SQL_ENGINE_ERROR, "InvalidArgument", { "AETree/Site", "7" } });
    ExpectError<SEInvalidOperationException>(
        [&] { throw SEInvalidOperationException(VE_EK_INVALID_OPR, wide); },
        { "HY000", SUPPORT_ERROR, "InvalidOperation", { "x", "y" } });
    ExpectError<SEInvalidParseTreeException>(
        [&] { throw SEInvalidParseTreeException(SE_EK_INVALID_PT, wide); },
        { "HY000", SQL_ENGINE_ERROR, "InvalidParseTree", { "x", "y" } });
    ExpectError<SELogicErrorException>(
        [&] { throw SELogicErrorException(SE_EK_LOGIC_ERROR, wide); },
        { "HY000", SQL_ENGINE_ERROR, "LogicError", { "x", "y" } });
    ExpectError<SELogicErrorException>([] { SE_THROW_LOGIC_ERROR("AETree/Site"); },
                                       { "HY000", SQL_ENGINE_ERROR, "LogicError", { "AETree/Site", "*" } });

    // Row and column come from the error, -1 meaning none.
    const SESqlError division(SE_ERR_DIVISION_BY_ZERO);
    EXPECT_EQ(DIAG_DIV_BY_ZERO, division.GetDiagState());
    EXPECT_EQ(-1, division.GetRowNumber());
    EXPECT_EQ(-1, division.GetColNumber());
    const SESqlErrorException truncation(SESqlError(SE_ERR_RIGHT_DATA_TRUNCATION, NO_ROW_NUMBER, 3),
                                         localizable);
    EXPECT_EQ(-1, truncation.GetRowNumber());
    EXPECT_EQ(3, truncation.GetColumnNumber());

    // The preformatted text stands as given, whatever it looks like.
    const SESqlEngineException preformatted(true, DIAG_GENERAL_ERROR, 12, vireo_wstring(L"DivisionByZero"),
                                            4, 5);
    EXPECT_TRUE(preformatted.HasPreformattedMessage());
    TestSqlDataEngine engine;
    EXPECT_EQ("DivisionByZero", preformatted.GetMessageText(engine.GetMessageSource(), "en-US").GetAsUTF8());
    EXPECT_EQ(12, preformatted.GetNativeErrorCode(engine.GetMessageSource(), "en-US"));
    EXPECT_EQ(4, preformatted.GetRowNumber());
    EXPECT_EQ(5, preformatted.GetColumnNumber());
}
