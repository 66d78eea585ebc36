// The statement attribute store over real statement and connection handles
// of a started driver: the table of attributes, the descriptor-backed ones,
// values replaced while a cursor is open, and what a statement takes from
// its connection. Its own process: the driver installs process-wide
// singletons.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ODBC/AppDescriptor.h"
#include "ODBC/ConnectionAttributes.h"
#include "ODBC/DescriptorHelper.h"
#include "ODBC/Connection/isolated/ConnectionTestFixture.h"
#include "ODBC/StatementAttributes.h"
#include "ODBC/StatementAttributesInfo.h"
#include "RUR/ODBCSemantics.h"
#include "RUR/RURDriverPropertyKey.h"
#include "RUR/RURStmtPropertyKey.h"
#include "support/TestDriver/TestRURStatement.h"

using namespace ConnectionTestFixture;
using RURTestHelpers::ExpectError;

namespace
{
    // Answers whether a statement property may change under an open cursor
    // as the test says.
    class SteeredSemantics : public ODBCSemantics
    {
    public:
        // Ignores its arguments and gives the same answer for every property, so a test decides
        // the case with a single flag.
        bool CanBeChangedWhileCursorOpened(IStatement&, RURStmtPropertyKey,
                                           const AttributeData&) const override
        {
            return s_canChangeWhileOpen;
        }

        // Static because the driver gets its semantics object from a factory and the tests hold no
        // pointer to it.
        static bool s_canChangeWhileOpen;
    };

    bool SteeredSemantics::s_canChangeWhileOpen = true;

    // Hears what the statement store passes on.
    class ChangeRecorder : public IAttributeChangedListener
    {
    public:
        // Records only which attribute changed. The tests read the values from the statement
        // instead.
        void AttributeChanged(SQLINTEGER in_attribute, SQLPOINTER, SQLINTEGER) override
        {
            m_changed.push_back(in_attribute);
        }

        std::vector<SQLINTEGER> m_changed;
    };

    // The driver does not know this id until a test declares it on the driver statement. One test
    // declares it and another relies on it being unknown.
    const SQLINTEGER CUSTOM_ATTRIBUTE = 1234;

    // A SQLRETURN with the one record's SQLSTATE and key (empty without a
    // record).
    struct Outcome
    {
        SQLRETURN m_result;
        std::string m_state;
        std::string m_key;
    };

    class StatementAttributesTest : public ConnectionFixture
    {
    protected:
        void SetUp() override
        {
            // The settings and the plan below must be in place before Start(), as the driver is
            // started with them. Set is called by its qualified name because the Set overloads of
            // this class hide the one inherited from DriverFixture.
            DriverFixture::SetUp();
            // Generated handles: a value that names no descriptor is told
            // apart from one that does.
            DriverFixture::Set("EnableODBCHandleValidation", "1");
            // No driver manager loaded the test: DSN entries are read through
            // the installer library named here.
            DriverFixture::Set("ODBCInstLib", "libodbcinst.so.2");
            // The flag is static and outlives a test, so a false left by an earlier test would
            // otherwise carry over.
            SteeredSemantics::s_canChangeWhileOpen = true;
            GetTestDriverPlan().m_makeSemantics = [] { return new SteeredSemantics(); };
            m_environment = Start();
            m_connection = &Connected();
            m_statement = &NewStatement(*m_connection);
        }

        void TearDown() override
        {
            VireoSettingReader::SetSetting("EnableODBCHandleValidation", "", true);
            ConnectionFixture::TearDown();
        }

        // in_configure is passed on before the connect, so a case can alter the driver's
        // connection, for example take away a property, before a statement depends on it.
        Connection& Connected(std::function<void(TestRURConnection&)> in_configure = {})
        {
            Connection& connection = NewConnection(in_configure);
            // EXPECT and not ASSERT, because ASSERT returns without a value and so does not
            // compile in a function that returns one.
            EXPECT_EQ(SQL_SUCCESS, DriverConnect(connection));
            return connection;
        }

        static Statement& NewStatement(Connection& in_connection)
        {
            return StatementOf(AllocateStatement(in_connection));
        }

        // The cast is unchecked. It holds because the statements under test come from the test
        // driver.
        static TestRURStatement& RUROf(Statement& in_statement)
        {
            return *static_cast<TestRURStatement*>(in_statement.GetRURStatement());
        }

        // Makes the set through the statement's ODBC entry point, so an error arrives as a return
        // code with a diagnostic record and not as an exception.
        static Outcome Set(Statement& in_statement, SQLINTEGER in_attribute, SQLPOINTER in_value,
                           SQLINTEGER in_length = SQL_IS_UINTEGER)
        {
            Outcome outcome = { in_statement.SQLSetStmtAttrW(in_attribute, in_value, in_length), "",
                                "" };
            // Without a record the state and the key stay empty, which is how the expected outcome
            // of a plain success is written.
            if (0 < DiagTestDoubles::CountOf(in_statement.GetDiagManager()))
            {
                const auto record = OnlyRecord(in_statement.GetDiagManager());
                outcome.m_state = record.first;
                // "<locale>:<key>(...)"
                const std::string& message = record.second;
                // For "en-US:RowsetSizeNotInRange(...)" the colon is at 5, so the key starts at 6,
                // and the parenthesis at 26 gives a length of 20. Without a colon npos + 1 wraps
                // to 0 and the key starts at the beginning; without a parenthesis it runs to the
                // end.
                const std::size_t start = message.find(':') + 1;
                outcome.m_key = message.substr(start, message.find('(') - start);
            }
            return outcome;
        }

        // Lets integer values be written without a cast to a pointer. A bare literal 0 converts
        // equally well to SQLPOINTER and to SQLULEN, so callers write SQLULEN(0) to avoid an
        // ambiguous call.
        static Outcome Set(Statement& in_statement, SQLINTEGER in_attribute, SQLULEN in_value)
        {
            return Set(in_statement, in_attribute, reinterpret_cast<SQLPOINTER>(in_value));
        }

        // The buffer form into an SQLULEN first filled with in_fill bytes.
        static SQLULEN Get(Statement& in_statement, SQLINTEGER in_attribute,
                           unsigned char in_fill = 0, SQLINTEGER* out_length = nullptr)
        {
            SQLULEN value;
            // With a fill of 0xFF, bytes that the store leaves alone become visible: if just 4 of
            // 8 bytes were written, 7 would read as 0xFFFFFFFF00000007 on a little-endian machine.
            std::memset(&value, in_fill, sizeof(value));
            // Asks the store directly, not through the ODBC entry point, so a refused read would
            // show as an exception.
            in_statement.GetAttributes()->GetAttribute(in_attribute, &value, sizeof(value), out_length);
            return value;
        }

        static SQLHANDLE GetHandle(Statement& in_statement, SQLINTEGER in_attribute)
        {
            SQLHANDLE handle = nullptr;
            in_statement.GetAttributes()->GetAttribute(in_attribute, &handle, sizeof(handle), nullptr);
            return handle;
        }

        // An explicit descriptor is one that the application allocates on a connection, in
        // contrast to the implicit ones that come with each statement.
        static SQLHANDLE NewExplicitDescriptor(Connection& in_connection)
        {
            SQLHANDLE handle = nullptr;
            EXPECT_EQ(SQL_SUCCESS, in_connection.SQLAllocHandle(SQL_HANDLE_DESC,
                                                                in_connection.GetHandle(), &handle));
            return handle;
        }

        Connection* m_connection = nullptr;
        Statement* m_statement = nullptr;
    };

    void ExpectOutcome(const Outcome& in_expected, const Outcome& in_actual)
    {
        EXPECT_EQ(in_expected.m_result, in_actual.m_result);
        EXPECT_EQ(in_expected.m_state, in_actual.m_state);
        EXPECT_EQ(in_expected.m_key, in_actual.m_key);
    }
}

// All cases run in order on one statement, so a refused set is checked against the value left by
// the cases before it. Metadata id 2 expects 0 only because it comes before metadata id 1; moving
// a case can change what is expected of others.
TEST_F(StatementAttributesTest, TheTableOfStatementAttributes)
{
    // Has to come before the cases, since the id is refused as long as it is undeclared. The
    // property starts at 1, so the 5 read back later comes from the set.
    RUROf(*m_statement).DeclareCustomProperty(CUSTOM_ATTRIBUTE,
                                              AttributeData::MakeNewUInt32AttributeData(1));
    const Outcome ok = { SQL_SUCCESS, "", "" };
    const Outcome invalidValue = { SQL_ERROR, "HY024", "InvalidAttrVal" };
    const struct
    {
        const char* m_name;
        SQLINTEGER m_attribute;
        SQLULEN m_value;
        Outcome m_outcome;
        // The value read back after the attempt, whatever its outcome: the new one, the
        // replacement, or the one that stayed in place.
        SQLULEN m_stored;
    } cases[] = {
        { "keyset cursor", SQL_ATTR_CURSOR_TYPE, SQL_CURSOR_KEYSET_DRIVEN,
          { SQL_SUCCESS_WITH_INFO, "01S02", "OptAttrValChangedWarn" }, SQL_CURSOR_FORWARD_ONLY },
        { "forward-only cursor", SQL_ATTR_CURSOR_TYPE, SQL_CURSOR_FORWARD_ONLY, ok, 0 },
        { "lock concurrency", SQL_ATTR_CONCURRENCY, SQL_CONCUR_LOCK, invalidValue, SQL_CONCUR_READ_ONLY },
        { "read-only concurrency", SQL_ATTR_CONCURRENCY, SQL_CONCUR_READ_ONLY, ok, 1 },
        { "unspecified sensitivity", SQL_ATTR_CURSOR_SENSITIVITY, SQL_UNSPECIFIED, invalidValue, 0 },
        { "insensitive", SQL_ATTR_CURSOR_SENSITIVITY, SQL_INSENSITIVE, ok, SQL_INSENSITIVE },
        { "bookmarks", SQL_ATTR_USE_BOOKMARKS, SQL_UB_ON, invalidValue, SQL_UB_OFF },
        // Refused outright: a client takes any success for a cursor that
        // scrolls.
        { "scrollable", SQL_ATTR_CURSOR_SCROLLABLE, SQL_SCROLLABLE,
          { SQL_ERROR, "HYC00", "ScrollableCursorNotSupported" }, SQL_NONSCROLLABLE },
        { "scrollable 2", SQL_ATTR_CURSOR_SCROLLABLE, 2, invalidValue, SQL_NONSCROLLABLE },
        { "non-scrollable", SQL_ATTR_CURSOR_SCROLLABLE, SQL_NONSCROLLABLE, ok, SQL_NONSCROLLABLE },
        { "static cursor", SQL_ATTR_CURSOR_TYPE, SQL_CURSOR_STATIC,
          { SQL_SUCCESS_WITH_INFO, "01S02", "OptAttrValChangedWarn" }, SQL_CURSOR_FORWARD_ONLY },
        { "metadata id 2", SQL_ATTR_METADATA_ID, 2, invalidValue, 0 },
        { "metadata id 1", SQL_ATTR_METADATA_ID, 1, ok, 1 },
        { "rowset size", SQL_ROWSET_SIZE, 5, ok, 5 },
        { "enable auto IPD 2", SQL_ATTR_ENABLE_AUTO_IPD, 2, invalidValue, 1 },
        { "row number", SQL_ATTR_ROW_NUMBER, 3, { SQL_ERROR, "HY092", "CannotSetReadOnlyAttr" }, 0 },
        { "max rows", SQL_ATTR_MAX_ROWS, 7, ok, 7 },
        { "max length", SQL_ATTR_MAX_LENGTH, 300, ok, 300 },
        { "query timeout", SQL_ATTR_QUERY_TIMEOUT, 30, ok, 30 },
        { "retrieve data off", SQL_ATTR_RETRIEVE_DATA, SQL_RD_OFF, ok, SQL_RD_OFF },
        { "no-scan 2 has no similar value", SQL_ATTR_NOSCAN, 2, invalidValue, SQL_NOSCAN_OFF },
        { "row array size", SQL_ATTR_ROW_ARRAY_SIZE, 10, ok, 10 },
        { "row bind type", SQL_ATTR_ROW_BIND_TYPE, 24, ok, 24 },
        { "paramset size", SQL_ATTR_PARAMSET_SIZE, 3, ok, 3 },
        { "driver-defined", CUSTOM_ATTRIBUTE, 5, ok, 5 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        // The outcome and the stored value are checked separately: the keyset cursor, for
        // instance, reports success with 01S02 and still leaves forward-only in place.
        ExpectOutcome(c.m_outcome, Set(*m_statement, c.m_attribute, c.m_value));
        EXPECT_EQ(c.m_stored, Get(*m_statement, c.m_attribute));
    }
}

// Covers two kinds of refusal. The implementation descriptors are known but cannot be replaced,
// hence HY017 with a message of their own; the other ids are not accepted as attributes at all,
// hence HY092.
TEST_F(StatementAttributesTest, IdentifiersThatCannotBeSet)
{
    const struct
    {
        const char* m_name;
        SQLINTEGER m_attribute;
        Outcome m_outcome;
    } cases[] = {
        { "implementation row descriptor", SQL_ATTR_IMP_ROW_DESC,
          { SQL_ERROR, "HY017", "CannotSetImpDescHandle" } },
        { "implementation parameter descriptor", SQL_ATTR_IMP_PARAM_DESC,
          { SQL_ERROR, "HY017", "CannotSetImpDescHandle" } },
        { "keyset size", SQL_ATTR_KEYSET_SIZE, { SQL_ERROR, "HY092", "InvalidAttrIdent" } },
        { "not driver-defined", CUSTOM_ATTRIBUTE, { SQL_ERROR, "HY092", "InvalidAttrIdent" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        ExpectOutcome(c.m_outcome, Set(*m_statement, c.m_attribute, SQLULEN(0)));
    }
    // 8 is the number of the keyset size attribute. The refused id appears in the log as a number,
    // not as a name.
    EXPECT_TRUE(Logged("Invalid attribute: 8"));
    EXPECT_TRUE(Logged("Invalid attribute: 1234"));
}

TEST_F(StatementAttributesTest, AsynchronousExecutionNeedsTheDriversSupport)
{
    // Changed after the statement was created and still decisive, so the store asks for the
    // driver's mode at the time of the set.
    RURDriver().SetProperty(RUR_DRIVER_ASYNC_MODE, AttributeData::MakeNewUInt32AttributeData(SQL_AM_NONE));
    ExpectOutcome({ SQL_ERROR, "HYC00", "SetAsyncEnabNotSupported" },
                  Set(*m_statement, SQL_ATTR_ASYNC_ENABLE, SQL_ASYNC_ENABLE_ON));
    // The attribute and the statement's own flag must agree: a refused set may not leave the flag
    // on.
    EXPECT_FALSE(m_statement->IsAsyncEnabled());
    RURDriver().SetProperty(RUR_DRIVER_ASYNC_MODE,
                            AttributeData::MakeNewUInt32AttributeData(SQL_AM_STATEMENT));
    ExpectOutcome({ SQL_SUCCESS, "", "" }, Set(*m_statement, SQL_ATTR_ASYNC_ENABLE, SQL_ASYNC_ENABLE_ON));
    EXPECT_TRUE(m_statement->IsAsyncEnabled());
    EXPECT_EQ(SQL_ASYNC_ENABLE_ON, Get(*m_statement, SQL_ATTR_ASYNC_ENABLE));
    ExpectOutcome({ SQL_SUCCESS, "", "" }, Set(*m_statement, SQL_ATTR_ASYNC_ENABLE, SQL_ASYNC_ENABLE_OFF));
    EXPECT_FALSE(m_statement->IsAsyncEnabled());
}

TEST_F(StatementAttributesTest, AutomaticIPDFollowsTheConnection)
{
    const struct
    {
        const char* m_name;
        // Applied to the driver's connection of the case, which is why each case opens a
        // connection of its own.
        std::function<void(TestRURConnection&)> m_configure;
        Outcome m_outcomeOfOne;
        Outcome m_outcomeOfZero;
    } cases[] = {
        { "connection without automatic IPD",
          [](TestRURConnection& c) {
              c.SetProperty(RUR_CONN_AUTO_IPD, AttributeData::MakeNewUInt32AttributeData(0));
          },
          { SQL_ERROR, "HYC00", "AutoPopIpdNotSupported" }, { SQL_SUCCESS, "", "" } },
        // Nothing can be checked against a property the driver lacks.
        { "connection without the property",
          [](TestRURConnection& c) { c.m_absentProperties.insert(RUR_CONN_AUTO_IPD); },
          { SQL_ERROR, "HY000", "ObtainCheckingConnAttrFailed" },
          { SQL_ERROR, "HY000", "ObtainCheckingConnAttrFailed" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        // The fixture's connection cannot serve here because it was connected with automatic IPD
        // available.
        Statement& statement = NewStatement(Connected(c.m_configure));
        // Both cases start at 0: a missing property counts as "not available" for the initial
        // value, though a later set reports it as an error.
        EXPECT_EQ(0u, Get(statement, SQL_ATTR_ENABLE_AUTO_IPD));
        ExpectOutcome(c.m_outcomeOfOne, Set(statement, SQL_ATTR_ENABLE_AUTO_IPD, SQLULEN(1)));
        // 0 asks for nothing the connection lacks, so it succeeds when the property says 0. If the
        // property is missing, even this harmless value fails, because the check itself cannot be
        // made.
        ExpectOutcome(c.m_outcomeOfZero, Set(statement, SQL_ATTR_ENABLE_AUTO_IPD, SQLULEN(0)));
    }
    // The default connection has it, and so its statements start with it on.
    EXPECT_EQ(1u, Get(*m_statement, SQL_ATTR_ENABLE_AUTO_IPD));
}

TEST_F(StatementAttributesTest, IntegersFillTheApplicationsSQLULEN)
{
    // Sets distinct non-zero values, so that a read from the wrong attribute or a value that was
    // never written would not pass by chance.
    ASSERT_EQ(SQL_SUCCESS, Set(*m_statement, SQL_ATTR_MAX_ROWS, SQLULEN(7)).m_result);
    ASSERT_EQ(SQL_SUCCESS, Set(*m_statement, SQL_ATTR_ROW_ARRAY_SIZE, SQLULEN(10)).m_result);
    ASSERT_EQ(SQL_SUCCESS, Set(*m_statement, SQL_ATTR_ROW_BIND_TYPE, SQLULEN(24)).m_result);
    // One attribute for each place a value can live: a property of the driver statement, the ODBC
    // layer alone, and two fields of the row descriptor.
    const struct
    {
        const char* m_name;
        SQLINTEGER m_attribute;
        SQLULEN m_expected;
    } cases[] = { { "RUR property", SQL_ATTR_MAX_ROWS, 7 },
                  { "ODBC-only", SQL_ATTR_CONCURRENCY, SQL_CONCUR_READ_ONLY },
                  { "descriptor array size", SQL_ATTR_ROW_ARRAY_SIZE, 10 },
                  { "descriptor bind type", SQL_ATTR_ROW_BIND_TYPE, 24 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        SQLINTEGER length = 0;
        // The 0xFF fill matters most for the descriptor fields. ODBC defines the bind type as a
        // 32-bit field, so copying it at its own width would leave the upper half of a 64-bit
        // SQLULEN filled.
        EXPECT_EQ(c.m_expected, Get(*m_statement, c.m_attribute, 0xFF, &length));
        EXPECT_EQ(static_cast<SQLINTEGER>(sizeof(SQLULEN)), length);
    }
    // The row array size is the descriptor's field.
    SQLULEN arraySize = 0;
    // Reads the field from the descriptor itself, which shows that the statement does not keep a
    // second copy that could drift apart from it.
    m_statement->GetARD()->GetHeaderField(SQL_DESC_ARRAY_SIZE, &arraySize, nullptr);
    EXPECT_EQ(10u, arraySize);
}

TEST_F(StatementAttributesTest, TheValueFormRefusesDescriptorBackedIdentifiers)
{
    ASSERT_EQ(SQL_SUCCESS, Set(*m_statement, SQL_ATTR_ROW_ARRAY_SIZE, SQLULEN(10)).m_result);
    for (SQLINTEGER attribute : { SQL_ATTR_ROW_ARRAY_SIZE, SQL_ATTR_APP_ROW_DESC })
    {
        SCOPED_TRACE(attribute);
        // The form without a buffer returns an object held by the store. For these attributes the
        // store holds none, because the value belongs to a descriptor, so it throws with the
        // attribute's number as the parameter.
        ExpectError([&] { m_statement->GetAttributes()->GetAttribute(attribute); },
                    { "HY092", ODBC_ERROR, "InvalidAttrIdent", { std::to_string(attribute) } });
    }
    // The refusal concerns the form of the call only: with a buffer the same attribute is
    // readable, and an attribute of the ODBC layer can be read by value.
    EXPECT_EQ(10u, Get(*m_statement, SQL_ATTR_ROW_ARRAY_SIZE));
    EXPECT_EQ(1u, m_statement->GetAttributes()->GetAttribute(SQL_ATTR_CONCURRENCY)->GetUIntNativeValue());
}

TEST_F(StatementAttributesTest, ParameterAttributesLiveInTheImplementationParameterDescriptor)
{
    Driver* const driver = Driver::GetDriverUnchecked();
    Descriptor* const ipd = m_statement->GetIPD();
    ASSERT_NE(nullptr, ipd);
    // Keeps the test meaningful: if both were the same object, the checks below could not tell a
    // parameter field from a row field.
    EXPECT_NE(static_cast<Descriptor*>(m_statement->GetIRD()), ipd);
    // The attribute yields a handle and not an address, so it has to be resolved through the
    // driver before it can be compared.
    EXPECT_EQ(ipd, driver->GetDescriptor(GetHandle(*m_statement, SQL_ATTR_IMP_PARAM_DESC)));

    SQLULEN processed = 0;
    SQLUSMALLINT statuses[2] = {};
    // The descriptor stores the application's addresses only. Nothing is executed here, so the two
    // variables are never filled in.
    ExpectOutcome({ SQL_SUCCESS, "", "" }, Set(*m_statement, SQL_ATTR_PARAMS_PROCESSED_PTR, &processed));
    ExpectOutcome({ SQL_SUCCESS, "", "" }, Set(*m_statement, SQL_ATTR_PARAM_STATUS_PTR, statuses));
    SQLPOINTER stored = nullptr;
    // The statement attribute and the descriptor field have different names for the same pointer:
    // "params processed" is the IPD's rows-processed field, and the parameter status pointer is
    // its array status pointer.
    ipd->GetHeaderField(SQL_DESC_ROWS_PROCESSED_PTR, &stored, nullptr);
    EXPECT_EQ(static_cast<SQLPOINTER>(&processed), stored);
    ipd->GetHeaderField(SQL_DESC_ARRAY_STATUS_PTR, &stored, nullptr);
    EXPECT_EQ(static_cast<SQLPOINTER>(statuses), stored);
}

TEST_F(StatementAttributesTest, DescriptorHandlesAreCheckedAndRestored)
{
    Driver* const driver = Driver::GetDriverUnchecked();
    // Remembered because every refused or undone change below has to end with this very descriptor
    // in place.
    AppDescriptor* const implicitARD = m_statement->GetARD();
    EXPECT_EQ(implicitARD, driver->GetAppDescriptor(GetHandle(*m_statement, SQL_ATTR_APP_ROW_DESC)));
    EXPECT_EQ(m_statement->GetAPD(),
              driver->GetAppDescriptor(GetHandle(*m_statement, SQL_ATTR_APP_PARAM_DESC)));
    EXPECT_EQ(m_statement->GetIRD(), driver->GetDescriptor(GetHandle(*m_statement, SQL_ATTR_IMP_ROW_DESC)));

    // An explicit descriptor of the connection becomes the ARD, takes the
    // row attributes and gives way to the implicit one again on null.
    const SQLHANDLE explicitHandle = NewExplicitDescriptor(*m_connection);
    AppDescriptor* const explicitARD = driver->GetAppDescriptor(explicitHandle);
    // From here on the statement uses the application's descriptor for its rows, and reading the
    // attribute returns the handle that was passed in.
    ExpectOutcome({ SQL_SUCCESS, "", "" }, Set(*m_statement, SQL_ATTR_APP_ROW_DESC, explicitHandle));
    EXPECT_EQ(explicitARD, m_statement->GetARD());
    EXPECT_EQ(explicitHandle, GetHandle(*m_statement, SQL_ATTR_APP_ROW_DESC));
    ASSERT_EQ(SQL_SUCCESS, Set(*m_statement, SQL_ATTR_ROW_ARRAY_SIZE, SQLULEN(4)).m_result);
    SQLULEN arraySize = 0;
    // Row attributes go to whichever descriptor is the ARD at the time, so the 4 lands in the
    // explicit one.
    explicitARD->GetHeaderField(SQL_DESC_ARRAY_SIZE, &arraySize, nullptr);
    EXPECT_EQ(4u, arraySize);
    ExpectOutcome({ SQL_SUCCESS, "", "" }, Set(*m_statement, SQL_ATTR_APP_ROW_DESC, nullptr));
    // The implicit descriptor was set aside and not changed: its array size is still 1, although 4
    // was set while the other one was in use.
    EXPECT_EQ(implicitARD, m_statement->GetARD());
    EXPECT_EQ(1u, Get(*m_statement, SQL_ATTR_ROW_ARRAY_SIZE));

    Connection& other = Connected();
    Statement& otherStatement = NewStatement(other);
    const SQLHANDLE foreignExplicit = NewExplicitDescriptor(other);
    const SQLHANDLE ownARD = GetHandle(*m_statement, SQL_ATTR_APP_ROW_DESC);
    // The state tells the two mistakes apart. An explicit descriptor of another connection, or a
    // handle that names nothing, is a bad value (HY024); an implicit descriptor may only return to
    // its original place, and anywhere else it is refused with HY017. Setting the own ARD as ARD
    // is such a return and succeeds.
    const struct
    {
        const char* m_name;
        SQLINTEGER m_attribute;
        SQLHANDLE m_value;
        Outcome m_outcome;
    } cases[] = {
        { "another connection's explicit descriptor", SQL_ATTR_APP_ROW_DESC, foreignExplicit,
          { SQL_ERROR, "HY024", "ExplAppDescHandleNotFromSameConn" } },
        { "another statement's implicit descriptor", SQL_ATTR_APP_ROW_DESC,
          GetHandle(otherStatement, SQL_ATTR_APP_ROW_DESC),
          { SQL_ERROR, "HY017", "ImplicitAppDescHandleNotOrig" } },
        { "the own ARD as APD", SQL_ATTR_APP_PARAM_DESC, ownARD,
          { SQL_ERROR, "HY017", "ImplicitAppDescHandleNotOrig" } },
        { "no descriptor", SQL_ATTR_APP_ROW_DESC, AsHandle(0x7FFF), { SQL_ERROR, "HY024", "InvalidAttrVal" } },
        { "the own ARD as ARD", SQL_ATTR_APP_ROW_DESC, ownARD, { SQL_SUCCESS, "", "" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        ExpectOutcome(c.m_outcome, Set(*m_statement, c.m_attribute, c.m_value));
        // Holds after every case, the successful one included, so a refused handle cannot leave
        // the statement without its descriptor.
        EXPECT_EQ(implicitARD, m_statement->GetARD());
    }
}

TEST_F(StatementAttributesTest, ASimilarValueLastsUntilTheCursorCloses)
{
    // The driver statement now allows at most 100 rows. The 500 requested below is therefore
    // replaced by 100, while the 40 set first is within the limit and kept as it is.
    RUROf(*m_statement).SetProperty(RUR_STMT_MAX_ROWS_MAX_LIMIT,
                                    AttributeData::MakeNewUIntNativeAttributeData(100));
    ASSERT_EQ(SQL_SUCCESS, Set(*m_statement, SQL_ATTR_MAX_ROWS, SQLULEN(40)).m_result);
    ChangeRecorder recorder;
    m_statement->GetAttributes()->RegisterListener(&recorder);

    ExpectOutcome({ SQL_SUCCESS_WITH_INFO, "01S02", "OptAttrValChangedWarn" },
                  Set(*m_statement, SQL_ATTR_MAX_ROWS, SQLULEN(500)));
    EXPECT_EQ(100u, Get(*m_statement, SQL_ATTR_MAX_ROWS));
    // The replaced value counts as a change, and the listener hears of it once.
    EXPECT_EQ(std::vector<SQLINTEGER>{ SQL_ATTR_MAX_ROWS }, recorder.m_changed);

    // The current value again: nothing posted, nobody told.
    ExpectOutcome({ SQL_SUCCESS, "", "" }, Set(*m_statement, SQL_ATTR_MAX_ROWS, SQLULEN(100)));
    EXPECT_EQ(1u, recorder.m_changed.size());
    // The comparison is with the value in force, 100, and not with the 500 that was asked for
    // earlier.
    EXPECT_TRUE(Logged("Attribute RUR_STMT_MAX_ROWS already has the value which was requested to be set (100)"));

    // The entry point takes a non-const pointer, hence a writable copy of the text.
    std::vector<SQLWCHAR> text = W("SELECT 1");
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLExecDirectW(text.data(), SQL_NTS));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLCloseCursor());
    // The sequence is 40, then 500 replaced by 100, then 40 again once the cursor is closed.
    // Setting 100 a second time in between did not overwrite the saved 40.
    EXPECT_EQ(40u, Get(*m_statement, SQL_ATTR_MAX_ROWS)) << "the value from before the set";
    // The saved value was used up.
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLExecDirectW(text.data(), SQL_NTS));
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLCloseCursor());
    // The second close finds nothing saved, so the value stays as it is.
    EXPECT_EQ(40u, Get(*m_statement, SQL_ATTR_MAX_ROWS));
    // The recorder is a local object and the statement outlives it, so it must be unregistered
    // before the test ends.
    m_statement->GetAttributes()->UnregisterListener(&recorder);
}

TEST_F(StatementAttributesTest, AnOpenCursorCanKeepAValue)
{
    std::vector<SQLWCHAR> text = W("SELECT 1");
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLExecDirectW(text.data(), SQL_NTS));
    // The default semantics lets it change.
    ExpectOutcome({ SQL_SUCCESS, "", "" }, Set(*m_statement, SQL_ATTR_QUERY_TIMEOUT, SQLULEN(5)));
    // Changed while the cursor is open: the set before this line is allowed, and the one after it
    // is not.
    SteeredSemantics::s_canChangeWhileOpen = false;
    ExpectOutcome({ SQL_SUCCESS_WITH_INFO, "01S02", "CannotModifyAttrWhileCursorOpenWarn" },
                  Set(*m_statement, SQL_ATTR_QUERY_TIMEOUT, SQLULEN(6)));
    // The refusal is a warning and not an error, so an application has to look for 01S02 to notice
    // that the old 5 is still in force.
    EXPECT_EQ(5u, Get(*m_statement, SQL_ATTR_QUERY_TIMEOUT));
    EXPECT_TRUE(Logged("ODBCSemantics::CanBeChangedWhileCursorOpened(RUR_STMT_QUERY_TIMEOUT, 6) "
                       "returned false, returning 01S02 to application"));
    // The flag stays false from here on, and the last set succeeds all the same. The semantics is
    // thus not decisive once no cursor is open.
    ASSERT_EQ(SQL_SUCCESS, m_statement->SQLCloseCursor());
    ExpectOutcome({ SQL_SUCCESS, "", "" }, Set(*m_statement, SQL_ATTR_QUERY_TIMEOUT, SQLULEN(6)));
}

TEST_F(StatementAttributesTest, StatementsTakeWhatTheConnectionHolds)
{
    // Created before the connection's sets and so reached by notification, while the second
    // statement takes the values when it is created. Both routes have to give the same result.
    Statement& existing = *m_statement;
    EXPECT_EQ(SQL_SUCCESS, SetAttribute(*m_connection, SQL_ATTR_METADATA_ID, 1));
    // The connection answers with a warning and keeps nothing, which is why both statements still
    // have the forward-only type 0 below.
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO,
              SetAttribute(*m_connection, SQL_ATTR_CURSOR_TYPE, SQL_CURSOR_STATIC));
    EXPECT_EQ(SQL_SUCCESS, SetAttribute(*m_connection, SQL_ATTR_QUERY_TIMEOUT, 2));
    EXPECT_EQ(SQL_SUCCESS, SetAttribute(*m_connection, SQL_ATTR_MAX_ROWS, 7));

    Statement& created = NewStatement(*m_connection);
    const struct
    {
        const char* m_name;
        SQLINTEGER m_attribute;
        SQLULEN m_existing;
        SQLULEN m_created;
    } cases[] = { { "metadata id", SQL_ATTR_METADATA_ID, 1, 1 },
                  { "refused cursor type", SQL_ATTR_CURSOR_TYPE, 0, 0 },
                  { "query timeout", SQL_ATTR_QUERY_TIMEOUT, 2, 2 },
                  { "max rows", SQL_ATTR_MAX_ROWS, 7, 7 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        EXPECT_EQ(c.m_existing, Get(existing, c.m_attribute));
        EXPECT_EQ(c.m_created, Get(created, c.m_attribute));
    }

    // A non-zero default query timeout of the connection wins.
    m_connection->SetDefaultQueryTimeout(9);
    // The connection still holds the timeout of 2 from above, which a new statement would
    // otherwise take.
    EXPECT_EQ(9u, Get(NewStatement(*m_connection), SQL_ATTR_QUERY_TIMEOUT));
}

// The connection answers a value as its statements take it: the nearest
// limit, with 01S02, which every statement then holds.
TEST_F(StatementAttributesTest, AConnectionValueStatementsReplaceIsReplacedThere)
{
    // With a 32-bit SQLULEN the sum below would wrap around and no longer exceed the limit.
    if (sizeof(SQLULEN) <= 4)
    {
        GTEST_SKIP() << "an SQLULEN cannot exceed the statement's maximum length limit here";
    }
    // The value is 0x100000005. Its lower 32 bits are 5, so a value cut to 32 bits would show as 5
    // and could not be mistaken for the limit 0xFFFFFFFF.
    const SQLULEN tooLong = SQLULEN(0xFFFFFFFFu) + 6;
    Statement& existing = *m_statement;
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, SetAttribute(*m_connection, SQL_ATTR_MAX_LENGTH, tooLong));
    EXPECT_EQ("01S02", OnlyRecord(m_connection->GetDiagManager()).first);
    // The connection keeps the replacement and not the requested value, so what it reports is what
    // its statements use.
    EXPECT_EQ(0xFFFFFFFFu, m_connection->GetAttributes()->GetAttribute(SQL_ATTR_MAX_LENGTH)->GetUIntNativeValue());
    // An existing statement hears of it like a set of its own: the nearest
    // limit, with the warning in its own diagnostics.
    EXPECT_EQ(0xFFFFFFFFu, Get(existing, SQL_ATTR_MAX_LENGTH));
    EXPECT_EQ("01S02", OnlyRecord(existing.GetDiagManager()).first);
    Statement& created = NewStatement(*m_connection);
    EXPECT_EQ(0xFFFFFFFFu, Get(created, SQL_ATTR_MAX_LENGTH));
    // A new statement takes a value that is already within the limit, so it has nothing to replace
    // and nothing to warn about.
    EXPECT_EQ(0, DiagTestDoubles::CountOf(created.GetDiagManager()));
}

TEST_F(StatementAttributesTest, TheStandardDefaults)
{
    // Runs over the attributes the table itself lists, so an attribute added to that group is
    // tested here without changing the loop.
    for (SQLINTEGER attribute : StatementAttributesInfo::s_instance.GetODBCOnlyAttributes())
    {
        SCOPED_TRACE(attribute);
        const bool isOne = (SQL_ATTR_CONCURRENCY == attribute) || (SQL_ROWSET_SIZE == attribute);
        // The function returns a new object that the caller has to delete; AutoPtr does so also
        // when a check fails.
        AutoPtr<AttributeData> value(StatementAttributes::GetNewODBCSpecDefaultValue(attribute));
        EXPECT_EQ(ATTR_UINT_NATIVE, value->GetType());
        // Read-only concurrency has the value 1, and a rowset has one row by default. The other
        // attributes of this group start at 0.
        EXPECT_EQ(isOne ? 1u : 0u, value->GetUIntNativeValue());
    }
    AutoPtr<AttributeData> retrieveData(
        StatementAttributes::GetNewODBCSpecDefaultValue(SQL_ATTR_RETRIEVE_DATA));
    EXPECT_EQ(1u, retrieveData->GetUIntNativeValue());
    // The row array size belongs to a descriptor and has no default here. Asking for one throws
    // instead of returning null.
    ExpectError([] { StatementAttributes::GetNewODBCSpecDefaultValue(SQL_ATTR_ROW_ARRAY_SIZE); },
                { "HY000", ODBC_ERROR, "ObtainDefaultStmtAttrValueFailed", {} });
}

TEST_F(StatementAttributesTest, ConnectionNotificationsReachOnlyTheStatementsOwnGroups)
{
    // With the driver's support in place, an OFF after the notification means that the statement
    // ignored it and not that the set was refused.
    RURDriver().SetProperty(RUR_DRIVER_ASYNC_MODE,
                            AttributeData::MakeNewUInt32AttributeData(SQL_AM_STATEMENT));
    StatementAttributes& store = *m_statement->GetAttributes();
    const struct
    {
        const char* m_name;
        SQLINTEGER m_attribute;
        // The value announced and the value expected afterwards are separate because some
        // notifications must have no effect: the announced array size of 5 leaves the descriptor's
        // 1 alone.
        SQLULEN m_notified;
        SQLULEN m_afterwards;
    } cases[] = {
        // The connection applies it through its execution mode instead.
        { "asynchronous execution", SQL_ATTR_ASYNC_ENABLE, SQL_ASYNC_ENABLE_ON, SQL_ASYNC_ENABLE_OFF },
        { "descriptor header", SQL_ATTR_ROW_ARRAY_SIZE, 5, 1 },
        { "ODBC-only", SQL_ATTR_METADATA_ID, 1, 1 },
        { "RUR-only", SQL_ATTR_MAX_ROWS, 3, 3 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        // Calls the listener method directly, in the way the connection's store would, so the
        // connection's own checks play no part.
        store.AttributeChanged(c.m_attribute, reinterpret_cast<SQLPOINTER>(c.m_notified),
                               SQL_IS_UINTEGER);
        EXPECT_EQ(c.m_afterwards, Get(*m_statement, c.m_attribute));
    }
    EXPECT_FALSE(m_statement->IsAsyncEnabled());
}

// A rowset of 0 rows would fetch nothing for ever, and one past the largest
// would be cut to 32 bits: both are refused with HY024 naming the attribute
// and the value, also when the connection keeps the value for its
// statements, and the size in place stays.
TEST_F(StatementAttributesTest, RowsetSizesHaveARange)
{
    const SQLULEN largest = DescriptorHelper::MAX_ROWSET_SIZE;
    const struct
    {
        SQLINTEGER m_attribute;
        const char* m_name;
    } attributes[] = { { SQL_ATTR_ROW_ARRAY_SIZE, "SQL_ATTR_ROW_ARRAY_SIZE" }, { SQL_ROWSET_SIZE, "SQL_ROWSET_SIZE" } };
    for (const auto& attribute : attributes)
    {
        SCOPED_TRACE(attribute.m_name);
        // Both ends of the range are allowed, so 1 and the largest size are accepted and read back
        // unchanged.
        for (const SQLULEN value : { SQLULEN(1), largest })
        {
            ExpectOutcome({ SQL_SUCCESS, "", "" }, Set(*m_statement, attribute.m_attribute, value));
            EXPECT_EQ(value, Get(*m_statement, attribute.m_attribute));
        }
        // Puts a value in place that is neither a limit nor the default, so the checks below can
        // tell "left alone" from "reset".
        ASSERT_EQ(SQL_SUCCESS, Set(*m_statement, attribute.m_attribute, SQLULEN(4)).m_result);
        for (const SQLULEN value : { SQLULEN(0), largest + 1 })
        {
            SCOPED_TRACE(value);
            ExpectOutcome({ SQL_ERROR, "HY024", "RowsetSizeNotInRange" },
                          Set(*m_statement, attribute.m_attribute, value));
            // The three parameters are the attribute's name, the refused value and the largest
            // allowed size, joined by bars. The full text is compared because ExpectOutcome looks
            // at the key only.
            EXPECT_EQ("en-US:RowsetSizeNotInRange(" + std::string(attribute.m_name) + "|" + std::to_string(value) +
                          "|" + std::to_string(largest) + ")",
                      OnlyRecord(m_statement->GetDiagManager()).second);
            EXPECT_EQ(4u, Get(*m_statement, attribute.m_attribute));
        }
        EXPECT_EQ(SQL_ERROR, SetAttribute(*m_connection, attribute.m_attribute, 0));
        // The refused 0 was not kept for later statements either: a new one starts with the
        // default of 1.
        EXPECT_EQ(1u, Get(NewStatement(*m_connection), attribute.m_attribute));
    }
    // Parameter sets are not rows; no set at all is refused, as an execution
    // of none would run nothing and succeed.
    ExpectOutcome({ SQL_SUCCESS, "", "" }, Set(*m_statement, SQL_ATTR_PARAMSET_SIZE, largest + 1));
    // Only the lower end is checked for parameter sets: one more than the largest rowset has just
    // been accepted, while 0 is refused and leaves that value in place.
    ExpectOutcome({ SQL_ERROR, "HY024", "ParamsetSizeNotInRange" }, Set(*m_statement, SQL_ATTR_PARAMSET_SIZE, SQLULEN(0)));
    EXPECT_EQ(largest + 1, Get(*m_statement, SQL_ATTR_PARAMSET_SIZE));
}
