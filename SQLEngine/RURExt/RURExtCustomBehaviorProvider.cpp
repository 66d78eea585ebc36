#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"

#include "SQLEngine/RURExt/RURExtCellComparatorFactory.h"
#include "SQLEngine/RURExt/RURExtCoercionHandler.h"
#include "SQLEngine/RURExt/RURExtColumnFactory.h"
#include "SQLEngine/RURExt/RURExtFunctorFactory.h"
#include "SQLEngine/RURExt/RURExtHasherFactory.h"
#include "SQLEngine/RURExt/RURExtPivotColumnGenerator.h"
#include "SQLEngine/RURExt/RURExtSortKeyGetterFactory.h"
#include "SQLEngine/RURExt/RURExtSupportedConversions.h"
#include "SQLEngine/RURExt/RURExtSupportedSqlTypeForHashAggregation.h"

namespace Vireo
{
namespace SQLEngine
{
    RURExtCustomBehaviorProvider::RURExtCustomBehaviorProvider() : m_dataEngine(nullptr), m_connection(nullptr)
    {
    }

    RURExtCustomBehaviorProvider::RURExtCustomBehaviorProvider(RUR::IConnection& in_connection) :
        m_dataEngine(nullptr), m_connection(&in_connection)
    {
    }

    RURExtCustomBehaviorProvider::~RURExtCustomBehaviorProvider()
    {
    }

    void RURExtCustomBehaviorProvider::InitializeCellComparatorFactory()
    {
        m_cellComparatorFactory.Reset(new RURExtCellComparatorFactory());
    }

    void RURExtCustomBehaviorProvider::InitializeCoercionHandler()
    {
        m_coercionHandler.Reset(new RURExtCoercionHandler());
    }

    void RURExtCustomBehaviorProvider::InitializeHasherFactory()
    {
        m_hasherFactory.Reset(new RURExtHasherFactory());
    }

    void RURExtCustomBehaviorProvider::InitializePivotColumnGenerator()
    {
        m_pivotColumnGenerator.Reset(new RURExtPivotColumnGenerator());
    }

    void RURExtCustomBehaviorProvider::InitializeColumnFactory(RURExtSqlDataEngine* in_engine)
    {
        m_columnFactory.Reset(new RURExtColumnFactory(in_engine));
    }

    void RURExtCustomBehaviorProvider::InitializeColumnFactory()
    {
        InitializeColumnFactory(m_dataEngine);
    }

    void RURExtCustomBehaviorProvider::InitializeFunctorFactory()
    {
        m_functorFactory.Reset(new RURExtFunctorFactory());
    }

    void RURExtCustomBehaviorProvider::InitializeSortKeyGetterFactory()
    {
        m_sortKeyGetterFactory.Reset(new RURExtSortKeyGetterFactory());
    }

    void RURExtCustomBehaviorProvider::InitializeSupportedConversions()
    {
        m_supportedConversions.Reset(new RURExtSupportedConversions());
    }

    void RURExtCustomBehaviorProvider::InitializeSupportedSqlTypeForHashAggregation()
    {
        m_supportedSqlTypeForHashAggregation.Reset(
            (nullptr == m_connection) ? new RURExtSupportedSqlTypeForHashAggregation()
                                      : new RURExtSupportedSqlTypeForHashAggregation(*m_connection));
    }

    void RURExtCustomBehaviorProvider::Initialize(RURExtSqlDataEngine& in_engine)
    {
        m_dataEngine = &in_engine;
        InitializeCoercionHandler();
        InitializeCellComparatorFactory();
        InitializeFunctorFactory();
        InitializeColumnFactory();
        InitializeHasherFactory();
        InitializeSortKeyGetterFactory();
        InitializePivotColumnGenerator();
        InitializeSupportedSqlTypeForHashAggregation();
    }
}
}
