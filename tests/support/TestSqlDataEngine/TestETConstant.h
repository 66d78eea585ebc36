#ifndef VIREO_TESTS_TESTETCONSTANT_H
#define VIREO_TESTS_TESTETCONSTANT_H

#include <string>
#include <utility>
#include <vector>

#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "Support/SharedPtr.h"
#include "support/TestSqlDataEngine/TestAENodes.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // A constant value of the execution tree: the raw bytes of its holder's
    // type, or NULL. Character and binary values are delivered in pieces
    // from the request's offset. A leaf: Open and Close change nothing, but
    // are counted. A visitor sees it through DefaultVisit; it reports the type of a
    // literal, whose place it takes. Live instances are counted.
    class TestETConstant : public SQLEngine::ETValueExpr, public LiveCounted<TestETConstant>
    {
    public:
        static Support::SharedPtr<TestETConstant> Integer(vireo_int32 in_value);
        // For BIGINT and DOUBLE holders (TOP counts and percentages).
        static Support::SharedPtr<TestETConstant> BigInt(vireo_int64 in_value);
        static Support::SharedPtr<TestETConstant> Double(double in_value);
        static Support::SharedPtr<TestETConstant> Text(const std::string& in_value);
        static Support::SharedPtr<TestETConstant> Null();

        ~TestETConstant() override;

        void AcceptVisitor(SQLEngine::ETNodeVisitor* in_visitor) override;
        SQLEngine::ETNodeType GetNodeType() const override;
        // "TestETConstant".
        Support::vireo_wstring GetLogString() const override;

        void Open() override;
        void Close() override;
        bool IsOpen() const override;

        // A fixed-size value must be as long as its holder (std::logic_error).
        bool RetrieveData(Support::DataRequest& io_request) override;

        // Later retrievals deliver in_other's value: the operand's next row.
        void TakeValueOf(const TestETConstant& in_other);

        int m_opens = 0;
        int m_closes = 0;
        int m_retrievals = 0;
        // Open counts, then throws std::runtime_error("open refused").
        bool m_throwOnOpen = false;

        // Per retrieval, the NULL flag and the length the request's holder
        // arrived with: what the consumer left in its buffer.
        std::vector<std::pair<bool, vireo_uint32>> m_arrivals;

    private:
        TestETConstant(const void* in_bytes, size_t in_size, bool in_isNull);

        std::vector<unsigned char> m_bytes;
        bool m_isNull;
    };
}
}

#endif
