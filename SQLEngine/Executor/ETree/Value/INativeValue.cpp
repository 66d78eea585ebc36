/*
 * Lets a value destroy itself: Free deletes the object, which must therefore come from new.
 */
#include "SQLEngine/Executor/ETree/Value/INativeValue.h"

namespace Vireo
{
namespace SQLEngine
{
    void INativeValue::Free()
    {
        delete this;
    }

    INativeValue::~INativeValue()
    {
    }
}
}
