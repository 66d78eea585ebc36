#ifndef VIREO_TESTS_TESTETCONSTANT_H
#define VIREO_TESTS_TESTETCONSTANT_H

#include <string>
#include <vector>

#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // A constant value of the execution tree: the raw bytes of its holder's
    // type, or NULL. Character and binary values are delivered in pieces
    // from the request's offset. A leaf: Open and Close change nothing, but
    // are counted. A visitor sees it through DefaultVisit; it reports the type of a
    // literal, whose place it takes.
    class TestETConstant : public SQLEngine::ETValueExpr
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

        int m_opens = 0;
        int m_closes = 0;
        int m_retrievals = 0;

    private:
        TestETConstant(const void* in_bytes, size_t in_size, bool in_isNull);

        std::vector<unsigned char> m_bytes;
        bool m_isNull;
    };
}
}

#endif
