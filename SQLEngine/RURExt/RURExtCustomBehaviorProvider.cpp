#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"

#include "SQLEngine/RURExt/ISupportedConversions.h"
#include "SQLEngine/RURExt/RURExtCellComparatorFactory.h"
#include "SQLEngine/RURExt/RURExtFunctorFactory.h"
#include "SQLEngine/RURExt/RURExtCoercionHandler.h"
#include "SQLEngine/RURExt/RURExtPivotColumnGenerator.h"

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

    void RURExtCustomBehaviorProvider::Initialize(RURExtSqlDataEngine& in_engine)
    {
        m_dataEngine = &in_engine;
        InitializeCoercionHandler();
        InitializeCellComparatorFactory();
        InitializeFunctorFactory();
        InitializePivotColumnGenerator();
    }

    void RURExtCustomBehaviorProvider::InitializeCoercionHandler()
    {
        m_coercionHandler.Reset(new RURExtCoercionHandler());
    }

    void RURExtCustomBehaviorProvider::InitializeCellComparatorFactory()
    {
        m_cellComparatorFactory.Reset(new RURExtCellComparatorFactory());
    }

    void RURExtCustomBehaviorProvider::InitializeFunctorFactory()
    {
        m_functorFactory.Reset(new RURExtFunctorFactory());
    }

    void RURExtCustomBehaviorProvider::InitializeSupportedConversions()
    {
    }

    void RURExtCustomBehaviorProvider::InitializePivotColumnGenerator()
    {
        m_pivotColumnGenerator.Reset(new RURExtPivotColumnGenerator());
    }
}
}
