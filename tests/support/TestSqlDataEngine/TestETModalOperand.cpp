#include "support/TestSqlDataEngine/TestETModalOperand.h"

#include <stdexcept>

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/DataRequest.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    TestETModalOperand::TestETModalOperand(SharedPtr<TestETConstant> in_value) : m_value(in_value)
    {
    }

    TestETModalOperand::~TestETModalOperand()
    {
    }

    void TestETModalOperand::AcceptVisitor(SQLEngine::ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->DefaultVisit(this);
    }

    SQLEngine::ETNodeType TestETModalOperand::GetNodeType() const
    {
        return SQLEngine::ET_NT_LITERAL;
    }

    vireo_wstring TestETModalOperand::GetLogString() const
    {
        return vireo_wstring(L"TestETModalOperand");
    }

    void TestETModalOperand::Open()
    {
        m_value->Open();
    }

    void TestETModalOperand::Close()
    {
        m_value->Close();
    }

    bool TestETModalOperand::IsOpen() const
    {
        return m_value->IsOpen();
    }

    bool TestETModalOperand::RetrieveData(DataRequest& io_request)
    {
        ++m_retrievals;
        if (m_failAt == m_retrievals)
        {
            throw std::runtime_error("retrieval refused");
        }
        SqlData& data = *io_request.GetSqlData();
        const bool arrivedNull = data.IsNull();
        const bool more = m_value->RetrieveData(io_request);
        if (m_literal)
        {
            data.SetNull(arrivedNull);
        }
        return more;
    }
}
}
