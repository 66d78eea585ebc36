/*
 * Checks how a cache listener finds the relations and parameters an algebraic expression reads,
 * and how a change in one of them marks its cache invalid. ExtractDependencies works on the
 * algebraic nodes alone, while RegisterDependencies goes on to the execution objects linked to
 * them, so those links must be set before registering. The tests then clear the flag, move a
 * relation or set parameter data, and read the flag again. The clearing matters because an earlier
 * notice leaves the flag set.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEValueFixture.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETRelationalTestRelation.h"
#include "SQLEngine/Executor/ETree/Boolean/ETScreeningPredicate.h"
#include "SQLEngine/Executor/ETree/ETCacheInvalidationListener.h"
#include "support/TestSqlDataEngine/TestETBoolean.h"
#include "support/TestSqlDataEngine/TestValueSources.h"

using namespace Vireo::SQLEngine;
using EngineTestHelpers::AEValueFixture;
using EngineTestHelpers::ETRelationalTestRelation;
using EngineTestHelpers::ExpectAssertion;
using Vireo::Support::SharedPtr;
using Vireo::TestSqlEngine::TestETParameter;

namespace
{
    // Adds nothing to the base, so a flag change seen in the tests comes from the inherited
    // registration and notification code.
    class Listener : public ETCacheInvalidationListener
    {
    };

    class ETCacheInvalidationListenerTest : public AEValueFixture
    {
    protected:
        ETCacheInvalidationListenerTest() :
            m_etT(L"T"), m_etU(L"U"), m_etParameter(nullptr), m_list(new AEValueList())
        {
            // T and U get their execution counterparts here, before a test can register; a
            // relation without one fails the assertion on expr.
            m_t->SetMaterializedExpr(&m_etT);
            m_u->SetMaterializedExpr(&m_etU);
        }

        // Each call makes a new algebraic parameter, but all of them link to the one
        // m_etParameter. Two markers with the same index are thus distinct nodes that share their
        // execution data.
        SharedPtr<AEParameter> Marker(vireo_uint16 in_index)
        {
            SharedPtr<AEParameter> marker(new AEParameter(in_index, false, &m_engine.GetContext()));
            marker->SetMaterializedExpr(&m_etParameter);
            return marker;
        }

        void Add(const SharedPtr<AEValueExpr>& in_value)
        {
            m_list->AddNode(in_value);
        }

        ETRelationalTestRelation m_etT;
        ETRelationalTestRelation m_etU;
        TestETParameter m_etParameter;
        SharedPtr<AEValueList> m_list;
    };
}

TEST_F(ETCacheInvalidationListenerTest, OnlyTheListeningRelationsOwnColumnsRegisterNothing)
{
    // T is the relation left out and a literal depends on nothing, so none of the three items
    // yields a dependency.
    Add(Value("T.a"));
    Add(Value("T.b"));
    Add(Value("7"));
    std::set<AERelationalExpr*> relations;
    std::set<AEParameter*> parameters;
    ETCacheInvalidationListener::ExtractDependencies(m_list.Get(), m_t.Get(), relations, parameters);
    EXPECT_TRUE(relations.empty());
    EXPECT_TRUE(parameters.empty());

    Listener listener;
    listener.RegisterDependencies(m_list.Get(), m_t.Get());
    // Cleared after registering, so that the check below reflects the move alone.
    listener.SetCacheInvalid(false);
    m_etT.Move(ETMoveRequest(Vireo::RUR::RUR_DIR_NEXT, 1));
    EXPECT_FALSE(listener.IsCacheInvalid());
}

TEST_F(ETCacheInvalidationListenerTest, OtherRelationsAndParametersRegisterOnceEach)
{
    SharedPtr<AEParameter> first = Marker(1);
    SharedPtr<AEParameter> again = Marker(1);
    Add(Value("T.a"));
    Add(Value("U.a"));
    // Wrapping the raw pointer again gives the marker a second owner, which relies on the
    // reference count being kept in the object itself.
    Add(SharedPtr<AEValueExpr>(first.Get()));
    Add(Value("U.x"));
    Add(SharedPtr<AEValueExpr>(again.Get()));
    std::set<AERelationalExpr*> relations;
    std::set<AEParameter*> parameters;
    ETCacheInvalidationListener::ExtractDependencies(m_list.Get(), m_t.Get(), relations, parameters);
    // U.a and U.x fall together into one entry for U. The two markers stay two entries although
    // both have index 1, because the set compares addresses.
    EXPECT_EQ(std::set<AERelationalExpr*>{ m_u.Get() }, relations);
    EXPECT_EQ((std::set<AEParameter*>{ first.Get(), again.Get() }), parameters);

    // Without a relation left out, T counts as well; the start node itself
    // is searched.
    relations.clear();
    // Emptied by the caller, so that the sets compared next hold the result of the second search
    // and nothing from the first.
    parameters.clear();
    ETCacheInvalidationListener::ExtractDependencies(first.Get(), nullptr, relations, parameters);
    EXPECT_TRUE(relations.empty());
    EXPECT_EQ(std::set<AEParameter*>{ first.Get() }, parameters);

    Listener listener;
    listener.RegisterDependencies(m_list.Get(), m_t.Get());
    const ETMoveRequest next(Vireo::RUR::RUR_DIR_NEXT, 1);
    listener.SetCacheInvalid(false);
    // T is moved before U on purpose: once U has set the flag, a notice from T could no longer be
    // told apart.
    m_etT.Move(next);
    EXPECT_FALSE(listener.IsCacheInvalid());
    m_etU.Move(next);
    EXPECT_TRUE(listener.IsCacheInvalid());

    // The parameter's data tells it; the same bytes again do not.
    const vireo_int32 five = 5;
    listener.SetCacheInvalid(false);
    // Both markers lead to this one execution parameter, so a single change of its data stands for
    // either of them.
    m_etParameter.GetParameterData().SetInputData(&five, sizeof(five));
    EXPECT_TRUE(listener.IsCacheInvalid());
    listener.SetCacheInvalid(false);
    m_etParameter.GetParameterData().SetInputData(&five, sizeof(five));
    EXPECT_FALSE(listener.IsCacheInvalid());

    // Registered once: a second registration changes nothing either.
    listener.RegisterDependencies(m_list.Get(), m_t.Get());
    listener.SetCacheInvalid(false);
    m_etU.Move(next);
    EXPECT_TRUE(listener.IsCacheInvalid());
}

TEST_F(ETCacheInvalidationListenerTest, AColumnsOwnExecutionRelationComesFirst)
{
    ETRelationalTestRelation materialized(L"join side");
    ColumnPtr column = ColumnRef("U.a");
    // U.a can now be reached by two links, its own and the one the fixture set on U. Registration
    // has to take the column's own, so a move of U goes unnoticed and a move of the join side is
    // reported.
    column->SetMaterializedRelationalExpr(&materialized);
    Listener listener;
    listener.RegisterDependencies(column.Get(), m_t.Get());
    listener.SetCacheInvalid(false);
    m_etU.Move(ETMoveRequest(Vireo::RUR::RUR_DIR_NEXT, 1));
    EXPECT_FALSE(listener.IsCacheInvalid());
    materialized.Move(ETMoveRequest(Vireo::RUR::RUR_DIR_NEXT, 1));
    EXPECT_TRUE(listener.IsCacheInvalid());
}

TEST_F(ETCacheInvalidationListenerTest, MissingExecutionCounterpartsFailTheirAssertions)
{
    Listener listener;
    SharedPtr<AEParameter> loose(new AEParameter(2, false, &m_engine.GetContext()));
    // This parameter was built without Marker, so it has no execution counterpart to register
    // with.
    ExpectAssertion([&] { listener.RegisterDependencies(loose.Get(), nullptr); }, "etParam");
    // Undoes the fixture's link; the new column has no relation of its own either, which leaves
    // nothing to fall back on.
    m_u->SetMaterializedExpr(nullptr);
    ColumnPtr column = ColumnRef("U.a");
    ExpectAssertion([&] { listener.RegisterDependencies(column.Get(), nullptr); }, "expr");
    // The algebraic side needs no execution tree.
    std::set<AERelationalExpr*> relations;
    std::set<AEParameter*> parameters;
    ETCacheInvalidationListener::ExtractDependencies(column.Get(), nullptr, relations, parameters);
    EXPECT_EQ(std::set<AERelationalExpr*>{ m_u.Get() }, relations);
}

// The screening wrapper of an index read of T, over T.a = U.a, registered
// through the execution links with T left out: a move of U tells it, a move
// of T (the indexed table itself) does not.
TEST_F(ETCacheInvalidationListenerTest, AScreeningPredicateLearnsOfTheOtherRelationOnly)
{
    Add(Value("T.a"));
    Add(Value("U.a"));
    ETScreeningPredicate screening(Vireo::Support::AutoPtr<ETBooleanExpr>(
        new Vireo::TestSqlEngine::TestETBoolean([] { return ETBoolean(ET_TRUE); })));
    // A new predicate starts out invalid, before anything is registered, so the flag has to be
    // cleared before a move can be tested.
    EXPECT_TRUE(screening.IsCacheInvalid());
    screening.RegisterDependencies(m_list.Get(), m_t.Get());
    screening.SetCacheInvalid(false);
    const ETMoveRequest next(Vireo::RUR::RUR_DIR_NEXT, 1);
    m_etT.Move(next);
    EXPECT_FALSE(screening.IsCacheInvalid());
    m_etU.Move(next);
    EXPECT_TRUE(screening.IsCacheInvalid());
    // Its owner opens the condition; the wrapper only evaluates it.
    screening.GetBooleanExpr()->Open();
    EXPECT_TRUE(screening.Evaluate());
    screening.GetBooleanExpr()->Close();
}
