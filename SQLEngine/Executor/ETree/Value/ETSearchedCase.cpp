#include "SQLEngine/Executor/ETree/Value/ETSearchedCase.h"

#include <utility>

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Value/ETNull.h"
#include "SQLEngine/Executor/ETree/Value/ETSearchedWhenClause.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"
#include "Support/vireo_checked_delete.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETSearchedCase::ETSearchedCase(ETValueList* in_whenClauses, SharedPtr<ETValueExpr> in_elseClause) :
        m_elseClause(in_elseClause.IsNull() ? SharedPtr<ETValueExpr>(new ETNull()) : std::move(in_elseClause)),
        m_whenClauseList(in_whenClauses)
    {
    }

    ETSearchedCase::~ETSearchedCase()
    {
        vireo_checked_delete(m_whenClauseList);
    }

    void ETSearchedCase::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitSearchedCase(this);
    }

    ETNodeType ETSearchedCase::GetNodeType() const
    {
        return ET_NT_CASE;
    }

    vireo_uint32 ETSearchedCase::GetChildCount() const
    {
        return 2;
    }

    ETNode* ETSearchedCase::GetChild(vireo_uint32 in_index)
    {
        if (0 == in_index)
        {
            return m_whenClauseList;
        }
        if (1 == in_index)
        {
            return m_elseClause.Get();
        }
        SE_THROW_INVALID_OPR("GetChild", "Executor/ETree/Value/ETSearchedCase");
    }

    vireo_wstring ETSearchedCase::GetLogString() const
    {
        return vireo_wstring(L"ETSearchedCase");
    }

    void ETSearchedCase::Open()
    {
        m_whenClauseList->Open();
        m_elseClause->Open();
    }

    void ETSearchedCase::Close()
    {
        m_whenClauseList->Close();
        m_elseClause->Close();
    }

    bool ETSearchedCase::IsOpen() const
    {
        const vireo_uint32 count = m_whenClauseList->GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            if (!m_whenClauseList->GetItem(i)->IsOpen())
            {
                return false;
            }
        }
        return m_elseClause->IsOpen();
    }

    void ETSearchedCase::Reset()
    {
        m_whenClauseList->Reset();
        m_elseClause->Reset();
    }

    ETValueExpr& ETSearchedCase::ChooseBranch()
    {
        const vireo_uint32 count = m_whenClauseList->GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            ETSearchedWhenClause* clause = static_cast<ETSearchedWhenClause*>(m_whenClauseList->GetItem(i));
            if (clause->EvaluateCondition())
            {
                return *clause;
            }
        }
        return *m_elseClause;
    }

    bool ETSearchedCase::MarkCell()
    {
        return ChooseBranch().MarkCell();
    }

    bool ETSearchedCase::RetrieveData(DataRequest& io_request)
    {
        return ChooseBranch().RetrieveData(io_request);
    }
}
}
