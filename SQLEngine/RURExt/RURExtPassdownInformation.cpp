/*
 * Answers true to whether a boolean or relational expression can be passed down, without looking
 * at the expression, so a null pointer is accepted too.
 */
#include "SQLEngine/RURExt/RURExtPassdownInformation.h"

namespace Vireo
{
namespace SQLEngine
{
    RURExtPassdownInformation::RURExtPassdownInformation()
    {
    }

    RURExtPassdownInformation::~RURExtPassdownInformation()
    {
    }

    bool RURExtPassdownInformation::CanHandlePassdown(AEBooleanExpr*)
    {
        return true;
    }

    bool RURExtPassdownInformation::CanHandlePassdown(AERelationalExpr*)
    {
        return true;
    }
}
}
