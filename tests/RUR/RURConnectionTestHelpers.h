#ifndef VIREO_TESTS_RUR_RURCONNECTIONTESTHELPERS_H
#define VIREO_TESTS_RUR_RURCONNECTIONTESTHELPERS_H

#include <gtest/gtest.h>

#include "RUR/ErrorExpectations.h"
#include "RUR/RURConnection.h"
#include "Support/AttributeData.h"
#include "Support/Platform.h"
#include "support/TestDriver/TestDriverControl.h"
#include "support/TestDriver/TestRURDriver.h"

namespace RURTestHelpers
{
    // The smallest concrete connection: it records resets and rejects one
    // catalog name.
    class TestConnection : public Vireo::RUR::RURConnection
    {
    public:
        explicit TestConnection(Vireo::RUR::IEnvironment* in_environment)
            : RURConnection(in_environment, true)
        {
        }

        Vireo::RUR::IStatement* CreateStatement() override { return nullptr; }

        void Disconnect() override {}

        void DoReset() override { ++m_resets; }

        bool IsValidCatalog(const vireo_wstring& in_catalog) override
        {
            return !in_catalog.IsEqual(m_rejectedCatalog, true);
        }

        using RURConnection::ClearPropertyValues;
        using RURConnection::SetConnectionSettings;

        int m_resets = 0;
        vireo_wstring m_rejectedCatalog = vireo_wstring("forbidden");
    };

    // A driver of the shared test double, its environment and a connection
    // over them, with the platform's converters up.
    class ConnectionTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            Vireo::TestDriver::ResetTestDriver();
            Vireo::Support::Platform::InitializePlatform(false, Vireo::Support::Platform::DRIVER);
            m_driver.reset(new Vireo::TestDriver::TestRURDriver());
            m_environment.reset(new Vireo::TestDriver::TestRUREnvironment(m_driver.get()));
            m_connection.reset(new TestConnection(m_environment.get()));
        }

        void TearDown() override
        {
            m_connection.reset();
            m_environment.reset();
            m_driver.reset();
            Vireo::Support::Platform::UninitializePlatform();
            Vireo::TestDriver::ResetTestDriver();
        }

        Vireo::Support::AttributeData* Get(Vireo::RUR::RURConnPropertyKey in_key)
        {
            return m_connection->GetProperty(in_key);
        }

        std::string Text(Vireo::RUR::RURConnPropertyKey in_key)
        {
            return Narrow(Get(in_key)->GetWStringValue());
        }

        std::unique_ptr<Vireo::TestDriver::TestRURDriver> m_driver;
        std::unique_ptr<Vireo::TestDriver::TestRUREnvironment> m_environment;
        std::unique_ptr<TestConnection> m_connection;
    };
}

#endif
