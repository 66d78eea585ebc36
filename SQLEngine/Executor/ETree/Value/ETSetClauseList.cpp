/*
 * Holds the set clauses of a statement and opens or closes them together, in list order. Values
 * are not read through the list: a caller works with the single clauses, and IsOpen likewise
 * answers for one clause by its index.
 */
#include "SQLEngine/Executor/ETree/Value/ETSetClauseList.h"

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    ETSetClauseList::ETSetClauseList()
    {
    }

    ETSetClauseList::~ETSetClauseList()
    {
    }

    void ETSetClauseList::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitSetClauseList(this);
    }

    ETNodeType ETSetClauseList::GetNodeType() const
    {
        return ET_NT_SET_CLAUSE_LIST;
    }

    Support::vireo_wstring ETSetClauseList::GetLogString() const
    {
        return Support::vireo_wstring(L"ETSetClauseList");
    }

    void ETSetClauseList::Open()
    {
        for (const Support::SharedPtr<ETSetClause>& clause : m_nodes)
        {
            clause->Open();
        }
    }

    void ETSetClauseList::Close()
    {
        for (const Support::SharedPtr<ETSetClause>& clause : m_nodes)
        {
            clause->Close();
        }
    }

    bool ETSetClauseList::IsOpen(vireo_int16 in_index) const
    {
        // The index is signed, so the test for negative values comes before the cast; -1 as size_t
        // would turn into a huge position.
        VIREO_ASSERT_MSG((0 <= in_index) && (static_cast<size_t>(in_index) < m_nodes.size()), "%s",
                         "in_index < m_nodes.size()");
        return m_nodes[static_cast<size_t>(in_index)]->IsOpen();
    }
}
}
