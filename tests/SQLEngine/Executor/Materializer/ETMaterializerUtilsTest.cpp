/*
 * Checks the helpers that support turning an algebraic tree into an execution tree: comparing
 * types, adding conversions, chaining an IN list, redirecting column and proxy references, and
 * cloning. A test that needs a tree optimizes a SQL text against the harness engine and picks
 * nodes with NodesOf, ColumnsOf or TableNamed, whose pre-order results are used by index. It then
 * calls a helper directly and inspects the nodes or references left behind. Types are described as
 * shapes, functions applied to a type the engine's factory has just made. Engine, executor context
 * and materializer build on one another and are created in that order.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "RUR/IColumn.h"
#include "RUR/RURBinaryCollation.h"
#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AETree/AENodeListT.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AENegate.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/AETree/AERelationalFixture.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETree/Statement/ETStatement.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/Boolean/ETComparison.h"
#include "SQLEngine/Executor/ETree/Relational/ETDummyTable.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerUtils.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "Support/AutoPtr.h"
#include "Support/DataRequest.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestDeclaredProcedure.h"
#include "support/TestSqlDataEngine/TestETConstant.h"
#include "support/TestSqlDataEngine/TestETMaterializer.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"
#include "support/TestSqlDataEngine/TestTypeMetadataFactory.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectInvalidAetAt;
using EngineTestHelpers::NEXT_ROW;
using Vireo::Support::AutoPtr;
using Vireo::Support::DataRequest;
using Vireo::Support::SharedPtr;
using Vireo::Support::SingletonWrapperT;
using Vireo::Support::Span;
using Vireo::Support::SqlTypeMetadata;
using Vireo::Support::SqlTypeMetadataFactory;

namespace
{
    // A shape runs after the factory has set its defaults, so it changes only what a case is
    // about. Shapes can be nested: UserType(7, Length(10)) sets the length first and then the user
    // type.
    typedef std::function<void(SqlTypeMetadata&)> Shape;

    // A type of the process-wide factory (the harness engine installs it),
    // shaped after its defaults.
    AutoPtr<SqlTypeMetadata> TypeOf(vireo_int16 in_sqlType, const Shape& in_shape, bool in_isUnsigned = false)
    {
        AutoPtr<SqlTypeMetadata> type(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
            in_sqlType, in_isUnsigned, Vireo::Support::ZUZ_BUFFER_OWNED));
        in_shape(*type);
        return type;
    }

    Shape Length(vireo_uint64 in_length, Vireo::Support::EncodingType in_encoding = Vireo::Support::ENC_UTF8)
    {
        // The lambda runs long after Length has returned, so it has to capture its parameters by
        // value.
        return [=](SqlTypeMetadata& io_type) {
            io_type.SetLength(in_length);
            io_type.SetEncoding(in_encoding);
        };
    }

    Shape PrecisionScale(vireo_int16 in_precision, vireo_int16 in_scale)
    {
        return [=](SqlTypeMetadata& io_type) {
            io_type.SetPrecision(in_precision);
            io_type.SetScale(in_scale);
        };
    }

    // The leading field's precision has a setter of its own, while the seconds use the general
    // precision: Interval(2, 3) describes DAY(2) TO SECOND(3).
    Shape Interval(vireo_int32 in_leading, vireo_int16 in_seconds)
    {
        return [=](SqlTypeMetadata& io_type) {
            io_type.SetIntervalPrecision(in_leading);
            io_type.SetPrecision(in_seconds);
        };
    }

    Shape UserType(vireo_uint16 in_userType, const Shape& in_shape)
    {
        // Capturing by value copies the function that in_shape refers to, so the result stays
        // usable after a temporary such as Length(10) is gone.
        return [=](SqlTypeMetadata& io_type) {
            in_shape(io_type);
            io_type.SetUserDataType(in_userType);
        };
    }

    // The exact-numeric shape with another length, which the exact rule
    // does not look at.
    Shape WithLength(const Shape& in_shape, vireo_uint64 in_length)
    {
        return [=](SqlTypeMetadata& io_type) {
            in_shape(io_type);
            // Set after in_shape has run, so that this length wins over one the inner shape may
            // have set.
            io_type.SetLength(in_length);
        };
    }

    const Shape AS_IS = [](SqlTypeMetadata&) {};

    // The factory makes only integers unsigned on request; other types
    // take the flag afterwards.
    const Shape FLAGGED_UNSIGNED = [](SqlTypeMetadata& io_type) { io_type.SetIsUnsigned(true); };

    // A recipe for a type and not the type itself: the table of cases is filled before the engine
    // exists, and only the engine installs the factory that makes types.
    struct TypeSide
    {
        vireo_int16 m_sqlType;
        Shape m_shape;
        bool m_isUnsigned;
    };

    TypeSide Signed(vireo_int16 in_sqlType, const Shape& in_shape = AS_IS)
    {
        return { in_sqlType, in_shape, false };
    }

    TypeSide Unsigned(vireo_int16 in_sqlType, const Shape& in_shape = AS_IS)
    {
        return { in_sqlType, in_shape, true };
    }

    // The nodes of the sub-tree of the kind, in pre-order.
    std::vector<AENode*> NodesOf(AENode& in_root, AENodeType in_type)
    {
        // The nodes are gathered before the caller sees any of them, so a test can change
        // references while it goes through the result without disturbing the walk.
        std::vector<AENode*> nodes;
        for (AETreeWalker walker(&in_root); walker.HasMore();)
        {
            AENode* node = walker.GetNext();
            if (in_type == node->GetNodeType())
            {
                nodes.push_back(node);
            }
        }
        return nodes;
    }

    // Keeps the pre-order of NodesOf and reaches into conditions and nested sub-queries as well.
    // Tests index the result, so a change in the shape of the optimized tree shifts their
    // expectations.
    std::vector<AEColumn*> ColumnsOf(AENode& in_root)
    {
        std::vector<AEColumn*> columns;
        for (AENode* node : NodesOf(in_root, AE_NT_VX_COLUMN))
        {
            columns.push_back(node->GetAsValueExpr()->GetAsColumn());
        }
        return columns;
    }

    // Returns the first match in pre-order, so a second table of the same name is not reached. An
    // unknown name records a test failure and yields null.
    AETable* TableNamed(AENode& in_root, const std::string& in_name)
    {
        for (AENode* node : NodesOf(in_root, AE_NT_RX_TABLE))
        {
            Vireo::Support::vireo_wstring name;
            node->GetAsRelationalExpr()->GetAsTable()->GetTableName(name);
            if (in_name == name.GetAsUTF8())
            {
                return node->GetAsRelationalExpr()->GetAsTable();
            }
        }
        ADD_FAILURE() << "no table " << in_name;
        return nullptr;
    }

    // The value an execution value delivers as an INTEGER.
    vireo_int32 IntegerOf(ETNode& in_value)
    {
        DataRequest request(SQL_INTEGER, false);
        // With -1 the request sets no size limit, so the value arrives whole.
        request.SetMaxSize(-1);
        // The cast is unchecked: in_value must really be an ETValueExpr. The buffer can be read as
        // vireo_int32 because the request asked for SQL_INTEGER.
        static_cast<ETValueExpr&>(in_value).RetrieveData(request);
        return *static_cast<const vireo_int32*>(request.GetSqlData()->GetBuffer());
    }

    // The harness engine with t(a INTEGER, b VARCHAR(10)) = (1,'x'), (2,'y'),
    // (3,NULL), u(a, c), t1(a, b, c) and t2(x, y), and an executor context
    // with a warning listener.
    class ETMaterializerUtilsSqlTest : public ::testing::Test
    {
    protected:
        ETMaterializerUtilsSqlTest() :
            m_t(MakeRowTableT()),
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr)
        {
            m_engine.AddTable(m_t);
            m_engine.AddTable(MakeRowTableU());
            // t1 and t2 have no rows, since the join test that uses them looks only at column
            // numbers and references and reads no data.
            m_engine.AddTable(RowTablePtr(new TestRowTable(
                "t1", { TypedColumn("a", SQL_INTEGER), TypedColumn("b", SQL_INTEGER), TypedColumn("c", SQL_INTEGER) },
                {}, false)));
            m_engine.AddTable(RowTablePtr(
                new TestRowTable("t2", { TypedColumn("x", SQL_INTEGER), TypedColumn("y", SQL_INTEGER) }, {}, false)));
            Context().SetWarningListener(&m_engine.GetStatementListener());
        }

        RURExtExecutorContext& Context()
        {
            return *m_executor.GetContext();
        }

        // A length of 0 means that the factory's default stays, so this helper cannot be used to
        // ask for a length of zero.
        AutoPtr<SqlTypeMetadata> NewType(vireo_int16 in_sqlType, vireo_uint64 in_length = 0)
        {
            AutoPtr<SqlTypeMetadata> type(m_engine.GetProcessTypeFactory().CreateNewSqlTypeMetadata(
                in_sqlType, false, Vireo::Support::ZUZ_BUFFER_OWNED));
            if (0 != in_length)
            {
                type->SetLength(in_length);
            }
            return type;
        }

        // Has to be declared before m_executor, whose initializer takes the engine's context.
        TestSqlDataEngine m_engine;
        EngineTestHelpers::LentDataFactory m_dataFactory;
        // The same table the engine knows as t. The fixture keeps it so that a test can put an
        // ETTable over it directly and read the calls it journals.
        RowTablePtr m_t;
        RURExtQueryExecutor m_executor;
        // The column attributes of an IN predicate over binary-collated
        // values.
        const Vireo::RUR::RURColumnMetadata m_column{ SharedPtr<Vireo::RUR::ICollation>(
            new Vireo::RUR::RURBinaryCollation()) };
    };
}

// The first decisive rule gives the answer: SQL type, user data type, then
// the first operand's family; the length flag adds the length of character
// and binary types only. Every pair is asked in both orders and with both
// flags.
TEST(ETMaterializerUtilsTest, IsMetadataEqualFollowsTheTypeFamilies)
{
    struct Case
    {
        const char* m_name;
        TypeSide m_left;
        TypeSide m_right;
        bool m_equal;
        // The answer with the length flag set. It differs from m_equal only for the VARCHAR and
        // VARBINARY pairs of lengths 10 and 20, which are equal until lengths count.
        bool m_equalWithLengths;
    };
    // The families differ in what they look at. INTEGER ignores a length of 99, and REAL ignores
    // precision and sign, while DECIMAL needs both precision and scale: (10,2) matches neither
    // (10,3) nor (12,2). An encoding counts even when lengths do not.
    const Case cases[] = {
        { "VARCHAR(10) ~ VARCHAR(20)", Signed(SQL_VARCHAR, Length(10)), Signed(SQL_VARCHAR, Length(20)), true, false },
        { "VARCHAR(10) ~ VARCHAR(10)", Signed(SQL_VARCHAR, Length(10)), Signed(SQL_VARCHAR, Length(10)), true, true },
        { "another encoding", Signed(SQL_VARCHAR, Length(10)),
          Signed(SQL_VARCHAR, Length(10, Vireo::Support::ENC_LATIN1)), false, false },
        { "another encoding and length", Signed(SQL_VARCHAR, Length(10)),
          Signed(SQL_VARCHAR, Length(20, Vireo::Support::ENC_LATIN1)), false, false },
        { "VARBINARY(10) ~ VARBINARY(20)", Signed(SQL_VARBINARY, Length(10)), Signed(SQL_VARBINARY, Length(20)), true,
          false },
        { "VARCHAR ~ WVARCHAR", Signed(SQL_VARCHAR, Length(10)), Signed(SQL_WVARCHAR, Length(10)), false, false },
        { "SMALLINT ~ unsigned SMALLINT", Signed(SQL_SMALLINT), Unsigned(SQL_SMALLINT), false, false },
        { "unsigned INTEGER ~ unsigned INTEGER", Unsigned(SQL_INTEGER), Unsigned(SQL_INTEGER), true, true },
        // Integers of one signedness are equal whatever else they carry.
        { "INTEGER ~ INTEGER of another length", Signed(SQL_INTEGER), Signed(SQL_INTEGER, Length(99)), true, true },
        { "REAL ~ REAL of another precision", Signed(SQL_REAL, PrecisionScale(24, 0)),
          Signed(SQL_REAL, PrecisionScale(7, 0)), true, true },
        { "REAL ~ unsigned REAL", Signed(SQL_REAL), Signed(SQL_REAL, FLAGGED_UNSIGNED), true, true },
        { "unsigned DOUBLE of another precision", Signed(SQL_DOUBLE, PrecisionScale(15, 0)),
          Signed(SQL_DOUBLE, FLAGGED_UNSIGNED), true, true },
        { "DECIMAL(10,2) ~ DECIMAL(10,3)", Signed(SQL_DECIMAL, PrecisionScale(10, 2)),
          Signed(SQL_DECIMAL, PrecisionScale(10, 3)), false, false },
        { "DECIMAL(10,2) ~ DECIMAL(12,2)", Signed(SQL_DECIMAL, PrecisionScale(10, 2)),
          Signed(SQL_DECIMAL, PrecisionScale(12, 2)), false, false },
        { "DECIMAL(10,2) ~ DECIMAL(10,2)", Signed(SQL_DECIMAL, PrecisionScale(10, 2)),
          Signed(SQL_DECIMAL, PrecisionScale(10, 2)), true, true },
        { "DECIMAL(10,2) ~ DECIMAL(10,2) of another length", Signed(SQL_DECIMAL, PrecisionScale(10, 2)),
          Signed(SQL_DECIMAL, WithLength(PrecisionScale(10, 2), 99)), true, true },
        { "TIMESTAMP(3) ~ TIMESTAMP(6)", Signed(SQL_TYPE_TIMESTAMP, PrecisionScale(3, 0)),
          Signed(SQL_TYPE_TIMESTAMP, PrecisionScale(6, 0)), false, false },
        { "TIMESTAMP(6) ~ TIMESTAMP(6)", Signed(SQL_TYPE_TIMESTAMP, PrecisionScale(6, 0)),
          Signed(SQL_TYPE_TIMESTAMP, PrecisionScale(6, 0)), true, true },
        { "DAY(2) TO SECOND(3) ~ DAY(5) TO SECOND(3)", Signed(SQL_INTERVAL_DAY_TO_SECOND, Interval(2, 3)),
          Signed(SQL_INTERVAL_DAY_TO_SECOND, Interval(5, 3)), false, false },
        { "DAY(2) TO SECOND(3) ~ DAY(2) TO SECOND(6)", Signed(SQL_INTERVAL_DAY_TO_SECOND, Interval(2, 3)),
          Signed(SQL_INTERVAL_DAY_TO_SECOND, Interval(2, 6)), false, false },
        { "DAY(2) TO SECOND(3) ~ itself", Signed(SQL_INTERVAL_DAY_TO_SECOND, Interval(2, 3)),
          Signed(SQL_INTERVAL_DAY_TO_SECOND, Interval(2, 3)), true, true },
        { "INTEGER ~ BIGINT", Signed(SQL_INTEGER), Signed(SQL_BIGINT), false, false },
        { "a user type on one side only", Signed(SQL_VARCHAR, UserType(7, Length(10))),
          Signed(SQL_VARCHAR, Length(10)), false, false },
        { "other user types", Signed(SQL_VARCHAR, UserType(7, Length(10))),
          Signed(SQL_VARCHAR, UserType(8, Length(10))), false, false },
        // Equal user types compare every field: the length counts without
        // the flag.
        { "one user type, other lengths", Signed(SQL_VARCHAR, UserType(7, Length(10))),
          Signed(SQL_VARCHAR, UserType(7, Length(20))), false, false },
        { "one user type", Signed(SQL_VARCHAR, UserType(7, Length(10))), Signed(SQL_VARCHAR, UserType(7, Length(10))),
          true, true },
        { "BIT ~ BIT", Signed(SQL_BIT), Signed(SQL_BIT), true, true },
    };
    // Not used by name below, but building it installs the type factory that TypeOf asks for, so
    // it must exist before the loop starts.
    TestSqlDataEngine engine;
    for (const Case& c : cases)
    {
        AutoPtr<SqlTypeMetadata> left = TypeOf(c.m_left.m_sqlType, c.m_left.m_shape, c.m_left.m_isUnsigned);
        AutoPtr<SqlTypeMetadata> right = TypeOf(c.m_right.m_sqlType, c.m_right.m_shape, c.m_right.m_isUnsigned);
        // The first operand selects the family rule, so asking both ways round shows that the
        // answer does not depend on which side comes first.
        for (bool swapped : { false, true })
        {
            SCOPED_TRACE(std::string(c.m_name) + (swapped ? ", swapped" : ""));
            const SqlTypeMetadata& first = swapped ? *right : *left;
            const SqlTypeMetadata& second = swapped ? *left : *right;
            EXPECT_EQ(c.m_equal, ETMaterializerUtils::IsMetadataEqual(first, second, false));
            EXPECT_EQ(c.m_equalWithLengths, ETMaterializerUtils::IsMetadataEqual(first, second, true));
        }
    }
}

// A relation whose columns all have the wanted types keeps its node; one
// that differs wraps the relation once, and only that column goes through
// a converter.
TEST_F(ETMaterializerUtilsSqlTest, ARelationIsWrappedOnceAndOnlyItsDifferingColumnsConvert)
{
    TestStatementBuild build = BuiltAndOptimized(m_engine, "SELECT a, b FROM t");
    AERelationalExpr* project = build.GetStatement()->GetAsQuery()->GetOperand()->GetAsRelationalExpr();
    // Both pointers refer to metadata of the project's own columns, so the build has to stay alive
    // while they are used as expected types.
    const SqlTypeMetadata* a = project->GetColumn(0)->GetMetadata();
    const SqlTypeMetadata* b = project->GetColumn(1)->GetMetadata();
    AutoPtr<SqlTypeMetadata> text = NewType(SQL_VARCHAR, 5);
    AutoPtr<SqlTypeMetadata> longer = NewType(SQL_VARCHAR, 20);
    // The cases rest on this: b is a VARCHAR(10), so the VARCHAR(20) made above differs from it in
    // length alone.
    ASSERT_EQ(SQL_VARCHAR, b->GetSqlType());
    ASSERT_EQ(10u, b->GetLength());

    // AddConversionNode may replace the pointer it is given, so each case starts from a new
    // ETTable over the same rows.
    auto newTable = [this] {
        return AutoPtr<ETRelationalExpr>(new ETTable(SharedPtr<RURExtResultSet>(m_t.Get()), false));
    };
    Vireo::Support::IWarningListener* listener = &m_engine.GetStatementListener();
    Vireo::RUR::IConnection* connection = &m_engine.GetConnection();
    struct Case
    {
        const char* m_name;
        std::vector<const SqlTypeMetadata*> m_expected;
        bool m_compareLength;
        bool m_wrapped;
    };
    // The second and third rows ask for the same types. Only the length flag differs, and it alone
    // decides whether VARCHAR(20) against VARCHAR(10) wraps the table.
    const Case cases[] = {
        { "all match", { a, b }, false, false },
        { "a longer VARCHAR, lengths ignored", { a, longer.Get() }, false, false },
        { "a longer VARCHAR, lengths compared", { a, longer.Get() }, true, true },
        { "column 0 wanted as text", { text.Get(), b }, true, true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        AutoPtr<ETRelationalExpr> relation = newTable();
        // Remembers the node from before the call: it must still be the relation itself when
        // nothing differs, and the wrapper's child when something does.
        ETRelationalExpr* original = relation.Get();
        ETMaterializerUtils::AddConversionNode(Span<const SqlTypeMetadata* const>(c.m_expected.data(), 2), project,
                                               relation, listener, c.m_compareLength, connection);
        ASSERT_FALSE(relation.IsNull());
        if (!c.m_wrapped)
        {
            EXPECT_EQ(original, relation.Get());
            continue;
        }
        ASSERT_EQ(ET_NT_RELATIONAL_CONVERT, relation->GetNodeType());
        EXPECT_EQ(original, relation->GetChild(0));
        // The wrapper shows both columns although only one of them is converted.
        EXPECT_EQ(2, relation->GetColumnCount());
    }

    // Column 0 is read through the converter in its own type, as a whole
    // value; column 1 straight from the table into the caller's request
    // (its size limit reaches the table).
    AutoPtr<ETRelationalExpr> relation = newTable();
    const SqlTypeMetadata* const wanted[] = { text.Get(), b };
    ETMaterializerUtils::AddConversionNode(Span<const SqlTypeMetadata* const>(wanted, 2), project, relation,
                                           listener, false, connection);
    m_t->m_journalsRetrieveData = true;
    relation->Open(ETRelationalExpr::Context());
    ASSERT_TRUE(relation->Move(NEXT_ROW));
    // Opening and moving may have been journaled too; clearing here leaves only the two reads
    // below in the list.
    m_t->m_calls.clear();
    DataRequest asText(*text, false);
    asText.SetMaxSize(-1);
    EXPECT_FALSE(relation->RetrieveData(0, asText));
    // Built from pointer and length, so the check does not depend on a terminator in the buffer.
    EXPECT_EQ("1", std::string(static_cast<const char*>(asText.GetSqlData()->GetBuffer()),
                               asText.GetSqlData()->GetLength()));
    DataRequest asIs = EngineTestHelpers::RequestFor(*relation, 1);
    // A limit of 1 serves as a trace: column 1 needs no conversion, so the table must see exactly
    // this number, while the converter reads column 0 with -1.
    asIs.SetMaxSize(1);
    relation->RetrieveData(1, asIs);
    EXPECT_EQ((std::vector<std::string>{ "RetrieveData 0 0 -1", "RetrieveData 1 0 1" }), m_t->m_calls);
    relation->Close();

    // The one-column form compares column 0 only, lengths ignored.
    AutoPtr<ETRelationalExpr> single = newTable();
    ETRelationalExpr* original = single.Get();
    // The wanted type is the one column 0 already has, so the node stays, and the same relation
    // can be used for the call that does wrap it.
    ETMaterializerUtils::AddConversionNode(*a, project, single, listener, connection);
    EXPECT_EQ(original, single.Get());
    ETMaterializerUtils::AddConversionNode(*text, project, single, listener, connection);
    ASSERT_EQ(ET_NT_RELATIONAL_CONVERT, single->GetNodeType());
    EXPECT_EQ(original, single->GetChild(0));
    // The project has two columns, but a wrapper made by this form offers only the one it was
    // asked about.
    EXPECT_EQ(1, single->GetColumnCount());

    // The span must describe every column, with no hole.
    const SqlTypeMetadata* const shortList[] = { a };
    // The size is right, so the list passes the check on the count and is refused only when the
    // loop reaches the null at index 1.
    const SqlTypeMetadata* const withHole[] = { a, nullptr };
    AutoPtr<ETRelationalExpr> refused = newTable();
    ExpectAssertion(
        [&] {
            ETMaterializerUtils::AddConversionNode(Span<const SqlTypeMetadata* const>(shortList, 1), project, refused,
                                                   listener, false, connection);
        },
        "in_expectedMetadata.size() == in_aeRelationalExpr->GetColumnCount()");
    ExpectAssertion(
        [&] {
            ETMaterializerUtils::AddConversionNode(Span<const SqlTypeMetadata* const>(withHole, 2), project, refused,
                                                   listener, false, connection);
        },
        "in_expectedMetadata[i]");
}

// A call whose procedure returns a value but that names no return-value
// target carries no argument for the first expected type: its arguments
// take the types from the second on. Each value is converted where its own
// type differs ("c"), and kept otherwise ("-"); a value beyond the span is
// kept.
TEST(ETMaterializerUtilsTest, ConvertedValueListsSkipTheReturnValueTheCallDoesNotCarry)
{
    enum Declaration
    {
        RETURNS_A_B,
        A_B
    };
    // The expected types: an argument's own ("0", "1", "2") or DOUBLE ("D").
    struct Case
    {
        Declaration m_declaration;
        const char* m_sql;
        // One character for each expected type, in the order of the span. The case table also uses
        // spans that are shorter or longer than the argument list.
        const char* m_expected;
        const char* m_converted;
    };
    // In the second row the first D belongs to the return value and is skipped, the second
    // converts a, and b lies beyond the span: "c-". With a return target the arguments are target,
    // a and b, so "01D" converts only b. In the row with a literal first argument the types pair
    // up from the first on: 0 and 1 keep both values and D is left over.
    const Case cases[] = {
        { RETURNS_A_B, "{CALL p(?, ?)}", "D01", "--" },
        { RETURNS_A_B, "{CALL p(?, ?)}", "DD", "c-" },
        { RETURNS_A_B, "{? = CALL p(?, ?)}", "01D", "--c" },
        { RETURNS_A_B, "{CALL p(1, ?)}", "01D", "--" },
        { A_B, "{CALL p(?, ?)}", "01", "--" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.m_sql) + " " + c.m_expected);
        // Each case gets its own engine, because the procedure p is declared differently from case
        // to case.
        TestSqlDataEngine engine;
        EngineTestHelpers::LentDataFactory dataFactory;
        SharedPtr<TestDeclaredProcedure> procedure(new TestDeclaredProcedure("p"));
        // The last argument is the type of the return value; 0 declares a procedure without one.
        procedure->Declare({ { "a", Vireo::RUR::RUR_PARAM_INPUT, SQL_INTEGER, false, false },
                             { "b", Vireo::RUR::RUR_PARAM_INPUT, SQL_VARCHAR, false, false } },
                           (RETURNS_A_B == c.m_declaration) ? SQL_INTEGER : 0);
        engine.AddProcedure(SharedPtr<RURExtProcedure>(procedure.Get()));
        RURExtQueryExecutor executor(AutoPtr<AEStatements>(new AEStatements()),
                                     SharedPtr<RURExtDataEngineContext>(&engine.GetContext()), nullptr);
        executor.GetContext()->SetWarningListener(&engine.GetStatementListener());
        TestStatementBuild build = BuiltAndOptimized(engine, c.m_sql);
        AEStatement* statement = build.GetStatement();
        AEValueList* arguments =
            NodesOf(*statement, AE_NT_RX_PROCEDURE).at(0)->GetAsRelationalExpr()->GetAsProcedure()->GetArguments();
        AutoPtr<SqlTypeMetadata> real(engine.GetProcessTypeFactory().CreateNewSqlTypeMetadata(
            SQL_DOUBLE, false, Vireo::Support::ZUZ_BUFFER_OWNED));
        std::vector<const SqlTypeMetadata*> expected;
        for (const char* code = c.m_expected; '\0' != *code; ++code)
        {
            // A digit takes the type of the argument with that index, so an argument paired with
            // its own digit has nothing to convert. DOUBLE differs from both declared types,
            // INTEGER and VARCHAR, so pairing it with a marker forces a conversion.
            expected.push_back(('D' == *code) ? real.Get()
                                              : arguments->GetValueExpr(static_cast<vireo_uint32>(*code - '0'))
                                                    ->GetMetadata());
        }

        // The markers read their slots in the statement the materializer
        // works on, as inside the call's own materialization.
        TestETMaterializer materializer(executor.GetContext());
        materializer.Materialize(statement);
        // The helper is called here on its own and not from within Materialize, so the statement
        // has to be recorded by hand.
        executor.GetContext()->SetCurrentlyMaterializingStatement(statement);
        // Declared outside the try block because the list is inspected after the record has been
        // cleared.
        AutoPtr<ETValueList> list;
        try
        {
            list = ETMaterializerUtils::MaterializeConvertedValueList(
                &materializer, arguments, Span<const SqlTypeMetadata* const>(expected.data(), expected.size()));
        }
        catch (...)
        {
            // Clears the record before passing the same exception on, so a failing case does not
            // leave the context pointing at its statement.
            executor.GetContext()->SetCurrentlyMaterializingStatement(nullptr);
            throw;
        }
        executor.GetContext()->SetCurrentlyMaterializingStatement(nullptr);
        std::string converted;
        for (vireo_uint32 i = 0; i < list->GetChildCount(); ++i)
        {
            converted += (ET_NT_CONVERT == list->GetItem(i)->GetNodeType()) ? "c" : "-";
        }
        EXPECT_EQ(c.m_converted, converted);
    }
}

// x IN (1, 2, 3) without the data engine's equality: ((x = 1) OR (x = 2))
// OR (x = 3), the shared left operand first in each comparison (the first
// holds it, the others a stand-in that leaves opening it to the first), each
// value converted to the predicate's type.
TEST_F(ETMaterializerUtilsSqlTest, AnInListChainsItsEqualitiesLeftDeepInListOrder)
{
    TestStatementBuild build = BuiltAndOptimized(m_engine, "SELECT a FROM t WHERE a IN (1, 2, 3)");
    AEBooleanExpr& in = *NodesOf(*build.GetStatement(), AE_NT_BX_IN).at(0)->GetAsBooleanExpr();
    AEValueList& values = *in.GetAsInPredicate()->GetRightOperand()->GetAsValueList();
    const SqlTypeMetadata& type = *in.GetMetadata();
    ASSERT_EQ(SQL_INTEGER, type.GetSqlType());
    ASSERT_NE(SQL_INTEGER, values.GetValueExpr(0)->GetMetadata()->GetSqlType()) << "the literals convert";
    // 7 is not in the list, so no comparison is true and the OR chain cannot stop early. That is
    // what makes the count of three reads below exact. The typed pointer is kept beside left to
    // reach the counters of the same object.
    SharedPtr<TestETConstant> constant = TestETConstant::Integer(7);
    SharedPtr<ETValueExpr> left(constant.Get());
    TestETMaterializer materializer(&Context());

    AutoPtr<ETBooleanExpr> chain =
        ETMaterializerUtils::ChainOrComparisons(&materializer, &values, left, type, m_column);
    ASSERT_EQ(ET_NT_OR, chain->GetNodeType());
    ETNode* inner = chain->GetChild(0);
    ASSERT_EQ(ET_NT_OR, inner->GetNodeType());
    // Puts the left-deep tree back into list order: the inner OR holds the comparisons with 1 and
    // 2, and the outer OR's second child is the one with 3.
    const std::vector<ETNode*> comparisons = { inner->GetChild(0), inner->GetChild(1), chain->GetChild(1) };
    for (size_t i = 0; i < comparisons.size(); ++i)
    {
        SCOPED_TRACE("comparison " + std::to_string(i));
        ASSERT_EQ(ET_NT_COMPARISON, comparisons[i]->GetNodeType());
        EXPECT_EQ(SE_COMP_EQ, static_cast<ETComparison*>(comparisons[i])->GetComparisonType());
        ETNode* shared = comparisons[i]->GetChild(0);
        // Only the first comparison holds the operand itself. The others hold different nodes,
        // which still log under the name of the operand they stand for.
        EXPECT_EQ(0 == i, left.Get() == shared);
        EXPECT_EQ(L"TestETConstant", shared->GetLogString());
        ETNode* value = comparisons[i]->GetChild(1);
        EXPECT_EQ(ET_NT_CONVERT, value->GetNodeType());
        // The list is 1, 2, 3, so the comparison at index i must hold i + 1, read through its
        // conversion.
        EXPECT_EQ(static_cast<vireo_int32>(i + 1), IntegerOf(*value));
    }
    chain->Open();
    EXPECT_EQ(ET_FALSE, static_cast<ETBooleanValue>(chain->Evaluate()));
    // A reset between open and close must not open or close the shared operand again; the two
    // counters below would show it.
    chain->Reset();
    chain->Close();
    // Three comparisons open their operands, yet the shared one is opened once. If each comparison
    // opened it, the count would be 3.
    EXPECT_EQ(1, constant->m_opens);
    EXPECT_EQ(1, constant->m_closes);
    EXPECT_EQ(3, constant->m_retrievals) << "each comparison reads the left operand";

    // A single value is its comparison alone.
    TestStatementBuild single = BuiltAndOptimized(m_engine, "SELECT a FROM t WHERE a IN (5)");
    AEBooleanExpr& one = *NodesOf(*single.GetStatement(), AE_NT_BX_IN).at(0)->GetAsBooleanExpr();
    AutoPtr<ETBooleanExpr> alone = ETMaterializerUtils::ChainOrComparisons(
        &materializer, one.GetAsInPredicate()->GetRightOperand()->GetAsValueList(), left, *one.GetMetadata(),
        m_column);
    ASSERT_EQ(ET_NT_COMPARISON, alone->GetNodeType());
    EXPECT_EQ(5, IntegerOf(*alone->GetChild(1)));
}

// An empty list and one of 65,536 values (more than a 16-bit index counts)
// are refused before any value is materialized: the values here are
// columns of a table nothing materialized, which the materializer would
// refuse with another error.
TEST_F(ETMaterializerUtilsSqlTest, AnInListChainRefusesNoValuesAndMoreThan65535BeforeMaterializing)
{
    TestStatementBuild build = BuiltAndOptimized(m_engine, "SELECT a FROM t WHERE a IN (1, 2, 3)");
    AEBooleanExpr& in = *NodesOf(*build.GetStatement(), AE_NT_BX_IN).at(0)->GetAsBooleanExpr();
    AETable* t = TableNamed(*build.GetStatement(), "t");
    SharedPtr<ETValueExpr> left(TestETConstant::Integer(7).Get());
    TestETMaterializer materializer(&Context());

    AEValueList none;
    ExpectInvalidAetAt(
        [&] { ETMaterializerUtils::ChainOrComparisons(&materializer, &none, left, *in.GetMetadata(), m_column); },
        "Executor/Materializer/ETMaterializerUtils");

    // The list's own append stops at 65,535; a hand-built list goes past it.
    AEValueList tooMany;
    // One column node is shared by every entry of the list, so the 65,536 entries cost no more
    // than one object and its state can be checked once at the end.
    const SharedPtr<AEValueExpr> unmaterialized(new AEColumn(t, 0));
    // The cast to the base class picks its AddNode, which lacks the limit that AEValueList puts on
    // its own.
    typedef AENodeListT<AENode, AEValueExpr, SharedPtr<AEValueExpr>> PlainList;
    // The counter has to be wider than 16 bits: a vireo_uint16 would wrap to 0 after 65,535 and
    // the loop would never end.
    for (vireo_uint32 i = 0; i < 65536; ++i)
    {
        static_cast<PlainList&>(tooMany).AddNode(unmaterialized);
    }
    ASSERT_EQ(65536u, tooMany.GetChildCount());
    ExpectInvalidAetAt(
        [&] { ETMaterializerUtils::ChainOrComparisons(&materializer, &tooMany, left, *in.GetMetadata(), m_column); },
        "Executor/Materializer/ETMaterializerUtils");
    // Still without an execution node, which shows that the size was checked before the first
    // value was touched.
    EXPECT_EQ(nullptr, unmaterialized->GetMaterializedExpr());
}

// Once a join stands for its operands, every column outside the join that
// read one of them reads the join, its number moved by the columns left of
// its relation; the join's own sub-tree keeps its references. A join above
// it then finds the inner join's node at its own left.
TEST_F(ETMaterializerUtilsSqlTest, ColumnsReadTheJoinAtTheirOperandsOffset)
{
    TestStatementBuild build =
        BuiltAndOptimized(m_engine, "SELECT t2.y, t.b, t1.c FROM t1 JOIN t2 ON t1.a = t2.x JOIN t ON t.a = t2.y");
    AEStatement& statement = *build.GetStatement();
    std::vector<AENode*> joins = NodesOf(statement, AE_NT_RX_JOIN);
    ASSERT_EQ(2u, joins.size());
    // In pre-order a parent comes before its children, so the first join found is the outer one
    // and the second is its left operand.
    AERelationalExpr& outer = *joins[0]->GetAsRelationalExpr();
    AERelationalExpr& inner = *joins[1]->GetAsRelationalExpr();
    // These nodes are never opened. They serve as distinct addresses, so that a test can tell
    // which node a column reads.
    ETDummyTable t1Node, t2Node, tNode, innerNode, outerNode;
    TableNamed(statement, "t1")->SetMaterializedExpr(&t1Node);
    TableNamed(statement, "t2")->SetMaterializedExpr(&t2Node);
    TableNamed(statement, "t")->SetMaterializedExpr(&tNode);
    // Pre-order: t1.a, t2.x (inner condition), t.a, t2.y (outer condition),
    // then the select list t2.y, t.b, t1.c.
    const std::vector<AEColumn*> columns = ColumnsOf(statement);
    ASSERT_EQ(7u, columns.size());
    // Joins the column numbers into one string in the order of columns, so a single comparison
    // covers all seven.
    auto where = [&columns] {
        std::string text;
        for (AEColumn* column : columns)
        {
            text += " " + std::to_string(column->GetColumnNum());
        }
        return text;
    };
    // Draws one mark per column: x where the column reads the given node, a dot elsewhere. Passing
    // null shows the columns that have no execution node yet.
    auto reads = [&columns](ETRelationalExpr* in_node) {
        std::string text;
        for (AEColumn* column : columns)
        {
            text += (in_node == column->GetMaterializedRelationalExpr()) ? "x" : ".";
        }
        return text;
    };

    ETMaterializerUtils::UpdateColumnReferences(statement, &inner, inner, innerNode);
    // The redirected columns now read innerNode, so the update for the outer join can place them
    // only if the inner join carries that node. This must happen before that call.
    inner.SetMaterializedExpr(&innerNode);
    // t1 has three columns, so t2 starts at 3 in the inner join and both references to t2.y move
    // from 1 to 4. t1.c stays at 2 because t1 starts at 0, and t.b is not part of this join.
    EXPECT_EQ(" 0 0 0 4 4 1 2", where());
    EXPECT_EQ("...xx.x", reads(&innerNode));
    // Left alone are the two columns of the inner join's own condition and the two that read t,
    // which is outside that join.
    EXPECT_EQ("xxx..x.", reads(nullptr));

    ETMaterializerUtils::UpdateColumnReferences(statement, &outer, outer, outerNode);
    // In the outer join the inner one fills columns 0 to 4, so t starts at 5 and t.b moves from 1
    // to 6. The selected t2.y and t1.c belong to the left operand and keep 4 and 2, the numbers
    // they were given before.
    EXPECT_EQ(" 0 0 0 4 4 6 2", where());
    EXPECT_EQ("....xxx", reads(&outerNode));
    EXPECT_EQ("...x...", reads(&innerNode)) << "the outer join's condition is its own";
    EXPECT_EQ("xxx....", reads(nullptr));

    outer.SetMaterializedExpr(&outerNode);
    // The helper adds to the value passed in. Starting from 10 makes that visible: t gives 10 + 5
    // = 15 and t2 gives 10 + 3 = 13, while the join's own node adds nothing. A node that is not
    // found returns false and leaves the value as it was.
    vireo_uint16 offset = 10;
    EXPECT_TRUE(ETMaterializerUtils::GetColumnOffset(&outer, &tNode, offset));
    EXPECT_EQ(15, offset);
    offset = 10;
    EXPECT_TRUE(ETMaterializerUtils::GetColumnOffset(&outer, &t2Node, offset));
    EXPECT_EQ(13, offset);
    offset = 10;
    EXPECT_TRUE(ETMaterializerUtils::GetColumnOffset(&outer, &outerNode, offset));
    EXPECT_EQ(10, offset);
    ETDummyTable elsewhere;
    EXPECT_FALSE(ETMaterializerUtils::GetColumnOffset(&outer, &elsewhere, offset));
    EXPECT_EQ(10, offset);
}

// The proxies an aggregation's rewrite makes stand unbound until the
// aggregation's operand and then its execution node exist; each form binds
// those of its scope, however deep, exactly once.
TEST_F(ETMaterializerUtilsSqlTest, ProxyColumnsOfTheScopeAreBoundOnceInEachForm)
{
    TestStatementBuild build = BuiltAndOptimized(m_engine, "SELECT a, COUNT(*) FROM t GROUP BY a");
    AERelationalExpr& aggregate = *NodesOf(*build.GetStatement(), AE_NT_RX_AGGREGATE).at(0)->GetAsRelationalExpr();
    // Two scopes made by hand: the proxies belong to the first, and the second exists only to
    // provide a proxy that does not match.
    const SharedPtr<AEQueryScope> scope(new AEQueryScope());
    const SharedPtr<AEQueryScope> otherScope(new AEQueryScope());
    const SharedPtr<AEValueExpr> value(
        new AELiteral(PS_LITERAL_USINT, EngineTestHelpers::W("1"), false, true));
    SharedPtr<AEProxyColumn> top(new AEProxyColumn(value, scope, nullptr, 0));
    SharedPtr<AEProxyColumn> nested(new AEProxyColumn(value, scope, nullptr, 1));
    AEValueList list;
    // The list holds the same object as top, so a binding made through the list can be read from
    // top. The same goes for nested.
    list.AddNode(SharedPtr<AEValueExpr>(top.Get()));
    // The proxy sits below a negation, so it is bound only if the helper walks down into the
    // expressions and does not stop at the list's own items.
    list.AddNode(SharedPtr<AEValueExpr>(new AENegate(SharedPtr<AEValueExpr>(nested.Get()))));

    ETMaterializerUtils::UpdateProxyColRefs(&list, &aggregate, *scope);
    EXPECT_EQ(&aggregate, top->GetRelationalExpr());
    EXPECT_EQ(&aggregate, nested->GetRelationalExpr());
    // The algebraic form sets only the algebraic reference. The execution reference stays null
    // until the call with an execution node.
    EXPECT_EQ(nullptr, top->GetMaterializedRelationalExpr());
    ExpectAssertion([&] { ETMaterializerUtils::UpdateProxyColRefs(&list, &aggregate, *scope); },
                    "!proxyCol.GetRelationalExpr()");

    ETDummyTable executed;
    // The type of the second argument picks the overload. The algebraic binding made before does
    // not get in the way, since each form checks only the reference it sets.
    ETMaterializerUtils::UpdateProxyColRefs(&list, &executed, *scope);
    EXPECT_EQ(&executed, top->GetMaterializedRelationalExpr());
    EXPECT_EQ(&executed, nested->GetMaterializedRelationalExpr());
    ExpectAssertion([&] { ETMaterializerUtils::UpdateProxyColRefs(&list, &executed, *scope); },
                    "!proxyCol.GetMaterializedRelationalExpr()");

    // A proxy of another scope is not passed over in silence: it breaks an assertion, so a caller
    // may hand in only expressions whose proxies belong to the given scope.
    AEValueList foreign;
    foreign.AddNode(SharedPtr<AEValueExpr>(new AEProxyColumn(value, otherScope, nullptr, 0)));
    ExpectAssertion([&] { ETMaterializerUtils::UpdateProxyColRefs(&foreign, &aggregate, *scope); },
                    "&in_queryScope == proxyCol.GetQueryScopeResolved().Get()");
}

// A clone's references to relations inside it read the copies; those that
// leave it (the correlated t.a, t.b) keep reading the statement's t.
TEST_F(ETMaterializerUtilsSqlTest, ACloneReadsItsOwnCopiesAndKeepsOuterReferences)
{
    TestStatementBuild build = BuiltAndOptimized(
        m_engine, "SELECT a FROM t WHERE EXISTS (SELECT c FROM u WHERE u.a = t.a) AND b = 'x'");
    AEStatement& statement = *build.GetStatement();
    // The AND covers both the EXISTS with its own table u and the plain b = 'x', so one clone
    // contains references that stay inside and references that leave it.
    AEBooleanExpr* condition = NodesOf(statement, AE_NT_BX_AND).at(0)->GetAsBooleanExpr();
    AETable* t = TableNamed(statement, "t");
    AETable* u = TableNamed(statement, "u");

    AutoPtr<AEBooleanExpr> clone = ETMaterializerUtils::CloneBooleanExpr(condition);
    ASSERT_NE(condition, clone.Get());
    EXPECT_EQ(AE_NT_BX_AND, clone->GetNodeType());
    // The copy hangs below no node yet; the caller owns it and decides where it goes.
    EXPECT_EQ(nullptr, clone->GetParent());
    AETable* uCopy = TableNamed(*clone, "u");
    ASSERT_NE(u, uCopy);
    // Pre-order: u.a, t.a, u.c, t.b.
    std::vector<AENamedRelationalExpr*> read;
    for (AEColumn* column : ColumnsOf(*clone))
    {
        read.push_back(column->GetNamedRelationalExpr());
    }
    // u.a and u.c read the table copied along with the sub-query, while the correlated t.a and the
    // plain t.b read t, which lies outside the cloned part. If u.a still read the old u, the copy
    // would depend on the original tree.
    EXPECT_EQ((std::vector<AENamedRelationalExpr*>{ uCopy, t, uCopy, t }), read);
    EXPECT_EQ(u, ColumnsOf(*condition).at(0)->GetNamedRelationalExpr()) << "the original is left as it was";

    // The select list comes after the selection in the walk, so the last column is the selected a.
    AEValueExpr* selected = ColumnsOf(statement).back();
    AutoPtr<AEValueExpr> copy = ETMaterializerUtils::CloneValueExpr(selected);
    ASSERT_NE(selected, copy.Get());
    ASSERT_EQ(AE_NT_VX_COLUMN, copy->GetNodeType());
    // The cloned expression is a lone column and contains no relation, so its reference has to
    // stay with the statement's t.
    EXPECT_EQ(t, copy->GetAsColumn()->GetNamedRelationalExpr());
    EXPECT_EQ(0, copy->GetAsColumn()->GetColumnNum());

    ExpectAssertion([] { ETMaterializerUtils::CloneBooleanExpr(nullptr); }, "in_subtree");
    ExpectAssertion([] { ETMaterializerUtils::CloneValueExpr(nullptr); }, "in_subtree");
}
