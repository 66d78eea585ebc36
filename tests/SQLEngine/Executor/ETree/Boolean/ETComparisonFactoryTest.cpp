/*
 * Checks which node class the comparison, quantified and IN factories build from SQL type,
 * signedness, operator, quantifier and NULL policy, and what they refuse. A single fixture method
 * hides the differences between the three calls, so that tables of cases can run through each of
 * them. Two probes sit where a factory asks for help: a collation that counts the collators it
 * makes and loses, and a functor factory that records questions and can answer them. Tests switch
 * these probes in place and must restore them before a case that relies on the defaults. The later
 * tests evaluate the built nodes against fixed answers or a three-valued oracle.
 */
#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <functional>
#include <memory>
#include <typeinfo>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RUR/RURBinaryCollation.h"
#include "RUR/RURCollatingSequence.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURUnicodeCollation.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Boolean/ETSubqueryTestSupport.h"
#include "SQLEngine/Executor/ETree/Boolean/ETAllCharQuantifiedComparisonT.h"
#include "SQLEngine/Executor/ETree/Boolean/ETAllQuantifiedComparisonT.h"
#include "SQLEngine/Executor/ETree/Boolean/ETAnyCharQuantifiedComparisonT.h"
#include "SQLEngine/Executor/ETree/Boolean/ETAnyQuantifiedComparisonT.h"
#include "SQLEngine/Executor/ETree/Boolean/ETCharComparisonT.h"
#include "SQLEngine/Executor/ETree/Boolean/ETCharInSQPredicateT.h"
#include "SQLEngine/Executor/ETree/Boolean/ETComparisonFactory.h"
#include "SQLEngine/Executor/ETree/Boolean/ETComparisonT.h"
#include "SQLEngine/Executor/ETree/Boolean/ETInSQPredicateT.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/SQLState.h"
#include "Support/SqlDataTypeUtilities.h"
#include "support/TestSqlDataEngine/TestCountingCollator.h"
#include "support/TestSqlDataEngine/TestFunctorSpies.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace EngineTestHelpers;
using Vireo::RUR::ICollation;
using Vireo::RUR::ICollator;
using Vireo::RUR::RURColumnMetadata;
using Vireo::TestSqlEngine::TestComparisonFunctor;
using Vireo::TestSqlEngine::TestCountingCollator;
using Vireo::TestSqlEngine::TestSubqueryRelation;

namespace
{
    // For SQL errors this is searched for inside the site parameter, so a part of the path without
    // extension is enough.
    const std::string FACTORY_FILE = "ETree/Boolean/ETComparisonFactory";

    // The binary collation, whose collators count their deaths, or which
    // makes none at all.
    class FactoryProbeCollation : public Vireo::RUR::RURBinaryCollation
    {
    public:
        // Each collator gets a pointer to the death counter of this collation, so the collation
        // must outlive the collators it makes.
        AutoPtr<ICollator> CreateCollator(EncodingType in_encoding) const override
        {
            // Declining returns before the count goes up, so collators made and collators deleted
            // stay comparable.
            if (m_declines)
            {
                return AutoPtr<ICollator>();
            }
            ++m_collatorsMade;
            TestCountingCollator* collator = new TestCountingCollator(Vireo::RUR::RURBinaryCollation(), in_encoding);
            collator->m_destructions = &m_collatorDeaths;
            return AutoPtr<ICollator>(collator);
        }

        bool m_declines = false;
        // Mutable because CreateCollator is const and still has to count.
        mutable vireo_uint64 m_collatorsMade = 0;
        mutable vireo_uint64 m_collatorDeaths = 0;
    };

    // A data engine's functor factory that answers every comparison with a
    // scripted functor, or declines; it counts the questions.
    class FactoryProbeFunctors : public Vireo::SQLEngine::RURExtFunctorFactory
    {
    public:
        AutoPtr<RURExtBinaryBooleanFunctor> CreateComparisonFunctor(SEComparisonType in_comparison,
                                                                    const SqlTypeMetadata&,
                                                                    const RURColumnMetadata&) override
        {
            // Recorded before the decision, so a declined question counts as asked too.
            m_asked.push_back(in_comparison);
            if (!m_answers)
            {
                // An empty pointer means the data engine has no functor of its own; the factory
                // then chooses a node by SQL type.
                return AutoPtr<RURExtBinaryBooleanFunctor>();
            }
            // Ownership passes to the caller. m_last only observes the functor and is valid no
            // longer than the node that received it.
            m_last = new TestComparisonFunctor(m_script);
            return AutoPtr<RURExtBinaryBooleanFunctor>(m_last);
        }

        // Off by default, so a test reaches the dispatch by SQL type unless it turns this on.
        bool m_answers = false;
        // The answers handed to each new scripted functor. A change affects functors made later in
        // the test.
        std::vector<ETBoolean> m_script{ ET_TRUE };
        // In order of asking, so back() is the latest question. Tests clear it or note its size to
        // judge a single call.
        std::vector<SEComparisonType> m_asked;
        TestComparisonFunctor* m_last = nullptr;
    };

    enum FactoryKind
    {
        FK_COMPARISON,
        FK_QUANTIFIED,
        FK_IN
    };

    // These names are more than trace text: ExpectRefused expects them as the operation parameter
    // of an invalid-operation refusal, so they must match what the factories report.
    const char* KindName(FactoryKind in_kind)
    {
        return (FK_COMPARISON == in_kind)
                   ? "MakeNewComparison"
                   : ((FK_QUANTIFIED == in_kind) ? "MakeNewQuantifiedComparison" : "MakeNewInPredicate");
    }

    // Whether the node is Node<F> with F the typed functor of in_op over T.
    template <template <typename> class Node, typename T>
    bool IsTypedNodeOf(ETBooleanExpr* in_node, SEComparisonType in_op)
    {
        // The operator is a runtime value but part of the node's class, so each one needs its own
        // cast. For SE_COMP_GT with ETComparisonT and unsigned int, the node must be an
        // ETComparisonT<ETGTFunctorT<unsigned int>>; another operand type or operator yields a
        // null pointer.
        switch (in_op)
        {
        case SE_COMP_EQ:
            return nullptr != dynamic_cast<Node<ETEQFunctorT<T>>*>(in_node);
        case SE_COMP_NE:
            return nullptr != dynamic_cast<Node<ETNEFunctorT<T>>*>(in_node);
        case SE_COMP_GT:
            return nullptr != dynamic_cast<Node<ETGTFunctorT<T>>*>(in_node);
        case SE_COMP_GE:
            return nullptr != dynamic_cast<Node<ETGEFunctorT<T>>*>(in_node);
        case SE_COMP_LT:
            return nullptr != dynamic_cast<Node<ETLTFunctorT<T>>*>(in_node);
        case SE_COMP_LE:
            return nullptr != dynamic_cast<Node<ETLEFunctorT<T>>*>(in_node);
        }
        // An operator outside the six matches no class, so the check fails.
        return false;
    }

    // The node class each factory must build for a value type T: checks of
    // the comparison, the ANY, the ALL and the IN node.
    struct NodeClassCheck
    {
        // Rows that expect a refusal leave these functions empty. Calling an empty std::function
        // throws, so they may be used only for rows that build a node.
        std::function<bool(ETBooleanExpr*, SEComparisonType)> m_comparison;
        std::function<bool(ETBooleanExpr*, SEComparisonType)> m_any;
        std::function<bool(ETBooleanExpr*, SEComparisonType)> m_all;
        // Takes no operator, because an IN predicate compares for equality only.
        std::function<bool(ETBooleanExpr*)> m_in;
    };

    template <typename T>
    NodeClassCheck ClassOf()
    {
        // Binds the value type once for all four node classes. The IN check fixes the equality
        // functor itself, while the others receive the operator of the row.
        return { &IsTypedNodeOf<ETComparisonT, T>, &IsTypedNodeOf<ETAnyQuantifiedComparisonT, T>,
                 &IsTypedNodeOf<ETAllQuantifiedComparisonT, T>, [](ETBooleanExpr* in_node) {
                     return nullptr != dynamic_cast<ETInSQPredicateT<ETEQFunctorT<T>>*>(in_node);
                 } };
    }

    // What a refusal carries: the exception class (by name), the key, the
    // parameters before the site, and the SQLSTATE of an SQL error.
    struct Refusal
    {
        // Null when no refusal is expected. Otherwise it selects the exception type that
        // ExpectRefused tries to catch.
        const char* m_class;
        const char* m_key;
        // The first parameter is then the name of the SQL type, as the type utilities spell it.
        bool m_typeNameFirst;
        // The first parameter is then the name of the factory method, for example
        // "MakeNewInPredicate".
        bool m_operationFirst;
    };

    // Marks a row that builds a node or ends in an assertion. It must not reach ExpectRefused,
    // which compares m_class as a string and cannot take a null pointer.
    const Refusal NO_REFUSAL = { nullptr, nullptr, false, false };
    const Refusal INVALID_ARGUMENT = { "SEInvalidArgumentException", "InvalidArgument", false, false };
    const Refusal INVALID_OPERATION = { "SEInvalidOperationException", "InvalidOperation", false, true };
    // The one refusal here that is an SQL error, so it is also checked for its SQLSTATE.
    const Refusal INVALID_SQL_TYPE = { "SESqlErrorException", "InvalidSqlDataType", true, false };

    // A row holds either a class check with NO_REFUSAL or a refusal with an empty class check; the
    // test decides by m_refusal.m_class which of the two it uses.
    struct DispatchCase
    {
        const char* m_name;
        vireo_int16 m_sqlType;
        bool m_isUnsigned;
        SEComparisonType m_op;
        NodeClassCheck m_class;
        Refusal m_refusal;
    };

    class ETComparisonFactoryTest : public ETSubqueryFixture
    {
    protected:
        // The collation is held twice, by the fixture and by the column. A test can therefore
        // clear the column's handle to imitate a missing collation and restore it from
        // m_collation.
        ETComparisonFactoryTest()
        {
            m_collation = SharedPtr<FactoryProbeCollation>(new FactoryProbeCollation());
            m_column.reset(new RURColumnMetadata(SharedPtr<ICollation>(m_collation.Get())));
        }

        // One call of the factory of in_kind over a left value and a subquery
        // (the comparison factory: a second value), the node the caller's.
        AutoPtr<ETBooleanExpr> Make(FactoryKind in_kind, SEComparisonType in_op, const SqlTypeMetadata& in_type,
                                    SharedPtr<ETValueExpr> in_left, SharedPtr<ETValueExpr> in_right,
                                    AutoPtr<ETRelationalExpr> in_subquery, bool in_emptyIsNull,
                                    SEQuantifierType in_quantifier = SE_QUANTIFIER_ANY)
        {
            // A comparison uses in_right and drops the subquery, while the other two use the
            // subquery and ignore in_right. An unused subquery is still owned by the parameter and
            // is deleted with it. The operator has no effect for IN, and the quantifier only
            // matters for FK_QUANTIFIED.
            switch (in_kind)
            {
            case FK_COMPARISON:
                return AutoPtr<ETBooleanExpr>(ETComparisonFactory::MakeNewComparison(
                    in_op, in_type, *m_column, in_left, in_right, m_functors, in_emptyIsNull));
            case FK_QUANTIFIED:
                // This factory receives no functor factory, so it has no way to ask the data
                // engine.
                return AutoPtr<ETBooleanExpr>(ETComparisonFactory::MakeNewQuantifiedComparison(
                    in_quantifier, in_op, in_type, *m_column, in_left, std::move(in_subquery), in_emptyIsNull));
            case FK_IN:
                return AutoPtr<ETBooleanExpr>(ETComparisonFactory::MakeNewInPredicate(
                    in_type, *m_column, in_left, std::move(in_subquery), m_functors, in_emptyIsNull));
            }
            return AutoPtr<ETBooleanExpr>();
        }

        // The type's standard metadata; code 0, which has none, as INTEGER's
        // under that code.
        AutoPtr<SqlTypeMetadata> TypeOrCode(vireo_int16 in_sqlType, bool in_isUnsigned = false)
        {
            // The unsigned flag applies to real type codes only; for code 0 it is ignored.
            if (0 != in_sqlType)
            {
                return Type(in_sqlType, in_isUnsigned);
            }
            AutoPtr<SqlTypeMetadata> type = Type(SQL_INTEGER);
            // Only the code is replaced, so a refusal of this type is due to the code and not to
            // incomplete metadata.
            type->SetSqlType(0);
            return type;
        }

        // Makes a base-class handle from the raw pointer. The reference count is kept in the
        // object, so both handles share it and RefCount shows whether a node has let go of the
        // value.
        static SharedPtr<ETValueExpr> Value(const SharedPtr<SubqueryLeftValue>& in_value)
        {
            return SharedPtr<ETValueExpr>(in_value.Get());
        }

        // The refusal's class, key, parameters and (for an SQL error) state.
        void ExpectRefused(const std::function<void()>& in_action, const Refusal& in_refusal, FactoryKind in_kind,
                           vireo_int16 in_sqlType)
        {
            // The parameters expected before the site. For a binary type in the IN factory this is
            // { "MakeNewInPredicate" }, for an invalid argument it stays empty.
            std::vector<std::string> leading;
            if (in_refusal.m_typeNameFirst)
            {
                leading.push_back(SingletonWrapperT<SqlDataTypeUtilities>::GetInstance()
                                      ->GetStringForSqlType(in_sqlType)
                                      .GetAsUTF8());
            }
            if (in_refusal.m_operationFirst)
            {
                leading.push_back(KindName(in_kind));
            }
            // The exception type is a template argument of ExpectRaisedAt, so the class name
            // stored in the table has to be mapped to a type here.
            if (std::string("SEInvalidArgumentException") == in_refusal.m_class)
            {
                ExpectRaisedAt<SEInvalidArgumentException>(in_action, in_refusal.m_key, leading, FACTORY_FILE);
            }
            else if (std::string("SEInvalidOperationException") == in_refusal.m_class)
            {
                ExpectRaisedAt<SEInvalidOperationException>(in_action, in_refusal.m_key, leading, FACTORY_FILE);
            }
            else
            {
                // SQL errors are checked by hand because their state matters as well. An exception
                // of another type is not caught here and fails the test.
                try
                {
                    in_action();
                    ADD_FAILURE() << "nothing thrown, expected " << in_refusal.m_key;
                }
                catch (const SESqlErrorException& e)
                {
                    EXPECT_EQ(in_refusal.m_key, e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
                    // HY004 is the ODBC state for an invalid SQL data type.
                    EXPECT_STREQ("HY004", SQLState(e.GetStateKey()).c_str());
                    const std::vector<std::string> params = ParamsOf(e);
                    // Must hold before the parameters are indexed. The type name comes first and
                    // the site second.
                    ASSERT_EQ(3u, params.size());
                    // Relies on m_typeNameFirst; without it the list is empty and at() throws.
                    EXPECT_EQ(leading.at(0), params[0]);
                    EXPECT_NE(std::string::npos, params[1].find(FACTORY_FILE)) << params[1];
                }
            }
        }

        // An assertion failure whose text names the expression.
        static void ExpectAssertion(const std::function<void()>& in_action, const std::string& in_expression)
        {
            try
            {
                in_action();
                ADD_FAILURE() << "nothing thrown, expected the assertion " << in_expression;
            }
            catch (const std::exception& e)
            {
                // Only the expression is looked for, so neither the function nor the file of the
                // assertion is checked, and any standard exception carrying that text is accepted.
                EXPECT_NE(std::string::npos, std::string(e.what()).find(in_expression)) << e.what();
            }
        }

        // Declared before the column and so destroyed after it. Nodes are locals of the tests and
        // die before the fixture, which keeps the death counter valid for their collators.
        SharedPtr<FactoryProbeCollation> m_collation;
        std::unique_ptr<RURColumnMetadata> m_column;
        FactoryProbeFunctors m_functors;
    };
}

// The one SQL-type table, through every factory it applies to: the node
// class built for it, or the refusal with its class, key and parameters.
TEST_F(ETComparisonFactoryTest, EachFactoryDispatchesBySqlTypeAndOperator)
{
    // The class column gives the C++ type in which values are compared. BIT maps to unsigned char
    // whatever the flag says, while INTEGER, TINYINT and BIGINT follow it, and FLOAT is double
    // where REAL is float. The VARCHAR row with operator 6 shows that the character path refuses
    // an unknown operator as the typed one does.
    const DispatchCase cases[] = {
        { "INTEGER unsigned", SQL_INTEGER, true, SE_COMP_GT, ClassOf<unsigned int>(), NO_REFUSAL },
        { "INTEGER signed", SQL_INTEGER, false, SE_COMP_GT, ClassOf<int>(), NO_REFUSAL },
        { "INTEGER unsigned, =", SQL_INTEGER, true, SE_COMP_EQ, ClassOf<unsigned int>(), NO_REFUSAL },
        { "BIT, flag set", SQL_BIT, true, SE_COMP_EQ, ClassOf<unsigned char>(), NO_REFUSAL },
        { "BIT, flag clear", SQL_BIT, false, SE_COMP_LE, ClassOf<unsigned char>(), NO_REFUSAL },
        { "TINYINT unsigned", SQL_TINYINT, true, SE_COMP_EQ, ClassOf<unsigned char>(), NO_REFUSAL },
        { "TINYINT signed", SQL_TINYINT, false, SE_COMP_EQ, ClassOf<signed char>(), NO_REFUSAL },
        { "SMALLINT signed", SQL_SMALLINT, false, SE_COMP_NE, ClassOf<short>(), NO_REFUSAL },
        { "BIGINT unsigned", SQL_BIGINT, true, SE_COMP_GE, ClassOf<unsigned long long>(), NO_REFUSAL },
        { "FLOAT", SQL_FLOAT, false, SE_COMP_EQ, ClassOf<double>(), NO_REFUSAL },
        { "REAL", SQL_REAL, false, SE_COMP_EQ, ClassOf<float>(), NO_REFUSAL },
        { "DOUBLE", SQL_DOUBLE, false, SE_COMP_LT, ClassOf<double>(), NO_REFUSAL },
        { "DECIMAL", SQL_DECIMAL, false, SE_COMP_EQ, ClassOf<ZUZExactNumericType>(), NO_REFUSAL },
        { "INTERVAL MINUTE", SQL_INTERVAL_MINUTE, false, SE_COMP_EQ, ClassOf<ZUZSingleFieldInterval>(), NO_REFUSAL },
        { "INTERVAL YEAR", SQL_INTERVAL_YEAR, false, SE_COMP_EQ, ClassOf<ZUZSingleFieldInterval>(), NO_REFUSAL },
        { "INTERVAL SECOND", SQL_INTERVAL_SECOND, false, SE_COMP_EQ, ClassOf<ZUZSecondInterval>(), NO_REFUSAL },
        { "INTERVAL DAY TO SECOND", SQL_INTERVAL_DAY_TO_SECOND, false, SE_COMP_EQ, ClassOf<ZUZDaySecondInterval>(),
          NO_REFUSAL },
        { "DATE (9)", SQL_DATE, false, SE_COMP_EQ, ClassOf<ZUZDate>(), NO_REFUSAL },
        { "TYPE_TIME (92)", SQL_TYPE_TIME, false, SE_COMP_EQ, ClassOf<ZUZTime>(), NO_REFUSAL },
        { "TIMESTAMP (11)", SQL_TIMESTAMP, false, SE_COMP_EQ, ClassOf<ZUZTimestamp>(), NO_REFUSAL },
        { "GUID", SQL_GUID, false, SE_COMP_EQ, ClassOf<ZUZGuid>(), NO_REFUSAL },
        { "VARBINARY", SQL_VARBINARY, false, SE_COMP_EQ, NodeClassCheck(), INVALID_OPERATION },
        { "LONGVARBINARY", SQL_LONGVARBINARY, false, SE_COMP_EQ, NodeClassCheck(), INVALID_OPERATION },
        { "type 0", 0, false, SE_COMP_EQ, NodeClassCheck(), INVALID_SQL_TYPE },
        { "INTEGER, operator 6", SQL_INTEGER, false, static_cast<SEComparisonType>(6), NodeClassCheck(),
          INVALID_ARGUMENT },
        { "VARCHAR, operator 6", SQL_VARCHAR, false, static_cast<SEComparisonType>(6), NodeClassCheck(),
          INVALID_ARGUMENT },
    };
    // A row with an operator other than = makes six calls: one comparison and two quantified
    // forms, each under both NULL policies. An equality row makes eight, because IN joins in.
    for (const DispatchCase& row : cases)
    {
        AutoPtr<SqlTypeMetadata> type = TypeOrCode(row.m_sqlType, row.m_isUnsigned);
        for (FactoryKind kind : { FK_COMPARISON, FK_QUANTIFIED, FK_IN })
        {
            // The IN factory is not told the operator, so a row for > or for operator 6 would get
            // an equality node and be judged by the wrong expectation.
            if ((FK_IN == kind) && (SE_COMP_EQ != row.m_op))
            {
                continue;
            }
            for (SEQuantifierType quantifier : { SE_QUANTIFIER_ANY, SE_QUANTIFIER_ALL })
            {
                // The quantifier means nothing to the other two factories, so they run once
                // instead of repeating the same call.
                if ((FK_QUANTIFIED != kind) && (SE_QUANTIFIER_ALL == quantifier))
                {
                    continue;
                }
                for (bool emptyIsNull : { false, true })
                {
                    SCOPED_TRACE(
                        std::string(row.m_name) + ", " + KindName(kind) +
                        ((FK_QUANTIFIED == kind) ? ((SE_QUANTIFIER_ANY == quantifier) ? " ANY" : " ALL") : "") +
                        (emptyIsNull ? ", empty is NULL" : ""));
                    // New values in each round, so that a reference count of 1 at the end means
                    // the test's own handle alone.
                    SharedPtr<SubqueryLeftValue> left(new SubqueryLeftValue());
                    SharedPtr<SubqueryLeftValue> right(new SubqueryLeftValue());
                    // Builds a new subquery at each call, since the factory takes it over. It
                    // yields integers whatever the row's type is, which does no harm here because
                    // the nodes are never evaluated.
                    const auto make = [&] {
                        return Make(kind, row.m_op, *type, Value(left), Value(right),
                                    AutoPtr<ETRelationalExpr>(Subquery(SQL_INTEGER, false, {}).Relinquish()),
                                    emptyIsNull, quantifier);
                    };
                    if (nullptr != row.m_refusal.m_class)
                    {
                        ExpectRefused([&] { make(); }, row.m_refusal, kind, row.m_sqlType);
                    }
                    else
                    {
                        // The node lives only in this block and is gone when the reference counts
                        // are read below.
                        AutoPtr<ETBooleanExpr> node = make();
                        switch (kind)
                        {
                        case FK_COMPARISON:
                            EXPECT_TRUE(row.m_class.m_comparison(node.Get(), row.m_op));
                            EXPECT_EQ(ET_NT_COMPARISON, node->GetNodeType());
                            break;
                        case FK_QUANTIFIED:
                            // The quantifier is part of the node's class, so ANY and ALL have
                            // separate checks.
                            EXPECT_TRUE((SE_QUANTIFIER_ANY == quantifier) ? row.m_class.m_any(node.Get(), row.m_op)
                                                                          : row.m_class.m_all(node.Get(), row.m_op));
                            EXPECT_EQ(ET_NT_QUANTIFIED_COMPARISON, node->GetNodeType());
                            EXPECT_EQ((SE_QUANTIFIER_ANY == quantifier) ? "ETQuantifiedComparison ANY"
                                                                        : "ETQuantifiedComparison ALL",
                                      node->GetLogString().GetAsUTF8());
                            break;
                        case FK_IN:
                            EXPECT_TRUE(row.m_class.m_in(node.Get()));
                            EXPECT_EQ(ET_NT_IN_SQ_PREDICATE, node->GetNodeType());
                            EXPECT_EQ("ETInSQPredicate", node->GetLogString().GetAsUTF8());
                            break;
                        }
                    }
                    // Refused calls pass through here too, so a factory that fails must also have
                    // dropped its reference to the left value.
                    EXPECT_EQ(1u, left->RefCount()) << "the node's reference is gone with it";
                    EXPECT_EQ(1u, right->RefCount());
                }
            }
        }
    }
    // The probe declined each of these questions, which is why the rows ended in the dispatch by
    // type.
    EXPECT_FALSE(m_functors.m_asked.empty()) << "the comparison and IN factories asked the data engine";
    // Two equal totals show that no collator leaked. They say nothing about whether one was
    // needed, since the check also holds at zero.
    EXPECT_EQ(m_collation->m_collatorsMade, m_collation->m_collatorDeaths);
}

// The character path, the quantifier and the data engine's functor.
TEST_F(ETComparisonFactoryTest, CharacterQuantifierAndDataEngineChoices)
{
    AutoPtr<SqlTypeMetadata> varchar = Type(SQL_VARCHAR);
    SharedPtr<SubqueryLeftValue> left(new SubqueryLeftValue());
    SharedPtr<SubqueryLeftValue> right(new SubqueryLeftValue());
    // Called anew for each node, because a factory consumes the subquery it is given.
    const auto subquery = [&] { return AutoPtr<ETRelationalExpr>(Subquery(SQL_VARCHAR, false, {}).Relinquish()); };
    {
        SCOPED_TRACE("WVARCHAR < ANY, flag set and clear");
        AutoPtr<SqlTypeMetadata> wide = Type(SQL_WVARCHAR);
        AutoPtr<ETBooleanExpr> set =
            Make(FK_QUANTIFIED, SE_COMP_LT, *wide, Value(left), Value(right), subquery(), true);
        // Operator and NULL policy are both in the class name, so this one cast checks the two
        // choices together.
        EXPECT_NE(nullptr, dynamic_cast<ETAnyCharQuantifiedComparisonT<ETLTCharFunctorT<true>>*>(set.Get()));
        EXPECT_EQ(ET_NT_CHAR_QUANTIFIED_COMPARISON, set->GetNodeType());
        EXPECT_EQ("ETCharQuantifiedComparison ANY", set->GetLogString().GetAsUTF8());
        // The quantifier argument defaults to ANY, so ALL has to be passed explicitly.
        AutoPtr<ETBooleanExpr> clear =
            Make(FK_QUANTIFIED, SE_COMP_GE, *wide, Value(left), Value(right), subquery(), false, SE_QUANTIFIER_ALL);
        EXPECT_NE(nullptr, dynamic_cast<ETAllCharQuantifiedComparisonT<ETGECharFunctorT<false>>*>(clear.Get()));
        EXPECT_EQ("ETCharQuantifiedComparison ALL", clear->GetLogString().GetAsUTF8());
    }
    {
        SCOPED_TRACE("quantifier 2 builds ALL");
        AutoPtr<SqlTypeMetadata> integer = Type(SQL_INTEGER);
        // The cast hands over the number 2 as a quantifier, and the factory must end in the ALL
        // class and not in a refusal.
        AutoPtr<ETBooleanExpr> node = Make(FK_QUANTIFIED, SE_COMP_EQ, *integer, Value(left), Value(right), subquery(),
                                           false, static_cast<SEQuantifierType>(2));
        EXPECT_NE(nullptr, dynamic_cast<ETAllQuantifiedComparisonT<ETEQFunctorT<int>>*>(node.Get()));
        EXPECT_EQ("ETQuantifiedComparison ALL", node->GetLogString().GetAsUTF8());
    }
    {
        SCOPED_TRACE("character IN: the scan flag follows the NULL policy");
        for (bool emptyIsNull : { false, true })
        {
            AutoPtr<ETBooleanExpr> node =
                Make(FK_IN, SE_COMP_EQ, *varchar, Value(left), Value(right), subquery(), emptyIsNull);
            if (emptyIsNull)
            {
                // The policy shows up twice, as the functor's template argument and as the runtime
                // flag of the scan. Both must agree, or the scan and the comparison would treat
                // NULL differently.
                auto* in = dynamic_cast<ETCharInSQPredicateT<ETEQCharFunctorT<true>>*>(node.Get());
                // Ends the test on a wrong class, because the next check dereferences the pointer.
                ASSERT_NE(nullptr, in);
                EXPECT_TRUE(in->IsTreatingNullAsEmptyString());
            }
            else
            {
                auto* in = dynamic_cast<ETCharInSQPredicateT<ETEQCharFunctorT<false>>*>(node.Get());
                ASSERT_NE(nullptr, in);
                EXPECT_FALSE(in->IsTreatingNullAsEmptyString());
            }
        }
        AutoPtr<ETBooleanExpr> comparison =
            Make(FK_COMPARISON, SE_COMP_NE, *varchar, Value(left), Value(right), subquery(), true);
        EXPECT_NE(nullptr, dynamic_cast<ETCharComparisonT<ETNECharFunctorT<true>>*>(comparison.Get()));
    }
    {
        SCOPED_TRACE("a data engine's functor, for any type, binary included");
        m_functors.m_answers = true;
        const vireo_uint64 collators = m_collation->m_collatorsMade;
        // Without a collation, the dispatch by type would end in the assertion
        // "!rurCollation.IsNull()". That the comparisons below succeed shows that the data
        // engine's functor is accepted before the collation is looked at.
        m_column->m_collation = SharedPtr<ICollation>();
        // The casts give the braced list a single element type, which the range loop needs.
        for (vireo_int16 sqlType : { static_cast<vireo_int16>(SQL_VARBINARY), static_cast<vireo_int16>(SQL_INTEGER),
                                     static_cast<vireo_int16>(0) })
        {
            SCOPED_TRACE(sqlType);
            AutoPtr<SqlTypeMetadata> type = TypeOrCode(sqlType);
            AutoPtr<ETBooleanExpr> comparison =
                Make(FK_COMPARISON, SE_COMP_GT, *type, Value(left), Value(right), subquery(), false);
            // typeid on a reference yields the dynamic type, so the check demands exactly
            // ETComparison. A dynamic_cast would accept a derived class as well.
            ETBooleanExpr& built = *comparison;
            EXPECT_EQ(typeid(ETComparison), typeid(built)) << "a plain comparison, no collation asked";
            EXPECT_EQ(SE_COMP_GT, m_functors.m_asked.back());
            // Safe to read because the comparison that owns the functor is still alive in this
            // round.
            TestComparisonFunctor* functor = m_functors.m_last;
            // Non-null requests on both sides mean that the functor was connected to the data it
            // has to compare.
            EXPECT_NE(nullptr, functor->GetLeftData());
            EXPECT_NE(nullptr, functor->GetRightData());
        }
        EXPECT_EQ(collators, m_collation->m_collatorsMade);
        // Needed before the IN call: that factory asserts a collation even when the data engine
        // offers a functor, as the ownership table below shows.
        m_column->m_collation = SharedPtr<ICollation>(m_collation.Get());
        // Dispatch by type refuses binary data, so a node can come about here only through the
        // data engine's functor.
        AutoPtr<SqlTypeMetadata> binary = Type(SQL_VARBINARY);
        AutoPtr<ETBooleanExpr> in = Make(FK_IN, SE_COMP_EQ, *binary, Value(left), Value(right), subquery(), false);
        ETBooleanExpr& builtIn = *in;
        EXPECT_EQ(typeid(ETInSQPredicate), typeid(builtIn));
        EXPECT_EQ(SE_COMP_EQ, m_functors.m_asked.back());
        EXPECT_NE(nullptr, m_functors.m_last->GetLeftData());
        EXPECT_NE(nullptr, m_functors.m_last->GetRightData());
        m_functors.m_answers = false;
        // Noted before the call, because the list already holds the questions of the comparisons
        // and of IN.
        const size_t asked = m_functors.m_asked.size();
        AutoPtr<SqlTypeMetadata> integer = Type(SQL_INTEGER);
        AutoPtr<ETBooleanExpr> quantified =
            Make(FK_QUANTIFIED, SE_COMP_EQ, *integer, Value(left), Value(right), subquery(), false);
        EXPECT_EQ(asked, m_functors.m_asked.size()) << "the quantified factory never asks";
    }
    // The nodes built with a functor went out of scope with the block above, so each functor must
    // have died with its node.
    EXPECT_EQ(0, TestComparisonFunctor::Live());
}

// Every refusal of every factory leaves nothing behind: the left value's
// count is back, the subquery, the collator and the data engine's functor
// are each deleted once. The check order differs per factory.
TEST_F(ETComparisonFactoryTest, RefusalsLeaveNothingBehind)
{
    // One failing call, described by what is missing from its input, by how it must fail and by
    // whether the data engine was asked before the failure.
    struct OwnershipCase
    {
        const char* m_name;
        FactoryKind m_kind;
        vireo_int16 m_sqlType;
        SEComparisonType m_op;
        bool m_nullLeft;
        // Means a missing right value for the comparison factory and a missing subquery for the
        // other two.
        bool m_nullRight;
        // Takes the collation away from the column, which the factories answer with an assertion.
        bool m_noCollation;
        // Leaves the collation in place but makes it return an empty collator.
        bool m_noCollator;
        // Makes the data engine offer a functor, which then has to be deleted when the call fails.
        bool m_functor;
        // The refusal, or an assertion's expression text.
        Refusal m_refusal;
        // When set, the assertion is expected and m_refusal is ignored.
        const char* m_assertion;
        // Whether the data engine was asked.
        bool m_asked;
    };
    const SEComparisonType bad = static_cast<SEComparisonType>(6);
    // The last column shows the order of the checks. Comparison and IN test for null arguments
    // before asking the data engine, and look for a collation only after asking. A functor saves a
    // comparison from needing a collation but not an IN predicate. A missing collator is an
    // invalid argument for the first two factories, whereas for IN it surfaces as the assertion in
    // the character functor.
    const OwnershipCase cases[] = {
        { "null left", FK_COMPARISON, SQL_INTEGER, SE_COMP_EQ, true, false, false, false, true, INVALID_ARGUMENT,
          nullptr, false },
        { "null right", FK_COMPARISON, SQL_INTEGER, SE_COMP_EQ, false, true, false, false, true, INVALID_ARGUMENT,
          nullptr, false },
        { "no collation", FK_COMPARISON, SQL_INTEGER, SE_COMP_EQ, false, false, true, false, false, NO_REFUSAL,
          "!rurCollation.IsNull()", true },
        { "binary", FK_COMPARISON, SQL_BINARY, SE_COMP_EQ, false, false, false, false, false, INVALID_OPERATION,
          nullptr, true },
        { "type 0", FK_COMPARISON, 0, SE_COMP_EQ, false, false, false, false, false, INVALID_SQL_TYPE, nullptr, true },
        { "operator 6", FK_COMPARISON, SQL_INTEGER, bad, false, false, false, false, false, INVALID_ARGUMENT, nullptr,
          true },
        { "character operator 6", FK_COMPARISON, SQL_VARCHAR, bad, false, false, false, false, false, INVALID_ARGUMENT,
          nullptr, true },
        { "no collator", FK_COMPARISON, SQL_VARCHAR, SE_COMP_EQ, false, false, false, true, false, INVALID_ARGUMENT,
          nullptr, true },
        { "null left", FK_QUANTIFIED, SQL_INTEGER, SE_COMP_EQ, true, false, false, false, false, INVALID_ARGUMENT,
          nullptr, false },
        { "null subquery", FK_QUANTIFIED, SQL_INTEGER, SE_COMP_EQ, false, true, false, false, false, INVALID_ARGUMENT,
          nullptr, false },
        { "no collation", FK_QUANTIFIED, SQL_INTEGER, SE_COMP_EQ, false, false, true, false, false, NO_REFUSAL,
          "!rurCollation.IsNull()", false },
        { "binary", FK_QUANTIFIED, SQL_LONGVARBINARY, SE_COMP_EQ, false, false, false, false, false, INVALID_OPERATION,
          nullptr, false },
        { "type 0", FK_QUANTIFIED, 0, SE_COMP_EQ, false, false, false, false, false, INVALID_SQL_TYPE, nullptr, false },
        { "operator 6", FK_QUANTIFIED, SQL_DOUBLE, bad, false, false, false, false, false, INVALID_ARGUMENT, nullptr,
          false },
        { "character operator 6", FK_QUANTIFIED, SQL_WCHAR, bad, false, false, false, false, false, INVALID_ARGUMENT,
          nullptr, false },
        { "no collator", FK_QUANTIFIED, SQL_CHAR, SE_COMP_EQ, false, false, false, true, false, INVALID_ARGUMENT,
          nullptr, false },
        { "null left", FK_IN, SQL_INTEGER, SE_COMP_EQ, true, false, false, false, true, INVALID_ARGUMENT, nullptr,
          false },
        { "null subquery", FK_IN, SQL_INTEGER, SE_COMP_EQ, false, true, false, false, true, INVALID_ARGUMENT, nullptr,
          false },
        { "no collation, a functor offered", FK_IN, SQL_INTEGER, SE_COMP_EQ, false, false, true, false, true,
          NO_REFUSAL, "!rurCollation.IsNull()", true },
        { "binary", FK_IN, SQL_VARBINARY, SE_COMP_EQ, false, false, false, false, false, INVALID_OPERATION, nullptr,
          true },
        { "type 0", FK_IN, 0, SE_COMP_EQ, false, false, false, false, false, INVALID_SQL_TYPE, nullptr, true },
        { "no collator", FK_IN, SQL_LONGVARCHAR, SE_COMP_EQ, false, false, false, true, false, NO_REFUSAL,
          "!m_collator.IsNull()", true },
    };
    for (const OwnershipCase& row : cases)
    {
        for (bool emptyIsNull : { false, true })
        {
            SCOPED_TRACE(std::string(KindName(row.m_kind)) + ": " + row.m_name +
                         (emptyIsNull ? ", empty is NULL" : ""));
            // Declared before the values, which hold a pointer to it, so that it still exists when
            // they are destroyed at the end of the round.
            std::vector<std::string> deaths;
            SharedPtr<SubqueryLeftValue> left(new SubqueryLeftValue(&deaths));
            SharedPtr<SubqueryLeftValue> right(new SubqueryLeftValue(&deaths));
            AutoPtr<SqlTypeMetadata> type = TypeOrCode(row.m_sqlType);
            Subquery(SQL_INTEGER, false, {});
            m_functors.m_answers = row.m_functor;
            // Emptied for each case, so that a question from an earlier row cannot count for this
            // one.
            m_functors.m_asked.clear();
            m_collation->m_declines = row.m_noCollator;
            if (row.m_noCollation)
            {
                m_column->m_collation = SharedPtr<ICollation>();
            }
            const vireo_uint64 collatorsBefore = m_collation->m_collatorsMade;
            const auto make = [&] {
                AutoPtr<ETRelationalExpr> subquery;
                // Only a row that tests the missing subquery leaves this empty. A comparison gets
                // one too, although it has no use for it.
                if (!((FK_COMPARISON != row.m_kind) && row.m_nullRight))
                {
                    subquery = AutoPtr<ETRelationalExpr>(new SubqueryProbe(m_table, &deaths));
                }
                // Runs inside the checked action, so the handles made for the call are released
                // before the reference counts are examined.
                Make(row.m_kind, row.m_op, *type, row.m_nullLeft ? SharedPtr<ETValueExpr>() : Value(left),
                     ((FK_COMPARISON == row.m_kind) && row.m_nullRight) ? SharedPtr<ETValueExpr>() : Value(right),
                     std::move(subquery), emptyIsNull);
            };
            if (nullptr != row.m_assertion)
            {
                ExpectAssertion(make, row.m_assertion);
            }
            else
            {
                ExpectRefused(make, row.m_refusal, row.m_kind, row.m_sqlType);
            }
            EXPECT_EQ(row.m_asked, !m_functors.m_asked.empty()) << "whether the data engine was asked";
            // The test's own handle is the only one left. A value that was replaced by a null
            // argument was never shared and also stands at 1.
            EXPECT_EQ(1u, left->RefCount());
            EXPECT_EQ(1u, right->RefCount());
            // True for comparisons even when the right value is null, because Make receives a
            // subquery for them and drops it itself.
            const bool subqueryGiven = (FK_COMPARISON == row.m_kind) || !row.m_nullRight;
            // Compares the whole list, so a leaked subquery (no entry) and a double deletion (two
            // entries) both fail. The two values do not appear in it, being still alive.
            EXPECT_EQ(subqueryGiven ? std::vector<std::string>{ "subquery deleted" } : std::vector<std::string>(),
                      deaths);
            EXPECT_EQ(0, TestComparisonFunctor::Live()) << "the data engine's functor is deleted";
            // These totals run through all rows, so a collator leaked by one case also fails the
            // ones after it.
            EXPECT_EQ(m_collation->m_collatorsMade, m_collation->m_collatorDeaths) << "every collator made is deleted";
            EXPECT_LE(collatorsBefore, m_collation->m_collatorsMade);
            // Undoes the row's changes to the shared probes, so that the next case starts with a
            // collation that makes collators.
            m_column->m_collation = SharedPtr<ICollation>(m_collation.Get());
            m_collation->m_declines = false;
        }
    }
}

// Nodes from the factories compare in the type the factory chose and keep
// the NULL short-cuts and policies.
TEST_F(ETComparisonFactoryTest, FactoryBuiltNodesEvaluateInTheirType)
{
    // The same 32 bits are compared in both rounds: 0x80000000 is 2147483648 as unsigned and above
    // 1, but -2147483648 as signed and below it. The answer therefore reveals the type in which
    // the node compares.
    for (bool isUnsigned : { true, false })
    {
        SCOPED_TRACE(isUnsigned ? "0x80000000 > 1, unsigned" : "0x80000000 > 1, signed");
        AutoPtr<SqlTypeMetadata> type = Type(SQL_INTEGER, isUnsigned);
        const char expected = isUnsigned ? 'T' : 'F';
        SharedPtr<SubqueryLeftValue> left(new SubqueryLeftValue());
        left->AddFixedRow<vireo_uint32>(0x80000000u);
        SharedPtr<SubqueryLeftValue> right(new SubqueryLeftValue());
        right->AddFixedRow<vireo_uint32>(1u);
        AutoPtr<ETBooleanExpr> comparison =
            Make(FK_COMPARISON, SE_COMP_GT, *type, Value(left), Value(right), AutoPtr<ETRelationalExpr>(), false);
        comparison->Open();
        // Only TRUE is told apart here; 'F' covers both other answers.
        EXPECT_EQ(expected, (ET_TRUE == comparison->Evaluate()) ? 'T' : 'F');
        // With a single subquery row, ANY and ALL must give the same answer as the plain
        // comparison.
        for (SEQuantifierType quantifier : { SE_QUANTIFIER_ANY, SE_QUANTIFIER_ALL })
        {
            AutoPtr<ETBooleanExpr> node = Make(
                FK_QUANTIFIED, SE_COMP_GT, *type, Value(left), SharedPtr<ETValueExpr>(),
                AutoPtr<ETRelationalExpr>(Subquery(SQL_INTEGER, isUnsigned, { "1" }).Relinquish()), false, quantifier);
            node->Open();
            EXPECT_EQ(expected, (ET_TRUE == node->Evaluate()) ? 'T' : 'F');
        }
    }
    {
        SCOPED_TRACE("a NULL left value: the right operand is not fetched; the next row starts clean");
        AutoPtr<SqlTypeMetadata> type = Type(SQL_INTEGER);
        SharedPtr<SubqueryLeftValue> left(new SubqueryLeftValue());
        // Row 0 is NULL and row 1 holds 5; m_row selects the one that the next evaluation reads.
        left->AddNullRow();
        left->AddFixedRow<int>(5);
        SharedPtr<SubqueryLeftValue> right(new SubqueryLeftValue());
        right->AddFixedRow<int>(3);
        AutoPtr<ETBooleanExpr> node =
            Make(FK_COMPARISON, SE_COMP_GT, *type, Value(left), Value(right), AutoPtr<ETRelationalExpr>(), false);
        node->Open();
        EXPECT_EQ(ET_UNKNOWN, node->Evaluate());
        // The typed node stops after a NULL on the left, unlike the character node, which fetches
        // both operands each time.
        EXPECT_EQ(0, right->m_retrievals);
        // Moves on to 5, and 5 > 3 is TRUE. A NULL flag left over from the first row would make
        // the answer UNKNOWN again.
        left->m_row = 1;
        EXPECT_EQ(ET_TRUE, node->Evaluate());
    }
    {
        SCOPED_TRACE("the data engine's functor compares the two requests");
        m_functors.m_answers = true;
        // The script must be set before the factory call, because the functor receives it when it
        // is created.
        m_functors.m_script = { ET_UNKNOWN };
        AutoPtr<SqlTypeMetadata> type = Type(SQL_INTEGER);
        SharedPtr<SubqueryLeftValue> left(new SubqueryLeftValue());
        // A NULL on the left would let a typed node skip the right value, so this row shows that a
        // node with a foreign functor does not.
        left->AddNullRow();
        SharedPtr<SubqueryLeftValue> right(new SubqueryLeftValue());
        right->AddFixedRow<int>(3);
        AutoPtr<ETBooleanExpr> node =
            Make(FK_COMPARISON, SE_COMP_EQ, *type, Value(left), Value(right), AutoPtr<ETRelationalExpr>(), false);
        node->Open();
        EXPECT_EQ(ET_UNKNOWN, node->Evaluate());
        // UNKNOWN alone could also come from a NULL short cut. The single recorded call proves
        // that the functor was consulted once, and it must be checked before the entry is read.
        ASSERT_EQ(1u, m_functors.m_last->m_nulls.size());
        // Each entry holds the NULL flags seen by one call, left then right: here NULL against 3.
        EXPECT_TRUE(m_functors.m_last->m_nulls[0].first);
        EXPECT_FALSE(m_functors.m_last->m_nulls[0].second) << "both values were fetched into its requests";
        // Back to declining, as the other cases expect.
        m_functors.m_answers = false;
    }
}

// Character comparisons from the factory, both NULL policies, under the
// binary collation (VARCHAR) and ICU's (WVARCHAR).
TEST_F(ETComparisonFactoryTest, CharacterComparisonsFollowTheFlag)
{
    // An absent optional is SQL NULL and an empty string is a real, empty text. The two letters
    // are the expected answers under SQL's NULL rule and with empty strings NULL.
    struct CharPair
    {
        const char* m_name;
        std::optional<std::string> m_left;
        std::optional<std::string> m_right;
        char m_sqlNulls;
        char m_emptyIsNull;
    };
    // The first two pairs change from UNKNOWN to TRUE with the policy, because NULL then counts as
    // ''. The other two contain neither, so the flag must not affect them; 'a' equals 'a  ' since
    // trailing blanks are ignored.
    const CharPair pairs[] = {
        { "'' = NULL", std::string(), SQ_NULL, 'U', 'T' },
        { "NULL = NULL", SQ_NULL, SQ_NULL, 'U', 'T' },
        { "'a' = 'b'", std::string("a"), std::string("b"), 'F', 'F' },
        { "'a' = 'a  '", std::string("a"), std::string("a  "), 'T', 'T' },
    };
    Vireo::RUR::RURCollatingSequence sequence;
    sequence.m_language = "en";
    for (bool wide : { false, true })
    {
        // One branch is cast to the interface, because the conditional needs a common type for two
        // unrelated collation pointers.
        SharedPtr<ICollation> collation(wide ? static_cast<ICollation*>(new Vireo::RUR::RURUnicodeCollation(sequence))
                                             : new Vireo::RUR::RURBinaryCollation());
        // A column of its own, since the fixture's column carries the counting probe and not the
        // collations under test.
        RURColumnMetadata column(collation);
        AutoPtr<SqlTypeMetadata> type = Type(wide ? SQL_WVARCHAR : SQL_VARCHAR);
        // Must match what the encoded lambda produces, or the collator would misread the bytes.
        type->SetEncoding(wide ? ENC_UTF16_LE : ENC_UTF8);
        // Adds a zero high byte after each character for UTF-16LE, so "a" becomes 61 00. This is
        // correct for ASCII text, which is all the pairs use.
        const auto encoded = [wide](const std::string& in_text) {
            std::string bytes;
            for (char c : in_text)
            {
                bytes += c;
                if (wide)
                {
                    bytes += '\0';
                }
            }
            return bytes;
        };
        for (const CharPair& pair : pairs)
        {
            for (bool emptyIsNull : { false, true })
            {
                SCOPED_TRACE(std::string(pair.m_name) + (wide ? ", WVARCHAR" : ", VARCHAR") +
                             (emptyIsNull ? ", empty is NULL" : ""));
                // Only a present text is encoded. NULL is passed through as NULL, so that it does
                // not turn into an empty string before the node applies its policy.
                SharedPtr<SubqueryLeftValue> left =
                    TextLeft(pair.m_left ? std::optional<std::string>(encoded(*pair.m_left)) : SQ_NULL);
                SharedPtr<SubqueryLeftValue> right =
                    TextLeft(pair.m_right ? std::optional<std::string>(encoded(*pair.m_right)) : SQ_NULL);
                // Calls the factory directly, because Make would pass the fixture's column. The
                // functor probe declines by default, so the character path is taken.
                AutoPtr<ETBooleanExpr> node(ETComparisonFactory::MakeNewComparison(
                    SE_COMP_EQ, *type, column, Value(left), Value(right), m_functors, emptyIsNull));
                node->Open();
                const ETBoolean answer = node->Evaluate();
                EXPECT_EQ(emptyIsNull ? pair.m_emptyIsNull : pair.m_sqlNulls,
                          (ET_TRUE == answer) ? 'T' : ((ET_FALSE == answer) ? 'F' : 'U'));
            }
        }
    }
}

// ANY, ALL and IN from the factories over a harness subquery, against an
// oracle of SQL's three-valued logic (NULL the empty string when empty
// strings are NULL).
TEST_F(ETComparisonFactoryTest, SubqueryPredicatesFromTheFactoriesFoldAsSqlDoes)
{
    struct SubqueryShape
    {
        const char* m_name;
        SubqueryScript m_rows;
    };
    for (bool character : { false, true })
    {
        // For INTEGER these texts are the subquery's cells, and the left value is built separately
        // as the int 1. The two have to stay in step for "a matching row" to match.
        const std::string value = character ? "a" : "1";
        const std::string other = character ? "b" : "2";
        // One shape for each way a fold can end: no row at all, only an unknown, only a match,
        // only a mismatch.
        const SubqueryShape shapes[] = {
            { "empty", {} }, { "one NULL row", { SQ_NULL } }, { "a matching row", { value } }, { "no match", { other } }
        };
        const vireo_int16 sqlType = character ? SQL_VARCHAR : SQL_INTEGER;
        AutoPtr<SqlTypeMetadata> type = Type(sqlType);
        for (const SubqueryShape& shape : shapes)
        {
            for (bool leftIsNull : { true, false })
            {
                for (bool emptyIsNull : { false, true })
                {
                    // The forms are 0 for = ANY, 1 for = ALL and 2 for IN. IN shares the oracle of
                    // = ANY, because SQL defines it as the same predicate.
                    for (int form = 0; form < 3; ++form)
                    {
                        const char* formName = (0 == form) ? "= ANY" : ((1 == form) ? "= ALL" : "IN");
                        SCOPED_TRACE(std::string(leftIsNull ? "NULL " : value + " ") + formName + " (" + shape.m_name +
                                     ")" + (character ? ", VARCHAR" : ", INTEGER") +
                                     (emptyIsNull ? ", empty is NULL" : ""));
                        // The oracle: each row's answer, then the fold.
                        const bool policy = character && emptyIsNull;
                        // The policy applies to character data only, so a NULL integer remains
                        // NULL even when the flag is set. With VARCHAR and the flag, a NULL left
                        // value becomes ''.
                        const std::optional<std::string> left =
                            leftIsNull ? (policy ? std::optional<std::string>("") : SQ_NULL)
                                       : std::optional<std::string>(value);
                        bool anyTrue = false;
                        bool anyFalse = false;
                        bool anyUnknown = false;
                        // Notes which answers occur at all; their number and order do not matter
                        // to the fold. Plain string equality is enough, as none of the texts has
                        // trailing blanks.
                        for (const std::optional<std::string>& row : shape.m_rows)
                        {
                            // The row gets the same treatment as the left value. NULL against a
                            // NULL row is thus UNKNOWN under SQL's rule, but '' = '' and so TRUE
                            // with the policy.
                            const std::optional<std::string> cell =
                                (!row && policy) ? std::optional<std::string>("") : row;
                            if (!left || !cell)
                            {
                                anyUnknown = true;
                            }
                            else
                            {
                                (*left == *cell ? anyTrue : anyFalse) = true;
                            }
                        }
                        ETBoolean expected = ET_FALSE;
                        if (1 == form)
                        {
                            // For ALL one FALSE decides, then an UNKNOWN, and otherwise the answer
                            // is TRUE. An empty subquery therefore gives TRUE even for a NULL left
                            // value.
                            expected = anyFalse ? ET_FALSE : (anyUnknown ? ET_UNKNOWN : ET_TRUE);
                        }
                        else
                        {
                            // For ANY and IN one TRUE decides, then an UNKNOWN, and otherwise the
                            // answer is FALSE, which is also the result for an empty subquery.
                            expected = anyTrue ? ET_TRUE : (anyUnknown ? ET_UNKNOWN : ET_FALSE);
                        }

                        // The original NULL is handed to the node, not the oracle's '', because
                        // applying the policy is the node's task.
                        SharedPtr<SubqueryLeftValue> leftValue =
                            character ? TextLeft(leftIsNull ? SQ_NULL : std::optional<std::string>(value))
                                      : Left(leftIsNull ? std::optional<int>() : std::optional<int>(1));
                        AutoPtr<ETRelationalExpr> subquery(Subquery(sqlType, false, shape.m_rows).Relinquish());
                        // Both branches move the subquery, but the conditional evaluates only one
                        // of them, so it is handed over once.
                        AutoPtr<ETBooleanExpr> node =
                            (2 == form) ? Make(FK_IN, SE_COMP_EQ, *type, Value(leftValue), SharedPtr<ETValueExpr>(),
                                               std::move(subquery), emptyIsNull)
                                        : Make(FK_QUANTIFIED, SE_COMP_EQ, *type, Value(leftValue),
                                               SharedPtr<ETValueExpr>(), std::move(subquery), emptyIsNull,
                                               (0 == form) ? SE_QUANTIFIER_ANY : SE_QUANTIFIER_ALL);
                        // The IN node reports one type for character and integer data, whereas the
                        // quantified node has a separate type for characters.
                        EXPECT_EQ((2 == form)
                                      ? ET_NT_IN_SQ_PREDICATE
                                      : (character ? ET_NT_CHAR_QUANTIFIED_COMPARISON : ET_NT_QUANTIFIED_COMPARISON),
                                  node->GetNodeType());
                        node->Open();
                        // Both sides are cast to the plain enum, so that the check compares
                        // enumerators directly.
                        EXPECT_EQ(static_cast<ETBooleanValue>(expected), static_cast<ETBooleanValue>(node->Evaluate()));
                    }
                }
            }
        }
    }
}
