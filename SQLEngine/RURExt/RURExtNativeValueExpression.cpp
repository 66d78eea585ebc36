#include "SQLEngine/RURExt/RURExtNativeValueExpression.h"

#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/SERaiseSite.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    RURExtNativeValueExpression::RURExtNativeValueExpression()
    {
    }

    RURExtNativeValueExpression::RURExtNativeValueExpression(const vireo_wstring& in_nativeText) :
        m_nativeText(in_nativeText)
    {
        if (0 == m_nativeText.GetLength())
        {
            SE_THROW_LOGIC_ERROR("RURExt/RURExtNativeValueExpression");
        }
    }

    RURExtNativeValueExpression::~RURExtNativeValueExpression()
    {
    }
}
}
