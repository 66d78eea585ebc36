#ifndef VIREO_TESTS_TESTETMATERIALIZER_H
#define VIREO_TESTS_TESTETMATERIALIZER_H

#include <functional>
#include <map>
#include <ostream>
#include <vector>

#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEAggregate;
    class AEBooleanExpr;
    class AEDistinct;
    class AENode;
    class AEValueExpr;
    class AENamedRelationalExpr;
    class AERelationalExpr;
    class AETable;
    class AEValueList;
    class ETTable;
    class ETBooleanExpr;
    class ETMemoryManager;
    class ETRelationalExpr;
}

namespace TestSqlEngine
{
    // The engine tests' materializer, taught the shapes of the algebraic
    // trees that the execution-tree issues can run so far:
    // - a query's relation, which the engine's entry puts in an ETQuery;
    // - a table, into ETTable;
    // - a filter whose condition compares a column with a literal or a
    //   parameter (INTEGER or character columns; NULL is UNKNOWN), into
    //   ETSelect over a TestETBoolean; a parameter is read from its slot at
    //   every evaluation;
    // - a projection of columns, into ETProject over ETColumnRefs;
    // - a column, into an ETColumnRef of the relation materialized for its
    //   table;
    // - the VALUES row of an INSERT (the insertion table of one row, or a
    //   table constructor under a plain INSERT) into a TestValuesRow over its
    //   values; the engine's DML materializer builds the statements over the
    //   slots, WHERE without condition being ETBooleanTrue (slot 4);
    // - a literal (an integer as a 4-byte INTEGER, a character one as its
    //   UTF-8 text) into a TestETConstant, DEFAULT into
    //   ETDefault, and a parameter marker into a value over its slot that
    //   delivers the bound bytes (or the DEFAULT mark); in a select list,
    //   a literal or marker (named by a rename or not) is the engine's own
    //   literal or ETParameter node (TestETMaterializerLiterals.cpp);
    // - DISTINCT into ETDistinctMove over an ETSort on every column, and
    //   GROUP BY of columns with COUNT(*), SUM and AVG into
    //   ETHashAggregation over the grouping columns, those aggregates
    //   without GROUP BY into a scalar ETAggregation, each aggregate a hash
    //   aggregate in its wrapper (VAR and VAR_POP too), and a GROUP BY with
    //   aggregates over distinct values into a grouped ETAggregation over the
    //   table sorted on the grouping columns; the columns above it read from
    //   it (TestETMaterializerAggregation.cpp);
    // - a numeric scalar function into its function node
    //   (TestETMaterializerScalarFns.cpp).
    // Any other shape raises std::logic_error naming it. As the engine's
    // materializer does, it gives every parameter marker of the statement its
    // slot in the statement's parameter-slot map (GetParameterDatas). The
    // relational slots ignore their push-down container.
    class TestETMaterializer : public SQLEngine::ETMaterializer
    {
    public:
        // Building, the default, runs the shapes above behind every slot;
        // recording builds nothing of the statement.
        enum Mode
        {
            TEST_BUILDING,
            // Every slot appends its number and node to GetSlotRecords and
            // returns a small real node: ETNull, ETBooleanTrue, ETDummyTable,
            // or an ETSetClause of column 0 over ETNull.
            TEST_RECORDING
        };

        // One slot reached, with its node.
        struct SlotRecord
        {
            int m_slot;
            const SQLEngine::AENode* m_node;

            bool operator==(const SlotRecord& in_other) const
            {
                return (m_slot == in_other.m_slot) && (m_node == in_other.m_node);
            }

            // For test failures: the slot and the node's kind.
            friend std::ostream& operator<<(std::ostream& io_stream, const SlotRecord& in_record)
            {
                return io_stream << "slot " << in_record.m_slot << " on node type "
                                 << ((nullptr == in_record.m_node) ? -1 : in_record.m_node->GetNodeType());
            }
        };

        // Each statement materialized is appended to *io_materialized when
        // given, which so counts the calls.
        explicit TestETMaterializer(SQLEngine::RURExtExecutorContext* in_context,
                                    std::vector<const SQLEngine::AEStatement*>* io_materialized = nullptr);

        TestETMaterializer(SQLEngine::RURExtExecutorContext* in_context, Mode in_mode);

        ~TestETMaterializer() override;

        const std::vector<SlotRecord>& GetSlotRecords() const
        {
            return m_slotRecords;
        }

        // Recording mode: called with each slot's number once it is
        // recorded, before the slot builds; what it raises leaves the slot.
        void SetSlotHook(std::function<void(int)> in_hook)
        {
            m_slotHook = std::move(in_hook);
        }

        Support::AutoPtr<SQLEngine::ETBooleanExpr> MaterializeAnd(SQLEngine::AEAnd* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeBooleanValue(
            SQLEngine::AEBooleanValueExpr* in_node) override;
        Support::AutoPtr<SQLEngine::ETBooleanExpr> MaterializeBooleanTrue(SQLEngine::AEBooleanTrue* in_node) override;
        Support::AutoPtr<SQLEngine::ETBooleanExpr> MaterializeComparison(SQLEngine::AEComparison* in_node) override;
        Support::AutoPtr<SQLEngine::ETBooleanExpr> MaterializeExistsPredicate(
            SQLEngine::AEExistsPredicate* in_node) override;
        Support::AutoPtr<SQLEngine::ETBooleanExpr> MaterializeInPredicate(SQLEngine::AEInPredicate* in_node) override;
        Support::AutoPtr<SQLEngine::ETBooleanExpr> MaterializeLikePredicate(
            SQLEngine::AELikePredicate* in_node) override;
        Support::AutoPtr<SQLEngine::ETBooleanExpr> MaterializeNot(SQLEngine::AENot* in_node) override;
        Support::AutoPtr<SQLEngine::ETBooleanExpr> MaterializeNullPredicate(
            SQLEngine::AENullPredicate* in_node) override;
        Support::AutoPtr<SQLEngine::ETBooleanExpr> MaterializeOr(SQLEngine::AEOr* in_node) override;
        Support::AutoPtr<SQLEngine::ETBooleanExpr> MaterializeQuantifiedComparison(
            SQLEngine::AEQuantifiedComparison* in_node) override;
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeAggregate(
            SQLEngine::AEAggregate* in_node, SQLEngine::IPushDownContainer* in_container) override;
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeCrossJoin(
            SQLEngine::AECrossJoin* in_node, SQLEngine::IPushDownContainer* in_container) override;
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeDistinct(
            SQLEngine::AEDistinct* in_node, SQLEngine::IPushDownContainer* in_container) override;
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeDummyTable(
            SQLEngine::AEDummyTable* in_node, SQLEngine::IPushDownContainer* in_container) override;
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeExcept(
            SQLEngine::AEExcept* in_node, SQLEngine::IPushDownContainer* in_container) override;
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeIntersect(
            SQLEngine::AEIntersect* in_node, SQLEngine::IPushDownContainer* in_container) override;
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeJoin(
            SQLEngine::AEJoin* in_node, SQLEngine::IPushDownContainer* in_container) override;
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeProject(
            SQLEngine::AEProject* in_node, SQLEngine::IPushDownContainer* in_container) override;
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeNativeRelationalExpr(
            SQLEngine::AENativeRelationalExpr* in_node, SQLEngine::IPushDownContainer* in_container) override;
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeSelect(
            SQLEngine::AESelect* in_node, SQLEngine::IPushDownContainer* in_container) override;
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeSort(
            SQLEngine::AESort* in_node, SQLEngine::IPushDownContainer* in_container) override;
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeSubQuery(
            SQLEngine::AESubQuery* in_node, SQLEngine::IPushDownContainer* in_container) override;
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeTable(
            SQLEngine::AETable* in_node, SQLEngine::IPushDownContainer* in_container) override;
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeTableConstructor(
            SQLEngine::AETableConstructor* in_node, SQLEngine::IPushDownContainer* in_container) override;
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeTop(
            SQLEngine::AETop* in_node, SQLEngine::IPushDownContainer* in_container) override;
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeTopNSort(
            SQLEngine::AETopNSort* in_node, SQLEngine::IPushDownContainer* in_container) override;
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeUnion(
            SQLEngine::AEUnion* in_node, SQLEngine::IPushDownContainer* in_container) override;
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeUnpivot(SQLEngine::AEUnpivot* in_node) override;
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeInsertionTable(
            SQLEngine::AEInsertionTable* in_node, SQLEngine::IPushDownContainer* in_container) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeAdd(SQLEngine::AEAdd* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeAggrFunction(
            SQLEngine::AEAggrFunction* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeColumn(SQLEngine::AEColumn* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeCountStarAggrFunction(
            SQLEngine::AECountStarAggrFunction* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeCustomAggregateFn(
            SQLEngine::AECustomAggregateFn* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeCustomScalarFn(
            SQLEngine::AECustomScalarFn* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeDefault(SQLEngine::AEDefault* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeDivide(SQLEngine::AEDivide* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeLiteral(SQLEngine::AELiteral* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeIntervalLiteral(
            SQLEngine::AEIntervalLiteral* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeMultiply(SQLEngine::AEMultiply* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeNativeValue(
            SQLEngine::AENativeValueExpr* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeNegate(SQLEngine::AENegate* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeNull(SQLEngine::AENull* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeParameter(SQLEngine::AEParameter* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeProxyColumn(SQLEngine::AEProxyColumn* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeRename(SQLEngine::AERename* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeScalarFn(SQLEngine::AEScalarFn* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeSearchedCase(
            SQLEngine::AESearchedCase* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeSearchedWhenClause(
            SQLEngine::AESearchedWhenClause* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeSimpleCase(SQLEngine::AESimpleCase* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeSimpleWhenClause(
            SQLEngine::AESimpleWhenClause* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeSubtract(SQLEngine::AESubtract* in_node) override;
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeValueSubQuery(
            SQLEngine::AEValueSubQuery* in_node) override;
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeProcedure(SQLEngine::AEProcedure* in_node) override;
        Support::SharedPtr<SQLEngine::ETSetClause> MaterializeSetClause(SQLEngine::AESetClause* in_node) override;

    protected:
        // Set by a subclass whose MaterializeUnpivot builds UNPIVOT on its
        // own: an UNPIVOT inside a statement then goes through that slot,
        // and the columns above read what it returns.
        bool m_unpivotThroughSlot = false;

        // Set by a subclass whose slots 5, 7 and 12 build comparisons, IN and
        // ANY/ALL: such conditions met inside the shapes above go to those
        // slots instead of the harness's own comparisons.
        bool m_comparingSlots = false;

        // Set by a subclass whose slots build AND, OR, NOT, LIKE, IS NULL and
        // EXISTS: such conditions go to those slots instead of the harness's.
        bool m_predicateSlots = false;

    private:
        // Recording mode's record, or building mode's start of a statement:
        // the first slot reached under a new materializer context (each
        // Materialize makes one, created before the last one dies) or a new
        // statement being materialized counts the statement, gives every
        // parameter marker its slot and forgets the relations of the last.
        void EnterSlot(int in_slot, SQLEngine::AENode* in_node);
        Support::AutoPtr<SQLEngine::ETRelationalExpr> RelationSlot(int in_slot, SQLEngine::AERelationalExpr* in_node);
        Support::AutoPtr<SQLEngine::ETBooleanExpr> ConditionSlot(int in_slot, SQLEngine::AEBooleanExpr* in_node);
        Support::SharedPtr<SQLEngine::ETValueExpr> ValueSlot(int in_slot, SQLEngine::AEValueExpr* in_node);

        Support::SharedPtr<SQLEngine::ETValueExpr> BuildValue(SQLEngine::AEValueExpr* in_node);
        Support::AutoPtr<SQLEngine::ETTable> MaterializeTable(SQLEngine::AETable& in_table);
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeValuesRow(SQLEngine::AEValueList& in_row);
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeRelation(SQLEngine::AERelationalExpr& in_relation);
        Support::AutoPtr<SQLEngine::ETBooleanExpr> MaterializeCondition(SQLEngine::AEBooleanExpr& in_condition);
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeAggregationShape(
            SQLEngine::AERelationalExpr& in_relation);
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeDistinct(SQLEngine::AEDistinct& in_distinct);
        Support::AutoPtr<SQLEngine::ETRelationalExpr> MaterializeSortGrouping(SQLEngine::AEAggregate& in_aggregate);
        Support::SharedPtr<SQLEngine::ETValueExpr> MaterializeAggregationValue(SQLEngine::AEValueExpr& in_node);

        Mode m_mode;
        std::vector<SlotRecord> m_slotRecords;
        std::function<void(int)> m_slotHook;
        std::vector<const SQLEngine::AEStatement*>* m_materialized;
        // The statement being materialized, whose slots parameters read, and
        // the materializer context it was started under.
        SQLEngine::AEStatement* m_statement = nullptr;
        const void* m_startedContext = nullptr;
        // The execution relation of each algebraic table materialized, for
        // the columns that read it.
        std::map<const SQLEngine::AENamedRelationalExpr*, SQLEngine::ETRelationalExpr*> m_relations;
        // The execution form of each aggregation and distinct, for the
        // proxy columns that read it.
        std::map<const SQLEngine::AERelationalExpr*, SQLEngine::ETRelationalExpr*> m_aggregations;
    };
}
}

#endif
