#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/BadColumnException.h"
#include "RUR/BadDefaultParamException.h"
#include "RUR/BadStateException.h"
#include "RUR/InvalidCatalogException.h"
#include "RUR/InvalidSchemaException.h"
#include "RUR/NoDataInputParamException.h"
#include "RUR/OperationCanceledException.h"
#include "RUR/RURExceptionUtilities.h"
#include "RUR/ReadFromOutputParamException.h"
#include "RUR/WriteToDefaultParamException.h"
#include "RUR/WriteToInputParamException.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;

namespace
{
    const std::vector<vireo_wstring> PARAMS = { L"7" };

    LocalizableDiagnostic Diagnostic()
    {
        return LocalizableDiagnostic(ODBC_ERROR, L"Diag", std::vector<vireo_wstring>());
    }

    struct RURCase
    {
        const char* m_name;
        std::function<void()> m_throw;
        const char* m_sqlState;
        vireo_int32 m_component;
        const char* m_keyOrText;
        std::size_t m_params;
        vireo_int32 m_row;
        vireo_int32 m_column;
    };

    class RURExceptionForm : public testing::TestWithParam<RURCase>
    {
    };
}

TEST_P(RURExceptionForm, FillsStateComponentAndPosition)
{
    const RURCase& c = GetParam();
    try
    {
        c.m_throw();
        FAIL() << "nothing thrown";
    }
    catch (const ErrorException& e)
    {
        EXPECT_STREQ(c.m_sqlState, SQLState(e.GetStateKey()).c_str());
        EXPECT_FALSE(e.HasCustomState());
        EXPECT_EQ(c.m_component, e.GetComponentId());
        EXPECT_EQ(c.m_keyOrText, e.GetMessageKeyOrText().GetAsUTF8());
        EXPECT_EQ(c.m_params, e.GetMessageParams().size());
        EXPECT_EQ(c.m_row, e.GetRowNumber());
        EXPECT_EQ(c.m_column, e.GetColumnNumber());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, RURExceptionForm,
    testing::Values(
        RURCase{ "RURPreformatted", [] { throw RURException(true, L"text", 3, 1, 2); }, "HY000", 0, "text",
                 0, 1, 2 },
        RURCase{ "RURKey", [] { throw RURException(L"K", 1, 2); }, "HY000", RUR_ERROR, "K", 0, 1, 2 },
        RURCase{ "RURStateKey", [] { throw RURException(DIAG_INVALID_CURSOR_STATE, L"K", -1, -1); },
                 "24000", RUR_ERROR, "K", 0, -1, -1 },
        RURCase{ "RURKeyParams", [] { throw RURException(L"K", PARAMS, -1, 4); }, "HY000", RUR_ERROR, "K",
                 1, -1, 4 },
        RURCase{ "RURStateKeyParams",
                 [] { throw RURException(DIAG_INVALID_CURSOR_STATE, L"K", PARAMS, -1, -1); }, "24000",
                 RUR_ERROR, "K", 1, -1, -1 },
        RURCase{ "RURDiagnostic", [] { throw RURException(Diagnostic(), 5, 6); }, "HY000", ODBC_ERROR,
                 "Diag", 0, 5, 6 },
        RURCase{ "RURStateDiagnostic",
                 [] { throw RURException(DIAG_INVALID_CURSOR_STATE, Diagnostic(), 5, 6); }, "24000",
                 ODBC_ERROR, "Diag", 0, 5, 6 },
        RURCase{ "BadColumnKey", [] { throw BadColumnException(L"InvalidColumnNum", -1, -1); }, "HY000",
                 RUR_ERROR, "InvalidColumnNum", 0, -1, -1 },
        RURCase{ "BadColumnKeyParams", [] { throw BadColumnException(L"InvalidColumnNum", PARAMS, -1, 3); },
                 "HY000", RUR_ERROR, "InvalidColumnNum", 1, -1, 3 },
        RURCase{ "BadColumnDiagnostic", [] { throw BadColumnException(Diagnostic(), 1, 1); }, "HY000",
                 ODBC_ERROR, "Diag", 0, 1, 1 },
        RURCase{ "BadDefaultPreformatted", [] { throw BadDefaultParamException(true, L"t", 2, 1, 1); },
                 "HY000", 0, "t", 0, 1, 1 },
        RURCase{ "BadDefaultKey", [] { throw BadDefaultParamException(L"K", 1, 1); }, "HY000", RUR_ERROR,
                 "K", 0, 1, 1 },
        RURCase{ "BadDefaultKeyParams", [] { throw BadDefaultParamException(L"K", PARAMS, 1, 1); },
                 "HY000", RUR_ERROR, "K", 1, 1, 1 },
        RURCase{ "CallbackKey", [] { throw CallbackException(ODBC_ERROR, L"DescFieldNotRecg", 2, 3); },
                 "HY000", ODBC_ERROR, "DescFieldNotRecg", 0, 2, 3 },
        RURCase{ "CallbackKeyParams",
                 [] { throw CallbackException(ODBC_ERROR, L"NotAllParamsPopulated", PARAMS, -1, -1); },
                 "HY000", ODBC_ERROR, "NotAllParamsPopulated", 1, -1, -1 },
        RURCase{ "CallbackDiagnostic", [] { throw CallbackException(Diagnostic(), 4, 5); }, "HY000",
                 ODBC_ERROR, "Diag", 0, 4, 5 },
        RURCase{ "BadStateKeyParams",
                 [] { throw BadStateException(ODBC_ERROR, L"ParamRegistNotPermit", PARAMS, 1, 2); },
                 "HY000", ODBC_ERROR, "ParamRegistNotPermit", 1, 1, 2 },
        RURCase{ "NoDataKey", [] { throw NoDataInputParamException(ODBC_ERROR, L"CannotReadFromDefaultParam"); },
                 "HY000", ODBC_ERROR, "CannotReadFromDefaultParam", 0, -1, -1 },
        RURCase{ "NoDataKeyParams", [] { throw NoDataInputParamException(ODBC_ERROR, L"K", PARAMS); },
                 "HY000", ODBC_ERROR, "K", 1, -1, -1 },
        RURCase{ "ReadFromOutput", [] { throw ReadFromOutputParamException(ODBC_ERROR, L"K", 1, 2); },
                 "HY000", ODBC_ERROR, "K", 0, 1, 2 },
        RURCase{ "WriteToDefault", [] { throw WriteToDefaultParamException(ODBC_ERROR, L"K", PARAMS, 1, 2); },
                 "HY000", ODBC_ERROR, "K", 1, 1, 2 },
        RURCase{ "WriteToInput", [] { throw WriteToInputParamException(ODBC_ERROR, L"K", 1, 2); }, "HY000",
                 ODBC_ERROR, "K", 0, 1, 2 },
        RURCase{ "CatalogKey", [] { throw InvalidCatalogException(RUR_ERROR, L"K"); }, "3D000", RUR_ERROR,
                 "K", 0, -1, -1 },
        RURCase{ "CatalogKeyParams",
                 [] { throw InvalidCatalogException(RUR_ERROR, L"InvalidCurrentCatalog", PARAMS); }, "3D000",
                 RUR_ERROR, "InvalidCurrentCatalog", 1, -1, -1 },
        RURCase{ "CatalogPreformatted", [] { throw InvalidCatalogException(true, 1, L"t"); }, "3D000", 0,
                 "t", 0, -1, -1 },
        RURCase{ "SchemaKey", [] { throw InvalidSchemaException(RUR_ERROR, L"K"); }, "3F000", RUR_ERROR, "K",
                 0, -1, -1 },
        RURCase{ "SchemaKeyParams", [] { throw InvalidSchemaException(RUR_ERROR, L"K", PARAMS); }, "3F000",
                 RUR_ERROR, "K", 1, -1, -1 },
        RURCase{ "CanceledKey", [] { throw OperationCanceledException(ODBC_ERROR, L"OperationCanceled"); },
                 "HY008", ODBC_ERROR, "OperationCanceled", 0, -1, -1 },
        RURCase{ "CanceledKeyParams", [] { throw OperationCanceledException(ODBC_ERROR, L"K", PARAMS); },
                 "HY008", ODBC_ERROR, "K", 1, -1, -1 }),
    [](const testing::TestParamInfo<RURCase>& in_info) { return std::string(in_info.param.m_name); });

TEST(RURException, PreformattedFormsKeepTheirArgumentOrder)
{
    // The text comes first for the RUR exceptions, the code first for the
    // catalog, schema and cancel exceptions.
    const RURException rur(true, L"rur text", 7, -1, -1);
    const BadDefaultParamException badDefault(true, L"default text", 8, -1, -1);
    const InvalidSchemaException schema(true, 9, L"schema text");
    const OperationCanceledException canceled(true, 7, L"canceled");
    const struct
    {
        const ErrorException& m_exception;
        const char* m_text;
        int m_code;
    } cases[] = { { rur, "rur text", 7 }, { badDefault, "default text", 8 },
                  { schema, "schema text", 9 }, { canceled, "canceled", 7 } };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.m_text, c.m_exception.GetMessageText(nullptr, "en-US").GetAsUTF8());
        EXPECT_EQ(c.m_code, c.m_exception.GetNativeErrorCode(nullptr, "en-US"));
    }
    EXPECT_STREQ("HY008", SQLState(canceled.GetStateKey()).c_str());
}

namespace
{
    template <typename TCatch>
    bool Catches(const std::function<void()>& in_throw)
    {
        try
        {
            in_throw();
        }
        catch (const TCatch&)
        {
            return true;
        }
        catch (...)
        {
        }
        return false;
    }
}

TEST(RURException, HandlersCatchByClass)
{
    const struct
    {
        const char* m_name;
        std::function<void()> m_throw;
        bool m_isRUR;
        bool m_isCallback;
    } cases[] = {
        { "RUR", [] { throw RURException(L"K", -1, -1); }, true, false },
        { "BadColumn", [] { throw BadColumnException(L"K", -1, -1); }, true, false },
        { "BadDefault", [] { throw BadDefaultParamException(L"K", -1, -1); }, true, false },
        { "Callback", [] { throw CallbackException(ODBC_ERROR, L"K", -1, -1); }, false, true },
        { "BadState", [] { throw BadStateException(ODBC_ERROR, L"K", -1, -1); }, false, true },
        { "NoData", [] { throw NoDataInputParamException(ODBC_ERROR, L"K"); }, false, true },
        { "ReadFromOutput", [] { throw ReadFromOutputParamException(ODBC_ERROR, L"K", -1, -1); }, false,
          true },
        { "WriteToDefault", [] { throw WriteToDefaultParamException(ODBC_ERROR, L"K", -1, -1); }, false,
          true },
        { "WriteToInput", [] { throw WriteToInputParamException(ODBC_ERROR, L"K", -1, -1); }, false, true },
        { "Catalog", [] { throw InvalidCatalogException(RUR_ERROR, L"K"); }, false, false },
        { "Schema", [] { throw InvalidSchemaException(RUR_ERROR, L"K"); }, false, false },
        { "Canceled", [] { throw OperationCanceledException(ODBC_ERROR, L"K"); }, false, false },
    };
    for (const auto& c : cases)
    {
        EXPECT_TRUE(Catches<ErrorException>(c.m_throw)) << c.m_name;
        EXPECT_EQ(c.m_isRUR, Catches<RURException>(c.m_throw)) << c.m_name;
        EXPECT_EQ(c.m_isCallback, Catches<CallbackException>(c.m_throw)) << c.m_name;
    }
}

namespace
{
    class TraceOn
    {
    public:
        TraceOn() : m_saved(Vireo::vireo_trace_mode)
        {
            Vireo::vireo_trace_mode = 1;
        }

        ~TraceOn()
        {
            Vireo::vireo_trace_mode = m_saved;
        }

    private:
        const int m_saved;
    };
}

TEST(RURExceptionUtilities, FunctionNotSupportedIsTracedAndRaised)
{
    const TraceOn trace;
    testing::internal::CaptureStderr();
    try
    {
        RURExceptionUtilities::RURThrowFunctionNotSupportedException();
        FAIL() << "nothing thrown";
    }
    catch (const RURException& e)
    {
        const std::string traced = testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos,
                  traced.find("Throwing: RURException(DIAG_OPTL_FEAT_NOT_IMPLD, L\"FuncNotSupported\")"))
            << traced;
        EXPECT_NE(std::string::npos, traced.find("Current stack trace:")) << traced;
        EXPECT_EQ(DIAG_OPTL_FEAT_NOT_IMPLD, e.GetStateKey());
        EXPECT_STREQ("HYC00", SQLState(e.GetStateKey()).c_str());
        EXPECT_EQ(RUR_ERROR, e.GetComponentId());
        EXPECT_EQ("FuncNotSupported", e.GetMessageKeyOrText().GetAsUTF8());
        EXPECT_FALSE(e.HasMessageParams());
        EXPECT_EQ(-1, e.GetRowNumber());
        EXPECT_EQ(-1, e.GetColumnNumber());
    }
}

TEST(RURExceptionUtilities, RequiredSettingNotFoundNamesTheSettingWithoutATrace)
{
    const TraceOn trace;
    testing::internal::CaptureStderr();
    try
    {
        RURExceptionUtilities::RURThrowRequiredSettingNotFoundException(L"UID");
        FAIL() << "nothing thrown";
    }
    catch (const RURException& e)
    {
        EXPECT_EQ("", testing::internal::GetCapturedStderr());
        EXPECT_STREQ("28000", SQLState(e.GetStateKey()).c_str());
        EXPECT_EQ(RUR_ERROR, e.GetComponentId());
        EXPECT_EQ("RURReqSettingNotFound", e.GetMessageKeyOrText().GetAsUTF8());
        ASSERT_EQ(1u, e.GetMessageParams().size());
        EXPECT_EQ("UID", e.GetMessageParams()[0].GetAsUTF8());
        EXPECT_EQ(-1, e.GetRowNumber());
    }
}
