// The driver object, its environment, its ODBC semantics and its message file.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DriverSupport/DSProductHelper.h"
#include "RUR/Messages/MessageTestHelpers.h"
#include "RUR/ODBCSemantics.h"
#include "RUR/RURDriverPropertyKey.h"
#include "RUR/RURDriverSingleton.h"
#include "RUR/RURMessageSource.h"
#include "Support/AttributeData.h"
#include "Support/DirectoryUtil.h"
#include "Support/Exceptions/ExceptionTestFakes.h"
#include "Support/VireoSettingReader.h"
#include "Vozoro/TQConnection.h"
#include "Vozoro/TQDriver.h"
#include "Vozoro/TQEnvironment.h"
#include "Vozoro/VozoroTestHelpers.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using namespace Vireo::Vozoro;

namespace
{
    // Walks the ownership chain from driver to environment to connection. The inner block destroys
    // the driver before the platform is uninitialized, so keep every object that uses the platform
    // inside it.
    TEST(TQDriverTest, DriverPropertiesEnvironmentAndConnections)
    {
        // Set before the driver is constructed; the name and version given here are the values the
        // first two property checks expect back.
        Vireo::DriverSupport::DSProductHelper::SetProductInfo(vireo_wstring(L"Vireo Tessera Driver"),
                                                             vireo_wstring(L"1.3.7.1000"), "Vireo Tessera Driver",
                                                             nullptr, nullptr, vireo_wstring(L"Vireo"));
        Platform::InitializePlatform(false, Platform::DRIVER);
        {
            TQDriver driver;
            // The singleton gets the address of a local, so it has to be cleared again before this
            // block ends.
            RURDriverSingleton::SetInstance(&driver, 0);
            EXPECT_EQ("Vireo Tessera Driver", driver.GetProperty(RUR_DRIVER_DRIVER_NAME)->GetWStringValue().GetAsUTF8());
            EXPECT_EQ("1.3.7.1000", driver.GetProperty(RUR_DRIVER_DRIVER_VER)->GetWStringValue().GetAsUTF8());
            EXPECT_EQ(0, driver.GetProperty(RUR_DRIVER_LOG_QUERY_AT_PREPARE)->GetInt32Value())
                << "the SQL text is not logged at prepare";
            EXPECT_EQ(0, driver.GetProperty(RUR_DRIVER_STRING_DATA_ENCODING)->GetInt16Value());
            EXPECT_EQ(0, driver.GetProperty(RUR_DRIVER_WIDE_STRING_DATA_ENCODING)->GetInt16Value());
            EXPECT_NE(nullptr, driver.GetDriverLog());
            // The conversion flags keep the data-store defaults.
            EXPECT_FALSE(driver.ShouldNumericToStringKeepLeadingZero());
            EXPECT_TRUE(driver.ShouldNumericToStringTruncateZero());

            std::unique_ptr<IEnvironment> environment(driver.CreateEnvironment());
            // dynamic_cast yields null both for a null pointer and for an object of another type,
            // so one check covers both. It is an ASSERT because the next statement dereferences
            // the environment.
            ASSERT_NE(nullptr, dynamic_cast<TQEnvironment*>(environment.get()));
            std::unique_ptr<IConnection> connection(environment->CreateConnection());
            ASSERT_NE(nullptr, dynamic_cast<TQConnection*>(connection.get()));

            // The semantics are the plain ones, not the driver-support layer's,
            // but for autocommit off, which a data source that writes without
            // transactions accepts.
            std::unique_ptr<ODBCSemantics> semantics(driver.CreateODBCSemantics());
            // This connection was never given any settings, so the answers here are the defaults.
            EXPECT_TRUE(semantics->StrictFowardOnlyCursorOrientation(*connection));
            EXPECT_TRUE(semantics->AllowFakeTransactions(*connection));
            EXPECT_EQ(0, semantics->GetCaseInsensitiveBehaviourForConnSettings(*connection));
            // Torn down by hand, child before parent, while the driver is still installed. Left to
            // the closing brace, both would be destroyed only after the singleton had been
            // cleared.
            connection.reset();
            environment.reset();
            // The semantics object is still alive here; it goes at the brace, just before the
            // driver, since locals are destroyed in reverse order of declaration.
            RURDriverSingleton::SetInstance(nullptr, 0);
        }
        Platform::UninitializePlatform();
    }

    // Adds nothing to the fixture; it gives these tests their own suite name while Connect and
    // m_connection come from the base.
    class TQSemanticsTest : public VozoroTestHelpers::VozoroConnectionTest
    {
    };

    TEST_F(TQSemanticsTest, StrictnessFollowsTheConnection)
    {
        Vireo::DriverSupport::DSProductHelper::SetProductInfo(vireo_wstring(L"Vireo Tessera Driver"),
                                                             vireo_wstring(L"1.3.7.1000"), "Vireo Tessera Driver",
                                                             nullptr, nullptr, vireo_wstring(L"Vireo"));
        TQDriver driver;
        // One semantics object serves both connects below, so the differing answers must come from
        // the connection passed in, not from state fixed at creation.
        std::unique_ptr<ODBCSemantics> semantics(driver.CreateODBCSemantics());
        Connect(VozoroTestHelpers::With(VozoroTestHelpers::BaseSettings(),
                                        { { "StrictForwardOnlyCursorOrientation", "FALSE" } }));
        EXPECT_FALSE(semantics->StrictFowardOnlyCursorOrientation(*m_connection));
        // Without the override the answer returns to true, which also shows that the earlier FALSE
        // does not stick to the semantics object.
        Connect(VozoroTestHelpers::BaseSettings());
        EXPECT_TRUE(semantics->StrictFowardOnlyCursorOrientation(*m_connection));
    }

    TEST(TQMessagesTest, EveryKeyRendersWithItsParameters)
    {
        // Declared before the driver that is handed it, so it outlives that driver. Its recorded
        // calls are checked at the end.
        ExceptionTestFakes::FakeLogger log(LOG_WARNING);
        MessageTestHelpers::FakeDriver driver(DirectoryUtil::GetDirectoryPath().GetAsUTF8(), log);
        VireoSettingReader::SetSetting("ERRORMESSAGESPATH", "");
        RURDriverSingleton::SetInstance(&driver, 0);
        SharedPtr<RURMessageSource> source(new RURMessageSource(true));
        source->RegisterMessages("TQMessages", 101);
        // The table is written by hand and not read from the message file, so a new message is
        // tested only once it has a row here.
        const struct
        {
            const char* m_key;
            // Left empty for a message without parameters; the parameter loop then does nothing
            // and only the placeholder and code checks apply.
            std::vector<std::string> m_params;
        } rows[] = {
            { "TQVozoroClientError", { "Error Message: m" } },
            { "TQGlueClientError", { "Error Message: g" } },
            { "TQGlueClientNotAvailableError", { "Error Message: n" } },
            { "TQQueryCancel", { "SELECT 1" } },
            { "TQUnknownFetchError", { "bad page" } },
            { "TQInvalidCatalog", { "nocat" } },
            { "TQUnexpectedNumResultColumns", { "3", "4" } },
            { "TQInvalidSqlType", { "-150" } },
            { "TQResultSetTraverseDirNotSupported", {} },
            // SQL text rewriting.
            { "TQInvalidEscapeParams", { "CONVERT(a,b,c)" } },
            { "TQUnsupportedScalarFn", { "ASCII" } },
            { "TQUnsupportedOdbcEscape", {} },
            // Parameter arrays on a query.
            { "TQBatchQueryNotSupported", {} },
            // Parameters of a statement kind the service takes no values for.
            { "TQParametersNotSupported", { "DESCRIBE" } },
            // An application's connection time-out the connect cannot keep.
            { "TQConnectionTimeoutNotInRange", { "86401", "0", "86400" } },
        };
        std::vector<int> codes;
        for (const auto& row : rows)
        {
            // Names the key in any failure, since the same assertions run for each row.
            SCOPED_TRACE(row.m_key);
            std::vector<vireo_wstring> params(row.m_params.begin(), row.m_params.end());
            // Fresh for each row, so text from an earlier message cannot satisfy the checks for
            // this one.
            vireo_wstring text;
            vireo_int32 code = 0;
            source->LoadMessage("en-US", vireo_wstring(row.m_key), 101, params, text, code);
            const std::string rendered = text.GetAsUTF8();
            // Any percent sign fails this, so neither a message's wording nor a sample parameter
            // in the table may contain a literal one.
            EXPECT_EQ(std::string::npos, rendered.find('%')) << "every placeholder is filled: " << rendered;
            for (const std::string& param : row.m_params)
            {
                EXPECT_NE(std::string::npos, rendered.find(param)) << rendered;
            }
            // Counted before the code is appended, or each row would find itself. The first row
            // searches an empty list and gets 0; a later row repeating its code would get 1 and
            // fail.
            EXPECT_EQ(0, std::count(codes.begin(), codes.end(), code)) << "native codes are distinct";
            codes.push_back(code);
        }
        // Rendering the whole table must log nothing; if it did, the recorded calls are printed
        // with the failure.
        EXPECT_EQ(0u, log.m_calls.size()) << testing::PrintToString(log.m_calls);
        RURDriverSingleton::SetInstance(nullptr, 0);
    }
}
