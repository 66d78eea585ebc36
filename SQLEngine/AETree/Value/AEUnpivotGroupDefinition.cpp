/*
 * Holds one group of an UNPIVOT: a required list of columns and an optional list of aliases. The
 * node owns both lists and is their parent, which is why the constructor and the copy constructor
 * call SetParent on each. The presence of aliases decides the shape of the node: child count,
 * valid child indexes and direct dependencies follow HasAlias.
 */
#include "SQLEngine/AETree/Value/AEUnpivotGroupDefinition.h"

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"

using namespace Vireo::Support;

namespace
{
    const char* const GROUP_DEFINITION_FILE = "AETree/Value/AEUnpivotGroupDefinition";
}

namespace Vireo
{
namespace SQLEngine
{
    AEUnpivotGroupDefinition::AEUnpivotGroupDefinition(AutoPtr<AEValueList> in_columns,
                                                       AutoPtr<AEValueList> in_aliases) :
        m_columns(std::move(in_columns)), m_aliases(std::move(in_aliases))
    {
        // Has to precede the first dereference below. On the throw, the lists already moved into
        // the members are released with them.
        if (m_columns.IsNull())
        {
            SE_THROW_INVALID_ARG(GROUP_DEFINITION_FILE);
        }
        m_columns->SetParent(this);
        if (HasAlias())
        {
            m_aliases->SetParent(this);
        }
    }

    // Clones both lists, so the copy shares neither with the source. The column list is
    // dereferenced without a check, relying on the other constructor having refused null.
    AEUnpivotGroupDefinition::AEUnpivotGroupDefinition(const AEUnpivotGroupDefinition& in_other) :
        UnsafeSharedObjectT(in_other),
        m_columns(in_other.m_columns->Clone()),
        m_aliases(in_other.HasAlias() ? in_other.m_aliases->Clone() : nullptr)
    {
        m_columns->SetParent(this);
        if (HasAlias())
        {
            m_aliases->SetParent(this);
        }
    }

    AEUnpivotGroupDefinition::~AEUnpivotGroupDefinition()
    {
    }

    void AEUnpivotGroupDefinition::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitUnpivotGroupDefinition(this);
    }

    AEUnpivotGroupDefinition* AEUnpivotGroupDefinition::Clone() const
    {
        return new AEUnpivotGroupDefinition(*this);
    }

    AENodeType AEUnpivotGroupDefinition::GetNodeType() const
    {
        return AE_NT_UNPIVOTGROUPDEFINITION;
    }

    vireo_wstring AEUnpivotGroupDefinition::GetLogString() const
    {
        return vireo_wstring(L"AEUnpivotGroupDefinition");
    }

    vireo_uint32 AEUnpivotGroupDefinition::GetChildCount() const
    {
        return HasAlias() ? 2 : 1;
    }

    AENode* AEUnpivotGroupDefinition::GetChild(vireo_uint32 in_index)
    {
        return const_cast<AENode*>(static_cast<const AEUnpivotGroupDefinition*>(this)->GetChild(in_index));
    }

    const AENode* AEUnpivotGroupDefinition::GetChild(vireo_uint32 in_index) const
    {
        if (0 == in_index)
        {
            return m_columns.Get();
        }
        // Index 0 has been dealt with, so the one valid index left is 1, and that just with
        // aliases present. Without aliases 1 throws, and 2 throws in either case.
        if ((1 != in_index) || !HasAlias())
        {
            SE_THROW_INVALID_ARG(GROUP_DEFINITION_FILE);
        }
        return m_aliases.Get();
    }

    AEUnpivotGroupDefinition* AEUnpivotGroupDefinition::GetAsUnpivotGroupDefinition()
    {
        return this;
    }

    const AEUnpivotGroupDefinition* AEUnpivotGroupDefinition::GetAsUnpivotGroupDefinition() const
    {
        return this;
    }

    void AEUnpivotGroupDefinition::GetDirectDependencies(std::vector<AENode*>& out_dependencies)
    {
        out_dependencies.push_back(m_columns.Get());
        if (HasAlias())
        {
            out_dependencies.push_back(m_aliases.Get());
        }
    }
}
}
