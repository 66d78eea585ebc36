/*
 * Checks how sorts, TOP, DISTINCT and UNION are materialized and what they pass between the
 * operator above and the operand below. A test hands ETSortMaterializer a node and a container
 * holding an enclosing sort or filter; the materializer recurses into a test subclass whose
 * projections record what reached them. Results are then read from three places: the execution
 * tree, the recorded offers, and the keys marked as done on the enclosing sort. Many tests
 * materialize a node a second time with a fresh materializer, so the recorded offers belong to
 * that call alone.
 */
#include <sqlext.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/IColumn.h"
#include "SQLEngine/AETree/AESort.h"
#include "SQLEngine/AETree/AETopNSort.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Relational/AEDistinct.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/Materializer/ETEngineSlotsTestSupport.h"
#include "SQLEngine/Executor/ETree/ETCacheInvalidationListener.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETTop.h"
#include "SQLEngine/Executor/ETree/Value/ETConvert.h"
#include "SQLEngine/Executor/Materializer/ETPushDownContainer.h"
#include "SQLEngine/Executor/Materializer/ETPushDownFilter.h"
#include "SQLEngine/Executor/Materializer/ETPushDownSort.h"
#include "SQLEngine/Executor/Materializer/ETSortMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETVireoMaterializer.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;

namespace
{
    // What a projection below the operators under test was offered.
    struct SrtOffer
    {
        // These pointers are borrowed from the container offered, and the tests look at their
        // number alone.
        std::vector<IPushDownFilter*> m_filters;
        // Null when no sort was offered. Tests compare this pointer but do not follow it
        // afterwards, since the sort may belong to a call that has returned.
        IPushDownSort* m_sort;
        // A copy taken at the time of the offer, so the keys can still be read after the
        // materializer has returned.
        std::vector<SESortSpec> m_sortSpecs;
    };

    // The harness's materializer with the engine's sorts, TOP, DISTINCT and
    // UNION; projections note what they are offered.
    class SrtMaterializer : public EngineSlotsMaterializer
    {
    public:
        using EngineSlotsMaterializer::EngineSlotsMaterializer;

        // A sort materializer is made for each call and given this object, so operands come back
        // through the overrides of this class and reach the recording projection below. The four
        // overrides that follow work the same way.
        AutoPtr<ETRelationalExpr> MaterializeSort(AESort* in_node, IPushDownContainer* in_container) override
        {
            return ETSortMaterializer(*this).MaterializeSort(in_node, in_container);
        }

        AutoPtr<ETRelationalExpr> MaterializeTopNSort(AETopNSort* in_node, IPushDownContainer* in_container) override
        {
            return ETSortMaterializer(*this).MaterializeTopNSort(in_node, in_container);
        }

        AutoPtr<ETRelationalExpr> MaterializeTop(AETop* in_node, IPushDownContainer* in_container) override
        {
            return ETSortMaterializer(*this).MaterializeTop(in_node, in_container);
        }

        AutoPtr<ETRelationalExpr> MaterializeDistinct(AEDistinct* in_node, IPushDownContainer* in_container) override
        {
            return ETSortMaterializer(*this).MaterializeDistinct(in_node, in_container);
        }

        AutoPtr<ETRelationalExpr> MaterializeUnion(AEUnion* in_node, IPushDownContainer* in_container) override
        {
            return ETSortMaterializer(*this).MaterializeUnion(in_node, in_container);
        }

        AutoPtr<ETRelationalExpr> MaterializeProject(AEProject* in_node, IPushDownContainer* in_container) override
        {
            // A projection reached without a container is recorded too, as an empty offer, so the
            // number of offers equals the number of projections built.
            SrtOffer offer{ {}, nullptr, {} };
            if (nullptr != in_container)
            {
                offer.m_filters = in_container->GetFilters();
                offer.m_sort = in_container->GetSort();
                if (nullptr != offer.m_sort)
                {
                    offer.m_sortSpecs = offer.m_sort->GetSortSpecs();
                }
            }
            // Recorded before the projection is built, so the offer shows what came from above,
            // untouched by anything the operand does to it.
            m_offers.push_back(offer);
            AutoPtr<ETRelationalExpr> built = EngineSlotsMaterializer::MaterializeProject(in_node, in_container);
            if (!m_delivered.empty() && (nullptr != offer.m_sort))
            {
                // The order is promised after the projection is built and before control returns
                // to the operator above, which then decides whether it still needs a sort.
                offer.m_sort->SetPushedDownSort(m_delivered);
            }
            if ((nullptr != m_dependency) && (nullptr != in_container))
            {
                // The dependency travels upwards in the container, so it can be reported only
                // where the operator above supplied one.
                in_container->AddSubtreeDependency(m_dependency);
            }
            return built;
        }

        std::vector<SrtOffer> m_offers;
        // Reported by every projection as an outer relation it reads, as an
        // index seek on an outer row would.
        AERelationalExpr* m_dependency = nullptr;
        // When set, every projection offered a sort promises this order, as
        // a data engine delivering sorted rows would.
        std::vector<SESortSpec> m_delivered;
    };

    using SrtStatement = EngineSlotsStatementT<SrtMaterializer>;

    // Writes keys as text, with a "d" after a descending one: column 0 ascending and column 1
    // descending give "0,1d". An empty list gives an empty text.
    std::string SrtKeys(const std::vector<SESortSpec>& in_specs)
    {
        std::string text;
        for (const SESortSpec& spec : in_specs)
        {
            text += (text.empty() ? "" : ",") + std::to_string(spec.m_colNumber) + (spec.m_isAscending ? "" : "d");
        }
        return text;
    }

    std::string SrtPushed(const IPushDownSort& in_sort)
    {
        // A sort that nobody marked as done reads "none", which keeps it apart from one marked
        // with an empty key list.
        return (nullptr == in_sort.GetPushedDownSort()) ? "none" : SrtKeys(*in_sort.GetPushedDownSort());
    }

    // Counts the nodes of one type in the whole tree, the root included, so a sort that is itself
    // the root counts as one.
    vireo_uint32 SrtCount(ETNode* in_node, ETNodeType in_type)
    {
        vireo_uint32 count = (in_type == in_node->GetNodeType()) ? 1 : 0;
        for (vireo_uint32 i = 0; i < in_node->GetChildCount(); ++i)
        {
            count += SrtCount(in_node->GetChild(i), in_type);
        }
        return count;
    }

    AERelationalExpr& SrtNode(AENode* in_root, AENodeType in_type)
    {
        AENode* node = FindEngineSlotNode(in_root, { in_type });
        if (nullptr == node)
        {
            // The function returns a reference and has no null to give back, so a missing node
            // throws; the test framework reports that as a failure of the running test.
            throw std::logic_error("no node of type " + std::to_string(in_type));
        }
        return *node->GetAsRelationalExpr();
    }

    // The SQL type a TOP value is delivered in: its conversion's target, or
    // the value's own type when it needed none.
    vireo_int16 SrtDeliveredType(ETValueExpr* in_value, AEValueExpr& in_aeValue)
    {
        // A failed cast means that no conversion was put on top, so the type to report is that of
        // the value in the AE tree.
        ETConvert* convert = dynamic_cast<ETConvert*>(in_value);
        return (nullptr == convert) ? in_aeValue.GetMetadata()->GetSqlType()
                                    : convert->GetTargetMetadata().GetSqlType();
    }

    // T(a, b, g) with a duplicate row and NULLs; D(x DOUBLE, k INTEGER).
    class ETSortMaterializerTest : public ::testing::Test
    {
    protected:
        ETSortMaterializerTest() :
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr)
        {
            // TOP takes its value types from the process-wide factory.
            m_savedTypeFactory = SingletonWrapperT<SqlTypeMetadataFactory>::s_instance;
            // The factory in place is saved first and put back by the destructor. The replacement
            // is a member of the fixture, so leaving it installed would give later tests a pointer
            // to a destroyed object.
            SingletonWrapperT<SqlTypeMetadataFactory>::s_instance = &m_typeFactory;
            // The context keeps the listener's address; m_listener is declared before m_executor
            // and so outlives it.
            m_executor.GetContext()->SetWarningListener(&m_listener);
            // Rows one and three are equal, which gives DISTINCT and UNION something to remove.
            // The NULL in b and the NULL in g show where NULL is placed by a sort.
            m_engine.AddTable(RowTablePtr(new TestRowTable(
                "T", { TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_INTEGER), TypedColumn("g", SQL_INTEGER) },
                { { IntCell(1), IntCell(1), IntCell(2) },
                  { IntCell(3), IntCell(1), IntCell(2) },
                  { IntCell(1), IntCell(1), IntCell(2) },
                  { IntCell(2), NullCell(), IntCell(1) },
                  { IntCell(1), IntCell(2), NullCell() } },
                false)));
            m_engine.AddTable(RowTablePtr(new TestRowTable(
                "D", { TypedColumn("x", SQL_DOUBLE), TypedColumn("k", SQL_INTEGER) },
                { { TextCell("1.5"), IntCell(7) } }, false)));
        }

        ~ETSortMaterializerTest() override
        {
            SingletonWrapperT<SqlTypeMetadataFactory>::s_instance = m_savedTypeFactory;
        }

        SqlTypeMetadataFactory m_typeFactory;
        SqlTypeMetadataFactory* m_savedTypeFactory;
        LentDataFactory m_dataFactory;
        // Declared before the executor, which takes this engine's context when it is constructed.
        TestSqlDataEngine m_engine;
        TypedDataTestFakes::RecordingWarningListener m_listener;
        RURExtQueryExecutor m_executor;
    };
}

// Rows end to end, and how many sorts the tree holds: an ORDER BY over
// DISTINCT, UNION or a TOP without keys is done by the one sort below it.
TEST_F(ETSortMaterializerTest, RowsAndSorts)
{
    // Rows are written with "|" between columns and "-" for NULL. NULL comes first in ascending
    // order and last in descending order. LIMIT 2, 2 skips two rows and takes two: sorted by a, g
    // the rows are 1|-, 1|2, 1|2, 2|1, 3|2, so 1|2 and 2|1 remain.
    const struct
    {
        const char* m_sql;
        vireo_uint32 m_sorts;
        std::vector<std::string> m_rows;
    } cases[] = {
        { "SELECT a, b, g FROM T ORDER BY g DESC, a", 1, { "1|1|2", "1|1|2", "3|1|2", "2|-|1", "1|2|-" } },
        { "SELECT a, b FROM T ORDER BY a, b DESC, a", 1, { "1|2", "1|1", "1|1", "2|-", "3|1" } },
        { "SELECT DISTINCT a, b, g FROM T ORDER BY g DESC", 1, { "1|1|2", "3|1|2", "2|-|1", "1|2|-" } },
        { "SELECT DISTINCT b, a FROM T", 1, { "-|2", "1|1", "1|3", "2|1" } },
        { "SELECT TOP 2 a, b FROM T ORDER BY a DESC, b", 1, { "3|1", "2|-" } },
        { "SELECT a FROM T ORDER BY a LIMIT 2", 1, { "1", "1" } },
        { "SELECT a, g FROM T ORDER BY a, g LIMIT 2, 2", 1, { "1|2", "2|1" } },
        { "SELECT g FROM T UNION SELECT k FROM D", 1, { "-", "1", "2", "7" } },
        { "SELECT g FROM T UNION SELECT k FROM D ORDER BY 1 DESC", 1, { "7", "2", "1", "-" } },
        { "SELECT a FROM T WHERE a = 3 UNION ALL SELECT k FROM D", 0, { "3", "7" } },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.m_sql);
        SrtStatement statement(m_engine, row.m_sql);
        // Any of the operators under test will do as the starting point; a query may hold several
        // of them, such as an ORDER BY over a DISTINCT.
        AENode* top = FindEngineSlotNode(statement.GetAeStatement(),
                                         { AE_NT_RX_SORT, AE_NT_RX_TOPNSORT, AE_NT_RX_TOP, AE_NT_RX_DISTINCT,
                                           AE_NT_RX_UNION });
        ASSERT_NE(nullptr, top);
        ETRelationalExpr* built = top->GetAsRelationalExpr()->GetMaterializedExpr();
        ASSERT_NE(nullptr, built);
        // The count covers the tree below the node found. Two sorts for an ORDER BY over a
        // DISTINCT would still return the right rows, so the count is what shows that the work is
        // shared.
        EXPECT_EQ(row.m_sorts, SrtCount(built, ET_NT_SORT));
        EXPECT_EQ(row.m_rows, statement.Rows());
    }
}

// An ORDER BY adopts the enclosing sort's keys only when its own begin
// them, and marks the enclosing sort done only when the enclosing keys begin
// its own; a repeated key is dropped. The projection below is offered the
// final keys.
TEST_F(ETSortMaterializerTest, AnOrderByMergesWithTheEnclosingSortOnlyByPrefix)
{
    // The offered and done keys follow from comparing the two lists from the front. "a" under (0,
    // 1d) takes over the longer list and offers "0,1d". "a, b" under (0, 2) agrees on the first
    // key, but neither list begins the other, so it keeps "0,1" and the enclosing sort stays
    // undone. Direction is part of a key: "a DESC" does not match ascending 0.
    const struct
    {
        const char* m_orderBy;
        std::vector<SESortSpec> m_enclosing;
        const char* m_offered;
        // The keys the enclosing sort is told it was given, which may be more than it asked for:
        // "a, b" under (0) reports "0,1".
        const char* m_enclosingDone;
    } cases[] = {
        { "a", { { 0, true }, { 1, false } }, "0,1d", "0,1d" },
        { "a, b", { { 0, true } }, "0,1", "0,1" },
        { "a, b DESC, a", { { 0, true } }, "0,1d", "0,1d" },
        { "b", { { 0, true } }, "1", "none" },
        { "a DESC", { { 0, true } }, "0d", "none" },
        { "a, b", { { 0, true }, { 2, true } }, "0,1", "none" },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.m_orderBy);
        SrtStatement statement(m_engine, std::string("SELECT a, b, g FROM T ORDER BY ") + row.m_orderBy);
        AESort& sort = *SrtNode(statement.GetAeStatement(), AE_NT_RX_SORT).GetAsSort();
        // The statement has already been materialized with its own materializer. This one starts
        // with no offers, so the count of one below belongs to the call under test.
        SrtMaterializer materializer(m_executor.GetContext());
        ETPushDownSort enclosing(row.m_enclosing, false, false);
        ETPushDownContainer container(nullptr);
        // The container holds just the address, so the sort must outlive the call; the test reads
        // its result from it afterwards.
        container.SetSort(&enclosing);
        AutoPtr<ETRelationalExpr> built = ETSortMaterializer(materializer).MaterializeSort(&sort, &container);
        EXPECT_EQ(ET_NT_SORT, built->GetNodeType());
        // The node was bound to the statement's own tree before; the second build has to bind it
        // to the new node.
        EXPECT_EQ(built.Get(), sort.GetMaterializedExpr());
        ASSERT_EQ(1u, materializer.m_offers.size());
        EXPECT_EQ(row.m_offered, SrtKeys(materializer.m_offers[0].m_sortSpecs));
        EXPECT_EQ(row.m_enclosingDone, SrtPushed(enclosing));
    }
}

// DISTINCT and UNION sort on the enclosing keys, then every other column
// ascending, mark the enclosing sort done, and compare in that key order;
// DISTINCT lets the enclosing filters through, a UNION's operands are
// offered nothing. Each is recorded with its ETDistinctMove.
TEST_F(ETSortMaterializerTest, DuplicateEliminationSortsOnTheEnclosingKeysThenTheRest)
{
    // With the enclosing key 2d over the columns a, b, g, the sort runs on "2d,0,1": the asked key
    // first, then the columns not yet named. Equal rows still end up next to each other because
    // each column is a key, and the same order serves the enclosing sort.
    const struct
    {
        const char* m_sql;
        AENodeType m_type;
        std::vector<SESortSpec> m_enclosing;
        const char* m_keys;
        // How many filters each projection below must have been offered: the one from the
        // container under DISTINCT, none under a UNION.
        size_t m_filtersBelow;
    } cases[] = {
        { "SELECT DISTINCT a, b, g FROM T", AE_NT_RX_DISTINCT, { { 2, false } }, "2d,0,1", 1 },
        { "SELECT DISTINCT a, b, g FROM T", AE_NT_RX_DISTINCT, {}, "0,1,2", 1 },
        { "SELECT a, g FROM T UNION SELECT x, k FROM D", AE_NT_RX_UNION, { { 1, false } }, "1d,0", 0 },
        { "SELECT a, g FROM T UNION SELECT x, k FROM D", AE_NT_RX_UNION, {}, "0,1", 0 },
    };
    // The condition is never evaluated here; the filter around it serves to be counted.
    AEBooleanTrue condition;
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.m_sql + std::string(" under ") + SrtKeys(row.m_enclosing));
        SrtStatement statement(m_engine, row.m_sql);
        AERelationalExpr& node = SrtNode(statement.GetAeStatement(), row.m_type);
        SrtMaterializer materializer(m_executor.GetContext());
        ETPushDownFilter filter(&condition);
        ETPushDownContainer container(nullptr);
        container.AddFilter(&filter);
        // Stays null in the cases without enclosing keys, so the container then has no sort at all
        // rather than one with an empty list.
        AutoPtr<ETPushDownSort> enclosing;
        if (!row.m_enclosing.empty())
        {
            enclosing = AutoPtr<ETPushDownSort>(new ETPushDownSort(row.m_enclosing, false, false));
            container.SetSort(enclosing.Get());
        }
        ETSortMaterializer sorts(materializer);
        AutoPtr<ETRelationalExpr> built = (AE_NT_RX_UNION == row.m_type)
                                              ? sorts.MaterializeUnion(node.GetAsUnion(), &container)
                                              : sorts.MaterializeDistinct(node.GetAsDistinct(), &container);
        EXPECT_EQ(ET_NT_DISTINCT_MOVE, built->GetNodeType());
        EXPECT_EQ(built.Get(), node.GetMaterializedExpr());
        // Exactly one sort, and it is the direct child of the duplicate-removing node, which
        // relies on equal rows arriving one after another.
        EXPECT_EQ(1u, SrtCount(built.Get(), ET_NT_SORT));
        EXPECT_EQ(ET_NT_SORT, built->GetChild(0)->GetNodeType());
        if (!enclosing.IsNull())
        {
            EXPECT_EQ(row.m_keys, SrtPushed(*enclosing));
        }
        // One offer for a DISTINCT and two for a UNION, one from each operand.
        for (const SrtOffer& offer : materializer.m_offers)
        {
            EXPECT_EQ(row.m_filtersBelow, offer.m_filters.size());
            if (AE_NT_RX_UNION == row.m_type)
            {
                // The order is made by the one sort above both operands, so neither of them is
                // asked for one.
                EXPECT_EQ(nullptr, offer.m_sort);
            }
            else
            {
                EXPECT_EQ(row.m_keys, SrtKeys(offer.m_sortSpecs));
            }
        }
        if (AE_NT_RX_UNION == row.m_type)
        {
            EXPECT_EQ(2u, materializer.m_offers.size());
            // From the top the tree is the duplicate-removing node, the sort and then the UNION
            // ALL that joins the operands.
            EXPECT_EQ(ET_NT_UNION_ALL, built->GetChild(0)->GetChild(0)->GetNodeType());
        }
    }
}

// TOP: its value in DOUBLE for PERCENT and BIGINT otherwise, the skip in
// BIGINT, the data-engine context's statement. No enclosing filter passes
// it; without keys of its own it passes the enclosing sort down, with keys
// it sorts on them alone and leaves the enclosing sort alone.
TEST_F(ETSortMaterializerTest, TopTypesAndWhatPassesIt)
{
    // The cases cross three choices: PERCENT or a plain count, with or without a skip, and with or
    // without keys of its own. LIMIT 1, 2 has a skip of 1 and a count of 2, so both values are
    // checked there.
    const struct
    {
        const char* m_sql;
        AENodeType m_type;
        bool m_makePercent;
        vireo_int16 m_topType;
        bool m_hasSkip;
        bool m_passesSort;
    } cases[] = {
        { "SELECT TOP 2 a, b FROM T", AE_NT_RX_TOP, false, SQL_BIGINT, false, true },
        { "SELECT TOP 2 a, b FROM T", AE_NT_RX_TOP, true, SQL_DOUBLE, false, true },
        { "SELECT a, b FROM T LIMIT 1, 2", AE_NT_RX_TOP, false, SQL_BIGINT, true, true },
        { "SELECT TOP 2 a, b FROM T ORDER BY b", AE_NT_RX_TOPNSORT, false, SQL_BIGINT, false, false },
        { "SELECT a, b FROM T ORDER BY b LIMIT 1, 2", AE_NT_RX_TOPNSORT, false, SQL_BIGINT, true, false },
    };
    AEBooleanTrue condition;
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.m_sql + std::string(row.m_makePercent ? " PERCENT" : ""));
        SrtStatement statement(m_engine, row.m_sql);
        AERelationalExpr& node = SrtNode(statement.GetAeStatement(), row.m_type);
        SrtMaterializer materializer(m_executor.GetContext());
        ETPushDownFilter filter(&condition);
        // The enclosing key is column 0, while the ORDER BY in the cases names b, column 1. The
        // two can therefore be told apart by the key offered below.
        ETPushDownSort enclosing(std::vector<SESortSpec>{ { 0, true } }, false, false);
        ETPushDownContainer container(nullptr);
        container.AddFilter(&filter);
        container.SetSort(&enclosing);
        ETSortMaterializer sorts(materializer);
        AEValueExpr* aeTop = nullptr;
        AEValueExpr* aeSkip = nullptr;
        AutoPtr<ETRelationalExpr> built;
        // Declared outside the branch because aeTop points into this node and is still read when
        // the delivered type is checked.
        AutoPtr<AETop> percent;
        if (row.m_makePercent)
        {
            // The grammar has no PERCENT.
            AETop& plain = *node.GetAsTop();
            // The operand is moved out of the parsed TOP, while the count is cloned because the
            // parsed node keeps its own.
            percent = AutoPtr<AETop>(
                new AETop(plain.TakeOperand(), SharedPtr<AEValueExpr>(plain.GetTopValueExpr()->Clone()), true));
            aeTop = percent->GetTopValueExpr();
            built = sorts.MaterializeTop(percent.Get(), &container);
            EXPECT_EQ(built.Get(), percent->GetMaterializedExpr());
            // The operand goes back, so the statement's tree is whole again when it is destroyed.
            plain.SetOperand(percent->TakeOperand());
        }
        else if (AE_NT_RX_TOP == row.m_type)
        {
            aeTop = node.GetAsTop()->GetTopValueExpr();
            aeSkip = node.GetAsTop()->GetSkipValueExpr();
            built = sorts.MaterializeTop(node.GetAsTop(), &container);
        }
        else
        {
            aeTop = node.GetAsTopNSort()->GetTopValueExpr();
            aeSkip = node.GetAsTopNSort()->GetSkipValueExpr();
            built = sorts.MaterializeTopNSort(node.GetAsTopNSort(), &container);
            // A TOP with keys is built as two nodes, the limiting one above a sort.
            EXPECT_EQ(ET_NT_SORT, built->GetChild(0)->GetNodeType());
        }
        // In the PERCENT case the node of the statement was not the one materialized and is still
        // bound to its earlier tree, so the comparison applies to the other cases.
        if (!row.m_makePercent)
        {
            EXPECT_EQ(built.Get(), node.GetMaterializedExpr());
        }
        ETTop* top = dynamic_cast<ETTop*>(built.Get());
        ASSERT_NE(nullptr, top);
        // The addresses are compared: it has to be the very statement object of the data-engine
        // context.
        EXPECT_EQ(m_executor.GetContext()->GetDataEngineContext()->GetStatement(), &top->GetStatement());
        EXPECT_EQ(row.m_topType, SrtDeliveredType(top->GetTopValueExpr(), *aeTop));
        // The skip expression is present in the AE tree exactly when the SQL text has an offset;
        // without one there is no type to check.
        ASSERT_EQ(row.m_hasSkip, nullptr != aeSkip);
        if (row.m_hasSkip)
        {
            ASSERT_NE(nullptr, top->GetSkipValueExpr());
            EXPECT_EQ(SQL_BIGINT, SrtDeliveredType(top->GetSkipValueExpr(), *aeSkip));
        }
        ASSERT_EQ(1u, materializer.m_offers.size());
        EXPECT_TRUE(materializer.m_offers[0].m_filters.empty());
        // Compares addresses: without keys of its own, the TOP hands on the enclosing sort object
        // itself, not a copy of its keys.
        EXPECT_EQ(row.m_passesSort, &enclosing == materializer.m_offers[0].m_sort);
        EXPECT_EQ(row.m_passesSort ? "0" : "1", SrtKeys(materializer.m_offers[0].m_sortSpecs));
        // Passing a sort down does not mark it as done. That is left to an operand that delivers
        // the order, and m_delivered is empty here.
        EXPECT_EQ("none", SrtPushed(enclosing));
    }
}

// UNION ALL converts only a side whose column types differ from the
// union's: INTEGER with DOUBLE reads back as DOUBLE.
TEST_F(ETSortMaterializerTest, UnionAllConvertsOnlyTheDifferingColumns)
{
    // The first column is INTEGER on one side and DOUBLE on the other, so the union's type is
    // DOUBLE and the INTEGER side gets the conversion, whichever side it stands on. With INTEGER
    // columns on both sides neither is converted.
    const struct
    {
        const char* m_sql;
        bool m_leftConverted;
        bool m_rightConverted;
        std::vector<std::string> m_rows;
    } cases[] = {
        { "SELECT a, g FROM T WHERE a = 3 UNION ALL SELECT x, k FROM D", true, false, { "3|2", "1.5|7" } },
        { "SELECT x, k FROM D UNION ALL SELECT a, g FROM T WHERE a = 3", false, true, { "1.5|7", "3|2" } },
        { "SELECT a, g FROM T WHERE a = 3 UNION ALL SELECT k, k FROM D", false, false, { "3|2", "7|7" } },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.m_sql);
        SrtStatement statement(m_engine, row.m_sql);
        // The tree the statement built for itself is examined here, so the rows read below come
        // from the same plan.
        ETRelationalExpr* built = SrtNode(statement.GetAeStatement(), AE_NT_RX_UNION).GetMaterializedExpr();
        ASSERT_NE(nullptr, built);
        ASSERT_EQ(ET_NT_UNION_ALL, built->GetNodeType());
        // A converted side has the conversion node directly below the UNION ALL; an unconverted
        // one has its operand there.
        EXPECT_EQ(row.m_leftConverted, ET_NT_RELATIONAL_CONVERT == built->GetChild(0)->GetNodeType());
        EXPECT_EQ(row.m_rightConverted, ET_NT_RELATIONAL_CONVERT == built->GetChild(1)->GetNodeType());
        EXPECT_EQ(row.m_rows, statement.Rows());
    }
}

// The executor has no EXCEPT or INTERSECT: the engine's materializer
// refuses them, naming the operation, and records nothing.
TEST_F(ETSortMaterializerTest, ExceptAndIntersectAreRefused)
{
    const struct
    {
        const char* m_sql;
        AENodeType m_type;
        const char* m_operation;
    } cases[] = {
        { "SELECT a FROM T EXCEPT SELECT g FROM T", AE_NT_RX_EXCEPT, "MaterializeExcept" },
        { "SELECT a FROM T INTERSECT SELECT g FROM T", AE_NT_RX_INTERSECT, "MaterializeIntersect" },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.m_sql);
        // This build stops before materialization, so the node starts unbound and the null check
        // at the end shows that the refused call left it so.
        TestStatementBuild build = BuiltAndOptimized(m_engine, row.m_sql);
        AERelationalExpr& node = SrtNode(build.GetStatement(), row.m_type);
        ETVireoMaterializer engine(m_executor.GetContext());
        // The expected error is identified by the operation and by the source it is raised from,
        // so a failure from some deeper step would not pass for the refusal.
        ExpectInvalidOperationAt(
            [&] {
                if (AE_NT_RX_EXCEPT == row.m_type)
                {
                    engine.MaterializeExcept(node.GetAsExcept(), nullptr);
                }
                else
                {
                    engine.MaterializeIntersect(node.GetAsIntersect(), nullptr);
                }
            },
            row.m_operation, "Executor/Materializer/ETVireoMaterializer");
        EXPECT_EQ(nullptr, node.GetMaterializedExpr());
    }
}

// A sort listens for cache invalidation on the outer relations its operand
// reports, so that it is redone when their row changes; a dependency not
// materialized yet fails the assertion.
TEST_F(ETSortMaterializerTest, TheSortListensToTheRelationsItsOperandDependsOn)
{
    // Declared first and therefore destroyed last, so the table node that the sort registers with
    // outlives the sort.
    SrtStatement outer(m_engine, "SELECT x FROM D");
    AERelationalExpr& table = SrtNode(outer.GetAeStatement(), AE_NT_RX_TABLE);
    ASSERT_NE(nullptr, table.GetMaterializedExpr());
    SrtStatement statement(m_engine, "SELECT DISTINCT a, b FROM T");
    AEDistinct& distinct = *SrtNode(statement.GetAeStatement(), AE_NT_RX_DISTINCT).GetAsDistinct();
    SrtMaterializer materializer(m_executor.GetContext());
    materializer.m_dependency = &table;
    // No container comes from above, yet the dependency still arrives: the projection reports it
    // in the container that the DISTINCT hands to its operand.
    AutoPtr<ETRelationalExpr> built = ETSortMaterializer(materializer).MaterializeDistinct(&distinct, nullptr);
    // The sort is the child of the duplicate-removing node. The cast goes to its listener side,
    // which carries the flag.
    ETCacheInvalidationListener* sort = dynamic_cast<ETCacheInvalidationListener*>(built->GetChild(0));
    ASSERT_NE(nullptr, sort);
    // Cleared first, so that the flag found below is the work of the notification, which is sent
    // directly and needs no row to be moved.
    sort->SetCacheInvalid(false);
    table.GetMaterializedExpr()->NotifyCacheInvalidationListeners();
    EXPECT_TRUE(sort->IsCacheInvalid());

    TestStatementBuild unbuilt = BuiltAndOptimized(m_engine, "SELECT k FROM D");
    // This table comes from a statement that was optimized but not materialized, so it has no
    // execution node to register with.
    materializer.m_dependency = &SrtNode(unbuilt.GetStatement(), AE_NT_RX_TABLE);
    ExpectAssertion([&] { ETSortMaterializer(materializer).MaterializeDistinct(&distinct, nullptr); },
                    "currMaterialized");
}

// An operand that delivers the offered order, or a longer one beginning
// with it, needs no sort: the ORDER BY is recorded with the operand's node,
// and the enclosing sort is marked done when the delivered order begins
// with its keys.
TEST_F(ETSortMaterializerTest, AnOrderDeliveredBelowBuildsNoSort)
{
    // The ORDER BY asks for column 0 and the operand delivers "0,1d", which begins with it, so no
    // case needs a sort. An enclosing (0) is told the full "0,1d". An enclosing (1) does not begin
    // the delivered order and stays undone, although the ORDER BY itself is satisfied.
    const struct
    {
        std::vector<SESortSpec> m_enclosing;
        const char* m_enclosingDone;
    } cases[] = {
        { { { 0, true } }, "0,1d" },
        { { { 0, true }, { 1, false } }, "0,1d" },
        { { { 1, true } }, "none" },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(SrtKeys(row.m_enclosing));
        SrtStatement statement(m_engine, "SELECT a, b, g FROM T ORDER BY a");
        AESort& sort = *SrtNode(statement.GetAeStatement(), AE_NT_RX_SORT).GetAsSort();
        SrtMaterializer materializer(m_executor.GetContext());
        // Set before the build, because the projection makes its promise while it is being
        // materialized.
        materializer.m_delivered = { { 0, true }, { 1, false } };
        ETPushDownSort enclosing(row.m_enclosing, false, false);
        ETPushDownContainer container(nullptr);
        container.SetSort(&enclosing);
        AutoPtr<ETRelationalExpr> built = ETSortMaterializer(materializer).MaterializeSort(&sort, &container);
        // Nothing is put on top of the operand: the node returned is the projection, and the ORDER
        // BY is bound to that same node.
        EXPECT_EQ(ET_NT_PROJECT, built->GetNodeType());
        EXPECT_EQ(0u, SrtCount(built.Get(), ET_NT_SORT));
        EXPECT_EQ(built.Get(), sort.GetMaterializedExpr());
        EXPECT_EQ(row.m_enclosingDone, SrtPushed(enclosing));
    }
}

// The engine's materializer sends these nodes here: each is built whole,
// its operand first, and bound to the node returned.
TEST_F(ETSortMaterializerTest, TheEnginesSlotsMaterializeTheirOperands)
{
    // UNION and UNION ALL share one node type, so both are listed to cover the path with a
    // duplicate-removing sort and the one without.
    const struct
    {
        const char* m_sql;
        AENodeType m_type;
    } cases[] = {
        { "SELECT a FROM T ORDER BY a", AE_NT_RX_SORT },
        { "SELECT TOP 1 a FROM T ORDER BY a", AE_NT_RX_TOPNSORT },
        { "SELECT TOP 1 a FROM T", AE_NT_RX_TOP },
        { "SELECT DISTINCT a FROM T", AE_NT_RX_DISTINCT },
        { "SELECT a FROM T UNION SELECT k FROM D", AE_NT_RX_UNION },
        { "SELECT a FROM T UNION ALL SELECT k FROM D", AE_NT_RX_UNION },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.m_sql);
        TestStatementBuild build = BuiltAndOptimized(m_engine, row.m_sql);
        AERelationalExpr& node = SrtNode(build.GetStatement(), row.m_type);
        ETVireoMaterializer engine(m_executor.GetContext());
        // The call goes through the general entry point, which has to choose the slot from the
        // node type; the tests above call the sort materializer's methods directly.
        AutoPtr<ETRelationalExpr> built = engine.MaterializeRelationalExpr(&node, nullptr);
        ASSERT_FALSE(built.IsNull());
        EXPECT_EQ(built.Get(), node.GetMaterializedExpr());
    }
}

// An enclosing sort on a column the relation lacks leaves a key list that
// does not match the columns: refused, naming the operation, and the node
// is left unbound (a UNION is not left bound to its freed UNION ALL).
TEST_F(ETSortMaterializerTest, AKeyListNotMatchingTheColumnsIsRefused)
{
    // The enclosing keys come first and the relation's columns follow, so column 7 makes the list
    // too long: "7,0,1" for the two columns of the DISTINCT, and "7,0" for the single column of
    // the UNION.
    const struct
    {
        const char* m_sql;
        AENodeType m_type;
        const char* m_operation;
    } cases[] = {
        { "SELECT DISTINCT a, b FROM T", AE_NT_RX_DISTINCT, "MaterializeDistinct" },
        { "SELECT a FROM T UNION SELECT k FROM D", AE_NT_RX_UNION, "MaterializeUnion" },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.m_sql);
        // Not materialized by the build, so a node bound by the failing call would show up in the
        // null check below.
        TestStatementBuild build = BuiltAndOptimized(m_engine, row.m_sql);
        AERelationalExpr& node = SrtNode(build.GetStatement(), row.m_type);
        SrtMaterializer materializer(m_executor.GetContext());
        ETPushDownSort enclosing(std::vector<SESortSpec>{ { 7, true } }, false, false);
        ETPushDownContainer container(nullptr);
        container.SetSort(&enclosing);
        ETSortMaterializer sorts(materializer);
        ExpectInvalidOperationAt(
            [&] {
                if (AE_NT_RX_UNION == row.m_type)
                {
                    sorts.MaterializeUnion(node.GetAsUnion(), &container);
                }
                else
                {
                    sorts.MaterializeDistinct(node.GetAsDistinct(), &container);
                }
            },
            row.m_operation, "Executor/Materializer/ETVireoMaterializer");
        EXPECT_EQ(nullptr, node.GetMaterializedExpr());
    }
}
