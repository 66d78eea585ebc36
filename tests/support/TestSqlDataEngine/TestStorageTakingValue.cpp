/*
 * Passes opening, closing and retrieval on to a shared counting constant, and after a retrieval
 * strips the request's holder of its storage. The constant fills the holder first, so the NULL
 * flag and the returned answer are those of an ordinary retrieval, and only the buffer goes
 * missing.
 */
#include "support/TestSqlDataEngine/TestStorageTakingValue.h"

#include <stdexcept>

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/DataRequest.h"
#include "Support/SqlVarLengthOwnedType.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    TestStorageTakingValue::TestStorageTakingValue(const SharedPtr<TestETConstant>& in_value) : m_value(in_value)
    {
    }

    TestStorageTakingValue::~TestStorageTakingValue()
    {
    }

    void TestStorageTakingValue::AcceptVisitor(SQLEngine::ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->DefaultVisit(this);
    }

    SQLEngine::ETNodeType TestStorageTakingValue::GetNodeType() const
    {
        return SQLEngine::ET_NT_LITERAL;
    }

    vireo_wstring TestStorageTakingValue::GetLogString() const
    {
        return vireo_wstring(L"TestStorageTakingValue");
    }

    void TestStorageTakingValue::Open()
    {
        m_value->Open();
    }

    void TestStorageTakingValue::Close()
    {
        m_value->Close();
    }

    bool TestStorageTakingValue::IsOpen() const
    {
        return m_value->IsOpen();
    }

    bool TestStorageTakingValue::RetrieveData(DataRequest& io_request)
    {
        const bool more = m_value->RetrieveData(io_request);
        // The cast also gives null when the request carries no data at all, so that case ends in
        // the same exception. By then the constant has already run its retrieval on the request.
        SqlVarLengthOwnedType* holder = dynamic_cast<SqlVarLengthOwnedType*>(io_request.GetSqlData());
        if (nullptr == holder)
        {
            throw std::logic_error("only an owned variable-length holder gives its storage away");
        }
        // Freed here: the holder is left with none.
        holder->TakeBuffer();
        return more;
    }
}
}
