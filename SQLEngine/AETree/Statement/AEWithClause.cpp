/*
 * Holds the common table expressions of a WITH clause and looks them up by name. Definitions enter
 * through AddCommonTableExpression, which keeps their names unique by exact case, and
 * ResolveCommonTableExpression finds one and returns it as a CTERef. That reference stores the
 * clause and a position, from which it fetches the definition and the identifier of the enclosing
 * scope on request.
 */
#include "SQLEngine/AETree/Statement/AEWithClause.h"

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Relational/AECommonTableExprScope.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"

using namespace Vireo::Support;

namespace
{
    const char* const WITH_CLAUSE_FILE = "AETree/Statement/AEWithClause";

    vireo_wstring DefinitionName(const Vireo::SQLEngine::AENode* in_definition)
    {
        vireo_wstring name;
        // The cast holds because definitions are added to the clause as AENamedRelationalExpr.
        static_cast<const Vireo::SQLEngine::AENamedRelationalExpr*>(in_definition)->GetTableName(name);
        return name;
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AENamedRelationalExpr* AEWithClause::CTERef::GetDefinition() const
    {
        // Looked up by position on each call, so the clause must outlive the reference and its
        // children must keep their order.
        return static_cast<AENamedRelationalExpr*>(m_withClause->GetChild(static_cast<vireo_uint32>(m_index)));
    }

    size_t AEWithClause::CTERef::GetScopeIdentifier() const
    {
        const AENode* parent = m_withClause->GetParent();
        // The identifier belongs to the parent scope node. A clause that has not been attached
        // yet, or whose parent is of another type, raises a logic error, so ask for it after the
        // tree is put together.
        if (nullptr == parent)
        {
            SE_THROW_LOGIC_ERROR(WITH_CLAUSE_FILE);
        }
        if (AE_NT_RX_COMMON_TABLE_EXPR_SCOPE != parent->GetNodeType())
        {
            SE_THROW_LOGIC_ERROR(WITH_CLAUSE_FILE);
        }
        return static_cast<const AECommonTableExprScope*>(parent)->GetScopeIdentifier();
    }

    AEWithClause::AEWithClause() : m_origin(nullptr)
    {
    }

    // Remembers the clause it was copied from as a plain address, which does not keep that clause
    // alive. A copy of a copy points to the middle one, not to the first.
    AEWithClause::AEWithClause(const AEWithClause& in_other) : AENodeListT(in_other), m_origin(&in_other)
    {
    }

    AEWithClause::~AEWithClause()
    {
    }

    void AEWithClause::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitWithClause(this);
    }

    AEWithClause* AEWithClause::Clone() const
    {
        return new AEWithClause(*this);
    }

    AENodeType AEWithClause::GetNodeType() const
    {
        return AE_NT_WITHCLAUSE;
    }

    vireo_wstring AEWithClause::GetLogString() const
    {
        return vireo_wstring(L"AEWithClause");
    }

    AEWithClause* AEWithClause::GetAsWithClause()
    {
        return this;
    }

    const AEWithClause* AEWithClause::GetAsWithClause() const
    {
        return this;
    }

    void AEWithClause::AddCommonTableExpression(AutoPtr<AENamedRelationalExpr> in_definition)
    {
        if (in_definition.IsNull())
        {
            SE_THROW_INVALID_ARG(WITH_CLAUSE_FILE);
        }
        const vireo_wstring name = DefinitionName(in_definition.Get());
        // The comparison is case-sensitive, so T and t may both be defined while a second T is
        // refused. It runs before AddNode, and a refused definition is freed by its AutoPtr.
        if (ResolveCommonTableExpression(name, true))
        {
            const std::vector<vireo_wstring> params(1, name);
            SETHROW(SESqlErrorException(SE_ERR_CTE_NOT_UNIQUE_IN_WITH_CLAUSE, params));
        }
        AddNode(std::unique_ptr<AENamedRelationalExpr>(in_definition.Relinquish()));
    }

    std::optional<AEWithClause::CTERef> AEWithClause::ResolveCommonTableExpression(const vireo_wstring& in_name,
                                                                                  bool in_caseSensitive)
    {
        const vireo_uint32 count = GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            if (!in_name.IsEqual(DefinitionName(GetChild(i)), in_caseSensitive))
            {
                continue;
            }
            // An exact match cannot occur twice, since AddCommonTableExpression refuses it, so the
            // search for a second match is limited to case-insensitive lookups. With T, X and t
            // defined, an insensitive lookup of t matches T at 0, then finds t at 2 and throws; a
            // case-sensitive lookup returns position 2.
            if (!in_caseSensitive)
            {
                for (vireo_uint32 later = i + 1; later < count; ++later)
                {
                    if (in_name.IsEqual(DefinitionName(GetChild(later)), false))
                    {
                        const std::vector<vireo_wstring> params(1, in_name);
                        SETHROW(SESqlErrorException(SE_ERR_TABLE_REF_MATCHES_MULT_CTES, params));
                    }
                }
            }
            return CTERef(*this, i);
        }
        // An unknown name is no error here; the caller gets an empty optional and decides what it
        // means.
        return std::nullopt;
    }
}
}
