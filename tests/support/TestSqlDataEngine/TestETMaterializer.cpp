#include "support/TestSqlDataEngine/TestETMaterializer.h"

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include <sql.h>

#include "RUR/IColumns.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Relational/AETableConstructor.h"
#include "SQLEngine/AETree/Relational/AEUnpivot.h"
#include "SQLEngine/AETree/Statement/AEInsert.h"
#include "SQLEngine/AETree/Statement/AEInsertDefaults.h"
#include "SQLEngine/AETree/Statement/AEModifiedRows.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AESearchedDelete.h"
#include "SQLEngine/AETree/Statement/AESearchedUpdate.h"
#include "SQLEngine/AETree/Statement/AESearchedUpsert.h"
#include "SQLEngine/AETree/Statement/AESetClause.h"
#include "SQLEngine/AETree/Statement/AESetClauseList.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEIntervalLiteral.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanTrue.h"
#include "SQLEngine/Executor/ETree/MemManager/ETMemoryManager.h"
#include "SQLEngine/Executor/ETree/MemManager/MemScopeManager.h"
#include "SQLEngine/Executor/ETree/Relational/ETProject.h"
#include "SQLEngine/Executor/ETree/Relational/ETSelect.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "SQLEngine/Executor/ETree/Statement/ETInsert.h"
#include "SQLEngine/Executor/ETree/Statement/ETInsertDefaults.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "SQLEngine/Executor/ETree/Statement/ETSearchedDelete.h"
#include "SQLEngine/Executor/ETree/Statement/ETSearchedUpdate.h"
#include "SQLEngine/Executor/ETree/Value/ETColumnRef.h"
#include "SQLEngine/Executor/ETree/Value/ETDefault.h"
#include "SQLEngine/Executor/ETree/Value/ETParameter.h"
#include "SQLEngine/Executor/ETree/Value/ETParameterData.h"
#include "SQLEngine/Executor/ETree/Value/ETSetClauseList.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "Support/AutoVector.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "support/TestSqlDataEngine/TestETBoolean.h"
#include "support/TestSqlDataEngine/TestETMaterializerArithmetic.h"
#include "support/TestSqlDataEngine/TestETMaterializerCasts.h"
#include "support/TestSqlDataEngine/TestETMaterializerScalarFns.h"
#include "support/TestSqlDataEngine/TestETMaterializerConditionedJoins.h"
#include "support/TestSqlDataEngine/TestETMaterializerHashJoins.h"
#include "support/TestSqlDataEngine/TestETMaterializerConditions.h"
#include "support/TestSqlDataEngine/TestETConstant.h"
#include "support/TestSqlDataEngine/TestETMaterializerCalls.h"
#include "support/TestSqlDataEngine/TestETMaterializerCharComparisons.h"
#include "support/TestSqlDataEngine/TestETMaterializerSubqueryPredicates.h"
#include "support/TestSqlDataEngine/TestETMaterializerPredicates.h"
#include "support/TestSqlDataEngine/TestETMaterializerIndexes.h"
#include "support/TestSqlDataEngine/TestETMaterializerInList.h"
#include "support/TestSqlDataEngine/TestETMaterializerJoins.h"
#include "support/TestSqlDataEngine/TestETMaterializerLiterals.h"
#include "support/TestSqlDataEngine/TestETMaterializerNativeValues.h"
#include "support/TestSqlDataEngine/TestETMaterializerUnpivot.h"
#include "support/TestSqlDataEngine/TestETMaterializerValues.h"
#include "support/TestSqlDataEngine/TestETMaterializerSorts.h"
#include "support/TestSqlDataEngine/TestETMaterializerTypedComparisons.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestValuesRow.h"
#include "SQLEngine/Executor/ETree/Value/ETLiteral.h"
#include "SQLEngine/Executor/ETree/Value/ETLiteralFactory.h"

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

    namespace
    {
        // A parameter marker read from its slot: the bound bytes in the
        // pieces a request asks for, NULL, or the DEFAULT mark.
        class SlotParameter : public ETParameter
        {
        public:
            explicit SlotParameter(const SharedPtr<ETParameterData>& in_data) : ETParameter(in_data)
            {
            }

            bool RetrieveData(DataRequest& io_request) override
            {
                const ETParameterData& data = GetData();
                if (data.IsDefaultValue())
                {
                    io_request.SetIsDefault(true);
                    return false;
                }
                SqlData& holder = *io_request.GetSqlData();
                holder.SetNull(data.IsNull());
                if (data.IsNull())
                {
                    return false;
                }
                return DeliverTestPiece(data.GetInputData(), data.GetInputDataLength(), holder, io_request.GetOffset(),
                                        io_request.GetMaxSize());
            }
        };
    }

    TestETMaterializer::TestETMaterializer(RURExtExecutorContext* in_context,
                                           std::vector<const AEStatement*>* io_materialized) :
        ETMaterializer(in_context), m_mode(TEST_BUILDING), m_materialized(io_materialized)
    {
    }

    TestETMaterializer::TestETMaterializer(RURExtExecutorContext* in_context, Mode in_mode) :
        ETMaterializer(in_context), m_mode(in_mode), m_materialized(nullptr)
    {
    }

    TestETMaterializer::~TestETMaterializer()
    {
    }

    AutoPtr<ETTable> TestETMaterializer::MaterializeTable(AETable& in_table)
    {
        AutoPtr<ETTable> table(new ETTable(in_table.GetTable(), in_table.IsOuterJoinExpr()));
        m_relations[&in_table] = table.Get();
        // The execution link, through which cached predicates register on the table.
        in_table.SetMaterializedExpr(table.Get());
        return table;
    }

    AutoPtr<ETRelationalExpr> TestETMaterializer::MaterializeValuesRow(AEValueList& in_row)
    {
        AutoPtr<ETValueList> values(new ETValueList());
        for (vireo_uint32 i = 0; i < in_row.GetChildCount(); ++i)
        {
            values->AddNode(MaterializeValueExpr(in_row.GetValueExpr(i)));
        }
        return AutoPtr<ETRelationalExpr>(new TestValuesRow(std::move(values)));
    }

    SharedPtr<ETValueExpr> TestETMaterializer::BuildValue(AEValueExpr* in_node)
    {
        if (SharedPtr<ETValueExpr> shaped = TestETMaterializerJoins::MaterializeValue(*this, *in_node); !shaped.IsNull())
        {
            return shaped;
        }
        if (SharedPtr<ETValueExpr> cast = TestETMaterializerCasts::MaterializeValue(*this, *in_node, [this](AEBooleanExpr& in_condition) { return MaterializeCondition(in_condition); }); !cast.IsNull()) return cast;
        if (SharedPtr<ETValueExpr> arithmetic = TestETMaterializerArithmetic::MaterializeValue(*this, *in_node); !arithmetic.IsNull()) return arithmetic;
        if (SharedPtr<ETValueExpr> function = TestETMaterializerScalarFns::MaterializeValue(*this, *in_node); !function.IsNull()) return function;
        if ((AE_NT_VX_PROXYCOLUMN == in_node->GetNodeType()) || (AE_NT_VX_RENAME == in_node->GetNodeType()))
        {
            return MaterializeAggregationValue(*in_node);
        }
        switch (in_node->GetNodeType())
        {
            case AE_NT_VX_COLUMN:
                break;
            case AE_NT_VX_SUBQUERY: return TestETMaterializerValues::MaterializeValueSubQuery(*this, *in_node, [this](AERelationalExpr& in_relation) { return MaterializeRelation(in_relation); });
            case AE_NT_VX_NATIVE: return TestETMaterializerNativeValues::MaterializeNativeValue(*this, *in_node);
            case AE_NT_VX_DEFAULT:
                return SharedPtr<ETValueExpr>(new ETDefault());
            case AE_NT_VX_PARAMETER:
            {
                SharedPtr<ETValueExpr> parameter(
                    new SlotParameter(m_statement->GetOrCreateParameterData(in_node->GetAsParameter())));
                // The execution link, through which cached predicates register on the parameter.
                in_node->SetMaterializedExpr(parameter.Get());
                return parameter;
            }
            case AE_NT_VX_INTERVALLITERAL:
                // The interval class of its own type, read from its text.
                return SharedPtr<ETValueExpr>(ETLiteralFactory::MakeNewLiteral(
                    in_node->GetAsIntervalLiteral()->GetLiteralValue(), *in_node->GetMetadata()));
            case AE_NT_VX_LITERAL:
            {
                const std::string text = in_node->GetAsLiteral()->GetLiteralValue().GetAsUTF8();
                // As a 4-byte INTEGER, the type of the harness's integer
                // columns, whatever integer type the literal has.
                if (in_node->GetMetadata()->IsIntegerType())
                {
                    return SharedPtr<ETValueExpr>(TestETConstant::Integer(std::stoi(text)).Get());
                }
                // Its UTF-8 text, whatever the character type.
                if (in_node->GetMetadata()->IsAnyCharacterType())
                {
                    return SharedPtr<ETValueExpr>(TestETConstant::Text(text).Get());
                }
                NoShape(*in_node);
            }
            default:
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
        if (AutoPtr<ETRelationalExpr> hj = TestETMaterializerHashJoins::Materialize(*this, in_relation, [this](AERelationalExpr& in_input) { return MaterializeRelation(in_input); }); !hj.IsNull()) return hj;
        if (AutoPtr<ETRelationalExpr> nb = TestETMaterializerConditionedJoins::Materialize(*this, in_relation, [this](AERelationalExpr& in_input) { return MaterializeRelation(in_input); }); !nb.IsNull()) return nb;
        switch (in_relation.GetNodeType())
        {
            case AE_NT_RX_TABLE:
                return AutoPtr<ETRelationalExpr>(MaterializeTable(*in_relation.GetAsTable()).Relinquish());
            case AE_NT_RX_SELECT:
            {
                AESelect* select = in_relation.GetAsSelect();
                if (AutoPtr<ETRelationalExpr> indexed = TestETMaterializerIndexes::MaterializeIndexedSelect(*this, *select, [this](AEParameter* in_parameter) { return m_statement->GetOrCreateParameterData(in_parameter); }, m_relations); !indexed.IsNull()) return indexed;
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
                    list->AddNode(MaterializeProjectedValue(*this, *m_statement, *items.GetValueExpr(i)));
                }
                return AutoPtr<ETRelationalExpr>(new ETProject(std::move(input), std::move(list), items));
            }
            case AE_NT_RX_AGGREGATE: case AE_NT_RX_DISTINCT: return MaterializeAggregationShape(in_relation);
            case AE_NT_RX_JOIN:
            case AE_NT_RX_CROSSJOIN:
            case AE_NT_RX_UNION:
            case AE_NT_RX_SUBQUERY:
            case AE_NT_RX_DUMMYTABLE:
            case AE_NT_RX_TABLECONSTRUCTOR:
                return TestETMaterializerJoins::MaterializeRelation(
                    *this, in_relation, [this](AERelationalExpr& in_input) { return MaterializeRelation(in_input); },
                    [this](AEBooleanExpr& in_condition) { return MaterializeCondition(in_condition); }, m_relations);
            case AE_NT_RX_NATIVE:
                return TestETMaterializerCalls::MaterializeNative(*this, in_relation);
            case AE_NT_RX_UNPIVOT:
                if (m_unpivotThroughSlot)
                {
                    AutoPtr<ETRelationalExpr> unpivot = MaterializeUnpivot(in_relation.GetAsUnpivot());
                    m_relations[in_relation.GetAsUnpivot()] = unpivot.Get();
                    return unpivot;
                }
                return TestETMaterializerUnpivot::MaterializeUnpivot(
                    *this, in_relation, [this](AERelationalExpr& in_input) { return MaterializeRelation(in_input); },
                    m_relations);
            case AE_NT_RX_SORT: case AE_NT_RX_TOP: case AE_NT_RX_TOPNSORT: return MaterializeSortShapes(in_relation, *GetExecutorContext(), [this](AERelationalExpr& in_input) { return MaterializeRelation(in_input); });
            default:
                NoShape(in_relation);
        }
    }

    AutoPtr<ETBooleanExpr> TestETMaterializer::MaterializeCondition(AEBooleanExpr& in_condition)
    {
        const AENodeType kind = in_condition.GetNodeType();
        if (m_comparingSlots && ((AE_NT_BX_COMPARISON == kind) || (AE_NT_BX_IN == kind) || (AE_NT_BX_QUANTIFIEDCOMPARISON == kind))) return MaterializeBooleanExpr(&in_condition);
        if (m_predicateSlots && ((AE_NT_BX_AND == kind) || (AE_NT_BX_OR == kind) || (AE_NT_BX_NOT == kind) || (AE_NT_BX_LIKE == kind) || (AE_NT_BX_NULL == kind) || (AE_NT_BX_EXISTS == kind))) return MaterializeBooleanExpr(&in_condition);
        if (AutoPtr<ETBooleanExpr> typed = TestETMaterializerTypedComparisons::Materialize(*this, in_condition); !typed.IsNull()) return typed;
        if (AutoPtr<ETBooleanExpr> shaped = TestETMaterializerCharComparisons::MaterializeCondition(*this, in_condition, [this](AERelationalExpr& in_subquery) { return MaterializeRelation(in_subquery); }); !shaped.IsNull()) return shaped;
        if (AutoPtr<ETBooleanExpr> subqueried = TestETMaterializerSubqueryPredicates::MaterializeCondition(*this, in_condition, [this](AERelationalExpr& in_subquery) { return MaterializeRelation(in_subquery); }); !subqueried.IsNull()) return subqueried;
        if (AutoPtr<ETBooleanExpr> listed = TestETMaterializerInList::MaterializeCondition(*this, in_condition); !listed.IsNull()) return listed;
        if (AutoPtr<ETBooleanExpr> predicate = TestETMaterializerPredicates::MaterializeCondition(*this, in_condition, [this](AEBooleanExpr& in_inner) { return MaterializeCondition(in_inner); }); !predicate.IsNull()) return predicate;
        if (AE_NT_BX_AND == in_condition.GetNodeType())
        {
            return TestETMaterializerConditions::MaterializeAnd(
                *this, in_condition, [this](AEBooleanExpr& in_conjunct) { return MaterializeCondition(in_conjunct); });
        }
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
