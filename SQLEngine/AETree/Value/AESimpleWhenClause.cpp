/*
 * Represents one WHEN value THEN result branch of an AESimpleCase, with the value on the left and
 * the result on the right. Its own type is that of the result. The type in which the value is
 * compared with the case operand is separate: the AESimpleCase works it out and holds the object,
 * while the clause keeps a pointer to it. Until that pointer is set, GetComparisonMetadata throws.
 */
#include "SQLEngine/AETree/Value/AESimpleWhenClause.h"

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"

using namespace Vireo::Support;

namespace
{
    const char* const SIMPLE_WHEN_FILE = "AETree/Value/AESimpleWhenClause";
}

namespace Vireo
{
namespace SQLEngine
{
    AESimpleWhenClause::AESimpleWhenClause(SharedPtr<AEValueExpr> in_value, SharedPtr<AEValueExpr> in_result) :
        AEBinaryExprT(std::move(in_value), std::move(in_result)), m_comparisonMetadata(nullptr)
    {
    }

    // The pointer is not copied, since it refers to an entry held by the CASE of the source. The
    // CASE that holds the copy sets a new one when it runs InitializeMetadata.
    AESimpleWhenClause::AESimpleWhenClause(const AESimpleWhenClause& in_other) :
        AEBinaryExprT(in_other), m_comparisonMetadata(nullptr)
    {
    }

    AESimpleWhenClause::~AESimpleWhenClause()
    {
    }

    void AESimpleWhenClause::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitSimpleWhenClause(this);
    }

    AESimpleWhenClause* AESimpleWhenClause::Clone() const
    {
        return new AESimpleWhenClause(*this);
    }

    AENodeType AESimpleWhenClause::GetNodeType() const
    {
        return AE_NT_VX_SIMPLEWHENCLAUSE;
    }

    vireo_wstring AESimpleWhenClause::GetLogString() const
    {
        return vireo_wstring(L"AESimpleWhenClause");
    }

    // Reports the result alone; the value to compare with is not listed, and a missing result adds
    // nothing.
    void AESimpleWhenClause::GetDirectDependencies(std::vector<AENode*>& out_dependencies)
    {
        if (nullptr != GetRightOperand())
        {
            out_dependencies.push_back(GetRightOperand());
        }
    }

    SqlTypeMetadata* AESimpleWhenClause::GetMetadata() const
    {
        if (nullptr == GetRightOperand())
        {
            SE_THROW_INVALID_OPR("GetMetadata", SIMPLE_WHEN_FILE);
        }
        return GetRightOperand()->GetMetadata();
    }

    RUR::RURColumnMetadata* AESimpleWhenClause::GetColumnMetadata() const
    {
        if (nullptr == GetRightOperand())
        {
            SE_THROW_INVALID_OPR("GetColumnMetadata", SIMPLE_WHEN_FILE);
        }
        return GetRightOperand()->GetColumnMetadata();
    }

    AESimpleWhenClause* AESimpleWhenClause::GetAsSimpleWhenClause()
    {
        return this;
    }

    const AESimpleWhenClause* AESimpleWhenClause::GetAsSimpleWhenClause() const
    {
        return this;
    }

    const SqlTypeMetadata& AESimpleWhenClause::GetComparisonMetadata() const
    {
        if (nullptr == m_comparisonMetadata)
        {
            SE_THROW_INVALID_OPR("GetComparisonMetadata", SIMPLE_WHEN_FILE);
        }
        return *m_comparisonMetadata;
    }
}
}
