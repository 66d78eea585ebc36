#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ErrorException.h"
#include "Support/LocalizableDiagnosticBuilder.h"
#include "Support/NumberConversionInvalidDataException.h"
#include "Support/NumberConversionOutOfRangeException.h"
#include "Support/InvalidOperationException.h"
#include "Support/StartupInitException.h"

using namespace Vireo::Support;

namespace
{
    std::string U8(const vireo_wstring& in_text)
    {
        return in_text.GetAsUTF8();
    }

    std::vector<std::string> U8(const std::vector<vireo_wstring>& in_texts)
    {
        std::vector<std::string> result;
        for (const vireo_wstring& text : in_texts)
        {
            result.push_back(text.GetAsUTF8());
        }
        return result;
    }

    struct RenderFailure : std::logic_error
    {
        RenderFailure() : std::logic_error("render failure")
        {
        }
    };

    // A parameter whose logging form cannot be produced.
    template <typename TException>
    class ThrowingImpl : public LocalizableString::IImpl
    {
    public:
        vireo_wstring GetLocalizedString(IMessageSource&, const std::string&) const override
        {
            throw TException();
        }

        vireo_wstring GetStringForLogging() const override
        {
            throw TException();
        }
    };

    template <typename TException>
    class ThrowingString : public LocalizableString
    {
    public:
        ThrowingString() : LocalizableString(new ThrowingImpl<TException>())
        {
        }
    };

    struct LogFormCase
    {
        vireo_int32 m_row;
        vireo_int32 m_column;
        const char* m_expected;
    };

    class ErrorExceptionLogForm : public testing::TestWithParam<LogFormCase>
    {
    };
}

TEST_P(ErrorExceptionLogForm, NamesKeyParametersPositionAndState)
{
    const LogFormCase& c = GetParam();
    const std::vector<vireo_wstring> params = { L"a", L"b\"c" };
    const ErrorException e(DIAG_GENERAL_ERROR, RUR_ERROR, L"Key\"Q", params, c.m_row, c.m_column);

    EXPECT_EQ(c.m_expected, U8(e.ToString()));
    EXPECT_STREQ(c.m_expected, e.what());
    EXPECT_FALSE(e.HasPreformattedMessage());
    EXPECT_EQ("Key\"Q", U8(e.GetMessageKeyOrText()));
}

INSTANTIATE_TEST_SUITE_P(
    Positions, ErrorExceptionLogForm,
    testing::Values(
        LogFormCase{ -1, -1,
                     "Unformatted ErrorException: {Message=\"LocalizableDiagnostic(MessageKey=\\\"Key\\\\\"Q\\\" "
                     "ComponentID=2 Params=[a, b\\\"c])\" ComponentID=2 RowNumber=UNKNOWN "
                     "ColumnNumber=UNKNOWN DiagState=63}" },
        LogFormCase{ 4, 0,
                     "Unformatted ErrorException: {Message=\"LocalizableDiagnostic(MessageKey=\\\"Key\\\\\"Q\\\" "
                     "ComponentID=2 Params=[a, b\\\"c])\" ComponentID=2 RowNumber=4 "
                     "ColumnNumber=0 DiagState=63}" }));

TEST(ErrorException, WithoutParametersTheLogFormHasNoParamsPart)
{
    const ErrorException e(DIAG_INVALID_STR_OR_BUFFER_LENGTH, ODBC_ERROR, L"InvalidStrOrBuffLen");
    EXPECT_EQ("Unformatted ErrorException: {Message=\"LocalizableDiagnostic(MessageKey=\\\""
              "InvalidStrOrBuffLen\\\" ComponentID=1)\" ComponentID=1 RowNumber=UNKNOWN "
              "ColumnNumber=UNKNOWN DiagState=83}",
              U8(e.ToString()));
    EXPECT_FALSE(e.HasMessageParams());
    EXPECT_TRUE(e.GetMessageParams().empty());
}

TEST(ErrorException, PreformattedMessageIsItsOwnText)
{
    const ErrorException e = ErrorException::CreateGeneralException(vireo_wstring(L"Plain text"), 7);
    EXPECT_EQ(DIAG_GENERAL_ERROR, e.GetStateKey());
    EXPECT_TRUE(e.HasPreformattedMessage());
    EXPECT_EQ(0, e.GetComponentId());
    EXPECT_EQ("Plain text", U8(e.GetMessageKeyOrText()));
    EXPECT_EQ("Plain text", U8(e.ToString()));
    EXPECT_STREQ("Plain text", e.what());
    EXPECT_EQ(7, e.GetLocalizableDiagnostic().GetNativeErrorCode());
}

TEST(ErrorException, CopiesKeepTheirOwnCachesAndShareTheDiagnostic)
{
    ErrorException original(DIAG_GENERAL_ERROR, SUPPORT_ERROR, L"Key", { L"p" });
    const ErrorException copy(original);
    const char* copyWhat = copy.what();
    original.SetRowNumber(9, true);

    EXPECT_NE(std::string(copyWhat), std::string(original.what()));
    EXPECT_NE(std::string::npos, std::string(original.what()).find("RowNumber=9"));
    EXPECT_EQ(&original.GetLocalizableDiagnostic().GetMessageKey(),
              &copy.GetLocalizableDiagnostic().GetMessageKey());
    EXPECT_EQ(std::vector<std::string>{ "p" }, U8(copy.GetMessageParams()));
}

TEST(ErrorException, RowAndColumnAreSetOnceUnlessOverridden)
{
    ErrorException e(DIAG_GENERAL_ERROR, SUPPORT_ERROR, L"Key");
    e.SetRowNumber(5, false).SetColumnNumber(6, false);
    EXPECT_EQ(5, e.GetRowNumber());
    EXPECT_EQ(6, e.GetColumnNumber());
    e.SetRowNumber(7, false).SetColumnNumber(8, false);
    EXPECT_EQ(5, e.GetRowNumber());
    EXPECT_EQ(6, e.GetColumnNumber());
    e.SetRowNumber(7, true).SetColumnNumber(8, true);
    EXPECT_EQ(7, e.GetRowNumber());
    EXPECT_EQ(8, e.GetColumnNumber());
}

TEST(ErrorException, MessageParamsAreTheLoggingFormsOfNestedParameters)
{
    std::vector<LocalizableString> params;
    params.push_back(LocalizableString(vireo_wstring(L"x")));
    params.push_back(LocalizableDiagnostic(ODBC_ERROR, L"Inner", std::vector<vireo_wstring>{ L"y" }));
    params.push_back(LocalizableString());
    const ErrorException e(DIAG_GENERAL_ERROR,
                           LocalizableDiagnostic(SUPPORT_ERROR, L"Outer", std::move(params)), -1, -1);

    const std::vector<vireo_wstring>& logged = e.GetMessageParams();
    ASSERT_EQ(3u, logged.size());
    EXPECT_EQ("x", U8(logged[0]));
    EXPECT_EQ("LocalizableDiagnostic(MessageKey=\"Inner\" ComponentID=1 Params=[y])", U8(logged[1]));
    EXPECT_TRUE(logged[2].IsNull());
}

namespace
{
    struct InFlightCase
    {
        const char* m_name;
        std::function<void()> m_throw;
        DiagState m_state;
        vireo_int32 m_component;
        const char* m_keyOrText;
        const char* m_message;
    };

    class InFlightException : public testing::TestWithParam<InFlightCase>
    {
    };
}

TEST_P(InFlightException, BecomesAnErrorExceptionAndAMessage)
{
    const InFlightCase& c = GetParam();
    try
    {
        c.m_throw();
        FAIL() << "nothing thrown";
    }
    catch (...)
    {
        const ErrorException e = ErrorException::GetCurrentExceptionAsErrorException(0);
        EXPECT_EQ(c.m_state, e.GetStateKey());
        EXPECT_EQ(c.m_component, e.GetComponentId());
        EXPECT_EQ(c.m_keyOrText, U8(e.GetMessageKeyOrText()));
        EXPECT_EQ(c.m_message, U8(ErrorException::GetCurrentExceptionMessage()));

        // Every kind converts, so the no-fail form hands out a heap copy.
        bool failed = true;
        const char* message = vireo_getCurrentExceptionMessageNoFail(&failed);
        EXPECT_FALSE(failed);
        EXPECT_STREQ(c.m_message, message);
        free(const_cast<char*>(message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, InFlightException,
    testing::Values(
        InFlightCase{ "ErrorException",
                      [] { throw ErrorException(DIAG_INVALID_STR_OR_BUFFER_LENGTH, ODBC_ERROR, L"K"); },
                      DIAG_INVALID_STR_OR_BUFFER_LENGTH, 1, "K",
                      "Unformatted ErrorException: {Message=\"LocalizableDiagnostic(MessageKey=\\\"K\\\" "
                      "ComponentID=1)\" ComponentID=1 RowNumber=UNKNOWN ColumnNumber=UNKNOWN "
                      "DiagState=83}" },
        InFlightCase{ "CharPointer", [] { throw "boom"; }, DIAG_GENERAL_ERROR, 0, "boom", "boom" },
        InFlightCase{ "WideCharPointer", [] { throw L"wide"; }, DIAG_GENERAL_ERROR, 0, "wide", "wide" },
        InFlightCase{ "StdException", [] { throw std::runtime_error("bad"); }, DIAG_GENERAL_ERROR,
                      0, "bad", "bad" },
        InFlightCase{ "StdString", [] { throw std::string("s"); }, DIAG_GENERAL_ERROR, 0, "s", "s" },
        InFlightCase{ "StdWideString", [] { throw std::wstring(L"sw"); }, DIAG_GENERAL_ERROR, 0, "sw",
                      "sw" },
        InFlightCase{ "WideString", [] { throw vireo_wstring(L"w"); }, DIAG_GENERAL_ERROR, 0, "w", "w" },
        InFlightCase{ "Diagnostic",
                      [] { throw LocalizableDiagnostic(RUR_ERROR, L"D", std::vector<vireo_wstring>()); },
                      DIAG_GENERAL_ERROR, 2, "D",
                      "LocalizableDiagnostic(MessageKey=\"D\" ComponentID=2)" },
        InFlightCase{ "PlainString", [] { throw LocalizableString(vireo_wstring(L"plain")); },
                      DIAG_GENERAL_ERROR, 3, "WrapperMessage", "plain" },
        InFlightCase{ "Int", [] { throw 42; }, DIAG_GENERAL_ERROR, 0, "Unknown exception type.",
                      "Unknown exception type." }),
    [](const testing::TestParamInfo<InFlightCase>& in_info) { return std::string(in_info.param.m_name); });

TEST(vireo_getCurrentExceptionMessageNoFail, CopiesTheMessageOfTheExceptionInFlight)
{
    try
    {
        throw std::runtime_error("oops");
    }
    catch (...)
    {
        bool failed = true;
        const char* message = vireo_getCurrentExceptionMessageNoFail(&failed);
        EXPECT_FALSE(failed);
        EXPECT_STREQ("oops", message);
        free(const_cast<char*>(message));
    }
}

TEST(vireo_getCurrentExceptionMessageNoFail, ReportsFailureWithAFixedText)
{
    try
    {
        throw ThrowingString<RenderFailure>();
    }
    catch (...)
    {
        bool failed = false;
        EXPECT_STREQ("Exception occurred in vireo_getCurrentExceptionMessageNoFail() while "
                     "attempting to get exception message.",
                     vireo_getCurrentExceptionMessageNoFail(&failed));
        EXPECT_TRUE(failed);
    }
    try
    {
        throw ThrowingString<std::bad_alloc>();
    }
    catch (...)
    {
        bool failed = false;
        EXPECT_STREQ("Out-of-memory occurred in vireo_getCurrentExceptionMessageNoFail() while "
                     "attempting to get exception message.",
                     vireo_getCurrentExceptionMessageNoFail(&failed));
        EXPECT_TRUE(failed);
    }
}

TEST(LocalizableDiagnostic, MovedFromFallsBackToTheDefault)
{
    LocalizableDiagnostic diagnostic(SUPPORT_ERROR, L"Key", std::vector<vireo_wstring>{ L"p" });
    const LocalizableDiagnostic moved(std::move(diagnostic));

    EXPECT_EQ(3, moved.GetComponentID());
    EXPECT_EQ(0, diagnostic.GetComponentID());
    EXPECT_TRUE(diagnostic.GetMessageKey().IsEmpty());
    EXPECT_TRUE(diagnostic.GetMessageParameters().empty());
    EXPECT_TRUE(diagnostic.IsPreFormatted());
    EXPECT_TRUE(diagnostic.GetStringForLogging().IsNull());
}

TEST(LocalizableDiagnostic, PreformattedGivesItsTextEverywhere)
{
    const LocalizableDiagnostic diagnostic(vireo_wstring(L"Done \"now\""), -4);
    EXPECT_TRUE(diagnostic.IsPreFormatted());
    EXPECT_EQ("Done \"now\"", U8(diagnostic.GetMessageKey()));
    EXPECT_EQ("Done \"now\"", U8(diagnostic.GetStringForLogging()));
    EXPECT_EQ(-4, diagnostic.GetNativeErrorCode());
    EXPECT_EQ(0, diagnostic.GetComponentID());
}

TEST(LocalizableDiagnostic, UnlocalizedHasNoNativeErrorCode)
{
    const LocalizableDiagnostic diagnostic(SUPPORT_ERROR, L"Key", std::vector<vireo_wstring>());
    try
    {
        diagnostic.GetNativeErrorCode();
        FAIL() << "no assertion";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(nullptr, strstr(e.what(), "Should never be called, is not preformatted!"));
    }
}

TEST(LocalizableDiagnostic, RefusesAPlainStringAndKeepsItsValue)
{
    LocalizableDiagnostic diagnostic(SUPPORT_ERROR, L"Key", std::vector<vireo_wstring>());
    const LocalizableString plain(vireo_wstring(L"plain"));
    try
    {
        diagnostic = plain;
        FAIL() << "nothing thrown";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("CannotAssignLocalizableStringToLocalizableDiagnostic",
                  U8(e.GetMessageKeyOrText()));
        EXPECT_EQ(SUPPORT_ERROR, e.GetComponentId());
    }
    EXPECT_EQ("Key", U8(diagnostic.GetMessageKey()));

    const LocalizableDiagnostic source(RUR_ERROR, L"Other", std::vector<vireo_wstring>());
    diagnostic = static_cast<const LocalizableString&>(source);
    EXPECT_EQ("Other", U8(diagnostic.GetMessageKey()));
}

namespace
{
    void ExpectMisuse(const std::function<void()>& in_call, const char* in_function)
    {
        try
        {
            in_call();
            ADD_FAILURE() << "no InvalidOperationException for " << in_function;
        }
        catch (const InvalidOperationException& e)
        {
            EXPECT_EQ("InvalidOperation", U8(e.GetMessageKeyOrText()));
            const std::vector<vireo_wstring>& params = e.GetMessageParams();
            ASSERT_EQ(3u, params.size());
            EXPECT_EQ(in_function, U8(params[0]));
            EXPECT_FALSE(params[1].IsEmpty());
            EXPECT_NE(0, std::stoi(U8(params[2])));
        }
    }
}

TEST(LocalizableDiagnosticBuilder, BuildWithoutKeepingConsumesTheBuilder)
{
    LocalizableDiagnosticBuilder builder(ODBC_ERROR, L"Key", 2);
    builder.AddParameter(vireo_wstring(L"one")).AddParameter(-5);
    const LocalizableDiagnostic built = builder.Build(false);

    EXPECT_EQ(1, built.GetComponentID());
    EXPECT_EQ("Key", U8(built.GetMessageKey()));
    ASSERT_EQ(2u, built.GetMessageParameters().size());
    EXPECT_EQ("-5", U8(built.GetMessageParameters()[1].GetStringForLogging()));

    ExpectMisuse([&] { builder.AddParameter(vireo_wstring(L"late")); },
                 "LocalizableDiagnosticBuilder::AddParameter");
    ExpectMisuse([&] { builder.Build(false); }, "LocalizableDiagnosticBuilder::Build");
    ExpectMisuse([] { LocalizableDiagnosticBuilder(ODBC_ERROR, vireo_wstring(), 0); },
                 "LocalizableDiagnosticBuilder::LocalizableDiagnosticBuilder");
}

TEST(LocalizableDiagnosticBuilder, BuildWithKeepingLeavesItUsable)
{
    LocalizableDiagnosticBuilder builder(SUPPORT_ERROR, L"Key", 0);
    builder.AddParameter(18446744073709551615ULL);
    const LocalizableDiagnostic first = builder.Build(true);
    const LocalizableDiagnostic second = builder.Build(true);
    EXPECT_EQ(U8(first.GetStringForLogging()), U8(second.GetStringForLogging()));
    EXPECT_EQ("LocalizableDiagnostic(MessageKey=\"Key\" ComponentID=3 Params=[18446744073709551615])",
              U8(first.GetStringForLogging()));

    builder.AddParameter(std::string("more")).AddParameter(-0.25);
    EXPECT_EQ(3u, builder.GetNumParameters());
    EXPECT_EQ("-0.25", U8(builder.GetParameter(2).GetStringForLogging()));
    EXPECT_THROW(builder.GetParameter(3), std::out_of_range);
    builder.Clear();
    EXPECT_EQ(0u, builder.GetNumParameters());
    EXPECT_EQ("Key", U8(builder.Build(false).GetMessageKey()));
}

TEST(LocalizableStringVecBuilder, TextFormsDecodeTheirLengthsAndEncodings)
{
    LocalizableStringVecBuilder builder(0);
    builder.AddParameter(L"abc", VIREO_NTS)
        .AddParameter(L"abcdef", 3)
        .AddParameter("\xE9t\xE9", VIREO_NTS, ENC_LATIN1)
        .AddParameter("xyz", 2, ENC_UTF8)
        .AddParameter(static_cast<const char*>(nullptr), VIREO_NTS, ENC_UTF8)
        .AddParameter(std::wstring(L"\u00E9"))
        .AddParameter(static_cast<short>(-7))
        .AddParameter(40000u)
        .AddParameter(2.5);

    std::vector<std::string> texts;
    for (const LocalizableString& param : builder.GetParameters())
    {
        texts.push_back(U8(param.GetStringForLogging()));
    }
    EXPECT_EQ((std::vector<std::string>{ "abc", "abc", "\xC3\xA9t\xC3\xA9", "xy", "", "\xC3\xA9",
                                         "-7", "40000", "2.5" }),
              texts);
    EXPECT_TRUE(builder.GetParameters()[4].GetStringForLogging().IsNull());
}

TEST(ProductExceptions, CarryTheGeneralStateAndTheSupportComponent)
{
    try
    {
        throw NumberConversionOutOfRangeException(L"StrToNumConvFailedOverflow", { L"99999" });
    }
    catch (const NumberConversionException& e)
    {
        EXPECT_EQ(DIAG_GENERAL_ERROR, e.GetStateKey());
        EXPECT_EQ(SUPPORT_ERROR, e.GetComponentId());
        EXPECT_EQ(-1, e.GetRowNumber());
        EXPECT_EQ(-1, e.GetColumnNumber());
        EXPECT_EQ(std::vector<std::string>{ "99999" }, U8(e.GetMessageParams()));
    }

    const StartupInitException startup(L"StartupKey");
    EXPECT_EQ(DIAG_GENERAL_ERROR, startup.GetStateKey());
    EXPECT_EQ(SUPPORT_ERROR, startup.GetComponentId());
    EXPECT_FALSE(startup.HasMessageParams());

    const NumberConversionInvalidDataException fromDiagnostic(
        LocalizableDiagnostic(RUR_ERROR, L"Other", std::vector<vireo_wstring>()));
    EXPECT_EQ(RUR_ERROR, fromDiagnostic.GetComponentId());
    EXPECT_EQ(DIAG_GENERAL_ERROR, fromDiagnostic.GetStateKey());
}

TEST(DiagState, NamesForLogs)
{
    EXPECT_STREQ("DIAG_INVALID", ToString(DIAG_INVALID));
    EXPECT_STREQ("DIAG_GENERAL_WARNING", ToString(DIAG_GENERAL_WARNING));
    EXPECT_STREQ("DIAG_GENERAL_ERROR", ToString(static_cast<DiagState>(63)));
    EXPECT_STREQ("DIAG_INVALID_STR_OR_BUFFER_LENGTH", ToString(static_cast<DiagState>(83)));
    EXPECT_STREQ("DIAG_CANT_LOAD_TRANS_DLL", ToString(static_cast<DiagState>(106)));
}
