#include <gtest/gtest.h>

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
#include "SQLEngine/RURExt/RURExtCellComparatorFactory.h"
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

        void InitializePivotColumnGenerator() override
        {
            m_calls.push_back("PivotColumnGenerator");
            RURExtCustomBehaviorProvider::InitializePivotColumnGenerator();
        }

        void InitializeFunctorFactory() override
        {
            m_calls.push_back("FunctorFactory");
            RURExtCustomBehaviorProvider::InitializeFunctorFactory();
        }

        void InitializeSupportedConversions() override
        {
            m_calls.push_back("SupportedConversions");
            RURExtCustomBehaviorProvider::InitializeSupportedConversions();
        }

        void InstallComparatorFactory(ICellComparatorFactory* in_factory)
        {
            m_cellComparatorFactory.Reset(in_factory);
        }

        std::vector<std::string> m_calls;
    };

    class CountedComparatorFactory : public RURExtCellComparatorFactory, public LiveCounted<CountedComparatorFactory>
    {
    };

    class ProbeBinaryFunctor : public RURExtBinaryBooleanFunctor
    {
    public:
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
        DataRequest* Data() const
        {
            return m_data;
        }
    };
}

TEST(RURExtCustomBehaviorProviderTest, InitializeInstallsTheHooksInOrder)
{
    TestSqlDataEngine engine;
    RecordingBehaviorProvider provider;
    EXPECT_EQ(nullptr, provider.GetCoercionHandler());
    EXPECT_EQ(nullptr, provider.GetCellComparatorFactory());
    EXPECT_EQ(nullptr, provider.GetFunctorFactory());
    EXPECT_EQ(nullptr, provider.GetPivotColumnGenerator());
    EXPECT_EQ(nullptr, provider.GetSupportedConversions());

    provider.Initialize(engine);
    EXPECT_EQ((std::vector<std::string>{ "CoercionHandler", "CellComparatorFactory", "FunctorFactory",
                                         "PivotColumnGenerator" }),
              provider.m_calls);
    EXPECT_NE(nullptr, provider.GetCoercionHandler());
    EXPECT_NE(nullptr, provider.GetCellComparatorFactory());
    EXPECT_NE(nullptr, provider.GetFunctorFactory());
    EXPECT_NE(nullptr, provider.GetPivotColumnGenerator());
    // The context installs the conversions itself, after Initialize.
    EXPECT_EQ(nullptr, provider.GetSupportedConversions());

    // The harness's context did both on its own provider.
    RURExtCustomBehaviorProvider* installed = engine.GetContext().GetCustomBehaviorProvider();
    EXPECT_NE(nullptr, installed->GetFunctorFactory());
    EXPECT_NE(nullptr, installed->GetSupportedConversions());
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
