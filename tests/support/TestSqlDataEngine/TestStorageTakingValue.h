#ifndef VIREO_TESTS_TESTSTORAGETAKINGVALUE_H
#define VIREO_TESTS_TESTSTORAGETAKINGVALUE_H

#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "Support/SharedPtr.h"
#include "support/TestSqlDataEngine/TestETConstant.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // A counting test constant whose every retrieval then takes the storage
    // away from the request's holder (an owned variable-length one): the
    // consumer finds the value's NULL flag, length 0 and no buffer, as after
    // a producer that kept the storage for itself. Everything else is the
    // constant's.
    class TestStorageTakingValue : public SQLEngine::ETValueExpr
    {
    public:
        explicit TestStorageTakingValue(const Support::SharedPtr<TestETConstant>& in_value);

        ~TestStorageTakingValue() override;

        void AcceptVisitor(SQLEngine::ETNodeVisitor* in_visitor) override;
        SQLEngine::ETNodeType GetNodeType() const override;
        // "TestStorageTakingValue".
        Support::vireo_wstring GetLogString() const override;

        void Open() override;
        void Close() override;
        bool IsOpen() const override;

        // The constant's retrieval; a holder of another kind than the owned
        // variable-length one raises std::logic_error.
        bool RetrieveData(Support::DataRequest& io_request) override;

        // The constant, whose counts are this value's.
        const Support::SharedPtr<TestETConstant> m_value;
    };
}
}

#endif
