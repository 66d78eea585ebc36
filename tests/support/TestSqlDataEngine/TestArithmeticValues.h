#ifndef VIREO_TESTS_TESTARITHMETICVALUES_H
#define VIREO_TESTS_TESTARITHMETICVALUES_H

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/RURExt/RURExtBinaryValueFunctor.h"
#include "SQLEngine/RURExt/RURExtUnaryValueFunctor.h"
#include "Support/SharedPtr.h"
#include "support/TestSqlDataEngine/TestAENodes.h"
#include "support/TestSqlDataEngine/TestFunctorSpies.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // An operand of the arithmetic tests: it delivers the raw bytes of its
    // holder's type, NULL, or raises std::runtime_error("scripted operand
    // failure") on every retrieval. It journals its lifecycle calls as
    // "<name> <call>" into a shared journal when one is given. Live
    // instances are counted; its reference count is readable.
    class TestETScriptedValue : public SQLEngine::ETValueExpr, public LiveCounted<TestETScriptedValue>
    {
    public:
        enum Mode
        {
            VALUE,
            NULL_VALUE,
            THROWS
        };

        template <typename T>
        static Support::SharedPtr<TestETScriptedValue> Of(const T& in_value)
        {
            return Bytes(&in_value, sizeof(T));
        }

        static Support::SharedPtr<TestETScriptedValue> Bytes(const void* in_bytes, size_t in_size);
        static Support::SharedPtr<TestETScriptedValue> Text(const std::string& in_text);
        static Support::SharedPtr<TestETScriptedValue> Null();
        static Support::SharedPtr<TestETScriptedValue> Throwing();

        ~TestETScriptedValue() override;

        void AcceptVisitor(SQLEngine::ETNodeVisitor* in_visitor) override;
        SQLEngine::ETNodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        void Open() override;
        void Close() override;
        bool IsOpen() const override;
        void Reset() override;

        // A fixed-size value must be as long as its holder (std::logic_error).
        bool RetrieveData(Support::DataRequest& io_request) override;

        // Gives what in_other gives from now on (a value, NULL or a failure).
        void Becomes(const TestETScriptedValue& in_other)
        {
            m_mode = in_other.m_mode;
            m_bytes = in_other.m_bytes;
        }

        // Journals into io_journal under in_name from now on.
        void JournalAs(const std::string& in_name, std::vector<std::string>& io_journal);

        vireo_size_t RefCount() const
        {
            return m_refCount;
        }

        int m_retrievals = 0;
        bool m_isOpen = false;

    private:
        TestETScriptedValue(Mode in_mode, const void* in_bytes, size_t in_size);

        void Journal(const char* in_call) const;

        Mode m_mode;
        std::vector<unsigned char> m_bytes;
        std::string m_name;
        std::vector<std::string>* m_journal = nullptr;
    };

    // The arithmetic statements' own table T, typed for every operand
    // family: d DATE, ts TIMESTAMP, t TIME, x DOUBLE, xn DOUBLE, n
    // NUMERIC(5,2), ym INTERVAL YEAR(2) TO MONTH, ds INTERVAL SECOND(2,6),
    // u unsigned TINYINT, c1 and c2 VARCHAR(10); every column nullable. Row
    // 1: x 1.5 and xn NULL with a value in every other column; row 2: x 2 and
    // xn 3, the rest NULL.
    RowTablePtr MakeArithmeticTableT();

    // What a spy arithmetic functor was made for and did; it outlives the
    // functor.
    struct TestArithmeticFunctorRecord
    {
        SQLEngine::SEArithmeticExprType m_op = SQLEngine::SE_ARITH_ADDITION;
        vireo_int16 m_resultSqlType = 0;
        int m_evaluations = 0;
        int m_destructions = 0;
        // The requests bound by the node (the unary spy binds only the left).
        Support::DataRequest* m_left = nullptr;
        Support::DataRequest* m_right = nullptr;
        // Per call: left NULL, right NULL (false for a unary spy).
        std::vector<std::pair<bool, bool>> m_nulls;
    };

    // A data engine's arithmetic: each call records itself and writes the
    // marker (the double 99.0 into an 8-byte holder, else the byte 'M')
    // into the result, NULL or not; false.
    class TestBinaryArithmeticSpy : public SQLEngine::RURExtBinaryValueFunctor
    {
    public:
        explicit TestBinaryArithmeticSpy(const std::shared_ptr<TestArithmeticFunctorRecord>& in_record);
        ~TestBinaryArithmeticSpy() override;
        bool Evaluate(Support::DataRequest& io_result) override;

    private:
        std::shared_ptr<TestArithmeticFunctorRecord> m_record;
    };

    class TestUnaryArithmeticSpy : public SQLEngine::RURExtUnaryValueFunctor
    {
    public:
        explicit TestUnaryArithmeticSpy(const std::shared_ptr<TestArithmeticFunctorRecord>& in_record);
        ~TestUnaryArithmeticSpy() override;
        bool Evaluate(Support::DataRequest& io_result) override;

    private:
        std::shared_ptr<TestArithmeticFunctorRecord> m_record;
    };

    // What the arithmetic spy factory was asked: the operator and the
    // metadata offered (borrowed; valid during the call only, so compare the
    // address and the SQL type).
    struct TestArithmeticQuestion
    {
        SQLEngine::SEArithmeticExprType m_op;
        const Support::SqlTypeMetadata* m_metadata;
        vireo_int16 m_sqlType;
    };

    // The failure a throwing spy factory raises, to be caught as itself.
    struct TestFunctorFactoryFailure
    {
        int m_code;
    };

    // The harness's functor factory answering arithmetic too: while
    // m_arithmeticSpy is set, every binary and negation question (or, when
    // m_operators is not empty, those of its operators; negation is
    // SE_ARITH_NEGATION) gets a spy functor, recorded in order; otherwise it
    // declines as the default. Every question is recorded in m_asked; with
    // m_throws set it raises TestFunctorFactoryFailure{ 7 } instead.
    class TestArithmeticFunctorFactory : public TestFunctorFactory
    {
    public:
        TestArithmeticFunctorFactory();

        // Comparisons spied through io_comparisons, as TestFunctorFactory.
        explicit TestArithmeticFunctorFactory(Journal& io_comparisons);

        Support::AutoPtr<SQLEngine::RURExtBinaryValueFunctor> CreateBinaryArithmeticFunctor(
            SQLEngine::SEArithmeticExprType in_operation, const Support::SqlTypeMetadata& in_type) override;

        Support::AutoPtr<SQLEngine::RURExtUnaryValueFunctor> CreateNegationFunctor(
            const Support::SqlTypeMetadata& in_type) override;

        bool m_arithmeticSpy = false;
        std::vector<SQLEngine::SEArithmeticExprType> m_operators;
        bool m_throws = false;
        std::vector<TestArithmeticQuestion> m_asked;
        int m_questions = 0;
        std::vector<std::shared_ptr<TestArithmeticFunctorRecord>> m_functors;

    private:
        // Records the question; true when it is to be answered.
        bool Answers(SQLEngine::SEArithmeticExprType in_operation, const Support::SqlTypeMetadata& in_type);

        Journal m_comparisonJournal;
    };
}
}

#endif
