#include "SQLEngine/RURExt/RURExtNativeValueExpression.h"

namespace Vireo
{
namespace SQLEngine
{
    RURExtNativeValueExpression::RURExtNativeValueExpression()
    {
    }

    RURExtNativeValueExpression::~RURExtNativeValueExpression()
    {
    }
}
}
