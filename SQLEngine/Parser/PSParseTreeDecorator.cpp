/*
 * Restricts a parsed statement by adding a filter to the WHERE clause of each query that reads
 * base tables. An outer walk finds the select statements, an inner walk finds the table references
 * in each FROM list, and every such reference gets its own copy of the filter, its column
 * references qualified with that table's names. New nodes are handed to the root's collection
 * before they are linked into the tree, because the root owns the nodes and the links do not.
 */
#include "SQLEngine/Parser/PSParseTreeDecorator.h"

#include <memory>
#include <vector>

#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSParseTreeFactory.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/Parser/PSTreeWalker.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"

using Vireo::Support::AutoPtr;
using Vireo::Support::vireo_wstring;

namespace
{
    using namespace Vireo::SQLEngine;

    const char* const DECORATOR_FILE = "PSParseTreeDecorator.cpp";

    // The positions of a query specification's parts.
    const vireo_uint32 QUERY_FROM = 3;
    const vireo_uint32 QUERY_WHERE = 4;

    bool IsNullNode(const PSParseNode* in_node)
    {
        return PS_DT_NULL == in_node->GetDataType();
    }

    bool IsNonTerminalOf(const PSParseNode* in_node, PSNonTerminalType in_kind)
    {
        return (PS_DT_PARENT == in_node->GetDataType()) && (in_kind == in_node->GetNonTerminalType());
    }

    // Kinds that read or change data other than through a query
    // specification's FROM list: a filter on the queries alone would leave
    // them unrestricted.
    bool CannotBeRestricted(PSNonTerminalType in_kind)
    {
        switch (in_kind)
        {
            case PS_NT_INSERT_STATEMENT:
            case PS_NT_UPDATE_STATEMENT_SEARCHED:
            case PS_NT_UPSERT_STATEMENT_SEARCHED:
            case PS_NT_DELETE_STATEMENT_SEARCHED:
            case PS_NT_MERGE_STATEMENT:
            case PS_NT_PROCEDURE_CALL:
            case PS_NT_RETURN_ESCAPE:
            case PS_NT_NATIVE_QUERY:
            case PS_NT_NATIVE_VALUE:
            case PS_NT_ALTER_TABLE_STATEMENT:
            case PS_NT_CREATE_INDEX_STATEMENT:
            case PS_NT_CREATE_TABLE_STATEMENT:
            case PS_NT_CREATE_TABLE_AS_SELECT_STATEMENT:
            case PS_NT_CREATE_VIEW_STATEMENT:
            case PS_NT_DROP_INDEX_STATEMENT:
            case PS_NT_DROP_TABLE_STATEMENT:
            case PS_NT_DROP_VIEW_STATEMENT:
            case PS_NT_GRANT_STATEMENT:
            case PS_NT_REVOKE_STATEMENT:
            case PS_NT_SET_CATALOG:
            case PS_NT_SET_SCHEMA:
                return true;
            // A kind that is not listed passes as restrictable. A new statement kind that touches
            // data outside a FROM list has to be added above, or its data is left unfiltered
            // without an error.
            default:
                return false;
        }
    }

    // Whether any non-terminal under in_node is of a kind the test accepts.
    bool HoldsNonTerminal(PSParseNode* in_node, bool (*in_test)(PSNonTerminalType))
    {
        for (PSTreeWalker walker(in_node); walker.HasMore();)
        {
            PSParseNode* node = walker.GetNext();
            if ((PS_DT_PARENT == node->GetDataType()) && in_test(node->GetNonTerminalType()))
            {
                return true;
            }
        }
        return false;
    }

    bool IsQuerySpecification(PSNonTerminalType in_kind)
    {
        return PS_NT_SELECT_STATEMENT == in_kind;
    }

    // The names that qualify a filter copy for one table reference.
    struct Qualifier
    {
        vireo_wstring m_catalog;
        vireo_wstring m_schema;
        vireo_wstring m_table;
    };

    // Child 0 of the reference is the table name, itself a schema part (catalog, schema) and a
    // table; child 1 is the alias or a null node. For S1.T without an alias the result is an empty
    // catalog, "S1" and "T"; for S1.T with alias A it is "A" alone.
    Qualifier QualifierOf(PSParseNode* in_tableReference)
    {
        if (!IsNonTerminalOf(in_tableReference, PS_NT_TABLE_REFERENCE))
        {
            SE_THROW_INVALID_ARG(DECORATOR_FILE);
        }
        PSParseNode* tableName = in_tableReference->GetChild(0);
        PSParseNode* table = tableName->GetChild(1);
        if (IsNullNode(table))
        {
            SE_THROW_INVALID_PT(DECORATOR_FILE);
        }
        Qualifier names;
        PSParseNode* correlation = in_tableReference->GetChild(1);
        if (!IsNullNode(correlation))
        {
            // An alias hides the table's own catalog and schema.
            names.m_table = correlation->ToString();
            return names;
        }
        names.m_table = table->ToString();
        PSParseNode* schemaPart = tableName->GetChild(0);
        if (!IsNullNode(schemaPart))
        {
            if (!IsNullNode(schemaPart->GetChild(0)))
            {
                names.m_catalog = schemaPart->GetChild(0)->ToString();
            }
            if (!IsNullNode(schemaPart->GetChild(1)))
            {
                names.m_schema = schemaPart->GetChild(1)->ToString();
            }
        }
        return names;
    }

    // Sets one name part of a column reference of the copy. A replaced
    // placeholder goes to io_replaced, which destroys it after the copy.
    void SetNamePart(PSParseNode& io_reference, vireo_uint32 in_index, const vireo_wstring& in_name,
                     std::vector<std::unique_ptr<PSParseNode>>& io_replaced)
    {
        // An empty name means the table reference gave none, so the filter's own part stays as it
        // is.
        if (0 == in_name.GetLength())
        {
            return;
        }
        PSParseNode* part = io_reference.GetChild(in_index);
        if (PS_DT_IDENTIFIER == part->GetDataType())
        {
            part->SetString(in_name);
            return;
        }
        if (!IsNullNode(part))
        {
            SE_THROW_INVALID_ARG(DECORATOR_FILE);
        }
        AutoPtr<PSParseNode> name(new PSIdentifierParseNode(in_name, true));
        // Room is made before SetChild so that emplace_back cannot throw afterwards. Otherwise the
        // placeholder, already out of the tree, would have no owner. Until the last line the
        // AutoPtr still guards the new identifier in case SetChild throws.
        io_replaced.reserve(io_replaced.size() + 1);
        io_reference.SetChild(in_index, name.Get());
        io_replaced.emplace_back(part);
        name.Relinquish();
    }
}

namespace Vireo
{
namespace SQLEngine
{
    PSParseTreeDecorator::PSParseTreeDecorator(PSRootParseNode* in_root) : m_root(in_root)
    {
        if (nullptr == in_root)
        {
            SE_THROW_INVALID_ARG(DECORATOR_FILE);
        }
    }

    PSParseTreeDecorator::~PSParseTreeDecorator()
    {
    }

    // Takes ownership of in_filter in every outcome: the tree receives copies only, and the
    // original is destroyed on return or on an exception.
    void PSParseTreeDecorator::InsertFilterOnAllTables(PSNonTerminalParseNode* in_filter)
    {
        const PSDetachedTree filter(in_filter);
        // A filter with a query inside is refused, since its copies become part of the tree being
        // walked and that query would then count as one more query to restrict.
        if ((nullptr == in_filter) || HoldsNonTerminal(in_filter, &IsQuerySpecification))
        {
            SE_THROW_INVALID_ARG(DECORATOR_FILE);
        }
        PSParseNode* top = m_root->GetRootNode();
        // This looks through the whole tree before the first change, so a refused statement is
        // left exactly as it was.
        if (HoldsNonTerminal(top, &CannotBeRestricted))
        {
            SE_THROW_INVALID_OPR("InsertFilterOnAllTables", DECORATOR_FILE);
        }
        for (PSTreeWalker queries(top); queries.HasMore();)
        {
            PSParseNode* query = queries.GetNext();
            if (!IsNonTerminalOf(query, PS_NT_SELECT_STATEMENT))
            {
                continue;
            }
            if (query->GetChildCount() <= 2)
            {
                SE_THROW_INVALID_ARG(DECORATOR_FILE);
            }
            // Base tables, in joins too; a nested query is left to the outer
            // walk, which reaches it on its own.
            for (PSTreeWalker tables(query->GetChild(QUERY_FROM)); tables.HasMore();)
            {
                PSParseNode* node = tables.GetNext();
                if (PS_DT_PARENT != node->GetDataType())
                {
                    continue;
                }
                const PSNonTerminalType kind = node->GetNonTerminalType();
                if (PS_NT_SELECT_STATEMENT == kind)
                {
                    // In FROM (SELECT C FROM T) D, the table T is visible only to the inner query,
                    // so its filter must go into the inner WHERE clause and not into this one.
                    tables.SkipSubTree();
                }
                else if ((PS_NT_TABLE_REFERENCE == kind) &&
                         IsNonTerminalOf(node->GetChild(0), PS_NT_TABLE_NAME))
                {
                    InsertFilter(*in_filter, query, node);
                }
            }
        }
    }

    // Adds the filter for one table and is called again for the next table of the same query. With
    // no WHERE clause and T1 visited before T2, the first call gives WHERE(f1) and the second
    // WHERE(AND(f2, f1)).
    void PSParseTreeDecorator::InsertFilter(const PSNonTerminalParseNode& in_filter, PSParseNode* in_query,
                                            PSParseNode* in_tableReference)
    {
        PSParseNode* where = in_query->GetChild(QUERY_WHERE);
        // A query without a WHERE clause has a null node in this position, so the position is
        // filled and not appended.
        if (IsNullNode(where))
        {
            // The new clause's one child joins the root's collection first.
            AutoPtr<PSNonTerminalParseNode> clause(new PSNonTerminalParseNode(PS_NT_WHERE_CLAUSE));
            AppendQualifiedCopy(in_filter, in_tableReference, *clause);
            // The root gets the node before the query links to it, so the tree does not point to a
            // node that nobody owns.
            PSNonTerminalParseNode* added = clause.Relinquish();
            m_root->AddParseNode(added);
            in_query->SetChild(QUERY_WHERE, added);
            return;
        }
        if (0 == where->GetChildCount())
        {
            SE_THROW_INVALID_PT(DECORATOR_FILE);
        }
        // The old condition moves whole under the new AND. WHERE A OR B becomes AND(filter, OR(A,
        // B)), so the filter binds both branches; joining it to one branch would let rows through
        // the other.
        AutoPtr<PSNonTerminalParseNode> conjunction(new PSNonTerminalParseNode(PS_NT_AND));
        AppendQualifiedCopy(in_filter, in_tableReference, *conjunction);
        conjunction->AddChild(where->GetChild(0));
        PSNonTerminalParseNode* added = conjunction.Relinquish();
        m_root->AddParseNode(added);
        where->SetChild(0, added);
    }

    // Clones the filter, renames the clone's column references and gives its nodes to the root
    // before linking it under io_target. A table S1.T turns a reference (null, null, null, C) into
    // (null, S1, T, C); with alias A it becomes (null, null, A, C).
    void PSParseTreeDecorator::AppendQualifiedCopy(const PSNonTerminalParseNode& in_filter,
                                                   PSParseNode* in_tableReference,
                                                   PSNonTerminalParseNode& io_target)
    {
        const Qualifier names = QualifierOf(in_tableReference);
        // Declared first: the placeholders it takes die after the copy.
        std::vector<std::unique_ptr<PSParseNode>> replaced;
        // The detached tree owns the whole clone until the root takes it, so a failure during the
        // renaming or the listing destroys it. The cast relies on a non-terminal cloning to a
        // non-terminal.
        PSDetachedTree copy(static_cast<PSNonTerminalParseNode*>(in_filter.Clone()));
        std::vector<PSParseNode*> nodes;
        for (PSTreeWalker walker(copy.Get()); walker.HasMore();)
        {
            PSParseNode* node = walker.GetNext();
            if (IsNonTerminalOf(node, PS_NT_COLUMN_REFERENCE))
            {
                // Positions 0 to 2 are catalog, schema and table, the order in which
                // PSParseTreeFactory::BuildColumnReference appends them. Position 3, the column,
                // is not touched.
                SetNamePart(*node, 0, names.m_catalog, replaced);
                SetNamePart(*node, 1, names.m_schema, replaced);
                SetNamePart(*node, 2, names.m_table, replaced);
            }
        }
        // Listed after the renaming: the new identifiers are nodes of the copy.
        for (PSTreeWalker walker(copy.Get()); walker.HasMore();)
        {
            nodes.push_back(walker.GetNext());
        }
        // From here the root owns every node of the copy, or none survives.
        PSNonTerminalParseNode* added = copy.Relinquish();
        m_root->AddParseNodes(nodes);
        io_target.AddChild(added);
    }

    void PSParseTreeDecorator::InsertFilterOnOneTable(PSNonTerminalParseNode*, const vireo_wstring&,
                                                      const vireo_wstring&, const vireo_wstring&)
    {
        SE_THROW_INVALID_OPR("InsertFilterOnOneTable", DECORATOR_FILE);
    }
}
}
