#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverIamSupport/IAMConstants.h"
#include "DriverIamSupport/IAMUtils.h"
#include "RUR/Messages/MessageTestHelpers.h"
#include "RUR/RURDriverSingleton.h"
#include "RUR/RURMessageSource.h"
#include "Support/DirectoryUtil.h"
#include "Support/ErrorException.h"
#include "Support/Exceptions/ExceptionTestFakes.h"
#include "Support/SharedPtr.h"
#include "Support/VireoSettingReader.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;

// The layer's message file as the build places it beside the test programs,
// rendered through the real message source from a raised connection error.
TEST(DSIamMessagesTest, ConnectionErrorRendersItsText)
{
    ExceptionTestFakes::FakeLogger log(LOG_WARNING);
    MessageTestHelpers::FakeDriver driver(DirectoryUtil::GetDirectoryPath().GetAsUTF8(), log);
    VireoSettingReader::SetSetting("ERRORMESSAGESPATH", "");
    RURDriverSingleton::SetInstance(&driver, 0);
    SharedPtr<RURMessageSource> source(new RURMessageSource(true));
    source->RegisterMessages("DSIamMessages", Vireo::DriverIamSupport::IAM_ERROR_COMPONENT_ID);

    const std::string info = "No AWS profile found: dev";
    try
    {
        Vireo::DriverIamSupport::IAMUtils::ThrowConnectionError(info);
        ADD_FAILURE() << "no exception";
    }
    catch (const ErrorException& e)
    {
        const std::string rendered = e.GetMessageText(source.Get(), "en-US").GetAsUTF8();
        EXPECT_EQ(0u, rendered.find("[Vireo][DriverIamSupport] (")) << rendered;
        EXPECT_NE(std::string::npos, rendered.find(info)) << rendered;
        EXPECT_EQ(std::string::npos, rendered.find('%')) << rendered;
        EXPECT_EQ(8600, e.GetNativeErrorCode(source.Get(), "en-US"));
    }
    EXPECT_EQ(0u, log.m_calls.size()) << testing::PrintToString(log.m_calls);
    RURDriverSingleton::SetInstance(nullptr, 0);
}
