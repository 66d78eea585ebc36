#include "SQLEngine/Executor/Materializer/ETPushDownFilter.h"

#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const PUSH_DOWN_FILTER_SITE = "Executor/Materializer/ETPushDownFilter";
}

    ETPushDownFilter::ETPushDownFilter(AEBooleanExpr* in_filter) : m_filter(in_filter), m_isPushedDown(false)
    {
        if (nullptr == in_filter)
        {
            SE_THROW_INVALID_ARG(PUSH_DOWN_FILTER_SITE);
        }
    }

    ETPushDownFilter::~ETPushDownFilter()
    {
    }

    AEBooleanExpr* ETPushDownFilter::GetFilter()
    {
        return m_filter;
    }

    void ETPushDownFilter::SetIsPushedDown()
    {
        m_isPushedDown = true;
    }

    bool ETPushDownFilter::WasPushedDown()
    {
        return m_isPushedDown;
    }
}
}
