// The attribute store of a connection over a fake owning connection and a
// fake RUR connection: which attributes may be set and read, where each value
// goes, the warnings, and the notification of the statement stores.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include "ODBC/ConnectionAttributes.h"
#include "ODBC/Driver.h"
#include "ODBC/NoDataException.h"
#include "ODBC/ODBC4Constants.h"
#include "ODBC/ODBCDiagnostics/DiagTestDoubles.h"
#include "ODBC/ODBCTaskContainer.h"
#include "RUR/ErrorExpectations.h"
#include "RUR/RURConnection.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/Exceptions/ExceptionTestFakes.h"
#include "support/TestDriver/TestDriverControl.h"
#include "support/TestDriver/TestRURDriver.h"

using namespace Vireo::ODBC;
using namespace Vireo::Support;
using namespace DiagTestDoubles;
using namespace RURTestHelpers;

namespace
{
    // FakeRURConnection claims this id as its own property, so the store has to route it to the
    // driver connection. The id below is claimed by nobody, and an attempt to use it as an
    // attribute ends in InvalidAttrIdent with the parameter "9999".
    const SQLINTEGER CUSTOM_ATTRIBUTE = 20001;
    const SQLINTEGER UNKNOWN_ATTRIBUTE = 9999;

    // ODBC passes integer attributes inside the pointer argument itself: 30 becomes a pointer
    // whose numeric value is 30. Such a pointer may be compared but must not be dereferenced.
    SQLPOINTER AsValue(std::uintptr_t in_value)
    {
        return reinterpret_cast<SQLPOINTER>(in_value);
    }

    // A driver connection with one driver-defined attribute, and two
    // isolation levels it lacks: serializable it replaces by read committed,
    // repeatable read it refuses outright.
    class FakeRURConnection : public Vireo::RUR::RURConnection
    {
    public:
        explicit FakeRURConnection(Vireo::RUR::IEnvironment* in_environment) :
            RURConnection(in_environment, true)
        {
        }

        Vireo::RUR::IStatement* CreateStatement() override { return nullptr; }

        void Disconnect() override {}

        // Only counts. The defaults that the reset test reads back afterwards therefore cannot
        // come from this override.
        void DoReset() override { ++m_resets; }

        bool IsCustomProperty(vireo_int32 in_key) override { return CUSTOM_ATTRIBUTE == in_key; }

        // The type agrees with the value m_custom starts with; the tests read the stored value
        // through GetUInt32Value.
        AttributeType GetCustomPropertyType(vireo_int32 in_key) override
        {
            return IsCustomProperty(in_key) ? ATTR_UINT32 : RURConnection::GetCustomPropertyType(in_key);
        }

        // Lends the pointer and keeps ownership in m_custom. A pointer obtained here dangles after
        // the next SetCustomProperty for the same id.
        AttributeData* GetCustomProperty(vireo_int32 in_key) override
        {
            return IsCustomProperty(in_key) ? m_custom.get() : RURConnection::GetCustomProperty(in_key);
        }

        // Takes ownership of in_value: the reset deletes the previous value. Other ids are handed
        // on to the base class together with their value.
        void SetCustomProperty(vireo_int32 in_key, AttributeData* in_value) override
        {
            if (!IsCustomProperty(in_key))
            {
                RURConnection::SetCustomProperty(in_key, in_value);
                return;
            }
            m_custom.reset(in_value);
        }

        // Narrows the isolation levels only. The ODBC levels are single bits, so 1 (read
        // uncommitted) and 2 (read committed) pass, while 4 (repeatable read) and 8 (serializable)
        // are reported as unsupported. Every other key is left to the base class.
        bool IsValueSupported(Vireo::RUR::RURConnPropertyKey in_key,
                              const AttributeData& in_value) override
        {
            if (Vireo::RUR::RUR_CONN_TRANSACTION_ISOLATION == in_key)
            {
                return (SQL_TXN_READ_UNCOMMITTED == in_value.GetUInt32Value()) ||
                       (SQL_TXN_READ_COMMITTED == in_value.GetUInt32Value());
            }
            return RURConnection::IsValueSupported(in_key, in_value);
        }

        // Offers a newly made 2 (read committed) for 8 (serializable), an object this class keeps
        // no pointer to. Null means that there is no replacement; for repeatable read it is what
        // turns the set into HY024 instead of a warning.
        AttributeData* GetNewSimilarValue(Vireo::RUR::RURConnPropertyKey in_key,
                                          AttributeData& in_requested) override
        {
            if ((Vireo::RUR::RUR_CONN_TRANSACTION_ISOLATION == in_key) &&
                (SQL_TXN_SERIALIZABLE == in_requested.GetUInt32Value()))
            {
                return AttributeData::MakeNewUInt32AttributeData(SQL_TXN_READ_COMMITTED);
            }
            return nullptr;
        }

        int m_resets = 0;
        // Starts as a 32-bit 0, so there is a value to lend before the first set.
        std::unique_ptr<AttributeData> m_custom{ AttributeData::MakeNewUInt32AttributeData(0) };
    };

    // The owning connection as the store sees it.
    class FakeOwner : public IConnectionAttributesOwner, public ODBCTaskContainer
    {
    public:
        // Starts with both kinds of asynchronous execution reported as available and with an
        // empty, but not null, masked connection string. Tests that need a refusal lower these
        // values afterwards.
        FakeOwner(Vireo::RUR::IConnection* in_rurConnection, Vireo::ODBC::DiagManager& in_diagnostics) :
            m_rurConnection(in_rurConnection),
            m_diagnostics(in_diagnostics),
            m_log(LOG_TRACE),
            m_masked(AttributeData::MakeNewWStringAttributeData(vireo_wstring("")))
        {
            SetInfo(SQL_ASYNC_MODE, SQL_AM_STATEMENT);
            SetInfo(SQL_ASYNC_DBC_FUNCTIONS, SQL_ASYNC_DBC_CAPABLE);
        }

        // Replaces an earlier value for the same info type and deletes it, so a pointer got from
        // GetInfo before the call is no longer valid.
        void SetInfo(SQLUSMALLINT in_infoType, vireo_uint32 in_value)
        {
            m_info[in_infoType].reset(AttributeData::MakeNewUInt32AttributeData(in_value));
        }

        Vireo::RUR::IConnection* GetRURConnection() const override { return m_rurConnection; }

        Vireo::ODBC::DiagManager& GetDiagManager() override { return m_diagnostics; }

        ILogger* GetLog() const override { return &m_log; }

        // Answers null for an info type that was not set up. The lookup uses find because
        // operator[] would insert an empty entry.
        AttributeData* GetInfo(SQLUSMALLINT in_infoType) override
        {
            auto found = m_info.find(in_infoType);
            return (m_info.end() == found) ? nullptr : found->second.get();
        }

        // The owner is its own task container, so what the store changes in the container can be
        // read from m_owner directly.
        ODBCTaskContainer& GetTaskContainer() override { return *this; }

        bool HasStatements() override { return m_hasStatements; }

        bool GetStatementExecutionMode() override { return m_asyncStatements; }

        // Counts every call, also one that repeats the current mode. That lets a test prove that
        // the store calls it on a real change only: two sets to ON must leave the count at 1.
        void SetStatementExecutionMode(bool in_isAsync) override
        {
            m_asyncStatements = in_isAsync;
            ++m_modeSwitches;
        }

        AttributeData* GetMaskedConnectionString() override { return m_masked.get(); }

        Vireo::RUR::IConnection* m_rurConnection;
        Vireo::ODBC::DiagManager& m_diagnostics;
        // Mutable because GetLog is const but has to lend a non-const logger.
        mutable ExceptionTestFakes::FakeLogger m_log;
        std::map<SQLUSMALLINT, std::unique_ptr<AttributeData>> m_info;
        bool m_hasStatements = false;
        bool m_asyncStatements = false;
        int m_modeSwitches = 0;
        std::unique_ptr<AttributeData> m_masked;
    };

    // Stands in for a statement's store: records what it is told.
    class RecordingListener : public IAttributeChangedListener
    {
    public:
        // Holds the arguments as they came. The value stays a bare pointer, so a test can compare
        // it with the one passed to the set but should not read through it.
        struct Call
        {
            SQLINTEGER m_attribute;
            SQLPOINTER m_value;
            SQLINTEGER m_length;
        };

        void AttributeChanged(SQLINTEGER in_attribute, SQLPOINTER in_value,
                              SQLINTEGER in_length) override
        {
            // Keeps the calls in order of arrival, so m_calls[2] belongs to the third accepted
            // set.
            m_calls.push_back({ in_attribute, in_value, in_length });
        }

        std::vector<Call> m_calls;
    };

    // Each test gets a new store over new fakes, with two recorders registered. The objects refer
    // to each other by raw pointer, which fixes the order in which they are built and released.
    class ConnectionAttributesTest : public testing::Test
    {
    protected:
        ConnectionAttributesTest() : m_diagnostics(m_messages) {}

        // Builds from the bottom up: driver, environment, driver connection, owner, store. Each
        // one receives a raw pointer to the one before it. The process-wide values are saved
        // before they are overwritten so that TearDown can put them back.
        void SetUp() override
        {
            Vireo::TestDriver::ResetTestDriver();
            m_savedEncoding = vireo_wstring::GetDriverManagerEncoding();
            // ReadText reads the store's strings as char16_t, so the driver-manager encoding must
            // be UTF-16 whatever the process was using before.
            vireo_wstring::SetDriverManagerEncoding(ENC_UTF16_LE);
            Platform::InitializePlatform(false, Platform::DRIVER);
            m_savedAsyncDisabled = Driver::s_disableOdbcAsyncExecution;
            Driver::s_disableOdbcAsyncExecution = false;
            m_driver.reset(new Vireo::TestDriver::TestRURDriver());
            m_environment.reset(new Vireo::TestDriver::TestRUREnvironment(m_driver.get()));
            m_rurConnection.reset(new FakeRURConnection(m_environment.get()));
            // The version matters to the outcome: under ODBC 3 the application descriptor
            // attributes are refused on a connection, under ODBC 2 they are kept.
            m_diagnostics.SetODBCVersion(SQL_OV_ODBC3);
            m_owner.reset(new FakeOwner(m_rurConnection.get(), m_diagnostics));
            m_store.reset(new ConnectionAttributes(m_owner.get(), nullptr));
            // Two listeners rather than one, so that a notification which stops after the first
            // would be noticed.
            m_store->RegisterListener(&m_first);
            m_store->RegisterListener(&m_second);
        }

        void TearDown() override
        {
            // Releases in reverse order of creation, because each object holds a raw pointer to
            // the one released after it.
            m_store.reset();
            m_owner.reset();
            m_rurConnection.reset();
            m_environment.reset();
            m_driver.reset();
            // Restored here and not in the tests, since TearDown also runs when a failed ASSERT
            // leaves a test early with the flag still true.
            Driver::s_disableOdbcAsyncExecution = m_savedAsyncDisabled;
            Platform::UninitializePlatform();
            vireo_wstring::SetDriverManagerEncoding(m_savedEncoding);
            Vireo::TestDriver::ResetTestDriver();
        }

        // The length SQL_IS_UINTEGER says that the value is in the pointer itself and not behind
        // it.
        void Set(SQLINTEGER in_attribute, std::uintptr_t in_value)
        {
            m_store->SetAttribute(in_attribute, AsValue(in_value), SQL_IS_UINTEGER);
        }

        // The value as the application reads it, at the width written.
        std::uint64_t Read(SQLINTEGER in_attribute)
        {
            // The buffer has room for the widest integer, and only the reported number of bytes is
            // copied into a zeroed 64-bit value. If 4 bytes 2A 00 00 00 are written, the length is
            // 4 and a little-endian machine reads 42. The same helper thus serves 32-bit and
            // SQLULEN attributes.
            unsigned char buffer[sizeof(std::uint64_t)] = { 0 };
            SQLINTEGER length = -1;
            m_store->GetAttribute(in_attribute, buffer, sizeof(buffer), &length);
            EXPECT_LE(length, static_cast<SQLINTEGER>(sizeof(buffer)));
            std::uint64_t value = 0;
            std::memcpy(&value, buffer, static_cast<std::size_t>(length));
            return value;
        }

        std::string ReadText(SQLINTEGER in_attribute)
        {
            // Sizes and lengths are in bytes, not characters: the buffer is offered as 256 bytes
            // for 128 units, and "sales" must report 10. The length check therefore doubles the
            // number of units up to the terminator.
            char16_t buffer[128] = { 0 };
            SQLINTEGER length = -1;
            m_store->GetAttribute(in_attribute, buffer, sizeof(buffer), &length);
            EXPECT_EQ(length, static_cast<SQLINTEGER>(2 * std::char_traits<char16_t>::length(buffer)));
            return FromUtf16(buffer);
        }

        // Looks at the first recorder only, and the count grows over the whole test because
        // nothing clears it.
        std::size_t Notified() const { return m_first.m_calls.size(); }

        // Compares whole lines, including the level in front, such as "LogInfo:". A line that
        // merely contains the text does not match.
        bool WasLogged(const std::string& in_line) const
        {
            for (const std::string& call : m_owner->m_log.m_calls)
            {
                if (call == in_line)
                {
                    return true;
                }
            }
            return false;
        }

        // Declared before m_diagnostics because the constructor passes it on: members are
        // initialised in the order of declaration and destroyed in the reverse order.
        RenderingMessageSource m_messages;
        TestDiagManager m_diagnostics;
        EncodingType m_savedEncoding = ENC_UTF16_LE;
        bool m_savedAsyncDisabled = false;
        std::unique_ptr<Vireo::TestDriver::TestRURDriver> m_driver;
        std::unique_ptr<Vireo::TestDriver::TestRUREnvironment> m_environment;
        std::unique_ptr<FakeRURConnection> m_rurConnection;
        std::unique_ptr<FakeOwner> m_owner;
        std::unique_ptr<ConnectionAttributes> m_store;
        // The store knows the recorders by pointer only. They are members of the fixture and so
        // outlive the store, which TearDown releases.
        RecordingListener m_first;
        RecordingListener m_second;
    };

    const char* const ASYNC_DISABLED_LINE =
        "LogInfo:Cannot enable async execution as it has been disabled driver-wide via the "
        "'DisableOdbcAsyncExecution' VireoSettingReader setting.";
}

TEST_F(ConnectionAttributesTest, RefusedSetsChangeNothingAndNotifyNobody)
{
    struct Case
    {
        const char* m_name;
        SQLINTEGER m_attribute;
        std::uintptr_t m_value;
        ExpectedError m_error;
    };
    // The last element of each expected error is its list of message parameters. InvalidAttrIdent
    // carries the attribute's number as text, such as "106" for SQL_ATTR_TRANSLATE_LIB; the errors
    // for bad values and read-only attributes carry none. The repeatable read case is refused
    // because the driver connection neither supports the value nor offers a similar one.
    const Case cases[] = {
        { "metadata id 2", SQL_ATTR_METADATA_ID, 2, { "HY024", ODBC_ERROR, "InvalidAttrVal", {} } },
        { "async enable 2", SQL_ATTR_ASYNC_ENABLE, 2, { "HY024", ODBC_ERROR, "InvalidAttrVal", {} } },
        { "connection dead", SQL_ATTR_CONNECTION_DEAD, 0,
          { "HY092", ODBC_ERROR, "CannotSetReadOnlyAttr", {} } },
        { "auto IPD", SQL_ATTR_AUTO_IPD, 0, { "HY092", ODBC_ERROR, "CannotSetReadOnlyAttr", {} } },
        { "row number", SQL_ATTR_ROW_NUMBER, 0, { "HY092", ODBC_ERROR, "CannotSetReadOnlyAttr", {} } },
        { "IRD", SQL_ATTR_IMP_ROW_DESC, 0, { "HY092", ODBC_ERROR, "CannotSetReadOnlyAttr", {} } },
        { "IPD", SQL_ATTR_IMP_PARAM_DESC, 0, { "HY092", ODBC_ERROR, "CannotSetReadOnlyAttr", {} } },
        { "enlist in DTC", SQL_ATTR_ENLIST_IN_DTC, 1, { "HYC00", ODBC_ERROR, "DTCNotSupported", {} } },
        { "enlist in XA", SQL_ATTR_ENLIST_IN_XA, 1, { "HYC00", ODBC_ERROR, "DTCNotSupported", {} } },
        { "translate lib", SQL_ATTR_TRANSLATE_LIB, 0,
          { "HY092", ODBC_ERROR, "InvalidAttrIdent", { "106" } } },
        { "translate option", SQL_ATTR_TRANSLATE_OPTION, 1,
          { "HY092", ODBC_ERROR, "InvalidAttrIdent", { "107" } } },
        { "enable auto IPD, ODBC 3", SQL_ATTR_ENABLE_AUTO_IPD, 1,
          { "HY092", ODBC_ERROR, "InvalidAttrIdent", { "15" } } },
        { "ARD, ODBC 3", SQL_ATTR_APP_ROW_DESC, 0,
          { "HY092", ODBC_ERROR, "InvalidAttrIdent", { "10010" } } },
        { "APD, ODBC 3", SQL_ATTR_APP_PARAM_DESC, 0,
          { "HY092", ODBC_ERROR, "InvalidAttrIdent", { "10011" } } },
        { "unknown id", UNKNOWN_ATTRIBUTE, 0,
          { "HY092", ODBC_ERROR, "InvalidAttrIdent", { "9999" } } },
        { "credentials are read-only", SQL_ATTR_CREDENTIALS, 0,
          { "HY092", ODBC_ERROR, "InvalidAttrIdent", { "122" } } },
        { "reset with 0", SQL_ATTR_RESET_CONNECTION, 0, { "HY024", ODBC_ERROR, "InvalidAttrVal", {} } },
        { "concurrency other than read-only", SQL_ATTR_CONCURRENCY, SQL_CONCUR_LOCK,
          { "HY024", ODBC_ERROR, "InvalidAttrVal", {} } },
        { "bookmarks on", SQL_ATTR_USE_BOOKMARKS, SQL_UB_ON,
          { "HY024", ODBC_ERROR, "InvalidAttrVal", {} } },
        { "a scrollable cursor", SQL_ATTR_CURSOR_SCROLLABLE, SQL_SCROLLABLE,
          { "HYC00", ODBC_ERROR, "ScrollableCursorNotSupported", {} } },
        { "scrollability 2", SQL_ATTR_CURSOR_SCROLLABLE, 2, { "HY024", ODBC_ERROR, "InvalidAttrVal", {} } },
        { "isolation without a similar value", SQL_ATTR_TXN_ISOLATION, SQL_TXN_REPEATABLE_READ,
          { "HY024", ODBC_ERROR, "InvalidAttrVal", {} } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        ExpectError([&] { Set(c.m_attribute, c.m_value); }, c.m_error);
        // Neither count is cleared between the cases, so one wrong notification or record fails
        // its own case and all that follow. The error travels as the exception alone: the store
        // posts no record for it.
        EXPECT_EQ(0u, Notified());
        EXPECT_EQ(0, CountOf(m_diagnostics));
    }
    EXPECT_EQ(0u, Read(SQL_ATTR_METADATA_ID));
    EXPECT_EQ(0u, Read(SQL_ATTR_ASYNC_ENABLE));
    // The isolation level is still the initial one, so the refused repeatable read left no trace
    // in the driver connection.
    EXPECT_EQ(static_cast<std::uint64_t>(SQL_TXN_READ_UNCOMMITTED), Read(SQL_ATTR_TXN_ISOLATION));
    // The refused value 2 for asynchronous execution must not have reached the owner's mode, nor
    // the refused reset with 0 the driver connection.
    EXPECT_EQ(0, m_owner->m_modeSwitches);
    EXPECT_EQ(0, m_rurConnection->m_resets);
    EXPECT_TRUE(WasLogged("LogInfo:Invalid attribute: 9999"));
}

TEST_F(ConnectionAttributesTest, RefusedGetsAndAttributesWithoutValue)
{
    struct Case
    {
        const char* m_name;
        SQLINTEGER m_attribute;
        ExpectedError m_error;
    };
    // The parameter is not always the number of the attribute asked for in plain sight: the reset
    // attribute is reported by its name, and "0" for the query timeout is simply the value of
    // SQL_ATTR_QUERY_TIMEOUT.
    const Case cases[] = {
        { "ANSI app", SQL_ATTR_ANSI_APP, { "HY092", ODBC_ERROR, "InvalidAttrIdent", { "115" } } },
        { "reset", SQL_ATTR_RESET_CONNECTION,
          { "HY092", ODBC_ERROR, "InvalidAttrIdent", { "SQL_ATTR_RESET_CONNECTION" } } },
        { "enlist in DTC", SQL_ATTR_ENLIST_IN_DTC, { "HYC00", ODBC_ERROR, "DTCNotSupported", {} } },
        { "enlist in XA", SQL_ATTR_ENLIST_IN_XA, { "HYC00", ODBC_ERROR, "DTCNotSupported", {} } },
        { "query timeout never set", SQL_ATTR_QUERY_TIMEOUT,
          { "HY092", ODBC_ERROR, "InvalidAttrIdent", { "0" } } },
        { "unknown id", UNKNOWN_ATTRIBUTE, { "HY092", ODBC_ERROR, "InvalidAttrIdent", { "9999" } } },
    };
    // Setting SQL_ATTR_ANSI_APP is allowed; only reading it back is not.
    Set(SQL_ATTR_ANSI_APP, 1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        // GetAttribute throws before Read looks at the length or the buffer, so the returned value
        // can be ignored.
        ExpectError([&] { Read(c.m_attribute); }, c.m_error);
    }
    // The value did arrive in the driver connection, as a signed 32-bit 1. The refusal above
    // therefore concerns reading alone.
    EXPECT_EQ(1, m_rurConnection->GetProperty(Vireo::RUR::RUR_CONN_ANSI_APP)->GetInt32Value());
}

TEST_F(ConnectionAttributesTest, TheStoreKeepsItsOwnAttributesAndTheRURConnectionTheOthers)
{
    Set(SQL_ATTR_METADATA_ID, 1);
    EXPECT_EQ(1u, Read(SQL_ATTR_METADATA_ID));
    Set(SQL_ATTR_ACCESS_MODE, SQL_MODE_READ_ONLY);
    // Asks the driver connection directly; a copy held by the store would satisfy the Read below
    // but not this line.
    EXPECT_EQ(static_cast<vireo_uint32>(SQL_MODE_READ_ONLY),
              m_rurConnection->GetProperty(Vireo::RUR::RUR_CONN_ACCESS_MODE)->GetUInt32Value());
    EXPECT_EQ(static_cast<std::uint64_t>(SQL_MODE_READ_ONLY), Read(SQL_ATTR_ACCESS_MODE));
    Set(CUSTOM_ATTRIBUTE, 42);
    // Shows the whole route of a driver-defined attribute: the driver connection claims the id,
    // names its type, and receives a 32-bit 42 that it then owns.
    EXPECT_EQ(42u, m_rurConnection->m_custom->GetUInt32Value());
    EXPECT_EQ(42u, Read(CUSTOM_ATTRIBUTE));
    EXPECT_TRUE(m_store->IsCustomAttribute(CUSTOM_ATTRIBUTE));
    EXPECT_EQ(ATTR_UINT32, m_store->GetCustomAttributeType(CUSTOM_ATTRIBUTE));
    // An id the driver does not claim raises an error here instead of yielding some default type.
    ExpectError([&] { m_store->GetCustomAttributeType(UNKNOWN_ATTRIBUTE); },
                { "HY092", ODBC_ERROR, "InvalidAttrIdent", { "9999" } });

    // Each set reaches both listeners with the value exactly as passed.
    ASSERT_EQ(3u, m_first.m_calls.size());
    // ASSERT rather than EXPECT, because the lines below index the third call and would read past
    // the end of a shorter list.
    ASSERT_EQ(3u, m_second.m_calls.size());
    EXPECT_EQ(CUSTOM_ATTRIBUTE, m_second.m_calls[2].m_attribute);
    EXPECT_EQ(AsValue(42), m_second.m_calls[2].m_value);
    EXPECT_EQ(SQL_IS_UINTEGER, m_second.m_calls[2].m_length);

    // A string attribute travels as driver-manager text with byte lengths.
    const std::u16string catalog = u"sales";
    // The cast is needed because ODBC declares the value as a non-const pointer. SQL_NTS makes the
    // store find the end of the text by its terminator.
    m_store->SetAttribute(SQL_ATTR_CURRENT_CATALOG, const_cast<char16_t*>(catalog.c_str()), SQL_NTS);
    EXPECT_EQ("sales", ReadText(SQL_ATTR_CURRENT_CATALOG));
}

TEST_F(ConnectionAttributesTest, ASimilarValueReplacesAnUnsupportedOneWithAWarning)
{
    // Traced with numbers: 8 is not supported, the driver connection offers 2, the store keeps 2
    // and posts 01S02. The call itself returns normally, without an exception.
    Set(SQL_ATTR_TXN_ISOLATION, SQL_TXN_SERIALIZABLE);
    EXPECT_EQ(static_cast<std::uint64_t>(SQL_TXN_READ_COMMITTED), Read(SQL_ATTR_TXN_ISOLATION));
    ASSERT_EQ(1, CountOf(m_diagnostics));
    EXPECT_EQ("01S02", ReadRec(m_diagnostics, 1).m_sqlState);
    EXPECT_NE(std::string::npos, ReadRec(m_diagnostics, 1).m_message.find("OptAttrValChangedWarn"));
    // The statements hear what the application asked for.
    ASSERT_EQ(1u, Notified());
    EXPECT_EQ(AsValue(SQL_TXN_SERIALIZABLE), m_first.m_calls[0].m_value);
}

TEST_F(ConnectionAttributesTest, AStatementAttributeSetOnTheConnectionReachesEveryStatement)
{
    // A local listener has to be unregistered before it goes out of scope, or the next
    // notification would use a dangling pointer. Here it also shows that an unregistered listener
    // hears nothing.
    RecordingListener removed;
    m_store->RegisterListener(&removed);
    m_store->UnregisterListener(&removed);
    // False before the set: this is how a new statement can tell that the connection has no value
    // of its own for it.
    EXPECT_FALSE(m_store->IsConnectionAttributeSet(SQL_ATTR_QUERY_TIMEOUT));

    Set(SQL_ATTR_QUERY_TIMEOUT, 30);

    EXPECT_EQ(30u, Read(SQL_ATTR_QUERY_TIMEOUT));
    // The form without a buffer returns the stored object, whose type for this attribute has the
    // native width of an SQLULEN.
    EXPECT_EQ(30u, m_store->GetAttribute(SQL_ATTR_QUERY_TIMEOUT)->GetUIntNativeValue());
    EXPECT_TRUE(m_store->IsConnectionAttributeSet(SQL_ATTR_QUERY_TIMEOUT));
    for (RecordingListener* listener : { &m_first, &m_second })
    {
        ASSERT_EQ(1u, listener->m_calls.size());
        EXPECT_EQ(SQL_ATTR_QUERY_TIMEOUT, listener->m_calls[0].m_attribute);
        EXPECT_EQ(AsValue(30), listener->m_calls[0].m_value);
    }
    EXPECT_TRUE(removed.m_calls.empty());
    // Not an attribute the ODBC layer keeps for statements: a new statement
    // takes it through IsConnectionAttributeSet, not as an ODBC default.
    EXPECT_EQ(nullptr, m_store->GetODBCAttribute(SQL_ATTR_QUERY_TIMEOUT));
}

TEST_F(ConnectionAttributesTest, AScrollableCursorTypeIsAnsweredWithAWarningAndNotStored)
{
    // In contrast to the isolation level, the warning here comes without a stored replacement:
    // nothing is kept, no statement is told, and a later read finds no value.
    Set(SQL_ATTR_CURSOR_TYPE, SQL_CURSOR_STATIC);
    ASSERT_EQ(1, CountOf(m_diagnostics));
    EXPECT_EQ("01S02", ReadRec(m_diagnostics, 1).m_sqlState);
    EXPECT_EQ(0u, Notified());
    EXPECT_FALSE(m_store->IsConnectionAttributeSet(SQL_ATTR_CURSOR_TYPE));
    EXPECT_EQ(nullptr, m_store->GetODBCAttribute(SQL_ATTR_CURSOR_TYPE));
    // The parameter "6" is the number of SQL_ATTR_CURSOR_TYPE.
    ExpectError([&] { Read(SQL_ATTR_CURSOR_TYPE); },
                { "HY092", ODBC_ERROR, "InvalidAttrIdent", { "6" } });

    // Forward-only is 0, the same as the standard default, and is still stored and passed on: a
    // set counts even when it changes nothing for a statement.
    Set(SQL_ATTR_CURSOR_TYPE, SQL_CURSOR_FORWARD_ONLY);
    EXPECT_EQ(1u, Notified());
    ASSERT_NE(nullptr, m_store->GetODBCAttribute(SQL_ATTR_CURSOR_TYPE));
    EXPECT_EQ(0u, m_store->GetODBCAttribute(SQL_ATTR_CURSOR_TYPE)->GetUIntNativeValue());
    // GetODBCAttribute has three outcomes: the value if one was set, null for a known attribute
    // without one, and an exception for an unknown id.
    ExpectError([&] { m_store->GetODBCAttribute(UNKNOWN_ATTRIBUTE); },
                { "HY092", ODBC_ERROR, "InvalidAttrIdent", { "9999" } });

    // What the statements have is accepted.
    Set(SQL_ATTR_CURSOR_SCROLLABLE, SQL_NONSCROLLABLE);
    EXPECT_EQ(2u, Notified());
    ASSERT_NE(nullptr, m_store->GetODBCAttribute(SQL_ATTR_CURSOR_SCROLLABLE));
    EXPECT_EQ(static_cast<vireo_unsigned_native>(SQL_NONSCROLLABLE),
              m_store->GetODBCAttribute(SQL_ATTR_CURSOR_SCROLLABLE)->GetUIntNativeValue());
}

TEST_F(ConnectionAttributesTest, DescriptorAttributesAreKeptForODBC2Applications)
{
    // The store already exists at this point, so it must look up the version when the attribute is
    // set, not when it is constructed.
    m_diagnostics.SetODBCVersion(SQL_OV_ODBC2);
    Set(SQL_ATTR_APP_ROW_DESC, 0x1000);
    // The value is an arbitrary number with no descriptor behind it. The store keeps it as a plain
    // pointer value and does not resolve it here.
    EXPECT_EQ(0x1000u, m_store->GetAttribute(SQL_ATTR_APP_ROW_DESC)->GetPointerValue());
    EXPECT_TRUE(m_store->IsConnectionAttributeSet(SQL_ATTR_APP_ROW_DESC));
    EXPECT_EQ(1u, Notified());
}

TEST_F(ConnectionAttributesTest, AsynchronousStatementsFollowTheAttributeUnlessDisabledDriverWide)
{
    Driver::s_disableOdbcAsyncExecution = true;
    // The driver-wide switch wins over what the data source can do: the set fails, the reason is
    // logged, and both the attribute and the owner's mode stay off.
    ExpectError([&] { Set(SQL_ATTR_ASYNC_ENABLE, SQL_ASYNC_ENABLE_ON); },
                { "HYC00", ODBC_ERROR, "SetAsyncEnabNotSupported", {} });
    EXPECT_TRUE(WasLogged(ASYNC_DISABLED_LINE));
    EXPECT_FALSE(m_owner->m_asyncStatements);
    EXPECT_EQ(0, m_owner->m_modeSwitches);
    EXPECT_EQ(0u, Read(SQL_ATTR_ASYNC_ENABLE));
    Set(SQL_ATTR_ASYNC_ENABLE, SQL_ASYNC_ENABLE_OFF);
    // Switching off is accepted even while the feature is disabled. The mode was off already, so
    // the owner is not called.
    EXPECT_EQ(0, m_owner->m_modeSwitches);

    Driver::s_disableOdbcAsyncExecution = false;
    Set(SQL_ATTR_ASYNC_ENABLE, SQL_ASYNC_ENABLE_ON);
    Set(SQL_ATTR_ASYNC_ENABLE, SQL_ASYNC_ENABLE_ON);
    EXPECT_TRUE(m_owner->m_asyncStatements);
    // The second ON changes nothing, so the owner was called once for two sets.
    EXPECT_EQ(1, m_owner->m_modeSwitches);
    // An SQLULEN, whole on every width.
    unsigned char buffer[sizeof(SQLULEN) + 1];
    // Filling with 0xFF exposes two mistakes: a write of only half the SQLULEN leaves 0xFF in its
    // upper bytes, and a write that is too long overwrites the extra last byte, which is checked
    // below.
    std::memset(buffer, 0xFF, sizeof(buffer));
    SQLINTEGER length = -1;
    m_store->GetAttribute(SQL_ATTR_ASYNC_ENABLE, buffer, sizeof(buffer), &length);
    EXPECT_EQ(static_cast<SQLINTEGER>(sizeof(SQLULEN)), length);
    SQLULEN value = 0;
    std::memcpy(&value, buffer, sizeof(value));
    EXPECT_EQ(static_cast<SQLULEN>(SQL_ASYNC_ENABLE_ON), value);
    EXPECT_EQ(0xFF, buffer[sizeof(SQLULEN)]);

    // A source without asynchronous execution refuses it before anything else.
    Set(SQL_ATTR_ASYNC_ENABLE, SQL_ASYNC_ENABLE_OFF);
    // The driver-wide switch is off again here, so the refusal that follows can only come from the
    // data source's answer.
    m_owner->SetInfo(SQL_ASYNC_MODE, SQL_AM_NONE);
    ExpectError([&] { Set(SQL_ATTR_ASYNC_ENABLE, SQL_ASYNC_ENABLE_ON); },
                { "HYC00", ODBC_ERROR, "SetAsyncEnabNotSupported", {} });
    EXPECT_FALSE(m_owner->m_asyncStatements);
}

TEST_F(ConnectionAttributesTest, OnlyTheValueOneEnablesAsynchronousConnectionFunctions)
{
    // Unlike SQL_ATTR_ASYNC_ENABLE, which refuses 2, this attribute accepts and returns a value
    // such as 5. It just does not count as enabled, because only 1 does.
    Set(SQL_ATTR_ASYNC_DBC_FUNCTIONS_ENABLE, 5);
    EXPECT_EQ(5u, Read(SQL_ATTR_ASYNC_DBC_FUNCTIONS_ENABLE));
    EXPECT_FALSE(m_owner->IsAsyncEnabled());

    Set(SQL_ATTR_ASYNC_DBC_FUNCTIONS_ENABLE, SQL_ASYNC_DBC_ENABLE_ON);
    EXPECT_TRUE(m_owner->IsAsyncEnabled());
    Set(SQL_ATTR_ASYNC_DBC_FUNCTIONS_ENABLE, SQL_ASYNC_DBC_ENABLE_OFF);
    EXPECT_FALSE(m_owner->IsAsyncEnabled());

    Driver::s_disableOdbcAsyncExecution = true;
    ExpectError([&] { Set(SQL_ATTR_ASYNC_DBC_FUNCTIONS_ENABLE, SQL_ASYNC_DBC_ENABLE_ON); },
                { "HYC00", ODBC_ERROR, "SetAsyncEnabNotSupported", {} });
    // Cleared before the info value is changed, so that each of the two refusals has exactly one
    // possible cause.
    Driver::s_disableOdbcAsyncExecution = false;
    m_owner->SetInfo(SQL_ASYNC_DBC_FUNCTIONS, SQL_ASYNC_DBC_NOT_CAPABLE);
    ExpectError([&] { Set(SQL_ATTR_ASYNC_DBC_FUNCTIONS_ENABLE, SQL_ASYNC_DBC_ENABLE_ON); },
                { "HYC00", ODBC_ERROR, "SetAsyncEnabNotSupported", {} });
    EXPECT_FALSE(m_owner->IsAsyncEnabled());
    // The value is still the OFF from before the two refused sets.
    EXPECT_EQ(0u, Read(SQL_ATTR_ASYNC_DBC_FUNCTIONS_ENABLE));
}

TEST_F(ConnectionAttributesTest, AResetIsRefusedWithStatementsAndOtherwiseRestoresTheDefaults)
{
    // Gives the reset something to undo in each place: the store's own values, the owner's two
    // flags and a property of the driver connection. The query timeout is there as the one value
    // that must survive.
    Set(SQL_ATTR_METADATA_ID, 1);
    Set(SQL_ATTR_ASYNC_ENABLE, SQL_ASYNC_ENABLE_ON);
    Set(SQL_ATTR_ASYNC_DBC_FUNCTIONS_ENABLE, SQL_ASYNC_DBC_ENABLE_ON);
    Set(SQL_ATTR_ACCESS_MODE, SQL_MODE_READ_ONLY);
    Set(SQL_ATTR_QUERY_TIMEOUT, 30);

    m_owner->m_hasStatements = true;
    // The check for statements comes before any change: the driver connection is not reset, and
    // the metadata id keeps its 1.
    ExpectError([&] { Set(SQL_ATTR_RESET_CONNECTION, SQL_RESET_CONNECTION_YES); },
                { "HY000", ODBC_ERROR, "GenErr1",
                  { "SQL_ATTR_RESET_CONNECTION set when the connection has active statements." } });
    EXPECT_EQ(0, m_rurConnection->m_resets);
    EXPECT_EQ(1u, Read(SQL_ATTR_METADATA_ID));

    m_owner->m_hasStatements = false;
    Set(SQL_ATTR_RESET_CONNECTION, SQL_RESET_CONNECTION_YES);
    // The fake counts the call and restores nothing itself, so the defaults read below have been
    // put back by the code around it.
    EXPECT_EQ(1, m_rurConnection->m_resets);
    EXPECT_EQ(0u, Read(SQL_ATTR_METADATA_ID));
    EXPECT_EQ(0u, Read(SQL_ATTR_ASYNC_ENABLE));
    EXPECT_EQ(0u, Read(SQL_ATTR_ASYNC_DBC_FUNCTIONS_ENABLE));
    EXPECT_EQ(static_cast<std::uint64_t>(SQL_MODE_READ_WRITE), Read(SQL_ATTR_ACCESS_MODE));
    // The flags agree with the attributes again.
    EXPECT_FALSE(m_owner->m_asyncStatements);
    EXPECT_FALSE(m_owner->IsAsyncEnabled());
    // Statement attributes set on the connection are not connection state.
    EXPECT_EQ(30u, Read(SQL_ATTR_QUERY_TIMEOUT));
    // A successful reset leaves no value behind. The attribute stays one that can be set but not
    // read.
    ExpectError([&] { Read(SQL_ATTR_RESET_CONNECTION); },
                { "HY092", ODBC_ERROR, "InvalidAttrIdent", { "SQL_ATTR_RESET_CONNECTION" } });
}

TEST_F(ConnectionAttributesTest, CredentialsReadTheMaskedConnectionString)
{
    const char* const clear = "DSN=lake;UID=ann;PWD=s3cret;Token=abc";
    const char* const masked = "DSN=lake;UID=ann;PWD=***;Token=***";
    m_rurConnection->SetProperty(Vireo::RUR::RUR_CONN_CONNECTION_STRING,
                                 AttributeData::MakeNewWStringAttributeData(vireo_wstring(clear)));
    // Still empty although the driver connection already holds the full string: the answer comes
    // from the owner's masked string only.
    EXPECT_EQ("", ReadText(SQL_ATTR_CREDENTIALS));
    m_owner->m_masked.reset(AttributeData::MakeNewWStringAttributeData(vireo_wstring(masked)));

    EXPECT_EQ(masked, ReadText(SQL_ATTR_CREDENTIALS));
    // Both ways of reading, with a buffer and by value, have to give the masked text; masking just
    // one of them would let the other return the full string.
    EXPECT_EQ(masked, Narrow(m_store->GetAttribute(SQL_ATTR_CREDENTIALS)->GetWStringValue()));
    // The driver connection keeps its own string unmasked, so masking must not write back into
    // that property.
    EXPECT_EQ(clear, Narrow(m_rurConnection->GetProperty(Vireo::RUR::RUR_CONN_CONNECTION_STRING)
                                ->GetWStringValue()));

    // After a disconnect the connection keeps a null string.
    m_owner->m_masked.reset(AttributeData::MakeNewWStringAttributeData(vireo_wstring()));
    // A null string is not the same object state as the empty one, yet it has to read as an empty,
    // terminated text with length 0.
    EXPECT_EQ("", ReadText(SQL_ATTR_CREDENTIALS));
}

TEST_F(ConnectionAttributesTest, IsConnectionAttributeSetFollowsTheValuesKeptHere)
{
    struct Case
    {
        const char* m_name;
        SQLINTEGER m_attribute;
        bool m_isSet;
    };
    // Both attributes are set successfully, but only the first is kept in the store. Autocommit
    // goes to the driver connection, and so the answer for it below is false.
    Set(SQL_ATTR_MAX_ROWS, 10);
    Set(SQL_ATTR_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF);
    const Case cases[] = {
        { "a default kept here", SQL_ATTR_METADATA_ID, true },
        { "a statement attribute set here", SQL_ATTR_MAX_ROWS, true },
        { "a statement attribute never set", SQL_ATTR_MAX_LENGTH, false },
        { "a RUR connection property", SQL_ATTR_AUTOCOMMIT, false },
        { "a driver-defined attribute outside the table", CUSTOM_ATTRIBUTE, false },
        { "an unknown id", UNKNOWN_ATTRIBUTE, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        // The question is whether the store itself holds a value, be it a default or one set by
        // the application. An unknown id gives false here and no exception.
        EXPECT_EQ(c.m_isSet, m_store->IsConnectionAttributeSet(c.m_attribute));
    }
}

// A statement may be allocated on one thread while another sets an
// attribute: registration waits for a running notification, so the list
// never changes under it.
TEST_F(ConnectionAttributesTest, RegistrationWaitsForARunningNotification)
{
    // Stops a notification halfway. m_entered tells the test that the call is running, and
    // m_released lets it finish; both are guarded by m_mutex.
    class BlockingListener : public IAttributeChangedListener
    {
    public:
        void AttributeChanged(SQLINTEGER, SQLPOINTER, SQLINTEGER) override
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_entered = true;
            m_changed.notify_all();
            // Waiting gives up the mutex, so the test can take it while the call is held. The
            // condition is checked again on each wake-up, and it lets the call pass at once if
            // m_released is already true.
            m_changed.wait(lock, [this] { return m_released; });
        }

        std::mutex m_mutex;
        std::condition_variable m_changed;
        bool m_entered = false;
        bool m_released = false;
    };
    BlockingListener blocking;
    RecordingListener late;
    m_store->UnregisterListener(&m_first);
    m_store->UnregisterListener(&m_second);
    m_store->RegisterListener(&blocking);

    // Set notifies on the calling thread, so this thread stays inside AttributeChanged until it is
    // released.
    std::thread setter([&] { Set(SQL_ATTR_METADATA_ID, 1); });
    {
        std::unique_lock<std::mutex> lock(blocking.m_mutex);
        // Makes sure that the notification is running before the registration starts. The limit of
        // ten seconds turns a notification that never comes into a failure instead of a hang.
        ASSERT_TRUE(blocking.m_changed.wait_for(lock, std::chrono::seconds(10),
                                                [&] { return blocking.m_entered; }));
    }
    // Atomic because the registering thread sets it without holding the listener's mutex.
    std::atomic<bool> registered(false);
    std::thread registrar([&] {
        m_store->RegisterListener(&late);
        registered = true;
        blocking.m_changed.notify_all();
    });
    {
        // The fault would show as a registration that completes now.
        std::unique_lock<std::mutex> lock(blocking.m_mutex);
        // A timeout is the expected result: wait_for then returns the condition, which is false as
        // long as the registration is blocked. If the registration got through, the notify_all in
        // its thread would end the wait early. The mutex is free during the wait.
        EXPECT_FALSE(blocking.m_changed.wait_for(lock, std::chrono::milliseconds(200),
                                                 [&] { return registered.load(); }));
        // Once released, the setting thread leaves the notification, and only then can the
        // registration go on.
        blocking.m_released = true;
        blocking.m_changed.notify_all();
    }
    // After both joins no other thread uses the listeners, so the rest of the test can read them
    // without a lock.
    setter.join();
    registrar.join();
    EXPECT_TRUE(registered);
    // The newcomer does not hear of the change that was being announced while it waited.
    EXPECT_TRUE(late.m_calls.empty());
    // The blocking listener is still registered but returns at once, as m_released stays true. The
    // late one hears its first change.
    Set(SQL_ATTR_METADATA_ID, 0);
    EXPECT_EQ(1u, late.m_calls.size());
}
