/*
 * Picks a specialised builder from the type of a statement's root parse node and keeps the tree it
 * returns in m_nodePtr. Queries, DDL, DML and procedure calls have separate helpers, whose
 * builders are short-lived and share this object's data engine. A bare list of table values takes
 * the query path first and then a second pass that names its unnamed union columns. That pass
 * works on the finished tree, so it must follow the build.
 */
#include "SQLEngine/AEBuilder/Statement/AEStatementBuilder.h"

#include "RUR/IColumn.h"
#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEBuilder/Relational/AEProcedureBuilder.h"
#include "SQLEngine/AEBuilder/Statement/AEDdlStatementBuilder.h"
#include "SQLEngine/AEBuilder/Statement/AEDmlStatementBuilder.h"
#include "SQLEngine/AEBuilder/Statement/AEQueryBuilder.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/AETree/Statement/AEProcedureCall.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const STATEMENT_BUILDER_FILE = "AEBuilder/Statement/AEStatementBuilder";
}

namespace Vireo
{
namespace SQLEngine
{
    AEStatementBuilder::AEStatementBuilder(RURExtSqlDataEngine* in_dataEngine) : AEStatementBuilderBase(in_dataEngine)
    {
    }

    AEStatementBuilder::~AEStatementBuilder()
    {
    }

    void AEStatementBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        switch (in_node->GetNonTerminalType())
        {
            // These types need no separate treatment here: AEQueryBuilder itself singles out the
            // top-level select and passes the rest to the relational builder.
            case PS_NT_EXCEPT:
            case PS_NT_EXCEPT_ALL:
            case PS_NT_INTERSECT:
            case PS_NT_INTERSECT_ALL:
            case PS_NT_NATIVE_QUERY:
            case PS_NT_SELECT_STATEMENT:
            case PS_NT_TOP_LEVEL_SELECT_STATEMENT:
            case PS_NT_UNION:
            case PS_NT_UNION_ALL:
            case PS_NT_QUERY_SPEC_WITH_WITH_CLAUSE:
                BuildQuery(in_node);
                break;
            case PS_NT_PROCEDURE_CALL:
                BuildProcedure(in_node);
                break;
            case PS_NT_TABLE_VALUE_LIST:
                BuildTableValueListQuery(in_node);
                break;
            case PS_NT_CREATE_INDEX_STATEMENT:
            case PS_NT_CREATE_TABLE_STATEMENT:
            case PS_NT_CREATE_TABLE_AS_SELECT_STATEMENT:
            case PS_NT_DROP_INDEX_STATEMENT:
            case PS_NT_DROP_TABLE_STATEMENT:
                BuildDdl(in_node);
                break;
            // PS_NT_RETURN_ESCAPE is routed with the data-changing statements, not with
            // PS_NT_PROCEDURE_CALL.
            case PS_NT_DELETE_STATEMENT_SEARCHED:
            case PS_NT_INSERT_STATEMENT:
            case PS_NT_MERGE_STATEMENT:
            case PS_NT_RETURN_ESCAPE:
            case PS_NT_UPDATE_STATEMENT_SEARCHED:
            case PS_NT_UPSERT_STATEMENT_SEARCHED:
                BuildDml(in_node);
                break;
            // These statement types are known but not supported, so they raise an invalid
            // operation error, while an unknown type raises an invalid parse tree error.
            case PS_NT_ALTER_TABLE_STATEMENT:
            case PS_NT_CREATE_VIEW_STATEMENT:
            case PS_NT_DROP_VIEW_STATEMENT:
            case PS_NT_GRANT_STATEMENT:
            case PS_NT_REVOKE_STATEMENT:
                // There is no break because the macro throws. If it returned, control would fall
                // through to the default case and report a different error.
                SE_THROW_INVALID_OPR("VisitNonTerminalParseNode", STATEMENT_BUILDER_FILE);
            default:
                SE_THROW_INVALID_PT(STATEMENT_BUILDER_FILE);
        }
    }

    void AEStatementBuilder::BuildQuery(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        AEQueryBuilder queryBuilder(GetDataEngine());
        m_nodePtr = queryBuilder.Build(in_node);
    }

    void AEStatementBuilder::BuildDdl(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        AEDdlStatementBuilder ddlBuilder(GetDataEngine());
        m_nodePtr = ddlBuilder.Build(in_node);
    }

    void AEStatementBuilder::BuildDml(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        AEDmlStatementBuilder dmlBuilder(GetDataEngine());
        m_nodePtr = dmlBuilder.Build(in_node);
    }

    void AEStatementBuilder::BuildProcedure(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        AEProcedureBuilder procedureBuilder(GetDataEngine());
        // The procedure builder's result is not a complete statement, so it is wrapped in an
        // AEProcedureCall here. The query, DDL and DML results are stored as they come.
        m_nodePtr.Reset(new AEProcedureCall(procedureBuilder.Build(in_node)));
    }

    // Builds the list as an ordinary query, then gives generated names to unnamed columns of the
    // AEUnion nodes in the tree. If the outer union has two unnamed columns and a nested one has a
    // third, the outer pair takes the first two names and the nested column the next. A tree
    // without a union is left as built.
    void AEStatementBuilder::BuildTableValueListQuery(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        BuildQuery(in_node);
        // This builder has no query scope of its own, so the naming pass creates one.
        VIREO_ASSERT(m_queryScope.IsNull());

        // The scope only numbers the generated names: the walk is pre-order,
        // so the outermost union's columns come first.
        SharedPtr<AEQueryScope> nameScope = AEQueryScope::CreateQueryScope(*GetDataEngine());
        // The walker gets a plain pointer while m_nodePtr keeps the tree. The loop edits column
        // metadata and does not add or remove nodes, so the walk stays valid.
        AETreeWalker walker(m_nodePtr.Get());
        while (walker.HasMore())
        {
            AENode* node = walker.GetNext();
            if (AE_NT_RX_UNION != node->GetNodeType())
            {
                continue;
            }
            // The node type test above is what makes this static cast valid.
            AEUnion* unionNode = static_cast<AEUnion*>(node);
            const vireo_uint16 columnCount = unionNode->GetColumnCount();
            for (vireo_uint16 i = 0; i < columnCount; ++i)
            {
                RUR::RURColumnMetadata* metadata = unionNode->GetColumn(i)->GetColumnMetadata();
                VIREO_ASSERT(metadata);
                // A column that already has a name is skipped and uses up no generated name: for
                // unnamed, named, unnamed, the two unnamed columns take consecutive names.
                if (metadata->m_unnamed)
                {
                    metadata->m_label = nameScope->GetNextExprColumnName();
                    metadata->m_name = metadata->m_label;
                    // Clearing the flag stops a later visit to the same metadata from replacing
                    // the name.
                    metadata->m_unnamed = false;
                }
            }
        }
    }
}
}
