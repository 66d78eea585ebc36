#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETNullaryFn.h"

namespace Vireo
{
namespace SQLEngine
{
    ETNullaryFn::ETNullaryFn()
    {
    }

    ETNullaryFn::~ETNullaryFn()
    {
    }

    void ETNullaryFn::Open()
    {
    }

    void ETNullaryFn::Close()
    {
    }

    bool ETNullaryFn::IsOpen() const
    {
        return true;
    }
}
}
