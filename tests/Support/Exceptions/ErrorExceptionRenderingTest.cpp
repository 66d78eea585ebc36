#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ErrorException.h"
#include "Support/Exceptions/ExceptionTestFakes.h"

using namespace Vireo::Support;
using ExceptionTestFakes::FakeLogger;
using ExceptionTestFakes::FakeMessageSource;
using ExceptionTestFakes::TraceMode;

namespace
{
    std::string U8(const vireo_wstring& in_text)
    {
        return in_text.GetAsUTF8();
    }

    const std::vector<vireo_wstring> TWO_PARAMS = { L"a", L"b" };

    LocalizableDiagnostic Diagnostic()
    {
        return LocalizableDiagnostic(SUPPORT_ERROR, L"D", std::vector<vireo_wstring>{ L"p" });
    }

    struct ConstructorCase
    {
        const char* m_name;
        std::function<ErrorException()> m_make;
        DiagState m_state;
        const char* m_customState;
        vireo_int32 m_component;
        const char* m_keyOrText;
        std::size_t m_params;
        vireo_int32 m_row;
        vireo_int32 m_column;
        int m_nativeErrorCode; // of a preformatted message; 0 otherwise
    };

    class ErrorExceptionConstructor : public testing::TestWithParam<ConstructorCase>
    {
    };
}

TEST_P(ErrorExceptionConstructor, FillsStateDiagnosticAndPosition)
{
    const ConstructorCase& c = GetParam();
    const ErrorException e = c.m_make();
    EXPECT_EQ(c.m_state, e.GetStateKey());
    EXPECT_STREQ(c.m_customState, e.GetCustomState().c_str());
    EXPECT_EQ('\0' != c.m_customState[0], e.HasCustomState());
    EXPECT_EQ(c.m_component, e.GetComponentId());
    EXPECT_EQ(c.m_keyOrText, U8(e.GetMessageKeyOrText()));
    EXPECT_EQ(c.m_params, e.GetMessageParams().size());
    EXPECT_EQ(c.m_row, e.GetRowNumber());
    EXPECT_EQ(c.m_column, e.GetColumnNumber());
    if (e.HasPreformattedMessage())
    {
        EXPECT_EQ(c.m_nativeErrorCode, e.GetNativeErrorCode(nullptr, "en-US"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ErrorExceptionConstructor,
    testing::Values(
        ConstructorCase{ "StatePreformatted",
                         [] { return ErrorException(true, DIAG_NUM_VAL_OUT_OF_RANGE, 7, L"text", 1, 2); },
                         DIAG_NUM_VAL_OUT_OF_RANGE, "", 0, "text", 0, 1, 2, 7 },
        ConstructorCase{ "StateKeyParams",
                         [] { return ErrorException(DIAG_DIV_BY_ZERO, RUR_ERROR, L"K", TWO_PARAMS, 3, 4); },
                         DIAG_DIV_BY_ZERO, "", RUR_ERROR, "K", 2, 3, 4, 0 },
        ConstructorCase{ "StateKey", [] { return ErrorException(DIAG_DIV_BY_ZERO, ODBC_ERROR, L"K", 5, 6); },
                         DIAG_DIV_BY_ZERO, "", ODBC_ERROR, "K", 0, 5, 6, 0 },
        ConstructorCase{ "StateDiagnostic",
                         [] { return ErrorException(DIAG_DIV_BY_ZERO, Diagnostic(), 7, 8); },
                         DIAG_DIV_BY_ZERO, "", SUPPORT_ERROR, "D", 1, 7, 8, 0 },
        ConstructorCase{ "CustomPreformatted",
                         [] { return ErrorException(true, SQLState("42S02"), 9, L"t", -1, -1); },
                         DIAG_GENERAL_ERROR, "42S02", 0, "t", 0, -1, -1, 9 },
        ConstructorCase{ "CustomKeyParams",
                         [] { return ErrorException(SQLState("HY001"), RUR_ERROR, L"K", TWO_PARAMS, 1, 2); },
                         DIAG_GENERAL_ERROR, "HY001", RUR_ERROR, "K", 2, 1, 2, 0 },
        ConstructorCase{ "CustomKey", [] { return ErrorException(SQLState("HY001"), RUR_ERROR, L"K", 1, 2); },
                         DIAG_GENERAL_ERROR, "HY001", RUR_ERROR, "K", 0, 1, 2, 0 },
        ConstructorCase{ "CustomDiagnostic",
                         [] { return ErrorException(SQLState("HY001"), Diagnostic(), 3, 4); },
                         DIAG_GENERAL_ERROR, "HY001", SUPPORT_ERROR, "D", 1, 3, 4, 0 },
        ConstructorCase{ "StateCustomPreformatted",
                         [] { return ErrorException(DIAG_DIV_BY_ZERO, SQLState("XY123"), -5, L"t", 5, 6); },
                         DIAG_DIV_BY_ZERO, "XY123", 0, "t", 0, 5, 6, -5 },
        ConstructorCase{ "StateCustomDiagnostic",
                         [] { return ErrorException(DIAG_DIV_BY_ZERO, SQLState("XY123"), Diagnostic(), 7, 8); },
                         DIAG_DIV_BY_ZERO, "XY123", SUPPORT_ERROR, "D", 1, 7, 8, 0 },
        ConstructorCase{ "OtherWithNewDiagnostic",
                         [] {
                             const ErrorException other(DIAG_DIV_BY_ZERO, SQLState("XY123"), 1, L"old", 3, 4);
                             return ErrorException(other, Diagnostic());
                         },
                         DIAG_DIV_BY_ZERO, "XY123", SUPPORT_ERROR, "D", 1, 3, 4, 0 },
        ConstructorCase{ "GeneralFromDiagnostic", [] { return ErrorException::CreateGeneralException(Diagnostic()); },
                         DIAG_GENERAL_ERROR, "", SUPPORT_ERROR, "D", 1, -1, -1, 0 },
        ConstructorCase{ "GeneralFromText",
                         [] { return ErrorException::CreateGeneralException(vireo_wstring(L"x"), 11); },
                         DIAG_GENERAL_ERROR, "", 0, "x", 0, -1, -1, 11 }),
    [](const testing::TestParamInfo<ConstructorCase>& in_info) { return std::string(in_info.param.m_name); });

TEST(ErrorException, RendersOnceAndTheFirstRenderingWins)
{
    const std::string unformatted =
        "Unformatted ErrorException: {Message=\"LocalizableDiagnostic(MessageKey=\\\"K\\\" "
        "ComponentID=2)\" ComponentID=2 RowNumber=UNKNOWN ColumnNumber=UNKNOWN DiagState=63}";
    const ErrorException e(DIAG_GENERAL_ERROR, RUR_ERROR, L"K", -1, -1);
    EXPECT_EQ(unformatted, e.what());
    const ErrorException copy(e);

    FakeMessageSource source;
    EXPECT_EQ("de-DE:K", U8(e.GetMessageText(&source, "de-DE")));
    EXPECT_EQ(FakeMessageSource::NATIVE_CODE, e.GetNativeErrorCode(&source, "fr-FR"));
    EXPECT_EQ("de-DE:K", U8(e.GetMessageText(&source, "fr-FR")));
    EXPECT_EQ(1, source.m_loads);

    EXPECT_STREQ("de-DE:K", e.what());
    EXPECT_TRUE(e.HasPreformattedMessage());
    EXPECT_EQ("de-DE:K", U8(e.ToString()));
    EXPECT_EQ("de-DE:K", U8(e.GetMessageKeyOrText()));

    // The copy shares nothing that the rendering replaced.
    EXPECT_FALSE(copy.HasPreformattedMessage());
    EXPECT_EQ(unformatted, copy.what());
    EXPECT_EQ("K", U8(copy.GetMessageKeyOrText()));
}

TEST(ErrorException, ANullSourceGivesAFixedCachedText)
{
    const ErrorException e(DIAG_GENERAL_ERROR, RUR_ERROR, L"K", { L"p" }, -1, -1);
    EXPECT_EQ("Cannot create a message with a NULL message source.",
              U8(e.GetMessageText(static_cast<IMessageSource*>(nullptr), "en-US")));
    EXPECT_EQ(-1, e.GetNativeErrorCode(nullptr, "en-US"));

    FakeMessageSource source;
    EXPECT_EQ(-1, e.GetNativeErrorCode(&source, "en-US"));
    EXPECT_EQ(0, source.m_loads);
    EXPECT_STREQ("Cannot create a message with a NULL message source.", e.what());
}

TEST(ErrorException, RendersParametersThroughASharedSource)
{
    const SharedPtr<IMessageSource> source(new FakeMessageSource());
    std::vector<LocalizableString> params;
    params.push_back(LocalizableString(vireo_wstring(L"plain")));
    params.push_back(LocalizableDiagnostic(ODBC_ERROR, L"Inner", std::vector<LocalizableString>()));
    params.push_back(LocalizableString());
    const ErrorException e(DIAG_GENERAL_ERROR,
                           LocalizableDiagnostic(SUPPORT_ERROR, L"Outer", std::move(params)), -1, -1);

    EXPECT_EQ(FakeMessageSource::NATIVE_CODE_WITH_PARAMS, e.GetNativeErrorCode(source, "en-US"));
    EXPECT_EQ("en-US:Outer(plain|en-US:Inner|<null>)", U8(e.GetMessageText(source, "en-US")));
}

TEST(ErrorException, APreformattedMessageIsNeverCached)
{
    const ErrorException e(true, DIAG_GENERAL_ERROR, 5, L"ready", -1, -1);
    FakeMessageSource source;
    EXPECT_EQ("ready", U8(e.GetMessageText(&source, "en-US")));
    EXPECT_EQ(5, e.GetNativeErrorCode(&source, "en-US"));
    EXPECT_EQ(0, source.m_loads);
    EXPECT_STREQ("ready", e.what());
}

TEST(ErrorException, AFailedRenderingLeavesTheStateAlone)
{
    class FailingSource : public FakeMessageSource
    {
    public:
        using FakeMessageSource::LoadMessage;

        void LoadMessage(const std::string&, const vireo_wstring&, vireo_int32, vireo_wstring&,
                         vireo_int32&) override
        {
            throw std::runtime_error("no file");
        }
    } source;

    const ErrorException e(DIAG_GENERAL_ERROR, RUR_ERROR, L"K", -1, -1);
    EXPECT_THROW(e.GetMessageText(&source, "en-US"), std::runtime_error);
    EXPECT_FALSE(e.HasPreformattedMessage());
    FakeMessageSource working;
    EXPECT_EQ("en-US:K", U8(e.GetMessageText(&working, "en-US")));
}

TEST(ErrorException, ACustomStateAppearsInTheLogForm)
{
    const ErrorException e(SQLState("42S02"), RUR_ERROR, L"K", 2, -1);
    EXPECT_EQ("Unformatted ErrorException: {Message=\"LocalizableDiagnostic(MessageKey=\\\"K\\\" "
              "ComponentID=2)\" ComponentID=2 RowNumber=2 ColumnNumber=UNKNOWN "
              "CustomState=\"42S02\" DiagState=63}",
              U8(e.ToString()));
}

TEST(ErrorException, TheCurrentMessageUsesTheSourceWhenGiven)
{
    FakeMessageSource source;
    const struct
    {
        std::function<void()> m_throw;
        const char* m_withSource;
        const char* m_withoutSource;
    } cases[] = {
        { [] { throw ErrorException(true, DIAG_GENERAL_ERROR, 0, L"pre", -1, -1); }, "pre", "pre" },
        { [] { throw LocalizableDiagnostic(RUR_ERROR, L"D", std::vector<vireo_wstring>()); },
          "fr:D", "LocalizableDiagnostic(MessageKey=\"D\" ComponentID=2)" },
        { [] { throw LocalizableString(vireo_wstring(L"plain")); }, "plain", "plain" },
        { [] { throw std::wstring(L"wide"); }, "wide", "wide" },
    };
    for (const auto& c : cases)
    {
        try
        {
            c.m_throw();
        }
        catch (...)
        {
            EXPECT_EQ(c.m_withSource, U8(ErrorException::GetCurrentExceptionMessage(&source, "fr")));
            EXPECT_EQ(c.m_withoutSource, U8(ErrorException::GetCurrentExceptionMessage()));
        }
    }

    // An ErrorException renders through the source and keeps the rendering.
    try
    {
        throw ErrorException(DIAG_GENERAL_ERROR, RUR_ERROR, L"K", -1, -1);
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("fr:K", U8(ErrorException::GetCurrentExceptionMessage(&source, "fr")));
        EXPECT_EQ("fr:K", U8(e.ToString()));
    }
}

TEST(LocalizableDiagnostic, EachKindRendersAndReportsItsCode)
{
    FakeMessageSource source;
    int code = 77;

    const LocalizableDiagnostic keyed(RUR_ERROR, L"Key", std::vector<vireo_wstring>());
    EXPECT_EQ("it:Key", U8(keyed.GetLocalizedString(source, "it", code)));
    EXPECT_EQ(FakeMessageSource::NATIVE_CODE, code);
    EXPECT_EQ("it:Key", U8(keyed.GetLocalizedString(source, "it")));
    EXPECT_EQ(2003, keyed.GetNativeErrorCode(source));

    const LocalizableDiagnostic ready(vireo_wstring(L"ready"), 9);
    EXPECT_EQ("ready", U8(ready.GetLocalizedString(source, "it", code)));
    EXPECT_EQ(9, code);
    EXPECT_EQ(9, ready.GetNativeErrorCode(source));

    // Without an implementation: the null string, and the code untouched.
    LocalizableDiagnostic moved(keyed);
    const LocalizableDiagnostic taker(std::move(moved));
    code = 77;
    EXPECT_TRUE(moved.GetLocalizedString(source, "it", code).IsNull());
    EXPECT_EQ(77, code);
    EXPECT_EQ(0, moved.GetNativeErrorCode(source));
    EXPECT_THROW(moved.GetNativeErrorCode(), std::runtime_error);
    EXPECT_EQ(2, source.m_loads);
}

TEST(IMessageSource, TheFormsWithoutACodeDropIt)
{
    FakeMessageSource source;
    IMessageSource& asInterface = source;
    vireo_wstring message;
    asInterface.LoadMessage("en-US", L"K", 1, message);
    EXPECT_EQ("en-US:K", U8(message));
    asInterface.LoadMessage("en-US", L"K", 1, std::vector<vireo_wstring>{ L"x" }, message);
    EXPECT_EQ("en-US:K(x)", U8(message));
    EXPECT_EQ(2, source.m_loads);
}

TEST(MessageParamsToString, QuotesEachParameterAndDoublesInnerQuotes)
{
    EXPECT_EQ("'a', 'it''s'", MessageParamsToString({ L"a", L"it's" }));
    EXPECT_EQ("''", MessageParamsToString({ vireo_wstring() }));
    EXPECT_EQ("", MessageParamsToString({}));
}

namespace
{
    void LogInFlight(FakeLogger* in_logger)
    {
        try
        {
            throw std::runtime_error("went wrong");
        }
        catch (...)
        {
            ErrorException::LogCurrentException(in_logger, "file.cpp", "Vireo::Support", "Cls",
                                                "Fn", 12);
        }
    }
}

TEST(ErrorException, LogCurrentExceptionWritesToTheLoggerAndTheTrace)
{
    {
        const TraceMode off(0);
        FakeLogger fatalOnly(LOG_FATAL);
        testing::internal::CaptureStderr();
        LogInFlight(&fatalOnly);
        LogInFlight(nullptr);
        EXPECT_EQ("", testing::internal::GetCapturedStderr());
        EXPECT_TRUE(fatalOnly.m_calls.empty());

        FakeLogger errors(LOG_ERROR);
        LogInFlight(&errors);
        ASSERT_EQ(std::vector<std::string>{ "LogError:exception from Fn" }, errors.m_calls);
        EXPECT_EQ(DIAG_GENERAL_ERROR, errors.m_exceptions[0].GetStateKey());
        EXPECT_EQ("went wrong", U8(errors.m_exceptions[0].GetMessageKeyOrText()));
    }

    const TraceMode on(1);
    testing::internal::CaptureStderr();
    LogInFlight(nullptr);
    const std::string traced = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, traced.find("Fn:12\tException: went wrong")) << traced;
}
