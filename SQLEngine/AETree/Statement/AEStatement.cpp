/*
 * Base behaviour of statement nodes: it refuses down-casts by default, keeps expressions and
 * parameter data that belong to the statement, and collects the relations whose columns are
 * referenced. The collectors and Reset walk the tree from this node with AETreeWalker. Cached
 * expressions and parameter data build up through the Cache methods and GetOrCreateParameterData;
 * Reset drops them along with the materialized links in the nodes, so that the tree can be
 * materialized again.
 */
#include "SQLEngine/AETree/Statement/AEStatement.h"

#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/Executor/ETree/Value/ETParameterData.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;

namespace
{
    const char* const STATEMENT_FILE = "AETree/Statement/AEStatement";
}

// Expands to the mutable and const forms of one GetAs method, both of which throw with the
// method's name in the error. A subclass overrides the pair for its own type, as AEQuery does with
// GetAsQuery. Asking for the wrong type therefore ends in an exception and not in a null pointer,
// so test GetNodeType first.
#define AE_STATEMENT_REFUSED_DOWN_CAST(in_class, in_name)                                        \
    in_class* AEStatement::in_name()                                                             \
    {                                                                                            \
        SE_THROW_INVALID_OPR(#in_name, STATEMENT_FILE);                                          \
    }                                                                                            \
    const in_class* AEStatement::in_name() const                                                 \
    {                                                                                            \
        SE_THROW_INVALID_OPR(#in_name, STATEMENT_FILE);                                          \
    }

namespace Vireo
{
namespace SQLEngine
{
    AEStatement::AEStatement()
    {
    }

    AEStatement::AEStatement(const AEStatement& in_other) : AENode(in_other)
    {
    }

    AEStatement::~AEStatement()
    {
    }

    bool AEStatement::IsStatement() const
    {
        return true;
    }

    AEStatement* AEStatement::GetAsStatement()
    {
        return this;
    }

    const AEStatement* AEStatement::GetAsStatement() const
    {
        return this;
    }

    AE_STATEMENT_REFUSED_DOWN_CAST(AEAlterTable, GetAsAlterTable)
    AE_STATEMENT_REFUSED_DOWN_CAST(AECreateIndex, GetAsCreateIndex)
    AE_STATEMENT_REFUSED_DOWN_CAST(AECreateTable, GetAsCreateTable)
    AE_STATEMENT_REFUSED_DOWN_CAST(AECreateTableAsSelect, GetAsCreateTableAsSelect)
    AE_STATEMENT_REFUSED_DOWN_CAST(AECreateView, GetAsCreateView)
    AE_STATEMENT_REFUSED_DOWN_CAST(AEDropIndex, GetAsDropIndex)
    AE_STATEMENT_REFUSED_DOWN_CAST(AEDropTable, GetAsDropTable)
    AE_STATEMENT_REFUSED_DOWN_CAST(AEDropView, GetAsDropView)
    AE_STATEMENT_REFUSED_DOWN_CAST(AEGrant, GetAsGrant)
    AE_STATEMENT_REFUSED_DOWN_CAST(AEInsert, GetAsInsert)
    AE_STATEMENT_REFUSED_DOWN_CAST(AEInsertDefaults, GetAsInsertDefaults)
    AE_STATEMENT_REFUSED_DOWN_CAST(AEMerge, GetAsMerge)
    AE_STATEMENT_REFUSED_DOWN_CAST(AEModifiedRows, GetAsModifiedRows)
    AE_STATEMENT_REFUSED_DOWN_CAST(AEProcedureCall, GetAsProcedureCall)
    AE_STATEMENT_REFUSED_DOWN_CAST(AEQuery, GetAsQuery)
    AE_STATEMENT_REFUSED_DOWN_CAST(AERevoke, GetAsRevoke)
    AE_STATEMENT_REFUSED_DOWN_CAST(AERowCountStatement, GetAsRowCountStatement)
    AE_STATEMENT_REFUSED_DOWN_CAST(AESearchedDelete, GetAsSearchedDelete)
    AE_STATEMENT_REFUSED_DOWN_CAST(AESearchedUpdate, GetAsSearchedUpdate)
    AE_STATEMENT_REFUSED_DOWN_CAST(AESearchedUpsert, GetAsSearchedUpsert)
    AE_STATEMENT_REFUSED_DOWN_CAST(AESetCatalog, GetAsSetCatalog)
    AE_STATEMENT_REFUSED_DOWN_CAST(AESetSchema, GetAsSetSchema)

    SharedPtr<ETParameterData> AEStatement::GetOrCreateParameterData(AEParameter* in_parameter)
    {
        VIREO_ASSERT(in_parameter);
        // The reference is to the stored slot, so the assignment below also fills the cache.
        // Entries go by parameter index: two parameter nodes with the same index share one object,
        // built from whichever node asked first.
        SharedPtr<ETParameterData>& entry = m_parameterDatas[in_parameter->GetIndex()];
        if (entry.IsNull())
        {
            size_t length = 0;
            const void* input = in_parameter->GetInputData(length);
            const bool useDefault = in_parameter->UseDefaultValue();
            SqlData* output = in_parameter->GetOutputData();
            // Input, length, default flag and output are read once, when the entry is made. Later
            // calls return this object without asking the parameter again until Reset clears the
            // entries.
            entry = SharedPtr<ETParameterData>(new ETParameterData(input, VIREO_NUMBER_CAST(vireo_uint32, length), useDefault, output));
        }
        return entry;
    }

    void AEStatement::CacheValueExpr(const SharedPtr<AEValueExpr>& in_expr)
    {
        // The shared reference keeps the expression alive at least until Reset, even if the caller
        // lets go of its own.
        m_cachedValueExprs.push_back(in_expr);
    }

    void AEStatement::CacheBooleanExpr(AutoPtr<AEBooleanExpr> in_expr)
    {
        // A null expression is accepted and leaves the cache unchanged.
        if (in_expr.IsNull())
        {
            return;
        }
        // Stored first and relinquished second: if push_back throws, in_expr still owns the
        // expression and frees it. The reverse order would leak it.
        m_cachedBooleanExprs.push_back(in_expr.Get());
        in_expr.Relinquish();
    }

    const std::vector<AETable*>& AEStatement::GetReferencedTables()
    {
        // The result is a member that is refilled on each call, so a reference kept from an
        // earlier call shows the new contents.
        m_referencedTables.clear();
        AETreeWalker walker(this);
        while (walker.HasMore())
        {
            AENode* nextNode = walker.GetNext();
            VIREO_ASSERT(nextNode);
            if (AE_NT_RX_TABLE != nextNode->GetNodeType())
            {
                continue;
            }
            AETable* table = nextNode->GetAsRelationalExpr()->GetAsTable();
            const std::vector<AEColumn*>& columns = table->GetReferencedColumns();
            for (AEColumn* column : columns)
            {
                // Collecting has a side effect: each referenced column is flagged as needed on the
                // relation it belongs to, under its column number there.
                column->GetNamedRelationalExpr()->SetDataNeeded(column->GetColumnNum(), true);
            }
            // A table with no referenced column is left out of the result, so the list can be
            // shorter than the set of tables in the statement.
            if (!columns.empty())
            {
                m_referencedTables.push_back(table);
            }
        }
        return m_referencedTables;
    }

    const std::vector<AENamedRelationalExpr*>& AEStatement::GetReferencedNamedRelations()
    {
        // Like GetReferencedTables this refills a member, but it takes in named relations of other
        // kinds besides tables and sets no data-needed flags.
        m_referencedNamedRelations.clear();
        AETreeWalker walker(this);
        while (walker.HasMore())
        {
            AENode* node = walker.GetNext();
            // The order of the tests matters: the node is cast to a relational expression once
            // IsRelationalExpr has confirmed it is one.
            if (!node->IsRelationalExpr() || !node->GetAsRelationalExpr()->IsNamed())
            {
                continue;
            }
            AENamedRelationalExpr* relation = node->GetAsRelationalExpr()->GetAsNamedRelationalExpr();
            if (!relation->GetReferencedColumns().empty())
            {
                m_referencedNamedRelations.push_back(relation);
            }
        }
        return m_referencedNamedRelations;
    }

    void AEStatement::Reset()
    {
        {
            // The swap empties the member before the expressions are destroyed at the end of this
            // block. They are thus gone before the value expressions cached beside them are
            // released.
            AutoVector<AEBooleanExpr> dropped;
            dropped.swap(m_cachedBooleanExprs);
        }
        m_cachedValueExprs.clear();
        // With the entries gone, the next GetOrCreateParameterData reads the parameter's input and
        // output afresh. A holder of an old SharedPtr keeps its object, which is then no longer
        // the one handed out.
        m_parameterDatas.clear();
        // The caches are emptied before the walk, which then cuts the links from the tree's own
        // nodes to what was materialized from them.
        AETreeWalker walker(this);
        while (walker.HasMore())
        {
            AENode* node = walker.GetNext();
            if (node->IsValueExpr())
            {
                AEValueExpr* value = node->GetAsValueExpr();
                value->SetMaterializedExpr(nullptr);
                // A column bound to an execution relation (a join re-numbers
                // it there) would otherwise lead the next materialization
                // into the tree it replaces; unbound, it reads its named
                // relation at its own number again.
                if (AE_NT_VX_COLUMN == node->GetNodeType())
                {
                    value->GetAsColumn()->SetMaterializedRelationalExpr(nullptr);
                }
                else if (AE_NT_VX_PROXYCOLUMN == node->GetNodeType())
                {
                    value->GetAsProxyColumn()->SetMaterializedRelationalExpr(nullptr);
                }
            }
            else if (node->IsRelationalExpr())
            {
                node->GetAsRelationalExpr()->SetMaterializedExpr(nullptr);
            }
        }
    }
}
}
