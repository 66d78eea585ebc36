#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "SQLEngine/SESqlError.h"
#include "Support/IMessageSource.h"
#include "Support/LocalizableDiagnostic.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using Vireo::TestSqlEngine::TestSqlDataEngine;

// The engine's message file as the build places it beside the test programs:
// every key the parser raises or records has its text there, and the texts
// fill every parameter they are given.
TEST(SQLEngineMessagesTest, EveryParserKeyHasAText)
{
    TestSqlDataEngine engine;
    SharedPtr<IMessageSource> source = engine.GetMessageSource();
    std::vector<std::string> keys = {
        "InvalidArgument", "InvalidParseTree", "ParsingFailure", "LeadingPrecisionRangeError",
        "FractionalPrecisionRangeError", "LexerScannerInitFail", "UknownParsingFailure",
        "SyntaxError", "TopAndLimit", "PivotColumnValuesNumberMismatch",
        "MeasureColumnNumberMismatch", "UnpivotColumnNumberMismatch",
    };
    for (int type = SE_ERR_MAX_BINARY_LITERAL_LEN_EXCEEDED; type <= SE_ERR_INVALID_SQL_TYPE_SPECIFIED; ++type)
    {
        keys.push_back(SESqlError(static_cast<SESqlErrorType>(type)).GetMsgKey().GetAsUTF8());
    }
    for (int type = SE_ERR_REC_DELETE_NOT_SUPPORTED; type <= SE_ERR_REC_INSERT_SELECT_NOT_SUPPORTED; ++type)
    {
        keys.push_back(SESqlError(static_cast<SESqlErrorType>(type)).GetMsgKey().GetAsUTF8());
    }
    const std::vector<vireo_wstring> params = { vireo_wstring(L"first"), vireo_wstring(L"second") };
    std::set<vireo_int32> codes;
    for (const std::string& key : keys)
    {
        SCOPED_TRACE(key);
        vireo_wstring text;
        vireo_int32 code = -1;
        source->LoadMessage("en-US", vireo_wstring::CreateFromUTF8(key), SQL_ENGINE_ERROR, params,
                            text, code);
        EXPECT_NE(-1, code);
        EXPECT_TRUE(codes.insert(code).second) << "native codes are distinct";
        const std::string rendered = text.GetAsUTF8();
        EXPECT_EQ(0u, rendered.find("[Vireo][SQLEngine] (")) << rendered;
        EXPECT_EQ(std::string::npos, rendered.find('%')) << rendered;
    }
    // The parser's own driver messages are not keys of the file: they stand
    // as their own text.
    vireo_wstring text;
    vireo_int32 code = 0;
    source->LoadMessage("en-US", vireo_wstring(L"syntax error"), SQL_ENGINE_ERROR, text, code);
    EXPECT_EQ(-1, code);
}

// A cancelled execution reports the engine's key; its text is the one the
// driver gives its own cancellation, so the user reads the same words.
TEST(SQLEngineMessagesTest, OperationCanceledReadsAsTheDriversCancellation)
{
    TestSqlDataEngine engine;
    SharedPtr<IMessageSource> source = engine.GetMessageSource();
    const auto textOf = [&](vireo_int32 in_component, vireo_int32& out_code) {
        vireo_wstring text;
        out_code = -1;
        source->LoadMessage("en-US", vireo_wstring(L"OperationCanceled"), in_component, text, out_code);
        const std::string rendered = text.GetAsUTF8();
        const size_t end = rendered.find(") ");
        return (std::string::npos == end) ? rendered : rendered.substr(end + 2);
    };
    vireo_int32 engineCode = -1;
    const std::string engineText = textOf(SQL_ENGINE_ERROR, engineCode);
    EXPECT_NE(-1, engineCode);
    EXPECT_EQ("The operation was canceled.", engineText);
    vireo_int32 driverCode = -1;
    const std::string driverText = textOf(ODBC_ERROR, driverCode);
    EXPECT_NE(-1, driverCode);
    EXPECT_EQ(driverText, engineText);
}
