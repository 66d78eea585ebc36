#ifndef VIREO_TESTS_ODBC_DESCRIPTORTESTFIXTURE_H
#define VIREO_TESTS_ODBC_DESCRIPTORTESTFIXTURE_H

#include <memory>
#include <string>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include "ODBC/Connection.h"
#include "ODBC/Environment.h"
#include "ODBC/IDescriptorParentStatement.h"
#include "ODBC/ODBCDiagnostics/DiagTestDoubles.h"
#include "RUR/RURConnectionTestHelpers.h"
#include "Support/AutoPtr.h"
#include "Support/CriticalSection.h"

namespace DescriptorTestFixture
{
    // The statement side of a statement's own descriptors, with answers a
    // test can change.
    class FakeStatement : public Vireo::ODBC::IDescriptorParentStatement
    {
    public:
        // The connection is borrowed and has to outlive the statement.
        explicit FakeStatement(Vireo::ODBC::Connection* in_connection) :
            m_connection(in_connection)
        {
        }

        Vireo::Support::CriticalSection& GetCriticalSection() const override { return m_lock; }

        Vireo::ODBC::Connection* GetParentConnection() const override { return m_connection; }

        vireo_uint32 GetApplicationODBCVersion() const override { return m_odbcVersion; }

        bool IsUsingBookmarks() const override { return m_usesBookmarks; }

        Vireo::Support::EncodingType GetApplicationCharEncoding() const override
        {
            return m_appCharEncoding;
        }

        // Mutable so that the const getter can hand out a lock that callers may take.
        mutable Vireo::Support::CriticalSection m_lock;
        Vireo::ODBC::Connection* m_connection;
        vireo_uint32 m_odbcVersion = SQL_OV_ODBC3;
        bool m_usesBookmarks = false;
        Vireo::Support::EncodingType m_appCharEncoding = Vireo::Support::ENC_UTF8;
    };

    // One diagnostic record of a handle, as the application reads it.
    struct Diagnostic
    {
        std::string m_sqlState;
        std::string m_message;
    };

    inline Diagnostic FirstDiagnostic(Vireo::ODBC::DiagManager& in_diagnostics)
    {
        // Diagnostic records are numbered from 1. Callers should know that one exists, for
        // instance by checking the count first.
        const DiagTestDoubles::ReadRecord read = DiagTestDoubles::ReadRec(in_diagnostics, 1);
        return Diagnostic{ read.m_sqlState, read.m_message };
    }

    // A connection over the shared driver double, with its real type
    // utilities, C buffer pool and type-conversion information, and a
    // statement stand-in for its own descriptors. Wide text is UTF-16LE.
    class DescriptorTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            // Global state of the test driver is reset here and again at the end, so one test does
            // not inherit settings from another.
            Vireo::TestDriver::ResetTestDriver();
            Vireo::Support::Platform::InitializePlatform(false, Vireo::Support::Platform::DRIVER);
            // Comes after the platform is initialised and, in TearDown, goes before it is
            // uninitialised.
            m_utf16.reset(new DiagTestDoubles::Utf16Platform());
            m_driver.reset(new Vireo::TestDriver::TestRURDriver());
            Vireo::Support::AutoPtr<Vireo::RUR::IEnvironment> rurEnvironment(
                new Vireo::TestDriver::TestRUREnvironment(m_driver.get()));
            m_environment.reset(new Vireo::ODBC::Environment(rurEnvironment));
            // The connection owns its RUR connection; the fixture keeps a view.
            m_rurConnection = new RURTestHelpers::TestConnection(m_environment->GetRUREnvironment());
            // The connection takes the raw pointer made above into an AutoPtr, so the fixture must
            // not delete m_rurConnection. The credentials are an empty pointer.
            m_connection.reset(new Vireo::ODBC::Connection(
                m_environment.get(), Vireo::Support::AutoPtr<Vireo::RUR::IConnection>(m_rurConnection),
                Vireo::Support::AutoPtr<Vireo::Support::ICredentials>()));
            m_statement.reset(new FakeStatement(m_connection.get()));
        }

        void TearDown() override
        {
            // The statement holds a plain pointer to the connection and therefore goes first.
            m_statement.reset();
            m_connection.reset();
            // The object went with its owner on the line above, so the view is cleared and not
            // deleted.
            m_rurConnection = nullptr;
            m_environment.reset();
            m_driver.reset();
            m_utf16.reset();
            Vireo::Support::Platform::UninitializePlatform();
            Vireo::TestDriver::ResetTestDriver();
        }

        // A direct member, so it exists before SetUp and outlasts TearDown, and descriptors can
        // use its address throughout.
        DiagTestDoubles::RenderingMessageSource m_messages;
        std::unique_ptr<DiagTestDoubles::Utf16Platform> m_utf16;
        std::unique_ptr<Vireo::TestDriver::TestRURDriver> m_driver;
        std::unique_ptr<Vireo::ODBC::Environment> m_environment;
        RURTestHelpers::TestConnection* m_rurConnection = nullptr;
        std::unique_ptr<Vireo::ODBC::Connection> m_connection;
        std::unique_ptr<FakeStatement> m_statement;
    };
}

#endif
