// The five descriptor functions over a descriptor kind that throws on
// demand: dispatch, record-number check, return codes and diagnostics.

#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include "ODBC/Descriptor.h"
#include "ODBC/Descriptor/DescriptorTestFixture.h"
#include "ODBC/EventHandlerHelper.h"
#include "ODBC/HandleObjectKinds.h"
#include "ODBC/InvalidCTypeException.h"
#include "ODBC/NoDataException.h"
#include "Support/CriticalSection.h"
#include "Support/ErrorException.h"
#include "Support/LocalizableDiagnostic.h"

using namespace Vireo::ODBC;
using Vireo::Support::ErrorException;
using Vireo::Support::vireo_wstring;

namespace
{
    // The first two values let Act return, the others make it throw. Tests set the value on a kind
    // before calling through one of its exported functions.
    enum Outcome
    {
        DONE,
        WARNS,
        NO_DATA,
        INVALID_C_TYPE,
        INVALID_C_TYPE_WITH_PARAMETER,
        ERROR_EXCEPTION,
        OUT_OF_MEMORY,
        FOREIGN_EXCEPTION
    };

    // A descriptor kind whose every operation does what m_outcome says, and
    // remembers what it was given.
    class FakeKind : public Descriptor
    {
    public:
        // The lock is passed by reference and belongs to the fixture or the test, so it has to be
        // declared before the kind that uses it.
        FakeKind(Vireo::Support::IMessageSource* in_messages, Vireo::Support::CriticalSection& in_lock,
                 Connection* in_connection) :
            Descriptor(in_messages, nullptr, in_lock, in_connection)
        {
        }

        // Answers alike for whatever field is asked: four bytes of value and a length of 99.
        // Callers that pass a value buffer must therefore offer at least four bytes.
        void GetField(Vireo::Support::IWarningListener*, SQLUSMALLINT in_recNumber, SQLSMALLINT,
                      SQLPOINTER out_value, SQLINTEGER, SQLINTEGER* out_length, bool) const override
        {
            // Acting first means that a throwing outcome leaves both outputs untouched.
            Act(in_recNumber);
            const SQLINTEGER bindType = 0x11223344;
            if (nullptr != out_value)
            {
                // A byte copy, because the target may be a plain character buffer without the
                // alignment of an SQLINTEGER.
                std::memcpy(out_value, &bindType, sizeof(bindType));
            }
            // 99 is no field's real width. The bind type test expects 4 back, so it passes only if
            // the exported function reports its own length instead of this one.
            if (nullptr != out_length)
            {
                *out_length = 99;
            }
        }

        // Keeps both the raw pointer and the bytes behind it, so a test can check a pointer field
        // by address and a value field by content.
        void SetField(SQLUSMALLINT in_recNumber, SQLSMALLINT in_field, SQLPOINTER in_value,
                      SQLINTEGER in_length) override
        {
            Act(in_recNumber);
            m_setValue = in_value;
            // Pointer fields pass the application's pointer through; the bind
            // type arrives as a 32-bit SQLINTEGER; the others as a value of at
            // most eight bytes.
            const bool isPointer = (SQL_DESC_DATA_PTR == in_field) ||
                                   (SQL_DESC_INDICATOR_PTR == in_field) ||
                                   (SQL_DESC_OCTET_LENGTH_PTR == in_field);
            // For a value field in_value is the address of the value. The bind type is copied as
            // four bytes because its source is only an SQLINTEGER; the upper half of m_setBytes
            // then keeps what an earlier call left there.
            if (!isPointer)
            {
                std::memcpy(&m_setBytes, in_value,
                            (SQL_DESC_BIND_TYPE == in_field) ? sizeof(SQLINTEGER)
                                                             : sizeof(m_setBytes));
            }
            m_setLength = in_length;
        }

        bool DynamicHasRecord(SQLUSMALLINT) const override { return false; }

        // Ignores the other descriptor and records the call under record 0. The tests set the
        // outcome and read the count on the object whose SQLCopyDesc they call, so the work has to
        // arrive there and not at the argument.
        void CopyDesc(Descriptor&) override { Act(0); }

        // Writes none of its outputs, so tests can judge a record read by its return code, its
        // diagnostics and the call count, not by returned data.
        void GetRecord(Vireo::Support::IWarningListener*, SQLUSMALLINT in_recNumber, SQLWCHAR*, SQLSMALLINT,
                       SQLSMALLINT*, SQLSMALLINT*, SQLSMALLINT*, SQLLEN*, SQLSMALLINT*, SQLSMALLINT*,
                       SQLSMALLINT*) const override
        {
            Act(in_recNumber);
        }

        void SetRecord(SQLUSMALLINT in_recNumber, SQLSMALLINT, SQLSMALLINT, SQLLEN, SQLSMALLINT,
                       SQLSMALLINT, SQLPOINTER, SQLLEN*, SQLLEN*) override
        {
            Act(in_recNumber);
        }

        // Accepts every field, so no set in these tests is stopped as read-only before it reaches
        // SetField.
        void RejectReadOnlyField(SQLSMALLINT) const override {}

        // With the count as the one supported header field, SQL_DESC_ARRAY_SIZE serves as the
        // refused example in TheBaseRefusals and SQL_DESC_COUNT as the accepted one.
        bool IsSupportedHeaderField(SQLSMALLINT in_field) const override
        {
            return SQL_DESC_COUNT == in_field;
        }

        // Mutable because the const reads, GetField and GetRecord, go through Act as well.
        mutable int m_calls = 0;
        mutable SQLUSMALLINT m_lastRecord = 0;
        Outcome m_outcome = DONE;
        SQLPOINTER m_setValue = nullptr;
        // Only as many leading bytes as the field is wide are meaningful; the rest may come from a
        // neighbouring byte or an earlier call.
        unsigned long long m_setBytes = 0;
        SQLINTEGER m_setLength = 0;

    private:
        // The shared body of the operations. It counts and notes the record before it looks at the
        // outcome, so a call that throws is counted too.
        void Act(SQLUSMALLINT in_recNumber) const
        {
            ++m_calls;
            m_lastRecord = in_recNumber;
            switch (m_outcome)
            {
                case DONE:
                    return;
                case WARNS:
                    // Act is const because the reads are, while posting changes the diagnostics,
                    // hence the cast. The operation still returns normally, so the posted record
                    // alone has to turn the result into SQL_SUCCESS_WITH_INFO.
                    const_cast<DiagManager&>(m_diagMgr).PostWarning(
                        Vireo::Support::DIAG_STR_RIGHT_TRUNC_WARNING, Vireo::Support::ODBC_ERROR,
                        vireo_wstring(L"StrRightTruncWarn"), -1, -1);
                    return;
                case NO_DATA:
                    throw NoDataException(vireo_wstring(L"InvalidDescIndex"));
                case INVALID_C_TYPE:
                    throw InvalidCTypeException(vireo_wstring(L"IllegalDescConciseType"));
                case INVALID_C_TYPE_WITH_PARAMETER:
                    // Same key as the case above but with one parameter, which sends the set
                    // functions down the assertion path: HY000 with GenErr1 instead of HY021.
                    throw InvalidCTypeException(vireo_wstring(L"IllegalDescConciseType"),
                                                { vireo_wstring(L"7") });
                case ERROR_EXCEPTION:
                    throw ErrorException(Vireo::Support::DIAG_INVALID_DSCPTR_FIELD_IDENT,
                                         Vireo::Support::ODBC_ERROR,
                                         vireo_wstring(L"InvalidDescFieldIdent"));
                case OUT_OF_MEMORY:
                    throw std::bad_alloc();
                case FOREIGN_EXCEPTION:
                    // The text holds no comma, which the test for the single parameter relies on.
                    throw std::runtime_error("disk on fire");
            }
        }
    };

    // The values index FUNCTION_NAMES, so both lists must keep the same order: GET_REC is 2 and
    // picks "SQLGetDescRecW".
    enum Function
    {
        SET_FIELD,
        GET_FIELD,
        GET_REC,
        SET_REC,
        COPY
    };

    const char* const FUNCTION_NAMES[] = { "SQLSetDescFieldW", "SQLGetDescFieldW", "SQLGetDescRecW",
                                           "SQLSetDescRec", "SQLCopyDesc" };

    // Holds two kinds on one connection, each with a lock of its own, so that a copy has a
    // distinct source and target.
    class DescriptorFunctionsTest : public DescriptorTestFixture::DescriptorTest
    {
    protected:
        void SetUp() override
        {
            // The base builds the connection that the kinds take below, so it has to run first.
            DescriptorTest::SetUp();
            // Keys with a text render as "<locale>:<key>(<parameters>)".
            for (const char* key : { "GenErr1", "MemAllocErr", "IllegalDescConciseType", "InvalidDescIndex",
                                     "InvalidDescFieldIdent", "StrRightTruncWarn" })
            {
                m_messages.m_nativeCodes[key] = 1;
            }
            m_kind.reset(new FakeKind(&m_messages, m_lock, m_connection.get()));
            m_source.reset(new FakeKind(&m_messages, m_sourceLock, m_connection.get()));
        }

        void TearDown() override
        {
            // The kinds were built on the connection, so they go before the base destroys it.
            m_kind.reset();
            m_source.reset();
            DescriptorTest::TearDown();
        }

        // Calls the chosen function with plain arguments, so that the result depends on the record
        // number and on m_outcome. COPY has no record number and ignores it.
        SQLRETURN Call(Function in_function, SQLSMALLINT in_recNumber)
        {
            // One variable can stand in for several outputs, since FakeKind's GetRecord writes to
            // none of them.
            SQLSMALLINT small = 0;
            SQLLEN length = 0;
            SQLINTEGER value = 0;
            switch (in_function)
            {
                case SET_FIELD:
                    // An integer field travels inside the pointer argument itself: 5 is the
                    // precision, not an address.
                    return m_kind->SQLSetDescFieldW(in_recNumber, SQL_DESC_PRECISION,
                                                    reinterpret_cast<SQLPOINTER>(5), 0);
                case GET_FIELD:
                    // The target is an SQLINTEGER although a precision is narrower, because
                    // FakeKind copies four bytes for any field.
                    return m_kind->SQLGetDescFieldW(in_recNumber, SQL_DESC_PRECISION, &value, sizeof(value),
                                                    nullptr);
                case GET_REC:
                    return m_kind->SQLGetDescRecW(in_recNumber, nullptr, 0, nullptr, &small, &small,
                                                  &length, &small, &small, &small);
                case SET_REC:
                    return m_kind->SQLSetDescRec(in_recNumber, SQL_C_LONG, 0, 4, 0, 0, &value, nullptr,
                                                 nullptr);
                case COPY:
                    return m_kind->SQLCopyDesc(m_source.get());
            }
            // Reached only by a value outside the enum. No test expects this code, so a function
            // without a case shows up as a failure.
            return SQL_INVALID_HANDLE;
        }

        Vireo::Support::CriticalSection m_lock;
        Vireo::Support::CriticalSection m_sourceLock;
        std::unique_ptr<FakeKind> m_kind;
        std::unique_ptr<FakeKind> m_source;
    };
}

// Runs each row through the same kind without clearing diagnostics in between. A row therefore
// also checks that its call dropped the record of the row before: the GET_FIELD row with NO_DATA
// expects none right after the warning row left one.
TEST_F(DescriptorFunctionsTest, OutcomesBecomeReturnCodesAndDiagnostics)
{
    struct Row
    {
        Function m_function;
        Outcome m_outcome;
        SQLRETURN m_result;
        const char* m_sqlState; // null: no record
        const char* m_message;  // rendered "en-US:<key>(<parameters>)", prefix checked
    };
    const Row rows[] = {
        { SET_FIELD, DONE, SQL_SUCCESS, nullptr, nullptr },
        { GET_REC, WARNS, SQL_SUCCESS_WITH_INFO, "01004", ":StrRightTruncWarn(" },
        { GET_FIELD, NO_DATA, SQL_NO_DATA, nullptr, nullptr },
        { GET_REC, NO_DATA, SQL_NO_DATA, nullptr, nullptr },
        // Only the reading functions turn it into SQL_NO_DATA.
        { SET_FIELD, NO_DATA, SQL_ERROR, "HY000", ":InvalidDescIndex()" },
        { SET_FIELD, INVALID_C_TYPE, SQL_ERROR, "HY021", ":IllegalDescConciseType()" },
        { SET_REC, INVALID_C_TYPE, SQL_ERROR, "HY021", ":IllegalDescConciseType()" },
        { COPY, INVALID_C_TYPE, SQL_ERROR, "HY021", ":IllegalDescConciseType()" },
        // A reading function posts it as the general error it is.
        { GET_FIELD, INVALID_C_TYPE, SQL_ERROR, "HY000", ":IllegalDescConciseType()" },
        // A parameter on it breaks an invariant: the assertion is reported.
        { SET_FIELD, INVALID_C_TYPE_WITH_PARAMETER, SQL_ERROR, "HY000", ":GenErr1(" },
        { GET_REC, ERROR_EXCEPTION, SQL_ERROR, "HY091", ":InvalidDescFieldIdent()" },
        { SET_REC, OUT_OF_MEMORY, SQL_ERROR, "HY001", ":MemAllocErr()" },
        { COPY, FOREIGN_EXCEPTION, SQL_ERROR, "HY000", ":GenErr1(" },
        { GET_FIELD, FOREIGN_EXCEPTION, SQL_ERROR, "HY000", ":GenErr1(" },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(FUNCTION_NAMES[row.m_function]) + " outcome " +
                     std::to_string(row.m_outcome));
        m_kind->m_outcome = row.m_outcome;
        m_kind->m_calls = 0;
        // Record 2 passes the record-number check, so the outcome decides the result.
        EXPECT_EQ(row.m_result, Call(row.m_function, 2));
        // One call exactly: the function neither refuses early nor tries again after an exception.
        EXPECT_EQ(1, m_kind->m_calls);
        DiagManager& diagnostics = m_kind->GetDiagManager();
        if (nullptr == row.m_sqlState)
        {
            EXPECT_EQ(0, DiagTestDoubles::CountOf(diagnostics));
            continue;
        }
        // Fatal on mismatch, because the lines below read the first record and need it to exist.
        ASSERT_EQ(1, DiagTestDoubles::CountOf(diagnostics));
        const DescriptorTestFixture::Diagnostic diagnostic =
            DescriptorTestFixture::FirstDiagnostic(diagnostics);
        EXPECT_EQ(row.m_sqlState, diagnostic.m_sqlState);
        // A search, not a comparison, so the locale before the colon does not matter. Fragments
        // that end in an open parenthesis leave the parameters unchecked.
        EXPECT_NE(std::string::npos, diagnostic.m_message.find(row.m_message)) << diagnostic.m_message;
    }
}

TEST_F(DescriptorFunctionsTest, AForeignExceptionIsNamedInTheOneParameter)
{
    m_kind->m_outcome = FOREIGN_EXCEPTION;
    EXPECT_EQ(SQL_ERROR, Call(SET_REC, 1));
    const std::string message = DescriptorTestFixture::FirstDiagnostic(m_kind->GetDiagManager()).m_message;
    // The what() text of an exception from outside the driver's own types has to survive into the
    // message.
    EXPECT_NE(std::string::npos, message.find("disk on fire")) << message;
    // Parameters are told apart by commas, so a message without one carries a single parameter.
    EXPECT_EQ(std::string::npos, message.find(",")) << message;
}

// COPY is left out because it takes no record number. The loop covers the four functions that do.
TEST_F(DescriptorFunctionsTest, ANegativeRecordNumberNeverReachesTheKind)
{
    for (Function function : { SET_FIELD, GET_FIELD, GET_REC, SET_REC })
    {
        SCOPED_TRACE(FUNCTION_NAMES[function]);
        // Needed on every pass, because the successful call at the end of the previous one raised
        // the count to 1.
        m_kind->m_calls = 0;
        EXPECT_EQ(SQL_ERROR, Call(function, -1));
        EXPECT_EQ(0, m_kind->m_calls);
        const DescriptorTestFixture::Diagnostic diagnostic =
            DescriptorTestFixture::FirstDiagnostic(m_kind->GetDiagManager());
        // The state reports an invalid descriptor index, and the count above shows that the check
        // came before any work by the kind.
        EXPECT_EQ("07009", diagnostic.m_sqlState);
        EXPECT_NE(std::string::npos, diagnostic.m_message.find("InvalidDescIndex"));
        // The next call starts with the diagnostics cleared.
        EXPECT_EQ(SQL_SUCCESS, Call(function, 0));
        // Together with the success above, this shows that record 0 is accepted and that the
        // record from the call with -1 is gone.
        EXPECT_EQ(0, DiagTestDoubles::CountOf(m_kind->GetDiagManager()));
    }
}

TEST_F(DescriptorFunctionsTest, CopyingADescriptorOntoItselfDoesNothing)
{
    // If the copy reached the kind it would throw and return SQL_ERROR, so success proves that it
    // ended earlier.
    m_kind->m_outcome = FOREIGN_EXCEPTION;
    EXPECT_EQ(SQL_SUCCESS, m_kind->SQLCopyDesc(m_kind.get()));
    EXPECT_EQ(0, m_kind->m_calls);
}

// Each value goes in through the pointer argument and is compared with the bytes SetField found.
// -5 as a 16-bit precision must arrive as 0xFFFB, and -2 as a 32-bit interval precision as
// 0xFFFFFFFE.
TEST_F(DescriptorFunctionsTest, SetDescFieldReadsTheValueAtTheFieldsWidth)
{
    int target = 0;
    struct Row
    {
        SQLSMALLINT m_field;
        SQLPOINTER m_value;
        // The expected bit pattern, zero-extended from m_width bytes. On a 64-bit SQLLEN, -3
        // becomes 0xFFFFFFFFFFFFFFFD.
        unsigned long long m_expected;
        size_t m_width;
    };
    const Row rows[] = {
        // The low 16 bits, sign kept.
        { SQL_DESC_PRECISION, reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(-5)), 0xFFFB, 2 },
        { SQL_DESC_DATETIME_INTERVAL_PRECISION, reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(-2)),
          0xFFFFFFFE, 4 },
        { SQL_DESC_OCTET_LENGTH, reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(-3)),
          static_cast<unsigned long long>(static_cast<SQLULEN>(-3)), sizeof(SQLLEN) },
        { SQL_DESC_LENGTH, reinterpret_cast<SQLPOINTER>(static_cast<uintptr_t>(~0u) - 1),
          static_cast<unsigned long long>(~0u) - 1, sizeof(SQLULEN) },
        // 32 bits, whatever the field table's native width.
        { SQL_DESC_BIND_TYPE, reinterpret_cast<SQLPOINTER>(static_cast<uintptr_t>(0x1234)), 0x1234, 4 },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_field);
        // 77 matches no field's width, so it is easy to recognise if it comes through unchanged.
        ASSERT_EQ(SQL_SUCCESS, m_kind->SQLSetDescFieldW(1, row.m_field, row.m_value, 77));
        unsigned long long value = 0;
        // Copies just the field's own bytes into a zeroed variable, since m_setBytes may hold
        // unrelated ones above them. This counts on little-endian order, where the low bytes come
        // first.
        std::memcpy(&value, &m_kind->m_setBytes, row.m_width);
        EXPECT_EQ(row.m_expected, value);
    }
    // Looks at the last row, the bind type: the caller's 77 was replaced by the four bytes of an
    // SQLINTEGER.
    EXPECT_EQ(4, m_kind->m_setLength);

    // A pointer field is the opposite case: the address and the caller's length both arrive as
    // given.
    ASSERT_EQ(SQL_SUCCESS, m_kind->SQLSetDescFieldW(1, SQL_DESC_DATA_PTR, &target, 77));
    EXPECT_EQ(&target, m_kind->m_setValue);
    EXPECT_EQ(77, m_kind->m_setLength);
}

TEST_F(DescriptorFunctionsTest, TheBindTypeIsReadAs32BitsWhateverTheBufferLength)
{
    unsigned char buffer[16];
    // The filler differs from all four bytes of 0x11223344, so both a missing and an extra write
    // can be seen.
    std::memset(buffer, 0xEE, sizeof(buffer));
    SQLINTEGER length = -1;
    ASSERT_EQ(SQL_SUCCESS,
              m_kind->SQLGetDescFieldW(0, SQL_DESC_BIND_TYPE, buffer, sizeof(buffer), &length));
    // The kind itself wrote 99, so 4 can only come from the exported function.
    EXPECT_EQ(4, length);
    SQLINTEGER value = 0;
    std::memcpy(&value, buffer, sizeof(value));
    EXPECT_EQ(0x11223344, value);
    for (size_t i = 4; i < sizeof(buffer); ++i)
    {
        ASSERT_EQ(0xEE, buffer[i]) << i;
    }
}

// Calls the descriptor's internal methods directly, not the exported functions, so a refusal
// arrives as an ErrorException instead of a return code.
TEST_F(DescriptorFunctionsTest, TheBaseRefusals)
{
    struct Row
    {
        const char* m_name;
        // The lambdas capture count and the fixture by reference, which holds because the rows do
        // not outlive the test body.
        std::function<void()> m_call;
        Vireo::Support::DiagState m_state;
        const char* m_key;
    };
    SQLSMALLINT count = 0;
    const Row rows[] = {
        { "header set of a field the kind lacks",
          [&] { m_kind->SetHeaderField(SQL_DESC_ARRAY_SIZE, &count); },
          Vireo::Support::DIAG_INVALID_DSCPTR_FIELD_IDENT, "InvalidDescFieldIdent" },
        { "header get of a field the kind lacks",
          [&] { m_kind->GetHeaderField(SQL_DESC_ARRAY_SIZE, &count, nullptr); },
          Vireo::Support::DIAG_GENERAL_ERROR, "DescFieldNotSupported" },
        { "non-string read without a buffer",
          [&] { m_kind->GetNonStringField(1, SQL_DESC_PRECISION, nullptr); },
          Vireo::Support::DIAG_GENERAL_ERROR, "InvalidOutputBuff" },
        { "non-string read of a string", [&] { m_kind->GetNonStringField(1, SQL_DESC_NAME, &count); },
          Vireo::Support::DIAG_GENERAL_ERROR, "CannotGetStrDescFieldInNonStrMethod" },
        { "listener", [&] { m_kind->RegisterListener(nullptr); }, Vireo::Support::DIAG_GENERAL_ERROR,
          "CannotAssocNonExpDescWithDeleteListener" },
        { "unlistener", [&] { m_kind->UnregisterListener(nullptr); }, Vireo::Support::DIAG_GENERAL_ERROR,
          "CannotAssocNonExpDescWithDeleteListener" },
        { "drop", [&] { m_kind->DropRecord(1); }, Vireo::Support::DIAG_GENERAL_ERROR,
          "CannotDropRecOfImplRowDesc" },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        m_kind->m_calls = 0;
        try
        {
            row.m_call();
            // Reached only when the call did not throw.
            ADD_FAILURE() << "accepted";
        }
        catch (const ErrorException& e)
        {
            // Compares the state and the message key, not rendered text, so these keys need no
            // entry among the texts registered in SetUp.
            EXPECT_EQ(row.m_state, e.GetStateKey());
            EXPECT_EQ(row.m_key, e.GetMessageKeyOrText().GetAsUTF8());
        }
        // The refusal has to come before the kind's own operations are touched.
        EXPECT_EQ(0, m_kind->m_calls);
    }
    // What the kind supports goes through with record 0.
    m_kind->SetHeaderField(SQL_DESC_COUNT, &count);
    // The loop set the count to zero before its last refused call, so this 1 belongs to the
    // accepted header set.
    EXPECT_EQ(1, m_kind->m_calls);
    EXPECT_EQ(0, m_kind->m_lastRecord);
}

// The event bracket of an export needs the object it reports: a descriptor
// reports as its parent connection, which it must have, and the start of a
// function of each handle kind names the missing RUR object.
TEST_F(DescriptorFunctionsTest, TheEventBracketNamesTheMissingObject)
{
    // Building a descriptor without a connection is allowed; the error is due only when an event
    // bracket is started for it.
    FakeKind orphan(&m_messages, m_lock, nullptr);
    const struct
    {
        const char* m_name;
        std::function<void(EventHandlerHelper&)> m_start;
    } rows[] = {
        { "conn",
          [&](EventHandlerHelper& io_events) {
              HandleObjectTraits<Descriptor>::StartFunction(io_events, orphan);
          } },
        { "in_environment", [](EventHandlerHelper& io_events) { io_events.StartEnvironmentFunction(nullptr); } },
        { "in_connection", [](EventHandlerHelper& io_events) { io_events.StartConnectionFunction(nullptr); } },
        { "in_statement", [](EventHandlerHelper& io_events) { io_events.StartStatementFunction(nullptr); } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        EventHandlerHelper events(SQL_API_SQLGETDESCFIELD);
        try
        {
            row.m_start(events);
            ADD_FAILURE() << "nothing thrown";
        }
        catch (const std::runtime_error& e)
        {
            const std::string text = e.what();
            // Cuts the text at its last ": " and compares the rest, so a message ending in ":
            // conn" gives ": conn". A text without that separator makes substr throw, which fails
            // the test too.
            EXPECT_EQ(std::string(": ") + row.m_name, text.substr(text.rfind(": "))) << text;
        }
    }
    // A descriptor with its parent starts the bracket; the test driver has
    // no callback to hear it.
    EventHandlerHelper events(SQL_API_SQLGETDESCFIELD);
    // Differs from the orphan case only in having a connection.
    EXPECT_NO_THROW(HandleObjectTraits<Descriptor>::StartFunction(events, *m_kind));
}
