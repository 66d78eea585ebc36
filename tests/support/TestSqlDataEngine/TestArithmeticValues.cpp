/*
 * Supplies scripted operands, spy functors and a factory for checking how arithmetic is evaluated,
 * plus a two-row table to run it on. The factory logs each question, then either passes it to its
 * base class or creates a record that it shares with a new spy. The spy notes its calls in that
 * record, which a test can still read once the spy is destroyed. Spies compute nothing: they put a
 * fixed marker in the result, so finding it there shows that a spy was called.
 */
#include "support/TestSqlDataEngine/TestArithmeticValues.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        const double ARITHMETIC_SPY_MARKER = 99.0;

        // Picks the marker by the holder's byte length, not by its SQL type. An 8-byte holder gets
        // the bytes of the double 99.0 even if it holds an integer; a 4-byte one gets 'M' in its
        // first byte and keeps the other three. A holder of length 0 is left untouched.
        void WriteSpyMarker(DataRequest& io_result)
        {
            SqlData& data = *io_result.GetSqlData();
            if (sizeof(double) == data.GetLength())
            {
                std::memcpy(data.GetBuffer(), &ARITHMETIC_SPY_MARKER, sizeof(double));
            }
            else if (0 < data.GetLength())
            {
                *static_cast<char*>(data.GetBuffer()) = 'M';
            }
        }
    }

    RowTablePtr MakeArithmeticTableT()
    {
        TestColumnSpec n = TypedColumn("n", SQL_NUMERIC);
        n.m_precision = 5;
        n.m_scale = 2;
        TestColumnSpec ym = TypedColumn("ym", SQL_INTERVAL_YEAR_TO_MONTH);
        ym.m_length = 2;
        TestColumnSpec ds = TypedColumn("ds", SQL_INTERVAL_SECOND);
        // In a column spec m_length is an interval's leading precision; together with m_precision
        // for the fractional seconds this gives SECOND(2,6).
        ds.m_length = 2;
        ds.m_precision = 6;
        TestColumnSpec u = TypedColumn("u", SQL_TINYINT);
        u.m_isUnsigned = true;
        const std::vector<TestColumnSpec> columns = {
            TypedColumn("d", SQL_TYPE_DATE), TypedColumn("ts", SQL_TYPE_TIMESTAMP), TypedColumn("t", SQL_TYPE_TIME),
            TypedColumn("x", SQL_DOUBLE),    TypedColumn("xn", SQL_DOUBLE),         n,
            ym,                              ds,                                    u,
            TypedColumn("c1", SQL_VARCHAR),  TypedColumn("c2", SQL_VARCHAR)
        };
        // Row 2 starts as all NULL and is then filled by position: 3 is x and 4 is xn. Reordering
        // the columns means changing these indexes as well as the order of the cells in row 1.
        std::vector<TestCell> second(columns.size(), NullCell());
        second[3] = TextCell("2");
        second[4] = TextCell("3");
        return RowTablePtr(new TestRowTable(
            "T", columns,
            { { TextCell("2024-02-29"), TextCell("2024-02-29 10:30:00"), TextCell("10:30:00"), TextCell("1.5"),
                NullCell(), TextCell("1.25"), TextCell("1-2"), TextCell("3.5"), TextCell("200"), TextCell("ab"),
                TextCell("cd") },
              second },
            false));
    }

    SharedPtr<TestETScriptedValue> TestETScriptedValue::Bytes(const void* in_bytes, size_t in_size)
    {
        return SharedPtr<TestETScriptedValue>(new TestETScriptedValue(VALUE, in_bytes, in_size));
    }

    SharedPtr<TestETScriptedValue> TestETScriptedValue::Text(const std::string& in_text)
    {
        // The terminator is not part of the value: "ab" gives two bytes.
        return Bytes(in_text.data(), in_text.size());
    }

    SharedPtr<TestETScriptedValue> TestETScriptedValue::Null()
    {
        return SharedPtr<TestETScriptedValue>(new TestETScriptedValue(NULL_VALUE, nullptr, 0));
    }

    SharedPtr<TestETScriptedValue> TestETScriptedValue::Throwing()
    {
        return SharedPtr<TestETScriptedValue>(new TestETScriptedValue(THROWS, nullptr, 0));
    }

    // Copies the bytes, so the caller's buffer may go away afterwards. A null pointer with size 0
    // gives an empty vector, which Null and Throwing rely on.
    TestETScriptedValue::TestETScriptedValue(Mode in_mode, const void* in_bytes, size_t in_size) :
        m_mode(in_mode),
        m_bytes(static_cast<const unsigned char*>(in_bytes), static_cast<const unsigned char*>(in_bytes) + in_size)
    {
    }

    TestETScriptedValue::~TestETScriptedValue()
    {
    }

    void TestETScriptedValue::AcceptVisitor(SQLEngine::ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->DefaultVisit(this);
    }

    SQLEngine::ETNodeType TestETScriptedValue::GetNodeType() const
    {
        return SQLEngine::ET_NT_LITERAL;
    }

    vireo_wstring TestETScriptedValue::GetLogString() const
    {
        return vireo_wstring(L"TestETScriptedValue");
    }

    void TestETScriptedValue::Journal(const char* in_call) const
    {
        // Until JournalAs is called there is no journal and calls go unlogged.
        if (nullptr != m_journal)
        {
            m_journal->push_back(m_name + " " + in_call);
        }
    }

    void TestETScriptedValue::JournalAs(const std::string& in_name, std::vector<std::string>& io_journal)
    {
        m_name = in_name;
        // Keeps just the address, so the journal must outlive the calls made on this value.
        m_journal = &io_journal;
    }

    void TestETScriptedValue::Open()
    {
        Journal("Open");
        m_isOpen = true;
    }

    void TestETScriptedValue::Close()
    {
        Journal("Close");
        m_isOpen = false;
    }

    bool TestETScriptedValue::IsOpen() const
    {
        // Queries are logged too, so a test that compares the whole journal has to expect an entry
        // for each one.
        Journal("IsOpen");
        return m_isOpen;
    }

    void TestETScriptedValue::Reset()
    {
        // Leaves the open flag, the mode and the retrieval count as they are.
        Journal("Reset");
    }

    bool TestETScriptedValue::RetrieveData(DataRequest& io_request)
    {
        // Counted and logged before the mode is examined, so retrievals that give NULL or throw
        // are included.
        ++m_retrievals;
        Journal("RetrieveData");
        SqlData& data = *io_request.GetSqlData();
        if (THROWS == m_mode)
        {
            throw std::runtime_error("scripted operand failure");
        }
        if (NULL_VALUE == m_mode)
        {
            data.SetNull(true);
            return false;
        }
        // A character or binary holder takes the script's length, so "abc" sets it to 3. Any other
        // holder must match already: a 4-byte value for an 8-byte holder throws. The length is set
        // before GetBuffer is called, so the copy uses the buffer as it is after resizing.
        if (data.GetMetadata()->IsCharacterOrBinaryType())
        {
            data.SetLength(static_cast<vireo_uint32>(m_bytes.size()));
        }
        else if (m_bytes.size() != data.GetLength())
        {
            throw std::logic_error("a fixed-size scripted value of the wrong size");
        }
        // An empty vector may return a null data pointer, which memcpy must not be given even for
        // zero bytes.
        if (!m_bytes.empty())
        {
            std::memcpy(data.GetBuffer(), m_bytes.data(), m_bytes.size());
        }
        return false;
    }

    TestBinaryArithmeticSpy::TestBinaryArithmeticSpy(const std::shared_ptr<TestArithmeticFunctorRecord>& in_record) :
        m_record(in_record)
    {
    }

    TestBinaryArithmeticSpy::~TestBinaryArithmeticSpy()
    {
        // The factory holds the record as well, so this count outlives the functor and lets a test
        // check that it was destroyed exactly once.
        ++m_record->m_destructions;
    }

    bool TestBinaryArithmeticSpy::Evaluate(DataRequest& io_result)
    {
        // Both requests must be bound before the first evaluation; otherwise this throws before
        // anything is recorded.
        if ((nullptr == m_leftData) || (nullptr == m_rightData))
        {
            throw std::logic_error("a spy arithmetic evaluated before both requests were bound");
        }
        ++m_record->m_evaluations;
        // The addresses are those of the latest call, while m_nulls gains one pair per call.
        m_record->m_left = m_leftData;
        m_record->m_right = m_rightData;
        // The flags are copied now because the same requests can be refilled for a later row.
        m_record->m_nulls.push_back(
            std::make_pair(m_leftData->GetSqlData()->IsNull(), m_rightData->GetSqlData()->IsNull()));
        WriteSpyMarker(io_result);
        return false;
    }

    TestUnaryArithmeticSpy::TestUnaryArithmeticSpy(const std::shared_ptr<TestArithmeticFunctorRecord>& in_record) :
        m_record(in_record)
    {
    }

    TestUnaryArithmeticSpy::~TestUnaryArithmeticSpy()
    {
        ++m_record->m_destructions;
    }

    bool TestUnaryArithmeticSpy::Evaluate(DataRequest& io_result)
    {
        if (nullptr == m_data)
        {
            throw std::logic_error("a spy negation evaluated before its request was bound");
        }
        ++m_record->m_evaluations;
        m_record->m_left = m_data;
        // The false fills the place of the right operand, so both spies can share one record type;
        // m_right stays null.
        m_record->m_nulls.push_back(std::make_pair(m_data->GetSqlData()->IsNull(), false));
        WriteSpyMarker(io_result);
        return false;
    }

    // The base is constructed before m_comparisonJournal, so its constructor may keep the
    // reference but must not use the journal yet.
    TestArithmeticFunctorFactory::TestArithmeticFunctorFactory() : TestFunctorFactory(m_comparisonJournal)
    {
    }

    TestArithmeticFunctorFactory::TestArithmeticFunctorFactory(Journal& io_comparisons) :
        TestFunctorFactory(io_comparisons)
    {
    }

    bool TestArithmeticFunctorFactory::Answers(SQLEngine::SEArithmeticExprType in_operation,
                                               const SqlTypeMetadata& in_type)
    {
        // Logged first, so a question that is then declined or answered by an exception is still
        // on record.
        ++m_questions;
        m_asked.push_back(TestArithmeticQuestion{ in_operation, &in_type, in_type.GetSqlType() });
        // Checked before m_arithmeticSpy, so it throws even for operators the factory would
        // decline.
        if (m_throws)
        {
            throw TestFunctorFactoryFailure{ 7 };
        }
        // An empty operator list means no filter. With just SE_ARITH_ADDITION listed, an addition
        // gets a spy and a negation goes to the base class; with m_arithmeticSpy false the list
        // has no effect.
        return m_arithmeticSpy &&
               (m_operators.empty() ||
                (m_operators.end() != std::find(m_operators.begin(), m_operators.end(), in_operation)));
    }

    AutoPtr<SQLEngine::RURExtBinaryValueFunctor> TestArithmeticFunctorFactory::CreateBinaryArithmeticFunctor(
        SQLEngine::SEArithmeticExprType in_operation, const SqlTypeMetadata& in_type)
    {
        // Answers logs the question, so it must be called once per request.
        if (!Answers(in_operation, in_type))
        {
            return TestFunctorFactory::CreateBinaryArithmeticFunctor(in_operation, in_type);
        }
        std::shared_ptr<TestArithmeticFunctorRecord> record(new TestArithmeticFunctorRecord());
        record->m_op = in_operation;
        record->m_resultSqlType = in_type.GetSqlType();
        // The factory and the spy each hold a reference to the record.
        m_functors.push_back(record);
        return AutoPtr<SQLEngine::RURExtBinaryValueFunctor>(new TestBinaryArithmeticSpy(record));
    }

    AutoPtr<SQLEngine::RURExtUnaryValueFunctor> TestArithmeticFunctorFactory::CreateNegationFunctor(
        const SqlTypeMetadata& in_type)
    {
        if (!Answers(SQLEngine::SE_ARITH_NEGATION, in_type))
        {
            return TestFunctorFactory::CreateNegationFunctor(in_type);
        }
        std::shared_ptr<TestArithmeticFunctorRecord> record(new TestArithmeticFunctorRecord());
        // The caller passes no operator for a negation, so it is set here; this also lets
        // m_operators select it like a binary operator.
        record->m_op = SQLEngine::SE_ARITH_NEGATION;
        record->m_resultSqlType = in_type.GetSqlType();
        m_functors.push_back(record);
        return AutoPtr<SQLEngine::RURExtUnaryValueFunctor>(new TestUnaryArithmeticSpy(record));
    }
}
}
