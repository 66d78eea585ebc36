#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"

#include "SQLEngine/RURExt/ISupportedConversions.h"
#include "SQLEngine/RURExt/RURExtCoercionHandler.h"
#include "SQLEngine/RURExt/RURExtPivotColumnGenerator.h"

namespace Vireo
{
namespace SQLEngine
{
    RURExtCustomBehaviorProvider::RURExtCustomBehaviorProvider() : m_connection(nullptr)
    {
    }

    RURExtCustomBehaviorProvider::RURExtCustomBehaviorProvider(RUR::IConnection& in_connection) :
        m_connection(&in_connection)
    {
    }

    RURExtCustomBehaviorProvider::~RURExtCustomBehaviorProvider()
    {
    }

    void RURExtCustomBehaviorProvider::InitializeCoercionHandler()
    {
        m_coercionHandler.Reset(new RURExtCoercionHandler());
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
