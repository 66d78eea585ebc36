/*
 * Ordered list of the assignments in a SET clause, whose main task is to refuse a statement that
 * assigns one column twice. Validate compares the column names first and then runs the generic
 * list validation.
 */
#include "SQLEngine/AETree/Statement/AESetClauseList.h"

#include <set>

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AESetClauseList::AESetClauseList()
    {
    }

    AESetClauseList::AESetClauseList(const AESetClauseList& in_other) : AENodeListT(in_other)
    {
    }

    AESetClauseList::~AESetClauseList()
    {
    }

    void AESetClauseList::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitSetClauseList(this);
    }

    AESetClauseList* AESetClauseList::Clone() const
    {
        return new AESetClauseList(*this);
    }

    AENodeType AESetClauseList::GetNodeType() const
    {
        return AE_NT_SETCLAUSELIST;
    }

    vireo_wstring AESetClauseList::GetLogString() const
    {
        return vireo_wstring(L"AESetClauseList");
    }

    // The list must hold at least one clause. Duplicates are looked for before the base
    // validation, so that error is raised ahead of whatever the base would report.
    void AESetClauseList::Validate()
    {
        VIREO_ASSERT(0 != GetChildCount());
        // The names the columns report, not the identifiers as written: two
        // assignments bound to one column collide however they were spelled.
        std::set<vireo_wstring> names;
        const vireo_uint32 count = GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            vireo_wstring name;
            static_cast<AESetClause*>(GetChild(i))->GetLeftOperand()->GetName(name);
            // The second member of the insert result is false when the name is already in the set.
            // For SET a = 1, b = 2, a = 3 the first two inserts succeed and the third, at i = 2,
            // throws with a as the parameter.
            if (!names.insert(name).second)
            {
                const std::vector<vireo_wstring> params(1, name);
                SETHROW(SESqlErrorException(SE_ERR_DUPLICATED_UPDATE_COL_NAME, params));
            }
        }
        AENodeListT::Validate();
    }

    AESetClauseList* AESetClauseList::GetAsSetClauseList()
    {
        return this;
    }

    const AESetClauseList* AESetClauseList::GetAsSetClauseList() const
    {
        return this;
    }
}
}
