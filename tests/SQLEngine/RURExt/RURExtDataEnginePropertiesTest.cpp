/*
 * Checks how properties of the engine, connection, statement and environment reach the engine
 * context, and what the base engine's hooks do when they are not overridden. The first GetContext
 * call makes the context and copies the engine's properties into it, along with some of the
 * connection's; other connection and statement properties are copied when they are first read. The
 * order of setting, making and reading is therefore what many of these tests are about. Small
 * helpers turn plain numbers into keys and values into text, so that the cases can be held in
 * tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <typeinfo>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "RUR/IEnvironment.h"
#include "RUR/RUREnvPropertyKey.h"
#include "RUR/RURException.h"
#include "RUR/RURStmtPropertyKey.h"
#include "RUR/StatementMemoryContext.h"
#include "SQLEngine/EngineErrorExpectations.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/RURExt/RURExtAggregateFunction.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtDataEnginePropertyKey.h"
#include "SQLEngine/RURExt/RURExtOperationHandlerFactory.h"
#include "SQLEngine/RURExt/RURExtPassdownInformation.h"
#include "SQLEngine/RURExt/RURExtProcedure.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "RUR/RURMetadataSource.h"
#include "RUR/IQueryExecutor.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "SQLEngine/RURExt/TableSpecification.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SESqlErrorException.h"
#include "RUR/IColumns.h"
#include "RUR/IStatement.h"
#include "SQLEngine/RURExt/RURExtNativeResultSet.h"
#include "SQLEngine/RURExt/RURExtNativeValueExpression.h"
#include "SQLEngine/RURExt/ITableTemplate.h"
#include "SQLEngine/RURExt/RURExtMetadataHelper.h"
#include "SQLEngine/RURExt/RURExtScalarFunction.h"
#include "SQLEngine/RURExt/TableConstraint.h"
#include "Support/AttributeData.h"
#include "Support/AutoVector.h"
#include "Support/LocalizableDiagnostic.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectError;
using EngineTestHelpers::ExpectSqlError;
using Vireo::TestSqlEngine::TestSqlDataEngine;

namespace
{
    // The default of each valid key as text: the switches and the tree-log
    // flags.
    const struct
    {
        int m_key;
        // The value in the text form that PropertyText gives. Key 4 holds a number and not a
        // switch, hence "0" where the others have "Y" or "N".
        const char* m_default;
    } DEFAULT_DATAENGINE_PROPERTIES[] = {
        { 0, "N" }, { 2, "N" },  { 3, "Y" },  { 4, "0" },  { 5, "Y" },  { 6, "N" },  { 7, "N" },
        { 8, "N" }, { 9, "N" },  { 10, "Y" }, { 11, "Y" }, { 17, "N" }, { 18, "N" },
    };

    // The numbers from 0 to 18 that the table above leaves out: its 13 keys and these 6 make up
    // all 19.
    const int INVALID_DATAENGINE_PROPERTIES[] = { 1, 12, 13, 14, 15, 16 };

    // Goes through ToString, so one comparison serves both wide-string and integer properties.
    std::string PropertyText(const AttributeData* in_value)
    {
        return in_value->ToString().GetAsUTF8();
    }

    // Makes a new object on each call. The tests pass it straight to SetProperty, which takes it
    // over, so it must not be deleted or handed over a second time by the caller.
    AttributeData* WideProperty(const char* in_text)
    {
        return AttributeData::MakeNewWStringAttributeData(vireo_wstring::CreateFromUTF8(in_text));
    }

    // The least engine, for the checks of the base's constructor.
    class EngineWithoutStatement : public RURExtSqlDataEngine
    {
    public:
        // The null first argument is what the base constructor has to refuse.
        EngineWithoutStatement() : RURExtSqlDataEngine(nullptr, true)
        {
        }

        // The base constructor throws before an object exists, so this override and the two after
        // it are not reached and can return empty pointers.
        AutoPtr<Vireo::RUR::IQueryExecutor> Prepare(const vireo_wstring&, bool) override
        {
            return AutoPtr<Vireo::RUR::IQueryExecutor>();
        }

        AutoPtr<Vireo::RUR::RURMetadataSource> MakeNewMetadataTable(Vireo::RUR::RURMetadataTableID,
                                                                    Vireo::RUR::RURRestrictionMap&,
                                                                    const std::vector<Vireo::RUR::RURMetadataFilter*>&,
                                                                    const vireo_wstring&, const vireo_wstring&,
                                                                    bool) override
        {
            return AutoPtr<Vireo::RUR::RURMetadataSource>();
        }

        SharedPtr<RURExtResultSet> OpenTable(const vireo_wstring&, const vireo_wstring&, const vireo_wstring&,
                                             RURExtTableOpenType) override
        {
            return SharedPtr<RURExtResultSet>();
        }
    };

    // Casts without a check, which lets the tests pass numbers such as 1 or 40 that are not valid
    // keys.
    RURExtDataEnginePropertyKey DataEngineKey(int in_key)
    {
        return static_cast<RURExtDataEnginePropertyKey>(in_key);
    }
}

TEST(RURExtDataEnginePropertiesTest, TheValidKeysAreCollectedInOrder)
{
    // Comparing whole vectors fixes the order as well as the content, so a new key has to be added
    // here in its place.
    const std::vector<RURExtDataEnginePropertyKey> expected = { DataEngineKey(0), DataEngineKey(2),  DataEngineKey(3),  DataEngineKey(4),  DataEngineKey(5),
                                                                DataEngineKey(6), DataEngineKey(7),  DataEngineKey(8),  DataEngineKey(9),  DataEngineKey(10),
                                                                DataEngineKey(11), DataEngineKey(17), DataEngineKey(18) };
    EXPECT_EQ(expected, GetAllDataEngineProperties());
    // The range runs past both ends, so negative numbers, the gaps and the numbers above 18 are
    // all tried, and the validity check must agree with the list for each.
    for (int key = -2; key <= 20; ++key)
    {
        const bool listed = expected.end() != std::find(expected.begin(), expected.end(), DataEngineKey(key));
        EXPECT_EQ(listed, IsValidDataEngineProperty(key)) << key;
    }
}

TEST(RURExtDataEnginePropertiesTest, AFreshEngineAndItsContextHoldTheDefaults)
{
    TestSqlDataEngine engine;
    // The loop below looks up known keys and would not notice an extra one; the size does.
    EXPECT_EQ(13u, engine.GetPropertyMap().size());
    for (const auto& entry : DEFAULT_DATAENGINE_PROPERTIES)
    {
        SCOPED_TRACE(entry.m_key);
        EXPECT_EQ(entry.m_default, PropertyText(engine.GetProperty(DataEngineKey(entry.m_key))));
        // The context must give the same defaults as the engine it was made from.
        EXPECT_EQ(entry.m_default, PropertyText(engine.GetContext().GetProperty(DataEngineKey(entry.m_key))));
    }
    // The text comparison above cannot tell the number 0 from the string "0", so the stored types
    // are checked separately.
    EXPECT_EQ(ATTR_UINT32, engine.GetProperty(RUREXT_DATAENGINE_TREE_LOG_FLAGS)->GetType());
    EXPECT_EQ(ATTR_WSTRING, engine.GetProperty(RUREXT_DATAENGINE_OPTIMIZE_AETREE)->GetType());
    EXPECT_FALSE(engine.GetContext().IsEmptyStringNull());

    for (const int key : INVALID_DATAENGINE_PROPERTIES)
    {
        SCOPED_TRACE(key);
        const std::string text = std::to_string(key);
        // Asking for a key that is not held throws instead of returning null, and the error
        // carries the key's number as text. The context follows the same rule as the engine.
        ExpectSqlError([&] { engine.GetProperty(DataEngineKey(key)); }, "HY000", "InvalidDataEngineProp", { text });
        ExpectSqlError([&] { engine.GetContext().GetProperty(DataEngineKey(key)); }, "HY000", "InvalidDataEngineProp",
                       { text });
    }
}

TEST(RURExtDataEnginePropertiesTest, AnEngineWithoutDefaultsHasNoProperties)
{
    // Passing false leaves the property map empty.
    TestSqlDataEngine engine(false);
    EXPECT_TRUE(engine.GetPropertyMap().empty());
    // A valid key fails just like an invalid one if nothing is stored under it. What counts for a
    // lookup is the content of the map; "6" is the number of this key.
    ExpectSqlError([&] { engine.GetProperty(RUREXT_DATAENGINE_SKIP_PARSER_LIMITS); }, "HY000",
                   "InvalidDataEngineProp", { "6" });
    // The context reads key 0 when it is made.
    ExpectSqlError([&] { engine.GetContext(); }, "HY000", "InvalidDataEngineProp", { "0" });

    ExpectError<SEInvalidArgumentException>(
        [] { EngineWithoutStatement nothing; },
        { "HY000", SQL_ENGINE_ERROR, "InvalidArgument", { "RURExt/RURExtSqlDataEngine", "*" } });
}

TEST(RURExtDataEnginePropertiesTest, SetPropertyReplacesAndTheContextKeepsItsSnapshot)
{
    TestSqlDataEngine engine;
    engine.SetProperty(RUREXT_DATAENGINE_ENABLE_TABLE_CACHING, WideProperty("first"));
    engine.SetProperty(RUREXT_DATAENGINE_ENABLE_TABLE_CACHING, WideProperty("second"));
    EXPECT_EQ("second", PropertyText(engine.GetProperty(RUREXT_DATAENGINE_ENABLE_TABLE_CACHING)));
    // The same value again is kept, not deleted.
    AttributeData* same = engine.GetProperty(RUREXT_DATAENGINE_ENABLE_TABLE_CACHING);
    engine.SetProperty(RUREXT_DATAENGINE_ENABLE_TABLE_CACHING, same);
    EXPECT_EQ("second", PropertyText(engine.GetProperty(RUREXT_DATAENGINE_ENABLE_TABLE_CACHING)));
    // Any key is stored, and the context copies it like any other.
    engine.SetProperty(DataEngineKey(1), WideProperty("one"));
    engine.SetProperty(DataEngineKey(40), AttributeData::MakeNewUInt32AttributeData(40));

    // The first GetContext call of this test, so the properties are copied here and everything set
    // above is included.
    RURExtDataEngineContext& context = engine.GetContext();
    // Later calls return the same context instead of making another with a newer copy.
    EXPECT_EQ(&context, &engine.GetContext());
    EXPECT_EQ("one", PropertyText(context.GetProperty(DataEngineKey(1))));
    EXPECT_EQ("40", PropertyText(context.GetProperty(DataEngineKey(40))));
    EXPECT_EQ("second", PropertyText(context.GetProperty(RUREXT_DATAENGINE_ENABLE_TABLE_CACHING)));
    // Different addresses show that the context has its own objects. Replacing a value in the
    // engine therefore cannot leave the context with a dangling pointer.
    EXPECT_NE(engine.GetProperty(DataEngineKey(1)), context.GetProperty(DataEngineKey(1)));

    // Neither a new value for an old key nor an added key gets into the existing context: the
    // first still reads "second" and key 12 is unknown to it.
    engine.SetProperty(RUREXT_DATAENGINE_ENABLE_TABLE_CACHING, WideProperty("third"));
    engine.SetProperty(DataEngineKey(12), WideProperty("late"));
    EXPECT_EQ("second", PropertyText(context.GetProperty(RUREXT_DATAENGINE_ENABLE_TABLE_CACHING)));
    ExpectSqlError([&] { context.GetProperty(DataEngineKey(12)); }, "HY000", "InvalidDataEngineProp", { "12" });
}

TEST(RURExtDataEnginePropertiesTest, TheEmptyStringSwitchIgnoresCase)
{
    const struct
    {
        const char* m_value;
        bool m_isNull;
    } cases[] = { { "Y", true }, { "y", true }, { "N", false }, { "n", false }, { "YES", false }, { "", false } };
    // Just the single letter turns the switch on, in either case. "YES" and the empty string count
    // as off.
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.m_value);
        // Each case needs a new engine, because an existing context would keep the value it was
        // made with.
        TestSqlDataEngine engine;
        engine.SetDataEngineProperty(RUREXT_DATAENGINE_EMPTY_STRING_IS_NULL, entry.m_value);
        EXPECT_EQ(entry.m_isNull, engine.GetContext().IsEmptyStringNull());
        // The stored value stays as written for the readers that compare
        // exactly.
        EXPECT_EQ(entry.m_value, PropertyText(engine.GetContext().GetProperty(RUREXT_DATAENGINE_EMPTY_STRING_IS_NULL)));
    }
}

TEST(RURExtDataEnginePropertiesTest, ConnectionAndStatementPropertiesAreReadOnce)
{
    TestSqlDataEngine engine;
    engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_MAX_CHAR_LITERAL_LEN, 100);
    RURExtDataEngineContext& context = engine.GetContext();
    Vireo::TestSqlEngine::TestSqlConnection& connection = engine.GetConnection();
    // Making the context has already read some connection properties. Clearing the counts leaves
    // those that follow to show what the context asks for afterwards.
    connection.m_reads.clear();
    EXPECT_EQ(100u, context.GetProperty(Vireo::RUR::RUR_CONN_MAX_CHAR_LITERAL_LEN)->GetUInt32Value());
    // The value 100 was copied by the read above, so the context must go on giving 100 after this
    // change.
    engine.SetConnectionUInt32(Vireo::RUR::RUR_CONN_MAX_CHAR_LITERAL_LEN, 200);
    EXPECT_EQ(100u, context.GetProperty(Vireo::RUR::RUR_CONN_MAX_CHAR_LITERAL_LEN)->GetUInt32Value());
    EXPECT_EQ(100u, context.GetProperty(Vireo::RUR::RUR_CONN_MAX_CHAR_LITERAL_LEN)->GetUInt32Value());
    // The context was asked three times, the connection once.
    EXPECT_EQ(1, connection.m_reads[Vireo::RUR::RUR_CONN_MAX_CHAR_LITERAL_LEN]);
    // Read while the context was made, then never again.
    EXPECT_EQ(0, connection.m_reads[Vireo::RUR::RUR_CONN_ANSI_APP]);
    // Here the context is asked for the property, and the connection's count still stays at 0,
    // because the value was copied while the context was made.
    context.GetProperty(Vireo::RUR::RUR_CONN_IDENTIFIER_CASE);
    EXPECT_EQ(0, connection.m_reads[Vireo::RUR::RUR_CONN_IDENTIFIER_CASE]);

    Vireo::RUR::IStatement* statement = context.GetStatement();
    // Set after the context was made but before it is first asked for this property, so the 7 is
    // picked up. The 8 set below comes after that first read and is not.
    statement->SetProperty(Vireo::RUR::RUR_STMT_MAX_ROWS, AttributeData::MakeNewUInt32AttributeData(7));
    EXPECT_EQ("7", PropertyText(context.GetProperty(Vireo::RUR::RUR_STMT_MAX_ROWS)));
    statement->SetProperty(Vireo::RUR::RUR_STMT_MAX_ROWS, AttributeData::MakeNewUInt32AttributeData(8));
    EXPECT_EQ("7", PropertyText(context.GetProperty(Vireo::RUR::RUR_STMT_MAX_ROWS)));
}

TEST(RURExtDataEnginePropertiesTest, TheContextReadsTheConnectionAndEnvironment)
{
    const struct
    {
        vireo_int32 m_ansiApp;
        vireo_int32 m_odbcVersion;
        bool m_isUnicode;
        bool m_isODBC2;
    } cases[] = { { 0, 3, true, false }, { 1, 2, false, true }, { 0, 380, true, false } };
    // An ANSI_APP value of 0 makes the driver Unicode and 1 does not. Version 2 counts as ODBC 2,
    // while 3 and 380 do not.
    for (const auto& entry : cases)
    {
        TestSqlDataEngine engine;
        // Both values have to be in place before GetContext, since the context reads ANSI_APP
        // while it is being made.
        engine.GetConnection().SetProperty(Vireo::RUR::RUR_CONN_ANSI_APP,
                                           AttributeData::MakeNewInt32AttributeData(entry.m_ansiApp));
        Vireo::RUR::IEnvironment* environment = engine.GetConnection().GetParentEnvironment();
        environment->SetProperty(Vireo::RUR::RUR_ENV_ODBC_VERSION,
                                 AttributeData::MakeNewInt32AttributeData(entry.m_odbcVersion));
        RURExtDataEngineContext& context = engine.GetContext();
        EXPECT_EQ(entry.m_isUnicode, context.IsDriverUnicode());
        EXPECT_EQ(entry.m_isODBC2, context.IsODBC2());
        EXPECT_EQ(environment->GetProperty(Vireo::RUR::RUR_ENV_DATA_ACCESS_API)->GetInt32Value(),
                  context.GetDataAccessApi());
        // Unlike the properties, the pool and the two factories are not copied: the context
        // returns the connection's own pointers.
        EXPECT_EQ(engine.GetConnection().GetSqlCDataPool(), context.GetSqlCDataPool());
        EXPECT_EQ(engine.GetConnection().GetSqlDataFactory(), context.GetSqlDataFactory());
        EXPECT_EQ(engine.GetConnection().GetSqlConverterFactory(), context.GetSqlConverterFactory());
        EXPECT_EQ(&engine, context.GetDataEngine());
        EXPECT_EQ(&engine.GetStatementListener(), context.GetWarningListener());
    }
}

TEST(RURExtDataEnginePropertiesTest, CancelAndTimeOutAreTheStatementsMemoryContext)
{
    TestSqlDataEngine engine;
    Vireo::RUR::IStatement* statement = engine.GetContext().GetStatement();
    // The context was already made by the call above, so this also shows that the timeout does not
    // have to be set before that.
    statement->SetProperty(Vireo::RUR::RUR_STMT_QUERY_TIMEOUT, AttributeData::MakeNewUInt32AttributeData(5));
    RURExtDataEngineContext& context = engine.GetContext();
    SharedPtr<Vireo::RUR::StatementMemoryContext> memory = Vireo::RUR::StatementMemoryContext::Create(statement);
    // Bound as a reference on purpose of the checks below: a copied bool would not show the later
    // changes.
    const std::atomic<bool>& flag = context.IsCanceled();
    // Equal addresses prove that the context and the statement's memory context share one flag, so
    // neither can miss a cancel set through the other.
    EXPECT_EQ(&memory->IsCanceled(), &flag);
    EXPECT_FALSE(flag);
    // The flag is set through the context here and reset through the memory context below, which
    // tries the sharing in both directions.
    context.SetIsCanceled(true);
    EXPECT_TRUE(flag);
    memory->SetCancelFlag(false);
    EXPECT_FALSE(context.IsCanceled());
    EXPECT_EQ(memory->GetQuerySpecificID(), context.GetQuerySpecificID());
    // The 5 set on the statement comes back multiplied by 1000.
    EXPECT_EQ(5000u, context.GetQueryTimeOut());
}

TEST(RURExtDataEnginePropertiesTest, IdentifierCasesMustMatch)
{
    const struct
    {
        vireo_uint16 m_identifier;
        vireo_uint16 m_quoted;
        bool m_accepted;
    } cases[] = {
        { SQL_IC_UPPER, SQL_IC_UPPER, true },         { SQL_IC_LOWER, SQL_IC_LOWER, true },
        { SQL_IC_SENSITIVE, SQL_IC_MIXED, true },     { SQL_IC_MIXED, SQL_IC_SENSITIVE, true },
        { SQL_IC_SENSITIVE, SQL_IC_SENSITIVE, true }, { SQL_IC_UPPER, SQL_IC_SENSITIVE, false },
        { SQL_IC_SENSITIVE, SQL_IC_UPPER, false },    { SQL_IC_UPPER, SQL_IC_LOWER, false },
        { SQL_IC_LOWER, SQL_IC_MIXED, false },
    };
    // Equal settings pass, and SENSITIVE and MIXED count as the same in either order. Other
    // combinations fail, for example UPPER with SENSITIVE or LOWER with MIXED.
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(std::to_string(entry.m_identifier) + "/" + std::to_string(entry.m_quoted));
        TestSqlDataEngine engine;
        // Both settings go in before the context exists, because the comparison is made while
        // GetContext builds it. That is also why every pair gets an engine of its own.
        engine.SetLimit(Vireo::RUR::RUR_CONN_IDENTIFIER_CASE, entry.m_identifier);
        engine.SetLimit(Vireo::RUR::RUR_CONN_QUOTED_IDENTIFIER_CASE, entry.m_quoted);
        if (entry.m_accepted)
        {
            EXPECT_NO_THROW(engine.GetContext());
        }
        else
        {
            ExpectAssertion([&] { engine.GetContext(); }, "Assertion Failed at");
        }
    }
}

TEST(RURExtDataEnginePropertiesTest, TheCatalogNameSwitchReadsTheCurrentCatalog)
{
    TestSqlDataEngine engine;
    // With this switch at "Y" the context copies the current catalog while it is being made, not
    // at the first read.
    engine.SetConnectionText(Vireo::RUR::RUR_CONN_CATALOG_NAME, "Y");
    engine.SetConnectionText(Vireo::RUR::RUR_CONN_CURRENT_CATALOG, "first");
    RURExtDataEngineContext& context = engine.GetContext();
    // No read of the catalog has come before this change, so a copy made at the first read would
    // give "second". Getting "first" proves the earlier copy.
    engine.SetConnectionText(Vireo::RUR::RUR_CONN_CURRENT_CATALOG, "second");
    EXPECT_EQ("first", PropertyText(context.GetProperty(Vireo::RUR::RUR_CONN_CURRENT_CATALOG)));
}

TEST(RURExtDataEnginePropertiesTest, TheDefaultHooksDeclineOrRefuse)
{
    TestSqlDataEngine engine;
    const vireo_wstring name(L"f");
    // These hooks decline by returning an empty pointer, so their callers have to test the result
    // before using it.
    EXPECT_TRUE(engine.OpenAggregateFunction(name, SE_SET_QUANTIFIER_ALL, 1).IsNull());
    EXPECT_TRUE(engine.OpenScalarFunction(name, 2).IsNull());
    EXPECT_TRUE(engine.OpenProcedure(name, name, name).IsNull());
    EXPECT_TRUE(engine.CreateMetadataHelper().IsNull());
    EXPECT_TRUE(engine.CreateOperationHandlerFactory().IsNull());
    AutoPtr<RURExtPassdownInformation> passdown = engine.CreatePassdownInformation();
    ASSERT_FALSE(passdown.IsNull());
    // For a polymorphic class, typeid on a reference looks at the object behind it, so a derived
    // class would fail the comparison below.
    const RURExtPassdownInformation& information = *passdown;
    EXPECT_EQ(typeid(RURExtPassdownInformation), typeid(information));
    engine.OnExecutionComplete();

    // The default provider reads the statement's connection.
    AutoPtr<RURExtCustomBehaviorProvider> provider(engine.RURExtSqlDataEngine::CreateCustomBehaviorProvider());
    // The qualified name in the call above selects the base's version, even if the harness
    // overrides it. The provider it returns has no coercion handler yet.
    ASSERT_FALSE(provider.IsNull());
    EXPECT_EQ(nullptr, provider->GetCoercionHandler());

    // The remaining hooks refuse with this error instead of returning an empty pointer, so a
    // caller has to be ready for an exception from them.
    const EngineTestHelpers::ExpectedError notSupported = { "HY000", RUR_ERROR, "FuncNotSupported", {} };
    AutoVector<TableConstraint> constraints;
    // No constraints and no columns are needed, as the table serves merely as an argument to hooks
    // that are expected to throw.
    SharedPtr<TableSpecification> table(
        new TableSpecification(name, name, name, constraints, AutoPtr<Vireo::RUR::IColumns>()));
    ExpectError<Vireo::RUR::RURException>([&] { engine.BeginCreateTable(table); }, notSupported);
    ExpectError<Vireo::RUR::RURException>([&] { engine.CreateTable(table); }, notSupported);
    ExpectError<Vireo::RUR::RURException>(
        [&] { engine.DropTable(name, name, name, static_cast<RURExtTableDropOption>(2)); }, notSupported);
    ExpectError<Vireo::RUR::RURException>([&] { engine.CreateNativeResultSet(name, {}); }, notSupported);
    ExpectError<Vireo::RUR::RURException>([&] { engine.CreateNativeValueExpression(name, {}); }, notSupported);
}

TEST(RURExtDataEnginePropertiesTest, TheStatementCollectionsNeedARoot)
{
    TestSqlDataEngine engine;
    // A null root must stop at an assertion whose text contains the parameter's name, not be
    // treated as an empty tree.
    ExpectAssertion([&] { engine.GetContext().GetReferencedTables(nullptr); }, "in_root");
    ExpectAssertion([&] { engine.GetContext().GetReferencedNamedRelations(nullptr); }, "in_root");
}
