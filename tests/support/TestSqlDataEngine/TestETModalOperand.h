#ifndef VIREO_TESTS_TESTETMODALOPERAND_H
#define VIREO_TESTS_TESTETMODALOPERAND_H

#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "Support/SharedPtr.h"
#include "support/TestSqlDataEngine/TestETConstant.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // An operand over a counting TestETConstant (which still delivers the
    // value and counts what reaches it) that behaves as other operands do:
    // as a literal, which writes its value but never touches the NULL flag,
    // or as an operand whose n-th retrieval fails. A leaf, seen through
    // DefaultVisit; Open and Close go to the constant.
    class TestETModalOperand : public SQLEngine::ETValueExpr
    {
    public:
        explicit TestETModalOperand(Support::SharedPtr<TestETConstant> in_value);

        ~TestETModalOperand() override;

        void AcceptVisitor(SQLEngine::ETNodeVisitor* in_visitor) override;
        SQLEngine::ETNodeType GetNodeType() const override;
        // "TestETModalOperand".
        Support::vireo_wstring GetLogString() const override;

        void Open() override;
        void Close() override;
        bool IsOpen() const override;

        // Counts every call; the m_failAt-th throws std::runtime_error
        // ("retrieval refused") before the constant is asked.
        bool RetrieveData(Support::DataRequest& io_request) override;

        // The constant's value, with the NULL flag left as it arrived.
        bool m_literal = false;
        // 1 for the first retrieval; 0 never fails.
        int m_failAt = 0;
        int m_retrievals = 0;

    private:
        Support::SharedPtr<TestETConstant> m_value;
    };
}
}

#endif
