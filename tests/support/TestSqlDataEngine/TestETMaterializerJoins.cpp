/*
 * Builds the nodes that combine relations (joins, UNION ALL, uncorrelated subqueries) or supply
 * constant rows, and the constants and column references read over them. MaterializeRelation
 * reaches its inputs through the caller's callbacks, so nested shapes recurse by way of the
 * caller. A join leaves its finished node on its AE node, and MaterializeValue later looks there
 * to turn a column into a position in the joined row; relations must therefore be materialized
 * before the values above them. An unsupported relation raises std::logic_error, while an
 * unsupported value gives an empty pointer for the caller to handle.
 */
#include "support/TestSqlDataEngine/TestETMaterializerJoins.h"

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <sql.h>

#include "RUR/IColumn.h"
#include "RUR/IConnection.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AESetOperation.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AETableConstructor.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/ETConvertFactory.h"
#include "SQLEngine/Executor/ETree/Relational/ETCrossJoin.h"
#include "SQLEngine/Executor/ETree/Relational/ETDummyTable.h"
#include "SQLEngine/Executor/ETree/Relational/ETFullOuterJoin.h"
#include "SQLEngine/Executor/ETree/Relational/ETInnerJoin.h"
#include "SQLEngine/Executor/ETree/Relational/ETLeftOuterJoin.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalConvert.h"
#include "SQLEngine/Executor/ETree/Relational/ETRightOuterJoin.h"
#include "SQLEngine/Executor/ETree/Relational/ETSubQuery.h"
#include "SQLEngine/Executor/ETree/Relational/ETTableConstructor.h"
#include "SQLEngine/Executor/ETree/Relational/ETUnionAll.h"
#include "SQLEngine/Executor/ETree/SatisfyWith.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Value/ETColumnRef.h"
#include "SQLEngine/Executor/ETree/Value/ETNull.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerUtils.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "Support/ConversionResult.h"
#include "Support/DataRequest.h"
#include "Support/ISqlToSqlConverter.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"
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
    // Being noreturn, a call to this can end a switch arm of a function that returns a value, and
    // code after such a check may rely on the check having passed.
    [[noreturn]] void NoCombiningShape(const AENode& in_node)
    {
        throw std::logic_error("the test materializer has no shape for " + in_node.GetLogString().GetAsUTF8());
    }

    // A literal: its text converted, by the connection's converters, into
    // the type each read asks for (the literal's own type when a conversion
    // node reads it), once per type. A text that does not convert exactly
    // raises std::logic_error.
    class TestLiteralValue : public ETValueExpr
    {
    public:
        // The text is copied into a VARCHAR request held by the node, so the AE literal is not
        // needed afterwards. The connection is kept by reference and must outlive the node,
        // because conversion waits until the first read.
        TestLiteralValue(const AELiteral& in_literal, RUR::IConnection& in_connection) :
            m_text(SQL_VARCHAR, false), m_connection(in_connection)
        {
            const std::string text = in_literal.GetLiteralValue().GetAsUTF8();
            SqlData& data = *m_text.GetSqlData();
            data.SetNull(false);
            // The length is set before the buffer is fetched, so the copy goes into the buffer as
            // it stands for that length.
            data.SetLength(static_cast<vireo_uint32>(text.size()));
            // An empty literal stays a non-NULL value of length 0, and memcpy is not called with a
            // buffer that might be null.
            if (!text.empty())
            {
                std::memcpy(data.GetBuffer(), text.data(), text.size());
            }
        }

        void AcceptVisitor(ETNodeVisitor* in_visitor) override
        {
            // A visitor receives this node through its generic entry, even though GetNodeType
            // reports a literal.
            in_visitor->DefaultVisit(this);
        }

        ETNodeType GetNodeType() const override
        {
            return ET_NT_LITERAL;
        }

        vireo_wstring GetLogString() const override
        {
            return vireo_wstring(L"TestLiteralValue");
        }

        void Open() override
        {
        }

        void Close() override
        {
        }

        bool IsOpen() const override
        {
            // A constant has no cursor state, so it counts as open before Open and after Close,
            // and both of those do nothing.
            return true;
        }

        bool RetrieveData(DataRequest& io_request) override
        {
            const SqlTypeMetadata& wanted = *io_request.GetSqlData()->GetMetadata();
            // One converted value is kept, for the type asked for last. Reads as INTEGER, INTEGER,
            // VARCHAR convert twice: the second read finds equal metadata and reuses the value,
            // the third replaces it.
            if (!m_value || !ETMaterializerUtils::IsMetadataEqual(*m_value->GetSqlData()->GetMetadata(), wanted, true))
            {
                std::unique_ptr<DataRequest> value(new DataRequest(wanted, true));
                SqlData& source = *m_text.GetSqlData();
                SqlData& target = *value->GetSqlData();
                target.SetNull(false);
                AutoPtr<ISqlToSqlConverter> converter =
                    m_connection.GetSqlConverterFactory()->CreateNewSqlToSqlConverter(source, target, &m_listener);
                AutoPtr<ConversionResult> result(converter->Convert(source, target));
                // A conversion can report trouble through its result or through the listener, and
                // either one counts as a failure, so a test does not go on with an altered value.
                if (!result.IsNull() || !m_listener.m_records.empty())
                {
                    throw std::logic_error("a test literal that does not convert exactly");
                }
                // The new value replaces the cached one after the check, so a conversion that
                // throws leaves the earlier value in place.
                m_value = std::move(value);
            }
            return SatisfyWith(io_request, *m_value->GetSqlData());
        }

    private:
        DataRequest m_text;
        RUR::IConnection& m_connection;
        TypedDataTestFakes::RecordingWarningListener m_listener;
        std::unique_ptr<DataRequest> m_value;
    };

    // Two columns of one type compared on their current rows; NULL is
    // UNKNOWN.
    class ColumnPairComparison
    {
    public:
        // Both requests are made with the one type passed in, so the caller has to make sure that
        // the two columns agree on it.
        ColumnPairComparison(SharedPtr<ETValueExpr> in_left, SharedPtr<ETValueExpr> in_right,
                             const SqlTypeMetadata& in_type, SEComparisonType in_op) :
            m_left(std::move(in_left)),
            m_right(std::move(in_right)),
            m_leftRequest(in_type, true),
            m_rightRequest(in_type, true),
            m_sqlType(in_type.GetSqlType()),
            m_op(in_op)
        {
            m_leftRequest.SetMaxSize(-1);
            m_rightRequest.SetMaxSize(-1);
        }

        ETBoolean Evaluate()
        {
            TestCell left;
            TestCell right;
            // A NULL on the left settles the answer, and the right column is then not read for
            // this row.
            if (!Read(*m_left, m_leftRequest, left) || !Read(*m_right, m_rightRequest, right))
            {
                return ET_UNKNOWN;
            }
            // The cells are compared once for their order, and the operator is applied to that
            // order afterwards, so no operator needs a comparison of its own. UNKNOWN has been
            // dealt with above, which leaves true or false.
            return TestOrderSatisfies(CompareTestCells(left, right, m_sqlType), m_op) ? ET_TRUE : ET_FALSE;
        }

    private:
        bool Read(ETValueExpr& in_value, DataRequest& io_request, TestCell& out_cell)
        {
            // The request is reused from row to row. Without resetting the offset and the null
            // flag, the state left by the previous row's read could leak into this one.
            io_request.SetOffset(0);
            io_request.GetSqlData()->SetNull(false);
            in_value.RetrieveData(io_request);
            SqlData& data = *io_request.GetSqlData();
            if (data.IsNull())
            {
                return false;
            }
            // SQL_INTEGER is read as a 32-bit value, and any other type is taken as bytes of text,
            // so this class suits INTEGER and character columns. The string is built from the
            // data's length and does not depend on a terminator.
            out_cell = (SQL_INTEGER == m_sqlType)
                           ? IntCell(*static_cast<const vireo_int32*>(data.GetBuffer()))
                           : TextCell(std::string(static_cast<const char*>(data.GetBuffer()), data.GetLength()));
            return true;
        }

        SharedPtr<ETValueExpr> m_left;
        SharedPtr<ETValueExpr> m_right;
        DataRequest m_leftRequest;
        DataRequest m_rightRequest;
        vireo_int16 m_sqlType;
        SEComparisonType m_op;
    };

    bool IsJoinNode(const AENode& in_node)
    {
        return (AE_NT_RX_JOIN == in_node.GetNodeType()) || (AE_NT_RX_CROSSJOIN == in_node.GetNodeType());
    }

    bool IsWithin(const AENode& in_ancestor, const AENode* in_node)
    {
        // The walk starts at the node itself, so a node counts as being within itself. A null
        // in_node, or running past the root, gives false.
        for (; nullptr != in_node; in_node = in_node->GetParent())
        {
            if (&in_ancestor == in_node)
            {
                return true;
            }
        }
        return false;
    }

    AutoPtr<ETBooleanExpr> MaterializeJoinCondition(ETMaterializer& in_materializer, AEBooleanExpr& in_condition,
                                                    const TestETMaterializerJoins::ConditionStep& in_conditionStep)
    {
        if (AE_NT_BX_COMPARISON == in_condition.GetNodeType())
        {
            AEComparison* comparison = in_condition.GetAsComparison();
            AEValueList& left = *comparison->GetLeftOperand();
            AEValueList& right = *comparison->GetRightOperand();
            // Two single columns are compared here directly. Other comparisons, such as a column
            // with a literal or row values, go to the caller's condition step, as do conditions
            // that are not comparisons.
            if ((1 == left.GetChildCount()) && (1 == right.GetChildCount()) &&
                (AE_NT_VX_COLUMN == left.GetValueExpr(0)->GetNodeType()) &&
                (AE_NT_VX_COLUMN == right.GetValueExpr(0)->GetNodeType()))
            {
                const SqlTypeMetadata& type = *left.GetValueExpr(0)->GetMetadata();
                // A pair such as INTEGER = VARCHAR is refused with an exception and not passed to
                // the condition step, since the comparison reads both sides with the left column's
                // type.
                if (type.GetSqlType() != right.GetValueExpr(0)->GetMetadata()->GetSqlType())
                {
                    NoCombiningShape(in_condition);
                }
                std::shared_ptr<ColumnPairComparison> test(new ColumnPairComparison(
                    in_materializer.MaterializeValueExpr(left.GetValueExpr(0)),
                    in_materializer.MaterializeValueExpr(right.GetValueExpr(0)), type,
                    comparison->GetComparisonOp()));
                // The lambda holds a share of the comparison, which keeps the request buffers and
                // both column values alive for as long as the returned node can evaluate.
                return AutoPtr<ETBooleanExpr>(new TestETBoolean([test] { return test->Evaluate(); }));
            }
        }
        return in_conditionStep(in_condition);
    }

    AutoPtr<ETRelationalExpr> MaterializeJoin(ETMaterializer& in_materializer, AERelationalExpr& in_join,
                                              const TestETMaterializerJoins::RelationStep& in_relationStep,
                                              const TestETMaterializerJoins::ConditionStep& in_conditionStep)
    {
        AEBinaryRelationalExpr& binary = *in_join.GetAsBinaryRelationalExpr();
        // The inputs come before the condition. In (A JOIN B) JOIN C ON A.x = C.y, A.x is read
        // from the inner join's node, which exists on its AE node once the left input has been
        // materialized.
        AutoPtr<ETRelationalExpr> left = in_relationStep(*binary.GetLeftOperand());
        AutoPtr<ETRelationalExpr> right = in_relationStep(*binary.GetRightOperand());
        AutoPtr<ETRelationalExpr> node;
        if (AE_NT_RX_CROSSJOIN == in_join.GetNodeType())
        {
            node = AutoPtr<ETRelationalExpr>(new ETCrossJoin(std::move(left), std::move(right)));
        }
        else
        {
            AEJoin& join = *in_join.GetAsJoin();
            AutoPtr<ETBooleanExpr> condition =
                MaterializeJoinCondition(in_materializer, *join.GetJoinCond(), in_conditionStep);
            // The inputs and the condition are moved into whichever node is built, so left, right
            // and condition are empty after the switch.
            switch (join.GetJoinType())
            {
                case AE_INNER_JOIN:
                    node = AutoPtr<ETRelationalExpr>(
                        new ETInnerJoin(std::move(left), std::move(right), std::move(condition)));
                    break;
                case AE_LEFT_OUTER_JOIN:
                    node = AutoPtr<ETRelationalExpr>(
                        new ETLeftOuterJoin(std::move(left), std::move(right), std::move(condition)));
                    break;
                case AE_RIGHT_OUTER_JOIN:
                    node = AutoPtr<ETRelationalExpr>(
                        new ETRightOuterJoin(std::move(left), std::move(right), std::move(condition)));
                    break;
                case AE_FULL_OUTER_JOIN:
                    node = AutoPtr<ETRelationalExpr>(
                        new ETFullOuterJoin(std::move(left), std::move(right), std::move(condition)));
                    break;
                default:
                    // This throws, so node is set whenever control gets past the switch.
                    NoCombiningShape(in_join);
            }
        }
        // The columns read above the join find it here.
        in_join.SetMaterializedExpr(node.Get());
        // Returning moves ownership and not the node, so the pointer just stored on the AE node
        // still fits. It is good for as long as the caller keeps the returned node.
        return node;
    }

    // An input of a union, under a conversion of every column whose type
    // differs from the union's.
    AutoPtr<ETRelationalExpr> ConvertedToUnion(ETMaterializer& in_materializer, AERelationalExpr& in_union,
                                               AERelationalExpr& in_input, AutoPtr<ETRelationalExpr> in_node)
    {
        // One entry per union column, matched by position: null where the input already has the
        // union's type, the input's own type where it must be converted. For a union of (INTEGER,
        // VARCHAR) and an input of (SMALLINT, VARCHAR) the entries are the SMALLINT metadata and
        // null.
        std::vector<const SqlTypeMetadata*> entries;
        bool converts = false;
        for (vireo_uint16 i = 0; i < in_union.GetColumnCount(); ++i)
        {
            const SqlTypeMetadata* own = in_input.GetColumn(i)->GetMetadata();
            const bool equal = ETMaterializerUtils::IsMetadataEqual(*own, *in_union.GetColumn(i)->GetMetadata(), false);
            entries.push_back(equal ? nullptr : own);
            converts = converts || !equal;
        }
        // An input that matches throughout is returned without a conversion node on top.
        if (!converts)
        {
            return in_node;
        }
        // The span merely views the local vector, which ends with this function.
        return AutoPtr<ETRelationalExpr>(ETConvertFactory::MakeNewRelationalConvertNode(
            Span<const SqlTypeMetadata* const>(entries.data(), entries.size()), std::move(in_node),
            in_materializer.GetExecutorContext()->GetWarningListener(), in_materializer.GetConnection()));
    }

    AutoPtr<RUR::IColumns> ResultColumnsOf(AERelationalExpr& in_relation)
    {
        // Ownership passes from the holder that CreateResultSetColumns returns to one of the
        // RUR::IColumns interface type, which the node constructors below are given.
        return AutoPtr<RUR::IColumns>(in_relation.CreateResultSetColumns().Relinquish());
    }
}

    AutoPtr<ETRelationalExpr> TestETMaterializerJoins::MaterializeRelation(ETMaterializer& in_materializer,
                                                                         AERelationalExpr& in_relation,
                                                                         const RelationStep& in_relationStep,
                                                                         const ConditionStep& in_conditionStep,
                                                                         Relations& io_relations)
    {
        switch (in_relation.GetNodeType())
        {
            case AE_NT_RX_JOIN:
            case AE_NT_RX_CROSSJOIN:
                return MaterializeJoin(in_materializer, in_relation, in_relationStep, in_conditionStep);
            case AE_NT_RX_UNION:
            {
                AESetOperation& setOperation = static_cast<AESetOperation&>(in_relation);
                // A plain UNION would have to remove duplicate rows, which ETUnionAll does not do,
                // so it is refused before either input is materialized.
                if (!setOperation.IsAllOptPresent())
                {
                    NoCombiningShape(in_relation);
                }
                AERelationalExpr& leftInput = *setOperation.GetLeftOperand();
                AERelationalExpr& rightInput = *setOperation.GetRightOperand();
                AutoPtr<ETRelationalExpr> left =
                    ConvertedToUnion(in_materializer, in_relation, leftInput, in_relationStep(leftInput));
                AutoPtr<ETRelationalExpr> right =
                    ConvertedToUnion(in_materializer, in_relation, rightInput, in_relationStep(rightInput));
                return AutoPtr<ETRelationalExpr>(
                    new ETUnionAll(std::move(left), std::move(right), ResultColumnsOf(in_relation)));
            }
            case AE_NT_RX_SUBQUERY:
            {
                AESubQuery& subquery = *in_relation.GetAsSubQuery();
                // A correlated subquery depends on the current row of the query around it, and the
                // node below is built without any such link.
                if (subquery.IsCorrelated())
                {
                    NoCombiningShape(in_relation);
                }
                AutoPtr<ETRelationalExpr> node(new ETSubQuery(
                    in_relationStep(*subquery.GetOperand()), false, subquery.IsOuterJoinExpr(),
                    subquery.IsInFromClause() || subquery.IsInPivotClause() || subquery.IsInUnpivotClause(),
                    nullptr));
                // The same pointer goes into the caller's map and onto the AE node, so the
                // subquery can be found either way. Neither owns it; the returned holder does.
                io_relations[&subquery] = node.Get();
                in_relation.SetMaterializedExpr(node.Get());
                return node;
            }
            case AE_NT_RX_DUMMYTABLE:
                return AutoPtr<ETRelationalExpr>(new ETDummyTable());
            case AE_NT_RX_TABLECONSTRUCTOR:
            {
                AETableConstructor& constructor = *in_relation.GetAsTableConstructor();
                // The node is held by its concrete type while its single row is added, then handed
                // over as a relational expression. The row's values are materialized through
                // in_materializer, which is passed along for that.
                AutoPtr<ETTableConstructor> node(new ETTableConstructor(ResultColumnsOf(constructor)));
                node->AddRow(*constructor.GetOperand(), in_materializer, false);
                return AutoPtr<ETRelationalExpr>(node.Relinquish());
            }
            default:
                NoCombiningShape(in_relation);
        }
    }

    SharedPtr<ETValueExpr> TestETMaterializerJoins::MaterializeValue(ETMaterializer& in_materializer,
                                                                     AEValueExpr& in_value)
    {
        switch (in_value.GetNodeType())
        {
            case AE_NT_VX_LITERAL:
                return SharedPtr<ETValueExpr>(
                    new TestLiteralValue(*in_value.GetAsLiteral(), *in_materializer.GetConnection()));
            case AE_NT_VX_NULL:
                return SharedPtr<ETValueExpr>(new ETNull());
            case AE_NT_VX_RENAME:
            {
                // Only a renamed constant: other renamed values stay the test
                // materializer's to refuse.
                AEValueExpr* operand = static_cast<AERename&>(in_value).GetOperand();
                const AENodeType type = operand->GetNodeType();
                if ((AE_NT_VX_LITERAL != type) && (AE_NT_VX_NULL != type))
                {
                    // An empty pointer means that this function does not handle the value; it is
                    // not an error here.
                    return SharedPtr<ETValueExpr>();
                }
                // The constant goes back through the materializer and not straight to the arms
                // above, so it is built the same way as one without a name.
                return in_materializer.MaterializeValueExpr(operand);
            }
            case AE_NT_VX_COLUMN:
                // Columns are the one kind that leaves the switch and goes on to the search below.
                break;
            default:
                return SharedPtr<ETValueExpr>();
        }
        // The outermost join over the column's relation that is not the one
        // the column belongs to (its condition reads the inputs themselves).
        AEColumn& column = *in_value.GetAsColumn();
        AENode* relation = column.GetNamedRelationalExpr();
        // offset is the running position of the column's relation within the row of the join
        // reached so far, and outermostOffset is its value at the last join accepted.
        vireo_uint16 offset = 0;
        AERelationalExpr* outermost = nullptr;
        vireo_uint16 outermostOffset = 0;
        // The climb passes through joins and selects and stops at other nodes, such as a subquery,
        // whose output has columns of its own. It also stops at an ancestor that contains the
        // column itself: a column in a join's ON condition must read that join's input, as the
        // joined row does not exist yet.
        for (AENode* parent = relation->GetParent();
             (nullptr != parent) && (IsJoinNode(*parent) || (AE_NT_RX_SELECT == parent->GetNodeType())) &&
             !IsWithin(*parent, &column);
             relation = parent, parent = parent->GetParent())
        {
            if (!IsJoinNode(*parent))
            {
                // A select passes its input's columns through unchanged, so it adds no offset. The
                // loop's step still moves relation up to it, which the comparison with GetChild(1)
                // at the next join needs.
                continue;
            }
            // A joined row holds the left columns first, so coming from the right input adds the
            // left input's width. Let A have 2 columns, B 3 and D 4. In D JOIN (A JOIN B), a
            // column of B gets offset 2 at the inner join and 2 + 4 = 6 at the outer one; its
            // column number 1 then ends at position 7.
            if (parent->GetChild(1) == relation)
            {
                offset = static_cast<vireo_uint16>(offset + parent->GetChild(0)->GetAsRelationalExpr()->GetColumnCount());
            }
            // Later rounds overwrite this, so the topmost join wins. That matters for outer joins,
            // where a column of the unmatched side must read as NULL, and the join's row shows
            // that while the input's does not.
            outermost = parent->GetAsRelationalExpr();
            outermostOffset = offset;
        }
        // Without a join above the column, or with one whose node has not been stored yet, the
        // column is left to the caller.
        if ((nullptr == outermost) || (nullptr == outermost->GetMaterializedExpr()))
        {
            return SharedPtr<ETValueExpr>();
        }
        // The reference is tied to the join's node and not to the table, so that node has to
        // outlive the returned value.
        return SharedPtr<ETValueExpr>(new ETColumnRef(
            *outermost->GetMaterializedExpr(),
            static_cast<vireo_uint16>(outermostOffset + column.GetColumnInfo().GetColumnNumberInNamedRelationalExpr()),
            false));
    }
}
}
