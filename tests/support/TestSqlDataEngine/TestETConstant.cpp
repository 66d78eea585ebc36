#include "support/TestSqlDataEngine/TestETConstant.h"

#include <cstring>
#include <stdexcept>

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    SharedPtr<TestETConstant> TestETConstant::Integer(vireo_int32 in_value)
    {
        return SharedPtr<TestETConstant>(new TestETConstant(&in_value, sizeof(in_value), false));
    }

    SharedPtr<TestETConstant> TestETConstant::BigInt(vireo_int64 in_value)
    {
        return SharedPtr<TestETConstant>(new TestETConstant(&in_value, sizeof(in_value), false));
    }

    SharedPtr<TestETConstant> TestETConstant::Double(double in_value)
    {
        return SharedPtr<TestETConstant>(new TestETConstant(&in_value, sizeof(in_value), false));
    }

    SharedPtr<TestETConstant> TestETConstant::Text(const std::string& in_value)
    {
        return SharedPtr<TestETConstant>(new TestETConstant(in_value.data(), in_value.size(), false));
    }

    SharedPtr<TestETConstant> TestETConstant::Null()
    {
        return SharedPtr<TestETConstant>(new TestETConstant(nullptr, 0, true));
    }

    TestETConstant::TestETConstant(const void* in_bytes, size_t in_size, bool in_isNull) :
        m_bytes(static_cast<const unsigned char*>(in_bytes), static_cast<const unsigned char*>(in_bytes) + in_size),
        m_isNull(in_isNull)
    {
    }

    TestETConstant::~TestETConstant()
    {
    }

    void TestETConstant::AcceptVisitor(SQLEngine::ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->DefaultVisit(this);
    }

    SQLEngine::ETNodeType TestETConstant::GetNodeType() const
    {
        return SQLEngine::ET_NT_LITERAL;
    }

    vireo_wstring TestETConstant::GetLogString() const
    {
        return vireo_wstring(L"TestETConstant");
    }

    void TestETConstant::Open()
    {
        ++m_opens;
        if (m_throwOnOpen)
        {
            throw std::runtime_error("open refused");
        }
    }

    void TestETConstant::Close()
    {
        ++m_closes;
    }

    bool TestETConstant::IsOpen() const
    {
        return true;
    }

    void TestETConstant::TakeValueOf(const TestETConstant& in_other)
    {
        m_bytes = in_other.m_bytes;
        m_isNull = in_other.m_isNull;
    }

    bool TestETConstant::RetrieveData(DataRequest& io_request)
    {
        ++m_retrievals;
        SqlData& data = *io_request.GetSqlData();
        m_arrivals.push_back(std::make_pair(data.IsNull(), data.GetLength()));
        data.SetNull(m_isNull);
        if (m_isNull)
        {
            return false;
        }
        if (data.GetMetadata()->IsCharacterOrBinaryType())
        {
            return DeliverTestPiece(m_bytes.data(), m_bytes.size(), data, io_request.GetOffset(),
                                    io_request.GetMaxSize());
        }
        if (m_bytes.size() != data.GetLength())
        {
            throw std::logic_error("a fixed-size test constant of the wrong size");
        }
        std::memcpy(data.GetBuffer(), m_bytes.data(), m_bytes.size());
        return false;
    }
}
}
