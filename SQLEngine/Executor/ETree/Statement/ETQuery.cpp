/*
 * Holds the root of a query's operator tree together with the memory manager that serves it. Both
 * are required and owned by the node from construction to destruction, and the order in which they
 * are freed matters. The node does not run the query itself: it exposes the two parts and presents
 * the relational expression as its only child.
 */
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const QUERY_FILE = "Executor/ETree/Statement/ETQuery";
    }

    ETQuery::ETQuery(AutoPtr<ETRelationalExpr> in_relationalExpr, AutoPtr<ETMemoryManager> in_memManager) :
        m_relationalExpr(std::move(in_relationalExpr)), m_memManager(std::move(in_memManager))
    {
        // The parts are already in the members, so the one that is not null, if there is one, is
        // freed when the constructor throws. The destructor does not run then, but its order is
        // not needed with at most one part present.
        if (m_relationalExpr.IsNull() || m_memManager.IsNull())
        {
            SE_THROW_INVALID_ARG(QUERY_FILE);
        }
    }

    ETQuery::~ETQuery()
    {
        // The manager's agents detach from the operators they serve as it
        // dies, so the operators must still be there.
        m_memManager.Reset(nullptr);
        m_relationalExpr.Reset(nullptr);
    }

    void ETQuery::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(nullptr != in_visitor, "%s", "in_visitor");
        in_visitor->VisitQuery(this);
    }

    ETNodeType ETQuery::GetNodeType() const
    {
        return ET_NT_QUERY;
    }

    ETNode* ETQuery::GetChild(vireo_uint32 in_index)
    {
        VIREO_ASSERT_MSG(!m_relationalExpr.IsNull(), "%s", "!m_relationalExpr.IsNull()");
        // Only index 0 is valid; a walk that asks for child 1 gets the invalid-argument error.
        if (0 != in_index)
        {
            SE_THROW_INVALID_ARG(QUERY_FILE);
        }
        return m_relationalExpr.Get();
    }

    vireo_wstring ETQuery::GetLogString() const
    {
        return vireo_wstring(L"ETQuery");
    }

    ETQuery* ETQuery::GetAsQuery()
    {
        return this;
    }

    ETMemoryManager* ETQuery::GetMemoryManager()
    {
        // Lent out, not handed over: the destructor above relies on still owning the manager.
        return m_memManager.Get();
    }

    ETRelationalExpr* ETQuery::GetRelationalExpr()
    {
        VIREO_ASSERT_MSG(!m_relationalExpr.IsNull(), "%s", "!m_relationalExpr.IsNull()");
        return m_relationalExpr.Get();
    }
}
}
