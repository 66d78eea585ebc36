/*
 * Finds the relations and parameters that an expression depends on, so that a cached result can be
 * marked stale when one of them changes. A single tree walk serves two callers:
 * RegisterDependencies collects execution objects and registers this listener with them, while
 * ExtractDependencies only reports the algebraic nodes. The flag starts out set, so the first use
 * of a cache counts as stale.
 */
#include "SQLEngine/Executor/ETree/ETCacheInvalidationListener.h"

#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETParameter.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    // The relation a column reads, or its execution form: the one recorded
    // for the column itself, else the one materialized for the relation.
    void AddDependencyRelation(AERelationalExpr* in_relation, ETRelationalExpr* in_columnsExpr,
                     std::set<AERelationalExpr*>* out_aeRelations, std::set<ETRelationalExpr*>* out_etRelations)
    {
        // In algebraic mode the relation itself is the answer, and in_columnsExpr is ignored, so
        // nothing needs to have been materialized yet.
        if (nullptr != out_aeRelations)
        {
            out_aeRelations->insert(in_relation);
            return;
        }
        // The column's own execution form wins if there is one. If neither form exists the
        // assertion fails, so relations must be materialized before listeners are registered on
        // them.
        ETRelationalExpr* expr = (nullptr != in_columnsExpr) ? in_columnsExpr : in_relation->GetMaterializedExpr();
        VIREO_ASSERT(expr);
        out_etRelations->insert(expr);
    }

    // Either both algebraic sets or both execution sets are given.
    void FindCacheDependencies(AENode* in_node, AERelationalExpr* in_relExpr, std::set<AERelationalExpr*>* out_aeRelations,
                          std::set<AEParameter*>* out_aeParameters, std::set<ETRelationalExpr*>* out_etRelations,
                          std::set<ETParameter*>* out_etParam)
    {
        // The sets must come in complete pairs, because the code below tests just one pointer of a
        // pair to tell which mode it is in.
        VIREO_ASSERT((out_aeParameters && out_aeRelations) || (out_etRelations && out_etParam));
        for (AETreeWalker walker(in_node); walker.HasMore();)
        {
            AENode* currNode = walker.GetNext();
            VIREO_ASSERT(currNode);
            switch (currNode->GetNodeType())
            {
                case AE_NT_VX_PARAMETER:
                {
                    AEParameter* parameter = static_cast<AEParameter*>(currNode);
                    if (nullptr != out_aeParameters)
                    {
                        out_aeParameters->insert(parameter);
                        // Leaves the switch only; the walk goes on to the next node.
                        break;
                    }
                    ETValueExpr* materialized = parameter->GetMaterializedExpr();
                    // A parameter must already have an execution form, and that form must be an
                    // ETParameter, since only such an object can go into the set.
                    ETParameter* etParam = (nullptr == materialized) ? nullptr : materialized->GetAsParameter();
                    VIREO_ASSERT(etParam);
                    out_etParam->insert(etParam);
                    break;
                }
                case AE_NT_VX_COLUMN:
                {
                    AEColumn* column = static_cast<AEColumn*>(currNode);
                    AERelationalExpr* relation = column->GetNamedRelationalExpr();
                    // Columns of in_relExpr itself are not dependencies. For T1.a = T2.b with
                    // in_relExpr set to T2, only T1 is recorded; with a null in_relExpr both are.
                    if (relation != in_relExpr)
                    {
                        AddDependencyRelation(relation, column->GetMaterializedRelationalExpr(), out_aeRelations,
                                    out_etRelations);
                    }
                    break;
                }
                // Proxy columns follow the same rule, but name their relation through a different
                // getter.
                case AE_NT_VX_PROXYCOLUMN:
                {
                    AEProxyColumn* column = static_cast<AEProxyColumn*>(currNode);
                    AERelationalExpr* relation = column->GetRelationalExpr();
                    if (relation != in_relExpr)
                    {
                        AddDependencyRelation(relation, column->GetMaterializedRelationalExpr(), out_aeRelations,
                                    out_etRelations);
                    }
                    break;
                }
                // Other node types add nothing themselves; their column and parameter descendants
                // count when the walker reaches them.
                default:
                    break;
            }
        }
    }
}

    ETCacheInvalidationListener::ETCacheInvalidationListener() : m_isCacheInvalid(true)
    {
    }

    ETCacheInvalidationListener::~ETCacheInvalidationListener()
    {
    }

    void ETCacheInvalidationListener::RegisterDependencies(AENode* in_node, AERelationalExpr* in_relExpr)
    {
        // The sets drop duplicates within one call, so T.a + T.b registers with T once. They are
        // local, so a second call on the same listener, as ETLikePredicate makes for an escape,
        // can register with T again.
        std::set<ETRelationalExpr*> etRelations;
        std::set<ETParameter*> etParameters;
        FindCacheDependencies(in_node, in_relExpr, nullptr, nullptr, &etRelations, &etParameters);
        for (std::set<ETRelationalExpr*>::const_iterator relIt = etRelations.begin(); relIt != etRelations.end();
             ++relIt)
        {
            VIREO_ASSERT(*relIt);
            (*relIt)->RegisterCacheInvalidationListener(this);
        }
        for (ETParameter* parameter : etParameters)
        {
            parameter->RegisterCacheInvalidationListener(this);
        }
    }

    void ETCacheInvalidationListener::ExtractDependencies(AENode* in_node, AERelationalExpr* in_relExpr,
                                                          std::set<AERelationalExpr*>& out_aeRelations,
                                                          std::set<AEParameter*>& out_aeParameters)
    {
        // Results are added to the caller's sets without clearing them, so several expressions can
        // be gathered into one pair. Nothing is registered.
        FindCacheDependencies(in_node, in_relExpr, &out_aeRelations, &out_aeParameters, nullptr, nullptr);
    }
}
}
