#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/RURExt/ICoercionHandler.h"
#include "SQLEngine/RURExt/IPivotColumnGenerator.h"
#include "SQLEngine/RURExt/ISupportedConversions.h"
#include "SQLEngine/RURExt/RURExtBinaryBooleanFunctor.h"
#include "SQLEngine/RURExt/RURExtBinaryValueFunctor.h"
#include "SQLEngine/RURExt/ISupportedSqlTypeForHashAggregation.h"
#include "SQLEngine/RURExt/RURExtCellComparatorFactory.h"
#include "SQLEngine/RURExt/RURExtCoercionHandler.h"
#include "SQLEngine/RURExt/RURExtColumnFactory.h"
#include "SQLEngine/RURExt/RURExtHasherFactory.h"
#include "SQLEngine/RURExt/RURExtPivotColumnGenerator.h"
#include "SQLEngine/RURExt/RURExtSortKeyGetterFactory.h"
#include "SQLEngine/RURExt/RURExtSupportedConversions.h"
#include "SQLEngine/RURExt/RURExtSupportedSqlTypeForHashAggregation.h"
#include "SQLEngine/RURExt/IColumnFactory.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "RUR/IColumn.h"
#include "RUR/RURNullable.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtFunctorFactory.h"
#include "SQLEngine/RURExt/RURExtUnaryValueFunctor.h"
#include "Support/AutoPtr.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestAENodes.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using Vireo::TestSqlEngine::LiveCounted;
using Vireo::TestSqlEngine::TestSqlDataEngine;

namespace
{
    // Records the order of the Initialize operations and can install a
    // counted comparator factory of its own.
    class RecordingBehaviorProvider : public RURExtCustomBehaviorProvider
    {
    public:
        RecordingBehaviorProvider()
        {
        }

        explicit RecordingBehaviorProvider(Vireo::RUR::IConnection& in_connection) :
            RURExtCustomBehaviorProvider(in_connection)
        {
        }

        void InitializeCellComparatorFactory() override
        {
            m_calls.push_back("CellComparatorFactory");
            RURExtCustomBehaviorProvider::InitializeCellComparatorFactory();
        }

        void InitializeCoercionHandler() override
        {
            m_calls.push_back("CoercionHandler");
            RURExtCustomBehaviorProvider::InitializeCoercionHandler();
        }

        void InitializeHasherFactory() override
        {
            m_calls.push_back("HasherFactory");
            RURExtCustomBehaviorProvider::InitializeHasherFactory();
        }

        void InitializePivotColumnGenerator() override
        {
            m_calls.push_back("PivotColumnGenerator");
            RURExtCustomBehaviorProvider::InitializePivotColumnGenerator();
        }

        // Only the overload with the engine: the other reaches it.
        void InitializeColumnFactory(RURExtSqlDataEngine* in_engine) override
        {
            m_calls.push_back("ColumnFactory");
            m_columnFactoryEngine = in_engine;
            RURExtCustomBehaviorProvider::InitializeColumnFactory(in_engine);
        }

        void InitializeFunctorFactory() override
        {
            m_calls.push_back("FunctorFactory");
            RURExtCustomBehaviorProvider::InitializeFunctorFactory();
        }

        void InitializeSortKeyGetterFactory() override
        {
            m_calls.push_back("SortKeyGetterFactory");
            RURExtCustomBehaviorProvider::InitializeSortKeyGetterFactory();
        }

        void InitializeSupportedConversions() override
        {
            m_calls.push_back("SupportedConversions");
            RURExtCustomBehaviorProvider::InitializeSupportedConversions();
        }

        void InitializeSupportedSqlTypeForHashAggregation() override
        {
            m_calls.push_back("SupportedSqlTypeForHashAggregation");
            RURExtCustomBehaviorProvider::InitializeSupportedSqlTypeForHashAggregation();
        }

        void InstallComparatorFactory(ICellComparatorFactory* in_factory)
        {
            m_cellComparatorFactory.Reset(in_factory);
        }

        std::vector<std::string> m_calls;
        RURExtSqlDataEngine* m_columnFactoryEngine = nullptr;
    };

    class CountedComparatorFactory : public RURExtCellComparatorFactory, public LiveCounted<CountedComparatorFactory>
    {
    };

    class ProbeBinaryFunctor : public RURExtBinaryBooleanFunctor
    {
    public:
        ETBoolean Evaluate() override
        {
            return ET_UNKNOWN;
        }

        DataRequest* Left() const
        {
            return m_leftData;
        }

        DataRequest* Right() const
        {
            return m_rightData;
        }
    };

    class ProbeUnaryFunctor : public RURExtUnaryValueFunctor
    {
    public:
        bool Evaluate(DataRequest&) override
        {
            return false;
        }

        DataRequest* Data() const
        {
            return m_data;
        }
    };
}

TEST(RURExtCustomBehaviorProviderTest, InitializeInstallsTheHooksInOrder)
{
    TestSqlDataEngine engine;
    RecordingBehaviorProvider provider(engine.GetConnection());
    EXPECT_EQ(nullptr, provider.GetCoercionHandler());
    EXPECT_EQ(nullptr, provider.GetCellComparatorFactory());
    EXPECT_EQ(nullptr, provider.GetFunctorFactory());
    EXPECT_EQ(nullptr, provider.GetColumnFactory());
    EXPECT_EQ(nullptr, provider.GetHasherFactory());
    EXPECT_EQ(nullptr, provider.GetSortKeyGetterFactory());
    EXPECT_EQ(nullptr, provider.GetPivotColumnGenerator());
    EXPECT_EQ(nullptr, provider.GetSupportedSqlTypeForHashAggregation());
    EXPECT_EQ(nullptr, provider.GetSupportedConversions());

    provider.Initialize(engine);
    EXPECT_EQ((std::vector<std::string>{ "CoercionHandler", "CellComparatorFactory", "FunctorFactory",
                                         "ColumnFactory", "HasherFactory", "SortKeyGetterFactory",
                                         "PivotColumnGenerator", "SupportedSqlTypeForHashAggregation" }),
              provider.m_calls);
    EXPECT_EQ(&engine, provider.m_columnFactoryEngine);
    EXPECT_NE(nullptr, dynamic_cast<RURExtCoercionHandler*>(provider.GetCoercionHandler()));
    EXPECT_NE(nullptr, dynamic_cast<RURExtCellComparatorFactory*>(provider.GetCellComparatorFactory()));
    EXPECT_NE(nullptr, dynamic_cast<RURExtFunctorFactory*>(provider.GetFunctorFactory()));
    EXPECT_NE(nullptr, dynamic_cast<RURExtColumnFactory*>(provider.GetColumnFactory()));
    EXPECT_NE(nullptr, provider.GetHasherFactory());
    EXPECT_NE(nullptr, provider.GetSortKeyGetterFactory());
    EXPECT_NE(nullptr, dynamic_cast<RURExtPivotColumnGenerator*>(provider.GetPivotColumnGenerator()));
    ISupportedSqlTypeForHashAggregation* hashTypes = provider.GetSupportedSqlTypeForHashAggregation();
    ASSERT_NE(nullptr, dynamic_cast<RURExtSupportedSqlTypeForHashAggregation*>(hashTypes));
    EXPECT_TRUE(hashTypes->IsSupportedForHashAggregation(SQL_INTEGER));
    EXPECT_FALSE(hashTypes->IsSupportedForHashAggregation(SQL_DOUBLE));
    // The context installs the conversions itself, after Initialize.
    EXPECT_EQ(nullptr, provider.GetSupportedConversions());
    provider.InitializeSupportedConversions();
    EXPECT_NE(nullptr, dynamic_cast<RURExtSupportedConversions*>(provider.GetSupportedConversions()));

    // The engine's context did both on the provider of the engine.
    RURExtCustomBehaviorProvider* installed = engine.GetContext().GetCustomBehaviorProvider();
    EXPECT_NE(nullptr, installed->GetColumnFactory());
    EXPECT_NE(nullptr, installed->GetSupportedSqlTypeForHashAggregation());
    EXPECT_NE(nullptr, installed->GetSupportedConversions());

    // Without a connection, the hash-aggregation types answer from the
    // process-wide type utilities.
    RecordingBehaviorProvider bare;
    bare.InitializeSupportedSqlTypeForHashAggregation();
    EXPECT_TRUE(bare.GetSupportedSqlTypeForHashAggregation()->IsSupportedForHashAggregation(SQL_INTEGER));
}

TEST(RURExtCustomBehaviorProviderTest, TheColumnFactoryReadsTheEnginesTypeNames)
{
    TestSqlDataEngine engine;
    IColumnFactory* factory = engine.GetContext().GetCustomBehaviorProvider()->GetColumnFactory();
    ASSERT_NE(nullptr, factory);
    const vireo_wstring none;
    const vireo_wstring table(L"z");
    EngineTestHelpers::ExpectSqlError(
        [&] {
            delete factory->CreateColumn(none, none, table, vireo_wstring(L"v"), vireo_wstring(L"VARCHAR"),
                                         { vireo_wstring(L"20"), vireo_wstring(L"3") }, Vireo::RUR::RUR_NULLABLE);
        },
        "HY000", "InvalidNumberTypeParameters", { "VARCHAR" });

    std::unique_ptr<Vireo::RUR::IColumn> column(factory->CreateColumn(
        none, none, table, vireo_wstring(L"c"), vireo_wstring(L"Decimal"), { vireo_wstring(L"10"), vireo_wstring(L"2") },
        Vireo::RUR::RUR_NULLABLE));
    ASSERT_NE(nullptr, column);
    EXPECT_EQ(SQL_DECIMAL, column->GetMetadata()->GetSqlType());
    EXPECT_EQ(10, column->GetMetadata()->GetPrecision());
    EXPECT_EQ(2, column->GetMetadata()->GetScale());
    EXPECT_EQ(1, engine.GetTypeInfoReads());
}

TEST(RURExtCustomBehaviorProviderTest, ReinstallingDeletesTheReplacedHook)
{
    RecordingBehaviorProvider provider;
    CountedComparatorFactory* counted = new CountedComparatorFactory();
    provider.InstallComparatorFactory(counted);
    EXPECT_EQ(1, CountedComparatorFactory::Live());
    // The same object again stays.
    provider.InstallComparatorFactory(counted);
    EXPECT_EQ(1, CountedComparatorFactory::Live());
    EXPECT_EQ(counted, provider.GetCellComparatorFactory());

    provider.InitializeCellComparatorFactory();
    EXPECT_EQ(0, CountedComparatorFactory::Live());
    ICellComparatorFactory* first = provider.GetCellComparatorFactory();
    EXPECT_NE(nullptr, dynamic_cast<RURExtCellComparatorFactory*>(first));

    provider.InstallComparatorFactory(new CountedComparatorFactory());
    {
        RecordingBehaviorProvider ending;
        ending.InstallComparatorFactory(new CountedComparatorFactory());
        EXPECT_EQ(2, CountedComparatorFactory::Live());
    }
    EXPECT_EQ(1, CountedComparatorFactory::Live());
}

TEST(RURExtCustomBehaviorProviderTest, TheDefaultHooksDecline)
{
    TestSqlDataEngine engine;
    RURExtCustomBehaviorProvider* provider = engine.GetContext().GetCustomBehaviorProvider();
    AutoPtr<SqlTypeMetadata> type(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
        SQL_INTEGER, false, ZUZ_BUFFER_OWNED));
    EXPECT_EQ(nullptr, provider->GetCellComparatorFactory()->MakeNewCellComparator(*type));

    IFunctorFactory* functors = provider->GetFunctorFactory();
    ASSERT_NE(nullptr, dynamic_cast<RURExtFunctorFactory*>(functors));
    Vireo::RUR::RURColumnMetadata column{ SharedPtr<Vireo::RUR::ICollation>() };
    EXPECT_TRUE(functors->CreateBinaryArithmeticFunctor(SE_ARITH_ADDITION, *type).IsNull());
    EXPECT_TRUE(functors->CreateComparisonFunctor(SE_COMP_LT, *type, column).IsNull());
    EXPECT_TRUE(functors->CreateNegationFunctor(*type).IsNull());
}

TEST(RURExtCustomBehaviorProviderTest, FunctorsKeepTheirOperandBuffers)
{
    TestSqlDataEngine engine;
    AutoPtr<SqlTypeMetadata> type(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
        SQL_INTEGER, false, ZUZ_BUFFER_OWNED));
    AutoPtr<SqlData> leftData = engine.GetContext().GetSqlDataFactory()->CreateNewSqlData(*type);
    AutoPtr<SqlData> rightData = engine.GetContext().GetSqlDataFactory()->CreateNewSqlData(*type);
    DataRequest left(*leftData);
    DataRequest right(*rightData);
    ProbeBinaryFunctor binary;
    EXPECT_EQ(nullptr, binary.Left());
    EXPECT_EQ(nullptr, binary.Right());
    binary.SetLeftData(&left);
    binary.SetRightData(&right);
    EXPECT_EQ(&left, binary.Left());
    EXPECT_EQ(&right, binary.Right());

    ProbeUnaryFunctor unary;
    EXPECT_EQ(nullptr, unary.Data());
    unary.SetData(&left);
    EXPECT_EQ(&left, unary.Data());
}
