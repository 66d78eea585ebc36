/*
 * Checks the engine's error table and the exceptions built from it. An error type is a number that
 * selects a row, the row supplies the diagnostic state and the message key, and an SESqlError adds
 * an optional row and column before SESqlErrorException carries all of it to the caller. The first
 * tests walk the table by number, so inserting or moving a type shifts the ranges written here as
 * literals. The last test throws each kind of exception and compares its state, component, key and
 * parameters.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "SQLEngine/EngineErrorExpectations.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/SupportError.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using EngineTestHelpers::ExpectError;

TEST(SESqlErrorTest, EveryRowCarriesItsOwnNumberAndADistinctKey)
{
    std::set<std::string> keys;
    for (int type = SE_ERR_MIN; type <= SE_ERR_MAX; ++type)
    {
        SCOPED_TRACE(type);
        const SESqlErrorRec& row = SESqlError::GetErrorRec(static_cast<SESqlErrorType>(type));
        // The row found for a number must hold that same number, which catches a row added out of
        // order: everything after it would report its neighbour's key and state.
        EXPECT_EQ(type, row.m_sqlErrType);
        EXPECT_FALSE(row.m_msgKey.IsEmpty());
        // The insert returns false in second when the key is already there, so two types sharing
        // one key fail here with that key printed.
        EXPECT_TRUE(keys.insert(row.m_msgKey.GetAsUTF8()).second) << row.m_msgKey.GetAsUTF8();
    }
    // The valid types run from 0 to 169, which makes 170 rows and 170 different keys.
    EXPECT_EQ(170u, keys.size());
}

TEST(SESqlErrorTest, TheParserRowsHaveTheirStates)
{
    // The rows the parser raises: syntax errors and unsupported return escapes.
    for (int type = 88; type <= 115; ++type)
    {
        SCOPED_TRACE(type);
        EXPECT_EQ(DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION,
                  SESqlError(static_cast<SESqlErrorType>(type)).GetDiagState());
    }
    // Nine consecutive types share the state for an optional feature that is not implemented,
    // apart from the syntax errors above.
    for (int type = 155; type <= 163; ++type)
    {
        SCOPED_TRACE(type);
        EXPECT_EQ(DIAG_OPTL_FEAT_NOT_IMPLD, SESqlError(static_cast<SESqlErrorType>(type)).GetDiagState());
    }
    // A key can't be derived from its enumerator's name: SE_ERR_INVALID_SQL_TYPE_SPECIFIED has the
    // key "InvalidSqlDataTypeSpecified", and the REC keys keep their capitals. A changed spelling
    // would no longer find its text in the message file.
    const struct
    {
        SESqlErrorType m_type;
        const char* m_key;
    } rows[] = {
        { SE_ERR_DIVISION_BY_ZERO, "DivisionByZero" },
        { SE_ERR_MAX_BINARY_LITERAL_LEN_EXCEEDED, "MaxBinaryLiteralLenExceeded" },
        { SE_ERR_RESERVED_KEYWORD_USED, "ReservedKeywordUsed" },
        { SE_ERR_INVALID_SQL_TYPE_SPECIFIED, "InvalidSqlDataTypeSpecified" },
        { SE_ERR_REC_DELETE_NOT_SUPPORTED, "RECDeleteNotSupported" },
        { SE_ERR_REC_INSERT_SELECT_NOT_SUPPORTED, "RECInsertSelectNotSupported" },
        { SE_ERR_INVALID_VALUE, "InvalidValueError" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_key);
        const SESqlError error(row.m_type);
        EXPECT_EQ(row.m_key, error.GetMsgKey().GetAsUTF8());
        // An error built from its type alone has no position, and -1 stands for that in both row
        // and column.
        EXPECT_EQ(-1, error.GetRowNumber());
        EXPECT_EQ(-1, error.GetColNumber());
    }
}

TEST(SESqlErrorTest, ATypeOutsideTheTableFailsTheAssertion)
{
    // 169 is the last valid type, so it must pass while 170, the first row of the table below,
    // fails.
    EXPECT_NO_THROW(SESqlError::GetErrorRec(static_cast<SESqlErrorType>(169)));
    const struct
    {
        int m_type;
        const char* m_assertion;
    } rows[] = {
        { 170, "in_sqlErrType <= SE_ERR_MAX" },
        { -1, "in_sqlErrType >= SE_ERR_MIN" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_type);
        try
        {
            SESqlError::GetErrorRec(static_cast<SESqlErrorType>(row.m_type));
            // Without this line a call that returned normally would leave the test green, since
            // the checks sit in the handler.
            ADD_FAILURE() << "no assertion";
        }
        catch (const std::runtime_error& e)
        {
            const std::string what = e.what();
            EXPECT_EQ(0u, what.find("Assertion Failed at GetErrorRec:SESqlError:")) << what;
            // The failed condition is part of the text, so this tells which bound refused the
            // value: 170 breaks the upper one and -1 the lower one.
            EXPECT_NE(std::string::npos, what.find(row.m_assertion)) << what;
        }
    }
}

TEST(SESqlErrorTest, TheExceptionsCarryStateComponentKeyAndParameters)
{
    const std::vector<vireo_wstring> wide = { vireo_wstring(L"a"), vireo_wstring(L"b") };
    ExpectError<SESqlErrorException>(
        [&] { throw SESqlErrorException(SESqlError(SE_ERR_MAX_TABLE_NAME_LEN_EXCEEDED), wide); },
        { "42000", SQL_ENGINE_ERROR, "MaxTableNameLenExceeded", { "a", "b" } });
    // An exception made from a bare key has no table row to take a state from and reports HY000,
    // while the ones made from an SESqlError report their row's state, 42000 or HYC00.
    ExpectError<SESqlErrorException>([] { throw SESqlErrorException(vireo_wstring(L"AnyKey")); },
                                     { "HY000", SQL_ENGINE_ERROR, "AnyKey", {} });
    ExpectError<SESqlErrorException>(
        [] { throw SESqlErrorException(SESqlError(SE_ERR_REC_UPDATE_NOT_SUPPORTED)); },
        { "HYC00", SQL_ENGINE_ERROR, "RECUpdateNotSupported", {} });
    // Row and column come from the error.
    const SESqlErrorException truncation(SESqlError(SE_ERR_RIGHT_DATA_TRUNCATION, -1, 3));
    // The constructor takes the row before the column: (-1, 3) means no row and column 3.
    EXPECT_EQ(3, truncation.GetColumnNumber());
    EXPECT_EQ(-1, truncation.GetRowNumber());

    // The internal errors: the site's parameters; the wide-string invalid
    // argument and both invalid operations look their keys up in component 3.
    ExpectError<SEInvalidArgumentException>(
        [] { SE_THROW_INVALID_ARG("Parser/Site"); },
        { "HY000", SQL_ENGINE_ERROR, "InvalidArgument", { "Parser/Site", "*" } });
    // The same exception class as above now reports SUPPORT_ERROR instead of SQL_ENGINE_ERROR. The
    // component depends on the constructor used, so code that looks up the text must read it from
    // the diagnostic and not infer it from the class.
    ExpectError<SEInvalidArgumentException>(
        [&] { throw SEInvalidArgumentException(VE_EK_INVALID_ARG, wide); },
        { "HY000", SUPPORT_ERROR, "InvalidArgument", { "a", "b" } });
    ExpectError<SEInvalidOperationException>(
        [] { SE_THROW_INVALID_OPR("Take", "Parser/Site"); },
        { "HY000", SUPPORT_ERROR, "InvalidOperation", { "Take", "Parser/Site", "*" } });
    ExpectError<SEInvalidParseTreeException>(
        [] { SE_THROW_INVALID_PT("Parser/Site"); },
        { "HY000", SQL_ENGINE_ERROR, "InvalidParseTree", { "Parser/Site", "*" } });
}
