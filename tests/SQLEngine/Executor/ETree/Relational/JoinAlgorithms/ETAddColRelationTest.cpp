/*
 * Tests two relation wrappers that widen a child relation with further columns, one taking them
 * from a value list and the other converting columns of the child. The fixture owns a two-row
 * child, two scripted values and the list that holds them, and the wrappers work on these by
 * reference or pointer, so a test can drive the wrapper and then read the counters on the child
 * and the values. In both wrappers the child's three columns keep indices 0 to 2 and the added
 * ones are 3 and 4. Data is read only after Open and a successful Move.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <sqlext.h>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/ETCacheInvalidationListener.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/ETAddColRelation.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/ETConvertColRelation.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "Support/DataRequest.h"
#include "Support/ErrorException.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestGeneratedRelation.h"
#include "support/TestSqlDataEngine/TestJoinTables.h"
#include "support/TestSqlDataEngine/TestScriptedValue.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;
using Vireo::Support::AutoPtr;
using Vireo::Support::DataRequest;
using Vireo::Support::SharedPtr;

namespace
{
    const std::string AC_ADD_FILE = "Executor/ETree/Relational/JoinAlgorithms/ETAddColRelation";
    const std::string AC_CONVERT_FILE = "Executor/ETree/Relational/JoinAlgorithms/ETConvertColRelation";

    // Adds nothing to its base, which already supplies the flag behind SetCacheInvalid and
    // IsCacheInvalid; the test only needs an object to register.
    class AcListener : public ETCacheInvalidationListener
    {
    };

    // The release hands sole ownership from the maker's smart pointer to the AutoPtr that the
    // wrapper constructors take.
    AutoPtr<Vireo::RUR::IColumns> AcColumns(const std::vector<TestColumnSpec>& in_specs)
    {
        return AutoPtr<Vireo::RUR::IColumns>(MakeTestColumns("c", "s", "added", in_specs).release());
    }

    std::string AcName(Vireo::RUR::IColumn* in_column)
    {
        Vireo::Support::vireo_wstring name;
        in_column->GetName(name);
        return U8(name);
    }

    // Needs an open relation standing on a row and an INTEGER column: the value's bytes are copied
    // out raw, with no check for NULL.
    vireo_int32 AcInteger(ETRelationalExpr& io_relation, vireo_uint16 in_column)
    {
        DataRequest request(SQL_INTEGER, false);
        request.SetMaxSize(-1);
        io_relation.RetrieveData(in_column, request);
        vireo_int32 value = 0;
        std::memcpy(&value, request.GetSqlData()->GetBuffer(), sizeof(value));
        return value;
    }

    // The connection's converter factory as the process-wide one for the
    // scope, the old one restored after.
    class AcLentConverters
    {
    public:
        // The old pointer is saved in the initializer list, before the body overwrites it. The
        // factory is only borrowed, so it has to outlive this object.
        explicit AcLentConverters(Vireo::Support::SqlConverterFactory* in_factory) :
            m_saved(Vireo::Support::SingletonWrapperT<Vireo::Support::SqlConverterFactory>::s_instance)
        {
            Vireo::Support::SingletonWrapperT<Vireo::Support::SqlConverterFactory>::s_instance = in_factory;
        }

        ~AcLentConverters()
        {
            Vireo::Support::SingletonWrapperT<Vireo::Support::SqlConverterFactory>::s_instance = m_saved;
        }

    private:
        // A copy would write the saved pointer back a second time when it is destroyed, so copying
        // is ruled out.
        AcLentConverters(const AcLentConverters&) = delete;
        AcLentConverters& operator=(const AcLentConverters&) = delete;

        Vireo::Support::SqlConverterFactory* m_saved;
    };

    // The converting wrapper made concrete for the test: marking a converted
    // column marks nothing.
    class AcConvertRelation : public ETConvertColRelation
    {
    public:
        using ETConvertColRelation::ETConvertColRelation;

        // The bound is tested first, so the child sees only indices of its own: over a
        // three-column child, 2 is forwarded and 3 returns false at once.
        bool MarkCell(vireo_uint16 in_column) override
        {
            return (in_column < GetRelation().GetColumnCount()) && GetRelation().MarkCell(in_column);
        }
    };

    // A child that claims the largest column count there is.
    class AcWideRelation : public TestGeneratedRelation
    {
    public:
        // One real column, no rows and no cell function are enough, as the test only constructs
        // wrappers over this relation and never opens it.
        AcWideRelation() : TestGeneratedRelation("wide", { TypedColumn("k", SQL_INTEGER) }, 0, nullptr)
        {
        }

        vireo_uint16 GetColumnCount() override
        {
            return 65535;
        }
    };

    // The error of a count that does not fit in 16 bits.
    void AcExpectNumberCastError(const std::function<void()>& in_action)
    {
        // The failure is recorded only if the action returns normally. An exception of another
        // type is not caught here and leaves the helper.
        try
        {
            in_action();
            ADD_FAILURE() << "no number-cast error";
        }
        catch (const Vireo::Support::ErrorException& e)
        {
            EXPECT_EQ("NumberCastError", U8(e.GetMessageKeyOrText()));
        }
    }

    class ETAddColRelationTest : public ::testing::Test
    {
    protected:
        // Column 1 holds 5 and then -3, column 2 the texts 12.5 and 7. Only the first text has a
        // fraction to lose as an integer, so the conversion test can expect exactly one warning.
        ETAddColRelationTest() :
            m_child(MakeJoinRelation(JoinTable::B, { { IntCell(0), IntCell(5), TextCell("12.5") },
                                                     { IntCell(1), IntCell(-3), TextCell("7") } })),
            m_first(new TestScriptedValue("first")),
            m_second(new TestScriptedValue("second"))
        {
            m_first->AddFixedRow<vireo_int32>(100);
            m_second->AddFixedRow<vireo_int32>(200);
            m_second->AddNullRow();
            // The list refers to the same objects as m_first and m_second, so a failure scripted
            // on a member shows up when the list is opened. The order of adding sets the column:
            // m_first answers for column 3, m_second for column 4.
            m_values.AddNode(SharedPtr<ETValueExpr>(m_first.Get()));
            m_values.AddNode(SharedPtr<ETValueExpr>(m_second.Get()));
        }

        // The column descriptions run in the order of the value list: a goes with the value 100, b
        // with 200. Each call builds a new wrapper over the same child and list, which must
        // outlive it.
        std::unique_ptr<ETAddColRelation> Wrap()
        {
            return std::unique_ptr<ETAddColRelation>(
                new ETAddColRelation(*m_child, m_values,
                                     AcColumns({ TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_INTEGER) }),
                                     m_listener));
        }

        // Members are built in this order and destroyed in reverse, so the engine exists before
        // the child and the values and outlives them.
        TestSqlDataEngine m_engine;
        LentDataFactory m_factory;
        TypedDataTestFakes::RecordingWarningListener m_listener;
        AutoPtr<TestJoinRelation> m_child;
        SharedPtr<TestScriptedValue> m_first;
        SharedPtr<TestScriptedValue> m_second;
        ETValueList m_values;
    };
}

// Three child columns and two items give five; child columns answer from the
// child, the added ones from their metadata and the value list.
TEST_F(ETAddColRelationTest, AddedColumnsFollowTheChildsColumns)
{
    std::unique_ptr<ETAddColRelation> wrapper = Wrap();
    EXPECT_EQ(5u, wrapper->GetColumnCount());
    // Only column 1 is switched off, so a false there must come from the child, while 3 and 4 have
    // no entry in this vector and still answer true.
    m_child->m_dataNeeded = { true, false, true };
    EXPECT_FALSE(wrapper->GetDataNeeded(1));
    EXPECT_TRUE(wrapper->GetDataNeeded(3));
    EXPECT_TRUE(wrapper->GetDataNeeded(4));
    // With five columns, 5 is the first index out of range; the bound is the combined count, not
    // the child's.
    ExpectAssertion([&] { wrapper->GetColumn(5); }, "in_column < m_colCount");
    ExpectAssertion([&] { wrapper->GetDataNeeded(5); }, "in_column < m_colCount");
    // The pointers are compared: the wrapper hands out the child's own column object, not a copy.
    EXPECT_EQ(m_child->GetColumn(2), wrapper->GetColumn(2));
    EXPECT_EQ("a", AcName(wrapper->GetColumn(3)));

    Vireo::RUR::IColumns* columns = wrapper->GetColumns();
    ASSERT_EQ(5u, columns->GetColumnCount());
    // A second call returns the same set, so a pointer from the first call still matches.
    EXPECT_EQ(columns, wrapper->GetColumns());
    EXPECT_EQ(m_child->GetColumn(1)->GetMetadata(), columns->GetColumn(1)->GetMetadata());
    EXPECT_EQ("b", AcName(columns->GetColumn(4)));

    wrapper->Open(ETRelationalExpr::Context());
    ASSERT_TRUE(wrapper->Move(NEXT_ROW));
    EXPECT_EQ(5, AcInteger(*wrapper, 1));
    EXPECT_EQ(100, AcInteger(*wrapper, 3));
    EXPECT_EQ(200, AcInteger(*wrapper, 4));
    // An added column cannot be marked. For a child column the wrapper's answer is compared with
    // the child's own, whatever that is.
    EXPECT_FALSE(wrapper->MarkCell(3));
    EXPECT_EQ(m_child->MarkCell(0), wrapper->MarkCell(0));
    // The wrapper presents itself as a leaf: it counts no children, and asking for child 0 is an
    // invalid operation even though it holds a relation.
    EXPECT_EQ(0u, wrapper->GetChildCount());
    EXPECT_EQ("ETAddColRelation", U8(wrapper->GetLogString()));
    ExpectInvalidOperationAt([&] { wrapper->AcceptVisitor(nullptr); }, "AcceptVisitor", AC_ADD_FILE);
    ExpectInvalidOperationAt([&] { wrapper->GetChild(0); }, "GetChild", AC_ADD_FILE);
    EXPECT_EQ(m_child->GetNodeType(), wrapper->GetNodeType());
    EXPECT_EQ(m_child->GetBookmarkSize(), wrapper->GetBookmarkSize());
}

// Open, close and reset go to the child, then the value list; a list that
// fails to open leaves the child closed; IsOpen needs both.
TEST_F(ETAddColRelationTest, TheValueListOpensAndClosesAfterTheChild)
{
    std::unique_ptr<ETAddColRelation> wrapper = Wrap();
    // The second value throws when the list opens it, by which time the child is already open; one
    // open and one close on the child show that the wrapper undid its first step before passing
    // the exception on.
    m_second->m_throwOnCall = 1;
    EXPECT_THROW(wrapper->Open(ETRelationalExpr::Context()), std::runtime_error);
    EXPECT_FALSE(m_child->IsOpen());
    EXPECT_EQ(1u, m_child->m_opens);
    EXPECT_EQ(1u, m_child->m_closes);
    EXPECT_FALSE(wrapper->IsOpen());

    // The same wrapper opens normally after the failed attempt, so the failure leaves no state
    // behind that blocks it.
    m_second->m_throwOnCall = 0;
    wrapper->Open(ETRelationalExpr::Context());
    EXPECT_TRUE(wrapper->IsOpen());
    // One closed item is enough for the list to count as closed, although the child and the first
    // value are still open.
    m_second->Close();
    EXPECT_FALSE(wrapper->IsOpen()) << "the value list is closed";
    // Reopened so that the next check has the child as the only closed part.
    m_second->Open();
    m_child->Close();
    EXPECT_FALSE(wrapper->IsOpen()) << "the child is closed";
    m_child->Open(ETRelationalExpr::Context());
    wrapper->Reset();
    EXPECT_EQ(1u, m_child->m_resets);
    EXPECT_EQ(1, m_first->m_resets);
    wrapper->Close();
    EXPECT_FALSE(m_child->IsOpen());
    EXPECT_FALSE(m_first->IsOpen());
}

// A move is the child's move, which tells the child's listeners.
TEST_F(ETAddColRelationTest, AMoveMovesTheChildAndNotifiesItsListeners)
{
    std::unique_ptr<ETAddColRelation> wrapper = Wrap();
    AcListener listener;
    m_child->RegisterCacheInvalidationListener(&listener);
    wrapper->Open(ETRelationalExpr::Context());
    // Cleared after Open, so that a set flag can only come from the Move that follows.
    listener.SetCacheInvalid(false);
    ASSERT_TRUE(wrapper->Move(NEXT_ROW));
    EXPECT_TRUE(listener.IsCacheInvalid());
    EXPECT_EQ(1u, m_child->m_moves);
    listener.SetCacheInvalid(false);
    ASSERT_TRUE(wrapper->Move(NEXT_ROW));
    EXPECT_TRUE(listener.IsCacheInvalid());
    EXPECT_EQ(-3, AcInteger(*wrapper, 1));
    // The child has two rows, so the third move finds none.
    EXPECT_FALSE(wrapper->Move(NEXT_ROW));
}

// One more column than 16 bits can count is refused when the wrapper is made.
TEST_F(ETAddColRelationTest, AColumnCountPast16BitsIsRefused)
{
    // The child's 65535 columns and at least one added column make 65536 or more, which needs a
    // 17th bit.
    AcWideRelation wide;
    const std::vector<vireo_uint16> sources = { 0 };
    AcExpectNumberCastError([&] {
        AcConvertRelation wrapper(&wide, AcColumns({ TypedColumn("c", SQL_INTEGER) }), sources, m_listener);
    });
    AcExpectNumberCastError([&] {
        ETAddColRelation wrapper(wide, m_values, AcColumns({ TypedColumn("a", SQL_INTEGER) }), m_listener);
    });
}

// A converted column reads its source column at the caller's offset and size
// and converts into the caller's value; warnings go to the listener for row
// 0 and column 0.
TEST_F(ETAddColRelationTest, ConvertedColumnsReadTheirSourceAndConvert)
{
    // Declared before the wrapper, so the lent factory stays in place until the wrapper has been
    // destroyed.
    AcLentConverters converters(m_engine.GetConnection().GetSqlConverterFactory());
    // Entry i names the child column behind added column 3 + i: column 3 turns the integer in
    // column 1 into text, and column 4 turns the text in column 2 into an integer.
    const std::vector<vireo_uint16> sources = { 1, 2 };
    AcConvertRelation wrapper(m_child.Get(),
                              AcColumns({ TypedColumn("k_text", SQL_VARCHAR), TypedColumn("s_int", SQL_INTEGER) }),
                              sources, m_listener);
    EXPECT_EQ(5u, wrapper.GetColumnCount());
    EXPECT_EQ("ETConvertColRelation", U8(wrapper.GetLogString()));
    DataRequest past(SQL_INTEGER, false);
    ExpectAssertion([&] { wrapper.RetrieveData(5, past); }, "in_column < m_colCount");
    ExpectInvalidOperationAt([&] { wrapper.GetChild(0); }, "GetChild", AC_CONVERT_FILE);
    ExpectInvalidOperationAt([&] { wrapper.AcceptVisitor(nullptr); }, "AcceptVisitor", AC_CONVERT_FILE);
    EXPECT_EQ(wrapper.GetColumns(), wrapper.GetColumns());
    EXPECT_EQ(5u, wrapper.GetColumns()->GetColumnCount());
    wrapper.Open(ETRelationalExpr::Context());
    EXPECT_TRUE(wrapper.IsOpen());
    for (int row = 0; row < 2; ++row)
    {
        SCOPED_TRACE(row);
        ASSERT_TRUE(wrapper.Move(NEXT_ROW));
        // The request is built from the column's own metadata because RetrieveData asserts that
        // the two types are equal.
        DataRequest text(*wrapper.GetColumn(3)->GetMetadata(), false);
        text.SetMaxSize(-1);
        wrapper.RetrieveData(3, text);
        const std::string expected = (0 == row) ? "5" : "-3";
        EXPECT_EQ(expected,
                  std::string(static_cast<const char*>(text.GetSqlData()->GetBuffer()), text.GetSqlData()->GetLength()));
        EXPECT_EQ((0 == row) ? 12 : 7, AcInteger(wrapper, 4));
    }
    // Four values are converted over the two rows, and only 12.5 to 12 gives a warning; 5, -3 and
    // 7 convert exactly.
    ASSERT_EQ(1u, m_listener.m_records.size()) << "12.5 loses its fraction";
    EXPECT_EQ(0, m_listener.m_records[0].m_row);
    EXPECT_EQ(0, m_listener.m_records[0].m_column);
    // The caller's value must be of the column's type.
    DataRequest wrong(SQL_VARCHAR, false);
    wrong.SetMaxSize(-1);
    // Column 4 is INTEGER, so a text request is refused even though the source column holds text:
    // the type that counts is the converted one.
    ExpectAssertion([&] { wrapper.RetrieveData(4, wrong); }, "ETMaterializerUtils::IsMetadataEqual");
    wrapper.Close();
    EXPECT_FALSE(m_child->IsOpen());
}
