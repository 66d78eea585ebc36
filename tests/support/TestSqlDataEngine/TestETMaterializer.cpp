#include "support/TestSqlDataEngine/TestETMaterializer.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include <sql.h>

#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/MemManager/ETMemoryManager.h"
#include "SQLEngine/Executor/ETree/MemManager/MemScopeManager.h"
#include "SQLEngine/Executor/ETree/Relational/ETProject.h"
#include "SQLEngine/Executor/ETree/Relational/ETSelect.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "SQLEngine/Executor/ETree/Value/ETColumnRef.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "Support/AutoVector.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "support/TestSqlDataEngine/TestETBoolean.h"
#include "support/TestSqlDataEngine/TestETMaterializerJoins.h"
#include "support/TestSqlDataEngine/TestETMaterializerSorts.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        [[noreturn]] void NoShape(const AENode& in_node)
        {
            throw std::logic_error("the test materializer has no shape for " + in_node.GetLogString().GetAsUTF8());
        }

        // A column compared with a literal on the column's current row.
        class ColumnComparison
        {
        public:
            ColumnComparison(SharedPtr<ETValueExpr> in_column, const AEColumn& in_aeColumn,
                             const AELiteral& in_literal, SEComparisonType in_op) :
                m_column(in_column),
                m_holder(SqlDataFactory().CreateNewSqlData(*in_aeColumn.GetMetadata())),
                m_request(*m_holder),
                m_sqlType(in_aeColumn.GetMetadata()->GetSqlType()),
                m_literal(TextCell(in_literal.GetLiteralValue().GetAsUTF8())),
                m_op(in_op)
            {
                m_request.SetMaxSize(-1);
                if (SQL_INTEGER == m_sqlType)
                {
                    m_literal = IntCell(std::stoi(m_literal.m_text));
                }
                else if (!in_aeColumn.GetMetadata()->IsCharacterType())
                {
                    NoShape(in_aeColumn);
                }
            }

            ETBoolean Evaluate()
            {
                m_request.SetOffset(0);
                m_column->RetrieveData(m_request);
                if (m_holder->IsNull())
                {
                    return ET_UNKNOWN;
                }
                const TestCell value =
                    (SQL_INTEGER == m_sqlType)
                        ? IntCell(*static_cast<const vireo_int32*>(m_holder->GetBuffer()))
                        : TextCell(std::string(static_cast<const char*>(m_holder->GetBuffer()), m_holder->GetLength()));
                return TestOrderSatisfies(CompareTestCells(value, m_literal, m_sqlType), m_op) ? ET_TRUE : ET_FALSE;
            }

        private:
            SharedPtr<ETValueExpr> m_column;
            AutoPtr<SqlData> m_holder;
            DataRequest m_request;
            vireo_int16 m_sqlType;
            TestCell m_literal;
            SEComparisonType m_op;
        };
    }

    TestETMaterializer::TestETMaterializer(RURExtExecutorContext* in_context) : ETMaterializer(in_context)
    {
    }

    TestETMaterializer::~TestETMaterializer()
    {
    }

    SharedPtr<ETStatement> TestETMaterializer::DoMaterialize(AEStatement* in_aet)
    {
        AEQuery* query = in_aet->GetAsQuery();
        m_relations.clear();
        AERelationalExpr* relation = query->GetOperand()->GetAsRelationalExpr();
        AutoPtr<ETRelationalExpr> root = MaterializeRelation(*relation);
        AutoPtr<ETMemoryManager> memory(new ETMemoryManager(
            *GetExecutorContext(),
            AutoPtr<MemScopeManager>(new MemScopeManager({}, AutoVector<MemScopeManager>()))));
        return SharedPtr<ETStatement>(new ETQuery(std::move(root), std::move(memory)));
    }

    SharedPtr<ETValueExpr> TestETMaterializer::DoMaterializeValueExpr(AEValueExpr* in_node)
    {
        if (SharedPtr<ETValueExpr> shaped = TestETMaterializerJoins::MaterializeValue(*this, *in_node); !shaped.IsNull()) return shaped;
        if (AE_NT_VX_COLUMN != in_node->GetNodeType())
        {
            NoShape(*in_node);
        }
        AEColumn* column = in_node->GetAsColumn();
        const auto relation = m_relations.find(column->GetNamedRelationalExpr());
        if (m_relations.end() == relation)
        {
            NoShape(*in_node);
        }
        return SharedPtr<ETValueExpr>(new ETColumnRef(*relation->second, column->GetColumnNum(), false));
    }

    AutoPtr<ETRelationalExpr> TestETMaterializer::MaterializeRelation(AERelationalExpr& in_relation)
    {
        switch (in_relation.GetNodeType())
        {
            case AE_NT_RX_TABLE:
            {
                AETable* table = in_relation.GetAsTable();
                AutoPtr<ETRelationalExpr> node(new ETTable(table->GetTable(), table->IsOuterJoinExpr()));
                m_relations[table] = node.Get();
                return node;
            }
            case AE_NT_RX_SELECT:
            {
                AESelect* select = in_relation.GetAsSelect();
                AutoPtr<ETRelationalExpr> input = MaterializeRelation(*select->GetOperand());
                AutoPtr<ETBooleanExpr> condition = MaterializeCondition(*select->GetSelectCond());
                return AutoPtr<ETRelationalExpr>(new ETSelect(std::move(input), std::move(condition)));
            }
            case AE_NT_RX_PROJECT:
            {
                AEProject* project = in_relation.GetAsProject();
                AutoPtr<ETRelationalExpr> input = MaterializeRelation(*project->GetOperand());
                AEValueList& items = *project->GetProjectionList();
                AutoPtr<ETValueList> list(new ETValueList());
                for (vireo_uint32 i = 0; i < items.GetChildCount(); ++i)
                {
                    list->AddNode(MaterializeValueExpr(items.GetValueExpr(i)));
                }
                return AutoPtr<ETRelationalExpr>(new ETProject(std::move(input), std::move(list), items));
            }
            case AE_NT_RX_JOIN: case AE_NT_RX_CROSSJOIN: case AE_NT_RX_UNION: case AE_NT_RX_SUBQUERY: case AE_NT_RX_DUMMYTABLE: case AE_NT_RX_TABLECONSTRUCTOR:
                return TestETMaterializerJoins::MaterializeRelation(*this, in_relation, [this](AERelationalExpr& in_input) { return MaterializeRelation(in_input); }, [this](AEBooleanExpr& in_condition) { return MaterializeCondition(in_condition); }, m_relations);
            case AE_NT_RX_SORT: case AE_NT_RX_TOP: case AE_NT_RX_TOPNSORT: return MaterializeSortShapes(in_relation, *GetExecutorContext(), [this](AERelationalExpr& in_input) { return MaterializeRelation(in_input); });
            default:
                NoShape(in_relation);
        }
    }

    AutoPtr<ETBooleanExpr> TestETMaterializer::MaterializeCondition(AEBooleanExpr& in_condition)
    {
        if (AE_NT_BX_COMPARISON != in_condition.GetNodeType())
        {
            NoShape(in_condition);
        }
        AEComparison* comparison = in_condition.GetAsComparison();
        AEValueList& left = *comparison->GetLeftOperand();
        AEValueList& right = *comparison->GetRightOperand();
        if ((1 != left.GetChildCount()) || (1 != right.GetChildCount()) ||
            (AE_NT_VX_COLUMN != left.GetValueExpr(0)->GetNodeType()) ||
            (AE_NT_VX_LITERAL != right.GetValueExpr(0)->GetNodeType()))
        {
            NoShape(in_condition);
        }
        std::shared_ptr<ColumnComparison> test(
            new ColumnComparison(MaterializeValueExpr(left.GetValueExpr(0)), *left.GetValueExpr(0)->GetAsColumn(),
                                 *right.GetValueExpr(0)->GetAsLiteral(), comparison->GetComparisonOp()));
        return AutoPtr<ETBooleanExpr>(new TestETBoolean([test] { return test->Evaluate(); }));
    }
}
}
