#include "SQLEngine/AEManipulator/AETreeSearcher.h"

#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    bool AETreeSearcher::IsRelationReferencedInSubTree(AERelationalExpr* in_relationalExpr, AENode* in_subtree)
    {
        VIREO_ASSERT(in_relationalExpr);
        VIREO_ASSERT(in_subtree);
        AETreeWalker walker(in_subtree);
        while (walker.HasMore())
        {
            AENode* node = walker.GetNext();
            switch (node->GetNodeType())
            {
                case AE_NT_VX_COLUMN:
                    if (in_relationalExpr == node->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr())
                    {
                        return true;
                    }
                    break;
                case AE_NT_VX_PROXYCOLUMN:
                    if (in_relationalExpr == node->GetAsValueExpr()->GetAsProxyColumn()->GetRelationalExpr())
                    {
                        return true;
                    }
                    break;
                default:
                    break;
            }
        }
        return false;
    }
}
}
