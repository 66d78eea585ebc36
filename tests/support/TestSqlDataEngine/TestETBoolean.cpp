#include "support/TestSqlDataEngine/TestETBoolean.h"

#include <stdexcept>

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace TestSqlEngine
{
    TestETBoolean::TestETBoolean(const Function& in_function) : m_function(in_function), m_isOpen(false)
    {
    }

    TestETBoolean::~TestETBoolean()
    {
        if (nullptr != m_journal)
        {
            m_journal->push_back(m_name + " deleted");
        }
    }

    void TestETBoolean::AcceptVisitor(SQLEngine::ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->DefaultVisit(this);
    }

    SQLEngine::ETNodeType TestETBoolean::GetNodeType() const
    {
        return SQLEngine::ET_NT_COMPARISON;
    }

    vireo_uint32 TestETBoolean::GetChildCount() const
    {
        return 0;
    }

    SQLEngine::ETNode* TestETBoolean::GetChild(vireo_uint32)
    {
        throw std::logic_error("a test condition has no children");
    }

    Support::vireo_wstring TestETBoolean::GetLogString() const
    {
        return Support::vireo_wstring(L"TestETBoolean");
    }

    void TestETBoolean::Open()
    {
        ++m_opens;
        if (nullptr != m_journal)
        {
            m_journal->push_back(m_name + " Open");
        }
        if (m_throwOnOpen)
        {
            throw std::runtime_error("open refused");
        }
        m_isOpen = true;
    }

    void TestETBoolean::Close()
    {
        ++m_closes;
        if (nullptr != m_journal)
        {
            m_journal->push_back(m_name + " Close");
        }
        m_isOpen = false;
    }

    bool TestETBoolean::IsOpen() const
    {
        return m_isOpen;
    }

    void TestETBoolean::Reset()
    {
        ++m_resets;
    }

    SQLEngine::ETBoolean TestETBoolean::Evaluate()
    {
        if (!m_isOpen)
        {
            throw std::logic_error("a closed test condition evaluated");
        }
        ++m_evaluations;
        return m_function();
    }
}
}
