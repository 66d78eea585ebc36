#include "SQLEngine/RURExt/RURExtAliasGetter.h"

#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    RURExtAliasGetter::RURExtAliasGetter(AEValueExpr* in_expr) : m_hasAlias(false)
    {
        VIREO_ASSERT(in_expr);
        AENode* parent = in_expr->GetParent();
        if ((nullptr == parent) || (AE_NT_VX_RENAME != parent->GetNodeType()))
        {
            return;
        }
        m_hasAlias = true;
        parent->GetAsValueExpr()->GetName(m_alias);
        AENode* grandParent = parent->GetParent();
        VIREO_ASSERT((nullptr == grandParent) || (AE_NT_VX_RENAME != grandParent->GetNodeType()));
    }
}
}
