#include "SQLEngine/Executor/Materializer/ETMaterializer.h"

#include <utility>

#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Statement/AECreateIndex.h"
#include "SQLEngine/AETree/Statement/AECreateTable.h"
#include "SQLEngine/AETree/Statement/AECreateTableAsSelect.h"
#include "SQLEngine/AETree/Statement/AEDropIndex.h"
#include "SQLEngine/AETree/Statement/AEDropTable.h"
#include "SQLEngine/AETree/Statement/AEInsert.h"
#include "SQLEngine/AETree/Statement/AEInsertDefaults.h"
#include "SQLEngine/AETree/Statement/AEModifiedRows.h"
#include "SQLEngine/AETree/Statement/AEProcedureCall.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AESearchedDelete.h"
#include "SQLEngine/AETree/Statement/AESearchedUpdate.h"
#include "SQLEngine/AETree/Statement/AESearchedUpsert.h"
#include "SQLEngine/AETree/Statement/AESetClause.h"
#include "SQLEngine/AETree/Statement/AESetClauseList.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/MemManager/ETMemoryManager.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Statement/ETProcedureCall.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "SQLEngine/Executor/ETree/Statement/ETStatement.h"
#include "SQLEngine/Executor/ETree/Value/ETCachedValueExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETNull.h"
#include "SQLEngine/Executor/ETree/Value/ETSharedValueExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETSetClause.h"
#include "SQLEngine/Executor/ETree/Value/ETSetClauseList.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/Materializer/ETBooleanExprMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETDdlMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETDmlMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerContext.h"
#include "SQLEngine/Executor/Materializer/ETRelationalExprMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETStatementMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETValueExprMaterializer.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const ET_MATERIALIZER_SITE = "Executor/Materializer/ETMaterializer";

        void AssertMaterializerNode(const void* in_node)
        {
            VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        }
    }

    ETMaterializer::ETMaterializer(RURExtExecutorContext* in_context) :
        m_executorContext(in_context), m_functorFactory(nullptr)
    {
        VIREO_ASSERT_MSG(nullptr != in_context, "%s", "in_context");
        m_functorFactory = in_context->GetDataEngineContext()->GetCustomBehaviorProvider()->GetFunctorFactory();
    }

    ETMaterializer::~ETMaterializer()
    {
    }

    RURExtExecutorContext* ETMaterializer::GetExecutorContext() const
    {
        VIREO_ASSERT_MSG(nullptr != m_executorContext, "%s", "m_executorContext");
        return m_executorContext;
    }

    RUR::IConnection* ETMaterializer::GetConnection() const
    {
        return GetExecutorContext()->GetConnection();
    }

    ILogger* ETMaterializer::GetRURLog() const
    {
        return GetExecutorContext()->GetRURLog();
    }

    IFunctorFactory* ETMaterializer::GetFunctorFactory() const
    {
        return m_functorFactory;
    }

    ETMaterializerContext* ETMaterializer::GetMaterializerContext() const
    {
        return m_materializerContext.Get();
    }

    void ETMaterializer::TakeMaterializerContext(ETMaterializer* in_other)
    {
        if (this == in_other)
        {
            return;
        }
        AutoPtr<ETMaterializerContext> taken = std::move(in_other->m_materializerContext);
        if (taken.Get() == m_materializerContext.Get())
        {
            // Both held the one context: keep a single owner.
            taken.Relinquish();
            return;
        }
        m_materializerContext = std::move(taken);
    }

    SharedPtr<ETStatement> ETMaterializer::Materialize(AEStatement* in_aet)
    {
        VIREO_ASSERT_MSG(nullptr != in_aet, "%s", "in_aet");
        // The new context exists before the old one dies, so two contexts in
        // a row never share an address.
        AutoPtr<ETMaterializerContext> fresh(new ETMaterializerContext(*GetExecutorContext()));
        m_materializerContext = std::move(fresh);
        try
        {
            return ETStatementMaterializer(this).Materialize(in_aet);
        }
        catch (...)
        {
            // The partial tree has unwound; the context stays with this
            // materializer, and its closed scopes must not call the joins
            // that died.
            if (!m_materializerContext.IsNull())
            {
                m_materializerContext->ForgetFailedBuild();
            }
            throw;
        }
    }

    AutoPtr<ETRelationalExpr> ETMaterializer::MaterializeRelationalExpr(AERelationalExpr* in_node,
                                                                        IPushDownContainer* in_container)
    {
        AssertMaterializerNode(in_node);
        return ETRelationalExprMaterializer(this, in_container).Materialize(in_node);
    }

    AutoPtr<ETBooleanExpr> ETMaterializer::MaterializeBooleanExpr(AEBooleanExpr* in_node)
    {
        AssertMaterializerNode(in_node);
        return ETBooleanExprMaterializer(this).Materialize(in_node);
    }

    AutoPtr<ETBooleanExpr> ETMaterializer::MaterializeBooleanExpr(AEBooleanExpr* in_node,
                                                                  const std::set<AEBooleanExpr*>& in_conjuncts)
    {
        AssertMaterializerNode(in_node);
        return ETBooleanExprMaterializer(this).Materialize(in_node, in_conjuncts);
    }

    SharedPtr<ETValueExpr> ETMaterializer::MaterializeValueExpr(AEValueExpr* in_node)
    {
        AssertMaterializerNode(in_node);
        // NULL, and arithmetic over it, is NULL whatever the operation. The
        // tree flags a negation of NULL too; it still goes to its operation.
        if (in_node->IsNullExpr() && (AE_NT_VX_NEGATE != in_node->GetNodeType()))
        {
            return SharedPtr<ETValueExpr>(new ETNull());
        }
        const auto shared = m_sharedValues.find(in_node);
        if (m_sharedValues.end() == shared)
        {
            return ETValueExprMaterializer(this).Materialize(in_node);
        }
        if (shared->second.IsNull())
        {
            SharedPtr<ETValueExpr> built = ETValueExprMaterializer(this).Materialize(in_node);
            shared->second = SharedPtr<ETCachedValueExpr>(new ETCachedValueExpr(std::move(built)));
        }
        // The owner of the cache opens it; a walk reaches the node through
        // the owner only, once however many places read it.
        return SharedPtr<ETValueExpr>(
            new ETSharedValueExpr(SharedPtr<ETValueExpr>(shared->second.Get()), ETSharedValueExpr::NOT_WALKED));
    }

    void ETMaterializer::ShareValues(const std::vector<AEValueExpr*>& in_values)
    {
        for (AEValueExpr* value : in_values)
        {
            m_sharedValues.emplace(value, SharedPtr<ETCachedValueExpr>());
        }
    }

    std::vector<SharedPtr<ETCachedValueExpr>> ETMaterializer::TakeSharedValues(const std::vector<AEValueExpr*>& in_values)
    {
        std::vector<SharedPtr<ETCachedValueExpr>> caches;
        for (AEValueExpr* value : in_values)
        {
            const auto shared = m_sharedValues.find(value);
            if (m_sharedValues.end() == shared)
            {
                continue;
            }
            if (!shared->second.IsNull())
            {
                caches.push_back(shared->second);
            }
            m_sharedValues.erase(shared);
        }
        return caches;
    }

    AutoPtr<ETValueList> ETMaterializer::MaterializeValueList(AEValueList* in_node)
    {
        AssertMaterializerNode(in_node);
        AutoPtr<ETValueList> list(new ETValueList());
        const vireo_uint32 count = in_node->GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            list->AddNode(MaterializeValueExpr(in_node->GetChild(i)->GetAsValueExpr()));
        }
        return list;
    }

    AutoPtr<ETSetClauseList> ETMaterializer::MaterializeSetClauseList(AESetClauseList* in_node)
    {
        AssertMaterializerNode(in_node);
        AutoPtr<ETSetClauseList> list(new ETSetClauseList());
        const vireo_uint32 count = in_node->GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            list->AddNode(MaterializeSetClause(in_node->GetChild(i)->GetAsSetClause()));
        }
        return list;
    }

    SharedPtr<ETStatement> ETMaterializer::MaterializeQuery(AEQuery* in_node)
    {
        AssertMaterializerNode(in_node);
        AEQueryOperation* queryOp = in_node->GetOperand();
        VIREO_ASSERT_MSG(nullptr != queryOp, "%s", "queryOp");
        if (!queryOp->IsRelationalExpr())
        {
            SE_THROW_INVALID_ARG(ET_MATERIALIZER_SITE);
        }
        AutoPtr<ETRelationalExpr> root = MaterializeRelationalExpr(queryOp->GetAsRelationalExpr(), nullptr);
        // Only now has every join, sub-queries' included, registered its
        // memory; a failure here destroys the tree with root.
        ETMaterializerContext* context = GetMaterializerContext();
        VIREO_ASSERT_MSG(nullptr != context, "%s", "context");
        AutoPtr<ETMemoryManager> memory = context->BuildETreeMemManager();
        return SharedPtr<ETStatement>(new ETQuery(std::move(root), std::move(memory)));
    }

    SharedPtr<ETStatement> ETMaterializer::MaterializeProcedureCall(AEProcedureCall* in_node)
    {
        AssertMaterializerNode(in_node);
        AEProcedure* procedure = in_node->GetOperand();
        AssertMaterializerNode(procedure);
        return SharedPtr<ETStatement>(new ETProcedureCall(MaterializeProcedure(procedure)));
    }

    SharedPtr<ETStatement> ETMaterializer::MaterializeInsert(AEInsert* in_node)
    {
        AssertMaterializerNode(in_node);
        return ETDmlMaterializer(*this).Materialize(*in_node);
    }

    SharedPtr<ETStatement> ETMaterializer::MaterializeInsertDefaults(AEInsertDefaults* in_node)
    {
        AssertMaterializerNode(in_node);
        return ETDmlMaterializer(*this).Materialize(*in_node);
    }

    SharedPtr<ETStatement> ETMaterializer::MaterializeSearchedDelete(AESearchedDelete* in_node)
    {
        AssertMaterializerNode(in_node);
        return ETDmlMaterializer(*this).Materialize(*in_node);
    }

    SharedPtr<ETStatement> ETMaterializer::MaterializeSearchedUpdate(AESearchedUpdate* in_node)
    {
        AssertMaterializerNode(in_node);
        return ETDmlMaterializer(*this).Materialize(*in_node);
    }

    SharedPtr<ETStatement> ETMaterializer::MaterializeSearchedUpsert(AESearchedUpsert* in_node)
    {
        AssertMaterializerNode(in_node);
        return ETDmlMaterializer(*this).Materialize(*in_node);
    }

    SharedPtr<ETStatement> ETMaterializer::MaterializeModifiedRows(AEModifiedRows* in_node)
    {
        AssertMaterializerNode(in_node);
        return ETDmlMaterializer(*this).Materialize(*in_node);
    }

    SharedPtr<ETStatement> ETMaterializer::MaterializeCreateIndex(AECreateIndex* in_node)
    {
        AssertMaterializerNode(in_node);
        return ETDdlMaterializer(*this).Materialize(*in_node);
    }

    SharedPtr<ETStatement> ETMaterializer::MaterializeCreateTable(AECreateTable* in_node)
    {
        AssertMaterializerNode(in_node);
        return ETDdlMaterializer(*this).Materialize(*in_node);
    }

    SharedPtr<ETStatement> ETMaterializer::MaterializeCreateTableAsSelect(AECreateTableAsSelect* in_node)
    {
        AssertMaterializerNode(in_node);
        return ETDdlMaterializer(*this).Materialize(*in_node);
    }

    SharedPtr<ETStatement> ETMaterializer::MaterializeDropIndex(AEDropIndex* in_node)
    {
        AssertMaterializerNode(in_node);
        return ETDdlMaterializer(*this).Materialize(*in_node);
    }

    SharedPtr<ETStatement> ETMaterializer::MaterializeDropTable(AEDropTable* in_node)
    {
        AssertMaterializerNode(in_node);
        return ETDdlMaterializer(*this).Materialize(*in_node);
    }

    void ETMaterializer::MaterializeAlterTable(AEAlterTable* in_node)
    {
        AssertMaterializerNode(in_node);
        SE_THROW_INVALID_OPR("MaterializeAlterTable", ET_MATERIALIZER_SITE);
    }

    void ETMaterializer::MaterializeCreateView(AECreateView* in_node)
    {
        AssertMaterializerNode(in_node);
        SE_THROW_INVALID_OPR("MaterializeCreateView", ET_MATERIALIZER_SITE);
    }

    void ETMaterializer::MaterializeDropView(AEDropView* in_node)
    {
        AssertMaterializerNode(in_node);
        SE_THROW_INVALID_OPR("MaterializeDropView", ET_MATERIALIZER_SITE);
    }

    void ETMaterializer::MaterializeGrant(AEGrant*)
    {
        SE_THROW_INVALID_OPR("MaterializeGrant", ET_MATERIALIZER_SITE);
    }

    void ETMaterializer::MaterializeMerge(AEMerge* in_node)
    {
        AssertMaterializerNode(in_node);
        SE_THROW_INVALID_OPR("MaterializeMerge", ET_MATERIALIZER_SITE);
    }

    void ETMaterializer::MaterializeRevoke(AERevoke* in_node)
    {
        AssertMaterializerNode(in_node);
        SE_THROW_INVALID_OPR("MaterializeRevoke", ET_MATERIALIZER_SITE);
    }

    void ETMaterializer::MaterializeSetCatalog(AESetCatalog* in_node)
    {
        AssertMaterializerNode(in_node);
        SE_THROW_INVALID_OPR("MaterializeSetCatalog", ET_MATERIALIZER_SITE);
    }

    void ETMaterializer::MaterializeSetSchema(AESetSchema* in_node)
    {
        AssertMaterializerNode(in_node);
        SE_THROW_INVALID_OPR("MaterializeSetSchema", ET_MATERIALIZER_SITE);
    }
}
}
