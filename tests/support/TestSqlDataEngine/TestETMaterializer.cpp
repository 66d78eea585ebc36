#include "support/TestSqlDataEngine/TestETMaterializer.h"

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include <sql.h>

#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/MemManager/ETMemoryManager.h"
#include "SQLEngine/Executor/ETree/MemManager/MemScopeManager.h"
#include "SQLEngine/Executor/ETree/Relational/ETProject.h"
#include "SQLEngine/Executor/ETree/Relational/ETSelect.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "SQLEngine/Executor/ETree/Value/ETColumnRef.h"
#include "SQLEngine/Executor/ETree/Value/ETParameterData.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "Support/AutoVector.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "support/TestSqlDataEngine/TestETBoolean.h"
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

        // A column compared with a literal, or with a parameter's current
        // value, on the column's current row.
        class ColumnComparison
        {
        public:
            ColumnComparison(SharedPtr<ETValueExpr> in_column, const AEColumn& in_aeColumn,
                             const AELiteral* in_literal, SharedPtr<ETParameterData> in_parameter,
                             SEComparisonType in_op) :
                m_column(in_column),
                m_holder(SqlDataFactory().CreateNewSqlData(*in_aeColumn.GetMetadata())),
                m_request(*m_holder),
                m_sqlType(in_aeColumn.GetMetadata()->GetSqlType()),
                m_literal(NullCell()),
                m_parameter(in_parameter),
                m_op(in_op)
            {
                m_request.SetMaxSize(-1);
                if ((SQL_INTEGER != m_sqlType) && !in_aeColumn.GetMetadata()->IsCharacterType())
                {
                    NoShape(in_aeColumn);
                }
                if (nullptr != in_literal)
                {
                    const std::string text = in_literal->GetLiteralValue().GetAsUTF8();
                    m_literal = (SQL_INTEGER == m_sqlType) ? IntCell(std::stoi(text)) : TextCell(text);
                }
            }

            ETBoolean Evaluate()
            {
                m_request.SetOffset(0);
                m_column->RetrieveData(m_request);
                const TestCell other = m_parameter.IsNull() ? m_literal : ParameterCell();
                if (m_holder->IsNull() || other.m_isNull)
                {
                    return ET_UNKNOWN;
                }
                const TestCell value =
                    (SQL_INTEGER == m_sqlType)
                        ? IntCell(*static_cast<const vireo_int32*>(m_holder->GetBuffer()))
                        : TextCell(std::string(static_cast<const char*>(m_holder->GetBuffer()), m_holder->GetLength()));
                return TestOrderSatisfies(CompareTestCells(value, other, m_sqlType), m_op) ? ET_TRUE : ET_FALSE;
            }

        private:
            // The parameter's bytes taken in the column's type: a 4-byte
            // integer or the text.
            TestCell ParameterCell() const
            {
                if (m_parameter->IsNull())
                {
                    return NullCell();
                }
                const unsigned char* bytes = m_parameter->GetInputData();
                const size_t length = m_parameter->GetInputDataLength();
                if (SQL_INTEGER == m_sqlType)
                {
                    vireo_int32 number = 0;
                    if (sizeof(number) != length)
                    {
                        throw std::logic_error("the test materializer reads INTEGER parameters of 4 bytes only");
                    }
                    std::memcpy(&number, bytes, sizeof(number));
                    return IntCell(number);
                }
                return TextCell(std::string(reinterpret_cast<const char*>(bytes), length));
            }

            SharedPtr<ETValueExpr> m_column;
            AutoPtr<SqlData> m_holder;
            DataRequest m_request;
            vireo_int16 m_sqlType;
            TestCell m_literal;
            SharedPtr<ETParameterData> m_parameter;
            SEComparisonType m_op;
        };
    }

    TestETMaterializer::TestETMaterializer(RURExtExecutorContext* in_context,
                                           std::vector<const AEStatement*>* io_materialized) :
        ETMaterializer(in_context), m_materialized(io_materialized)
    {
    }

    TestETMaterializer::~TestETMaterializer()
    {
    }

    SharedPtr<ETStatement> TestETMaterializer::DoMaterialize(AEStatement* in_aet)
    {
        if (nullptr != m_materialized)
        {
            m_materialized->push_back(in_aet);
        }
        m_statement = in_aet;
        AETreeWalker walker(in_aet);
        while (walker.HasMore())
        {
            AENode* node = walker.GetNext();
            if (AE_NT_VX_PARAMETER == node->GetNodeType())
            {
                in_aet->GetOrCreateParameterData(node->GetAsValueExpr()->GetAsParameter());
            }
        }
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
            (AE_NT_VX_COLUMN != left.GetValueExpr(0)->GetNodeType()))
        {
            NoShape(in_condition);
        }
        AEValueExpr* other = right.GetValueExpr(0);
        const AELiteral* literal = nullptr;
        SharedPtr<ETParameterData> parameter;
        if (AE_NT_VX_LITERAL == other->GetNodeType())
        {
            literal = other->GetAsLiteral();
        }
        else if (AE_NT_VX_PARAMETER == other->GetNodeType())
        {
            parameter = m_statement->GetOrCreateParameterData(other->GetAsParameter());
        }
        else
        {
            NoShape(in_condition);
        }
        std::shared_ptr<ColumnComparison> test(new ColumnComparison(MaterializeValueExpr(left.GetValueExpr(0)),
                                                                    *left.GetValueExpr(0)->GetAsColumn(), literal,
                                                                    parameter, comparison->GetComparisonOp()));
        return AutoPtr<ETBooleanExpr>(new TestETBoolean([test] { return test->Evaluate(); }));
    }
}
}
