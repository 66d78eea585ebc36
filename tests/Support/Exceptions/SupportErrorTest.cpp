#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/InvalidArgumentException.h"
#include "Support/InvalidOperationException.h"
#include "Support/SupportException.h"

using namespace Vireo::Support;

namespace
{
    struct SupportErrorCase
    {
        SupportErrorType m_type;
        DiagState m_state;
        const char* m_key;
    };

    class SupportErrorRow : public testing::TestWithParam<SupportErrorCase>
    {
    };
}

TEST_P(SupportErrorRow, MapsToItsStateAndKey)
{
    const SupportErrorCase& c = GetParam();
    const SupportError error(c.m_type);
    EXPECT_EQ(c.m_state, error.GetDiagState());
    EXPECT_EQ(c.m_key, error.GetMsgKey().GetAsUTF8());
    EXPECT_EQ(-1, error.GetRowNumber());
    EXPECT_EQ(-1, error.GetColNumber());

    const SupportException e(error);
    EXPECT_EQ(c.m_state, e.GetStateKey());
    EXPECT_EQ(SUPPORT_ERROR, e.GetComponentId());
    EXPECT_EQ(c.m_key, e.GetMessageKeyOrText().GetAsUTF8());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SupportErrorRow,
    testing::Values(
        SupportErrorCase{ VE_ERR_STR_RIGHT_TRUNC, DIAG_STR_RIGHT_TRUNC_WARNING, "StrRightTrunc" },
        SupportErrorCase{ VE_ERR_INVALID_ARG, DIAG_GENERAL_ERROR, "InvalidArgument" },
        SupportErrorCase{ VE_ERR_INVALID_ARG_PARAM, DIAG_GENERAL_ERROR, "InvalidArgumentParam" },
        SupportErrorCase{ VE_ERR_INVALID_OPR, DIAG_GENERAL_ERROR, "InvalidOperation" },
        SupportErrorCase{ VE_ERR_ZUZ_NUMERIC_ARITHMETIC, DIAG_GENERAL_ERROR, "ZUZNumericArithmeticError" },
        SupportErrorCase{ VE_ERR_ZUZ_NUMERIC_STRING, DIAG_INVALID_CHAR_VAL_FOR_CAST, "ZUZNumericStringError" },
        SupportErrorCase{ VE_ERR_OUT_OF_MEMORY, DIAG_MEM_MGMT_ERR, "OutOfMemoryError" },
        SupportErrorCase{ VE_ERR_OUT_OF_MEM_TO_SERIALIZE, DIAG_MEM_MGMT_ERR, "OutOfMemToSerialize" },
        SupportErrorCase{ VE_ERR_INVALID_NUMERIC, DIAG_GENERAL_ERROR, "InvalidNumeric" },
        SupportErrorCase{ VE_ERR_PROCESS_HANDLE, DIAG_GENERAL_ERROR, "ProcessHandleError" }));

TEST(SupportError, EveryKindOfTheTableBuilds)
{
    for (int type = VE_ERR_MIN; type <= VE_ERR_MAX; ++type)
    {
        const SupportError error(static_cast<SupportErrorType>(type));
        EXPECT_NE(DIAG_INVALID, error.GetDiagState()) << type;
        EXPECT_FALSE(error.GetMsgKey().IsEmpty()) << type;
    }
}

TEST(SupportError, KindsOutsideTheTableFailTheAssertion)
{
    const struct
    {
        int m_type;
        const char* m_reason;
    } cases[] = { { VE_ERR_DEFAULT, "in_errType >= VE_ERR_MIN" }, { 79, "in_errType <= VE_ERR_MAX" } };

    for (const auto& c : cases)
    {
        try
        {
            SupportError error(static_cast<SupportErrorType>(c.m_type));
            ADD_FAILURE() << "no assertion for " << c.m_type;
        }
        catch (const std::runtime_error& e)
        {
            const std::string what = e.what();
            EXPECT_EQ(0u, what.find("Assertion Failed at Init:")) << what;
            EXPECT_EQ(what.size() - strlen(c.m_reason), what.rfind(c.m_reason)) << what;
        }
    }
}

TEST(SupportException, CarriesTheRowAndColumnOfTheError)
{
    const SupportException e(SupportError(VE_ERR_STR_RIGHT_TRUNC, 3, 4),
                           std::vector<vireo_wstring>{ L"p1", L"p2" });
    EXPECT_EQ(DIAG_STR_RIGHT_TRUNC_WARNING, e.GetStateKey());
    EXPECT_EQ(3, e.GetRowNumber());
    EXPECT_EQ(4, e.GetColumnNumber());
    EXPECT_EQ(2u, e.GetMessageParams().size());
}

TEST(InvalidArgumentException, StateAndComponentMayOverrideTheError)
{
    const InvalidArgumentException e(DIAG_INVALID_STR_OR_BUFFER_LENGTH, RUR_ERROR,
                                     SupportError(VE_ERR_INVALID_ARG_PARAM),
                                     { L"in_name", L"file", L"12" });
    EXPECT_EQ(DIAG_INVALID_STR_OR_BUFFER_LENGTH, e.GetStateKey());
    EXPECT_EQ(RUR_ERROR, e.GetComponentId());
    EXPECT_EQ("InvalidArgumentParam", e.GetMessageKeyOrText().GetAsUTF8());

    std::vector<LocalizableString> params(1, LocalizableString(vireo_wstring(L"f")));
    const InvalidArgumentException withComponent(SupportError(VE_ERR_INVALID_ARG, 1, 2), ODBC_ERROR,
                                                 params);
    EXPECT_EQ(DIAG_GENERAL_ERROR, withComponent.GetStateKey());
    EXPECT_EQ(ODBC_ERROR, withComponent.GetComponentId());
    EXPECT_EQ(1, withComponent.GetRowNumber());
    EXPECT_EQ(2, withComponent.GetColumnNumber());

    // Not a SupportException: handlers tell them apart by class.
    EXPECT_EQ(nullptr, dynamic_cast<const SupportException*>(
                           static_cast<const ErrorException*>(&withComponent)));
}
